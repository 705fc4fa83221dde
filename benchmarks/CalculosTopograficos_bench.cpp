// Radiated points, stake-out directions and the point-in-polygon test on a polygon of
// 10,000 vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/GeometriaPlana.h"

namespace {

constexpr int kObservaciones = 1024;
constexpr int kVertices = 10000;

struct Observacion {
  double distancia, hz, cenital;
};

std::vector<Observacion> Observaciones() {
  std::mt19937 azar(7);
  std::uniform_real_distribution<double> d(2.0, 2000.0), hz(0.0, 400.0), v(60.0, 340.0);
  std::vector<Observacion> o(kObservaciones);
  for (Observacion& x : o) x = {d(azar), hz(azar), v(azar)};
  return o;
}

// With every correction on, as the heaviest case a set-up can ask for.
void BM_CalcularPuntoRadiado(benchmark::State& state) {
  RegConfiguracion c = g_Configuracion.Copia();
  c.correccionEsfericidad = 1;
  c.reduccionNivelMar = 1;
  c.conPrisma = 1;
  g_Configuracion.Fijar(c);
  const std::vector<Observacion> o = Observaciones();
  const RegPunto3D estacion{450123.456, 4470987.654, 712.3};
  int i = 0;
  for (auto _ : state) {
    const Observacion& x = o[i++ & (kObservaciones - 1)];
    RegPunto3D p;
    CalcularPuntoRadiado(&p, x.distancia, x.hz, x.cenital, estacion, 1.55, 1.8, 37.1234, 0.9996);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcularPuntoRadiado);

void BM_CalcularReplanteo(benchmark::State& state) {
  const std::vector<Observacion> o = Observaciones();
  const RegPunto3D estacion{450123.456, 4470987.654, 712.3};
  std::vector<RegPunto3D> dianas;
  for (const Observacion& x : o) {
    const double az = x.hz * std::numbers::pi / 200;
    dianas.push_back({estacion.X + x.distancia * std::sin(az),
                      estacion.Y + x.distancia * std::cos(az), estacion.Z + x.cenital - 200});
  }
  g_CorreccionOrientacion = 37.1234;
  g_AlturaInstrumento = 1.55;
  int i = 0;
  for (auto _ : state) {
    double distancia, hz, cenital;
    CalcularReplanteo(&distancia, &hz, &cenital, dianas[i++ & (kObservaciones - 1)], estacion,
                      0.9996);
    benchmark::DoNotOptimize(hz);
    benchmark::DoNotOptimize(cenital);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcularReplanteo);

// A closed outline of 10,000 vertices whose radius wanders between 60 and 140 m, so
// that vertical lines through the test points cross it many times.
void BM_PuntoEnPoligono10000(benchmark::State& state) {
  CVectorBloques<RegPunto3D> poligono;
  for (int i = 0; i < kVertices; ++i) {
    const double t = 2 * std::numbers::pi * i / kVertices;
    const double r = 100 + 40 * std::sin(37 * t);
    poligono.Anadir(RegPunto3D{1000 + r * std::cos(t), 2000 + r * std::sin(t), 0});
  }
  std::mt19937 azar(11);
  std::uniform_real_distribution<double> x(860, 1140), y(1860, 2140);
  std::vector<RegPunto3D> puntos(kObservaciones);
  for (RegPunto3D& p : puntos) p = {x(azar), y(azar), 0};
  int i = 0, dentro = 0;
  for (auto _ : state) {
    dentro += PuntoEnPoligono(poligono, &puntos[i++ & (kObservaciones - 1)]);
  }
  benchmark::DoNotOptimize(dentro);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PuntoEnPoligono10000);

}  // namespace
