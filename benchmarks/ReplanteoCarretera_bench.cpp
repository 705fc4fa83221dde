// The road stake-out computations: the chainage list of a 50 km alignment at several
// intervals down to the smallest the list takes, and reference elevations between
// sections on road models of several sizes.
#include <benchmark/benchmark.h>

#include <cstdio>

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
