// CCapaWMSMapa: a WMS server's map as a background of the map view. It keeps the request
// of one map (service address, SRS, layer names) and asks the server for a JPEG of
// exactly the view's window at the view's client size; the image is placed on that window,
// decoded and stretched onto the drawing area.
//
// The server is never waited for by a drawing: the map is downloaded by the layer's own
// worker, one request at a time. A drawing shows the last map that came (placed on its
// own window), asks for the map of the window shown unless that one is already shown or
// on its way, and returns. A request for another window cancels the one under way; a map
// that comes has the view draw again (PedirRedibujo), and that drawing decodes and shows
// it. Deleting the layer cancels the download and waits for the worker.
//
// Failed requests are counted when a drawing finds them: every third one is reported in
// a box owned by the view's window (the server's last exception text, or "WMS Error : "
// and the status) and hides the layer "WMS"; the next drawing of the window asks again.
// An image that cannot be decoded is reported with the loader's text and the entity never
// draws again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cartography/ImagenMapa.h"
#include "cartography/wms/ClienteWMS.h"

struct RegEleccionWMS;

// Field sizes of the request, with their terminating zero.
constexpr int TAM_FICHERO_CAPA_WMS = 512;
constexpr int TAM_DIRECCION_CAPA_WMS = 512;
constexpr int TAM_SRS_CAPA_WMS = 128;
constexpr int TAM_CAPAS_CAPA_WMS = 259;
// The layer the WMS map lives in, hidden after the third failed request.
inline constexpr const char* kCapaWMS = "WMS";

class CCapaWMSMapa : public CImagenMapa {
 public:
  CCapaWMSMapa();
  ~CCapaWMSMapa() override;

  // The request (texts cut to their fields), the stored bounding box as the corners
  // (min, max) and the image size of every request: the view's client size.
  void FijarParametros(CVistaMapaBase& vista, const char* fichero, const char* direccion,
                       const char* srs, const char* capas, double minx, double miny, double maxx,
                       double maxy);
  // Places an image of anchoImagen x altoImagen pixels over ancho x alto metres whose
  // upper-left corner is (x0, y0), or whose lower-left corner is (x0, y0) when
  // origenSuperior is false. 1.
  int FijarImagen(const char* fichero, double x0, double y0, double ancho, double alto,
                  int anchoImagen, int altoImagen, bool origenSuperior);
  // Decodes the image file into a new bitmap of the image size: true. False when
  // inactive; an image size of 0 makes the entity inactive silently, a file that is not
  // a readable JPEG with the loader's text in an error box.
  bool CargarImagen(CVistaMapaBase& vista);

  const char* ObtenerFichero() const { return fichero_; }
  const char* ObtenerDireccion() const { return direccion_; }
  const char* ObtenerSRS() const { return srs_; }
  const char* ObtenerCapasWMS() const { return capas_; }
  int ObtenerAnchoImagen() const { return anchoImagen_; }
  int ObtenerAltoImagen() const { return altoImagen_; }
  double ObtenerAnchoPixel() const { return anchoPixel_; }
  double ObtenerAltoPixel() const { return altoPixel_; }
  bool EsActiva() const { return activa_; }
  int ObtenerFallos() const { return fallos_; }
  // A request is under way or waiting for the worker (any thread).
  bool DescargaPendiente();
  // The worker has left a map or a failure for the next drawing (any thread).
  bool ResultadoPendiente();

  int ObtenerTipo() const override { return ENTIDAD_CAPA_WMS; }
  // Shows the last map and asks for the map of the view's window (see the top comment).
  // Nothing when inactive or when the window has no width or height.
  void Dibujar(CVistaMapaBase& vista) override;
  // Releases the loaded image (the name is left to the base's destruction).
  void LiberarTextos() override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 private:
  // One map: the window (metres of the SRS) and its pixels.
  struct PeticionMapa {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int ancho = 0, alto = 0;
    bool operator==(const PeticionMapa&) const = default;
  };
  // What the worker leaves for the next drawing.
  struct ResultadoMapa {
    PeticionMapa peticion;
    bool correcto = false;
    int estado = 0;
    char excepcion[TAM_EXCEPCION_WMS] = "";  // the server's last exception text, or ""
  };

  // Counts a failed request; the third is reported and hides the layer.
  void AnotarFallo(CVistaMapaBase& vista, const ResultadoMapa& resultado);
  // Hands the request to the worker (started the first time), cancelling another one
  // under way; nothing when it is the one under way or waiting.
  void Pedir(CVistaMapaBase& vista, const PeticionMapa& peticion);
  void Trabajar();

  // The worker and what it shares with the drawing, under mutex_.
  std::mutex mutex_;
  std::condition_variable aviso_;
  std::thread trabajador_;
  bool terminar_ = false;
  bool hayPedida_ = false;
  PeticionMapa pedida_;
  bool enCurso_ = false;
  PeticionMapa enCursoPeticion_;
  bool hayResultado_ = false;
  ResultadoMapa resultado_;
  CVistaMapaBase* vista_ = nullptr;    // the view of the requests
  std::atomic<bool> cancelar_{false};  // the download under way stops
  // The map decoded into imagen_ (the drawing's own).
  bool hayCargada_ = false;
  PeticionMapa cargada_;

  CImagenMemoriaMapa imagen_;
  double anchoPixel_;  // metres a pixel in X
  double altoPixel_;   // metres a pixel in Y (positive)
  int anchoImagen_;    // pixels asked of every request
  int altoImagen_;
  // Read and cleared by whichever thread draws the view.
  std::atomic<bool> activa_;
  char fichero_[TAM_FICHERO_CAPA_WMS];
  char direccion_[TAM_DIRECCION_CAPA_WMS];
  char srs_[TAM_SRS_CAPA_WMS];
  char capas_[TAM_CAPAS_CAPA_WMS];
  int fallos_;  // failed requests since the last report
};

// The WMS layer of the stored choice (RegEleccionWMS) in the view, its image file the
// program folder's "wms.jpg". For the project drawing (reemplazar false): added to the
// layer "WMS" only when an address is stored. For the map viewer's WMS button
// (reemplazar true): the view's layer "WMS" is deleted first and the entity always
// made. 1 when an entity was added; 0 when the choice cannot be read or none is made.
int AnadirCapaWMSGuardada(CVistaMapaBase& vista, bool reemplazar);
// The same with a choice given (the WMS screen's preview, before it is stored).
int AnadirCapaWMS(CVistaMapaBase& vista, const RegEleccionWMS& eleccion, bool reemplazar);
