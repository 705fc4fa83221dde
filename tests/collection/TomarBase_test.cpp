// "Tomar Base" on the test driver module: a point measured from the station and stored in
// name order; the checks of name, scale and code (the bounds 0.9 and 1.1, a name differing
// only in case, a blank in the name); a pole height that is no number; no oriented station.
#include "collection/DlgTomarBase.h"

#include <gtest/gtest.h>

#include <string>

#include "project/Proyecto.h"
#include "resources/dialogos/TomarBase.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kBases = "\\obra\\obra.bse";

// Fixture for the base screen: a project whose bases file holds B1 and C1, an oriented station E1
// at (1000, 2000, 100), and a test driver that answers each measurement with the reading in
// estado_->fija. The static helpers are called from inside a ScriptedUser script, which works the
// dialog while DoModal holds the test body.
class TomarBaseTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    estado_ = AbrirPrueba("ZQ_PruebaNormal");
    ASSERT_NE(estado_, nullptr);
    Configurar([](RegConfiguracion& c) {
      c.lecturaContinua = 0;
      c.tecladoAlFoco = 0;
      c.conPrisma = 1;
      c.constantePrisma = 0;
    });
    WriteDeviceFile("\\obra\\obra.prj", "");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    ASSERT_EQ(AsignarComponenteProyecto(kBases, COMPONENTE_BASES), 1);
    // B1 and C1 leave a gap, so a base named BB has to be inserted between them; a plain append
    // would show up in the file comparison.
    WriteDeviceFile(kBases, "B1 1.000 2.000 3.000 1.00000000 uno\nC1 4.000 5.000 6.000 1.00000000 dos\n");
    std::strcpy(g_NombreEstacion, "E1");
    g_EstacionOrientada = 1;
    g_CoordenadasEstacion = {1000, 2000, 100};
    // The two heights differ on purpose: a level sight gives 100 + 1.6 - 1.8 = 99.8, so leaving
    // out or swapping either one changes the expected Z.
    g_AlturaInstrumento = 1.6;
    g_AlturaPrisma = 1.8;
    g_CorreccionOrientacion = 0;
    g_FactorEscala = 1;
    estado_->fija = LecturaPrueba{1, 100, 100, 10};  // 10 m east, level
  }
  // The paths, the station name and the orientation flag are globals that outlive the fixture, so
  // they are cleared here before the base class closes down.
  void TearDown() override {
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    g_NombreEstacion[0] = '\0';
    g_EstacionOrientada = 0;
    EquipoTestSobre::TearDown();
  }
  // Replaces the whole text of an edit through the window that is active at the time of the call,
  // so the dialog has to be in front, with no message box over it.
  static void Poner(ScriptedUser& u, int id, const std::string& texto) {
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] { SetDlgItemText(ventana, id, texto.c_str()); });
  }
  // The result is read straight after OnUi, so this relies on OnUi returning once the lambda has
  // run.
  static bool Habilitado(ScriptedUser& u, int id) {
    bool si = false;
    HWND control = u.Control(id);
    u.OnUi([&] { si = IsWindowEnabled(control) != FALSE; });
    return si;
  }
  // Takes the point as measured when X stops being empty. That works for the first measurement of
  // a dialog; with an older point still shown the wait would end at once, and a refused reading
  // would not end it.
  static void Medir(ScriptedUser& u) {
    u.Tap(u.Control(IDC_MEDIR_BASE));
    u.WaitFor([&] { return !u.Text(IDC_X_BASE).empty(); }, "the point measured");
    u.Settle();
  }
  // Taps the fixed screen position (222, 10) instead of a control; the tests expect DoModal to
  // return IDOK after it.
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  // Set by AbrirPrueba in SetUp. Tests change its fixed reading and read its call counters; the
  // fixture does not free it.
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(TomarBaseTest, AMeasuredPointIsStoredOnceAsANewBaseInNameOrder) {
  CDlgTomarBase pantalla;
  ScriptedUser user;
  std::string jalon, x, z, escala;
  // The flags start at the opposite of what is expected, so a script that stops early cannot
  // satisfy the checks by default.
  bool antes = true, despues = false, segunda = true;
  // The script is registered before DoModal blocks and writes to these locals by reference, so
  // they are checked after Finish.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_TOMAR_BASE);
    jalon = u.Text(IDC_ALTURA_JALON);
    antes = Habilitado(u, IDC_GRABAR_BASE);
    Medir(u);
    x = u.Text(IDC_X_BASE);
    z = u.Text(IDC_Z_BASE);
    escala = u.Text(IDC_ESCALA_BASE);
    despues = Habilitado(u, IDC_GRABAR_BASE);
    Poner(u, IDC_NOMBRE_BASE, "BB");
    // Exactly the upper bound, which is accepted; the next test has 1.11 refused.
    Poner(u, IDC_ESCALA_BASE, "1.1");
    Poner(u, IDC_CODIGO_BASE, "clavo en acera");
    u.Tap(u.Control(IDC_GRABAR_BASE));
    u.Settle();
    segunda = Habilitado(u, IDC_GRABAR_BASE);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(jalon, "1.800");
  EXPECT_FALSE(antes);
  EXPECT_TRUE(despues);
  EXPECT_FALSE(segunda) << "a second store needs a new measurement";
  // Azimuth 100 gons, 10 m level: 10 m east; height 100 + 1.6 - 1.8.
  EXPECT_EQ(x, "1010.000");
  EXPECT_EQ(z, "99.800");
  // The screen shows the scale with seven decimals, while the stored record carries eight.
  EXPECT_EQ(escala, "1.0000000");
  // BB falls after B1 because '1' sorts before 'B', and before C1. Y stays at 2000.000 as the
  // sight runs due east. The code may hold blanks, being the last field of the line.
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B1 1.000 2.000 3.000 1.00000000 uno\nBB 1010.000 2000.000 99.800 1.10000000 clavo en acera\n"
            "C1 4.000 5.000 6.000 1.00000000 dos\n");
}

