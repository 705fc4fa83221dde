// The line and circle intersection and the intersection result screens on a fixture
// project: points picked, the crossings of the worked cases shown with heights along the
// line, both solutions stored with their names made storable and their coordinates rounded
// to millimetres, the checks of OK, a screen that opens on solution 2 only, the mode checks
// and the line intersection point stored.
#include "resources/dialogos/Intersecciones.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgInterseccionRectaCirculo.h"
#include "tools/DlgSolucionesInterseccion.h"
#include "tools/EntradasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kPuntos = "\\obra\\obra.pun";
// The file already has a point, so the tests can tell appending from overwriting: this line must
// still come first after a save. The space at its end stands before an empty description.
constexpr const char* kInicial = "1 0.000 0.000 0.000 BASE \n";

// The picker is replaced by a queue: a test fills it in the order in which it will press the pick
// buttons, and each press takes the next point.
class InterseccionesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}});
    WriteDeviceFile(kPuntos, kInicial);
    ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);  // "Grabar" reads it
    // The queue is shared by the tests, so points one of them did not use would otherwise be
    // handed out in the next.
    ColaPuntos().clear();
    FijarSelectorPunto(&ElegirPuntoDeCola);
  }
  void TearDown() override {
    FijarSelectorPunto(nullptr);
    PantallaTest::TearDown();
  }
  // Picks point 1, point 2 and the centre in turn.
  static void ElegirTres(ScriptedUser& u) {
    // The order of the buttons has to match the order of the queue, which knows nothing of the
    // field a point is meant for. Settling after each tap lets one pick finish before the next
    // begins.
    for (int id : {IDC_IRC_ELEGIR_P1, IDC_IRC_ELEGIR_P2, IDC_IRC_ELEGIR_CENTRO}) {
      u.Tap(u.Control(id));
      u.Settle();
    }
  }
  // Does not answer the box that follows. The caller has to, because the press may end in the
  // confirmation or in an error and the tests check which.
  static void Grabar(ScriptedUser& u, const std::string& nombre, const std::string& codigo) {
    Poner(u, IDC_INT_NOMBRE, nombre);
    Poner(u, IDC_INT_CODIGO, codigo);
    u.Tap(u.Control(IDC_INT_GRABAR));
  }
};

TEST_F(InterseccionesTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_INTERSECCION_RECTA_CIRCULO,
      {IDC_IRC_GRUPO_RECTA, IDC_IRC_ETIQUETA_P1, IDC_IRC_NOMBRE_P1, IDC_IRC_ELEGIR_P1,
       IDC_IRC_ETIQUETA_P2, IDC_IRC_NOMBRE_P2, IDC_IRC_ELEGIR_P2, IDC_IRC_GRUPO_CIRCULO,
       IDC_IRC_ETIQUETA_CENTRO, IDC_IRC_NOMBRE_CENTRO, IDC_IRC_ELEGIR_CENTRO,
       IDC_IRC_ETIQUETA_RADIO, IDC_IRC_RADIO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SOLUCIONES_INTERSECCION,
      {IDC_INT_NOMBRE, IDC_INT_ETIQUETA_NOMBRE, IDC_INT_CODIGO, IDC_INT_GRABAR,
       IDC_SOL_ETIQUETA_CODIGO, IDC_SOL_GRUPO, IDC_SOL_X, IDC_SOL_Y, IDC_SOL_Z, IDC_SOL_ETIQUETA_X,
       IDC_SOL_ETIQUETA_Y, IDC_SOL_ETIQUETA_Z, IDC_SOL_GRUPO_SELECCION, IDC_SOL_SOLUCION_1,
       IDC_SOL_SOLUCION_2, IDC_SOL_DIBUJO}));
  // Name, code and store button have the same ids as on the solutions screen, which is what lets
  // the Grabar helper serve both.
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_INTERSECCION_ENTRE_RECTAS,
      {IDC_INT_NOMBRE, IDC_INT_ETIQUETA_NOMBRE, IDC_INT_CODIGO, IDC_INT_GRABAR, IDC_IER_GRUPO,
       IDC_IER_ETIQUETA_CODIGO, IDC_IER_X, IDC_IER_Y, IDC_IER_Z, IDC_IER_ETIQUETA_X,
       IDC_IER_ETIQUETA_Y, IDC_IER_ETIQUETA_Z}));
}

