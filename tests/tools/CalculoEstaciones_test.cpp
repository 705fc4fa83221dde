// The station calculation and the traverse point screens on a fixture field book with
// repeated set-ups (tests/fixtures/tools/poligonal.lea): the observed points listed "D" or
// "S", a leg checked forward and backward (the worked discrepancies 0.010 and -0.002) and
// stored as a base with the screen moving on to the set-up on it, an existing base replaced
// only when the user says so (scale and description kept, the file sorted), and an edited
// observation rewriting the field book.
#include "resources/dialogos/CalculoEstaciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgCalculoEstaciones.h"
#include "tools/DlgCalculoPoligonal.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kLibro = "\\obra\\obra.lea";

// The reading editor: the forward distance becomes 100.030.
int EditarDistancia(RegLectura* lectura, RegLectura*, int) {
  lectura->distancia = 100.030;
  return 1;
}

class CalculoEstacionesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}, {COMPONENTE_LECTURAS, "obra.lea"}});
    WriteDeviceFile(kBases, Fixture("poligonal.bse", "tools"));
    WriteDeviceFile(kLibro, Fixture("poligonal.lea", "tools"));
    ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);
    g_NombreEstacion[0] = '\0';
  }
  void TearDown() override {
    FijarEditorLecturaEstacion(nullptr);
    PantallaTest::TearDown();
  }
  static std::vector<std::string> Entradas(ScriptedUser& u, int id) {
    std::vector<std::string> entradas;
    HWND combo = u.Control(id);
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char texto[128] = "";
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texto));
        entradas.push_back(texto);
      }
    });
    return entradas;
  }
  static void ElegirVisada(ScriptedUser& u, const std::string& texto) {
    const std::vector<std::string> entradas = Entradas(u, IDC_CE_VISADA);
    int indice = -1;
    for (std::size_t i = 0; i < entradas.size(); ++i)
      if (entradas[i] == texto) indice = static_cast<int>(i);
    ASSERT_GE(indice, 0) << texto;
    HWND combo = u.Control(IDC_CE_VISADA);
    u.OnUi([&] { SendMessage(combo, CB_SETCURSEL, indice, 0); });
  }
  static std::string Elegido(ScriptedUser& u, int id) {
    char texto[128] = "";
    HWND combo = u.Control(id);
    u.OnUi([&] {
      const int i = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
      if (i >= 0) SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texto));
    });
    return texto;
  }
};

TEST_F(CalculoEstacionesTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CALCULO_ESTACIONES,
      {IDC_CE_ETIQUETA_POSICIONAMIENTO, IDC_CE_POSICIONAMIENTO, IDC_CE_ETIQUETA_VISADA,
       IDC_CE_VISADA, IDC_CE_CALCULAR, IDC_CP_GRUPO_COORDENADAS, IDC_CP_X, IDC_CP_Y, IDC_CP_Z}));
  EXPECT_TRUE(
      testsupport::TemplateHasControls(IDD_COMPROBACION_CALCULO, {IDC_CP_ENCABEZADO,
                                                                  IDC_CP_GRABAR,
                                                                  IDC_CP_EDITAR,
                                                                  IDC_CP_CANCELAR,
                                                                  IDC_CC_GRUPO_IDA,
                                                                  IDC_CC_GRUPO_VUELTA,
                                                                  IDC_CC_GRUPO_ERRORES,
                                                                  IDC_CC_ETIQUETA_DIST_IDA,
                                                                  IDC_CC_ETIQUETA_DIST_VUELTA,
                                                                  IDC_CC_ETIQUETA_DIST_ERROR,
                                                                  IDC_CC_ETIQUETA_DZ_IDA,
                                                                  IDC_CC_ETIQUETA_DZ_VUELTA,
                                                                  IDC_CC_ETIQUETA_DZ_ERROR,
                                                                  IDC_CC_DIST_IDA,
                                                                  IDC_CC_DZ_IDA,
                                                                  IDC_CC_DIST_VUELTA,
                                                                  IDC_CC_DZ_VUELTA,
                                                                  IDC_CC_DIST_ERROR,
                                                                  IDC_CC_DZ_ERROR,
                                                                  IDC_CC_ANGULAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CALCULO_COORDENADAS, {IDC_CP_ENCABEZADO, IDC_CP_GRUPO_COORDENADAS, IDC_CP_X, IDC_CP_Y,
                                IDC_CP_Z, IDC_CP_GRABAR, IDC_CP_EDITAR, IDC_CP_CANCELAR}));
}