TEST_F(TomarBaseTest, NamesScalesAndPoleHeightsThatCannotBeStoredAreRefused) {
  struct Caso {
    int campo;
    const char* texto;
    // A null pointer marks the accepted case; otherwise a box must appear and contain this text.
    const char* caja;  // empty: accepted
  } casos[] = {
      {IDC_NOMBRE_BASE, "b1", "Ya existe una base"},
      {IDC_NOMBRE_BASE, "B 2", "blancos"},
      {IDC_NOMBRE_BASE, "", ""},
      {IDC_ESCALA_BASE, "0.89", "0.9"},
      {IDC_ESCALA_BASE, "1.11", "1.1"},
      {IDC_ESCALA_BASE, "0.9", nullptr},
      {IDC_ALTURA_JALON, "1.5x", "no válido"},
  };
  // Each case starts from a file with B1 alone and a valid name B9, then spoils or changes one
  // field, so the outcome can be put down to that field.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    WriteDeviceFile(kBases, "B1 1.000 2.000 3.000 1.00000000 uno\n");
    CDlgTomarBase pantalla;
    ScriptedUser user;
    std::string caja;
    bool grabar = false;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_TOMAR_BASE);
      Medir(u);
      Poner(u, IDC_NOMBRE_BASE, "B9");
      Poner(u, caso.campo, caso.texto);
      // The pole height is checked when measuring, not when storing, so that case taps the measure
      // button a second time.
      u.Tap(u.Control(caso.campo == IDC_ALTURA_JALON ? IDC_MEDIR_BASE : IDC_GRABAR_BASE));
      // Asked for in the refused cases alone: with 0.9 no box is due and there would be nothing to
      // answer.
      if (caso.caja) caja = u.AnswerBox(IDOK);
      u.Settle();
      grabar = Habilitado(u, IDC_GRABAR_BASE);
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    if (caso.caja) {
      EXPECT_NE(caja.find(caso.caja), std::string::npos) << caja;
      // A refusal keeps the point measured earlier, so the store button stays enabled for another
      // try; a successful store uses the point up and disables it.
      EXPECT_TRUE(grabar);
      EXPECT_EQ(ReadDeviceFile(kBases), "B1 1.000 2.000 3.000 1.00000000 uno\n");
    } else {
      EXPECT_FALSE(grabar);
      EXPECT_NE(ReadDeviceFile(kBases).find("B9 1010.000"), std::string::npos);
    }
  }
}

