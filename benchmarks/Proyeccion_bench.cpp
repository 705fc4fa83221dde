// One million UTM conversions each way, spread over a zone (International
// 1909, zone 30): after the first call of a direction only the series run. Where PROJ is
// installed (libproj-dev), the same conversions through PROJ run beside ours as the
// yardstick; without it only our figures are printed.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geodesy/Proyeccion.h"

#ifdef ORVZQ_BENCH_PROJ
#include <proj.h>
#endif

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

#ifdef ORVZQ_BENCH_PROJ
constexpr double kRadianesPorGrado = 3.14159265358979323846 / 180.0;

// PROJ's UTM (its exact transverse Mercator) on the same ellipsoid and zone, point by point.
PJ* ProjUtm30() {
  static PJ* p = proj_create(PJ_DEFAULT_CTX, "+proj=utm +zone=30 +ellps=intl");
  return p;
}

void BM_ProjGeograficasAUtm(benchmark::State& state) {
  PJ* p = ProjUtm30();
  if (!p) {
    state.SkipWithError("PROJ cannot make the projection");
    return;
  }
  const std::vector<Par> puntos = Geograficas();
  for (auto _ : state) {
    for (int i = 0; i < kConversiones; ++i) {
      const Par& g = puntos[i % kPuntos];
      const PJ_COORD c =
          proj_trans(p, PJ_FWD, proj_coord(g.a * kRadianesPorGrado, g.b * kRadianesPorGrado, 0, 0));
      benchmark::DoNotOptimize(c.xy.x);
      benchmark::DoNotOptimize(c.xy.y);
    }
  }
  state.SetItemsProcessed(state.iterations() * kConversiones);
}
BENCHMARK(BM_ProjGeograficasAUtm)->Unit(benchmark::kMillisecond);

void BM_ProjUtmAGeograficas(benchmark::State& state) {
  PJ* p = ProjUtm30();
  if (!p) {
    state.SkipWithError("PROJ cannot make the projection");
    return;
  }
  const std::vector<Par> puntos = Utm();
  for (auto _ : state) {
    for (int i = 0; i < kConversiones; ++i) {
      const Par& u = puntos[i % kPuntos];
      const PJ_COORD c = proj_trans(p, PJ_INV, proj_coord(u.a, u.b, 0, 0));
      benchmark::DoNotOptimize(c.lp.lam);
      benchmark::DoNotOptimize(c.lp.phi);
    }
  }
  state.SetItemsProcessed(state.iterations() * kConversiones);
}
BENCHMARK(BM_ProjUtmAGeograficas)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
