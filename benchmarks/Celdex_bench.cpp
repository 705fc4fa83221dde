// The grid library through its module, as the program uses it: a table of n rows and 8
// columns filled cell by cell and shown. In view mode the window asks for the text of each
// cell it draws (opening and scrolling from the first row to the last in 20 steps, each
// painted); in edit mode every cell is put into the grid when the window opens.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gridlib/InterfazRejilla.h"
#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "platform/base/registry.h"
#include "platform/base/settings.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "platform/ui/gridctrl.h"
#include "tests/support/build_paths.h"

namespace {

constexpr const char* kColumnas =
    "Nombre;0;0;0;1;0;0;0;X;0;1;3;1;0;1;0;Y;0;1;3;1;0;1;0;Z;0;1;3;1;1;1;0;"
    "Codigo;0;0;0;1;1;1;1;Desc;0;0;0;1;1;1;1;A1;0;0;0;1;1;1;1;A2;0;0;0;1;1;1;1;";

class Tabla : public CTablaRejilla {
 public:
  Tabla() {
    std::snprintf(carpetaMensajes, sizeof carpetaMensajes, "%s",
                  platform::kProgramFolderDevicePath);
  }
  unsigned char TieneFilas() override { return 1; }
};

HMODULE Modulo() {
  static HMODULE modulo = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string raiz =
        (std::filesystem::temp_directory_path() / "orvzq_bench_celdex").string();
    std::filesystem::create_directories(raiz);
    platform::SetSetting("DeviceRoot", raiz);
    platform::SetProgramFolderNative(testsupport::BinDir());
    platform::SetRegistryFile("\\registro_bench.ini");
    platform::ui::Initialize();
    return LoadLibrary("Celdex.dll");
  }();
  return modulo;
}

template <typename Fn>
Fn E(const char* nombre) {
  return reinterpret_cast<Fn>(GetProcAddress(Modulo(), nombre));
}

void Llenar(Tabla* tabla, int filas) {
  using namespace interfaz_rejilla;
  E<FnIniciar>("Iniciar")(tabla);
  E<FnTexto>("SetEtiqueta")("BENCH_ZQ");
  E<FnEntero>("SetEstadoTeclado")(0);
  E<FnTexto>("Campos")(kColumnas);
  E<FnNumDeFilas>("NumDeFilas")(filas + 1);
  E<FnTexto>("NombreFichero")("bench.pun");
  auto rellenar = E<FnCelda>("RellenarGrid");
  char texto[32];
  for (int i = 1; i <= filas; ++i) {
    std::snprintf(texto, sizeof texto, "P%d", i);
    rellenar(i, 0, texto, "");
    std::snprintf(texto, sizeof texto, "%0.3lf", 400000.0 + i * 1.25);
    rellenar(i, 1, texto, "");
    std::snprintf(texto, sizeof texto, "%0.3lf", 4500000.0 + i * 0.75);
    rellenar(i, 2, texto, "");
    rellenar(i, 3, "102.350", "");
    rellenar(i, 4, i % 3 ? "EJE" : "BORDE", "");
    rellenar(i, 5, "", "");
    rellenar(i, 6, "", "");
    rellenar(i, 7, "", "");
  }
}

// Queued before MostrarGrid: runs inside the window's loop, scrolls and ends the window.
void DesplazarYCerrar(int pasos) {
  platform::ui::PostToUiThread([pasos] {
    HWND ventana = platform::ui::InnermostModalWindow();
    CGridCtrl* grid = GridFromHandle(GetDlgItem(ventana, 1001));
    if (grid) {
      const int alto = grid->GetRowHeight(1);
      const int total = (grid->GetRowCount() - 1) * alto;
      for (int k = 1; k <= pasos; ++k) {
        grid->SetScrollPos32(SB_VERT, total * k / pasos);
        grid->Refresh();
        platform::ui::PumpMessages(0);
      }
    }
    EndDialog(ventana, IDCANCEL);
  });
}

void BM_VistaAbrirYDesplazar(benchmark::State& state) {
  if (!Modulo()) {
    state.SkipWithError("Celdex.so not loaded");
    return;
  }
  const int filas = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Tabla tabla;
    Llenar(&tabla, filas);
    state.ResumeTiming();
    DesplazarYCerrar(20);
    E<interfaz_rejilla::FnByte>("MostrarGrid")(1);
  }
  state.SetComplexityN(filas);
}
BENCHMARK(BM_VistaAbrirYDesplazar)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Filling alone: one cell record per call; the process's peak memory as a counter.
void BM_Llenar(benchmark::State& state) {
  if (!Modulo()) {
    state.SkipWithError("Celdex.so not loaded");
    return;
  }
  const int filas = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Tabla tabla;
    Llenar(&tabla, filas);
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["MB_pico"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
  state.SetComplexityN(filas);
}
BENCHMARK(BM_Llenar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_EdicionLlenarYAbrir(benchmark::State& state) {
  if (!Modulo()) {
    state.SkipWithError("Celdex.so not loaded");
    return;
  }
  const int filas = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Tabla tabla;
    Llenar(&tabla, filas);
    DesplazarYCerrar(0);
    E<interfaz_rejilla::FnByte>("MostrarGrid")(0);
  }
  state.SetComplexityN(filas);
}
BENCHMARK(BM_EdicionLlenarYAbrir)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
