// Arcs fitted between elements: between two straights of a radius or of a design value
// (length, chord, tangent, sagitta, a point), tangent to a straight through two points,
// to a straight at a point and to an arc, to an arc at a point and to another, and to
// three straights. Both turning senses, against the reference values of arcos_ref.py;
// the neighbours are cut at the tangent points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include "alignment/Arco.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/registry.h"
#include "tests/alignment/ReferenciaArcos.h"
#include "tests/support/device_fixture.h"

namespace {

using referencia_arcos::ArcoDeFila;
using referencia_arcos::ArcoDeRegistro;
using referencia_arcos::Distancia;
using referencia_arcos::Filas;
using referencia_arcos::P;

constexpr double PI = std::numbers::pi;

using EncajeArco = referencia_arcos::PruebaArco;

using referencia_arcos::Fin;
using referencia_arcos::Inicio;

// The arc's two ends are p and q, in either order.
void EsperarExtremos(const CArco& a, const RegPunto3D& p, const RegPunto3D& q, double tol) {
  const RegPunto3D s = Inicio(a), e = Fin(a);
  const bool directo = Distancia(s, p) <= tol && Distancia(e, q) <= tol;
  const bool inverso = Distancia(s, q) <= tol && Distancia(e, p) <= tol;
  EXPECT_TRUE(directo || inverso) << "ends (" << s.X << ", " << s.Y << ") (" << e.X << ", " << e.Y
                                  << "), expected (" << p.X << ", " << p.Y << ") (" << q.X << ", "
                                  << q.Y << ")";
}

// The straight runs from a to b.
void EsperarRecta(const CRecta& r, const RegPunto3D& a, const RegPunto3D& b, double tol) {
  EXPECT_PUNTO(r.ObtenerExtremoInicial(), a.X, a.Y, tol);
  EXPECT_PUNTO(r.ObtenerExtremoFinal(), b.X, b.Y, tol);
}

std::string Mensaje(int indice) {
  return ObtenerMensaje(0, 9, indice);
}

// ---- Between two straights ---------------------------------------------------------------------

TEST_F(EncajeArco, BetweenTwoStraights) {
  for (const auto& f : Filas("entrerectas")) {
    SCOPED_TRACE(::testing::Message() << "from " << f[0] << " " << f[1] << " radius " << f[8]);
    CRecta r1(P(f[0], f[1]), P(f[2], f[3])), r2(P(f[4], f[5]), P(f[6], f[7]));
    CArco a;
    ASSERT_EQ(a.EncajarEntreRectas(&r1, &r2, f[8], 1, static_cast<int>(f[9])), 1);
    EXPECT_EQ(a.EsValido(), 1);
    EXPECT_NEAR(a.ObtenerRadio(), f[8], 1e-9) << "counter-clockwise, not oriented";
    EXPECT_PUNTO(a.ObtenerCentro(), f[10], f[11], 1e-7);
    EXPECT_NEAR(a.ObtenerLongitud(), f[16], 1e-7);
    EsperarExtremos(a, P(f[12], f[13]), P(f[14], f[15]), 1e-7);
    // The first straight now ends at its tangent point, the second starts at its own.
    EsperarRecta(r1, P(f[0], f[1]), P(f[12], f[13]), 1e-7);
    EsperarRecta(r2, P(f[14], f[15]), P(f[6], f[7]), 1e-7);
  }
}

TEST_F(EncajeArco, TangentPointsOffTheStraightsAndStraightsThatDoNotCross) {
  for (double lado : {1.0, -1.0}) {
    SCOPED_TRACE(lado);
    CRecta r1(P(-100, 0), P(0, 0)), r2(P(0, 0), P(0, lado * 100));
    CArco a;
    a.Definir(P(0, 0), 1.0, 0.0, 1.0);
    EXPECT_EQ(a.EncajarEntreRectas(&r1, &r2, 200.0, 1, 0), 0);
    EXPECT_EQ(a.EsValido(), 0);
    EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(51));
    // Without the check the arc is fitted and the straights stay as they were.
    ASSERT_EQ(a.EncajarEntreRectas(&r1, &r2, 200.0, 0, 0), 1);
    EXPECT_PUNTO(a.ObtenerCentro(), -200.0, lado * 200.0, 1e-9);
    EsperarRecta(r1, P(-100, 0), P(0, 0), 0.0);
    EsperarRecta(r2, P(0, 0), P(0, lado * 100), 0.0);
    EXPECT_STREQ(a.ObtenerMensajeError(), "");
    // Parallel straights.
    CRecta p1(P(0, 0), P(100, 0)), p2(P(0, 10), P(100, 10));
    EXPECT_EQ(a.EncajarEntreRectas(&p1, &p2, 20.0, 1, 1), 0);
    EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(50));
    EXPECT_EQ(a.EsValido(), 0);
    // No radius.
    EXPECT_EQ(a.EncajarEntreRectas(&r1, &r2, 0.0, 1, 0), 0);
  }
}

