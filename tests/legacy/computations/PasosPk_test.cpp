// Stepping along an alignment of layout-A records: grid chainages with and without an
// origin (the origin passed over, the last chainage), singular chainages (the 0.01 margin,
// extra chainages, sentinels), their combination, rounding to a multiple with every sign;
// the straight axis through two points, the length from an axis file's previous record and
// the two segment routines.
#include "legacy/computations/PasosPk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/device_fixture.h"

namespace {

// Boundaries at 0, 37.5 and 95.
std::vector<RegElementoEje> Registros() {
  std::vector<RegElementoEje> r(3);
  r[0].pk = 0;
  r[1].pk = 37.5;
  r[2].pk = 95;
  return r;
}

constexpr double kNada = -1e300;  // no origin given

TEST(PasosPk, GridChainages) {
  struct Caso {
    double pk, paso, origen;
    double siguiente, anterior;
  };
  const Caso casos[] = {
      {30, 20, 0, 40, 20},
      {40, 20, 0, 40, 20},  // on the grid: itself forward, one back
      {45, 20, 0, 60, 40},
      {10, 20, 0, 20, 0},    // back to the first chainage
      {0, 20, 0, 20, 0},     // the caller's origin itself is passed over
      {0, 20, kNada, 0, 0},  // the first chainage as origin is not
      {94, 20, 0, 100, 80},  // never beyond the first grid chainage past the end
      {500, 20, 0, 100, 80},
      {-50, 20, 0, 0, 0},
      {5, 20, 5, 25, 0},  // back from the origin: the first chainage, not -15
      {50, 20, 30, 50, 30},
      {100, 20, 30, 110, 90},
      // A step of 0 or less has no grid: no move (stepping by -20 never ended).
      {30, 0, 0, 30, 30},
      {30, -20, 0, 30, 30},
      // A micrometre step is as quick as any other.
      {30.0000005, 1e-6, 0, 30.000001, 30.0000000},
  };
  const std::vector<RegElementoEje> r = Registros();
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message()
                 << "pk " << c.pk << " step " << c.paso << " origin " << c.origen);
    const double* origen = c.origen == kNada ? nullptr : &c.origen;
    EXPECT_NEAR(SiguienteMarcaPk(r.data(), 3, c.pk, c.paso, origen), c.siguiente, 1e-9);
    EXPECT_NEAR(AnteriorMarcaPk(r.data(), 3, c.pk, c.paso, origen), c.anterior, 1e-9);
  }
  EXPECT_EQ(SiguienteMarcaPk(r.data(), 0, 30, 20, nullptr), 30) << "no records";
}

TEST(PasosPk, SingularChainages) {
  struct Caso {
    double pk;
    std::vector<double> extras;
    double siguiente, anterior;
  };
  const Caso casos[] = {
      {30, {}, 37.5, 0},
      {37.495, {}, 95, 0},  // a boundary within a centimetre is passed over
      {37.48, {}, 37.5, 0},
      {37.505, {}, 95, 0},
      {95, {}, SIN_PK_SINGULAR_SIGUIENTE, 37.5},
      {0.005, {}, 37.5, SIN_PK_SINGULAR_ANTERIOR},
      {40, {60, 10}, 60, 37.5},
      {30, {60, 10}, 37.5, 10},
      {100, {120, -5}, 120, 95},
      {-1, {120, -5}, 0, -5},
  };
  std::vector<RegElementoEje> r = Registros();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pk);
    CVectorBloques<double> extras(128);
    for (double v : c.extras) extras.Anadir(v);
    EXPECT_DOUBLE_EQ(SiguientePkSingular(c.pk, 3, r.data(), &extras), c.siguiente);
    EXPECT_DOUBLE_EQ(AnteriorPkSingular(c.pk, 3, r.data(), &extras), c.anterior);
    if (c.extras.empty()) {
      EXPECT_DOUBLE_EQ(SiguientePkSingular(c.pk, 3, r.data(), nullptr), c.siguiente);
    }
  }
}

