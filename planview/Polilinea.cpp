#include "planview/Polilinea.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GeometriaPlana.h"
#include "planview/plano/VistaPlano.h"

namespace {

constexpr double kExtensionSinFijar = -1.0;

// Closer than 0.0001 m in plan. A distance of 0.0001 that binary rounding made a hair
// shorter (10.0001 - 10) is still 0.0001: the comparison allows a relative 1e-9.
bool MismaPosicion(const RegVertice& a, const RegVertice& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y) < TOLERANCIA_VERTICES * (1.0 - 1e-9);
}

// The point at fraction t of the way from a to b, in X, Y and Z.
RegVertice Interpolado(const RegVertice& a, const RegVertice& b, double t) {
  return RegVertice(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t);
}

double Cuerda(const RegVertice& a, const RegVertice& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

}  // namespace

CPolilinea::CPolilinea(int grosor, int color, int bloque)
    : CVectorBloques<RegVertice>(bloque),
      CElementoDibujo(ELEMENTO_POLILINEA),
      colorLinea(color),
      cerrada(0),
      extensionMin{kExtensionSinFijar, kExtensionSinFijar, kExtensionSinFijar},
      extensionMax{kExtensionSinFijar, kExtensionSinFijar, kExtensionSinFijar} {
  this->grosor = grosor;
}

CPolilinea::CPolilinea(const CPolilinea& otra)
    : CVectorBloques<RegVertice>(otra),
      CElementoDibujo(otra),
      colorLinea(otra.colorLinea),
      cerrada(otra.cerrada),
      extensionMin(otra.extensionMin),
      extensionMax(otra.extensionMax) {}

CPolilinea& CPolilinea::operator=(const CPolilinea& otra) {
  if (&otra == this) return *this;
  CVectorBloques<RegVertice>::operator=(otra);
  CElementoDibujo::operator=(otra);
  colorLinea = otra.colorLinea;
  cerrada = otra.cerrada;
  extensionMin = otra.extensionMin;
  extensionMax = otra.extensionMax;
  return *this;
}

double CPolilinea::LongitudCuerda(int i) const {
  return Cuerda(V(i), V(i + 1));
}

bool CPolilinea::EstaCerrada() const {
  const int n = ObtenerNumElementos();
  if (n < 2) return true;
  return MismaPosicion(V(0), V(n - 1));
}

int CPolilinea::Cerrar() {
  if (EstaCerrada()) return 0;
  const RegVertice primero = V(0);
  if (Anadir(primero) < 0) return 0;
  cerrada = 1;
  return 1;
}

int CPolilinea::AnadirVertice(const RegVertice& vertice) {
  const int n = ObtenerNumElementos();
  if (n >= 1 && MismaPosicion(vertice, V(n - 1))) return -1;
  if (n >= 2 && MismaPosicion(vertice, V(n - 2))) return -1;
  return Anadir(vertice);
}

void CPolilinea::DejarExtremos() {
  const int n = ObtenerNumElementos();
  if (n > 2) EliminarElementos(1, n - 2);
}

int CPolilinea::CopiarVertices(const CPolilinea& origen) {
  colorLinea = origen.colorLinea;
  if (&origen != this) CVectorBloques<RegVertice>::operator=(origen);
  return ObtenerNumElementos();
}

double CPolilinea::CalcularLongitud() const {
  double longitud = 0.0;
  for (int i = 0; i + 1 < ObtenerNumElementos(); ++i) {
    const RegPunto3D siguiente = V(i + 1).Punto();
    longitud += LongitudTramo(&V(i), &siguiente);
  }
  return longitud;
}

double CPolilinea::CalcularArea() const {
  const int n = ObtenerNumElementos();
  if (n < 3) return 0.0;
  // The sum of (x2 - x1)(y2 + y1): products of whole coordinates of millions of metres
  // would lose the area's millimetres to rounding.
  std::vector<RegPunto3D> puntos(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) puntos[static_cast<size_t>(i)] = V(i).Punto();
  return AreaPoligono(n, puntos.data());
}

int CPolilinea::CalcularExtension(RegPunto3D* minimo, RegPunto3D* maximo) const {
  const int n = ObtenerNumElementos();
  if (n == 0) return 0;
  RegPunto3D mn = V(0).Punto(), mx = mn;
  for (int i = 1; i < n; ++i) AmpliarCaja(&mn, &mx, V(i).X, V(i).Y, V(i).Z);
  *minimo = mn;
  *maximo = mx;
  return n;
}

void CPolilinea::CalcularCentroide(double* x, double* y) const {
  const int n = ObtenerNumElementos();
  double sx = 0.0, sy = 0.0;
  for (int i = 0; i < n; ++i) {
    sx += V(i).X;
    sy += V(i).Y;
  }
  *x = n ? sx / n : 0.0;
  *y = n ? sy / n : 0.0;
}

