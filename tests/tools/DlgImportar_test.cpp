// The import and export screen on the real plug-in libraries: every component, direction
// and format against the plug-ins' own fixtures, the browser's extensions, a missing
// library, a failed conversion, one file as source and destination, and what OK returns.
#include "tools/DlgImportar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "resources/dialogos/Importar.h"
#include "tests/support/build_paths.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;
using V = std::vector<std::string>;

// The browser: answers queued paths ("" cancels) and records "mode extensions".
std::deque<std::string> g_respuestas;
V g_peticiones;
// Stands in for the file browser through the hook set in SetUp. An exhausted queue counts as a
// cancel, just like a queued empty path: it returns 0 and leaves both buffers untouched.
int NavegadorPrueba(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  g_peticiones.push_back(std::to_string(peticion.modo) + " " + peticion.extensiones);
  std::string respuesta;
  if (!g_respuestas.empty()) {
    respuesta = g_respuestas.front();
    g_respuestas.pop_front();
  }
  if (respuesta.empty()) return 0;
  std::strcpy(ruta, respuesta.c_str());
  // The name is what follows the last backslash: \obra\eje.ali gives eje.ali. A path without one
  // is taken whole, since npos + 1 is 0.
  std::strcpy(nombre, respuesta.substr(respuesta.rfind('\\') + 1).c_str());
  return 1;
}

// Read in binary so that line ends and shapefile bytes arrive unchanged. A missing or empty
// fixture marks the test as failed but still returns, with an empty string.
std::string Plugin(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/plugins/" + nombre, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_FALSE(s.str().empty()) << nombre;
  return s.str();
}

void ElegirFormato(ScriptedUser& u, int indice) { u.ChooseItem(IDC_TIPO_FORMATO, indice); }

// What one run of the screen left.
struct Sesion {
  int resultado = 0;      // DoModal
  int conversion = 0;     // Resultado()
  V cajas;                // the texts of the boxes, in order
  V formatos;             // the list's items
  std::string origen, destino;  // the fields when the action button had been pressed
};

class ImportarTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The formats folder is copied from the program folder, so the program folder has to be set
    // first.
    std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaFormatos, g_CarpetaPrograma);
    // The program folder of the test holds the build's plug-in libraries.
    for (const char* modulo : {"Mapex", "Clip", "Inroads", "Perfex", "Txt"})
      ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(ProgramFolder()) / (std::string(modulo) + ".so")));
    WriteDeviceFile("\\obra\\leeme.txt", "");
    // The queue and the record are globals that outlive a test, so what an earlier one left is
    // dropped here.
    g_respuestas.clear();
    g_peticiones.clear();
    FijarNavegadorFicheros(&NavegadorPrueba);
  }
  void TearDown() override {
    // The hook is global as well and is released before the base class takes down the rest.
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }
  // One run: the format at `indice`, the two paths through the browser (none when empty),
  // `pulsaciones` presses of the action button, each followed by `cajas` boxes answered,
  // then OK.
  Sesion Ejecutar(int componente, int direccion, int indice, const std::string& origen,
                  const std::string& destino, int cajas = 1, int pulsaciones = 1) {
    Sesion s;
    CDlgImportar pantalla;
    pantalla.FijarComponente(componente);
    pantalla.FijarDireccion(direccion);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_IMPORTAR);
      HWND lista = u.Control(IDC_TIPO_FORMATO);
      // The list is read on the thread that owns the window, before anything is chosen, so the
      // formats are those the screen offers for this component and direction.
      u.OnUi([&] {
        const int n = static_cast<int>(SendMessage(lista, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
          char texto[256] = "";
          SendMessage(lista, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texto));
          s.formatos.push_back(texto);
        }
      });
      // Index 0 is left as the screen opens. The format has to be chosen before the paths, because
      // changing it empties them.
      if (indice > 0) ElegirFormato(u, indice);
      // The answers are used in order, so the source button must be pressed before the destination
      // one.
      g_respuestas = {origen, destino};
      u.TapControl(IDC_BUSCAR_ORIGEN);
      u.Settle();
      u.TapControl(IDC_BUSCAR_DESTINO);
      u.Settle();
      s.origen = u.Text(IDC_FICHERO_ORIGEN);
      s.destino = u.Text(IDC_FICHERO_DESTINO);
      for (int i = 0; i < pulsaciones; ++i) {
        u.TapControl(IDC_CONVERTIR);
        u.Settle();
        // The count of boxes must match what a press really shows: one for a normal conversion or
        // refusal, none when a path is empty, two when the library cannot be loaded.
        for (int caja = 0; caja < cajas; ++caja) s.cajas.push_back(u.AnswerBox(IDOK));
      }
      Aceptar(u);
    });
    s.resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    s.conversion = pantalla.Resultado();
    // The destination is compared only after OK was accepted; a run that ends as Cancel has no
    // file to hand over.
    if (s.resultado == IDOK) {
      EXPECT_EQ(std::string(pantalla.FicheroDestino()), destino);
    }
    return s;
  }
};