TEST_F(EncajeArco, ByLengthChordTangentOrSagitta) {
  for (const char* clase : {"longitud", "cuerda", "tangente", "flecha"}) {
    for (const auto& f : Filas(std::string("porvalor_") + clase)) {
      SCOPED_TRACE(::testing::Message() << clase << " " << f[0] << " from " << f[1] << " " << f[2]
                                        << " to " << f[7] << " " << f[8]);
      CRecta r1(P(f[1], f[2]), P(f[3], f[4])), r2(P(f[5], f[6]), P(f[7], f[8]));
      CArco a;
      int resultado = 0;
      if (std::strcmp(clase, "longitud") == 0)
        resultado = a.EncajarPorLongitud(&r1, &r2, f[0], 1, 0);
      if (std::strcmp(clase, "cuerda") == 0) resultado = a.EncajarPorCuerda(&r1, &r2, f[0], 1, 0);
      if (std::strcmp(clase, "tangente") == 0)
        resultado = a.EncajarPorTangente(&r1, &r2, f[0], 1, 0);
      if (std::strcmp(clase, "flecha") == 0) resultado = a.EncajarPorFlecha(&r1, &r2, f[0], 1, 0);
      ASSERT_EQ(resultado, 1);
      EXPECT_NEAR(a.ObtenerRadio(), f[9], 1e-7);
      EXPECT_PUNTO(a.ObtenerCentro(), f[10], f[11], 1e-7);
      EsperarExtremos(a, P(f[12], f[13]), P(f[14], f[15]), 1e-7);
    }
  }
}

TEST_F(EncajeArco, DesignValuesOfACornerWorkedByHand) {
  // A right angle: a length of 10 pi, a chord of 20 sqrt 2, a tangent of 20 and a
  // sagitta of 20 (1 - cos 45 degrees) each give a radius of 20.
  const double valores[] = {10.0 * PI, 20.0 * std::sqrt(2.0), 20.0, 20.0 * (1.0 - std::sqrt(0.5))};
  for (int k = 0; k < 4; ++k) {
    CRecta r1(P(-100, 0), P(0, 0)), r2(P(0, 0), P(0, 100));
    CArco a;
    const int resultado = k == 0   ? a.EncajarPorLongitud(&r1, &r2, valores[k], 1, 0)
                          : k == 1 ? a.EncajarPorCuerda(&r1, &r2, valores[k], 1, 0)
                          : k == 2 ? a.EncajarPorTangente(&r1, &r2, valores[k], 1, 0)
                                   : a.EncajarPorFlecha(&r1, &r2, valores[k], 1, 0);
    ASSERT_EQ(resultado, 1) << k;
    EXPECT_NEAR(a.ObtenerRadio(), 20.0, 1e-9) << k;
    EXPECT_PUNTO(a.ObtenerCentro(), -20.0, 20.0, 1e-9);
  }
}

