// The units screen: the unit in which angles (0 D.MMSS, 1 gons, 2 radians) and slopes (0
// x/y, 1 y/x, 2 percent) are shown and typed. It works on its own copy of the
// configuration record, read at opening and written whole on OK; the globals
// g_UnidadAngular and g_UnidadPendiente change only once the record has been written.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBase.h"

class CDlgConfigurarUnidades : public CDlgBase {
 public:
  explicit CDlgConfigurarUnidades(CWnd* padre = nullptr);

  int UnidadAngular() const { return unidadAngular_; }
  int UnidadPendiente() const { return unidadPendiente_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  int unidadAngular_ = 1;
  int unidadPendiente_ = 0;
  RegConfiguracion configuracion_{};
  bool leida_ = false;  // the record was read at opening
};
