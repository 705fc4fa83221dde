// The serial line settings screen: template resources/dialogos/Comunicaciones.rc.
#include "instrument/ajustes/DlgComunicaciones.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "platform/base/files.h"
#include "platform/base/serial.h"
#include "resources/dialogos/Comunicaciones.h"

namespace {

constexpr int NUM_PUERTOS = 13;  // "COM 0" to "COM 12"
constexpr int BAUDIOS[] = {1200, 2400, 4800, 9600, 19200};
constexpr int NUM_BAUDIOS = sizeof BAUDIOS / sizeof BAUDIOS[0];
constexpr int PRIMEROS_BITS_DATOS = 6;  // items "6", "7", "8"
constexpr int NUM_BITS_DATOS = 3;
constexpr int NUM_CODIGOS = 3;  // parity and flow: the item's position is the code
// Stop-bits codes of the two items "1" and "2".
constexpr int CODIGOS_PARADA[] = {0, 2};

CComboBox* Lista(CWnd* pantalla, int id) {
  return static_cast<CComboBox*>(pantalla->GetDlgItem(id));
}

// The position of a value in a table; -1 when it is none of them.
int Posicion(const int* valores, int numero, int valor) {
  for (int i = 0; i < numero; ++i)
    if (valores[i] == valor) return i;
  return -1;
}

int PosicionEnRango(int valor, int numero) {
  return valor >= 0 && valor < numero ? valor : -1;
}

}  // namespace

CDlgComunicaciones::CDlgComunicaciones(CWnd* padre) : CDlgBase(IDD_COMUNICACIONES, padre) {}

BOOL CDlgComunicaciones::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 22));
  // Read before the screen covers the display, where the reader's box would be hidden.
  const int leida = CargarConfiguracion(&configuracion);
  CDlgBase::OnInitDialog();
  if (!leida) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  RellenarListas();
  MostrarConfiguracion();
  EstablecerTextos(this, {{IDC_COMS_DRIVER, 1, 6},
                          {IDC_COMS_ETIQUETA_PUERTO, 1, 23},
                          {IDC_COMS_ETIQUETA_BAUDIOS, 1, 24},
                          {IDC_COMS_ETIQUETA_DATOS, 1, 25},
                          {IDC_COMS_ETIQUETA_PARIDAD, 1, 26},
                          {IDC_COMS_ETIQUETA_PARADA, 1, 27},
                          {IDC_COMS_ETIQUETA_FLUJO, 1, 28}});
  return TRUE;
}

void CDlgComunicaciones::RellenarListas() {
  CComboBox* baudios = Lista(this, IDC_COMS_BAUDIOS);
  baudios->ResetContent();
  for (int valor : BAUDIOS) baudios->AddString(std::to_string(valor).c_str());
  // The template's "Nada", "Impar", "Par" and "Nada", "Hardware", "Software" give way to
  // the catalogue's texts.
  CComboBox* paridad = Lista(this, IDC_COMS_PARIDAD);
  paridad->ResetContent();
  for (int indice : {262, 263, 264}) paridad->AddString(ObtenerMensaje(2, 9, indice));
  CComboBox* flujo = Lista(this, IDC_COMS_FLUJO);
  flujo->ResetContent();
  for (int indice : {262, 265, 266}) flujo->AddString(ObtenerMensaje(2, 9, indice));
  CComboBox* puertos = Lista(this, IDC_COMS_PUERTO);
  puertos->ResetContent();
  // A cable plugged in that no number reaches gets one, so that it can be chosen here.
  platform::MapUnreachedSerialDevices();
  const std::vector<platform::SerialPortEntry> dispositivos = platform::ListSerialPorts();
  for (int puerto = 0; puerto < NUM_PUERTOS; ++puerto) {
    // The item's position is the number stored; beside it, the device the number reaches
    // (mapped, or the port present by default) and the adapter's product name. The device
    // goes without its folder "/dev/", where every port lives, so that the item fits the
    // closed list.
    std::string texto = "COM " + std::to_string(puerto);
    const std::string nombre = "COM" + std::to_string(puerto) + ":";
    for (const platform::SerialPortEntry& dispositivo : dispositivos) {
      if (dispositivo.name != nombre) continue;
      std::string dispositivoTexto = platform::SerialPortText(dispositivo);
      if (dispositivoTexto.rfind("/dev/", 0) == 0) dispositivoTexto.erase(0, 5);
      texto += "  " + dispositivoTexto;
      break;
    }
    puertos->AddString(texto.c_str());
  }
}

