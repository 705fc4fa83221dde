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

void CCapaWMSMapa::AnotarFallo(CVistaMapaBase& vista, RegClienteWMS& cliente) {
  if (++fallos_ < kFallosAviso) return;
  fallos_ = 0;
  char texto[TAM_EXCEPCION_WMS];
  const int estado = ObtenerEstadoWMS(cliente);
  const int n = ObtenerNumExcepcionesWMS(cliente);
  if (estado != ESTADO_WMS_EXCEPCION || n <= 0 || !ObtenerExcepcionWMS(cliente, texto, n - 1))
    std::snprintf(texto, sizeof texto, "WMS Error : %d", estado);
  CWnd* ventana = vista.ObtenerVentanaVista();
  // Shown by the user-interface thread whichever thread draws; this one waits for it.
  MessageBox(ventana ? ventana->GetSafeHwnd() : nullptr, texto, ObtenerTituloAplicacion(), MB_OK);
  const int capa = vista.ObtenerCapas().BuscarCapa(kCapaWMS);
  if (capa >= 0) vista.ObtenerCapas().ObtenerCapa(capa)->FijarVisible(false);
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
  ClienteTemporal peticion;
  int correcto;
  {
    CWaitCursor espera;
    // Always a JPEG, whatever format the WMS screen stored: the loader reads nothing else.
    correcto = ObtenerMapaWMS(peticion.cliente, fichero_, direccion_, srs_, xmin, ymin, xmax, ymax,
                              anchoImagen_, altoPedido, capas_, "image/jpeg");
  }
  if (!correcto) {
    AnotarFallo(vista, peticion.cliente);
    return;
  }
  FijarImagen(fichero_, xmin, ymax, ancho, alto, anchoImagen_, altoPedido, true);
  if (!CargarImagen(vista)) return;
  if (EsVisibleEnVista(vista)) CopiarEnVista(vista, imagen_.DC(), anchoPixel_, altoPixel_);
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
