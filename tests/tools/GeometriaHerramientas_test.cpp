// The point tools' and calculation screens' geometry against tests/fixtures/tools/geometria.txt
// (geometria_ref.py: complex rotation, the quadratic of the segment, grids built by plain
// loops with OGR for the contour, a forward-modelled resection, the traverse leg with
// mpmath), and the worked cases of the tools.
#include "tools/GeometriaHerramientas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace {

// Returns the records of one kind from the fixture, with the leading word and its space cut off so
// that a test can stream the numbers at once. The space belongs to the prefix compared, so a kind
// whose word merely begins with clase is not taken. An empty result is reported as a failure,
// because the loops over it would otherwise pass without checking anything.
std::vector<std::string> Lineas(const char* clase) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/tools/geometria.txt");
  std::vector<std::string> lineas;
  for (std::string l; std::getline(f, l);)
    if (l.rfind(std::string(clase) + " ", 0) == 0)
      lineas.push_back(l.substr(std::strlen(clase) + 1));
  EXPECT_FALSE(lineas.empty()) << clase;
  return lineas;
}

TEST(GirarPunto, TurnsClockwiseAboutTheOriginAndLeavesTheHeight) {
  for (const std::string& linea : Lineas("giro")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    RegPunto3D origen{}, p{}, esperado{};
    double angulo;
    in >> origen.X >> origen.Y >> angulo >> p.X >> p.Y >> esperado.X >> esperado.Y;
    // Given a value different from the point's own, so that a turn which mixed the origin's height
    // into the result would show up.
    origen.Z = 50;  // the origin's height plays no part
    p.Z = -7.25;
    GirarPunto(origen, angulo, &p);
    EXPECT_NEAR(p.X, esperado.X, 1e-9);
    EXPECT_NEAR(p.Y, esperado.Y, 1e-9);
    // Compared exactly, unlike X and Y: the height has to be left alone, not recomputed to nearly
    // the same value.
    EXPECT_EQ(p.Z, -7.25);
  }
}

TEST(TrasladarPunto, ShiftsAllThreeButKeepsAnUnsetHeightUnset) {
  // The second point carries the no-value mark as its height. Adding the shift of 2 to it would
  // give a number that no longer equals the mark and would pass for a real height.
  RegPunto3D p{100, 200, 10}, sinCota{1, 2, COORDENADA_SIN_VALOR};
  const RegPunto3D d{10, -10, 2};
  TrasladarPunto(d, &p);
  TrasladarPunto(d, &sinCota);
  EXPECT_DOUBLE_EQ(p.X, 110);
  EXPECT_DOUBLE_EQ(p.Y, 190);
  EXPECT_DOUBLE_EQ(p.Z, 12);
  EXPECT_DOUBLE_EQ(sinCota.X, 11);
  EXPECT_DOUBLE_EQ(sinCota.Y, -8);
  EXPECT_EQ(sinCota.Z, COORDENADA_SIN_VALOR);
}

TEST(IntersectarRectaCirculo, AgreesWithTheQuadraticOfTheSegment) {
  for (const std::string& linea : Lineas("recta")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    RegPunto3D p1{}, p2{}, c{}, e1{}, e2{};
    double r;
    int h1, h2;
    in >> p1.X >> p1.Y >> p2.X >> p2.Y >> c.X >> c.Y >> r >> h1 >> e1.X >> e1.Y >> h2 >> e2.X >>
        e2.Y;
    // The ends get heights although the solution is expected at height 0: the function works in
    // plan, and the heights along the line are put in elsewhere, as the 102.000 and 108.000 of the
    // intersection screen's test show.
    p1.Z = 100;
    p2.Z = 110;
    // Neither start value can be mistaken for a result: -1 is not a flag the reference uses, and 9
    // marks an output point that has not been touched.
    int hay1 = -1, hay2 = -1;
    RegPunto3D s1{9, 9, 9}, s2{9, 9, 9};
    IntersectarRectaCirculo(p1, p2, c, r, &hay1, &s1, &hay2, &s2);
    EXPECT_EQ(hay1, h1);
    EXPECT_EQ(hay2, h2);
    // The record has the coordinate columns for both solutions even where a flag is 0, so the
    // values read for an absent one are only skipped here.
    if (h1) {
      EXPECT_NEAR(s1.X, e1.X, 1e-7);
      EXPECT_NEAR(s1.Y, e1.Y, 1e-7);
      EXPECT_EQ(s1.Z, 0.0);
    } else {
      EXPECT_EQ(s1.X, 9.0);  // an absent solution is not written
    }
    if (h2) {
      EXPECT_NEAR(s2.X, e2.X, 1e-7);
      EXPECT_NEAR(s2.Y, e2.Y, 1e-7);
    }
  }
}

