// The straight element: construction, moving its ends, points and containment,
// records, splitting, intersections, angles and its place in an element list.
#include "alignment/Recta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "alignment/Clotoide.h"

namespace {

constexpr double PI = std::numbers::pi;

RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

void EsperarPunto(const RegPunto3D& r, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(r.X, x, tol);
  EXPECT_NEAR(r.Y, y, tol);
  EXPECT_NEAR(r.Z, z, tol);
}

// A straight from a record: start, azimuth, length.
CRecta DesdeRegistro(double x, double y, double z, double az, double l) {
  return CRecta(RegElementoEjeEdicion{0, TIPO_REGISTRO_RECTA, x, y, z, az, 0, 0, l});
}

TEST(Recta, PointsAlongTheAzimuthInEveryQuadrant) {
  // Azimuths from north clockwise: (sin, cos) of the azimuth.
  const double h = std::sqrt(0.5) * 10;
  const struct {
    double az, x, y;
  } casos[] = {{0, 0, 10},    {50, h, h},    {100, 10, 0},  {150, h, -h},
               {200, 0, -10}, {250, -h, -h}, {300, -10, 0}, {350, -h, h}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.az);
    CRecta r = DesdeRegistro(1, 2, 3, c.az, 10);
    RegPunto3D p;
    r.ObtenerPuntoFinal(&p);
    EsperarPunto(p, 1 + c.x, 2 + c.y, 3);
    EsperarPunto(r.ObtenerExtremoFinal(), 1 + c.x, 2 + c.y, 3);
    EXPECT_NEAR(r.AzimutFinal(), c.az, 1e-12);
    // Built from its two ends it gets the same azimuth back.
    CRecta s(P(1, 2), P(1 + c.x, 2 + c.y));
    EXPECT_NEAR(std::fmod(s.ObtenerAzimut() - c.az + 400, 400), 0, 1e-9);
    EXPECT_NEAR(s.ObtenerLongitud(), 10, 1e-12);
    EXPECT_EQ(s.EsValido(), 1);
  }
  // Not limited to the straight's length.
  CRecta r = DesdeRegistro(0, 0, 7, 100, 10);
  RegPunto3D p;
  r.PuntoEnDistancia(-5, &p);
  EsperarPunto(p, -5, 0, 7);
}

TEST(Recta, AStraightFromARecordKeepsItsValidFlag) {
  // Loading sets the geometry but not the flag: only moving an end sets it.
  CRecta r = DesdeRegistro(0, 0, 0, 100, 10);
  EXPECT_EQ(r.EsValido(), 0);
  EXPECT_EQ(r.ObtenerTipo(), TIPO_ELEMENTO_RECTA);
  RegElementoEjeEdicion reg{5, TIPO_REGISTRO_CLOTOIDE, 0, 0, 0, 0, 0, 0, 10};
  CRecta s;
  EXPECT_EQ(s.CargarRegistro(reg), 0) << "not a straight's record";
  reg.tipo = TIPO_REGISTRO_RECTA;
  EXPECT_EQ(s.CargarRegistro(reg), 1);
  EXPECT_EQ(s.ObtenerPk(), 5);
}

TEST(Recta, TooShortAStraightKeepsItsAzimuthAndFlag) {
  CRecta r = DesdeRegistro(0, 0, 0, 100, 10);
  r.FijarExtremos(P(0, 0), P(0, 0.00005));
  EXPECT_NEAR(r.ObtenerLongitud(), 0.00005, 1e-12);
  EXPECT_EQ(r.ObtenerAzimut(), 100);
  EXPECT_EQ(r.EsValido(), 0);
  EXPECT_EQ(r.ActualizarDesdeExtremos(), 0);
  r.FijarExtremos(P(0, 0), P(0, 1));
  EXPECT_EQ(r.ObtenerAzimut(), 0);
  EXPECT_EQ(r.EsValido(), 1);
  r.FijarExtremos(P(0, 0), P(0, 0.00005));
  EXPECT_EQ(r.EsValido(), 1) << "the flag is kept, not cleared";
}

