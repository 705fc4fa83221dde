// From the program's start to its painted main window: the application's start-up in
// process (catalogues, config.ini, the manual instrument, the project screen, the last
// project reopened, the main window built and painted), on projects whose points and bases
// files hold n records each. A helper thread plays the user: it taps "Último Proyecto" as
// soon as the project screen is up and ends the run once the main window has been painted
// (it looks every 0.2 ms, so up to about 0.4 ms of each time is its waiting).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/settings.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "resources/dialogos/Proyecto.h"
#include "shell/Aplicacion.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// A device and a program folder of the benchmark's own, with the demo project grown to n
// points and n bases.
fs::path PrepararDispositivo(int n) {
  const fs::path base = fs::temp_directory_path() / ("orvzq-bench-inicio-" + std::to_string(::getpid()));
  std::error_code error;
  fs::remove_all(base, error);
  const fs::path programa = base / "programa", raiz = base / "raiz";
  fs::create_directories(programa);
  fs::create_directories(raiz / "Demo");
  for (const auto& entrada : fs::directory_iterator(testsupport::BinDir(), error))
    if (entrada.path().extension() == ".MSG") fs::copy_file(entrada.path(), programa / entrada.path().filename());
  for (const auto& entrada :
       fs::directory_iterator(fs::path(testsupport::BinDir()) / "demo", error))
    fs::copy_file(entrada.path(), raiz / "Demo" / entrada.path().filename());
  std::ofstream puntos(raiz / "Demo" / "demo.pun"), bases(raiz / "Demo" / "demo.bse");
  for (int i = 0; i < n; ++i) {
    puntos << "P" << i << " " << 500000 + i * 0.5 << " 4400000.000 100.000 EJE\n";
    bases << "B" << i << " " << 500000 + i * 0.5 << " 4400050.000 100.000 1.00000000 Base\n";
  }
  platform::SetProgramFolderNative(programa.string());
  platform::SetSetting("DeviceRoot", raiz.string());
  // config.ini: the defaults, the manual instrument and the demo as the last project.
  FijarCarpetaProgramaDesdeModulo();
  std::snprintf(g_CarpetaMensajes, TAM_RUTA, "%s", g_CarpetaPrograma);
  const std::string config = std::string(g_CarpetaPrograma) + "config.ini";
  std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "%s", config.c_str());
  RegConfiguracion configuracion;
  IniciarConfiguracionDefecto(&configuracion);
  std::snprintf(configuracion.libreriaEquipo, sizeof configuracion.libreriaEquipo, "ZQ_Manual.dll");
  std::snprintf(configuracion.ultimoProyecto, sizeof configuracion.ultimoProyecto, "\\Demo\\demo.prj");
  AnadirRegistroBinario(g_RutaConfiguracion, TAM_REG_CONFIGURACION, &configuracion);
  return base;
}

HWND VentanaDePlantilla(int plantilla) {
  for (HWND ventana : platform::ui::TopLevelWindows())
    if (platform::ui::WindowTemplateId(ventana) == plantilla) return ventana;
  return nullptr;
}

// The user: "Último Proyecto", then the main window painted and the run ended.
void Usuario(std::atomic<bool>* fin) {
  bool pulsado = false;
  while (!fin->load()) {
    bool terminado = false;
    platform::ui::RunOnUiThread([&] {
      if (!pulsado) {
        if (HWND proyecto = VentanaDePlantilla(IDD_PROYECTO)) {
          if (HWND boton = GetDlgItem(proyecto, IDC_ULTIMO_PROYECTO)) {
            PostMessage(proyecto, WM_COMMAND, MAKEWPARAM(IDC_ULTIMO_PROYECTO, BN_CLICKED),
                        reinterpret_cast<LPARAM>(boton));
            pulsado = true;
          }
        }
      } else if (HWND principal = VentanaDePlantilla(IDD_MENU_PRINCIPAL)) {
        UpdateWindow(principal);
        platform::ui::EndAllModalLoops(IDCANCEL);
        terminado = true;
      }
    });
    if (terminado) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void BM_InicioHastaVentanaPrincipal(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::Initialize();
  const fs::path base = PrepararDispositivo(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::atomic<bool> fin{false};
    std::thread usuario(Usuario, &fin);
    g_Aplicacion.InitInstance();
    fin = true;
    usuario.join();
  }
  std::error_code error;
  fs::remove_all(base, error);
}
BENCHMARK(BM_InicioHastaVentanaPrincipal)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
