// The project's title at the foot of a window, drawn through a plan view and read back
// from the drawing recorder: the label and the project's name, or blanks without a project.
#include "planview/dibujo/TituloProyecto.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "tests/planview/PlanoPrueba.h"

namespace pruebaplano {
namespace {

TEST_F(PlanoTest, TheTitleNamesTheProjectFiftyPixelsAboveTheBottom) {
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", "\\obras\\Carretera.N2.prj");
  DibujarTituloProyecto(ventana);
  const std::string etiqueta = ObtenerMensaje(3, 9, 65);
  ASSERT_FALSE(etiqueta.empty());
  // The client area is 268 high: the text's box starts at 268 - 50 on the left edge.
  const auto textos = testsupport::CallsStartingWith(
      *grabador, "DrawText \"" + etiqueta + "Carretera.N2\" (0,218,240,268)");
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_NE(textos[0].find("/12/"), std::string::npos) << textos[0];

  // No project: the label and blanks (the element keeps 31 bytes).
  g_RutaProyecto[0] = '\0';
  DibujarTituloProyecto(ventana);
  const std::string blancos = (etiqueta + std::string(35, ' ')).substr(0, 31);
  EXPECT_EQ(
      testsupport::CallsStartingWith(*grabador, "DrawText \"" + blancos + "\" (0,218,").size(), 1u);
  // No window: nothing.
  DibujarTituloProyecto(nullptr);
}

}  // namespace
}  // namespace pruebaplano