TEST(IntersectarRectaCirculo, DegenerateFiguresGiveNoSolution) {
  struct Caso {
    RegPunto3D p1, p2, c;
    double r;
  } casos[] = {
      {{5, 5, 0}, {5, 5, 0}, {5, 8, 0}, 3},  // coincident ends
  };
  for (const Caso& caso : casos) {
    // Both flags start at 1, so the sum of 0 is reached only if the function clears them itself
    // when the two ends coincide and there is no direction to work with.
    int hay1 = 1, hay2 = 1;
    RegPunto3D s1{}, s2{};
    IntersectarRectaCirculo(caso.p1, caso.p2, caso.c, caso.r, &hay1, &s1, &hay2, &s2);
    EXPECT_EQ(hay1 + hay2, 0);
  }
  // A tangent line: both solutions at the touching point (the acos near 1 leaves them a
  // few hundredths of a micrometre apart).
  int hay1 = 0, hay2 = 0;
  RegPunto3D s1{}, s2{};
  // The centre is 2 above the line and the radius is 2, so the circle touches at the foot of the
  // perpendicular, (5, 0). The check of the flags is fatal, since without both solutions the
  // coordinates below would say nothing.
  IntersectarRectaCirculo({0, 0, 0}, {10, 0, 0}, {5, 2, 0}, 2, &hay1, &s1, &hay2, &s2);
  ASSERT_EQ(hay1 + hay2, 2);
  EXPECT_NEAR(s1.X, 5, 1e-6);
  EXPECT_NEAR(s2.X, 5, 1e-6);
  EXPECT_NEAR(s1.Y, 0, 1e-9);
}

// The line (0, 0)-(10, 0) against circles that touch it or are centred on its point 1,
// worked by hand: a circle of radius r about (5, +-r) touches it at (5, 0); one about
// point 1 crosses the line at (-r, 0), beyond point 1, and (r, 0) on the segment. A
// circle a tenth of a millimetre clear of the line misses it.
TEST(IntersectarRectaCirculo, TangentsAndACentreOnPointOne) {
  // A row gives the centre, the radius, the two flags and the expected X of both solutions; an X
  // beside a flag of 0 is only a filler and is not compared. Radius 12 about point 1 crosses at
  // -12 and 12, both off the 0 to 10 segment, so neither solution exists although the infinite
  // line is cut twice.
  const struct {
    RegPunto3D c;
    double r;
    int hay1, hay2;
    double x1, x2;
  } casos[] = {
      {{5, 3, 0}, 3, 1, 1, 5, 5},     {{5, -3, 0}, 3, 1, 1, 5, 5},
      {{5, 0.7, 0}, 0.7, 1, 1, 5, 5}, {{5, 1234.5678, 0}, 1234.5678, 1, 1, 5, 5},
      {{0, 0, 0}, 3, 0, 1, 0, 3},     {{0, 0, 0}, 4, 0, 1, 0, 4},
      {{0, 0, 0}, 12, 0, 0, 0, 0},    {{5, 3.0001, 0}, 3, 0, 0, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << "centre " << c.c.X << " " << c.c.Y << " r " << c.r);
    int hay1 = -1, hay2 = -1;
    RegPunto3D s1{9, 9, 9}, s2{9, 9, 9};
    IntersectarRectaCirculo({0, 0, 0}, {10, 0, 0}, c.c, c.r, &hay1, &s1, &hay2, &s2);
    EXPECT_EQ(hay1, c.hay1);
    EXPECT_EQ(hay2, c.hay2);
    if (c.hay1) {
      EXPECT_NEAR(s1.X, c.x1, 1e-4);  // a tangent's point is found to the square root of rounding
      EXPECT_NEAR(s1.Y, 0, 1e-9);
    }
    if (c.hay2) {
      EXPECT_NEAR(s2.X, c.x2, 1e-4);
      EXPECT_NEAR(s2.Y, 0, 1e-9);
    }
  }
}

