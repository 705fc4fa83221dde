// The file browser on a temporary device root: the configuration texts, the tree filled by
// the worker (folders on the way opened, the initial folder selected, the storage card's
// picture), filters, open and save mode with the overwrite question and the names refused,
// OK and Cancel while the tree fills, and the file choice of the program through it.
#include "tools/DlgExploradorFicheros.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "platform/ui/afxcmn.h"
#include "resources/dialogos/ExploradorFicheros.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// ---- The configuration texts --------------------------------------------------------------

TEST(ConfiguracionExplorador, TheFoldersOnTheWayAndTheFilterText) {
  // The path is cut after each of its backslashes and the pieces come deepest first:
  // "\obra\datos\" gives itself, then "\obra\", then "\". The root closes each list.
  EXPECT_EQ(CarpetasDeRuta("\\obra\\datos\\"),
            (std::vector<std::string>{"\\obra\\datos\\", "\\obra\\", "\\"}));
  // Without its final backslash the folder itself is listed but opens no part.
  EXPECT_EQ(CarpetasDeRuta("\\obra\\datos"),
            (std::vector<std::string>{"\\obra\\datos", "\\obra\\", "\\"}));
  // The root is already its own last piece, so it comes once and not twice.
  EXPECT_EQ(CarpetasDeRuta("\\"), (std::vector<std::string>{"\\"}));
  // Each case has the text as configured, the filter text expected and whether it means all files.
  // A "*" among the extensions overrides the others, so "pun;*;bse" becomes "*.*", as does the
  // empty text. Empty pieces are dropped: ";pun;;" leaves just "*.pun".
  struct Caso {
    const char* texto;
    std::string filtro;
    bool todos;
  } casos[] = {
      {"pun;bse", "*.pun,*.bse", false}, {"pun", "*.pun", false},    {"", "*.*", true},
      {"pun;*;bse", "*.*", true},        {";pun;;", "*.pun", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // The flag starts as the opposite of what is expected, so a function that left it untouched
    // would fail the check below.
    bool todos = !caso.todos;
    EXPECT_EQ(TextoFiltroExtensiones(SepararExtensiones(caso.texto), &todos), caso.filtro);
    EXPECT_EQ(todos, caso.todos);
  }
  // What counts is the text after the last dot, compared without regard to case: "copia.txt.bse"
  // passes by its "bse", while "a.pun.txt" is judged by "txt" and left out.
  RegFiltroExplorador filtro;
  filtro.extensiones = {"pun", "bse"};
  EXPECT_TRUE(FicheroListado("a.PUN", filtro));
  EXPECT_TRUE(FicheroListado("copia.txt.bse", filtro));
  EXPECT_FALSE(FicheroListado("a.pun.txt", filtro));
  EXPECT_TRUE(FicheroListado("pun", filtro));  // no dot: the whole name is the extension
  EXPECT_FALSE(FicheroListado("leeme", filtro));
}

// ---- The dialog ---------------------------------------------------------------------------

class ExploradorTest : public PantallaTest {
 protected:
  // The base class goes first, before the files are written on the device root. The names matter
  // here and not the contents: mixed case for the order and the filter, one name without
  // extension, and files both on and off the way to "\obra\datos\".
  void SetUp() override {
    PantallaTest::SetUp();
    for (const char* fichero :
         {"\\obra\\datos\\a.pun", "\\obra\\datos\\b.BSE", "\\obra\\datos\\c.txt",
          "\\obra\\datos\\sin_extension", "\\obra\\otra\\z.pun", "\\obra\\otra\\Y.pun",
          "\\obra\\obra.prj", "\\raiz.pun", "\\Storage Card\\tarjeta\\medidas\\m.pun"}) {
      WriteDeviceFile(fichero, "1 1 1 1\n");
    }
  }
  void TearDown() override {
    // The navigator is set for the whole program and outlives the dialog, so it is taken out here
    // and a later test does not open the browser through it.
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }

  // The item at the path of texts from the root ("\\", "obra", ...); null when none.
  static HTREEITEM Elemento(CTreeCtrl* arbol, const std::vector<std::string>& textos) {
    // Null means "still above the root": the first text is looked for from the root item, and each
    // later one among the children of the item found before. The comparison is exact, case
    // included. An empty path gives null, and so does a folder whose children have not been listed
    // yet.
    HTREEITEM actual = nullptr;
    for (const std::string& texto : textos) {
      HTREEITEM h = actual ? arbol->GetChildItem(actual) : arbol->GetRootItem();
      while (h && std::string(arbol->GetItemText(h)) != texto) h = arbol->GetNextSiblingItem(h);
      if (!h) return nullptr;
      actual = h;
    }
    return actual;
  }
  // Call it inside OnUi, as the callers here do, since the tree belongs to the dialog's side and
  // the script runs beside it.
  static CTreeCtrl* Arbol(ScriptedUser& u) {
    return static_cast<CTreeCtrl*>(CWnd::FromHandle(u.Control(IDC_ARBOL)));
  }
  // The children's texts of the item, in order.
  static std::vector<std::string> Hijos(ScriptedUser& u, const std::vector<std::string>& textos) {
    // An item that is not found gives an empty list, just like a folder without children. A test
    // that expects an empty list therefore cannot tell the two apart by this call alone.
    std::vector<std::string> hijos;
    u.OnUi([&] {
      CTreeCtrl* arbol = Arbol(u);
      HTREEITEM padre = Elemento(arbol, textos);
      for (HTREEITEM h = padre ? arbol->GetChildItem(padre) : nullptr; h;
           h = arbol->GetNextSiblingItem(h))
        hijos.push_back(std::string(arbol->GetItemText(h)));
    });
    return hijos;
  }
  // Taps the item as the user does; a double tap also opens or closes a folder, as the tree
  // control does.
  static void Tocar(ScriptedUser& u, const std::vector<std::string>& textos, bool doble = false) {
    RECT r{};
    bool hallado = false;
    u.OnUi([&] {
      CTreeCtrl* arbol = Arbol(u);
      // TRUE asks for the rectangle of the label alone, so its centre falls on the text and not on
      // the button that opens the folder.
      if (HTREEITEM h = Elemento(arbol, textos)) hallado = arbol->GetItemRect(h, &r, TRUE) != 0;
    });
    if (!hallado) {
      u.Fail("no tree item " + textos.back());
      return;
    }
    // The rectangle is relative to the tree, while the tap is given in screen coordinates; hence
    // the conversion of the centre.
    POINT centro{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(u.Control(IDC_ARBOL), &centro);
    if (doble) {
      u.DoubleTapAt(centro.x, centro.y);
    } else {
      u.TapAt(centro.x, centro.y);
    }
    u.Settle();
  }
  // Waits until the worker's tree is in.
  static void EsperarArbol(ScriptedUser& u, CDlgExploradorFicheros& explorador) {
    // Ocupado() going back to 0 is the sign that the worker has finished. Reading or tapping the
    // tree earlier would find it partly filled, so the scripts call this first, except where the
    // filling itself is tested.
    u.WaitFor([&] { return explorador.Ocupado() == 0; }, "the tree filled", 10000);
    u.Settle();
  }
};

TEST_F(ExploradorTest, TheTemplateHasTheControlsTheBrowserBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_EXPLORADOR_FICHEROS,
                                               {IDC_ARBOL, IDC_CARPETA, IDC_ETIQUETA_NOMBRE_FICHERO,
                                                IDC_NOMBRE_FICHERO, IDC_ETIQUETA_TIPO, IDC_TIPO}));
}

