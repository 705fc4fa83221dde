// Small helpers shared by the older computations: plane distance, a record's point,
// the point at a distance along an azimuth, the mean of two azimuths, the one-step
// reduction of an azimuth into [0, 400) and the bounded copy of a text.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/RegPunto3D.h"

namespace legado {

inline double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

template <typename Registro>
RegPunto3D PuntoDe(const Registro& r) {
  return RegPunto3D{r.x, r.y, r.z};
}

// The record's start point (X, Y and Z) set to p.
template <typename Registro>
void FijarPuntoDe(Registro* r, const RegPunto3D& p) {
  r->x = p.X;
  r->y = p.Y;
  r->z = p.Z;
}

// The point d metres from p towards azimuth az (gons); Z of p.
inline RegPunto3D PuntoEnAzimut(const RegPunto3D& p, double az, double d) {
  const double a = az * RADIAN_POR_GON;
  return RegPunto3D{p.X + d * std::sin(a), p.Y + d * std::cos(a), p.Z};
}

// The mean of two azimuths (gons), half a turn more when they lie more than half a turn
// apart (the mean of 390 and 10 is 400); not reduced.
inline double MediaAzimutes(double a, double b) {
  double m = (a + b) / 2.0;
  if (std::fabs(a - b) > 200.0) m += 200.0;
  return m;
}

// One step into [0, 400): 400 added below 0, else subtracted at 400 or more (850 gives
// 450). A value so little below 0 that adding 400 rounds to 400 gives 0.
inline double UnPasoEnVuelta(double a) {
  if (a < 0.0) {
    a += 400.0;
    return a < 400.0 ? a : 0.0;
  }
  if (a >= 400.0) return a - 400.0;
  return a;
}

// The text into a buffer of `tamano` bytes, cut to what fits (a null text as empty).
inline void CopiarAcotado(char* destino, std::size_t tamano, const char* origen) {
  const std::size_t largo = origen ? strnlen(origen, tamano - 1) : 0;
  std::memmove(destino, origen ? origen : "", largo);
  destino[largo] = '\0';
}

}  // namespace legado
