// The shapefile list screen with the scripted user: the tree by folder (folders without
// case), adding through the file browser (a case twin, the eleventh file), removing
// (a folder node, a file item), the viewer, and deleting a shapefile from the disk.
#include "cartography/ventanas/DlgFicherosShape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "cartography/VisorMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosShape.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// The project that SetUp creates and makes current. Its folder, \obra\, is also the folder of two
// of the three listed shapefiles.
constexpr const char* kPrj = "\\obra\\obra.prj";

// The browser's answers, in order (empty: cancelled).
std::deque<std::string> g_elegidos;
// Stands in for the file browser: returns 1 with the path and its file name, or 0 for a cancelled
// choice. It also checks that the screen asks for shp files in mode 1.
int NavegadorPrueba(const RegPeticionFichero& p, char* ruta, char* nombre) {
  EXPECT_STREQ(p.extensiones, "shp");
  EXPECT_EQ(p.modo, 1);
  // An exhausted queue also counts as cancelled, so a request the script did not plan for adds
  // nothing and does not read from an empty queue.
  if (g_elegidos.empty() || g_elegidos.front().empty()) {
    if (!g_elegidos.empty()) g_elegidos.pop_front();
    return 0;
  }
  std::snprintf(ruta, 256, "%s", g_elegidos.front().c_str());
  ObtenerNombreFichero(nombre, ruta);
  g_elegidos.pop_front();
  return 1;
}

// Requests to open the map viewer are recorded here instead of being carried out, and the test
// checks them after the screen has closed.
std::vector<RegPeticionVisorMapa> g_visores;
void VisorPrueba(const RegPeticionVisorMapa& p) {
  g_visores.push_back(p);
}

// A node of the tree: its text, whether it is expanded, and its children.
struct Nodo {
  std::string texto;
  bool abierto = false;
  std::vector<Nodo> hijos;
};

// Each test starts from a project that lists three shapefiles in two folders. The helpers read and
// drive the tree from the script while the test's own body waits in DoModal.
class DlgFicherosShapeTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    CreateDirectory("\\obra");
    // The order matters: the folder must exist before the project is created in it, and the
    // project path must be set before its folder is derived from it. The shapefiles are merely
    // listed in the project; a test that needs one on the disk writes it.
    ASSERT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 1);
    std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", kPrj);
    ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
    for (const char* ruta : {"\\obra\\parcelas.shp", "\\obra\\vias.shp", "\\cartografia\\rios.shp"})
      ASSERT_EQ(AsignarComponenteProyecto(ruta, COMPONENTE_SHAPES), 1);
    // These queues are globals and outlive a test, so leftovers of an earlier one would become
    // answers here.
    g_elegidos.clear();
    g_visores.clear();
    FijarNavegadorFicheros(&NavegadorPrueba);
    FijarVisorMapa(&VisorPrueba);
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    FijarVisorMapa(nullptr);
    g_RutaProyecto[0] = '\0';
    ScreenTest::TearDown();
  }

  // Copies a node and, by recursion, its subtree in sibling order. The copy outlives the control,
  // so the checks can run after the screen has closed.
  static Nodo Leer(CTreeCtrl* arbol, HTREEITEM item) {
    Nodo n{static_cast<const char*>(arbol->GetItemText(item)),
           (arbol->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0,
           {}};
    for (HTREEITEM h = arbol->GetChildItem(item); h; h = arbol->GetNextSiblingItem(h))
      n.hijos.push_back(Leer(arbol, h));
    return n;
  }
  static Nodo Arbol(ScriptedUser& u) {
    Nodo raiz;
    HWND control = u.Control(IDC_ARBOL_SHAPES);
    // The tree is read on the interface thread. The lambda fills raiz by reference, so this relies
    // on OnUi returning only once it has run.
    u.OnUi([&] {
      auto* arbol = static_cast<CTreeCtrl*>(CWnd::FromHandle(control));
      raiz = Leer(arbol, arbol->GetRootItem());
    });
    return raiz;
  }
  // The texts of the direct children only, without the levels below them.
  static std::vector<std::string> Textos(const Nodo& n) {
    std::vector<std::string> t;
    for (const Nodo& h : n.hijos) t.push_back(h.texto);
    return t;
  }
  // Chooses the item by the texts of its path from the root.
  static void Elegir(ScriptedUser& u, const std::vector<std::string>& camino) {
    HWND control = u.Control(IDC_ARBOL_SHAPES);
    u.OnUi([&] {
      auto* arbol = static_cast<CTreeCtrl*>(CWnd::FromHandle(control));
      HTREEITEM item = arbol->GetRootItem();
      for (const std::string& texto : camino) {
        HTREEITEM h = arbol->GetChildItem(item);
        while (h && std::string(static_cast<const char*>(arbol->GetItemText(h))) != texto)
          h = arbol->GetNextSiblingItem(h);
        item = h;
      }
      arbol->SelectItem(item);
    });
  }
  // Chooses an entry by its message number: 33 adds a file, 22 opens the viewer and any other
  // value takes the removal entry, 48. The text comes from the catalogue, so the script does not
  // depend on the language.
  static void Menu(ScriptedUser& u, int indiceMensaje) {
    u.TapAt(39 + 18, 10);  // the title button
    const char* texto = indiceMensaje == 33   ? ObtenerMensaje(0, 9, 33)
                        : indiceMensaje == 22 ? ObtenerMensaje(0, 1, 22)
                                              : ObtenerMensaje(0, 2, 48);
    u.ChooseMenuEntry(std::string() + texto);
    u.Settle();
  }
  // Reads the list from the project, not from the screen, to show what was really stored.
  static std::vector<std::string> Lista() {
    CVectorBloques<RegCadena> lista(128);
    EXPECT_EQ(ObtenerListaShapes(&lista), 1);
    std::vector<std::string> rutas;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      rutas.push_back(lista.ObtenerElemento(i)->texto);
    return rutas;
  }
};

