#include "cartography/LectorShapeMapa.h"

#include <shapefil.h>

#include <cstdio>
#include <new>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "cartography/VistaMapaBase.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/shapelib_hooks.h"

namespace {

// The upright cross of the shapefile points.
constexpr int kSimboloPuntoShape = 2;

// The handle closed on every path.
class ShapeAbierto {
 public:
  explicit ShapeAbierto(SHPHandle h) : h_(h) {}
  ~ShapeAbierto() {
    if (h_) SHPClose(h_);
  }
  ShapeAbierto(const ShapeAbierto&) = delete;
  ShapeAbierto& operator=(const ShapeAbierto&) = delete;
  SHPHandle Get() const { return h_; }

 private:
  SHPHandle h_;
};

// One polyline per part: a new one starts at the first vertex of each part after the
// first; a polyline that received no vertex is not added.
void AnadirPolilineas(CVistaMapaBase& vista, const char* capa, const SHPObject& forma) {
  CPolilineaMapa* actual = nullptr;
  auto cerrar = [&] {
    if (actual && actual->NumeroVertices() > 0 && vista.AnadirEntidad(capa, actual) >= 0)
      actual = nullptr;
    delete actual;
    actual = nullptr;
  };
  int parte = 1;
  for (int j = 0; j < forma.nVertices; ++j) {
    bool nueva = actual == nullptr;
    while (forma.panPartStart && parte < forma.nParts && forma.panPartStart[parte] <= j) {
      if (forma.panPartStart[parte] == j) nueva = true;
      ++parte;
    }
    if (nueva) {
      cerrar();
      actual = new (std::nothrow) CPolilineaMapa();
      if (!actual) return;
    }
    actual->AnadirVertice(RegPunto3D{forma.padfX[j], forma.padfY[j], 0.0}, vista);
  }
  cerrar();
}

void AnadirPuntos(CVistaMapaBase& vista, const char* capa, const SHPObject& forma, bool conZ) {
  for (int j = 0; j < forma.nVertices; ++j) {
    auto* punto = new (std::nothrow)
        CPuntoMapa(RegPunto3D{forma.padfX[j], forma.padfY[j], conZ ? forma.padfZ[j] : 0.0});
    if (!punto) return;
    punto->FijarTipoSimbolo(kSimboloPuntoShape);
    if (vista.AnadirEntidad(capa, punto) < 0) delete punto;
  }
}

}  // namespace

int CLectorShapeMapa::Cargar(const char* ruta, CVistaMapaBase* vista, CWnd*, int, CProgressCtrl*) {
  if (!ruta || !vista) return 0;
  SAHooks ganchos = platform::ShapelibDeviceHooks();
  ShapeAbierto shp(SHPOpenLL(ruta, "rb", &ganchos));
  if (!shp.Get()) return 0;
  int numFormas = 0, tipo = SHPT_NULL;
  double minimo[4], maximo[4];
  SHPGetInfo(shp.Get(), &numFormas, &tipo, minimo, maximo);
  char capa[TAM_RUTA], nombre[TAM_RUTA];
  CopiarTextoAcotado(capa, TAM_RUTA, ruta);
  QuitarExtension(capa);
  ObtenerNombreFichero(nombre, capa);
  vista->AsegurarCapa(nombre);
  const bool lineas =
      tipo == SHPT_ARC || tipo == SHPT_POLYGON || tipo == SHPT_ARCZ || tipo == SHPT_POLYGONZ;
  const bool puntos = tipo == SHPT_POINT || tipo == SHPT_POINTZ;
  if (!lineas && !puntos) return 1;
  for (int i = 0; i < numFormas; ++i) {
    SHPObject* forma = SHPReadObject(shp.Get(), i);
    if (!forma) continue;
    if (lineas)
      AnadirPolilineas(*vista, nombre, *forma);
    else
      AnadirPuntos(*vista, nombre, *forma, tipo == SHPT_POINTZ);
    SHPDestroyObject(forma);
  }
  return 1;
}
