// The value-pair file: the line written, the readings that succeed and those that fail with
// their messages, and writes refused or failing with the old file kept.
#include "tools/RegParValores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"

namespace {

// Exercises GrabarParValores and LeerParValores on a small text file, checking the return value,
// the values or file content, and the message box. The fixture gives its record a path and sets
// the folder of the message catalogue, so that box texts can be compared with ObtenerMensaje. Both
// functions return 1 on success; the failures tried here return 0 with exactly one box.
constexpr const char* kRuta = "\\obra\\unidades.txt";

class ParValores : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(registro.ruta, kRuta);
  }
  // The text of the only box shown since the last call; empty when none.
  std::string UnicaCaja() {
    // Taking the boxes also empties the list, so a check covers only what happened since the one
    // before. Two or more boxes give a text that matches neither "" nor a catalogue message.
    auto cajas = TakeBoxes();
    if (cajas.size() != 1) return cajas.empty() ? "" : "several boxes";
    return cajas[0].text;
  }
  RegParValores registro;
};

TEST_F(ParValores, TheDefaultsAreWrittenAsOneLineAndReadBackWithoutTheLineEnd) {
  EXPECT_STREQ(registro.valor1, "Ninguno");
  EXPECT_STREQ(registro.valor2, "Ninguno");
  WriteDeviceFile("\\obra\\obra.prj", "");  // the folder of the file
  ASSERT_EQ(GrabarParValores(&registro), 1);
  EXPECT_EQ(ReadDeviceFile(kRuta), "Ninguno,Ninguno,\n");
  RegParValores leido;
  std::strcpy(leido.ruta, kRuta);
  // Overwrites the default, so that finding "Ninguno" afterwards proves the value came from the
  // file.
  std::strcpy(leido.valor1, "x");
  ASSERT_EQ(LeerParValores(&leido), 1);
  EXPECT_STREQ(leido.valor1, "Ninguno");
  EXPECT_STREQ(leido.valor2, "Ninguno");
  EXPECT_EQ(UnicaCaja(), "");
}

TEST_F(ParValores, ReadingsThatSucceedAndThoseThatFailWithTheirMessage) {
  const std::string doscientosCincuentaYSiete(257, 'm');
  std::string enes = "a";  // "a" and 200 two-byte characters: byte 256 starts no character
  // The text takes 1 + 2 * 200 = 401 bytes. A cut at 256 bytes would split the 128th "ñ", so the
  // value must end after 127 of them, at 1 + 254 = 255 bytes.
  for (int i = 0; i < 200; ++i) enes += "ñ";
  struct Caso {
    const char* nombre;
    std::string contenido;
    int mensaje;  // 0: read
    std::string valor1, valor2;
  } casos[] = {
      {"both with their commas", "m,km,\n", 0, "m", "km"},
      {"no line end after the second value", "m,km", 0, "m", "km"},
      {"no comma after the second value", "m,km\r\n", 0, "m", "km"},
      {"further fields and lines ignored", "m,km,otro\nx,y,\n", 0, "m", "km"},
      {"empty pieces passed over", ",m,,km,\n", 0, "m", "km"},
      {"a value over its field is cut", doscientosCincuentaYSiete + ",km,\n", 0,
       std::string(256, 'm'), "km"},
      {"cut at a character", enes + "," + enes + ",\n", 0, enes.substr(0, 255),
       enes.substr(0, 255)},
      {"only one value", "m\n", 12, "", ""},
      {"only commas", ",,\n", 11, "", ""},
      {"an empty first line", "\nm,km,\n", 11, "", ""},
      {"an empty file", "", 10, "", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kRuta, caso.contenido);
    // A new record for each case starts with the defaults, which is what a failed reading is
    // compared against.
    RegParValores leido;
    std::strcpy(leido.ruta, kRuta);
    EXPECT_EQ(LeerParValores(&leido), caso.mensaje == 0 ? 1 : 0);
    if (caso.mensaje == 0) {
      EXPECT_EQ(leido.valor1, caso.valor1);
      EXPECT_EQ(leido.valor2, caso.valor2);
      EXPECT_EQ(UnicaCaja(), "");
    } else {
      // A failed reading leaves the record as it was.
      EXPECT_STREQ(leido.valor1, "Ninguno");
      EXPECT_EQ(UnicaCaja(), ObtenerMensaje(2, 9, caso.mensaje));
    }
  }
  RegParValores falta;
  std::strcpy(falta.ruta, "\\obra\\no_existe.txt");
  EXPECT_EQ(LeerParValores(&falta), 0);
  EXPECT_EQ(UnicaCaja(), ObtenerMensaje(2, 9, 10));
}

TEST_F(ParValores, AValueThatCouldNotBeReadBackOrAFailedWriteLeavesTheOldFile) {
  WriteDeviceFile(kRuta, "m,km,\n");
  // The comma and the line end are the file's own separators: "1,5" would be read back as "1" and
  // the second value as "dos".
  for (const char* valor : {"1,5", "dos\nlineas"}) {
    SCOPED_TRACE(valor);
    std::strcpy(registro.valor2, valor);
    EXPECT_EQ(GrabarParValores(&registro), 0);
    EXPECT_EQ(UnicaCaja(), ObtenerMensaje(2, 9, 256));
    EXPECT_EQ(ReadDeviceFile(kRuta), "m,km,\n");
  }
  // "cm" holds no separator, so the refusal that follows comes from the failing write and has its
  // own message, 13 instead of 256.
  std::strcpy(registro.valor2, "cm");
  testsupport::FaultyFiles fallos;
  fallos.FailWritesAfter(4);
  EXPECT_EQ(GrabarParValores(&registro), 0);
  EXPECT_EQ(UnicaCaja(), ObtenerMensaje(2, 9, 13));
  EXPECT_EQ(ReadDeviceFile(kRuta), "m,km,\n");
}

}  // namespace
