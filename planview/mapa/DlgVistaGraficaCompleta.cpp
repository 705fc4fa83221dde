// The full-screen graphic view: template resources/dialogos/VistaGraficaCompleta.rc.
#include "planview/mapa/DlgVistaGraficaCompleta.h"

#include "core/Configuracion.h"
#include "core/Textos.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"
#include "resources/dialogos/VistaGraficaCompleta.h"

namespace {

// The title bar's height: the view starts one pixel below it and reaches the display's
// bottom edge, where its scale strip lies whole.
constexpr int kArribaVista = 22;

// When the last capture key was handled (ms), for every graphic screen of the program.
std::atomic<double> g_UltimaTeclaCaptura{0.0};

}  // namespace

CDlgVistaGraficaCompleta::CDlgVistaGraficaCompleta(CWnd* padre)
    : CDlgBase(IDD_VISTA_GRAFICA_COMPLETA, padre) {
  vista_.FijarPosicionVentana(0, kArribaVista);
  vista_.FijarTamanoVentana(platform::ui::DisplayWidth(),
                            platform::ui::DisplayHeight() - kArribaVista);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
}

CDlgVistaGraficaCompleta::~CDlgVistaGraficaCompleta() {
  hilos_.Finalizar();
  // A screen ended without OK or Cancel gives the keys back too.
  if (teclasTomadas_) GXCloseInput();
}

void CDlgVistaGraficaCompleta::FijarAccion(AccionVistaMapa accion, void* dato) {
  accion_ = accion;
  datoAccion_ = dato;
}

void CDlgVistaGraficaCompleta::FijarAccionAceptar(AccionAceptarVistaMapa accion, void* dato) {
  accionAceptar_ = accion;
  datoAceptar_ = dato;
}

void CDlgVistaGraficaCompleta::FijarAccionCancelar(AccionAceptarVistaMapa accion, void* dato) {
  accionCancelar_ = accion;
  datoCancelar_ = dato;
}

void CDlgVistaGraficaCompleta::FijarAccionTecla(AccionVistaMapa accion, void* dato) {
  accionTecla_ = accion;
  datoTecla_ = dato;
}

void CDlgVistaGraficaCompleta::FijarTitulo(const char* titulo) {
  CopiarTextoAcotado(titulo_, sizeof titulo_, titulo);
}

BOOL CDlgVistaGraficaCompleta::OnInitDialog() {
  if (titulo_[0] != '\0') EstablecerTitulo(titulo_);
  vista_.RestaurarEstadoVista(1);
  ocupada_ = true;
  // Until the action has returned only the worker reads the view's layers.
  vista_.IniciarLlenado();
  if (!refrescoEstado_) PausarBarraEstado();
  CDlgBase::OnInitDialog();
  GXOpenInput();
  teclasTomadas_ = true;
  g_UltimaTeclaCaptura = static_cast<double>(GetTickCount());
  if (!hilos_.Lanzar([this] { EjecutarAccion(); })) {
    vista_.TerminarLlenado();
    ocupada_ = false;
  }
  return TRUE;
}

void CDlgVistaGraficaCompleta::EjecutarAccion() {
  if (hilos_.Esperar(ESPERA_ACCION_VISTA_GRAFICA_MS) && accion_) accion_(&vista_, datoAccion_);
  vista_.TerminarLlenado();
  ocupada_ = false;
}

void CDlgVistaGraficaCompleta::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_VISTA_MAPA, vista_);
  DDX_Text(dx, IDC_ESTADO_VISTA, textoEstado_);
}

BOOL CDlgVistaGraficaCompleta::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    const double ahora = static_cast<double>(GetTickCount());
    // A key held down repeats: one action every PAUSA_TECLA_CAPTURA_MS at most.
    if (ahora - g_UltimaTeclaCaptura.load() >= PAUSA_TECLA_CAPTURA_MS) {
      if (accionTecla_) accionTecla_(&vista_, datoTecla_);
      g_UltimaTeclaCaptura = ahora;
    }
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

bool CDlgVistaGraficaCompleta::PuedeTerminar(AccionAceptarVistaMapa accion, void* dato) {
  if (ocupada_) return false;
  if (accion && !accion(&vista_, dato)) return false;
  // The keys stay taken: the base may still defer or refuse the end (OnDestroy).
  vista_.GuardarEstadoVista(1);
  return true;
}

void CDlgVistaGraficaCompleta::OnDestroy() {
  // The screen really ends: the keys go back to the shell.
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
  CDlgBase::OnDestroy();
}

void CDlgVistaGraficaCompleta::OnOK() {
  if (PuedeTerminar(accionAceptar_, datoAceptar_)) CDlgBase::OnOK();
}

void CDlgVistaGraficaCompleta::OnCancel() {
  if (PuedeTerminar(accionCancelar_, datoCancelar_)) CDlgBase::OnCancel();
}

void CDlgVistaGraficaCompleta::OnLButtonDown(UINT indicadores, CPoint punto) {
  if (!ocupada_) CDlgBase::OnLButtonDown(indicadores, punto);
}

void CDlgVistaGraficaCompleta::OnLButtonUp(UINT indicadores, CPoint punto) {
  if (!ocupada_) CDlgBase::OnLButtonUp(indicadores, punto);
}

void CDlgVistaGraficaCompleta::OnMouseMove(UINT indicadores, CPoint punto) {
  if (!ocupada_) CDlgBase::OnMouseMove(indicadores, punto);
}
