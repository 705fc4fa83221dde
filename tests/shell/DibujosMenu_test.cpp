// The drawings of the projects menu: greyed until the project drawing is installed; then the
// graphic view with the items of the drawing in their order, its title, and the files a
// drawing needs checked before the view opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "collection/EntradasTomaDatos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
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
void DibujoAnotado(CVistaMapa*, const int* elementos, int n, const char*) {
  g_elementos.assign(elementos, elementos + n);
  ++g_dibujos;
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

}  // namespace
