// The project drawing on a generated project of n points on one coded line (n - 1
// code-line segments) and an alignment of n / 10 elements (straights and arcs): the
// drawing itself (DibujarProyecto of points with code lines and alignment, without a
// window), the first full draw of the view after it, and a zoom step and a pan step on
// the drawn project, on a 240 x 320 view of the display. Also the drawing of every cross
// section of a file (n = 10,000 and 40,000 sections of five vertices on a straight
// alignment) and the selection of a profile's points from its chainage-value file and
// from its alignment file (n = 1,000 and 8,000 records).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "project/CodigosPunto.h"
#include "tests/support/build_paths.h"

namespace {

constexpr int kAncho = 240;
constexpr int kAlto = 320;

// A device root of its own with the program's catalogues, a default configuration and
// one generated project per size.
class DispositivoBench {
 public:
  static DispositivoBench& Uno() {
    static DispositivoBench dispositivo;
    return dispositivo;
  }
  // The project of n points (made once), now the current one.
  void UsarProyecto(int n) {
    if (!hechos_.count(n)) Generar(n);
    std::snprintf(g_RutaProyecto, TAM_RUTA, "\\obra%d\\obra.prj", n);
  }
  // The project of a straight alignment 20 km long and a cross-section file of n sections
  // every 0.5 m, each of five vertices from -12 to 15 m (made once), now the current one;
  // the section file's device path.
  std::string UsarSecciones(int n) {
    const std::string carpeta = "secciones" + std::to_string(n);
    if (!hechos_.count(-n)) {
      const std::filesystem::path ruta = raiz_ / carpeta;
      std::filesystem::create_directories(ruta);
      EscribirProyecto(ruta, "");
      std::ofstream(ruta / "obra.eje") << "0.0000 431000.0000 4580000.0000 100.0000 0.0000 0.000\n"
                                          "20000.0000 451000.0000 4580000.0000 100.0000 0.0000 "
                                          "0.000\n";
      std::ofstream tra(ruta / "obra.tra");
      char linea[128];
      for (int i = 0; i < n; ++i)
        for (double d : {-12.0, -4.0, 0.0, 4.0, 15.0}) {
          std::snprintf(linea, sizeof linea, "%10.3f %10.3f %10.3f T\n", 0.5 * i, d,
                        50.0 + 0.05 * std::fabs(d));
          tra << linea;
        }
      hechos_[-n] = true;
    }
    std::snprintf(g_RutaProyecto, TAM_RUTA, "\\%s\\obra.prj", carpeta.c_str());
    return "\\" + carpeta + "\\obra.tra";
  }
  // A chainage-value file and an alignment file of n records each (made once); their
  // device paths, the profile's first.
  std::pair<std::string, std::string> FicherosPerfil(int n) {
    const std::string lon = "\\perfil" + std::to_string(n) + ".lon";
    const std::string eje = "\\perfil" + std::to_string(n) + ".eje";
    if (!perfiles_.count(n)) {
      std::ofstream fl(raiz_ / lon.substr(1)), fe(raiz_ / eje.substr(1));
      char linea[128];
      for (int i = 0; i < n; ++i) {
        std::snprintf(linea, sizeof linea, "%0.3f %0.3f P%d\n", 10.0 * i, 100.0 + (i % 13), i);
        fl << linea;
        std::snprintf(linea, sizeof linea, "%0.4f %0.4f %0.4f 100.0000 0.0000 0.000\n", 10.0 * i,
                      431000.0 + 10.0 * i, 4580000.0);
        fe << linea;
      }
      perfiles_[n] = true;
    }
    return {lon, eje};
  }

 private:
  DispositivoBench() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::Initialize();
    char plantilla[] = "/tmp/orvzq_bench_dibujo_XXXXXX";
    raiz_ = mkdtemp(plantilla);
    for (const auto& f : std::filesystem::directory_iterator(testsupport::BinDir()))
      if (f.path().extension() == ".MSG")
        std::filesystem::copy_file(f.path(), raiz_ / f.path().filename());
    platform::SetSetting("DeviceRoot", raiz_.c_str());
    std::strcpy(g_CarpetaMensajes, "\\");
    std::strcpy(g_CarpetaPrograma, "\\");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\config.ini");
    CrearConfiguracionDefecto();
  }
  ~DispositivoBench() { std::filesystem::remove_all(raiz_); }

