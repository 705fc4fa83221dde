/*
 * Lets the user choose the link to the station and the second link, with a COM port for radio,
 * cable and Bluetooth. OnInitDialog fills the lists and presets the choices; OnOK turns them into
 * the configuration's port and g_PuertoRadioRC.
 */
#include "shell/DlgConexionRC.h"

#include <cstdio>

#include "core/Configuracion.h"
#include "instrument/AperturaEquipo.h"
#include "resources/dialogos/ConexionRC.h"

namespace {
// The two choices' values.
constexpr int ENLACE_RADIO = 0;
// These values are button positions within their radio groups, as DDX_Radio counts them from 0, so
// they must follow the dialog's button order.
constexpr int ENLACE_RC3 = 1;
constexpr int SEGUNDO_BLUETOOTH = 0;
constexpr int SEGUNDO_CABLE = 1;
}  // namespace

CDlgConexionRC::CDlgConexionRC(CWnd* padre) : CDlgBaseSimple(IDD_CONEXION_RC, padre) {}
CDlgConexionRC::~CDlgConexionRC() = default;

BOOL CDlgConexionRC::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  UpdateData(FALSE);  // binds the three lists
  RellenarPuertos(radio_, PUERTO_RADIO_INICIAL);
  RellenarPuertos(cable_, PUERTO_CABLE_INICIAL);
  RellenarPuertos(bluetooth_, PUERTO_BLUETOOTH_INICIAL);
  enlaceEstacion_ = ENLACE_RADIO;
  segundoEnlace_ = SEGUNDO_BLUETOOTH;
  UpdateData(FALSE);
  return TRUE;
}

// Ports count from 1 and list positions from 0, so COM3 sits at position 2; OnOK adds the one
// back.
void CDlgConexionRC::RellenarPuertos(CComboBox& lista, int preseleccionado) {
  lista.ResetContent();
  for (int puerto = 1; puerto <= NUM_PUERTOS_CONEXION_RC; ++puerto) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "COM%d", puerto);
    lista.AddString(texto);
  }
  lista.SetCurSel(preseleccionado - 1);
}

void CDlgConexionRC::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_PUERTO_RADIO, radio_);
  DDX_Control(dx, IDC_PUERTO_CABLE, cable_);
  DDX_Control(dx, IDC_PUERTO_BLUETOOTH, bluetooth_);
  DDX_Radio(dx, IDC_ENLACE_RADIO, enlaceEstacion_);
  DDX_Radio(dx, IDC_SEGUNDO_BLUETOOTH, segundoEnlace_);
}

void CDlgConexionRC::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int radio = radio_.GetCurSel() + 1;
  const int bluetooth = bluetooth_.GetCurSel() + 1;
  const int cable = cable_.GetCurSel() + 1;
  const int segundo = segundoEnlace_ == SEGUNDO_CABLE ? cable : bluetooth;
  // Changes a copy and then stores it whole, so the other settings keep their values.
  RegConfiguracion configuracion = g_Configuracion.Copia();
  if (enlaceEstacion_ == ENLACE_RADIO) {
    configuracion.puerto = radio;
    // By radio, the configuration takes the radio port and the second link's port goes here.
    g_PuertoRadioRC = segundo;
    g_Configuracion.Fijar(configuracion);
  } else if (enlaceEstacion_ == ENLACE_RC3) {
    configuracion.puerto = segundo;
    // Through the RC3 the second link's port is the configured one, and -1 marks that there is no
    // separate port.
    g_PuertoRadioRC = -1;
    g_Configuracion.Fijar(configuracion);
  }
  CDlgBaseSimple::OnOK();
}

int MostrarConexionRC() {
  CDlgConexionRC pantalla(nullptr);
  return pantalla.DoModal() == IDOK ? 1 : 0;
}