void CDlgComunicaciones::MostrarConfiguracion() {
  Lista(this, IDC_COMS_PUERTO)->SetCurSel(PosicionEnRango(configuracion.puerto, NUM_PUERTOS));
  // The remote-control unit's port is chosen on its link screen at every opening.
  if (EquipoSoportaRC2()) GetDlgItem(IDC_COMS_PUERTO)->EnableWindow(FALSE);
  Lista(this, IDC_COMS_BAUDIOS)->SetCurSel(Posicion(BAUDIOS, NUM_BAUDIOS, configuracion.baudios));
  Lista(this, IDC_COMS_DATOS)
      ->SetCurSel(PosicionEnRango(configuracion.bitsDatos - PRIMEROS_BITS_DATOS, NUM_BITS_DATOS));
  Lista(this, IDC_COMS_PARIDAD)->SetCurSel(PosicionEnRango(configuracion.paridad, NUM_CODIGOS));
  Lista(this, IDC_COMS_PARADA)->SetCurSel(Posicion(CODIGOS_PARADA, 2, configuracion.bitsParada));
  Lista(this, IDC_COMS_FLUJO)->SetCurSel(PosicionEnRango(configuracion.controlFlujo, NUM_CODIGOS));
}

BOOL CDlgComunicaciones::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_COMS_CANCELAR && HIWORD(wParam) == BN_CLICKED) {
    OnCancel();
    return TRUE;
  }
  // The hidden "..." and the closing of the port list have no action.
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgComunicaciones::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A list without a selection leaves its field as it is stored.
  const int puerto = Lista(this, IDC_COMS_PUERTO)->GetCurSel();
  const int baudios = Lista(this, IDC_COMS_BAUDIOS)->GetCurSel();
  const int datos = Lista(this, IDC_COMS_DATOS)->GetCurSel();
  const int paridad = Lista(this, IDC_COMS_PARIDAD)->GetCurSel();
  const int parada = Lista(this, IDC_COMS_PARADA)->GetCurSel();
  const int flujo = Lista(this, IDC_COMS_FLUJO)->GetCurSel();
  const int guardado = GuardarCambiosConfiguracion(
      [&](RegConfiguracion& c) {
        if (puerto >= 0) c.puerto = puerto;
        if (baudios >= 0 && baudios < NUM_BAUDIOS) c.baudios = BAUDIOS[baudios];
        if (datos >= 0 && datos < NUM_BITS_DATOS) c.bitsDatos = PRIMEROS_BITS_DATOS + datos;
        if (paridad >= 0) c.paridad = paridad;
        if (parada >= 0 && parada < 2) c.bitsParada = CODIGOS_PARADA[parada];
        if (flujo >= 0) c.controlFlujo = flujo;
      },
      6, 28);
  if (guardado) CDlgBase::OnOK();
}

int CDlgComunicaciones::ListarDriversInstalados(const char* actual) {
  CComboBox* lista = Lista(this, IDC_COMS_DRIVER);
  // The driver libraries are the modules "ZQ_*.so"; a stored name says "ZQ_x.dll".
  char patron[TAM_RUTA + 16];
  std::snprintf(patron, sizeof patron, "%sZQ_*.so", g_CarpetaPrograma);
  int elegido = -1;
  int numero = 0;
  for (const platform::FoundFile& fichero : platform::FindFiles(patron)) {
    if (fichero.folder) continue;
    std::string nombre = fichero.name.substr(0, fichero.name.size() - 3);  // without ".so"
    lista->AddString(nombre.substr(3).c_str());
    if (elegido < 0 && actual && CompararSinMayusculas((nombre + ".dll").c_str(), actual) == 0)
      elegido = numero;
    ++numero;
  }
  if (numero == 0) {
    MostrarMensajeError(ObtenerMensaje(3, 1, 11));
    return 0;
  }
  lista->SetCurSel(elegido < 0 ? 0 : elegido);
  return 1;
}
