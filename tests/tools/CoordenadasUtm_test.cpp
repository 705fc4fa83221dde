// Three point tools at coordinates of a few million metres (a UTM grid) and on the same
// figures at the origin, against tests/fixtures/tools/coordenadas_utm.txt, whose values
// coordenadas_utm_ref.py computes in exact arithmetic (fractions and decimal): the area of a
// polygon of points, the crossings of a nearly north-south segment with a circle, and the
// points of one row of the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "planview/Polilinea.h"
#include "tests/support/build_paths.h"
#include "tools/GeometriaHerramientas.h"

namespace {

// The lines of the fixture of one kind, without the kind.
std::vector<std::string> LineasUtm(const char* clase) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/tools/coordenadas_utm.txt");
  std::vector<std::string> lineas;
  for (std::string l; std::getline(f, l);)
    if (l.rfind(std::string(clase) + " ", 0) == 0) lineas.push_back(l.substr(l.find(' ') + 1));
  EXPECT_GE(lineas.size(), 4u) << clase;
  return lineas;
}

// The tool shows the area with three decimals: a thousandth of the error it made at grid
// coordinates (several square millimetres) would still show.
TEST(CoordenadasUtm, TheAreaOfPointsKeepsItsSquareMillimetres) {
  for (const std::string& linea : LineasUtm("area")) {
    SCOPED_TRACE(linea.substr(0, 60));
    std::istringstream in(linea);
    std::string lugar;
    double area;
    int n;
    in >> lugar >> area >> n;
    CPolilinea figura(1, 255, 5);
    for (int i = 0; i < n; ++i) {
      double x, y;
      in >> x >> y;
      figura.Anadir(RegVertice(x, y, 0));
    }
    ASSERT_TRUE(in);
    figura.Anadir(*figura.ObtenerElemento(0));  // closed, as the area tool closes it
    EXPECT_NEAR(figura.CalcularArea(), area, 1e-5);
  }
}

// Every crossing of the segment is found, in the order met from point 1, where the
// quadratic of the segment puts it; one beyond point 2 is dropped.
TEST(CoordenadasUtm, ALineCrossingACircleKeepsBothCrossings) {
  for (const std::string& linea : LineasUtm("recta")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    std::string lugar;
    RegPunto3D p1{}, p2{}, c{}, e1{}, e2{};
    double r;
    int h1, h2;
    in >> lugar >> p1.X >> p1.Y >> p2.X >> p2.Y >> c.X >> c.Y >> r >> h1 >> e1.X >> e1.Y >> h2 >>
        e2.X >> e2.Y;
    ASSERT_TRUE(in);
    int hay1 = -1, hay2 = -1;
    RegPunto3D s1{}, s2{};
    IntersectarRectaCirculo(p1, p2, c, r, &hay1, &s1, &hay2, &s2);
    EXPECT_EQ(hay1, h1);
    EXPECT_EQ(hay2, h2);
    if (hay1 && h1) {
      EXPECT_NEAR(s1.X, e1.X, 1e-6);
      EXPECT_NEAR(s1.Y, e1.Y, 1e-6);
    }
    if (hay2 && h2) {
      EXPECT_NEAR(s2.X, e2.X, 1e-6);
      EXPECT_NEAR(s2.Y, e2.Y, 1e-6);
    }
  }
}

// A row that is a whole number of cells long ends at its end point; one that is not ends
// at its last whole cell. Two rows, so that the second (moved north) shows the same.
TEST(CoordenadasUtm, EveryRowOfTheGridEndsAtItsLastWholeCell) {
  for (const std::string& linea : LineasUtm("malla")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    std::string lugar;
    ParametrosMalla m{};
    int n;
    RegPunto3D ultimo{};
    in >> lugar >> m.inicio.X >> m.inicio.Y >> m.fin.X >> m.fin.Y >> m.anchoCelda >> n >>
        ultimo.X >> ultimo.Y;
    ASSERT_TRUE(in);
    m.filas = 2;
    m.altoCelda = 5;
    CVectorBloques<RegPunto3D> sinContorno(128);
    CVectorBloques<RegPunto> puntos(128);
    EXPECT_EQ(GenerarMalla(m, sinContorno, 1, "", &puntos), 2 * n);
    if (puntos.ObtenerNumElementos() != 2 * n) continue;
    for (int fila = 0; fila < 2; ++fila) {
      const RegPunto* primero = puntos.ObtenerElemento(fila * n);
      const RegPunto* fin = puntos.ObtenerElemento(fila * n + n - 1);
      EXPECT_NEAR(primero->x, m.inicio.X, 1e-6) << fila;
      EXPECT_NEAR(primero->y, m.inicio.Y + 5 * fila, 1e-6) << fila;
      EXPECT_NEAR(fin->x, ultimo.X, 1e-6) << fila;
      EXPECT_NEAR(fin->y, ultimo.Y + 5 * fila, 1e-6) << fila;
    }
  }
}

}  // namespace
