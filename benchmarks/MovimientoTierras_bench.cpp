// The earthworks computations of road stake-out: the manual slope-control section built
// along alignments of 1, 10 and 100 km (five vertices every 5 m), and catch points taken
// on every section of sets of 1,000, 10,000 and 100,000 sections.
#include <benchmark/benchmark.h>

#include "roadstakeout/CabezasPies.h"
#include "roadstakeout/ControlTalud.h"

namespace {

void BM_SeccionManual(benchmark::State& state) {
  const double longitud = static_cast<double>(state.range(0));
  CConjuntoTransversales secciones;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PrepararSeccionManual(&secciones, 0.0, longitud, 0, 100.0, nullptr, 0, 4.0, -1.5));
  }
  state.counters["vertices"] = secciones.vertices.ObtenerNumElementos();
}
BENCHMARK(BM_SeccionManual)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One catch point per section, from its right edge along its outer segment, with a
// measured height 1.5 m below the edge.
void BM_CabezasPies(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CConjuntoTransversales secciones;
  PrepararSeccionManual(&secciones, 0.0, 5.0 * (n - 1), 0, 100.0, nullptr, 0, 4.0, -1.5);
  for (auto _ : state) {
    int hallados = 0;
    for (int i = 0; i < n; ++i) {
      const RegPuntoTransversal* borde = secciones.vertices.ObtenerElemento(5 * i + 3);
      const RegPuntoTransversal* fin = secciones.vertices.ObtenerElemento(5 * i + 4);
      const double talud =
          (fin->cota - borde->cota) / (fin->desplazamiento - borde->desplazamiento);
      RegPunto3D corte;
      hallados += CortarTaludConCota(LADO_DERECHO, borde->desplazamiento, borde->cota, talud,
                                     borde->cota - 1.5, &corte);
    }
    benchmark::DoNotOptimize(hallados);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CabezasPies)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