TEST_F(ImportarTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_IMPORTAR, {IDC_TIPO_FORMATO, IDC_CONVERTIR, IDC_FICHERO_ORIGEN, IDC_FICHERO_DESTINO,
                     IDC_ETIQUETA_FORMATO, IDC_ETIQUETA_ORIGEN, IDC_ETIQUETA_DESTINO,
                     IDC_BUSCAR_ORIGEN, IDC_BUSCAR_DESTINO}));
}

TEST_F(ImportarTest, EveryComponentDirectionAndFormatRunsItsPlugin) {
  const std::string punto = "P1 10 20 30 ARB\n";
  // A null fuente stands for the points text in punto, and a null esperado means that the text
  // must come out unchanged. In extensiones the source request has mode 1 and the destination
  // request mode 0. Format 0 of component 4 is the shapefile, which has its own test below. The
  // last two rows feed the same listing to two formats that must extract different results.
  struct Caso {
    int componente, direccion, indice;
    const char* fuente;    // fixture of the plug-ins, or the points text
    const char* esperado;  // fixture of the plug-ins, or the expected text
    const char* extensiones;  // the browser's source and destination extensions
  } casos[] = {
      {4, 0, 1, nullptr, nullptr, "1 *|0 pun"},
      {4, 1, 1, nullptr, "P1,10.000,20.000,30.000,ARB\n", "1 pun;prn;csv|0 *"},
      {4, 1, 2, nullptr, "P1 10.000 20.000 30.000 ARB \n", "1 pun;prn;csv|0 *"},
      {4, 1, 3, nullptr, "P1\t10.000\t20.000\t30.000\tARB\t\n", "1 pun;prn;csv|0 *"},
      {1, 0, 0, "inroads/eje_gon.txt", "inroads/eje_gon.esperado", "1 asc|0 eje"},
      {1, 0, 1, "clip/eje.plt", "clip/eje.esperado", "1 plt|0 eje"},
      {1, 0, 2, "perfex/eje_arco.ali", "perfex/eje_arco.esperado", "1 ali|0 eje"},
      {2, 0, 0, "inroads/rasante_parabolas.txt", "inroads/rasante_parabolas.esperado", "1 asc|0 ras"},
      {2, 0, 1, "clip/rasante.alz", "clip/rasante.esperado", "1 alz|0 ras"},
      {2, 0, 2, "perfex/rasante_campos.lsr", "perfex/rasante_campos.esperado", "1 lsr|0 ras"},
      {5, 0, 0, "inroads/secciones.txt", "inroads/secciones.esperado", "1 soe|0 tra"},
      {5, 0, 1, "clip/secciones.trv", "clip/secciones.esperado", "1 trv|0 tra"},
      {5, 0, 2, "clip/listado.prn", "clip/listado_plataforma.esperado", "1 txt|0 tra"},
      {5, 0, 3, "clip/listado.prn", "clip/listado_subrasante.esperado", "1 txt|0 tra"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.componente) + "/" + std::to_string(c.direccion) + "/" +
                 std::to_string(c.indice));
    const std::string origen = "\\obra\\origen.dat";
    const std::string destino = "\\obra\\destino.dat";
    // Without this a conversion that wrote nothing could pass on the file left by the previous
    // case.
    std::filesystem::remove(Root() + "/obra/destino.dat");
    WriteDeviceFile(origen, c.fuente ? Plugin(c.fuente) : punto);
    g_peticiones.clear();
    const Sesion s = Ejecutar(c.componente, c.direccion, c.indice, origen, destino);
    EXPECT_EQ(s.cajas, V{ObtenerMensaje(0, 9, 144)});
    EXPECT_EQ(s.resultado, IDOK);
    EXPECT_EQ(s.conversion, 1);
    // esperado is the name of a fixture only when fuente is one too; in the points rows it is the
    // expected text itself.
    const std::string esperado = c.esperado ? (c.fuente ? Plugin(c.esperado) : c.esperado) : punto;
    EXPECT_EQ(ReadDeviceFile(destino), esperado);
    // Exactly one request per browse button, checked before the two are indexed.
    ASSERT_EQ(g_peticiones.size(), 2u);
    EXPECT_EQ(g_peticiones[0] + "|" + g_peticiones[1], c.extensiones);
  }
}

