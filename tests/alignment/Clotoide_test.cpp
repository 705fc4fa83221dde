// The clothoid element: definition, points and azimuths (worked examples and the
// Fresnel reference table), reversal, records, splitting, parallels, containment,
// radius continuity and the classic spiral quantities.
#include "alignment/Clotoide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "alignment/Recta.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/registry.h"
#include "tests/alignment/ReferenciaClotoides.h"
#include "tests/support/build_paths.h"
#include "tests/support/registry_fixture.h"

namespace {

constexpr double PI = std::numbers::pi;

RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

void EsperarPunto(const RegPunto3D& r, double x, double y, double z, double tol) {
  EXPECT_NEAR(r.X, x, tol);
  EXPECT_NEAR(r.Y, y, tol);
  EXPECT_NEAR(r.Z, z, tol);
}

// A clothoid from start radius ri to rf of parameter a, defined in full.
CClotoide Definida(double ri, double rf, double a, const RegPunto3D& inicio = P(0, 0),
                   double az = 0) {
  CClotoide c;
  c.Definir(inicio, az, ri, rf, a);
  return c;
}

TEST(Clotoide, EntrySpiralOfTheWorkedExample) {
  CClotoide c = Definida(0, 200, 100, P(0, 0, 5));
  EXPECT_NEAR(c.ObtenerLongitud(), 50, 1e-12);
  EXPECT_EQ(c.EsCreciente(), 1);
  EXPECT_EQ(c.SignoGiro(), 1);
  EXPECT_EQ(c.EsValido(), 1);  // 50 < 2 pi 200
  RegPunto3D p;
  c.PuntoEnDistancia(50, &p);
  EsperarPunto(p, 2.0810, 49.9219, 5, 5e-5);
  EXPECT_NEAR(c.AzimutEnDistancia(50), 7.9577, 5e-5);
  EXPECT_NEAR(c.AnguloTangente(50), 0.125, 1e-12);
  c.PuntoEnDistancia(25, &p);
  EsperarPunto(p, 0.2604, 24.9976, 5, 5e-5);
  EXPECT_NEAR(c.AzimutEnDistancia(25), 1.9894, 5e-5);
  EXPECT_NEAR(c.RadioEnDistancia(25), 400, 1e-9);
  EXPECT_NEAR(c.DistanciaDeRadio(400), 25, 1e-9);
  c.PuntoDeRadio(400, &p);
  EsperarPunto(p, 0.2604, 24.9976, 5, 5e-5);
  RegPunto3D o;
  c.PuntoOrigen(&o);
  EsperarPunto(o, 0, 0, 5, 0);
}

TEST(Clotoide, ReversedEntrySpiral) {
  CClotoide c = Definida(0, 200, 100, P(0, 0, 5));
  c.Invertir();
  EXPECT_EQ(c.ObtenerRadioInicial(), -200);
  EXPECT_EQ(c.ObtenerRadioFinal(), 0);
  EXPECT_FALSE(std::signbit(c.ObtenerRadioFinal())) << "an infinite radius stays +0";
  EXPECT_EQ(c.EsCreciente(), 0);
  EXPECT_NEAR(c.ObtenerAzimut(), 207.9577, 5e-5);
  RegPunto3D p;
  c.ObtenerPuntoInicial(&p);
  EsperarPunto(p, 2.0810, 49.9219, 5, 5e-5);
  c.PuntoEnDistancia(50, &p);
  EsperarPunto(p, 0, 0, 0, 5e-5);
  c.PuntoEnDistancia(25, &p);
  EsperarPunto(p, 0.2604, 24.9976, 0, 5e-5);
  EXPECT_NEAR(c.AzimutEnDistancia(25), 201.9894, 5e-5);
  EXPECT_NEAR(c.AzimutEnDistancia(50), 200, 5e-5);
  RegPunto3D o;
  c.PuntoOrigen(&o);
  EsperarPunto(o, 0, 0, 0, 5e-5);
}

TEST(Clotoide, ExitSpiralOfTheWorkedExample) {
  CClotoide c = Definida(200, 0, 100);
  EXPECT_NEAR(c.ObtenerLongitud(), 50, 1e-12);
  EXPECT_EQ(c.EsCreciente(), 0);
  RegPunto3D p;
  c.PuntoEnDistancia(25, &p);
  EsperarPunto(p, 1.3010, 24.9569, 0, 5e-5);
  EXPECT_NEAR(c.AzimutEnDistancia(25), 5.9683, 5e-5);
  c.PuntoEnDistancia(50, &p);
  EsperarPunto(p, 4.1592, 49.7919, 0, 5e-5);
  EXPECT_NEAR(c.AzimutEnDistancia(50), 7.9577, 5e-5);
  EXPECT_NEAR(c.RadioEnDistancia(25), 400, 1e-9);
  // Beyond the origin the radius is infinite, with the side of the turn.
  EXPECT_EQ(c.RadioEnDistancia(60), 9e9);
}

TEST(Clotoide, PointsAgreeWithTheFresnelIntegrals) {
  const referencia::Tabla tabla = referencia::LeerTabla();
  ASSERT_GT(tabla.puntos.size(), 600u);
  for (const referencia::Punto& c : tabla.puntos) {
    SCOPED_TRACE(::testing::Message()
                 << c.clase << " A " << c.a << " Ri " << c.ri << " Rf " << c.rf << " s " << c.s);
    // As the editor builds it: from the record, with the radius of the record before.
    RegElementoEjeEdicion r{0, TIPO_REGISTRO_CLOTOIDE, c.x0, c.y0, 0, c.az0, c.rf, c.a, c.largo};
    std::unique_ptr<CElementoEje> e(CrearElementoEje(r, c.ri));
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->ObtenerLongitud(), c.largo, 1e-6);
    RegPunto3D p;
    e->PuntoEnDistancia(c.s, &p);
    EXPECT_LE(std::hypot(p.X - c.x, p.Y - c.y), c.tol);
    EXPECT_NEAR(referencia::DiferenciaAzimut(e->AzimutEnDistancia(c.s), c.az), 0, 1e-4);
  }
}

