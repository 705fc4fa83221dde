// The point at a distance along a clothoid: the element object (entry, exit and
// between-radii spirals) and the point at a chainage of an alignment's records, which
// the chainage computations and the point-to-chainage search call at every step.
#include <benchmark/benchmark.h>

#include <vector>

#include "alignment/Clotoide.h"
#include "alignment/GeometriaClotoide.h"

namespace {

constexpr int kPuntos = 1000;

// A clothoid of A = 300 and 180 m: from a straight, to a straight, or between 900 and
// 500 m radii (the last 100 m of the spiral are not the same piece, but it does not
// matter here).
CClotoide Espiral(double ri, double rf) {
  CClotoide c;
  c.Definir(RegPunto3D{450000.0, 4470000.0, 0.0}, 37.5, ri, rf, 300.0);
  return c;
}

void PuntoEnDistancia(benchmark::State& state, double ri, double rf) {
  const CClotoide c = Espiral(ri, rf);
  const double paso = c.ObtenerLongitud() / kPuntos;
  int i = 0;
  RegPunto3D p;
  for (auto _ : state) {
    c.PuntoEnDistancia(paso * i, &p);
    benchmark::DoNotOptimize(p);
    if (++i == kPuntos) i = 0;
  }
}

void BM_PuntoEnDistanciaEntrada(benchmark::State& state) {
  PuntoEnDistancia(state, 0.0, 500.0);
}
void BM_PuntoEnDistanciaSalida(benchmark::State& state) {
  PuntoEnDistancia(state, -500.0, 0.0);
}
void BM_PuntoEnDistanciaEntreRadios(benchmark::State& state) {
  PuntoEnDistancia(state, 900.0, 500.0);
}

void BM_AzimutEnDistancia(benchmark::State& state) {
  const CClotoide c = Espiral(-500.0, 0.0);
  const double paso = c.ObtenerLongitud() / kPuntos;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.AzimutEnDistancia(paso * i));
    if (++i == kPuntos) i = 0;
  }
}

// Straight, entry spiral of 180 m into an arc of 500 m, as records.
void BM_CalcularPuntoEnClotoide(benchmark::State& state) {
  const std::vector<RegElementoEje> r = {
      {TIPO_REGISTRO_RECTA, 0.0, 450000.0, 4470000.0, 0.0, 37.5, 0.0, 0.0, 1000.0},
      {TIPO_REGISTRO_CLOTOIDE, 1000.0, 450600.0, 4470800.0, 0.0, 37.5, 300.0, 500.0, 180.0},
      {TIPO_REGISTRO_ARCO, 1180.0, 450700.0, 4470950.0, 0.0, 49.0, 0.0, 500.0, 0.0}};
  const double paso = 180.0 / kPuntos;
  int i = 0;
  RegPunto3D p{};
  double azimut, radio;
  for (auto _ : state) {
    CalcularPuntoEnClotoide(r.data(), 1, 1000.0 + paso * i, &p, 2.5, &azimut, &radio);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(azimut);
    if (++i == kPuntos) i = 0;
  }
}

}  // namespace

BENCHMARK(BM_PuntoEnDistanciaEntrada);
BENCHMARK(BM_PuntoEnDistanciaSalida);
BENCHMARK(BM_PuntoEnDistanciaEntreRadios);
BENCHMARK(BM_AzimutEnDistancia);
BENCHMARK(BM_CalcularPuntoEnClotoide);
