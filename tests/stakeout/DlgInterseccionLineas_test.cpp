// The line intersection driven by the scripted user: fewer than four points, the tool
// handing the crossing with its height to the result screen, parallel lines refused with
// the dialog and its points kept (tool and stake-out), and the stake-out of the crossing
// against the test driver: its guidance against the crossing's height and its stored result.
#include "stakeout/DlgInterseccionLineas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/InterseccionLineas.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "stakeout/DlgReplanteoInterseccion.h"
#include "tests/stakeout/PruebasReplanteo.h"

namespace {

using namespace pruebas;
using testsupport::ScriptedUser;

std::vector<RegPunto3D> g_Respuestas;
size_t g_Siguiente = 0;
int ElegirStub(RegPunto3D* punto, int /*numero*/, char* origen) {
  if (g_Siguiente >= g_Respuestas.size()) return 0;
  *punto = g_Respuestas[g_Siguiente++];
  std::snprintf(origen, TAM_ORIGEN_PUNTO, "P_%zu", g_Siguiente);
  return 1;
}
std::vector<RegPunto3D> g_Resultados;
int ResultadoStub(const RegPunto3D& p) {
  g_Resultados.push_back(p);
  return 1;
}

class DlgInterseccionLineasTest : public ReplanteoTest {
 protected:
  void SetUp() override {
    ReplanteoTest::SetUp();
    g_Respuestas.clear();
    g_Siguiente = 0;
    g_Resultados.clear();
    FijarSelectorPuntoReplanteo(&ElegirStub);
  }
  void TearDown() override {
    FijarSelectorPuntoReplanteo(nullptr);
    ReplanteoTest::TearDown();
  }
  static void Ok(ScriptedUser& u) {
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
  }
  static std::string Caja(ScriptedUser& u) {
    std::string texto = u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_INTERSECCION_LINEAS);
    return texto;
  }
  // The window that has the control is the active one (a screen opened from a modal one
  // becomes active after its start).
  static void EsperarControl(ScriptedUser& u, int id) {
    u.WaitFor([&] { return GetDlgItem(u.ActiveWindow(), id) != nullptr; }, "active screen", 10000);
  }
  static void ElegirLinea(ScriptedUser& u, int boton1, int boton2) {
    u.TapControl(boton1);
    u.TapControl(boton2);
  }
};

TEST_F(DlgInterseccionLineasTest, ToolHandsTheCrossingWithItsHeightAndKeepsParallelLines) {
  g_Respuestas = {{0, 0, 10}, {100, 0, 20}, {50, -50, 0}, {50, 50, 40},
                  {0, 30, 0}, {100, 30, 0}};  // line 2 again, parallel to line 1
  CDlgInterseccionLineas d;
  d.FijarModoHerramienta(1);
  RegPantallasInterseccion p;
  p.resultado = &ResultadoStub;
  d.FijarPantallas(p);
  ScriptedUser user;
  std::vector<std::string> cuadros;
  std::string origen;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_LINEAS);
    ElegirLinea(u, IDC_IL_ELEGIR_L1P1, IDC_IL_ELEGIR_L1P2);
    u.TapControl(IDC_IL_ELEGIR_L2P1);
    Ok(u);
    cuadros.push_back(Caja(u));
    u.TapControl(IDC_IL_ELEGIR_L2P2);
    origen = u.Text(IDC_IL_NOMBRE_L2P2);
    u.SavePng("interseccion_lineas.png");
    Ok(u);
    u.WaitFor([&] { return d.PantallasAbiertas() == 1; }, "result");
    ElegirLinea(u, IDC_IL_ELEGIR_L2P1, IDC_IL_ELEGIR_L2P2);
    Ok(u);
    cuadros.push_back(Caja(u));
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  d.DoModal();
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(cuadros.size(), 2u);
  EXPECT_EQ(cuadros[0], ObtenerMensaje(2, 7, 57));
  EXPECT_EQ(cuadros[1], ObtenerMensaje(2, 7, 58));
  EXPECT_EQ(origen, "P_4");
  ASSERT_EQ(g_Resultados.size(), 1u);
  EXPECT_NEAR(g_Resultados[0].X, 50, 1e-9);
  EXPECT_NEAR(g_Resultados[0].Y, 0, 1e-9);
  EXPECT_NEAR(g_Resultados[0].Z, 17.5, 1e-9);  // (15 + 20) / 2
  EXPECT_EQ(d.Punto(2).Y, 30);                   // the parallel lines are still there
  EXPECT_TRUE(d.PuntoElegido(3));
}

