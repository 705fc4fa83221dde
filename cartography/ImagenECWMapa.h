// CImagenECWMapa: a georeferenced ECW or JPEG 2000 image as a background of the map view.
// Abrir opens the image through the image library and places it by its own file
// information (only images measured in metres are shown); every drawing asks the
// library for just the part the window shows, at the pixel size it is drawn at.
//
// The library's shared resources are released once, when the program ends
// (CNCSRenderer::ShutDown), never when one image is closed: other images stay open.
#pragma once

#include <atomic>

#include "cartography/ImagenMapa.h"
#include "core/Rutas.h"

class CNCSRenderer;

class CImagenECWMapa : public CImagenMapa {
 public:
  CImagenECWMapa();
  ~CImagenECWMapa() override;

  // Opens the image: 1 when it is open and georeferenced in metres. 0 when the library
  // cannot open it (its error text in an error box: for an ECW file the catalogue's
  // "format not supported") or its cells are not in metres (nothing shown); the entity
  // is then inactive and its creator destroys it.
  int Abrir(const char* ruta);
  // Works out the part of the image to draw and prepares it in the library: true; false
  // (nothing to read) when inactive, without size or georeference, or out of the window.
  bool FijarVista(CVistaMapaBase& vista);

  const char* ObtenerRuta() const { return ruta_; }
  bool EsActiva() const { return activa_ != 0; }
  int ObtenerNumBandas() const { return numBandas_; }
  const int* ObtenerBandas() const { return bandas_; }
  // The drawing rectangle of the last FijarVista and its world window (top-left X and
  // Y, bottom-right X and Y).
  RECT ObtenerRectanguloDibujo() const { return rectangulo_; }
  const double* ObtenerVentanaVista() const { return ventanaVista_; }

  int ObtenerTipo() const override { return ENTIDAD_IMAGEN_ECW; }
  // Reads and draws the prepared part; a drawing that starts while another of this
  // entity runs is dropped.
  void Dibujar(CVistaMapaBase& vista) override;
  // Closes the image and releases the renderer (the name is left alone).
  void LiberarTextos() override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 private:
  CNCSRenderer* imagen_;
  double anchoCelda_;  // metres a cell in X
  double altoCelda_;   // metres a cell in Y (positive)
  int anchoCeldas_;
  int altoCeldas_;
  char ruta_[TAM_RUTA];
  unsigned char activa_;
  // Bands given to the library: the first three of a colour image, the first of any
  // other (one band is shown grey).
  int bandas_[3];
  int numBandas_;
  double ventanaVista_[4];
  RECT rectangulo_;
  // Set while Dibujar runs, from whichever thread draws the view.
  std::atomic<bool> dibujando_;
};
