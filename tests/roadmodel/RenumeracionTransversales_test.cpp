// Renumbering of the points of a cross-section file: the check on the first section and
// the rewrite that gives every section the codes 0 (axis), 1, 2 ... outward on each side, each
// line taking its code with its numbers as the file wrote them.
#include "roadmodel/RenumeracionTransversales.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/files.h"
#include "tests/roadmodel/transversales_fixture.h"
#include "tests/support/write_limit.h"

namespace {

using transversales_prueba::PruebaTransversales;
using transversales_prueba::Punto;

class Renumeracion : public PruebaTransversales {};

TEST_F(Renumeracion, OnlyTheFirstSectionDecidesWhetherAFileNeedsIt) {
  struct Caso {
    const char* nombre;
    const char* texto;
    int resultado;
  } casos[] = {
      {"distinct codes, later sections repeat",
       "100 -5 1 L1\n100 -2 1 L2\n100 0 1 EJE\n"
       "100 2 1 R1\n100 5 1 R2\n120 0 1 X\n120 5 1 X\n",
       0},
      {"no codes", "100 -5 1\n100 0 1\n100 5 1\n", 1},
      {"one point without a code", "100 -5 1 A\n100 0 1\n100 5 1 B\n", 1},
      {"a code twice on the right, case aside", "100 0 1 EJE\n100 2 1 r1\n100 5 1 R1\n", 1},
      {"the axis point is on the right", "100 -2 1 X\n100 0 1 X\n100 5 1 Y\n", 0},
      {"the axis point shares a right code", "100 -2 1 X\n100 0 1 Y\n100 5 1 Y\n", 1},
      {"the same codes on both sides",
       "100 -5 1 2\n100 -2 1 1\n100 0 1 0\n100 2 1 1\n"
       "100 5 1 2\n",
       0},
      {"a line with two numbers is no point", "100 -5 1 A\n100 0\n100 5 1 B\n", 0},
      {"the first section ends at another chainage", "100 0 1 0\n120 0 1\n100 5 1 0\n", 0},
      {"empty file", "", 0},
      {"first line without fields", "\n100 0 1\n", 0},
  };
  for (const Caso& c : casos) {
    WriteDeviceFile("\\s.tra", c.texto);
    EXPECT_EQ(SeccionesSinNumerar("\\s.tra"), c.resultado) << c.nombre;
  }
  EXPECT_EQ(SeccionesSinNumerar("\\no_existe.tra"), 0);
}

TEST_F(Renumeracion, AxisIndexAndRightCount) {
  struct Caso {
    std::initializer_list<double> desplazamientos;
    int eje;
    int derecha;
  } casos[] = {{{-7, -3.5, 0, 3.5, 7}, 2, 2},
               {{-5, 4, 8}, 3, 2},
               {{-1, 0.0089, 0.5}, 1, 2},
               {{-1, 0.009, 0.5}, 3, 2},
               {{}, 0, 0}};
  for (const Caso& c : casos) {
    CConjuntoTransversales seccion;
    for (double d : c.desplazamientos) seccion.vertices.Anadir(Punto(100, d, 1));
    EXPECT_EQ(IndiceEjeSeccion(seccion), c.eje);
    EXPECT_EQ(ContarPuntosDerecha(seccion), c.derecha);
  }
}

TEST_F(Renumeracion, SectionsWithAnAxisPointGetZeroAndCodesOutward) {
  const std::string original =
      "100 -7 10.1\n100 -3.5 10.2\n100 0 10.3\n100 3.5 10.2\n100 7 10.1\n"
      "120.5 -2 11\n120.5 0 11.1 EJE\n120.5 2 11 X\n120.5 4 12 X\n";
  WriteDeviceFile("\\obra\\s.tra", original);
  WriteDeviceFile("\\obra\\s.bin", std::string(16, '\0'));
  WriteDeviceFile("\\obra\\s.tmp", "an older copy");
  ASSERT_EQ(RenumerarPuntosSecciones("\\obra\\s.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\s.tra"),
            "100 -7 10.1 2\n"
            "100 -3.5 10.2 1\n"
            "100 0 10.3 0\n"
            "100 3.5 10.2 1\n"
            "100 7 10.1 2\n"
            "120.5 -2 11 1\n"
            "120.5 0 11.1 0\n"
            "120.5 2 11 1\n"
            "120.5 4 12 2\n");
  // The file as it was stays beside it; the index of the old file is gone.
  EXPECT_EQ(ReadDeviceFile("\\obra\\s.tmp"), original);
  EXPECT_FALSE(platform::FileExists("\\obra\\s.bin"));
  // Done once: the file no longer needs it and a second run changes nothing.
  EXPECT_EQ(SeccionesSinNumerar("\\obra\\s.tra"), 0);
  const std::string renumerado = ReadDeviceFile("\\obra\\s.tra");
  ASSERT_EQ(RenumerarPuntosSecciones("\\obra\\s.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\s.tra"), renumerado);
  EXPECT_EQ(ReadDeviceFile("\\obra\\s.tmp"), original);
}

TEST_F(Renumeracion, SectionsWithoutAnAxisPointAreNumberedOnEachSide) {
  WriteDeviceFile("\\s.tra", "100 -5 10\n100 4 10.5\n100 8 11\n200 -9 1\n200 -3 2\n");
  ASSERT_EQ(RenumerarPuntosSecciones("\\s.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\s.tra"),
            "100 -5 10 1\n"
            "100 4 10.5 1\n"
            "100 8 11 2\n"
            "200 -9 1 2\n"
            "200 -3 2 1\n");
}

TEST_F(Renumeracion, EveryPointIsWrittenExactlyOnce) {
  // A second point at offset exactly 0 is kept, numbered on the right; an axis point
  // just off 0 is written once, as "0"; a section written out of order is numbered
  // outward all the same; a chainage that comes back later joins its section.
  WriteDeviceFile("\\s.tra",
                  "100 -3 10 \n100 0 10.1\n100 0 10.2\n100 4 10.3\n"
                  "120 0.005 11\n120 3 11.5\n"
                  "140 3.5 12\n140 0 12.1\n140 7 12.2\n140 -3.5 12.3\n140 -7 12.4\n"
                  "100 6 10.4\n");
  ASSERT_EQ(RenumerarPuntosSecciones("\\s.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\s.tra"),
            "100 -3 10 1\n"
            "100 0 10.1 0\n"
            "100 0 10.2 1\n"
            "100 4 10.3 2\n"
            "100 6 10.4 3\n"
            "120 0.005 11 0\n"
            "120 3 11.5 1\n"
            "140 -7 12.4 2\n"
            "140 -3.5 12.3 1\n"
            "140 0 12.1 0\n"
            "140 3.5 12 1\n"
            "140 7 12.2 2\n");
  EXPECT_EQ(SeccionesSinNumerar("\\s.tra"), 0);
}

TEST_F(Renumeracion, AFailedRewriteLeavesTheFileAsItWas) {
  const std::string original = "100 -7 1\n100 0 1\n100 7 1\n";
  WriteDeviceFile("\\s.tra", original);
  {
    // Room for the copy but not for the rewritten file, whose lines take their codes.
    testsupport::ScopedWriteLimit limite(original.size() + 2);
    EXPECT_EQ(RenumerarPuntosSecciones("\\s.tra"), 0);
  }
  EXPECT_EQ(ReadDeviceFile("\\s.tra"), original);
  EXPECT_EQ(ReadDeviceFile("\\s.tmp"), original);

  // A file named like its own copy is refused.
  WriteDeviceFile("\\t.TMP", original);
  EXPECT_EQ(RenumerarPuntosSecciones("\\t.TMP"), 0);
  EXPECT_EQ(ReadDeviceFile("\\t.TMP"), original);
  // Nothing to do for a coded file: no copy is made.
  WriteDeviceFile("\\c.tra", "100 -7 1 1\n100 0 1 0\n");
  EXPECT_EQ(RenumerarPuntosSecciones("\\c.tra"), 1);
  EXPECT_FALSE(platform::FileExists("\\c.tmp"));
}

}  // namespace
