// File choice through the browser entry, the storage card, the cartography list and
// the last-station file.
#include "core/SeleccionFichero.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/CalculosTopograficos.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/TarjetaAlmacenamiento.h"
#include "core/UltimaEstacion.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"

namespace {

// What the scripted browser saw and what it answers.
struct Navegador {
  int llamadas = 0;
  // Starts outside the modes 0 and 1 the tests pass, so a mode that was never recorded cannot look
  // like a real one.
  int modo = -1;
  std::string extensiones, titulo, carpeta;
  // The browser's return value: 1 stands for an accepted choice, and the cancel test sets 0.
  int respuesta = 1;
  std::string ruta, nombre;
};
// Global because the browser is installed as a plain function pointer, which gives the scripted
// function no other way to reach the test's data.
Navegador g_Navegador;

// Records the request before answering, so a test can check both what was asked and what was made
// of the answer. The copies carry no length, so the scripted texts must fit the caller's buffers.
int NavegadorGuionado(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  ++g_Navegador.llamadas;
  g_Navegador.modo = peticion.modo;
  g_Navegador.extensiones = peticion.extensiones;
  g_Navegador.titulo = peticion.titulo;
  g_Navegador.carpeta = peticion.carpeta;
  // Both texts are written whatever the answer is, so a cancelled choice can still leave a path
  // behind for the caller to discard.
  std::strcpy(ruta, g_Navegador.ruta.c_str());
  std::strcpy(nombre, g_Navegador.nombre.c_str());
  return g_Navegador.respuesta;
}

class SeleccionFichero : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // A fresh record for each test, otherwise the call count and scripted answer of the previous
    // one would carry over.
    g_Navegador = Navegador{};
    FijarNavegadorFicheros(&NavegadorGuionado);
  }
  void TearDown() override {
    // The installed browser and the project folder are globals that outlive the test object, so
    // both are put back before the base fixture is torn down.
    FijarNavegadorFicheros(nullptr);
    g_CarpetaProyecto[0] = '\0';
    DeviceTest::TearDown();
  }
};

TEST_F(SeleccionFichero, FilterChoosesTheExtensionsAndTheChoiceIsSplit) {
  // Filters 1, 5, 6 and 7 replace the caller's extensions with their own list; 0 and 3 pass the
  // caller's through, so "dxf;flx" arrives unchanged.
  struct {
    int filtro;
    const char* delLlamante;
    const char* listadas;
  } const casos[] = {{1, "txt", "pun;bse"},     {5, "txt", "pun;bse;w84"},
                     {6, "txt", "pun;prn;csv"}, {7, "txt", "ecw;jp2;jpg"},
                     {0, "dxf;flx", "dxf;flx"}, {3, "res", "res"}};
  g_Navegador.ruta = "\\Storage Card\\obras\\obra1.pun";
  g_Navegador.nombre = "obra1.pun";
  for (const auto& caso : casos) {
    char nombre[TAM_RUTA] = "x";
    char ruta[TAM_RUTA] = "x";
    ASSERT_EQ(SeleccionarFichero(nombre, ruta, "no se usa", caso.delLlamante, 1, "Abrir",
                                 caso.filtro, "\\Storage Card\\"),
              1);
    EXPECT_EQ(g_Navegador.extensiones, caso.listadas) << caso.filtro;
    // The name loses its extension ("obra1.pun" gives "obra1") while the path keeps it.
    EXPECT_STREQ(nombre, "obra1");
    EXPECT_STREQ(ruta, "\\Storage Card\\obras\\obra1.pun");
  }
  EXPECT_EQ(g_Navegador.modo, 1);
  EXPECT_EQ(g_Navegador.titulo, "Abrir");
  EXPECT_EQ(g_Navegador.carpeta, "\\Storage Card\\");
}

