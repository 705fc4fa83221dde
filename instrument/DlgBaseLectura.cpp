// The reading base dialog: a simple dialog with a live reading of its own.
#include "instrument/DlgBaseLectura.h"

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/system.h"
#include "platform/ui/automation.h"

std::atomic<bool> g_RestaurarModoPrismaRCPendiente{true};

namespace {

// The first remote-control preparation: the wait before each of its two commands (ms).
constexpr DWORD ESPERA_RESTAURAR_RC_MS = 500;

}  // namespace

CDlgBaseLectura::CDlgBaseLectura(UINT idPlantilla, CWnd* padre)
    : CDlgBaseSimple(idPlantilla, padre) {
  CargarConfiguracion(&g_Configuracion);
  lectura.FijarModoPrisma(EquipoSoportaConsultas() ? ConsultarModoPrisma() : 1);
}

CDlgBaseLectura::~CDlgBaseLectura() {
  // The reader and the closer use the screen until they end.
  lectura.Detener();
  hilos.Finalizar();
  delete fuenteLectura;
}

// ---- Preparation and start ----------------------------------------------------------------
BOOL CDlgBaseLectura::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // In manual mode a reading opens the entry screen: no reader there.
  lectorPermitido =
      lectura.PausasEnCurso() == 0 && g_Configuracion->lecturaContinua != 0 && !g_ModoManual;
  // Until a reader runs, the end of the screen waits for none.
  lectura.FijarTerminada(true);
  // The screens prepare their reading right after this start; one prepared before it
  // has its reader, and its control its font, now.
  if (lectura.Preparada()) {
    if (CWnd* control = GetDlgItem(lectura.IdControl()); control && fuenteLectura) {
      control->SetFont(fuenteLectura);
    }
    LanzarLector();
  }
  return TRUE;
}

void CDlgBaseLectura::IniciarLectura(int idControl) {
  PrepararLectura(idControl, false);
}

void CDlgBaseLectura::IniciarLecturaConReferencia(int idControl) {
  PrepararLectura(idControl, true);
}

void CDlgBaseLectura::PrepararLectura(int idControl, bool conReferencia) {
  if (cierreEnCurso) return;
  // The remote-control unit's port is closed at the end of every reading screen.
  if (EquipoSoportaRC2()) AbrirPuertoEquipo();
  lectura.Preparar(idControl, conReferencia);
  CargarConfiguracion(&g_Configuracion);
  if (!conReferencia) {
    lectura.FijarModoPrisma(ConsultarModoPrisma());
    if (!fuenteLectura) {
      fuenteLectura = new CFont;
      fuenteLectura->Create({.height = 13, .weight = FW_BOLD, .face = "Arial"});
    }
    if (CWnd* control = GetDlgItem(idControl)) control->SetFont(fuenteLectura);
  }
  LanzarLector();
}

void CDlgBaseLectura::LanzarLector() {
  if (!lectorPermitido || lectorLanzado || cierreEnCurso || !m_hWnd) return;
  lectorLanzado = true;
  const bool remoto = EquipoSoportaRC2() != 0;
  lectura.ComenzarLector(m_hWnd);
  const bool lanzado = hilos.Lanzar([this, remoto] {
    if (remoto) {
      HiloLecturaRC();
    } else {
      HiloAngulos();
    }
    lectura.FinLector();
  });
  if (!lanzado) lectura.FinLector();
}

// ---- Pause and resume ---------------------------------------------------------------------
void CDlgBaseLectura::PausarLectura() {
  lectura.Pausar(PAUSA_MINIMA_DLG_BASE_LECTURA_MS);
}

void CDlgBaseLectura::ReanudarLectura() {
  lectura.FijarModoPrisma(ConsultarModoPrisma());
  lectura.Reanudar();
}

// ---- The readers ----------------------------------------------------------------------------
void CDlgBaseLectura::HiloAngulos() {
  int fallos = 0;
  while (!lectura.Detenida()) {
    const DWORD inicio = GetTickCount();
    if (lectura.Pausada()) {
      lectura.Esperar(ESPERA_LECTOR_PAUSADO_MS);
      continue;
    }
    // The prism mark follows the configuration, whatever the instrument answers.
    double hz = 0;
    const ResultadoCiclo resultado =
        lectura.CicloAngulos(g_Configuracion->conPrisma != 0, &fallos, &hz);
    if (resultado == CICLO_FIN) return;
    if (resultado != CICLO_REPETIR) lectura.EjecutarCallback(this);
    lectura.CompletarCiclo(inicio);
  }
}