TEST_F(ExploradorTest, OpenModeShowsTheFilteredFilesOfTheInitialFolderAndGivesTheChosenOne) {
  CDlgExploradorFicheros explorador;
  // The first argument 1 is open mode and 0 is save mode. Then come the extensions, the title
  // (empty for the one of the mode) and the initial folder, which needs its final backslash to be
  // opened and selected.
  explorador.Configurar(1, "pun;bse", "", "\\obra\\datos\\");
  std::vector<std::string> raiz, datos, otraAntes, otra;
  std::string tipo, carpeta, nombre, carpetaInicial, nombreTrasCarpeta;
  bool soloLectura = false;
  int imagenObra = -1, imagenDatos = -1;
  UINT negrita = 0;
  ScriptedUser user;
  // DoModal blocks until the dialog closes, so the script is started before it and runs meanwhile.
  // It just collects values; they are compared afterwards, once Finish() has confirmed that the
  // script reached its end.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    EsperarArbol(u, explorador);
    raiz = Hijos(u, {"\\"});
    datos = Hijos(u, {"\\", "obra", "datos"});
    // This must be read before the tap on the same folder further down, because that tap is what
    // fills it.
    otraAntes = Hijos(u, {"\\", "obra", "otra"});
    tipo = u.Text(IDC_TIPO);
    carpeta = u.Text(IDC_CARPETA);
    u.OnUi([&] {
      CTreeCtrl* arbol = Arbol(u);
      int seleccionada = 0;
      arbol->GetItemImage(Elemento(arbol, {"\\", "obra"}), imagenObra, seleccionada);
      arbol->GetItemImage(Elemento(arbol, {"\\", "obra", "datos", "a.pun"}), imagenDatos,
                          seleccionada);
      // The mask leaves the bold bit alone, so the result is either TVIS_BOLD or 0 and can be
      // compared directly.
      negrita = arbol->GetItemState(Elemento(arbol, {"\\", "obra"}), TVIS_BOLD);
      // In open mode the name box cannot be typed in: the name comes from the tree.
      soloLectura = (GetWindowLong(u.Control(IDC_NOMBRE_FICHERO), GWL_STYLE) & ES_READONLY) != 0;
    });
    // Read before any tap, so the value comes from the selection the dialog makes by itself.
    u.OnUi([&] { carpetaInicial = explorador.CarpetaActual(); });
    Aceptar(u);  // no file yet: nothing
    Tocar(u, {"\\", "obra", "otra"});
    otra = Hijos(u, {"\\", "obra", "otra"});
    Tocar(u, {"\\", "obra", "datos", "a.pun"});
    nombre = u.Text(IDC_NOMBRE_FICHERO);
    Tocar(u, {"\\", "obra", "datos"});  // a folder again: the choice is gone
    nombreTrasCarpeta = u.Text(IDC_NOMBRE_FICHERO);
    Aceptar(u);  // nothing
    Tocar(u, {"\\", "obra", "datos", "b.BSE"});
    Aceptar(u);
  });
  EXPECT_EQ(explorador.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(explorador.Titulo(), ObtenerMensaje(0, 6, 119));
  // Folders and files share one alphabetical order that ignores case: "raiz.pun" stands between
  // two folders, and "Storage Card" comes last although a capital S sorts before "o" in plain
  // character order.
  EXPECT_EQ(raiz, (std::vector<std::string>{"obra", "raiz.pun", "Storage Card"}));
  EXPECT_EQ(datos, (std::vector<std::string>{"a.pun", "b.BSE"}));
  EXPECT_TRUE(otraAntes.empty());  // off the way: listed when first selected
  EXPECT_EQ(otra, (std::vector<std::string>{"Y.pun", "z.pun"}));
  EXPECT_EQ(tipo, "*.pun,*.bse");
  EXPECT_EQ(carpeta, "\\obra\\datos\\");
  EXPECT_EQ(carpetaInicial, "\\obra\\datos\\");
  EXPECT_TRUE(soloLectura);
  EXPECT_EQ(imagenObra, CDlgExploradorFicheros::IMAGEN_CARPETA);
  EXPECT_EQ(imagenDatos, CDlgExploradorFicheros::IMAGEN_FICHERO);
  EXPECT_EQ(negrita, TVIS_BOLD);
  EXPECT_EQ(nombre, "a.pun");
  EXPECT_EQ(nombreTrasCarpeta, "");
  // The name is given as it is on the disk, with its extension and its capitals, although the
  // filter was written "bse".
  EXPECT_STREQ(explorador.NombreElegido(), "b.BSE");
  EXPECT_STREQ(explorador.RutaElegida(), "\\obra\\datos\\b.BSE");
  EXPECT_STREQ(explorador.CarpetaActual(), "\\obra\\datos\\");
}

