// The station readings' lines in the field book: their bytes, appends that are whole or
// nothing, and the removal of discarded readings, which keeps every other line as it was
// and never rewrites a field book it could not read or records that are not the ones meant.
#include "setup/LecturasEstacion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "tests/support/device_fixture.h"
#include "tests/support/permisos_lectura.h"

namespace {

class LecturasEstacionTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
  }
  static std::string Linea(const char* base, double hz, double v, double d, double t,
                           const char* codigo) {
    char linea[512];
    FormatearLineaReferencia(linea, sizeof linea, base, hz, v, d, t, codigo);
    return linea;
  }
};

TEST_F(LecturasEstacionTest, LinesHaveTheirBytes) {
  EXPECT_EQ(Linea("B2", 123.456, 98.765, 152.3456, 1.5, "MURO"),
            "E B2 123.4560 98.7650 152.346 1.500 MURO\n");
  // No code: the line ends with a blank before its end.
  EXPECT_EQ(Linea("B2", 0.00004, 300.0, 0.5, 0.0, ""), "E B2 0.0000 300.0000 0.500 0.000 \n");
  char linea[512];
  FormatearLineaReferenciaAngular(linea, sizeof linea, "B2", 123.456, 98.765, 1.5);
  EXPECT_STREQ(linea, "E B2 123.4560 98.7650 - 1.500\n");
}

TEST_F(LecturasEstacionTest, AppendsWholeLinesAndSaysWhyNot) {
  // A last line without its end is ended first.
  WriteDeviceFile("\\obra\\obra.lea", "\r\nS B1 1.550 0.0000");
  EXPECT_EQ(AnadirLineaLecturas("\\obra\\obra.lea", "E B2 1.0000 100.0000 10.000 1.500 \n"),
            LINEA_ANADIDA);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.lea"),
            "\r\nS B1 1.550 0.0000\nE B2 1.0000 100.0000 10.000 1.500 \n");
  EXPECT_EQ(AnadirLineaLecturas("\\no\\existe\\obra.lea", "E B2 1 1 1 1 \n"), LINEA_SIN_ABRIR);
  // A line the readers would take as two records is not written.
  const std::string larga = "E B2 1.0000 100.0000 10.000 1.500 " + std::string(300, 'x') + "\n";
  EXPECT_EQ(AnadirLineaLecturas("\\obra\\obra.lea", larga.c_str()), LINEA_SIN_ESCRIBIR);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.lea"),
            "\r\nS B1 1.550 0.0000\nE B2 1.0000 100.0000 10.000 1.500 \n");
}

TEST_F(LecturasEstacionTest, RemovalKeepsEveryOtherLineByteForByte) {
  // Records 0 to 4; a comment, a short line and a line no reader takes in between; CR LF.
  const std::string libro =
      "* libro de campo\r\n"
      "S B1 1.550 0.0000\r\n"
      "E B2 10.0000 99.0000 50.000 1.500 \r\n"
      "xx\r\n"
      "E B2 210.0000 301.0000 50.000 1.500 \r\n"
      "Q esto no es una lectura\r\n"
      "e B3 20.0000 100.0000 20.000 1.500 MURO\r\n"
      "P 1 30.0000 100.0000 5.000 1.500 ";
  WriteDeviceFile("\\obra\\obra.lea", libro);
  EXPECT_EQ(ContarLecturasFichero("\\obra\\obra.lea"), 5);
  RegLectura esperadas[2];
  LimpiarLectura(&esperadas[0]);
  LimpiarLectura(&esperadas[1]);
  std::strcpy(esperadas[0].nombre, "B2");
  std::strcpy(esperadas[1].nombre, "b2");
  const int pareja[2] = {1, 2};
  ASSERT_EQ(QuitarLecturasDeFichero("\\obra\\obra.lea", pareja, 2, esperadas), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.lea"),
            "* libro de campo\r\n"
            "S B1 1.550 0.0000\r\n"
            "xx\r\n"
            "Q esto no es una lectura\r\n"
            "e B3 20.0000 100.0000 20.000 1.500 MURO\r\n"
            "P 1 30.0000 100.0000 5.000 1.500 ");
  EXPECT_EQ(ContarLecturasFichero("\\obra\\obra.lea"), 3);

  // Not the records meant (a P record, another name, a number past the end): untouched.
  const std::string antes = ReadDeviceFile("\\obra\\obra.lea");
  std::strcpy(esperadas[0].nombre, "B3");
  for (int numero : {2, 0, 3}) {
    SCOPED_TRACE(numero);
    EXPECT_EQ(QuitarLecturasDeFichero("\\obra\\obra.lea", &numero, 1, esperadas), 0);
    EXPECT_EQ(ReadDeviceFile("\\obra\\obra.lea"), antes);
  }
  const int tercera = 1;
  EXPECT_EQ(QuitarLecturasDeFichero("\\obra\\obra.lea", &tercera, 1, esperadas), 1);
}

TEST_F(LecturasEstacionTest, AFieldBookThatCannotBeReadIsNeverRewritten) {
  const std::string libro = "S B1 1.550 0.0000\nE B2 10.0000 99.0000 50.000 1.500 \n";
  WriteDeviceFile("\\obra\\obra.lea", libro);
  const std::string nativo = platform::NativePath("\\obra\\obra.lea");
  ASSERT_EQ(chmod(nativo.c_str(), 0), 0);
  RegLectura esperada;
  LimpiarLectura(&esperada);
  std::strcpy(esperada.nombre, "B2");
  const int numero = 1;
  {
    testsupport::SinLecturaDeAdministrador sinLectura;
    ASSERT_TRUE(sinLectura.Activo());
    EXPECT_EQ(ContarLecturasFichero("\\obra\\obra.lea"), -1);
    EXPECT_EQ(QuitarLecturasDeFichero("\\obra\\obra.lea", &numero, 1, &esperada), 0);
  }
  ASSERT_EQ(chmod(nativo.c_str(), 0644), 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.lea"), libro);
}

}  // namespace