TEST_F(CalculoEstacionesTest, ALegCheckedBothWaysIsStoredAndTheNextSetUpIsChosen) {
  ScriptedUser user;
  std::vector<std::string> posiciones, visadas;
  std::string x, dIda, dVuelta, eD, dzIda, dzVuelta, eDz, angular, caja, despues;
  user.Start([&](ScriptedUser& u) {
    HWND principal = u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
    posiciones = Entradas(u, IDC_CE_POSICIONAMIENTO);
    visadas = Entradas(u, IDC_CE_VISADA);
    x = u.Text(IDC_CP_X);
    ElegirVisada(u, "D P1");
    u.Tap(u.Control(IDC_CE_CALCULAR));
    u.WaitForTemplate(IDD_COMPROBACION_CALCULO);
    dIda = u.Text(IDC_CC_DIST_IDA);
    dVuelta = u.Text(IDC_CC_DIST_VUELTA);
    eD = u.Text(IDC_CC_DIST_ERROR);
    dzIda = u.Text(IDC_CC_DZ_IDA);
    dzVuelta = u.Text(IDC_CC_DZ_VUELTA);
    eDz = u.Text(IDC_CC_DZ_ERROR);
    angular = u.Text(IDC_CC_ANGULAR);
    u.Tap(u.Control(IDC_CP_GRABAR));
    caja = u.AnswerBox(IDOK);
    // The check screen lies above the set-ups screen until it has closed.
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the set-ups screen again");
    HWND combo = u.Control(IDC_CE_POSICIONAMIENTO);
    u.WaitFor([&] { return SendMessage(combo, CB_GETCOUNT, 0, 0) == 3; },
              "the set-ups listed anew");
    u.Settle();
    despues = Elegido(u, IDC_CE_POSICIONAMIENTO);
    Aceptar(u);
  });
  EXPECT_EQ(ComandoCalculoEstaciones(nullptr), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(posiciones, (std::vector<std::string>{"B1 1.500", "B1 1.450"}));
  EXPECT_EQ(visadas, (std::vector<std::string>{"S B0", "D P1", "S P2"}));
  EXPECT_EQ(x, "1000.000");
  EXPECT_EQ(dIda, "100.010");
  EXPECT_EQ(dVuelta, "99.990");
  EXPECT_EQ(eD, "0.010");
  EXPECT_EQ(dzIda, "1.250");
  EXPECT_EQ(dzVuelta, "-1.246");
  EXPECT_EQ(eDz, "-0.002");
  EXPECT_EQ(angular, "Chequeo angular: 0.0000");
  EXPECT_EQ(caja, ObtenerMensaje(2, 8, 59));
  EXPECT_EQ(despues, "P1 1.600");
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B0 1000.000 1900.000 99.000 0.99990000 clavo\n"
            "B1 1000.000 2000.000 100.000 1.00000000 base de partida\n"
            "P1 1070.711 2070.711 101.248 1.00000000 \n");
}

