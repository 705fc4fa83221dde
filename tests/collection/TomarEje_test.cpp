// A straight taken from two field points: its records against a hand computation, the
// append (one write, the chainage order kept, a failed write leaving the file), and the
// screen: the station question, typed and picked points giving the same file, a declined
// station and a file that cannot be written.
#include "collection/DlgTomarEje.h"

#include <gtest/gtest.h>

#include <string>

#include "collection/EditoresLecturas.h"
#include "collection/EntradasRecogida.h"
#include "tools/tablas/EntradasTablas.h"
#include "collection/TomaEje.h"
#include "core/CalculosTopograficos.h"
#include "platform/base/messagebox.h"
#include "platform/ui/display.h"
#include "resources/dialogos/TomarEje.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kEje = "\\obra\\obra.eje";

TEST(TomaEje, TheRecordsOfAStraightCarryItsHorizontalLengthAndAzimuth) {
  RegElementoEje r[2];
  // 3 m east and 4 m north: 5 m long, azimuth atan2(3, 4) = 40.9666 gons.
  ConstruirRectaEje(1000.0, {100, 200, 10}, {103, 204, 55}, r);
  EXPECT_EQ(r[0].tipo, TIPO_REGISTRO_RECTA);
  EXPECT_DOUBLE_EQ(r[0].pk, 1000.0);
  EXPECT_DOUBLE_EQ(r[0].longitud, 5.0);
  EXPECT_NEAR(r[0].azimut, 40.96655293982847, 1e-9);
  // The second record closes the straight: chainage 1000 + 5, no length of its own, and the
  // azimuth of the first.
  EXPECT_DOUBLE_EQ(r[1].pk, 1005.0);  // the heights play no part
  EXPECT_DOUBLE_EQ(r[1].x, 103.0);
  EXPECT_DOUBLE_EQ(r[1].longitud, 0.0);
  EXPECT_DOUBLE_EQ(r[1].azimut, r[0].azimut);
  // Start and end coincide in plan, where no direction exists: length and azimuth are both 0, and
  // the 9 m between the heights does not count as length.
  ConstruirRectaEje(0.0, {5, 5, 0}, {5, 5, 9}, r);
  EXPECT_DOUBLE_EQ(r[0].longitud, 0.0);
  EXPECT_DOUBLE_EQ(r[0].azimut, 0.0);
}

class TomaEjeFichero : public testsupport::DeviceTest {};

TEST_F(TomaEjeFichero, BothRecordsGoInOneWriteAndTheChainageOrderIsKept) {
  // Puts another file in the folder and leaves the axis file unwritten, so the first append has to
  // create it.
  WriteDeviceFile("\\obra\\leeme.txt", "");
  RegElementoEje r[2];
  ConstruirRectaEje(0.0, {0, 0, 0}, {0, 100, 0}, r);
  ASSERT_EQ(AnadirRectaEje(kEje, r), RECTA_ANADIDA);
  const std::string uno = ReadDeviceFile(kEje);
  // The length of 100 m has no column of its own; it can be read from the step between the two
  // chainages.
  EXPECT_EQ(uno,
            "         0.000\t        0.000\t        0.000\t    0.0000\t     0.000\t    0.000\n"
            "       100.000\t        0.000\t      100.000\t    0.0000\t     0.000\t    0.000\n");
  // Chainage 99 lies before the last stored one, 100, so the straight is refused and the file
  // keeps its contents.
  ConstruirRectaEje(99.0, {0, 100, 0}, {100, 100, 0}, r);
  EXPECT_EQ(AnadirRectaEje(kEje, r), RECTA_PK_ANTERIOR);
  EXPECT_EQ(ReadDeviceFile(kEje), uno);
  {
    testsupport::FaultyFiles fallos;
    // The fault lasts until the end of this block. With renames failing, the append has to report
    // it and leave the old contents whole; the same records are then added once the fault is gone.
    fallos.FailRenames();
    ConstruirRectaEje(100.0, {0, 100, 0}, {100, 100, 0}, r);
    EXPECT_EQ(AnadirRectaEje(kEje, r), RECTA_NO_GRABADA);
  }
  EXPECT_EQ(ReadDeviceFile(kEje), uno);
  // A start equal to the last chainage is allowed, as consecutive straights share a point.
  // Chainage 100 therefore appears twice, first with the azimuth of the old straight (0) and then
  // with that of the new one (100).
  ASSERT_EQ(AnadirRectaEje(kEje, r), RECTA_ANADIDA);
  EXPECT_EQ(ReadDeviceFile(kEje),
            uno + "       100.000\t        0.000\t      100.000\t  100.0000\t     0.000\t    0.000\n"
                  "       200.000\t      100.000\t      100.000\t  100.0000\t     0.000\t    0.000\n");
}

