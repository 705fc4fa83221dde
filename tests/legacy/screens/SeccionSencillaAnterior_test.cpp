// The older simple-section screen: the slope stake and the height difference in both
// height modes (against the reference values of guia_replanteo.py), a point on the axis,
// a negative typed axis height refused, "A." without a vertical alignment, storing with
// the opener's design point, and Cancel not storing the high-precision choice.
#include <gtest/gtest.h>

#include "core/Configuracion.h"
#include "legacy/screens/DlgSeccionSencillaAnterior.h"
#include "resources/dialogos/SeccionSencillaAnterior.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"

namespace {

using namespace pruebas_anterior;

// Runs the section screen modally while a ScriptedUser taps its controls and copies its texts into
// locals, which are checked once the dialog has closed. The tests that drive it open the project
// and prepare the road, fill the screen's public parameters, load the project data, start the
// script and only then call DoModal, which blocks until the script posts IDOK or IDCANCEL.
// Measured points are written as chainage, offset and height; EnCarretera turns them into
// coordinates and ApuntarA makes them the next reading.
class SeccionSencilla : public ReplanteoAnteriorTest {
 protected:
  void SetUp() override {
    ReplanteoAnteriorTest::SetUp();
    // The counters belong to the class, not to one dialog, so they are reset here to keep one test
    // from seeing another's.
    CDlgSeccionSencillaAnterior::ReiniciarContadores();
  }
  // The parameters of the reference script's simple section.
  static void Parametros(CDlgSeccionSencillaAnterior& p, int modoVertical) {
    // The cross slopes are negative, so both edges lie below the axis: 4 * 0.02 = 0.08 m on the
    // left and 5 * 0.03 = 0.15 m on the right. With the axis at 100 the right edge is at 99.85.
    p.anchoIzquierdo = 4;
    p.anchoDerecho = 5;
    p.bombeoIzquierdo = -0.02;
    p.bombeoDerecho = -0.03;
    p.taludDesmonte = 0.5;
    p.taludTerraplen = -0.6667;
    p.cotaEje = 100;
    p.incremento = 0;
    p.modoVertical = modoVertical;
    // Three different values, so that the fields of the stored line show which coordinate each one
    // holds.
    p.puntoDiseno = RegPunto3D{1, 2, 3};
  }
};

TEST_F(SeccionSencilla, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SECCION_SENCILLA_ANTERIOR,
      {IDC_SSA_ESTACION, IDC_SSA_ETIQUETA_COTA, IDC_SSA_COTA, IDC_SSA_ETIQUETA_INCREMENTO,
       IDC_SSA_INCREMENTO, IDC_SSA_APLICAR, IDC_SSA_MEDIR_COTA, IDC_SSA_AUTOMATICA, IDC_SSA_DIBUJO,
       IDC_SSA_ETIQUETA_JALON, IDC_SSA_JALON, IDC_SSA_MEDIR, IDC_SSA_COORDENADAS, IDC_SSA_GRABAR,
       IDC_SSA_CONFIG, IDC_SSA_ALTA_PRECISION, IDC_SSA_LINEA1, IDC_SSA_LINEA2, IDC_SSA_LINEA3,
       IDC_SSA_LECTURA}));
}

TEST_F(SeccionSencilla, SlopeStakeAndHeightInBothModesAgainstTheReference) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  // Both cases measure offset 7 at height 101.5. Mode 0 compares with the right edge: 101.5 -
  // 99.85 = 1.65. Mode 1 compares with the cut slope straight below the point: 99.85 + 0.5 * (7 -
  // 5) = 100.85, which leaves 0.65. The stake is the same in both, 5 + 1.65 / 0.5 = 8.3.
  struct Caso {
    const char* nombre;
    int modoVertical;
    const char* cotas;  // the reference's dZ: 1.65 against the edge, 0.65 vertically
    const char* marca;
  } casos[] = {{"edge", 0, "Z 101.500  dZ 1.650", " (borde)"},
               {"vertical", 1, "Z 101.500  dZ 0.650", " (vertical)"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CDlgSeccionSencillaAnterior pantalla;
    Parametros(pantalla, c.modoVertical);
    ASSERT_EQ(pantalla.CargarDatosProyecto(), 1);
    ScriptedUser user;
    std::string pk, guia, cotas, cajaEje;
    // Starts as true so that the check for false holds only if the script has really read the
    // button.
    bool automaticaHabilitada = true;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_SECCION_SENCILLA_ANTERIOR);
      automaticaHabilitada = Habilitado(u, v, IDC_SSA_AUTOMATICA);
      const RegPunto3D p = EnCarretera(100, 7, 101.5);
      ApuntarA(p.X, p.Y, p.Z);
      MedirYEsperar(u, v, IDC_SSA_MEDIR);
      pk = TextoDe(u, v, IDC_SSA_LINEA1);
      guia = TextoDe(u, v, IDC_SSA_LINEA2);
      cotas = TextoDe(u, v, IDC_SSA_LINEA3);
      u.SavePng(std::string("seccion_sencilla_") + c.nombre + ".png");
      Pulsar(u, v, IDC_SSA_GRABAR);
      // Storing clears the measured point. Waiting for that keeps the next measurement from
      // overtaking the store.
      u.WaitFor([&] { return !PuntoDefinido(pantalla.PuntoMedido()); }, "the point stored");
      // A point at offset 0 is on neither side of the section; the screen answers it with a
      // message box, which has to be closed before the dialog can end.
      const RegPunto3D eje = EnCarretera(100, 0, 100);
      ApuntarA(eje.X, eje.Y, eje.Z);
      Pulsar(u, v, IDC_SSA_MEDIR);
      cajaEje = u.AnswerBox(IDOK);
      u.Settle();
      u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(automaticaHabilitada);  // no vertical alignment in the project
    EXPECT_EQ(pk, MensajeDe(1, 4, 50) + " 100.000");
    // The stake at offset 8.3: 1.3 m farther out.
    EXPECT_EQ(guia, MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 225) + " 7.000  " +
                        MensajeDe(2, 9, 226) + " 1.300");
    EXPECT_EQ(cotas, std::string(c.cotas) + c.marca);
    EXPECT_EQ(cajaEje, MensajeDe(2, 8, 1));
  }
  // Both cases append to the same file. Two lines mean one stored point per case and none for the
  // points on the axis.
  const auto resultados = Lineas("\\obra\\obra.res");
  ASSERT_EQ(resultados.size(), 2u);
  const auto campos = Campos(resultados[0]);
  // Guards the access to field 8 below.
  ASSERT_GE(campos.size(), 9u);
  EXPECT_EQ(campos[5], "Sección P.K. 100.000");
  EXPECT_EQ(campos[6], "1.000");  // the opener's design point
  EXPECT_EQ(campos[8], "3.000");
}