TEST_F(ImportarTest, ShapefilePointsBothWaysAndTheListsOfFormats) {
  // A shapefile is three files with one base name. Only the .shp is given to the screen, so the
  // others must lie beside it.
  for (const char* ext : {"shp", "shx", "dbf"})
    WriteDeviceFile(std::string("\\obra\\puntos.") + ext, Plugin(std::string("mapex/puntos.") + ext));
  Sesion s = Ejecutar(4, 0, 0, "\\obra\\puntos.shp", "\\obra\\puntos.pun");
  EXPECT_EQ(s.resultado, IDOK);
  EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), Plugin("mapex/puntos.esperado"));
  // Importing points offers two formats and exporting four, so the same index can mean another
  // format in the other direction.
  EXPECT_EQ(s.formatos, (V{ObtenerMensaje(0, 9, 132), ObtenerMensaje(0, 9, 133)}));
  EXPECT_EQ(g_peticiones, (V{"1 shp", "0 pun"}));
  s = Ejecutar(4, 1, 0, "\\obra\\puntos.pun", "\\obra\\vuelta.shp");
  EXPECT_EQ(s.resultado, IDOK);
  // Only the .shp was asked for; the table must have been written next to it.
  EXPECT_TRUE(std::filesystem::exists(Root() + "/obra/vuelta.dbf"));
  EXPECT_EQ(s.formatos, (V{ObtenerMensaje(0, 9, 132), ObtenerMensaje(0, 9, 134),
                           ObtenerMensaje(0, 9, 135), ObtenerMensaje(0, 9, 136)}));
  // The exported shapefile imports back to the same points.
  s = Ejecutar(4, 0, 0, "\\obra\\vuelta.shp", "\\obra\\vuelta.pun");
  // Compared with the points imported first, so coordinates and codes have to survive the way out
  // through the shapes and the table and back again.
  EXPECT_EQ(ReadDeviceFile("\\obra\\vuelta.pun"), ReadDeviceFile("\\obra\\puntos.pun"));
}

TEST_F(ImportarTest, AShapefileRefusalNamesWhatIsWrong) {
  // A damaged shapefile: the table a record short of the shapes.
  for (const char* ext : {".shp", ".shx", ".dbf"})
    WriteDeviceFile(std::string("\\obra\\danado") + ext, Plugin(std::string("mapex/puntos") + ext));
  std::string tabla = ReadDeviceFile("\\obra\\danado.dbf");
  // The count takes four bytes from offset 4 of the dBASE header. Changing the lowest is enough
  // for a small table, whose other three are zero.
  tabla[4] = 2;  // the record count, little-endian
  WriteDeviceFile("\\obra\\danado.dbf", tabla);
  Sesion s = Ejecutar(4, 0, 0, "\\obra\\danado.shp", "\\obra\\importados.pun");
  // This refusal has its own message followed by the path of the source, where a general failure
  // shows only message 145.
  EXPECT_EQ(s.cajas, V{std::string(ObtenerMensaje(2, 7, 16)) + ": \\obra\\danado.shp"});
  EXPECT_EQ(s.conversion, 0);
  EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/importados.pun"));

  // A code the table cannot hold: the box names it.
  const std::string codigo = "ARQUETA DE REGISTRO NUMERO 7";
  // The first point has a short code that fits, so the refusal must come from the second, whose
  // code has 28 characters.
  WriteDeviceFile("\\obra\\puntos.pun", "1 1 1 1 BIEN\n2 2 2 2 " + codigo + "\n");
  s = Ejecutar(4, 1, 0, "\\obra\\puntos.pun", "\\obra\\mapa.shp");
  char esperado[512];
  // The message is a format with two texts, the code and then the name of the table's field, and
  // is filled in here just as the box should show it.
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(0, 9, 151), codigo.c_str(), "CODIGO");
  EXPECT_EQ(s.cajas, V{esperado});
  EXPECT_EQ(s.conversion, 0);
  // The first point was good, yet no shapefile may remain once a later one is refused.
  EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/mapa.shp"));
}