TEST_F(SeleccionFichero, CancellingOrNoBrowserLeavesBothEmpty) {
  char nombre[TAM_RUTA] = "viejo";
  char ruta[TAM_RUTA] = "viejo";
  // The path is scripted although the answer is 0: the result must be empty even when the browser
  // wrote something before cancelling.
  g_Navegador.respuesta = 0;
  g_Navegador.ruta = "\\a\\b.pun";
  EXPECT_EQ(SeleccionarFichero(nombre, ruta, "", "pun", 0, "", 6, ""), 0);
  EXPECT_STREQ(nombre, "");
  EXPECT_STREQ(ruta, "");
  EXPECT_EQ(g_Navegador.modo, 0);

  FijarNavegadorFicheros(nullptr);
  // Filled again because the cancelled call emptied it; without this the next check would pass by
  // itself.
  std::strcpy(nombre, "viejo");
  EXPECT_EQ(SeleccionarFichero(nombre, ruta, "", "pun", 1, "", 0, ""), 0);
  EXPECT_STREQ(nombre, "");
  // Still the one call from the cancelled choice: the removed browser was not reached.
  EXPECT_EQ(g_Navegador.llamadas, 1);
}

TEST_F(SeleccionFichero, StorageCardPresentAbsentAndNotWritable) {
  char nombre[TAM_RUTA];
  EXPECT_EQ(BuscarTarjetaAlmacenamiento(nombre), 1);
  EXPECT_STREQ(nombre, "Storage Card");
  EXPECT_TRUE(platform::FindFiles("\\Storage Card\\*").empty());  // the probe is gone

  // The card's name matches in any case, with or without the leading backslash, but must end at a
  // backslash, a line end or the end of the text: "Storage Cardx" is another folder.
  struct {
    const char* ruta;
    int enTarjeta;
  } const rutas[] = {{"\\Storage Card\\obra1", 1}, {"\\storage CARD\\a\\b.prj", 1},
                     {"Storage Card\\obra1", 1},   {"\\Storage Card", 1},
                     {"\\Storage Card\nresto", 1}, {"\\Storage Cardx\\a", 0},
                     {"\\obras\\obra1", 0},        {"", 0}};
  for (const auto& r : rutas) EXPECT_EQ(ComprobarTarjetaEnRuta(r.ruta), r.enTarjeta) << r.ruta;
  CVectorBloques<RegCadena> tarjetas(128);
  EXPECT_EQ(ListarTarjetasAlmacenamiento(&tarjetas), 1);
  ASSERT_EQ(tarjetas.ObtenerNumElementos(), 1);
  EXPECT_STREQ(tarjetas.ObtenerElemento(0)->texto, "Storage Card");

  // A card where no folder can be made is no card (a read-only file system).
  platform::SetSetting("StorageCard", "/proc");
  EXPECT_EQ(BuscarTarjetaAlmacenamiento(nombre), 0);
  EXPECT_STREQ(nombre, "");
  // The same path gave 1 above, so the answer depends on a usable card and not on the text alone.
  EXPECT_EQ(ComprobarTarjetaEnRuta("\\Storage Card\\obra1"), 0);

  // No card at all.
  platform::SetSetting("StorageCard", "");
  std::filesystem::remove_all(Root() + "/Storage Card");
  std::strcpy(nombre, "x");
  EXPECT_EQ(BuscarTarjetaAlmacenamiento(nombre), 0);
  EXPECT_STREQ(nombre, "");
  EXPECT_EQ(ComprobarTarjetaEnRuta("\\Storage Card\\obra1"), 0);
  // Drops the card found by the first listing, so the count below belongs to the second one.
  tarjetas.Vaciar();
  // The return value is no count: it is 1 here with an empty list.
  EXPECT_EQ(ListarTarjetasAlmacenamiento(&tarjetas), 1);
  EXPECT_EQ(tarjetas.ObtenerNumElementos(), 0);
}

