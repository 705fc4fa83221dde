// The DXF cache into a map view's layers (CImportadorDXF::CargarEnMapa), kept with the
// map entities it builds so that the DXF reader itself needs nothing of the map.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/PuntosMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/VistaMapaBase.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "core/IndiceNombres.h"
#include "core/Textos.h"
#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"

namespace {

// Catalogue (0, 1, n) words of the progress texts, one a section.
constexpr int kPalabraSeccion[NUM_SECCIONES_CACHE_DXF] = {102, 103, 104, 105, 105, 105, 105, 106};

bool Definido(double v) {
  return v != COORDENADA_SIN_DEFINIR_DXF;
}

// A cache the importer did not write (or an older one) may hold values that are no
// numbers: the entity that holds one is left out, never placed at NaN or infinity.
bool Finitos(std::initializer_list<double> valores) {
  for (double v : valores)
    if (!std::isfinite(v)) return false;
  return true;
}

// A text field of the cache as a text: the field need not hold its zero.
template <size_t N>
void CopiarCampo(char (&destino)[N + 1], const char (&campo)[N]) {
  std::memcpy(destino, campo, N);
  destino[N] = '\0';
}

// What the load shows while it reads: the section's text in the dialog's control and
// the share of the cache read on the bar. The bar is moved only when its position
// changes, so a drawing worker waits on the user-interface thread at most 101 times.
class ProgresoCarga {
 public:
  ProgresoCarga(const CLectorCacheDXF& cache, CWnd* dialogo, int idControl, CProgressCtrl* progreso)
      : cache_(cache), dialogo_(dialogo), idControl_(idControl), progreso_(progreso) {
    if (!progreso_) return;
    progreso_->SetPos(0);
    progreso_->SetRange(0, 100);
    progreso_->SetStep(1);
    posicion_ = 0;
  }
  // After every read.
  void Avanzar() {
    if (!progreso_ || cache_.Tamano() <= 0) return;
    const int posicion = cache_.Progreso();
    if (posicion == posicion_) return;
    posicion_ = posicion;
    progreso_->SetPos(posicion);
  }
  // "%s (%d %s)..." with (0, 1, 101), the count and the section's word.
  void Seccion(int seccion, int cuenta) {
    if (!dialogo_) return;
    char texto[256];
    std::snprintf(texto, sizeof texto, "%s (%d %s)...", TextoMapa(1, 101), cuenta,
                  TextoMapa(1, kPalabraSeccion[seccion]));
    dialogo_->SetDlgItemText(idControl_, texto);
  }

 private:
  const CLectorCacheDXF& cache_;
  CWnd* dialogo_;
  int idControl_;
  CProgressCtrl* progreso_;
  int posicion_ = -1;
};

// The layer records of a cache as the load keeps them: at most one record a name (names
// compared without case), found through an index of their names.
class CapasCache {
 public:
  CapasCache() : capas_(128) {}
  // Keeps the record unless one of its name is kept; false when it was not kept.
  bool Guardar(const RegCapaCacheDXF& r) {
    const std::string nombre = Nombre(r);
    if (indice_.Buscar(nombre.c_str()) >= 0) return false;
    const int i = capas_.Anadir(r);
    if (i < 0) return false;
    indice_.AnadirPrimero(nombre.c_str(), i);
    return true;
  }
  // The colour of the first kept record named like capa; 0 when none is, or its colour
  // is -1.
  int Color(const char* capa) const {
    const int i = indice_.Buscar(capa);
    if (i < 0) return 0;
    const int color = capas_.ConsultarElementoExistente(i)->color;
    return color == -1 ? 0 : color;
  }
  static std::string Nombre(const RegCapaCacheDXF& r) {
    char nombre[TAM_CAMPO_CAPA_DXF + 1];
    CopiarCampo(nombre, r.nombre);
    return nombre;
  }

 private:
  CVectorBloques<RegCapaCacheDXF> capas_;
  CIndiceNombres indice_;
};

// One load: the cache being read, the view being filled and the kept layer records.
class CargaMapa {
 public:
  CargaMapa(CLectorCacheDXF& cache, CVistaMapaBase& vista, ProgresoCarga& progreso)
      : cache_(cache), vista_(vista), progreso_(progreso) {}

  void Seccion(int s, int n) {
    for (int i = 0; i < n; ++i) {
      switch (s) {
        case CACHE_DXF_CAPAS:
          Capa();
          break;
        case CACHE_DXF_TEXTOS:
          Texto();
          break;
        case CACHE_DXF_LINEAS:
          Linea();
          break;
        case CACHE_DXF_PUNTOS:
          Punto();
          break;
        default:
          Curva();
      }
    }
  }

 private:
  int Color(int color, const char* capa) const { return color == -1 ? capas_.Color(capa) : color; }
  void Anadir(const char* capa, CEntidadMapa* entidad) {
    if (vista_.AnadirEntidad(capa, entidad) < 0) delete entidad;
  }

  void Capa() {
    RegCapaCacheDXF r;
    const int leido = cache_.LeerCapa(&r);
    progreso_.Avanzar();
    if (!leido) return;
    const std::string nombre = CapasCache::Nombre(r);
    if (nombre.empty() || r.color == -1 || !capas_.Guardar(r)) return;
    vista_.AsegurarCapa(nombre.c_str());
  }

