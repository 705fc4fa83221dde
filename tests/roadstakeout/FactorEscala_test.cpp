// The view factor dialog: the entry it opens on, what OK gives back after a choice, after
// text typed into the combo's edit and after no touch at all (a factor that is none of
// the five included), Cancel, and the map view's factor button running it once installed.
#include "roadstakeout/DlgFactorEscala.h"

#include <gtest/gtest.h>

#include <string>

#include "planview/mapa/EntradasVistaMapa.h"
#include "resources/dialogos/FactorEscala.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

class FactorEscalaTest : public PantallaTest {
 protected:
  void TearDown() override {
    FijarPantallaFactorDibujo(nullptr);
    PantallaTest::TearDown();
  }
};

TEST_F(FactorEscalaTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_FACTOR_ESCALA, {IDC_FE_ETIQUETA, IDC_FE_FACTOR}));
}

TEST_F(FactorEscalaTest, OkGivesTheChosenEntryOrTheCurrentFactor) {
  // elegir: the entry picked (-1 none); escribir: text typed into the combo's edit.
  struct Caso {
    int actual;
    int elegir;
    const char* escribir;
    bool cancelar;
    int seleccionInicial;
    int resultado;
    int factor;
  } casos[] = {
      {1, -1, nullptr, false, 0, IDOK, 1},     {20, -1, nullptr, false, 4, IDOK, 20},
      {3, -1, nullptr, false, -1, IDOK, 3},    // none of the five: kept, no entry shown
      {1, 2, nullptr, false, 0, IDOK, 5},      {2, 4, nullptr, false, 1, IDOK, 20},
      {5, 3, nullptr, false, 2, IDOK, 10},     {10, 0, nullptr, false, 3, IDOK, 1},
      {10, -1, "7", false, 3, IDOK, 10},       // typing changes nothing
      {2, 4, nullptr, true, 1, IDCANCEL, -1},  // the caller then keeps its factor
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.actual) + " -> " + std::to_string(caso.elegir));
    CDlgFactorEscala dialogo;
    dialogo.FactorActual = caso.actual;
    int seleccion = -2, entradas = 0;
    std::string primera, ultima;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FACTOR_ESCALA);
      HWND combo = u.Control(IDC_FE_FACTOR);
      u.OnUi([&] {
        seleccion = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
        entradas = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
        char texto[16] = "";
        SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(texto));
        primera = texto;
        SendMessage(combo, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(texto));
        ultima = texto;
      });
      if (caso.elegir >= 0) u.ChooseItem(IDC_FE_FACTOR, caso.elegir);
      if (caso.escribir) Poner(u, IDC_FE_FACTOR, caso.escribir);
      if (caso.cancelar)
        Cancelar(u);
      else
        Aceptar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(seleccion, caso.seleccionInicial);
    EXPECT_EQ(entradas, 5);
    EXPECT_EQ(primera, "1");
    EXPECT_EQ(ultima, "20");
    if (caso.resultado == IDOK) {
      EXPECT_EQ(dialogo.Factor, caso.factor);
    }
  }
}

TEST_F(FactorEscalaTest, TheMapViewsFactorScreenIsThisDialog) {
  InstalarPantallaFactorEscala();
  PantallaFactorDibujo pantalla = ObtenerPantallaFactorDibujo();
  ASSERT_NE(pantalla, nullptr);
  int elegido = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FACTOR_ESCALA);
    u.ChooseItem(IDC_FE_FACTOR, "10");
    Aceptar(u);
    u.WaitForTemplate(IDD_FACTOR_ESCALA);
    u.ChooseItem(IDC_FE_FACTOR, "1");
    Cancelar(u);
  });
  EXPECT_EQ(pantalla(2, &elegido), 1);
  EXPECT_EQ(elegido, 10);
  elegido = 0;
  EXPECT_EQ(pantalla(10, &elegido), 0);
  EXPECT_EQ(elegido, 0);
  ASSERT_TRUE(user.Finish());
}

}  // namespace
