// The profile survey's set-up screen and its survey, driven by the scripted user: the
// project's alignment offered, another chosen with "...", a survey of two points measured
// with the capture key in the view (status line, files, project components), No to
// replacing a design alignment keeping the set-up open, and OK without an alignment.
#include "collection/DlgSesionPerfil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "planview/mapa/DlgVistaTomaPerfil.h"
#include "platform/base/system.h"
#include "resources/dialogos/SesionPerfil.h"
#include "resources/dialogos/VistaTomaPerfil.h"
#include "tests/collection/PruebasTomaDatos.h"
#include "tests/shell/TecladoPrueba.h"

namespace {

using testsupport::ScriptedUser;

// The two paths keep the project's own alignment apart from the one picked during a test, so a
// write to the wrong file shows up. CrearObraConCodigos creates neither of them.
constexpr const char* kCamino = "\\obra\\camino.eje";
constexpr const char* kNuevo = "\\obra\\nuevo.eje";

// Takes the place of the file browser behind the "..." button: it checks what the set-up asks for,
// then fills in the full path and the bare name. The return of 1 counts as a choice made, so the
// set-up shows nuevo.eje.
int ElegirNuevo(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  EXPECT_EQ(peticion.modo, 0);  // save mode: a new name may be typed
  EXPECT_STREQ(peticion.extensiones, "eje");
  std::strcpy(ruta, kNuevo);
  std::strcpy(nombre, "nuevo.eje");
  return 1;
}

class SesionPerfilPantallaTest : public pruebas::TomaDatosTest {
 protected:
  void SetUp() override {
    TomaDatosTest::SetUp();
    pruebas_teclado::PrepararCatalogos();
    FijarNavegadorFicheros(&ElegirNuevo);
  }
  // The code table is written before it is assigned to the project. ASSERT_EQ needs a void
  // function here, and on failure it leaves this helper but not the test that called it.
  void CrearObraConCodigos() {
    CrearObra("");
    WriteDeviceFile("\\obra\\obra.bdc", "BORDE\t  1\tP\tBORDES\t  1\t\t0.000\n");
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
  }
  void TearDown() override {
    // The browser hook is set through a free function and outlives the fixture object, so it is
    // cleared here lest a later test get ElegirNuevo.
    FijarNavegadorFicheros(nullptr);
    TomaDatosTest::TearDown();
  }
  // OK is tapped by position, at (222, 10), so the same helper serves both the set-up and the
  // survey view.
  static void TocarAceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
};

TEST_F(SesionPerfilPantallaTest, TheTemplateHasTheControls) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SESION_PERFIL,
      {IDC_SPF_GRABAR_RASANTE, IDC_SPF_GRABAR_LONGITUDINAL, IDC_SPF_ESTABLECER_ACTUAL,
       IDC_SPF_TITULO_FICHERO, IDC_SPF_FICHERO, IDC_SPF_ELEGIR_FICHERO}));
}

