// The Txt library through the harness: the points-file and prn/csv reading rules, the
// three export formats, lines past 255 characters, and the import that copies the user's
// file into place and never replaces one.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/plugin_fixture.h"

namespace {

constexpr const char* kComas = "ExportaPuntosConComas";
constexpr const char* kTabulador = "ExportaPuntosConTabulador";
constexpr const char* kEspacios = "ExportaPuntosConEspacios";
constexpr const char* kImportar = "ImportarPuntos";

class Txt : public testsupport::PluginTest {
 protected:
  std::string Exportar(const char* entrada, const std::string& texto,
                       const std::string& origen = "\\obra\\puntos.pun") {
    int resultado = 0;
    std::string salida = Convert("Txt", entrada, texto, &resultado, origen, "\\obra\\salida.txt");
    EXPECT_EQ(resultado, 1) << texto;
    return salida;
  }
};

TEST_F(Txt, PointsFileLinesByTheProgramsReaderRules) {
  struct Caso {
    const char* linea;
    const char* comas;  // the comma export of the line
  } casos[] = {
      // The code runs to a tab: blanks and commas stay in it.
      {"P1 10 20 30 ARB nota\n", "P1,10.000,20.000,30.000,ARB nota\n"},
      {"P1 10 20 30 ARB\tnota\n", "P1,10.000,20.000,30.000,ARB,nota\n"},
      {"P1,10,20,30,BORDE, IZQ\n", "P1,10.000,20.000,30.000,BORDE, IZQ\n"},
      // As the program writes points: a blank for no description, a tab before one.
      {"7 1.5 2.25 3.125 \n", "7,1.500,2.250,3.125,\n"},
      {"7 1.5 2.25 3.125  EJE  \tmuro alto\n", "7,1.500,2.250,3.125,EJE,muro\n"},
      {"\tP2\t-1e3\t2\t3\n", "P2,-1000.000,2.000,3.000,\n"},
      // Not points, passed over before the point that follows: a header, a missing Z, a
      // coordinate that is no number, an empty line.
      {"Nombre X Y Z Codigo\nQ 1 2 3\n", "Q,1.000,2.000,3.000,\n"},
      {"P3 10 20\nQ 1 2 3\n", "Q,1.000,2.000,3.000,\n"},
      {"P3 10 abc 30\nQ 1 2 3\n", "Q,1.000,2.000,3.000,\n"},
      {"\nQ 1 2 3\n", "Q,1.000,2.000,3.000,\n"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Exportar(kComas, c.linea), c.comas) << c.linea;
}

TEST_F(Txt, PrnAndCsvLinesByTheirOwnRules) {
  struct Caso {
    const char* fichero;
    const char* linea;
    const char* espacios;  // the blank export of the line
  } casos[] = {
      {"\\obra\\puntos.CSV", "n,10,20,ARB\n", "n 10.000 20.000 0.000 ARB \n"},
      {"\\obra\\puntos.csv", "n,10,20,5.5,ARB,nota\n", "n 10.000 20.000 5.500 ARB,nota \n"},
      {"\\obra\\puntos.csv", "n,10,20,5.5,ARB  \tnota x\n", "n 10.000 20.000 5.500 ARB nota\n"},
      // An integer fourth field is a code, and so is a zero; the rest is not read.
      {"\\obra\\puntos.csv", "n,10,20,5,ARB\n", "n 10.000 20.000 0.000 5 \n"},
      {"\\obra\\puntos.prn", "n 10 20 0.0 ARB\n", "n 10.000 20.000 0.000 0.0 \n"},
      {"\\obra\\puntos.prn", "n 10 20\n", "n 10.000 20.000 0.000  \n"},
      // Another extension: the points-file rules, which need Z.
      {"\\obra\\puntos.txt", "n,10,20,ARB\nm,1,2,3\n", "m 1.000 2.000 3.000  \n"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Exportar(kEspacios, c.linea, c.fichero), c.espacios) << c.fichero << " " << c.linea;
}

TEST_F(Txt, TheThreeFormatsOfAPointsFile) {
  const std::string puntos =
      "1 500000.1234 4400000.5 101.25 EJE\tinicio\n"
      "2 500010 4400010 102 BORDE IZQ \n"
      "3 500020 4400020 103\n";
  EXPECT_EQ(Exportar(kComas, puntos),
            "1,500000.123,4400000.500,101.250,EJE,inicio\n"
            "2,500010.000,4400010.000,102.000,BORDE IZQ\n"
            "3,500020.000,4400020.000,103.000,\n");
  EXPECT_EQ(Exportar(kTabulador, puntos),
            "1\t500000.123\t4400000.500\t101.250\tEJE\tinicio\n"
            "2\t500010.000\t4400010.000\t102.000\tBORDE IZQ\t\n"
            "3\t500020.000\t4400020.000\t103.000\t\t\n");
  EXPECT_EQ(Exportar(kEspacios, puntos),
            "1 500000.123 4400000.500 101.250 EJE inicio\n"
            "2 500010.000 4400010.000 102.000 BORDE IZQ \n"
            "3 500020.000 4400020.000 103.000  \n");
  // CR LF and no last line end read the same.
  EXPECT_EQ(Exportar(kComas, "1 1 2 3 A\r\n2 4 5 6 B"),
            "1,1.000,2.000,3.000,A\n2,4.000,5.000,6.000,B\n");
}

TEST_F(Txt, LinesPastTheOld255CharactersAreReadWholeAndWrittenWhole) {
  const std::string codigo(300, 'c');
  const std::string nombre(270, 'n');
  const std::string linea = nombre + " 1 2 3 " + codigo + "\tdesc\n2 4 5 6 B\n";
  // One point per line (no piece of a long line becomes a point of its own); the name is
  // cut to 255 bytes and the code to 256, and the exported line is not cut.
  EXPECT_EQ(Exportar(kComas, linea), std::string(255, 'n') + ",1.000,2.000,3.000," +
                                         std::string(256, 'c') + ",desc\n2,4.000,5.000,6.000,B\n");
}

TEST_F(Txt, AnEmptyPointsFileExportsAnEmptyFileAndTheSourceStays) {
  for (const char* entrada : {kComas, kTabulador, kEspacios}) {
    WriteDeviceFile("\\obra\\salida.txt", "lo anterior\n");
    WriteDeviceFile("\\obra\\puntos.pun", "");
    EXPECT_EQ(Call("Txt", entrada, "\\obra\\puntos.pun", "\\obra\\salida.txt"), 1);
    EXPECT_TRUE(DeviceFileExists("\\obra\\salida.txt"));
    EXPECT_EQ(ReadDeviceFile("\\obra\\salida.txt"), "");
    EXPECT_TRUE(DeviceFileExists("\\obra\\puntos.pun"));
  }
}

TEST_F(Txt, ASourceWithNoPointRefusesTheExportAndLeavesTheTarget) {
  // Not a points file: a binary file whose lines would read as points too, and text with
  // no line that is a point. Blank lines alone are an empty points file.
  using namespace std::string_literals;
  const std::string binario = "1 2 3 4 A\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\n5 6 7 8\n"s;
  const std::string sinPuntos = "NOMBRE X Y Z CODIGO\nabc def\n";
  for (const char* entrada : {kComas, kTabulador, kEspacios}) {
    SCOPED_TRACE(entrada);
    for (const std::string& origen : {binario, sinPuntos}) {
      WriteDeviceFile("\\obra\\salida.txt", "lo anterior\n");
      WriteDeviceFile("\\obra\\puntos.pun", origen);
      EXPECT_TRUE(Refuses("Txt", entrada, "\\obra\\puntos.pun", "\\obra\\salida.txt"));
      EXPECT_EQ(ReadDeviceFile("\\obra\\salida.txt"), "lo anterior\n");
      EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), origen);
    }
    WriteDeviceFile("\\obra\\puntos.pun", "\n  \r\n\t\n");
    EXPECT_EQ(Call("Txt", entrada, "\\obra\\puntos.pun", "\\obra\\salida.txt"), 1);
    EXPECT_EQ(ReadDeviceFile("\\obra\\salida.txt"), "");
  }
}

TEST_F(Txt, APointWhoseCoordinateIsNoFiniteNumberRefusesTheExport) {
  // The point is in the file but could not be written: the export refuses rather than
  // leave it out. A NUL inside a code would cut it: that file is refused as well.
  using namespace std::string_literals;
  struct Caso {
    const char* fichero;
    std::string texto;
  } casos[] = {
      {"\\obra\\puntos.pun", "1 10 20 30 A\nP3 10 nan 30 B\n2 1 2 3 C\n"},
      {"\\obra\\puntos.pun", "P3 inf 20 30\n2 1 2 3 C\n"},
      {"\\obra\\puntos.pun", "P3 10 20 -Infinity\n2 1 2 3 C\n"},
      {"\\obra\\puntos.pun", "P3,1e999,20,30\n2 1 2 3 C\n"},
      {"\\obra\\puntos.csv", "n,10,NaN,ARB\nm,1,2,3.5,C\n"},
      {"\\obra\\puntos.pun", "1 10 20 30 AB\0CD\n2 1 2 3 C\n"s},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    for (const char* entrada : {kComas, kTabulador, kEspacios}) {
      WriteDeviceFile("\\obra\\salida.txt", "lo anterior\n");
      WriteDeviceFile(c.fichero, c.texto);
      EXPECT_TRUE(Refuses("Txt", entrada, c.fichero, "\\obra\\salida.txt")) << entrada;
      EXPECT_EQ(ReadDeviceFile("\\obra\\salida.txt"), "lo anterior\n");
    }
  }
}

TEST_F(Txt, ImportCopiesTheFileAndReplacesNothing) {
  const std::string texto = "1 10 20 30 A\n";
  WriteDeviceFile("\\Storage Card\\datos\\campo.txt", texto);
  EXPECT_EQ(Call("Txt", kImportar, "\\Storage Card\\datos\\campo.txt", "\\obra\\campo.pun"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\campo.pun"), texto);
  // The user's file stays where it was.
  EXPECT_EQ(ReadDeviceFile("\\Storage Card\\datos\\campo.txt"), texto);
  // Onto an existing file: refused, both as they were.
  WriteDeviceFile("\\Storage Card\\datos\\campo.txt", "2 1 1 1 B\n");
  EXPECT_TRUE(Refuses("Txt", kImportar, "\\Storage Card\\datos\\campo.txt", "\\obra\\campo.pun"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\campo.pun"), texto);
  // An empty file holds no point; a missing one cannot be copied.
  WriteDeviceFile("\\Storage Card\\datos\\vacio.txt", "");
  EXPECT_TRUE(Refuses("Txt", kImportar, "\\Storage Card\\datos\\vacio.txt", "\\obra\\nuevo.pun"));
  EXPECT_TRUE(Refuses("Txt", kImportar, "\\Storage Card\\datos\\no.txt", "\\obra\\nuevo.pun"));
  EXPECT_FALSE(DeviceFileExists("\\obra\\nuevo.pun"));
}

}  // namespace
