// The simple section set-up: the first opening's values, the section handed to the
// stake-out screen (slopes typed in per cent turned into rises, cross falls into fractions,
// a negative axis elevation accepted) with the screen kept open afterwards, the remembered
// values of the next opening, and the bounds that keep the screen open with nothing passed.
#include "resources/dialogos/SeccionSencilla.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Unidades.h"
#include "project/Proyecto.h"
#include "roadstakeout/DlgSeccionSencilla.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// Runs the simple section dialog in its real modal loop while a ScriptedUser lambda types, taps
// and reads the controls. The dialog hands accepted sections to a registered function, Replanteo,
// which stores them in the list returned by Recibidas for the test to check after the loop ends.
// The hook, the slope unit and the dialog's remembered values are shared by all tests here, so the
// fixture sets them before each test and puts them back afterwards. In each script, DoModal
// returns only once Cancel is tapped, and Finish must succeed before the captured texts are
// trusted.
std::vector<RegDatosSeccionSencilla>& Recibidas() {
  static std::vector<RegDatosSeccionSencilla> secciones;
  return secciones;
}
// Stores a copy, since d is only a reference to the caller's section, and returns IDOK at once, so
// each accepted OK leaves exactly one record.
int Replanteo(const RegDatosSeccionSencilla& d) {
  Recibidas().push_back(d);
  return IDOK;
}

class SeccionSencillaTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The remembered values belong to the class, not to one dialog. Without this reset the
    // first-opening texts would depend on which test ran before.
    CDlgSeccionSencilla::ReiniciarValoresGuardados();
    unidad_ = g_UnidadPendiente;
    // The typed and expected slopes are percentages, so the unit is forced here and the previous
    // one is kept for TearDown.
    g_UnidadPendiente = PENDIENTE_PORCENTAJE;
    // The list is static and outlives each test; leftovers would spoil the size and emptiness
    // checks.
    Recibidas().clear();
    FijarReplanteoSeccionSencilla(&Replanteo);
    CrearProyectoActual({});
  }
  void TearDown() override {
    FijarReplanteoSeccionSencilla(nullptr);
    g_UnidadPendiente = unidad_;
    CDlgSeccionSencilla::ReiniciarValoresGuardados();
    PantallaTest::TearDown();
  }
  static void Ok(ScriptedUser& u) {
    u.TapControl(IDOK);
    u.Settle();
  }
  int unidad_ = 0;
};

TEST_F(SeccionSencillaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_SECCION_SENCILLA, {IDC_SS_PEDIR_CODIGO,
                                                                      IDC_SS_COTA_EJE,
                                                                      IDC_SS_INCREMENTO,
                                                                      IDC_SS_COTA_AUTO,
                                                                      IDC_SS_PERALTE_IZQUIERDO,
                                                                      IDC_SS_PERALTE_DERECHO,
                                                                      IDC_SS_PERALTE_AUTO,
                                                                      IDC_SS_ANCHO_IZQUIERDO,
                                                                      IDC_SS_ANCHO_DERECHO,
                                                                      IDC_SS_TALUD_DESMONTE,
                                                                      IDC_SS_TALUD_TERRAPLEN,
                                                                      IDC_SS_METODO_ARRANQUE,
                                                                      IDC_SS_METODO_PERPENDICULAR,
                                                                      IDC_SS_GRUPO_METODO,
                                                                      IDC_SS_ETIQUETA_COTAS,
                                                                      IDC_SS_ETIQUETA_PERALTES,
                                                                      IDC_SS_ETIQUETA_PLATAFORMA,
                                                                      IDC_SS_ETIQUETA_TALUDES,
                                                                      IDC_SS_CANCELAR,
                                                                      IDOK}));
}

