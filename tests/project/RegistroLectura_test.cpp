// The field-book line: which lines are records, their fields, the formatter's forms
// and the texts of the field-book table.
#include "project/RegistroLectura.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "tests/support/device_fixture.h"

namespace {

// Each row goes through LeerLineaLectura. A rejected row gives only its line and 0, the member
// defaults filling the rest. The kind letter is accepted in either case, and fields may be parted
// by spaces or tabs. A code may hold spaces but ends at a tab: "MURO ALTO" is kept whole,
// "MURO\tIGNORADO" gives "MURO".
TEST(LineaLectura, WhichLinesAreRecordsAndTheirFields) {
  const struct {
    const char* linea;
    int valida = 0, tipo = 0;
    const char* nombre = "";
    double hz = 0, v = 0, distancia = 0, alturaPrisma = 0;
    const char* codigo = "";
  } casos[] = {
      {"S E1 1.550 12.3456\n", 1, 0, "E1", 1.55, 12.3456, 0, 0, ""},
      {"s e1 1.550 12.3456\n", 1, 0, "e1", 1.55, 12.3456, 0, 0, ""},
      {"S E1 1.550\n", 0},  // no orientation correction
      {"S E1 1.550 -\n", 0},
      {"E B1 10.5 99.5 - 1.600\n", 1, 1, "B1", 10.5, 99.5, 0, 1.6, ""},
      {"e\tB1\t10.5\t99.5\t12.5\t1.6\tVISUAL\n", 1, 1, "B1", 10.5, 99.5, 12.5, 1.6, "VISUAL"},
      {"P 7 - 100 20 1.6\n", 0},  // Hz "-"
      {"P 7 10 100 20\n", 0},     // no prism height
      {"P 7 10 100\n", 0},
      {"P 7 10 100 20 1.6 MURO ALTO\n", 1, 2, "7", 10, 100, 20, 1.6, "MURO ALTO"},
      {"p 7 10 100 20 1.6 MURO\tIGNORADO\n", 1, 2, "7", 10, 100, 20, 1.6, "MURO"},
      {"P 7 10 100 20 1.6\r\n", 1, 2, "7", 10, 100, 20, 1.6, ""},
      {"X 7 10 100 20 1.6\n", 0},
      {"* P 7 10 100 20 1.6\n", 0},
      {"   \n", 0},
      {"Pe\n", 0},
  };
  for (const auto& caso : casos) {
    // The reader takes a writable buffer, so the literal is copied first; a new row must fit in
    // 255 characters.
    char linea[256];
    std::strcpy(linea, caso.linea);
    RegLectura l;
    // Filled with a nonzero pattern, so a field the reader fails to set shows up in the checks
    // below instead of passing as zero by chance.
    std::memset(&l, 0x55, sizeof l);
    ASSERT_EQ(LeerLineaLectura(&l, linea), caso.valida) << caso.linea;
    if (!caso.valida) continue;
    EXPECT_EQ(l.tipo, caso.tipo) << caso.linea;
    EXPECT_STREQ(l.nombre, caso.nombre);
    EXPECT_DOUBLE_EQ(l.hz, caso.hz);
    EXPECT_DOUBLE_EQ(l.v, caso.v);
    // A "-" in the distance field is accepted and reads as 0, unlike a "-" in the Hz field, which
    // rejects the line.
    EXPECT_DOUBLE_EQ(l.distancia, caso.distancia);
    EXPECT_DOUBLE_EQ(l.alturaPrisma, caso.alturaPrisma);
    EXPECT_STREQ(l.codigo, caso.codigo);
    // Everything the line does not give is cleared.
    EXPECT_STREQ(l.primerPunto, "");
    EXPECT_STREQ(l.estacion, "");
    // The cleared value here is -1, so zeroing the whole record would not be enough.
    EXPECT_EQ(l.indiceBase, -1);
    EXPECT_EQ(l.marcaPar, 0);
    EXPECT_EQ(l.alturaInstrumento, 0.0);
  }
}

// Numbers in every form a field may take read to the bits of the decimal value correctly
// rounded, as strtod reads them: signs, no digits before or after the point, exponents, 2^53
// + 1 (halfway, to the even 2^53), twenty digits, a value below the smallest double (0)
// and a trailing vertical tab; one beyond the largest double rejects the line.
TEST(LineaLectura, NumbersReadToTheBitsOfTheirDecimalValue) {
  const struct {
    const char* linea;
    int valida;
    double hz, v;
  } casos[] = {
      {"S E1 +1.5 -0\n", 1, 1.5, -0.0},
      {"S E1 1e2 .5\n", 1, 100.0, 0.5},
      {"S E1 5. 9007199254740993\n", 1, 5.0, 9007199254740992.0},
      {"S E1 0.1 1E-400\n", 1, 0.1, 0.0},
      {"S E1 12345678901234567890 399.99999999999999999999\n", 1, 12345678901234567168.0, 400.0},
      {"S E1 1.5\v 2\n", 1, 1.5, 2.0},
      {"S E1 1e400 1\n", 0, 0, 0},
      {"S E1 1e 1\n", 0, 0, 0},
      {"S E1 +-1 1\n", 0, 0, 0},
  };
  for (const auto& caso : casos) {
    char linea[256];
    std::strcpy(linea, caso.linea);
    RegLectura l;
    ASSERT_EQ(LeerLineaLectura(&l, linea), caso.valida) << caso.linea;
    if (!caso.valida) continue;
    // Compared as bytes because == takes -0.0 and 0.0 as equal, and EXPECT_DOUBLE_EQ lets the last
    // bits differ.
    EXPECT_EQ(std::memcmp(&l.hz, &caso.hz, sizeof l.hz), 0) << caso.linea << l.hz;
    EXPECT_EQ(std::memcmp(&l.v, &caso.v, sizeof l.v), 0) << caso.linea << l.v;
  }
}

// The line has 351 characters (2 + 40 + 9 + 300), more than the 256-byte buffers of the other
// tests hold. Names and codes that are too long are cut to 35 and 256 characters, and the line is
// still accepted.
TEST(LineaLectura, LongNamesAndCodesAreCut) {
  std::string linea = "P " + std::string(40, 'n') + " 1 2 3 4 " + std::string(300, 'c');
  std::vector<char> texto(linea.begin(), linea.end());
  texto.push_back('\0');
  RegLectura l;
  ASSERT_EQ(LeerLineaLectura(&l, texto.data()), 1);
  EXPECT_EQ(std::strlen(l.nombre), 35u);
  EXPECT_EQ(std::strlen(l.codigo), 256u);
}

// One record is reused from step to step, so the order matters: the name "E1" set for the station
// is still there in the reference and point lines.
TEST(LineaLectura, TheFormatterWritesEachKindInItsForm) {
  RegLectura l;
  LimpiarLectura(&l);
  char linea[TAM_LINEA_FORMATEADA];
  l.tipo = TIPO_LECTURA_ESTACION;
  std::strcpy(l.nombre, "E1");
  l.hz = 1.5555;
  l.v = 123.45678;
  FormatearLectura(linea, &l);
  // A station line starts with a line end of its own, and has three decimals for the first number
  // and four for the second: 1.5555 gives 1.556.
  EXPECT_STREQ(linea, "\nS E1 1.556 123.4568\n");
  l.tipo = TIPO_LECTURA_REFERENCIA;
  l.hz = 0.0;
  l.v = 99.5;
  l.alturaPrisma = 1.6;
  FormatearLectura(linea, &l);
  // In a reference a distance of 0 is written "-"; with an empty code the space before it stays.
  EXPECT_STREQ(linea, "E E1 0.0000 99.5000 - 1.600 \n");
  l.distancia = 12.3456;
  std::strcpy(l.codigo, "MURO I");
  FormatearLectura(linea, &l);
  EXPECT_STREQ(linea, "E E1 0.0000 99.5000 12.346 1.600 MURO I\n");
  l.tipo = TIPO_LECTURA_PUNTO;
  l.distancia = 0.0;
  FormatearLectura(linea, &l);
  // The same zero distance in a point is written as 0.000, not "-".
  EXPECT_STREQ(linea, "P E1 0.0000 99.5000 0.000 1.600 MURO I\n");
  l.tipo = 3;
  // The "x" proves that an unknown kind empties the buffer, though the call still returns 1.
  std::strcpy(linea, "x");
  EXPECT_EQ(FormatearLectura(linea, &l), 1);
  EXPECT_STREQ(linea, "");

  // What is written reads back the same.
  l.tipo = TIPO_LECTURA_ESTACION;
  l.hz = 1.55;
  l.v = 399.9999;
  // Both values fit the decimals written, so no rounding is lost. The reader also has to skip the
  // line end that opens a station line.
  FormatearLectura(linea, &l);
  RegLectura leida;
  ASSERT_EQ(LeerLineaLectura(&leida, linea), 1);
  EXPECT_DOUBLE_EQ(leida.v, 399.9999);
}

class CeldasLectura : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
};

