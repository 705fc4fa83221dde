// The older alignment computations: 10,000 points projected by each of the three searches
// on alignments of 100, 1,000 and 4,000 elements (points within 50 m, the search from a
// chainage starting 100 m before the point's), and element list text files of 10,000,
// 100,000 and 300,000 lines read and written.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alignment/Eje.h"
#include "alignment/PkDesplazamiento.h"
#include "benchmarks/DatosEje.h"
#include "benchmarks/DispositivoBench.h"
#include "legacy/computations/ProyeccionElementos.h"

namespace {

constexpr int kPuntos = 10000;

// A device root and registry of its own in the temporary folder, for the whole run.
void PrepararDispositivo() {
  bench::PrepararDispositivo("orvzq-bench-legado", true);
}

template <class Buscar>
void Proyectar(benchmark::State& state, Buscar buscar) {
  // The first 10,000 of the alignment benchmarks' points.
  const datos_eje::Datos& d = datos_eje::DatosPara(static_cast<int>(state.range(0)));
  std::vector<RegElementoEje> eje = d.eje;
  const int n = static_cast<int>(eje.size());
  int encontrados = 0;
  for (auto _ : state) {
    encontrados = 0;
    for (int k = 0; k < kPuntos; ++k) {
      const sintetico::PuntoCercano& p = d.puntos[k];
      RegElementoEje r;
      double desplazamiento;
      encontrados += buscar(p, n, eje.data(), &r, &desplazamiento);
      benchmark::DoNotOptimize(r);
    }
  }
  state.counters["encontrados"] = encontrados;
  state.SetItemsProcessed(state.iterations() * kPuntos);
}

void BM_BuscarPrimeraProyeccionEje(benchmark::State& state) {
  Proyectar(state, [](const sintetico::PuntoCercano& p, int n, RegElementoEje* e, RegElementoEje* r,
                      double* d) {
    return BuscarPrimeraProyeccionEje(&p.p, n, e, r, d, TOLERANCIA_PROYECCION_EJE);
  });
}
BENCHMARK(BM_BuscarPrimeraProyeccionEje)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

void BM_BuscarProyeccionDesdePk(benchmark::State& state) {
  Proyectar(state,
            [](const sintetico::PuntoCercano& p, int n, RegElementoEje* e, RegElementoEje* r,
               double* d) { return BuscarProyeccionDesdePk(&p.p, n, e, r, d, p.pk - 100.0); });
}
BENCHMARK(BM_BuscarProyeccionDesdePk)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

void BM_BuscarProyeccionMasCercanaEje(benchmark::State& state) {
  Proyectar(state, [](const sintetico::PuntoCercano& p, int n, RegElementoEje* e, RegElementoEje* r,
                      double* d) { return BuscarProyeccionMasCercanaEje(&p.p, n, e, r, d); });
}
BENCHMARK(BM_BuscarProyeccionMasCercanaEje)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

// An element list text file of about `lineas` records (a long made-up alignment).
std::string FicheroElementos(int lineas) {
  PrepararDispositivo();
  const std::string ruta = "\\elementos_" + std::to_string(lineas) + ".txt";
  static std::vector<int> hechos;
  for (int n : hechos)
    if (n == lineas) return ruta;
  const std::vector<RegElementoEje> registros = sintetico::GenerarEje(lineas - 1, 11);
  CEje eje;
  for (const RegElementoEje& r : registros) {
    RegElementoEjeEdicion b;
    ConvertirElementoEjeAEdicion(&b, &r);
    eje.Anadir(b);
  }
  eje.GuardarFicheroTexto(ruta.c_str());
  hechos.push_back(lineas);
  return ruta;
}

void BM_LeerFicheroTexto(benchmark::State& state) {
  const std::string ruta = FicheroElementos(static_cast<int>(state.range(0)));
  int leidos = 0;
  for (auto _ : state) {
    CEje eje;
    leidos = eje.LeerFicheroTexto(ruta.c_str());
    benchmark::DoNotOptimize(leidos);
  }
  state.counters["registros"] = leidos;
  state.SetItemsProcessed(state.iterations() * leidos);
}
BENCHMARK(BM_LeerFicheroTexto)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_GuardarFicheroTexto(benchmark::State& state) {
  const std::string ruta = FicheroElementos(static_cast<int>(state.range(0)));
  CEje eje;
  eje.LeerFicheroTexto(ruta.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(eje.GuardarFicheroTexto("\\copia.txt"));
  state.SetItemsProcessed(state.iterations() * eje.ObtenerNumElementos());
}
BENCHMARK(BM_GuardarFicheroTexto)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
