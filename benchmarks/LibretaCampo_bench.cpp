// The field book of a long day: opening the listing (all readings read, the stations and
// the point readings listed), one move of the browser (the record shown read and its cells
// formatted, the record count), and writing back an edited copy with one changed record.
// Sizes 1,000, 10,000 and 30,000 records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/VectorBloques.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosFichero.h"

namespace {

// A device root of its own and a field book of n records: a set-up every 50 records, with
// two observations to bases (a face pair) and point readings.
std::string Libro(int n) {
  static bool preparado = false;
  if (!preparado) {
    std::string raiz = (std::filesystem::temp_directory_path() / "orvzq-bench-libreta").string();
    std::filesystem::create_directories(raiz);
    platform::SetSetting("DeviceRoot", raiz);
    preparado = true;
  }
  const std::string ruta = "\\libro" + std::to_string(n) + ".lea";
  if (platform::FileExists(ruta.c_str())) return ruta;
  std::string texto = "* libreta de prueba\n";
  char linea[160];
  for (int i = 0; i < n; ++i) {
    const int k = i % 50;
    if (k == 0) {
      std::snprintf(linea, sizeof linea, "\nS E%d 1.550 12.3456\n", i / 50);
    } else if (k == 1) {
      std::snprintf(linea, sizeof linea, "E B1 399.9990 99.5000 120.000 1.800 VISUAL\n");
    } else if (k == 2) {
      std::snprintf(linea, sizeof linea, "E B1 199.9980 300.5000 120.002 1.800\n");
    } else {
      std::snprintf(linea, sizeof linea, "P %d %0.4f 98.0000 %0.3f 1.800 MURO\n", i,
                    (i * 7.31) - 400.0 * static_cast<int>(i * 7.31 / 400.0), 5.0 + k);
    }
    texto += linea;
  }
  platform::ReplaceFileContents(ruta.c_str(), texto);
  return ruta;
}

void AbrirListado(benchmark::State& state) {
  const std::string ruta = Libro(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CVectorBloques<RegLectura> lecturas(128), estaciones(128), puntos(128);
    LeerListaLecturas(&lecturas, ruta.c_str());
    ListarEstaciones(&lecturas, &estaciones);
    ListarPuntosLeidos(&lecturas, &puntos);
    benchmark::DoNotOptimize(puntos.ObtenerNumElementos());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(AbrirListado)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void MoverNavegador(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string ruta = Libro(n);
  std::string celdas[NUM_CELDAS_LECTURA];
  for (auto _ : state) {
    RegLectura guardada;
    LeerRegistro(ruta.c_str(), TIPO_FICHERO_LECTURAS, &guardada, n / 2);
    const int registros = ContarRegistrosLecturas(ruta.c_str());
    LlenarCeldasLectura(celdas, ruta.c_str(), n / 2 + 1);
    LeerRegistro(ruta.c_str(), TIPO_FICHERO_LECTURAS, &guardada, n / 2 + 1);
    benchmark::DoNotOptimize(registros);
  }
}
BENCHMARK(MoverNavegador)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void GrabarCopiaEditada(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string ruta = Libro(n);
  const int registros = ContarRegistrosLecturas(ruta.c_str());
  for (auto _ : state) {
    GrabarCambiosLecturas(ruta.c_str(), registros, [n](int k, RegLectura* l) {
      if (k != n / 2) return CambioLectura::Conservar;
      l->distancia += 0.001;
      return CambioLectura::Reemplazar;
    });
  }
}
BENCHMARK(GrabarCopiaEditada)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
