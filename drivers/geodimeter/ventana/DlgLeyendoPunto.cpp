#include "drivers/geodimeter/ventana/DlgLeyendoPunto.h"

#include "platform/ui/display.h"

namespace {

constexpr int kPosicionMinima = 1;
constexpr int kPosicionMaxima = 10;
constexpr UINT kPeriodoTemporizador = 500;  // ms between two steps of the progress bar
constexpr DWORD kPausaBombeo = 20;          // ms of messages between two looks at the worker

}  // namespace

CDlgLeyendoPunto::CDlgLeyendoPunto(TrabajoLectura* trabajo, UINT idTemporizador)
    : CDialog(IDD_LEYENDO_PUNTO), trabajo_(trabajo), idTemporizador_(idTemporizador) {}

BOOL CDlgLeyendoPunto::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Posicion = kPosicionMinima;
  SendDlgItemMessage(IDC_PROGRESO_LECTURA, PBM_SETRANGE, 0,
                     MAKELPARAM(kPosicionMinima, kPosicionMaxima));
  SendDlgItemMessage(IDC_PROGRESO_LECTURA, PBM_SETPOS, static_cast<WPARAM>(m_Posicion));
  SetTimer(idTemporizador_, kPeriodoTemporizador);
  // The worker tells the window by a posted message: it never waits for the window, and
  // the window, which ends only after that message, outlives every use of its handle.
  HWND ventana = m_hWnd;
  if (!trabajo_->Iniciar([ventana] { ::PostMessage(ventana, WM_FIN_LECTURA, 0, 0); })) Terminar(0);
  return TRUE;
}

void CDlgLeyendoPunto::OnTimer(UINT_PTR id) {
  if (id != idTemporizador_) {
    CDialog::OnTimer(id);
    return;
  }
  m_Posicion = m_Posicion >= kPosicionMaxima ? kPosicionMinima : m_Posicion + 1;
  SendDlgItemMessage(IDC_PROGRESO_LECTURA, PBM_SETPOS, static_cast<WPARAM>(m_Posicion));
}

LRESULT CDlgLeyendoPunto::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FIN_LECTURA) {
    Terminar(trabajo_->AlTerminar());  // joins the worker, which has just ended
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Enter does not end a reading.
void CDlgLeyendoPunto::OnOK() {}

// The close box: the worker still talks to the port, so it is asked to stop and the
// window ends, cancelled, once it has ended and been joined.
void CDlgLeyendoPunto::OnCancel() {
  if (trabajo_->PedirCierre()) Terminar(kVentanaLecturaCancelada);
}

void CDlgLeyendoPunto::Terminar(int resultado) {
  KillTimer(idTemporizador_);
  EndDialog(resultado);
}

int EjecutarVentanaLectura(TrabajoLectura* trabajo, unsigned idTemporizador) {
  if (!trabajo) return 0;
  if (!platform::ui::IsInitialized()) return EjecutarLecturaSinVentana(trabajo);
  CDlgLeyendoPunto ventana(trabajo, idTemporizador);
  intptr_t resultado = ventana.DoModal();
  // The window ends through its worker's end. Ended from outside (the program closing
  // every window), it may leave a worker running: it is asked to stop and waited for
  // while messages are processed, since it may itself wait for the user interface (a
  // message box of the serial link).
  if (trabajo->Iniciado() && !trabajo->Terminado()) {
    trabajo->PedirCierre();
    while (!trabajo->Terminado()) platform::ui::PumpMessages(kPausaBombeo);
  }
  trabajo->Unir();
  if (resultado == kVentanaLecturaTerminada && !trabajo->CierrePedido())
    return kVentanaLecturaTerminada;
  return resultado == -1 ? 0 : kVentanaLecturaCancelada;
}
