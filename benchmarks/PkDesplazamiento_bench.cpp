// Chainage and offset of random points near a long alignment: one million points within
// 50 m of alignments of 100, 1,000 and 10,000 elements. The time a point must not grow
// with the number of elements. For comparison, the same points answered by trying every
// element near them (the search without its index), and the chainage-to-point direction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/PkDesplazamiento.h"
#include "tests/alignment/EjeSintetico.h"

namespace {

constexpr int kPuntos = 1000000;

struct Datos {
  std::vector<RegElementoEje> eje;
  std::vector<sintetico::PuntoCercano> puntos;
};

Datos& DatosPara(int elementos) {
  static std::vector<std::pair<int, Datos*>> cache;
  for (auto& [n, d] : cache) {
    if (n == elementos) return *d;
  }
  auto* d = new Datos;
  d->eje = sintetico::GenerarEje(elementos, 42);
  d->puntos = sintetico::PuntosCercanos(d->eje, kPuntos, 50.0, 7);
  cache.emplace_back(elementos, d);
  return *d;
}

// Random points, each one far from the one before: the memory of the last foot does not
// help, only the index does.
void BM_CalcularPkDesplazamiento(benchmark::State& state) {
  Datos& d = DatosPara(static_cast<int>(state.range(0)));
  const int n = static_cast<int>(d.eje.size());
  size_t k = 0;
  int encontrados = 0;
  for (auto _ : state) {
    RegElementoEje r;
    double desplazamiento;
    encontrados += CalcularPkDesplazamiento(&d.puntos[k].p, n, d.eje.data(), &r, &desplazamiento, 0,
                                            0.0, 1, 1);
    benchmark::DoNotOptimize(r);
    if (++k == d.puntos.size()) k = 0;
  }
  state.counters["elementos"] = n - 1;
  state.counters["encontrados"] =
      benchmark::Counter(encontrados, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalcularPkDesplazamiento)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kPuntos);

// Points a surveyor walking along the alignment measures, 0.5 m apart.
void BM_CalcularPkDesplazamientoSeguidos(benchmark::State& state) {
  Datos& d = DatosPara(static_cast<int>(state.range(0)));
  const int n = static_cast<int>(d.eje.size());
  std::vector<RegPunto3D> camino;
  for (double c = d.eje.front().pk; c < d.eje.back().pk && camino.size() < 200000; c += 0.5) {
    RegPunto3D p;
    double az, radio;
    if (CalcularPuntoEnPk(n, d.eje.data(), c, 3.7, &p, &az, &radio)) camino.push_back(p);
  }
  size_t k = 0;
  for (auto _ : state) {
    RegElementoEje r;
    double desplazamiento;
    CalcularPkDesplazamiento(&camino[k], n, d.eje.data(), &r, &desplazamiento, 0, 0.0, 1, 1);
    benchmark::DoNotOptimize(r);
    if (++k == camino.size()) k = 0;
  }
}
BENCHMARK(BM_CalcularPkDesplazamientoSeguidos)->Arg(1000)->Iterations(kPuntos);

// Every element beside a record within the search radius projected: what each point
// costs without the index.
void BM_ProyectarCadaElementoCercano(benchmark::State& state) {
  Datos& d = DatosPara(static_cast<int>(state.range(0)));
  const int n = static_cast<int>(d.eje.size());
  const double v = CalcularRadioBusquedaEje(n, d.eje.data());
  size_t k = 0;
  for (auto _ : state) {
    const RegPunto3D& p = d.puntos[k].p;
    double mejor = 1e8;
    for (int i = 0; i + 1 < n; ++i) {
      if (std::hypot(d.eje[i].x - p.X, d.eje[i].y - p.Y) >= v &&
          std::hypot(d.eje[i + 1].x - p.X, d.eje[i + 1].y - p.Y) >= v)
        continue;
      RegElementoEje r;
      double o;
      int ok = 0;
      switch (d.eje[i].tipo) {
        case TIPO_REGISTRO_RECTA:
          ok = ProyectarPuntoSobreRectaEje(&p, d.eje.data(), i, &r, &o, TOLERANCIA_PROYECCION_EJE);
          break;
        case TIPO_REGISTRO_ARCO:
          ok = ProyectarPuntoSobreArcoEje(&p, d.eje.data(), i, &r, &o, TOLERANCIA_PROYECCION_EJE);
          break;
        default:
          ok = ProyectarPuntoSobreClotoideEje(&p, d.eje.data(), i, &r, &o,
                                              TOLERANCIA_PROYECCION_EJE);
      }
      if (ok && std::fabs(o) < mejor) mejor = std::fabs(o);
    }
    benchmark::DoNotOptimize(mejor);
    if (++k == d.puntos.size()) k = 0;
  }
}
BENCHMARK(BM_ProyectarCadaElementoCercano)->Arg(1000)->Iterations(20000);

void BM_CalcularPuntoEnPk(benchmark::State& state) {
  Datos& d = DatosPara(static_cast<int>(state.range(0)));
  const int n = static_cast<int>(d.eje.size());
  size_t k = 0;
  for (auto _ : state) {
    RegPunto3D p;
    double az, radio;
    CalcularPuntoEnPk(n, d.eje.data(), d.puntos[k].pk, d.puntos[k].d, &p, &az, &radio);
    benchmark::DoNotOptimize(p);
    if (++k == d.puntos.size()) k = 0;
  }
}
BENCHMARK(BM_CalcularPuntoEnPk)->Arg(1000)->Iterations(kPuntos);

}  // namespace
