// The road stake-out computations: the chainage list of a 50 km alignment at several
// intervals down to the smallest the list takes, reference elevations between sections on
// road models of several sizes, and the reading of the cross-section file the road screens
// load, written in order or each section right to left (the order a survey may write it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "platform/base/files.h"

#include "project/RegistroElementoEje.h"
#include "roadstakeout/CalculosPk.h"
#include "roadstakeout/CotaReferencia.h"

static void BM_ConstruirListaPk(benchmark::State& state) {
  const double intervalo = static_cast<double>(state.range(0)) / 100.0;  // centimetres
  RegElementoEje eje[2] = {{TIPO_REGISTRO_RECTA, 0, 0, 0, 0, 100, 0, 0, 0},
                           {TIPO_REGISTRO_RECTA, 50000, 50000, 0, 0, 100, 0, 0, 0}};
  RegDatosListaPk d;
  d.registros = eje;
  d.numRegistros = 2;
  d.incluirElementos = 1;
  d.intervalo = intervalo;
  d.inicio = 12345.678;
  CListaRealesUnicos lista;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConstruirListaPk(&lista, d));
  }
  state.counters["valores"] = lista.ObtenerNumElementos();
}
BENCHMARK(BM_ConstruirListaPk)->Arg(1000)->Arg(100)->Arg(20)->Arg(5)->Unit(benchmark::kMillisecond);

// n sections 20 m apart, seven vertices each, a reference elevation between sections per
// iteration.
static void BM_CotaReferencia(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CConjuntoTransversales secc;
  const double desplazamientos[7] = {-12, -6, -3.5, 0, 3.5, 6, 12};
  for (int s = 0; s < n; ++s) {
    for (int v = 0; v < 7; ++v) {
      RegPuntoTransversal p{};
      p.pk = s * 20.0;
      p.desplazamiento = desplazamientos[v];
      p.cota = 100.0 + s * 0.01 + (v == 3 ? 0.1 : 0.0) + (v == 0 || v == 6 ? 2.0 : 0.0);
      std::snprintf(p.codigo, sizeof p.codigo, "C%d", v);
      secc.vertices.Anadir(p);
    }
  }
  RegDatosCotaReferencia d;
  d.transversales = &secc;
  d.fuente = SECCIONES_TRANSVERSALES;
  char corto[TAM_TEXTO_TRANSVERSAL], largo[TAM_TEXTO_TRANSVERSAL];
  long i = 0;
  for (auto _ : state) {
    const double pk = 10.0 + 20.0 * static_cast<double>((i * 7919) % (n - 1));
    double cota;
    benchmark::DoNotOptimize(
        CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, 0.0, pk, -4.2, d));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CotaReferencia)->Arg(100)->Arg(1000)->Arg(10000);

// A cross-section file of n sections 20 m apart, seven vertices each (100 km of road at
// n = 5000), read whole as the road screens read it; range(1) 1 writes every section right
// to left, so that the reading has to put it in order.
static void BM_LeerTransversales(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool invertidas = state.range(1) != 0;
  bench::PrepararDispositivo("orvzq_bench_leer_transversales", false);
  const std::string ruta = "\\secciones" + std::to_string(n) + ".tra";
  const double desplazamientos[7] = {-12, -6, -3.5, 0, 3.5, 6, 12};
  std::string texto;
  char linea[128];
  for (int s = 0; s < n; ++s) {
    for (int k = 0; k < 7; ++k) {
      const int v = invertidas ? 6 - k : k;
      std::snprintf(linea, sizeof linea, "%8.3lf %8.3lf %8.3lf C%d\n", s * 20.0,
                    desplazamientos[v], 100.0 + s * 0.01, v);
      texto += linea;
    }
  }
  platform::ReplaceFileContents(ruta.c_str(), texto);
  CConjuntoTransversales secc;
  for (auto _ : state) {
    benchmark::DoNotOptimize(secc.LeerOrdenado(ruta.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * n * 7);
}
BENCHMARK(BM_LeerTransversales)
    ->Args({500, 0})
    ->Args({5000, 0})
    ->Args({500, 1})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond);
