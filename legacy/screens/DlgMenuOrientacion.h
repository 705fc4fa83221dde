// The older orientation menu "Orientación": the current station and the ways of setting it
// up: angular orientation, orientation by coordinates, resection from a named station and
// "Última Orientación", which restores the set-up kept in the project's "ultBase.txt"
// without touching the instrument. The menu closes itself as by OK as soon as one of them
// has set the station up; its opener reads g_EstacionNueva. Opened by "Posicionamiento" of
// the older data-collection menus.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgMenuOrientacion : public CDlgBaseSimple {
 public:
  explicit CDlgMenuOrientacion(CWnd* padre = nullptr);

  // Restores the last station set-up of "ultBase.txt"; 1 when the station was set.
  int UltimaOrientacion();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void AbrirAngular();
  void AbrirCoordenadas();
  void AbrirInterseccionInversa();
  void EditarFicheroBases();
  // Ends the menu as by OK when the child screen's result means accepted.
  void TerminarSiAceptada(int resultado);

  CButton ultima;
  CString estacion;
  CString altura;
};

// "Posicionamiento" of the older data-collection menus: the orientation menu runs and,
// after a new set-up only, the station record is appended to the field book and the
// data-collection copy takes the station. A field book that cannot be opened is told with
// (2, grupoSinAbrir, indiceSinAbrir), a failed write with (2,7,5).
void PosicionarYRegistrar(CWnd* padre, const char* rutaLecturas, int grupoSinAbrir,
                          int indiceSinAbrir);
