// The older tops and toes screen: the outermost design points of the selected section, a
// cut on the cut side with the design slope, a cut on the fill side with the default slope
// (drawn red), storing with the outer design point and moving to the next section, and the
// last section keeping the point.
#include <gtest/gtest.h>

#include <cmath>

#include "legacy/screens/DlgCabezasPiesAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/CabezasPiesAnterior.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"

namespace {

using namespace pruebas_anterior;

class CabezasPies : public ReplanteoAnteriorTest {
 protected:
  void SetUp() override {
    ReplanteoAnteriorTest::SetUp();
    CDlgCabezasPiesAnterior::ReiniciarContadores();
  }
};

TEST_F(CabezasPies, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CABEZAS_PIES_ANTERIOR,
      {IDC_CPA_ESTACION, IDC_CPA_ETIQUETA_PK, IDC_CPA_PK, IDC_CPA_ANTERIOR, IDC_CPA_SIGUIENTE,
       IDC_CPA_ETIQUETA_AZ_IZQUIERDO, IDC_CPA_AZ_IZQUIERDO, IDC_CPA_ETIQUETA_AZ_DERECHO,
       IDC_CPA_AZ_DERECHO, IDC_CPA_ETIQUETA_D_IZQUIERDO, IDC_CPA_D_IZQUIERDO,
       IDC_CPA_ETIQUETA_D_DERECHO, IDC_CPA_D_DERECHO, IDC_CPA_ETIQUETA_Z_IZQUIERDO,
       IDC_CPA_Z_IZQUIERDO, IDC_CPA_ETIQUETA_Z_DERECHO, IDC_CPA_Z_DERECHO, IDC_CPA_DIBUJO,
       IDC_CPA_CONFIG, IDC_CPA_COORDENADAS, IDC_CPA_GRABAR, IDC_CPA_MEDIR, IDC_CPA_ETIQUETA_JALON,
       IDC_CPA_JALON, IDC_CPA_MODO_FINO, IDC_CPA_LINEA1, IDC_CPA_LINEA2, IDC_CPA_LINEA3,
       IDC_CPA_LECTURA}));
}

TEST_F(CabezasPies, DesignAndDefaultSlopesThenStoredSectionBySection) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  CDlgCabezasPiesAnterior pantalla;
  pantalla.pkActual = 100;
  pantalla.taludDesmonte = 1.0;
  pantalla.taludTerraplen = -0.5;
  ScriptedUser user;
  std::string distanciaDerecha, cotaIzquierda, guiaCorte, cotasCorte, guiaDefecto, pkTrasGrabar,
      cajaUltima;
  int porDefectoCorte = -1, porDefecto = -1;
  double taludUsado = 0;
  bool puntoTrasUltima = false;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_CABEZAS_PIES_ANTERIOR);
    distanciaDerecha = TextoDe(u, v, IDC_CPA_D_DERECHO);
    cotaIzquierda = TextoDe(u, v, IDC_CPA_Z_IZQUIERDO);
    // Cut side: the design slope rises 0.6 from the edge at 6 m: 102 m is reached at 9.333.
    const RegPunto3D p1 = EnCarretera(100, 9, 102);
    ApuntarA(p1.X, p1.Y, p1.Z);
    MedirYEsperar(u, v, IDC_CPA_MEDIR);
    guiaCorte = TextoDe(u, v, IDC_CPA_LINEA2);
    cotasCorte = TextoDe(u, v, IDC_CPA_LINEA3);
    porDefectoCorte = pantalla.TaludPorDefecto();
    // Fill side with the ground above the edge: its falling slope gives way to the default
    // cut slope 1.0, reaching 101 m at -7.
    const RegPunto3D p2 = EnCarretera(100, -9, 101);
    ApuntarA(p2.X, p2.Y, p2.Z);
    MedirYEsperar(u, v, IDC_CPA_MEDIR);
    guiaDefecto = TextoDe(u, v, IDC_CPA_LINEA2);
    porDefecto = pantalla.TaludPorDefecto();
    taludUsado = pantalla.TaludUsado();
    u.SavePng("cabezas_pies_defecto.png");
    // Stored: on to the next section.
    Pulsar(u, v, IDC_CPA_GRABAR);
    u.WaitFor([&] { return TextoEn(v, IDC_CPA_PK) == "120.000"; }, "the next section");
    pkTrasGrabar = TextoDe(u, v, IDC_CPA_PK);
    // At the last section there is no next one: its message, the point kept.
    const RegPunto3D p3 = EnCarretera(120, 9, 102);
    ApuntarA(p3.X, p3.Y, p3.Z);
    MedirYEsperar(u, v, IDC_CPA_MEDIR);
    Pulsar(u, v, IDC_CPA_GRABAR);
    cajaUltima = u.AnswerBox(IDOK);
    u.Settle();
    puntoTrasUltima = PuntoDefinido(pantalla.PuntoMedido()) != 0;
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The right end (offset 11) stands at (1100, 2089); the left end's height is 97.
  char esperado[32];
  std::snprintf(esperado, sizeof esperado, "%0.3lf", std::hypot(100.0, 89.0));
  EXPECT_EQ(distanciaDerecha, esperado);
  EXPECT_EQ(cotaIzquierda, "97.000");
  EXPECT_EQ(guiaCorte, MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 224) + " 0.000  " +
                           MensajeDe(2, 9, 226) + " 0.333");
  EXPECT_EQ(cotasCorte, MensajeDe(1, 4, 41) + " 102.00  dZ(A.) -2.00");
  EXPECT_EQ(porDefectoCorte, 0);
  EXPECT_EQ(guiaDefecto, MensajeDe(2, 9, 228) + "  " + MensajeDe(2, 9, 224) + " 0.000  " +
                             MensajeDe(2, 9, 227) + " 2.000");
  EXPECT_EQ(porDefecto, 1);
  EXPECT_NEAR(taludUsado, 1.0, 1e-12);
  EXPECT_EQ(pkTrasGrabar, "120.000");
  EXPECT_FALSE(cajaUltima.empty());
  EXPECT_TRUE(puntoTrasUltima);
  const auto resultados = Lineas("\\obra\\obra.res");
  ASSERT_EQ(resultados.size(), 2u);
  const auto campos = Campos(resultados[0]);
  ASSERT_GE(campos.size(), 9u);
  EXPECT_EQ(campos[5], "Cabeza/Pie P.K. 100.000");
  // The design point: the left end of the section at 100, (1100, 2112, 97).
  EXPECT_EQ(campos[6], "1100.000");
  EXPECT_EQ(campos[7], "2112.000");
  EXPECT_EQ(campos[8], "97.000");
}

}  // namespace