TEST_F(InterseccionesTest, BothCrossingsAreShownWithHeightsAlongTheLineAndStored) {
  // The circle of radius 3 about (5, 0) cuts the line at X 2 and 8. The heights rise from 100 to
  // 110 over a length of 10, so they are 102 and 108 there; the centre's own height of 0 does not
  // enter.
  ColaPuntos() = {PuntoNombrado("P1", 0, 0, 100), PuntoNombrado("P2", 10, 0, 110),
                  PuntoNombrado("C", 5, 0, 0)};
  CDlgInterseccionRectaCirculo pantalla;
  ScriptedUser user;
  std::string nombre1, x1, z1, grupo1, x2, z2, grupo2, caja1, caja2;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_RECTA_CIRCULO);
    ElegirTres(u);
    nombre1 = u.Text(IDC_IRC_NOMBRE_P1);
    Poner(u, IDC_IRC_RADIO, "3");
    Aceptar(u);
    u.WaitForTemplate(IDD_SOLUCIONES_INTERSECCION);
    x1 = u.Text(IDC_SOL_X);
    z1 = u.Text(IDC_SOL_Z);
    grupo1 = u.Text(IDC_SOL_GRUPO);
    // The file separates its fields with spaces, so a name containing one would be read back as
    // two fields. It is stored as "I_1".
    Grabar(u, "I 1", "ARQ");
    caja1 = u.AnswerBox(IDOK);
    u.Tap(u.Control(IDC_SOL_SOLUCION_2));
    u.Settle();
    x2 = u.Text(IDC_SOL_X);
    z2 = u.Text(IDC_SOL_Z);
    grupo2 = u.Text(IDC_SOL_GRUPO);
    Grabar(u, "I2", "");
    caja2 = u.AnswerBox(IDOK);
    // Closes only the solutions screen. The intersection screen underneath then ends with IDOK,
    // since its own OK had been accepted.
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(nombre1, "P1");
  EXPECT_EQ(x1, "2.000");
  EXPECT_EQ(z1, "102.000");
  EXPECT_EQ(grupo1, ObtenerMensaje(0, 6, 74));
  EXPECT_EQ(x2, "8.000");
  EXPECT_EQ(z2, "108.000");
  EXPECT_EQ(grupo2, ObtenerMensaje(0, 6, 75));
  EXPECT_EQ(caja1, ObtenerMensaje(0, 4, 78));
  EXPECT_EQ(caja2, ObtenerMensaje(0, 4, 78));
  // Both points follow the original line in the order of saving. The two spaces at the end of the
  // second are the separators around an empty code.
  EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kInicial) +
                                         "I_1 2.000 0.000 102.000 ARQ \n"
                                         "I2 8.000 0.000 108.000  \n");
}

TEST_F(InterseccionesTest, ALineEndWithoutHeightGivesCrossingsWithoutHeight) {
  // Interpolating through the mark would put the first crossing at 100 + 0.2 * (-99999999 - 100) =
  // -19999919.8, which looks like a height. Both crossings have to show the mark itself.
  ColaPuntos() = {PuntoNombrado("P1", 0, 0, 100), PuntoNombrado("P2", 10, 0, COORDENADA_SIN_VALOR),
                  PuntoNombrado("C", 5, 0, 0)};
  CDlgInterseccionRectaCirculo pantalla;
  ScriptedUser user;
  std::string z1, z2;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_RECTA_CIRCULO);
    ElegirTres(u);
    Poner(u, IDC_IRC_RADIO, "3");
    Aceptar(u);
    u.WaitForTemplate(IDD_SOLUCIONES_INTERSECCION);
    z1 = u.Text(IDC_SOL_Z);
    Grabar(u, "I1", "");
    u.AnswerBox(IDOK);
    u.Tap(u.Control(IDC_SOL_SOLUCION_2));
    u.Settle();
    z2 = u.Text(IDC_SOL_Z);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(z1, "-99999999.000");
  EXPECT_EQ(z2, "-99999999.000");
  // One new line only: the second solution was looked at but not stored. The plan position is good
  // without a height, so the point can still be saved.
  EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kInicial) + "I1 2.000 0.000 -99999999.000  \n");
}

