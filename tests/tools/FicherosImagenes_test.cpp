// The image files on a fixture project with images in two folders (the JPEG and JPEG 2000
// fixtures of tests/fixtures/images): a JPEG without world file added with the default world
// file made beside it, the same image again changing nothing, a corrupt JPEG, an image not in
// metres and an eleventh image refused, and remove with a folder or a file selected.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/VisorMapa.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/RegCadena.h"
#include "core/SeleccionFichero.h"
#include "resources/dialogos/FicherosArbol.h"
#include "tests/support/build_paths.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgFicherosImagenes.h"

namespace {

using namespace pruebas_herramientas;

// Paths the browser gives back, front first; with none left it reports a cancel.
std::deque<std::string> g_Elegidos;
// The name given back is a fixed "x", so a leaf such as "nueva.jpg" in the tree must have been
// taken from the path.
int Navegador(const RegPeticionFichero&, char* ruta, char* nombre) {
  if (g_Elegidos.empty()) return 0;
  std::snprintf(ruta, 256, "%s", g_Elegidos.front().c_str());
  std::snprintf(nombre, 256, "x");
  g_Elegidos.pop_front();
  return 1;
}

// Read in binary, because a text read can alter the bytes of an image on some platforms. A missing
// fixture would give an empty string and no error, hence the check; it is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
std::string Imagen(const char* nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/images/" + nombre, std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  EXPECT_FALSE(contenido.str().empty()) << nombre;
  return contenido.str();
}

class FicherosImagenesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({});
    WriteDeviceFile("\\obra\\a.jpg", Imagen("gris.jpg"));
    // The same six lines that the screen is expected to write as the default world file.
    WriteDeviceFile("\\obra\\a.jpgw", "1.000\n0.000\n0.000\n-1.000\n0.000\n0.000\n");
    WriteDeviceFile("\\otra\\b.jpg", Imagen("gris.jpg"));
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\a.jpg", COMPONENTE_IMAGENES), 1);
    ASSERT_EQ(AsignarComponenteProyecto("\\otra\\b.jpg", COMPONENTE_IMAGENES), 1);
    WriteDeviceFile("\\fotos\\nueva.jpg", Imagen("gris.jpg"));
    WriteDeviceFile("\\fotos\\rota.jpg", Imagen("truncada.jpg"));
    // With its world file present, the damaged image needs no default one, so the box that appears
    // is about the image itself.
    WriteDeviceFile("\\fotos\\rota.jpgw", "1.000\n0.000\n0.000\n-1.000\n0.000\n0.000\n");
    WriteDeviceFile("\\fotos\\pies.jp2", Imagen("pies.jp2"));
    g_Elegidos.clear();
    FijarNavegadorFicheros(&Navegador);
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }
  // Reads the project and not the tree, so it shows what was really stored, in the order the
  // project gives it.
  static std::vector<std::string> Lista() {
    CVectorBloques<RegCadena> lista(128);
    ObtenerListaImagenes(&lista);
    std::vector<std::string> rutas;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      rutas.push_back(lista.ObtenerElemento(i)->texto);
    return rutas;
  }
};

TEST_F(FicherosImagenesTest, AJpegWithoutWorldFileIsAddedWithTheDefaultOne) {
  // One file twice, the second time in capitals, to show that the duplicate check ignores letter
  // case.
  g_Elegidos = {"\\fotos\\nueva.jpg", "\\FOTOS\\NUEVA.JPG"};
  CDlgFicherosImagenes pantalla;
  ScriptedUser user;
  std::vector<std::string> antes, despues;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    antes = LineasArbol(u, IDC_FICHEROS_ARBOL);
    ElegirEnMenuTitulo(u, 0, 9, 33);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // Taken before the second add, so the tree check covers only the first; the duplicate is
    // judged by Lista() at the end.
    despues = LineasArbol(u, IDC_FICHEROS_ARBOL);
    ElegirEnMenuTitulo(u, 0, 9, 33);  // the same image in another letter case: nothing
    u.Settle();
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes,
            (std::vector<std::string>{"\\+", " \\obra\\", "  a.jpg", " \\otra\\", "  b.jpg"}));
  EXPECT_EQ(caja, ObtenerMensaje(0, 9, 35));
  // The world file is named after the whole image name with a "w" added: nueva.jpg gives
  // nueva.jpgw.
  EXPECT_EQ(ReadDeviceFile("\\fotos\\nueva.jpgw"), "1.000\n0.000\n0.000\n-1.000\n0.000\n0.000\n");
  EXPECT_EQ(despues, (std::vector<std::string>{"\\+", " \\obra\\", "  a.jpg", " \\otra\\",
                                               "  b.jpg", " \\fotos\\+", "  nueva.jpg"}));
  EXPECT_EQ(Lista(),
            (std::vector<std::string>{"\\obra\\a.jpg", "\\otra\\b.jpg", "\\fotos\\nueva.jpg"}));
}

