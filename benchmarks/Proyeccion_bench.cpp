// One million UTM conversions each way, spread over a zone (International
// 1909, zone 30): after the first call of a direction only the series run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geodesy/Proyeccion.h"

namespace {

constexpr int kConversiones = 1000000;
constexpr int kPuntos = 4096;

struct Par {
  double a, b;
};

// Longitude and latitude (degrees) across the zone and its edges.
std::vector<Par> Geograficas() {
  std::mt19937 azar(15);
  std::uniform_real_distribution<double> lon(-6.0, 0.0), lat(-60.0, 70.0);
  std::vector<Par> p(kPuntos);
  for (Par& x : p) x = {lon(azar), lat(azar)};
  return p;
}

// Easting and northing (metres) of zone 30.
std::vector<Par> Utm() {
  std::mt19937 azar(30);
  std::uniform_real_distribution<double> x(200000.0, 800000.0), y(100000.0, 7800000.0);
  std::vector<Par> p(kPuntos);
  for (Par& v : p) v = {x(azar), y(azar)};
  return p;
}

void BM_GeograficasAUtm(benchmark::State& state) {
  const std::vector<Par> puntos = Geograficas();
  double x, y, k, c;
  for (auto _ : state) {
    for (int i = 0; i < kConversiones; ++i) {
      const Par& p = puntos[i % kPuntos];
      ConvertirGeograficasAUtm(p.a, p.b, 30, ESFEROIDE_INTERNACIONAL_1909, &x, &y, &k, &c);
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(y);
    }
  }
  state.SetItemsProcessed(state.iterations() * kConversiones);
}
BENCHMARK(BM_GeograficasAUtm)->Unit(benchmark::kMillisecond);

void BM_UtmAGeograficas(benchmark::State& state) {
  const std::vector<Par> puntos = Utm();
  double lon, lat, k, c;
  for (auto _ : state) {
    for (int i = 0; i < kConversiones; ++i) {
      const Par& p = puntos[i % kPuntos];
      ConvertirUtmAGeograficas(p.a, p.b, 30, ESFEROIDE_INTERNACIONAL_1909, &lon, &lat, &k, &c);
      benchmark::DoNotOptimize(lon);
      benchmark::DoNotOptimize(lat);
    }
  }
  state.SetItemsProcessed(state.iterations() * kConversiones);
}
BENCHMARK(BM_UtmAGeograficas)->Unit(benchmark::kMillisecond);

}  // namespace
