// The older data-collection menu "Toma de datos". On opening it makes sure the project has
// a field book and that the current station is set up (asking whether to keep it) and is
// the field book's last station; otherwise it closes itself as by OK. Its buttons open the
// point and station readings, the cross-section survey, the resection, the station
// calculation and the points computed from the field book; hidden ones the observation
// chooser and menu, the orientation menu with its station record, the longitudinal-profile
// readings and the reference calculation. No screen opens it.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgMenuTomaDatos : public CDlgBaseSimple {
 public:
  explicit CDlgMenuTomaDatos(CWnd* padre = nullptr);

  void MostrarEstacion();
  const char* RutaLecturas() const { return rutaLecturas; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The opening's checks; 0 when the menu has ended itself.
  int ComprobarAlAbrir();
  // No station: the orientation screen; 0 when it was cancelled.
  int EstacionPrimero(bool refrescar);
  void LecturaPuntos(bool perfil);
  void LecturaEstaciones();
  void PerfilesTransversales();
  void InterseccionInversa();
  void CalculoEstaciones();
  void CalculoPuntos();
  void Referencia();
  void Levantamiento();
  void Observaciones();
  void Posicionamiento();

  int tieneLevantamiento = 0;
  char rutaLecturas[256] = "";
  CButton observaciones;
  CString altura;
  CString estacion;
};
