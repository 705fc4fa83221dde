// The field book of a long survey day: reading it into a list (face pairs marked,
// stations completed), against the yardstick of reading the same file and splitting it
// into lines, and replacing its last record, on a book of n readings; and the peak memory
// of reading it, against the file's size and the records it holds; and the time of
// only clearing that many records, the least any read into the list takes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/FicheroLecturas.h"

namespace {

void PrepararDispositivo() {
  static bool hecho = false;
  if (hecho) return;
  std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-bench-lecturas").string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  hecho = true;
}

// A set-up every 100 readings, each with a face pair to a base, then point readings.
void EscribirLibro(const char* ruta, int n) {
  std::string texto;
  char linea[160];
  for (int i = 0; i < n; ++i) {
    if (i % 100 == 0) {
      std::snprintf(linea, sizeof linea,
                    "\nS E%d 1.550 %0.4lf\nE B%d 12.3456 99.5000 80.000 1.800\n"
                    "E B%d 212.3470 300.5000 80.002 1.800\n",
                    i / 100, 0.01 * i, i, i);
      texto += linea;
    }
    std::snprintf(linea, sizeof linea, "P %d %0.4lf 98.5000 %0.3lf 1.800 MURO\n", i + 1,
                  (i * 7.3) - 400.0 * static_cast<int>(i * 7.3 / 400.0), 10.0 + i % 50);
    texto += linea;
  }
  platform::ReplaceFileContents(ruta, texto);
}

void BM_LeerListaLecturas(benchmark::State& state) {
  PrepararDispositivo();
  EscribirLibro("\\libro.lea", static_cast<int>(state.range(0)));
  CVectorBloques<RegLectura> lista(128);
  for (auto _ : state) benchmark::DoNotOptimize(LeerListaLecturas(&lista, "\\libro.lea"));
  state.SetItemsProcessed(state.iterations() * lista.ObtenerNumElementos());
}
BENCHMARK(BM_LeerListaLecturas)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The same read into a new list each time, as the program's callers read it: the records'
// memory is fresh at every read.
void BM_LeerListaLecturasNueva(benchmark::State& state) {
  PrepararDispositivo();
  EscribirLibro("\\libro.lea", static_cast<int>(state.range(0)));
  int registros = 0;
  for (auto _ : state) {
    CVectorBloques<RegLectura> lista(128);
    benchmark::DoNotOptimize(LeerListaLecturas(&lista, "\\libro.lea"));
    registros = lista.ObtenerNumElementos();
  }
  state.SetItemsProcessed(state.iterations() * registros);
}
BENCHMARK(BM_LeerListaLecturasNueva)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The yardstick of the read: the same file read whole and split into its lines, with
// nothing parsed.
void BM_LeerYPartirLineas(benchmark::State& state) {
  PrepararDispositivo();
  EscribirLibro("\\libro.lea", static_cast<int>(state.range(0)));
  std::string texto;
  std::vector<std::string_view> lineas;
  for (auto _ : state) {
    platform::ReadFileContents("\\libro.lea", &texto);
    lineas.clear();
    const char* p = texto.data();
    const char* fin = p + texto.size();
    while (p < fin) {
      const void* salto = std::memchr(p, '\n', static_cast<std::size_t>(fin - p));
      const char* finLinea = salto ? static_cast<const char*>(salto) : fin;
      lineas.emplace_back(p, static_cast<std::size_t>(finLinea - p));
      p = finLinea + 1;
    }
    benchmark::DoNotOptimize(lineas.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lineas.size()));
}
BENCHMARK(BM_LeerYPartirLineas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor that the record sets on any read: each of the book's records cleared in
// place in a reused list, with nothing read or parsed.
void BM_LimpiarRegistrosLista(benchmark::State& state) {
  PrepararDispositivo();
  EscribirLibro("\\libro.lea", static_cast<int>(state.range(0)));
  CVectorBloques<RegLectura> lista(128);
  LeerListaLecturas(&lista, "\\libro.lea");
  const int registros = lista.ObtenerNumElementos();
  for (auto _ : state) {
    lista.Vaciar();
    for (int i = 0; i < registros; ++i) LimpiarLectura(lista.AnadirEnSitio());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * registros);
}
BENCHMARK(BM_LimpiarRegistrosLista)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The peak resident memory (kB) of a child process that runs trabajo once.
long PicoMemoriaHijo(const std::function<void()>& trabajo) {
  pid_t hijo = ::fork();
  if (hijo == 0) {
    trabajo();
    ::_exit(0);
  }
  int estado = 0;
  struct rusage uso{};
  ::wait4(hijo, &estado, 0, &uso);
  return uso.ru_maxrss;
}

// Reading the book in a process of its own, so its peak is the reading's alone: the peak
// above a process that only starts, against the file's size and the records read.
void BM_MemoriaLeerListaLecturas(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  EscribirLibro("\\libro.lea", n);
  long pico = 0, base = 0;
  int registros = 0;
  for (auto _ : state) {
    base = PicoMemoriaHijo([] {});
    pico = PicoMemoriaHijo([] {
      CVectorBloques<RegLectura> lista(128);
      LeerListaLecturas(&lista, "\\libro.lea");
    });
  }
  CVectorBloques<RegLectura> lista(128);
  LeerListaLecturas(&lista, "\\libro.lea");
  registros = lista.ObtenerNumElementos();
  const double mb = 1024.0;
  state.counters["fichero_MB"] =
      std::filesystem::file_size(platform::NativePath("\\libro.lea")) / (mb * mb);
  state.counters["registros_MB"] = registros * sizeof(RegLectura) / (mb * mb);
  state.counters["pico_MB"] = (pico - base) / mb;
}
BENCHMARK(BM_MemoriaLeerListaLecturas)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ReemplazarUltimaLectura(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  EscribirLibro("\\libro.lea", n);
  RegLectura ultima;
  LimpiarLectura(&ultima);
  ultima.tipo = TIPO_LECTURA_PUNTO;
  std::snprintf(ultima.nombre, sizeof ultima.nombre, "%d", n);
  ultima.v = 100.0;
  const int registros = n + 3 * ((n + 99) / 100);
  for (auto _ : state)
    benchmark::DoNotOptimize(ReemplazarLectura("\\libro.lea", registros - 1, &ultima));
}
BENCHMARK(BM_ReemplazarUltimaLectura)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