TEST_F(ExploradorTest, EveryFileIsListedWithoutExtensionsOrWithAStar) {
  for (const char* extensiones : {"", "pun;*"}) {
    SCOPED_TRACE(extensiones);
    CDlgExploradorFicheros explorador;
    explorador.Configurar(1, extensiones, "Elegir", "\\obra\\datos\\");
    std::vector<std::string> datos;
    std::string tipo;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
      EsperarArbol(u, explorador);
      datos = Hijos(u, {"\\", "obra", "datos"});
      tipo = u.Text(IDC_TIPO);
      Cancelar(u);
    });
    EXPECT_EQ(explorador.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(explorador.Titulo(), "Elegir");
    EXPECT_EQ(tipo, "*.*");
    EXPECT_EQ(explorador.TodosLosFicheros(), 1);
    EXPECT_EQ(datos, (std::vector<std::string>{"a.pun", "b.BSE", "c.txt", "sin_extension"}));
    EXPECT_STREQ(explorador.RutaElegida(), "");
    // The initial folder had been selected, yet after Cancel neither a path nor a folder is left
    // for the caller to take by mistake.
    EXPECT_STREQ(explorador.CarpetaActual(), "");
  }
}

TEST_F(ExploradorTest, AnInitialFolderOnTheStorageCardOpensTheCardWithItsPicture) {
  CDlgExploradorFicheros explorador;
  // Three levels below the root: "\", "\Storage Card\" and "\Storage Card\tarjeta\" have to be
  // opened for "medidas" to be reached and listed.
  explorador.Configurar(1, "pun", "", "\\Storage Card\\tarjeta\\medidas\\");
  int imagen = -1, seleccionada = -1;
  std::vector<std::string> medidas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    EsperarArbol(u, explorador);
    u.OnUi([&] {
      CTreeCtrl* arbol = Arbol(u);
      arbol->GetItemImage(Elemento(arbol, {"\\", "Storage Card"}), imagen, seleccionada);
    });
    medidas = Hijos(u, {"\\", "Storage Card", "tarjeta", "medidas"});
    u.SavePng("explorador_tarjeta.png");
    Cancelar(u);
  });
  EXPECT_EQ(explorador.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(imagen, CDlgExploradorFicheros::IMAGEN_TARJETA);
  // The selected picture is the same one, so the card does not change its look when it is tapped.
  EXPECT_EQ(seleccionada, CDlgExploradorFicheros::IMAGEN_TARJETA);
  EXPECT_EQ(medidas, (std::vector<std::string>{"m.pun"}));
}

