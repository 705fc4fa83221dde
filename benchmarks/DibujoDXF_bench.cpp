// The older DXF reader and its project drawing cache on drawings made here (n = 1,000,
// 10,000 and 100,000 entities: lines, closed bulged light polylines, 2D polylines and texts
// in equal shares, on ten layers with subclass markers): reading the DXF, writing the
// cache, and loading the cache into a plan's element list. Also reading a drawing of n
// lines each on a layer of its own (n = 10,000, 20,000 and 40,000), named in mixed case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "benchmarks/EntidadesDXFBench.h"
#include "cartography/DibujoDXF.h"
#include "core/Rutas.h"
#include "planview/mapa/CargaDibujoDXF.h"
#include "planview/plano/VistaPlano.h"
#include "platform/base/files.h"

namespace {

constexpr double X0 = 452000.0, Y0 = 4478000.0;  // survey coordinates, metres

// The drawing of n entities, written once per size; its device path.
std::string Dibujo(int n) {
  static std::map<int, std::string> hechos;
  if (hechos.count(n)) return hechos[n];
  bench::PrepararDispositivo("orvzq-bench-dibujo-dxf", false);
  const std::string ruta = "\\dibujo" + std::to_string(n) + ".dxf";
  std::ofstream f(platform::NativePath(ruta.c_str()), std::ios::binary);
  std::mt19937 azar(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> pos(0, 2000);
  f << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n";
  for (int c = 0; c < 10; ++c)
    f << "  0\nLAYER\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nCapa" << c
      << "\n 70\n0\n 62\n"
      << c + 1 << "\n";
  f << "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  char linea[512];
  for (int i = 0; i < n; ++i) {
    const double x = X0 + pos(azar), y = Y0 + pos(azar);
    const int capa = i % 10;
    switch (i % 4) {
      case 0:
        std::snprintf(linea, sizeof linea,
                      "  0\nLINE\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 11\n%.4f\n 21\n%.4f\n", capa,
                      x, y, x + 12.5, y + 7.25);
        break;
      case 1:
        bench::PolilineaLigeraCerrada(linea, sizeof linea, capa, x, y);
        break;
      case 2:
        std::snprintf(linea, sizeof linea,
                      "  0\nPOLYLINE\n  8\nCapa%d\n 66\n1\n  0\nVERTEX\n 10\n%.4f\n 20\n%.4f\n"
                      "  0\nVERTEX\n 10\n%.4f\n 20\n%.4f\n  0\nVERTEX\n 10\n%.4f\n 20\n%.4f\n"
                      "  0\nSEQEND\n",
                      capa, x, y, x + 8, y + 3, x + 16, y - 2);
        break;
      default:
        std::snprintf(linea, sizeof linea,
                      "  0\nTEXT\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 40\n2.5\n  1\nP%d\n", capa, x,
                      y, i);
        break;
    }
    f << linea;
  }
  f << "  0\nENDSEC\n  0\nEOF\n";
  hechos[n] = ruta;
  return ruta;
}

// The project of the drawing, whose cache is "\obra<n>.bin".
void Proyecto(int n) {
  std::snprintf(g_RutaProyecto, TAM_RUTA, "\\obra%d.prj", n);
}

void BM_LeerDXF(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  const std::string ruta = Dibujo(n);
  for (auto _ : estado) {
    CDibujoDXF d(ruta.c_str());
    benchmark::DoNotOptimize(d.polilineas.ObtenerNumElementos());
  }
  estado.SetItemsProcessed(estado.iterations() * n);
}

void BM_GuardarCache(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  CDibujoDXF d(Dibujo(n).c_str());
  Proyecto(n);
  for (auto _ : estado) benchmark::DoNotOptimize(d.GuardarCache());
  estado.SetItemsProcessed(estado.iterations() * n);
}

void BM_CargarEnDibujo(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  Proyecto(n);
  {
    CDibujoDXF d(Dibujo(n).c_str());
    d.GuardarCache();
  }
  CDibujoDXF d;
  d.CargarCapasCache();
  for (auto _ : estado) {
    CVistaPlano plano;
    benchmark::DoNotOptimize(CargarEnDibujo(d, plano));
  }
  estado.SetItemsProcessed(estado.iterations() * n);
}

// n LINEs, each on its own layer of the table ("Capa<i>", named "CAPA<i>" by every other
// line); written once per size.
std::string DibujoCapasPropias(int n) {
  static std::map<int, std::string> hechos;
  if (hechos.count(n)) return hechos[n];
  bench::PrepararDispositivo("orvzq-bench-dibujo-dxf", false);
  const std::string ruta = "\\capas" + std::to_string(n) + ".dxf";
  std::ofstream f(platform::NativePath(ruta.c_str()), std::ios::binary);
  bench::DibujoCapas(f, n, n, true, X0, Y0);
  hechos[n] = ruta;
  return ruta;
}

void BM_LeerDXFCapasPropias(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  const std::string ruta = DibujoCapasPropias(n);
  int capas = 0;
  for (auto _ : estado) {
    CDibujoDXF d(ruta.c_str());
    capas = d.capas.ObtenerNumElementos();
  }
  estado.counters["capas"] = capas;
  estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(BM_LeerDXFCapasPropias)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LeerDXF)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardarCache)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargarEnDibujo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
