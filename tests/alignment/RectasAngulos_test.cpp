// Line and angle helpers of the alignment code, and the plane geometry in gons that
// the element classes use. Expected values are worked out by hand.
#include "alignment/RectasAngulos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "alignment/GeometriaPlanaGons.h"

namespace {

constexpr double PI = std::numbers::pi;

RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

void EsperarPunto(const RegPunto3D& r, double x, double y, double z) {
  EXPECT_NEAR(r.X, x, 1e-9);
  EXPECT_NEAR(r.Y, y, 1e-9);
  EXPECT_NEAR(r.Z, z, 1e-9);
}

TEST(RectasAngulos, FootOfAPointOnALine) {
  const struct {
    RegPunto3D a, b, p, pie;
    double distancia;
  } casos[] = {
      {P(0, 0), P(10, 0), P(3, 4), P(3, 0), 4},
      {P(0, 0), P(10, 0), P(13, 4), P(13, 0), 4},   // beyond b
      {P(0, 0), P(10, 0), P(-2, 5), P(-2, 0), 5},   // beyond a
      {P(10, 0), P(0, 0), P(-2, -5), P(-2, 0), 5},  // the same, the line reversed
      {P(0, 0, 100), P(10, 0, 110), P(4, 7), P(4, 0, 104), 7},
      {P(5, 0), P(5, 10), P(8, 3), P(5, 3), 3},  // north-south
      {P(5, 10), P(5, 0), P(2, -4), P(5, -4), 3},
      {P(0, 0), P(6, 8), P(-8, 6), P(0, 0), 10},  // foot on the start point
      {P(0, 0, 1), P(6, 8, 3), P(11, 3), P(5.4, 7.2, 2.8), 7},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.p.X << " " << c.p.Y);
    RegPunto3D pie;
    ProyectarPuntoSobreRecta(&c.a, &c.b, &c.p, &pie);
    EsperarPunto(pie, c.pie.X, c.pie.Y, c.pie.Z);
    EXPECT_NEAR(DistanciaPuntoRecta(&c.a, &c.b, &c.p), c.distancia, 1e-9);
  }
  // A line of no length: the foot is the point itself.
  const RegPunto3D a = P(2, 2, 7), p = P(5, -1, 3);
  RegPunto3D pie;
  ProyectarPuntoSobreRecta(&a, &a, &p, &pie);
  EsperarPunto(pie, 5, -1, 3);
}

TEST(RectasAngulos, InterpolationAlongASegment) {
  const RegPunto3D a = P(0, 0, 10), b = P(10, -20, 30);
  RegPunto3D r;
  EXPECT_NEAR(InterpolarPunto(&a, &b, 0.25, &r), 15, 1e-12);
  EsperarPunto(r, 2.5, -5, 15);
  EXPECT_NEAR(InterpolarPunto(&a, &b, -1, &r), -10, 1e-12);
  EsperarPunto(r, -10, 20, -10);
}

// The side of q seen from origen looking at p, in every quadrant of the direction.
TEST(RectasAngulos, SideOfALine) {
  const RegPunto3D o = P(100, 100);
  const struct {
    double px, py, qx, qy;
    int lado;
  } casos[] = {
      {0, 10, 5, 5, 1},      {0, 10, -5, 5, -1},     {0, 10, 0, 20, 0},
      {-1, 10, 1, 10, 1},    {1, 10, -1, 10, -1},     // either side of north
      {10, 10, 10, 0, 1},    {10, 10, 0, 10, -1},     // north-east
      {10, -10, 0, -10, 1},  {10, -10, 10, 0, -1},    // south-east
      {-10, -10, -10, 0, 1}, {-10, -10, 0, -10, -1},  // south-west
      {-10, 10, 0, 10, 1},   {-10, 10, -10, 0, -1},   // north-west
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.px << " " << c.py << " / " << c.qx << " " << c.qy);
    const RegPunto3D p = P(o.X + c.px, o.Y + c.py), q = P(o.X + c.qx, o.Y + c.qy);
    EXPECT_EQ(LadoPuntoRespectoRecta(&o, &p, &q), c.lado);
  }
}

TEST(RectasAngulos, NumericHelpers) {
  EXPECT_NEAR(ArcoCoseno(0), PI / 2, 1e-15);
  EXPECT_NEAR(ArcoCoseno(0.5), PI / 3, 1e-15);
  EXPECT_NEAR(ArcoCoseno(-0.5), 2 * PI / 3, 1e-15);
  EXPECT_EQ(ArcoCoseno(1), 0);
  EXPECT_NEAR(ArcoCoseno(-1), PI, 1e-15);

  EXPECT_DOUBLE_EQ(RedondearDecimales(2.34567, 3), 2.346);
  EXPECT_DOUBLE_EQ(RedondearDecimales(-2.34567, 3), -2.346);
  EXPECT_DOUBLE_EQ(RedondearDecimales(2.5, 0), 3);
  EXPECT_DOUBLE_EQ(RedondearDecimales(-2.5, 0), -2);       // halves go up
  EXPECT_DOUBLE_EQ(RedondearDecimales(1.0005, 3), 1.001);  // 1000.4999999999999 in binary
  EXPECT_DOUBLE_EQ(RedondearDecimales(2.675, 2), 2.68);
  EXPECT_DOUBLE_EQ(RedondearDecimales(1.00049, 3), 1.0);
  EXPECT_DOUBLE_EQ(RedondearDecimales(1234.5, -2), 1200);

  double a = 1, b = -2;
  IntercambiarValores(&a, &b);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 1);
}

