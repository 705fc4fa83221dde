// The base dialog: construction, the start and end of a screen, the window
// messages that reach its bars and menus, the keyboard on focus and the keyboard
// navigation between the bar buttons.
#include "instrument/DlgBase.h"

#include <cstring>
#include <unordered_set>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "platform/base/system.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"

int g_TecladoAlFoco = 0;

namespace {

// The keyboard guard: focus events in the first 300 ms of a screen open no keyboard.
constexpr DWORD ESPERA_INICIALIZACION_MS = 300;

std::atomic<HiloLecturaDlgBase> g_HiloLecturaNormal{nullptr};
std::atomic<HiloLecturaDlgBase> g_HiloLecturaRemoto{nullptr};
std::atomic<TecladoPantalla> g_TecladoPantalla{nullptr};

}  // namespace

void FijarTecladoPantalla(TecladoPantalla teclado) {
  g_TecladoPantalla = teclado;
}
TecladoPantalla ObtenerTecladoPantalla() {
  return g_TecladoPantalla;
}

void FijarHilosLectura(HiloLecturaDlgBase normal, HiloLecturaDlgBase remoto) {
  g_HiloLecturaNormal = normal;
  g_HiloLecturaRemoto = remoto;
}

bool AdmiteTeclado(HWND control) {
  char clase[32];
  if (!::GetClassName(control, clase, sizeof clase)) return false;
  return std::strcmp(clase, "Edit") == 0 || std::strcmp(clase, "ComboBox") == 0;
}

namespace {

// Window handles are never given twice in a run, so a closed screen's entries are only
// dropped now and then.
std::unordered_set<HWND>& CamposNumericos() {
  static std::unordered_set<HWND> campos;
  return campos;
}

bool TipoNumerico(int tipo) {
  return tipo == VALIDAR_ENTERO_CORTO || tipo == VALIDAR_REAL || tipo == VALIDAR_ENTERO;
}

}  // namespace

void MarcarCampoNumerico(HWND control) {
  if (!control) return;
  auto& campos = CamposNumericos();
  if (campos.size() >= 256) std::erase_if(campos, [](HWND h) { return !::IsWindow(h); });
  campos.insert(control);
}

void MarcarCamposNumericos(CWnd* pantalla, std::initializer_list<int> ids) {
  if (!pantalla || !pantalla->m_hWnd) return;
  for (int id : ids) MarcarCampoNumerico(::GetDlgItem(pantalla->m_hWnd, id));
}

bool EsCampoNumerico(HWND control) {
  if (!control) return false;
  if (CamposNumericos().count(control)) return true;
  char clase[32];
  return ::GetClassName(control, clase, sizeof clase) && std::strcmp(clase, "Edit") == 0 &&
         (::GetWindowLong(control, GWL_STYLE) & ES_NUMBER);
}

void ComprobarCampo(CDataExchange* dx, int idControl, RegValidacionEdicion validacion) {
  if (!dx->m_bSaveAndValidate) {
    if (TipoNumerico(validacion.tipo) && dx->m_pDlgWnd) {
      MarcarCampoNumerico(::GetDlgItem(dx->m_pDlgWnd->m_hWnd, idControl));
    }
    return;
  }
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(idControl);
  if (!control) return;
  CString texto;
  CWnd::FromHandle(control)->GetWindowText(texto);
  validacion.texto = texto;
  validacion.idControl = idControl;
  if (!ValidarValorEdicion(validacion)) dx->Fail();
}

int EditarTextoConTeclado(HWND control) {
  const TecladoPantalla teclado = g_TecladoPantalla;
  if (!teclado || !AdmiteTeclado(control)) return 0;
  CString texto;
  CWnd::FromHandle(control)->GetWindowText(texto);
  if (!teclado(&texto, EsCampoNumerico(control))) return 0;
  if (::IsWindow(control)) ::SetWindowText(control, texto);
  return 1;
}

// ---- Construction -------------------------------------------------------------------
CDlgBase::CDlgBase(UINT idPlantilla, CWnd* padre) : CDialog(idPlantilla, padre) {
  IniciarValores();
}