TEST_F(ExploradorTest, AFolderGivenWithoutItsBackslashIsNeitherOpenedNorSelected) {
  CDlgExploradorFicheros explorador;
  // Only "\obra\" and "\" match folders of the tree here, because the piece "\obra\datos" lacks
  // the backslash. So "obra" is filled, while "datos" is shown but stays empty.
  explorador.Configurar(0, "pun", "", "\\obra\\datos");
  std::vector<std::string> obra, datos;
  std::string carpeta;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    EsperarArbol(u, explorador);
    obra = Hijos(u, {"\\", "obra"});
    datos = Hijos(u, {"\\", "obra", "datos"});
    u.OnUi([&] { carpeta = explorador.CarpetaActual(); });
    // Without a folder a typed name has no place: OK does nothing.
    Poner(u, IDC_NOMBRE_FICHERO, "nuevo");
    // That this OK is ignored is proved by the next line: the dialog is still there to be
    // cancelled, and DoModal gives IDCANCEL.
    Aceptar(u);
    Cancelar(u);
  });
  EXPECT_EQ(explorador.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(explorador.Titulo(), ObtenerMensaje(0, 1, 49));
  EXPECT_EQ(obra, (std::vector<std::string>{"datos", "otra"}));
  EXPECT_TRUE(datos.empty());
  EXPECT_EQ(carpeta, "");
}

TEST_F(ExploradorTest, SaveModeGivesTheFiltersExtensionAndAsksBeforeReplacingAFile) {
  CDlgExploradorFicheros explorador;
  // With several extensions the first one is given to the typed name: "pun" here, so "a.txt" turns
  // into "a.pun" and not "a.bse".
  explorador.Configurar(0, "pun;bse", "", "\\obra\\datos\\");
  std::string pregunta;
  bool abierta = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    EsperarArbol(u, explorador);
    Poner(u, IDC_NOMBRE_FICHERO, "a.txt");  // becomes a.pun, which exists
    Aceptar(u);
    pregunta = u.AnswerBox(IDNO);
    u.Settle();
    u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
    // Answering No keeps the dialog and its name, so a second OK asks the same question again; Yes
    // then closes it.
    Aceptar(u);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(explorador.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, std::string(ObtenerMensaje(0, 7, 82)) + "\n\\obra\\datos\\a.pun");
  EXPECT_TRUE(abierta);
  EXPECT_STREQ(explorador.NombreElegido(), "a.pun");
  EXPECT_STREQ(explorador.RutaElegida(), "\\obra\\datos\\a.pun");
}

