// A DXF drawing into a map view: its cache (CacheDXF.h), written once by the import,
// becomes one map layer per DXF layer and one entity per DXF entity: texts as map texts
// as high as their DXF height, lines and every curve as polylines in the view's vertex
// pool, points as upright crosses. While it reads, the progress dialog shows what is
// being loaded and its bar follows the share of the file read.
#include <cstdio>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/VistaMapaBase.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "core/CatalogoMensajes.h"
#include "core/Textos.h"
#include "core/VectorBloques.h"
#include "platform/ui/afxcmn.h"

namespace {

// The layer records kept from the cache: the first of each name (without regard to case).
class CapasCacheDXF {
 public:
  void Anadir(const RegCapaCacheDXF& capa) {
    if (capa.nombre[0] == '\0' || capa.color == -1 || Buscar(capa.nombre)) return;
    capas_.Anadir(capa);
  }
  bool Buscar(const char* nombre) const { return Indice(nombre) >= 0; }
  // The colour of the entity's layer: 0 when the layer was not kept or has none.
  int Color(const char* nombre) const {
    const int i = Indice(nombre);
    if (i < 0) return 0;
    const int color = capas_.ConsultarElementoExistente(i)->color;
    return color == -1 ? 0 : color;
  }

 private:
  int Indice(const char* nombre) const {
    for (int i = 0; i < capas_.ObtenerNumElementos(); ++i) {
      if (TextosIguales(capas_.ConsultarElementoExistente(i)->nombre, nombre)) return i;
    }
    return -1;
  }
  CVectorBloques<RegCapaCacheDXF> capas_{128};
};

bool CoordenadaDefinida(double v) {
  return v != COORDENADA_SIN_DEFINIR_DXF;
}

// The progress of the load: the text of each section and the bar by the bytes read.
class ProgresoCargaDXF {
 public:
  ProgresoCargaDXF(CWnd* ventana, int idTexto, CProgressCtrl* barra, const CLectorCacheDXF& cache)
      : ventana_(ventana), idTexto_(idTexto), barra_(barra), cache_(cache) {
    if (!barra_) return;
    barra_->SetPos(0);
    barra_->SetRange(0, 100);
    barra_->SetStep(1);
  }
  void Avanzar() {
    if (barra_ && cache_.Tamano() > 0) barra_->SetPos(cache_.Progreso());
  }
  void Seccion(int seccion, int cuenta) {
    if (!ventana_ || !ventana_->m_hWnd) return;
    // The word of each section: layers, texts, lines, the four curves, points.
    static constexpr int kPalabra[NUM_SECCIONES_CACHE_DXF] = {102, 103, 104, 105,
                                                              105, 105, 105, 106};
    char texto[256];
    std::snprintf(texto, sizeof texto, "%s (%d %s)...", ObtenerMensaje(0, 1, 101), cuenta,
                  ObtenerMensaje(0, 1, kPalabra[seccion]));
    ventana_->SetDlgItemText(idTexto_, texto);
  }