void CDlgBase::IniciarValores() {
  pantallaCompleta = true;
  anchoCliente = 0;
  altoCliente = 0;
  navegacionTeclado = false;
  inicializando = true;
  comboPendiente = nullptr;
  titulo[0] = '\0';
  barraTitulo = false;
  barraBotones = false;
  barraEstado = false;
  altoBarraBotones = 0;
  altoBarraEstado = 0;
  periodoEstado = 1000;
  temporizadorEstado = 0;
  refrescoEstado = false;
  siguienteIdComando = PRIMER_ID_COMANDO_MENU;
  menuMostrado = false;
  lectura.Reiniciar();
  // The screen font that AplicarFuente gives to controls: bold Sans Serif, 14 pixels.
  delete fuente;
  fuente = new CFont;
  fuente->Create({.height = 14, .weight = FW_BOLD, .face = "Sans Serif"});
  g_TecladoAlFoco = g_Configuracion->tecladoAlFoco == 1 ? 1 : 0;
}

CDlgBase::~CDlgBase() {
  // The screen's threads use it until they end: they are told to stop, and waited for
  // while messages are processed (a message box of the closer may still be up).
  lectura.Detener();
  hilos.Finalizar();
  platform::ForgetStartGuard(this);
  delete fuente;
  delete fuenteAuxiliar;
  imagenTitulo.Destruir();
  imagenBotones.Destruir();
  imagenEstado.Destruir();
  for (int i = 0; i < numMenus; ++i) delete menus[i];
  numMenus = 0;
  if (botonFoco.m_hWnd) botonFoco.DestroyWindow();
}

void CDlgBase::AplicarFuente(int idControl) {
  if (CWnd* control = GetDlgItem(idControl)) control->SetFont(fuente, FALSE);
}

// ---- Threads ------------------------------------------------------------------------
void CDlgBase::EjecutarLector(HiloLecturaDlgBase sustituto, void (CDlgBase::*propio)()) {
  if (sustituto) {
    sustituto(this);
  } else {
    (this->*propio)();
  }
  lectura.FinLector();
}

// ---- Start and end of a screen ----------------------------------------------------------
void CDlgBase::ColocarPantallaCompleta() {
  SHINITDLGINFO info{SHIDIM_FLAGS, m_hWnd, SHIDIF_FULLSCREENNOMENUBAR};
  SHInitDialog(&info);
  if (HWND barraMenu = SHFindMenuBar(m_hWnd)) ::ShowWindow(barraMenu, SW_HIDE);
  SetForegroundWindow();
}

BOOL CDlgBase::OnInitDialog() {
  // A button of no size keeps the focus so that no edit box holds it.
  botonFoco.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, CRect(0, 0, 0, 0), this,
                   ID_BOTON_FOCO);
  PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(botonFoco.m_hWnd), TRUE);
  CDialog::OnInitDialog();
  if (pantallaCompleta) {
    const int ancho = GetSystemMetrics(SM_CXSCREEN);
    const int alto = GetSystemMetrics(SM_CYSCREEN);
    // A full-screen window has no frame: its client area is the whole display.
    ModifyStyle(WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME, 0);
    ColocarPantallaCompleta();
    SetWindowPos(nullptr, 0, 0, ancho, alto, SWP_SHOWWINDOW);
  }
  CRect cliente;
  GetClientRect(&cliente);
  anchoCliente = cliente.Width();
  altoCliente = cliente.Height();
  PrepararBarras();
  CenterWindow();
  // The keyboard guard: the start is over after its time (later while a test holds it).
  platform::BeginStartGuard();
  if (!hilos.Lanzar([this] {
        if (hilos.Esperar(ESPERA_INICIALIZACION_MS)) {
          platform::EndStartGuard(this, [this] { inicializando = false; });
        } else {
          inicializando = false;
          platform::EndStartGuard(this, nullptr);
        }
      })) {
    platform::EndStartGuard(this, nullptr);
  }
  // The live reading, when the screen prepared one and the configuration wants it. In
  // manual mode a reading opens the entry screen: no reader there.
  if (!lectura.Pausada() && g_Configuracion->lecturaContinua && lectura.IdControl() != -1 &&
      !g_ModoManual) {
    bool iniciado;
    if (EquipoSoportaRC2()) {
      HiloLecturaDlgBase sustituto = g_HiloLecturaRemoto;
      lectura.ComenzarLector(m_hWnd);
      iniciado =
          hilos.Lanzar([this, sustituto] { EjecutarLector(sustituto, &CDlgBase::HiloLecturaRC); });
    } else {
      if (g_Configuracion->modoTracking) ActivarTracking();
      HiloLecturaDlgBase sustituto = g_HiloLecturaNormal;
      lectura.ComenzarLector(m_hWnd);
      iniciado =
          hilos.Lanzar([this, sustituto] { EjecutarLector(sustituto, &CDlgBase::HiloLectura); });
    }
    if (!iniciado) lectura.FinLector();
    IniciarTemporizadorEstado();
  } else {
    // No reader: the end of the screen does not wait for one.
    lectura.FijarTerminada(true);
  }
  return TRUE;
}