// Spirals that the program accepts (the tangent turns by less than pi) up to nearly
// 200 gon: the end point within 0.01 mm of the exact one. Local coordinates from the
// Fresnel integrals in 40-digit arithmetic (mpmath):
//   x = quad(cos(s^2 / (2 A^2)), 0, l), y = quad(sin(s^2 / (2 A^2)), 0, l), l = A^2 / R,
// cross-checked against sqrt(pi) A fresnelc(l / (sqrt(pi) A)) and fresnels(...). The
// five-term series is 0.07 m off at A 240, R 100 (183 gon) and 0.74 m at A 1000, R 400.
TEST(Clotoide, SharplyTurningSpiralsAgreeWithTheFresnelIntegrals) {
  const struct {
    double a, r, x, y;  // x along the start tangent, y towards the turn
  } casos[] = {
      {240, 200, 273.42414169693, 66.6024215725751},    // 45.8 gon
      {240, 150, 325.68117117191, 145.637508028417},    // 81.5 gon
      {100, 60, 137.26316652515, 67.1598394796106},     // 88.4 gon
      {240, 110, 295.36747918612, 274.818247451492},    // 151.5 gon
      {240, 100, 250.281373072567, 300.363738872055},   // 183.3 gon
      {240, 96.5, 229.682345070353, 303.600858114742},  // 196.9 gon
      {20, 8.2, 20.0944646065395, 25.1963909610092},    // 189.4 gon
      {1000, 400, 944.06391475512, 1265.4277868457},    // 198.9 gon
      {5000, 2040, 4964.53264996983, 6308.1826121427},  // 191.2 gon
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << "A " << c.a << " R " << c.r);
    // Heading north and turning right: x is north, y east.
    const CClotoide k = Definida(0, c.r, c.a, P(1000, 2000), 0);
    EXPECT_EQ(k.EsValido(), 1);
    RegPunto3D p;
    k.PuntoEnDistancia(c.a * c.a / c.r, &p);
    EXPECT_NEAR(p.X, 1000 + c.y, 1e-5);
    EXPECT_NEAR(p.Y, 2000 + c.x, 1e-5);
    // Turning left from an eastward start, seen from the end: the same local point.
    const CClotoide i = Definida(0, -c.r, c.a, P(0, 0), 100);
    i.CalcularPuntoFinal(&p);
    EXPECT_NEAR(p.X, c.x, 1e-5);
    EXPECT_NEAR(p.Y, c.y, 1e-5);
  }
}

TEST(Clotoide, BothSensesInEveryQuadrant) {
  // The same entry spiral (A 100 to radius 200) started in each quadrant, turning right
  // and left: the local point (49.9219 along, 2.0810 aside) turned by the azimuth, the
  // aside part to the right for a positive radius and to the left for a negative one.
  for (double az : {50.0, 150.0, 250.0, 350.0}) {
    for (double r : {200.0, -200.0}) {
      SCOPED_TRACE(::testing::Message() << "az " << az << " R " << r);
      RegElementoEjeEdicion reg{0, TIPO_REGISTRO_CLOTOIDE, 10, 20, 0, az, r, 100, 50};
      std::unique_ptr<CElementoEje> c(CrearElementoEje(reg, 0));
      const double t = az * PI / 200, n = t + (r > 0 ? PI / 2 : -PI / 2);
      const double x = 10 + 49.9219 * std::sin(t) + 2.0810 * std::sin(n);
      const double y = 20 + 49.9219 * std::cos(t) + 2.0810 * std::cos(n);
      RegPunto3D p;
      c->ObtenerPuntoFinal(&p);
      EXPECT_NEAR(p.X, x, 1e-4);
      EXPECT_NEAR(p.Y, y, 1e-4);
      EXPECT_NEAR(referencia::DiferenciaAzimut(c->AzimutFinal(), az + (r > 0 ? 7.9577 : -7.9577)),
                  0, 5e-5);
    }
  }
}

