// Height at a chainage and offset of road models of 100, 1,000 and 10,000 sections of 20
// points each (the largest 200,000 points, a 200 km road with a section every 20 m):
// queries at random sections and at random chainages between two sections, offsets
// within the platform. The queries find their sections by binary search, so a query's
// time should hardly grow with the model (what growth remains is the larger model's
// memory falling out of the caches); items_per_second is the number of queries a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "roadmodel/SeccionesCarretera.h"

namespace {

constexpr double kIntervalo = 20.0;  // metres between sections
constexpr int kPuntosSeccion = 20;   // offsets -10 to +9 m, one a metre
constexpr int kConsultas = 4096;     // queries drawn once per model and size

CSeccionesCarretera& ModeloDe(int secciones) {
  static std::vector<std::pair<int, CSeccionesCarretera*>> cache;
  for (auto& [n, m] : cache) {
    if (n == secciones) return *m;
  }
  auto* m = new CSeccionesCarretera;
  for (int s = 0; s < secciones; ++s) {
    for (int k = 0; k < kPuntosSeccion; ++k) {
      RegPuntoSeccion p{};
      p.pk = s * kIntervalo;
      p.desplazamiento = k - 10.0;
      p.X = 500000.0 + p.pk;
      p.Y = 4400000.0 - p.desplazamiento;
      // A crowned platform over a rolling grade line.
      p.cota = 100.0 + 0.01 * p.pk -
               0.02 * (p.desplazamiento < 0 ? -p.desplazamiento : p.desplazamiento);
      std::snprintf(p.codigo, sizeof p.codigo, "P%d", k);
      m->puntos.Anadir(p);
    }
  }
  cache.emplace_back(secciones, m);
  return *m;
}

// kConsultas (chainage, offset) pairs: at a section, or `entre` metres after one.
std::vector<std::pair<double, double>> Consultas(int secciones, double entre) {
  std::mt19937 azar(29);
  std::uniform_int_distribution<int> seccion(0, secciones - 2);
  std::uniform_real_distribution<double> desplazamiento(-8.5, 8.5);
  std::vector<std::pair<double, double>> consultas;
  for (int i = 0; i < kConsultas; ++i) {
    consultas.emplace_back(seccion(azar) * kIntervalo + entre, desplazamiento(azar));
  }
  return consultas;
}

void Medir(benchmark::State& state, double entre) {
  const int secciones = static_cast<int>(state.range(0));
  const CSeccionesCarretera& modelo = ModeloDe(secciones);
  const auto consultas = Consultas(secciones, entre);
  char corto[TAM_TEXTO_CARRETERA], largo[TAM_TEXTO_CARRETERA];
  size_t k = 0;
  int fallos = 0;
  for (auto _ : state) {
    double cota;
    int interpolado;
    const auto& [pk, d] = consultas[k];
    if (modelo.CotaEnPkDesplazamientoInterpolada(&cota, pk, d, &interpolado, corto, largo) != 1) {
      ++fallos;
    }
    benchmark::DoNotOptimize(cota);
    if (++k == consultas.size()) k = 0;
  }
  if (fallos) state.SkipWithError("a query failed");
  state.SetItemsProcessed(state.iterations());
  state.counters["puntos"] = secciones * kPuntosSeccion;
}

void BM_CotaEnSeccion(benchmark::State& state) {
  Medir(state, 0.0);
}
BENCHMARK(BM_CotaEnSeccion)->Arg(100)->Arg(1000)->Arg(10000);

void BM_CotaEntreSecciones(benchmark::State& state) {
  Medir(state, 7.3);
}
BENCHMARK(BM_CotaEntreSecciones)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
