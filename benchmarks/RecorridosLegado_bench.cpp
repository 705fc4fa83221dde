// The older computations that walk an alignment or a file: searches in single-precision
// section files of 10,000, 30,000 and 100,000 points (each search reads the file once);
// stepping from station to station (100 m grid and element boundaries) along the whole of
// alignments of 1,000, 3,000 and 10,000 elements; and sampling 10, 30 and 100 km of
// alignment at 1 m.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "alignment/Eje.h"
#include "benchmarks/DispositivoBench.h"
#include "legacy/computations/PasosPk.h"
#include "legacy/computations/SeccionesSimples.h"
#include "platform/base/files.h"
#include "tests/alignment/EjeSintetico.h"

namespace {

constexpr int kPuntosSeccion = 5;

// A device root and registry of their own in the temporary folder, for the whole run.
void PrepararDispositivo() {
  bench::PrepararDispositivo("orvzq-bench-recorridos", true);
}

// A section file of `puntos` points: a section every 20 m (chainages with decimals), five
// points each.
std::string FicheroSecciones(int puntos) {
  PrepararDispositivo();
  const std::string ruta = "\\secciones_" + std::to_string(puntos) + ".tra";
  std::string texto;
  const char* codigos[kPuntosSeccion] = {"BORDE", "CALZADA", "EJE", "CALZADA", "BORDE"};
  const double desplazamientos[kPuntosSeccion] = {-10, -3.5, 0, 3.5, 10};
  for (int k = 0; k < puntos / kPuntosSeccion; ++k) {
    for (int j = 0; j < kPuntosSeccion; ++j) {
      char linea[128];
      std::snprintf(linea, sizeof linea, "%0.3f %0.3f %0.3f %s\n", 12.345 + 20.0 * k,
                    desplazamientos[j], 100 + 0.01 * k, codigos[j]);
      texto += linea;
    }
  }
  platform::ReplaceFileContents(ruta.c_str(), texto);
  return ruta;
}

template <class Buscar>
void BuscarEnSecciones(benchmark::State& state, Buscar buscar) {
  const int puntos = static_cast<int>(state.range(0));
  const std::string ruta = FicheroSecciones(puntos);
  std::mt19937 azar(3);
  std::uniform_int_distribution<int> seccion(0, puntos / kPuntosSeccion - 1);
  int encontrados = 0;
  for (auto _ : state) encontrados += buscar(ruta.c_str(), 12.345 + 20.0 * seccion(azar), puntos);
  state.counters["encontrados"] = encontrados;
  state.SetItemsProcessed(state.iterations());
}

void BM_BuscarBinariaPk(benchmark::State& state) {
  BuscarEnSecciones(state, [](const char* f, double pk, int n) {
    int i;
    return BuscarBinariaPk(pk, f, &i, 0, n - 1);
  });
}
BENCHMARK(BM_BuscarBinariaPk)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BuscarPksVecinos(benchmark::State& state) {
  BuscarEnSecciones(state, [](const char* f, double pk, int) {
    double a, s;
    return BuscarPksVecinos(f, pk + 7.5, &a, &s);
  });
}
BENCHMARK(BM_BuscarPksVecinos)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DesplazamientoYCotaCodigo(benchmark::State& state) {
  BuscarEnSecciones(state, [](const char* f, double pk, int) {
    double d, z;
    return ObtenerDesplazamientoYCotaCodigo(&d, &z, f, pk, "calzada", LADO_DERECHO);
  });
}
BENCHMARK(BM_DesplazamientoYCotaCodigo)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Stepping along the whole alignment, 100 m grid and element boundaries (or the grid
// alone), per step.
void BM_SiguientePkEje(benchmark::State& state) {
  const std::vector<RegElementoEje> eje =
      sintetico::GenerarEje(static_cast<int>(state.range(0)), 5);
  const int n = static_cast<int>(eje.size());
  const int singulares = static_cast<int>(state.range(1));
  long pasos = 0;
  for (auto _ : state) {
    pasos = 0;
    double pk = eje[0].pk;
    for (;;) {
      const double siguiente =
          SiguientePkEje(eje.data(), n, pk, singulares, 100.0, nullptr, nullptr);
      if (siguiente == pk) break;
      pk = siguiente;
      ++pasos;
    }
    benchmark::DoNotOptimize(pk);
  }
  state.counters["pasos"] = static_cast<double>(pasos);
  state.SetItemsProcessed(state.iterations() * pasos);
}
BENCHMARK(BM_SiguientePkEje)
    ->Args({1000, 1})
    ->Args({3000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

// Sampling at 1 m: the first 10, 30 and 100 km of a long alignment.
void BM_MuestrearPorPk(benchmark::State& state) {
  PrepararDispositivo();
  const std::vector<RegElementoEje> registros = sintetico::GenerarEje(700, 9);
  CEje eje;
  eje.CargarDesdeRegistrosEje(static_cast<int>(registros.size()), registros.data(), 0);
  const double largo = 1000.0 * static_cast<double>(state.range(0));
  const double pk0 = eje.ObtenerPkInicial();
  int registrosHechos = 0;
  for (auto _ : state) {
    CEje muestras;
    eje.MuestrearPorPk(&muestras, pk0, pk0 + largo, 1.0, 1.0, 2.5, 1, 0);
    registrosHechos = muestras.ObtenerNumElementos();
    benchmark::DoNotOptimize(registrosHechos);
  }
  state.counters["registros"] = registrosHechos;
  state.SetItemsProcessed(state.iterations() * registrosHechos);
}
BENCHMARK(BM_MuestrearPorPk)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
