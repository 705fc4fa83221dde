// Plane geometry: safe division, interpolation, lines and their crossings, angles in
// radians, the circle through three points, boxes, areas, arc lengths and the
// point-in-polygon test. Expected values are worked out by hand from the geometry of
// each figure, the circles in exact fractions by a script.
#include "core/GeometriaPlana.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "tests/support/build_paths.h"

namespace {

constexpr double PI = std::numbers::pi;

RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

// A polyline vertex as the drawing code keeps it.
struct Vertice {
  double X, Y, Z;
  double curvatura;
  int marca;
};

TEST(Numeros, SafeDivisionAndInterpolation) {
  EXPECT_EQ(DividirSeguro(1, 0), 10000);
  EXPECT_EQ(DividirSeguro(1, -0.00005), 10000);  // the stand-in is always positive
  EXPECT_EQ(DividirSeguro(1, -0.0001), -10000);  // 0.0001 itself divides
  EXPECT_EQ(DividirSeguro(6, 3), 2);
  EXPECT_EQ(Interpolar(0, 10, 100, 110, 2.5), 102.5);
  EXPECT_EQ(Interpolar(5, 5, 1, 3, 9), 2);
  EXPECT_EQ(Interpolar(0, 10, 100, 110, -5), 95);  // also outside the range
  double menor, mayor;
  OrdenarValores(3, -2, &menor, &mayor);
  EXPECT_EQ(menor, -2);
  EXPECT_EQ(mayor, 3);
  OrdenarValoresCaja(1, 4, &menor, &mayor);
  EXPECT_EQ(menor, 1);
  EXPECT_EQ(mayor, 4);
  EXPECT_EQ(ValorEntre(5, 1.0, 1, 0), 1);
  EXPECT_EQ(ValorEntre(5, 0.99, 1, 0.01), 1);
  EXPECT_EQ(ValorEntre(5, 0.98, 1, 0.01), 0);
  EXPECT_EQ(ValorEntre(1, 5.01, 5, 0.001), 0);
  double a = 1, b = 2;
  EXPECT_EQ(CompararDobles(&a, &b), -1);
  EXPECT_EQ(CompararDobles(&b, &a), 1);
  EXPECT_EQ(CompararDobles(&a, &a), 0);
}

TEST(Numeros, PointOperations) {
  EXPECT_EQ(PuntosIguales(P(1, 2, 3), P(1.00009, 1.99991, 3.00009)), 1);
  EXPECT_EQ(PuntosIguales(P(1, 2, 3), P(1, 2, 3.0001)), 0);  // Z counts too
  RegPunto3D a = P(1, 2, 3);
  SumarPunto(&a, P(10, 20, 30));
  EXPECT_EQ(a.X, 11);
  EXPECT_EQ(a.Y, 22);
  EXPECT_EQ(a.Z, 33);
  RestarPunto(&a, P(1, 2, 3));
  EXPECT_EQ(a.Z, 30);
  RegPunto3D n;
  PuntoDesplazadoNorte(P(4, 5, 6), &n, -2.5);
  EXPECT_EQ(n.X, 4);
  EXPECT_EQ(n.Y, 2.5);
  EXPECT_EQ(n.Z, 6);
  CopiarPunto(&n, P(7, 8, 9));
  EXPECT_EQ(n.Y, 8);
  AsignarCoordenadas(&n, -1, -2, -3);
  EXPECT_EQ(n.Z, -3);
  RegPunto3D r;
  ProductoVectorial(&r, P(1, 0, 0), P(0, 1, 0));
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Y, 0);
  EXPECT_EQ(r.Z, 1);
  ProductoVectorial(&r, P(2, 3, 4), P(5, 6, 7));
  EXPECT_EQ(r.X, 3 * 7 - 4 * 6);
  EXPECT_EQ(r.Y, 4 * 5 - 2 * 7);
  EXPECT_EQ(r.Z, 2 * 6 - 3 * 5);
}

