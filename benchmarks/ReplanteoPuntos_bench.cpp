// The point stake-out screen on a large points file: opening it (the points file read into
// the screen's list once) and stepping from one design point to the next by a range's step,
// by a code (the next point of the code, searched linearly) and by a typed name, at several
// sizes so that growth shows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/RegistrosPuntos.h"
#include "stakeout/PasoReplanteo.h"

namespace {

void PrepararDispositivo() {
  static bool hecho = false;
  if (hecho) return;
  const std::string raiz =
      (std::filesystem::temp_directory_path() / "orvzq-bench-replanteo").string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  hecho = true;
}

// A points file of n points; one point in 1000 has the code "EJE", the others "BORDE".
const char* Fichero(int n) {
  static int hecho = -1;
  PrepararDispositivo();
  if (hecho != n) {
    CVectorBloques<RegPunto> lista(128);
    for (int i = 0; i < n; ++i) {
      RegPunto p{};
      std::snprintf(p.nombre, sizeof p.nombre, "P%d", i + 1);
      p.x = 500000.0 + i * 0.5;
      p.y = 4400000.0 + i * 0.25;
      p.z = 100.0;
      std::snprintf(p.codigo, sizeof p.codigo, "%s", i % 1000 ? "BORDE" : "EJE");
      lista.Anadir(p);
    }
    GrabarListaPuntos("\\replanteo.pun", &lista);
    hecho = n;
  }
  return "\\replanteo.pun";
}

void BM_AbrirListaReplanteo(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const char* fichero = Fichero(n);
  for (auto _ : state) {
    CVectorBloques<RegPunto> lista(128);
    LeerListaPuntos(&lista, fichero);
    if (lista.ObtenerNumElementos() != n) state.SkipWithError("wrong count");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_AbrirListaReplanteo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One step each: the next point of a range of step 3, the next point of code EJE (1000
// points apart), and the lookup of the last point's name.
void BM_PasosReplanteo(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CVectorBloques<RegPunto> lista(128);
  LeerListaPuntos(&lista, Fichero(n));
  RegSeleccionPasos intervalo{1, 0, n - 1, 3, ""};
  RegSeleccionPasos codigo{2, 0, n - 1, 0, "eje"};
  char ultimo[64];
  std::snprintf(ultimo, sizeof ultimo, "p%d", n);
  int desde = 0;
  for (auto _ : state) {
    int i = BuscarIndicePaso(lista, intervalo, desde, 1);
    int j = BuscarIndicePaso(lista, codigo, desde, 1);
    int k = BuscarNombreEnLista(lista, ultimo);
    benchmark::DoNotOptimize(i + j + k);
    desde = (desde + 997) % n;
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_PasosReplanteo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
