// The small file operations of the record files and the binary records.
#include "core/AccesoFicheros.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "tests/support/device_fixture.h"
#include "tests/support/write_limit.h"

namespace {

// The last test compares against a catalogue text, so the message folder is set before each test
// runs.
class AccesoFicheros : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
};

TEST_F(AccesoFicheros, SmallFileOperations) {
  EXPECT_EQ(ExisteFichero(""), 0);
  EXPECT_EQ(ExisteFichero(nullptr), 0);
  EXPECT_EQ(ExisteFichero("\\obra\\no.pun"), 0);
  // Written as Datos.PUN and looked up as datos.pun: file names on the device match whatever their
  // case.
  WriteDeviceFile("\\obra\\Datos.PUN", "1 2 3 4\n");
  EXPECT_EQ(ExisteFichero("\\obra\\datos.pun"), 1);

  // Three answers are told apart: -1 for a missing file, 0 for one with content and 1 for one of
  // no bytes.
  EXPECT_EQ(EsFicheroTextoVacio("\\obra\\no.pun"), -1);
  EXPECT_EQ(EsFicheroTextoVacio("\\obra\\datos.pun"), 0);
  WriteDeviceFile("\\obra\\fin.txt", "\n");
  EXPECT_EQ(EsFicheroTextoVacio("\\obra\\fin.txt"), 0) << "a lone line end counts";
  // On an existing file this empties it, so the eight bytes written above are gone. It creates no
  // folders, hence the 0 for \no\existe below.
  ASSERT_EQ(CrearFicheroVacio("\\obra\\datos.pun"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\Datos.PUN"), "");
  EXPECT_EQ(EsFicheroTextoVacio("\\obra\\datos.pun"), 1);
  EXPECT_EQ(CrearFicheroVacio("\\no\\existe\\a.txt"), 0);

  // The target exists, so nothing moves and fin.txt must still hold its line end.
  RenombrarFichero("\\obra\\fin.txt", "\\obra\\datos.pun");
  EXPECT_EQ(ReadDeviceFile("\\obra\\fin.txt"), "\n") << "a rename never replaces a file";
  RenombrarFichero("\\obra\\fin.txt", "\\obra\\otro.txt");
  EXPECT_EQ(ReadDeviceFile("\\obra\\otro.txt"), "\n");
  EXPECT_EQ(BorrarFichero("\\obra\\otro.txt"), 1);
  EXPECT_EQ(BorrarFichero("\\obra\\otro.txt"), 0);
}

TEST_F(AccesoFicheros, CopyingATextFileKeepsAnUnterminatedLastLine) {
  // A line of 300 characters must come through in one piece. CR LF becomes a lone LF, and the last
  // line gains no line end.
  std::string largo(300, 'x');
  WriteDeviceFile("\\a.txt", "* cabecera\r\nP1 1 2 3\r\n" + largo + "\nultima sin fin");
  ASSERT_EQ(CopiarFicheroTexto("\\a.txt", "\\b.txt"), 1);
  const std::string copia = "* cabecera\nP1 1 2 3\n" + largo + "\nultima sin fin";
  EXPECT_EQ(ReadDeviceFile("\\b.txt"), copia);
  EXPECT_EQ(CopiarFicheroTexto("\\no.txt", "\\b.txt"), 0);
  EXPECT_EQ(ReadDeviceFile("\\b.txt"), copia) << "a failed copy leaves the target";
}

TEST_F(AccesoFicheros, BinaryRecordsAtTheirIndex) {
  const char* f = "\\bin.dat";
  EXPECT_EQ(EscribirRegistroBinario(f, 4, "AAAA", 0), 0) << "a missing file is not created";
  EXPECT_FALSE(platform::FileExists(f));
  ASSERT_EQ(AnadirRegistroBinario(f, 4, "AAAA"), 1);
  ASSERT_EQ(AnadirRegistroBinario(f, 4, "BBBB"), 1);
  // A record starts at index times the size given in the call: 1 * 4 = byte 4, the start of BBBB.
  ASSERT_EQ(EscribirRegistroBinario(f, 4, "bbbb", 1), 1);
  // The file stores no record size. Size 2 at index 0 replaces bytes 0 and 1 only, leaving the AA
  // after them.
  ASSERT_EQ(EscribirRegistroBinario(f, 2, "xy", 0), 1);
  EXPECT_EQ(ReadDeviceFile(f), "xyAAbbbb");

  // The fifth byte stays 0 and ends the string for the comparison below.
  char leido[5] = {};
  ASSERT_EQ(LeerRegistroBinario(f, 4, leido, 1), 1);
  EXPECT_STREQ(leido, "bbbb");
  EXPECT_EQ(LeerRegistroBinario(f, 4, leido, 2), 0) << "past the end";
  // Index 2 of size 3 starts at byte 6 of 8, and a partial record counts as a failed read.
  EXPECT_EQ(LeerRegistroBinario(f, 3, leido, 2), 0) << "only two of three bytes left";
  EXPECT_EQ(LeerRegistroBinario(f, 4, leido, -1), 0);
  EXPECT_EQ(LeerRegistroBinario("\\no.dat", 4, leido, 0), 0);
}

TEST_F(AccesoFicheros, LongRecordLinesAreRefusedWithAMessage) {
  std::string linea(255, 'a');
  EXPECT_EQ(ComprobarLargoRegistro((linea + "\n").c_str()), 1);
  // The limit holds for each line, not for the whole text: 512 characters in all pass here,
  // because no line exceeds 255.
  EXPECT_EQ(ComprobarLargoRegistro(("\n" + linea + "\n" + linea).c_str()), 1);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ComprobarLargoRegistro((linea + "a\n").c_str()), 0);
  auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_EQ(cuadros[0].text, ObtenerMensaje(2, 8, 4));
}

}  // namespace
