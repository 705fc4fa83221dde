// CVistaMapaBase: what the map entities need of the map view. The map view control
// (CVistaMapa, in the plan view subsystem) derives from it and fills in the view's state
// and surfaces; the cartography code draws, searches and loads through this class only,
// so that it does not depend on the plan view. Tests derive a small view of their own.
//
// What the base holds itself: the view's layer list, its vertex pool and its polyline
// counter, with the layer operations that touch nothing else. Destroying the view
// deletes every layer and every entity in them.
//
// For the code that fills a view (DXF cache, shapefiles, images, WMS, the project
// drawing), on the thread that owns the view or on the drawing worker while the view's
// progress window covers it:
//   - Make an entity with new, give it its look (FijarColor or FijarColorIndice,
//     FijarGrosor, FijarTamano, FijarNombre), then hand it over with
//     vista.AnadirEntidad("capa", entidad): the layer is created when missing and owns
//     the entity from then on (a null entity is refused with -1 and nothing is created).
//     Never delete an entity a layer holds; never hand one entity over twice.
//     vista.AsegurarCapa("capa") creates an empty layer (a DXF layer without entities).
//   - A polyline (CPolilineaMapa and its kinds) keeps its vertices in this view's vertex
//     pool: call its AnadirVertice(p, vista) with the view that will show it for every
//     vertex, finish it, and only then start the next polyline of the view. A polyline
//     that is no longer the last to receive vertices refuses more (AnadirVertice returns
//     0); a polyline never reads vertices outside its own range.
//   - A new entity kind (raster image, ECW image, WMS layer) derives from CEntidadMapa
//     and implements its six operations: CalcularExtension (FijarExtension with the
//     world rectangle it covers, called from its constructor and from every setter that
//     moves it), ObtenerTipo (its TIPO_ENTIDAD_MAPA), Dibujar, LiberarTextos (release
//     everything it allocated, then call the base's), PuntoMasCercano and Describir (the
//     base ones when it is never picked). Dibujar first returns when
//     !EsVisibleEnVista(vista); it draws into vista.ObtenerDCDibujo() (null: draw
//     nothing), a surface of ObtenerTamanoDibujo pixels whose (0, 0) is the top-left
//     corner of the drawing area; world points become pixels through MundoAPantalla
//     (then RegPunto3D::AEnteros), the world window shown is ObtenerVentana, and the map
//     may be rotated (ObtenerRotacion + ObtenerRotacionRumbo, gon). Every pen, brush,
//     font or bitmap it selects is selected out and deleted before it returns.
//   - Long loads call nothing of the view's progress: the layers call AvanzarProgreso
//     after each entity they draw.
#pragma once

#include "cartography/CapasMapa.h"
#include "cartography/Extension.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "platform/ui/wintypes.h"

class CDC;
class CWnd;

class CVistaMapaBase {
 public:
  CVistaMapaBase();
  virtual ~CVistaMapaBase();
  CVistaMapaBase(const CVistaMapaBase&) = delete;
  CVistaMapaBase& operator=(const CVistaMapaBase&) = delete;

  // ---- The view's state (the view keeps it) ----
  // The world extent shown, metres.
  virtual void ObtenerVentana(RegExtension& ventana) const = 0;
  // Pixel of the drawing area (x right, y down, as doubles; z copied) of a world point,
  // with the map and heading rotations; and its inverse.
  virtual void MundoAPantalla(RegPunto3D& pixel, const RegPunto3D& mundo) const = 0;
  virtual void PantallaAMundo(RegPunto3D& mundo, const RegPunto3D& pixel) const = 0;
  virtual COLORREF ObtenerColorFondo() const = 0;
  // The complement of the background in each of the three colour bytes.
  virtual COLORREF ObtenerColorPrimerPlano() const = 0;
  // Point labels are drawn only while this is true (the scale denominator is below the
  // view's label limit).
  virtual bool MostrarEtiquetas() const = 0;
  // The height in pixels of the annotation texts of surveyed points.
  virtual int ObtenerTamanoEtiquetas() const = 0;
  // Client area of the view's window, pixels.
  virtual void ObtenerTamanoVentana(int& ancho, int& alto) const = 0;
  // Drawing area (the client area less the button bar and the bottom strip), pixels.
  virtual void ObtenerTamanoDibujo(int& ancho, int& alto) const = 0;
  // Height of the drawing area on the screen, metres.
  virtual double ObtenerAltoFisico() const = 0;
  // Map rotation and heading rotation, gon; the setters accept 0 to 399.9999 only.
  virtual double ObtenerRotacion() const = 0;
  virtual void FijarRotacion(double gon) = 0;
  virtual double ObtenerRotacionRumbo() const = 0;
  virtual void FijarRotacionRumbo(double gon) = 0;
  // Counts one more drawn entity for the progress display.
  virtual void AvanzarProgreso() = 0;

  // ---- Surfaces ----
  // Where the layers, the grid and the images draw; null when the view has none yet.
  virtual CDC* ObtenerDCDibujo() = 0;
  // Where the position marker and the north arrow draw, over a copy of the drawing.
  virtual CDC* ObtenerDCSuperpuesto() = 0;
  // The view's own window (the scale bar copies its picture onto it); null when none.
  virtual CWnd* ObtenerVentanaVista() = 0;
  // Any thread: the view draws its layers again soon, on its own thread (an entity whose
  // data came in the background asks for it). Nothing when the view cannot. A view
  // deletes its entities before the rest of it goes, so that an entity's worker never
  // asks a view half destroyed.
  virtual void PedirRedibujo() {}

  // ---- Layers ----
  CListaCapasMapa& ObtenerCapas() { return capas_; }
  const CListaCapasMapa& ObtenerCapas() const { return capas_; }
  // The entities of all layers.
  int NumeroEntidades() const { return capas_.NumeroEntidades(); }
  // Creates a visible, empty layer of that name at the end unless one exists.
  void AsegurarCapa(const char* capa);
  // Hands the entity to the named layer, creating the layer (visible, at the end) when
  // missing; the entity's index in the layer. A null entity: -1, no layer created; -1
  // also when memory is short, and the entity then stays the caller's.
  int AnadirEntidad(const char* capa, CEntidadMapa* entidad);
  // Deletes the named layer with its entities; nothing when it does not exist.
  void EliminarCapa(const char* capa);
  // Deletes every layer with its entities, first layer first.
  void EliminarCapas();

  // ---- Vertex pool of the view's polylines ----
  // The polyline counter, then counts one more.
  int NuevoIdPolilinea() { return contadorPolilineas_++; }
  int NumeroVertices() const { return vertices_.ObtenerNumElementos(); }
  // Appends a copy of the point; its index, -1 when the pool cannot grow.
  int AnadirVertice(const RegPunto3D& p) { return vertices_.Anadir(p); }
  // Copies vertex i: 1; 0 (out untouched) outside the pool.
  int ObtenerVertice(RegPunto3D& vertice, int i) const;

 private:
  CListaCapasMapa capas_;
  // Vertices stay until the view is destroyed, so that polylines' indexes never move.
  CVectorBloques<RegPunto3D> vertices_;
  int contadorPolilineas_;
};
