// A long alignment made up for tests and benchmarks: runs of straight, clothoid, arc,
// clothoid with random lengths and radii, turning right and left in turn, its records chained with
// the element computations themselves (so that each record starts where the element before it
// ends), and random points near it.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/GeometriaClotoide.h"
#include "project/RegistroElementoEje.h"

namespace sintetico {

// One element to chain: type, length, parameter and the record's radius.
struct Tramo {
  int tipo;
  double largo, parametro, radio;
};

// The records of the elements chained from (x0, y0) with azimuth az0 at chainage pk0,
// each starting where the one before it ends, with the end record; lengths filled.
inline std::vector<RegElementoEje> Encadenar(const std::vector<Tramo>& tramos, double x0, double y0,
                                             double az0, double pk0 = 0.0) {
  std::vector<RegElementoEje> r;
  RegElementoEje actual{TIPO_REGISTRO_RECTA, pk0, x0, y0, 0.0, az0, 0.0, 0.0, 0.0};
  for (const Tramo& t : tramos) {
    actual.tipo = t.tipo;
    actual.parametro = t.parametro;
    actual.radio = t.radio;
    actual.longitud = t.largo;
    r.push_back(actual);
    RegElementoEje fin{TIPO_REGISTRO_RECTA, actual.pk + t.largo, 0, 0, 0, 0, 0, 0, 0};
    r.push_back(fin);
    const int i = static_cast<int>(r.size()) - 2;
    RegPunto3D p{};
    double az = 0, rad = 0;
    switch (t.tipo) {
      case TIPO_REGISTRO_RECTA:
        CalcularPuntoEnRecta(&r[i], fin.pk, &p, &az, &rad);
        break;
      case TIPO_REGISTRO_ARCO:
        CalcularPuntoEnArco(&r[i], fin.pk, &p, &az, &rad);
        break;
      default:
        CalcularPuntoEnClotoide(r.data(), i, fin.pk, &p, 0.0, &az, &rad);
        break;
    }
    r.pop_back();
    actual = RegElementoEje{TIPO_REGISTRO_RECTA, fin.pk, p.X, p.Y, 0.0, az, 0.0, 0.0, 0.0};
  }
  r.push_back(actual);
  return r;
}

// An alignment of at least `elementos` elements starting at (x0, y0). Without
// alternarSentido each curve turns either way at random: the alignment wanders and
// crosses and passes near itself again and again.
inline std::vector<RegElementoEje> GenerarEje(int elementos, unsigned semilla, double x0 = 10000.0,
                                              double y0 = 20000.0, bool alternarSentido = true) {
  std::mt19937 azar(semilla);
  auto U = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
  const double az0 = U(0, 400);
  std::vector<Tramo> tramos;
  // Curves turn right and left in turn, as a road keeps its general direction.
  double sentido = 1;
  while (static_cast<int>(tramos.size()) < elementos) {
    tramos.push_back(Tramo{TIPO_REGISTRO_RECTA, U(80, 400), 0, 0});
    sentido = alternarSentido ? -sentido : (U(0, 1) < 0.5 ? -1 : 1);
    const double radio = U(150, 800) * sentido;
    const double a = U(80, 200);
    const double lc = a * a / std::fabs(radio);
    tramos.push_back(Tramo{TIPO_REGISTRO_CLOTOIDE, lc, a, radio});
    // Arcs turn through at most 2 radians: the projection needs less than half a turn.
    tramos.push_back(Tramo{TIPO_REGISTRO_ARCO, U(0.1, 2.0) * std::fabs(radio), 0, radio});
    tramos.push_back(Tramo{TIPO_REGISTRO_CLOTOIDE, lc, a, 0});
  }
  return Encadenar(tramos, x0, y0, az0);
}

// A point at a random chainage and offset of at most maxDesplazamiento.
struct PuntoCercano {
  double pk, d;
  RegPunto3D p;
};

inline std::vector<PuntoCercano> PuntosCercanos(std::vector<RegElementoEje>& eje, int cuantos,
                                                double maxDesplazamiento, unsigned semilla) {
  std::mt19937 azar(semilla);
  std::uniform_real_distribution<double> pk(eje.front().pk, eje.back().pk);
  std::uniform_real_distribution<double> d(-maxDesplazamiento, maxDesplazamiento);
  std::vector<PuntoCercano> v;
  v.reserve(cuantos);
  while (static_cast<int>(v.size()) < cuantos) {
    PuntoCercano c{pk(azar), d(azar), {}};
    double az, radio;
    if (CalcularPuntoEnPk(static_cast<int>(eje.size()), eje.data(), c.pk, c.d, &c.p, &az, &radio))
      v.push_back(c);
  }
  return v;
}

}  // namespace sintetico
