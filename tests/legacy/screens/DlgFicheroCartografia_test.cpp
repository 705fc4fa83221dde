// The project cartography list on a fixture project: the rows of the component, removing
// a further file and the drawing (its cache goes, the drawing stays), a tap below the rows,
// adding a drawing (imported, replacing the one there was) and a bad one (the importer's
// message, nothing changed), and viewing without a drawing.
#include "legacy/screens/DlgFicheroCartografia.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicheroCartografia.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"
#include "tests/support/build_paths.h"

namespace {

using namespace pruebas_antiguas;

// Paths that NavegadorDxf hands out, front first, so a script has to browse in the order in which
// they were queued.
std::deque<std::string> g_elegidos;
// Answers 1 with the next path, or 0 when the queue is empty. The name is x.dxf for any path, so a
// row that reads plano.dxf shows that the list takes its names from the path and not from nombre.
int NavegadorDxf(const RegPeticionFichero&, char* ruta, char* nombre) {
  if (g_elegidos.empty()) return 0;
  // At most 255 characters and the terminator are written, so the caller must pass buffers of 256
  // bytes.
  std::snprintf(ruta, 256, "%s", g_elegidos.front().c_str());
  std::snprintf(nombre, 256, "x.dxf");
  g_elegidos.pop_front();
  return 1;
}

class CartografiaTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The browser hook outlives a test, so TearDown sets it back to null.
    FijarNavegadorFicheros(&NavegadorDxf);
    g_elegidos.clear();
    // One real drawing gives the contents of both plano.dxf and a.dxf, so that an import can
    // succeed; malo.dxf holds a text the importer must refuse.
    std::ifstream dxf(std::string(testsupport::FixturesDir()) + "/planview/mapa/carga.dxf",
                      std::ios::binary);
    std::stringstream contenido;
    contenido << dxf.rdbuf();
    WriteDeviceFile("\\obra\\plano.dxf", contenido.str());
    WriteDeviceFile("\\obra\\a.dxf", contenido.str());
    // The cache of a drawing lies beside it under the same name with the extension bin. Its
    // contents do not matter here, since the tests ask just whether the file exists.
    WriteDeviceFile("\\obra\\a.bin", "cache");
    WriteDeviceFile("\\obra\\malo.dxf", "0\nNO ES UN DXF\n");
    CrearProyectoActual({});
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }
  static void FijarValor(const char* valor) {
    ASSERT_EQ(AsignarComponenteProyecto(valor, COMPONENTE_CARTOGRAFIA), 1);
  }
  // Reads the component back from the project, so a script can check what has been stored while
  // the screen is still open. The buffer starts empty in case nothing is written to it.
  static std::string Valor() {
    char valor[1024] = "";
    ObtenerComponenteProyecto(valor, COMPONENTE_CARTOGRAFIA, kProyecto);
    return valor;
  }
};

TEST_F(CartografiaTest, TheTemplateHasTheControlsTheListBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_CARTOGRAFIA, {IDC_LISTA_CARTOGRAFIA, IDC_ANADIR_DIBUJO, IDC_SUPRIMIR_CARTOGRAFIA,
                                IDC_VISUALIZAR_DIBUJO, IDC_GEOREFERENCIACION}));
}

TEST_F(CartografiaTest, RemovingAFileThenTheDrawingWritesTheValueAndDeletesOnlyTheCache) {
  // Row 0 is the drawing a.dxf and row 1 the file b.jpg. Row 1 goes first, so the drawing is still
  // row 0 for the second removal.
  FijarValor("\\obra\\a.dxf,\\obra\\b.jpg,");
  CDlgFicheroCartografia pantalla;
  std::vector<std::string> filas, trasFichero, trasDibujo;
  std::string valorTrasFichero;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_CARTOGRAFIA);
    filas = FilasLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    TocarFilaLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    Pulsar(u, IDC_SUPRIMIR_CARTOGRAFIA);
    trasFichero = FilasLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    // Read before the window closes: a removal is stored at once and does not wait for OK.
    valorTrasFichero = Valor();
    TocarFilaLista(u, IDC_LISTA_CARTOGRAFIA, 0);
    Pulsar(u, IDC_SUPRIMIR_CARTOGRAFIA);
    trasDibujo = FilasLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    CerrarVentana(u);
  });
  // Closing the window gives IDCANCEL, yet the removals are kept, as the empty value below shows.
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(filas, (std::vector<std::string>{"a.dxf", "b.jpg"}));
  EXPECT_EQ(trasFichero, std::vector<std::string>{"a.dxf"});
  EXPECT_EQ(valorTrasFichero, "\\obra\\a.dxf,");
  EXPECT_TRUE(trasDibujo.empty());
  EXPECT_EQ(Valor(), "");
  EXPECT_FALSE(platform::FileExists("\\obra\\a.bin"));
  EXPECT_TRUE(platform::FileExists("\\obra\\a.dxf"));
}

