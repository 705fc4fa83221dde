// The older utilities screen "Utilidades": buttons that open the reading screen, the
// system information, the about screen, the configuration and the serial terminal, and
// one that sends the current station to the instrument. "Posición y Satélites",
// "Calidad" and "Perfil Esviado" do nothing. No menu opens it.
#pragma once

#include "instrument/DlgBaseSimple.h"

// The system information and about screens are the shell's: the buttons reach them through
// entries that the shell installs at start-up (a test may set its own). Each runs its screen
// modally; none installed: the button opens nothing.
using PantallaUtilidad = void (*)();
void FijarPantallaInformacionSistema(PantallaUtilidad pantalla);
PantallaUtilidad ObtenerPantallaInformacionSistema();
void FijarPantallaAcercaDe(PantallaUtilidad pantalla);
PantallaUtilidad ObtenerPantallaAcercaDe();

class CDlgUtilidades : public CDlgBaseSimple {
 public:
  explicit CDlgUtilidades(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void AbrirLectura();
  void AbrirInformacionSistema();
  void AbrirAcercaDe();
  void AbrirConfiguracion();
  void AbrirTerminal();
  // The instrument height, then (after a second) the station's coordinates.
  void EnviarDatosEstacion();
};
