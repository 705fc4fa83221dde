// The sent orientation report against the slow test driver: a caller without an angle gets
// 2 at once; the reading across 0/400 gives the short gap; OK ends with 1 and Cancel with 2,
// whatever the reader is doing.
#include "resources/dialogos/OrientacionEnviada.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/instrument/LecturaPrueba.h"
#include "tools/DlgOrientacionEnviada.h"

namespace {

using testsupport::ScriptedUser;

class OrientacionEnviadaTest : public pruebas::LecturaTest {};

TEST_F(OrientacionEnviadaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ORIENTACION_ENVIADA,
      {IDC_OE_INFORME, IDC_OE_ENVIADO, IDC_OE_ACTUAL, IDC_OE_DIFERENCIA, IDC_OE_ACEPTAR,
       IDC_OE_ANULAR, IDC_OE_ORIENTAR, IDC_OE_LECTURA, IDOK, IDCANCEL}));
}

TEST_F(OrientacionEnviadaTest, WithoutAnAngleTheCallerGetsTwoAtOnce) {
  CDlgOrientacionEnviada pantalla;
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
}

TEST_F(OrientacionEnviadaTest, TheGapAcrossZeroIsTheShortOneAndCancelIsNotAConfirmation) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  driver->hz = 0.001;
  driver->v = 100.5;
  struct Caso {
    int boton;
    int resultado;
  } casos[] = {{IDCANCEL, IDCANCEL}, {IDOK, IDOK}};
  for (const Caso& caso : casos) {
    CDlgOrientacionEnviada pantalla;
    pantalla.FijarAnguloEnviado(399.999);
    ScriptedUser user;
    std::string enviado, actual, diferencia, antes;
    bool orientarAntes = true, orientarDespues = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_ENVIADA);
      enviado = u.Text(IDC_OE_ENVIADO);
      u.OnUi(
          [&] { orientarAntes = IsWindowEnabled(GetDlgItem(ventana, IDC_OE_ORIENTAR)) != FALSE; });
      u.WaitFor(
          [&] {
            char texto[96] = "";
            GetDlgItemText(ventana, IDC_OE_DIFERENCIA, texto, sizeof texto);
            return texto[0] != '\0';
          },
          "the first reading");
      actual = u.Text(IDC_OE_ACTUAL);
      diferencia = u.Text(IDC_OE_DIFERENCIA);
      u.OnUi([&] {
        orientarDespues = IsWindowEnabled(GetDlgItem(ventana, IDC_OE_ORIENTAR)) != FALSE;
      });
      u.Tap(u.Control(caso.boton));
    });
    EXPECT_EQ(pantalla.DoModal(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(enviado, "Ángulo enviado: 399.9990");
    EXPECT_EQ(actual, "Ángulo actual: 0.0010");
    EXPECT_EQ(diferencia, "Diferencia: 0.0020");
    EXPECT_FALSE(orientarAntes);
    EXPECT_TRUE(orientarDespues);
  }
}

}  // namespace
