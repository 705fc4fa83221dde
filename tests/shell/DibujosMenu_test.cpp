// The drawings of the projects menu: greyed until the project drawing is installed; then the
// graphic view with the items of the drawing in their order, its title, and the files a
// drawing needs checked before the view opens.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "collection/EntradasTomaDatos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "shell/ComandosDatos.h"
#include "shell/DibujosProyecto.h"
#include "tests/shell/ShellPrueba.h"

namespace {

using testsupport::ScriptedUser;

std::vector<int> g_elementos;
int g_dibujos = 0;
// Draws nothing; the view shows the alignment fixture's surroundings.
void DibujoAnotado(CVistaMapa* vista, const int* elementos, int n, const char*) {
  g_elementos.assign(elementos, elementos + n);
  ++g_dibujos;
  vista->FijarVentana(RegExtension(480, 940, 600, 1040));
  vista->AjustarEscalaAVentana();
}

class DibujosMenuTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    g_elementos.clear();
    g_dibujos = 0;
  }
  void TearDown() override {
    FijarDibujoProyectoVista(nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    PantallaProgramaTest::TearDown();
  }
  // The command of the vez-th row of the projects menu with that text (from 0).
  static ComandoMenuPrincipal Comando(int f, int g, int i, int vez) {
    int n = 0;
    const RegEntradaTablaMenu* tabla = TablaMenuProyecto(&n);
    return pruebas_shell::ComandoDeTabla(tabla, n, f, g, i, vez);
  }
};

TEST_F(DibujosMenuTest, TheDrawingOfTheProjectsPointsHasItsItemsAndTitle) {
  EXPECT_EQ(HayDibujoProyecto(), 0);
  FijarDibujoProyectoVista(&DibujoAnotado);
  EXPECT_EQ(HayDibujoProyecto(), 1);
  WriteDeviceFile("\\obra\\obra.pun", "P1 10 20 30 X\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.pun", COMPONENTE_PUNTOS), 1);
  const ComandoMenuPrincipal dibujarPuntos = Comando(2, 0, 21, 0);
  ASSERT_NE(dibujarPuntos, nullptr);
  std::string titulo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    auto* vista = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
    ASSERT_NE(vista, nullptr);
    u.WaitFor([&] { return !vista->Ocupada(); }, "the view drawn");
    u.OnUi([&] { titulo = vista->Titulo(); });
    u.SavePng("dibujo_puntos.png");
    u.TapAt(240 - 18, 10);
  });
  dibujarPuntos(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(g_dibujos, 1);
  EXPECT_EQ(g_elementos, (std::vector<int>{0, 6}));
  EXPECT_EQ(titulo, ObtenerMensaje(0, 1, 7));
}

TEST_F(DibujosMenuTest, ADrawingWhoseFileIsMissingOpensNoView) {
  FijarDibujoProyectoVista(&DibujoAnotado);
  struct Caso {
    ComandoMenuPrincipal comando;
    std::string mensaje;
  } const casos[] = {
      {Comando(2, 0, 21, 0), ObtenerMensaje(0, 5, 47)},   // points
      {Comando(0, 1, 22, 1), ObtenerMensaje(1, 5, 173)},  // longitudinal profile
      {Comando(2, 0, 21, 4), ObtenerMensaje(0, 4, 59)},   // cartography
      {Comando(2, 0, 21, 5), ObtenerMensaje(1, 5, 182)},  // surface
  };
  for (const Caso& c : casos) {
    ASSERT_NE(c.comando, nullptr) << c.mensaje;
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    c.comando(nullptr, 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, c.mensaje);
  }
  EXPECT_EQ(g_dibujos, 0);
}

// A tap on the alignment drawing tells the chainage, offset and azimuth of the tapped point:
// on the fixture's first straight (heading east from 500, 1000) the chainage is the easting
// past 500 and the offset the distance south of 1000 (to the right, positive).
TEST_F(DibujosMenuTest, ATapOnTheAlignmentTellsItsChainageOffsetAndAzimuth) {
  FijarDibujoProyectoVista(&DibujoAnotado);
  g_UnidadAngular = UNIDAD_GONS;
  WriteDeviceFile("\\obra\\arco.eje", testsupport::ReadFixture("menus/eje_arco.eje"));
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\arco.eje", COMPONENTE_EJE), 1);
  const ComandoMenuPrincipal dibujarEje = Comando(2, 0, 21, 2);
  ASSERT_NE(dibujarEje, nullptr);
  std::string texto;
  double x = 0, y = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    auto* pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
    ASSERT_NE(pantalla, nullptr);
    u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view drawn");
    POINT toque{};
    u.OnUi([&] {
      CVistaMapa& vista = pantalla->Vista();
      vista.PulsarBotonBarra(BMP_SELECCIONAR_PUNTO);
      RegPunto3D pixel{};
      vista.MundoAPantalla(pixel, RegPunto3D{525.0, 1003.0, 0.0});
      toque = {static_cast<LONG>(pixel.X), static_cast<LONG>(pixel.Y) + vista.ObtenerAltoBarra()};
      ClientToScreen(vista.GetSafeHwnd(), &toque);
    });
    u.TapAt(toque.x, toque.y);
    u.Settle();
    u.OnUi([&] {
      texto = pantalla->Vista().Seleccion().texto;
      pantalla->Vista().ObtenerPuntoSeleccionado(x, y);
    });
    u.SavePng("dibujo_eje_seleccion.png");
    u.TapAt(240 - 18, 10);
  });
  dibujarEje(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  // The three numbers of the text, in order.
  std::vector<double> numeros;
  for (const char* c = texto.c_str(); *c;) {
    char* fin = nullptr;
    const double v = std::strtod(c, &fin);
    if (fin != c && (std::isdigit(static_cast<unsigned char>(*c)) || *c == '-')) {
      numeros.push_back(v);
      c = fin;
    } else {
      ++c;
    }
  }
  ASSERT_EQ(numeros.size(), 3u) << texto;
  const double pk = numeros[0], desplazamiento = numeros[1], azimut = numeros[2];
  // The picked point lies beside the first straight (its pixel is the view's to place).
  ASSERT_GT(x, 500.0);
  ASSERT_LT(x, 550.0);
  ASSERT_LT(std::fabs(y - 1000.0), 20.0);
  EXPECT_NEAR(pk, x - 500.0, 0.0006);
  EXPECT_NEAR(desplazamiento, 1000.0 - y, 0.0006);  // positive to the right: the south
  EXPECT_NEAR(azimut, 100.0, 0.00006);
}

}  // namespace