TEST_F(EncajeArco, DesignValuesThatFail) {
  // Parallel straights: (0,9,50), but an empty message for the chord.
  CRecta p1(P(0, 0), P(100, 0)), p2(P(0, 10), P(100, 10));
  CArco a;
  EXPECT_EQ(a.EncajarPorLongitud(&p1, &p2, 10.0, 1, 0), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(50));
  EXPECT_EQ(a.EncajarPorTangente(&p1, &p2, 10.0, 1, 0), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(50));
  EXPECT_EQ(a.EncajarPorFlecha(&p1, &p2, 10.0, 1, 0), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(50));
  EXPECT_EQ(a.EncajarPorCuerda(&p1, &p2, 10.0, 1, 0), 0);
  EXPECT_STREQ(a.ObtenerMensajeError(), "");
  EXPECT_EQ(a.EsValido(), 0);
  // Values too large for the straights (checked): each variant's own message.
  const struct { int tipo, indice; } casos[] = {{0, 52}, {1, 53}, {2, 54}, {3, 55}};
  for (const auto& c : casos) {
    for (double lado : {1.0, -1.0}) {
      CRecta r1(P(-100, 0), P(0, 0)), r2(P(0, 0), P(0, lado * 100));
      const double v = 1000.0;
      const int resultado = c.tipo == 0   ? a.EncajarPorLongitud(&r1, &r2, v, 1, 0)
                            : c.tipo == 1 ? a.EncajarPorCuerda(&r1, &r2, v, 1, 0)
                            : c.tipo == 2 ? a.EncajarPorTangente(&r1, &r2, v, 1, 0)
                                          : a.EncajarPorFlecha(&r1, &r2, v, 1, 0);
      EXPECT_EQ(resultado, 0);
      EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(c.indice));
      EXPECT_EQ(a.EsValido(), 0);
    }
  }
}

TEST_F(EncajeArco, ASagittaThatIsNoPositiveFiniteNumberIsRefused) {
  // The right angle whose sagitta of 20 (1 - cos 45 degrees) gives a radius of 20: the
  // same value negative, zero or not finite fits nothing.
  const double m = 20.0 * (1.0 - std::sqrt(0.5));
  for (double valor : {-m, 0.0, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(valor);
    CRecta r1(P(-100, 0), P(0, 0)), r2(P(0, 0), P(0, 100));
    CArco a;
    EXPECT_EQ(a.EncajarPorFlecha(&r1, &r2, valor, 1, 0), 0);
    EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(55));
    EXPECT_EQ(a.EsValido(), 0);
  }
}

TEST_F(EncajeArco, ThroughAPoint) {
  for (const auto& f : Filas("porpunto")) {
    SCOPED_TRACE(::testing::Message() << "point " << f[8] << " " << f[9]);
    CRecta r1(P(f[0], f[1]), P(f[2], f[3])), r2(P(f[4], f[5]), P(f[6], f[7]));
    CArco a;
    ASSERT_EQ(a.EncajarPorPunto(&r1, &r2, P(f[8], f[9]), 1, 0), 1);
    EXPECT_NEAR(a.ObtenerRadio(), f[10], 1e-6);
    EXPECT_PUNTO(a.ObtenerCentro(), f[11], f[12], 1e-6);
    EsperarExtremos(a, P(f[13], f[14]), P(f[15], f[16]), 1e-6);
    const RegPunto3D p = P(f[8], f[9]);
    EXPECT_EQ(a.ContienePunto(&p, 0.0001, nullptr), 1);
  }
  CRecta r1(P(-100, 0), P(0, 0)), r2(P(0, 0), P(0, 100));
  CArco a;
  EXPECT_EQ(a.EncajarPorPunto(&r1, &r2, P(-50, 0), 1, 0), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(56));
  EXPECT_EQ(a.EncajarPorPunto(&r1, &r2, P(0, 70), 1, 0), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(56));
}

// ---- Tangent to a straight ------------------------------------------------------------------

