// The design calculators on the editors' fixture alignment (obra.eje: a first straight from
// (1000, 2000) at 50 gons) and vertical alignment (obra.ras: +0.02 from 100.000 at 0): the
// point at a chainage and offset, worked by hand on the straight; the vertical alignment
// left out when the projects menu asks; a chainage outside the alignment refused.
#include "resources/dialogos/CalculoPuntos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgCalculoPuntos.h"

namespace {

using namespace pruebas_herramientas;

// Both tests of the point screen and the one of the vertical alignment alone start from this
// project, which names one horizontal and one vertical alignment. The files are in place before a
// test body opens a screen.
class CalculoPuntosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so no screen is opened without its
    // configuration.
    ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);
    CrearProyectoActual({{COMPONENTE_EJE, "obra.eje"}, {COMPONENTE_RASANTE, "obra.ras"}});
    WriteDeviceFile("\\obra\\obra.eje", Fixture("obra.eje"));
    WriteDeviceFile("\\obra\\obra.ras", Fixture("obra.ras"));
  }
};

TEST_F(CalculoPuntosTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CALCULO_PUNTOS,
      {IDC_CP_ETIQUETA_PK, IDC_CP_PK, IDC_CP_ETIQUETA_DESPLAZAMIENTO, IDC_CP_DESPLAZAMIENTO,
       IDC_CP_CALCULAR, IDC_CP_ETIQUETA_X, IDC_CP_PUNTO_X, IDC_CP_ETIQUETA_Y, IDC_CP_PUNTO_Y,
       IDC_CP_ETIQUETA_AZIMUT, IDC_CP_AZIMUT, IDC_CP_ETIQUETA_RADIO, IDC_CP_RADIO,
       IDC_CP_ETIQUETA_COTA, IDC_CP_COTA, IDC_CP_ETIQUETA_PENDIENTE, IDC_CP_PENDIENTE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CALCULOS,
      {IDC_CR_ETIQUETA_PK, IDC_CR_PK, IDC_CR_CALCULAR, IDC_CR_GRUPO, IDC_CR_ETIQUETA_COTA,
       IDC_CR_COTA, IDC_CR_ETIQUETA_PENDIENTE, IDC_CR_PENDIENTE}));
}

TEST_F(CalculoPuntosTest, ThePointAtAChainageAndOffsetWithHeightAndGrade) {
  // With the vertical alignment in use, chainage 50 gives 100.000 + 0.02 * 50 = 101.000 and a
  // grade of 0.020. Left out, both fields must stay empty.
  struct Caso {
    int sinRasante;
    const char* cota;
    const char* pendiente;
  } casos[] = {{0, "101.000", "0.020"}, {1, "", ""}};
  for (const Caso& caso : casos) {
    CDlgCalculoPuntos pantalla;
    pantalla.FijarSinRasante(caso.sinRasante);
    ScriptedUser user;
    std::string x, y, azimut, azimutEje, cota, pendiente, radio;
    bool etiquetaCota = false;
    // The script must be started before DoModal, which returns only once the script has accepted
    // the screen. It fills the strings by reference, so they are compared after Finish.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CALCULO_PUNTOS);
      Poner(u, IDC_CP_PK, "50");
      Poner(u, IDC_CP_DESPLAZAMIENTO, "3");
      u.Tap(u.Control(IDC_CP_CALCULAR));
      u.Settle();
      x = u.Text(IDC_CP_PUNTO_X);
      y = u.Text(IDC_CP_PUNTO_Y);
      azimut = u.Text(IDC_CP_AZIMUT);
      radio = u.Text(IDC_CP_RADIO);
      cota = u.Text(IDC_CP_COTA);
      pendiente = u.Text(IDC_CP_PENDIENTE);
      etiquetaCota = Habilitado(u, IDC_CP_ETIQUETA_COTA);
      // The coordinates were read before this second calculation, so they belong to offset 3; only
      // the azimuth is read again.
      Poner(u, IDC_CP_DESPLAZAMIENTO, "-7");  // the azimuth is the alignment's, any offset
      u.Tap(u.Control(IDC_CP_CALCULAR));
      u.Settle();
      azimutEje = u.Text(IDC_CP_AZIMUT);
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    // Had the script stopped halfway, the strings would be empty and the comparisons below would
    // mislead.
    ASSERT_TRUE(user.Finish());
    // (1000, 2000) + 50 along 50 gons + 3 to the right (150 gons).
    EXPECT_EQ(x, "1037.477");
    // 50 gons is 45 degrees, so 50 along adds 35.355 to both axes. The offset of 3 adds 2.121 to X
    // and takes 2.121 from Y: 2000 + 35.355 - 2.121 = 2033.234.
    EXPECT_EQ(y, "2033.234");
    EXPECT_EQ(azimut, "50.0000");
    EXPECT_EQ(azimutEje, "50.0000");
    EXPECT_EQ(radio, "9000000000.000");  // a straight
    EXPECT_EQ(cota, caso.cota);
    EXPECT_EQ(pendiente, caso.pendiente);
    // The height label is enabled only in the case that uses the vertical alignment.
    EXPECT_EQ(etiquetaCota, caso.sinRasante == 0);
  }
}

TEST_F(CalculoPuntosTest, AChainageOffTheAlignmentIsRefusedWithTheFocusOnIt) {
  CDlgCalculoPuntos pantalla;
  const Rechazo rechazo =
      RechazarCampo(pantalla, IDD_CALCULO_PUNTOS, IDC_CP_PK, "5000", IDC_CP_CALCULAR);
  // Any message will do; what counts is that one appears and that the focus goes to the chainage.
  EXPECT_NE(rechazo.caja, "");
  EXPECT_EQ(rechazo.foco, IDC_CP_PK);
}

TEST_F(CalculoPuntosTest, TheVerticalAlignmentAloneGivesHeightAndGradeToSixDecimals) {
  CDlgCalculos pantalla;
  ScriptedUser user;
  std::string cota, pendiente;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CALCULOS);
    Poner(u, IDC_CR_PK, "50");
    u.Tap(u.Control(IDC_CR_CALCULAR));
    u.Settle();
    cota = u.Text(IDC_CR_COTA);
    pendiente = u.Text(IDC_CR_PENDIENTE);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The same height as on the point screen, but the grade has six decimals here instead of three.
  EXPECT_EQ(cota, "101.000");
  EXPECT_EQ(pendiente, "0.020000");
}

}  // namespace
