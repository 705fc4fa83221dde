// The instrument choice screen "Dispositivos": the brand, the model of that brand and the
// connection. OK stores the brand, the model and the driver library's file name in
// config.ini when that library is in the program folder; the instrument in use stays as
// it is until the next start. The start-up runs it while the configured instrument cannot
// be opened (notice off); the configuration menu runs it with the notice on.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBase.h"

// The result when config.ini could not be read at the opening.
constexpr int RESULTADO_SIN_CONFIGURACION = -2000;

class CDlgDispositivos : public CDlgBase {
 public:
  explicit CDlgDispositivos(CWnd* padre = nullptr);

  // When set, a successful OK shows the notice that the change takes effect at the next
  // start (the configuration menu sets it, the start-up does not).
  void FijarAvisoAlAceptar(BYTE aviso) { avisoAlAceptar = aviso; }

  // 1 cable, 0 Bluetooth (never stored).
  BYTE Conexion() const { return conexion; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCambioMarca();
  void OnCable();
  void OnBluetooth();
  void OnParametros();
  // The brand list, and the models of the stored brand with the stored one selected.
  void RellenarListasEquipo(const RegConfiguracion& configuracion);
  void RellenarModelos(int marca);
  // The error of a choice that cannot be stored; the screen stays open.
  void RechazarEleccion();

  BYTE conexion = 1;
  BYTE avisoAlAceptar = 0;
};

// The instrument choice as the start-up and the configuration menu run it: built without
// a parent, the notice flag set, run modally. 1 when a choice was stored.
int EjecutarPantallaEleccionEquipo(int aviso);
