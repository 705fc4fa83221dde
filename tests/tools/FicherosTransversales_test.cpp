// The cross-section files on a fixture project with files in two folders: the tree, the
// menu's add (new, already listed), edit and remove, the current file followed, the ten-file
// limit on every command that adds, "new" emptying an existing file, a delete that fails
// leaving the file listed, and the selection mode.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/RegCadena.h"
#include "core/SeleccionFichero.h"
#include "resources/dialogos/FicherosArbol.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgFicherosTransversales.h"
#include "tools/EntradasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// What the browser answers in turn (an empty text cancels), and the tables shown.
std::deque<std::string> g_Elegidos;
// Paths handed to the table editor, in order of opening; a command that must not open a table
// leaves it unchanged.
std::vector<std::string> g_Tablas;
int Navegador(const RegPeticionFichero&, char* ruta, char* nombre) {
  // The queue is tested for empty before front() is called, which is undefined on an empty deque.
  // An empty text is used up as it cancels, so the next call gets the answer after it.
  if (g_Elegidos.empty() || g_Elegidos.front().empty()) {
    if (!g_Elegidos.empty()) g_Elegidos.pop_front();
    return 0;
  }
  std::snprintf(ruta, 256, "%s", g_Elegidos.front().c_str());
  std::snprintf(nombre, 256, "x");
  g_Elegidos.pop_front();
  return 1;
}
// Notes the path and returns at once: no table window opens, and the file's contents stay as the
// command left them.
void TablaGuionada(const char* ruta) {
  g_Tablas.push_back(ruta);
}
// Accepts every time with a fixed path, so when the simple section command adds nothing, the
// refusal is the command's own and not a cancel here.
int SeccionSencilla(char* ruta) {
  std::snprintf(ruta, 260, "\\obra\\sencilla.tra");
  return 1;
}

class FicherosTransversalesTest : public PantallaTest {
 protected:
  // a.tra and b.tra are listed in the project; nueva.tra and llena.tra exist only on disk. Each
  // file gets one line of data, so a later check can tell an emptied file from an untouched one.
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_TRANSVERSALES, "a.tra"}});
    ASSERT_EQ(AsignarComponenteProyecto("\\otra\\b.tra", COMPONENTE_TRANSVERSALES), 1);
    for (const char* f :
         {"\\obra\\a.tra", "\\otra\\b.tra", "\\obra\\nueva.tra", "\\obra\\llena.tra"})
      WriteDeviceFile(f, "10.000 0.000 100.000 EJE\n");
    g_Elegidos.clear();
    g_Tablas.clear();
    // The current file is a global that the commands change. It is emptied before and after each
    // test so that none starts with the file another one left.
    g_FicheroTransversalActual[0] = '\0';
    FijarNavegadorFicheros(&Navegador);
    FijarEditorTablaTransversales(&TablaGuionada);
    FijarDialogoSeccionSencilla(&SeccionSencilla);
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    FijarEditorTablaTransversales(nullptr);
    FijarDialogoSeccionSencilla(nullptr);
    g_FicheroTransversalActual[0] = '\0';
    PantallaTest::TearDown();
  }
  // Asks the project and not the tree, so it also serves the tests that call the commands without
  // opening the screen.
  static std::vector<std::string> Lista() {
    CVectorBloques<RegCadena> lista(128);
    ObtenerListaTransversales(&lista);
    std::vector<std::string> rutas;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      rutas.push_back(lista.ObtenerElemento(i)->texto);
    return rutas;
  }
  // Files 3 to 10 join the two from SetUp to make ten. A failed ASSERT leaves only this helper and
  // not the test that called it, so the caller checks the count itself.
  void Llenar() {
    for (int i = 3; i <= 10; ++i) {
      const std::string ruta = "\\obra\\t" + std::to_string(i) + ".tra";
      WriteDeviceFile(ruta, "");
      ASSERT_EQ(AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES), 1);
    }
  }
};

TEST_F(FicherosTransversalesTest, TheTemplateHasTheTree) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_FICHEROS_ARBOL, {IDC_FICHEROS_ARBOL}));
}