// A leg or a pair with one distance missing uses the distance it has; a forward sight
// straight down gives no point. From B1 (1000, 2000, 100) the forward reading Hz 50,
// V 99.2043462843, D 100.010 is 70.718 m north and east and 100.010 tan(0.7956537157 gon)
// = 1.250 m up, the instrument and target heights 1.5.
TEST_F(CalculoEstacionesTest, ALegOrAPairWithoutOneDistanceUsesTheOther) {
  constexpr const char* kIda = "S B1 1.500 0.0000\nE B0 200.0000 100.0000 100.000 1.500\n";
  struct Caso {
    const char* nombre;
    const char* libro;
    const char* visada;
    int plantilla;
    std::string caja;    // the box after "Grabar", or the refusal at opening
    const char* base;    // the P1 line of the bases file, null when none
    const char* vuelta;  // the backward distance shown (check screen)
  } casos[] = {
      {"back-sight angles only",
       "E P1 50.0000 99.2043462843 100.010 1.500\n"
       "S P1 1.600 0.0000\nE B1 250.0000 100.7932665087 - 1.600\n",
       "D P1", IDD_COMPROBACION_CALCULO, ObtenerMensaje(2, 8, 59),
       "P1 1070.718 2070.718 101.250 1.00000000 \n", ""},
      {"pair with face 1 angles only",
       "E P1 50.0000 99.2043462843 - 1.500\nE P1 250.0000 300.7956537157 100.010 1.500\n", "S P1",
       IDD_CALCULO_COORDENADAS, ObtenerMensaje(2, 8, 59),
       "P1 1070.718 2070.718 101.250 1.00000000 \n", nullptr},
      {"forward straight down", "E P1 50.0000 200.0000 100.010 1.500\n", "S P1",
       IDD_CALCULO_COORDENADAS, ObtenerMensaje(0, 6, 95), nullptr, nullptr},
  };
  // With a prism: the target height is taken off (a screen may read the settings again).
  const RegConfiguracion antes = g_Configuracion.Copia();
  RegConfiguracion conPrisma = antes;
  conPrisma.conPrisma = 1;
  conPrisma.correccionEsfericidad = 0;
  ASSERT_EQ(GuardarConfiguracion(conPrisma), 1);
  g_Configuracion.Fijar(conPrisma);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kBases, Fixture("poligonal.bse", "tools"));
    WriteDeviceFile(kLibro, std::string(kIda) + caso.libro);
    ScriptedUser user;
    std::string caja, eD, dVuelta, x;
    bool grabar = false;
    user.Start([&](ScriptedUser& u) {
      HWND principal = u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
      ElegirVisada(u, caso.visada);
      u.Tap(u.Control(IDC_CE_CALCULAR));
      HWND calculo = u.WaitForTemplate(caso.plantilla);
      // The refusal comes once the screen is up.
      if (!caso.base) caja = u.AnswerBox(IDOK);
      u.WaitFor([&] { return u.ActiveWindow() == calculo; }, "the computation screen");
      u.Settle();
      if (caso.vuelta) {
        eD = u.Text(IDC_CC_DIST_ERROR);
        dVuelta = u.Text(IDC_CC_DIST_VUELTA);
      } else {
        x = u.Text(IDC_CP_X);
      }
      grabar = Habilitado(u, IDC_CP_GRABAR);
      if (caso.base) {
        u.Tap(u.Control(IDC_CP_GRABAR));
        caja = u.AnswerBox(IDOK);
      } else {
        u.Tap(u.Control(IDC_CP_CANCELAR));
      }
      u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the set-ups screen again");
      u.Settle();
      Cancelar(u);
    });
    EXPECT_EQ(ComandoCalculoEstaciones(nullptr), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(caja.find(caso.caja), std::string::npos) << caja;
    // Nothing to compare: no error shown, no backward distance.
    if (caso.vuelta) {
      EXPECT_EQ(eD, "");
      EXPECT_EQ(dVuelta, caso.vuelta);
    }
    std::string bases = Fixture("poligonal.bse", "tools");
    if (caso.base) {
      EXPECT_TRUE(grabar);
      bases =
          "B0 1000.000 1900.000 99.000 0.99990000 clavo\n"
          "B1 1000.000 2000.000 100.000 1.00000000 base de partida\n" +
          std::string(caso.base);
    } else {
      EXPECT_FALSE(grabar);
      EXPECT_EQ(x, "");
    }
    EXPECT_EQ(ReadDeviceFile(kBases), bases);
  }
  g_Configuracion.Fijar(antes);
}

