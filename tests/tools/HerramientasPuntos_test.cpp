// The point selection and the point tools on a fixture project (tests/fixtures/tools/
// herramientas.pun, codigos.bdc): marking by range, by code, all and none with the count;
// Cancel leaves nothing marked; rotating and translating the chosen points with the file
// golden afterwards, descriptions and unset heights kept; the picker filling the origin; a
// failed write leaving the file as it was; the menu command without a chosen point.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "resources/dialogos/GirarPuntos.h"
#include "resources/dialogos/SeleccionarPuntos.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgHerramientasPuntos.h"
#include "tools/DlgSeleccionarPuntos.h"
#include "tools/EntradasHerramientas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_herramientas;

// Device path of the file the project lists as its points component. The tests write it whole and
// read it back whole, so a change in a point that was not chosen is noticed too.
constexpr const char* kPuntos = "\\obra\\obra.pun";

// The point the picker answers.
int PickerP7(RegPunto* punto) {
  *punto = RegPunto{};
  // The size of the array bounds the write, so a longer name would be cut short instead of running
  // into the next field.
  std::snprintf(punto->nombre, sizeof punto->nombre, "P7");
  punto->x = 1.5;
  punto->y = 2.5;
  punto->z = 3.5;
  return 1;
}

// A selection that chooses nothing.
int SinElegir(CVectorBloques<RegPunto>* puntos, CVectorBloques<int>* elegidos) {
  // One point with mark 0 and the answer 1: an accepted selection that contains no chosen point,
  // which is a different case from a cancelled one, where the answer is 0. The two vectors run in
  // parallel, one mark for one point.
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "1");
  puntos->Anadir(p);
  elegidos->Anadir(0);
  return 1;
}

// Gives each test a new project with fresh copies of the two fixture files, and puts back the
// process-wide state the tests change: the angular unit, the point picker and the selection
// dialog.
class HerramientasPuntosTest : public PantallaTest {
 protected:
  // Takes the place of the base's function of the same name and settles its folder argument, so
  // that the tests need only give the file name.
  static std::string Fixture(const std::string& nombre) {
    return PantallaTest::Fixture(nombre, "tools");
  }
  void SetUp() override {
    // The base goes first here and last in TearDown, so the project and files are made and the
    // hooks cleared while its environment exists.
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}, {COMPONENTE_BASE_CODIGOS, "obra.bdc"}});
    WriteDeviceFile(kPuntos, Fixture("herramientas.pun"));
    WriteDeviceFile("\\obra\\obra.bdc", Fixture("codigos.bdc"));
    unidad_ = g_UnidadAngular;
  }
  void TearDown() override {
    // Done here rather than at the end of the test that changes the unit, because TearDown also
    // runs after a fatal check has cut a test short.
    g_UnidadAngular = unidad_;
    FijarSelectorPunto(nullptr);
    FijarDialogoSeleccionarPuntos(nullptr);
    PantallaTest::TearDown();
  }
  // The points of the file, with the marks given by name.
  void Lista(const std::set<std::string>& elegidos, CVectorBloques<RegPunto>* puntos,
             CVectorBloques<int>* marcas) {
    // A fatal check needs a function returning void, hence the output pointers. It leaves only
    // this helper; the calling test goes on with what the vectors then hold.
    ASSERT_EQ(LeerListaPuntos(puntos, "\\obra\\obra.pun"), 1);
    for (int i = 0; i < puntos->ObtenerNumElementos(); ++i)
      marcas->Anadir(elegidos.count(puntos->ObtenerElemento(i)->nombre) ? 1 : 0);
  }

  int unidad_ = UNIDAD_GONS;
};