TEST_F(EncajeArco, TangentToAStraightThroughTwoPoints) {
  for (const auto& f : Filas("rectadospuntos")) {
    SCOPED_TRACE(::testing::Message() << "straight " << f[0] << " " << f[1] << " " << f[2] << " "
                                      << f[3] << ", points " << f[4] << " " << f[5]);
    const RegPunto3D a = P(f[0], f[1]), b = P(f[2], f[3]), t = P(f[8], f[9]);
    CRecta recta(a, b);
    CArco arco;
    ASSERT_EQ(arco.EncajarRectaDosPuntos(&recta, P(f[4], f[5]), P(f[6], f[7]), 1, 1), 1);
    EXPECT_PUNTO(arco.ObtenerCentro(), f[10], f[11], 1e-7);
    EXPECT_NEAR(arco.ObtenerRadioAbsoluto(), f[12], 1e-7);
    EXPECT_NEAR(arco.ObtenerLongitud(), f[13], 1e-6);
    // From the tangent point, through p1, to p2; the straight keeps the part behind it.
    EXPECT_PUNTO(Inicio(arco), t.X, t.Y, 1e-7);
    EXPECT_PUNTO(Fin(arco), f[6], f[7], 1e-7);
    const RegPunto3D p1 = P(f[4], f[5]);
    EXPECT_EQ(arco.ContienePunto(&p1, 0.0001, nullptr), 1);
    const bool inicioEnT = Distancia(recta.ObtenerExtremoInicial(), t) < 1e-7;
    const bool finEnT = Distancia(recta.ObtenerExtremoFinal(), t) < 1e-7;
    EXPECT_TRUE(inicioEnT != finEnT) << "one end of the straight moved to T";
    // The part kept lies behind the arc's start direction.
    const RegPunto3D otro = inicioEnT ? recta.ObtenerExtremoFinal() : recta.ObtenerExtremoInicial();
    EXPECT_GT(std::fabs(referencia_arcos::DiferenciaAzimut(CalcularAzimut(t, otro),
                                                           arco.ObtenerAzimut())),
              199.0);

    // Mode 0: the tangent point between the two points; the straight is not cut.
    CRecta intacta(a, b);
    CArco medio;
    ASSERT_EQ(medio.EncajarRectaDosPuntos(&intacta, P(f[4], f[5]), P(f[6], f[7]), 1, 0), 1);
    EXPECT_PUNTO(medio.ObtenerCentro(), f[10], f[11], 1e-7);
    EXPECT_EQ(medio.ContienePunto(&t, 0.0001, nullptr), 1);
    EsperarExtremos(medio, P(f[4], f[5]), P(f[6], f[7]), 1e-7);
    EsperarRecta(intacta, a, b, 0.0);
  }
}

TEST_F(EncajeArco, TangentToAStraightThroughTwoPointsThatFail) {
  CRecta r(P(0, 0), P(100, 0));
  CArco a;
  EXPECT_EQ(a.EncajarRectaDosPuntos(&r, P(40, 10), P(60, -30), 1, 1), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(58));
  EXPECT_EQ(a.EncajarRectaDosPuntos(&r, P(40, 0), P(60, 30), 1, 1), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(56));
  // Parallel to the straight: no crossing, no message.
  EXPECT_EQ(a.EncajarRectaDosPuntos(&r, P(40, 10), P(60, 10), 1, 1), 0);
  EXPECT_EQ(a.EsValido(), 0);
  EXPECT_STREQ(a.ObtenerMensajeError(), "");
  // The tangent point (x = 54.49) beyond a short straight: refused with the check, built
  // without it and the straight left whole.
  CRecta corta(P(0, 0), P(50, 0));
  EXPECT_EQ(a.EncajarRectaDosPuntos(&corta, P(40, 10), P(60, 30), 1, 1), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(59));
  EXPECT_EQ(a.EncajarRectaDosPuntos(&corta, P(40, 10), P(60, 30), 0, 1), 1);
  EsperarRecta(corta, P(0, 0), P(50, 0), 0.0);
  EsperarExtremos(a, P(30.0 + std::sqrt(600.0), 0.0), P(60, 30), 1e-9);
}

