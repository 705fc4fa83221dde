// Points files of a large survey: reading and writing 100,000 points, and storing one
// point into files of 1,000 to 100,000 points (appended at the end; a point of a name the
// file holds is replaced in its line, the file rewritten whole and replaced atomically),
// beside what a store cannot go below: one line appended whole with its sync.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"

namespace {

constexpr int kNumPuntos = 100000;

// A device root of its own in the temporary folder, for the whole run.
void PrepararDispositivo() {
  static bool hecho = false;
  if (hecho) return;
  std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-bench-puntos").string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  hecho = true;
}

RegPunto Punto(int i) {
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "%d", i + 1);
  p.x = 500000.0 + i * 0.731;
  p.y = 4400000.0 + i * 0.377;
  p.z = 100.0 + (i % 1000) * 0.013;
  std::snprintf(p.codigo, sizeof p.codigo, "%s", i % 3 ? "BORDE,ARQ 2" : "EJE");
  std::snprintf(p.descripcion, sizeof p.descripcion, "%s", i % 2 ? "muro" : "");
  return p;
}

// The contents of a points file of n points as the program writes it.
const std::string& ContenidoPuntos(int n) {
  static std::string contenido;
  static int hecho = -1;
  if (hecho != n) {
    PrepararDispositivo();
    CVectorBloques<RegPunto> lista(128);
    for (int i = 0; i < n; ++i) lista.Anadir(Punto(i));
    GrabarListaPuntos("\\bench_origen.pun", &lista);
    platform::ReadFileContents("\\bench_origen.pun", &contenido);
    hecho = n;
  }
  return contenido;
}

void BM_LeerListaPuntos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  platform::ReplaceFileContents("\\bench.pun", ContenidoPuntos(n));
  for (auto _ : state) {
    CVectorBloques<RegPunto> lista(128);
    LeerListaPuntos(&lista, "\\bench.pun");
    if (lista.ObtenerNumElementos() != n) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LeerListaPuntos)->Arg(kNumPuntos)->Unit(benchmark::kMillisecond);

void BM_GrabarListaPuntos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PrepararDispositivo();
  CVectorBloques<RegPunto> lista(128);
  for (int i = 0; i < n; ++i) lista.Anadir(Punto(i));
  for (auto _ : state) {
    if (!GrabarListaPuntos("\\bench.pun", &lista)) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GrabarListaPuntos)->Arg(kNumPuntos)->Unit(benchmark::kMillisecond);

// What storing a point cannot go below: reading the file's bytes and replacing the file
// atomically with them.
void BM_LeerYReescribirBytes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& contenido = ContenidoPuntos(n);
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReplaceFileContents("\\bench.pun", contenido);
    state.ResumeTiming();
    std::string leido;
    if (!platform::ReadFileContents("\\bench.pun", &leido) ||
        !platform::ReplaceFileContents("\\bench.pun", leido))
      state.SkipWithError("rewrite failed");
  }
}
BENCHMARK(BM_LeerYReescribirBytes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kNumPuntos)
    ->Unit(benchmark::kMillisecond);

// What storing a point at the end cannot go below: its line appended to the file whole
// (written and synced, the platform's append).
void BM_AnexarLinea(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& contenido = ContenidoPuntos(n);
  char linea[TAM_LINEA_FORMATEADA];
  const RegPunto nuevo = Punto(n);
  FormatearPunto(linea, &nuevo);
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReplaceFileContents("\\bench.pun", contenido);
    state.ResumeTiming();
    if (!platform::AppendToFile("\\bench.pun", linea, true)) state.SkipWithError("append failed");
  }
}
BENCHMARK(BM_AnexarLinea)->Arg(1000)->Arg(10000)->Arg(kNumPuntos)->Unit(benchmark::kMillisecond);

// Storing a new point: its line appended at the end of the file.

void BM_AnadirPunto(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& contenido = ContenidoPuntos(n);
  RegPunto nuevo = Punto(n);
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReplaceFileContents("\\bench.pun", contenido);
    state.ResumeTiming();
    if (!AnadirPunto("\\bench.pun", &nuevo)) state.SkipWithError("store failed");
  }
}
BENCHMARK(BM_AnadirPunto)->Arg(1000)->Arg(10000)->Arg(kNumPuntos)->Unit(benchmark::kMillisecond);

// Storing a point that replaces the one of its name in the middle of the file.
void BM_ActualizarUnPunto(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& contenido = ContenidoPuntos(n);
  CVectorBloques<RegPunto> nuevos(128);
  RegPunto punto = Punto(n / 2);
  punto.z += 1.0;
  nuevos.Anadir(punto);
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReplaceFileContents("\\bench.pun", contenido);
    state.ResumeTiming();
    ActualizarPuntosEnFichero("\\bench.pun", &nuevos);
  }
}
BENCHMARK(BM_ActualizarUnPunto)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kNumPuntos)
    ->Unit(benchmark::kMillisecond);

void BM_SiguienteNombrePunto(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  platform::ReplaceFileContents("\\bench.pun", ContenidoPuntos(n));
  RegPunto nuevo;
  for (auto _ : state) SiguienteNombrePunto(&nuevo, "\\bench.pun");
  if (std::strcmp(nuevo.nombre, std::to_string(n + 1).c_str()) != 0)
    state.SkipWithError("wrong name");
}
BENCHMARK(BM_SiguienteNombrePunto)->Arg(kNumPuntos)->Unit(benchmark::kMillisecond);

}  // namespace