TEST(Clotoide, DefinitionLengthAndValidity) {
  CClotoide c;
  EXPECT_EQ(c.Definir(P(0, 0), 0, 100, 100, 100), 0) << "no length between equal radii";
  EXPECT_EQ(c.ObtenerLongitud(), 0);
  // A 300 to radius 50: the tangent would turn by 18 rad; 1800 m >= 2 pi 50.
  EXPECT_EQ(c.Definir(P(0, 0), 0, 0, 50, 300), 0);
  EXPECT_NEAR(c.ObtenerLongitud(), 1800, 1e-9);
  EXPECT_EQ(c.EsValido(), 0);
  EXPECT_NEAR(c.ParametroMaximo(), 125.3314, 5e-5);
  // Just under and just over the largest valid parameter.
  EXPECT_EQ(c.Definir(P(0, 0), 0, 0, 50, 125.33), 1);
  EXPECT_EQ(c.Definir(P(0, 0), 0, 0, 50, 125.34), 0);
  // Between two radii: |A^2/150 - A^2/300|.
  EXPECT_EQ(c.Definir(P(0, 0), 0, 300, 150, 150), 1);
  EXPECT_NEAR(c.ObtenerLongitud(), 75, 1e-12);
  EXPECT_EQ(c.EsCreciente(), 1);
  EXPECT_DOUBLE_EQ(c.RadioMinimo(), 150);
  EXPECT_DOUBLE_EQ(c.RadioMaximo(), 300);
  c.Definir(P(0, 0), 0, 0, -150, 150);
  EXPECT_EQ(c.RadioMaximo(), 0) << "an infinite start radius is the largest";
  EXPECT_EQ(c.SignoGiro(), -1);
}

TEST(Clotoide, TheLengthWithTheLargestParameterUsesThatParameter) {
  CClotoide c = Definida(0, 50, 100);
  // sqrt(2 pi) 50 = 125.33: its spiral to radius 50 is 2 pi 50 = 314.16 m long.
  EXPECT_NEAR(c.LongitudConParametroMaximo(), 2 * PI * 50, 1e-9);
  EXPECT_NEAR(c.ObtenerLongitud(), 200, 1e-12) << "the clothoid itself is unchanged";
}

TEST(Clotoide, ChangingRadiiAndLength) {
  CClotoide c = Definida(0, 200, 100);
  c.FijarRadioInicial(400);
  EXPECT_NEAR(c.ObtenerLongitud(), 25, 1e-12);
  c.FijarRadioFinal(100);
  EXPECT_NEAR(c.ObtenerLongitud(), 75, 1e-12);

  // The radii stay and the parameter follows the new length.
  CClotoide d = Definida(0, 200, 100);
  EXPECT_NEAR(d.FijarLongitudPorParametro(72), 120, 1e-9);
  EXPECT_NEAR(d.ObtenerLongitud(), 72, 1e-9);
  CClotoide e = Definida(300, 150, 150);
  EXPECT_NEAR(e.FijarLongitudPorParametro(75), 150, 1e-9);
  CClotoide f = Definida(200, 0, 100);
  EXPECT_NEAR(f.FijarLongitudPorParametro(18), 60, 1e-9);
  // FijarLongitud of an element is this operation.
  CClotoide g = Definida(0, 200, 100);
  g.FijarLongitud(72);
  EXPECT_NEAR(g.ObtenerParametro(), 120, 1e-9);

  // The editor cuts an exit spiral: the radius reached becomes its end radius.
  CClotoide s = Definida(200, 0, 100);
  s.FijarLongitudPorRadio(30);
  EXPECT_NEAR(s.ObtenerRadioFinal(), 500, 1e-9);  // 10000 / (50 - 30)
  EXPECT_NEAR(s.ObtenerLongitud(), 30, 1e-9);
  EXPECT_EQ(s.ObtenerParametro(), 100);
  // An entry spiral shortened the same way ends at the radius it reaches.
  CClotoide t = Definida(0, 200, 100);
  t.FijarLongitudPorRadio(40);
  EXPECT_NEAR(t.ObtenerRadioFinal(), 250, 1e-9);
  EXPECT_NEAR(t.ObtenerLongitud(), 40, 1e-9);
  // Cut at its whole length, an exit spiral reaches the 9e9 m that stands for an infinite
  // radius, and keeps its whole length (not A^2 / 9e9 less: 0.44 mm at A 2000).
  CClotoide u = Definida(4000, 0, 2000);
  u.FijarLongitudPorRadio(1000);
  EXPECT_EQ(u.ObtenerRadioFinal(), 9e9);
  EXPECT_NEAR(u.ObtenerLongitud(), 1000, 1e-9);
  RegPunto3D fin, finAntes;
  Definida(4000, 0, 2000).CalcularPuntoFinal(&finAntes);
  u.CalcularPuntoFinal(&fin);
  EXPECT_NEAR(std::hypot(fin.X - finAntes.X, fin.Y - finAntes.Y), 0, 1e-9);
}

