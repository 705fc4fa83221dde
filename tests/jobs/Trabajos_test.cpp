// A surveyor's jobs end to end: the program's own start-up (its config.ini, a copy of the demo
// project), the Nikon driver library talking to the instrument simulator on a pseudo-terminal
// mapped as the port COM7:, driven by the scripted user from the project screen to the quit
// question. The files are checked at the end against values worked out from the geometry of
// the simulated site, not from the program's own output.
//
// The site: the demo's bases B1 (500110.607, 4400245.962, 101.250) and B2 (500262.898,
// 4400304.678, 104.870). The instrument stands on B1, 1.600 m high; the prism is 1.800 m high.
// By hand (gons, azimuths from north):
//   B1 -> B2:   azimuth 76.573097
//   B1 -> point 100 (500130.000, 4400250.000, 101.000): Hz 86.931071, V 100.160690, d 19.80893
//   B1 -> point 101 (500140.000, 4400230.000, 100.500): Hz 131.671523, V 101.046744, d 33.44748
// with V = atan2(d, (Zp + 1.800) - (101.250 + 1.600)). The Nikon takes the circle setting as
// the whole part of the angle in 0.0001 gon: set to 76.5730 on B2, it then reads every
// direction 0.000097 gon less than its azimuth (86.930974 and 131.671425 above).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "instrument/ControladorEquipo.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/InformeOrientacion.h"
#include "resources/dialogos/LecturaPuntos.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "resources/dialogos/Orientacion.h"
#include "resources/dialogos/Proyecto.h"
#include "shell/Aplicacion.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/FuentesPrograma.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/shell/inicio/InicioPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_nikon.h"
#include "tests/support/ui/ScriptedUser.h"
#include "tools/ComboSufCodigos.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScriptedUser;
using testsupport::WorldPoint;

constexpr const char* kConfig = "\\Program Files\\OrvZQ\\config.ini";
constexpr const char* kDemo = "\\obra\\demo.prj";
constexpr const char* kLibro = "\\obra\\demo.lea";
constexpr const char* kPuntos = "\\obra\\demo.pun";
constexpr const char* kUltimaEstacion = "\\obra\\ultBase.txt";

const WorldPoint kB1{500110.607, 4400245.962, 101.250};
const WorldPoint kB2{500262.898, 4400304.678, 104.870};
constexpr double kAlturaAparato = 1.600;
constexpr double kAlturaJalon = 1.800;

// A point of the site: its name, code and ground coordinates.
struct PuntoObra {
  const char* nombre;
  const char* codigo;
  WorldPoint suelo;
};
const PuntoObra kArqueta{"100", "ARQUETA", {500130.000, 4400250.000, 101.000}};
const PuntoObra kFarola{"101", "FAROLA", {500140.000, 4400230.000, 100.500}};

// The lines the jobs add to the demo's files, as worked out by hand above.
constexpr const char* kRegistroEstacion = "\nS B1 1.600 0.0000\n";
constexpr const char* kLecturaArqueta = "P 100 86.9310 100.1607 19.809 1.800 ARQUETA\n";
constexpr const char* kLecturaFarola = "P 101 131.6714 101.0467 33.447 1.800 FAROLA\n";
constexpr const char* kPuntoArqueta = "100 500130.000 4400250.000 101.000 ARQUETA \n";
constexpr const char* kPuntoFarola = "101 500140.000 4400230.000 100.500 FAROLA \n";
// Measured on the second day from the station as the restart left it: (500100.000,
// 4400260.000, 102.000): azimuth 358.806221, read 358.806123; V 96.566002; d 17.59471.
const PuntoObra kMuro{"102", "MURO", {500100.000, 4400260.000, 102.000}};
constexpr const char* kLecturaMuro = "P 102 358.8061 96.5660 17.595 1.800 MURO\n";
constexpr const char* kPuntoMuro = "102 500100.000 4400260.000 102.000 MURO \n";
constexpr const char* kUltimaEstacionEsperada = "B1\n0.0000\n1.600\n1.800\n";

class TrabajoTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    GuardarPantallasEnTrabajos();
    pruebas_inicio::g_RutaElegida.clear();
    g_RutaProyecto[0] = '\0';
    ASSERT_TRUE(pruebas_inicio::CopiarDemo(fs::path(Root()) / "obra"));
    libroDemo_ = ReadDeviceFile(kLibro);
    puntosDemo_ = ReadDeviceFile(kPuntos);
    ASSERT_FALSE(libroDemo_.empty());
    ASSERT_FALSE(puntosDemo_.empty());
    ASSERT_TRUE(ArrancarSimulador());
    // The surveyor's settings: the Nikon on COM7 at 9600 8N1, the demo as last project, the
    // fields typed without the on-screen keyboard, no prism constant.
    RegConfiguracion c;
    IniciarConfiguracionDefecto(&c);
    std::snprintf(c.libreriaEquipo, sizeof c.libreriaEquipo, "%s", "ZQ_Nikon.dll");
    std::snprintf(c.ultimoProyecto, sizeof c.ultimoProyecto, "%s", kDemo);
    c.puerto = 7;
    c.baudios = 9600;
    c.bitsDatos = 8;
    c.bitsParada = 0;
    c.paridad = 0;
    c.controlFlujo = 0;
    c.tecladoAlFoco = 0;
    c.conPrisma = 1;
    c.constantePrisma = 0.0;
    std::strcpy(g_RutaConfiguracion, kConfig);
    DeleteFile(kConfig);
    ASSERT_EQ(AnadirRegistroBinario(kConfig, TAM_REG_CONFIGURACION, &c), 1);
  }
  void TearDown() override {
    g_ControladorEquipo.Descargar();
    simulador_.Stop();
    EliminarFuentesPrograma();
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    PantallaProgramaTest::TearDown();
  }

  // Every screen the job opens is saved under screens/jobs as it looked when it ended.
  static void GuardarPantallasEnTrabajos() {
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string carpeta = testsupport::TestOutputFolder() + "/jobs";
    std::error_code error;
    fs::create_directories(carpeta, error);
    const std::string base = carpeta + "/" + prueba->test_suite_name() + "." + prueba->name();
    auto cuenta = std::make_shared<int>(0);
    platform::ui::SetModalEndObserver([base, cuenta](HWND ventana) {
      const int plantilla = platform::ui::WindowTemplateId(ventana);
      const std::string que = platform::ui::IsMessageBoxWindow(ventana) ? "cuadro"
                              : plantilla != 0                          ? std::to_string(plantilla)
                                                                        : "ventana";
      platform::ui::SaveDisplayImage(
          (base + "_" + std::to_string(++*cuenta) + "_" + que + ".png").c_str());
    });
  }

  // The instrument on B1, its circle reading 37 gons to the north, the prism on B2.
  bool ArrancarSimulador() {
    if (!simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7)) return false;
    testsupport::VirtualInstrument& equipo = simulador_.Instrument();
    equipo.SetStation(kB1, kAlturaAparato);
    equipo.SetCircleOrientation(37.0);
    Prisma(kB2);
    return true;
  }
  // The prism held on that ground point, the telescope aimed at it.
  void Prisma(const WorldPoint& suelo) {
    simulador_.Instrument().SetPrism({suelo.x, suelo.y, suelo.z + kAlturaJalon});
    simulador_.Instrument().AimAtPrism();
  }

  // The program's start-up as the framework runs it, then its exit status.
  static int Arrancar() {
    EXPECT_FALSE(g_Aplicacion.InitInstance());
    return g_Aplicacion.ExitInstance();
  }

  // ---- The surveyor's steps ----

  static CDlgMenuPrincipal* Principal() {
    for (HWND ventana : platform::ui::TopLevelWindows()) {
      if (platform::ui::WindowTemplateId(ventana) == IDD_MENU_PRINCIPAL)
        return dynamic_cast<CDlgMenuPrincipal*>(CWnd::FromHandlePermanent(ventana));
    }
    return nullptr;
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Poner(ScriptedUser& u, int id, const std::string& texto) {
    HWND control = u.Control(id);
    u.OnUi([&] { SetWindowText(control, texto.c_str()); });
  }
  static void Escribir(ScriptedUser& u, int id, const std::string& texto) {
    Poner(u, id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  }
  // The last project on the project screen: the main window.
  static HWND AbrirUltimoProyecto(ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO, 15000);
    u.TapControl(IDC_ULTIMO_PROYECTO);
    HWND principal = u.WaitForTemplate(IDD_MENU_PRINCIPAL, 15000);
    u.Settle();
    return principal;
  }
  // An entry of one of the main window's menus (MENU_PROYECTO ...).
  static void Menu(ScriptedUser& u, int menu, const std::string& entrada) {
    CDlgMenuPrincipal* principal = nullptr;
    u.OnUi([&] { principal = Principal(); });
    if (!principal) return u.Fail("no main window");
    pruebas_shell::TocarBotonPrincipal(u, *principal, menu);
    u.ChooseMenuEntry(entrada);
  }
  // Station B1, backsight B2 with the coordinate check: the report accepted.
  static void EstacionarEnB1(ScriptedUser& u, HWND principal) {
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 41));
    u.WaitForTemplate(IDD_ORIENTACION);
    u.ChooseItem(IDC_ORI_ESTACION, "B1");
    u.ChooseItem(IDC_ORI_REFERENCIA, "B2");
    u.WaitFor([&] { return IsWindowEnabled(u.Control(IDC_ORI_ALTURA_JALON)) != FALSE; },
              "the coordinate check offered");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.600");
    Escribir(u, IDC_ORI_ALTURA_JALON, "1.800");
    Aceptar(u);
    u.WaitForTemplate(IDD_INFORME_ORIENTACION, 15000);
    u.TapControl(IDC_INF_SI);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
  }
  // Measures and stores the point where the prism stands now, with its name and code.
  static void MedirPunto(ScriptedUser& u, const PuntoObra& punto) {
    Poner(u, IDC_LP_NUMERO, punto.nombre);
    Poner(u, ID_COMBO_CODIGOS, punto.codigo);
    HWND medir = u.Control(IDC_LP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(medir) != FALSE; }, "Medir enabled");
    u.Tap(medir);
  }
  static void Salir(ScriptedUser& u) {
    Aceptar(u);
    u.AnswerBox(IDYES);
  }
  // Measures one point after another on the point readings screen, each stored before the
  // next one (the number field moves on).
  void MedirPuntos(ScriptedUser& u, const std::vector<PuntoObra>& puntos) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Settle();
    for (const PuntoObra& punto : puntos) {
      u.OnUi([&] { Prisma(punto.suelo); });
      MedirPunto(u, punto);
      u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != punto.nombre; },
                std::string(punto.nombre) + " stored", 15000);
    }
  }
  // The first day: station on B1, the two coded points, quit.
  void PrimeraJornada() {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND principal = AbrirUltimoProyecto(u);
      EstacionarEnB1(u, principal);
      Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
      MedirPuntos(u, {kArqueta, kFarola});
      Aceptar(u);
      u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
      Salir(u);
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish(120000));
  }

  testsupport::InstrumentSimulator simulador_;
  std::string libroDemo_, puntosDemo_;
};

