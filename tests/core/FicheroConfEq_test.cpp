// The instrument state file "confeq.dat" of the program folder.
#include "core/FicheroConfEq.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

class FicheroConfEq : public testsupport::DeviceTest {
 protected:
  // A program folder of the test's own, so the build's is never written.
  void SetUp() override {
    DeviceTest::SetUp();
    programa_ = Root() + "/programa";
    std::filesystem::create_directories(programa_);
    platform::SetProgramFolderNative(programa_);
  }
  void TearDown() override {
    platform::SetProgramFolderNative(testsupport::BinDir());
    DeviceTest::TearDown();
  }
  void Escribir(const std::string& contenido) {
    std::ofstream(programa_ + "/confeq.dat", std::ios::binary) << contenido;
  }
  std::string Leer() {
    std::ifstream entrada(programa_ + "/confeq.dat", std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
  }
  std::string programa_;
};

TEST_F(FicheroConfEq, OneFileInTheProgramFolderWhateverTheWorkingFolder) {
  EXPECT_STREQ(RutaFicheroConfEq(), "\\Program Files\\OrvZQ\\confeq.dat");
  const std::filesystem::path antes = std::filesystem::current_path();
  std::filesystem::current_path(Root());
  const int modo = 2, laser = 1;
  const int escrito = GuardarFicheroConfEq(&modo, &laser);
  std::filesystem::current_path(antes);
  ASSERT_EQ(escrito, 1);
  EXPECT_EQ(Leer(), "2\n1\n");
  EXPECT_FALSE(std::filesystem::exists(Root() + "/confeq.dat"));
  int leidoModo = -1, leidoLaser = -1;
  ASSERT_EQ(LeerFicheroConfEq(&leidoModo, &leidoLaser), 1);
  EXPECT_EQ(leidoModo, 2);
  EXPECT_EQ(leidoLaser, 1);
}

TEST_F(FicheroConfEq, ReadingNeedsTwoWholeLines) {
  struct Caso {
    const char* contenido;
    int resultado, modo, laser;
  } casos[] = {
      {"3\n0\n", 1, 3, 0},        {"3\r\n1\r\n", 1, 3, 1},  // either line end
      {"4\n1\nsobra\n", 1, 4, 1}, {"x\n7y\n", 1, 0, 7},     // as the standard conversion reads them
      {"3\n1", 0, -1, -1},                                  // the writer's last line end is missing
      {"3\n", 0, -1, -1},         {"", 0, -1, -1},
  };
  for (const Caso& c : casos) {
    Escribir(c.contenido);
    int modo = -1, laser = -1;
    EXPECT_EQ(LeerFicheroConfEq(&modo, &laser), c.resultado) << c.contenido;
    EXPECT_EQ(modo, c.modo) << c.contenido;
    EXPECT_EQ(laser, c.laser) << c.contenido;
  }
  std::filesystem::remove(programa_ + "/confeq.dat");
  int modo = -1, laser = -1;
  EXPECT_EQ(LeerFicheroConfEq(&modo, &laser), 0);
}

// The six-line form: the same file and the same rules, six values.
TEST_F(FicheroConfEq, TheSixLineFormWritesAndReadsSixWholeLines) {
  const int valores[NUM_VALORES_CONFEQ_SEIS] = {2, 1, -7, 0, 30, 12345};
  ASSERT_EQ(GuardarFicheroConfEqSeis(valores), 1);
  EXPECT_EQ(Leer(), "2\n1\n-7\n0\n30\n12345\n");
  int leidos[NUM_VALORES_CONFEQ_SEIS] = {};
  ASSERT_EQ(LeerFicheroConfEqSeis(leidos), 1);
  EXPECT_EQ(std::vector<int>(leidos, leidos + 6), std::vector<int>(valores, valores + 6));
  // The two-line form reads its two values from the same file.
  int modo = -1, laser = -1;
  ASSERT_EQ(LeerFicheroConfEq(&modo, &laser), 1);
  EXPECT_EQ(modo, 2);
  EXPECT_EQ(laser, 1);
  // Five lines, or a sixth without its line end, are no six-line file; nothing is written.
  for (const char* contenido : {"1\n2\n3\n4\n5\n", "1\n2\n3\n4\n5\n6"}) {
    Escribir(contenido);
    int intactos[NUM_VALORES_CONFEQ_SEIS] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(LeerFicheroConfEqSeis(intactos), 0) << contenido;
    EXPECT_EQ(intactos[0], 9) << contenido;
  }
  // A first line longer than the 256-byte buffer reads on in pieces, as fgets does: its
  // second piece is the second value.
  Escribir("1" + std::string(254, ' ') + "2\n3\n");
  ASSERT_EQ(LeerFicheroConfEq(&modo, &laser), 1);
  EXPECT_EQ(modo, 1);
  EXPECT_EQ(laser, 2);
}

TEST_F(FicheroConfEq, RewritingReplacesTheWholeFile) {
  Escribir("1\n1\n9\n9\n9\n9\n");
  const int modo = -5, laser = 0;
  ASSERT_EQ(GuardarFicheroConfEq(&modo, &laser), 1);
  EXPECT_EQ(Leer(), "-5\n0\n");
  // A program folder that cannot be written leaves nothing half-written.
  platform::SetProgramFolderNative(Root() + "/no-existe");
  EXPECT_EQ(GuardarFicheroConfEq(&modo, &laser), 0);
}

}  // namespace
