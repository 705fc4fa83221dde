// Storing one point reading: the P line appended to a field book of n records and the point
// appended to (or replacing one in) a points file of n points, as the point readings screen
// does for every measurement. Sizes up to a 10,000-record field book and a 100,000-point file,
// beside the two appends that such a store cannot go below.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "collection/AlmacenPuntos.h"
#include "platform/base/files.h"

namespace {

void Preparar(int lecturas, int puntos) {
  bench::PrepararDispositivo("orvzq_bench_almacen", false);
  std::string libro = "S E1 1.500 0.0000\n";
  char linea[128];
  for (int i = 1; i <= lecturas; ++i) {
    std::snprintf(linea, sizeof linea, "P %d 123.4567 98.7654 25.123 1.500 MURO\n", i);
    libro += linea;
  }
  std::string fichero;
  for (int i = 1; i <= puntos; ++i) {
    std::snprintf(linea, sizeof linea, "%d %0.3lf 2000.000 100.000 MURO \n", i, 1000.0 + i);
    fichero += linea;
  }
  platform::ReplaceFileContents("\\bench.lea", libro);
  platform::ReplaceFileContents("\\bench.pun", fichero);
}

void StoreNewPoint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Preparar(n / 10, n);
  CAlmacenPuntos almacen;
  almacen.Cargar("\\bench.lea", "\\bench.pun");
  long numero = almacen.SiguienteNumero();
  for (auto _ : state) {
    RegLecturaPunto l;
    l.numero = numero;
    l.hz = 100;
    l.v = 95;
    l.distancia = 12.345;
    l.alturaPrisma = 1.5;
    std::snprintf(l.codigo, sizeof l.codigo, "MURO");
    benchmark::DoNotOptimize(almacen.GuardarLectura(l));
    RegPunto p{};
    std::snprintf(p.nombre, sizeof p.nombre, "%ld", numero++);
    p.x = 1.0;
    p.y = 2.0;
    p.z = 3.0;
    int almacenado = 0;
    benchmark::DoNotOptimize(almacen.GuardarPunto(p, &almacenado));
  }
  state.SetLabel("field book n/10 records, points file n points");
}

// What storing a new point reading cannot go below: its P line and its point line appended
// whole (written and synced) to the two files.
void AppendBothLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Preparar(n / 10, n);
  long numero = n + 1;
  for (auto _ : state) {
    char linea[128];
    std::snprintf(linea, sizeof linea, "P %ld 100.0000 95.0000 12.345 1.500 MURO\n", numero);
    benchmark::DoNotOptimize(platform::AppendToFile("\\bench.lea", linea, true));
    std::snprintf(linea, sizeof linea, "%ld 1.000 2.000 3.000  \n", numero++);
    benchmark::DoNotOptimize(platform::AppendToFile("\\bench.pun", linea, true));
  }
  state.SetLabel("field book n/10 records, points file n points");
}

}  // namespace

BENCHMARK(AppendBothLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreNewPoint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
