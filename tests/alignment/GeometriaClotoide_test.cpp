// The clothoid geometry of alignment records: the series, the radius helpers and the
// point at a chainage, against the worked examples and the Fresnel reference table.
#include "alignment/GeometriaClotoide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/alignment/ReferenciaClotoides.h"

namespace {

// The length (metres from the spiral's origin) up to which the five-term series would
// keep a clothoid point within 1 mm of the exact one, for each parameter A; 3 % further
// it is past 1 mm (about as the 23rd power of the length). Elements of these lengths
// turn their tangent by 2.4 rad (A = 20) down to 1.53 rad (A = 5000) from the origin.
// The evaluation holds 0.01 mm at both lengths: it adds terms as the angle grows.
constexpr struct {
  double parametro;
  double longitudMaxima;
} kLimiteSerie[] = {{20, 44},     {50, 106},    {100, 207},   {200, 402},  {500, 966},
                    {1000, 1874}, {2000, 3638}, {3000, 5361}, {5000, 8739}};

TEST(GeometriaClotoide, PointsHoldAHundredthOfAMillimetreBeyondTheFiveTermSeries) {
  const referencia::Tabla tabla = referencia::LeerTabla();
  ASSERT_EQ(tabla.limites.size(), std::size(kLimiteSerie));
  for (size_t i = 0; i < tabla.limites.size(); ++i) {
    const referencia::Limite& l = tabla.limites[i];
    SCOPED_TRACE(::testing::Message() << "A " << l.a);
    EXPECT_EQ(l.a, kLimiteSerie[i].parametro);
    EXPECT_EQ(l.lmax, kLimiteSerie[i].longitudMaxima) << "the reference table moved";
    double tau, x, y;
    CalcularCoordenadasClotoide(l.a * l.a / l.lmax, l.a, &tau, &x, &y);
    EXPECT_NEAR(tau, l.lmax * l.lmax / (2 * l.a * l.a), 1e-12);
    EXPECT_LE(std::hypot(x - l.xl, y - l.yl), 1e-5);
    CalcularCoordenadasClotoide(l.a * l.a / l.lfuera, l.a, &tau, &x, &y);
    EXPECT_LE(std::hypot(x - l.xf, y - l.yf), 1e-5);
  }
}

// The integrals of cos(tau u^2) and sin(tau u^2) over [0, 1], by mpmath's quadrature in
// 40-digit arithmetic (the interval cut at every whole unit of tau): both ways of
// evaluating them, and the one the points use on either side of its switch at tau = 8.
TEST(GeometriaClotoide, FresnelIntegralsBySeriesAndByQuadrature) {
  const struct {
    double tau, c, s;
  } casos[] = {{0.5, 0.97528768820034454, 0.16371404737570059},
               {3, 0.40595501388127319, 0.51497617448553656},
               {8, 0.28328298969582568, 0.2268783549883302},
               {8.5, 0.26346158129065884, 0.24737936929608133},
               {20, 0.16265375450908746, 0.12937602676753121},
               {200, 0.042125099318844981, 0.043098857513661416}};
  for (const auto& k : casos) {
    SCOPED_TRACE(::testing::Message() << "tau " << k.tau);
    double c, s;
    IntegralesClotoide(k.tau, &c, &s);
    EXPECT_NEAR(c, k.c, 1e-14);
    EXPECT_NEAR(s, k.s, 1e-14);
    IntegralesClotoideCuadratura(k.tau, &c, &s);
    EXPECT_NEAR(c, k.c, 1e-14);
    EXPECT_NEAR(s, k.s, 1e-14);
    if (k.tau <= 8) {
      IntegralesClotoideSerie(k.tau, &c, &s);
      EXPECT_NEAR(c, k.c, 1e-14);
      EXPECT_NEAR(s, k.s, 1e-14);
    }
  }
  double c = -1, s = -1;
  IntegralesClotoide(0, &c, &s);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(s, 0);
}

// Spirals evaluated far beyond a half turn (a far point's offset radius gives them): the
// asymptotic expansion the points take from tau = 40 against mpmath's Fresnel integrals in
// 40 digits (sqrt(pi / 2 tau) fresnelc(sqrt(2 tau / pi)), and fresnels), on both sides of
// the switch and up to a billion radians, and against the quadrature it stands in for.
TEST(GeometriaClotoide, FresnelIntegralsFarBeyondAHalfTurnByTheAsymptoticExpansion) {
  const struct {
    double tau, c, s;
  } casos[] = {{40, 0.10849672175076709465, 0.10729986772959213308},
               {40.5, 0.1027364346879204199, 0.11004959432712102974},
               {57.3, 0.088684731760749358954, 0.076357932306414147272},
               {100, 0.060112518481344434813, 0.058367089992962334216},
               {1000, 0.020229935353977091183, 0.019535240441665066279},
               {123456.789, 0.0017794527016199612185, 0.0017832880346588181455},
               {1e9, 0.000019816909409754569945, 0.000019816217544439236655}};
  for (const auto& k : casos) {
    for (double signo : {1.0, -1.0}) {
      SCOPED_TRACE(::testing::Message() << "tau " << signo * k.tau);
      double c, s;
      IntegralesClotoide(signo * k.tau, &c, &s);
      EXPECT_NEAR(c, k.c, 1e-15);
      EXPECT_NEAR(s, signo * k.s, 1e-15);
      IntegralesClotoideAsintotica(signo * k.tau, &c, &s);
      EXPECT_NEAR(c, k.c, 1e-15);
      EXPECT_NEAR(s, signo * k.s, 1e-15);
    }
  }
  // Just below the switch the quadrature and the expansion agree to rounding.
  for (double tau : {39.0, 39.99}) {
    double cq, sq, ca, sa;
    IntegralesClotoideCuadratura(tau, &cq, &sq);
    IntegralesClotoideAsintotica(tau, &ca, &sa);
    EXPECT_NEAR(ca, cq, 1e-15) << tau;
    EXPECT_NEAR(sa, sq, 1e-15) << tau;
  }
}

TEST(GeometriaClotoide, LocalCoordinatesOfTheWorkedExamples) {
  double tau, x, y;
  EXPECT_NEAR(CalcularCoordenadasClotoide(200, 100, &tau, &x, &y), 2.0810, 5e-5);
  EXPECT_NEAR(tau, 0.125, 1e-12);
  EXPECT_NEAR(x, 49.9219, 5e-5);
  CalcularCoordenadasClotoide(100, 100, &tau, &x, &y);
  EXPECT_NEAR(tau, 0.5, 1e-12);
  EXPECT_NEAR(x, 97.5288, 5e-5);
  EXPECT_NEAR(y, 16.3714, 5e-5);
  // A left-hand radius gives the same local point: y counts towards the turn.
  CalcularCoordenadasClotoide(-100, 100, &tau, &x, &y);
  EXPECT_NEAR(x, 97.5288, 5e-5);
  EXPECT_NEAR(y, 16.3714, 5e-5);
  EXPECT_EQ(CalcularCoordenadasClotoide(0, 100, &tau, &x, &y), 0.0);
  EXPECT_EQ(tau, 0.0);
  EXPECT_EQ(x, 0.0);
}

TEST(GeometriaClotoide, RadiiOrderedByMagnitudeWithInfiniteTheLargest) {
  const struct {
    double r1, r2, menor, mayor;
  } casos[] = {
      {0, 300, 300, 0},       {300, 0, 300, 0},       {-150, 100, 100, -150},
      {100, -100, 100, -100}, {-100, 100, -100, 100}, {0, 0, 0, 0},
  };
  for (const auto& c : casos) {
    double menor = -1, mayor = -1;
    OrdenarRadios(c.r1, c.r2, &menor, &mayor);
    EXPECT_EQ(menor, c.menor) << c.r1 << " " << c.r2;
    EXPECT_EQ(mayor, c.mayor) << c.r1 << " " << c.r2;
  }
}

TEST(GeometriaClotoide, OffsetRadiusShrinksTowardsTheCentre) {
  const struct {
    double r, d, esperado;
  } casos[] = {
      {200, 5, 195}, {200, -5, 205},  {-200, 5, -205}, {-200, -5, -195},
      {200, 0, 200}, {-200, 0, -200}, {0.00005, 5, 0}, {0, 5, 0},
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(CalcularRadioDesplazado(c.r, c.d), c.esperado) << c.r << " " << c.d;
}

// Records of an element i = 1 between a record ending with radius ri and the end record.
struct Registros {
  RegElementoEje r[3];
  Registros(double ri, double a, double rf, double largo, double x0, double y0, double az0) {
    r[0] = RegElementoEje{
        ri == 0 ? TIPO_REGISTRO_RECTA : TIPO_REGISTRO_ARCO, 900, 0, 0, 0, 0, 0, ri, 100};
    r[1] = RegElementoEje{TIPO_REGISTRO_CLOTOIDE, 1000, x0, y0, 0, az0, a, rf, largo};
    r[2] = RegElementoEje{TIPO_REGISTRO_RECTA, 1000 + largo, 0, 0, 0, 0, 0, 0, 0};
  }
};

TEST(GeometriaClotoide, WorkedExamplesOfThePointAtAChainage) {
  const struct {
    double ri, rf, pk, x, y, az, radio;
  } casos[] = {
      {0, 100, 1050, 2.081, 49.922, 7.9577, 200},  // entry spiral, right
      {0, 100, 1100, 16.371, 97.529, 31.8310, 100},
      {0, -100, 1050, -2.081, 49.922, 392.0423, -200},  // entry spiral, left
      {100, 0, 1050, 10.283, 48.630, 23.8732, 200},     // exit spiral from an arc
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.ri << " " << c.rf << " " << c.pk);
    Registros e(c.ri, 100, c.rf, 100, 0, 0, 0);
    RegPunto3D p{0, 0, 7};
    double az, radio;
    CalcularPuntoEnClotoide(e.r, 1, c.pk, &p, 0, &az, &radio);
    EXPECT_NEAR(p.X, c.x, 5e-4);
    EXPECT_NEAR(p.Y, c.y, 5e-4);
    EXPECT_EQ(p.Z, 7) << "the height is the caller's";
    EXPECT_NEAR(az, c.az, 5e-5);
    // A^2 / s, s counted from the end of infinite radius itself.
    EXPECT_NEAR(radio, c.radio, 1e-9);
  }
  // The radius at an offset of 5 m to the right of the entry spiral, at chainage 50.
  Registros e(0, 100, 100, 100, 0, 0, 0);
  RegPunto3D p;
  double az, radio;
  CalcularPuntoEnClotoide(e.r, 1, 1050, &p, 5, &az, &radio);
  EXPECT_NEAR(radio, 195, 1e-9);
  EXPECT_NEAR(p.X, 2.081, 5e-4) << "the offset does not move the point";
}

// The spiral's origin is the end of infinite radius itself: points near it are the
// straight's continuation to within the spiral's own offset (s^3 / 6 A^2 aside), not
// A^2 / 9e9 back along the tangent (2.8 mm at A 5000), and there the radius is infinite.
TEST(GeometriaClotoide, AnEndOfInfiniteRadiusIsTheOrigin) {
  for (double a : {100.0, 2000.0, 5000.0}) {
    SCOPED_TRACE(::testing::Message() << "A " << a);
    const double largo = 400.0;
    const double rf = a * a / largo;
    // Entry spiral (origin at the start) and exit spiral (origin at the end), northwards.
    Registros entrada(0, a, rf, largo, 0, 0, 0);
    Registros salida(rf, a, 0, largo, 0, 0, 0);
    RegPunto3D p;
    double az, radio;
    CalcularPuntoEnClotoide(entrada.r, 1, 1000.0 + 1.0, &p, 0, &az, &radio);
    // Along 1 - 1 / (40 A^4), aside 1 / (6 A^2).
    EXPECT_NEAR(p.Y, 1.0, 1e-9);
    EXPECT_NEAR(p.X, 1.0 / (6 * a * a), 1e-12);
    EXPECT_NEAR(radio, a * a, 1e-6);
    CalcularPuntoEnClotoide(entrada.r, 1, 1000.0, &p, 2.5, &az, &radio);
    EXPECT_EQ(p.X, 0.0);
    EXPECT_EQ(p.Y, 0.0);
    EXPECT_EQ(az, 0.0);
    EXPECT_EQ(radio, 0.0) << "infinite at the origin, at any offset";
    // The exit spiral's last metre turns by 1 / (2 A^2) radians.
    CalcularPuntoEnClotoide(salida.r, 1, 1000.0 + largo, &p, 0, &az, &radio);
    EXPECT_EQ(radio, 0.0);
    double azFin = az;
    CalcularPuntoEnClotoide(salida.r, 1, 1000.0 + largo - 1.0, &p, 0, &az, &radio);
    EXPECT_NEAR((azFin - az) * std::numbers::pi / 200.0, 1.0 / (2 * a * a), 1e-13);
    EXPECT_NEAR(radio, a * a, 1e-6);
  }
}

TEST(GeometriaClotoide, TheFirstRecordStartsAtAnInfiniteRadius) {
  Registros e(300, 100, 100, 100, 0, 0, 0);
  RegPunto3D p;
  double az, radio;
  CalcularPuntoEnClotoide(&e.r[1], 0, 1050, &p, 0, &az, &radio);
  EXPECT_NEAR(p.X, 2.081, 5e-4);
  EXPECT_NEAR(p.Y, 49.922, 5e-4);
}

TEST(GeometriaClotoide, ARecordAsLongAsAWholeSpiralStartsAtAnInfiniteRadius) {
  // After an arc of 300 m a record of A = 100, end radius 100 and length 100 (the whole
  // spiral from a straight, not the 66.667 m between the two radii) starts straight.
  Registros e(300, 100, 100, 100, 0, 0, 0);
  RegPunto3D p;
  double az, radio;
  CalcularPuntoEnClotoide(e.r, 1, 1050, &p, 0, &az, &radio);
  EXPECT_NEAR(p.X, 2.081, 5e-4);
  EXPECT_NEAR(az, 7.9577, 5e-5);
  // With the length between the radii it starts at 300 m.
  Registros f(300, 100, 100, 100.0 - 100.0 / 3.0, 0, 0, 0);
  CalcularPuntoEnClotoide(f.r, 1, 1000, &p, 0, &az, &radio);
  EXPECT_NEAR(p.X, 0, 1e-9);
  EXPECT_NEAR(radio, 300, 1e-6);
}

TEST(GeometriaClotoide, PointsAgreeWithTheFresnelIntegrals) {
  const referencia::Tabla tabla = referencia::LeerTabla();
  ASSERT_GT(tabla.puntos.size(), 600u);
  int dentroDeUnaDecima = 0;
  for (const referencia::Punto& c : tabla.puntos) {
    SCOPED_TRACE(::testing::Message()
                 << c.clase << " A " << c.a << " Ri " << c.ri << " Rf " << c.rf << " s " << c.s);
    Registros e(c.ri, c.a, c.rf, c.largo, c.x0, c.y0, c.az0);
    RegPunto3D p;
    double az, radio;
    CalcularPuntoEnClotoide(e.r, 1, 1000 + c.s, &p, 0, &az, &radio);
    EXPECT_LE(std::hypot(p.X - c.x, p.Y - c.y), c.tol);
    EXPECT_NEAR(referencia::DiferenciaAzimut(az, c.az), 0, 1e-4);
    if (c.tol <= 0.0001) ++dentroDeUnaDecima;
  }
  // Every row but those at 97 % of the series' 1 mm length holds 0.1 mm.
  EXPECT_EQ(dentroDeUnaDecima, 648);
}

}  // namespace