TEST(PuntoEnTramoRecta, LineAndBoxTolerances) {
  // In the fifth row the slope is 9 / 0.0005 = 18000, so at X 3.0003 the line is at Y 5.4, far
  // from the point's 4; it counts only because its X is within 0.001. In the last row X is 0.0011
  // from point 1's, which is too much.
  struct Caso {
    RegPunto3D p1, p2, c;
    int esperado;
  } casos[] = {
      {{0, 0, 0}, {10, 0, 0}, {10.00009, 0, 0}, 1},  // inside the 0.0001 margin
      {{0, 0, 0}, {10, 0, 0}, {10.0002, 0, 0}, 0},   // beyond it
      {{0, 0, 0}, {10, 0, 0}, {5, 0.00009, 0}, 1},   // on the line within 0.0001
      {{0, 0, 0}, {10, 0, 0}, {5, 0.0002, 0}, 0},
      {{3, 0, 0},
       {3.0005, 9, 0},
       {3.0003, 4, 0},
       1},  // north-south: X within 0.001, off the equation
      {{3, 0, 0}, {3.0005, 9, 0}, {3.0011, 4, 0}, 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(PuntoEnTramoRecta(caso.p1, caso.p2, caso.c), caso.esperado);
}

TEST(GenerarMalla, AgreesWithRowsBuiltByPlainLoops) {
  for (const std::string& linea : Lineas("malla")) {
    // Cut to 120 characters because a record also holds all the expected grid points and would
    // flood the failure message.
    SCOPED_TRACE(linea.substr(0, 120));
    std::istringstream in(linea);
    ParametrosMalla m{};
    int ncontorno;
    in >> m.inicio.X >> m.inicio.Y >> m.inicio.Z >> m.fin.X >> m.fin.Y >> m.fin.Z >> m.filas >>
        m.anchoCelda >> m.altoCelda >> m.tresbolillos >> ncontorno;
    CVectorBloques<RegPunto3D> contorno(128);
    // The contour's vertices are plan positions and keep height 0. With a count of 0 the vector
    // stays empty, which means a grid that no outline limits.
    for (int i = 0; i < ncontorno; ++i) {
      RegPunto3D c{};
      in >> c.X >> c.Y;
      contorno.Anadir(c);
    }
    // A word stands between the contour and the expected points; it is read only to move the
    // stream past it.
    std::string separador;
    int n;
    in >> separador >> n;
    CVectorBloques<RegPunto> puntos(128);
    // The return value has to equal the number of points appended. Both checks are fatal because
    // the loop below indexes up to n. The 41 is the number given to the first point, so the names
    // run 41, 42, 43 in the order of generation.
    ASSERT_EQ(GenerarMalla(m, contorno, 41, "MALLA", &puntos), n);
    ASSERT_EQ(puntos.ObtenerNumElementos(), n);
    for (int i = 0; i < n; ++i) {
      RegPunto3D e{};
      in >> e.X >> e.Y >> e.Z;
      const RegPunto* p = puntos.ObtenerElemento(i);
      EXPECT_NEAR(p->x, e.X, 1e-9) << i;
      EXPECT_NEAR(p->y, e.Y, 1e-9) << i;
      EXPECT_NEAR(p->z, e.Z, 1e-9) << i;
      EXPECT_EQ(std::string(p->nombre), std::to_string(41 + i));
      EXPECT_STREQ(p->codigo, "MALLA");
      EXPECT_STREQ(p->descripcion, "");
    }
  }
}

TEST(GenerarMalla, StopsAtTheCapAndRefusesEndsThatDoNotMakeALine) {
  CVectorBloques<RegPunto3D> sinContorno(128);
  CVectorBloques<RegPunto> puntos(128);
  // Fifty rows of a 1000 long base line with cells of 1 would need around 50 000 points, so the
  // cap is what ends the generation.
  ParametrosMalla grande{{0, 0, 0}, {1000, 0, 0}, 50, 1, 1, 0};
  EXPECT_EQ(GenerarMalla(grande, sinContorno, 1, "", &puntos), MAXIMO_PUNTOS_MALLA);
  EXPECT_EQ(puntos.ObtenerNumElementos(), MAXIMO_PUNTOS_MALLA);
  // Numbering starts at 1, so the last name is also the count: it ties the cap to 2000 and shows
  // that no number was skipped.
  EXPECT_STREQ(puntos.ObtenerElemento(MAXIMO_PUNTOS_MALLA - 1)->nombre, "2000");

  // The first row differs only in height, which does not make a base line in plan. The others
  // spoil one thing at a time, so that a refusal can be traced to its cause.
  const ParametrosMalla malas[] = {
      {{5, 5, 0}, {5, 5, 9}, 2, 1, 1, 0},                       // coincident in plan
      {{COORDENADA_SIN_VALOR, 0, 0}, {NAN, 0, 0}, 2, 1, 1, 0},  // unset end
      {{0, 0, 0}, {10, 0, 0}, 0, 1, 1, 0},                      // no row
      {{0, 0, 0}, {10, 0, 0}, 2, 0, 1, 0},                      // no cell
      {{0, 0, 0}, {10, 0, 0}, 2, 1, -1, 0},
  };
  // The validity check and the generator are asked about the same grid, so they cannot drift
  // apart: what the first refuses, the second must answer with 0 and an untouched vector.
  for (const ParametrosMalla& m : malas) {
    CVectorBloques<RegPunto> vacia(128);
    EXPECT_EQ(MallaValida(m), 0);
    EXPECT_EQ(GenerarMalla(m, sinContorno, 1, "", &vacia), 0);
    EXPECT_EQ(vacia.ObtenerNumElementos(), 0);
  }
}

TEST(GenerarMalla, AnEndWithoutHeightGivesPointsWithoutHeight) {
  // The heights along the base line are unknown when an end has none: no point takes a
  // height interpolated through the no-value mark.
  CVectorBloques<RegPunto3D> sinContorno(128);
  // The height is absent at the far end in one grid and at the start in the other, with both
  // values of tresbolillos, so neither end nor row pattern escapes the rule.
  const ParametrosMalla mallas[] = {
      {{0, 0, 100}, {10, 0, COORDENADA_SIN_VALOR}, 2, 5, 4, 1},
      {{0, 0, COORDENADA_SIN_VALOR}, {10, 0, 110}, 2, 5, 4, 0},
  };
  for (const ParametrosMalla& m : mallas) {
    CVectorBloques<RegPunto> puntos(128);
    // A fatal lower bound, so that the loop over the heights cannot pass on an empty or nearly
    // empty grid.
    ASSERT_GT(GenerarMalla(m, sinContorno, 1, "", &puntos), 2);
    for (int i = 0; i < puntos.ObtenerNumElementos(); ++i)
      EXPECT_EQ(puntos.ObtenerElemento(i)->z, COORDENADA_SIN_VALOR) << i;
    // Half way along the line, plain interpolation in the first grid would give (100 - 99999999) /
    // 2 = -49999949.5, which is no longer the mark and would be taken for a height.
    EXPECT_EQ(PuntoAvanzado(m.inicio, m.fin, 5).Z, COORDENADA_SIN_VALOR);
  }
}

TEST(CalcularBiseccionInversa, GivesTheForwardModelledStationBack) {
  for (const std::string& linea : Lineas("biseccion")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    double hi;
    ObservacionBase a{}, b{};
    int hay;
    ResultadoBiseccion esperado{};
    in >> hi;
    // The two observations follow one another in the record with the same eight columns, so one
    // loop reads both; their order decides which base is passed first.
    for (ObservacionBase* o : {&a, &b})
      in >> o->base.X >> o->base.Y >> o->base.Z >> o->factorEscala >> o->distancia >> o->hz >>
          o->cenital >> o->alturaPrisma;
    // The record has one instrument height for both, because the two bases are sighted from the
    // same set-up.
    a.alturaInstrumento = b.alturaInstrumento = hi;
    in >> hay >> esperado.estacion.X >> esperado.estacion.Y >> esperado.estacion.Z >>
        esperado.correccion;
    // Seeded with -1 so that the case without a solution can show that the result was left as the
    // caller passed it.
    ResultadoBiseccion r{{-1, -1, -1}, -1, -1};
    ASSERT_EQ(CalcularBiseccionInversa(a, b, &r), hay);
    if (!hay) {
      EXPECT_EQ(r.estacion.X, -1.0);  // nothing written
      continue;
    }
    EXPECT_NEAR(r.estacion.X, esperado.estacion.X, 1e-7);
    EXPECT_NEAR(r.estacion.Y, esperado.estacion.Y, 1e-7);
    // The height is held to 1e-5, a hundred times looser than the plan position.
    EXPECT_NEAR(r.estacion.Z, esperado.estacion.Z, 1e-5);
    EXPECT_NEAR(r.correccion, esperado.correccion, 1e-7);
    // Exactly 1 for the solved records, whatever scale factors the two bases were read with.
    EXPECT_EQ(r.escala, 1.0);
  }
}

TEST(CalcularBiseccionInversa, CoincidentBasesGiveNoStation) {
  // Both sights go to one base point but at distances 50 and 60. Without a length between the
  // bases there is no triangle to solve, so the answer must be 0 and not a division by that zero
  // length.
  ObservacionBase a{{10, 10, 0}, 1, 50, 0, 100, 0, 1.5}, b = a;
  b.distancia = 60;
  ResultadoBiseccion r{};
  EXPECT_EQ(CalcularBiseccionInversa(a, b, &r), 0);
}

TEST(ComprobarTramoPoligonal, MeansDiscrepanciesAndThePoint) {
  for (const std::string& linea : Lineas("tramo")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    TramoPoligonal t{};
    RegPunto3D base{}, punto{};
    // Expected results, in the order in which they are compared below; the base coordinates and k
    // come before them in the record and are inputs.
    double k, dm, ed, hm, eh, ch;
    in >> t.distanciaIda >> t.distanciaVuelta >> t.desnivelIda >> t.desnivelVuelta >> t.hzIda >>
        t.hzVuelta >> t.correccion >> base.X >> base.Y >> base.Z >> k >> dm >> ed >> hm >> eh >>
        ch >> punto.X >> punto.Y >> punto.Z;
    ComprobacionTramo r{};
    ComprobarTramoPoligonal(t, base, k, &r);
    EXPECT_NEAR(r.distanciaMedia, dm, 1e-9);
    EXPECT_NEAR(r.errorDistancia, ed, 1e-9);
    EXPECT_NEAR(r.desnivelMedio, hm, 1e-9);
    EXPECT_NEAR(r.errorDesnivel, eh, 1e-9);
    EXPECT_NEAR(r.chequeoAngular, ch, 1e-8);
    EXPECT_NEAR(r.punto.X, punto.X, 1e-8);
    EXPECT_NEAR(r.punto.Y, punto.Y, 1e-8);
    EXPECT_NEAR(r.punto.Z, punto.Z, 1e-9);
  }
}

TEST(CalcularDistanciaPuntos, DistanceAzimuthDifferenceAndGrade) {
  // The difference is the first height minus the second, while the grade is positive when the
  // second point is higher: 10 - 12 = -2, but 2 / 100 = 0.02. For (-30, -40) the distance is 50
  // and the azimuth, clockwise from north, is 216.87 degrees or 240.97 gons. With equal plan
  // positions the azimuth is 0 and the grade stays finite: 20000 is 2 / 0.0001.
  struct Caso {
    RegPunto3D a, b;
    double distancia, azimut, diferencia, pendiente;
  } casos[] = {
      {{0, 0, 10}, {0, 100, 12}, 100, 0, -2, 0.02},  // 2 m higher at 100 m
      {{0, 0, 10}, {-30, -40, 5}, 50, 240.966553, 5, -0.1},
      {{7, 7, 1}, {7, 7, 3}, 0, 0, -2, 20000},  // same plan position
  };
  for (const Caso& c : casos) {
    const DistanciaPuntos d = CalcularDistanciaPuntos(c.a, c.b);
    EXPECT_NEAR(d.distancia, c.distancia, 1e-9);
    EXPECT_NEAR(d.azimut, c.azimut, 1e-6);
    EXPECT_NEAR(d.diferencia, c.diferencia, 1e-12);
    EXPECT_NEAR(d.pendiente, c.pendiente, 1e-9);
  }
}

TEST(DiferenciaOrientacion, TheShortWayRoundAcrossZero) {
  // The plain difference is 399.998, and 400 - 399.998 leaves 0.002. The swapped call gives the
  // same, so the result has no sign; half a circle, 200, is the largest it can be.
  EXPECT_NEAR(DiferenciaOrientacion(0.001, 399.999), 0.002, 1e-9);
  EXPECT_NEAR(DiferenciaOrientacion(399.999, 0.001), 0.002, 1e-9);
  EXPECT_NEAR(DiferenciaOrientacion(150, 100), 50, 1e-9);
  EXPECT_NEAR(DiferenciaOrientacion(0, 200), 200, 1e-9);
}

TEST(ValorMilimetrico, RoundsAsShownAndDropsTheSignOfZero) {
  EXPECT_EQ(ValorMilimetrico(100.12345), 100.123);
  // Just past the half millimetre, so a negative value goes away from zero to -2.001 rather than
  // being cut to -2.000.
  EXPECT_EQ(ValorMilimetrico(-2.0005001), -2.001);
  // A comparison with 0 cannot tell -0.0 from 0.0, so the sign bit is read directly; a negative
  // zero would print as "-0.000".
  EXPECT_FALSE(std::signbit(ValorMilimetrico(-0.0004)));
  EXPECT_FALSE(std::signbit(ValorMilimetrico(-1e-15)));
}

}  // namespace