TEST(Clotoide, TheFactoryGivesARecordItsStartRadius) {
  RegElementoEjeEdicion r{120, TIPO_REGISTRO_CLOTOIDE, 5, 6, 7, 30, 150, 150, 60};
  std::unique_ptr<CElementoEje> e(CrearElementoEje(r, 300));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ObtenerTipo(), TIPO_ELEMENTO_CLOTOIDE);
  auto* c = static_cast<CClotoide*>(e.get());
  EXPECT_EQ(c->ObtenerRadioInicial(), 300);
  EXPECT_NEAR(c->ObtenerLongitud(), 75, 1e-12) << "recomputed from the radii";
  EXPECT_EQ(c->ObtenerPk(), 120);
  EXPECT_EQ(c->EsValido(), 1);

  // Without a start radius it stays infinite and keeps the record's length, unchecked.
  std::unique_ptr<CElementoEje> f(CrearElementoEje(r, 0));
  c = static_cast<CClotoide*>(f.get());
  EXPECT_EQ(c->ObtenerRadioInicial(), 0);
  EXPECT_EQ(c->ObtenerLongitud(), 60);
  EXPECT_EQ(c->EsValido(), 0);

  // The record's type decides what CargarRegistro answers.
  CClotoide g;
  EXPECT_EQ(g.CargarRegistro(r), 1);
  r.tipo = TIPO_REGISTRO_ARCO;
  EXPECT_EQ(g.CargarRegistro(r), 0);
  EXPECT_EQ(g.ObtenerRadioFinal(), 150) << "loaded all the same";
}

