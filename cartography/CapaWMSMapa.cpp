#include "cartography/CapaWMSMapa.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "cartography/VistaMapaBase.h"
#include "cartography/wms/ClienteWMS.h"
#include "cartography/wms/EleccionWMS.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/messagebox.h"
#include "platform/ui/afxwin.h"

namespace {

// Requests that fail in a row before the user hears of it.
constexpr int kFallosAviso = 3;

// The client record of one request, freed on every path.
class ClienteTemporal {
 public:
  ClienteTemporal() { IniciarClienteWMS(cliente); }
  ~ClienteTemporal() { LiberarClienteWMS(cliente); }
  ClienteTemporal(const ClienteTemporal&) = delete;
  ClienteTemporal& operator=(const ClienteTemporal&) = delete;
  RegClienteWMS cliente;
};

}  // namespace

CCapaWMSMapa::CCapaWMSMapa()
    : anchoPixel_(0.0),
      altoPixel_(0.0),
      anchoImagen_(0),
      altoImagen_(0),
      activa_(true),
      fichero_(""),
      direccion_(""),
      srs_(""),
      capas_(""),
      fallos_(0) {
  CalcularExtension();
}

CCapaWMSMapa::~CCapaWMSMapa() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    terminar_ = true;
    cancelar_ = true;
  }
  aviso_.notify_all();
  // The download stops at its next look at the flag; the worker touches no window, so it
  // is simply waited for.
  if (trabajador_.joinable()) trabajador_.join();
  imagen_.Liberar();
}

void CCapaWMSMapa::FijarParametros(CVistaMapaBase& vista, const char* fichero,
                                   const char* direccion, const char* srs, const char* capas,
                                   double minx, double miny, double maxx, double maxy) {
  CopiarTextoAcotado(fichero_, TAM_FICHERO_CAPA_WMS, fichero);
  CopiarTextoAcotado(direccion_, TAM_DIRECCION_CAPA_WMS, direccion);
  CopiarTextoAcotado(srs_, TAM_SRS_CAPA_WMS, srs);
  CopiarTextoAcotado(capas_, TAM_CAPAS_CAPA_WMS, capas);
  primera_ = RegPunto3D{minx, miny, 0.0};
  segunda_ = RegPunto3D{maxx, maxy, 0.0};
  CalcularExtension();
  vista.ObtenerTamanoVentana(anchoImagen_, altoImagen_);
}

int CCapaWMSMapa::FijarImagen(const char* fichero, double x0, double y0, double ancho, double alto,
                              int anchoImagen, int altoImagen, bool origenSuperior) {
  CopiarTextoAcotado(fichero_, TAM_FICHERO_CAPA_WMS, fichero);
  anchoImagen_ = anchoImagen;
  altoImagen_ = altoImagen;
  anchoPixel_ = anchoImagen > 0 ? ancho / anchoImagen : 0.0;
  altoPixel_ = altoImagen > 0 ? alto / altoImagen : 0.0;
  primera_ = RegPunto3D{x0, origenSuperior ? y0 : y0 + alto, 0.0};
  segunda_ = RegPunto3D{primera_.X + ancho, primera_.Y - alto, 0.0};
  CalcularExtension();
  return 1;
}

bool CCapaWMSMapa::CargarImagen(CVistaMapaBase& vista) {
  if (!activa_) return false;
  if (anchoImagen_ <= 0 || altoImagen_ <= 0) {
    activa_ = false;
    return false;
  }
  // The bitmap has the requested size whatever the server sent: a larger answer is cut
  // at the bitmap's edge, a smaller one leaves the rest as the bitmap was made.
  if (imagen_.CargarJPEG(vista.ObtenerDCDibujo(), anchoImagen_, altoImagen_, fichero_)) return true;
  activa_ = false;
  return false;
}

void CCapaWMSMapa::AnotarFallo(CVistaMapaBase& vista, const ResultadoMapa& resultado) {
  if (++fallos_ < kFallosAviso) return;
  fallos_ = 0;
  char texto[TAM_EXCEPCION_WMS];
  if (resultado.estado == ESTADO_WMS_EXCEPCION && resultado.excepcion[0])
    CopiarTextoAcotado(texto, sizeof texto, resultado.excepcion);
  else
    std::snprintf(texto, sizeof texto, "WMS Error : %d", resultado.estado);
  CWnd* ventana = vista.ObtenerVentanaVista();
  // Shown by the user-interface thread whichever thread draws; this one waits for it.
  MessageBox(ventana ? ventana->GetSafeHwnd() : nullptr, texto, ObtenerTituloAplicacion(), MB_OK);
  const int capa = vista.ObtenerCapas().BuscarCapa(kCapaWMS);
  if (capa >= 0) vista.ObtenerCapas().ObtenerCapa(capa)->FijarVisible(false);
}

void CCapaWMSMapa::Pedir(CVistaMapaBase& vista, const PeticionMapa& peticion) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (terminar_) return;
    if (enCurso_ && enCursoPeticion_ == peticion && !hayPedida_) return;
    if (hayPedida_ && pedida_ == peticion) return;
    vista_ = &vista;
    pedida_ = peticion;
    hayPedida_ = true;
    // The map under way is of another window: it is no longer wanted.
    if (enCurso_) cancelar_ = true;
    if (!trabajador_.joinable()) trabajador_ = std::thread([this] { Trabajar(); });
  }
  aviso_.notify_all();
}

