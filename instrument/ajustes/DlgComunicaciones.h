// The serial line settings screen "Comunicaciones": port, speed, data bits, parity, stop
// bits and flow control of the instrument's line, opened by the instrument choice's
// "Parametros". OK stores them in config.ini; they take effect when the instrument's port
// is next opened (the next start). A stored value that matches no item of its list shows
// no selection, and stays as it is unless the surveyor chooses an item.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBase.h"

class CDlgComunicaciones : public CDlgBase {
 public:
  explicit CDlgComunicaciones(CWnd* padre = nullptr);

  // Adds to the (hidden) driver list the driver libraries of the program folder, each
  // without "ZQ_" and its extension, and selects the one whose file name equals `actual`
  // without regard to case (the first when none does). 1 when at least one was found;
  // else error (3,1,11) and 0.
  int ListarDriversInstalados(const char* actual);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void RellenarListas();
  void MostrarConfiguracion();

  RegConfiguracion configuracion{};  // as read at the opening
};
