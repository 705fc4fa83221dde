// The point tools on a whole points file: turning every point of a list (the work of
// "Girar Puntos" in memory) and turning them then writing the file back as the tool does,
// for 1,000 to 100,000 points.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "DispositivoBench.h"
#include "project/RegistrosPuntos.h"
#include "tools/GeometriaHerramientas.h"

namespace {

CVectorBloques<RegPunto> Puntos(int n) {
  CVectorBloques<RegPunto> puntos(128);
  for (int i = 0; i < n; ++i) {
    RegPunto p{};
    std::snprintf(p.nombre, sizeof p.nombre, "%d", i + 1);
    p.x = 1000.0 + (i % 317) * 1.25;
    p.y = 2000.0 + (i / 317) * 1.5;
    p.z = 100.0 + (i % 13) * 0.1;
    std::snprintf(p.codigo, sizeof p.codigo, "EJE");
    puntos.Anadir(p);
  }
  return puntos;
}

void Girar(CVectorBloques<RegPunto>& puntos) {
  const RegPunto3D origen{1100, 2100, 0};
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    RegPunto* p = puntos.ObtenerElemento(i);
    RegPunto3D xyz{p->x, p->y, p->z};
    GirarPunto(origen, 33.3333, &xyz);
    p->x = xyz.X;
    p->y = xyz.Y;
  }
}

void BM_GirarPuntos(benchmark::State& state) {
  CVectorBloques<RegPunto> puntos = Puntos(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Girar(puntos);
    benchmark::DoNotOptimize(puntos.ObtenerElemento(0)->x);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GirarPuntos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GirarYGrabarPuntos(benchmark::State& state) {
  bench::PrepararDispositivo("orvzq_bench_herramientas", false);
  CVectorBloques<RegPunto> puntos = Puntos(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Girar(puntos);
    if (!GrabarListaPuntos("\\girados.pun", &puntos)) state.SkipWithError("not written");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GirarYGrabarPuntos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
