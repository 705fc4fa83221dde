// CImagenRasterMapa: a georeferenced JPEG (an orthophoto, a scanned map) as a background
// of the map view. Cargar places it by its world file (the image's path with ".jpgw" for
// its extension, or the standard ".jgw" when only that one is there; C and F are the
// image's corner, not the centre of its first pixel); the
// first drawing decodes the whole image once into a bitmap of its size, and every
// drawing stretches the part the window shows onto the view's drawing surface.
#pragma once

#include "cartography/ImagenMapa.h"
#include "core/Rutas.h"

class CImagenRasterMapa : public CImagenMapa {
 public:
  CImagenRasterMapa();
  ~CImagenRasterMapa() override;

  // Reads the world file and the image's size and places the image: true. False, and
  // the entity never draws, when the world file or the image cannot be read (nothing
  // is shown) or the world file turns the image (a warning, message (0,10,74)).
  bool Cargar(const char* ruta);
  // Decodes the image into the entity's own bitmap: true. False, with the loader's
  // text in an error box, when it cannot; the entity then never draws. Called by the
  // first Dibujar.
  bool CargarImagen(CVistaMapaBase& vista);

  const char* ObtenerRuta() const { return ruta_; }
  int ObtenerAncho() const { return ancho_; }
  int ObtenerAlto() const { return alto_; }
  double ObtenerAnchoPixel() const { return anchoPixel_; }
  double ObtenerAltoPixel() const { return altoPixel_; }
  bool EsValida() const { return valida_ != 0; }
  bool ImagenCargada() const { return imagen_.DC() != nullptr; }

  int ObtenerTipo() const override { return ENTIDAD_IMAGEN_RASTER; }
  // Nothing once invalid or never placed; decodes the image at the first drawing, even
  // when it is not visible then.
  void Dibujar(CVistaMapaBase& vista) override;
  // Releases the decoded image (the name is left to the base's destruction).
  void LiberarTextos() override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 private:
  CImagenMemoriaMapa imagen_;
  double anchoPixel_;  // metres a pixel in X (A of the world file)
  double altoPixel_;   // metres a pixel in Y (|E|)
  int ancho_;          // pixels
  int alto_;
  char ruta_[TAM_RUTA];
  unsigned char valida_;
};
