// The top and toe of slope set-up on the road of the road stake-out tests (alignment 0 to
// 300, the sections of tests/fixtures/transversales from 100 to 200): the first opening,
// the entries handed to the stake-out screen (slopes typed in x/y or per cent turned into
// rises) with the set-up shown again afterwards, the remembered values, the bounds and
// missing files that keep it open or close it, and config.ini left as it was.
#include "roadstakeout/DlgCabezasPies.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "project/Proyecto.h"
#include "resources/dialogos/CabezasPies.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

std::vector<RegEntradasCabezasPies>& Recibidas() {
  static std::vector<RegEntradasCabezasPies> entradas;
  return entradas;
}
int Replanteo(const RegEntradasCabezasPies& e) {
  Recibidas().push_back(e);
  return IDOK;
}

class CabezasPiesTest : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    CDlgCabezasPies::ReiniciarValoresGuardados();
    unidad_ = g_UnidadPendiente;
    g_UnidadPendiente = PENDIENTE_XY;
    Recibidas().clear();
    FijarReplanteoCabezasPies(&Replanteo);
    g_TecladoAlFocoSimple = 0;
    configuracion_ = ReadDeviceFile("\\config.ini");
  }
  void TearDown() override {
    // Nothing of the set-up goes to config.ini.
    EXPECT_EQ(ReadDeviceFile("\\config.ini"), configuracion_);
    FijarReplanteoCabezasPies(nullptr);
    g_UnidadPendiente = unidad_;
    CDlgCabezasPies::ReiniciarValoresGuardados();
    ReplanteoCarreteraTest::TearDown();
  }
  static void Poner(ScriptedUser& u, int id, const char* texto) {
    HWND campo = u.Control(id);
    u.OnUi([&] { SetWindowText(campo, texto); });
  }
  static void Ok(ScriptedUser& u) {
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
    u.Settle();
  }
  static void Cancelar(ScriptedUser& u) {
    u.TapControl(IDC_CPS_CANCELAR);
    u.Settle();
  }
  int unidad_ = 0;
  std::string configuracion_;
};

TEST_F(CabezasPiesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CABEZAS_PIES,
      {IDC_CPS_ETIQUETA_TRANSVERSAL, IDC_CPS_TRANSVERSAL, IDC_CPS_ETIQUETA_INICIAL, IDC_CPS_INICIAL,
       IDC_CPS_ETIQUETA_RETRANQUEO, IDC_CPS_RETRANQUEO, IDC_CPS_GRUPO_TALUDES,
       IDC_CPS_ETIQUETA_DESMONTE, IDC_CPS_DESMONTE, IDC_CPS_ETIQUETA_TERRAPLEN, IDC_CPS_TERRAPLEN,
       IDC_CPS_GRUPO_REFERENCIA, IDC_CPS_AUTOMATICA, IDC_CPS_CODIGO, IDC_CPS_TEXTO_CODIGO,
       IDC_CPS_PEDIR_CODIGO, IDC_CPS_CANCELAR}));
}

// The first opening makes the project's first cross-section file the current one and
// shows the alignment's first chainage and 1:1 slopes; OK hands the typed entries over
// (1.5 x/y: a rise of 0.667 up or down) and the set-up comes back with the same texts;
// the next opening gives back the name question, the reference mode and the code.
TEST_F(CabezasPiesTest, TheEntriesReachTheScreenAndAreRemembered) {
  FijarRutaTransversalActual("");
  std::string inicial, desmonte, titulo, grupo, trasOk, codigo;
  int seleccion = -1, abiertas = 0;
  UINT pedir = 0, modoCodigo = 0;
  {
    CDlgCabezasPies pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_CABEZAS_PIES);
      u.Settle();
      titulo = u.Text(ventana);
      inicial = u.Text(IDC_CPS_INICIAL);
      desmonte = u.Text(IDC_CPS_DESMONTE);
      grupo = u.Text(IDC_CPS_GRUPO_TALUDES);
      HWND combo = u.Control(IDC_CPS_TRANSVERSAL);
      u.OnUi([&] { seleccion = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); });
      Poner(u, IDC_CPS_INICIAL, "120");
      Poner(u, IDC_CPS_DESMONTE, "1.5");
      Poner(u, IDC_CPS_TERRAPLEN, "1.5");
      Poner(u, IDC_CPS_TEXTO_CODIGO, "BDR");
      u.TapControl(IDC_CPS_CODIGO);
      u.TapControl(IDC_CPS_PEDIR_CODIGO);
      u.SavePng("cabezas_pies_preparacion.png");
      Ok(u);
      abiertas = pantalla.PantallasAbiertas();
      trasOk = u.Text(IDC_CPS_INICIAL);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(titulo, ObtenerMensaje(2, 2, 32));
  EXPECT_EQ(std::string(g_RutaTransversalActual), kTransversales);
  EXPECT_EQ(seleccion, 0);
  EXPECT_EQ(inicial, "0.000");
  EXPECT_EQ(desmonte, "1.000");
  EXPECT_EQ(grupo, std::string(ObtenerMensaje(2, 9, 142)) + " x/y");
  EXPECT_EQ(abiertas, 1);
  EXPECT_EQ(trasOk, "120");
  ASSERT_EQ(Recibidas().size(), 1u);
  const RegEntradasCabezasPies& e = Recibidas()[0];
  EXPECT_EQ(e.pk, 120.0);
  EXPECT_NEAR(e.taludDesmonte, 1.0 / 1.5, 1e-12);
  EXPECT_NEAR(e.taludTerraplen, -1.0 / 1.5, 1e-12);
  EXPECT_EQ(e.modoReferencia, REFERENCIA_CODIGO);
  EXPECT_STREQ(e.codigo, "BDR");
  EXPECT_EQ(e.pedirNombre, 1);
  {
    CDlgCabezasPies pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CABEZAS_PIES);
      u.Settle();
      inicial = u.Text(IDC_CPS_INICIAL);
      codigo = u.Text(IDC_CPS_TEXTO_CODIGO);
      pedir = u.Check(IDC_CPS_PEDIR_CODIGO);
      modoCodigo = u.Check(IDC_CPS_CODIGO);
      Cancelar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(inicial, "0.000");
  EXPECT_EQ(codigo, "BDR");
  EXPECT_EQ(pedir, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(modoCodigo, static_cast<UINT>(BST_CHECKED));
}

