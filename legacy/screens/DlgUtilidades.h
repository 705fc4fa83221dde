// The older utilities screen "Utilidades": buttons that open the reading screen, the
// system information, the about screen, the configuration and the serial terminal, and
// one that sends the current station to the instrument. "Posición y Satélites",
// "Calidad" and "Perfil Esviado" do nothing. No menu opens it.
#pragma once

#include "instrument/DlgBaseSimple.h"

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
