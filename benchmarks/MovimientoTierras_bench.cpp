// The earthworks computations of road stake-out: the manual slope-control section built
// along alignments of 1, 10 and 100 km (five vertices every 5 m), and catch points taken
// on every section of sets of 1,000, 10,000 and 100,000 sections; the whole catch-point
// query of the top and toe screen (the edge and the slope of a side from the section set,
// then the catch point) for one measurement, on sets of 100, 1,000 and 10,000 sections; the
// slope-control check of one reading against the manual sections of 1, 10 and 100 km of
// straight alignment.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/RegistroElementoEje.h"
#include "roadstakeout/CabezasPies.h"
#include "roadstakeout/ControlTalud.h"
#include "tests/support/build_paths.h"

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

// One measurement of the top and toe screen: a chainage between two sections (so that the
// queries interpolate), the edge and the outer slope of the right side, the catch point.
void BM_CabezasPiesConsultas(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CConjuntoTransversales secciones;
  PrepararSeccionManual(&secciones, 0.0, 5.0 * (n - 1), 0, 100.0, nullptr, 0, 4.0, -1.5);
  char corto[TAM_TEXTO_TRANSVERSAL], largo[TAM_TEXTO_TRANSVERSAL];
  int i = 0;
  double hallados = 0.0;
  for (auto _ : state) {
    const double pk = 5.0 * (i++ % (n - 1)) + 2.5;
    double altura = 0, cota = 0, borde = 0, talud = 0;
    int interpolado = 0;
    RegPunto3D corte{};
    if (secciones.BordeEnPk(&altura, &cota, &borde, pk, LADO_DERECHO, &interpolado, corto, largo) &&
        secciones.TaludEnPk(&talud, pk, LADO_DERECHO, &interpolado, corto, largo) &&
        CortarTaludConCota(LADO_DERECHO, borde, cota, talud / 100.0, cota - 1.5, &corte)) {
      hallados += 1.0;
    }
    benchmark::DoNotOptimize(corte);
  }
  state.SetItemsProcessed(state.iterations());
  // The share of measurements that found their catch point (all of them here).
  state.counters["hallados"] = hallados / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CabezasPiesConsultas)->Arg(100)->Arg(1000)->Arg(10000);

// The check of a reading 8 m right of the axis halfway along, 1 m below the platform: its
// chainage on the alignment, the segment of its section that reaches its height and the
// reference elevation there.
// The check's texts come from the program's catalogues.
void PrepararCatalogos() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  const auto raiz = std::filesystem::temp_directory_path() / "orvzq-bench-movimiento-tierras";
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz.string());
  platform::SetProgramFolderNative(testsupport::BinDir());
  std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
}

void BM_ComprobarTalud(benchmark::State& state) {
  PrepararCatalogos();
  const double longitud = static_cast<double>(state.range(0));
  RegElementoEje eje[2] = {{TIPO_REGISTRO_RECTA, 0.0, 0.0, 0.0, 0, 100.0, 0, 0, 0},
                           {TIPO_REGISTRO_RECTA, longitud, longitud, 0.0, 0, 100.0, 0, 0, 0}};
  CConjuntoTransversales secciones;
  PrepararSeccionManual(&secciones, 0.0, longitud, 0, 100.0, nullptr, 0, 6.0, -1.5);
  RegDatosControlTalud d;
  d.eje = eje;
  d.numEje = 2;
  d.secciones = &secciones;
  d.toleranciaDesplazamiento = 0.01;
  const RegPunto3D estacion{longitud / 2.0 - 50.0, 20.0, 100.0};
  const RegPunto3D medido{longitud / 2.0 + 2.5, -8.0, 99.0};
  int comprobadas = 0;
  for (auto _ : state) {
    RegControlTalud r;
    comprobadas += ComprobarTalud(estacion, medido, d, &r);
    benchmark::DoNotOptimize(r.desplazamientoDiseno);
  }
  state.counters["comprobadas"] = comprobadas > 0;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComprobarTalud)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