TEST_F(SeleccionFichero, CardWithTheUsersOwnProbeFolders) {
  // Folders named like the probes belong to the user: the card is still found and they
  // stay as they were.
  WriteDeviceFile("\\Storage Card\\tmp\\dato.txt", "1");
  WriteDeviceFile("\\Storage Card\\t1m2p3\\dato.txt", "2");
  char nombre[TAM_RUTA];
  EXPECT_EQ(BuscarTarjetaAlmacenamiento(nombre), 1);
  EXPECT_STREQ(nombre, "Storage Card");
  EXPECT_EQ(ComprobarTarjetaEnRuta("\\Storage Card\\obra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\Storage Card\\tmp\\dato.txt"), "1");
  EXPECT_EQ(ReadDeviceFile("\\Storage Card\\t1m2p3\\dato.txt"), "2");
  // Just the user's two folders; a probe left behind would make it three.
  EXPECT_EQ(platform::FindFiles("\\Storage Card\\*").size(), 2u);
}

TEST_F(SeleccionFichero, CartographyListSplitsTheDrawingFromTheRest) {
  // Only the first entry can be the drawing, so "foto.jpg,plano.dxf" has none. Commas and line
  // ends both separate and empty entries vanish: the third row yields base.flx as the drawing,
  // then a.ecw and b.jp2.
  struct {
    const char* lista;
    const char* dibujo;  // null: no drawing
    const char* resto;
  } const casos[] = {
      {"plano.DXF,foto.jpg", "plano.DXF", "foto.jpg|"},
      {"foto.jpg,plano.dxf", nullptr, "foto.jpg|plano.dxf|"},
      {"\\c\\base.flx\n\\c\\a.ecw\r\n,,b.jp2,", "\\c\\base.flx", "\\c\\a.ecw|b.jp2|"},
      {"mapa.dwg", "mapa.dwg", ""},
      {"", nullptr, ""},
      {"sinextension,otro.dxf", nullptr, "sinextension|otro.dxf|"},
  };
  for (const auto& caso : casos) {
    // Marker values: with no drawing in the list, the text and the flag must both come back
    // untouched.
    char dibujo[TAM_RUTA] = "previo";
    int hayDibujo = 7;
    CVectorBloques<RegCadena> ficheros(128);
    SepararFicherosCartografia(caso.lista, dibujo, &hayDibujo, &ficheros);
    std::string resto;
    // A bar after each entry makes one comparison cover the number, order and text of the entries.
    for (int i = 0; i < ficheros.ObtenerNumElementos(); ++i)
      resto += std::string(ficheros.ObtenerElemento(i)->texto) + "|";
    EXPECT_EQ(resto, caso.resto) << caso.lista;
    if (caso.dibujo) {
      EXPECT_STREQ(dibujo, caso.dibujo);
      EXPECT_EQ(hayDibujo, 1);
    } else {
      EXPECT_STREQ(dibujo, "previo");
      EXPECT_EQ(hayDibujo, 7);
    }
  }
}

TEST_F(SeleccionFichero, LastStationFileOfTheCurrentProject) {
  std::strcpy(g_NombreEstacion, "E1");
  g_CorreccionOrientacion = 123.45678;
  g_AlturaInstrumento = 1.5;
  g_AlturaPrisma = 2.0004;
  std::strcpy(g_CarpetaProyecto, "\\obra\\");
  WriteDeviceFile("\\obra\\ultBase.txt", "viejo\n");
  GuardarUltimaEstacion();
  // The old content is replaced, not appended to. The angle is rounded to four decimals (123.45678
  // gives 123.4568) and the heights to three (2.0004 gives 2.000).
  EXPECT_EQ(ReadDeviceFile("\\obra\\ultBase.txt"), "E1\n123.4568\n1.500\n2.000\n");

  // A project folder that does not exist: nothing is written, nothing is shown.
  std::strcpy(g_CarpetaProyecto, "\\falta\\");
  GuardarUltimaEstacion();
  EXPECT_FALSE(platform::FolderExists("\\falta"));
  EXPECT_TRUE(TakeBoxes().empty());
  // The fixture's own TearDown clears only the project folder, so the station globals are reset
  // here for the tests that follow.
  g_NombreEstacion[0] = '\0';
  g_CorreccionOrientacion = 0;
  g_AlturaInstrumento = 0;
  g_AlturaPrisma = 0;
}

}  // namespace
