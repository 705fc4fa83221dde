// Arc constructions (three points, chord and radius, centre and points, two points and
// a start azimuth, full circle), the radius change that keeps the start, trimming at a
// point and the measures of an arc, against the reference values of arcos_ref.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

using ConstruccionArco = referencia_arcos::PruebaArco;

using referencia_arcos::Fin;
using referencia_arcos::Inicio;

// ---- Constructions -------------------------------------------------------------------------

TEST_F(ConstruccionArco, ThroughThreePoints) {
  for (const auto& f : Filas("trespuntos")) {
    SCOPED_TRACE(::testing::Message() << f[0] << " " << f[1] << " / " << f[2] << " " << f[3]
                                      << " / " << f[4] << " " << f[5]);
    const CArco a(P(f[0], f[1]), P(f[2], f[3]), P(f[4], f[5]));
    EXPECT_EQ(a.EsValido(), 1);
    EXPECT_PUNTO(a.ObtenerCentro(), f[6], f[7], 1e-7);
    EXPECT_NEAR(a.ObtenerRadio(), f[8], 1e-7) << "always counter-clockwise";
    EXPECT_PUNTO(Inicio(a), f[9], f[10], 1e-7);
    EXPECT_NEAR(a.CalcularBarrido(), f[11], 1e-9);
    const RegPunto3D b = P(f[2], f[3]);
    EXPECT_EQ(a.ContienePunto(&b, 0.0001, nullptr), 1);
  }
}

TEST_F(ConstruccionArco, ThreePointsInALineMakeNoArc) {
  for (const RegPunto3D& c : {P(20, 0), P(20, 0.00001), P(450020.0, 4470000.0)}) {
    CArco a;
    a.Definir(P(0, 0), 5.0, 0.0, 1.0);
    const RegPunto3D base = c.X > 1000.0 ? P(450000.0, 4470000.0) : P(0, 0);
    const RegPunto3D medio = P((base.X + c.X) / 2.0, (base.Y + c.Y) / 2.0);
    EXPECT_EQ(a.DefinirPorTresPuntos(base, medio, c), 0);
    EXPECT_EQ(a.EsValido(), 0);
    EXPECT_EQ(std::string(a.ObtenerMensajeError()), ObtenerMensaje(0, 9, 49));
    EXPECT_STRNE(a.ObtenerMensajeError(), "");
  }
}

TEST_F(ConstruccionArco, OnAChordWithARadius) {
  for (const auto& f : Filas("cuerda")) {
    SCOPED_TRACE(::testing::Message() << "radius " << f[4]);
    const CArco a(P(f[0], f[1]), P(f[2], f[3]), f[4]);
    EXPECT_PUNTO(Inicio(a), f[0], f[1], 1e-9);
    ASSERT_EQ(a.EsValido(), static_cast<int>(f[5]));
    if (!a.EsValido()) continue;
    EXPECT_PUNTO(a.ObtenerCentro(), f[6], f[7], 1e-7);
    EXPECT_NEAR(a.ObtenerLongitud(), f[8], 1e-7);
    EXPECT_PUNTO(Fin(a), f[9], f[10], 1e-7);
    EXPECT_NEAR(a.ObtenerRadioAbsoluto(), std::fabs(f[4]), 1e-9);
  }
}

TEST_F(ConstruccionArco, FromTheCentreAndTwoPoints) {
  CArco a;
  EXPECT_EQ(a.DefinirPorCentroYPuntos(P(0, 0), 10.0, P(0, 10), P(10, 0)), 1);
  EXPECT_PUNTO(Inicio(a), 0.0, 10.0, 1e-12);
  EXPECT_PUNTO(Fin(a), 10.0, 0.0, 1e-12);
  EXPECT_EQ(a.ObtenerRadio(), -10.0) << "reversed to start at p1: turning right";
  EXPECT_NEAR(a.ObtenerLongitud(), 5.0 * PI, 1e-12);
  EXPECT_EQ(a.DefinirPorCentroYPuntos(P(0, 0), 10.0, P(10, 0), P(0, 10)), 1);
  EXPECT_PUNTO(Inicio(a), 10.0, 0.0, 1e-12);
  EXPECT_EQ(a.ObtenerRadio(), 10.0);
}