TEST(Recta, MovingStartEndAzimuthAndLength) {
  CRecta r(P(0, 0, 1), P(10, 0, 2));
  r.FijarPuntoInicial(P(5, 5, 4));
  EsperarPunto(r.ObtenerExtremoInicial(), 5, 5, 4);
  EsperarPunto(r.ObtenerExtremoFinal(), 15, 5, 2);  // the end keeps its height
  r.FijarAzimut(0);
  EsperarPunto(r.ObtenerExtremoFinal(), 5, 15, 2);
  r.FijarLongitud(4);
  EsperarPunto(r.ObtenerExtremoFinal(), 5, 9, 2);
  // The end goes to the foot of the point on the line, beyond the end too, its height
  // carried on along the line (4 at the start, 2 at 4 m).
  r.FijarPuntoFinal(P(8, 20, 0));
  EsperarPunto(r.ObtenerExtremoFinal(), 5, 20, -3.5);
  EXPECT_NEAR(r.ObtenerLongitud(), 15, 1e-12);
  // A new end without the start or the flag: azimuth and length only.
  CRecta s = DesdeRegistro(0, 0, 0, 0, 10);
  s.FijarExtremoFinal(P(-10, 0));
  EXPECT_NEAR(s.ObtenerAzimut(), 300, 1e-12);
  EXPECT_EQ(s.EsValido(), 0);
}

TEST(Recta, ReversingTwiceRestoresTheEnds) {
  CRecta r(P(1, 2, 3), P(4, 6, 5));
  const double az = r.ObtenerAzimut();
  r.Invertir();
  EsperarPunto(r.ObtenerExtremoInicial(), 4, 6, 5);
  EsperarPunto(r.ObtenerExtremoFinal(), 1, 2, 3);
  EXPECT_NEAR(r.ObtenerAzimut(), az + 200, 1e-9);
  r.Invertir();
  EsperarPunto(r.ObtenerExtremoInicial(), 1, 2, 3);
  EXPECT_NEAR(r.ObtenerAzimut(), az, 1e-9);
  // A reversed azimuth just short of 400 becomes 0.
  CRecta s = DesdeRegistro(0, 0, 0, 199.99996, 10);
  s.Invertir();
  EXPECT_EQ(s.ObtenerAzimut(), 0);
}

TEST(Recta, ContainmentGivesTheSignedDistanceAlong) {
  CRecta r(P(0, 0), P(10, 0));
  double d = -1;
  // Half a millimetre off the line, 4 m along: 4 m, not -4 m (off the line alone does
  // not put a point before the start).
  RegPunto3D p = P(4, 0.0005);
  EXPECT_EQ(r.ContienePunto(&p, 0.001, &d), 1);
  EXPECT_NEAR(d, 4, 1e-6);
  p = P(4, -0.0005);
  EXPECT_EQ(r.ContienePunto(&p, 0.001, &d), 1);
  EXPECT_NEAR(d, 4, 1e-6);
  p = P(-0.0005, 0);  // accepted by the tolerance only, before the start
  EXPECT_EQ(r.ContienePunto(&p, 0.001, &d), 1);
  EXPECT_NEAR(d, -0.0005, 1e-9);
  p = P(10.0005, 0);  // beyond the end: positive
  EXPECT_EQ(r.ContienePunto(&p, 0.001, &d), 1);
  EXPECT_NEAR(d, 10.0005, 1e-9);
  p = P(4, 0.01);
  EXPECT_EQ(r.ContienePunto(&p, 0.001, &d), 0);
  // A straight of no length does not divide by it.
  CRecta punto(P(3, 3), P(3, 3));
  p = P(3, 3);
  EXPECT_EQ(punto.ContienePunto(&p, 0.001, &d), 1);
  EXPECT_EQ(d, 0);

  RegPunto3D pie;
  p = P(4, 7);
  EXPECT_EQ(r.ProyectarPunto(&p, &pie), 1);
  EsperarPunto(pie, 4, 0, 0);
  p = P(14, 7);
  EXPECT_EQ(r.ProyectarPunto(&p, &pie), 0) << "the foot lies beyond the end";
  EsperarPunto(pie, 14, 0, 0);
}