void CDlgBaseLectura::HiloLecturaRC() {
  lectura.BucleRemoto(
      [this] {
        // Once in the program's run; a preparation the end of its screen cut short is left
        // to the next reader.
        if (g_RestaurarModoPrismaRCPendiente.exchange(false) && !RestaurarModoPrismaRC()) {
          g_RestaurarModoPrismaRCPendiente = true;
        }
      },
      this);
}

bool CDlgBaseLectura::RestaurarModoPrismaRC() {
  if (!lectura.Esperar(ESPERA_RESTAURAR_RC_MS)) return false;
  EquipoDirectReflect(0);  // reading type: with prism
  if (!lectura.Esperar(ESPERA_RESTAURAR_RC_MS)) return false;
  // The measuring state: normal (1) unless the configuration measures in fine mode.
  EquipoEstadoEstacion(g_Configuracion->modoFino != 1 ? 1 : 0);
  lectura.FijarModoPrisma(ConsultarModoPrisma());
  return true;
}

// ---- Keys, messages and the end ---------------------------------------------------------------
BOOL CDlgBaseLectura::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN && mensaje->wParam == VK_HOME && EquipoSoportaRC2()) {
    CambiarEstadoEstacionRC();
    return TRUE;
  }
  return CDlgBaseSimple::PreTranslateMessage(mensaje);
}

void CDlgBaseLectura::CambiarEstadoEstacionRC() {
  PausarLectura();
  EquipoDetieneLectura();
  EquipoEstadoEstacion(g_Configuracion->modoFino == 0 ? 1 : 0);
  EquipoEjecutaLectura();
  ReanudarLectura();
}

void CDlgBaseLectura::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
}

void CDlgBaseLectura::OnOK() {
  Terminar(IDOK);
}

void CDlgBaseLectura::OnCancel() {
  Terminar(IDCANCEL);
}

void CDlgBaseLectura::Terminar(int resultado) {
  // A screen already closing ignores a second OK or Cancel.
  if (cierreEnCurso) return;
  // Tapped while one of the screen's own exchanges waits for the reader (its messages are
  // handled meanwhile): closing now would close the port under that exchange.
  if (lectura.EsperandoPausa()) {
    lectura.AplazarCierre(m_hWnd, resultado);
    return;
  }
  // OK reads the fields back and checks them first: a check that fails leaves the screen
  // running as it was, its reader too.
  if (resultado == IDOK && !UpdateData(TRUE)) return;
  cierreEnCurso = true;
  if (EquipoSoportaRC2() || g_Configuracion->lecturaContinua) {
    lectura.Detener();
    // Outside remote-control mode a reader that outlives the waits is waited for silently.
    const bool avisar = EquipoSoportaRC2() != 0;
    const HWND ventana = m_hWnd;
    if (hilos.Lanzar(
            [this, ventana, resultado, avisar] { lectura.Cerrar(ventana, resultado, avisar); })) {
      return;
    }
  }
  EndDialog(resultado);
}

LRESULT CDlgBaseLectura::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FIN_DIALOGO) {
    EndDialog(static_cast<int>(wParam));
    return 0;
  }
  if (message == WM_CIERRE_APLAZADO) {
    Terminar(static_cast<int>(wParam));
    return 0;
  }
  if (message == WM_TEXTO_LECTURA) {
    lectura.MostrarTextoPendiente(m_hWnd);
    return 0;
  }
  return CDlgBaseSimple::WindowProc(message, wParam, lParam);
}

void CDlgBaseLectura::OnShowWindow(BOOL mostrar, UINT estado) {
  // Hidden at the end of its modal loop by an end that did not come through OK or Cancel:
  // the reader is stopped and waited for here too.
  if (!mostrar && IsWindowEnabled() && platform::ui::InnermostModalWindow() != m_hWnd) {
    lectura.DetenerYEsperar();
  }
  CDlgBaseSimple::OnShowWindow(mostrar, estado);
}
