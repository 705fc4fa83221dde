// Readings to bases on field books of 100 to 10,000 records: one typed face-1 reading
// measured and stored (appended as one E line; the look-ups of an earlier reading from the
// station to the base and of back readings scan the field-book list; the measured base is
// not stored in the bases file), and the station readings screen opened
// (the project's points, bases and field book read, the names of the base combo listed)
// and closed again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/LecturaEstaciones.h"
#include "setup/pantallas/DlgLecturaEstaciones.h"
#include "setup/pantallas/LecturasBases.h"
#include "tests/support/build_paths.h"

namespace {

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kLecturas = "\\obra\\obra.lea";

// The typed reading of every measurement: a face-1 reading (V 100 gon) 50 m away.
int LecturaTecleada(RegLecturaManual* textos) {
  std::snprintf(textos->distancia, sizeof textos->distancia, "50.000");
  std::snprintf(textos->horizontal, sizeof textos->horizontal, "12.3456");
  std::snprintf(textos->vertical, sizeof textos->vertical, "100.0000");
  return 1;
}

// A device root of its own with config.ini and the project "\obra\obra.prj" (its bases,
// points and field book), the program's catalogues, the display, manual mode and the
// current station B1 with coordinates.
void Preparar() {
  static bool listo = false;
  if (listo) return;
  const std::string raiz =
      (std::filesystem::temp_directory_path() / "orvzq-bench-lecturas-estaciones").string();
  std::filesystem::create_directories(raiz + "/obra");
  platform::SetSetting("DeviceRoot", raiz);
  platform::SetProgramFolderNative(testsupport::BinDir());
  std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
  std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
  std::strcpy(g_RutaConfiguracion, "\\config.ini");
  CrearConfiguracionDefecto();
  RegConfiguracion c;
  CargarConfiguracion(&c);
  std::strcpy(c.libreriaEquipo, "ZQ_Manual.dll");
  c.tecladoAlFoco = 0;
  c.conPrisma = 1;
  // Measured bases are not stored in the bases file: the store's own cost is the field
  // book's.
  c.calcularCoordenadasEstaciones = 0;
  GuardarConfiguracion(c);
  CargarConfiguracion(&g_Configuracion);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::Initialize();
  g_ModoManual = 1;
  RegistrarOperacionesEquipo();
  FijarPantallaLecturaManual(&LecturaTecleada);
  CrearProyecto(kProyecto, PROYECTO_ZQ);
  RegProyecto reg;
  AsignarComponenteRegProyecto(&reg, "obra.bse", COMPONENTE_BASES, kProyecto);
  AsignarComponenteRegProyecto(&reg, "obra.lea", COMPONENTE_LECTURAS, kProyecto);
  AsignarComponenteRegProyecto(&reg, "obra.pun", COMPONENTE_PUNTOS, kProyecto);
  std::strcpy(g_RutaProyecto, kProyecto);
  std::strcpy(g_CarpetaProyecto, "\\obra\\");
  std::ofstream(raiz + "/obra/obra.bse") << "B1 1000.000 2000.000 100.000 1.00000000 \n";
  std::ofstream(raiz + "/obra/obra.pun");
  std::strcpy(g_NombreEstacion, "B1");
  std::strcpy(g_NombreEstacionLecturas, "B1");
  g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = RegPunto3D{1000.0, 2000.0, 100.0};
  g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 1.55;
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0;
  g_FactorEscala = 1.0;
  g_EstacionOrientada = g_EstacionLecturasValida = 1;
  g_EstacionEstablecida = 1;
  g_AlturaPrisma = 1.5;
  listo = true;
}

// The field book of n records: the station's set-up and n - 1 readings to bases P1, P2...
void EscribirLibro(int n) {
  std::string libro = "S B1 1.550 0.0000\n";
  char linea[96];
  for (int i = 1; i < n; ++i) {
    std::snprintf(linea, sizeof linea, "E P%d %0.4f 100.0000 %0.3f 1.500 \n", i,
                  (i * 7) % 400 + 0.1234, 10.0 + i % 90);
    libro += linea;
  }
  std::ofstream(platform::NativePath(kLecturas), std::ios::binary) << libro;
}

// The screen as the store sees it: texts in memory, nothing else.
class EntornoMemoria : public CEntornoLecturasBases {
 public:
  std::string textos[NUM_CAMPOS_LECTURAS_BASES];
  std::string Texto(int campo) override { return textos[campo]; }
  void FijarTexto(int campo, const char* texto) override { textos[campo] = texto; }
  void MostrarBoton(int, bool) override {}
  void HabilitarBoton(int, bool) override {}
  void EnfocarBoton(int) override {}
  void AnadirNombreBase(const char*) override {}
  void PausarLectura() override {}
  void ReanudarLectura() override {}
  bool TrackingActivo() override { return false; }
  void ActivarTracking() override {}
  std::string CodigoNormalizado() override { return ""; }
  int AceptarCodigo(char*) override { return 1; }
  void RellenarCodigos(const char*) override {}
};

// The field book written anew with n records and a store started on it, as the screen
// starts it.
void NuevoStore(int n, EntornoMemoria* entorno, std::unique_ptr<CLecturasBases>* store) {
  EscribirLibro(n);
  *store = std::make_unique<CLecturasBases>(entorno);
  (*store)->FijarConfiguracion(g_Configuracion.Copia());
  (*store)->FijarFicheros(kLecturas, kLecturas);
  (*store)->CargarLecturas();
  (*store)->CargarNombres();
  (*store)->FijarComprobarAlturaPendiente(0);
  entorno->textos[CAMPO_JALON] = "1.500";
  entorno->textos[CAMPO_MODO] = "Normal";
}

void BM_AlmacenarLecturaEnLibro(benchmark::State& state) {
  Preparar();
  const int n = static_cast<int>(state.range(0));
  EntornoMemoria entorno;
  std::unique_ptr<CLecturasBases> store;
  NuevoStore(n, &entorno, &store);
  int almacenadas = 0;
  for (auto _ : state) {
    // Every 200 readings the field book goes back to its size.
    if (almacenadas == 200) {
      state.PauseTiming();
      NuevoStore(n, &entorno, &store);
      almacenadas = 0;
      state.ResumeTiming();
    }
    // A new base each time: no earlier reading to it, so no question.
    entorno.textos[CAMPO_BASE] = "N" + std::to_string(almacenadas);
    if (store->MedirBase() != 1) {
      state.SkipWithError("the reading was not stored");
      break;
    }
    ++almacenadas;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlmacenarLecturaEnLibro)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_AbrirPantallaLecturaEstaciones(benchmark::State& state) {
  Preparar();
  const int n = static_cast<int>(state.range(0));
  EscribirLibro(n);
  for (auto _ : state) {
    CDlgLecturaEstaciones pantalla;
    pantalla.FijarFicheroLecturas(kLecturas);
    pantalla.Create(IDD_LECTURA_ESTACIONES, nullptr);
    UpdateWindow(pantalla.m_hWnd);
    if (pantalla.Lecturas().Lecturas().ObtenerNumElementos() != n) {
      state.SkipWithError("the field book was not read whole");
      pantalla.DestroyWindow();
      break;
    }
    pantalla.DestroyWindow();
  }
}
BENCHMARK(BM_AbrirPantallaLecturaEstaciones)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
