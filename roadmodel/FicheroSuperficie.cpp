// Surface files and the surface text form.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/LectorCampos.h"
#include "platform/base/files.h"
#include "roadmodel/FicheroBinario.h"
#include "roadmodel/Superficie.h"

namespace {

constexpr double REAL1_DEFECTO = 50.0;
constexpr double REAL2_DEFECTO = 0.001;
constexpr double REAL3_DEFECTO = 0.001;
// Smallest stored size of a layer in the length-prefixed form: its length alone.
constexpr int TAM_MINIMO_CAPA = 4;

// The block size of a list expected to hold about n records (a tenth of them).
int TamBloqueLista(long long n) {
  return static_cast<int>(std::clamp<long long>(n / 10, 1, 1 << 20));
}

}  // namespace

// ---------------------------------------------------------------------------
// Header

void RegCabeceraSuperficie::Inicializar() {
  tamano = 0;
  std::memset(firma, 0, sizeof firma);
  for (RegCapaSuperficie& capa : capasCabecera) capa.Inicializar();
  entero1 = 1;
  entero2 = 0;
  entero3 = 0;
  entero4 = 0;
  real1 = REAL1_DEFECTO;
  entero5 = 0;
  numCapas1 = 0;
  numCapas2 = 0;
  numCapas3 = 0;
  numPuntos = 0;
  numTriangulos = 0;
  real2 = REAL2_DEFECTO;
  real3 = REAL3_DEFECTO;
}

// The byte position of every integer and real of the header (the signature and the
// three layer images are coded apart; 156..159 is padding, zero).
struct CampoEnteroCabecera {
  int posicion;
  int RegCabeceraSuperficie::*campo;
};
struct CampoRealCabecera {
  int posicion;
  double RegCabeceraSuperficie::*campo;
};
using R = RegCabeceraSuperficie;
constexpr CampoEnteroCabecera kEnterosCabecera[] = {
    {0, &R::tamano},      {140, &R::entero1},   {144, &R::entero2},       {148, &R::entero3},
    {152, &R::entero4},   {168, &R::entero5},   {172, &R::numCapas1},     {176, &R::numCapas2},
    {180, &R::numCapas3}, {184, &R::numPuntos}, {188, &R::numTriangulos},
};
constexpr CampoRealCabecera kRealesCabecera[] = {
    {160, &R::real1}, {192, &R::real2}, {200, &R::real3}};
constexpr int POSICION_FIRMA = 4;
constexpr int POSICION_CAPAS_CABECERA = 8;

void RegCabeceraSuperficie::Codificar(unsigned char* b) const {
  std::memset(b, 0, TAM_CABECERA_SUPERFICIE);
  for (const auto& c : kEnterosCabecera) CodificarEntero32(b + c.posicion, this->*c.campo);
  for (const auto& c : kRealesCabecera) CodificarReal(b + c.posicion, this->*c.campo);
  std::memcpy(b + POSICION_FIRMA, firma, sizeof firma);
  for (int k = 0; k < 3; ++k) {
    capasCabecera[k].CodificarImagen(b + POSICION_CAPAS_CABECERA + TAM_IMAGEN_CAPA * k);
  }
}

void RegCabeceraSuperficie::Decodificar(const unsigned char* b) {
  for (const auto& c : kEnterosCabecera) this->*c.campo = DecodificarEntero32(b + c.posicion);
  for (const auto& c : kRealesCabecera) this->*c.campo = DecodificarReal(b + c.posicion);
  std::memcpy(firma, b + POSICION_FIRMA, sizeof firma);
  for (int k = 0; k < 3; ++k) {
    capasCabecera[k].DecodificarImagen(b + POSICION_CAPAS_CABECERA + TAM_IMAGEN_CAPA * k);
  }
}

// ---------------------------------------------------------------------------
// Reading: everything goes into a surface of its own first and reaches the caller's
// surface only when the whole file has been read and checked.