TEST_F(HerramientasPuntosTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SELECCIONAR_PUNTOS,
      {IDC_SEL_GRUPO_NUMEROS, IDC_SEL_ETIQUETA_INICIAL, IDC_SEL_INICIAL, IDC_SEL_ETIQUETA_FINAL,
       IDC_SEL_FINAL, IDC_SEL_POR_NUMEROS, IDC_SEL_GRUPO_CODIGOS, IDC_SEL_ETIQUETA_CODIGO,
       IDC_SEL_CODIGO, IDC_SEL_POR_CODIGO, IDC_SEL_LIMPIAR, IDC_SEL_TODOS, IDC_SEL_CUENTA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_GIRAR_PUNTOS,
      {IDC_HP_GRUPO_ORIGEN, IDC_HP_ORIGEN_X, IDC_HP_ORIGEN_Y, IDC_HP_ETIQUETA_X, IDC_HP_ETIQUETA_Y,
       IDC_HP_DESIGNAR, IDC_HP_CANCELAR, IDC_HP_ETIQUETA_ANGULO, IDC_HP_ANGULO}));
  // Unlike the rotation screen, this one has a third origin field: a turn leaves the heights
  // alone, a shift moves them.
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_TRASLADAR_PUNTOS,
      {IDC_HP_GRUPO_ORIGEN, IDC_HP_ORIGEN_X, IDC_HP_ORIGEN_Y, IDC_HP_ORIGEN_Z, IDC_HP_ETIQUETA_X,
       IDC_HP_ETIQUETA_Y, IDC_HP_ETIQUETA_Z, IDC_HP_DESIGNAR, IDC_HP_CANCELAR, IDC_HP_GRUPO_DESTINO,
       IDC_HP_DESTINO_1, IDC_HP_DESTINO_2, IDC_HP_DESTINO_3, IDC_HP_ETIQUETA_DESTINO_1,
       IDC_HP_ETIQUETA_DESTINO_2, IDC_HP_ETIQUETA_DESTINO_3, IDC_HP_GRUPO_TIPO, IDC_HP_ABSOLUTO,
       IDC_HP_RELATIVO}));
}

TEST_F(HerramientasPuntosTest, MarksAddUpByRangeAndCodeAndTheCountFollows) {
  struct Paso {
    // For a range the two strings are its first and last number; for a code only the first is
    // used, and for the other two buttons neither.
    int boton;  // the button pressed
    const char* a;
    const char* b;
  };
  // A name counts by its leading number, so 12A falls in 10 to 15, while A12 has none and counts
  // as 0, which is why it alone lies between -3 and 0. A reversed range or an empty end marks
  // nothing. The code search ignores case and looks at each code of a list: it finds point 2,
  // whose codes are "BORDE, eje". A second step adds to the first, 3 marks and 2 more making 5.
  struct Caso {
    std::vector<Paso> pasos;
    std::set<std::string> elegidos;
  } casos[] = {
      {{{IDC_SEL_POR_NUMEROS, "10", "15"}}, {"12A", "12", "15"}},
      {{{IDC_SEL_POR_NUMEROS, "15", "10"}}, {}},
      {{{IDC_SEL_POR_NUMEROS, "", "15"}}, {}},
      {{{IDC_SEL_POR_NUMEROS, " -3", "0"}}, {"A12"}},
      {{{IDC_SEL_POR_CODIGO, "eje", ""}}, {"1", "2"}},
      {{{IDC_SEL_POR_NUMEROS, "10", "15"}, {IDC_SEL_POR_CODIGO, "EJE", ""}},
       {"1", "2", "12A", "12", "15"}},
      {{{IDC_SEL_TODOS, "", ""}}, {"1", "2", "12A", "12", "A12", "15"}},
      {{{IDC_SEL_TODOS, "", ""}, {IDC_SEL_LIMPIAR, "", ""}}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.pasos[0].a) + "-" + caso.pasos[0].b);
    CDlgSeleccionarPuntos pantalla;
    ScriptedUser user;
    std::string cuenta;
    int codigosEnLista = 0;
    // The script is started before DoModal, which does not return until the dialog closes;
    // everything the user does has to run beside it.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SELECCIONAR_PUNTOS);
      // Counted before a button is pressed, so it shows the code list as the screen fills it on
      // opening.
      codigosEnLista = static_cast<int>(SendMessage(u.Control(IDC_SEL_CODIGO), CB_GETCOUNT, 0, 0));
      for (const Paso& paso : caso.pasos) {
        if (paso.boton == IDC_SEL_POR_NUMEROS) {
          Poner(u, IDC_SEL_INICIAL, paso.a);
          Poner(u, IDC_SEL_FINAL, paso.b);
        }
        if (paso.boton == IDC_SEL_POR_CODIGO) Poner(u, IDC_SEL_CODIGO, paso.a);
        u.Tap(u.Control(paso.boton));
        u.Settle();
      }
      // Has to be read before OK, since the control is gone once the dialog has closed. The marks
      // are read afterwards from the dialog object, which outlives its window.
      cuenta = u.Text(IDC_SEL_CUENTA);
      Aceptar(u);
    });
    ASSERT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    std::set<std::string> elegidos;
    for (int i = 0; i < pantalla.Puntos().ObtenerNumElementos(); ++i)
      if (pantalla.Elegido(i))
        elegidos.insert(
            const_cast<CVectorBloques<RegPunto>&>(pantalla.Puntos()).ObtenerElemento(i)->nombre);
    EXPECT_EQ(elegidos, caso.elegidos);
    // The number shown has to agree with the marks themselves, so a count kept apart from them
    // would be caught.
    EXPECT_EQ(cuenta, std::to_string(caso.elegidos.size()) + " " + ObtenerMensaje(0, 6, 25));
    EXPECT_EQ(codigosEnLista, 4);
  }
}

