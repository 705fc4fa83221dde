// The map entities drawing into a window of the display through a test view: a full
// drawing of n points and of n segments spread over the window, nearest-entity queries
// on a layer of n points, and a synthetic alignment of n elements drawn at full extent
// and zoomed in on a 200 m window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/PolilineaValoresMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/Rutas.h"
#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "tests/alignment/EjeSintetico.h"
#include "tests/cartography/VistaMapaPrueba.h"
#include "tests/support/build_paths.h"

namespace {

using pruebamapa::CVistaMapaPrueba;

struct Escena {
  HWND ventana = nullptr;
  std::unique_ptr<CVistaMapaPrueba> vista;
  std::mt19937 azar{1234};

  Escena() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::Initialize();
    // The catalogues (label layer names, formats) from the build's program folder.
    platform::SetSetting("DeviceRoot", testsupport::BinDir());
    std::strcpy(g_CarpetaMensajes, "\\");
    ventana = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, pruebamapa::kAncho,
                             pruebamapa::kAltoCliente, nullptr, nullptr, nullptr, nullptr);
    vista = std::make_unique<CVistaMapaPrueba>(ventana);
    // A 1000 m square of grid coordinates over the drawing area.
    vista->Ventana(500000, 4400000, pruebamapa::kAltoDibujo / 1000.0);
  }
  ~Escena() {
    vista.reset();
    DestroyWindow(ventana);
  }
  RegPunto3D Punto() {
    std::uniform_real_distribution<double> d(0.0, 1000.0);
    return RegPunto3D{500000 + d(azar), 4400000 + d(azar), 100.0};
  }
  // Every entity drawn again, as a full redraw does.
  void DibujarTodo() {
    vista->ObtenerCapas().FijarPrimeraPendienteTodas(0);
    vista->ObtenerCapas().DibujarPendientes(*vista);
  }
};

void BM_DibujarPuntos(benchmark::State& state) {
  Escena escena;
  for (int i = 0; i < state.range(0); ++i) {
    auto* p = new CPuntoMapa(escena.Punto());
    p->FijarTipoSimbolo(2);
    escena.vista->AnadirEntidad("puntos", p);
  }
  for (auto _ : state) escena.DibujarTodo();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DibujarPuntos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Surveyed points with their three labels shown.
void BM_DibujarPuntosConEtiquetas(benchmark::State& state) {
  Escena escena;
  for (int capa : {INDICE_CAPA_NOMBRES, INDICE_CAPA_COTAS, INDICE_CAPA_CODIGOS})
    escena.vista->AsegurarCapa(NombreCapaMapa(capa));
  for (int i = 0; i < state.range(0); ++i) {
    escena.vista->AnadirEntidad(
        "puntos", new CPuntoTopograficoMapa(escena.Punto(), std::to_string(i).c_str(), "MURO"));
  }
  for (auto _ : state) escena.DibujarTodo();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DibujarPuntosConEtiquetas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DibujarSegmentos(benchmark::State& state) {
  Escena escena;
  for (int i = 0; i < state.range(0); ++i) {
    const RegPunto3D a = escena.Punto();
    escena.vista->AnadirEntidad("lineas",
                                new CSegmentoMapa(a, RegPunto3D{a.X + 5.0, a.Y + 3.0, a.Z}));
  }
  for (auto _ : state) escena.DibujarTodo();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DibujarSegmentos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One query a tap: every entity of the layer in the window is asked for its point.
void BM_EntidadCercana(benchmark::State& state) {
  Escena escena;
  for (int i = 0; i < state.range(0); ++i)
    escena.vista->AnadirEntidad("puntos", new CPuntoTopograficoMapa(escena.Punto(), "P", "C"));
  RegCapaMapa* capa = escena.vista->ObtenerCapas().ObtenerCapa(0);
  std::vector<RegPunto3D> consultas(1024);
  for (RegPunto3D& q : consultas) q = escena.Punto();
  RegInfoEntidad info;
  double distancia = 0;
  size_t k = 0;
  for (auto _ : state) {
    capa->BuscarEntidadCercana(info, consultas[k++ % consultas.size()], *escena.vista, distancia);
    benchmark::DoNotOptimize(distancia);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EntidadCercana)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The alignment of n elements (a quarter of them arcs, half clothoids) as the project
// drawing builds it; zoomed in: a 200 m window on its middle.
void DibujarEje(benchmark::State& state, bool ampliado) {
  Escena escena;
  std::vector<RegElementoEje> r = sintetico::GenerarEje(static_cast<int>(state.range(0)), 42);
  auto* eje = new CPolilineaValoresMapa;
  double xmin = 1e18, ymin = 1e18, xmax = -1e18, ymax = -1e18;
  for (const RegElementoEje& e : r) {
    eje->AnadirVertice(RegPunto3D{e.x, e.y, 0}, *escena.vista, e);
    xmin = std::min(xmin, e.x), xmax = std::max(xmax, e.x);
    ymin = std::min(ymin, e.y), ymax = std::max(ymax, e.y);
  }
  escena.vista->AnadirEntidad("eje", eje);
  if (ampliado) {
    const RegElementoEje& medio = r[r.size() / 2];
    escena.vista->Ventana(medio.x - 100, medio.y - 100, pruebamapa::kAncho / 200.0);
  } else {
    const double escala =
        std::min(pruebamapa::kAncho / (xmax - xmin), pruebamapa::kAltoDibujo / (ymax - ymin));
    escena.vista->Ventana(xmin, ymin, escala);
  }
  for (auto _ : state) escena.DibujarTodo();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EjeExtensionCompleta(benchmark::State& state) {
  DibujarEje(state, false);
}
BENCHMARK(BM_EjeExtensionCompleta)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EjeAmpliado(benchmark::State& state) {
  DibujarEje(state, true);
}
BENCHMARK(BM_EjeAmpliado)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
