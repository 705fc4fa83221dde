#include "tools/GeometriaHerramientas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "tools/CalculosHerramientas.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRadianesPorGon = kPi / 200.0;

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

bool Finito(const RegPunto3D& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// The direction from a to b as an angle from +X, anticlockwise, in [0, 2 pi); the cosine
// form is kept so that a zero length gives no direction (NaN) rather than a guessed one.
double Direccion(double dx, double dy) {
  const double longitud = std::sqrt(dx * dx + dy * dy);
  const double coseno = dx / longitud;
  if (!(std::fabs(coseno) <= 1.0)) return NAN;
  double theta = std::acos(coseno);
  if (dy < 0) theta = 2.0 * kPi - theta;
  return theta;
}

}  // namespace

void GirarPunto(const RegPunto3D& origen, double anguloGon, RegPunto3D* punto) {
  const double d = DistanciaPlana(origen, *punto);
  if (d == 0.0) return;
  const double a = NormalizarAngulo(CalcularAzimut(origen, *punto) + anguloGon);
  const double t = a * kRadianesPorGon;
  punto->X = origen.X + d * std::sin(t);
  punto->Y = origen.Y + d * std::cos(t);
}

void TrasladarPunto(const RegPunto3D& desplazamiento, RegPunto3D* punto) {
  punto->X += desplazamiento.X;
  punto->Y += desplazamiento.Y;
  if (desplazamiento.Z == COORDENADA_SIN_VALOR)
    punto->Z = COORDENADA_SIN_VALOR;
  else if (punto->Z != COORDENADA_SIN_VALOR)
    punto->Z += desplazamiento.Z;
}

int PuntoEnTramoRecta(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& c) {
  bool enRecta;
  if (std::fabs(p1.X - p2.X) < 0.001) {
    enRecta = std::fabs(p1.X - c.X) < 0.001;
  } else {
    // c within 0.0001 of its foot p1 + t (p2 - p1) on the line, everything taken from p1:
    // the line's equation y = m x + n would hold m near 10^6 and n near 10^12 for a segment
    // running nearly north-south at coordinates of millions of metres, and its rounding
    // alone would exceed the tolerance.
    const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
    const double ex = c.X - p1.X, ey = c.Y - p1.Y;
    const double t = (ex * dx + ey * dy) / (dx * dx + dy * dy);
    enRecta = std::hypot(ex - t * dx, ey - t * dy) < 0.0001;
  }
  return enRecta && c.X >= std::min(p1.X, p2.X) - 0.0001 && c.X <= std::max(p1.X, p2.X) + 0.0001 &&
         c.Y >= std::min(p1.Y, p2.Y) - 0.0001 && c.Y <= std::max(p1.Y, p2.Y) + 0.0001;
}

void IntersectarRectaCirculo(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& centro,
                             double radio, int* hay1, RegPunto3D* sol1, int* hay2,
                             RegPunto3D* sol2) {
  *hay1 = *hay2 = 0;
  const double theta1 = Direccion(p2.X - p1.X, p2.Y - p1.Y);
  if (std::isnan(theta1)) return;
  const double ex = centro.X - p1.X;
  const double ey = centro.Y - p1.Y;
  // Signed distance of the centre from the line, positive to the left of p1 -> p2; a
  // centre on point 1 itself has no direction from it but lies on the line.
  double h = 0.0;
  if (ex != 0.0 || ey != 0.0) {
    const double theta2 = Direccion(ex, ey);
    if (std::isnan(theta2)) return;
    h = std::sqrt(ex * ex + ey * ey) * std::sin(theta2 - theta1);
  }
  // A tangent line, which rounding may leave a hair beyond the radius (a relative 1e-9),
  // touches the circle.
  double q = h / radio;
  if (std::fabs(q) > 1.0 && std::fabs(q) <= 1.0 + 1e-9) q = q > 0.0 ? 1.0 : -1.0;
  if (!(std::fabs(q) <= 1.0)) return;
  const double alfa = std::acos(q);
  const double phi1 = theta1 - kPi / 2.0 - alfa;
  const double phi2 = theta1 - kPi / 2.0 + alfa;
  const RegPunto3D c1{centro.X + radio * std::cos(phi1), centro.Y + radio * std::sin(phi1), 0.0};
  const RegPunto3D c2{centro.X + radio * std::cos(phi2), centro.Y + radio * std::sin(phi2), 0.0};
  if (PuntoEnTramoRecta(p1, p2, c1)) {
    *sol1 = c1;
    *hay1 = 1;
  }
  if (PuntoEnTramoRecta(p1, p2, c2)) {
    *sol2 = c2;
    *hay2 = 1;
  }
}

// ---- Grid ------------------------------------------------------------------------------

RegPunto3D PuntoAvanzado(const RegPunto3D& a, const RegPunto3D& b, double distancia) {
  const double k = distancia / DistanciaPlana(a, b);
  // An end without height gives no height to interpolate.
  const double z = a.Z == COORDENADA_SIN_VALOR || b.Z == COORDENADA_SIN_VALOR
                       ? COORDENADA_SIN_VALOR
                       : a.Z + k * (b.Z - a.Z);
  return RegPunto3D{a.X + k * (b.X - a.X), a.Y + k * (b.Y - a.Y), z};
}

