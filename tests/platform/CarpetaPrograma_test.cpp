// The program folder as the build leaves it (what scripts/run starts from) and the
// program folder each test gets from the device fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/modules.h"
#include "platform/base/settings.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Leer(const fs::path& fichero) {
  std::ifstream entrada(fichero, std::ios::binary);
  std::stringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

// The build's program folder holds what the program ships: no test module, nothing a
// test wrote.
TEST(CarpetaPrograma, TheBuildsProgramFolderHoldsNoTestFile) {
  ASSERT_TRUE(fs::exists(fs::path(testsupport::BinDir()) / "EST.MSG"));
  for (const auto& entrada : fs::directory_iterator(testsupport::BinDir())) {
    const std::string nombre = entrada.path().filename().string();
    SCOPED_TRACE(nombre);
    EXPECT_EQ(nombre.find("Prueba"), std::string::npos);
    EXPECT_EQ(nombre.find("Plantillas"), std::string::npos);
    EXPECT_NE(nombre, "config.ini");
    EXPECT_NE(nombre, "confeq.dat");
  }
  // The test modules are built, in a folder of their own.
  EXPECT_TRUE(fs::exists(fs::path(testsupport::TestModulesDir()) / "PruebaDriver.so"));
}

class CarpetaProgramaPrueba : public testsupport::DeviceTest {};

// A test's program folder joins the shipped files and the test modules, and what the test
// writes there stays there.
TEST_F(CarpetaProgramaPrueba, JoinsShippedFilesAndTestModulesAndKeepsWritesToItself) {
  EXPECT_EQ(platform::ProgramFolderNative(), ProgramFolder());
  EXPECT_NE(ProgramFolder(), std::string(testsupport::BinDir()));
  const fs::path carpeta = ProgramFolder();
  // A shipped module and a test module load by their plain names.
  for (const char* nombre : {"PruebaDriver.dll", "ZQ_Nikon.dll"}) {
    if (!fs::exists(carpeta / (fs::path(nombre).stem().string() + ".so"))) continue;
    HMODULE modulo = LoadLibrary(nombre);
    EXPECT_NE(modulo, nullptr) << nombre;
    if (modulo) FreeLibrary(modulo);
  }
  EXPECT_TRUE(fs::exists(carpeta / "PruebaDriver.so"));
  // A shipped file is the test's own copy: changing it leaves the build's as it was.
  const std::string original = Leer(fs::path(testsupport::BinDir()) / "EST.MSG");
  ASSERT_EQ(Leer(carpeta / "EST.MSG"), original);
  std::ofstream(carpeta / "EST.MSG", std::ios::trunc) << "1 1 \"cambiado\"\n";
  std::ofstream(carpeta / "config.ini") << "x";
  EXPECT_EQ(Leer(fs::path(testsupport::BinDir()) / "EST.MSG"), original);
  EXPECT_FALSE(fs::exists(fs::path(testsupport::BinDir()) / "config.ini"));
}

}  // namespace
