// The two-base resection on a fixture field book (tests/fixtures/tools/biseccion.lea, a
// station occupied twice, observations written from the forward model of
// geometria_ref.py) and bases file: the station computed back, stored as a base and offered
// again for the set-up; the same observation twice, a station with one observation, an
// existing name, a bases file with a header, one that cannot be read, and a project without
// a field book; the set-up on a GeoCOM instrument on the simulator.
#include "resources/dialogos/BiseccionInversa.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "instrument/DlgBaseSimple.h"
#include "platform/base/files.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_geocom.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgBiseccionInversa.h"
#include "tools/EntradasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kBases = "\\obra\\obra.bse";

// What the base-name dialog answers in turn (an empty text cancels), and what it was shown.
std::deque<std::string> g_Nombres;
std::vector<std::string> g_Pedidos;
int NombreBaseGuionado(const char* titulo, char* nombre) {
  g_Pedidos.push_back(std::string(titulo) + ":" + nombre);
  if (g_Nombres.empty() || g_Nombres.front().empty()) {
    if (!g_Nombres.empty()) g_Nombres.pop_front();
    return 0;
  }
  std::snprintf(nombre, 33, "%s", g_Nombres.front().c_str());
  g_Nombres.pop_front();
  return 1;
}

class BiseccionInversaTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}, {COMPONENTE_LECTURAS, "obra.lea"}});
    WriteDeviceFile(kBases, Fixture("biseccion.bse", "tools"));
    WriteDeviceFile("\\obra\\obra.lea", Fixture("biseccion.lea", "tools"));
    g_Nombres.clear();
    g_Pedidos.clear();
    FijarDialogoNombreBase(&NombreBaseGuionado);
    tecladoSimple_ = g_TecladoAlFocoSimple;
    g_TecladoAlFocoSimple = 0;  // the scripted user taps the combos
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = tecladoSimple_;
    FijarDialogoNombreBase(nullptr);
    PantallaTest::TearDown();
  }
  static int Cuenta(ScriptedUser& u, int id) {
    return static_cast<int>(SendMessage(u.Control(id), CB_GETCOUNT, 0, 0));
  }
  static int Elegida(ScriptedUser& u, int id) {
    return static_cast<int>(SendMessage(u.Control(id), CB_GETCURSEL, 0, 0));
  }
  static void Elegir(ScriptedUser& u, int id, int indice) {
    HWND ventana = u.ActiveWindow();
    HWND combo = u.Control(id);
    u.OnUi([&] {
      SendMessage(combo, CB_SETCURSEL, indice, 0);
      SendMessage(ventana, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(combo));
    });
    u.Settle();
  }
  static void Pulsar(ScriptedUser& u, int id) {
    u.Tap(u.Control(id));
    u.Settle();
  }
  // Opens the screen, which must end at once with its data not loaded: the box it showed.
  static std::string CajaAlAbandonar() {
    CDlgBiseccionInversa pantalla;
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    EXPECT_EQ(pantalla.DoModal(), RESULTADO_ABANDONADO);
    EXPECT_TRUE(user.Finish());
    return caja;
  }
  int tecladoSimple_ = 1;
};

TEST_F(BiseccionInversaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_BISECCION_INVERSA,
      {IDC_BI_ETIQUETA_ESTACION, IDC_BI_ESTACION, IDC_BI_ETIQUETA_LECTURAS, IDC_BI_BASE_A,
       IDC_BI_BASE_B, IDC_BI_CALCULAR, IDC_BI_GRABAR, IDC_BI_ORIENTAR, IDC_BI_GRUPO,
       IDC_BI_ETIQUETA_ESCALA, IDC_BI_X, IDC_BI_Y, IDC_BI_Z, IDC_BI_CORRECCION, IDC_BI_ESCALA}));
}