TEST_F(ConstruccionArco, FromTwoPointsAndTheStartAzimuth) {
  for (const auto& f : Filas("dospuntosaz")) {
    SCOPED_TRACE(::testing::Message() << f[2] << " " << f[3] << " az " << f[4]);
    CArco a;
    ASSERT_EQ(a.DefinirPorDosPuntosYAzimut(P(f[0], f[1]), P(f[2], f[3]), f[4]), 1);
    EXPECT_PUNTO(a.ObtenerCentro(), f[5], f[6], 1e-7);
    EXPECT_NEAR(a.ObtenerRadio(), f[7], 1e-7);
    EXPECT_NEAR(a.ObtenerLongitud(), f[8], 1e-7);
    // It starts at p1 along the azimuth given, even past half a turn, and ends at p2.
    EXPECT_PUNTO(Inicio(a), f[0], f[1], 1e-9);
    EXPECT_AZIMUT(a.ObtenerAzimut(), f[4], 1e-8);
    EXPECT_PUNTO(Fin(a), f[2], f[3], 1e-7);
    EXPECT_AZIMUT(a.AzimutFinal(), f[9], 1e-7);
  }
  // The second point on the tangent line: no circle, nothing changed.
  CArco a;
  a.Definir(P(1, 1), 5.0, 0.0, 1.0);
  EXPECT_EQ(a.DefinirPorDosPuntosYAzimut(P(0, 0), P(0, 10), 0.0), 0);
  EXPECT_EQ(a.DefinirPorDosPuntosYAzimut(P(3, 3), P(3, 3), 0.0), 0);
  EXPECT_PUNTO(a.ObtenerCentro(), 1.0, 1.0, 0.0);
  EXPECT_EQ(a.ObtenerRadio(), 5.0);
}

TEST_F(ConstruccionArco, AFullCircle) {
  CArco a;
  a.DefinirCircunferencia(P(3, 4, 2), -5.0);
  EXPECT_EQ(a.ObtenerRadio(), 5.0);
  EXPECT_PUNTO(Inicio(a), 8.0, 4.0, 0.0);
  EXPECT_EQ(Inicio(a).Z, 2.0);
  EXPECT_NEAR(a.ObtenerAzimut(), 0.0, 1e-12);
  EXPECT_NEAR(a.ObtenerLongitud(), 10.0 * PI, 1e-12);
  EXPECT_EQ(a.EsValido(), 1);
  EXPECT_EQ(a.EsCircunferenciaCompleta(), 1);
}

// ---- Radius and sweep ----------------------------------------------------------------------

TEST_F(ConstruccionArco, ARadiusChangeKeepsTheStartItsDirectionAndTheSweep) {
  for (const auto& f : Filas("cambioradio")) {
    SCOPED_TRACE(::testing::Message() << "record radius " << f[3] << " to object " << f[5]);
    CArco a = ArcoDeFila(f);
    const double barrido = a.CalcularBarrido();
    a.CambiarRadio(f[5]);
    EXPECT_EQ(a.ObtenerRadio(), f[5]);
    EXPECT_PUNTO(Inicio(a), f[0], f[1], 1e-9);
    EXPECT_AZIMUT(a.ObtenerAzimut(), f[2], 1e-8);
    EXPECT_NEAR(a.CalcularBarrido(), barrido, 1e-9);
    EXPECT_PUNTO(a.ObtenerCentro(), f[6], f[7], 1e-7);
    EXPECT_NEAR(a.ObtenerLongitud(), f[8], 1e-7);
    EXPECT_PUNTO(Fin(a), f[9], f[10], 1e-7);
    EXPECT_AZIMUT(a.AzimutFinal(), f[11], 1e-8);
    // After a change of side the stored angles may lie beyond a turn: points along the
    // arc are still found on it, at their distance.
    for (double s : {0.0, f[8] / 4.0, f[8] / 2.0, f[8]}) {
      RegPunto3D p;
      a.PuntoEnDistancia(s, &p);
      double d = -1.0;
      EXPECT_EQ(a.ContienePunto(&p, 0.0001, &d), 1) << s;
      EXPECT_NEAR(d, s, 1e-6) << s;
    }
    // And the middle of the rest of the circle is not.
    RegPunto3D fuera;
    a.PuntoEnDistancia((f[8] + 2.0 * PI * std::fabs(f[5])) / 2.0, &fuera);
    EXPECT_EQ(a.ContienePunto(&fuera, 0.0001, nullptr), 0);
  }
}