struct LecturaSuperficie {
  RegCabeceraSuperficie cabecera;
  CListaCapasDibujo capas[3];
  CConjuntoPuntos3D puntos;
  std::unique_ptr<CListaAristas> aristas;
  std::unique_ptr<CListaVerticesTin> vertices;
  std::unique_ptr<CNodoCuaternario> arbol;

  int Leer(FILE* f);
  int LeerCabeceraYCapas(FILE* f);
  int LeerCapas(FILE* f, int numCapas, CListaCapasDibujo& lista);
  int LeerRed(FILE* f, int n);
  int RedCoherente(int n);
  void Entregar(CSuperficie& s);
};

int LecturaSuperficie::Leer(FILE* f) {
  if (!LeerCabeceraYCapas(f)) return 0;
  int n = 0;
  if (!LeerEntero32Fichero(f, &n) || n < 0) return 0;
  if (n == 0) return 1;  // a surface without a network
  return LeerRed(f, n);
}

int LecturaSuperficie::LeerCabeceraYCapas(FILE* f) {
  unsigned char bytes[TAM_CABECERA_SUPERFICIE];
  if (!LeerBytesFichero(f, bytes, sizeof bytes)) return 0;
  cabecera.Decodificar(bytes);
  if (cabecera.tamano != TAM_CABECERA_SUPERFICIE) return 0;
  if (std::memcmp(cabecera.firma, FIRMA_SUPERFICIE, sizeof cabecera.firma) != 0) return 0;
  if (!LeerCapas(f, cabecera.numCapas1, capas[0]) || !LeerCapas(f, cabecera.numCapas2, capas[1]) ||
      !LeerCapas(f, cabecera.numCapas3, capas[2])) {
    return 0;
  }
  return 1;
}

int LecturaSuperficie::LeerCapas(FILE* f, int numCapas, CListaCapasDibujo& lista) {
  if (numCapas < 0 ||
      static_cast<long long>(numCapas) * TAM_MINIMO_CAPA > BytesRestantesFichero(f)) {
    return 0;
  }
  // One buffer for every layer: a layer stored without a name keeps the colour of the
  // layer read before it (the form does not store it).
  RegCapaSuperficie capa;
  for (int i = 0; i < numCapas; ++i) {
    if (!capa.Leer(f) || lista.Anadir(capa) < 0) return 0;
  }
  return 1;
}

int LecturaSuperficie::LeerRed(FILE* f, int n) {
  if (static_cast<long long>(n) * TAM_PUNTO_SUPERFICIE > BytesRestantesFichero(f)) return 0;
  for (int i = 0; i < n; ++i) {
    unsigned char bytes[TAM_PUNTO_SUPERFICIE];
    if (!LeerBytesFichero(f, bytes, sizeof bytes)) return 0;
    const RegPunto3D p{DecodificarReal(bytes), DecodificarReal(bytes + 8),
                       DecodificarReal(bytes + 16)};
    if (!puntos.Anadir(p)) return 0;
  }
  // Block sizes from the header's counts, but never more than the file can hold.
  const long long aristasPosibles = BytesRestantesFichero(f) / TAM_REGISTRO_ARISTA;
  aristas = std::make_unique<CListaAristas>(
      TamBloqueLista(std::min<long long>(std::max(cabecera.numTriangulos, 0), aristasPosibles)));
  vertices = std::make_unique<CListaVerticesTin>(TamBloqueLista(n));
  if (!aristas->Leer(f) || !vertices->Leer(f)) return 0;
  if (!RedCoherente(n)) return 0;
  arbol.reset(ConstruirArbolPuntos(puntos.Datos(), n));
  return arbol != nullptr;
}