TEST(Recta, ExportedRecords) {
  CRecta r = DesdeRegistro(0, 0, 0, 50, 10);
  RegElementoEjeEdicion reg;
  reg.Limpiar();
  reg.pk = 33;
  reg.radio = 7;
  EXPECT_EQ(r.ExportarRegistro(&reg, 0), 0);
  EXPECT_NEAR(reg.x, 7.0711, 5e-5);
  EXPECT_NEAR(reg.y, 7.0711, 5e-5);
  EXPECT_EQ(reg.azimut, 250);
  EXPECT_EQ(reg.radio, 0);
  EXPECT_EQ(reg.parametro, 0);
  EXPECT_EQ(reg.longitud, 10);
  EXPECT_EQ(reg.tipo, TIPO_REGISTRO_RECTA);
  EXPECT_EQ(reg.pk, 0);
  r.ExportarRegistro(&reg, 1);
  EXPECT_EQ(reg.x, 0);
  EXPECT_EQ(reg.azimut, 50);
}

TEST(Recta, SplittingAndParallels) {
  CRecta r(P(0, 0), P(0, 10));
  r.FijarPk(100);
  std::unique_ptr<CElementoEje> resto(r.Partir(4));
  ASSERT_NE(resto, nullptr);
  EXPECT_NEAR(r.ObtenerLongitud(), 4, 1e-12);
  EXPECT_NEAR(resto->ObtenerLongitud(), 6, 1e-12);
  RegPunto3D p;
  resto->ObtenerPuntoInicial(&p);
  EsperarPunto(p, 0, 4, 0);
  EXPECT_EQ(resto->ObtenerPk(), 100);

  CRecta s(P(0, 0), P(0, 10));
  std::unique_ptr<CElementoEje> todo(s.Partir(0));
  EXPECT_EQ(s.ObtenerLongitud(), 0);
  EXPECT_NEAR(todo->ObtenerLongitud(), 10, 1e-12);
  CRecta t(P(0, 0), P(0, 10));
  std::unique_ptr<CElementoEje> nada(t.Partir(10));
  EXPECT_NEAR(nada->ObtenerLongitud(), 0, 1e-12);
  EXPECT_EQ(t.Partir(10.5), nullptr);
  EXPECT_NEAR(t.ObtenerLongitud(), 10, 1e-12);

  // Parallels to the right and left of a straight heading east.
  CRecta e(P(0, 0, 2), P(10, 0, 3));
  std::unique_ptr<CElementoEje> derecha(e.CrearParalela(5));
  auto* d = static_cast<CRecta*>(derecha.get());
  EsperarPunto(d->ObtenerExtremoInicial(), 0, -5, 2);
  EsperarPunto(d->ObtenerExtremoFinal(), 10, -5, 3);
  EXPECT_NEAR(d->ObtenerAzimut(), 100, 1e-12);
  CRecta izquierda(e, -5);
  EsperarPunto(izquierda.ObtenerExtremoInicial(), 0, 5, 2);
  EXPECT_EQ(izquierda.ObtenerPk(), 0);
}