TEST(Clotoide, ExportedRecords) {
  CClotoide c = Definida(0, -200, 100, P(10, 20, 3), 50);
  RegElementoEjeEdicion r;
  r.Limpiar();
  r.pk = 77;
  EXPECT_EQ(c.ExportarRegistro(&r, 1), 0);
  EXPECT_EQ(r.tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_EQ(r.pk, 0);
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(r.z, 3);
  EXPECT_EQ(r.azimut, 50);
  EXPECT_EQ(r.radio, -200);
  EXPECT_EQ(r.parametro, 100);
  EXPECT_EQ(r.longitud, 50);

  // Reversed: from the end point, the azimuth turned back, radius 0 (the reversed
  // clothoid ends at an infinite radius).
  EXPECT_EQ(c.ExportarRegistro(&r, 0), 0);
  RegPunto3D fin;
  c.CalcularPuntoFinal(&fin);
  EXPECT_NEAR(r.x, fin.X, 1e-12);
  EXPECT_NEAR(r.y, fin.Y, 1e-12);
  EXPECT_NEAR(r.azimut, 50 - 7.9577 + 200, 5e-5);
  EXPECT_EQ(r.radio, 0);
  // Read back with the former end radius as its start radius, it runs back to the start.
  std::unique_ptr<CElementoEje> vuelta(CrearElementoEje(r, 200));
  RegPunto3D p;
  vuelta->PuntoEnDistancia(50, &p);
  EsperarPunto(p, 10, 20, 0, 1e-6);
}

TEST(Clotoide, SplittingKeepsBothPartsOnTheSpiral) {
  CClotoide c = Definida(0, 100, 100, P(100, 200, 0), 30);
  c.FijarPk(500);
  c.FijarMarcas(5);
  RegPunto3D antes;
  c.PuntoEnDistancia(80, &antes);
  std::unique_ptr<CElementoEje> resto(c.Partir(60));
  ASSERT_NE(resto, nullptr);
  auto* r = static_cast<CClotoide*>(resto.get());
  EXPECT_NEAR(c.ObtenerLongitud(), 60, 1e-9);
  EXPECT_NEAR(c.ObtenerRadioFinal(), 10000.0 / 60, 1e-9);
  EXPECT_NEAR(r->ObtenerLongitud(), 40, 1e-9);
  EXPECT_NEAR(r->ObtenerRadioInicial(), 10000.0 / 60, 1e-9);
  EXPECT_EQ(r->ObtenerRadioFinal(), 100);
  EXPECT_EQ(r->ObtenerPk(), 500) << "re-chained by the alignment, not here";
  EXPECT_EQ(r->ObtenerMarcas(), 5);
  RegPunto3D p;
  r->PuntoEnDistancia(20, &p);
  EsperarPunto(p, antes.X, antes.Y, 0, 1e-6);
  EXPECT_NEAR(r->ObtenerAzimut(), c.AzimutFinal(), 1e-9);

  EXPECT_EQ(c.Partir(60.5), nullptr);
  EXPECT_EQ(c.Partir(-1), nullptr);
  EXPECT_NEAR(c.ObtenerLongitud(), 60, 1e-9) << "unchanged by a refused split";
}

TEST(Clotoide, ParallelSpiral) {
  CClotoide c = Definida(0, 200, 100, P(0, 0), 100);  // heading east, turning south
  std::unique_ptr<CElementoEje> e(c.CrearParalela(5));
  auto* d = static_cast<CClotoide*>(e.get());
  RegPunto3D p;
  d->ObtenerPuntoInicial(&p);
  EsperarPunto(p, 0, -5, 0, 1e-12);  // 5 m to the right of a line heading east
  EXPECT_EQ(d->ObtenerRadioInicial(), 0);
  EXPECT_EQ(d->ObtenerRadioFinal(), 195);
  EXPECT_NEAR(d->ObtenerParametro(), 97.5, 1e-12);
  // The same tangent angle at the end: the end azimuths agree.
  EXPECT_NEAR(d->AzimutFinal(), c.AzimutFinal(), 1e-9);
  std::unique_ptr<CElementoEje> izquierda(c.CrearParalela(-5));
  EXPECT_EQ(static_cast<CClotoide*>(izquierda.get())->ObtenerRadioFinal(), 205);

  // An exit spiral (end radius infinite) scales its parameter by the start radius.
  CClotoide s = Definida(-200, 0, 100);
  std::unique_ptr<CElementoEje> t(s.CrearParalela(5));
  auto* u = static_cast<CClotoide*>(t.get());
  EXPECT_EQ(u->ObtenerRadioInicial(), -205);
  EXPECT_EQ(u->ObtenerRadioFinal(), 0);
  EXPECT_NEAR(u->ObtenerParametro(), 102.5, 1e-12);
  EXPECT_NEAR(u->AzimutFinal(), s.AzimutFinal(), 1e-9);
}

TEST(Clotoide, ContainmentBySearchAlongTheSpiral) {
  CClotoide c = Definida(0, 200, 100);
  double s = -1;
  RegPunto3D p;
  c.PuntoEnDistancia(25, &p);
  EXPECT_EQ(c.ContienePunto(&p, 0.001, &s), 1);
  EXPECT_NEAR(s, 25, 0.01);
  RegPunto3D fuera{p.X + 0.5, p.Y, 0};
  EXPECT_EQ(c.ContienePunto(&fuera, 0.001, &s), 0);
  EXPECT_EQ(c.ContienePunto(&fuera, 1.0, nullptr), 1);
  // A tolerance of 0 still ends.
  EXPECT_EQ(c.ContienePunto(&fuera, 0.0, nullptr), 0);
  // A clothoid gives no foot.
  RegPunto3D pie{1, 2, 3};
  EXPECT_EQ(c.ProyectarPunto(&p, &pie), 0);
  EsperarPunto(pie, 1, 2, 3, 0);
}

TEST(Clotoide, ClassicSpiralQuantities) {
  // A 100 to radius 100: tau = 0.5 at L = 100; X 97.5288, Y 16.3714.
  CClotoide c = Definida(0, 100, 100);
  EXPECT_NEAR(c.Retranqueo(), 16.3714 - 100 * (1 - std::cos(0.5)), 5e-5);  // 4.1472
  EXPECT_NEAR(c.AbscisaCentro(), 97.5288 - 100 * std::sin(0.5), 5e-5);     // 49.5862
  EXPECT_NEAR(c.DistanciaCentro(), 100 + c.Retranqueo(), 1e-12);
  EXPECT_NEAR(c.TangenteCorta(), 16.3714 / std::sin(0.5), 5e-4);
  EXPECT_NEAR(c.TangenteLarga(), 97.5288 - c.TangenteCorta() * std::cos(0.5), 5e-4);
  RegPunto3D v;
  c.VerticeTangentes(&v);
  EsperarPunto(v, 0, c.TangenteLarga(), 0, 1e-9);
  // The centre of curvature at the sharp end: 100 m to the right of its tangent.
  RegPunto3D centro, fin;
  c.CentroCurvatura(&centro);
  c.ObtenerPuntoFinal(&fin);
  EXPECT_NEAR(std::hypot(centro.X - fin.X, centro.Y - fin.Y), 100, 1e-9);
  EXPECT_NEAR(centro.Y, c.AbscisaCentro(), 5e-5);
  EXPECT_NEAR(centro.X, c.DistanciaCentro(), 5e-5);

  // Placed from its end, it starts where it started.
  CClotoide d = Definida(0, 100, 100, P(30, 40), 70);
  RegPunto3D f;
  d.ObtenerPuntoFinal(&f);
  const double azFin = d.AzimutFinal();
  d.FijarPuntoYAzimut(P(0, 0), 0);
  d.DefinirDesdeFinal(f, azFin);
  RegPunto3D i;
  d.ObtenerPuntoInicial(&i);
  EsperarPunto(i, 30, 40, 0, 1e-9);
  EXPECT_NEAR(d.ObtenerAzimut(), 70, 1e-9);
}

TEST(Clotoide, OriginOfASpiralBetweenTwoRadii) {
  // From 300 to 150 (A 150, curvature growing): the origin lies 75 m before the start.
  CClotoide c = Definida(300, 150, 150, P(1000, 2000), 250);
  RegPunto3D o;
  c.PuntoOrigen(&o);
  CClotoide entera = Definida(0, 150, 150);
  entera.FijarPuntoYAzimut(o, 0);
  // Seen from the origin, the start is the point of radius 300 of the whole spiral.
  const double tau = 75.0 * 75.0 / (2 * 150.0 * 150.0);
  const double azOrigen = 250 - tau * 200 / PI;
  CClotoide desdeOrigen = Definida(0, 150, 150, o, azOrigen);
  RegPunto3D p;
  desdeOrigen.PuntoEnDistancia(75, &p);
  EsperarPunto(p, 1000, 2000, 0, 1e-6);
  // Falling from 150 to 300 the origin lies ahead, 75 m after the end.
  CClotoide d = Definida(150, 300, 150, P(1000, 2000), 250);
  d.PuntoOrigen(&o);
  RegPunto3D q;
  d.PuntoEnDistancia(150, &q);
  EsperarPunto(q, o.X, o.Y, 0, 1e-6);
}

TEST(Clotoide, CopiesAndClones) {
  CClotoide c = Definida(300, 150, 150, P(1, 2, 3), 20);
  c.FijarPk(40);
  c.FijarMarcas(15);
  std::unique_ptr<CElementoEje> k(c.Clonar());
  auto* d = static_cast<CClotoide*>(k.get());
  EXPECT_EQ(d->EsIgual(&c), 1);
  EXPECT_EQ(d->ObtenerRadioInicial(), 300);
  EXPECT_EQ(d->ObtenerPk(), 0);
  EXPECT_EQ(d->ObtenerMarcas(), 0);
  EXPECT_EQ(d->EsValido(), 1);
  d->FijarRadioFinal(160);
  EXPECT_EQ(d->EsIgual(&c), 0);
}

TEST(Clotoide, ElementLine) {
  CClotoide c = Definida(300, 150, 150, P(0, 0), 12.5);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(c.EscribirLinea(f), 1);
  std::rewind(f);
  char linea[200] = "";
  ASSERT_NE(std::fgets(linea, sizeof linea, f), nullptr);
  EXPECT_STREQ(linea, "CLOTOIDE   12.500      300.000      150.000      150.000\n");
  std::fclose(f);
}

// ---- Joints (read against the registry setting "ToleranciaRadios") and messages ----------

using ClotoideEnDispositivo = testsupport::RegistryDeviceTest;

TEST_F(ClotoideEnDispositivo, RadiiMustMeetWithinTheTolerance) {
  const CClotoide despues = Definida(150, 300, 150);
  const struct {
    double finAnterior;
    int continua;
  } casos[] = {{150.0005, 1}, {149.9995, 1}, {149.9, 0}, {150.002, 0}, {-150, 0}};
  for (const auto& c : casos) {
    const CClotoide antes = Definida(300, c.finAnterior, 150);
    EXPECT_EQ(despues.ContinuidadConClotoideAnterior(&antes), c.continua) << c.finAnterior;
    EXPECT_EQ(despues.ContinuidadConAnterior(&antes), c.continua) << c.finAnterior;
    EXPECT_EQ(antes.ContinuidadConClotoideSiguiente(&despues), c.continua) << c.finAnterior;
    EXPECT_EQ(antes.ContinuidadConSiguiente(&despues), c.continua) << c.finAnterior;
  }
  // One ending at 150 before one starting at 149.9 fails too.
  const CClotoide a = Definida(300, 150, 150);
  const CClotoide b = Definida(149.9, 300, 150);
  EXPECT_EQ(b.ContinuidadConAnterior(&a), 0);
  // The setting was created with its default.
  EXPECT_NE(ReadDeviceFile("\\registro.ini").find("\"ToleranciaRadios\"=\"0.001\""),
            std::string::npos);
}

TEST_F(ClotoideEnDispositivo, AnInfiniteRadiusJoinsAnything) {
  const CClotoide entrada = Definida(0, 150, 150);
  const CClotoide salida = Definida(150, 0, 150);
  const CClotoide otra = Definida(400, 200, 150);
  EXPECT_EQ(entrada.ContinuidadConClotoideAnterior(&otra), 1);
  EXPECT_EQ(salida.ContinuidadConClotoideSiguiente(&otra), 1);
  const CRecta recta(P(0, 0), P(0, 10));
  EXPECT_EQ(otra.ContinuidadConRectaAnterior(&recta), 1);
  EXPECT_EQ(otra.ContinuidadConRectaSiguiente(&recta), 1);
  // A straight before a clothoid: the straight is asked, and joins anything.
  EXPECT_EQ(otra.ContinuidadConAnterior(&recta), 1);
  EXPECT_EQ(otra.ContinuidadConSiguiente(&recta), 1);
}

TEST_F(ClotoideEnDispositivo, TheToleranceComesFromTheRegistryAtEachTest) {
  const CClotoide antes = Definida(300, 149.9, 150);
  const CClotoide despues = Definida(150, 300, 150);
  EXPECT_EQ(despues.ContinuidadConAnterior(&antes), 0);
  WriteDeviceFile("\\registro.ini",
                  "[HKEY_LOCAL_MACHINE\\Software\\ORV-Q.Z.\\ORVGPS\\Eje]\n"
                  "\"ToleranciaRadios\"=\"0.5\"\n");
  EXPECT_EQ(despues.ContinuidadConAnterior(&antes), 1);
}

TEST_F(ClotoideEnDispositivo, OnlyASpiralFromAStraightMayBeginAnAlignment) {
  CClotoide c = Definida(300, 150, 150, P(0, 0), 12.5);
  char mensaje[8];
  std::memset(mensaje, 'x', sizeof mensaje);
  EXPECT_EQ(c.EsValidoComoPrimero(mensaje, sizeof mensaje), 0);
  EXPECT_EQ(std::strlen(mensaje), std::min<size_t>(7, std::strlen(ObtenerMensaje(0, 8, 1))))
      << "the catalogue text, cut to the buffer";
  CClotoide d = Definida(0, 150, 150);
  char largo[TAM_BUFFER_MENSAJE];
  EXPECT_EQ(d.EsValidoComoPrimero(largo, sizeof largo), 1);
  EXPECT_STREQ(largo, ObtenerMensaje(0, 8, 1)) << "filled even when it accepts";
  EXPECT_EQ(d.EsValidoComoPrimero(nullptr, 0), 1);
  const CRecta recta(P(0, 0), P(0, 10));
  EXPECT_EQ(recta.EsValidoComoPrimero(mensaje, sizeof mensaje), 1);
}

// ---- Position in an element list -------------------------------------------------------

TEST(Clotoide, EditableAsEntryOrExitSpiralOfASymmetricCurve) {
  CRecta r1(P(0, 0), P(0, 10)), r2(P(0, 10), P(0, 20));
  CClotoide c1 = Definida(0, 100, 100), c2 = Definida(100, 0, 100), c3 = Definida(0, 50, 50);
  CClotoide suelta = Definida(0, 100, 100);
  // Stands in for an arc: only its kind is asked.
  struct Arco : CRecta {
    using CRecta::CRecta;
    int ObtenerTipo() const override { return TIPO_ELEMENTO_ARCO; }
  } arco(P(0, 0), P(1, 1));

  CVectorBloques<CElementoEje*> lista;
  for (CElementoEje* e : {static_cast<CElementoEje*>(&r1), static_cast<CElementoEje*>(&c1),
                          static_cast<CElementoEje*>(&arco), static_cast<CElementoEje*>(&c2),
                          static_cast<CElementoEje*>(&r2)})
    lista.Anadir(e);
  EXPECT_EQ(c1.EsEditableEnLista(&lista), 1);
  EXPECT_EQ(c2.EsEditableEnLista(&lista), 1);
  EXPECT_EQ(suelta.EsEditableEnLista(&lista), 0) << "not in the list";
  EXPECT_EQ(c1.EsEditableEnLista(nullptr), 0);
  EXPECT_EQ(c1.EsPrimeraDeParEnLista(&lista), 0);

  // Straight, clothoid, clothoid, straight: a pair of spirals.
  CVectorBloques<CElementoEje*> par;
  for (CElementoEje* e : {static_cast<CElementoEje*>(&r1), static_cast<CElementoEje*>(&c1),
                          static_cast<CElementoEje*>(&c2), static_cast<CElementoEje*>(&r2)})
    par.Anadir(e);
  EXPECT_EQ(c1.EsPrimeraDeParEnLista(&par), 1);
  EXPECT_EQ(c2.EsSegundaDeParEnLista(&par), 1);
  EXPECT_EQ(c2.EsPrimeraDeParEnLista(&par), 0);
  EXPECT_EQ(c1.EsSegundaDeParEnLista(&par), 0);
  // Both inner neighbours of c1 differ in kind but do not make a curve: not editable.
  EXPECT_EQ(c1.EsEditableEnLista(&par), 0);

  // Between two clothoids or two straights: not editable; first and last: editable.
  CVectorBloques<CElementoEje*> tres;
  for (CElementoEje* e : {static_cast<CElementoEje*>(&c1), static_cast<CElementoEje*>(&c3),
                          static_cast<CElementoEje*>(&c2)})
    tres.Anadir(e);
  EXPECT_EQ(c3.EsEditableEnLista(&tres), 0);
  EXPECT_EQ(c1.EsEditableEnLista(&tres), 1);
  EXPECT_EQ(c2.EsEditableEnLista(&tres), 1);
  // A free element has no alignment: the forms without a list answer for none.
  EXPECT_EQ(c1.EsEditable(), 0);
  EXPECT_EQ(c1.EstaEntreRectas(), 0);
  EXPECT_EQ(c1.EsPrimeraDePar(), 0);
  EXPECT_EQ(c1.ModificarLongitud(10), 0);
}

TEST(Clotoide, TwoInfiniteRadiiRunStraight) {
  // A clothoid record after a straight with radius 0: no side to turn to.
  RegElementoEjeEdicion r{0, TIPO_REGISTRO_CLOTOIDE, 10, 10, 0, 100, 0, 80, 40};
  std::unique_ptr<CElementoEje> e(CrearElementoEje(r, 0));
  RegPunto3D p;
  e->PuntoEnDistancia(40, &p);
  EsperarPunto(p, 50, 10, 0, 1e-9);
  EXPECT_NEAR(e->AzimutEnDistancia(40), 100, 1e-12);
}

}  // namespace

