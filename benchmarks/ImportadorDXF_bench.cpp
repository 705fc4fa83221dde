// DXF drawings of survey size made here (n = 10,000, 30,000 and 100,000 entities: lines,
// bulged light polylines, arcs, circles, texts and points in equal shares, on ten
// layers): the import that indexes the DXF and writes its cache, the reading of the
// whole cache as the map loads it, the loading of the cache into a map view's layers
// (entities made and handed over, vertices pooled), and the densification of bulged
// polylines in vertices produced per second. Also the loading of drawings of many layers
// (200,000 lines on 100, 500 and 2,000 layers; 20,000 and 40,000 lines each on a layer of
// its own; the names written in mixed case) and the import and loading of one light
// polyline of n near-full-circle bulges (n = 1,000, 10,000 and 100,000).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "benchmarks/EntidadesDXFBench.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "tests/cartography/VistaMapaPrueba.h"
#include "tests/support/build_paths.h"

namespace {

constexpr double X0 = 452000.0, Y0 = 4478000.0;  // survey coordinates, metres

// The device root with the program's catalogues: an import that refuses entities reports
// them in their texts.
void PrepararDispositivo() {
  static bool hecho = false;
  if (hecho) return;
  const std::filesystem::path raiz = std::filesystem::temp_directory_path() / "orvzq-bench-dxf";
  std::filesystem::create_directories(raiz);
  for (const auto& f : std::filesystem::directory_iterator(testsupport::BinDir()))
    if (f.path().extension() == ".MSG")
      std::filesystem::copy_file(f.path(), raiz / f.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  platform::SetSetting("DeviceRoot", raiz.string());
  std::strcpy(g_CarpetaMensajes, "\\");
  hecho = true;
}

// The drawing of n entities, written once per size; its device path.
std::string Dibujo(int n) {
  static std::map<int, std::string> hechos;
  if (hechos.count(n)) return hechos[n];
  PrepararDispositivo();
  const std::string ruta = "\\dibujo" + std::to_string(n) + ".dxf";
  std::ofstream f(platform::NativePath(ruta.c_str()), std::ios::binary);
  std::mt19937 azar(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> pos(0, 2000), giro(0, 360);
  f << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n10\n";
  for (int c = 0; c < 10; ++c)
    f << "  0\nLAYER\n  2\nCapa" << c << "\n 70\n0\n 62\n" << c + 1 << "\n";
  f << "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  char linea[512];
  for (int i = 0; i < n; ++i) {
    const double x = X0 + pos(azar), y = Y0 + pos(azar);
    const int capa = i % 10;
    switch (i % 6) {
      case 0:
        std::snprintf(
            linea, sizeof linea,
            "  0\nLINE\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n"
            " 31\n0.0\n",
            capa, x, y, x + 12.5, y + 7.25);
        break;
      case 1:
        bench::PolilineaLigeraCerrada(linea, sizeof linea, capa, x, y);
        break;
      case 2:
        std::snprintf(
            linea, sizeof linea,
            "  0\nARC\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 40\n%.3f\n 50\n%.3f\n 51\n%.3f\n", capa,
            x, y, 5 + pos(azar) / 100, giro(azar), giro(azar));
        break;
      case 3:
        std::snprintf(linea, sizeof linea,
                      "  0\nCIRCLE\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 40\n%.3f\n", capa, x, y,
                      1 + pos(azar) / 200);
        break;
      case 4:
        std::snprintf(
            linea, sizeof linea,
            "  0\nTEXT\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 40\n2.5\n 50\n%.2f\n  1\nP-%d\n", capa,
            x, y, giro(azar), i);
        break;
      default:
        std::snprintf(linea, sizeof linea,
                      "  0\nPOINT\n  8\nCapa%d\n 10\n%.4f\n 20\n%.4f\n 30\n%.3f\n", capa, x, y,
                      650 + pos(azar) / 100);
        break;
    }
    f << linea;
  }
  f << "  0\nENDSEC\n  0\nEOF\n";
  hechos[n] = ruta;
  return ruta;
}

void BM_ImportarDXF(benchmark::State& state) {
  const std::string dxf = Dibujo(static_cast<int>(state.range(0)));
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  for (auto _ : state) {
    CImportadorDXF importador;
    if (!importador.Importar(dxf.c_str(), mensaje)) state.SkipWithError(mensaje);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportarDXF)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The cache read whole, record by record, as the map loads it.
void BM_LeerCacheDXF(benchmark::State& state) {
  const std::string dxf = Dibujo(static_cast<int>(state.range(0)));
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  CImportadorDXF importador;
  importador.Importar(dxf.c_str(), mensaje);
  std::int64_t vertices = 0;
  for (auto _ : state) {
    CLectorCacheDXF cache;
    if (!cache.Abrir(dxf.c_str())) state.SkipWithError("cache refused");
    for (int s = 0; s < NUM_SECCIONES_CACHE_DXF; ++s) {
      int n = 0;
      cache.LeerCuenta(&n);
      for (int i = 0; i < n; ++i) {
        switch (s) {
          case CACHE_DXF_CAPAS: {
            RegCapaCacheDXF r;
            cache.LeerCapa(&r);
            break;
          }
          case CACHE_DXF_TEXTOS: {
            RegTextoCacheDXF r;
            cache.LeerTexto(&r);
            break;
          }
          case CACHE_DXF_LINEAS: {
            RegLineaCacheDXF r;
            cache.LeerLinea(&r);
            break;
          }
          case CACHE_DXF_PUNTOS: {
            RegPuntoCacheDXF r;
            cache.LeerPunto(&r);
            break;
          }
          default: {
            RegCabeceraPolilineaCacheDXF r;
            int k = 0;
            cache.LeerCabeceraCurva(&r, &k);
            RegVerticeDXF v;
            for (int j = 0; j < k; ++j) cache.LeerVertice(&v);
            vertices += k;
          }
        }
      }
    }
    benchmark::DoNotOptimize(cache.Progreso());
  }
  state.counters["vertices"] = static_cast<double>(vertices / state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeerCacheDXF)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The cache loaded into a new map view (no window: nothing is drawn), as the project
// drawing does; the view's destruction is not timed.
void BM_CargarDXFEnMapa(benchmark::State& state) {
  const std::string dxf = Dibujo(static_cast<int>(state.range(0)));
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  CImportadorDXF importador;
  importador.Importar(dxf.c_str(), mensaje);
  int entidades = 0, vertices = 0;
  for (auto _ : state) {
    auto* vista = new pruebamapa::CVistaMapaPrueba();
    if (!importador.CargarEnMapa(dxf.c_str(), vista, nullptr, 0, nullptr))
      state.SkipWithError("cache refused");
    entidades = vista->NumeroEntidades();
    vertices = vista->NumeroVertices();
    state.PauseTiming();
    delete vista;
    state.ResumeTiming();
  }
  state.counters["entidades"] = entidades;
  state.counters["vertices"] = vertices;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CargarDXFEnMapa)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The drawing of `lineas` LINEs on `capas` layers (bench::DibujoCapas), written and
// imported once per shape; its device path.
std::string DibujoCapas(int lineas, int capas) {
  static std::map<std::pair<int, int>, std::string> hechos;
  const auto clave = std::make_pair(lineas, capas);
  if (hechos.count(clave)) return hechos[clave];
  PrepararDispositivo();
  const std::string ruta =
      "\\capas" + std::to_string(lineas) + "_" + std::to_string(capas) + ".dxf";
  {
    std::ofstream f(platform::NativePath(ruta.c_str()), std::ios::binary);
    bench::DibujoCapas(f, lineas, capas, false, X0, Y0);
  }
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  CImportadorDXF importador;
  importador.Importar(ruta.c_str(), mensaje);
  hechos[clave] = ruta;
  return ruta;
}

// The cache of a drawing loaded into a new map view; the view's destruction not timed.
void CargarEnVista(benchmark::State& state, const std::string& dxf) {
  CImportadorDXF importador;
  int capas = 0, entidades = 0;
  for (auto _ : state) {
    auto* vista = new pruebamapa::CVistaMapaPrueba();
    if (!importador.CargarEnMapa(dxf.c_str(), vista, nullptr, 0, nullptr))
      state.SkipWithError("cache refused");
    state.PauseTiming();
    capas = vista->ObtenerCapas().NumeroCapas();
    entidades = vista->NumeroEntidades();
    delete vista;
    state.ResumeTiming();
  }
  state.counters["capas"] = capas;
  state.counters["entidades"] = entidades;
}

void BM_CargarDXFCapas(benchmark::State& state) {
  CargarEnVista(state, DibujoCapas(200000, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CargarDXFCapas)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_CargarDXFCapasPropias(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CargarEnVista(state, DibujoCapas(n, n));
}
BENCHMARK(BM_CargarDXFCapasPropias)
    ->Arg(20000)
    ->Arg(40000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One LWPOLYLINE of n segments 1 m long, each bulged 100 (an arc of 397.5 gon, nearly a
// whole circle, cut every gon): written once per size; its device path.
std::string DibujoAbombado(int n) {
  static std::map<int, std::string> hechos;
  if (hechos.count(n)) return hechos[n];
  PrepararDispositivo();
  const std::string ruta = "\\abombada" + std::to_string(n) + ".dxf";
  std::ofstream f(platform::NativePath(ruta.c_str()), std::ios::binary);
  f << "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\nArcos\n 90\n" << n + 1 << "\n 70\n0\n";
  for (int i = 0; i <= n; ++i) {
    f << " 10\n" << X0 + i << "\n 20\n" << Y0 << "\n";
    if (i < n) f << " 42\n100.0\n";
  }
  f << "  0\nENDSEC\n  0\nEOF\n";
  hechos[n] = ruta;
  return ruta;
}

// The import of that drawing and the loading of its cache into a map view.
void BM_ImportarYCargarAbombada(benchmark::State& state) {
  const std::string dxf = DibujoAbombado(static_cast<int>(state.range(0)));
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF];
  int vertices = 0, rechazadas = 0;
  for (auto _ : state) {
    CImportadorDXF importador;
    if (!importador.Importar(dxf.c_str(), mensaje)) state.SkipWithError(mensaje);
    auto* vista = new pruebamapa::CVistaMapaPrueba();
    importador.CargarEnMapa(dxf.c_str(), vista, nullptr, 0, nullptr);
    state.PauseTiming();
    vertices = vista->NumeroVertices();
    rechazadas = importador.EntidadesRechazadas();
    delete vista;
    state.ResumeTiming();
  }
  char cache[TAM_RUTA];
  RutaCacheDXF(cache, dxf.c_str());
  state.counters["bytes_cache"] =
      static_cast<double>(std::filesystem::file_size(platform::NativePath(cache)));
  state.counters["vertices"] = vertices;
  state.counters["rechazadas"] = rechazadas;
}
BENCHMARK(BM_ImportarYCargarAbombada)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A polyline of n vertices on a 10 m grid, every segment bulged 0.4: vertices produced
// per second.
void BM_DensificarArcos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::int64_t producidos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RegPolilineaImportacion p{};
    p.vertices = static_cast<RegVerticeDXF*>(std::calloc(n, sizeof(RegVerticeDXF)));
    for (int i = 0; i < n; ++i)
      p.vertices[i] = RegVerticeDXF{X0 + 10.0 * i, Y0 + 10.0 * (i % 2), 0.0, 0.4};
    p.n = p.capacidad = n;
    state.ResumeTiming();
    DensificarArcosPolilinea(p);
    producidos += p.n;
    LiberarMemoria(p.vertices);
  }
  state.SetItemsProcessed(producidos);
}
BENCHMARK(BM_DensificarArcos)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