TEST(Recta, IntersectionsFillAGrowableList) {
  CRecta a(P(0, 0), P(10, 10)), b(P(0, 10), P(10, 0)), c(P(0, 10), P(4, 6));
  CVectorBloques<RegPunto3D> puntos;
  puntos.Anadir(P(99, 99));
  EXPECT_EQ(a.IntersectarConRecta(&b, &puntos), 1);
  ASSERT_EQ(puntos.ObtenerNumElementos(), 1) << "emptied first";
  EsperarPunto(*puntos.ObtenerElemento(0), 5, 5, 0);
  EXPECT_EQ(a.Intersectar(&b, &puntos), 1);
  // The crossing of the lines lies beyond segment c: none.
  EXPECT_EQ(a.IntersectarConRecta(&c, &puntos), 0);
  EXPECT_EQ(puntos.ObtenerNumElementos(), 0);
  EXPECT_EQ(a.IntersectarConRecta(&a, &puntos), 0) << "a straight and itself";
  // The unbounded lines do cross.
  RegPunto3D v;
  EXPECT_EQ(a.IntersectarLineas(&c, &v), 1);
  EsperarPunto(v, 5, 5, 0);
  CRecta paralela(P(0, 1), P(10, 11));
  EXPECT_EQ(a.IntersectarLineas(&paralela, &v), 0);
  // The crossings with a clothoid are the clothoid's (InterseccionesClotoide_test.cpp).
}

TEST(Recta, AngleBetweenTwoStraights) {
  RegPunto3D v;
  double angulo;
  // Two straights leaving one point at right angles.
  CRecta norte(P(0, 0), P(0, 10)), este(P(0, 0), P(10, 0));
  ASSERT_EQ(norte.AnguloConRecta(&este, &v, &angulo), 1);
  EsperarPunto(v, 0, 0, 0);
  EXPECT_NEAR(angulo, PI / 2, 1e-12);
  // Straights that meet at 60 degrees beyond their ends: the angle between the parts
  // beyond the crossing, not its supplement.
  CRecta a(P(0, -10), P(0, -5));
  CRecta b(P(-10 * std::sin(PI / 3), -10 * std::cos(PI / 3)),
           P(-std::sin(PI / 3), -std::cos(PI / 3)));
  ASSERT_EQ(a.AnguloConRecta(&b, &v, &angulo), 1);
  EsperarPunto(v, 0, 0, 0, 1e-9);
  EXPECT_NEAR(angulo, PI / 3, 1e-9);
  // One of them running away from the crossing: the supplement.
  CRecta c(P(0, 5), P(0, 10));
  ASSERT_EQ(c.AnguloConRecta(&b, &v, &angulo), 1);
  EXPECT_NEAR(angulo, 2 * PI / 3, 1e-9);
  CRecta paralela(P(1, 0), P(1, 10));
  EXPECT_EQ(norte.AnguloConRecta(&paralela, &v, &angulo), 0);

  // The same pairs turned into every quadrant about (3, 4): the angles stay.
  for (double giro : {37.0, 137.0, 237.0, 337.0}) {
    SCOPED_TRACE(giro);
    const double g = giro * PI / 200;
    auto R = [&](const RegPunto3D& q) {
      return P(3 + q.X * std::cos(g) + q.Y * std::sin(g),
               4 - q.X * std::sin(g) + q.Y * std::cos(g));
    };
    CRecta a2(R(a.ObtenerExtremoInicial()), R(a.ObtenerExtremoFinal()));
    CRecta b2(R(b.ObtenerExtremoInicial()), R(b.ObtenerExtremoFinal()));
    CRecta c2(R(c.ObtenerExtremoInicial()), R(c.ObtenerExtremoFinal()));
    ASSERT_EQ(a2.AnguloConRecta(&b2, &v, &angulo), 1);
    EsperarPunto(v, 3, 4, 0, 1e-6);
    EXPECT_NEAR(angulo, PI / 3, 1e-9);
    ASSERT_EQ(b2.AnguloConRecta(&a2, &v, &angulo), 1);
    EXPECT_NEAR(angulo, PI / 3, 1e-9);
    ASSERT_EQ(c2.AnguloConRecta(&b2, &v, &angulo), 1);
    EXPECT_NEAR(angulo, 2 * PI / 3, 1e-9);
  }
}