TEST_F(SeccionSencilla, AxisHeightFromTheVerticalAlignmentPlusTheIncrement) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  // A grade of 1 % from 99 m at chainage 0: 100 m at chainage 100.
  WriteDeviceFile("\\obra\\obra.ras", "0.000 99.000 0 0 0\n300.000 102.000 0 0 0\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
  CDlgSeccionSencillaAnterior pantalla;
  Parametros(pantalla, 0);
  // Takes the axis height from the vertical alignment instead of the typed value, which is why the
  // apply button is expected to be disabled.
  pantalla.cotaDeRasante = 1;
  pantalla.incremento = 0.5;
  ASSERT_EQ(pantalla.CargarDatosProyecto(), 1);
  ScriptedUser user;
  std::string cota, guia, cotas;
  bool aplicarHabilitado = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_SECCION_SENCILLA_ANTERIOR);
    aplicarHabilitado = Habilitado(u, v, IDC_SSA_APLICAR);
    const RegPunto3D p = EnCarretera(100, 7, 101.5);
    ApuntarA(p.X, p.Y, p.Z);
    MedirYEsperar(u, v, IDC_SSA_MEDIR);
    cota = TextoDe(u, v, IDC_SSA_COTA);
    guia = TextoDe(u, v, IDC_SSA_LINEA2);
    cotas = TextoDe(u, v, IDC_SSA_LINEA3);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(aplicarHabilitado);
  // The field shows the alignment's height alone; the 0.5 increment appears only in the results
  // below.
  EXPECT_EQ(cota, "100.000");
  // H = 100.5; the right edge at 100.35; the cut slope 0.5 reaches 101.5 at 7.3.
  EXPECT_EQ(guia, MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 225) + " 7.000  " +
                      MensajeDe(2, 9, 226) + " 0.300");
  EXPECT_EQ(cotas, std::string("Z 101.500  dZ 1.150") + MensajeDe(2, 9, 174));
}

TEST_F(SeccionSencilla, ANegativeAxisHeightIsRefusedAndCancelKeepsTheConfiguration) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  CDlgSeccionSencillaAnterior pantalla;
  Parametros(pantalla, 0);
  ASSERT_EQ(pantalla.CargarDatosProyecto(), 1);
  ScriptedUser user;
  std::string caja;
  int foco = 0;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_SECCION_SENCILLA_ANTERIOR);
    // Only the axis height must not be negative: the same button later accepts an increment of
    // -0.5.
    Poner(u, v, IDC_SSA_COTA, "-5");
    Pulsar(u, v, IDC_SSA_APLICAR);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // After the box is closed the focus is back on the refused field, ready for retyping.
    foco = Foco(u, v);
    Poner(u, v, IDC_SSA_COTA, "120");
    Poner(u, v, IDC_SSA_INCREMENTO, "-0.5");
    Pulsar(u, v, IDC_SSA_APLICAR);
    u.OnUi([&] { pantalla.CheckDlgButton(IDC_SSA_ALTA_PRECISION, BST_CHECKED); });
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(caja.empty());
  EXPECT_EQ(foco, IDC_SSA_COTA);
  // Applied values stay in the dialog object even when it ends with Cancel; only the configuration
  // is left untouched.
  EXPECT_EQ(pantalla.cotaEje, 120.0);
  EXPECT_EQ(pantalla.incremento, -0.5);
  EXPECT_EQ(Leida().modoFino, 0);  // Cancel stores nothing
}

}  // namespace