void CCapaWMSMapa::Trabajar() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    aviso_.wait(lock, [this] { return terminar_ || hayPedida_; });
    if (terminar_) return;
    const PeticionMapa peticion = pedida_;
    hayPedida_ = false;
    enCurso_ = true;
    enCursoPeticion_ = peticion;
    cancelar_ = false;
    lock.unlock();
    ResultadoMapa resultado;
    resultado.peticion = peticion;
    {
      ClienteTemporal cliente;
      FijarCancelacionWMS(cliente.cliente, &cancelar_);
      // Always a JPEG, whatever format the WMS screen stored: the loader reads nothing else.
      resultado.correcto =
          ObtenerMapaWMS(cliente.cliente, fichero_, direccion_, srs_, peticion.xmin, peticion.ymin,
                         peticion.xmax, peticion.ymax, peticion.ancho, peticion.alto, capas_,
                         "image/jpeg") != 0;
      resultado.estado = ObtenerEstadoWMS(cliente.cliente);
      const int n = ObtenerNumExcepcionesWMS(cliente.cliente);
      if (resultado.estado != ESTADO_WMS_EXCEPCION || n <= 0 ||
          !ObtenerExcepcionWMS(cliente.cliente, resultado.excepcion, n - 1)) {
        resultado.excepcion[0] = '\0';
      }
    }
    lock.lock();
    enCurso_ = false;
    // A cancelled map (another window asked for, or the layer going) is no failure.
    if (terminar_ || cancelar_) continue;
    resultado_ = resultado;
    hayResultado_ = true;
    // A map came: the view draws again and shows it. A failure waits for the next drawing.
    if (resultado.correcto && vista_) vista_->PedirRedibujo();
  }
}

void CCapaWMSMapa::Dibujar(CVistaMapaBase& vista) {
  if (!activa_) return;
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  const double xmin = ventana.ObtenerXMin(), ymin = ventana.ObtenerYMin();
  const double xmax = ventana.ObtenerXMax(), ymax = ventana.ObtenerYMax();
  const double ancho = xmax - xmin, alto = ymax - ymin;
  // A window without area has no map to ask for (and would divide by zero below).
  if (!(ancho > 0.0) || !(alto > 0.0)) return;
  // A view without client area can never receive a map.
  if (anchoImagen_ <= 0 || altoImagen_ <= 0) {
    activa_ = false;
    return;
  }
  // The image as many pixels high as the window's box is high at the image's width: the
  // client also holds the view's button bar, and an image of the client's height stretched
  // onto the box would come out squashed.
  const long altoCaja = std::lround(anchoImagen_ * (alto / ancho));
  const int altoPedido = static_cast<int>(std::clamp(altoCaja, 1L, 32767L));
  const PeticionMapa actual{xmin, ymin, xmax, ymax, anchoImagen_, altoPedido};
  // What the worker brought since the last drawing.
  ResultadoMapa resultado;
  bool hayNuevo = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (hayResultado_) {
      resultado = resultado_;
      hayResultado_ = false;
      hayNuevo = true;
    }
  }
  if (hayNuevo && !resultado.correcto) {
    AnotarFallo(vista, resultado);
  } else if (hayNuevo) {
    const PeticionMapa& p = resultado.peticion;
    FijarImagen(fichero_, p.xmin, p.ymax, p.xmax - p.xmin, p.ymax - p.ymin, p.ancho, p.alto, true);
    hayCargada_ = false;
    if (!CargarImagen(vista)) return;
    hayCargada_ = true;
    cargada_ = p;
  }
  // Every drawing of another window (or after a failure) asks again.
  if (!hayCargada_ || !(cargada_ == actual) || (hayNuevo && !resultado.correcto))
    Pedir(vista, actual);
  if (hayCargada_ && EsVisibleEnVista(vista))
    CopiarEnVista(vista, imagen_.DC(), anchoPixel_, altoPixel_);
}

bool CCapaWMSMapa::DescargaPendiente() {
  std::lock_guard<std::mutex> lock(mutex_);
  return hayPedida_ || enCurso_;
}

bool CCapaWMSMapa::ResultadoPendiente() {
  std::lock_guard<std::mutex> lock(mutex_);
  return hayResultado_;
}

void CCapaWMSMapa::LiberarTextos() {
  imagen_.Liberar();
}

int CCapaWMSMapa::Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase&) {
  return DescribirImagen(info, consulta, fichero_);
}

int AnadirCapaWMSGuardada(CVistaMapaBase& vista, bool reemplazar) {
  RegEleccionWMS eleccion;
  return LeerEleccionWMS(eleccion) ? AnadirCapaWMS(vista, eleccion, reemplazar) : 0;
}

int AnadirCapaWMS(CVistaMapaBase& vista, const RegEleccionWMS& eleccion, bool reemplazar) {
  if (reemplazar) vista.EliminarCapa(kCapaWMS);
  if (!reemplazar && !eleccion.direccion[0]) return 0;
  auto* capa = new (std::nothrow) CCapaWMSMapa();
  if (!capa) return 0;
  char fichero[TAM_FICHERO_CAPA_WMS];
  std::snprintf(fichero, sizeof fichero, "%swms.jpg", g_CarpetaPrograma);
  capa->FijarParametros(vista, fichero, eleccion.direccion, eleccion.srs, eleccion.capas,
                        eleccion.minx, eleccion.miny, eleccion.maxx, eleccion.maxy);
  if (vista.AnadirEntidad(kCapaWMS, capa) >= 0) return 1;
  delete capa;
  return 0;
}