TEST_F(CalculoEstacionesTest, AnExistingBaseIsReplacedOnlyWhenTheUserSaysSo) {
  ScriptedUser user;
  std::string pregunta, z;
  int trasNo = 0;
  user.Start([&](ScriptedUser& u) {
    HWND principal = u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
    ElegirVisada(u, "S B0");
    u.Tap(u.Control(IDC_CE_CALCULAR));
    HWND coordenadas = u.WaitForTemplate(IDD_CALCULO_COORDENADAS);
    z = u.Text(IDC_CP_Z);
    u.Tap(u.Control(IDC_CP_GRABAR));
    pregunta = u.AnswerBox(IDNO);
    u.Settle();
    u.OnUi([&] { trasNo = IsWindowVisible(coordenadas); });
    u.Tap(u.Control(IDC_CP_GRABAR));
    u.AnswerBox(IDYES);
    u.AnswerBox(IDOK);
    // The set-ups screen lies under the coordinates screen all along: wait for that one to close.
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the set-ups screen again");
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(ComandoCalculoEstaciones(nullptr), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 8, 60));
  EXPECT_EQ(trasNo, 1);
  EXPECT_EQ(z, "101.500");  // without prism the target height is not taken off
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B0 1000.000 1900.000 101.500 0.99990000 clavo\n"
            "B1 1000.000 2000.000 100.000 1.00000000 base de partida\n");
}

TEST_F(CalculoEstacionesTest, AnEditedObservationRewritesTheFieldBookAndTheCheck) {
  FijarEditorLecturaEstacion(&EditarDistancia);
  ScriptedUser user;
  std::string antes, despues;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
    ElegirVisada(u, "D P1");
    u.Tap(u.Control(IDC_CE_CALCULAR));
    u.WaitForTemplate(IDD_COMPROBACION_CALCULO);
    antes = u.Text(IDC_CC_DIST_ERROR);
    u.Tap(u.Control(IDC_CP_EDITAR));
    u.Settle();
    despues = u.Text(IDC_CC_DIST_ERROR);
    u.Tap(u.Control(IDC_CP_CANCELAR));
    u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(ComandoCalculoEstaciones(nullptr), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes, "0.010");
  EXPECT_EQ(despues, "0.020");
  // Only the edited record's line changes, and in it only the distance: its angles stay as
  // they were written, every other line as it stood.
  std::string libro = Fixture("poligonal.lea", "tools");
  const std::string vieja = "E P1 50.0000 99.2043462843 100.010 1.500\n";
  ASSERT_NE(libro.find(vieja), std::string::npos);
  libro.replace(libro.find(vieja), vieja.size(), "E P1 50.0000 99.2043462843 100.030 1.500\n");
  EXPECT_EQ(ReadDeviceFile(kLibro), libro);
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("poligonal.bse", "tools"));
}

TEST_F(CalculoEstacionesTest, AnEditTheFieldBookDoesNotTakeIsToldAndTheCheckShowsTheBook) {
  FijarEditorLecturaEstacion(&EditarDistancia);
  ScriptedUser user;
  std::string antes, caja, despues, grabada;
  user.Start([&](ScriptedUser& u) {
    HWND principal = u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
    ElegirVisada(u, "D P1");
    u.Tap(u.Control(IDC_CE_CALCULAR));
    u.WaitForTemplate(IDD_COMPROBACION_CALCULO);
    antes = u.Text(IDC_CC_DIST_ERROR);
    {
      // The card refuses the last step of every replacement.
      testsupport::FaultyFiles tarjeta;
      tarjeta.FailRenames();
      u.Tap(u.Control(IDC_CP_EDITAR));
      caja = u.AnswerBox(IDOK);
    }
    u.Settle();
    despues = u.Text(IDC_CC_DIST_ERROR);
    // The point stored now is the one the field book's observations give.
    u.Tap(u.Control(IDC_CP_GRABAR));
    grabada = u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the set-ups screen again");
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(ComandoCalculoEstaciones(nullptr), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(2, 8, 98));
  // The discrepancy of the observations as the field book holds them.
  EXPECT_EQ(antes, "0.010");
  EXPECT_EQ(despues, "0.010");
  EXPECT_EQ(ReadDeviceFile(kLibro), Fixture("poligonal.lea", "tools"));
  EXPECT_EQ(grabada, ObtenerMensaje(2, 8, 59));
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B0 1000.000 1900.000 99.000 0.99990000 clavo\n"
            "B1 1000.000 2000.000 100.000 1.00000000 base de partida\n"
            "P1 1070.711 2070.711 101.248 1.00000000 \n");
}

}  // namespace