// Station on B1 with the backsight B2, then two points measured with codes.
TEST_F(TrabajoTest, StationOnAKnownBaseThenTwoPointsWithCodes) {
  ScriptedUser user;
  std::string circuloTrasOrientar, libroTrasEstacion, numeroTrasPrimero;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    libroTrasEstacion = ReadDeviceFile(kLibro);
    u.SavePng("jobs/estacion_b1_principal.png");

    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Settle();
    u.OnUi([&] { Prisma(kArqueta.suelo); });
    MedirPunto(u, kArqueta);
    u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kArqueta.nombre; }, "100 stored", 15000);
    numeroTrasPrimero = u.Text(IDC_LP_NUMERO);
    u.OnUi([&] { Prisma(kFarola.suelo); });
    MedirPunto(u, kFarola);
    u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kFarola.nombre; }, "101 stored", 15000);
    u.SavePng("jobs/dos_puntos_medidos.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  // The set-up appends its station record; the backsight reading is not stored.
  EXPECT_EQ(libroTrasEstacion, libroDemo_ + kRegistroEstacion);
  EXPECT_EQ(numeroTrasPrimero, "101") << "the next number follows the stored one";
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
  // The instrument's circle reads the azimuth to B2 while it points there.
  Prisma(kB2);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 76.5730, 0.00001);
}

}  // namespace

