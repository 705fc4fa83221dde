#include "alignment/GeometriaPlanaGons.h"

#include <cmath>

#include "core/CalculosTopograficos.h"

void CalcularSegmentoParalelo(const RegPunto3D& a, const RegPunto3D& b, double d, RegPunto3D* a2,
                              RegPunto3D* b2) {
  const double az = NormalizarAngulo(CalcularAzimut(a, b) + 100.0 * Signo(d)) * RADIAN_POR_GON;
  const double dx = std::fabs(d) * std::sin(az);
  const double dy = std::fabs(d) * std::cos(az);
  const RegPunto3D nuevoA{a.X + dx, a.Y + dy, a.Z};
  const RegPunto3D nuevoB{b.X + dx, b.Y + dy, b.Z};
  *a2 = nuevoA;  // both computed first: an output may be one of the inputs
  *b2 = nuevoB;
}

double AnguloDireccionRadianes(const RegPunto3D& p, const RegPunto3D& q) {
  return NormalizarRadianes((100.0 - CalcularAzimut(p, q)) * RADIAN_POR_GON);
}

double AzimutDesdeAnguloRadianes(double r) {
  return NormalizarAngulo(100.0 - r * GON_POR_RADIAN);
}

int AzimutesOpuestos(double a, double b, double t) {
  const double d = NormalizarAngulo(a - b);
  return d >= 200.0 - t && d <= 200.0 + t;
}