namespace {

// The roots of cos x + Y(x) - 1 = q from SciPy's Brent method (checked with mpmath),
// with the interval of x where the equation holds within 0.00001:
// angulo_clotoide_ref.txt, made by angulo_clotoide_ref.py beside it.
struct RaizClotoide {
  double q, x, xmin, xmax;
};

std::vector<RaizClotoide> LeerRaices(double* lado2Pi) {
  std::vector<RaizClotoide> raices;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/alignment/angulo_clotoide_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string clase;
    in >> clase;
    if (clase == "raiz") {
      RaizClotoide r{};
      in >> r.q >> r.x >> r.xmin >> r.xmax;
      raices.push_back(r);
    } else if (clase == "extremos") {
      double lado0;
      in >> lado0 >> *lado2Pi;
    }
  }
  return raices;
}

TEST(ResolverAnguloClotoide, RootsOfAnIndependentRootFinder) {
  double lado2Pi = 0;
  const std::vector<RaizClotoide> raices = LeerRaices(&lado2Pi);
  ASSERT_EQ(raices.size(), 17u);
  for (const RaizClotoide& r : raices) {
    // The quotient of a shift and a radius; the radius's size and sign do not matter.
    for (double radio : {250.0, -1234.5}) {
      SCOPED_TRACE(::testing::Message() << "q " << r.q << " R " << radio);
      double x = -1;
      ASSERT_EQ(ResolverAnguloClotoide(r.q * radio, radio, &x), 1);
      EXPECT_GE(x, r.xmin);
      EXPECT_LE(x, r.xmax);
    }
  }
  // Just beyond the ends of [0, 2 pi] the last trial holds within 0.0001 and is taken;
  // further off there is no angle.
  const struct {
    double q;
    int resultado;
    double x;
  } extremos[] = {{lado2Pi + 0.00005, 1, 2 * PI},
                  {lado2Pi + 0.0002, 0, -1},
                  {-0.00005, 1, 0},
                  {-0.0002, 0, -1}};
  for (const auto& c : extremos) {
    SCOPED_TRACE(::testing::Message() << "q " << c.q);
    double x = -1;
    EXPECT_EQ(ResolverAnguloClotoide(c.q, 1.0, &x), c.resultado);
    EXPECT_NEAR(x, c.x, 1e-12);
  }
  double x = -1;
  EXPECT_EQ(ResolverAnguloClotoide(0, 0, &x), 0);  // 0 / 0
  EXPECT_EQ(ResolverAnguloClotoide(5, 0, &x), 0);  // an infinite quotient
  EXPECT_EQ(x, -1);
}

// The shift of a clothoid's circle over its radius gives back the clothoid's tangent
// angle at that radius.
TEST(ResolverAnguloClotoide, TheShiftOfAClothoidGivesItsTangentAngle) {
  for (const auto& [a, r] :
       {std::pair{100.0, 200.0}, std::pair{300.0, 250.0}, std::pair{2000.0, 5000.0}}) {
    SCOPED_TRACE(::testing::Message() << "A " << a << " R " << r);
    const CClotoide c = Definida(0, r, a);
    double tau = -1;
    ASSERT_EQ(ResolverAnguloClotoide(c.Retranqueo(), r, &tau), 1);
    // |f| < 0.00001 with f' about tau / 3 near the root.
    EXPECT_NEAR(tau, a * a / (2 * r * r), 0.00001 / (a * a / (6 * r * r)));
  }
}

}  // namespace