TEST_F(HerramientasPuntosTest, CancelLeavesNothingMarkedAndTheEntryAnswersZero) {
  // Puts the real dialog behind the entry function, so that the test covers the path from the
  // entry to the screen and back.
  FijarDialogoSeleccionarPuntos(&SeleccionarPuntosConDialogo);
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> elegidos(128);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SELECCIONAR_PUNTOS);
    // Everything is marked first; without that, an empty result after Cancel would prove nothing.
    u.Tap(u.Control(IDC_SEL_TODOS));
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(SeleccionarPuntos(&puntos, &elegidos), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(elegidos.ObtenerNumElementos(), 0);

  // The same dialog object after Cancel holds no mark.
  CDlgSeleccionarPuntos pantalla;
  ScriptedUser otro;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SELECCIONAR_PUNTOS);
    u.Tap(u.Control(IDC_SEL_TODOS));
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(otro.Finish());
  // The six points stay loaded but their marks are gone, so a caller who reads the object without
  // looking at the result of DoModal finds nothing chosen.
  EXPECT_EQ(pantalla.NumeroElegidos(), 0);
  EXPECT_EQ(pantalla.Puntos().ObtenerNumElementos(), 6);
}

TEST_F(HerramientasPuntosTest, WithoutAPointsFileTheSelectionEndsWithItsError) {
  // Replaces the project made in SetUp by one without components, so there is no points file to
  // load. The error box is then all the script has to answer, and the dialog ends as cancelled.
  CrearProyectoActual({});
  CDlgSeleccionarPuntos pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 25));
}

TEST_F(HerramientasPuntosTest, RotatingTurnsTheChosenPointsAndKeepsEveryDescription) {
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> marcas(128);
  Lista({"1", "12A", "12"}, &puntos, &marcas);
  CDlgGirarPuntos pantalla;
  ASSERT_EQ(pantalla.FijarPuntos(puntos, marcas), 1);
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_GIRAR_PUNTOS);
    Poner(u, IDC_HP_ORIGEN_X, "0");
    Poner(u, IDC_HP_ORIGEN_Y, "");  // empty reads 0
    // With the default unit this is a quarter turn clockwise, which takes (x, y) to (y, -x). Point
    // 1 at (10, 0) therefore ends at (0, -10).
    Poner(u, IDC_HP_ANGULO, "100");
    Aceptar(u);
    // The success box has to be answered, or DoModal would not come back.
    caja = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 70));
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("girados.pun"));
}

TEST_F(HerramientasPuntosTest, TheAngleIsTypedInTheDisplayUnit) {
  struct Caso {
    int unidad;
    const char* angulo;
  } casos[] = {{UNIDAD_SEXAGESIMAL, "90"}, {UNIDAD_RADIANES, "1.5707963267949"}};
  for (const Caso& caso : casos) {
    // The previous pass has already turned the points in the file, so it is put back before they
    // are read again.
    WriteDeviceFile(kPuntos, Fixture("herramientas.pun"));
    // Set before the dialog is opened. 90 degrees and half of pi are both 100 gons, so the two
    // cases share the golden file of the test above. The origin fields are left alone here, and
    // the same file shows that they then stand for (0, 0).
    g_UnidadAngular = caso.unidad;
    CVectorBloques<RegPunto> puntos(128);
    CVectorBloques<int> marcas(128);
    Lista({"1", "12A", "12"}, &puntos, &marcas);
    CDlgGirarPuntos pantalla;
    pantalla.FijarPuntos(puntos, marcas);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_GIRAR_PUNTOS);
      Poner(u, IDC_HP_ANGULO, caso.angulo);
      Aceptar(u);
      u.AnswerBox(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("girados.pun"));
  }
}