TEST(Recta, EndsReplacedByNearnessDirectionAndTrimming) {
  CRecta r(P(0, 0), P(10, 0));
  r.SustituirExtremoCercano(P(2, 1), P(-1, 0));
  EsperarPunto(r.ObtenerExtremoInicial(), -1, 0, 0);
  r.SustituirExtremoCercano(P(4.5, 0), P(12, 0));  // a tie goes to the end
  EsperarPunto(r.ObtenerExtremoFinal(), 12, 0, 0);

  // Both ends in one direction from ref: the nearer is replaced.
  CRecta s(P(0, 0), P(10, 0));
  s.SustituirExtremoSegunDireccion(P(20, 0), P(15, 0));
  EsperarPunto(s.ObtenerExtremoFinal(), 15, 0, 0);
  // ref between the ends: the end whose direction differs more from nuevo's.
  CRecta t(P(0, 0), P(10, 0));
  t.SustituirExtremoSegunDireccion(P(5, 0), P(7, 0));
  EsperarPunto(t.ObtenerExtremoInicial(), 7, 0, 0);
  EsperarPunto(t.ObtenerExtremoFinal(), 10, 0, 0);

  // Trimming: the end lying in direction az from the point is moved onto it.
  CRecta u(P(0, 0), P(10, 0));
  EXPECT_EQ(u.RecortarHastaPunto(P(4, 0), 100), 1);
  EsperarPunto(u.ObtenerExtremoFinal(), 4, 0, 0);
  EsperarPunto(u.ObtenerExtremoInicial(), 0, 0, 0);
  CRecta w(P(0, 0), P(10, 0));
  EXPECT_EQ(w.RecortarHastaPunto(P(4, 0), 305), 1);  // within 10 gons of west
  EsperarPunto(w.ObtenerExtremoInicial(), 4, 0, 0);
  CRecta x(P(0, 0), P(10, 0));
  EXPECT_EQ(x.RecortarHastaPunto(P(3, 0), 0), 1);  // neither: the nearer end
  EsperarPunto(x.ObtenerExtremoInicial(), 3, 0, 0);
  CRecta y(P(0, 0), P(10, 0));
  EXPECT_EQ(y.RecortarHastaPunto(P(12, 0), 100), 0) << "not between the ends";
  EsperarPunto(y.ObtenerExtremoFinal(), 10, 0, 0);
}

// Of a straight's azimuth and its reverse, the one the short way round from az: across
// north too (by hand: 390 is 15 gons from 5, its reverse 190 is 185 away).
TEST(Recta, NearerAzimuthAcrossNorth) {
  const struct {
    double azimut, az, esperado;
  } casos[] = {
      {390, 5, 390},  {390, 195, 190}, {10, 395, 10},  {10, 190, 210},
      {350, 20, 350}, {150, 20, 350},  {0, 399, 0},    {200, 399, 0},
      {50, 60, 50},   {50, 240, 250},  {50, 150, 250},  // a tie gives the reverse
      {350, 50, 150},                                   // and across north too
  };
  for (const auto& c : casos) {
    const CRecta r = DesdeRegistro(0, 0, 0, c.azimut, 10);
    EXPECT_NEAR(r.AzimutMasCercano(c.az), c.esperado, 1e-9)
        << "straight " << c.azimut << ", az " << c.az;
  }
}

