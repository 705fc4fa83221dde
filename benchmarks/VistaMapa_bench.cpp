// The map view control on a 240 x 320 view of the display (the scale strip and the
// standard buttons, a drawing area of 240 x 276): the full redraw of n points or n
// segments, the repaint after 100 more entities, the zooms, a pan and the previous view
// (each a step), and identify at a tap.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "cartography/LineasMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/Rutas.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "tests/support/build_paths.h"

namespace {

constexpr int kAncho = 240;
constexpr int kAlto = 320;

struct EscenaMapa {
  HWND padre = nullptr;
  std::unique_ptr<CVistaMapa> vista;
  std::mt19937 azar{4321};

  // n entities, points (segmentos false) or segments of up to 20 m, over 1000 m.
  EscenaMapa(int n, bool segmentos) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::Initialize();
    platform::SetSetting("DeviceRoot", testsupport::BinDir());
    std::strcpy(g_CarpetaMensajes, "\\");
    padre = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kAncho, kAlto, nullptr,
                           nullptr, nullptr, nullptr);
    vista = std::make_unique<CVistaMapa>();
    HWND ventana = CreateWindowEx(0, "VistaMapa", "", WS_CHILD | WS_VISIBLE, 0, 0, kAncho, kAlto,
                                  padre, nullptr, nullptr, nullptr);
    vista->NoRecordarVisibilidad();
    vista->SubclassWindow(ventana);
    vista->FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), true);
    vista->CrearBotonesBarra();
    vista->SinBarraMedicion();
    vista->MostrarBarra();
    vista->PrepararVista();
    Anadir(n, segmentos);
    vista->Regenerar();
  }
  ~EscenaMapa() {
    vista.reset();
    DestroyWindow(padre);
  }
  RegPunto3D Punto() {
    std::uniform_real_distribution<double> d(0.0, 1000.0);
    return RegPunto3D{431000 + d(azar), 4581000 + d(azar), 100.0};
  }
  void Anadir(int n, bool segmentos) {
    std::uniform_real_distribution<double> corto(-10.0, 10.0);
    for (int i = 0; i < n; ++i) {
      const RegPunto3D p = Punto();
      if (segmentos) {
        vista->AnadirEntidad("Lineas", new CSegmentoMapa(p, RegPunto3D{p.X + corto(azar),
                                                                        p.Y + corto(azar), p.Z}));
      } else {
        vista->AnadirEntidad("Puntos", new CPuntoMapa(p));
      }
    }
  }
};

void BM_Regenerar(benchmark::State& state) {
  EscenaMapa escena(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) escena.vista->Regenerar();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel(state.range(1) ? "segmentos" : "puntos");
}
BENCHMARK(BM_Regenerar)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The repaint after 100 entities more draws those 100 only.
void BM_RefrescarTrasCienMas(benchmark::State& state) {
  EscenaMapa escena(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    state.PauseTiming();
    escena.Anadir(100, false);
    state.ResumeTiming();
    escena.vista->Refrescar();
  }
}
BENCHMARK(BM_RefrescarTrasCienMas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Zoom in and out, a step each.
void BM_ZoomAmpliarReducir(benchmark::State& state) {
  EscenaMapa escena(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    escena.vista->AmpliarZoom();
    escena.vista->ReducirZoom();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ZoomAmpliarReducir)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A pan by the stylus, there and back: a step each.
void BM_Desplazar(benchmark::State& state) {
  EscenaMapa escena(static_cast<int>(state.range(0)), false);
  HWND ventana = escena.vista->m_hWnd;
  auto arrastrar = [ventana](int x0, int y0, int x1, int y1) {
    SendMessage(ventana, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    SendMessage(ventana, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
    SendMessage(ventana, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
  };
  for (auto _ : state) {
    arrastrar(100, 100, 140, 160);
    arrastrar(140, 160, 100, 100);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Desplazar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ZoomAnterior(benchmark::State& state) {
  EscenaMapa escena(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    escena.vista->GuardarVistaEnHistorial();
    escena.vista->ZoomAnterior();
  }
}
BENCHMARK(BM_ZoomAnterior)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Identify: the nearest entity of the window at a tap, and the panel.
void BM_IdentificarToque(benchmark::State& state) {
  EscenaMapa escena(static_cast<int>(state.range(0)), false);
  escena.vista->AlternarModoInformacion();
  HWND ventana = escena.vista->m_hWnd;
  std::uniform_int_distribution<int> x(0, kAncho - 1), y(24, 24 + 275);
  for (auto _ : state) {
    const LPARAM p = MAKELPARAM(x(escena.azar), y(escena.azar));
    SendMessage(ventana, WM_LBUTTONDOWN, MK_LBUTTON, p);
    SendMessage(ventana, WM_LBUTTONUP, 0, p);
  }
}
BENCHMARK(BM_IdentificarToque)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