TEST_F(ConstruccionArco, ANewSweepKeepsTheStart) {
  const double cuarto = PI / 2.0;
  const struct {
    double r, a0, a1, barrido;
  } casos[] = {
      {10, 0.0, 1.0, cuarto},               // counter-clockwise
      {10, 1.5 * PI, 0.5 * PI, cuarto},     // counter-clockwise through 0
      {-10, 0.5 * PI, 0.0, cuarto},         // clockwise, from north
      {-10, 0.25 * PI, 1.75 * PI, cuarto},  // clockwise through 0
      {10, 1.0, 2.0, 5.0},                  // more than half a turn
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.r << " " << c.a0 << " " << c.a1);
    CArco a;
    a.Definir(P(0, 0), c.r, c.a0, c.a1);
    const RegPunto3D s = Inicio(a);
    a.FijarBarrido(c.barrido);
    EXPECT_PUNTO(Inicio(a), s.X, s.Y, 1e-12);
    EXPECT_NEAR(a.CalcularBarrido(), c.barrido, 1e-12);
    EXPECT_NEAR(a.ObtenerLongitud(), 10.0 * c.barrido, 1e-12);
    const double v = c.a0 + (c.r > 0 ? 1 : -1) * c.barrido;
    EXPECT_PUNTO(Fin(a), 10.0 * std::cos(v), 10.0 * std::sin(v), 1e-9);
  }
}

// ---- Points on the arc -------------------------------------------------------------------------

TEST_F(ConstruccionArco, PointsOnTheArcAndTheirTangents) {
  for (double rr : {-10.0, 10.0}) {
    SCOPED_TRACE(rr);
    const CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 5.0 * PI);
    const double y = rr < 0 ? 1.0 : -1.0;  // the side the arc lies on
    double az = -1.0;
    const RegPunto3D medio = P(10.0 / std::sqrt(2.0), y * 10.0 / std::sqrt(2.0));
    EXPECT_EQ(a.PuntoSobreArco(medio, &az), 1);
    EXPECT_NEAR(az, rr < 0 ? 50.0 : 150.0, 1e-9);
    EXPECT_NEAR(a.AzimutTangenteEnPunto(medio), rr < 0 ? 350.0 : 250.0, 1e-9);
    EXPECT_EQ(a.PuntoSobreArco(P(-10.0 / std::sqrt(2.0), y * 10.0 / std::sqrt(2.0))), 0);
    EXPECT_EQ(a.PuntoSobreArco(P(10.001 / std::sqrt(2.0), y * 10.001 / std::sqrt(2.0))), 0);
    // A segment through the arc, and a line that touches it.
    RegPunto3D q[2];
    ASSERT_EQ(a.IntersectarConSegmento(P(0, 0), P(20, y * 20), q), 1);
    EXPECT_PUNTO(q[0], medio.X, medio.Y, 1e-9);
    ASSERT_EQ(a.IntersectarConSegmento(P(-5, y * 10), P(5, y * 10), q), 1);
    EXPECT_PUNTO(q[0], 0.0, y * 10.0, 1e-6);
    EXPECT_EQ(q[0].Z, 0.0);
  }
}

// ---- Trimming --------------------------------------------------------------------------------