void CDlgBase::Terminar(int resultado) {
  // A screen already closing ignores a second OK or Cancel.
  if (cierreEnCurso) return;
  // Tapped while one of the screen's own exchanges waits for the reader (its messages are
  // handled meanwhile): closing now would close the port under that exchange.
  if (lectura.EsperandoPausa()) {
    lectura.AplazarCierre(m_hWnd, resultado);
    return;
  }
  // OK reads the fields back and checks them first, whatever the live reading does: a
  // check that fails leaves the screen running as it was, its status timer and font too.
  if (resultado == IDOK && !UpdateData(TRUE)) return;
  cierreEnCurso = true;
  DetenerTemporizadorEstado();
  if (EquipoSoportaRC2() || g_Configuracion->lecturaContinua) {
    lectura.Detener();
    // The closer: the end of the screen lets its owner destroy it, and the reader still
    // uses it (and, in remote-control mode, the port), so the end comes after the reader's.
    const HWND ventana = m_hWnd;
    if (hilos.Lanzar([this, ventana, resultado] { lectura.Cerrar(ventana, resultado, true); })) {
      return;
    }
  }
  FinalizarPantalla(resultado);
}

void CDlgBase::FinalizarPantalla(int resultado) {
  if (fuente) fuente->DeleteObject();
  CDialog::EndDialog(resultado);
}

void CDlgBase::OnOK() {
  Terminar(IDOK);
}

void CDlgBase::OnCancel() {
  Terminar(IDCANCEL);
}

void CDlgBase::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
}

