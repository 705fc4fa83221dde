// The profile-survey graphic view: template resources/dialogos/VistaTomaPerfil.rc.
#include "planview/mapa/DlgVistaTomaPerfil.h"

#include "core/Configuracion.h"
#include "core/Textos.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"
#include "resources/dialogos/VistaTomaPerfil.h"

namespace {

// The layout in pixels: a title bar of 21 (the view starts one below it), a bottom margin
// of 20 and two status lines of 14 between the view and that margin; the view leaves
// 71 pixels of the display's height to them and to one spare line.
constexpr int kArribaVista = 22;
constexpr int kAltoFueraVista = 71;
constexpr int kMargenInferior = 20;
constexpr int kAltoEstado = 28;

// The timer that starts the action.
constexpr UINT_PTR kTemporizadorAccion = 568;

}  // namespace

void CalcularDisposicionTomaPerfil(int ancho, int alto, RECT* vista, RECT* estado) {
  *vista = RECT{0, kArribaVista, ancho, kArribaVista + alto - kAltoFueraVista};
  *estado = RECT{0, alto - kMargenInferior - kAltoEstado, ancho, alto - kMargenInferior};
}

CDlgVistaTomaPerfil::CDlgVistaTomaPerfil(CWnd* padre) : CDlgBase(IDD_VISTA_TOMA_PERFIL, padre) {
  RECT lugarVista{};
  CalcularDisposicionTomaPerfil(platform::ui::DisplayWidth(), platform::ui::DisplayHeight(),
                                &lugarVista, &rectEstado_);
  vista_.FijarPosicionVentana(lugarVista.left, lugarVista.top);
  vista_.FijarTamanoVentana(lugarVista.right - lugarVista.left, lugarVista.bottom - lugarVista.top);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
}

CDlgVistaTomaPerfil::~CDlgVistaTomaPerfil() {
  // A screen ended without OK or Cancel gives the keys back too.
  DevolverTeclas();
}

void CDlgVistaTomaPerfil::DevolverTeclas() {
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
}

void CDlgVistaTomaPerfil::FijarAccion(AccionVistaMapa accion, void* dato) {
  accion_ = accion;
  datoAccion_ = dato;
}

void CDlgVistaTomaPerfil::FijarAccionTecla(AccionVistaMapa accion, void* dato) {
  accionTecla_ = accion;
  datoTecla_ = dato;
}

void CDlgVistaTomaPerfil::FijarAccionTitulo(CallbackElemento callback, void* sesion, void* dato) {
  accionTitulo_ = callback;
  sesion_ = sesion;
  datoTitulo_ = dato;
}

void CDlgVistaTomaPerfil::FijarTextoEstado(const char* texto) {
  textoEstado_ = texto ? texto : "";
  if (GetSafeHwnd()) SetDlgItemText(IDC_VTP_ESTADO, textoEstado_);
}

void CDlgVistaTomaPerfil::FijarTitulo(const char* titulo) {
  CopiarTextoAcotado(titulo_, sizeof titulo_, titulo);
}

BOOL CDlgVistaTomaPerfil::OnInitDialog() {
  EstablecerTitulo(titulo_);
  if (accionTitulo_) AnadirBotonTitulo(accionTitulo_, this, datoTitulo_);
  CDlgBase::OnInitDialog();
  AplicarFuente(IDC_VTP_ESTADO);
  // The application keys belong to the shell unless a screen takes them: the capture key
  // is one of them by default.
  teclasTomadas_ = GXOpenInput() != 0;
  // The action waits on the user-interface thread's timer: nothing else runs beside it.
  temporizadorActivo_ = SetTimer(kTemporizadorAccion, ESPERA_ACCION_TOMA_PERFIL_MS) != 0;
  if (!temporizadorActivo_) EjecutarAccion();
  return TRUE;
}

void CDlgVistaTomaPerfil::OnTimer(UINT_PTR id) {
  if (id != kTemporizadorAccion) {
    CDlgBase::OnTimer(id);
    return;
  }
  KillTimer(kTemporizadorAccion);
  if (!temporizadorActivo_) return;  // a tick already queued when the timer went
  temporizadorActivo_ = false;
  EjecutarAccion();
}

void CDlgVistaTomaPerfil::EjecutarAccion() {
  enAccion_ = true;
  if (accion_) accion_(&vista_, datoAccion_);
  enAccion_ = false;
  ColocarEstado();
  accionTerminada_ = true;
}

void CDlgVistaTomaPerfil::ColocarEstado() {
  const int ancho = rectEstado_.right - rectEstado_.left;
  const int alto = rectEstado_.bottom - rectEstado_.top;
  CWnd* estado = GetDlgItem(IDC_VTP_ESTADO);
  if (!estado || ancho <= 0 || alto <= 0) return;
  estado->MoveWindow(rectEstado_.left, rectEstado_.top, ancho, alto);
  estado->BringWindowToTop();
  estado->ShowWindow(SW_SHOW);
}

void CDlgVistaTomaPerfil::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_VTP_MAPA, vista_);
  if (!dx->m_bSaveAndValidate && textoEstado_.IsEmpty()) return;  // the template's "---"
  DDX_Text(dx, IDC_VTP_ESTADO, textoEstado_);
}

BOOL CDlgVistaTomaPerfil::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    // A press while the hook runs (its reading or its box pumps messages) is taken here
    // and dropped: a second measurement must not start inside the first.
    if (accionTecla_ && !enTecla_) {
      enTecla_ = true;
      accionTecla_(&vista_, datoTecla_);
      enTecla_ = false;
    }
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

void CDlgVistaTomaPerfil::OnOK() {
  if (!accionTerminada_) return;
  DevolverTeclas();
  CDlgBase::OnOK();
}

void CDlgVistaTomaPerfil::OnCancel() {
  if (!accionTerminada_) return;
  DevolverTeclas();
  CDlgBase::OnCancel();
}

void CDlgVistaTomaPerfil::OnLButtonDown(UINT indicadores, CPoint punto) {
  if (!enAccion_) CDlgBase::OnLButtonDown(indicadores, punto);
}

void CDlgVistaTomaPerfil::OnLButtonUp(UINT indicadores, CPoint punto) {
  if (!enAccion_) CDlgBase::OnLButtonUp(indicadores, punto);
}

void CDlgVistaTomaPerfil::OnMouseMove(UINT indicadores, CPoint punto) {
  if (!enAccion_) CDlgBase::OnMouseMove(indicadores, punto);
}
