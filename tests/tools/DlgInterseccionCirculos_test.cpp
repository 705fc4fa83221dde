// The circle intersection screen with the point picker and the result screen answered by the
// test: the centres picked (a pick cancelled keeps the centre), the checks of OK each leaving
// the screen open, and the hand-over of both solutions and both circles.
#include "tools/DlgInterseccionCirculos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/InterseccionCirculos.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/EntradasHerramientas.h"
#include "tools/PantallasCalculo.h"

namespace {

using namespace pruebas_herramientas;

// The points the picker gives, in order; an empty name is a pick cancelled.
struct Elegido {
  RegPunto3D punto;
  std::string nombre;
};
std::vector<Elegido> g_Elegidos;
// Where each pick started: the coordinates the screen passed in, one entry per call, cancelled
// picks included.
std::vector<RegPunto3D> g_Iniciales;
// The start point is recorded before anything can return, so the number of entries equals the
// number of calls to the picker. Entries leave g_Elegidos from the front; a cancelled one is used
// up too and returns 0 with the point untouched, and a queue run dry also counts as a cancel.
int ElegirPrueba(RegPunto* punto) {
  g_Iniciales.push_back(RegPunto3D{punto->x, punto->y, punto->z});
  if (g_Elegidos.empty()) return 0;
  const Elegido e = g_Elegidos.front();
  g_Elegidos.erase(g_Elegidos.begin());
  if (e.nombre.empty()) return 0;
  punto->x = e.punto.X;
  punto->y = e.punto.Y;
  punto->z = e.punto.Z;
  std::snprintf(punto->nombre, sizeof punto->nombre, "%s", e.nombre.c_str());
  return 1;
}

// One copy per hand-over, so an empty vector means that the result screen was not reached.
std::vector<RegResultadoInterseccionCirculos> g_Resultados;
std::string g_Titulo;
int ResultadoPrueba(CWnd*, const RegResultadoInterseccionCirculos& r) {
  g_Resultados.push_back(r);
  // Held as a std::string so that the test compares the title by its text.
  g_Titulo = r.titulo;
  return 2;
}

// Both centres picked (as many as the test gave), both radii typed, then OK.
void ElegirYAceptar(ScriptedUser& u, size_t centros, const char* r1, const char* r2) {
  u.WaitForTemplate(IDD_INTERSECCION_CIRCULOS);
  u.Settle();
  // Centre 1 is tapped first because the picker answers in queue order: the first entry of
  // g_Elegidos belongs to centre 1 and the second to centre 2. With centros = 1 the second centre
  // keeps its starting value.
  if (centros > 0) u.TapControl(IDC_IC_ELEGIR1);
  if (centros > 1) u.TapControl(IDC_IC_ELEGIR2);
  Escribir(u, IDC_IC_RADIO1, r1);
  Escribir(u, IDC_IC_RADIO2, r2);
  u.Settle();
  Aceptar(u);
}

class InterseccionCirculosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // These globals outlive a test: a leftover pick would shift the answers of the next one, and a
    // leftover result would break its counts.
    g_Elegidos.clear();
    g_Iniciales.clear();
    g_Resultados.clear();
    FijarSelectorPunto(&ElegirPrueba);
    FijarPantallaResultadoInterseccion(&ResultadoPrueba);
  }
  void TearDown() override {
    // The hooks are global as well, so they are released here; otherwise a later test would still
    // get these scripted answers.
    FijarSelectorPunto(nullptr);
    FijarPantallaResultadoInterseccion(nullptr);
    PantallaTest::TearDown();
  }
};

TEST_F(InterseccionCirculosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_INTERSECCION_CIRCULOS,
      {IDC_IC_GRUPO1, IDC_IC_GRUPO2, IDC_IC_ETIQUETA_CENTRO1, IDC_IC_ETIQUETA_CENTRO2,
       IDC_IC_ETIQUETA_RADIO1, IDC_IC_ETIQUETA_RADIO2, IDC_IC_CENTRO1, IDC_IC_CENTRO2,
       IDC_IC_RADIO1, IDC_IC_RADIO2, IDC_IC_ELEGIR1, IDC_IC_ELEGIR2}));
}

