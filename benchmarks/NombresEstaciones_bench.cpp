// The names of stations and bases of a job (the list the orientation and base readings
// screens offer): n set-ups of distinct stations with an observation to a distinct base
// each in the field book, and the n bases in the bases file again (another letter case)
// with n more of their own; 3n names. Sizes 1,000, 10,000 and 30,000 set-ups.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/Rutas.h"
#include "core/VectorBloques.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/ListasLecturas.h"
#include "project/RegistrosPuntos.h"
#include "tests/support/build_paths.h"

namespace {

void PrepararObra(int n) {
  static bool preparado = false;
  if (!preparado) {
    std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-bench-nombres").string();
    std::filesystem::create_directories(raiz);
    platform::SetSetting("DeviceRoot", raiz);
    // The project file's markers come from the catalogues of the build's program folder.
    platform::SetProgramFolderNative(testsupport::BinDir());
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    preparado = true;
  }
  const std::string carpeta = "\\obra" + std::to_string(n);
  const std::string proyecto = carpeta + "\\obra.prj";
  std::snprintf(g_RutaProyecto, sizeof g_RutaProyecto, "%s", proyecto.c_str());
  if (platform::FileExists(proyecto.c_str())) return;
  std::filesystem::create_directories(std::filesystem::temp_directory_path() /
                                      "orvzq-bench-nombres" / ("obra" + std::to_string(n)));
  std::string lecturas, bases;
  for (int i = 0; i < n; ++i) {
    lecturas += "\nS E" + std::to_string(i) + " 1.500 0.000\n";
    lecturas += "E b" + std::to_string(i) + " 10.0000 100.0000 25.000 1.300 X\n";
    bases += "B" + std::to_string(i) + " 1 2 3 1\nN" + std::to_string(i) + " 1 2 3 1\n";
  }
  platform::ReplaceFileContents((carpeta + "\\obra.lea").c_str(), lecturas);
  platform::ReplaceFileContents((carpeta + "\\obra.bse").c_str(), bases);
  platform::ReplaceFileContents(proyecto.c_str(),
                                "c1\n8\nc3\nZQ\nc5\nBSE=obra.bse\nLEA=obra.lea\n");
}

void BM_ListarNombresEstacionesYBases(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrepararObra(n);
  int nombresListados = 0;
  for (auto _ : state) {
    CVectorBloques<RegBase> nombres(128);
    nombresListados = ListarNombresEstacionesYBases(&nombres);
    benchmark::DoNotOptimize(nombresListados);
  }
  if (nombresListados != 3 * n) state.SkipWithError("wrong number of names");
  state.counters["nombres"] = nombresListados;
}
BENCHMARK(BM_ListarNombresEstacionesYBases)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
