// The Fresnel integrals of a clothoid point at tangent angles from a gentle spiral
// (0.1 rad) to one that turns by nearly pi: the five-term series the points used to take
// (off by 0.07 m at 2.88 rad on A 240), the power series summed until its terms vanish
// (what the points take up to 8 rad), the Gauss-Legendre quadrature (what they take up to
// 40 rad) and what the points take at every angle. The angle is the benchmark's argument in
// hundredths of a radian.
#include <benchmark/benchmark.h>

#include "alignment/GeometriaClotoide.h"

namespace {

double Tau(const benchmark::State& state) {
  return static_cast<double>(state.range(0)) / 100.0;
}

void BM_SerieCincoTerminos(benchmark::State& state) {
  double tau = Tau(state);
  double x, y;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tau);  // read afresh each time
    CalcularSeriesClotoide(tau, &x, &y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
}

void BM_SerieCompleta(benchmark::State& state) {
  double tau = Tau(state);
  double c, s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tau);  // read afresh each time
    IntegralesClotoideSerie(tau, &c, &s);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(s);
  }
}

void BM_Cuadratura(benchmark::State& state) {
  double tau = Tau(state);
  double c, s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tau);  // read afresh each time
    IntegralesClotoideCuadratura(tau, &c, &s);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(s);
  }
}

// What the points take at each angle, up to spirals evaluated a million radians on (a far
// point's offset radius): the time must not grow with the angle.
void BM_IntegralesClotoide(benchmark::State& state) {
  double tau = Tau(state);
  double c, s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tau);  // read afresh each time
    IntegralesClotoide(tau, &c, &s);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(s);
  }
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