  static void EscribirProyecto(const std::filesystem::path& carpeta, const char* puntos) {
    std::ofstream prj(carpeta / "obra.prj");
    prj << "[PROYECTO]\n8\n[TIPO]\nZQ\n[COMPONENTES]\nBSE=\nPUN=" << puntos
        << "\nEJE=obra.eje\nRAS=\nRES=\nPER=\nLON=\nLEA=\nDXF=\nSUP=\nTNL=\nBDC=obra.bdc\n";
    for (const char* lista : {"TRA", "IMG", "SHP"})
      for (int i = 1; i <= 10; ++i) prj << lista << i << "=\n";
    prj << "[AJUSTES]\n-,-,0.000,-,0.000,0.000,0.000,-,Bench\n\n0.000,0.000,0.000\n";
  }

  void Generar(int n) {
    const std::filesystem::path carpeta = raiz_ / ("obra" + std::to_string(n));
    std::filesystem::create_directories(carpeta);
    EscribirProyecto(carpeta, "obra.pun");
    std::ofstream bdc(carpeta / "obra.bdc");
    bdc << "BORDE\t1\tL\tVIALES\t1\tL\t0.000\n";
    // The points along a wavy line over about 1 km, all on one BORDE line.
    std::ofstream pun(carpeta / "obra.pun");
    char linea[128];
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      std::snprintf(linea, sizeof linea, "P%d %0.3f %0.3f 100.000 %s\n", i, 431000.0 + 1000.0 * t,
                    4581000.0 + 50.0 * std::sin(40.0 * t) + (i % 7), i == 0 ? "BORDE I" : "BORDE");
      pun << linea;
    }
    // Straights of 10 m and arcs of 10 m on a radius of 500 m, turning one way and then
    // the other every 100 elements.
    std::ofstream eje(carpeta / "obra.eje");
    const int elementos = n / 10;
    double x = 431000.0, y = 4580900.0, az = 100.0, pk = 0.0;
    constexpr double kLargo = 10.0, kRadio = 500.0;
    for (int i = 0; i <= elementos; ++i) {
      const bool arco = i % 2 == 1 && i < elementos;
      const double radio = arco ? ((i / 100) % 2 ? -kRadio : kRadio) : 0.0;
      std::snprintf(linea, sizeof linea, "%0.4f %0.4f %0.4f %0.4f 0.0000 %0.3f\n", pk, x, y, az,
                    radio);
      eje << linea;
      const double a = az * M_PI / 200.0;
      if (arco) {
        const double giro = kLargo / radio;
        const double cuerda = 2.0 * std::fabs(radio) * std::sin(std::fabs(giro) / 2.0);
        x += cuerda * std::sin(a + giro / 2.0);
        y += cuerda * std::cos(a + giro / 2.0);
        az = std::fmod(az + giro * 200.0 / M_PI + 400.0, 400.0);
      } else {
        x += kLargo * std::sin(a);
        y += kLargo * std::cos(a);
      }
      pk += kLargo;
    }
    hechos_[n] = true;
  }

  std::filesystem::path raiz_;
  std::map<int, bool> hechos_;
  std::map<int, bool> perfiles_;
};

CVectorBloques<int> Elementos() {
  CVectorBloques<int> lista(128);
  for (int e : {DIBUJO_EJE, DIBUJO_PUNTOS, DIBUJO_LINEAS_CODIGO}) lista.Anadir(e);
  return lista;
}

// A view of the display with the standard bar and the scale strip.
struct VistaBench {
  HWND padre = nullptr;
  std::unique_ptr<CVistaMapa> vista;
  std::unique_ptr<CDlgProgresoDibujo> trabajo;

  VistaBench() {
    padre = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kAncho, kAlto, nullptr,
                           nullptr, nullptr, nullptr);
    vista = std::make_unique<CVistaMapa>();
    HWND ventana = CreateWindowEx(0, "VistaMapa", "", WS_CHILD | WS_VISIBLE, 0, 0, kAncho, kAlto,
                                  padre, nullptr, nullptr, nullptr);
    vista->NoRecordarVisibilidad();
    vista->SubclassWindow(ventana);
    vista->CrearBotonesBarra();
    vista->SinBarraMedicion();
    vista->MostrarBarra();
  }
  ~VistaBench() {
    trabajo.reset();
    vista.reset();
    DestroyWindow(padre);
  }
  void Dibujar() {
    vista->EliminarCapas();
    trabajo = std::make_unique<CDlgProgresoDibujo>();
    trabajo->Preparar(vista.get(), Elementos(), "");
    trabajo->DibujarProyecto();
    vista->FijarEscala(ESCALA_SIN_FIJAR);
    vista->FijarVentana(RegExtension());
    vista->PrepararVista();
  }
};

