// The cross-section survey's moves in cross-section files of 500, 1,000 and 5,000 sections
// of 10 vertices each (the largest 50,000 lines, 100 km of road with a section every
// 20 m): entering a section reads it through the file's index (one seek, whatever the
// file's size, after a scan of the index entries), and leaving a changed section
// replaces it in the file, which rewrites the file and its index. items_per_second is the
// number of moves a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "collection/SeccionesPerfilTransversal.h"
#include "platform/base/files.h"
#include "roadmodel/ConjuntoTransversales.h"

namespace {

constexpr double kIntervalo = 20.0;  // metres between sections
constexpr int kVertices = 10;        // offsets -9 to +9 m, every 2 m

// The file of that many sections, written once per size.
std::string Fichero(int secciones) {
  bench::PrepararDispositivo("orvzq_bench_perfil_transversal", false);
  const std::string ruta = "\\secciones" + std::to_string(secciones) + ".tra";
  std::string texto;
  char linea[128];
  for (int s = 0; s < secciones; ++s) {
    for (int k = 0; k < kVertices; ++k) {
      std::snprintf(linea, sizeof linea, "%8.3lf %8.3lf %8.3lf T%d\n", s * kIntervalo,
                    2.0 * k - 9.0, 100.0 + 0.01 * s, k);
      texto += linea;
    }
  }
  platform::ReplaceFileContents(ruta.c_str(), texto);
  return ruta;
}

void BM_EntrarSeccion(benchmark::State& state) {
  const int secciones = static_cast<int>(state.range(0));
  const std::string ruta = Fichero(secciones);
  CConjuntoTransversales conjunto;
  if (!conjunto.CrearIndice(ruta.c_str())) {
    state.SkipWithError("index");
    return;
  }
  std::mt19937 azar(7);
  std::uniform_int_distribution<int> seccion(0, secciones - 1);
  CVectorBloques<RegPuntoTransversal> vertices(128);
  for (auto _ : state) {
    vertices.Vaciar();
    benchmark::DoNotOptimize(
        LeerSeccionPerfil(&conjunto, ruta.c_str(), seccion(azar) * kIntervalo, &vertices));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GrabarSeccion(benchmark::State& state) {
  const int secciones = static_cast<int>(state.range(0));
  const std::string ruta = Fichero(secciones);
  CConjuntoTransversales conjunto;
  std::mt19937 azar(11);
  std::uniform_int_distribution<int> seccion(0, secciones - 1);
  int medida = 0;
  for (auto _ : state) {
    // A section surveyed anew: three vertices in place of the ten.
    const double pk = seccion(azar) * kIntervalo;
    CVectorBloques<RegPuntoTransversal> nuevos(128);
    for (int k = 0; k < 3; ++k) {
      RegPuntoTransversal v{};
      v.pk = pk;
      v.desplazamiento = 5.0 * k - 5.0;
      v.cota = 100.0 + 0.001 * (++medida % 100);
      nuevos.Anadir(v);
    }
    if (!conjunto.ReemplazarSeccion(nuevos, pk, ruta.c_str())) {
      state.SkipWithError("replace");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EntrarSeccion)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabarSeccion)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
