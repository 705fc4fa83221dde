// The profile survey on a large project: starting a survey (the line found and the next
// number computed from the points file) and rebuilding the alignment, vertical alignment and
// longitudinal profile of a line of m points spread among n points of the file, as the
// survey does before its view opens, after each deletion and when the view closes. Sizes up
// to a 2,000-point line among 100,000 points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "collection/SesionPerfil.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/Proyecto.h"
#include "tests/support/build_paths.h"

namespace {

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kEje = "\\obra\\camino.eje";

bool PrepararProyecto() {
  static bool listo = [] {
    bench::PrepararDispositivo("orvzq_bench_perfil", false);
    platform::SetProgramFolderNative(testsupport::BinDir());
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::filesystem::create_directories(platform::NativePath("\\obra"));
    std::strcpy(g_RutaConfiguracion, "\\obra\\config.ini");
    DeleteFile(g_RutaConfiguracion);
    if (!CrearConfiguracionDefecto() || !CargarConfiguracion(&g_Configuracion)) return false;
    if (!CrearProyecto(kProyecto, PROYECTO_ZQ)) return false;
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    return AsignarComponenteProyecto(kPuntos, COMPONENTE_PUNTOS) == 1;
  }();
  return listo;
}

// n points, every (n / m)-th of them a point of the line "camino" (a zigzag walk with user
// codes on every fifth), the others field points of other codes.
bool PrepararPuntos(int n, int m) {
  if (!PrepararProyecto()) return false;
  std::string fichero;
  char linea[160];
  const int paso = n / m;
  int enLinea = 0;
  for (int i = 1; i <= n; ++i) {
    if (i % paso == 1 && enLinea < m) {
      const char* codigo = enLinea == 0 ? "EJE I,camino" : (enLinea % 5 ? "EJE" : "EJE,BORDE");
      std::snprintf(linea, sizeof linea, "%d %0.3lf %0.3lf %0.3lf %s \n", i, 1000.0 + 7.5 * enLinea,
                    2000.0 + (enLinea % 2 ? 3.0 : -3.0), 100.0 + 0.01 * enLinea, codigo);
      ++enLinea;
    } else {
      std::snprintf(linea, sizeof linea, "%d %0.3lf %0.3lf 95.000 ARBOL \n", i, 500.0 + i * 0.1,
                    1500.0 + (i % 97));
    }
    fichero += linea;
  }
  return platform::ReplaceFileContents(kPuntos, fichero) == 1;
}

void StartSurvey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
  if (!PrepararPuntos(n, m)) {
    state.SkipWithError("the project could not be written");
    return;
  }
  for (auto _ : state) {
    CSesionPerfil sesion;
    benchmark::DoNotOptimize(sesion.Iniciar(kEje, true, true, false));
  }
  state.SetLabel("line of m points among n");
}

void RebuildFiles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
  if (!PrepararPuntos(n, m)) {
    state.SkipWithError("the project could not be written");
    return;
  }
  CSesionPerfil sesion;
  if (!sesion.Iniciar(kEje, true, true, false)) {
    state.SkipWithError("the survey could not start");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(sesion.ReconstruirFicheros());
  state.SetLabel("line of m points among n");
}

}  // namespace

BENCHMARK(StartSurvey)
    ->Args({10000, 200})
    ->Args({10000, 2000})
    ->Args({100000, 2000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildFiles)
    ->Args({10000, 200})
    ->Args({10000, 2000})
    ->Args({100000, 2000})
    ->Unit(benchmark::kMillisecond);