TEST_F(DlgFicherosShapeTest, TemplateHasTheTree) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_FICHEROS_SHAPE, {IDC_ARBOL_SHAPES}));
}

TEST_F(DlgFicherosShapeTest, TreeByFolderAddingAndRemoving) {
  // A folder that differs from \obra\ only in case joins its node.
  ASSERT_EQ(AsignarComponenteProyecto("\\OBRA\\Curvas.shp", COMPONENTE_SHAPES), 1);
  // Added: one from a new folder, a case twin of a listed one, and a cancelled choice.
  g_elegidos = {"\\carto2\\lindes.shp", "\\OBRA\\PARCELAS.SHP", ""};
  CDlgFicherosShape pantalla;
  ScriptedUser user;
  // The script just takes snapshots of the tree; they are compared once the dialog has ended.
  Nodo inicial, trasAnadir, trasGemelo, trasQuitarCarpeta, trasQuitar;
  std::vector<std::string> menu;
  // Started before DoModal, which blocks until the script closes the screen.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_SHAPE);
    inicial = Arbol(u);
    // The first addition opens the menu step by step instead of through Menu, so that its entries
    // can be captured.
    u.TapAt(39 + 18, 10);
    menu = u.MenuEntries();
    u.ChooseMenuEntry(std::string() + ObtenerMensaje(0, 9, 33));
    u.Settle();
    trasAnadir = Arbol(u);
    u.SavePng("FicherosShape_anadido.png");
    // The two calls use up the remaining answers: first the case twin, then the cancelled choice.
    // Neither may change the tree.
    Menu(u, 33);
    Menu(u, 33);
    trasGemelo = Arbol(u);
    // With a folder node selected the removal entry must do nothing; the node still has its three
    // files afterwards.
    Elegir(u, {"\\obra\\"});
    Menu(u, 48);
    trasQuitarCarpeta = Arbol(u);
    Elegir(u, {"\\obra\\", "Curvas.shp"});
    Menu(u, 48);
    trasQuitar = Arbol(u);
    Menu(u, 22);
    // The button at the right end of the title bar accepts and gives IDOK. The other tests tap the
    // left end, at x = 18, and get IDCANCEL.
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(menu, (std::vector<std::string>{std::string() + ObtenerMensaje(0, 9, 33),
                                            std::string() + ObtenerMensaje(0, 1, 22),
                                            std::string() + ObtenerMensaje(0, 2, 48)}));
  EXPECT_EQ(inicial.texto, "\\");
  EXPECT_TRUE(inicial.abierto);
  ASSERT_EQ(Textos(inicial), (std::vector<std::string>{"\\obra\\", "\\cartografia\\"}));
  EXPECT_EQ(Textos(inicial.hijos[0]),
            (std::vector<std::string>{"parcelas.shp", "vias.shp", "Curvas.shp"}));
  EXPECT_EQ(Textos(inicial.hijos[1]), std::vector<std::string>{"rios.shp"});
  // The new folder's node open, the others closed.
  ASSERT_EQ(Textos(trasAnadir),
            (std::vector<std::string>{"\\obra\\", "\\cartografia\\", "\\carto2\\"}));
  EXPECT_FALSE(trasAnadir.hijos[0].abierto);
  EXPECT_TRUE(trasAnadir.hijos[2].abierto);
  EXPECT_EQ(Textos(trasGemelo.hijos[0]).size(), 3u);
  EXPECT_EQ(Textos(trasQuitarCarpeta.hijos[0]).size(), 3u);
  // The file item keeps its own path: the one in \OBRA\ goes, and its folder is open.
  EXPECT_EQ(Textos(trasQuitar.hijos[0]), (std::vector<std::string>{"parcelas.shp", "vias.shp"}));
  EXPECT_TRUE(trasQuitar.hijos[0].abierto);
  EXPECT_EQ(Lista(), (std::vector<std::string>{"\\obra\\parcelas.shp", "\\obra\\vias.shp",
                                               "\\cartografia\\rios.shp", "\\carto2\\lindes.shp"}));
  // One request, from the single use of entry 22; adding and removing files do not open the
  // viewer.
  ASSERT_EQ(g_visores.size(), 1u);
  EXPECT_STREQ(g_visores[0].titulo, "Shape");
  EXPECT_EQ(g_visores[0].elementoDibujo, ELEMENTO_DIBUJO_SHAPES);
}