TEST_F(InterseccionesTest, EachCheckOfOkKeepsTheScreenOpenWithItsInputs) {
  // Radius 6 gives crossings at -1 and 11, outside the 0 to 10 segment; with the centre 4.01 away,
  // radius 4 does not reach the line. Both end in message 28. An empty radius is treated like 0.
  struct Caso {
    int puntos;  // points picked before OK
    const char* radio;
    RegPunto centro;
    int mensaje;
  } casos[] = {
      {2, "3", PuntoNombrado("C", 5, 0, 0), 26},
      {3, "0", PuntoNombrado("C", 5, 0, 0), 27},
      {3, "", PuntoNombrado("C", 5, 0, 0), 27},
      {3, "6", PuntoNombrado("C", 5, 0, 0), 28},     // both crossings beyond the segment
      {3, "4", PuntoNombrado("C", 5, 4.01, 0), 28},  // the line passes the circle by
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    // Filled anew in each pass, because the case with two picks leaves the centre in the queue.
    ColaPuntos() = {PuntoNombrado("P1", 0, 0, 100), PuntoNombrado("P2", 10, 0, 110), caso.centro};
    CDlgInterseccionRectaCirculo pantalla;
    ScriptedUser user;
    std::string caja, radio;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_INTERSECCION_RECTA_CIRCULO);
      const int ids[3] = {IDC_IRC_ELEGIR_P1, IDC_IRC_ELEGIR_P2, IDC_IRC_ELEGIR_CENTRO};
      for (int i = 0; i < caso.puntos; ++i) {
        u.Tap(u.Control(ids[i]));
        u.Settle();
      }
      Poner(u, IDC_IRC_RADIO, caso.radio);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      // Read after the box is closed, to show that the refusal has neither shut the screen nor
      // altered what was typed.
      radio = u.Text(IDC_IRC_RADIO);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, ObtenerMensaje(0, 4, caso.mensaje));
    EXPECT_EQ(radio, caso.radio);
  }
}

TEST_F(InterseccionesTest, APickerCancelledEmptiesThatNameOnly) {
  ColaPuntos() = {PuntoNombrado("P1", 0, 0, 0)};
  CDlgInterseccionRectaCirculo pantalla;
  ScriptedUser user;
  std::string antes, despues;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_RECTA_CIRCULO);
    u.Tap(u.Control(IDC_IRC_ELEGIR_P1));
    u.Settle();
    antes = u.Text(IDC_IRC_NOMBRE_P1);
    Poner(u, IDC_IRC_RADIO, "7");
    // The name from the earlier pick has to disappear as well: a cancelled pick does not leave the
    // old point in force. The radius typed in between stays.
    u.Tap(u.Control(IDC_IRC_ELEGIR_P1));  // the queue is empty: cancelled
    u.Settle();
    despues = u.Text(IDC_IRC_NOMBRE_P1) + "|" + u.Text(IDC_IRC_RADIO);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes, "P1");
  EXPECT_EQ(despues, "|7");
}

TEST_F(InterseccionesTest, OnlySolutionTwoOpensOnItAndAMissingOneIsNotChosen) {
  CDlgSolucionesInterseccion pantalla;
  // The first flag is 0, so only solution 2 exists. The last argument is the mode; 0 requires a
  // line and a first circle, which is why both are given below.
  pantalla.FijarSoluciones(0, RegPunto3D{}, 1, RegPunto3D{100.12345, 200.98765, 5.0004}, 0);
  pantalla.FijarRecta(RegPunto3D{90, 190, 0}, RegPunto3D{110, 210, 0});
  pantalla.FijarCirculo1(RegPunto3D{100, 200, 0}, 1);
  pantalla.FijarTitulo("Prueba");
  ScriptedUser user;
  std::string x, grupo, trasToque, cajaNombre, cajaComa;
  int marcada = 0;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_SOLUCIONES_INTERSECCION);
    x = u.Text(IDC_SOL_X);
    grupo = u.Text(IDC_SOL_GRUPO);
    // Tapping the absent solution must change neither the coordinates nor the marked button, so
    // both are read afterwards.
    u.Tap(u.Control(IDC_SOL_SOLUCION_1));
    u.Settle();
    trasToque = u.Text(IDC_SOL_X);
    // The button's state is read on the thread that owns the window, through OnUi.
    u.OnUi([&] { marcada = IsDlgButtonChecked(ventana, IDC_SOL_SOLUCION_2); });
    // The empty name and the one with a comma must store nothing; the file at the end, with only
    // the two S2 lines, proves it.
    Grabar(u, "", "X");
    cajaNombre = u.AnswerBox(IDOK);
    Grabar(u, "A,B", "X");
    cajaComa = u.AnswerBox(IDOK);
    Grabar(u, "S2", "BORDE");
    u.AnswerBox(IDOK);
    Grabar(u, "S2", "BORDE");  // the same name twice: two points
    u.AnswerBox(IDOK);
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  // Counted from 0, so 1 stands for solution 2.
  EXPECT_EQ(pantalla.Solucion(), 1);
  EXPECT_EQ(x, "100.123");
  EXPECT_EQ(trasToque, "100.123");
  EXPECT_EQ(grupo, ObtenerMensaje(0, 6, 75));
  EXPECT_EQ(marcada, 1);
  EXPECT_EQ(cajaNombre, ObtenerMensaje(0, 4, 29));
  EXPECT_NE(cajaComa, ObtenerMensaje(0, 4, 78));
  // The millimetre values shown are also those stored: 200.98765 becomes 200.988 and 5.0004
  // becomes 5.000.
  EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kInicial) +
                                         "S2 100.123 200.988 5.000 BORDE \n"
                                         "S2 100.123 200.988 5.000 BORDE \n");
}