TEST_F(EncajeArco, TangentToAStraightAtAPointAndToAnArc) {
  for (const auto& f : Filas("rectapuntoarco")) {
    SCOPED_TRACE(::testing::Message()
                 << "other arc " << f[6] << " " << f[7] << " az " << f[8] << " radius " << f[9]);
    CRecta recta(P(f[0], f[1]), P(f[2], f[3]));
    CArco otro = ArcoDeFila(f, 6);
    const RegPunto3D p = P(f[4], f[5]), t = P(f[14], f[15]);
    CArco a;
    ASSERT_EQ(a.EncajarRectaEnPuntoYArco(&recta, &otro, p), 1);
    EXPECT_EQ(a.EsValido(), 1);
    EXPECT_PUNTO(a.ObtenerCentro(), f[11], f[12], 1e-7);
    EXPECT_NEAR(a.ObtenerRadioAbsoluto(), f[13], 1e-7);
    EXPECT_NEAR(a.ObtenerLongitud(), f[16], 1e-6);
    EsperarExtremos(a, p, t, 1e-7);
    // Both neighbours end where the arc touches them.
    EXPECT_TRUE(Distancia(recta.ObtenerExtremoInicial(), p) < 1e-7 ||
                Distancia(recta.ObtenerExtremoFinal(), p) < 1e-7);
    EXPECT_TRUE(Distancia(Inicio(otro), t) < 1e-6 || Distancia(Fin(otro), t) < 1e-6);
    // The new arc is tangent to the straight at p.
    const double az = Distancia(Inicio(a), p) < 1e-7 ? a.ObtenerAzimut() : a.AzimutFinal();
    EXPECT_NEAR(std::fabs(std::remainder(az - recta.ObtenerAzimut(), 200.0)), 0.0, 1e-7);
  }
}

TEST_F(EncajeArco, TangentToAStraightAtAPointThatFails) {
  CRecta recta(P(-100, 0), P(100, 0));
  CArco otro = ArcoDeRegistro(40.0, 60.0, 300.0, -20.0, 20.0 * 1.8 * PI);
  CArco a;
  EXPECT_EQ(a.EncajarRectaEnPuntoYArco(&recta, &otro, P(0, 1)), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(59));
  // The other arc reduced to a short piece that no tangent circle touches.
  CArco corto = ArcoDeRegistro(40.0, 60.0, 300.0, -20.0, 5.0);
  EXPECT_EQ(a.EncajarRectaEnPuntoYArco(&recta, &corto, P(0, 0)), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(60));
  EXPECT_EQ(a.EsValido(), 0);
  EsperarRecta(recta, P(-100, 0), P(100, 0), 0.0);
}

// ---- Tangent to two arcs ---------------------------------------------------------------------

TEST_F(EncajeArco, TangentToAnArcAtAPointAndToAnother) {
  for (const auto& f : Filas("arcosenpunto")) {
    SCOPED_TRACE(::testing::Message()
                 << "arcs " << f[0] << " " << f[3] << " / " << f[5] << " " << f[8]);
    const RegPunto3D p = P(f[10], f[11]), t = P(f[15], f[16]);
    for (int cambiados = 0; cambiados < 2; ++cambiados) {
      // The point may lie on either arc: the one it lies on is touched there.
      CArco a1 = ArcoDeFila(f, 0), a2 = ArcoDeFila(f, 5);
      CArco a;
      ASSERT_EQ(cambiados ? a.EncajarArcosEnPunto(&a2, &a1, p) : a.EncajarArcosEnPunto(&a1, &a2, p),
                1);
      EXPECT_PUNTO(a.ObtenerCentro(), f[12], f[13], 1e-7);
      EXPECT_NEAR(a.ObtenerRadioAbsoluto(), f[14], 1e-7);
      EsperarExtremos(a, p, t, 1e-7);
      EXPECT_LT(a.CalcularBarrido(), PI);
      EXPECT_TRUE(Distancia(Inicio(a1), p) < 1e-6 || Distancia(Fin(a1), p) < 1e-6);
      EXPECT_TRUE(Distancia(Inicio(a2), t) < 1e-6 || Distancia(Fin(a2), t) < 1e-6);
    }
  }
  // A point on neither arc.
  CArco a1 = ArcoDeRegistro(10.0, 0.0, 0.0, -10.0, 10.0 * PI);
  CArco a2 = ArcoDeRegistro(60.0, 10.0, 0.0, -15.0, 15.0 * PI);
  CArco a;
  EXPECT_EQ(a.EncajarArcosEnPunto(&a1, &a2, P(0, 11)), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(60));
}

