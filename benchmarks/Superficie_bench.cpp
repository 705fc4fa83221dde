// Terrain surfaces of survey size: a jittered grid of k x k points with two triangles a
// cell (k = 100, 316: 10,000 and 99,856 points), made here in the text form, imported
// and written as a surface file. Times reading the file, heights inside the network and
// outside it (where every triangle is tried), a profile across the whole network and
// nearest-point queries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "roadmodel/Superficie.h"
#include "tests/support/malla_superficie.h"

namespace {

constexpr double X0 = 500000.0, Y0 = 4400000.0;  // survey coordinates
constexpr double PASO = 1.0;                     // grid spacing, metres

void PrepararDispositivo() {
  static bool hecho = false;
  if (hecho) return;
  const std::string raiz =
      (std::filesystem::temp_directory_path() / "orvzq-bench-superficie").string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  hecho = true;
}

// The text form of a k x k jittered grid (jitter below half a cell keeps every cell
// convex), two triangles a cell.
std::string TextoMalla(int k) {
  std::mt19937 generador(static_cast<unsigned>(k));
  std::uniform_real_distribution<double> desvio(-0.3, 0.3);
  return testsupport::TextoMallaSuperficie(k, [&](int i, int j, double* x, double* y, double* z) {
    const double dx = i * PASO + desvio(generador), dy = j * PASO + desvio(generador);
    *x = X0 + dx;
    *y = Y0 + dy;
    *z = 100 + 0.02 * dx + 0.01 * dy + std::sin(dx / 20) * std::cos(dy / 15);
  });
}

// The surface file of a k x k grid, made once per size.
std::string Fichero(int k) {
  static std::map<int, std::string> hechos;
  auto hallado = hechos.find(k);
  if (hallado != hechos.end()) return hallado->second;
  PrepararDispositivo();
  const std::string texto = "\\malla_" + std::to_string(k) + ".txt";
  const std::string sup = "\\malla_" + std::to_string(k) + ".sup";
  platform::ReplaceFileContents(texto.c_str(), TextoMalla(k));
  CSuperficie s;
  if (!s.ImportarTexto(texto.c_str()) || !s.Grabar(sup.c_str())) return "";
  hechos[k] = sup;
  return sup;
}

void BM_ImportarTexto(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  PrepararDispositivo();
  const std::string texto = "\\importar_" + std::to_string(k) + ".txt";
  platform::ReplaceFileContents(texto.c_str(), TextoMalla(k));
  for (auto _ : state) {
    CSuperficie s;
    if (!s.ImportarTexto(texto.c_str())) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * k * k);
}
BENCHMARK(BM_ImportarTexto)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

void BM_LeerSuperficie(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const std::string ruta = Fichero(k);
  for (auto _ : state) {
    CSuperficie s;
    if (!s.Leer(ruta.c_str())) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * k * k);
}
BENCHMARK(BM_LeerSuperficie)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

// Positions spread over the network (inside) or just beyond its east side (outside).
void CotaEnPunto(benchmark::State& state, bool dentro) {
  const int k = static_cast<int>(state.range(0));
  CSuperficie s;
  if (!s.Leer(Fichero(k).c_str())) {
    state.SkipWithError("read failed");
    return;
  }
  std::mt19937 generador(3);
  std::uniform_real_distribution<double> u(1.0, (k - 2) * PASO);
  int halladas = 0;
  for (auto _ : state) {
    const RegPunto3D p = dentro ? RegPunto3D{X0 + u(generador), Y0 + u(generador), 0}
                                : RegPunto3D{X0 + k * PASO + 5, Y0 + u(generador), 0};
    double z = 0;
    halladas += s.CotaEnPunto(p, &z);
  }
  if (halladas != (dentro ? state.iterations() : 0)) state.SkipWithError("unexpected answer");
  state.SetItemsProcessed(state.iterations());
}
void BM_CotaEnPuntoDentro(benchmark::State& state) {
  CotaEnPunto(state, true);
}
void BM_CotaEnPuntoFuera(benchmark::State& state) {
  CotaEnPunto(state, false);
}
BENCHMARK(BM_CotaEnPuntoDentro)->Arg(100)->Arg(316);
BENCHMARK(BM_CotaEnPuntoFuera)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

// A profile corner to corner: the walk through the triangles, and every edge tested.
void BM_PerfilDiagonal(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  CSuperficie s;
  s.Leer(Fichero(k).c_str());
  const RegPunto3D a{X0 + 1.37, Y0 + 1.71, 0},
      b{X0 + (k - 2) * PASO + 0.23, Y0 + (k - 3) * PASO + 0.41, 0};
  CConjuntoPuntos3D salida;
  for (auto _ : state) {
    if (!s.PerfilPorTriangulos(a, b, salida, nullptr)) state.SkipWithError("walk failed");
  }
  state.counters["cortes"] = salida.NumPuntos();
}
BENCHMARK(BM_PerfilDiagonal)->Arg(100)->Arg(316)->Unit(benchmark::kMicrosecond);

void BM_PerfilPorAristas(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  CSuperficie s;
  s.Leer(Fichero(k).c_str());
  const RegPunto3D a{X0 - 10, Y0 + 1.71, 0},
      b{X0 + (k - 2) * PASO + 0.23, Y0 + (k - 3) * PASO + 0.41, 0};
  CConjuntoPuntos3D salida;
  for (auto _ : state) s.Perfil(a, b, salida);
  state.counters["cortes"] = salida.NumPuntos();
}
BENCHMARK(BM_PerfilPorAristas)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

void BM_PuntoMasCercano(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  CSuperficie s;
  s.Leer(Fichero(k).c_str());
  std::mt19937 generador(5);
  std::uniform_real_distribution<double> u(-5.0, k * PASO + 5);
  for (auto _ : state) {
    RegPunto3D p{X0 + u(generador), Y0 + u(generador), 0};
    benchmark::DoNotOptimize(s.PuntoMasCercano(p, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PuntoMasCercano)->Arg(100)->Arg(316);

}  // namespace
