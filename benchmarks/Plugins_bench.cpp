// The plug-ins on large files, loaded and called as the program calls them (LoadLibrary
// by ".dll" name from the program folder, one call, FreeLibrary): the Txt export with
// commas, and the Mapex export and import, of 1,000 to 100,000 points; the InRoads
// cross-section report and the Clip TRV file of 2,000 to 200,000 lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "platform/base/settings.h"
#include "tests/support/build_paths.h"

namespace {

using Entrada = int (*)(const char*, const char*);

// A device root of its own in the temporary folder, and the build's program folder.
void PrepararDispositivo() {
  static bool hecho = false;
  if (hecho) return;
  const std::string raiz =
      (std::filesystem::temp_directory_path() / "orvzq-bench-plugins").string();
  std::filesystem::create_directories(raiz + "/obra");
  platform::SetProgramFolderNative(testsupport::BinDir());
  platform::SetSetting("DeviceRoot", raiz);
  hecho = true;
}

// A points file of n points as the program writes it.
void EscribirPuntos(int n) {
  std::string texto;
  char linea[160];
  for (int i = 0; i < n; ++i) {
    std::snprintf(linea, sizeof linea, "%d %0.3lf %0.3lf %0.3lf %s\t%s\n", i % 99999 + 1,
                  500000.0 + i * 0.731, 4400000.0 + i * 0.377, 100.0 + (i % 1000) * 0.013,
                  i % 3 ? "BORDE,ARQ 2" : "EJE", i % 2 ? "muro" : "");
    texto += linea;
  }
  platform::ReplaceFileContents("\\obra\\bench.pun", texto);
}

// An InRoads cross-section report of n lines: sections of 10 points from -9 to 9 m, so
// that each crosses the axis (an axis point is added between -1 and 1), with codes.
void EscribirSeccionesInroads(int n) {
  std::string texto;
  char linea[160];
  for (int i = 0; i < n; ++i) {
    const int seccion = i / 10;
    const int punto = i % 10;
    std::snprintf(linea, sizeof linea, "%d+%07.3f  %7.3f  %8.3f  %s\n", seccion / 50,
                  (seccion % 50) * 20.0, -9.0 + 2.0 * punto, 100.0 + 0.01 * seccion - 0.02 * punto,
                  punto % 3 ? "BORDE ARCEN" : "");
    texto += linea;
  }
  platform::ReplaceFileContents("\\obra\\bench_secciones.txt", texto);
}

// A Clip TRV file of about n lines: its two title lines, then sections of a header and
// 10 points, two of them at the axis (merged into one) and commas in every fifth section.
void EscribirTrv(int n) {
  std::string texto = "*TRV  bench\nversion 3\n";
  char linea[160];
  for (int i = 2, seccion = 0; i < n; ++seccion) {
    const char* sep = seccion % 5 ? " " : ",";
    std::snprintf(linea, sizeof linea, "%0.3f%s10\n", seccion * 20.0, sep);
    texto += linea;
    ++i;
    for (int punto = 0; punto < 10 && i < n; ++punto, ++i) {
      // -10, -8, ... 0, 0, 2, 4, 6: two points at the axis, at one height.
      const double d = punto < 6 ? -10.0 + 2.0 * punto : 2.0 * (punto - 6);
      std::snprintf(linea, sizeof linea, "%0.3f%s%0.3f%sP%d\n", d, sep, 100.0 - 0.02 * std::fabs(d),
                    sep, punto);
      texto += linea;
    }
  }
  platform::ReplaceFileContents("\\obra\\bench.trv", texto);
}

int Llamar(const char* libreria, const char* entrada, const char* origen, const char* destino) {
  HMODULE modulo = LoadLibrary(libreria);
  auto f = reinterpret_cast<Entrada>(GetProcAddress(modulo, entrada));
  const int resultado = f ? f(origen, destino) : 0;
  FreeLibrary(modulo);
  return resultado;
}

void Convertir(benchmark::State& state, const char* libreria, const char* entrada,
               const char* origen, const char* destino, void (*escribir)(int) = EscribirPuntos) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  escribir(n);
  if (std::string(origen).find(".shp") != std::string::npos &&
      !Llamar("Mapex.dll", "ExportarPuntosToMapex", "\\obra\\bench.pun", origen))
    state.SkipWithError("no shapefile to import");
  for (auto _ : state) {
    if (Llamar(libreria, entrada, origen, destino) != 1) state.SkipWithError("conversion failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_TxtExportarComas(benchmark::State& state) {
  Convertir(state, "Txt.dll", "ExportaPuntosConComas", "\\obra\\bench.pun", "\\obra\\bench.csv");
}
void BM_MapexExportar(benchmark::State& state) {
  Convertir(state, "Mapex.dll", "ExportarPuntosToMapex", "\\obra\\bench.pun", "\\obra\\salida.shp");
}
void BM_MapexImportar(benchmark::State& state) {
  Convertir(state, "Mapex.dll", "ImportarPuntosDeMapex", "\\obra\\entrada.shp",
            "\\obra\\importados.pun");
}

void BM_InroadsSecciones(benchmark::State& state) {
  Convertir(state, "Inroads.dll", "ImportarTraDeInroads", "\\obra\\bench_secciones.txt",
            "\\obra\\secciones.tra", EscribirSeccionesInroads);
}
void BM_ClipTrv(benchmark::State& state) {
  Convertir(state, "Clip.dll", "ImportarTraDeClipTRV", "\\obra\\bench.trv", "\\obra\\trv.tra",
            EscribirTrv);
}

BENCHMARK(BM_TxtExportarComas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapexExportar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapexImportar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InroadsSecciones)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipTrv)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
