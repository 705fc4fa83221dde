// The terminal screen: template resources/dialogos/Terminal.rc.
#include "instrument/pantallas/DlgTerminal.h"

#include <cstring>
#include <string>

#include "instrument/ControladorEquipo.h"
#include "resources/dialogos/Terminal.h"

int g_LineasTerminal = 0;

namespace {

// Posted by the receiving worker: its Recepcion in lParam.
constexpr UINT WM_RECEPCION_TERMINAL = WM_APP + 0x120;
// The receive buffer of a tick, and of the one-shot receive.
constexpr int TAM_RECEPCION = 2048;
constexpr int TAM_RECEPCION_UNICA = 256;
// The list starts again once the counter is above these.
constexpr int UMBRAL_LINEAS = 9;
constexpr int UMBRAL_LINEAS_UNICA = 11;
// The most a text sent may have.
constexpr std::size_t TAM_ENVIO = 256;

}  // namespace

// One receive: what the worker fills and hands to the screen.
struct CDlgTerminal::Recepcion {
  HWND ventana = nullptr;
  int umbral = UMBRAL_LINEAS;
  int tamano = TAM_RECEPCION;
  char buffer[TAM_RECEPCION + 1] = {};
};

CDlgTerminal::CDlgTerminal(CWnd* padre) : CDialog(IDD_TERMINAL, padre) {}

CDlgTerminal::~CDlgTerminal() = default;

BOOL CDlgTerminal::OnInitDialog() {
  return CDialog::OnInitDialog();
}

void CDlgTerminal::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_TER_TEXTO, texto);
  DDX_Text(dx, IDC_TER_ESTADO, estado);
}

BOOL CDlgTerminal::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_TER_ENVIAR) OnEnviar();
    if (LOWORD(wParam) == IDC_TER_RECIBIR) OnRecibir();
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgTerminal::OnEnviar() {
  UpdateData(TRUE);
  char orden[TAM_ENVIO + 1];
  std::strncpy(orden, texto, TAM_ENVIO);
  orden[TAM_ENVIO] = '\0';
  EquipoEnviar(orden);  // a failure is not shown: the answer, or its absence, is
}

void CDlgTerminal::OnRecibir() {
  if (!recibiendo) {
    temporizador = SetTimer(TEMPORIZADOR_TERMINAL, PERIODO_TERMINAL_MS);
    recibiendo = 1;
  } else {
    recibiendo = 0;
    KillTimer(TEMPORIZADOR_TERMINAL);
    temporizador = 0;
  }
}

void CDlgTerminal::OnTimer(UINT_PTR id) {
  if (id == TEMPORIZADOR_TERMINAL) {
    UpdateData(TRUE);
    IniciarRecepcion(UMBRAL_LINEAS, TAM_RECEPCION);
  }
  CDialog::OnTimer(id);
}

void CDlgTerminal::RecibirUnaVez() {
  IniciarRecepcion(UMBRAL_LINEAS_UNICA, TAM_RECEPCION_UNICA);
}

void CDlgTerminal::IniciarRecepcion(int umbral, int tamano) {
  if (recepcionEnCurso || cerrando) return;  // the instrument has not answered the last one yet
  auto* recepcion = new Recepcion;
  recepcion->ventana = m_hWnd;
  recepcion->umbral = umbral;
  recepcion->tamano = tamano;
  recepcionEnCurso = true;
  if (!hilos.Lanzar([recepcion] { HiloRecepcion(recepcion); })) {
    recepcionEnCurso = false;
    delete recepcion;
  }
}

void CDlgTerminal::HiloRecepcion(Recepcion* recepcion) {
  // Whatever the call's result: a failed receive is an empty line.
  EquipoRecibir(recepcion->buffer, recepcion->tamano + 1);
  if (!::PostMessage(recepcion->ventana, WM_RECEPCION_TERMINAL, 0,
                     reinterpret_cast<LPARAM>(recepcion))) {
    delete recepcion;  // the screen has ended
  }
}

LRESULT CDlgTerminal::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RECEPCION_TERMINAL) {
    auto* recepcion = reinterpret_cast<Recepcion*>(lParam);
    recepcionEnCurso = false;
    AnadirLinea(*recepcion);
    delete recepcion;
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CDlgTerminal::AnadirLinea(const Recepcion& recepcion) {
  CListBox* lista = static_cast<CListBox*>(GetDlgItem(IDC_TER_LISTA));
  if (g_LineasTerminal > recepcion.umbral) {
    g_LineasTerminal = 0;
    lista->ResetContent();
    UpdateData(FALSE);
  }
  lista->AddString(recepcion.buffer);
  UpdateData(FALSE);
  ++g_LineasTerminal;
}

void CDlgTerminal::EsperarRecepcion() {
  cerrando = true;
  if (temporizador) {
    KillTimer(TEMPORIZADOR_TERMINAL);
    temporizador = 0;
  }
  recibiendo = 0;
  // Its answer is listed meanwhile, the window being still there.
  hilos.Finalizar();
}

void CDlgTerminal::OnOK() {
  EsperarRecepcion();
  CDialog::OnOK();
}

void CDlgTerminal::OnCancel() {
  EsperarRecepcion();
  CDialog::OnCancel();
}