int PuntoEnTramo(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& p) {
  return DistanciaPlana(a, p) <= DistanciaPlana(a, b);
}

int MallaValida(const ParametrosMalla& malla) {
  return malla.filas >= 1 && malla.anchoCelda > 0 && malla.altoCelda > 0 &&
         std::isfinite(malla.anchoCelda) && std::isfinite(malla.altoCelda) &&
         Finito(malla.inicio) && Finito(malla.fin) &&
         DistanciaPlana(malla.inicio, malla.fin) >= 0.0001;
}

namespace {

// How far a row may fall short of, or run past, a whole number of cells and still end at
// its end point, metres: a micrometre, far above the rounding of coordinates of a few
// million metres (units in the last place are about 1e-9 m) and far below the millimetre
// the points files keep.
constexpr double kToleranciaFinFila = 1e-6;

// The grid as it is being made.
struct Generacion {
  CVectorBloques<RegPunto3D>& contorno;
  const char* codigo;
  long nombre;
  CVectorBloques<RegPunto>* puntos;
  int cuenta = 0;

  bool Lleno() const { return cuenta >= MAXIMO_PUNTOS_MALLA; }
  // Adds the position when the contour lets it in.
  void Anadir(const RegPunto3D& p) {
    if (contorno.ObtenerNumElementos() > 2 && !PuntoEnPoligono(contorno, &p)) return;
    RegPunto punto{};
    std::snprintf(punto.nombre, sizeof punto.nombre, "%ld", nombre++);
    punto.x = p.X;
    punto.y = p.Y;
    punto.z = p.Z;
    std::snprintf(punto.codigo, sizeof punto.codigo, "%s", codigo ? codigo : "");
    puntos->Anadir(punto);
    ++cuenta;
  }
};

}  // namespace

int GenerarMalla(const ParametrosMalla& malla, CVectorBloques<RegPunto3D>& contorno,
                 long primerNombre, const char* codigo, CVectorBloques<RegPunto>* puntos) {
  if (!MallaValida(malla)) return 0;
  Generacion g{contorno, codigo, primerNombre, puntos};
  const double h = malla.anchoCelda;
  // Heights along the base line need both ends' heights: without one, no point has any.
  RegPunto3D inicioMalla = malla.inicio, finMalla = malla.fin;
  if (inicioMalla.Z == COORDENADA_SIN_VALOR || finMalla.Z == COORDENADA_SIN_VALOR)
    inicioMalla.Z = finMalla.Z = COORDENADA_SIN_VALOR;
  RegPunto3D b = inicioMalla, e = finMalla;
  double desplazamiento = malla.altoCelda;
  bool desplazar = true;
  g.Anadir(b);
  for (int filas = 0; !g.Lleno();) {
    // The row's points lie at i h from its start, each position computed from its own i (a
    // running sum of h drifts past the row's end); the end itself is the row's last point
    // when the row is a whole number of cells long, which i h and the length computed from
    // the coordinates miss by binary rounding alone.
    const double largo = DistanciaPlana(b, e);
    for (long i = 1; !g.Lleno(); ++i) {
      const double avance = static_cast<double>(i) * h;
      const bool alFinal = std::fabs(avance - largo) <= kToleranciaFinFila;
      const RegPunto3D q = alFinal ? e : PuntoAvanzado(b, e, avance);
      if (avance > largo + kToleranciaFinFila || !PuntoEnTramo(b, e, q)) break;
      g.Anadir(q);
      if (alFinal) break;
    }
    if (g.Lleno()) break;
    RegPunto3D inicio = inicioMalla, fin = finMalla;
    inicio.Y += desplazamiento;
    fin.Y += desplazamiento;
    e = fin;
    if (malla.tresbolillos && desplazar) {
      b = PuntoAvanzado(inicio, e, h / 2.0);
      desplazar = false;
    } else {
      b = inicio;
      desplazar = true;
    }
    desplazamiento += malla.altoCelda;
    if (++filas >= malla.filas) break;
    g.Anadir(b);
  }
  return g.cuenta;
}

// ---- Resection -------------------------------------------------------------------------

namespace {

// The base's height seen from the station: the base's Z less the observed rise from the
// station's ground to the target's ground. NaN for a sight that gives no height (no
// distance, straight up or down): the station then has none either.
double CotaDesdeBase(const ObservacionBase& o) {
  double visual = 0.0;
  if (DesnivelLectura(o.distancia * o.factorEscala, o.cenital, &visual) != RADIACION_CORRECTA)
    return std::numeric_limits<double>::quiet_NaN();
  return o.base.Z - (o.alturaInstrumento + visual - o.alturaPrisma);
}

}  // namespace

