// The start-up project screen on its own: its template, a new project created from it, and
// a configuration that cannot be read when it starts. (Reopening, choosing, cancelling and
// the last project's states run end to end in tests/shell/inicio.)
#include "shell/DlgProyecto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/SeleccionFichero.h"
#include "platform/base/files.h"
#include "resources/dialogos/Proyecto.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// Holds the path Navegador hands back. It is a global because the browser is installed as a plain
// function, which cannot capture a test's variables.
std::string g_Elegida;
// Takes the place of the file browser: it opens no window, ignores the request and answers at once
// with g_Elegida, an empty name and 1 for a choice made.
int Navegador(const RegPeticionFichero&, char* ruta, char* nombre) {
  std::snprintf(ruta, 256, "%s", g_Elegida.c_str());
  nombre[0] = '\0';
  return 1;
}

// Each test starts with a valid configuration, both on file and loaded in g_Configuracion, with
// the browser replaced by Navegador.
class ProyectoTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    std::strcpy(g_RutaConfiguracion, "\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
    // Starts empty, so that a path found here after a test was put there by the screen.
    g_RutaProyecto[0] = '\0';
    FijarNavegadorFicheros(&Navegador);
  }
  void TearDown() override {
    // The browser entry is global too and would otherwise still answer for later tests in the
    // process.
    FijarNavegadorFicheros(nullptr);
    PantallaProgramaTest::TearDown();
  }
};

TEST_F(ProyectoTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PROYECTO, {IDC_ULTIMO_PROYECTO, IDC_SELECCIONAR_PROYECTO, IDC_NUEVO_PROYECTO,
                     IDC_ETIQUETA_ULTIMO, IDC_RUTA_ULTIMO, IDC_OCULTO_1, IDC_OCULTO_2}));
}

// The chosen path names the project, not its final place: "\obras\tramo2.prj" ends up as
// "\obras\tramo2\tramo2.prj", in a folder of its own.
TEST_F(ProyectoTest, ANewProjectMadeHereEndsTheScreenWithItCurrent) {
  g_Elegida = "\\obras\\tramo2.prj";
  WriteDeviceFile("\\obras\\notas.txt", "");  // the folder chosen in the browser exists
  CDlgProyecto pantalla(nullptr);
  ScriptedUser user;
  std::string titulo, pregunta, aviso;
  std::vector<std::string> textos;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO);
    u.OnUi([&] { titulo = pantalla.Titulo(); });
    for (int id : {IDC_ULTIMO_PROYECTO, IDC_SELECCIONAR_PROYECTO, IDC_NUEVO_PROYECTO,
                   IDC_ETIQUETA_ULTIMO})
      textos.push_back(u.Text(id));
    // Navegador answers without a window, so the next thing the script meets is the question box.
    u.TapControl(IDC_NUEVO_PROYECTO);
    pregunta = u.AnswerBox(IDYES);  // not on a storage card: asked first
    aviso = u.AnswerBox(IDOK);      // the project was created
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_PROYECTO_ABIERTO);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, ObtenerMensaje(0, 2, 49));
  EXPECT_EQ(textos, (std::vector<std::string>{ObtenerMensaje(0, 2, 50), ObtenerMensaje(0, 2, 51),
                                              ObtenerMensaje(0, 2, 52), ObtenerMensaje(0, 2, 50)}));
  EXPECT_EQ(pregunta, ObtenerMensaje(0, 4, 101));
  EXPECT_EQ(aviso, ObtenerMensaje(2, 9, 33));
  EXPECT_STREQ(g_RutaProyecto, "\\obras\\tramo2\\tramo2.prj");
  EXPECT_TRUE(platform::FileExists(g_RutaProyecto));
  EXPECT_TRUE(pantalla.ConfiguracionLeida());
}

// The file is spoilt after SetUp has loaded it, so the error can only come from the screen's own
// reading at its start. ConfiguracionLeida is checked as well because IDCANCEL alone does not give
// the reason.
TEST_F(ProyectoTest, AConfigurationUnreadableAtTheStartClosesTheScreenAsCancelled) {
  WriteDeviceFile("\\config.ini", "corto");
  CDlgProyecto pantalla(nullptr);
  ScriptedUser user;
  std::string error;
  user.Start([&](ScriptedUser& u) { error = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, ObtenerMensaje(2, 8, 97));
  EXPECT_FALSE(pantalla.ConfiguracionLeida());
}

}  // namespace