 private:
  CWnd* ventana_;
  int idTexto_;
  CProgressCtrl* barra_;
  const CLectorCacheDXF& cache_;
};

void CargarTexto(const RegTextoCacheDXF& r, const CapasCacheDXF& capas, CVistaMapaBase& vista) {
  if (!CoordenadaDefinida(r.x) || !CoordenadaDefinida(r.y) || !(r.altura > 0.0) ||
      r.texto[0] == '\0') {
    return;
  }
  auto* entidad = new CTextoMapa(RegPunto3D{r.x, r.y, r.z}, r.texto);
  entidad->FijarAlturaMundo(r.altura);
  entidad->FijarAngulo(r.rotacion);
  entidad->FijarColorIndice(r.color == -1 ? capas.Color(r.capa) : r.color);
  entidad->UsarAlturaMundo(true);
  if (vista.AnadirEntidad(r.capa, entidad) < 0) delete entidad;
}

void CargarLinea(const RegLineaCacheDXF& r, const CapasCacheDXF& capas, CVistaMapaBase& vista) {
  if (!CoordenadaDefinida(r.x1) || !CoordenadaDefinida(r.y1) || !CoordenadaDefinida(r.x2) ||
      !CoordenadaDefinida(r.y2)) {
    return;
  }
  auto* linea = new CPolilineaMapa;
  linea->FijarColorIndice(r.color == -1 ? capas.Color(r.capa) : r.color);
  linea->AnadirVertice(RegPunto3D{r.x1, r.y1, r.z1}, vista);
  linea->AnadirVertice(RegPunto3D{r.x2, r.y2, r.z2}, vista);
  if (vista.AnadirEntidad(r.capa, linea) < 0) delete linea;
}

void CargarPunto(const RegPuntoCacheDXF& r, CVistaMapaBase& vista) {
  if (!CoordenadaDefinida(r.x) || !CoordenadaDefinida(r.y)) return;
  auto* punto = new CPuntoMapa(RegPunto3D{r.x, r.y, r.z});
  punto->FijarTipoSimbolo(2);
  if (vista.AnadirEntidad(r.capa, punto) < 0) delete punto;
}

// One curve: its header, then its n vertices; a curve without vertices creates nothing.
void CargarCurva(CLectorCacheDXF& cache, ProgresoCargaDXF& progreso, const CapasCacheDXF& capas,
                 CVistaMapaBase& vista) {
  RegCabeceraPolilineaCacheDXF cabecera{};
  int n = 0;
  const bool leida = cache.LeerCabeceraCurva(&cabecera, &n);
  progreso.Avanzar();
  if (!leida || n <= 0) return;
  auto* curva = new CPolilineaMapa;
  curva->FijarColorIndice(cabecera.color == -1 ? capas.Color(cabecera.capa) : cabecera.color);
  for (int k = 0; k < n; ++k) {
    RegVerticeDXF v{};
    const bool vertice = cache.LeerVertice(&v);
    progreso.Avanzar();
    if (vertice && CoordenadaDefinida(v.X) && CoordenadaDefinida(v.Y)) {
      curva->AnadirVertice(RegPunto3D{v.X, v.Y, v.Z}, vista);
    }
  }
  if (vista.AnadirEntidad(cabecera.capa, curva) < 0) delete curva;
}

}  // namespace

int CImportadorDXF::CargarEnMapa(const char* ficheroDxf, CVistaMapaBase& vista, CWnd* ventana,
                                 int idTexto, CProgressCtrl* barra) {
  CLectorCacheDXF cache;
  if (!cache.Abrir(ficheroDxf)) return 0;
  ProgresoCargaDXF progreso(ventana, idTexto, barra, cache);
  CapasCacheDXF capas;
  for (int s = 0; s < NUM_SECCIONES_CACHE_DXF; ++s) {
    int cuenta = 0;
    if (!cache.LeerCuenta(&cuenta)) break;
    progreso.Avanzar();
    progreso.Seccion(s, cuenta);
    for (int i = 0; i < cuenta; ++i) {
      if (EsSeccionCurvasCacheDXF(s)) {
        CargarCurva(cache, progreso, capas, vista);
        continue;
      }
      bool leido = false;
      switch (s) {
        case CACHE_DXF_CAPAS: {
          RegCapaCacheDXF r{};
          if ((leido = cache.LeerCapa(&r))) {
            capas.Anadir(r);
            if (capas.Buscar(r.nombre)) vista.AsegurarCapa(r.nombre);
          }
          break;
        }
        case CACHE_DXF_TEXTOS: {
          RegTextoCacheDXF r{};
          if ((leido = cache.LeerTexto(&r))) CargarTexto(r, capas, vista);
          break;
        }
        case CACHE_DXF_LINEAS: {
          RegLineaCacheDXF r{};
          if ((leido = cache.LeerLinea(&r))) CargarLinea(r, capas, vista);
          break;
        }
        default: {
          RegPuntoCacheDXF r{};
          if ((leido = cache.LeerPunto(&r))) CargarPunto(r, vista);
          break;
        }
      }
      progreso.Avanzar();
      if (!leido) break;
    }
  }
  return 1;
}