TEST_F(ExploradorTest, SaveModeNamesThatWouldLeaveTheFolderAreRefused) {
  CDlgExploradorFicheros explorador;
  explorador.Configurar(0, "*", "", "\\obra\\datos\\");
  std::vector<std::string> cajas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    EsperarArbol(u, explorador);
    // One name for each way out of the folder: a backslash, a slash, the parent folder alone and a
    // drive colon. Each must bring its box and leave the dialog open for the next.
    for (const char* nombre : {"..\\fuera.pun", "../fuera.pun", "..", "c:fuera"}) {
      Poner(u, IDC_NOMBRE_FICHERO, nombre);
      Aceptar(u);
      cajas.push_back(u.AnswerBox(IDOK));
    }
    // Every file is listed: the name is kept as typed, extension and all.
    Poner(u, IDC_NOMBRE_FICHERO, "copia.txt");
    Aceptar(u);
  });
  EXPECT_EQ(explorador.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, std::vector<std::string>(4, ObtenerMensaje(2, 9, 15)));
  EXPECT_STREQ(explorador.RutaElegida(), "\\obra\\datos\\copia.txt");
}

TEST_F(ExploradorTest, OkAndCancelDoNothingWhileTheTreeFills) {
  CDlgExploradorFicheros explorador;
  explorador.Configurar(1, "pun", "", "\\obra\\datos\\");
  bool abierta = false;
  int ocupado = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    // Within the first half second.
    Cancelar(u);
    Aceptar(u);
    u.OnUi([&] {
      // Read together with the visibility, in one step, so both describe the same moment.
      ocupado = explorador.Ocupado();
      abierta = IsWindowVisible(ventana) != FALSE;
    });
    EsperarArbol(u, explorador);
    Cancelar(u);
  });
  EXPECT_EQ(explorador.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // Without this check the test could pass for the wrong reason: it shows that the tree was still
  // filling just after both buttons were pressed.
  EXPECT_EQ(ocupado, 1);
  EXPECT_TRUE(abierta);
  EXPECT_STREQ(explorador.CarpetaActual(), "");
}

TEST_F(ExploradorTest, AFileIsTakenForWhatItWasListedAsWithoutOpeningIt) {
  // A named pipe is a file that would block whoever opened it.
  const std::string tuberia = Root() + "/obra/datos/tuberia.pun";
  // The pipe is made through the host's path of the device root, and before the dialog opens, so
  // that the worker finds it when it lists the folder. Opening it to read would wait for a writer
  // that never comes, and the test would hang.
  ASSERT_EQ(mkfifo(tuberia.c_str(), 0600), 0);
  CDlgExploradorFicheros explorador;
  explorador.Configurar(1, "pun", "", "\\obra\\datos\\");
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    EsperarArbol(u, explorador);
    Tocar(u, {"\\", "obra", "datos", "tuberia.pun"});
    Aceptar(u);
  });
  EXPECT_EQ(explorador.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(explorador.RutaElegida(), "\\obra\\datos\\tuberia.pun");
}

TEST_F(ExploradorTest, TheProgramsFileChoiceGoesThroughTheBrowser) {
  InstalarExploradorFicheros();
  std::strcpy(g_CarpetaProyecto, "\\obra\\");
  // Both texts start as "x", so a choice that did not write them could not be taken for a result.
  char nombre[TAM_RUTA] = "x", ruta[TAM_RUTA] = "x";
  std::vector<std::string> obra;
  std::string carpeta;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    // The program creates the dialog itself here, so the script has to get the object from its
    // window before it can ask for Ocupado().
    auto* explorador = dynamic_cast<CDlgExploradorFicheros*>(CWnd::FromHandlePermanent(ventana));
    if (!explorador) {
      u.Fail("no browser");
      return;
    }
    EsperarArbol(u, *explorador);
    carpeta = u.Text(IDC_CARPETA);
    obra = Hijos(u, {"\\", "obra"});
    // A single tap would list "otra" but leave it closed, and "z.pun" would have no rectangle to
    // tap. The double tap also opens it.
    Tocar(u, {"\\", "obra", "otra"}, true);
    Tocar(u, {"\\", "obra", "otra", "z.pun"});
    Aceptar(u);
  });
  // Filter 1: points and bases; no folder given: the project's.
  EXPECT_EQ(SeleccionarFichero(nombre, ruta, "", "", 1, "", 1, ""), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(carpeta, "\\obra\\");
  // The file "obra.prj" is in this folder too, but filter 1 does not let it through.
  EXPECT_EQ(obra, (std::vector<std::string>{"datos", "otra"}));
  EXPECT_STREQ(ruta, "\\obra\\otra\\z.pun");
  // The program gets the name without its extension, "z", while the path keeps it. The dialog's
  // own NombreElegido() keeps it in both.
  EXPECT_STREQ(nombre, "z");
}

}  // namespace
