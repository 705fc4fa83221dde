// What the map's image backgrounds share (the JPEG background CImagenRasterMapa, the
// ECW and JPEG 2000 background CImagenECWMapa and the WMS map CCapaWMSMapa): an image
// placed by its upper-left and lower-right corners in world metres, picked at its
// nearer corner, described by its file name, and drawn into the part of the drawing
// area where the view's window and the image meet.
#pragma once

#include "cartography/EntidadMapa.h"
#include "platform/ui/wintypes.h"

class CBitmap;

class CImagenMapa : public CEntidadMapa {
 public:
  // Both corners (0, 0, 0).
  CImagenMapa();

  RegPunto3D ObtenerPrimeraEsquina() const { return primera_; }
  RegPunto3D ObtenerSegundaEsquina() const { return segunda_; }

  // The rectangle spanned by the two corners.
  void CalcularExtension() override;
  // The upper-left corner, or the lower-right one when the upper-left is strictly
  // farther from the query in plan; 1.
  int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                      CVistaMapaBase& vista) override;

 protected:
  // The description of an image: one named point (the file name without its folder at
  // the nearer corner, the lower-right one on equal distances), selected and picked, and
  // message (0,9,32) with the file name, both corners and the query point. 1.
  int DescribirImagen(RegInfoEntidad& info, const RegPunto3D& consulta, const char* ruta) const;
  // Where the image is drawn: the window's corners in pixels (truncated, ordered) meet
  // the image's (upper-left corner left and top, lower-right corner right and bottom);
  // pa and pb are that rectangle's left-top and right-bottom pixels in world
  // coordinates. False when they do not meet.
  bool RectanguloDibujo(const CVistaMapaBase& vista, RECT& destino, RegPunto3D& pa,
                        RegPunto3D& pb) const;
  // Stretches the part of the image (held in imagen, anchoPixel x altoPixel metres a
  // pixel from the upper-left corner) that the window shows onto the view's drawing
  // surface. Nothing when the window does not reach the image.
  void CopiarEnVista(CVistaMapaBase& vista, CDC* imagen, double anchoPixel, double altoPixel) const;

  RegPunto3D primera_;  // upper-left corner
  RegPunto3D segunda_;  // lower-right corner
};

// A decoded image kept for drawing: a memory device context with a bitmap of the
// image's size selected into it, both owned.
class CImagenMemoriaMapa {
 public:
  CImagenMemoriaMapa() = default;
  ~CImagenMemoriaMapa() { Liberar(); }
  CImagenMemoriaMapa(const CImagenMemoriaMapa&) = delete;
  CImagenMemoriaMapa& operator=(const CImagenMemoriaMapa&) = delete;

  // Replaces what it held by a context compatible with `compatible` and a compatible
  // bitmap of ancho x alto pixels: true; false (nothing held) when either cannot be made.
  bool Crear(CDC* compatible, int ancho, int alto);
  // Crear, then the JPEG file decoded into the bitmap's top-left corner: true. False,
  // nothing held, with the loader's text (or short memory) in an error box.
  bool CargarJPEG(CDC* compatible, int ancho, int alto, const char* ruta);
  // Selects the bitmap out and deletes bitmap and context.
  void Liberar();
  // Null while nothing is held.
  CDC* DC() const { return dc_; }

 private:
  CDC* dc_ = nullptr;
  CBitmap* bitmap_ = nullptr;
  CBitmap* anterior_ = nullptr;
};
