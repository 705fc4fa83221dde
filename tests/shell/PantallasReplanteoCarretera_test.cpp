// The road stake-out set-ups installed into the stake-out menu's entries at start-up: both
// entries set, and each runs its set-up, which closes at once after its box when the
// project has no alignment (nothing else opens).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "instrument/DlgBaseSimple.h"
#include "project/Proyecto.h"
#include "shell/EntradasPrograma.h"
#include "shell/PantallasMenu.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class PantallasReplanteoCarreteraTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    g_TecladoAlFocoSimple = 0;  // no keyboard over the set-up
  }
  void TearDown() override {
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    g_TecladoAlFocoSimple = 1;
    FijarPantallaMenu(PANTALLA_PK_DESPLAZAMIENTO, nullptr);
    FijarPantallaMenu(PANTALLA_PK_CODIGO, nullptr);
    ScreenTest::TearDown();
  }
};

TEST_F(PantallasReplanteoCarreteraTest, BothSetUpsAreInstalledAndRun) {
  FijarPantallaMenu(PANTALLA_PK_DESPLAZAMIENTO, nullptr);
  FijarPantallaMenu(PANTALLA_PK_CODIGO, nullptr);
  InstalarPantallasReplanteoCarretera();
  ASSERT_EQ(HayPantallaMenu(PANTALLA_PK_DESPLAZAMIENTO), 1);
  ASSERT_EQ(HayPantallaMenu(PANTALLA_PK_CODIGO), 1);
  WriteDeviceFile("\\obra\\obra.prj", "");
  ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", "\\obra\\obra.prj");
  for (int entrada : {PANTALLA_PK_DESPLAZAMIENTO, PANTALLA_PK_CODIGO}) {
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      caja = u.AnswerBox(IDOK);
      u.Settle();
    });
    EXPECT_EQ(EjecutarPantallaMenu(entrada, nullptr, "", 0), IDCANCEL) << entrada;
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, ObtenerMensaje(0, 5, 40)) << entrada;  // the project has no alignment
  }
  g_RutaProyecto[0] = '\0';
}

}  // namespace
