// CEntidadMapa: the abstract map entity. Everything a map view shows (points, lines,
// texts, images, the scale bar, the position marker) is an object of a class derived
// from it. Entities live in named layers of the view (CListaCapasMapa), which own them,
// or, for the view's furniture (scale bar, marker, north arrow, grid), in the view
// itself. The view asks each entity to draw itself, to give its extent, the point of it
// nearest to a tap and a description for the information panel.
//
// Coordinates are world metres (X east, Y north) or, with the world-coordinates flag
// cleared, pixels of the view's drawing area (y downwards); a pixel entity is always
// drawn. Colours are COLORREF values (red in the low byte). Every pen, font or bitmap an
// entity makes for a drawing is selected, used, selected out and deleted within it.
#pragma once

#include "cartography/Extension.h"
#include "cartography/InfoEntidad.h"
#include "core/RegPunto3D.h"
#include "platform/ui/wintypes.h"

class CDC;
class CVistaMapaBase;

// The kind identifiers that ObtenerTipo returns.
enum TIPO_ENTIDAD_MAPA {
  ENTIDAD_PUNTO = 0,                 // CPuntoMapa
  ENTIDAD_SEGMENTO = 1,              // CSegmentoMapa
  ENTIDAD_POLILINEA = 2,             // CPolilineaMapa
  ENTIDAD_CIRCULO = 3,               // CCirculoMapa
  ENTIDAD_RECTANGULO_SELECCION = 4,  // CRectanguloSeleccionMapa
  ENTIDAD_TEXTO = 5,                 // CTextoMapa
  ENTIDAD_BARRA_ESCALA = 6,          // CBarraEscalaMapa
  ENTIDAD_MARCA_POSICION = 7,        // CMarcaPosicionMapa
  ENTIDAD_POLILINEA_VALORES = 8,     // CPolilineaValoresMapa
  ENTIDAD_FLECHA_NORTE = 10,         // CFlechaNorteMapa (9 is not used)
  ENTIDAD_PUNTO_TOPOGRAFICO = 11,    // CPuntoTopograficoMapa, CPuntoTopograficoColorMapa
  ENTIDAD_PUNTO_ETIQUETADO = 12,     // CPuntoEtiquetadoMapa
  ENTIDAD_CUADRICULA = 13,           // CCuadriculaMapa
  ENTIDAD_PUNTO_DIANA = 14,          // CPuntoDianaMapa
  ENTIDAD_IMAGEN_RASTER = 15,        // CImagenRasterMapa
  ENTIDAD_IMAGEN_ECW = 16,           // CImagenECWMapa
  ENTIDAD_CAPA_WMS = 17,             // CCapaWMSMapa
};

// The colour of an AutoCAD Color Index (ACI) entry of the standard DXF palette: 0
// black; 1 to 7 red, yellow, green, cyan, blue, magenta, white; 8 and 9 greys; 10 to
// 249 the hue wheel (24 hues, five shades each in a full and a light tone); 250 to 255
// greys. Black outside 0 to 255.
COLORREF ColorPaletaACI(int indice);

class CEntidadMapa {
 public:
  // No name, black, pen width 1, size 0, extent all 0, world coordinates, symbol 0.
  CEntidadMapa();
  // Releases the name when it is still held.
  virtual ~CEntidadMapa();
  CEntidadMapa(const CEntidadMapa&) = delete;
  CEntidadMapa& operator=(const CEntidadMapa&) = delete;

  // ---- The six operations of every kind, in this order ----
  // Recomputes the extent from the geometry (through FijarExtension); every setter that
  // moves the entity calls it.
  virtual void CalcularExtension() = 0;
  virtual int ObtenerTipo() const = 0;
  // Draws into the view's drawing surface when EsVisibleEnVista.
  virtual void Dibujar(CVistaMapaBase& vista) = 0;
  // Releases every heap text (and other heap data) the entity owns; the base releases
  // the name.
  virtual void LiberarTextos();
  // The entity's point nearest to the query (world coordinates) and 1; the base offers
  // none: 0.
  virtual int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                              CVistaMapaBase& vista);
  // Fills the description for the information panel. The base: empty text, no points,
  // index -1, no picked point; -1.
  virtual int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista);

  // ---- Look and extent ----
  // The name ("" when none: never set, released, or its copy could not be made).
  const char* ObtenerNombre() const;
  // A heap copy of the text replaces the name (null clears it).
  void FijarNombre(const char* nombre);
  const RegExtension& ObtenerExtension() const { return extension_; }
  void FijarExtension(const RegExtension& extension) { extension_ = extension; }
  COLORREF ObtenerColor() const { return color_; }
  void FijarColor(COLORREF color) { color_ = color; }
  // The colour of the ACI palette; 7 (white on a dark screen, black on a light one),
  // 255 and any index outside 0 to 255 give black.
  void FijarColorIndice(int indice);
  // The colour to draw with: the view's foreground colour when the entity's colour is
  // exactly the view's background colour, else the entity's colour.
  COLORREF ColorDibujo(const CVistaMapaBase& vista) const;
  int ObtenerGrosor() const { return grosor_; }
  void FijarGrosor(int pixeles) { grosor_ = pixeles; }
  int ObtenerTamano() const { return tamano_; }
  void FijarTamano(int pixeles) { tamano_ = pixeles; }
  int ObtenerTipoSimbolo() const { return tipoSimbolo_; }
  void FijarTipoSimbolo(int tipo) { tipoSimbolo_ = tipo; }
  unsigned char ObtenerCoordenadasMundo() const { return coordenadasMundo_; }
  void FijarCoordenadasMundo(unsigned char mundo) { coordenadasMundo_ = mundo ? 1 : 0; }
  // A pixel entity always; a world entity when the view's window intersects its extent
  // (so a point or a text is drawn only when its insertion point lies in the window).
  bool EsVisibleEnVista(const CVistaMapaBase& vista) const;

 protected:
  // The pixel of a point: through the view's transform for a world entity, the point
  // itself for a pixel entity; truncated to whole pixels.
  void PixelDe(const CVistaMapaBase& vista, const RegPunto3D& p, int pixel[2]) const;
  // A heap copy of the text (null for null or when memory is short), and its release.
  static char* CopiarTexto(const char* texto);
  static void LiberarTexto(char*& texto);

 private:
  char* nombre_;
  COLORREF color_;
  int grosor_;
  int tamano_;
  RegExtension extension_;
  unsigned char coordenadasMundo_;
  int tipoSimbolo_;
};
