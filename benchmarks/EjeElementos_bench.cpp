// Element-object alignments: the joint refit (gaps closed, then direction changes) of
// alignments of 100, 1,000 and 4,000 elements whose straights stop 3 mm short of the arcs
// and start 2 mm after them; and JPEG files of 1,000 x 750, 2,000 x 1,500 and 4,000 x
// 3,000 pixels written from an RGB buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Eje.h"
#include "alignment/Recta.h"
#include "benchmarks/DispositivoBench.h"
#include "legacy/computations/EscritorJPEG.h"

namespace {

void PrepararDispositivo() {
  bench::PrepararDispositivo("orvzq-bench-eje-elementos", true);
}

RegPunto3D Avanzar(const RegPunto3D& p, double az, double d) {
  const double a = az * std::numbers::pi / 200.0;
  return RegPunto3D{p.X + d * std::sin(a), p.Y + d * std::cos(a), 0.0};
}

// Straight of 100 m, arc of 30 m and radius 300 turning right and left in turn, ...: n
// elements with a small gap at every joint.
void Construir(CEjeElementos* eje, int n) {
  RegPunto3D p{0.0, 0.0, 0.0};
  double az = 50.0;
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0) {
      const RegPunto3D inicio = i > 0 ? Avanzar(p, az, 0.002) : p;
      const RegPunto3D fin = Avanzar(p, az, 100.0);
      eje->Anadir(new CRecta(inicio, Avanzar(p, az, 99.997)));
      p = fin;
    } else {
      RegElementoEjeEdicion r;
      r.Limpiar();
      r.tipo = TIPO_REGISTRO_ARCO;
      r.x = p.X;
      r.y = p.Y;
      r.azimut = az;
      r.radio = (i / 2) % 2 == 0 ? 300.0 : -300.0;
      r.longitud = 30.0;
      auto* arco = new CArco(r);
      eje->Anadir(arco);
      p = PuntoFinalDe(arco);
      az = arco->AzimutFinal();
    }
  }
  eje->FijarPkInicial(0.0);
}

void BM_EncajarUniones(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  int hechos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CEjeElementos eje;
    Construir(&eje, n);
    state.ResumeTiming();
    hechos += eje.Encajar();
  }
  state.counters["encajados"] = hechos;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EncajarUniones)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_GuardarJPEG(benchmark::State& state) {
  PrepararDispositivo();
  const int ancho = static_cast<int>(state.range(0));
  const int alto = ancho * 3 / 4;
  std::vector<unsigned char> rgb(static_cast<size_t>(ancho) * alto * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
  char mensaje[512];
  int escritos = 0;
  for (auto _ : state) escritos += GuardarJPEG(mensaje, "\\bench.jpg", ancho, alto, 75, rgb.data());
  state.counters["escritos"] = escritos;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rgb.size()));
}
BENCHMARK(BM_GuardarJPEG)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
