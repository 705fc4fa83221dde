// Record files of a field-sized project: counting, reading the last record,
// inserting a base in order and deleting a point, each on a file of n records.
#include <benchmark/benchmark.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"

namespace {

// A device root of its own in the temporary folder, for the whole run.
void PrepararDispositivo() {
  // The static flag outlives the call, so each benchmark can ask for the device and only the first
  // request does the work.
  static bool hecho = false;
  if (hecho) return;
  std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-bench-registros").string();
  std::filesystem::create_directories(raiz);
  // Set before a benchmark writes its file, since paths such as "\\bench.pun" are given relative
  // to the device root.
  platform::SetSetting("DeviceRoot", raiz);
  hecho = true;
}

// A points file of n points in the program's own format.
void EscribirPuntos(const char* ruta, int n) {
  std::string texto;
  char linea[128];
  for (int i = 0; i < n; ++i) {
    std::snprintf(linea, sizeof linea, "%d %0.3lf %0.3lf %0.3lf BORDE,ARQ %s\n", i + 1,
                  500000.0 + i, 4400000.0 + 0.5 * i, 100.0 + 0.01 * i, "muro");
    texto += linea;
  }
  platform::ReplaceFileContents(ruta, texto);
}

// Writes n bases with even numbers only, B00000, B00002, B00004, leaving a free odd name between
// neighbours. The zero padding makes text order match numeric order, so the file starts out sorted
// for CompararBases.
void EscribirBases(const char* ruta, int n) {
  std::string texto;
  char linea[128];
  for (int i = 0; i < n; ++i) {
    std::snprintf(linea, sizeof linea, "B%05d %0.3lf %0.3lf %0.3lf 1.00000000 vertice\n", 2 * i,
                  500000.0 + i, 4400000.0 + i, 100.0);
    texto += linea;
  }
  platform::ReplaceFileContents(ruta, texto);
}

// Follows the qsort convention, negative, zero or positive, and ignores case, so "b00001" and
// "B00001" compare equal.
int CompararBases(const void* a, const void* b) {
  return strcasecmp(static_cast<const RegBase*>(a)->nombre, static_cast<const RegBase*>(b)->nombre);
}

void BM_ContarRegistros(benchmark::State& state) {
  PrepararDispositivo();
  // Written once outside the timed loop, because counting leaves the file as it was.
  EscribirPuntos("\\bench.pun", static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ContarRegistros("\\bench.pun"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContarRegistros)->Arg(1000)->Arg(10000);

void BM_LeerUltimoPunto(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  EscribirPuntos("\\bench.pun", n);
  RegPunto punto;
  // Positions count from 0: with n = 1000 this asks for 999, the point named "1000".
  for (auto _ : state) benchmark::DoNotOptimize(LeerRegistro("\\bench.pun", 4, &punto, n - 1));
}
BENCHMARK(BM_LeerUltimoPunto)->Arg(1000)->Arg(10000);

void BM_InsertarBase(benchmark::State& state) {
  PrepararDispositivo();
  RegBase base{};
  // Sorts between B00000 and B00002, so nearly the whole file lies after the insertion place.
  std::strcpy(base.nombre, "B00001");
  base.factorEscala = 1.0;
  for (auto _ : state) {
    // Each insertion adds a record, so the file is rebuilt off the clock to keep every pass at n
    // bases.
    state.PauseTiming();
    EscribirBases("\\bench.bse", static_cast<int>(state.range(0)));
    state.ResumeTiming();
    InsertarRegistro("\\bench.bse", TIPO_FICHERO_BASES, sizeof base, &base, CompararBases);
  }
}
BENCHMARK(BM_InsertarBase)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_BorrarPunto(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    EscribirPuntos("\\bench.pun", n);
    state.ResumeTiming();
    // With n = 1000 this is position 500, leaving 499 records after the deleted one.
    BorrarRegistro("\\bench.pun", n / 2, TIPO_FICHERO_TEXTO);
  }
}
BENCHMARK(BM_BorrarPunto)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
