// The point at a distance along an arc, which the chainage computations call at every
// step, with the tangent azimuth there and the test of a point on the arc; arcs of both
// turning senses in survey coordinates.
#include <benchmark/benchmark.h>

#include "alignment/Arco.h"

namespace {

constexpr int kPuntos = 1000;

// An arc of 500 m radius and 180 m from a record: positive record radius turns right.
CArco Curva(double radioRegistro) {
  return CArco(RegElementoEjeEdicion{0.0, TIPO_REGISTRO_ARCO, 450123.456, 4470987.654, 0.0, 37.5,
                                     radioRegistro, 0.0, 180.0});
}

void PuntoEnDistancia(benchmark::State& state, double radioRegistro) {
  const CArco a = Curva(radioRegistro);
  const double paso = a.ObtenerLongitud() / kPuntos;
  int i = 0;
  RegPunto3D p;
  for (auto _ : state) {
    a.PuntoEnDistancia(paso * i, &p);
    benchmark::DoNotOptimize(p);
    if (++i == kPuntos) i = 0;
  }
}

void BM_PuntoEnDistanciaDerecha(benchmark::State& state) {
  PuntoEnDistancia(state, 500.0);
}
void BM_PuntoEnDistanciaIzquierda(benchmark::State& state) {
  PuntoEnDistancia(state, -500.0);
}

void BM_AzimutEnDistancia(benchmark::State& state) {
  const CArco a = Curva(500.0);
  const double paso = a.ObtenerLongitud() / kPuntos;
  int i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.AzimutEnDistancia(paso * i));
    if (++i == kPuntos) i = 1;
  }
}

void BM_ContienePunto(benchmark::State& state) {
  const CArco a = Curva(-500.0);
  RegPunto3D puntos[kPuntos];
  for (int k = 0; k < kPuntos; ++k)
    a.PuntoEnDistancia(a.ObtenerLongitud() * k / kPuntos, &puntos[k]);
  int i = 0;
  double d = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.ContienePunto(&puntos[i], 0.0001, &d));
    benchmark::DoNotOptimize(d);
    if (++i == kPuntos) i = 0;
  }
}

}  // namespace

BENCHMARK(BM_PuntoEnDistanciaDerecha);
BENCHMARK(BM_PuntoEnDistanciaIzquierda);
BENCHMARK(BM_AzimutEnDistancia);
BENCHMARK(BM_ContienePunto);
