// The remote-control link screen "Comunicación...": before a remote-controlled instrument
// is opened, how the handheld reaches the station - over the radio, with an auxiliary
// channel for the remote prism search over Bluetooth or a cable, or through an RC3 unit
// connected over Bluetooth or a cable. OK sets the instrument's port in the configuration
// (in memory; the caller writes it) and g_PuertoRadioRC; Cancel changes nothing.
#pragma once

#include "instrument/DlgBaseSimple.h"

// The ports offered: "COM1" to "COM9" (the port number is the list position plus 1), and
// the ones preselected.
constexpr int NUM_PUERTOS_CONEXION_RC = 9;
constexpr int PUERTO_RADIO_INICIAL = 3;
constexpr int PUERTO_CABLE_INICIAL = 1;
constexpr int PUERTO_BLUETOOTH_INICIAL = 8;

class CDlgConexionRC : public CDlgBaseSimple {
 public:
  explicit CDlgConexionRC(CWnd* padre);
  ~CDlgConexionRC() override;

  // The choices: station link (0 radio, 1 RC3) and the RC3 unit's or auxiliary channel's
  // link (0 Bluetooth, 1 cable); -1 until the screen starts.
  int EnlaceEstacion() const { return enlaceEstacion_; }
  int SegundoEnlace() const { return segundoEnlace_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  void RellenarPuertos(CComboBox& lista, int preseleccionado);

  CComboBox radio_;
  CComboBox cable_;
  CComboBox bluetooth_;
  int enlaceEstacion_ = -1;
  int segundoEnlace_ = -1;
};

// Runs the screen with no parent: the remote-control link entry of the instrument opening.
int MostrarConexionRC();