// Slopes in per cent: the default 100.000, a slope steeper than 1:1 (150 %) accepted as
// the slope it is; each refused entry keeps the set-up open and hands nothing over: a
// chainage past the alignment's end + 1 mm, a chainage with no section (also the end
// + 1 mm itself), a slope gentler than 1:100 and a slope that is not a number.
TEST_F(CabezasPiesTest, BoundsApplyToTheSlopeNotToItsShownForm) {
  g_UnidadPendiente = PENDIENTE_PORCENTAJE;
  struct Caso {
    int id;
    const char* texto;
    int f, g, i;  // the box, f < 0: the check's own warning
  };
  const Caso casos[] = {
      {IDC_CPS_INICIAL, "300.0011", -1, 0, 0}, {IDC_CPS_INICIAL, "300.001", 2, 8, 44},
      {IDC_CPS_INICIAL, "110", 2, 8, 44},      {IDC_CPS_DESMONTE, "0.5", -1, 0, 0},
      {IDC_CPS_TERRAPLEN, "abc", -1, 0, 0},
  };
  std::string porDefecto;
  std::vector<std::string> cajas;
  CDlgCabezasPies pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CABEZAS_PIES);
    u.Settle();
    porDefecto = u.Text(IDC_CPS_TERRAPLEN);
    for (const Caso& c : casos) {
      Poner(u, IDC_CPS_INICIAL, "100");
      Poner(u, IDC_CPS_DESMONTE, "100");
      Poner(u, IDC_CPS_TERRAPLEN, "100");
      Poner(u, c.id, c.texto);
      HWND ventana = u.ActiveWindow();
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
      cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
    }
    Poner(u, IDC_CPS_INICIAL, "100");
    Poner(u, IDC_CPS_DESMONTE, "150");
    Poner(u, IDC_CPS_TERRAPLEN, "100");
    Ok(u);
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(porDefecto, "100.000");
  ASSERT_EQ(cajas.size(), std::size(casos));
  for (size_t i = 0; i < cajas.size(); ++i) {
    EXPECT_FALSE(cajas[i].empty()) << i;
    if (casos[i].f >= 0) {
      EXPECT_EQ(cajas[i], ObtenerMensaje(casos[i].f, casos[i].g, casos[i].i)) << i;
    }
  }
  ASSERT_EQ(Recibidas().size(), 1u);
  EXPECT_NEAR(Recibidas()[0].taludDesmonte, 1.5, 1e-12);
  EXPECT_NEAR(Recibidas()[0].taludTerraplen, -1.0, 1e-12);
}

// Files: a current file of another project is replaced by the project's first file, the
// one shown; a project file that cannot be read is refused at OK with (2,7,64); a project
// without cross-section files closes the set-up after (2,8,42).
TEST_F(CabezasPiesTest, MissingFilesAreReported) {
  FijarRutaTransversalActual("\\otra\\otra.tra");
  WriteDeviceFile("\\obra\\vacio.tra", "");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\vacio.tra", COMPONENTE_TRANSVERSALES), 1);
  std::string actual, error;
  {
    CDlgCabezasPies pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CABEZAS_PIES);
      u.Settle();
      actual = g_RutaTransversalActual;
      u.ChooseItem(IDC_CPS_TRANSVERSAL, 1);
      u.Settle();
      Poner(u, IDC_CPS_INICIAL, "100");
      HWND ventana = u.ActiveWindow();
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
      error = u.AnswerBox(IDOK);
      Cancelar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(actual, kTransversales);
  EXPECT_EQ(std::string(g_RutaTransversalActual), "\\obra\\vacio.tra");
  EXPECT_EQ(error, ObtenerMensaje(2, 7, 64));
  EXPECT_TRUE(Recibidas().empty());

  // The project without cross sections.
  WriteDeviceFile("\\obra2\\obra2.prj", "");
  ASSERT_EQ(CrearProyecto("\\obra2\\obra2.prj", PROYECTO_ZQ), 1);
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", "\\obra2\\obra2.prj");
  WriteDeviceFile("\\obra2\\obra2.eje", ReadDeviceFile(kEje));
  ASSERT_EQ(AsignarComponenteProyecto("\\obra2\\obra2.eje", COMPONENTE_EJE), 1);
  std::string aviso;
  CDlgCabezasPies pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) { aviso = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 42));
}

}  // namespace