// A face-2 reading is the same sight in face 1: Hz 300, V 300 at 10 m is Hz 100, V 100, a
// base 10 m east of E1 (1000, 2000, 100) at 100 + 1.6 - 1.8. A sight straight up or down,
// or a typed distance of 0 or less, gives no base: said, "Grabar" stays disabled and the
// bases file as it was.
TEST_F(TomarBaseTest, AFaceTwoReadingIsItsFaceOneAndAReadingWithoutAPointStoresNone) {
  constexpr const char* kIniciales = "B1 1.000 2.000 3.000 1.00000000 uno\n";
  struct Caso {
    const char* nombre;
    LecturaPrueba lectura;
    const char* tecleada;  // manual instrument when given
    std::string caja;      // empty: measured
  } casos[] = {
      {"face 2", {1, 300, 300, 10}, nullptr, ""},
      {"V 0", {1, 100, 0, 10}, nullptr, ObtenerMensaje(0, 6, 95)},
      {"V 200", {1, 100, 200, 10}, nullptr, ObtenerMensaje(0, 6, 95)},
      {"typed 0", {}, "0", ObtenerMensaje(2, 8, 71)},
      {"typed -10", {}, "-10", ObtenerMensaje(2, 8, 71)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kBases, kIniciales);
    // The typed cases leave this reading at its defaults, since their distance comes from the
    // manual script below.
    estado_->fija = caso.lectura;
    if (caso.tecleada) {
      g_ModoManual = 1;
      // A fresh script drops whatever an earlier case left queued, then holds one answer: the
      // typed distance with both angles at 100.
      pruebas::g_GuionManual = pruebas::GuionLecturaManual{};
      pruebas::g_GuionManual.respuestas = {pruebas::Tecleado(caso.tecleada, "100", "100")};
    }
    CDlgTomarBase pantalla;
    ScriptedUser user;
    std::string caja, x, z;
    bool grabar = true;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_TOMAR_BASE);
      // Medir waits for X to fill, which a refused reading does not do, so those cases tap the
      // button directly and answer the box.
      if (caso.caja.empty()) {
        Medir(u);
      } else {
        u.Tap(u.Control(IDC_MEDIR_BASE));
        caja = u.AnswerBox(IDOK);
        // The base dialog has to be back in front before its controls are read.
        u.WaitForTemplate(IDD_TOMAR_BASE);
        u.Settle();
      }
      x = u.Text(IDC_X_BASE);
      z = u.Text(IDC_Z_BASE);
      grabar = Habilitado(u, IDC_GRABAR_BASE);
      Poner(u, IDC_NOMBRE_BASE, "BB");
      // Tapped in the refused cases too, where the button is disabled: the unchanged file then
      // shows that the tap stored nothing.
      u.Tap(u.Control(IDC_GRABAR_BASE));
      u.Settle();
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    g_ModoManual = 0;
    // For face 2, Hz 300 - 200 = 100 and V 400 - 300 = 100, so the result matches the face-1 sight
    // to the millimetre.
    if (caso.caja.empty()) {
      EXPECT_EQ(x, "1010.000");
      EXPECT_EQ(z, "99.800");
      EXPECT_EQ(ReadDeviceFile(kBases),
                std::string(kIniciales) + "BB 1010.000 2000.000 99.800 1.00000000 \n");
    } else {
      EXPECT_NE(caja.find(caso.caja), std::string::npos) << caja;
      EXPECT_EQ(x, "");
      EXPECT_FALSE(grabar);
      EXPECT_EQ(ReadDeviceFile(kBases), kIniciales);
    }
  }
}

TEST_F(TomarBaseTest, TheCaptureKeyMeasuresAndLeavesTheFocusOnTheStoreButton) {
  CDlgTomarBase pantalla;
  ScriptedUser user;
  std::string x;
  bool focoEnGrabar = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_TOMAR_BASE);
    // The key is taken from the configuration, so the test follows whichever key is set there.
    u.PressKey(static_cast<UINT>(g_Configuracion.Obtener()->teclaCaptura));
    u.WaitFor([&] { return !u.Text(IDC_X_BASE).empty(); }, "the point measured");
    u.Settle();
    x = u.Text(IDC_X_BASE);
    // GetFocus answers for the calling thread's own windows, so the question has to be put on the
    // UI thread.
    u.OnUi([&] { focoEnGrabar = GetFocus() == GetDlgItem(ventana, IDC_GRABAR_BASE); });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "1010.000");
  EXPECT_TRUE(focoEnGrabar);
  // One key press must cause exactly one full reading, not a repeated one.
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaCompleta], 1);
}

TEST_F(TomarBaseTest, WithoutAnOrientedStationNothingOpens) {
  g_EstacionOrientada = 0;
  CDlgTomarBase pantalla;
  ScriptedUser user;
  std::string error;
  // No template is awaited: the error box is all that appears, and DoModal returns IDCANCEL
  // without a call to the instrument.
  user.Start([&](ScriptedUser& u) { error = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, "No hay una estación orientada");
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaCompleta], 0);
}

}  // namespace