// Line 1 east through the station's east (height 100 to 102), line 2 north along X = 1010
// (99 to 103): they cross at (1010, 2000), at height (101 + 101) / 2. Read right there.
TEST_F(DlgInterseccionLineasTest, StakeOutGuidesToTheCrossingsHeightAndStoresIt) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  g_Respuestas = {{1000, 2000, 100}, {1020, 2000, 102}, {1010, 1990, 99}, {1010, 2010, 103},
                  {1000, 2005, 100}, {1020, 2005, 100}};
  CDlgInterseccionLineas d;
  ScriptedUser user;
  std::string guia, paralelas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_LINEAS);
    ElegirLinea(u, IDC_IL_ELEGIR_L1P1, IDC_IL_ELEGIR_L1P2);
    ElegirLinea(u, IDC_IL_ELEGIR_L2P1, IDC_IL_ELEGIR_L2P2);
    Ok(u);
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    EsperarControl(u, IDC_RP_MEDIR);
    PulsarMedir(u);
    u.WaitFor([&] { return !u.Text(IDC_RP_COPIA_GUIA).empty(); }, "guidance");
    guia = u.Text(IDC_RP_GUIA1);
    u.SavePng("replanteo_interseccion.png");
    u.TapControl(IDC_RP_GRABAR);
    u.AnswerBox(IDNO);
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    AceptarPantalla(u);
    EsperarControl(u, IDC_IL_ELEGIR_L2P1);
    // Line 2 made parallel to line 1: the stake-out's own error, the dialog stays.
    ElegirLinea(u, IDC_IL_ELEGIR_L2P1, IDC_IL_ELEGIR_L2P2);
    Ok(u);
    paralelas = Caja(u);
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  d.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(guia, "Distancia OK 0.000 Subir 1.000");
  EXPECT_EQ(paralelas, ObtenerMensaje(2, 7, 59));
  const std::string r = ReadDeviceFile(kResultados);
  const size_t tab = r.find('\t');
  ASSERT_NE(tab, std::string::npos) << r;
  EXPECT_EQ(r.substr(tab),
            "\t1010.000\t2000.000\t100.000\t-\tPunto en línea\t1010.000\t2000.000\t101.000"
            "\t0.000\t0.000\t1.000\t\n");
}

// Tracking with the turn warning on and a robotic instrument: readings off the line of sight
// are guided in the result line, with no warning box nor turn question in between.
TEST_F(DlgInterseccionLineasTest, TrackedReadingsOffTheSightAreGuidedWithoutBoxes) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
    c.avisarAzimutCorrecto = 1;
  });
  ASSERT_NE(Driver(90.0, 10.0, true), nullptr);
  const RegPunto3D l[4] = {{1000, 2000, 100}, {1020, 2000, 102}, {1010, 1990, 99}, {1010, 2010, 103}};
  CDlgReplanteoInterseccion pantalla;
  ASSERT_EQ(pantalla.EstablecerLineas(&l[0], &l[1], &l[2], &l[3], 0), 1);
  ScriptedUser user;
  std::string guia;
  bool activa = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    u.WaitFor([&] { return pantalla.LecturasPaso() >= 3; }, "three tracked readings", 10000);
    activa = GetDlgItem(u.ActiveWindow(), IDC_RP_MEDIR) != nullptr;
    guia = u.Text(IDC_RP_COPIA_GUIA);
    AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(activa);
  EXPECT_NE(guia.find("Der."), std::string::npos) << guia;
}

}  // namespace
