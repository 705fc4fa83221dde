// Append and indexed access on the block vector, with std::vector as the yardstick.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/VectorBloques.h"

namespace {

constexpr int kElementos = 100000;

// A project-file-sized record (a point: number, code, coordinates).
struct RegPuntoBench {
  int numero;
  char codigo[32];
  double x, y, z;
};

void BM_AnadirInt(benchmark::State& state) {
  for (auto _ : state) {
    CVectorBloques<int> v(128);
    for (int i = 0; i < kElementos; ++i) v.Anadir(i);
    benchmark::DoNotOptimize(v.ObtenerNumElementos());
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_AnadirInt);

void BM_AnadirIntVaciado(benchmark::State& state) {
  CVectorBloques<int> v(128);
  for (auto _ : state) {
    v.Vaciar();  // refilled without allocating
    for (int i = 0; i < kElementos; ++i) v.Anadir(i);
    benchmark::DoNotOptimize(v.ObtenerNumElementos());
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_AnadirIntVaciado);

void BM_AnadirRegistro(benchmark::State& state) {
  const RegPuntoBench punto{1, "EJE", 1000.0, 2000.0, 100.0};
  for (auto _ : state) {
    CVectorBloques<RegPuntoBench> v(128);
    for (int i = 0; i < kElementos; ++i) v.Anadir(punto);
    benchmark::DoNotOptimize(v.ObtenerNumElementos());
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_AnadirRegistro);

void BM_StdVectorPushBackInt(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int> v;
    for (int i = 0; i < kElementos; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_StdVectorPushBackInt);

void BM_ObtenerElementoInt(benchmark::State& state) {
  CVectorBloques<int> v(128);
  for (int i = 0; i < kElementos; ++i) v.Anadir(i);
  for (auto _ : state) {
    long long suma = 0;
    for (int i = 0; i < kElementos; ++i) suma += *v.ObtenerElemento(i);
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_ObtenerElementoInt);

void BM_ObtenerElementoSalteado(benchmark::State& state) {
  // Stride of a prime, so that consecutive reads land in different blocks.
  CVectorBloques<double> v(128);
  for (int i = 0; i < kElementos; ++i) v.Anadir(i);
  for (auto _ : state) {
    double suma = 0;
    int j = 0;
    for (int i = 0; i < kElementos; ++i) {
      suma += *v.ObtenerElemento(j);
      j += 7919;
      if (j >= kElementos) j -= kElementos;
    }
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_ObtenerElementoSalteado);

void BM_ObtenerDatosContiguos(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CVectorBloques<double> v(128);
    for (int i = 0; i < kElementos; ++i) v.Anadir(i);
    state.ResumeTiming();
    benchmark::DoNotOptimize(v.ObtenerDatosContiguos());
  }
  state.SetItemsProcessed(state.iterations() * kElementos);
}
BENCHMARK(BM_ObtenerDatosContiguos);

}  // namespace