LRESULT CDlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FIN_DIALOGO) {
    // The closer's end: the fields were read back before the closer started.
    FinalizarPantalla(static_cast<int>(wParam));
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
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- Commands and the keyboard on focus ---------------------------------------------------
BOOL CDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  if (!control && codigo == 0) {
    // A menu or accelerator command.
    EjecutarEntradaMenu(id);
  } else if (control && id != 0 && g_TecladoAlFoco && !tecladoAbierto &&
             !((codigo == EN_SETFOCUS || codigo == CBN_SETFOCUS) &&
               platform::ui::FocusIsReturning())) {
    // (Focus events while the keyboard runs come from its own opening and closing; and a
    // focus that merely comes back, after a message box or a screen above this one closed,
    // is no call for the keyboard: only a tap or the screen giving a field the focus is.)
    switch (codigo) {
      case CBN_SETFOCUS:
        comboPendiente = control;
        // The tap that gave the focus may be dropping the list down (a tap on the arrow,
        // of an empty list too, asks for the list, not for the keyboard): the keyboard
        // waits for the posted command, which finds whether that happened.
        if (GetDlgItem(id)) PostMessage(WM_COMMAND, MAKEWPARAM(id, NOTIF_TECLADO_DIFERIDO), lParam);
        break;
      case CBN_DBLCLK:
        // Code 2 is also a list box's double tap, which is no call for the keyboard.
        if (AdmiteTeclado(control)) AbrirTecladoPantalla(control);
        break;
      case CBN_DROPDOWN:
        comboPendiente = nullptr;
        break;
      case CBN_CLOSEUP:
        GotoDlgCtrl(&botonFoco);
        break;
      case EN_SETFOCUS:
        // Opened from the queue, not inside the focus change: the focus often moves in the
        // middle of a tap or of a field's refusal, which a keyboard running there would
        // hold up until it closed.
        if (CWnd* edicion = GetDlgItem(id); edicion && !(edicion->GetStyle() & ES_READONLY)) {
          PostMessage(WM_COMMAND, MAKEWPARAM(id, NOTIF_TECLADO_EDICION), lParam);
        }
        break;
      case NOTIF_TECLADO_EDICION:
        if (::GetFocus() == control) AbrirTecladoPantalla(control);
        break;
      case NOTIF_TECLADO_DIFERIDO:
        if (comboPendiente) AbrirTecladoPantalla(control);
        break;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgBase::AbrirTecladoPantalla(HWND control) {
  if (inicializando || tecladoAbierto || !AdmiteTeclado(control)) return;
  // The focus goes to the focus button: at once, for while the keyboard runs the screen is
  // disabled and takes no focus; and again after it, as the handheld gives a dialog back
  // its last focus when it is active again.
  if (botonFoco.m_hWnd) GotoDlgCtrl(&botonFoco);
  tecladoAbierto = true;
  EditarTextoConTeclado(control);
  tecladoAbierto = false;
  if (botonFoco.m_hWnd && m_hWnd) GotoDlgCtrl(&botonFoco);
}

// ---- Keyboard navigation between the bar buttons ------------------------------------------
BOOL CDlgBase::PreTranslateMessage(MSG* mensaje) {
  if (navegacionTeclado && mensaje->message == WM_KEYDOWN && elementos.ObtenerNumElementos() > 0) {
    const UINT tecla = static_cast<UINT>(mensaje->wParam);
    if (tecla == VK_TAB || tecla == VK_RETURN || tecla == VK_LEFT || tecla == VK_UP ||
        tecla == VK_RIGHT || tecla == VK_DOWN) {
      if (ElementoConFoco() < 0) {
        // No button has the focus: any move key gives it to the first one.
        if (tecla != VK_RETURN) {
          for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
            if (!PuedeTomarFoco(i)) continue;
            DarFoco(i);
            PintarBarras();
            break;
          }
        }
        return TRUE;
      }
      switch (tecla) {
        case VK_TAB:
          MoverFocoSiguiente();
          break;
        case VK_LEFT:
          MoverFocoIzquierda();
          break;
        case VK_RIGHT:
          MoverFocoDerecha();
          break;
        case VK_UP:
          MoverFocoArriba();
          break;
        case VK_DOWN:
          MoverFocoAbajo();
          break;
        default:
          PulsarElementoConFoco();
          break;
      }
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(mensaje);
}

bool CDlgBase::PuedeTomarFoco(int indice) {
  if (indice < 0 || indice >= elementos.ObtenerNumElementos()) return false;
  RegElementoVentana* elemento = elementos.ObtenerElemento(indice);
  if (!elemento->navegable) return false;
  if (elemento->tipo != ELEMENTO_BARRA_TITULO && elemento->tipo != ELEMENTO_BARRA_BOTONES) {
    return false;
  }
  // A button the grid left without a place can no more take the focus than the pen.
  const RECT& r = elemento->rectangulo;
  return ImagenDe(*elemento) != nullptr && r.right > r.left && r.bottom > r.top;
}

int CDlgBase::ElementoConFoco() {
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    if (PuedeTomarFoco(i) && elementos.ObtenerElemento(i)->estado == ESTADO_FOCO) return i;
  }
  return -1;
}

void CDlgBase::DarFoco(int indice) {
  RegElementoVentana* elemento = elementos.ObtenerElemento(indice);
  elemento->Dibujar(ImagenDe(*elemento)->dc, ESTADO_FOCO);
}

void CDlgBase::QuitarFoco(int indice) {
  RegElementoVentana* elemento = elementos.ObtenerElemento(indice);
  elemento->Dibujar(ImagenDe(*elemento)->dc, ESTADO_NORMAL);
}

void CDlgBase::MoverFocoSiguiente() {
  const int actual = ElementoConFoco();
  if (actual < 0) return;
  QuitarFoco(actual);
  // After the last button none has the focus; the next Tab starts at the first.
  for (int i = actual + 1; i < elementos.ObtenerNumElementos(); ++i) {
    if (!PuedeTomarFoco(i)) continue;
    DarFoco(i);
    break;
  }
  PintarBarras();
}

int CDlgBase::BuscarVecino(int desde, int dx, int dy) {
  const RegElementoVentana* origen = elementos.ObtenerElemento(desde);
  const long x0 = origen->rectangulo.left;
  const long y0 = origen->rectangulo.top;
  int mejor = -1;
  long mejorDistancia = 0;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    if (i == desde || !PuedeTomarFoco(i)) continue;
    const RegElementoVentana* candidato = elementos.ObtenerElemento(i);
    const long x = candidato->rectangulo.left;
    const long y = candidato->rectangulo.top;
    long distancia = 0;
    if (dx != 0) {
      // Left and right: the same row, on that side.
      if (y != y0 || (x - x0) * dx <= 0) continue;
      distancia = (x - x0) * dx;
    } else {
      // Up and down: on that side, in the same column or in the other bar.
      if ((y - y0) * dy <= 0) continue;
      if (x != x0 && candidato->tipo == origen->tipo) continue;
      distancia = (y - y0) * dy;
    }
    if (distancia > DISTANCIA_MAXIMA_NAVEGACION) continue;
    // On equal distances the later button in the list.
    if (mejor < 0 || distancia <= mejorDistancia) {
      mejor = i;
      mejorDistancia = distancia;
    }
  }
  return mejor;
}

void CDlgBase::MoverFocoIzquierda() {
  const int actual = ElementoConFoco();
  if (actual < 0) return;
  const int destino = BuscarVecino(actual, -1, 0);
  if (destino < 0) return;
  QuitarFoco(actual);
  DarFoco(destino);
  PintarBarras();
}

void CDlgBase::MoverFocoDerecha() {
  const int actual = ElementoConFoco();
  if (actual < 0) return;
  const int destino = BuscarVecino(actual, 1, 0);
  if (destino < 0) return;
  QuitarFoco(actual);
  DarFoco(destino);
  PintarBarras();
}

void CDlgBase::MoverFocoArriba() {
  const int actual = ElementoConFoco();
  if (actual < 0) return;
  const int destino = BuscarVecino(actual, 0, -1);
  if (destino < 0) return;
  QuitarFoco(actual);
  DarFoco(destino);
  PintarBarras();
}

void CDlgBase::MoverFocoAbajo() {
  const int actual = ElementoConFoco();
  if (actual < 0) return;
  const int destino = BuscarVecino(actual, 0, 1);
  if (destino < 0) return;
  QuitarFoco(actual);
  DarFoco(destino);
  PintarBarras();
}

void CDlgBase::PulsarElementoConFoco() {
  const int actual = ElementoConFoco();
  if (actual < 0) return;
  RegElementoVentana* elemento = elementos.ObtenerElemento(actual);
  ultimoPunto = elemento->Centro();  // a popup menu opens there
  elemento->Dibujar(ImagenDe(*elemento)->dc, ESTADO_PULSADO);
  PintarBarras();
  if (elemento->callback) elemento->callback(elemento->contexto, elemento->parametro, elemento);
  // The callback may have ended the screen: the look is drawn only while it stands.
  if (m_hWnd && ImagenDe(*elemento)) {
    elemento->Dibujar(ImagenDe(*elemento)->dc, ESTADO_FOCO);
    PintarBarras();
  }
}

// ---- Pen, paint and timer -------------------------------------------------------------------
void CDlgBase::OnLButtonDown(UINT flags, CPoint punto) {
  if (!menuMostrado) PulsarEnPunto(punto);
  CDialog::OnLButtonDown(flags, punto);
}

void CDlgBase::OnLButtonUp(UINT flags, CPoint punto) {
  // The tap that closed a menu presses nothing under it.
  if (menuMostrado) {
    menuMostrado = false;
  } else {
    SoltarEnPunto(punto);
  }
  CDialog::OnLButtonUp(flags, punto);
}

void CDlgBase::OnMouseMove(UINT flags, CPoint punto) {
  if (!menuMostrado) SeguirPunto(punto);
  CDialog::OnMouseMove(flags, punto);
}

void CDlgBase::OnPaint() {
  CPaintDC dc(this);
  if (pantallaCompleta) {
    ColocarPantallaCompleta();
    SHFullScreen(m_hWnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    SetWindowPos(nullptr, 0, 0, anchoCliente, altoCliente, SWP_NOZORDER);
  }
  PintarBarras(&dc);
}

void CDlgBase::OnTimer(UINT_PTR id) {
  // The status tick, whatever the timer's id.
  if (barraEstado && refrescoEstado && temporizadorEstado != 0) ActualizarBarraEstado();
  CDialog::OnTimer(id);
}

void CDlgBase::OnShowWindow(BOOL mostrar, UINT estado) {
  // Hidden at the end of its modal loop (enabled, and no longer the innermost modal
  // window) by an end that did not come through OK or Cancel: the reader is stopped and
  // waited for here too, so that the screen is never left to its owner with a live reader.
  if (!mostrar && IsWindowEnabled() && platform::ui::InnermostModalWindow() != m_hWnd) {
    lectura.DetenerYEsperar();
  }
  CDialog::OnShowWindow(mostrar, estado);
}
