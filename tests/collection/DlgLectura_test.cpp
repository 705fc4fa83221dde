// The reading screen with typed readings: a face-2 reading shows the point where face 1
// puts it (the line-of-sight reference), the capture key measures, a failed angle reading
// says so, and without an oriented station only distance and angles show.
#include "collection/DlgLectura.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CalculosTopograficos.h"
#include "resources/dialogos/Lectura.h"
#include "tests/collection/PruebasTomaDatos.h"

namespace {

using testsupport::ScriptedUser;

using DlgLecturaTest = pruebas::TomaDatosTest;

TEST_F(DlgLecturaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LECTURA, {IDC_LEC_MEDIR, IDC_LEC_ANGULOS, IDC_LEC_GRUPO, IDC_LEC_DISTANCIA, IDC_LEC_HZ,
                    IDC_LEC_V, IDC_LEC_X, IDC_LEC_Y, IDC_LEC_Z, IDC_LEC_DESNIVEL,
                    IDC_LEC_ETIQUETA_DISTANCIA, IDC_LEC_ETIQUETA_HZ, IDC_LEC_ETIQUETA_V,
                    IDC_LEC_ETIQUETA_X, IDC_LEC_ETIQUETA_Y, IDC_LEC_ETIQUETA_Z,
                    IDC_LEC_ETIQUETA_DESNIVEL, IDC_LEC_TEXTO_LECTURA}));
}

TEST_F(DlgLecturaTest, AFaceTwoReadingShowsThePointWhereFaceOnePutsIt) {
  // The first row of tests/fixtures/coleccion/lectura_puntos_ref.txt, read in face 2.
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("12.345", "300", "305"),
                                       pruebas::Tecleado("8", "100", "100")};
  CDlgLectura pantalla;
  ScriptedUser user;
  std::string x, y, z, dh, hz, v, d, x2;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA);
    u.Tap(u.Control(IDC_LEC_MEDIR));
    u.WaitFor([&] { return !u.Text(IDC_LEC_X).empty(); }, "the point shown");
    x = u.Text(IDC_LEC_X);
    y = u.Text(IDC_LEC_Y);
    z = u.Text(IDC_LEC_Z);
    dh = u.Text(IDC_LEC_DESNIVEL);
    hz = u.Text(IDC_LEC_HZ);
    v = u.Text(IDC_LEC_V);
    d = u.Text(IDC_LEC_DISTANCIA);
    u.SavePng("lectura_medida.png");
    // The capture key measures too.
    u.PressKey(193);
    u.WaitFor([&] { return u.Text(IDC_LEC_DISTANCIA) == "8.000"; }, "the second reading");
    x2 = u.Text(IDC_LEC_X);
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "1012.345");
  EXPECT_EQ(y, "2000.000");
  EXPECT_EQ(z, "100.972");
  EXPECT_EQ(dh, "0.972");
  // The angles are shown as read.
  EXPECT_EQ(hz, "300.0000");
  EXPECT_EQ(v, "305.0000");
  EXPECT_EQ(d, "12.345");
  EXPECT_EQ(x2, "1008.000");
  EXPECT_EQ(pruebas::g_GuionManual.ejecuciones, 2);
}

TEST_F(DlgLecturaTest, WithoutAnOrientedStationOnlyTheReadingShows) {
  g_EstacionOrientada = 0;
  g_FactorEscala = 0.0;  // no factor: the distance as measured
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "50", "100")};
  CDlgLectura pantalla;
  ScriptedUser user;
  std::string d, x, caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA);
    u.Tap(u.Control(IDC_LEC_MEDIR));
    u.WaitFor([&] { return !u.Text(IDC_LEC_DISTANCIA).empty(); }, "the reading shown");
    d = u.Text(IDC_LEC_DISTANCIA);
    x = u.Text(IDC_LEC_X);
    // An angle reading that fails (typed angles that are no number) is reported.
    pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("", "abc", "")};
    u.Tap(u.Control(IDC_LEC_ANGULOS));
    caja = u.AnswerBox(IDOK);
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(d, "10.000");
  EXPECT_EQ(x, "");
  EXPECT_NE(caja.find(ObtenerMensaje(2, 6, 98)), std::string::npos) << caja;
  g_FactorEscala = 1.0;
}

}  // namespace