// Every index against its list: the per-point list has one record per point, live edges
// end at points that exist, and each point's start edge is a live edge of that point.
int LecturaSuperficie::RedCoherente(int n) {
  if (vertices->ObtenerNumElementos() != n) return 0;
  const int numAristas = aristas->ObtenerNumElementos();
  for (int e = 0; e < numAristas; ++e) {
    const RegAristaTin* arista = aristas->Arista(e);
    if (arista->EstaEliminada()) continue;
    for (int v : arista->vertice) {
      if (v < 0 || v >= n) return 0;
    }
  }
  for (int v = 0; v < n; ++v) {
    const int inicial = vertices->Vertice(v)->aristaInicial;
    if (inicial == -1) continue;
    if (inicial < 0 || inicial >= numAristas) return 0;
    const RegAristaTin* arista = aristas->Arista(inicial);
    if (arista->EstaEliminada() || !arista->TieneVertice(v)) return 0;
  }
  return 1;
}

void LecturaSuperficie::Entregar(CSuperficie& s) {
  s.LiberarRed();
  s.cabecera = cabecera;
  for (int k = 0; k < 3; ++k) s.capas[k] = capas[k];
  puntos.FijarSinOrdenar(1);
  s.puntos.Intercambiar(puntos);
  s.aristas = aristas.release();
  s.vertices = vertices.release();
  s.arbol = arbol.release();
}

namespace {

// Opens the file and reads it with one of the reading's steps; the step's result, 0 when
// the file cannot be opened.
// 1 when the triangle has an area in plan: its height over the longest side is more than
// the rounding of its coordinates (some tens of units in the last place of the largest
// one), so that three points on one line written with decimals are refused too.
int TrianguloConArea(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c) {
  const double abx = b.X - a.X, aby = b.Y - a.Y;
  const double acx = c.X - a.X, acy = c.Y - a.Y;
  const double lado =
      std::max({std::hypot(abx, aby), std::hypot(acx, acy), std::hypot(c.X - b.X, c.Y - b.Y)});
  if (!(lado > 0.0)) return 0;
  const double altura = std::fabs(abx * acy - aby * acx) / lado;
  const double magnitud = std::max({1.0, std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X),
                                    std::fabs(b.Y), std::fabs(c.X), std::fabs(c.Y)});
  return altura > 1e-14 * magnitud ? 1 : 0;
}

int LeerFichero(const char* ruta, LecturaSuperficie& lectura,
                int (LecturaSuperficie::*paso)(FILE*)) {
  FILE* f = platform::OpenFile(ruta, "rb");
  if (f == nullptr) return 0;
  const int leida = (lectura.*paso)(f);
  std::fclose(f);
  return leida;
}

}  // namespace

int CSuperficie::LeerCapas(const char* ruta) {
  LecturaSuperficie lectura;
  if (!LeerFichero(ruta, lectura, &LecturaSuperficie::LeerCabeceraYCapas)) return 0;
  cabecera = lectura.cabecera;
  for (int k = 0; k < 3; ++k) capas[k] = lectura.capas[k];
  return 1;
}

int CSuperficie::Leer(const char* ruta) {
  LecturaSuperficie lectura;
  if (!LeerFichero(ruta, lectura, &LecturaSuperficie::Leer)) return 0;
  lectura.Entregar(*this);
  return 1;
}

// ---------------------------------------------------------------------------
// Writing

