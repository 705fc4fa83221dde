// The point-code checker's code list with the recent codes first, as the point readings fill
// it after every point stored: a code database of 40 codes and a points file of n points (one
// to two codes each, the last ones using every code), read from the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "benchmarks/DispositivoBench.h"
#include "core/AccesoFicheros.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "project/Proyecto.h"
#include "tests/support/build_paths.h"
#include "tools/ComboSufCodigos.h"

namespace {

constexpr const char* kProyecto = "\\obra\\obra.prj";

bool Preparar() {
  static bool listo = [] {
    bench::PrepararDispositivo("orvzq_bench_codigos", false);
    platform::SetProgramFolderNative(testsupport::BinDir());
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::filesystem::create_directories(platform::NativePath("\\obra"));
    std::strcpy(g_RutaConfiguracion, "\\obra\\config.ini");
    DeleteFile(g_RutaConfiguracion);
    RegConfiguracion c;
    IniciarConfiguracionDefecto(&c);
    c.ordenCodigos = 1;
    if (!AnadirRegistroBinario(g_RutaConfiguracion, TAM_REG_CONFIGURACION, &c)) return false;
    std::string base;
    for (int i = 0; i < 40; ++i) {
      char linea[128];
      std::snprintf(linea, sizeof linea, "C%02d\t%3d\tP\tCAPA%02d\t  1\t\t0.000\n", i, i, i % 7);
      base += linea;
    }
    if (!platform::ReplaceFileContents("\\obra\\obra.bdc", base)) return false;
    if (!CrearProyecto(kProyecto, PROYECTO_ZQ)) return false;
    RegProyecto reg;
    AsignarComponenteRegProyecto(&reg, "obra.bdc", COMPONENTE_BASE_CODIGOS, kProyecto);
    AsignarComponenteRegProyecto(&reg, "obra.pun", COMPONENTE_PUNTOS, kProyecto);
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    return true;
  }();
  return listo;
}

void BM_CodigosRecientes(benchmark::State& estado) {
  if (!Preparar()) {
    estado.SkipWithError("no device");
    return;
  }
  const int n = static_cast<int>(estado.range(0));
  std::string puntos;
  for (int i = 0; i < n; ++i) {
    char linea[128];
    std::snprintf(linea, sizeof linea, "%d %d.000 %d.000 100.000 C%02d%s\n", i + 1, i, i, i % 40,
                  i % 3 ? "" : ",C00");
    puntos += linea;
  }
  if (!platform::ReplaceFileContents("\\obra\\obra.pun", puntos)) {
    estado.SkipWithError("points file");
    return;
  }
  for (auto _ : estado) {
    CComboSufCodigos comprobador(4);
    comprobador.RellenarCodigos("");
    benchmark::DoNotOptimize(comprobador.ListaMostrada().ObtenerNumElementos());
  }
  estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(BM_CodigosRecientes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