void BM_DibujarProyecto(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DispositivoBench::Uno().UsarProyecto(n);
  int entidades = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto vista = std::make_unique<CVistaMapa>();
    CDlgProgresoDibujo trabajo;
    trabajo.Preparar(vista.get(), Elementos(), "");
    state.ResumeTiming();
    trabajo.DibujarProyecto();
    state.PauseTiming();
    entidades = vista->NumeroEntidades();
    vista.reset();
    state.ResumeTiming();
  }
  state.counters["entidades"] = entidades;
}
BENCHMARK(BM_DibujarProyecto)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first full draw after the drawing: the view fitted to the data and every entity drawn.
void BM_PrimerRegenerar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DispositivoBench::Uno().UsarProyecto(n);
  VistaBench escena;
  for (auto _ : state) {
    state.PauseTiming();
    escena.Dibujar();
    state.ResumeTiming();
    escena.vista->Regenerar();
  }
}
BENCHMARK(BM_PrimerRegenerar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Zoom in and out on the drawn project, a step each.
void BM_ZoomProyecto(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DispositivoBench::Uno().UsarProyecto(n);
  VistaBench escena;
  escena.Dibujar();
  escena.vista->Regenerar();
  for (auto _ : state) {
    escena.vista->AmpliarZoom();
    escena.vista->ReducirZoom();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ZoomProyecto)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A pan by the stylus there and back on the drawn project, a step each.
void BM_DesplazarProyecto(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DispositivoBench::Uno().UsarProyecto(n);
  VistaBench escena;
  escena.Dibujar();
  escena.vista->Regenerar();
  escena.vista->FijarModo(MODO_DESPLAZAMIENTO);
  HWND ventana = escena.vista->m_hWnd;
  auto arrastrar = [ventana](int x0, int y0, int x1, int y1) {
    SendMessage(ventana, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    SendMessage(ventana, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
    SendMessage(ventana, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
  };
  for (auto _ : state) {
    arrastrar(100, 100, 140, 160);
    arrastrar(140, 160, 100, 100);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DesplazarProyecto)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every section of the file drawn as a line across the alignment (the section lines of
// a file), as the project drawing does it.
void BM_DibujarSeccionesFichero(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string fichero = DispositivoBench::Uno().UsarSecciones(n);
  CVectorBloques<int> elementos(128);
  for (int e : {DIBUJO_EJE, DIBUJO_LINEAS_SECCION}) elementos.Anadir(e);
  int lineas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto vista = std::make_unique<CVistaMapa>();
    CDlgProgresoDibujo trabajo;
    trabajo.FijarSecciones(fichero.c_str(), 0.0, 0.0);
    trabajo.Preparar(vista.get(), elementos, "");
    state.ResumeTiming();
    trabajo.DibujarProyecto();
    state.PauseTiming();
    lineas = vista->NumeroEntidades();
    vista.reset();
    state.ResumeTiming();
  }
  state.counters["entidades"] = lineas;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DibujarSeccionesFichero)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The points of a profile and the last chainage of its file, from 1,000 coded points.
template <typename Seleccion>
void SeleccionarPerfil(benchmark::State& state, Seleccion seleccionar) {
  const int n = static_cast<int>(state.range(0));
  DispositivoBench::Uno().UsarProyecto(1000);
  const auto ficheros = DispositivoBench::Uno().FicherosPerfil(n);
  CVectorBloques<RegPunto> puntos(1024), resultado(128);
  for (int i = 0; i < 1000; ++i) {
    RegPunto p{};
    std::snprintf(p.nombre, sizeof p.nombre, "P%d", i);
    std::snprintf(p.codigo, sizeof p.codigo, "%s", i % 2 ? "LONGIT" : "BORDE");
    puntos.Anadir(p);
  }
  double ultimo = 0.0;
  for (auto _ : state) {
    seleccionar(&resultado, &ultimo, &puntos, ficheros);
    benchmark::DoNotOptimize(ultimo);
  }
  if (ultimo != 10.0 * (n - 1)) state.SkipWithError("the last chainage was not read");
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_PuntosPerfilLongitudinal(benchmark::State& state) {
  SeleccionarPerfil(state, [](auto* resultado, double* ultimo, auto* puntos, const auto& f) {
    SeleccionarPuntosPerfilLongitudinal(resultado, ultimo, puntos, f.first.c_str());
  });
}
BENCHMARK(BM_PuntosPerfilLongitudinal)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_PuntosPerfilEje(benchmark::State& state) {
  SeleccionarPerfil(state, [](auto* resultado, double* ultimo, auto* puntos, const auto& f) {
    SeleccionarPuntosPerfilEje(resultado, ultimo, puntos, f.second.c_str());
  });
}
BENCHMARK(BM_PuntosPerfilEje)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
