// The older observation menu over the project's field book: station set-up through the
// orientation menu (a station record appended after a new set-up), point readings and
// station readings; the hidden file buttons choose or create another field book. A project
// without field book closes it at once with 2.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgMenuObservaciones : public CDlgBaseSimple {
 public:
  explicit CDlgMenuObservaciones(CWnd* padre = nullptr);

  const char* RutaLecturas() const { return rutaLecturas; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Posicionamiento();
  // The checks of the readings: a field book and a station set up; 1 when both hold.
  int PuedeLeer();
  void ElegirFichero(int modo);

  char rutaLecturas[256] = "";
};