TEST(Rectas, SlopesAndPointsOnLines) {
  double m, c;
  RectaPorDosPuntos(P(1, 3), P(3, 7), &m, &c);  // y = 2x + 1
  EXPECT_EQ(m, 2);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(PendienteRecta(P(0, 0), P(0, 10)), 100000);  // north-south: dY / 0.0001
  EXPECT_EQ(PendientePerpendicular(P(1, 3), P(3, 7)), -0.5);
  EXPECT_EQ(PendientePerpendicular(P(0, 1), P(5, 1)), 1e8);   // level, eastwards
  EXPECT_EQ(PendientePerpendicular(P(5, 1), P(0, 1)), -1e8);  // level, westwards
  EXPECT_NEAR(TangenteSegura(PI / 4), 1, 1e-12);
  EXPECT_NEAR(TangenteSegura(PI / 2), 1 / 0.0001, 1e-6);

  EXPECT_EQ(PuntoEnRecta(P(0, 0), P(0.0005, 10), P(0.0009, 3)), 1);  // taken as north-south
  EXPECT_EQ(PuntoEnRecta(P(0, 0), P(0.0005, 10), P(0.0011, 3)), 0);
  EXPECT_EQ(PuntoEnRecta(P(1, 3), P(3, 7), P(10, 21.00009)), 1);
  EXPECT_EQ(PuntoEnRecta(P(1, 3), P(3, 7), P(10, 21.0002)), 0);
  EXPECT_EQ(PuntoEnRectaTolerancia(P(1, 3), P(3, 7), P(10, 21.0002), 0.001), 1);
  EXPECT_EQ(PuntoEnSegmento(P(1, 3), P(3, 7), P(2, 5)), 1);
  EXPECT_EQ(PuntoEnSegmento(P(1, 3), P(3, 7), P(3.00005, 7.0001)), 1);  // end, within 0.1 mm
  EXPECT_EQ(PuntoEnSegmento(P(1, 3), P(3, 7), P(4, 9)), 0);             // on the line, beyond
  EXPECT_EQ(PuntoEnSegmentoTolerancia(P(1, 3), P(3, 7), P(3.05, 7.1), 0.2), 1);
  EXPECT_EQ(PuntoEnSegmentoTolerancia(P(1, 3), P(3, 7), P(3.05, 7.1), 0.01), 0);
  EXPECT_EQ(SegmentoContienePunto(P(2, 5), 0.001, P(1, 3), P(3, 7)), 1);
  EXPECT_EQ(PuntosCercanos(P(1, 1), P(1.009, 0.991), 0.01), 1);
  EXPECT_EQ(PuntosCercanos(P(1, 1), P(1.011, 1), 0.01), 0);
}

struct CasoCruce {
  RegPunto3D a, b, c, d;
  int seg1, seg2;
  int resultado;
  double x, y;
};