TEST_F(HerramientasPuntosTest, TranslatingAbsoluteOrRelativeKeepsAnUnsetHeightUnset) {
  // In the absolute case the shift is destination minus origin: (110 - 100, 190 - 200, 12 - 10) =
  // (10, -10, 2). The relative case leaves its second field empty. The first destination label
  // differs between the modes, message 26 or 29.
  struct Caso {
    int boton;
    const char* origen[3];
    const char* destino[3];
    int etiqueta;  // first label text of the destination group
    const char* golden;
  } casos[] = {
      {IDC_HP_ABSOLUTO, {"100", "200", "10"}, {"110", "190", "12"}, 26, "trasladados_absoluto.pun"},
      {IDC_HP_RELATIVO, {"100", "200", "10"}, {"5", "", "0"}, 29, "trasladados_relativo.pun"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.golden);
    WriteDeviceFile(kPuntos, Fixture("herramientas.pun"));
    CVectorBloques<RegPunto> puntos(128);
    CVectorBloques<int> marcas(128);
    Lista({"1", "2"}, &puntos, &marcas);
    CDlgTrasladarPuntos pantalla;
    pantalla.FijarPuntos(puntos, marcas);
    ScriptedUser user;
    std::string etiqueta, caja;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_TRASLADAR_PUNTOS);
      const int ids[3] = {IDC_HP_ORIGEN_X, IDC_HP_ORIGEN_Y, IDC_HP_ORIGEN_Z};
      const int destinos[3] = {IDC_HP_DESTINO_1, IDC_HP_DESTINO_2, IDC_HP_DESTINO_3};
      for (int i = 0; i < 3; ++i) {
        Poner(u, ids[i], caso.origen[i]);
        Poner(u, destinos[i], caso.destino[i]);
      }
      // Tapped only after the fields are filled, so the typed text has to survive the change of
      // mode.
      u.Tap(u.Control(caso.boton));
      u.Settle();
      etiqueta = u.Text(IDC_HP_ETIQUETA_DESTINO_1);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(etiqueta, ObtenerMensaje(0, 6, caso.etiqueta));
    EXPECT_EQ(caja, ObtenerMensaje(0, 4, 79));
    EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture(caso.golden));
  }
}

// The point the picker answers: one whose height is unset.
int PickerSinCota(RegPunto* punto) {
  *punto = RegPunto{};
  std::snprintf(punto->nombre, sizeof punto->nombre, "2");
  punto->x = 100;
  punto->y = 200;
  // The origin's height becomes the no-value mark, while X gives the "100.000" the script waits
  // for.
  punto->z = COORDENADA_SIN_VALOR;
  return 1;
}

TEST_F(HerramientasPuntosTest, AnAbsoluteShiftFromOrToAnUnsetHeightLeavesTheHeightsUnset) {
  // The shift in height is unknown: the chosen points move in plan and have no height
  // afterwards, never a height some 1e8 m off; the others are written back unchanged.
  struct Caso {
    bool picker;  // the origin picked from a point without height, else typed
    const char* origenZ;
    const char* destinoZ;
  } casos[] = {{true, nullptr, "12"}, {false, "10", "-99999999.000"}};
  // Taken as plain numbers, the shifts would be 12 + 99999999 = 100000011 and -99999999 - 10 =
  // -100000009. The second case types the mark as the screens print it, so that text has to be
  // read back as "no height".
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.destinoZ);
    WriteDeviceFile(kPuntos, Fixture("herramientas.pun"));
    FijarSelectorPunto(&PickerSinCota);
    CVectorBloques<RegPunto> puntos(128);
    CVectorBloques<int> marcas(128);
    Lista({"1", "2"}, &puntos, &marcas);
    CDlgTrasladarPuntos pantalla;
    pantalla.FijarPuntos(puntos, marcas);
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_TRASLADAR_PUNTOS);
      if (caso.picker) {
        u.Tap(u.Control(IDC_HP_DESIGNAR));
        // OK must not be pressed before the picked point has reached the fields, so the script
        // waits for its X to appear.
        u.WaitFor([&] { return TextoDe(u.ActiveWindow(), IDC_HP_ORIGEN_X) == "100.000"; },
                  "picked");
      } else {
        Poner(u, IDC_HP_ORIGEN_X, "100");
        Poner(u, IDC_HP_ORIGEN_Y, "200");
        Poner(u, IDC_HP_ORIGEN_Z, caso.origenZ);
      }
      // No mode button is tapped before this, so the test also relies on the screen opening in
      // absolute mode.
      Poner(u, IDC_HP_DESTINO_1, "110");
      Poner(u, IDC_HP_DESTINO_2, "190");
      Poner(u, IDC_HP_DESTINO_3, caso.destinoZ);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, ObtenerMensaje(0, 4, 79));
    // Only 1 and 2 have moved, by (10, -10). The other lines must come back character by
    // character, including the space after "farola" and its absence after "ARB".
    EXPECT_EQ(ReadDeviceFile(kPuntos),
              "1 20.000 -10.000 -99999999.000 EJE\tinicio\n"
              "2 120.000 190.000 -99999999.000 BORDE, eje\n"
              "12A 105.000 205.000 11.000 ARQUETA\tpozo\n"
              "12 0.000 0.000 0.000 farola \n"
              "A12 50.000 50.000 5.000 muro\tviejo\n"
              "15 10.000 0.000 1.000 ARB\n");
  }
}