TEST_F(ConstruccionArco, TrimmingKeepsThePieceThatRunsAwayFromTheNextElement) {
  for (double rr : {-10.0, 10.0}) {
    SCOPED_TRACE(rr);
    const CArco original = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 5.0 * PI);
    RegPunto3D p;
    original.PuntoEnDistancia(2.0 * PI, &p);  // 2/5 of the way
    const double adelante = original.AzimutEnDistancia(2.0 * PI);
    // The next element leaves p forwards: the piece before p stays, now starting at p.
    CArco a = original;
    a.RecortarEnPunto(p, adelante);
    EXPECT_NEAR(a.ObtenerLongitud(), 2.0 * PI, 1e-9);
    EXPECT_PUNTO(Inicio(a), p.X, p.Y, 1e-9);
    EXPECT_PUNTO(Fin(a), 10.0, 0.0, 1e-9);
    // It leaves p backwards (within 5 gon): the piece after p stays.
    CArco b = original;
    b.RecortarEnPunto(p, adelante + 200.0 + 4.0);
    EXPECT_NEAR(b.ObtenerLongitud(), 3.0 * PI, 1e-9);
    EXPECT_PUNTO(Inicio(b), p.X, p.Y, 1e-9);
    EXPECT_EQ(b.ObtenerRadio(), original.ObtenerRadio());
    // Square to the arc: neither piece, nothing changes.
    CArco c = original;
    c.RecortarEnPunto(p, adelante + 100.0);
    EXPECT_EQ(c.EsIgual(&original), 1);
    // A straight that goes on from p backwards, given the other way round: it is
    // oriented from p first.
    CArco d = original;
    const double atras = (adelante + 200.0) * PI / 200.0;
    CRecta r(P(p.X + 30.0 * std::sin(atras), p.Y + 30.0 * std::cos(atras)), p);
    d.RecortarConElemento(p, &r);
    RegPunto3D rs;
    r.ObtenerPuntoInicial(&rs);
    EXPECT_PUNTO(rs, p.X, p.Y, 1e-9);
    EXPECT_NEAR(d.ObtenerLongitud(), 3.0 * PI, 1e-9);
  }
}