  void Texto() {
    RegTextoCacheDXF r;
    const int leido = cache_.LeerTexto(&r);
    progreso_.Avanzar();
    if (!leido) return;
    char capa[TAM_CAMPO_CAPA_DXF + 1], texto[TAM_CAMPO_TEXTO_DXF + 1];
    CopiarCampo(capa, r.capa);
    CopiarCampo(texto, r.texto);
    if (!Definido(r.x) || !Definido(r.y) || !(r.altura > 0.0) || !texto[0]) return;
    if (!Finitos({r.x, r.y, r.z, r.altura, r.rotacion})) return;
    auto* entidad = new (std::nothrow) CTextoMapa(RegPunto3D{r.x, r.y, r.z}, texto);
    if (!entidad) return;
    entidad->FijarAlturaMundo(r.altura);
    entidad->FijarAngulo(r.rotacion);
    entidad->FijarColorIndice(Color(r.color, capa));
    entidad->UsarAlturaMundo(true);
    Anadir(capa, entidad);
  }

  void Linea() {
    RegLineaCacheDXF r;
    const int leido = cache_.LeerLinea(&r);
    progreso_.Avanzar();
    if (!leido) return;
    if (!Definido(r.x1) || !Definido(r.y1) || !Definido(r.x2) || !Definido(r.y2)) return;
    if (!Finitos({r.x1, r.y1, r.z1, r.x2, r.y2, r.z2})) return;
    char capa[TAM_CAMPO_CAPA_DXF + 1];
    CopiarCampo(capa, r.capa);
    auto* entidad = new (std::nothrow) CPolilineaMapa();
    if (!entidad) return;
    entidad->FijarColorIndice(Color(r.color, capa));
    entidad->AnadirVertice(RegPunto3D{r.x1, r.y1, r.z1}, vista_);
    entidad->AnadirVertice(RegPunto3D{r.x2, r.y2, r.z2}, vista_);
    Anadir(capa, entidad);
  }

  // The cache holds densified vertices: the bulge is not used.
  void Curva() {
    RegCabeceraPolilineaCacheDXF r;
    int n = 0;
    const int leido = cache_.LeerCabeceraCurva(&r, &n);
    progreso_.Avanzar();
    if (!leido || n <= 0) return;
    char capa[TAM_CAMPO_CAPA_DXF + 1];
    CopiarCampo(capa, r.capa);
    // The vertices are read first, so that a curve with one that is no number is left
    // out whole and the reading stays in step.
    std::vector<RegPunto3D> vertices;
    bool finita = true;
    for (int k = 0; k < n; ++k) {
      RegVerticeDXF v;
      const int vertice = cache_.LeerVertice(&v);
      progreso_.Avanzar();
      if (!vertice) continue;
      if (!Finitos({v.X, v.Y, v.Z})) finita = false;
      if (finita && Definido(v.X) && Definido(v.Y)) vertices.push_back(RegPunto3D{v.X, v.Y, v.Z});
    }
    if (!finita) return;
    auto* entidad = new (std::nothrow) CPolilineaMapa();
    if (!entidad) return;
    entidad->FijarColorIndice(Color(r.color, capa));
    for (const RegPunto3D& p : vertices) entidad->AnadirVertice(p, vista_);
    Anadir(capa, entidad);
  }

  void Punto() {
    RegPuntoCacheDXF r;
    const int leido = cache_.LeerPunto(&r);
    progreso_.Avanzar();
    if (!leido || !Definido(r.x) || !Definido(r.y) || !Finitos({r.x, r.y, r.z})) return;
    char capa[TAM_CAMPO_CAPA_DXF + 1];
    CopiarCampo(capa, r.capa);
    auto* entidad = new (std::nothrow) CPuntoMapa(RegPunto3D{r.x, r.y, r.z});
    if (!entidad) return;
    entidad->FijarTipoSimbolo(2);  // an upright cross
    Anadir(capa, entidad);
  }

  CLectorCacheDXF& cache_;
  CVistaMapaBase& vista_;
  ProgresoCarga& progreso_;
  CapasCache capas_;
};

}  // namespace

int CImportadorDXF::ColorCapaCache(const CVectorBloques<RegCapaCacheDXF>& capas, const char* capa) {
  CapasCache guardadas;
  for (int i = 0; i < capas.ObtenerNumElementos(); ++i)
    guardadas.Guardar(*capas.ConsultarElementoExistente(i));
  return guardadas.Color(capa);
}

int CImportadorDXF::CargarEnMapa(const char* ficheroDxf, CVistaMapaBase* vista, CWnd* dialogo,
                                 int idControl, CProgressCtrl* progreso) {
  if (!vista) return 0;
  // The whole cache is checked before anything is read from it: a missing, short or
  // foreign file leaves the view as it was.
  CLectorCacheDXF cache;
  if (!cache.Abrir(ficheroDxf)) return 0;
  ProgresoCarga avance(cache, dialogo, idControl, progreso);
  CargaMapa carga(cache, *vista, avance);
  for (int s = 0; s < NUM_SECCIONES_CACHE_DXF; ++s) {
    int n = 0;
    const int leido = cache.LeerCuenta(&n);
    avance.Avanzar();
    if (!leido) continue;
    avance.Seccion(s, n);
    carga.Seccion(s, n);
  }
  return 1;
}