// The picker's answers, in order.
RegPunto3D g_puntosElegidos[2];
int g_eleccion = 0;
RegPunto3D g_inicialPedido{};
// Takes the place of the point picker. It is installed as a plain function pointer, so its state
// sits in globals; it hands out the two points in turn and returns 1 for a point chosen.
int Elegir(RegPunto3D* punto, int) {
  g_inicialPedido = *punto;
  *punto = g_puntosElegidos[g_eleccion++ % 2];
  return 1;
}
int g_orientaciones = 0;
// Takes the place of the orientation screen: counts its runs and cancels, leaving the station
// globals as they were.
int OrientacionCancelada() {
  ++g_orientaciones;
  return IDCANCEL;
}

// Fixture for the axis screen, with station E1 oriented and both the point picker and the
// orientation screen replaced by the functions above. Tests set the axis file on the dialog, then
// drive it with a script.
class TomarEjeTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    std::strcpy(g_NombreEstacion, "E1");
    g_EstacionOrientada = 1;
    g_AlturaInstrumento = 1.55;
    // The counters are globals shared by the tests, so each test starts them at zero; the picker
    // then begins with the first point.
    g_eleccion = 0;
    g_orientaciones = 0;
    g_puntosElegidos[0] = {500.25, 600.5, 10};
    g_puntosElegidos[1] = {510.25, 620.5, 11};
    FijarLectorPunto(&Elegir);
    FijarPantallaOrientacion(&OrientacionCancelada);
  }
  // Takes the replacement functions out again, so that code run after this fixture does not call
  // them.
  void TearDown() override {
    FijarLectorPunto(nullptr);
    FijarPantallaOrientacion(nullptr);
    g_EstacionOrientada = 0;
    PantallaTest::TearDown();
  }
  // Runs the screen: the station kept, the points picked or typed, the chainage typed, OK.
  std::string Tomar(bool elegir, std::string* pregunta) {
    // Rewrites the file on each call, so two runs in one test can be compared without the second
    // adding to the first.
    WriteDeviceFile(kEje, "");
    CDlgTomarEje pantalla;
    pantalla.EstablecerFicheroEje(kEje);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      *pregunta = u.AnswerBox(IDYES);
      u.WaitForTemplate(IDD_TOMAR_EJE);
      if (elegir) {
        // The order of the taps matters: the picker gives its first point to the first request.
        // Two requests per run bring it back to the start for the next run.
        u.Tap(u.Control(IDC_PT_INICIAL));
        u.Settle();
        u.Tap(u.Control(IDC_PT_FINAL));
        u.Settle();
      } else {
        Poner(u, IDC_X_INICIAL, "500.25");
        Poner(u, IDC_Y_INICIAL, "600.5");
        Poner(u, IDC_Z_INICIAL, "10");
        Poner(u, IDC_X_FINAL, "510.25");
        Poner(u, IDC_Y_FINAL, "620.5");
        Poner(u, IDC_Z_FINAL, "11");
      }
      // With the points 22.361 m apart, a start at 20 puts the end at 42.361.
      Poner(u, IDC_PK_INICIAL, "20");
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    EXPECT_TRUE(user.Finish());
    return ReadDeviceFile(kEje);
  }
};

TEST_F(TomarEjeTest, TypedPointsGiveTheSameStraightAsPickedOnes) {
  std::string pregunta;
  const std::string elegidos = Tomar(true, &pregunta);
  EXPECT_NE(pregunta.find("E1"), std::string::npos) << pregunta;
  // The question shows the instrument height with three decimals, so 1.55 is looked for as 1.550.
  EXPECT_NE(pregunta.find("1.550"), std::string::npos) << pregunta;
  EXPECT_EQ(Tomar(false, &pregunta), elegidos);
  // 10 m east, 20 m north: sqrt(500) = 22.361 m, azimuth atan2(10, 20) = 29.5167 gons.
  EXPECT_EQ(elegidos,
            "        20.000\t      500.250\t      600.500\t   29.5167\t     0.000\t    0.000\n"
            "        42.361\t      510.250\t      620.500\t   29.5167\t     0.000\t    0.000\n");
  // Answering Yes keeps the station, so neither run called the orientation.
  EXPECT_EQ(g_orientaciones, 0);
}