TEST_F(DlgFicherosShapeTest, TheEleventhShapefileIsRefused) {
  // SetUp lists three files and this loop adds seven, numbers 4 to 10, which brings the project
  // exactly to its limit of ten.
  for (int i = 4; i <= 10; ++i) {
    const std::string ruta = "\\mas\\s" + std::to_string(i) + ".shp";
    ASSERT_EQ(AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_SHAPES), 1);
  }
  g_elegidos = {"\\mas\\once.shp"};
  CDlgFicherosShape pantalla;
  ScriptedUser user;
  std::string aviso;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_SHAPE);
    Menu(u, 33);
    aviso = u.AnswerBox(IDOK);
    u.TapAt(18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  char esperado[512];
  // The catalogue text is a format that takes the limit, so the warning must name the number 10.
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(0, 10, 78), 10);
  EXPECT_EQ(aviso, esperado);
  // The refused file leaves the list as it was.
  EXPECT_EQ(Lista().size(), 10u);
}

TEST_F(DlgFicherosShapeTest, DeletingAShapefileFromTheDisk) {
  WriteDeviceFile("\\obra\\vias.shp", "shp");
  WriteDeviceFile("\\obra\\vias.shx", "shx");
  // The second path is neither listed nor on the disk, so that the deletion fails after the user
  // has confirmed it.
  g_elegidos = {"\\obra\\vias.shp", "\\obra\\no_existe.shp"};
  CDlgFicherosShape pantalla;
  ScriptedUser user;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_SHAPE);
    // Posted and not run through OnUi: the call stays inside its message boxes until they are
    // answered, and it is the script that has to go on and answer them.
    platform::ui::PostToUiThread([&] { pantalla.BorrarFicheroShape(); });
    cajas.push_back(u.AnswerBox(IDYES));
    cajas.push_back(u.AnswerBox(IDOK));
    platform::ui::PostToUiThread([&] { pantalla.BorrarFicheroShape(); });
    cajas.push_back(u.AnswerBox(IDYES));
    cajas.push_back(u.AnswerBox(IDOK));
    u.TapAt(18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // Each deletion shows two boxes, the question and then the outcome: success for the first file,
  // failure for the second.
  ASSERT_EQ(cajas.size(), 4u);
  char pregunta[512];
  std::snprintf(pregunta, sizeof pregunta, ObtenerMensaje(1, 5, 166), "\\obra\\vias.shp");
  EXPECT_EQ(cajas[0], pregunta);
  EXPECT_EQ(cajas[1], ObtenerMensaje(1, 5, 167));
  EXPECT_EQ(cajas[3], ObtenerMensaje(1, 5, 168));
  EXPECT_FALSE(platform::FileExists("\\obra\\vias.shp"));
  EXPECT_TRUE(platform::FileExists("\\obra\\vias.shx"));  // only the main file goes
  // The deleted file has also left the project's list, and it stays out although the screen was
  // closed with IDCANCEL: cancelling does not undo a deletion.
  EXPECT_EQ(Lista(), (std::vector<std::string>{"\\obra\\parcelas.shp", "\\cartografia\\rios.shp"}));
}

}  // namespace