TEST_F(ConstruccionArco, MovingTheNearerEnd) {
  for (double r : {10.0, -10.0}) {
    CArco a;
    a.Definir(P(0, 0), r, 0.0, r > 0 ? PI / 2.0 : 1.5 * PI);
    // Near the start: the start moves round to the direction of q.
    a.AjustarExtremoMasCercano(P(11, 1), P(20, r > 0 ? 20 : -20));
    EXPECT_PUNTO(Inicio(a), 10.0 / std::sqrt(2.0), (r > 0 ? 1 : -1) * 10.0 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(a.ObtenerLongitud(), 2.5 * PI, 1e-12);
    a.Definir(P(0, 0), r, 0.0, r > 0 ? PI / 2.0 : 1.5 * PI);
    a.AjustarExtremoMasCercano(P(1, r > 0 ? 11 : -11), P(-20, 0));
    EXPECT_PUNTO(Fin(a), -10.0, 0.0, 1e-12);
    EXPECT_NEAR(a.ObtenerLongitud(), 10.0 * PI, 1e-12);
  }
}

// ---- Measures --------------------------------------------------------------------------------

TEST_F(ConstruccionArco, ChordSagittaTangentAndBulge) {
  for (const auto& f : Filas("medidas")) {
    SCOPED_TRACE(::testing::Message()
                 << "record az " << f[2] << " radius " << f[3] << " length " << f[4]);
    const CArco a = ArcoDeFila(f);
    EXPECT_NEAR(a.LongitudCuerda(), f[5], 1e-7);
    EXPECT_NEAR(a.Flecha(), f[6], 1e-7);
    const double tol = 1e-9 * std::fmax(1.0, f[7]) * 1000.0;
    EXPECT_NEAR(a.LongitudTangente(), f[7], tol);
    RegPunto3D v;
    ASSERT_EQ(a.CalcularVertice(&v), 1);
    EXPECT_PUNTO(v, f[8], f[9], tol);
    EXPECT_NEAR(a.Abombamiento(), f[10], 1e-9);
    double m[2];
    a.PuntoMedioCuerda(m);
    const RegPunto3D s = Inicio(a), e = Fin(a);
    EXPECT_NEAR(m[0], (s.X + e.X) / 2.0, 1e-9);
    EXPECT_NEAR(m[1], (s.Y + e.Y) / 2.0, 1e-9);
  }
}

TEST_F(ConstruccionArco, MeasuresWorkedByHand) {
  CArco media;
  media.Definir(P(0, 0), 10.0, 0.0, PI);
  EXPECT_NEAR(media.Flecha(), 10.0, 1e-12);
  EXPECT_NEAR(media.LongitudCuerda(), 20.0, 1e-12);
  EXPECT_NEAR(media.Abombamiento(), 1.0, 1e-12);
  RegPunto3D v;
  EXPECT_EQ(media.CalcularVertice(&v), 0) << "parallel tangents";
  EXPECT_EQ(media.LongitudTangente(), 0.0);
  CArco cuarto;
  cuarto.Definir(P(0, 0), 10.0, 0.0, PI / 2.0);
  ASSERT_EQ(cuarto.CalcularVertice(&v), 1);
  EXPECT_PUNTO(v, 10.0, 10.0, 1e-9);
  EXPECT_NEAR(cuarto.LongitudTangente(), 10.0, 1e-9);
  CArco circulo;
  circulo.DefinirCircunferencia(P(0, 0), 10.0);
  EXPECT_EQ(circulo.CalcularVertice(&v), 0);
}

TEST_F(ConstruccionArco, SidesSensesAndCentres) {
  CArco a;
  a.Definir(P(0, 0), 10.0, 0.0, 1.0);
  EXPECT_EQ(a.SentidoAngular(), 1);
  a.Definir(P(0, 0), 10.0, 6.0, 1.0);
  EXPECT_EQ(a.SentidoAngular(), -1);
  // Seen from the centre, a straight running clockwise or anticlockwise, across north
  // (azimuths 370.5 to 29.5) or not.
  const CRecta horaria(P(-10, 20), P(10, 20)), antihoraria(P(10, 20), P(-10, 20));
  EXPECT_EQ(a.LadoDeRecta(&horaria), 1);
  EXPECT_EQ(a.LadoDeRecta(&antihoraria), -1);
  const CRecta porElSur(P(10, -20), P(-10, -20));
  EXPECT_EQ(a.LadoDeRecta(&porElSur), 1);
  CArco b;
  b.Definir(P(0, 1), 10.0, 0.0, 1.0);
  CArco c;
  c.Definir(P(1, -5), 10.0, 0.0, 1.0);
  EXPECT_EQ(b.CentroMayorQue(&a), 1);
  EXPECT_EQ(a.CentroMayorQue(&b), 0);
  EXPECT_EQ(c.CentroMayorQue(&b), 1);
  EXPECT_EQ(a.CentroMayorQue(&a), 0);
}

TEST_F(ConstruccionArco, TwoDirectionsAreOrderedTheShorterWayRound) {
  // Whatever the directions and wherever the zero direction falls between them, the
  // counter-clockwise arc from the first to the second is the shorter one; turning both
  // directions together does not change which arc that is.
  const double pares[][2] = {{0.1, 1.0},
                             {1.0, 0.1},
                             {0.1, 6.0},
                             {6.0, 0.1},
                             {0.6 * PI, 1.55 * PI},
                             {1.55 * PI, 0.6 * PI},
                             {0.2, 0.2 + PI}};
  for (const auto& par : pares) {
    for (int k = 0; k < 12; ++k) {
      const double giro = k * PI / 6.0;
      double a = std::fmod(par[0] + giro, 2.0 * PI), b = std::fmod(par[1] + giro, 2.0 * PI);
      OrdenarAngulosArco(&a, &b);
      double barrido = std::fmod(b - a + 4.0 * PI, 2.0 * PI);
      EXPECT_LE(barrido, PI + 1e-12) << par[0] << " " << par[1] << " turned " << giro;
      // The same two directions, in one order or the other.
      const double d = std::fabs(std::remainder(par[1] - par[0], 2.0 * PI));
      EXPECT_NEAR(barrido, d, 1e-12);
    }
  }
}

}  // namespace
