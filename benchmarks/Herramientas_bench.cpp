// The file browser on a folder of many files: the worker's listing alone, and the browser
// opened until its tree is filled (the worker waits a fixed half second first, as the
// dialog's OK and Cancel do nothing meanwhile). The points editor's move from a changed
// point, which rewrites the file with the point in its line, and from an unchanged one, in
// files of 1,000 to 100,000 points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "resources/dialogos/EdicionPuntos.h"
#include "resources/dialogos/ExploradorFicheros.h"
#include "tests/support/build_paths.h"
#include "tools/DlgEdicionPuntos.h"
#include "tools/DlgExploradorFicheros.h"
#include "tools/ModeloCarpetas.h"

namespace {

// A device root of its own, the program's catalogues and the display.
const std::string& PrepararDispositivo() {
  static std::string raiz;
  if (!raiz.empty()) return raiz;
  raiz = (std::filesystem::temp_directory_path() / "orvzq-bench-herramientas").string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  platform::SetProgramFolderNative(testsupport::BinDir());
  std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::Initialize();
  return raiz;
}

// The device folder \lista<n>\ with n points files and n / 10 other files, made once.
std::string CarpetaConFicheros(int n) {
  const std::string carpeta = "lista" + std::to_string(n);
  const std::filesystem::path nativa = std::filesystem::path(PrepararDispositivo()) / carpeta;
  if (!std::filesystem::exists(nativa / "hecho")) {
    std::filesystem::create_directories(nativa);
    for (int i = 0; i < n + n / 10; ++i) {
      const bool punto = i < n;
      std::ofstream(nativa / ("f" + std::to_string(i) + (punto ? ".pun" : ".txt"))) << "1 1 1 1\n";
    }
    std::ofstream(nativa / "hecho");
  }
  return "\\" + carpeta + "\\";
}

void BM_ListarCarpetaDelExplorador(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RegFiltroExplorador filtro;
  filtro.extensiones = {"pun", "bse"};
  const std::string carpeta = CarpetaConFicheros(n);
  for (auto _ : state) {
    const std::vector<RegEntradaArbol> entradas = ExplorarCarpeta(carpeta, filtro);
    if (static_cast<int>(entradas.size()) != n) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListarCarpetaDelExplorador)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

void BM_AbrirExploradorHastaElArbol(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string carpeta = CarpetaConFicheros(n);
  for (auto _ : state) {
    CDlgExploradorFicheros explorador;
    explorador.Configurar(1, "pun;bse", "", carpeta.c_str());
    explorador.Create(IDD_EXPLORADOR_FICHEROS, nullptr);
    while (explorador.Ocupado()) platform::ui::PumpMessages(1);
    explorador.DestroyWindow();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AbrirExploradorHastaElArbol)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A points file of n points as the program writes it.
void EscribirPuntos(const char* fichero, int n) {
  std::string texto;
  char linea[160];
  for (int i = 0; i < n; ++i) {
    std::snprintf(linea, sizeof linea, "%d %0.3lf %0.3lf %0.3lf %s\n", i + 1, 500000.0 + i * 0.731,
                  4400000.0 + i * 0.377, 100.0 + (i % 1000) * 0.013, i % 3 ? "BORDE" : "EJE");
    texto += linea;
  }
  platform::ReplaceFileContents(fichero, texto);
}

// The editor on the middle point; each iteration moves to the next point (the point shown
// typed anew first when `cambiado`) and, untimed, back.
void MoverEnEditor(benchmark::State& state, bool cambiado) {
  const int n = static_cast<int>(state.range(0));
  PrepararDispositivo();
  EscribirPuntos("\\editor.pun", n);
  CDlgEdicionPuntos editor;
  editor.FijarFichero("\\editor.pun");
  editor.FijarModo(2);
  editor.FijarRegistroActual(n / 2);
  editor.Create(IDD_EDICION_PUNTOS, nullptr);
  auto pulsar = [&](int id) {
    editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(editor.GetDlgItem(id)->m_hWnd));
  };
  int vuelta = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cambiado) editor.SetDlgItemText(IDC_Z, ++vuelta % 2 ? "150.250" : "150.500");
    state.ResumeTiming();
    pulsar(IDC_SIGUIENTE);
    state.PauseTiming();
    if (editor.RegistroActual() != n / 2 + 1) state.SkipWithError("no move");
    pulsar(IDC_ANTERIOR);
    state.ResumeTiming();
  }
  editor.DestroyWindow();
}

void BM_MoverTrasCambiarUnPunto(benchmark::State& state) {
  MoverEnEditor(state, true);
}
BENCHMARK(BM_MoverTrasCambiarUnPunto)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_MoverSinCambios(benchmark::State& state) {
  MoverEnEditor(state, false);
}
BENCHMARK(BM_MoverSinCambios)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