void CPolilinea::CalcularRangoAcumulado(double* suma, double* rango, double* centro) const {
  double sx = 0.0, acumulado = 0.0, mayor = 0.0, menor = 0.0;
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    sx += V(i).X;
    acumulado += V(i).Y;
    mayor = std::max(mayor, acumulado);
    menor = std::min(menor, acumulado);
  }
  *suma = sx;
  *rango = mayor - menor;
  *centro = (mayor + menor) / 2.0;
}

int CPolilinea::PonerCotasCero() {
  return FijarCotas(0.0);
}

int CPolilinea::FijarCotas(double z) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) ObtenerElemento(i)->Z = z;
  return ObtenerNumElementos();
}

bool CPolilinea::CotasNulas() const {
  for (int i = 1; i < ObtenerNumElementos(); ++i) {
    if (V(i).Z != 0.0) return false;
  }
  return true;
}

bool CPolilinea::CotasVariables() const {
  for (int i = 1; i < ObtenerNumElementos(); ++i) {
    if (V(i).Z != V(0).Z) return true;
  }
  return false;
}

bool CPolilinea::TieneArcos() const {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (V(i).curvatura != 0.0) return true;
  }
  return false;
}

bool CPolilinea::VerticeEnArco(int i) const {
  const int n = ObtenerNumElementos();
  if (i < 0 || i >= n) return false;
  if (i > 0 && V(i - 1).curvatura != 0.0) return true;
  return i < n - 1 && V(i).curvatura != 0.0;
}

void CPolilinea::Invertir() {
  const int n = ObtenerNumElementos();
  std::vector<RegVertice> original;
  original.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) original.push_back(V(i));
  for (int j = 0; j < n; ++j) {
    RegVertice v = original[static_cast<size_t>(n - 1 - j)];
    // The segment from the new vertex j to j + 1 is the old segment n - 2 - j run backwards.
    v.curvatura = j + 1 < n ? -original[static_cast<size_t>(n - 2 - j)].curvatura : 0.0;
    *ObtenerElemento(j) = v;
  }
}

int CPolilinea::RecorrerCuerdas(double d, RegVertice* punto) const {
  if (!(d >= 0.0) || d > CalcularLongitud()) return -1;
  double recorrido = 0.0;
  for (int i = 0; i + 1 < ObtenerNumElementos(); ++i) {
    const double c = LongitudCuerda(i);
    if (recorrido + c >= d) {
      *punto = Interpolado(V(i), V(i + 1), c > 0.0 ? (d - recorrido) / c : 0.0);
      return i + 1;
    }
    recorrido += c;
  }
  return -1;
}

int CPolilinea::PuntoADistancia(double d, RegVertice* punto) const {
  return RecorrerCuerdas(d, punto) >= 0 ? 1 : 0;
}

int CPolilinea::InsertarVerticeADistancia(double d) {
  RegVertice punto;
  const int i = RecorrerCuerdas(d, &punto);
  if (i >= 0) InsertarElemento(i, punto);
  return i;
}

int CPolilinea::Densificar(double paso) {
  return DensificarPorPasos(paso, false, nullptr);
}

int CPolilinea::DensificarConTramos(double paso, CVectorBloques<CPolilinea>* tramos) {
  return DensificarPorPasos(paso, true, tramos);
}

int CPolilinea::DensificarPorPasos(double paso, bool conTramos,
                                   CVectorBloques<CPolilinea>* tramos) {
  // A step of 0 or less would never reach the end of a segment.
  if (!(paso > 0.0)) return 0;
  const int n = ObtenerNumElementos();
  CVectorBloques<RegVertice> nuevos(tamBloque);
  int insertados = 0;
  for (int i = 0; i < n; ++i) {
    const RegVertice& a = V(i);
    nuevos.Anadir(a);
    if (i + 1 >= n) continue;
    const RegVertice& b = V(i + 1);
    const double longitud = Cuerda(a, b);
    // Plain densifying takes the straight segments; with pieces, those longer than the step.
    if (conTramos ? !(longitud + TOLERANCIA_VERTICES > paso) : a.curvatura != 0.0) continue;
    CPolilinea tramo;
    tramo.Anadir(a);
    for (int k = 1; k * paso < longitud; ++k) {
      RegVertice p = Interpolado(a, b, k * paso / longitud);
      if (conTramos) p.Z = 0.0;  // filled in below
      nuevos.Anadir(p);
      tramo.Anadir(p);
      ++insertados;
    }
    if (conTramos) {
      tramo.Anadir(b);
      tramo.InterpolarCotas(0.0);
      if (tramos) tramos->Anadir(tramo);
    }
  }
  CVectorBloques<RegVertice>::operator=(nuevos);
  if (conTramos) InterpolarCotas(0.0);
  return insertados;
}

