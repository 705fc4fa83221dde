#include "shell/DlgMenuPrincipal.h"

#include <atomic>
#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ConfiguracionVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "shell/FuentesPrograma.h"

namespace {

std::atomic<ConstructorMenuPrincipal> g_Constructores[NUM_MENUS_PRINCIPALES];

// The six big buttons: bitmaps (normal, pressed, selected) and the caption's catalogue entry.
struct BotonPrincipal {
  int normal, pulsado, foco;
  int fichero, grupo, indice;
};
constexpr BotonPrincipal kBotones[] = {
    {576, 561, 569, 1, 1, 1},   // projects and data: a folder
    {574, 563, 571, 2, 1, 58},  // station and data collection: a surveyor with a pole
    {575, 562, 570, 2, 2, 23},  // stake-out: a stake over a target cross
    {578, 560, 568, 2, 2, 24},  // calculation tools: a wrench
    {579, 558, 566, 2, 2, 26},  // configuration: a gear wheel
    {573, 564, 572, 2, 2, 25},  // utilities: a box with an upward arrow
};
// Font height of the captions (the base dialog draws them in bold).
constexpr int TAMANO_LETRA_BOTON = 12;

}  // namespace

void FijarConstructorMenuPrincipal(int menu, ConstructorMenuPrincipal constructor) {
  if (menu < 0 || menu >= NUM_MENUS_PRINCIPALES) return;
  g_Constructores[menu].store(constructor);
}

ConstructorMenuPrincipal ObtenerConstructorMenuPrincipal(int menu) {
  if (menu < 0 || menu >= NUM_MENUS_PRINCIPALES) return nullptr;
  return g_Constructores[menu].load();
}

RECT CDlgMenuPrincipal::RectanguloTexto(int anchoPantalla, int altoPantalla) {
  return altoPantalla > anchoPantalla ? RECT_TEXTO_BOTON_VERTICAL : RECT_TEXTO_BOTON_APAISADO;
}

CDlgMenuPrincipal::CDlgMenuPrincipal(CWnd* padre) : CDlgBase(IDD_MENU_PRINCIPAL, padre) {
  for (int i = 0; i < NUM_MENUS_PRINCIPALES; ++i) menus_[i] = i;
  icono_ = ::LoadIcon(nullptr, IDI_PROGRAMA);
  EstablecerPantallaCompleta(true);
  ActivarNavegacionTeclado(true);
}

CDlgMenuPrincipal::~CDlgMenuPrincipal() {
  if (icono_) DestroyIcon(icono_);
}

void CDlgMenuPrincipal::PulsarMenu(void* contexto, void* parametro, RegElementoVentana* elemento) {
  const int menu = *static_cast<const int*>(parametro);
  if (ConstructorMenuPrincipal constructor = ObtenerConstructorMenuPrincipal(menu))
    constructor(static_cast<CDlgBase*>(static_cast<CDlgMenuPrincipal*>(contexto)), nullptr, elemento);
}

void CDlgMenuPrincipal::AnadirMenuTitulo(int menu) {
  AnadirBotonTitulo(&CDlgMenuPrincipal::PulsarMenu, this, &menus_[menu]);
}

void CDlgMenuPrincipal::Configurar(const char* titulo) {
  CargarConfiguracionVentana(g_CarpetaPrograma);
  AnadirBotonAceptar();
  EstablecerTitulo(titulo);
  if (EquipoSoportaRC2()) AnadirMenuTitulo(MENU_GIRO_ROBOTIZADO);
  if (EquipoTieneLocalizarPrismaTracking()) AnadirMenuTitulo(MENU_BUSQUEDA_TRACKING);
  const RECT texto = RectanguloTexto(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  for (int i = 0; i < 6; ++i) {
    const BotonPrincipal& b = kBotones[i];
    AnadirBotonTexto(b.normal, b.pulsado, b.foco, ObtenerMensaje(b.fichero, b.grupo, b.indice),
                     TAMANO_LETRA_BOTON, texto.left, texto.top, texto.right, texto.bottom,
                     &CDlgMenuPrincipal::PulsarMenu, this, &menus_[i]);
  }
}

BOOL CDlgMenuPrincipal::OnInitDialog() {
  CDlgBase::OnInitDialog();
  SetIcon(icono_, TRUE);
  SetIcon(icono_, FALSE);
  CenterWindow();
  // The caption the system shows for the program.
  SetWindowText(ObtenerMensaje(2, 2, 93));
  UpdateData(FALSE);
  if (EquipoSoportaRC2()) IniciarBusquedaPrismaRC();
  return TRUE;
}

void CDlgMenuPrincipal::OnOK() {
  // The last project is stored at every attempt, before the question.
  RegConfiguracion configuracion;
  if (CargarConfiguracion(&configuracion)) {
    std::snprintf(configuracion.ultimoProyecto, sizeof configuracion.ultimoProyecto, "%s",
                  g_RutaProyecto);
    if (!GuardarConfiguracion(configuracion)) MostrarMensajeError(ObtenerMensaje(2, 9, 37));
  }
  if (MostrarPregunta(ObtenerMensaje(2, 5, 1)) != 1) return;
  EliminarFuentesPrograma();
  CerrarEquipo();
  CDlgBase::OnOK();
}

void CDlgMenuPrincipal::OnCancel() {
  OnOK();
}
