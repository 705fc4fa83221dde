// The manual reading entry "Manual": the typed values become the full reading (the prism
// constant added) and the angle reading in every display unit; "Cancelar" and the title
// bar's Cancel give their own results, and a value that is missing or no number, or a
// distance of 0 or less, keeps the screen open.
#include "setup/pantallas/DlgManual.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Unidades.h"
#include "resources/dialogos/Manual.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using testsupport::ScriptedUser;

// Each test drives the real screen: a scripted user works the controls while the test body sits in
// the call that opened it, and the outputs are checked once that call has returned.
class DlgManualTest : public pruebas_estacion::PantallaEstacionTest {
 protected:
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    Manual({});
    RegistrarPantallasEstacion();
  }
  // Types the three texts and accepts with "Aceptar".
  static void Teclear(ScriptedUser& u, const char* d, const char* h, const char* v) {
    // Waiting here keeps the typing from starting before the screen exists; a script that has
    // already waited for the same template can still call this.
    u.WaitForTemplate(IDD_MANUAL);
    Escribir(u, IDC_MAN_DISTANCIA, d);
    Escribir(u, IDC_MAN_HORIZONTAL, h);
    Escribir(u, IDC_MAN_VERTICAL, v);
    u.TapControl(IDC_MAN_ACEPTAR);
  }
};

TEST_F(DlgManualTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MANUAL, {IDC_MAN_DISTANCIA, IDC_MAN_ETIQUETA_DISTANCIA, IDC_MAN_HORIZONTAL,
                   IDC_MAN_ETIQUETA_HORIZONTAL, IDC_MAN_VERTICAL, IDC_MAN_ETIQUETA_VERTICAL,
                   IDC_MAN_ACEPTAR, IDC_MAN_CANCELAR}));
}

TEST_F(DlgManualTest, TypedValuesAreTheFullReadingWithThePrismConstant) {
  // With the constant at 0.03, a typed 25.3 must come back as 25.33.
  Configurar([](RegConfiguracion& c) {
    c.conPrisma = 1;
    c.constantePrisma = 0.03;
  });
  struct Caso {
    int unidad;
    const char* hz;
    const char* v;
    // Expected angles are in gons whatever the display unit. Sexagesimal text is DD.MMSS, so
    // "45.3000" is 45.5°, and 45.5 × 200 / 180 = 50.5556 gons; pi/4 radians is 50 gons.
    double hzGon, vGon;
  } casos[] = {
      {UNIDAD_GONS, "100", "90", 100.0, 90.0},
      {UNIDAD_SEXAGESIMAL, "90.0000", "45.3000", 100.0, 50.5555555556},  // 45°30'
      {UNIDAD_RADIANES, "1.5707963268", "0.7853981634", 100.0, 50.0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.unidad);
    // Set before the screen opens, because the typed angles are read in this unit.
    g_UnidadAngular = caso.unidad;
    ScriptedUser user;
    std::string etiqueta, titulo;
    // The script has to be started first, since the measuring call below does not return until the
    // screen is closed. It writes to locals captured by reference, so they are read only after
    // Finish().
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_MANUAL);
      etiqueta = u.Text(IDC_MAN_ETIQUETA_DISTANCIA);
      Teclear(u, "25.3", caso.hz, caso.v);
    });
    double d = 0, hz = 0, v = 0;
    ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_NEAR(d, 25.33, 1e-9);
    EXPECT_NEAR(hz, caso.hzGon, 1e-7);
    EXPECT_NEAR(v, caso.vGon, 1e-7);
    EXPECT_EQ(etiqueta, Msg(2, 9, 53));
  }
  EXPECT_TRUE(Textos().empty());
}

TEST_F(DlgManualTest, TheResultsOfItsWaysOut) {
  struct Caso {
    const char* como;
    // The expected result also picks the script's branch below, so the three values must differ
    // from each other.
    int resultado;
  } casos[] = {{"Aceptar", 1}, {"Cancelar", RESULTADO_MANUAL_CANCELADO}, {"barra", 2}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.como);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      if (caso.resultado == 1) {
        Teclear(u, "10", "1", "2");
      } else {
        u.WaitForTemplate(IDD_MANUAL);
        if (caso.resultado == 2)
          Cancelar(u);
        else
          u.TapControl(IDC_MAN_CANCELAR);
      }
    });
    // The screen hands back the text as typed ("10"), not a number. The two cancelling scripts
    // type nothing, so their text stays empty.
    RegLecturaManual textos{};
    // Run directly because MedirDistanciaAngulos turns a cancel into 0, which would not show which
    // way out was taken.
    EXPECT_EQ(EjecutarPantallaManual(&textos), caso.resultado);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(textos.distancia, caso.resultado == 1 ? "10" : "");
  }
  // "Cancelar" fails the reading; the screen itself says nothing.
  ScriptedUser user;
  user.Start([](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MANUAL);
    u.TapControl(IDC_MAN_CANCELAR);
  });
  double d = 0, hz = 0, v = 0;
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 0, 0), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(Textos().empty());
}

TEST_F(DlgManualTest, AMissingOrMistypedValueIsNoReading) {
  struct Caso {
    // The one field given a bad text, and the one that must hold the focus after the refusal.
    int campo;
    // "1O0" has a capital letter O in the middle, not a zero.
    const char* texto;
    const char* caja;
  } casos[] = {
      {IDC_MAN_DISTANCIA, "", "Debe introducir un valor"},
      // A distance of 0 or less was never measured: refused as an empty one.
      {IDC_MAN_DISTANCIA, "0", "La distancia debe ser mayor que 0"},
      {IDC_MAN_DISTANCIA, "-10", "La distancia debe ser mayor que 0"},
      {IDC_MAN_HORIZONTAL, "1O0", "Valor no válido"},
      {IDC_MAN_VERTICAL, "", "Debe introducir un valor"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.caja);
    ScriptedUser user;
    std::string caja;
    bool abierta = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_MANUAL);
      // All three fields get good values first, so the one overwritten next is the only possible
      // cause of the refusal.
      Escribir(u, IDC_MAN_DISTANCIA, "25.3");
      Escribir(u, IDC_MAN_HORIZONTAL, "100");
      Escribir(u, IDC_MAN_VERTICAL, "90");
      Escribir(u, caso.campo, caso.texto);
      u.TapControl(IDC_MAN_ACEPTAR);
      caja = u.AnswerBox(IDOK);
      abierta = AbiertaConFoco(u, ventana, caso.campo);
      // The refusal leaves the screen open, so the script must close it for the measuring call to
      // return, here with 0.
      u.TapControl(IDC_MAN_CANCELAR);
    });
    double d = 0, hz = 0, v = 0;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 0, 0), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(caja.find(caso.caja), std::string::npos) << caja;
    EXPECT_TRUE(abierta);
  }
  // An angle reading asks for no distance.
  ScriptedUser user;
  // The empty distance refused in the table above is accepted here, because only angles are asked
  // for.
  user.Start([](ScriptedUser& u) { Teclear(u, "", "123.4567", "98.7654"); });
  double hz = 0, v = 0;
  EXPECT_EQ(LeerAngulosEquipo(&hz, &v), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_NEAR(hz, 123.4567, 1e-9);
  EXPECT_NEAR(v, 98.7654, 1e-9);
}

}  // namespace