TEST_F(InterseccionCirculosTest, OkHandsBothSolutionsAndBothCirclesToTheResultScreen) {
  // Centre 1 first picked at (5, 5) as "7", picked again cancelled: the centre stays, its name
  // goes; picked once more as "1" at (0, 0).
  g_Elegidos = {{{5, 5, 1}, "7"}, {{}, ""}, {{0, 0, 12}, "1"}, {{10, 0, 13}, "2"}};
  CDlgInterseccionCirculos pantalla;
  std::string trasCancelar, grupo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_CIRCULOS);
    u.Settle();
    grupo = u.Text(IDC_IC_GRUPO1);
    u.TapControl(IDC_IC_ELEGIR1);
    u.Settle();
    u.TapControl(IDC_IC_ELEGIR1);
    u.Settle();
    // Read between the cancelled pick and the next one, the only moment when the emptied name
    // shows.
    trasCancelar = u.Text(IDC_IC_CENTRO1);
    // The third and fourth answers: "1" replaces the centre kept from "7", and "2" goes to centre
    // 2.
    u.TapControl(IDC_IC_ELEGIR1);
    u.TapControl(IDC_IC_ELEGIR2);
    Escribir(u, IDC_IC_RADIO1, "6");
    Escribir(u, IDC_IC_RADIO2, "8.000");
    u.Settle();
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  // The script fills grupo and trasCancelar, so it has to be over before they are checked.
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(grupo, ObtenerMensaje(0, 1, 57));
  EXPECT_EQ(trasCancelar, "");
  // Three picks for centre 1 and one for centre 2. Index 2 is the pick after the cancelled one, so
  // it shows what the cancel left behind.
  ASSERT_EQ(g_Iniciales.size(), 4u);
  EXPECT_EQ(g_Iniciales[2].X, 5) << "the cancelled pick kept the centre";
  EXPECT_EQ(g_Iniciales[3].X, 0) << "centre 2 starts at the origin";
  EXPECT_EQ(pantalla.NombreCentro1(), CString("1"));
  ASSERT_EQ(g_Resultados.size(), 1u);
  const RegResultadoInterseccionCirculos& r = g_Resultados[0];
  EXPECT_EQ(g_Titulo, ObtenerMensaje(0, 1, 56));
  EXPECT_EQ(r.modo, MODO_INTERSECCION_CIRCULOS);
  // D = 10, cos = 0.6: (3.6, -4.8) to the right of the line from centre 1 to centre 2.
  EXPECT_EQ(r.hay1, 1);
  EXPECT_EQ(r.hay2, 1);
  // Along the line of centres the points lie (36 + 100 - 64) / 20 = 3.6 from centre 1, and sqrt(36
  // - 12.96) = 4.8 to either side of it. The tolerance allows for rounding in that calculation.
  EXPECT_NEAR(r.p1.X, 3.6, 1e-9);
  EXPECT_NEAR(r.p1.Y, -4.8, 1e-9);
  EXPECT_NEAR(r.p2.X, 3.6, 1e-9);
  EXPECT_NEAR(r.p2.Y, 4.8, 1e-9);
  // The heights 12 and 13 take no part in the solution, which stays at 0, while circle 1 still
  // carries the height of its centre.
  EXPECT_EQ(r.p1.Z, 0);
  EXPECT_EQ(r.centro1.Z, 12);
  EXPECT_EQ(r.radio1, 6);
  EXPECT_EQ(r.centro2.X, 10);
  EXPECT_EQ(r.radio2, 8);
}

TEST_F(InterseccionCirculosTest, EachFailedCheckKeepsTheScreenOpen) {
  // The picks and radii decide which check fails. One position picked under two names is refused,
  // so the names do not make centres different. Too far is 10 > 2 + 3 and inside is 1 < 10 - 2.
  // The concentric pair differs in height alone: it does not count as the same centre and fails
  // later, as an intersection.
  struct Caso {
    const char* nombre;
    std::vector<Elegido> centros;  // picked in order: centre 1, then centre 2
    const char* r1;
    const char* r2;
    std::string caja;
  } casos[] = {
      {"nothing picked", {}, "5", "5", ObtenerMensaje(0, 3, 11)},
      {"one centre", {{{10, 0, 0}, "2"}}, "5", "5", ObtenerMensaje(0, 3, 12)},
      {"same centre", {{{10, 0, 0}, "2"}, {{10, 0, 0}, "3"}}, "5", "5", ObtenerMensaje(0, 3, 11)},
      {"radius zero", {{{0, 0, 0}, "1"}, {{10, 0, 0}, "2"}}, "0", "5", ObtenerMensaje(0, 3, 13)},
      {"radius text", {{{0, 0, 0}, "1"}, {{10, 0, 0}, "2"}}, "5", "cinco", ObtenerMensaje(0, 3, 13)},
      {"too far", {{{0, 0, 0}, "1"}, {{0, 10, 0}, "2"}}, "2", "3", ObtenerMensaje(0, 4, 104)},
      {"inside", {{{0, 0, 0}, "1"}, {{0, 1, 0}, "2"}}, "10", "2", ObtenerMensaje(0, 4, 104)},
      // One plan position at two heights: concentric in plan.
      {"concentric", {{{0, 0, 0}, "1"}, {{0, 0, 5}, "2"}}, "5", "5", ObtenerMensaje(0, 4, 104)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    g_Elegidos = caso.centros;
    // A new screen for each case, so no centre or radius comes over from the one before.
    CDlgInterseccionCirculos pantalla;
    std::string caja;
    bool abierta = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      ElegirYAceptar(u, caso.centros.size(), caso.r1, caso.r2);
      // The handle is compared with the innermost modal window once the box is gone: equal means
      // that the screen itself is running again.
      HWND ventana = u.WaitForTemplate(IDD_INTERSECCION_CIRCULOS);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      abierta = platform::ui::InnermostModalWindow() == ventana;
      Cancelar(u);
    });
    // The result comes from the script's own Cancelar; an OK that had closed the screen would give
    // IDOK.
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    // g_Resultados is not emptied between cases, so one hand-over would fail its own case and the
    // later ones too.
    EXPECT_TRUE(g_Resultados.empty());
  }
}

// The limit of the distance check: 5 + 5 equals the distance of 10, so the circles must still be
// accepted, and both solutions fall on (0, 5).
TEST_F(InterseccionCirculosTest, TangentCirclesGiveOnePointTwice) {
  g_Elegidos = {{{0, 0, 0}, "1"}, {{0, 10, 0}, "2"}};
  CDlgInterseccionCirculos pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) { ElegirYAceptar(u, 2, "5", "5"); });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(g_Resultados.size(), 1u);
  EXPECT_NEAR(g_Resultados[0].p1.X, 0, 1e-9);
  EXPECT_NEAR(g_Resultados[0].p1.Y, 5, 1e-9);
  EXPECT_NEAR(g_Resultados[0].p2.X, 0, 1e-9);
  EXPECT_NEAR(g_Resultados[0].p2.Y, 5, 1e-9);
}

}  // namespace