TEST_F(SesionPerfilPantallaTest, ASurveyOfTwoPointsFromTheView) {
  CrearObraConCodigos();
  ASSERT_EQ(AsignarComponenteProyecto(kCamino, COMPONENTE_EJE), 1);
  // Angles are in gons, 100 to a quarter turn. From a station at (1000, 2000, 100), 10 m at 0
  // gives (1000, 2010) and 10 m at 100 gives (1010, 2000); the vertical angle of 100 is level, so
  // the height stays 100.
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "0", "100"),
                                       pruebas::Tecleado("10", "100", "100")};
  CDlgSesionPerfil pantalla;
  std::string ofrecido, etiqueta, elegido, estadoAntes, estado1, estado2;
  std::vector<std::string> menu;
  UINT marcas[3] = {};
  ScriptedUser user;
  // The script must be started before DoModal, which blocks until the set-up closes. It fills
  // these locals by reference, so they are compared after Finish.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SESION_PERFIL);
    ofrecido = u.Text(IDC_SPF_FICHERO);
    etiqueta = u.Text(IDC_SPF_ESTABLECER_ACTUAL);
    marcas[0] = u.Check(IDC_SPF_GRABAR_RASANTE);
    marcas[1] = u.Check(IDC_SPF_GRABAR_LONGITUDINAL);
    marcas[2] = u.Check(IDC_SPF_ESTABLECER_ACTUAL);
    u.TapControl(IDC_SPF_ELEGIR_FICHERO);
    u.Settle();
    elegido = u.Text(IDC_SPF_FICHERO);
    u.TapControl(IDC_SPF_ESTABLECER_ACTUAL);  // the project keeps its alignment
    u.Settle();
    u.SavePng("sesion_perfil.png");
    TocarAceptar(u);
    u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL);
    estadoAntes = u.Text(IDC_VTP_ESTADO);
    // The wait runs 300 ms past the view's action delay, so the first capture key is not pressed
    // within it.
    Sleep(ESPERA_ACCION_TOMA_PERFIL_MS + 300);
    u.Settle();
    u.PressKey(VK_APP1);
    u.Settle();
    estado1 = u.Text(IDC_VTP_ESTADO);
    u.PressKey(VK_APP1);
    u.Settle();
    estado2 = u.Text(IDC_VTP_ESTADO);
    u.SavePng("sesion_perfil_vista.png");
    u.TapAt(55, 10);  // the title-bar menu
    menu = u.MenuEntries();
    u.SavePng("sesion_perfil_menu.png");
    u.DismissMenu();
    u.Settle();
    TocarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ofrecido, "camino.eje");
  EXPECT_EQ(etiqueta, ObtenerMensaje(0, 10, 45));
  EXPECT_EQ(marcas[0], static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(marcas[1], static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(marcas[2], static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(elegido, "nuevo.eje");
  EXPECT_STREQ(pantalla.Ruta(), kNuevo);
  EXPECT_EQ(pantalla.EstablecerActual(), 0);
  // DoModal gives IDOK even when no survey takes place, so this result is what tells the outcomes
  // apart: 1 here, 0 in the test without an alignment.
  EXPECT_EQ(pantalla.ResultadoSesion(), 1);
  EXPECT_EQ(estadoAntes, "---");
  // The commands under the title (0,9,2), the instrument's two after the separator.
  const std::vector<std::string> entradas = {ObtenerMensaje(0, 1, 3), ObtenerMensaje(0, 9, 9),
                                             ObtenerMensaje(2, 10, 33), ObtenerMensaje(2, 10, 34)};
  EXPECT_EQ(menu, entradas);
  EXPECT_EQ(estado1, "1000.00,2010.00,100.00\n" + std::string(ObtenerMensaje(0, 1, 80)) + ":0.00");
  // The second figure is the distance between the two points: 10 across and 10 down, so the square
  // root of 200, 14.14.
  EXPECT_EQ(estado2, "1010.00,2000.00,100.00\n" + std::string(ObtenerMensaje(0, 1, 80)) + ":14.14");
  EXPECT_EQ(ReadDeviceFile(kPuntosObra),
            "1 1000.000 2010.000 100.000 EJE I,nuevo \n2 1010.000 2000.000 100.000 EJE \n");
  // Rows hold distance, x, y and bearing. From (1000, 2010) to (1010, 2000) the bearing is 150
  // gons, and the last point repeats it, having no segment after it.
  EXPECT_EQ(ReadDeviceFile(kNuevo),
            "         0.000\t     1000.000\t     2010.000\t  150.0000\t     0.000\t    0.000\n"
            "        14.142\t     1010.000\t     2000.000\t  150.0000\t     0.000\t    0.000\n");
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.ras"),
            "0.000 100.000 0.000 0.000 0.000\n14.142 100.000 0.000 0.000 0.000\n");
  char eje[TAM_RUTA] = "";
  ObtenerComponenteProyecto(eje, COMPONENTE_EJE, kObra);
  // The box was cleared, so the project still points to camino.eje although the survey wrote
  // nuevo.eje.
  EXPECT_STREQ(eje, kCamino);
}

// An alignment that no survey made is offered; No to replacing it keeps the set-up open, so
// that another name can be chosen, and the design stays as it was.
TEST_F(SesionPerfilPantallaTest, NoToReplacingADesignLetsAnotherAlignmentBeChosen) {
  CrearObraConCodigos();
  const std::string disenio =
      "         0.000\t     1000.000\t     2000.000\t  100.0000\t     0.000\t    0.000\n"
      "        50.000\t     1050.000\t     2000.000\t  100.0000\t     0.000\t    0.000\n";
  // The design needs real rows on disk for the replace question to come up: 50 m along x, bearing
  // 100 gons.
  WriteDeviceFile(kCamino, disenio);
  ASSERT_EQ(AsignarComponenteProyecto(kCamino, COMPONENTE_EJE), 1);
  CDlgSesionPerfil pantalla;
  std::string pregunta, ofrecido, elegido, caminoTrasNo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SESION_PERFIL);
    ofrecido = u.Text(IDC_SPF_FICHERO);
    TocarAceptar(u);
    pregunta = u.AnswerBox(IDNO);
    // The handle is tested first because it is null until the window exists. Waiting for the
    // set-up to be active again keeps the next taps from landing while the question is still
    // closing.
    u.WaitFor([&] { return pantalla.m_hWnd && u.ActiveWindow() == pantalla.m_hWnd; },
              "the set-up again", 5000);
    // Read while the set-up is still open, so a change made by the No answer is told apart from
    // one made by the later survey.
    caminoTrasNo = ReadDeviceFile(kCamino);
    u.TapControl(IDC_SPF_ELEGIR_FICHERO);
    u.Settle();
    elegido = u.Text(IDC_SPF_FICHERO);
    TocarAceptar(u);
    u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL);
    Sleep(ESPERA_ACCION_TOMA_PERFIL_MS + 300);
    u.Settle();
    TocarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ofrecido, "camino.eje");
  EXPECT_EQ(pregunta, ObtenerMensaje(0, 10, 64));
  EXPECT_EQ(caminoTrasNo, disenio);
  EXPECT_EQ(elegido, "nuevo.eje");
  EXPECT_EQ(pantalla.ResultadoSesion(), 1);
  EXPECT_EQ(ReadDeviceFile(kCamino), disenio);
  char eje[TAM_RUTA] = "";
  ObtenerComponenteProyecto(eje, COMPONENTE_EJE, kObra);
  // Here the box stays checked, so the new alignment becomes the project's, even though the view
  // was closed without capturing a point.
  EXPECT_STREQ(eje, kNuevo);
}

// No alignment is assigned, so OK brings up a message instead of the view. Answering it also ends
// the set-up, which is why the script stops there.
TEST_F(SesionPerfilPantallaTest, OkWithoutAnAlignmentSaysSoAndCloses) {
  CrearObraConCodigos();
  CDlgSesionPerfil pantalla;
  std::string cuadro;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SESION_PERFIL);
    TocarAceptar(u);
    cuadro = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cuadro, ObtenerMensaje(0, 5, 40));
  EXPECT_EQ(pantalla.ResultadoSesion(), 0);
  EXPECT_EQ(ReadDeviceFile(kPuntosObra), "");
}

}  // namespace