TEST(Rectas, Intersections) {
  const CasoCruce casos[] = {
      // A north-south segment is crossed exactly where it stands, not 0.05 mm east of it.
      {P(0, 0), P(10, 0), P(5, -5), P(5, 5), 1, 1, 1, 5, 0},
      {P(0, 0), P(10, 0), P(20, -5), P(20, 5), 1, 0, 0, 0, 0},
      {P(0, 0), P(10, 0), P(20, -5), P(20, 5), 0, 0, 1, 20, 0},
      {P(0, 0), P(10, 0), P(20, -5), P(20, 5), 0, 1, 1, 20, 0},
      {P(5, -5), P(5, 5), P(0, 1), P(10, 6), 1, 1, 1, 5, 3.5},
      // Almost north-south: the line itself, not a slope of 10 / 0.0001.
      {P(0, 0), P(0.00005, 10), P(-5, 3), P(5, 3), 0, 0, 1, 0.000015, 3},
      {P(0, 0), P(10, 10), P(0, 10), P(10, 0), 1, 1, 1, 5, 5},
      {P(0, 0, 7), P(10, 10, 8), P(0, 10, 9), P(10, 0, 1), 1, 1, 1, 5, 5},  // Z ignored
      {P(0, 0), P(4, 4), P(0, 10), P(10, 0), 1, 0, 0, 0, 0},                // beyond a-b
      {P(0, 0), P(4, 4), P(0, 10), P(10, 0), 0, 1, 1, 5, 5},
      // Parallel: no crossing; two north-south lines of different lengths are parallel.
      {P(0, 0), P(10, 5), P(0, 1), P(4, 3), 0, 0, 0, 0, 0},
      {P(0, 0), P(0, 10), P(3, 0), P(3, 4), 0, 0, 0, 0, 0},
      {P(0, 0), P(0.00002, 10), P(3, 0), P(3, -40), 0, 0, 0, 0, 0},
      // Shared end points are the answer, even for parallel and overlapping lines.
      {P(0, 0), P(10, 5), P(10, 5), P(20, 10), 1, 1, 1, 10, 5},
      {P(0, 0, 3), P(0, 10, 3), P(0, 0, 8), P(0, -7, 1), 1, 1, 1, 0, 0},
  };
  for (const CasoCruce& k : casos) {
    SCOPED_TRACE(::testing::Message() << "(" << k.a.X << "," << k.a.Y << ")-(" << k.b.X << ","
                                      << k.b.Y << ") x (" << k.c.X << "," << k.c.Y << ")-(" << k.d.X
                                      << "," << k.d.Y << ") " << k.seg1 << k.seg2);
    RegPunto3D r{-1, -1, -1};
    ASSERT_EQ(IntersectarRectas(k.a, k.b, k.c, k.d, k.seg1, k.seg2, &r), k.resultado);
    if (k.resultado) {
      EXPECT_NEAR(r.X, k.x, 1e-12);
      EXPECT_NEAR(r.Y, k.y, 1e-12);
      EXPECT_EQ(r.Z, 0);
    } else {
      EXPECT_EQ(r.X, -1);  // untouched
    }
  }
  RegPunto3D r;
  ASSERT_EQ(IntersectarRectasPendiente(P(5, 100), P(5, 200), P(0, 0), P(1, 2), &r), 1);
  EXPECT_EQ(r.X, 5);
  EXPECT_EQ(r.Y, 10);
  EXPECT_EQ(IntersectarRectasPendiente(P(0, 0), P(1, 1), P(0, 1), P(1, 2.00005), &r), 0);
  // A line of two coincident points is the level line through them.
  ASSERT_EQ(IntersectarRectasPendiente(P(2, 3), P(2, 3), P(0, 0), P(1, 1), &r), 1);
  EXPECT_NEAR(r.X, 3, 1e-12);
  EXPECT_NEAR(r.Y, 3, 1e-12);
}

TEST(Angulos, RadiansAndGons) {
  EXPECT_NEAR(AzimutRadianes(P(0, 0), P(1, 0)), PI / 2, 1e-15);
  EXPECT_NEAR(AzimutRadianes(P(0, 0), P(-1, 0)), 3 * PI / 2, 1e-15);
  EXPECT_NEAR(AzimutRadianes(P(0, 0), P(0, -1)), PI, 1e-15);
  EXPECT_NEAR(AzimutRadianes(P(0, 0), P(-1, 1)), 7 * PI / 4, 1e-15);
  EXPECT_NEAR(DiferenciaAngulosRadianes(0.1, 6.2), 0.1 + 2 * PI - 6.2, 1e-12);
  EXPECT_NEAR(DiferenciaAngulosRadianes(6.2, 0.1), 6.2 - 0.1 - 2 * PI, 1e-12);
  EXPECT_NEAR(DiferenciaAngulosRadianes(2.0, 1.5), 0.5, 1e-12);
  EXPECT_NEAR(DiferenciaAngulosRadianes(-0.2, 0.3), -0.5, 1e-12);
  EXPECT_EQ(AngulosIguales(0.0005, 399.9995, 0.001), 1);
  EXPECT_EQ(AngulosIguales(10, 12, 1), 0);
  EXPECT_EQ(AngulosIguales(12, 10, 2), 1);
  EXPECT_EQ(AngulosIguales(399.5, 0.4, 1), 1);
}

