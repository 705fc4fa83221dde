// CCapaWMSMapa: a WMS server's map as a background of the map view. It keeps the request
// of one map (service address, SRS, layer names) and, every time the view draws it,
// asks the server for a JPEG of exactly the view's window at the view's client size,
// places the image on that window, decodes it and stretches it onto the drawing area.
// Nothing is kept between drawings: zooms, pans and redraws fetch a new image.
//
// Failed requests are counted: every third one is reported in a box owned by the view's
// window (the server's last exception text, or "WMS Error : " and the status) and hides
// the layer "WMS". An image that cannot be decoded is reported with the loader's text
// and the entity never draws again.
#pragma once

#include <atomic>

#include "cartography/ImagenMapa.h"

struct RegClienteWMS;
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

  int ObtenerTipo() const override { return ENTIDAD_CAPA_WMS; }
  // Requests, loads and copies the map of the view's window (see the top comment).
  // Nothing when inactive or when the window has no width or height.
  void Dibujar(CVistaMapaBase& vista) override;
  // Releases the loaded image (the name is left to the base's destruction).
  void LiberarTextos() override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 private:
  // Counts a failed request; the third is reported and hides the layer.
  void AnotarFallo(CVistaMapaBase& vista, RegClienteWMS& cliente);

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