TEST_F(CartografiaTest, WithoutADrawingRowZeroIsAFileAndViewingWarns) {
  FijarValor("\\obra\\b.jpg,\\obra\\c.tif,");
  CDlgFicheroCartografia pantalla;
  std::vector<std::string> filas;
  std::string aviso;
  int filaDebajo = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_CARTOGRAFIA);
    filas = FilasLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    Pulsar(u, IDC_VISUALIZAR_DIBUJO);
    aviso = u.AnswerBox(IDOK);
    // With two rows, 0 and 1, a tap at the height of row 6 selects nothing: the selection reads -1
    // and the removal after it leaves the list alone. Row 0 is then b.jpg, whose removal leaves
    // c.tif.
    TocarFilaLista(u, IDC_LISTA_CARTOGRAFIA, 6);
    filaDebajo = pantalla.FilaSeleccionada();
    Pulsar(u, IDC_SUPRIMIR_CARTOGRAFIA);  // nothing
    TocarFilaLista(u, IDC_LISTA_CARTOGRAFIA, 0);
    Pulsar(u, IDC_SUPRIMIR_CARTOGRAFIA);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(filas, (std::vector<std::string>{"b.jpg", "c.tif"}));
  EXPECT_EQ(aviso, ObtenerMensaje(0, 4, 55));
  EXPECT_EQ(filaDebajo, -1);
  EXPECT_EQ(Valor(), "\\obra\\c.tif,");
}

TEST_F(CartografiaTest, AnAddedDrawingReplacesTheOldOneAndABadOneChangesNothing) {
  FijarValor("\\obra\\a.dxf,\\obra\\b.jpg,");
  // The first browse takes the bad drawing and the second the good one, in the same run of the
  // screen.
  g_elegidos = {"\\obra\\malo.dxf", "\\obra\\plano.dxf"};
  CDlgFicheroCartografia pantalla;
  std::string error, valorTrasError;
  std::vector<std::string> filas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_CARTOGRAFIA);
    Pulsar(u, IDC_ANADIR_DIBUJO);
    error = u.AnswerBox(IDOK);
    u.Settle();
    valorTrasError = Valor();
    Pulsar(u, IDC_ANADIR_DIBUJO);
    filas = FilasLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    Pulsar(u, IDC_GEOREFERENCIACION);  // nothing
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(valorTrasError, "\\obra\\a.dxf,\\obra\\b.jpg,");
  EXPECT_EQ(filas, (std::vector<std::string>{"plano.dxf", "b.jpg"}));
  EXPECT_EQ(Valor(), "\\obra\\plano.dxf,\\obra\\b.jpg,");
  // The new cache shows that the import ran.
  EXPECT_TRUE(platform::FileExists("\\obra\\plano.bin"));
  EXPECT_TRUE(platform::FileExists("\\obra\\a.bin"));  // the old cache stays
}

// A drawing whose folder or name holds a comma would split into made-up entries of the
// list: it is refused when added, with the box, before it is imported; the list stays.
TEST_F(CartografiaTest, ADrawingWithACommaInItsPathIsRefused) {
  std::ifstream dxf(std::string(testsupport::FixturesDir()) + "/planview/mapa/carga.dxf",
                    std::ios::binary);
  std::stringstream contenido;
  contenido << dxf.rdbuf();
  // One path has the comma in the folder and the other in the name, so the check has to look at
  // the whole path.
  for (const char* ruta : {"\\obra,2024\\plano.dxf", "\\obra\\plano,v2.dxf"})
    WriteDeviceFile(ruta, contenido.str());
  FijarValor("\\obra\\a.dxf,\\obra\\b.jpg,");
  g_elegidos = {"\\obra,2024\\plano.dxf", "\\obra\\plano,v2.dxf"};
  CDlgFicheroCartografia pantalla;
  std::vector<std::string> cajas;
  std::vector<std::string> filas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_CARTOGRAFIA);
    for (int i = 0; i < 2; ++i) {
      u.Tap(u.Control(IDC_ANADIR_DIBUJO));
      cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
    }
    filas = FilasLista(u, IDC_LISTA_CARTOGRAFIA, 1);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  const std::string coma = ObtenerMensaje(0, 5, 64);
  EXPECT_EQ(cajas, (std::vector<std::string>{coma, coma}));
  EXPECT_EQ(filas, (std::vector<std::string>{"a.dxf", "b.jpg"}));
  EXPECT_EQ(Valor(), "\\obra\\a.dxf,\\obra\\b.jpg,");
  // An import would have left a cache beside the drawing, so the lack of one shows that the
  // refusal came first.
  EXPECT_FALSE(platform::FileExists("\\obra,2024\\plano.bin"));
  EXPECT_FALSE(platform::FileExists("\\obra\\plano,v2.bin"));
}

TEST_F(CartografiaTest, TheValueEndsEveryEntryWithAComma) {
  FijarValor("\\obra\\a.dxf,\\obra\\b.jpg,\\obra\\c.tif,");
  CDlgFicheroCartografia pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_CARTOGRAFIA);
    CerrarVentana(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  std::string valor;
  // The count leaves the drawing out: three entries give 2, for b.jpg and c.tif. The call comes
  // after DoModal, so the list must outlive the window.
  EXPECT_EQ(pantalla.ComponerListaCartografia(&valor), 2);
  EXPECT_EQ(valor, "\\obra\\a.dxf,\\obra\\b.jpg,\\obra\\c.tif,");
}

}  // namespace