TEST(Angulos, ArcsInRadians) {
  EXPECT_NEAR(BarridoAngular(1, 1, 2), 1, 1e-15);
  EXPECT_NEAR(BarridoAngular(1, 2, 1), 2 * PI - 1, 1e-15);
  EXPECT_NEAR(BarridoAngular(-1, 1, 2), 2 * PI - 1, 1e-15);
  EXPECT_NEAR(BarridoAngular(-1, 2, 1), 1, 1e-15);
  // Mathematical angles: azimuth 100 is 0, azimuth 0 is pi/2, azimuth 350 is 3 pi / 4.
  EXPECT_EQ(AnguloEnArco(0, 0, PI, 5), 1);
  EXPECT_EQ(AnguloEnArco(200, 0, PI, 5), 0);
  EXPECT_EQ(AnguloEnArco(200, PI, 0, -5), 0);  // swapped for a negative radius
  EXPECT_EQ(AnguloEnArco(350, 3 * PI / 2, PI / 2, 5), 0);
  EXPECT_EQ(AnguloEnArco(150, 3 * PI / 2, PI / 2, 5), 1);    // through the zero direction
  EXPECT_EQ(AnguloEnArco(200, 1, 1 + 2 * PI - 1e-7, 5), 1);  // a full circle
  EXPECT_EQ(PuntoEnArco(P(0, 10), P(0, 0), 10, 0, PI), 1);
  EXPECT_EQ(PuntoEnArco(P(0, 10.001), P(0, 0), 10, 0, PI), 0);
  EXPECT_EQ(PuntoEnArco(P(0, -10), P(0, 0), 10, 0, PI), 0);
}