TEST(PasosPk, SteppingFromStationToStation) {
  struct Caso {
    double pk;
    int singulares;
    double paso;
    double adelante, atras;
  };
  const Caso casos[] = {
      {30, 1, 20, 37.5, 20},       {37.5, 1, 20, 40, 20},
      {40, 1, 20, 60, 37.5},  // from a grid chainage: the next one (not 40 again)
      {40, 0, 20, 60, 20},         {80, 1, 20, 95, 60},
      {95, 0, 20, 100, 80},        {100, 0, 20, 100, 80},  // the last grid chainage: the end
      {39, 1, 20, 40, 37.5},       {45, 1, 20, 60, 40},
      {94.995, 1, 20, 94.995, 80},                            // no boundary ahead: no move
      {0.005, 1, 20, 20, 0.005},                              // none behind
      {30, 0, 20, 40, 20},         {30, 0, 0.00005, 30, 30},  // no step, no move
      {30, 1, 0, 37.5, 0},                                    // boundaries only
      {30, 1, -20, 37.5, 0},       {30, 0, -20, 30, 30},
  };
  std::vector<RegElementoEje> r = Registros();
  const double origen = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message()
                 << c.pk << " singular " << c.singulares << " step " << c.paso);
    EXPECT_NEAR(SiguientePkEje(r.data(), 3, c.pk, c.singulares, c.paso, nullptr, &origen),
                c.adelante, 1e-9);
    EXPECT_NEAR(AnteriorPkEje(r.data(), 3, c.pk, c.singulares, c.paso, nullptr, &origen), c.atras,
                1e-9);
  }
}

TEST(PasosPk, RoundingToAMultiple) {
  struct Caso {
    double origen, valor, paso, resultado;
  };
  const Caso casos[] = {
      {0, 1000, 100, 1100},  // on the grid: one step up
      {0, 1050, 100, 1100},
      {0, 1000, -100, 1000},  // at or below
      {0, 1050, -100, 1000},
      {0, -250, 100, -200},
      {0, -250, -100, -300},
      {0, 7, 0, 7},
      {30, 250, 100, 330},
      {30, 250, -100, 230},
      // Below the origin the grid goes on (the C remainder would give 130 and -70).
      {30, 10, 100, 30},
      {30, 10, -100, -70},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.origen << " " << c.valor << " " << c.paso);
    EXPECT_DOUBLE_EQ(RedondearAMultiplo(c.origen, c.valor, c.paso), c.resultado);
  }
}

TEST(PasosPk, AStraightAxisThroughTwoPoints) {
  struct Caso {
    RegPunto3D a, b;
    double x0, y0, x1, y1, azimut, largo;
  };
  const Caso casos[] = {
      {{0, 0, 5}, {0, 10, 9}, 0, -110, 0, 120, 0, 230},
      {{100, 100, 0},
       {103, 104, 0},
       37,
       16,
       166,
       188,
       std::atan2(3.0, 4.0) * 200 / std::numbers::pi,
       215},
      {{0, 0, 0}, {-10, 0, 0}, 110, 0, -120, 0, 300, 230},
  };
  for (const Caso& c : casos) {
    RegElementoEje r[2];
    ASSERT_EQ(CrearEjeRectaProlongada(r, c.a, c.b), r);
    EXPECT_EQ(r[0].tipo, TIPO_REGISTRO_RECTA);
    EXPECT_EQ(r[0].pk, 0.0);
    EXPECT_NEAR(r[0].x, c.x0, 1e-9);
    EXPECT_NEAR(r[0].y, c.y0, 1e-9);
    EXPECT_NEAR(r[0].longitud, c.largo, 1e-9);
    EXPECT_NEAR(r[1].pk, c.largo, 1e-9);
    EXPECT_NEAR(r[1].x, c.x1, 1e-9);
    EXPECT_NEAR(r[1].y, c.y1, 1e-9);
    EXPECT_EQ(r[1].longitud, 0.0);
    EXPECT_NEAR(r[0].azimut, c.azimut, 1e-8);
    EXPECT_EQ(r[1].azimut, r[0].azimut);
    EXPECT_EQ(r[0].z, 0.0);
    EXPECT_EQ(r[0].radio + r[0].parametro + r[1].radio + r[1].parametro, 0.0);
  }
}

