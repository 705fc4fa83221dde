// The code symbology of a points file as the project drawing asks for it: n points with
// one to three codes each over a symbology file of 40 entries and a code database of 40
// codes, every point given its symbol, font and layer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/SimbologiaCodigos.h"
#include "tests/support/build_paths.h"

namespace {

constexpr const char* kCodigos = "\\obra\\obra.bdc";

bool Preparar() {
  static bool listo = [] {
    bench::PrepararDispositivo("orvzq_bench_simbologia", false);
    platform::SetProgramFolderNative(testsupport::BinDir());
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::filesystem::create_directories(platform::NativePath("\\obra"));
    std::strcpy(g_RutaConfiguracion, "\\obra\\config.ini");
    if (!CrearConfiguracionDefecto()) return false;
    std::string base, simbologia;
    for (int i = 0; i < 40; ++i) {
      char linea[128];
      std::snprintf(linea, sizeof linea, "C%02d\t%3d\tP\tCAPA%02d\t  1\t\t0.000\n", i, i, i % 7);
      base += linea;
      std::snprintf(linea, sizeof linea, "C%02d, %c, Simbolos\n", i, 'A' + i % 26);
      simbologia += linea;
    }
    return platform::ReplaceFileContents(kCodigos, base) &&
           platform::ReplaceFileContents("\\obra\\obra.smb", simbologia);
  }();
  return listo;
}

void BM_SimbologiaPuntos(benchmark::State& estado) {
  if (!Preparar()) {
    estado.SkipWithError("no device");
    return;
  }
  const int n = static_cast<int>(estado.range(0));
  CVectorBloques<RegPunto> puntos(128);
  for (int i = 0; i < n; ++i) {
    RegPunto p{};
    std::snprintf(p.nombre, sizeof p.nombre, "%d", i + 1);
    std::snprintf(p.codigo, sizeof p.codigo, "C%02d,X%d,C%02d I", i % 40, i % 3, (i * 7) % 40);
    puntos.Anadir(p);
  }
  CVectorBloques<RegTextoCodigo> capas;
  for (auto _ : estado) {
    AsignarSimbologiaPuntos(&puntos, kCodigos, &capas);
    benchmark::DoNotOptimize(capas.ObtenerNumElementos());
  }
  estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(BM_SimbologiaPuntos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