TEST(Recta, SmallQuestions) {
  CRecta r(P(0, 0, 2), P(10, 10, 4));
  EXPECT_EQ(r.AzimutInverso(), 250);
  EXPECT_EQ(r.AzimutMasCercano(60), 50);
  EXPECT_EQ(r.AzimutMasCercano(240), 250);
  EXPECT_EQ(r.AzimutMasCercano(150), 250) << "the reverse on a tie";
  RegPunto3D m;
  r.PuntoMedio(&m);
  EsperarPunto(m, 5, 5, 3);
  EXPECT_EQ(r.LadoDePunto(P(10, 0)), 1);
  EXPECT_EQ(r.LadoDePunto(P(0, 10)), -1);
  EXPECT_EQ(r.LadoDePunto(P(20, 20)), 0);
  EXPECT_NEAR(r.DistanciaAPunto(P(10, 0)), std::sqrt(50.0), 1e-12);
  EXPECT_EQ(r.PuntoEnLinea(P(-3, -3)), 1);
  EXPECT_EQ(r.PuntoEnLinea(P(-3, -3.1)), 0);
  CRecta s(r);
  EXPECT_EQ(s.EsIgual(&r), 1);
  s.FijarLongitud(s.ObtenerLongitud() + 0.001);
  EXPECT_EQ(s.EsIgual(&r), 0);
  // Continuity: a straight joins anything.
  CClotoide k;
  k.Definir(P(0, 0), 0, 300, 100, 100);
  EXPECT_EQ(r.ContinuidadConAnterior(&k), 1);
  EXPECT_EQ(r.ContinuidadConClotoideSiguiente(&k), 1);
  // Overlapping straights are of the same kind; a clothoid is not.
  EXPECT_EQ(r.RestarSolape(&k, 0.001), 0);

  std::FILE* f = std::tmpfile();
  CRecta t = DesdeRegistro(0, 0, 0, 123.45678, 1234.5678);
  EXPECT_EQ(t.EscribirLinea(f), 1);
  std::rewind(f);
  char linea[100] = "";
  ASSERT_NE(std::fgets(linea, sizeof linea, f), nullptr);
  EXPECT_STREQ(linea, "RECTA  123.457     1234.568\n");
  std::fclose(f);
}

TEST(Recta, PositionInAnElementList) {
  CRecta r1(P(0, 0), P(0, 1)), r2(P(0, 1), P(0, 2)), r3(P(0, 2), P(0, 3)), r4(P(0, 3), P(0, 4));
  CClotoide k;
  k.Definir(P(0, 4), 0, 0, 100, 100);
  auto lista = [](std::initializer_list<CElementoEje*> es) {
    auto* l = new CVectorBloques<CElementoEje*>;
    for (CElementoEje* e : es) l->Anadir(e);
    return std::unique_ptr<CVectorBloques<CElementoEje*>>(l);
  };
  auto rectas = lista({&r1, &r2, &r3, &r4});
  EXPECT_EQ(r1.EstaEntreRectasEnLista(rectas.get()), 1);
  EXPECT_EQ(r2.EstaEntreRectasEnLista(rectas.get()), 1);
  EXPECT_EQ(r4.EstaEntreRectasEnLista(rectas.get()), 0) << "the last element";
  EXPECT_EQ(r2.EsEditableEnLista(rectas.get()), 1);
  EXPECT_EQ(r4.EsEditableEnLista(rectas.get()), 1);

  auto conCurva = lista({&r1, &r2, &k});
  EXPECT_EQ(r2.EsEditableEnLista(conCurva.get()), 0);
  EXPECT_EQ(r2.EstaEntreRectasEnLista(conCurva.get()), 0);
  EXPECT_EQ(r3.EstaEntreRectasEnLista(conCurva.get()), 0) << "not in the list";
  // Missing from the list: judged by the first two elements (straights here).
  EXPECT_EQ(r3.EsEditableEnLista(rectas.get()), 1);
  auto curvaPrimero = lista({&r1, &k, &r2});
  EXPECT_EQ(r3.EsEditableEnLista(curvaPrimero.get()), 0);
  // A free element: no list.
  EXPECT_EQ(r1.EstaEntreRectas(), 0);
  EXPECT_EQ(r1.EsEditable(), 1);
  EXPECT_EQ(r1.ModificarLongitud(5), 0);
  EXPECT_EQ(r1.TrasladarEje(P(0, 0)), 0);
  EXPECT_EQ(r1.ModificarAzimut(5), 0);
}

}  // namespace
