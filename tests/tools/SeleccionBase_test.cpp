// The base selection on a fixture bases file: a base chosen in the list with its
// coordinates, OK refused without a choice, a project without bases file then another file
// chosen with "...", an unreadable bases file, and "..." disabled by the caller.
#include "resources/dialogos/SeleccionBase.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgSeleccionBase.h"

namespace {

using namespace pruebas_herramientas;

// Runs the base selection screen on fixture files with a scripted user, covering the choice, the
// refusals and the locked file button. This browser hook answers the "..." button with a second
// bases file, so no real file dialog opens. CargarBasesProyecto is called before DoModal and
// decides whether the screen can be shown at all: it returns 1 even for a project without a bases
// file, but 0 when the file named there cannot be read. The chosen base is read from the screen
// object after DoModal returns.
int NavegadorBases(const RegPeticionFichero&, char* ruta, char* nombre) {
  std::snprintf(ruta, 256, "\\otra\\red.bse");
  std::snprintf(nombre, 256, "red");
  return 1;
}

class SeleccionBaseTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The component is assigned before its file is written; the assignment does not need the file,
    // which the test with "falta.bse" relies on.
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}});
    WriteDeviceFile("\\obra\\obra.bse", Fixture("poligonal.bse", "tools"));
    WriteDeviceFile("\\otra\\red.bse", "R7 7.000 8.000 9.000 1.00000000 \n");
    FijarNavegadorFicheros(&NavegadorBases);
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }
  static void ElegirFila(ScriptedUser& u, int fila) {
    HWND ventana = u.ActiveWindow();
    HWND lista = u.Control(IDC_SB_BASES);
    u.OnUi([&] {
      SendMessage(lista, LB_SETCURSEL, fila, 0);
      // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE that a
      // real tap would cause is sent by hand. Rows count from 0.
      SendMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_SB_BASES, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(lista));
    });
    u.Settle();
  }
};

TEST_F(SeleccionBaseTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SELECCION_BASE, {IDC_SB_OTRO_FICHERO, IDC_SB_FICHERO, IDC_SB_BASES, IDC_SB_X, IDC_SB_Y,
                           IDC_SB_Z, IDC_SB_CANCELAR}));
}

// The first OK has no row selected and must only show its box; the script then goes on to pick the
// second row on the same open screen. The coordinates are read before the second OK closes it.
TEST_F(SeleccionBaseTest, ABaseChosenInTheListIsReturnedAndOkWantsOne) {
  CDlgSeleccionBase pantalla;
  ASSERT_EQ(pantalla.CargarBasesProyecto(), 1);
  ScriptedUser user;
  std::string fichero, caja, x, y, z;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SELECCION_BASE);
    fichero = u.Text(IDC_SB_FICHERO);
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    ElegirFila(u, 1);
    x = u.Text(IDC_SB_X);
    y = u.Text(IDC_SB_Y);
    z = u.Text(IDC_SB_Z);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(fichero, "obra.bse");
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 62));
  EXPECT_EQ(x + " " + y + " " + z, "1000.000 1900.000 99.000");
  EXPECT_STREQ(pantalla.BaseElegida().nombre, "B0");
  EXPECT_DOUBLE_EQ(pantalla.BaseElegida().factorEscala, 0.9999);
}

TEST_F(SeleccionBaseTest, WithoutABasesFileAnotherIsChosen) {
  // Replaces the project made in SetUp with one that has no components.
  CrearProyectoActual({});
  CDlgSeleccionBase pantalla;
  ASSERT_EQ(pantalla.CargarBasesProyecto(), 1);
  ScriptedUser user;
  std::string antes, despues;
  // Starting at -1 keeps a count that was never read apart from a list that is really empty.
  int filasAntes = -1, filasDespues = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SELECCION_BASE);
    antes = u.Text(IDC_SB_FICHERO);
    filasAntes = static_cast<int>(SendMessage(u.Control(IDC_SB_BASES), LB_GETCOUNT, 0, 0));
    u.Tap(u.Control(IDC_SB_OTRO_FICHERO));
    u.Settle();
    despues = u.Text(IDC_SB_FICHERO);
    filasDespues = static_cast<int>(SendMessage(u.Control(IDC_SB_BASES), LB_GETCOUNT, 0, 0));
    ElegirFila(u, 0);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes, ObtenerMensaje(1, 6, 13));
  EXPECT_EQ(filasAntes, 0);
  EXPECT_EQ(despues, "red.bse");
  EXPECT_EQ(filasDespues, 1);
  EXPECT_STREQ(pantalla.BaseElegida().nombre, "R7");
}

TEST_F(SeleccionBaseTest, AnUnreadableBasesFileKeepsTheScreenClosedAndTheCallerCanLockTheFile) {
  CrearProyectoActual({{COMPONENTE_BASES, "falta.bse"}});
  CDlgSeleccionBase sinFichero;
  ScriptedUser user;
  std::string caja;
  // The box appears during CargarBasesProyecto itself, so the script must already be running when
  // that call is made; DoModal is not reached.
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(sinFichero.CargarBasesProyecto(), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 34));

  CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}});
  CDlgSeleccionBase bloqueada;
  bloqueada.FijarPermitirCambiarFichero(0);
  ASSERT_EQ(bloqueada.CargarBasesProyecto(), 1);
  ScriptedUser otro;
  // Starts as true, so the last check passes only if the script really found the button disabled.
  bool habilitado = true;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SELECCION_BASE);
    habilitado = Habilitado(u, IDC_SB_OTRO_FICHERO);
    u.Tap(u.Control(IDC_SB_CANCELAR));
  });
  EXPECT_EQ(bloqueada.DoModal(), IDCANCEL);
  ASSERT_TRUE(otro.Finish());
  EXPECT_FALSE(habilitado);
}

}  // namespace