TEST_F(BiseccionInversaTest, TheStationComesBackIsStoredAndIsOfferedForTheSetUp) {
  g_Nombres = {"NUEVA", ""};
  CDlgBiseccionInversa pantalla;
  ScriptedUser user;
  int estaciones = 0, bases = 0, a = -1, b = -1;
  std::string x, y, z, ch, escala, caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BISECCION_INVERSA);
    estaciones = Cuenta(u, IDC_BI_ESTACION);
    bases = Cuenta(u, IDC_BI_BASE_A);  // both occupations of R1
    a = Elegida(u, IDC_BI_BASE_A);
    b = Elegida(u, IDC_BI_BASE_B);
    Pulsar(u, IDC_BI_CALCULAR);
    x = u.Text(IDC_BI_X);
    y = u.Text(IDC_BI_Y);
    z = u.Text(IDC_BI_Z);
    ch = u.Text(IDC_BI_CORRECCION);
    escala = u.Text(IDC_BI_ESCALA);
    u.Tap(u.Control(IDC_BI_GRABAR));
    caja = u.AnswerBox(IDOK);
    Pulsar(u, IDC_BI_ORIENTAR);  // the station's name offered, then cancelled
    u.Tap(u.Control(IDCANCEL));
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estaciones, 3);
  EXPECT_EQ(bases, 3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(x, "500.000");
  EXPECT_EQ(y, "500.000");
  EXPECT_EQ(z, "50.000");
  EXPECT_EQ(ch, "37.2500");
  EXPECT_EQ(escala, "1.0000000");
  EXPECT_EQ(caja, ObtenerMensaje(2, 8, 59));
  EXPECT_EQ(g_Pedidos, (std::vector<std::string>{"Base:", "B. Estación:NUEVA"}));
  EXPECT_NE(ReadDeviceFile(kBases).find("NUEVA 500.000 500.000 50.000 1.00000000"),
            std::string::npos)
      << ReadDeviceFile(kBases);
}

TEST_F(BiseccionInversaTest, FiguresThatGiveNoStationLeaveTheResultsAndStoreNothing) {
  g_Nombres = {"A", "OTRA"};
  CDlgBiseccionInversa pantalla;
  ScriptedUser user;
  std::string misma, antesDeCalcular, existente, unaSola;
  int basesR2 = 0, elegidaR2 = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BISECCION_INVERSA);
    u.Tap(u.Control(IDC_BI_GRABAR));  // nothing computed yet
    antesDeCalcular = u.AnswerBox(IDOK);
    Elegir(u, IDC_BI_BASE_B, 0);
    u.Tap(u.Control(IDC_BI_CALCULAR));
    misma = u.AnswerBox(IDOK);
    Elegir(u, IDC_BI_BASE_B, 1);
    Pulsar(u, IDC_BI_CALCULAR);
    u.Tap(u.Control(IDC_BI_GRABAR));  // a name the bases file has
    existente = u.AnswerBox(IDOK);
    Elegir(u, IDC_BI_ESTACION, 1);  // R2: one observation
    basesR2 = Cuenta(u, IDC_BI_BASE_A);
    elegidaR2 = Elegida(u, IDC_BI_BASE_A);
    Pulsar(u, IDC_BI_CALCULAR);
    unaSola = u.Text(IDC_BI_X);
    u.Tap(u.Control(IDCANCEL));
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antesDeCalcular, ObtenerMensaje(2, 6, 5));
  EXPECT_EQ(misma, ObtenerMensaje(2, 6, 2));
  EXPECT_EQ(existente, ObtenerMensaje(2, 6, 3));
  EXPECT_EQ(basesR2, 1);
  EXPECT_EQ(elegidaR2, -1);
  EXPECT_EQ(unaSola, "500.000");  // the results of the earlier calculation stay
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("biseccion.bse", "tools"));
}

