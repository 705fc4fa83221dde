// The Fresnel integrals of a clothoid point at tangent angles from a gentle spiral
// (0.1 rad) to one that turns by nearly pi: the five-term series the points used to take
// (off by 0.07 m at 2.88 rad on A 240), the power series summed until its terms vanish
// (what the points take up to 8 rad), the Gauss-Legendre quadrature (what they take up to
// 40 rad) and what the points take at every angle. The angle is the benchmark's argument in
// hundredths of a radian.
#include <benchmark/benchmark.h>

#include "alignment/GeometriaClotoide.h"

namespace {

// One way of evaluating the point at the benchmark's angle, over and over.
template <void (*Evaluar)(double, double*, double*)>
void BM_Evaluar(benchmark::State& state) {
  double tau = static_cast<double>(state.range(0)) / 100.0;
  double a, b;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tau);  // read afresh each time
    Evaluar(tau, &a, &b);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
}

void BM_SerieCincoTerminos(benchmark::State& state) {
  BM_Evaluar<CalcularSeriesClotoide>(state);
}
void BM_SerieCompleta(benchmark::State& state) {
  BM_Evaluar<IntegralesClotoideSerie>(state);
}
void BM_Cuadratura(benchmark::State& state) {
  BM_Evaluar<IntegralesClotoideCuadratura>(state);
}
// What the points take at each angle, up to spirals evaluated a million radians on (a far
// point's offset radius): the time must not grow with the angle.
void BM_IntegralesClotoide(benchmark::State& state) {
  BM_Evaluar<IntegralesClotoide>(state);
}

}  // namespace

BENCHMARK(BM_SerieCincoTerminos)->Arg(10)->Arg(80)->Arg(200)->Arg(288)->Arg(314);
BENCHMARK(BM_SerieCompleta)->Arg(10)->Arg(80)->Arg(200)->Arg(288)->Arg(314)->Arg(800);
BENCHMARK(BM_Cuadratura)->Arg(10)->Arg(80)->Arg(200)->Arg(288)->Arg(314)->Arg(800)->Arg(2000);
BENCHMARK(BM_IntegralesClotoide)
    ->Arg(10)
    ->Arg(800)
    ->Arg(3999)
    ->Arg(4000)
    ->Arg(100000)
    ->Arg(100000000);
