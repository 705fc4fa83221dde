// The contract every plug-in entry keeps with the program: each module exports exactly
// its entries under their plain names, each entry resolves in its own module only, and
// a source that is missing, empty or a folder, or a target that cannot be written, gives
// 0 with the target's folder byte for byte as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "tests/support/build_paths.h"
#include "tests/support/module_symbols.h"
#include "tests/support/plugin_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PluginEntries;

class ExportacionesPlugin : public testsupport::PluginTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportacionesPlugin, ExportsExactlyItsEntriesAndResolvesNoOther) {
  const std::string libreria = GetParam();
  const std::vector<std::string> entradas = testsupport::EntriesOf(libreria);
  EXPECT_EQ(
      testsupport::ExportedSymbols(std::string(testsupport::BinDir()) + "/" + libreria + ".so"),
      std::set<std::string>(entradas.begin(), entradas.end()));
  // Loaded as the program loads it, by its ".dll" name in any case.
  HMODULE modulo = LoadLibrary((libreria + ".DLL").c_str());
  ASSERT_NE(modulo, nullptr);
  for (const testsupport::PluginEntry& e : PluginEntries())
    EXPECT_EQ(GetProcAddress(modulo, e.entry) != nullptr, libreria == e.library) << e.entry;
  FreeLibrary(modulo);
}

INSTANTIATE_TEST_SUITE_P(Plugins, ExportacionesPlugin,
                         ::testing::Values("Txt", "Mapex", "Perfex", "Inroads", "Clip"));

// An entry with a source it converts.
struct Entrada {
  const char* libreria;
  const char* nombre;
  const char* fuente;    // the source's contents ("" for the shapefile fixture)
  bool vacioEsCorrecto;  // an empty source exports an empty file
  const char* destino = "\\obra\\destino.out";
};

const Entrada kEntradas[] = {
    {"Perfex", "ImportarEjeDePerfexAli", "0\n0 10 0 0 0 0 100 0\n", false},
    {"Perfex", "ImportarRasDePerfexLsr", "titulo\n0 100\n10 101\n", false},
    {"Perfex", "ImportarPerDePerfex", "titulo\n1 0 2\n", false},
    {"Txt", "ExportaPuntosConComas", "1 1 2 3 A\n", true},
    {"Txt", "ExportaPuntosConTabulador", "1 1 2 3 A\n", true},
    {"Txt", "ExportaPuntosConEspacios", "1 1 2 3 A\n", true},
    {"Txt", "ImportarPuntos", "1 1 2 3 A\n", false},
    {"Mapex", "ImportarPuntosDeMapex", "", false},
    {"Mapex", "ExportarPuntosToMapex", "1 1 2 3 A\n", true, "\\obra\\destino.shp"},
    {"Inroads", "ImportarEjeDeInroads", "LIN 0+000 0 1000 2000 50 0\n", false},
    {"Inroads", "ImportarRasDeInroads", "LIN 0+000 100 0.02 0\n", false},
    {"Inroads", "ImportarTraDeInroads", "0+100 -5.0 100.0 BORDE\n", false},
    {"Clip", "ImportarEjeDeClipPLT", "0, 1000, 2000, 50, 0, 0\n", false},
    {"Clip", "ImportarRasDeClipALZ", "*ALZ\n0 100C 0R\n", false},
    {"Clip", "ImportarTraDeClipTRV", "*TRV\nv\n100 1\n-5 100 A\n", false},
    {"Clip", "ImportarTraDeClipPRNPlataforma", "     P.K.  100\n      -4.500  100.200\n", false},
    {"Clip", "ImportarTraDeClipPRNSubrasante", "     P.K.  100\n      -4.500  100.200\n", false},
    {"Clip", "ImportarPerDeClip", "100 2 2\n", false},
};

class ContratoPlugin : public testsupport::PluginTest {
 protected:
  // The entry's source, a file that converts, at "\obra\fuente.shp" or "\obra\fuente.txt".
  std::string EscribirFuente(const Entrada& e) {
    if (*e.fuente) {
      WriteDeviceFile("\\obra\\fuente.txt", e.fuente);
      return "\\obra\\fuente.txt";
    }
    for (const char* ext : {".shp", ".shx", ".dbf"})
      WriteDeviceFile(std::string("\\obra\\fuente") + ext,
                      testsupport::FixtureText(std::string("mapex/puntos") + ext));
    return "\\obra\\fuente.shp";
  }
};

TEST_F(ContratoPlugin, EveryEntryConvertsAGoodSource) {
  for (const Entrada& e : kEntradas) {
    const std::string fuente = EscribirFuente(e);
    std::error_code error;
    fs::remove(platform::NativePath(e.destino), error);
    EXPECT_EQ(Call(e.libreria, e.nombre, fuente, e.destino), 1) << e.nombre;
    EXPECT_TRUE(DeviceFileExists(e.destino)) << e.nombre;
  }
}

TEST_F(ContratoPlugin, EveryRefusalLeavesTheTargetAsItWas) {
  for (const Entrada& e : kEntradas) {
    SCOPED_TRACE(e.nombre);
    // A target that is there, for the entries that may replace one.
    WriteDeviceFile(e.destino, "lo que habia\n");
    const std::string destino =
        std::string(e.nombre) == "ImportarPuntos" ? "\\obra\\nuevo.out" : e.destino;
    EXPECT_TRUE(Refuses(e.libreria, e.nombre, "\\obra\\no_existe.txt", destino));
    EXPECT_TRUE(Refuses(e.libreria, e.nombre, "\\obra", destino));  // a folder
    EXPECT_TRUE(Refuses(e.libreria, e.nombre, "", destino));
    const std::string fuente = EscribirFuente(e);
    EXPECT_TRUE(Refuses(e.libreria, e.nombre, fuente, ""));
    EXPECT_TRUE(Refuses(e.libreria, e.nombre, fuente, "\\no_existe\\destino.out"));
    // A folder in the target's place, with the target's extension.
    const std::string carpeta = "\\obra\\carpeta" + std::string(std::strrchr(e.destino, '.'));
    CreateDirectory(carpeta.c_str());
    EXPECT_TRUE(Refuses(e.libreria, e.nombre, fuente, carpeta));
    RemoveDirectory(carpeta.c_str());
    if (!e.vacioEsCorrecto) {
      WriteDeviceFile("\\obra\\vacio.txt", "");
      EXPECT_TRUE(Refuses(e.libreria, e.nombre, "\\obra\\vacio.txt", destino));
    }
  }
}

// Another format is no source of any road-design import: a LandXML file of the same
// road (its coordinate lists hold numbers in rows) and a binary file give 0 and leave
// the target as it was.
TEST_F(ContratoPlugin, ImportsRefuseLandXmlAndBinaryFiles) {
  const char binario[] =
      "\x7f"
      "ELF\x02\x01\x01\0\0\0\n\0\0\0\x03\0>\0\t\x01\0 \x10\n\xff\xfe 1 2 3 4 5 6 7\n";
  const std::string fuentes[] = {testsupport::FixtureText("landxml/carretera.xml"),
                                 std::string(binario, sizeof binario - 1)};
  for (const char* libreria : {"Inroads", "Clip"}) {
    for (const std::string& entrada : testsupport::EntriesOf(libreria)) {
      for (const std::string& fuente : fuentes) {
        WriteDeviceFile(kSource, fuente);
        WriteDeviceFile(kTarget, "lo que habia\n");
        EXPECT_TRUE(Refuses(libreria, entrada.c_str(), kSource, kTarget)) << fuente.substr(0, 5);
      }
    }
  }
}

}  // namespace