class LongitudDesdeFichero : public testsupport::DeviceTest {};

TEST_F(LongitudDesdeFichero, FromThePreviousRecordOfTheAxisFile) {
  WriteDeviceFile("\\obra\\eje.eje",
                  "0.000 100.000 200.000 50.0000 0.000 0.000\n"
                  "* a comment\n"
                  "120.500 150.000 250.000 50.0000 0.000 300.000\n"
                  "300.000 300.000 300.000 70.0000 0.000 0.000\n");
  RegElementoEje r{};
  r.pk = 200;
  r.longitud = -1;
  FijarLongitudDesdeRegistroAnterior(&r, "\\obra\\eje.eje", 2);
  EXPECT_DOUBLE_EQ(r.longitud, 79.5);
  FijarLongitudDesdeRegistroAnterior(&r, "\\obra\\eje.eje", 1);
  EXPECT_DOUBLE_EQ(r.longitud, 200.0);
  r.longitud = -1;
  FijarLongitudDesdeRegistroAnterior(&r, "\\obra\\eje.eje", 9);
  EXPECT_EQ(r.longitud, -1.0) << "no such record: unchanged";
  FijarLongitudDesdeRegistroAnterior(&r, "\\obra\\nada.eje", 2);
  EXPECT_EQ(r.longitud, -1.0);
  FijarLongitudDesdeRegistroAnterior(&r, "\\obra\\nada.eje", 0);
  EXPECT_EQ(r.longitud, 0.0);
}

RegPunto3D P(double x, double y) {
  return RegPunto3D{x, y, 0.0};
}

TEST(PasosPk, TheFootOnASegment) {
  struct Caso {
    RegPunto3D a, b, p;
    int sobre;
  };
  const Caso casos[] = {
      {P(0, 0), P(10, 0), P(5, 3), 1},        {P(0, 0), P(10, 0), P(10.00005, 1), 1},
      {P(0, 0), P(10, 0), P(10.001, 1), 0},   {P(0, 0), P(10, 0), P(-0.1, 0), 0},
      {P(0, 0), P(0, 10), P(3, 10.00005), 1},  // a north-south segment
      {P(0, 0), P(0, 10), P(3, 10.1), 0},     {P(0, 0), P(10, 10), P(0, 10), 1},
      {P(0, 0), P(10, 10), P(-1, -3), 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ProyeccionEnSegmento(c.a, c.b, c.p, 0.0001), c.sobre) << c.p.X << " " << c.p.Y;
  RegPunto3D pie{};
  ProyectarPuntoDesdeInicio({0, 0, 0}, {10, 0, 10}, {4, 3, 0}, &pie);
  EXPECT_NEAR(pie.X, 4, 1e-12);
  EXPECT_NEAR(pie.Y, 0, 1e-12);
  EXPECT_NEAR(pie.Z, 4, 1e-12);
  // Behind the start the foot is still placed towards b.
  ProyectarPuntoDesdeInicio({0, 0, 0}, {10, 0, 10}, {-4, 3, 0}, &pie);
  EXPECT_NEAR(pie.X, 4, 1e-12);
  ProyectarPuntoDesdeInicio({1, 1, 0}, {1, 1, 0}, {4, 3, 7}, &pie);
  EXPECT_EQ(pie.X, 4);
  EXPECT_EQ(pie.Z, 7);
}

}  // namespace