TEST(RectasAngulos, AzimuthFromComponents) {
  const struct {
    double dx, dy, az;
  } casos[] = {
      {0, 10, 0},      {10, 10, 50},  {10, 0, 100},   {10, -10, 150}, {0, -10, 200},
      {-10, -10, 250}, {-10, 0, 300}, {-10, 10, 350}, {0, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy);
    EXPECT_NEAR(CalcularAzimutComponentes(c.dx, c.dy), c.az, 1e-3);  // a dy of 0 counts as 0.0001
  }
}

TEST(GeometriaPlanaGons, DirectionAnglesAndAzimuths) {
  const RegPunto3D o = P(3, 4);
  EXPECT_NEAR(AnguloDireccionRadianes(o, P(4, 4)), 0, 1e-15);
  EXPECT_NEAR(AnguloDireccionRadianes(o, P(3, 5)), PI / 2, 1e-15);
  EXPECT_NEAR(AnguloDireccionRadianes(o, P(2, 4)), PI, 1e-15);
  EXPECT_NEAR(AnguloDireccionRadianes(o, P(3, 3)), 3 * PI / 2, 1e-15);
  EXPECT_NEAR(AnguloDireccionRadianes(o, P(4, 5)), PI / 4, 1e-15);
  EXPECT_NEAR(AnguloDireccionRadianes(o, o), PI / 2, 1e-15);  // coincident: azimuth 0

  EXPECT_NEAR(AzimutDesdeAnguloRadianes(0), 100, 1e-12);
  EXPECT_NEAR(AzimutDesdeAnguloRadianes(PI / 2), 0, 1e-12);
  EXPECT_NEAR(AzimutDesdeAnguloRadianes(PI), 300, 1e-12);
  EXPECT_NEAR(AzimutDesdeAnguloRadianes(3 * PI / 2), 200, 1e-12);
  EXPECT_NEAR(AzimutDesdeAnguloRadianes(-PI / 4), 150, 1e-12);
  for (double az : {0.5, 99.0, 150.0, 250.0, 399.0}) {
    SCOPED_TRACE(az);
    const double r = az * PI / 200;
    const RegPunto3D q = P(o.X + std::sin(r), o.Y + std::cos(r));
    EXPECT_NEAR(AzimutDesdeAnguloRadianes(AnguloDireccionRadianes(o, q)), az, 1e-9);
  }

  EXPECT_EQ(AzimutesOpuestos(10, 210, 0.001), 1);
  EXPECT_EQ(AzimutesOpuestos(10, 209.9, 0.001), 0);
  EXPECT_EQ(AzimutesOpuestos(350, 150.0005, 0.001), 1);
  EXPECT_EQ(AzimutesOpuestos(150, 350.0009, 0.001), 1);
  EXPECT_EQ(AzimutesOpuestos(150, 350.0011, 0.001), 0);
  EXPECT_EQ(AzimutesOpuestos(0.5, 200.25, 0.25), 1);  // bounds included (exact in binary)
  EXPECT_EQ(AzimutesOpuestos(0.25, 200.75, 0.25), 0);
}

TEST(GeometriaPlanaGons, ParallelSegment) {
  RegPunto3D a2, b2;
  CalcularSegmentoParalelo(P(0, 0, 1), P(0, 10, 2), 2, &a2, &b2);
  EsperarPunto(a2, 2, 0, 1);
  EsperarPunto(b2, 2, 10, 2);
  CalcularSegmentoParalelo(P(0, 0, 1), P(0, 10, 2), -2, &a2, &b2);
  EsperarPunto(a2, -2, 0, 1);
  EsperarPunto(b2, -2, 10, 2);
  // South-west: right of the direction is north-west.
  CalcularSegmentoParalelo(P(10, 10), P(4, 2), 5, &a2, &b2);
  EsperarPunto(a2, 6, 13, 0);
  EsperarPunto(b2, 0, 5, 0);
  // An offset inside the 0.0001 dead band slides the segment along itself.
  CalcularSegmentoParalelo(P(0, 0), P(0, 10), 0.00005, &a2, &b2);
  EsperarPunto(a2, 0, 0.00005, 0);
  // The outputs may be the inputs.
  RegPunto3D a = P(0, 0), b = P(10, 0);
  CalcularSegmentoParalelo(a, b, 1, &a, &b);
  EsperarPunto(a, 0, -1, 0);
  EsperarPunto(b, 10, -1, 0);
}

}  // namespace