void CPolilinea::InterpolarCotas(double marcador) {
  const int n = ObtenerNumElementos();
  if (n < 3) return;
  std::vector<double> distancia(static_cast<size_t>(n), 0.0);
  std::vector<bool> conCota(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    conCota[static_cast<size_t>(i)] = V(i).Z != marcador;
    if (i > 0) {
      const RegPunto3D actual = V(i).Punto();
      distancia[static_cast<size_t>(i)] =
          distancia[static_cast<size_t>(i - 1)] + LongitudTramo(&V(i - 1), &actual);
    }
  }
  int anterior = -1;
  for (int i = 0; i < n; ++i) {
    if (conCota[static_cast<size_t>(i)]) {
      anterior = i;
      continue;
    }
    if (anterior < 0) continue;
    int siguiente = i + 1;
    while (siguiente < n && !conCota[static_cast<size_t>(siguiente)]) ++siguiente;
    if (siguiente >= n) break;
    ObtenerElemento(i)->Z = Interpolar(distancia[static_cast<size_t>(anterior)],
                                       distancia[static_cast<size_t>(siguiente)], V(anterior).Z,
                                       V(siguiente).Z, distancia[static_cast<size_t>(i)]);
  }
}

int CPolilinea::VerticeMasCercano(const RegPunto3D& p) const {
  int mejor = -1;
  double menor = 0.0;
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    const double d = std::hypot(V(i).X - p.X, V(i).Y - p.Y);
    if (mejor < 0 || d < menor) {
      mejor = i;
      menor = d;
    }
  }
  return mejor;
}

int CPolilinea::BuscarTramo(const RegPunto3D& p, int* i, int* j) const {
  for (int k = 0; k + 1 < ObtenerNumElementos(); ++k) {
    if (PuntoEnSegmento(V(k).Punto(), V(k + 1).Punto(), p)) {
      *i = k;
      *j = k + 1;
      return 1;
    }
  }
  return 0;
}

bool CPolilinea::ContienePunto(const RegPunto3D& p) const {
  int i, j;
  return BuscarTramo(p, &i, &j) == 1;
}

int CPolilinea::EliminarRepetidos() {
  int i = 0;
  while (i + 1 < ObtenerNumElementos()) {
    if (PuntosCercanos(V(i).Punto(), V(i + 1).Punto(), TOLERANCIA_VERTICES)) {
      // Of the pair, the one with a height stays: the first unless its Z is 0.
      EliminarElementos(V(i).Z != 0.0 ? i + 1 : i, 1);
    } else {
      ++i;
    }
  }
  return ObtenerNumElementos() - 1;
}

int CPolilinea::AsignarPuntos(int n, const RegPunto3D* puntos) {
  Vaciar();
  for (int i = 0; i < n && puntos; ++i) Anadir(RegVertice(puntos[i].X, puntos[i].Y, puntos[i].Z));
  return n;
}

bool CPolilinea::SolapaVentana(const RegPunto3D& p1, const RegPunto3D& p2) const {
  const bool sinFijar =
      extensionMin.X == kExtensionSinFijar && extensionMin.Y == kExtensionSinFijar &&
      extensionMax.X == kExtensionSinFijar && extensionMax.Y == kExtensionSinFijar;
  if (sinFijar) return true;
  auto enExtension = [&](const RegPunto3D& p) {
    return p.X >= extensionMin.X && p.X <= extensionMax.X && p.Y >= extensionMin.Y &&
           p.Y <= extensionMax.Y;
  };
  if (enExtension(p1) && enExtension(p2)) return true;
  return PuntoDentroVentana(extensionMin.X, extensionMin.Y, p1, p2) ||
         PuntoDentroVentana(extensionMax.X, extensionMax.Y, p1, p2);
}

// ---- The drawing element ----------------------------------------------------------------

void CPolilinea::Dibujar(CVistaPlano* vista, const RegPunto3D&, const RegPunto3D&, CDC* dcMemoria) {
  const int n = ObtenerNumElementos();
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc || n < 2) return;
  CPen pluma(PS_SOLID, grosor, static_cast<COLORREF>(colorLinea));
  CPen* anterior = dc->SelectObject(&pluma);
  for (int i = 0; i + 1 < n; ++i) {
    int x1, y1, x2, y2;
    vista->MundoAPantalla(&x1, &y1, V(i).X, V(i).Y);
    vista->MundoAPantalla(&x2, &y2, V(i + 1).X, V(i + 1).Y);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  }
  if (anterior) dc->SelectObject(anterior);
}

void CPolilinea::EscribirScript(FILE* fichero) {
  std::fputs("(command \"pline\", ", fichero);
  for (int i = 0; i < ObtenerNumElementos(); ++i) EscribirParScript(fichero, V(i).X, V(i).Y);
  std::fputs("\"\")\n", fichero);
}

double CPolilinea::ObtenerMaxX() {
  return ExtremoVertices(
      ObtenerNumElementos(), [this](int i) -> const RegVertice& { return V(i); }, true, true);
}
double CPolilinea::ObtenerMaxY() {
  return ExtremoVertices(
      ObtenerNumElementos(), [this](int i) -> const RegVertice& { return V(i); }, false, true);
}
double CPolilinea::ObtenerMinX() {
  return ExtremoVertices(
      ObtenerNumElementos(), [this](int i) -> const RegVertice& { return V(i); }, true, false);
}
double CPolilinea::ObtenerMinY() {
  return ExtremoVertices(
      ObtenerNumElementos(), [this](int i) -> const RegVertice& { return V(i); }, false, false);
}