TEST_F(InterseccionesTest, AMissingFigureForTheModeCancelsWithItsError) {
  // Mode 0 needs the line and the first circle, mode 1 the second circle. Each row leaves out one
  // needed figure and expects the message belonging to it.
  struct Caso {
    int modo, recta, circulo1, circulo2, mensaje;
  } casos[] = {{0, 0, 1, 0, 30}, {0, 1, 0, 0, 31}, {1, 0, 1, 0, 32}};
  for (const Caso& caso : casos) {
    CDlgSolucionesInterseccion pantalla;
    pantalla.FijarSoluciones(1, RegPunto3D{1, 1, 0}, 0, RegPunto3D{}, caso.modo);
    if (caso.recta) pantalla.FijarRecta(RegPunto3D{}, RegPunto3D{2, 2, 0});
    if (caso.circulo1) pantalla.FijarCirculo1(RegPunto3D{}, 1);
    if (caso.circulo2) pantalla.FijarCirculo2(RegPunto3D{}, 1);
    ScriptedUser user;
    std::string caja;
    // No button is pressed: the check runs as the screen opens, and its box is the only thing to
    // answer before DoModal returns IDCANCEL.
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, ObtenerMensaje(0, 4, caso.mensaje));
  }
}

TEST_F(InterseccionesTest, TwoCirclesShowTheirTitleAndTheLineIntersectionStoresItsPoint) {
  CDlgSolucionesInterseccion circulos;
  // Two circles of radius 5 with centres 6 apart cross at X 3, half way, and Y 4 or -4, from 25 -
  // 9 = 16.
  circulos.FijarSoluciones(1, RegPunto3D{3, 4, 0}, 1, RegPunto3D{3, -4, 0}, 1);
  circulos.FijarCirculo1(RegPunto3D{}, 5);
  circulos.FijarCirculo2(RegPunto3D{6, 0, 0}, 5);
  // In mode 1 this title gives way to the screen's own text for two circles, which is what the
  // test compares.
  circulos.FijarTitulo("Prueba");
  ScriptedUser user;
  std::string titulo;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SOLUCIONES_INTERSECCION);
    u.OnUi([&] { titulo = circulos.Titulo(); });
    Cancelar(u);
  });
  circulos.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, ObtenerMensaje(0, 2, 46));

  CDlgInterseccionEntreRectas rectas;
  // This screen gets a finished point, with no line and no choice of solution. It is shown and
  // stored as 12.346, and the space in its name is replaced as on the other screen.
  rectas.FijarPunto(RegPunto3D{12.34567, -8.5, 0});
  ScriptedUser otro;
  std::string x, caja;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_ENTRE_RECTAS);
    x = u.Text(IDC_IER_X);
    Grabar(u, "R 1", "");
    caja = u.AnswerBox(IDOK);
    Cancelar(u);
  });
  rectas.DoModal();
  ASSERT_TRUE(otro.Finish());
  EXPECT_EQ(x, "12.346");
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 78));
  EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kInicial) + "R_1 12.346 -8.500 0.000  \n");
}

}  // namespace