TEST_F(CeldasLectura, TitlesAndTextsOfARecord) {
  std::string celdas[NUM_CELDAS_LECTURA];
  TitulosCeldasLectura(celdas, TIPO_LECTURA_ESTACION);
  EXPECT_EQ(celdas[0], ObtenerMensaje(0, 9, 114));
  EXPECT_EQ(celdas[3], ObtenerMensaje(2, 10, 38));
  EXPECT_EQ(celdas[4], "");
  TitulosCeldasLectura(celdas, TIPO_LECTURA_PUNTO);
  EXPECT_EQ(celdas[1], ObtenerMensaje(2, 1, 93));
  EXPECT_EQ(celdas[6], ObtenerMensaje(2, 2, 86));
  TitulosCeldasLectura(celdas, TIPO_LECTURA_REFERENCIA);
  EXPECT_EQ(celdas[1], ObtenerMensaje(2, 2, 81));
  EXPECT_EQ(celdas[5], ObtenerMensaje(2, 1, 82));
  // The array still holds the reference titles, so an unknown kind must blank cell 1 itself.
  TitulosCeldasLectura(celdas, 7);
  EXPECT_EQ(celdas[0], ObtenerMensaje(0, 9, 114));
  EXPECT_EQ(celdas[1], "");
  EXPECT_TRUE(TakeBoxes().empty()) << "every title is in the catalogue";

  // "X" is no record and is not counted: index 0 is the P line and index 1 the s line.
  WriteDeviceFile("\\l.lea",
                  "X\nP 1 10 100 20 1.6 A B\ns " + std::string(34, 'e') + " 1.5 12.34567\n");
  ASSERT_EQ(LlenarCeldasLectura(celdas, "\\l.lea", 0), 1);
  // The cells show four decimals for every number, even those the formatter writes with three.
  const std::string punto[] = {"2", "1", "10.0000", "100.0000", "20.0000", "1.6000", "A B"};
  for (int i = 0; i < NUM_CELDAS_LECTURA; ++i) EXPECT_EQ(celdas[i], punto[i]) << i;
  ASSERT_EQ(LlenarCeldasLectura(celdas, "\\l.lea", 1), 1);
  EXPECT_EQ(celdas[0], "0");
  // The 34 letters fit in the record's name, which holds 35, so this cut is made when the cell is
  // filled.
  EXPECT_EQ(celdas[1], std::string(32, 'e')) << "at most 32 characters of the name";
  EXPECT_EQ(celdas[3], "12.3457");
  // Index 2 is past the last record: the call returns 0 and must leave the cells as they were.
  celdas[0] = "intacta";
  EXPECT_EQ(LlenarCeldasLectura(celdas, "\\l.lea", 2), 0);
  EXPECT_EQ(celdas[0], "intacta");
}

}  // namespace