namespace {

// Quit and start again: the last station, the settings and every stored point are there, and
// the station works without a new set-up.
TEST_F(TrabajoTest, QuitAndRestartKeepTheStationTheSettingsAndThePoints) {
  PrimeraJornada();
  if (HasFatalFailure()) return;
  const std::string libroAlSalir = ReadDeviceFile(kLibro);
  const std::string puntosAlSalir = ReadDeviceFile(kPuntos);
  const std::string configuracionAlSalir = ReadDeviceFile(kConfig);
  ASSERT_EQ(puntosAlSalir, puntosDemo_ + kPuntoArqueta + kPuntoFarola);
  // Nothing of the first day stays in memory: the restart reads it all back.
  g_NombreEstacion[0] = g_NombreEstacionLecturas[0] = '\0';
  g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 0.0;
  g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = RegPunto3D{0.0, 0.0, 0.0};
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 99.0;

  ScriptedUser user;
  std::string ultimo, titulo, tituloTrasMedir, estacion;
  RegPunto3D coordenadas{};
  double altura = 0, correccion = -1;
  std::string libreria;
  int puerto = 0, baudios = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO, 15000);
    ultimo = u.Text(IDC_RUTA_ULTIMO);
    HWND principal = AbrirUltimoProyecto(u);
    u.OnUi([&] {
      titulo = Principal()->Titulo();
      estacion = g_NombreEstacion;
      coordenadas = g_CoordenadasEstacion;
      altura = g_AlturaInstrumento;
      correccion = g_CorreccionOrientacion;
      libreria = g_Configuracion->libreriaEquipo;
      puerto = g_Configuracion->puerto;
      baudios = g_Configuracion->baudios;
    });
    u.SavePng("jobs/reinicio_principal.png");
    // The station needs no new set-up: the point readings open on it at once.
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kMuro});
    u.SavePng("jobs/reinicio_punto_medido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    u.OnUi([&] { tituloTrasMedir = Principal()->Titulo(); });
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(ultimo, kDemo);
  char tituloEsperado[256];
  std::snprintf(tituloEsperado, sizeof tituloEsperado, ObtenerMensaje(2, 10, 55), "demo", "B1");
  // The start-up title names the project; after a command it names the station too.
  EXPECT_EQ(titulo, "OrvZQ demo");
  EXPECT_EQ(tituloTrasMedir, tituloEsperado);
  EXPECT_EQ(estacion, "B1");
  EXPECT_DOUBLE_EQ(coordenadas.X, kB1.x);
  EXPECT_DOUBLE_EQ(coordenadas.Y, kB1.y);
  EXPECT_DOUBLE_EQ(coordenadas.Z, kB1.z);
  EXPECT_DOUBLE_EQ(altura, 1.6);
  EXPECT_DOUBLE_EQ(correccion, 0.0);
  EXPECT_EQ(libreria, "ZQ_Nikon.dll");
  EXPECT_EQ(puerto, 7);
  EXPECT_EQ(baudios, 9600);
  // The settings file as the first day left it; no station record added on the second day.
  EXPECT_EQ(ReadDeviceFile(kConfig), configuracionAlSalir);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroAlSalir + kLecturaMuro);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosAlSalir + kPuntoMuro);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
}

}  // namespace

namespace {

// The instrument vanishes in the middle of the job (the simulator is stopped: its end of the
// line hangs up): the measurement tells it, nothing is stored, the screen keeps the point's
// number and closes as usual, and the program quits normally. Started again with the
// instrument back, the same point is measured and stored as usual.
TEST_F(TrabajoTest, TheInstrumentVanishingMidMeasurementStoresNothing) {
  ScriptedUser user;
  std::string aviso, libroTrasFallo, puntosTrasFallo, numeroTrasFallo, pregunta;
  std::string libroAntes, puntosAntes;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kArqueta});
    libroAntes = ReadDeviceFile(kLibro);
    puntosAntes = ReadDeviceFile(kPuntos);
    // The instrument is gone; the surveyor measures the next point.
    u.OnUi([&] { Prisma(kFarola.suelo); });
    simulador_.Stop();
    MedirPunto(u, kFarola);
    aviso = u.AnswerBox(IDOK, 30000);
    u.Settle();
    libroTrasFallo = ReadDeviceFile(kLibro);
    puntosTrasFallo = ReadDeviceFile(kPuntos);
    numeroTrasFallo = u.Text(IDC_LP_NUMERO);
    u.SavePng("jobs/equipo_perdido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Aceptar(u);
    pregunta = u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 71));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 5, 1));
  EXPECT_EQ(libroTrasFallo, libroAntes);
  EXPECT_EQ(puntosTrasFallo, puntosAntes);
  EXPECT_EQ(puntosAntes, puntosDemo_ + kPuntoArqueta);
  EXPECT_EQ(numeroTrasFallo, kFarola.nombre) << "the number is kept for the next try";

  // The next start with the instrument back as it was (its circle still oriented): the same
  // point, stored once.
  ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
  ScriptedUser otra;
  otra.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kFarola});
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(otra.Finish(120000));
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
}

}  // namespace
