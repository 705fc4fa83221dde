// The sent orientation report against the slow test driver: a caller without an angle gets
// 2 at once; the reading across 0/400 gives the short gap, and nothing is shown or enabled
// before the first reading (held by the driver until the test has looked); once an angle is
// set every way of closing ends with 1; "Orientar de nuevo" sends no height to an instrument
// that cannot take one.
#include "resources/dialogos/OrientacionEnviada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EstacionLecturas.h"
#include "platform/ui/automation.h"
#include "tests/instrument/LecturaPrueba.h"
#include "tools/DlgOrientacionEnviada.h"

namespace {

using testsupport::ScriptedUser;

class OrientacionEnviadaTest : public pruebas::LecturaTest {
 protected:
  void TearDown() override {
    g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0;
    g_EstacionNueva = 0;
    LecturaTest::TearDown();
  }
  // The report's first reading: enabled "Orientar de nuevo" comes with it.
  static void EsperarLectura(ScriptedUser& u, HWND ventana) {
    u.WaitFor([&] { return IsWindowEnabled(GetDlgItem(ventana, IDC_OE_ORIENTAR)) != FALSE; },
              "the first reading", 20000);
  }
};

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

// The angle is on the instrument once the report opens: OK, Cancel and the hidden "Anular"
// all end with 1, on the angle reader and on the remote-control reader alike.
TEST_F(OrientacionEnviadaTest, TheGapAcrossZeroIsTheShortOneAndEveryClosingConfirmsTheAngle) {
  struct Caso {
    const char* driver;  // the angle reader, or the remote-control reader
    int boton;
  } casos[] = {{"ZQ_PruebaLenta", IDCANCEL},
               {"ZQ_PruebaLenta", IDOK},
               {"ZQ_PruebaLenta", IDC_OE_ANULAR},
               {"ZQ_PruebaLentaRC", IDCANCEL}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.driver) + " " + std::to_string(caso.boton));
    EstadoPruebaLenta* driver = AbrirLento(caso.driver);
    ASSERT_TRUE(driver);
    driver->hz = 0.001;
    driver->v = 100.5;
    driver->retener = true;  // the first reading waits for the test's word
    CDlgOrientacionEnviada pantalla;
    pantalla.FijarAnguloEnviado(399.999);
    ScriptedUser user;
    std::string enviado, actual, diferencia, actualAntes = "?";
    bool orientarAntes = true, orientarDespues = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_ENVIADA);
      enviado = u.Text(IDC_OE_ENVIADO);
      u.WaitFor([&] { return driver->retenidas.load() > 0; }, "the first reading under way", 20000);
      u.OnUi([&] {
        orientarAntes = IsWindowEnabled(GetDlgItem(ventana, IDC_OE_ORIENTAR)) != FALSE;
        char texto[96] = "";
        GetDlgItemText(ventana, IDC_OE_ACTUAL, texto, sizeof texto);
        actualAntes = texto;
      });
      driver->retener = false;
      EsperarLectura(u, ventana);
      actual = u.Text(IDC_OE_ACTUAL);
      diferencia = u.Text(IDC_OE_DIFERENCIA);
      u.OnUi([&] {
        orientarDespues = IsWindowEnabled(GetDlgItem(ventana, IDC_OE_ORIENTAR)) != FALSE;
      });
      if (caso.boton == IDC_OE_ANULAR) {
        // Hidden in the template: its command, as the button would send it.
        u.OnUi([&] {
          PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_OE_ANULAR, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(ventana, IDC_OE_ANULAR)));
        });
      } else {
        u.Tap(u.Control(caso.boton));
      }
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(enviado, "Ángulo enviado: 399.9990");
    EXPECT_EQ(actualAntes, "");
    EXPECT_FALSE(orientarAntes);
    EXPECT_EQ(actual, "Ángulo actual: 0.0010");
    EXPECT_EQ(diferencia, "Diferencia: 0.0020");
    EXPECT_TRUE(orientarDespues);
    g_ControladorEquipo.Descargar();
  }
}

// The slow drivers, as the GeoCOM one, take no instrument height: "Orientar de nuevo" sends
// none and says nothing of it. Read directly, the circle's gap from the angle sent becomes
// the station's orientation correction (399.999 - 0.001), told in a box; the remote-control
// reader reads nothing itself. Either way the set-up counts as accepted.
TEST_F(OrientacionEnviadaTest, OrientingAgainSendsNoHeightTheInstrumentCannotTake) {
  struct Caso {
    const char* driver;
    std::vector<std::string> cajas;
    double correccion;
  } casos[] = {{"ZQ_PruebaLenta", {std::string(ObtenerMensaje(2, 8, 67)) + "399.998"}, 399.998},
               {"ZQ_PruebaLentaRC", {}, 0.0}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.driver);
    EstadoPruebaLenta* driver = AbrirLento(caso.driver);
    ASSERT_TRUE(driver);
    driver->hz = 0.001;
    driver->v = 100.5;
    g_AlturaInstrumento = 1.5;
    g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0;
    g_EstacionNueva = 0;
    CDlgOrientacionEnviada pantalla;
    pantalla.FijarAnguloEnviado(399.999);
    ScriptedUser user;
    std::vector<std::string> cajas;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_ENVIADA);
      EsperarLectura(u, ventana);
      u.Tap(u.Control(IDC_OE_ORIENTAR));
      // Every box of the new orientation, in order, until it has ended (the set-up accepted:
      // its last step, after every box).
      for (int i = 0; i < 4; ++i) {
        bool caja = false;
        u.WaitFor(
            [&] {
              HWND arriba = platform::ui::InnermostModalWindow();
              caja = arriba && platform::ui::IsMessageBoxWindow(arriba) && IsWindowVisible(arriba);
              return caja || g_EstacionNueva == 1;
            },
            "a box or the end of the orientation", 20000);
        if (!caja) break;
        cajas.push_back(u.AnswerBox(IDOK));
      }
      u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the report again");
      u.Tap(u.Control(IDOK));
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(cajas, caso.cajas);
    EXPECT_NEAR(g_CorreccionOrientacion, caso.correccion, 1e-9);
    EXPECT_NEAR(g_CorreccionOrientacionLecturas, caso.correccion, 1e-9);
    EXPECT_EQ(g_EstacionNueva, 1);
    g_ControladorEquipo.Descargar();
  }
}

}  // namespace
