// The Inroads library through the harness: hand-written horizontal, vertical and
// cross-section reports against the lines of tests/fixtures/plugins/inroads_ref.py
// (azimuth unit and clothoid parameters from integrated curvature, vertices where the
// grade lines meet, curves from their definitions), the same reports with CR LF, no
// final line end and decimal commas, and every refusal leaving the target as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/plugin_fixture.h"

namespace {

using testsupport::FixtureText;

constexpr const char* kEje = "ImportarEjeDeInroads";
constexpr const char* kRasante = "ImportarRasDeInroads";
constexpr const char* kSecciones = "ImportarTraDeInroads";

// Field `campo` (from 0, split at blanks and tabs) of every line of a converted file.
std::vector<std::string> Columna(const std::string& texto, int campo) {
  std::vector<std::string> valores;
  std::istringstream lineas(texto);
  std::string linea;
  while (std::getline(lineas, linea)) {
    std::istringstream campos(linea);
    std::string valor;
    for (int i = 0; i <= campo; ++i) campos >> valor;
    valores.push_back(valor);
  }
  return valores;
}

std::string Lineas(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto += l + "\n";
  return texto;
}

class Inroads : public testsupport::PluginTest {
 protected:
  std::string Convertir(const char* entrada, const std::string& texto, int* resultado) {
    return Convert("Inroads", entrada, texto, resultado);
  }
  // Converts the report as it stands, with CR LF and no final line end, and with decimal
  // commas, and expects each to give the reference lines.
  void ExpectConversion(const char* entrada, const std::string& fixture) {
    const std::string texto = FixtureText("inroads/" + fixture);
    const std::string esperado =
        FixtureText("inroads/" + fixture.substr(0, fixture.rfind('.')) + ".esperado");
    for (const std::string& variante : {texto, testsupport::WindowsWithoutFinalEnd(texto),
                                        testsupport::WithDecimalComma(texto)}) {
      int resultado = 0;
      EXPECT_EQ(Convertir(entrada, variante, &resultado), esperado) << fixture;
      EXPECT_EQ(resultado, 1) << fixture;
    }
  }
  // The entry refuses the text as a source: 0, and a target that was there stays.
  void ExpectRefused(const char* entrada, const std::string& texto) {
    WriteDeviceFile(kSource, texto);
    WriteDeviceFile(kTarget, "lo que habia\n");
    EXPECT_TRUE(Refuses("Inroads", entrada, kSource, kTarget)) << texto;
  }
};

TEST_F(Inroads, AlignmentReports) {
  // Radians: comments, a header, point rows (PC, TOTAL), a short line and a column title
  // passed over; spirals into and out of arcs of both senses, between arcs of one sense
  // and of opposite sense (leaving the first arc), a spiral last; across north.
  ExpectConversion(kEje, "eje_radianes.txt");
  // Gons (azimuths past 2π), tabs, a reverse-curve spiral across north that enters the
  // second arc, a word that repeats the type before it.
  ExpectConversion(kEje, "eje_gon.txt");
}

TEST_F(Inroads, TheUnitOfTheAzimuths) {
  struct Caso {
    const char* caso;
    std::vector<std::string> lineas;
    std::vector<std::string> azimuts;  // gon, as written
  } casos[] = {
      {"radians, straights only",
       {"LIN 0+000 0 1000 2000 0.5 0", "LIN 0+100 0 1000 2100 1.2 0",
        "LIN 0+200 0 1000 2200 2.0 0"},
       {"31.8310", "76.3944", "127.3240"}},
      {"one value past 2π",
       {"LIN 0+000 0 1000 2000 0.5 0", "LIN 0+100 0 1000 2100 250.0 0"},
       {"0.5000", "250.0000"}},
      {"an arc's turn fits gons",
       {"LIN 0+000 0 1000 2000 1.0 0", "CIR 0+100 2000 1000 2100 1.0 0",
        "LIN 0+140 0 1000 2140 2.2732 0"},
       {"1.0000", "1.0000", "2.2732"}},
      {"an arc's turn fits radians",
       {"LIN 0+000 0 1000 2000 1.0 0", "CIR 0+100 2000 1000 2100 1.0 0",
        "LIN 0+140 0 1000 2140 1.02 0"},
       {"63.6620", "63.6620", "64.9352"}},
      {"a tie counts for radians",
       {"LIN 0+000 0 1000 2000 1.0 0", "CIR 0+100 500 1000 2100 1.0 0",
        "LIN 0+100 0 1000 2100 1.0 0"},
       {"63.6620", "63.6620", "63.6620"}},
      {"an arc across north in radians",
       {"CIR 0+000 100 1000 2000 6.2 0", "LIN 0+020 0 1000 2020 0.116815 0"},
       {"394.7043", "7.4367"}},
  };
  for (const Caso& c : casos) {
    int resultado = 0;
    const std::string eje = Convertir(kEje, Lineas(c.lineas), &resultado);
    EXPECT_EQ(resultado, 1) << c.caso;
    EXPECT_EQ(Columna(eje, 3), c.azimuts) << c.caso;
  }
}

TEST_F(Inroads, AWordThatIsNoTypeRepeatsTheTypeBeforeIt) {
  // "ARC" after an arc is an arc, so the spiral after it lies between two arcs of one
  // sense: A² = L / |1/300 - 1/500| = 37500 (a spiral from a straight would be √(50·500)).
  int resultado = 0;
  const std::string eje =
      Convertir(kEje,
                Lineas({"CIR 0+000 300 1000 2000 50.0000 0", "ARC 0+050 300 1000 2050 60.6103 0",
                        "SPI 0+100 0 1000 2100 71.2207 50", "CIR 0+150 500 1000 2150 78.6000 0",
                        "LIN 0+250 0 1000 2250 91.3000 0"}),
                &resultado);
  EXPECT_EQ(resultado, 1);
  EXPECT_EQ(Columna(eje, 4),
            (std::vector<std::string>{"0.000", "0.000", "193.649", "0.000", "0.000"}));
  EXPECT_EQ(Columna(eje, 5),
            (std::vector<std::string>{"300.000", "300.000", "500.000", "500.000", "0.000"}));
}

TEST_F(Inroads, ASpiralLengthWithADecimalComma) {
  // A² = L·R = 62.5 · 250: the length read whole, as every other number of the report.
  int resultado = 0;
  const std::string eje = Convertir(kEje,
                                    "LIN 0+000 0 1000 2000 50 0\n"
                                    "SPI 0+100 0 1000 2100 50 62,5\n"
                                    "CIR 0+162,5 250 1000 2162 57,9577 0\n"
                                    "LIN 0+262,5 0 1000 2262 83,4225 0\n",
                                    &resultado);
  EXPECT_EQ(resultado, 1);
  EXPECT_EQ(Columna(eje, 0), (std::vector<std::string>{"0.000", "100.000", "162.500", "262.500"}));
  EXPECT_EQ(Columna(eje, 4), (std::vector<std::string>{"0.000", "125.000", "0.000", "0.000"}));
}

TEST_F(Inroads, LinesThatAreNoElementAddNothing) {
  const std::string base = "LIN  0+500.000  0.000  1000.000  2000.000  150.0000  0.000\n";
  int resultado = 0;
  const std::string soloBase = Convertir(kEje, base, &resultado);
  ASSERT_EQ(resultado, 1);
  ASSERT_EQ(soloBase, "        500.000  1000.000   2000.000 150.0000   0.000   0.000\n");
  for (const char* linea : {
           "",
           "* LIN 0+000 0 1000 2000 150 0",
           "{LIN 0+000 0 1000 2000 150 0",
           "LIN 0+0 0 1 2 15 0",                                   // 18 characters: too short
           "LIN  0+000.000  0.000  1000.000  2000.000  150.0000",  // six fields
           "LIN  PC  0.000  1000.000  2000.000  150.0000  0.000",
           "LIN  pt  0.000  1000.000  2000.000  150.0000  0.000",
           "LIN  Total  0.000  1000.000  2000.000  150.0000  0.000",
           "Type  Station  Radius  Easting  Northing  Direction  Length",
           "LIN  x+y  0.000  1000.000  2000.000  150.0000  0.000",
           "LIN  0+000.000  0.000  abc  2000.000  150.0000  0.000",
       }) {
    EXPECT_EQ(Convertir(kEje, std::string(linea) + "\n" + base, &resultado), soloBase) << linea;
    EXPECT_EQ(resultado, 1) << linea;
  }
}

TEST_F(Inroads, AlignmentRefusals) {
  const char* casos[] = {
      "",                                                        // nothing read
      "* Horizontal Alignment Review Report\n{ Type Station\n",  // nothing read
      // The first element's word names no type: there is none before it to repeat.
      "XYZ 0+000 0 1000 2000 50 0\nLIN 0+100 0 1000 2100 50 0\n",
      // A spiral between arcs of one sense and one radius has no finite parameter.
      "CIR 0+000 300 1000 2000 50 0\nSPI 0+050 0 1000 2050 55.3052 50\n"
      "CIR 0+100 300 1000 2100 60.6103 0\nLIN 0+150 0 1000 2150 71.2207 0\n",
      // An overflowing station reaches no finite chainage.
      "LIN 1e306+000 0 1000 2000 50 0\n",
  };
  for (const char* texto : casos) ExpectRefused(kEje, texto);
  // An element whose station, radius, coordinates, azimuth or length is written as a
  // number that is not finite is no line to pass over: the alignment would lack it.
  const std::string antes = "LIN  0+000.000  0.000  1000.000  2000.000  150.0000  0.000\n";
  const std::string despues = "LIN  0+200.000  0.000  1000.000  2200.000  150.0000  0.000\n";
  for (const char* linea : {
           "LIN  0+100.000  0.000  1000.000  nan  150.0000  0.000",
           "LIN  0+100.000  0.000  1000.000  2100.000  inf  0.000",
           "LIN  0+100.000  0.000  -INF  2100.000  150.0000  0.000",
           "LIN  0+100.000  0.000  1e999  2100.000  150.0000  0.000",
           "LIN  nan  0.000  1000.000  2100.000  150.0000  0.000",
           "CIR  0+100.000  NaN  1000.000  2100.000  150.0000  0.000",
           "SPI  0+100.000  0.000  1000.000  2100.000  150.0000  Infinity",
       })
    ExpectRefused(kEje, antes + linea + "\n" + despues);
  // Without the bad line the two elements convert.
  int resultado = 0;
  EXPECT_EQ(Convertir(kEje, antes + despues, &resultado),
            "          0.000  1000.000   2000.000 150.0000   0.000   0.000\n"
            "        200.000  1000.000   2200.000 150.0000   0.000   0.000\n");
  EXPECT_EQ(resultado, 1);
}

TEST_F(Inroads, VerticalReports) {
  // Parabolas: a curve closed by a grade line, back-to-back curves, title lines, a
  // column title and a short line passed over.
  ExpectConversion(kRasante, "rasante_parabolas.txt");
  // Circular: one CIR line makes every curve circular; radius from T and the grades.
  ExpectConversion(kRasante, "rasante_circular.txt");
  // Circular with the radius given on one line and repeated on a later one.
  ExpectConversion(kRasante, "rasante_circular_radios.txt");
}

TEST_F(Inroads, VerticesWhereGradeLinesMeetOrNot) {
  struct Caso {
    const char* caso;
    std::vector<std::string> lineas;
    const char* esperado;
  } casos[] = {
      // Grades 0.02 and 0.0205 differ by less than 0.001: the curve and the line after
      // it give no vertex.
      {"parallel grades",
       {"LIN 0+000 100.000 0.020 0", "PAR 0+100 102.000 0.020 80", "LIN 0+180 103.640 0.0205 0",
        "LIN 0+300 106.100 0.0205 0"},
       "0.000\t100.000\t0.000\t0.000\t0.000\n300.000\t106.100\t0.000\t0.000\t0.000\n"},
      // The curve's grade line passes within 0.001 of the next line's point at 150: the
      // vertex is there, not at the lines' crossing (150.0135, 103.0003).
      {"points within 0.001",
       {"LIN 0+000 100.000 0.020 0", "PAR 0+100 102.000 0.020 40",
        "LIN 0+150.0005 103.0004 -0.010 0", "LIN 0+300 101.500405 -0.010 0"},
       "0.000\t100.000\t0.000\t0.000\t0.000\n150.000\t103.000\t1333.453\t20.000\t0.150\n"
       "300.000\t101.500\t0.000\t0.000\t0.000\n"},
      {"a curve begun on the last line",
       {"LIN 0+000 100 0.02 0", "PAR 0+100 102 0.02 80"},
       "0.000\t100.000\t0.000\t0.000\t0.000\n"},
      // A line of another word is no element of the report.
      {"a word that is no element",
       {"LIN 0+000 100 0.02 0", "PVI 0+050 101 0.02 0", "LIN 0+100 102 0.02 0"},
       "0.000\t100.000\t0.000\t0.000\t0.000\n100.000\t102.000\t0.000\t0.000\t0.000\n"},
      // An interior vertex without a curve, where the grade does not change.
      {"a straight vertex",
       {"LIN 0+000 100 0.02 0", "LIN 0+050 101 0.02 0", "LIN 0+100 102 0.02 0"},
       "0.000\t100.000\t0.000\t0.000\t0.000\n50.000\t101.000\t0.000\t0.000\t0.000\n"
       "100.000\t102.000\t0.000\t0.000\t0.000\n"},
  };
  for (const Caso& c : casos) {
    int resultado = 0;
    EXPECT_EQ(Convertir(kRasante, Lineas(c.lineas), &resultado), c.esperado) << c.caso;
    EXPECT_EQ(resultado, 1) << c.caso;
  }
}

TEST_F(Inroads, VerticalHeaders) {
  const std::string cuerpo = "LIN 0+000 100 0.02 0\nLIN 0+100 102 0.02 0\n";
  const std::string esperado =
      "0.000\t100.000\t0.000\t0.000\t0.000\n100.000\t102.000\t0.000\t0.000\t0.000\n";
  for (const char* cabecera : {
           "{ TYPE STATION ELEVATION SLOPE VC_LENGTH\n",
           "{x type Station eLeVaTiOn slope Vc_Length Radius\n",
           "{\tTYPE\tSTATION\tELEVATION\tSLOPE\tVC_LENGTH\n",
           "{ TYPE STATION ELEVATION SLOPE VC_LENGTH\n{ TYPE STATION ELEVATION SLOPE VC_LENGTH\n",
       }) {
    int resultado = 0;
    EXPECT_EQ(Convertir(kRasante, cabecera + cuerpo, &resultado), esperado) << cabecera;
    EXPECT_EQ(resultado, 1) << cabecera;
  }
  for (const char* cabecera : {
           "{ TYPE STATION ELEV SLOPE VC_LENGTH\n",
           "{ TYPE STATION ELEVATION SLOPE\n",
           "{TYPE STATION ELEVATION SLOPE VC_LENGTH\n",  // "{TYPE" is the first field
           "{ Profile report\n",
       })
    ExpectRefused(kRasante, cabecera + cuerpo);
  // A header further down that does not pass fails the import too.
  ExpectRefused(kRasante, "{ TYPE STATION ELEVATION SLOPE VC_LENGTH\n" + cuerpo + "{ END\n");
}

TEST_F(Inroads, VerticalRefusals) {
  for (const char* texto : {
           "", "* only a title\n",
           "LIN 0+000 100 0.02\n",                  // four fields
           "LIN Station Elevation Slope Length\n",  // no numbers
           "PAR 0+100 102 0.02 80\n",               // a curve on the last line
           "LIN 0+000 1e308 0.02 0\nPAR 0+100 1e308 1e308 80\nLIN 0+200 -1e308 -1e308 0\n"
           "LIN 0+300 0 0 0\n",  // heights that overflow
       })
    ExpectRefused(kRasante, texto);
}

TEST_F(Inroads, CrossSectionReport) {
  // A '*' before the station, codes with blanks before and inside them, an "N/A" height,
  // a code past 47 characters, kilometre stations, a column title and a lone station
  // passed over; axis points where a section crosses the axis between two points, and
  // none where a section starts right of the axis after one that ended left of it.
  ExpectConversion(kSecciones, "secciones.txt");
}

TEST_F(Inroads, CrossSectionRefusals) {
  for (const char* texto :
       {"", "* title\n", "Station Offset Elevation Code\n0+100 -5.0\n", "0+100 -5.0 N/A code\n"})
    ExpectRefused(kSecciones, texto);
}

}  // namespace
