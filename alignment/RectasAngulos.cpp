#include "alignment/RectasAngulos.h"

#include <cmath>
#include <numbers>

#include "core/CalculosTopograficos.h"

namespace {

constexpr double TOL = 0.0001;  // metres; for a dy of 0, the stand-in value

double DistanciaPlana(const RegPunto3D* a, const RegPunto3D* b) {
  return std::hypot(b->X - a->X, b->Y - a->Y);
}

}  // namespace

void ProyectarPuntoSobreRecta(const RegPunto3D* a, const RegPunto3D* b, const RegPunto3D* p,
                              RegPunto3D* pie) {
  const double h = DistanciaPuntoRecta(a, b, p);
  // Measure from the end farther from p: the foot may lie beyond the nearer end but
  // never behind the farther one, so the distance along the line keeps its sense.
  const RegPunto3D* lejano = a;
  const RegPunto3D* cercano = b;
  double da = DistanciaPlana(p, a);
  const double db = DistanciaPlana(p, b);
  if (db > da) {
    lejano = b;
    cercano = a;
    da = db;
  }
  const double t = std::sqrt(std::fabs(da * da - h * h));
  const double largo = DistanciaPlana(a, b);
  if (largo > 0.0) {
    InterpolarPunto(lejano, cercano, t / largo, pie);
  } else {
    *pie = *p;
  }
}

double DistanciaPuntoRecta(const RegPunto3D* a, const RegPunto3D* b, const RegPunto3D* p) {
  if (std::fabs(a->X - b->X) < TOL) return std::fabs(p->X - a->X);
  const double m = (b->Y - a->Y) / (b->X - a->X);
  const double c = a->Y - m * a->X;
  return std::fabs(m * p->X - p->Y + c) / std::sqrt(m * m + 1.0);
}

double InterpolarPunto(const RegPunto3D* a, const RegPunto3D* b, double t, RegPunto3D* resultado) {
  RegPunto3D r;
  r.X = a->X + t * (b->X - a->X);
  r.Y = a->Y + t * (b->Y - a->Y);
  r.Z = a->Z + t * (b->Z - a->Z);
  *resultado = r;
  return r.Z;
}

int LadoPuntoRespectoRecta(const RegPunto3D* origen, const RegPunto3D* p, const RegPunto3D* q) {
  double a1 = CalcularAzimut(*origen, *p);
  double a2 = CalcularAzimut(*origen, *q);
  // Directions on either side of north: turn both half a turn so that they no longer
  // straddle the zero direction.
  if (std::fabs(a2 - a1) > 200.0) {
    a1 = NormalizarAngulo(a1 + 200.0);
    a2 = NormalizarAngulo(a2 + 200.0);
  }
  return Signo(a2 - a1);
}

double ArcoCoseno(double x) {
  // At x = 1 and x = -1 the quotient is an infinity and the arc tangent pi/2 or -pi/2.
  return std::numbers::pi / 2.0 - std::atan(x / std::sqrt(1.0 - x * x));
}

double RedondearDecimales(double v, int n) {
  const double escala = std::pow(10.0, n);
  const double x = v * escala + 0.5;
  double entero = std::floor(x);
  // 1.0005 x 1000 is 1000.4999999999999 in binary: a value within a relative 1e-9 below
  // the next whole number is that number.
  if (entero + 1.0 - x <= 1e-9 * std::fmax(1.0, std::fabs(x))) entero += 1.0;
  return entero / escala;
}

void IntercambiarValores(double* a, double* b) {
  const double t = *a;
  *a = *b;
  *b = t;
}

double CalcularAzimutComponentes(double dx, double dy) {
  if (dy == 0.0) dy = TOL;
  double r = std::atan(dx / dy);
  if (dx > 0.0 && dy < 0.0) {
    r += std::numbers::pi;
  } else if (dx < 0.0 && dy > 0.0) {
    r += 2.0 * std::numbers::pi;
  } else if (dx < 0.0 && dy < 0.0) {
    r += std::numbers::pi;
  } else if (dx == 0.0 && dy < 0.0) {
    r = std::numbers::pi;
  }
  return r * GON_POR_RADIAN;
}