int CalcularBiseccionInversa(const ObservacionBase& a, const ObservacionBase& b,
                             ResultadoBiseccion* resultado) {
  if (!Finito(a.base) || !Finito(b.base) || DistanciaPlana(a.base, b.base) < 0.0001) return 0;
  // The two observations as local points, turned onto the bases' azimuth.
  const double g = kRadianesPorGon;
  const RegPunto3D la{a.distancia * std::sin(a.hz * g), a.distancia * std::cos(a.hz * g), 0};
  const RegPunto3D lb{b.distancia * std::sin(b.hz * g), b.distancia * std::cos(b.hz * g), 0};
  const double giro = NormalizarAngulo(CalcularAzimut(a.base, b.base) - CalcularAzimut(la, lb));
  const double azA = NormalizarAngulo(a.hz + giro) * g;
  const double azB = NormalizarAngulo(b.hz + giro) * g;
  const double x0 =
      ((a.base.X - a.distancia * std::sin(azA)) + (b.base.X - b.distancia * std::sin(azB))) / 2;
  const double y0 =
      ((a.base.Y - a.distancia * std::cos(azA)) + (b.base.Y - b.distancia * std::cos(azB))) / 2;
  // The circles of the distances: one to the left of A -> B, one to its right. One circle
  // inside the other has no intersection, not a station at NaN.
  int hayDerecha = 0, hayIzquierda = 0;
  RegPunto3D derecha{}, izquierda{};
  InterseccionCirculos(a.base, a.distancia, b.base, b.distancia, &hayDerecha, &derecha,
                       &hayIzquierda, &izquierda);
  if (!hayDerecha || !hayIzquierda) return 0;
  // The left one is the first solution; on equal distances the second is taken.
  const RegPunto3D aproximada{x0, y0, 0};
  RegPunto3D estacion = DistanciaPlana(izquierda, aproximada) < DistanciaPlana(derecha, aproximada)
                            ? izquierda
                            : derecha;
  estacion.Z = (CotaDesdeBase(a) + CotaDesdeBase(b)) / 2;
  if (!Finito(estacion)) return 0;
  double diferencia = CalcularAzimut(estacion, a.base) - a.hz;
  double correccion = NormalizarAngulo(diferencia);
  if (diferencia < -200 || diferencia > 200)
    correccion = NormalizarAngulo(CalcularAzimut(estacion, b.base) - b.hz);
  resultado->estacion = estacion;
  resultado->correccion = correccion;
  resultado->escala = 1.0;
  return 1;
}

// ---- Traverse leg ----------------------------------------------------------------------

void ComprobarTramoPoligonal(const TramoPoligonal& t, const RegPunto3D& base, double factorEscala,
                             ComprobacionTramo* r) {
  const bool conIda = t.distanciaIda > 0, conVuelta = t.distanciaVuelta > 0;
  r->dosDistancias = conIda && conVuelta ? 1 : 0;
  if (r->dosDistancias) {
    r->distanciaMedia = (t.distanciaVuelta + t.distanciaIda) / 2;
    r->errorDistancia = std::fabs(t.distanciaIda - r->distanciaMedia);
    const double medio = (std::fabs(t.desnivelVuelta) + std::fabs(t.desnivelIda)) / 2;
    r->desnivelMedio = t.desnivelIda < 0 ? -medio : medio;
    r->errorDesnivel = std::fabs(t.desnivelVuelta) - medio;
  } else {
    // The leg measured: the backward height difference runs the other way.
    const bool ida = conIda || !conVuelta;
    r->distanciaMedia = ida ? t.distanciaIda : t.distanciaVuelta;
    r->desnivelMedio = ida ? t.desnivelIda : -t.desnivelVuelta;
    r->errorDistancia = r->errorDesnivel = 0;
  }
  const double af = NormalizarAngulo(t.hzIda + t.correccion);
  const double ab = NormalizarAngulo(t.hzVuelta + t.correccion + 200);
  r->azimutIda = af;
  r->chequeoAngular = NormalizarAngulo(t.correccion + NormalizarAngulo(af - ab));
  const double hm = r->desnivelMedio;
  const double inclinada =
      factorEscala * std::sqrt(r->distanciaMedia * r->distanciaMedia + hm * hm);
  const double reducida = std::sqrt(std::max(0.0, inclinada * inclinada - hm * hm));
  r->punto = RegPunto3D{base.X + reducida * std::sin(af * kRadianesPorGon),
                        base.Y + reducida * std::cos(af * kRadianesPorGon), base.Z + hm};
}

// ---- Stored values ---------------------------------------------------------------------

double ValorMilimetrico(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  return std::strtod(texto, nullptr) + 0.0;  // -0.0 + 0.0 is +0.0
}

// ---- Distance --------------------------------------------------------------------------

DistanciaPuntos CalcularDistanciaPuntos(const RegPunto3D& inicial, const RegPunto3D& final_) {
  DistanciaPuntos d{};
  d.distancia = DistanciaPlana(inicial, final_);
  d.azimut = CalcularAzimut(inicial, final_);
  d.diferencia = inicial.Z - final_.Z;
  d.pendiente = (final_.Z - inicial.Z) / std::max(d.distancia, 0.0001);
  return d;
}

double DiferenciaOrientacion(double enviado, double leido) {
  return std::fabs(DiferenciaAngularReducida(enviado - leido));
}
