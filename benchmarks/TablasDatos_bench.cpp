// The data tables as the surveyor waits for them: a points table of n points read from its
// file and shown through the grid library (view mode, opened and closed at once), and 100
// point readings deleted one after the other in a field book of n records, each deletion
// rewriting the book.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/base/settings.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "platform/ui/winuser.h"
#include "project/Proyecto.h"
#include "tests/support/build_paths.h"
#include "tools/tablas/TablaLevantamiento.h"
#include "tools/tablas/TablaPuntos.h"

namespace {

// A device in a temporary folder, the program folder of the build, a configuration and a
// project whose code database holds a few codes.
bool Preparar() {
  static bool listo = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string raiz =
        (std::filesystem::temp_directory_path() / "orvzq_bench_tablas").string();
    std::filesystem::create_directories(raiz + "/obra");
    platform::SetSetting("DeviceRoot", raiz);
    platform::SetProgramFolderNative(testsupport::BinDir());
    platform::SetRegistryFile("\\registro_bench.ini");
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_RutaConfiguracion, "\\config_bench.ini");
    std::remove(platform::NativePath(g_RutaConfiguracion).c_str());
    if (!CrearConfiguracionDefecto()) return false;
    RegConfiguracion configuracion;
    if (!CargarConfiguracion(&configuracion)) return false;
    configuracion.tecladoAlFoco = 0;
    GuardarConfiguracion(configuracion);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    if (!CrearProyecto(g_RutaProyecto, PROYECTO_ZQ)) return false;
    platform::ReplaceFileContents(
        "\\obra\\obra.bdc",
        "BORDE\t  1\tL\tVIALES\t  1\t\t0.000\nEJE\t  2\tL\tEJES\t  7\t\t0.000\n");
    AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS);
    return platform::ui::Initialize();
  }();
  return listo;
}

void EscribirPuntos(const char* ruta, int n) {
  std::string texto;
  char linea[128];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(linea, sizeof linea, "%d %0.3lf %0.3lf %0.3lf %s \n", i, 400000.0 + i * 1.25,
                  4500000.0 + i * 0.75, 102.35 + i % 7, i % 3 ? "EJE" : "BORDE");
    texto += linea;
  }
  platform::ReplaceFileContents(ruta, texto);
}

// Queued before the display: runs inside the window's loop and ends it.
void CerrarAlAbrir() {
  platform::ui::PostToUiThread([] { EndDialog(platform::ui::InnermostModalWindow(), IDCANCEL); });
}

// The device and a points file of the benchmark's n points; 0 (the benchmark skipped) when
// there is no device.
int PrepararPuntos(benchmark::State& state) {
  if (!Preparar()) {
    state.SkipWithError("no device");
    return 0;
  }
  const int n = static_cast<int>(state.range(0));
  EscribirPuntos("\\obra\\obra.pun", n);
  return n;
}

void BM_MostrarTablaPuntos(benchmark::State& state) {
  const int n = PrepararPuntos(state);
  if (!n) return;
  for (auto _ : state) {
    CTablaPuntos tabla("\\obra\\obra.pun");
    CerrarAlAbrir();
    tabla.MostrarTabla(true);
    if (tabla.registros.ObtenerNumElementos() != n) state.SkipWithError("points not read");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_MostrarTablaPuntos)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The points table of n points accepted with one point changed: the save writes back that
// point's line and copies every other line through.
void BM_GuardarTablaPuntos(benchmark::State& state) {
  const int n = PrepararPuntos(state);
  if (!n) return;
  for (auto _ : state) {
    state.PauseTiming();
    CTablaPuntos tabla("\\obra\\obra.pun");
    tabla.aceptada = 1;
    tabla.registros.ObtenerElemento(n / 2)->z += 0.5;
    state.ResumeTiming();
    if (tabla.Guardar() != 1) state.SkipWithError("not written");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_GuardarTablaPuntos)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// About n records: a set-up every 100 records with two station readings, then point
// readings.
void EscribirLibro(const char* ruta, int n) {
  std::string texto;
  char linea[160];
  int punto = 0;
  for (int registros = 0; registros < n;) {
    if (registros % 100 == 0) {
      std::snprintf(linea, sizeof linea,
                    "\nS E%d 1.550 %0.4lf\nE B%d 12.3456 99.5000 80.000 1.800 \n"
                    "E B%d 212.3470 300.5000 80.002 1.800 \n",
                    registros / 100, 0.01 * registros, registros, registros);
      texto += linea;
      registros += 3;
      continue;
    }
    ++punto;
    std::snprintf(linea, sizeof linea, "P %d %0.4lf 98.5000 %0.3lf 1.800 MURO\n", punto,
                  (punto * 7.3) - 400.0 * static_cast<int>(punto * 7.3 / 400.0), 10.0 + punto % 50);
    texto += linea;
    ++registros;
  }
  platform::ReplaceFileContents(ruta, texto);
}

void BM_BorrarCienLecturas(benchmark::State& state) {
  if (!Preparar()) {
    state.SkipWithError("no device");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    EscribirLibro("\\obra\\obra.lea", n);
    CTablaLevantamiento tabla("\\obra\\obra.lea");
    tabla.FijarVista(VISTA_PUNTOS, -1);
    const int antes = tabla.lecturas.ObtenerNumElementos();
    state.ResumeTiming();
    for (int k = 0; k < 100; ++k) tabla.BorrarFila(k * 3);
    state.PauseTiming();
    if (tabla.lecturas.ObtenerNumElementos() != antes - 100) state.SkipWithError("not deleted");
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_BorrarCienLecturas)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
