// What every element shares: the factory, copies, marks, offset points, orientation
// and the removal of an overlapping element.
#include "alignment/ElementoEje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "alignment/Clotoide.h"
#include "alignment/Recta.h"

namespace {

RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

void EsperarPunto(const RegPunto3D& r, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(r.X, x, tol);
  EXPECT_NEAR(r.Y, y, tol);
  EXPECT_NEAR(r.Z, z, tol);
}

TEST(ElementoEje, TheFactoryMakesTheClassOfTheRecordType) {
  RegElementoEjeEdicion r{250, TIPO_REGISTRO_RECTA, 1, 2, 3, 100, 0, 0, 40};
  std::unique_ptr<CElementoEje> recta(CrearElementoEje(r, 0));
  ASSERT_NE(recta, nullptr);
  EXPECT_EQ(recta->ObtenerTipo(), TIPO_ELEMENTO_RECTA);
  EXPECT_EQ(recta->ObtenerPk(), 250);
  RegPunto3D fin;
  recta->ObtenerPuntoFinal(&fin);
  EsperarPunto(fin, 41, 2, 3);
  EXPECT_EQ(recta->AzimutFinal(), 100);

  r.tipo = TIPO_REGISTRO_CLOTOIDE;
  r.parametro = 100;
  r.radio = 200;
  r.longitud = 50;
  std::unique_ptr<CElementoEje> clotoide(CrearElementoEje(r, 0));
  ASSERT_NE(clotoide, nullptr);
  EXPECT_EQ(clotoide->ObtenerTipo(), TIPO_ELEMENTO_CLOTOIDE);
  EXPECT_EQ(static_cast<CClotoide*>(clotoide.get())->ObtenerRadioInicial(), 0);

  for (int tipo : {3, -1, 99}) {
    r.tipo = tipo;
    EXPECT_EQ(CrearElementoEje(r, 0), nullptr) << tipo;
  }
}

TEST(ElementoEje, ACopyIsAFreeElementAtChainageZero) {
  CRecta r(P(0, 0), P(0, 10));
  r.FijarPk(123);
  r.FijarMarcas(15);
  EXPECT_EQ(r.MarcasIncompletas(), 0);
  CRecta s;
  s = r;
  EXPECT_EQ(s.ObtenerPk(), 0);
  EXPECT_EQ(s.ObtenerMarcas(), 0);
  EXPECT_EQ(s.MarcasIncompletas(), 1);
  EXPECT_EQ(s.EsValido(), 1);
  EXPECT_EQ(s.ObtenerLongitud(), 10);
  s = s;  // nothing happens
  EXPECT_EQ(s.ObtenerLongitud(), 10);
  std::unique_ptr<CElementoEje> k(r.Clonar());
  EXPECT_EQ(k->ObtenerPk(), 0);
  EXPECT_EQ(k->ObtenerTipo(), TIPO_ELEMENTO_RECTA);
  // Loading a record clears the marks too; resetting clears everything.
  r.FijarMarcas(3);
  r.CargarRegistro(RegElementoEjeEdicion{9, TIPO_REGISTRO_RECTA, 0, 0, 0, 0, 0, 0, 5});
  EXPECT_EQ(r.ObtenerMarcas(), 0);
  EXPECT_EQ(r.ObtenerPk(), 9);
  r.Reiniciar();
  EXPECT_EQ(r.ObtenerPk(), 0);
  EXPECT_EQ(r.ObtenerLongitud(), 0);
  EXPECT_EQ(r.EsValido(), 0) << "no length, whatever the flag";
  r.MarcarValido();
  EXPECT_EQ(r.EsValido(), 0);
}

TEST(ElementoEje, OffsetPointsLieSquareToTheTangentInEveryQuadrant) {
  // From a point 10 m along, 3 m to the right and to the left.
  const double s = std::sqrt(0.5);
  const struct {
    double az, dx, dy;  // unit direction of the azimuth
  } casos[] = {{50, s, s}, {150, s, -s}, {250, -s, -s}, {350, -s, s}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.az);
    std::unique_ptr<CElementoEje> e(CrearElementoEje(
        RegElementoEjeEdicion{0, TIPO_REGISTRO_RECTA, 0, 0, 4, c.az, 0, 0, 20}, 0));
    RegPunto3D p;
    // The right of (dx, dy) is (dy, -dx).
    e->PuntoDesplazado(10, 3, &p);
    EsperarPunto(p, 10 * c.dx + 3 * c.dy, 10 * c.dy - 3 * c.dx, 4);
    e->PuntoDesplazado(10, -3, &p);
    EsperarPunto(p, 10 * c.dx - 3 * c.dy, 10 * c.dy + 3 * c.dx, 4);
    // An offset within 0.0001 of 0 has no side: it moves the point along the tangent.
    e->PuntoDesplazado(10, 0.00005, &p);
    EsperarPunto(p, 10.00005 * c.dx, 10.00005 * c.dy, 4);
  }
  // On a clothoid the side is that of the tangent at the point.
  CClotoide k;
  k.Definir(P(0, 0), 0, 0, 200, 100);
  RegPunto3D p, base;
  k.PuntoEnDistancia(50, &base);
  k.PuntoDesplazado(50, 2, &p);
  const double az = k.AzimutEnDistancia(50) * std::acos(-1.0) / 200 + std::acos(-1.0) / 2;
  EsperarPunto(p, base.X + 2 * std::sin(az), base.Y + 2 * std::cos(az), 0, 1e-9);
}