int CSuperficie::Grabar(const char* ruta) {
  Compactar(1);
  platform::AtomicFile destino;
  FILE* f = destino.Open(ruta, "wb");
  if (f == nullptr) return 0;
  cabecera.numCapas1 = capas[0].ObtenerNumElementos();
  cabecera.numCapas2 = capas[1].ObtenerNumElementos();
  cabecera.numCapas3 = capas[2].ObtenerNumElementos();
  cabecera.tamano = TAM_CABECERA_SUPERFICIE;
  std::memcpy(cabecera.firma, FIRMA_SUPERFICIE, sizeof cabecera.firma);
  unsigned char bytes[TAM_CABECERA_SUPERFICIE];
  cabecera.Codificar(bytes);
  if (!EscribirBytesFichero(f, bytes, sizeof bytes)) return 0;
  for (CListaCapasDibujo& lista : capas) {
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
      if (!lista.ObtenerElemento(i)->Escribir(f)) return 0;
    }
  }
  // A surface without a network is written as one without points.
  const int n = aristas ? puntos.NumPuntos() : 0;
  if (!EscribirEntero32Fichero(f, n)) return 0;
  if (n > 0) {
    for (int i = 0; i < n; ++i) {
      const RegPunto3D* p = puntos.Punto(i);
      unsigned char punto[TAM_PUNTO_SUPERFICIE];
      CodificarReal(punto, p->X);
      CodificarReal(punto + 8, p->Y);
      CodificarReal(punto + 16, p->Z);
      if (!EscribirBytesFichero(f, punto, sizeof punto)) return 0;
    }
    if (!aristas->Escribir(f) || !vertices->Escribir(f)) return 0;
  }
  if (!destino.Commit()) return 0;
  return cabecera.numTriangulos;
}

// ---------------------------------------------------------------------------
// Text form

int CSuperficie::ImportarTexto(const char* ruta) {
  Vaciar();
  puntos.Vaciar();
  auto fallo = [this] {
    Vaciar();
    puntos.Vaciar();
    return 0;
  };
  CLectorCampos lector(ruta, " \t");
  int n = 0;
  if (!lector.SiguienteLinea() || !lector.LeerEnteroEstricto(&n) || n <= 0) return fallo();
  for (int i = 0; i < n; ++i) {
    RegPunto3D p{0.0, 0.0, 0.0};
    if (!lector.SiguienteLinea() || !lector.LeerRealFinito(&p.X) || !lector.LeerRealFinito(&p.Y) ||
        !lector.LeerRealFinito(&p.Z) || !puntos.Anadir(p)) {
      return fallo();
    }
  }
  cabecera.numPuntos = n;
  arbol = ConstruirArbolPuntos(Puntos(), n);
  if (arbol == nullptr) return fallo();
  vertices = new CListaVerticesTin(TamBloqueLista(n));
  for (int i = 0; i < n; ++i) {
    if (vertices->Anadir(RegVerticeTin(0, -1, 0)) < 0) return fallo();
  }
  int m = 0;
  if (!lector.SiguienteLinea() || !lector.LeerEnteroEstricto(&m) || m < 0) return fallo();
  // A network of n points has fewer than 3n edges, whatever the file claims.
  aristas = new CListaAristas(TamBloqueLista(std::min<long long>(m, 3LL * n)));
  ConectarNotificaciones(AlEliminarAristaSuperficie, AlCrearAristaSuperficie);
  int correcto = 1;
  for (int j = 0; j < m && correcto; ++j) {
    int v[3];
    correcto = lector.SiguienteLinea() && lector.LeerEnteroEstricto(&v[0]) &&
               lector.LeerEnteroEstricto(&v[1]) && lector.LeerEnteroEstricto(&v[2]);
    for (int k = 0; k < 3 && correcto; ++k) {
      correcto = v[k] >= 0 && v[k] < n && v[k] != v[(k + 1) % 3];
      // An edge takes two triangles at most, and never the same triangle twice.
      const int e = correcto ? AristaEntre(v[k], v[(k + 1) % 3]) : -1;
      if (e >= 0 && aristas->Arista(e)->NumTriangulos() >= 2) correcto = 0;
      int opuestos[2];
      const int numOpuestos = e >= 0 && correcto ? aristas->VerticesOpuestos(e, opuestos) : 0;
      for (int o = 0; o < numOpuestos; ++o)
        if (opuestos[o] == v[(k + 2) % 3]) correcto = 0;
    }
    if (correcto) correcto = TrianguloConArea(*Punto(v[0]), *Punto(v[1]), *Punto(v[2]));
    if (correcto) correcto = aristas->AnadirTriangulo(v, *vertices, 0);
    if (correcto) ++cabecera.numTriangulos;
  }
  DesconectarNotificaciones();
  if (!correcto) return fallo();
  return 1;
}