TEST_F(ImportarTest, FailuresAreReportedAndOkThenRegistersNothing) {
  WriteDeviceFile("\\obra\\eje.ali", Plugin("perfex/eje_arco.ali"));
  WriteDeviceFile("\\obra\\vacio.ali", "");
  // A conversion that fails: its message, OK closes as Cancel.
  Sesion s = Ejecutar(1, 0, 2, "\\obra\\vacio.ali", "\\obra\\eje.eje");
  EXPECT_EQ(s.cajas, V{ObtenerMensaje(0, 9, 145)});
  EXPECT_EQ(s.conversion, 0);
  EXPECT_EQ(s.resultado, IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/eje.eje"));
  // One file as source and destination: refused before any plug-in runs.
  const std::string antes = ReadDeviceFile("\\obra\\eje.ali");
  // The same file written in capitals: device paths do not distinguish case, so comparing the two
  // texts as they stand would miss it and the source could be overwritten.
  s = Ejecutar(1, 0, 2, "\\obra\\eje.ali", "\\OBRA\\EJE.ALI");
  EXPECT_EQ(s.cajas, V{ObtenerMensaje(0, 9, 152)});
  EXPECT_EQ(s.resultado, IDCANCEL);
  EXPECT_EQ(ReadDeviceFile("\\obra\\eje.ali"), antes);
  // A browser cancelled: that path empty, the button does nothing and shows nothing.
  s = Ejecutar(1, 0, 2, "\\obra\\eje.ali", "", 0);
  EXPECT_EQ(s.destino, "");
  EXPECT_EQ(s.cajas, V{});
  // The button was pressed without a destination, which counts as a conversion not done, 0; a
  // screen whose button was never pressed gives -1, as the last test shows.
  EXPECT_EQ(s.conversion, 0);
  EXPECT_EQ(s.resultado, IDCANCEL);
  // The library missing: the loader's box, then the screen's.
  std::filesystem::remove(std::filesystem::path(ProgramFolder()) / "Perfex.so");
  s = Ejecutar(1, 0, 2, "\\obra\\eje.ali", "\\obra\\eje.eje", 2);
  EXPECT_EQ(s.cajas, (V{ObtenerMensaje(0, 8, 94), ObtenerMensaje(0, 9, 145)}));
  EXPECT_EQ(s.resultado, IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/eje.eje"));
}

TEST_F(ImportarTest, TwoPressesConvertTwiceAndAFormatChangeEmptiesThePaths) {
  WriteDeviceFile("\\obra\\eje.ali", Plugin("perfex/eje_arco.ali"));
  // The second press writes to a destination that already exists. It must replace the file, not
  // add to it, so the result still equals the expected text of a single conversion.
  Sesion s = Ejecutar(1, 0, 2, "\\obra\\eje.ali", "\\obra\\eje.eje", 1, 2);
  EXPECT_EQ(s.cajas, (V{ObtenerMensaje(0, 9, 144), ObtenerMensaje(0, 9, 144)}));
  EXPECT_EQ(s.resultado, IDOK);
  EXPECT_EQ(ReadDeviceFile("\\obra\\eje.eje"), Plugin("perfex/eje_arco.esperado"));

  // Driven by hand because Ejecutar picks the format before it browses, while here the change has
  // to come after both paths are filled in.
  CDlgImportar pantalla;
  pantalla.FijarComponente(1);
  std::string origen, destino, titulo;
  bool soloLectura = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_IMPORTAR);
    g_respuestas = {"\\obra\\eje.ali", "\\obra\\otro.eje"};
    u.TapControl(IDC_BUSCAR_ORIGEN);
    u.TapControl(IDC_BUSCAR_DESTINO);
    u.Settle();
    HWND campo = u.Control(IDC_FICHERO_ORIGEN);
    // Read-only fields mean that a path can enter only through the browser, so emptying them on a
    // format change forces the user to browse again.
    u.OnUi([&] { soloLectura = (GetWindowLong(campo, GWL_STYLE) & ES_READONLY) != 0; });
    ElegirFormato(u, 1);
    u.Settle();
    origen = u.Text(IDC_FICHERO_ORIGEN);
    destino = u.Text(IDC_FICHERO_DESTINO);
    u.SavePng("importar_formato_cambiado.png");
    Aceptar(u);
  });
  // OK closes as Cancel because nothing was converted on this screen.
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(soloLectura);
  EXPECT_EQ(origen, "");
  EXPECT_EQ(destino, "");
  EXPECT_EQ(pantalla.Resultado(), -1);
}

}  // namespace