TEST(Angulos, PolarPoint) {
  RegPunto3D r;
  PuntoPolar(P(1, 2, 3), PI / 2, &r, 10);  // straight north: X keeps its value exactly
  EXPECT_EQ(r.X, 1);
  EXPECT_NEAR(r.Y, 12, 1e-12);
  EXPECT_EQ(r.Z, 3);
  PuntoPolar(P(1, 2, 3), PI / 6, &r, 10);
  EXPECT_NEAR(r.X, 1 + 10 * std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(r.Y, 7, 1e-12);
}

TEST(Cajas, BoxesCentroidAndAreas) {
  const RegPunto3D puntos[] = {P(3, -1, 5), P(-2, 4, 1), P(7, 2, 9), P(0, 0, -3)};
  RegPunto3D mn{}, mx{};
  EXPECT_EQ(CajaPuntos(4, puntos, &mn, &mx), 4);
  EXPECT_EQ(mn.X, -2);
  EXPECT_EQ(mn.Y, -1);
  EXPECT_EQ(mn.Z, -3);
  EXPECT_EQ(mx.X, 7);
  EXPECT_EQ(mx.Y, 4);
  EXPECT_EQ(mx.Z, 9);
  RegPunto3D mn2{}, mx2{};
  CajaPuntosAlterna(&mn2, &mx2, puntos, 4);
  EXPECT_EQ(mn2.X, -2);
  EXPECT_EQ(mx2.Z, 9);
  RegPunto3D sin{42, 42, 42};
  EXPECT_EQ(CajaPuntos(0, puntos, &sin, &sin), 0);
  EXPECT_EQ(sin.X, 42);

  CVectorBloques<RegPunto3D> lista;
  for (const RegPunto3D& p : puntos) lista.Anadir(p);
  CajaListaPuntos(lista, &mn2, &mx2);
  EXPECT_EQ(mn2.Z, -3);
  EXPECT_EQ(mx2.X, 7);

  EXPECT_EQ(PuntoEnRectangulo(P(0, 0), P(10.00009, 5), P(10, 10)), 1);
  EXPECT_EQ(PuntoEnRectangulo(P(0, 0), P(10.00011, 5), P(10, 10)), 0);
  EXPECT_EQ(PuntoEnRectangulo(P(10, 10), P(5, -0.0002), P(0, 0)), 0);

  RegPunto3D c{};
  EXPECT_EQ(CentroidePuntos(puntos, 4, &c), 0);
  EXPECT_EQ(c.X, 2);
  EXPECT_EQ(c.Y, 1.25);
  EXPECT_EQ(c.Z, 0);

  const Vertice cuadrado[] = {
      {0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}};
  const Vertice inverso[] = {
      {0, 10, 0, 0, 0}, {10, 10, 0, 0, 0}, {10, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
  EXPECT_EQ(AreaPolilinea(4, cuadrado), 100);
  EXPECT_EQ(AreaPolilinea(4, inverso), 100);
  EXPECT_EQ(AreaPolilinea(2, cuadrado), 0);
  const RegPunto3D triangulo[] = {P(1, 1), P(5, 1), P(1, 4)};
  EXPECT_EQ(AreaPoligono(3, triangulo), 6);
  EXPECT_EQ(AreaPolilinea(3, triangulo), 6);
}

TEST(Longitudes, StraightAndArcPieces) {
  const RegPunto3D q = P(3, 4);
  Vertice v{0, 0, 0, 0, 0};
  EXPECT_EQ(LongitudTramo(&v, &q), 5);
  // Bulge 1: a half circle on the 5 m chord; bulge tan(pi/8): a quarter circle.
  v.curvatura = 1;
  EXPECT_NEAR(LongitudTramo(&v, &q), PI * 2.5, 1e-12);
  v.curvatura = -1;
  EXPECT_NEAR(LongitudTramo(&v, &q), PI * 2.5, 1e-12);
  const RegPunto3D esquina = P(10, 10);
  v.curvatura = std::tan(PI / 8);
  EXPECT_NEAR(LongitudTramo(&v, &esquina), 10 * PI / 2, 1e-12);
  v.curvatura = -std::tan(3 * PI / 8);  // three quarters of a circle of radius 10
  EXPECT_NEAR(LongitudTramo(&v, &esquina), 10 * 3 * PI / 2, 1e-9);
  const RegPunto3D casi = P(0.00009, -0.00009);
  EXPECT_EQ(LongitudTramo(&v, &casi), 0);
}

CVectorBloques<RegPunto3D>* Poligono(std::initializer_list<RegPunto3D> vertices) {
  auto* p = new CVectorBloques<RegPunto3D>;
  for (const RegPunto3D& v : vertices) p->Anadir(v);
  return p;
}

TEST(PuntoEnPoligono, SquareInsideOutsideAndBoundary) {
  std::unique_ptr<CVectorBloques<RegPunto3D>> cuadrado(
      Poligono({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}));
  const struct {
    double x, y;
    int dentro;
  } casos[] = {
      {5, 5, 1},
      {15, 5, 0},
      {5, 10.5, 0},
      {5, -0.5, 0},
      {0.001, 9.999, 1},
      // On the boundary, or within 0.1 mm of it, counts as inside.
      {10, 5, 1},
      {0, 0, 1},
      {5, 10, 1},
      {10.00005, 5, 1},
      {10.0002, 5, 0},
      {5, -0.00015, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
    const RegPunto3D p = P(c.x, c.y);
    EXPECT_EQ(PuntoEnPoligono(*cuadrado, &p), c.dentro);
  }
  CVectorBloques<RegPunto3D> vacio;
  const RegPunto3D p = P(0, 0);
  EXPECT_EQ(PuntoEnPoligono(vacio, &p), 0);
}

// The vertical line through the point passes through vertices: where the boundary
// crosses the line there the vertex counts once, where it only touches it not at all.
TEST(PuntoEnPoligono, VerticesOnTheVerticalLine) {
  // A square with a notch whose tip (0, -5) lies straight below the point; the notch
  // comes in from the west and goes back west.
  std::unique_ptr<CVectorBloques<RegPunto3D>> muesca(
      Poligono({P(-10, -10), P(0, -5), P(-10, -3), P(-10, 10), P(10, 10), P(10, -10)}));
  const struct {
    double x, y;
    int dentro;
  } casos[] = {{0, 0, 1}, {0, -7, 1}, {-5, -5, 0}, {-1, -5, 0}, {0, 9.9, 1}, {3, -5, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
    const RegPunto3D p = P(c.x, c.y);
    EXPECT_EQ(PuntoEnPoligono(*muesca, &p), c.dentro);
  }
  // A diamond: the line through its top and bottom corners crosses there.
  std::unique_ptr<CVectorBloques<RegPunto3D>> rombo(
      Poligono({P(0, -10), P(10, 0), P(0, 10), P(-10, 0)}));
  const RegPunto3D centro = P(0, -5), fuera = P(7, 7);
  EXPECT_EQ(PuntoEnPoligono(*rombo, &centro), 1);
  EXPECT_EQ(PuntoEnPoligono(*rombo, &fuera), 0);
}

// A comb of 300 teeth: the vertical line through a point of the top tooth crosses the
// boundary 599 times below it.
TEST(PuntoEnPoligono, ManyCrossingsBelowThePoint) {
  CVectorBloques<RegPunto3D> peine;
  peine.Anadir(P(-1, 0));
  for (int i = 0; i < 300; ++i) {
    if (i > 0) peine.Anadir(P(0, i));
    peine.Anadir(P(10, i));
    peine.Anadir(P(10, i + 0.5));
    if (i < 299) peine.Anadir(P(0, i + 0.5));
  }
  peine.Anadir(P(-1, 299.5));
  const RegPunto3D diente = P(5, 299.25), hueco = P(5, 298.75), lomo = P(-0.5, 150.75);
  EXPECT_EQ(PuntoEnPoligono(peine, &diente), 1);
  EXPECT_EQ(PuntoEnPoligono(peine, &hueco), 0);
  EXPECT_EQ(PuntoEnPoligono(peine, &lomo), 1);
}

// The difference of two azimuths in gons, across 0/400.
double DiferenciaAzimut(double a, double b) {
  double d = std::fmod(a - b, 400.0);
  if (d > 200) d -= 400;
  if (d < -200) d += 400;
  return d;
}

TEST(CirculoTresPuntos, MatchesTheReferenceCirclesAndRefusesPointsInLine) {
  // Made by tests/fixtures/circulo_tres_puntos_ref.py.
  std::ifstream referencia(std::string(testsupport::FixturesDir()) +
                           "/circulo_tres_puntos_ref.txt");
  ASSERT_TRUE(referencia);
  std::string linea;
  int casos = 0;
  while (std::getline(referencia, linea)) {
    std::istringstream campos(linea);
    RegPunto3D p1{}, p2{}, p3{};
    campos >> p1.X >> p1.Y >> p2.X >> p2.Y >> p3.X >> p3.Y;
    p1.Z = 7;
    RegPunto3D centro{-1, -1, -1};
    double radio = -1, az1 = -1, az2 = -1;
    const int resultado = CalcularCirculoTresPuntos(&centro, &radio, &az1, &az2, p1, p2, p3);
    std::string resto;
    campos >> resto;
    ++casos;
    if (resto == "none") {
      EXPECT_EQ(resultado, 0) << linea;
      continue;
    }
    ASSERT_EQ(resultado, 1) << linea;
    const double cx = std::stod(resto);
    double cy, r, a1, a2;
    campos >> cy >> r >> a1 >> a2;
    // Survey coordinates of 4.6 million metres: a few nanometres of binary rounding.
    EXPECT_NEAR(centro.X, cx, 1e-6) << linea;
    EXPECT_NEAR(centro.Y, cy, 1e-6) << linea;
    EXPECT_EQ(centro.Z, 0.0);
    EXPECT_NEAR(radio, r, 1e-6) << linea;
    EXPECT_NEAR(DiferenciaAzimut(az1, a1), 0.0, 1e-7) << linea;
    EXPECT_NEAR(DiferenciaAzimut(az2, a2), 0.0, 1e-7) << linea;
  }
  EXPECT_EQ(casos, 11);
}

}  // namespace