TEST_F(SeccionSencillaTest, TheSectionReachesTheStakeOutAndIsOfferedAgain) {
  std::string ancho, talud, cota;
  {
    // The inner block destroys this dialog before the second one is built, so the later opening
    // can only show values kept outside the object.
    CDlgSeccionSencilla pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SECCION_SENCILLA);
      ancho = u.Text(IDC_SS_ANCHO_IZQUIERDO);
      talud = u.Text(IDC_SS_TALUD_DESMONTE);
      cota = u.Text(IDC_SS_COTA_EJE);
      Poner(u, IDC_SS_COTA_EJE, "-3.5");
      Poner(u, IDC_SS_INCREMENTO, "0.2");
      Poner(u, IDC_SS_PERALTE_IZQUIERDO, "-2");
      Poner(u, IDC_SS_PERALTE_DERECHO, "3");
      // The smallest width the tests see accepted; the bounds test has 0.049 refused.
      Poner(u, IDC_SS_ANCHO_DERECHO, "0.05");
      Poner(u, IDC_SS_TALUD_DESMONTE, "50");
      // Both side slopes are typed positive. The fill slope is passed on negated: 50 per cent
      // arrives as -0.5, the cut slope as 0.5.
      Poner(u, IDC_SS_TALUD_TERRAPLEN, "50");
      u.TapControl(IDC_SS_METODO_PERPENDICULAR);
      u.TapControl(IDC_SS_PEDIR_CODIGO);
      Ok(u);
      // Back on the set-up after the stake-out: a second section from the same values.
      Ok(u);
      u.TapControl(IDC_SS_CANCELAR);
    });
    // IDCANCEL after two OKs shows that neither OK closed the dialog.
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(ancho, "4.000");
  EXPECT_EQ(talud, "100.000");  // the ratio 1.0 in per cent
  EXPECT_EQ(cota, "0.000");
  // Fatal on a mismatch, because elements 0 and 1 are indexed below.
  ASSERT_EQ(Recibidas().size(), 2u);
  const RegDatosSeccionSencilla& d = Recibidas()[0];
  EXPECT_EQ(d.pedirCodigo, 1);
  EXPECT_EQ(d.metodo, METODO_PERPENDICULAR);
  EXPECT_DOUBLE_EQ(d.cotaEje, -3.5);
  EXPECT_DOUBLE_EQ(d.incremento, 0.2);
  EXPECT_DOUBLE_EQ(d.peralteIzquierdo, -0.02);
  EXPECT_DOUBLE_EQ(d.peralteDerecho, 0.03);
  EXPECT_DOUBLE_EQ(d.anchoDerecho, 0.05);
  // Never typed, so this is the first-opening width of 4.000 passed through.
  EXPECT_DOUBLE_EQ(d.anchoIzquierdo, 4.0);
  EXPECT_NEAR(d.taludDesmonte, 0.5, 1e-12);
  EXPECT_NEAR(d.taludTerraplen, -0.5, 1e-12);
  // Guards against converting twice: the 0.5 kept from the first OK must still be 0.5 after the
  // second.
  EXPECT_DOUBLE_EQ(Recibidas()[1].taludDesmonte, d.taludDesmonte);

  // The next opening: the accepted values.
  CDlgSeccionSencilla pantalla;
  ScriptedUser user;
  std::string cotaOtra, peralte, desmonte;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SECCION_SENCILLA);
    cotaOtra = u.Text(IDC_SS_COTA_EJE);
    peralte = u.Text(IDC_SS_PERALTE_DERECHO);
    desmonte = u.Text(IDC_SS_TALUD_DESMONTE);
    u.TapControl(IDC_SS_CANCELAR);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cotaOtra, "-3.500");
  EXPECT_EQ(peralte, "3.000");
  EXPECT_EQ(desmonte, "50.000");
}

// Each bad entry warns, keeps the screen open and passes nothing on.
TEST_F(SeccionSencillaTest, BoundsKeepTheScreenOpen) {
  // Each case spoils one field and leaves the rest as offered. "x" is not a number, and "1,5"
  // shows that a decimal comma is refused.
  const std::pair<int, const char*> casos[] = {
      {IDC_SS_ANCHO_DERECHO, "0.049"}, {IDC_SS_ANCHO_IZQUIERDO, "0"}, {IDC_SS_TALUD_DESMONTE, "0"},
      {IDC_SS_TALUD_TERRAPLEN, "-1"},  {IDC_SS_INCREMENTO, "x"},      {IDC_SS_COTA_EJE, "1,5"}};
  for (const auto& [id, texto] : casos) {
    SCOPED_TRACE(texto);
    CDlgSeccionSencilla pantalla;
    pantalla.ActivarTecladoEnFoco(false);  // the refused field takes the focus back
    ScriptedUser user;
    std::string aviso;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SECCION_SENCILLA);
      Poner(u, id, texto);
      u.TapControl(IDOK);
      // The warning has to be answered before the script can go on to Cancel; its text is kept to
      // prove that it appeared.
      aviso = u.AnswerBox(IDOK);
      u.Settle();
      u.TapControl(IDC_SS_CANCELAR);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(aviso.empty());
    // The list is cleared only in SetUp, so this also covers the earlier cases of the loop.
    EXPECT_TRUE(Recibidas().empty());
  }
}

}  // namespace