TEST_F(TomarEjeTest, ADeclinedStationRunsTheOrientationAndWithoutANewOneGivesNone) {
  CDlgTomarEje pantalla;
  // The question through the box recorder, answered No.
  platform::SetMessageBoxHandler(nullptr);
  platform::MessageBoxRecorder::Clear();
  platform::MessageBoxRecorder::QueueReply(IDNO);
  EXPECT_EQ(pantalla.ConfirmarEstacionActual(), 0);
  const auto cuadros = platform::MessageBoxRecorder::Take();
  // Put back before the checks, because a failed ASSERT leaves the test at once and later tests
  // answer their boxes on the screen.
  platform::ui::InstallMessageBoxHandler();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_NE(cuadros[0].text.find("¿Usar la estación actual?"), std::string::npos);
  EXPECT_EQ(g_orientaciones, 1);
  // No station at all: the orientation runs without a question.
  g_NombreEstacion[0] = '\0';
  EXPECT_EQ(pantalla.ConfirmarEstacionActual(), 0);
  EXPECT_EQ(g_orientaciones, 2);
}

TEST_F(TomarEjeTest, TheStartUpInstallsTheOrientationScreen) {
  // Replaces the cancelling function that SetUp installed, so the call below reaches the real
  // orientation screen.
  InstalarPantallasRecogida();
  // Without a project the orientation screen cannot start: it says so and gives -2000.
  platform::SetMessageBoxHandler(nullptr);
  platform::MessageBoxRecorder::Clear();
  g_RutaProyecto[0] = '\0';
  EXPECT_EQ(EjecutarOrientacion(), -2000);
  const auto cuadros = platform::MessageBoxRecorder::Take();
  platform::ui::InstallMessageBoxHandler();
  EXPECT_EQ(cuadros.size(), 1u);
  // TearDown clears the point picker and the orientation hook but not these two, so they are reset
  // here.
  FijarEditorLecturaPunto(nullptr);
  FijarEditorLecturaEstacion(nullptr);
}

TEST_F(TomarEjeTest, WithoutAnOrientedStationTheScreenDoesNotOpen) {
  CDlgTomarEje pantalla;
  pantalla.EstablecerFicheroEje(kEje);
  ScriptedUser user;
  std::string error;
  user.Start([&](ScriptedUser& u) {
    // The station is set but declined; the orientation is then cancelled, which leaves none to
    // work with and brings up the error box.
    u.AnswerBox(IDNO);
    error = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, "No hay una estación orientada");
  EXPECT_FALSE(platform::FileExists(kEje));
}

TEST_F(TomarEjeTest, AFileThatCannotBeWrittenKeepsTheScreenAndAGarbageEditIsRefused) {
  WriteDeviceFile(kEje, "");
  CDlgTomarEje pantalla;
  pantalla.EstablecerFicheroEje(kEje);
  ScriptedUser user;
  std::string error, aviso;
  int foco = 0;
  user.Start([&](ScriptedUser& u) {
    u.AnswerBox(IDYES);
    u.WaitForTemplate(IDD_TOMAR_EJE);
    // Every edit gets a valid number first, so the one spoiled below is the sole reason for the
    // refusal.
    for (int id : {IDC_X_INICIAL, IDC_Y_INICIAL, IDC_Z_INICIAL, IDC_X_FINAL, IDC_Y_FINAL,
                   IDC_Z_FINAL, IDC_PK_INICIAL})
      Poner(u, id, "1");
    Poner(u, IDC_Y_FINAL, "2x");
    Aceptar(u);
    aviso = u.AnswerBox(IDOK);
    u.Settle();
    // Read after the box is closed: the focus must have gone to the edit at fault, not stayed
    // where it was.
    foco = Foco(u);
    Poner(u, IDC_Y_FINAL, "2");
    {
      // The fault covers the second OK alone, and its box is answered inside the block, while
      // renames still fail.
      testsupport::FaultyFiles fallos;
      fallos.FailRenames();
      Aceptar(u);
      error = u.AnswerBox(IDOK);
      u.Settle();
    }
    // Cancel can be tapped because the failed write left the screen open; DoModal then returns
    // IDCANCEL.
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, "Valor no válido");
  EXPECT_EQ(foco, IDC_Y_FINAL);
  EXPECT_EQ(error, "No se pudo grabar el registro inicial del eje");
  EXPECT_EQ(ReadDeviceFile(kEje), "");
}

}  // namespace