TEST_F(HerramientasPuntosTest, ThePickerFillsTheOriginAndCancelWritesNothing) {
  FijarSelectorPunto(&PickerP7);
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> marcas(128);
  Lista({"1"}, &puntos, &marcas);
  CDlgTrasladarPuntos pantalla;
  pantalla.FijarPuntos(puntos, marcas);
  ScriptedUser user;
  std::string x, y, z;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_TRASLADAR_PUNTOS);
    u.Tap(u.Control(IDC_HP_DESIGNAR));
    u.WaitFor([&] { return TextoDe(u.ActiveWindow(), IDC_HP_ORIGEN_Z) == "3.500"; }, "picked");
    x = u.Text(IDC_HP_ORIGEN_X);
    y = u.Text(IDC_HP_ORIGEN_Y);
    z = u.Text(IDC_HP_ORIGEN_Z);
    // A destination is typed so that there is a real shift pending; if this way out wrote
    // anything, the file would differ.
    Poner(u, IDC_HP_DESTINO_1, "900");
    // The screen's own cancel button, not the Cancelar helper the other tests use.
    u.Tap(u.Control(IDC_HP_CANCELAR));
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "1.500");
  EXPECT_EQ(y, "2.500");
  EXPECT_EQ(z, "3.500");
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("herramientas.pun"));
}

TEST_F(HerramientasPuntosTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> marcas(128);
  Lista({"1"}, &puntos, &marcas);
  // The chosen point with a code so long that its line passes 255 characters: the file
  // cannot take it.
  RegPunto* largo = puntos.ObtenerElemento(0);
  // Only the list in memory is changed, after it was read; the file still has the short code. The
  // name and three coordinates add at least 20 characters to these 250, so the line is over the
  // limit whatever the turn gives.
  std::memset(largo->codigo, 'C', 250);
  largo->codigo[250] = '\0';
  CDlgGirarPuntos pantalla;
  pantalla.FijarPuntos(puntos, marcas);
  ScriptedUser user;
  std::string caja, otra;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_GIRAR_PUNTOS);
    Poner(u, IDC_HP_ANGULO, "100");
    Aceptar(u);
    caja = u.AnswerBox(IDOK);  // the writer's own box
    otra = u.AnswerBox(IDOK);  // the tool's
  });
  // The tool closes as cancelled after the failure, so a caller can tell from the result that
  // nothing was stored.
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(caja.find("255"), std::string::npos) << caja;
  EXPECT_EQ(otra, ObtenerMensaje(0, 3, 85));
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("herramientas.pun"));
}

TEST_F(HerramientasPuntosTest, TheMenuCommandWithoutAChosenPointShowsItsErrorAndNoTool) {
  FijarDialogoSeleccionarPuntos(&SinElegir);
  ScriptedUser user;
  std::string caja;
  // The script answers one box and has no step for a tool screen, so the command has to stop at
  // its error.
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(ComandoTrasladarPuntos(nullptr), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 11));
}

}  // namespace