TEST_F(FicherosTransversalesTest, TheMenuAddsEditsAndRemovesFollowingTheCurrentFile) {
  // The first add takes a file that is not listed, the second one that is, written in capitals.
  g_Elegidos = {"\\obra\\nueva.tra", "\\OBRA\\A.TRA"};
  CDlgFicherosTransversales pantalla;
  ScriptedUser user;
  std::vector<std::string> antes, trasAnadir, trasQuitar;
  std::string actualTrasAnadir, actualTrasYaListado, actualTrasQuitarOtro, actualTrasQuitar;
  std::vector<std::string> tablasTrasYaListado;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    antes = LineasArbol(u, IDC_FICHEROS_ARBOL);
    ElegirEnMenuTitulo(u, 0, 9, 33);  // add: a new file
    trasAnadir = LineasArbol(u, IDC_FICHEROS_ARBOL);
    actualTrasAnadir = g_FicheroTransversalActual;
    ElegirEnMenuTitulo(u, 0, 9, 33);  // add: one already listed (another letter case)
    // Copied before the edit below adds its own entry. It still holds only nueva.tra, which shows
    // that adding a listed file opens no table.
    tablasTrasYaListado = g_Tablas;
    // The listed file becomes the current one, with the path as the browser wrote it, \OBRA\A.TRA,
    // and not as the project holds it.
    actualTrasYaListado = g_FicheroTransversalActual;
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "b.tra");
    // Edit opens the table of the selected file but leaves the current one alone: after this and
    // the removal of b.tra, the current file is still \OBRA\A.TRA.
    ElegirEnMenuTitulo(u, 0, 1, 21);  // edit
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "\\otra\\");
    ElegirEnMenuTitulo(u, 0, 2, 48);  // remove with a folder selected: nothing
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "b.tra");
    ElegirEnMenuTitulo(u, 0, 2, 48);  // remove another file than the current
    actualTrasQuitarOtro = g_FicheroTransversalActual;
    // The tree holds \obra\a.tra and the current file reads \OBRA\A.TRA, so the current one is
    // cleared only if the two are compared without regard to letter case.
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "a.tra");
    ElegirEnMenuTitulo(u, 0, 2, 48);  // remove the current file
    actualTrasQuitar = g_FicheroTransversalActual;
    trasQuitar = LineasArbol(u, IDC_FICHEROS_ARBOL);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes,
            (std::vector<std::string>{"\\+", " \\obra\\", "  a.tra", " \\otra\\", "  b.tra"}));
  EXPECT_EQ(trasAnadir, (std::vector<std::string>{"\\+", " \\obra\\+", "  a.tra", "  nueva.tra",
                                                  " \\otra\\", "  b.tra"}));
  EXPECT_EQ(actualTrasAnadir, "\\obra\\nueva.tra");
  EXPECT_EQ(tablasTrasYaListado, (std::vector<std::string>{"\\obra\\nueva.tra"}));
  EXPECT_EQ(actualTrasYaListado, "\\OBRA\\A.TRA");
  EXPECT_EQ(g_Tablas, (std::vector<std::string>{"\\obra\\nueva.tra", "\\otra\\b.tra"}));
  EXPECT_EQ(actualTrasQuitarOtro, "\\OBRA\\A.TRA");
  EXPECT_EQ(actualTrasQuitar, "");
  EXPECT_EQ(trasQuitar, (std::vector<std::string>{"\\+", " \\obra\\+", "  nueva.tra"}));
  EXPECT_EQ(Lista(), (std::vector<std::string>{"\\obra\\nueva.tra"}));
  EXPECT_TRUE(std::filesystem::exists(Root() + "/otra/b.tra"));  // the file stays on disk
}