// A JPEG that comes with the standard ".jgw" world file is added as it is: no message and no
// default world file that would put it at the origin.
TEST_F(FicherosImagenesTest, AJpegWithTheStandardWorldFileGetsNoDefaultOne) {
  WriteDeviceFile("\\fotos\\orto.jpg", Imagen("gris.jpg"));
  WriteDeviceFile("\\fotos\\orto.jgw", "0.250\n0.000\n0.000\n-0.250\n431000.000\n4400300.000\n");
  g_Elegidos = {"\\fotos\\orto.jpg"};
  CDlgFicherosImagenes pantalla;
  ScriptedUser user;
  // Starts as true so that a script that stops before the comparison fails the test.
  bool caja = true;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    ElegirEnMenuTitulo(u, 0, 9, 33);
    u.Settle();
    // A message box would take the place of the screen as the active window. If one does come it
    // is answered, so that the test ends with a failed check and not with a screen that nobody
    // closes.
    caja = u.ActiveWindow() != ventana;
    if (caja) u.AnswerBox(IDOK);
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(caja);
  EXPECT_FALSE(ExisteFichero("\\fotos\\orto.jpgw"));
  EXPECT_EQ(Lista(),
            (std::vector<std::string>{"\\obra\\a.jpg", "\\otra\\b.jpg", "\\fotos\\orto.jpg"}));
}

TEST_F(FicherosImagenesTest, ImagesThatCannotBeShownOrDoNotFitAreRefused) {
  // Two images from SetUp and these eight make the ten that fit.
  for (int i = 3; i <= 10; ++i) {
    const std::string ruta = "\\obra\\i" + std::to_string(i) + ".jpg";
    WriteDeviceFile(ruta, Imagen("gris.jpg"));
    ASSERT_EQ(AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_IMAGENES), 1);
  }
  const std::vector<std::string> diez = Lista();
  // An empty caja stands for the message about the limit. The project is full in all three cases,
  // yet the first two expect a message of their own, so the image has to be examined before the
  // limit is reported.
  struct Caso {
    const char* ruta;
    std::string caja;
  } casos[] = {
      {"\\fotos\\rota.jpg", "Memoria insuficicente"},
      {"\\fotos\\pies.jp2", "Imagen inválida"},
      {"\\fotos\\nueva.jpg", ""},  // the eleventh
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    g_Elegidos = {caso.ruta};
    // Needed for the eleventh image: without a world file the message about the default one could
    // come up, and the script answers a single box.
    WriteDeviceFile("\\fotos\\nueva.jpgw", "1.000\n0.000\n0.000\n-1.000\n0.000\n0.000\n");
    CDlgFicherosImagenes pantalla;
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FICHEROS_ARBOL);
      ElegirEnMenuTitulo(u, 0, 9, 33);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      Cancelar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    // The limit message is compared whole and the others by their start: rfind from position 0 can
    // match only there, so whatever follows the known text is free.
    if (caso.caja.empty())
      EXPECT_EQ(caja, "No se pueden añadir más de 10 imágenes");
    else
      EXPECT_EQ(caja.rfind(caso.caja, 0), 0u) << caja;
    // A refusal leaves the same paths in the same order.
    EXPECT_EQ(Lista(), diez);
  }
}

TEST_F(FicherosImagenesTest, RemoveTakesAFileOutOfTheProjectAndNothingForAFolder) {
  CDlgFicherosImagenes pantalla;
  ScriptedUser user;
  std::vector<std::string> trasCarpeta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "\\otra\\");
    ElegirEnMenuTitulo(u, 0, 2, 48);
    u.Settle();
    // Taken inside the script, between the two removals; read later it would already lack a.jpg.
    trasCarpeta = Lista();
    ElegirEnArbol(u, IDC_FICHEROS_ARBOL, "a.jpg");
    ElegirEnMenuTitulo(u, 0, 2, 48);
    u.Settle();
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(trasCarpeta.size(), 2u);
  EXPECT_EQ(Lista(), (std::vector<std::string>{"\\otra\\b.jpg"}));
  EXPECT_EQ(ReadDeviceFile("\\obra\\a.jpg"), Imagen("gris.jpg"));  // the file stays
}

// The last request the viewer got, copied so that it can be checked after the screen has closed.
RegPeticionVisorMapa g_Peticion{};
std::string g_TituloVisor;
// Takes the viewer's place and returns at once, which lets the script go on to close the screen.
void VisorGuionado(const RegPeticionVisorMapa& peticion) {
  g_Peticion = peticion;
  // A std::string cannot be built from a null pointer, so a request without title is kept as an
  // empty text.
  g_TituloVisor = peticion.titulo ? peticion.titulo : "";
}

TEST_F(FicherosImagenesTest, ViewShowsTheProjectsImagesInTheFullScreenViewer) {
  FijarVisorMapa(&VisorGuionado);
  // Cleared first, so the values checked below can only come from this run.
  g_Peticion = RegPeticionVisorMapa{};
  CDlgFicherosImagenes pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    ElegirEnMenuTitulo(u, 0, 9, 34);
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  // This hook is set by the test and not by SetUp, so TearDown does not release it.
  FijarVisorMapa(nullptr);
  EXPECT_EQ(g_Peticion.elementoDibujo, 11);  // the project's raster images
  // Compared by address, which is still valid: pantalla lives to the end of the test.
  EXPECT_EQ(g_Peticion.padre, &pantalla);
  // The screen and its viewer are titled with the images' own word, not another screen's.
  EXPECT_EQ(g_TituloVisor, "Imágenes");
  EXPECT_EQ(std::string(pantalla.Titulo()), "Imágenes");
}

}  // namespace