TEST(ElementoEje, OrientationFromAPoint) {
  CRecta r(P(0, 0), P(10, 0));
  r.OrientarDesdePunto(P(5, 3));  // equally far from both ends: unchanged
  EsperarPunto(r.ObtenerExtremoInicial(), 0, 0, 0);
  r.OrientarDesdePunto(P(1, 0));
  EsperarPunto(r.ObtenerExtremoInicial(), 0, 0, 0);
  r.OrientarDesdePunto(P(9, 0));
  EsperarPunto(r.ObtenerExtremoInicial(), 10, 0, 0);
  EXPECT_NEAR(r.ObtenerAzimut(), 300, 1e-9);
}

TEST(ElementoEje, AnOverlappingElementIsCutOff) {
  // 30 m lying on the first 30 m of a 100 m straight, same start.
  CRecta t(P(0, 0), P(0, 100)), o(P(0, 0), P(0, 30));
  EXPECT_EQ(t.RecortarSolape(&o, 0.001), 1);
  EsperarPunto(t.ObtenerExtremoInicial(), 0, 30, 0);
  EXPECT_NEAR(t.ObtenerLongitud(), 70, 1e-9);
  // Sharing the end.
  CRecta t2(P(0, 0), P(0, 100)), o2(P(0, 60), P(0, 100));
  EXPECT_EQ(t2.RestarSolape(&o2, 0.001), 1);
  EXPECT_NEAR(t2.ObtenerLongitud(), 60, 1e-9);
  EsperarPunto(t2.ObtenerExtremoInicial(), 0, 0, 0);
  // The other running the opposite way from the start: its start lies on T.
  CRecta t3(P(0, 0), P(0, 100)), o3(P(0, 25), P(0, 0));
  EXPECT_EQ(t3.RecortarSolape(&o3, 0.001), 1);
  EsperarPunto(t3.ObtenerExtremoInicial(), 0, 25, 0);
  EXPECT_NEAR(t3.ObtenerLongitud(), 75, 1e-9);
  // Opposite way at the end.
  CRecta t4(P(0, 0), P(0, 100)), o4(P(0, 100), P(0, 90));
  EXPECT_EQ(t4.RecortarSolape(&o4, 0.001), 1);
  EXPECT_NEAR(t4.ObtenerLongitud(), 90, 1e-9);
  // Sharing no end: 1 all the same, nothing cut.
  CRecta t5(P(0, 0), P(0, 100)), o5(P(0, 40), P(0, 50));
  EXPECT_EQ(t5.RecortarSolape(&o5, 0.001), 1);
  EXPECT_NEAR(t5.ObtenerLongitud(), 100, 1e-9);
  // Equal lengths: 0 and nothing changes.
  CRecta t6(P(0, 0), P(0, 100)), o6(P(0, 0), P(0, 100));
  EXPECT_EQ(t6.RecortarSolape(&o6, 0.001), 0);
  EXPECT_NEAR(t6.ObtenerLongitud(), 100, 1e-9);

  // Two clothoids: the shorter lies on the first part of the longer.
  CClotoide k1, k2;
  k1.Definir(P(0, 0), 0, 0, 100, 100);
  k2.Definir(P(0, 0), 0, 0, 200, 100);
  EXPECT_EQ(k1.RestarSolape(&k2, 0.01), 1);
  RegPunto3D inicio, esperado;
  k1.ObtenerPuntoInicial(&inicio);
  k2.ObtenerPuntoFinal(&esperado);
  EsperarPunto(inicio, esperado.X, esperado.Y, 0, 1e-9);
}

TEST(ElementoEje, PolarPointOnAnAzimuthInEveryQuadrant) {
  // Azimuths in radians from north clockwise: 50, 150, 250 and 350 gons.
  const double q = std::acos(-1.0) / 4, s = std::sqrt(0.5) * 10;
  const struct {
    double a, x, y;
  } casos[] = {{q, s, s}, {3 * q, s, -s}, {5 * q, -s, -s}, {7 * q, -s, s}};
  for (const auto& c : casos) {
    RegPunto3D p;
    PuntoPolar(P(1, 2, 3), 10, c.a, &p);
    EsperarPunto(p, 1 + c.x, 2 + c.y, 3);
    PuntoPolar(P(1, 2, 3), -10, c.a, &p);  // a negative distance goes the other way
    EsperarPunto(p, 1 - c.x, 2 - c.y, 3);
  }
}

}  // namespace