TEST_F(FicherosTransversalesTest, WithTenFilesEveryCommandThatAddsIsRefused) {
  Llenar();
  const std::vector<std::string> diez = Lista();
  // Confirms that Llenar got to the end; with fewer files the commands would not be at the limit.
  ASSERT_EQ(diez.size(), 10u);
  const std::string aviso = "No se pueden añadir más de 10 ficheros de transversales";
  // The second case picks a file that is already listed and would not make an eleventh: the limit
  // is applied to the command, whatever file is chosen.
  struct Caso {
    const char* nombre;
    // A pointer to the command, so one loop runs all three directly on the object, without the
    // screen or its menu.
    void (CDlgFicherosTransversales::*comando)();
    std::deque<std::string> elegidos;
  } casos[] = {
      {"new", &CDlgFicherosTransversales::NuevoFicheroTransversales, {"\\obra\\llena.tra"}},
      {"add one of the ten",
       &CDlgFicherosTransversales::AnadirFicheroTransversales,
       {"\\obra\\a.tra"}},
      {"simple section", &CDlgFicherosTransversales::NuevaSeccionSencilla, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    g_Elegidos = caso.elegidos;
    CDlgFicherosTransversales comandos;
    ScriptedUser user;
    std::string caja;
    // The script is started before the command, because the command does not return until its
    // message box is answered.
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    (comandos.*caso.comando)();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, aviso);
    EXPECT_EQ(Lista(), diez);
    // A refusal comes before any effect: no table is opened and no file becomes current.
    EXPECT_TRUE(g_Tablas.empty());
    EXPECT_EQ(std::string(g_FicheroTransversalActual), "");
  }
}

TEST_F(FicherosTransversalesTest, NewEmptiesAnExistingFileAndDeleteUnlistsOnlyWhatIsGone) {
  // One answer for each command below: the first goes to "new" and the other two to the deletes.
  g_Elegidos = {"\\obra\\llena.tra", "\\obra\\a.tra", "\\obra\\falta.tra"};
  CDlgFicherosTransversales comandos;
  // No script is running yet, so the existing file has to be emptied without a question; a box
  // here would have nobody to answer it.
  comandos.NuevoFicheroTransversales();
  EXPECT_EQ(ReadDeviceFile("\\obra\\llena.tra"), "");
  EXPECT_EQ(g_Tablas, (std::vector<std::string>{"\\obra\\llena.tra"}));
  EXPECT_EQ(std::string(g_FicheroTransversalActual), "\\obra\\llena.tra");

  // Makes the file about to be deleted the current one, so that the delete has something to clear.
  std::snprintf(g_FicheroTransversalActual, sizeof g_FicheroTransversalActual, "\\obra\\a.tra");
  ScriptedUser user;
  std::string pregunta, hecho, pregunta2, fallo;
  // One script serves both deletes, and its boxes come in this order: question and success for
  // a.tra, question and failure for falta.tra.
  user.Start([&](ScriptedUser& u) {
    pregunta = u.AnswerBox(IDYES);
    hecho = u.AnswerBox(IDOK);
    pregunta2 = u.AnswerBox(IDYES);
    fallo = u.AnswerBox(IDOK);
  });
  comandos.BorrarFicheroTransversales();  // a.tra: deleted
  // Listed only now, after a.tra has gone, and never written to disk, so the second delete has an
  // entry in the project but no file to remove.
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\falta.tra", COMPONENTE_TRANSVERSALES), 1);
  comandos.BorrarFicheroTransversales();  // falta.tra: listed but not on disk
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, "¿Desea borrar el fichero \\obra\\a.tra?");
  EXPECT_EQ(hecho, ObtenerMensaje(1, 5, 167));
  EXPECT_EQ(fallo, ObtenerMensaje(1, 5, 168));
  // Cleared by the first delete, and the failed one does not set it again.
  EXPECT_EQ(std::string(g_FicheroTransversalActual), "");
  EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/a.tra"));
  // falta.tra took the first free slot, a.tra's, and stays listed.
  EXPECT_EQ(Lista(),
            (std::vector<std::string>{"\\obra\\falta.tra", "\\otra\\b.tra", "\\obra\\llena.tra"}));
}

TEST_F(FicherosTransversalesTest, InSelectionModeOkNeedsAFileAndThereIsNoMenu) {
  CDlgFicherosTransversales pantalla;
  // The mode is set before DoModal, so the screen already opens in it.
  pantalla.FijarModoSeleccion(1);
  ScriptedUser user;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "\\otra\\");
    Aceptar(u);
    u.Settle();
    // Asked after OK with a folder selected: the screen must still be visible, and only the second
    // OK, with a file selected, closes it.
    u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "b.tra");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(abierta);
  // The result is the whole path, although the line selected in the tree shows only b.tra.
  EXPECT_EQ(pantalla.FicheroElegido(), "\\otra\\b.tra");
}

}  // namespace
