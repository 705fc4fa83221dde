// Distance between points: two picked points and the results in the display unit, a
// calculation with one point only changing nothing, and a project without a points file.
#include "resources/dialogos/DistanciaEntrePuntos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgDistanciaEntrePuntos.h"
#include "tools/EntradasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// Each test starts with a project whose points file exists and with the point chooser replaced by
// one fed from a queue, so a test decides what each pick returns by filling ColaPuntos before the
// screen opens. The chooser and the angular unit are global, so both are put back when the test
// ends.
class DistanciaEntrePuntosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}});
    WriteDeviceFile("\\obra\\obra.pun", "1 0.000 0.000 0.000 A \n");
    ColaPuntos().clear();
    FijarSelectorPunto(&ElegirPuntoDeCola);
    // Saved because the azimuth test overwrites the global unit; TearDown needs the value from
    // before the test.
    unidad_ = g_UnidadAngular;
  }
  void TearDown() override {
    g_UnidadAngular = unidad_;
    FijarSelectorPunto(nullptr);
    PantallaTest::TearDown();
  }
  int unidad_ = UNIDAD_GONS;
};

TEST_F(DistanciaEntrePuntosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DISTANCIA_ENTRE_PUNTOS,
      {IDC_DIST_ETIQUETA_INICIAL, IDC_DIST_INICIAL, IDC_DIST_ELEGIR_INICIAL,
       IDC_DIST_ETIQUETA_FINAL, IDC_DIST_FINAL, IDC_DIST_ELEGIR_FINAL, IDC_DIST_CALCULAR,
       IDC_DIST_GRUPO, IDC_DIST_ETIQUETA_DISTANCIA, IDC_DIST_DISTANCIA, IDC_DIST_ETIQUETA_AZIMUT,
       IDC_DIST_AZIMUT, IDC_DIST_ETIQUETA_DIFERENCIA, IDC_DIST_DIFERENCIA,
       IDC_DIST_ETIQUETA_PENDIENTE, IDC_DIST_PENDIENTE}));
}

// B lies 70.710678 east and 70.710678 north of A, so the distance is 100.000 and the direction is
// half a right angle: 50 gons or 45 degrees. The heights 10 and 12 give -2.000 and a grade of 2 /
// 100 = 0.020. Only the azimuth depends on the unit, hence the one expected value per case.
TEST_F(DistanciaEntrePuntosTest, TwoPickedPointsGiveDistanceAzimuthDifferenceAndGrade) {
  struct Caso {
    int unidad;
    const char* azimut;
  } casos[] = {{UNIDAD_GONS, "50.0000"}, {UNIDAD_SEXAGESIMAL, "45.0000"}};
  for (const Caso& caso : casos) {
    g_UnidadAngular = caso.unidad;
    // Refilled for each case, in picking order: A answers the first pick and B the second.
    ColaPuntos() = {PuntoNombrado("A", 100, 200, 10),
                    PuntoNombrado("B", 170.710678, 270.710678, 12)};
    CDlgDistanciaEntrePuntos pantalla;
    ScriptedUser user;
    std::string sinFinal, nombres, distancia, azimut, diferencia, pendiente;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_DISTANCIA_ENTRE_PUNTOS);
      u.Tap(u.Control(IDC_DIST_ELEGIR_INICIAL));
      u.Settle();
      u.Tap(u.Control(IDC_DIST_CALCULAR));  // one point only: nothing
      u.Settle();
      // Read between the two calculations, since the second one fills the same box.
      sinFinal = u.Text(IDC_DIST_DISTANCIA);
      u.Tap(u.Control(IDC_DIST_ELEGIR_FINAL));
      u.Settle();
      u.Tap(u.Control(IDC_DIST_CALCULAR));
      u.Settle();
      nombres = u.Text(IDC_DIST_INICIAL) + "-" + u.Text(IDC_DIST_FINAL);
      distancia = u.Text(IDC_DIST_DISTANCIA);
      azimut = u.Text(IDC_DIST_AZIMUT);
      diferencia = u.Text(IDC_DIST_DIFERENCIA);
      pendiente = u.Text(IDC_DIST_PENDIENTE);
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(sinFinal, "");
    EXPECT_EQ(nombres, "A-B");
    EXPECT_EQ(distancia, "100.000");
    EXPECT_EQ(azimut, caso.azimut);
    EXPECT_EQ(diferencia, "-2.000");  // the initial point's height minus the final one's
    EXPECT_EQ(pendiente, "0.020");    // rise over run towards the final point
  }
}

TEST_F(DistanciaEntrePuntosTest, WithoutAPointsFileTheScreenCloses) {
  // Replaces the project of SetUp with one that names no points file; obra.pun is still on the
  // device, so what the screen misses is the component and not the file.
  CrearProyectoActual({});
  CDlgDistanciaEntrePuntos pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  // The script only answers the box and never taps Cancel, so IDCANCEL here comes from the screen
  // closing by itself.
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 5, 47));
}

}  // namespace
