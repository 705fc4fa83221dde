#include "setup/GeometriaInterseccion.h"

#include <cmath>
#include <limits>

#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"

namespace {

// The value that stands for the cotangent of a multiple of half a turn.
constexpr double COTANGENTE_INFINITA = 9e9;
// Below this length (metres) two points coincide, and the vector fixing the line from
// the first base to the station (M, N below) is no direction.
constexpr double LONGITUD_NULA = 0.0001;

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

bool DireccionesParalelas(double r1, double r2) {
  return std::fabs(std::sin((r2 - r1) * RADIAN_POR_GON)) < SENO_MINIMO_DIRECCIONES;
}

}  // namespace

double Cotangente(double x) {
  const double t = std::tan(x);
  if (t != 0.0) return 1.0 / t;
  return COTANGENTE_INFINITA * Signo(x);
}

int PuntoSobreCirculo(const RegPunto3D& centro, double radio, const RegPunto3D& punto,
                      double tolerancia) {
  const double dx = punto.X - centro.X, dy = punto.Y - centro.Y;
  return std::fabs(dx * dx + dy * dy - radio * radio) < tolerancia * radio ? 1 : 0;
}

int EstacionEnCirculoPeligroso(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c,
                               const RegPunto3D& estacion) {
  RegPunto3D centro;
  double radio, azimutA, azimutB;
  if (!CalcularCirculoTresPuntos(&centro, &radio, &azimutA, &azimutB, a, b, c)) return 0;
  return PuntoSobreCirculo(centro, radio, estacion, TOLERANCIA_CIRCULO_PELIGROSO);
}

int ResolverTresPuntos(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c, double ra,
                       double rb, double rc, RegPunto3D* estacion) {
  // Coinciding or opposite directions make a cotangent below infinite.
  if (DireccionesParalelas(ra, rb) || DireccionesParalelas(ra, rc) || DireccionesParalelas(rb, rc))
    return 0;
  // alpha and beta: the angles at the station from a to b and from a to c.
  const double alfa = (rb - ra) * RADIAN_POR_GON;
  const double beta = (rc - ra) * RADIAN_POR_GON;
  const double ca = Cotangente(alfa), cb = Cotangente(beta);
  const double bx = b.X - a.X, by = b.Y - a.Y;
  // (M, N) points from a towards the station (its azimuth is atan2(M, N)).
  const double n = by * ca - (c.Y - a.Y) * cb + (b.X - c.X);
  const double m = bx * ca - (c.X - a.X) * cb - (b.Y - c.Y);
  const double q = m * m + n * n;
  if (!(std::sqrt(q) >= LONGITUD_NULA)) return 0;  // on the danger circle both vanish
  // The station lies at k (M, N) from a, where the angle from a to b is alpha. Solved in
  // sines and cosines of that direction, so that no cotangent of it is needed: a station
  // due north, south, east or west of a is no special case.
  const double s = std::sin(alfa), co = std::cos(alfa);
  const double k = (by * (m * co + n * s) - bx * (n * co - m * s)) / (q * s);
  const RegPunto3D p{a.X + k * m, a.Y + k * n, 0.0};
  if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return 0;
  if (EstacionEnCirculoPeligroso(a, b, c, p)) return 0;
  *estacion = p;
  return 1;
}

int ResolverDosObservaciones(const RegPunto3D& b0, double hz0, double d0, const RegPunto3D& b1,
                             double hz1, double d1, RegPunto3D* estacion) {
  if (d0 == 0.0 || d1 == 0.0) return 0;
  const RegPunto3D p0{d0 * std::sin(hz0 * RADIAN_POR_GON), d0 * std::cos(hz0 * RADIAN_POR_GON),
                      0.0};
  const RegPunto3D p1{d1 * std::sin(hz1 * RADIAN_POR_GON), d1 * std::cos(hz1 * RADIAN_POR_GON),
                      0.0};
  if (DistanciaPlana(b0, b1) < LONGITUD_NULA || DistanciaPlana(p0, p1) < LONGITUD_NULA) return 0;
  const double giro = NormalizarAngulo(CalcularAzimut(b0, b1) - CalcularAzimut(p0, p1));
  const double t0 = NormalizarAngulo(hz0 + giro) * RADIAN_POR_GON;
  const double t1 = NormalizarAngulo(hz1 + giro) * RADIAN_POR_GON;
  estacion->X = ((b0.X - d0 * std::sin(t0)) + (b1.X - d1 * std::sin(t1))) / 2.0;
  estacion->Y = ((b0.Y - d0 * std::cos(t0)) + (b1.Y - d1 * std::cos(t1))) / 2.0;
  estacion->Z = 0.0;
  return 1;
}

double CotaEstacionObservacion(double cotaBase, double distancia, double cenital,
                               double alturaInstrumento, double alturaPrisma) {
  double desnivel = 0.0;
  if (DesnivelLectura(distancia, cenital, &desnivel) != RADIACION_CORRECTA)
    return std::numeric_limits<double>::quiet_NaN();
  return cotaBase - (desnivel + alturaInstrumento - alturaPrisma);
}