TEST_F(EncajeArco, ConcentricArcs) {
  for (double sentido : {1.0, -1.0}) {
    SCOPED_TRACE(sentido);
    // Radii 10 and 20 on one centre: touching the inner circle at p = (0, 10 s) from
    // inside the outer one, the circle of radius 15 centred 5 m beyond the centre touches
    // the outer circle at (0, -20 s).
    CArco interior, exterior;
    interior.Definir(P(0, 0), 10.0 * sentido, 0.0, sentido > 0 ? PI : -PI);
    exterior.DefinirCircunferencia(P(0, 0), 20.0);
    CArco a;
    ASSERT_EQ(a.EncajarArcosEnPunto(&interior, &exterior, P(0, 10.0 * sentido)), 1);
    EXPECT_NEAR(a.ObtenerRadioAbsoluto(), 15.0, 1e-9);
    EXPECT_PUNTO(a.ObtenerCentro(), 0.0, -5.0 * sentido, 1e-9);
    EsperarExtremos(a, P(0, 10.0 * sentido), P(0, -20.0 * sentido), 1e-9);
    // The same circle twice: no circle between, and no division by the distance 0.
    CArco otro;
    otro.Definir(P(0, 0), -10.0 * sentido, 0.5, 2.0);
    EXPECT_EQ(a.EncajarArcosEnPunto(&interior, &otro, P(0, 10.0 * sentido)), 0);
    EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(60));
    EXPECT_EQ(a.EsValido(), 0);
  }
}

// ---- Tangent to three straights -------------------------------------------------------------

TEST_F(EncajeArco, TangentToThreeStraights) {
  for (const auto& f : Filas("tresrectas")) {
    SCOPED_TRACE(::testing::Message() << "straights to " << f[10] << " " << f[11]);
    CRecta r1(P(f[0], f[1]), P(f[2], f[3])), r2(P(f[4], f[5]), P(f[6], f[7])),
        r3(P(f[8], f[9]), P(f[10], f[11]));
    CArco a;
    ASSERT_EQ(a.EncajarTresRectas(&r1, &r2, &r3, 1, 0), 1);
    EXPECT_NEAR(a.ObtenerRadio(), f[12], 1e-7);
    EXPECT_PUNTO(a.ObtenerCentro(), f[13], f[14], 1e-7);
    EsperarExtremos(a, P(f[15], f[16]), P(f[17], f[18]), 1e-7);
    EXPECT_PUNTO(r1.ObtenerExtremoFinal(), f[15], f[16], 1e-7);
    EXPECT_PUNTO(r3.ObtenerExtremoInicial(), f[17], f[18], 1e-7);
    EXPECT_PUNTO(r3.ObtenerExtremoFinal(), f[10], f[11], 1e-9);
  }
  CRecta r1(P(0, 0), P(100, 0)), r2(P(0, 10), P(100, 10)), r3(P(50, 0), P(50, 100));
  CArco a;
  EXPECT_EQ(a.EncajarTresRectas(&r1, &r2, &r3, 1, 0), 0);
  EXPECT_EQ(a.ObtenerMensajeError(), Mensaje(63));
}

}  // namespace