// The bases file is read as every reader of bases reads it: a header, a comment and a line
// that is no base (a mistyped number) are passed over, and the station comes back from the
// bases around them.
// A bases file that cannot be read is told before the screen is abandoned.
TEST_F(BiseccionInversaTest, TheBasesAroundAHeaderAreReadAndAnUnreadableFileIsTold) {
  const std::string fixture = Fixture("biseccion.bse", "tools");
  const std::string conCabecera =
      "NOMBRE X Y Z K\n* bases de la obra\n" + fixture.substr(0, fixture.find('\n') + 1) +
      "B 450.OOO 530.000 48.100 1.00000000\n" + fixture.substr(fixture.find('\n') + 1);
  WriteDeviceFile(kBases, conCabecera);
  {
    CDlgBiseccionInversa pantalla;
    ScriptedUser user;
    std::string x, y, z;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_BISECCION_INVERSA);
      Pulsar(u, IDC_BI_CALCULAR);
      x = u.Text(IDC_BI_X);
      y = u.Text(IDC_BI_Y);
      z = u.Text(IDC_BI_Z);
      u.SavePng("biseccion_bases_con_cabecera.png");
      u.Tap(u.Control(IDCANCEL));
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(x + " " + y + " " + z, "500.000 500.000 50.000");
    EXPECT_EQ(ReadDeviceFile(kBases), conCabecera);
  }
  // Missing, and a folder where the file should be.
  for (bool carpeta : {false, true}) {
    SCOPED_TRACE(carpeta ? "a folder" : "missing");
    std::filesystem::remove_all(platform::NativePath(kBases));
    if (carpeta) std::filesystem::create_directory(platform::NativePath(kBases));
    const std::string caja = CajaAlAbandonar();
    EXPECT_EQ(caja, ObtenerMensaje(0, 4, 34));
  }
}

TEST_F(BiseccionInversaTest, WithoutAFieldBookTheScreenIsAbandoned) {
  CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}});
  const std::string caja = CajaAlAbandonar();
  EXPECT_EQ(caja, ObtenerMensaje(0, 5, 41));
}

// A Leica TPS1200 speaking GeoCOM on the simulator: it sets its circle, but takes neither an
// instrument height nor station coordinates from the program.
class BiseccionInversaGeoComTest : public pruebas::EquipoTestSobre<BiseccionInversaTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::GeoComProtocol>(), 7));
    simulador_.Instrument().SetStation({500.0, 500.0, 50.0}, 1.5);
    simulador_.Instrument().SetCircleOrientation(300.0);
    // The telescope on the prism over base A, the backsight.
    simulador_.Instrument().SetPrism({520.0, 560.0, 52.3 + 1.8});
    simulador_.Instrument().AimAtPrism();
    Configurar([](RegConfiguracion& c) {
      EnElSimulador(c, "ZQ_LeicaTPS1200.dll");
      c.tecladoAlFoco = 0;
    });
    ASSERT_EQ(ArrancarEquipo(), 1);
  }
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    EquipoTestSobre::TearDown();
  }
  testsupport::InstrumentSimulator simulador_;
};

// "Orientar" sets the computed station up on the instrument, oriented on base A: the circle
// then reads the azimuth R1 -> A, atan(20 / 60) = 20.4832765 gons. The height the instrument
// cannot take is skipped without a box; the station coordinates it cannot take either are
// refused with theirs.
TEST_F(BiseccionInversaGeoComTest, TheInstrumentIsOrientedWithoutABoxForTheHeightItCannotTake) {
  g_Nombres = {"R1", "A"};
  CDlgBiseccionInversa pantalla;
  ScriptedUser user;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_BISECCION_INVERSA);
    Pulsar(u, IDC_BI_CALCULAR);
    u.Tap(u.Control(IDC_BI_ORIENTAR));
    // Every box the orientation shows, in order, up to its last step's: the coordinates.
    for (int i = 0; i < 3 && (cajas.empty() || cajas.back() != ObtenerMensaje(2, 8, 81)); ++i)
      cajas.push_back(u.AnswerBox(IDOK, 20000));
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen again");
    u.Tap(u.Control(IDCANCEL));
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, std::vector<std::string>{ObtenerMensaje(2, 8, 81)});
  EXPECT_STREQ(g_NombreEstacion, "R1");
  EXPECT_NEAR(g_CoordenadasEstacion.X, 500.0, 0.0005);
  EXPECT_NEAR(g_CoordenadasEstacion.Y, 500.0, 0.0005);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 20.4832765, 0.000001);
}

}  // namespace
