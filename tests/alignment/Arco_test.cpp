// The arc element: records in both turning senses (the object keeps the opposite
// radius sign), points and azimuths, edits, reversal, containment across the zero
// direction, intersections with straights and arcs, radius continuity with clothoids,
// parallels, splitting and the arc's place in an element list.
#include "alignment/Arco.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "alignment/Clotoide.h"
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

using Arco = referencia_arcos::PruebaArco;

// The points of a list sorted by X, then Y.
std::vector<RegPunto3D> Ordenados(CVectorBloques<RegPunto3D>& lista) {
  std::vector<RegPunto3D> v;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) v.push_back(*lista.ObtenerElemento(i));
  std::sort(v.begin(), v.end(), [](const RegPunto3D& a, const RegPunto3D& b) {
    return a.X < b.X - 1e-6 || (std::fabs(a.X - b.X) <= 1e-6 && a.Y < b.Y);
  });
  return v;
}

// The points of a reference row from column k: a count, then X and Y of each.
void EsperarPuntos(CVectorBloques<RegPunto3D>& lista, int n, const std::vector<double>& f, size_t k,
                   double tol) {
  ASSERT_EQ(n, static_cast<int>(f[k])) << "every crossing and only crossings";
  ASSERT_EQ(lista.ObtenerNumElementos(), n);
  const std::vector<RegPunto3D> v = Ordenados(lista);
  for (int i = 0; i < n; ++i) {
    EXPECT_PUNTO(v[i], f[k + 1 + 2 * i], f[k + 2 + 2 * i], tol);
    EXPECT_EQ(v[i].Z, 0.0);
  }
}

// ---- Records, points and azimuths ------------------------------------------------------

TEST_F(Arco, TheFactoryBuildsAnArcFromAnArcRecord) {
  RegElementoEjeEdicion r{120.0, TIPO_REGISTRO_ARCO, 10.0, 0.0, 3.0, 0.0, -10.0, 0.0, PI * 5.0};
  std::unique_ptr<CElementoEje> e(CrearElementoEje(r, 77.0));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ObtenerTipo(), TIPO_ELEMENTO_ARCO);
  EXPECT_EQ(e->ObtenerPk(), 120.0);
  RegPunto3D fin;
  e->ObtenerPuntoFinal(&fin);
  EXPECT_PUNTO(fin, 0.0, 10.0, 1e-12);
  EXPECT_NEAR(e->AzimutFinal(), 300.0, 1e-9);
  // A straight's or a clothoid's record does not load as an arc.
  CArco a;
  r.tipo = TIPO_REGISTRO_RECTA;
  EXPECT_EQ(a.CargarRegistro(r), 0);
  r.tipo = TIPO_REGISTRO_ARCO;
  EXPECT_EQ(a.CargarRegistro(r), 1);
}

TEST_F(Arco, RecordsGiveTheCircleAndThePointsOfTheReference) {
  for (const auto& f : Filas("registro")) {
    SCOPED_TRACE(::testing::Message() << "record az " << f[2] << " radius " << f[3]);
    RegElementoEjeEdicion r{0.0, TIPO_REGISTRO_ARCO, f[0], f[1], 7.5, f[2], f[3], 0.0, f[4]};
    std::unique_ptr<CElementoEje> e(CrearElementoEje(r, 0.0));
    ASSERT_NE(e, nullptr);
    const CArco& a = static_cast<const CArco&>(*e);
    // The object holds the opposite sign: a positive record radius turns right.
    EXPECT_EQ(a.ObtenerRadio(), -f[3]);
    EXPECT_EQ(a.ObtenerRadioRegistro(), f[3]);
    EXPECT_EQ(a.SignoGiro(), f[3] > 0 ? -1 : 1);
    EXPECT_PUNTO(a.ObtenerCentro(), f[5], f[6], 1e-7);
    EXPECT_NEAR(a.ObtenerLongitud(), f[4], 1e-9);
    EXPECT_EQ(a.EsValido(), 1);
    for (int i = 0; i < 4; ++i) {
      const double s = (i == 0 ? 0.0 : f[4] / (i == 1 ? 3.0 : i == 2 ? 2.0 : 1.0));
      RegPunto3D p;
      a.PuntoEnDistancia(s, &p);
      SCOPED_TRACE(s);
      EXPECT_PUNTO(p, f[7 + 3 * i], f[8 + 3 * i], 1e-7);
      EXPECT_EQ(p.Z, 0.0) << "a loaded arc lies at height 0";
      EXPECT_AZIMUT(a.AzimutEnDistancia(s), f[9 + 3 * i], 1e-8);
      double d = -1.0;
      EXPECT_EQ(a.ContienePunto(&p, 0.0001, &d), 1);
      EXPECT_NEAR(d, s, 1e-6);
    }
    RegPunto3D fin;
    a.ObtenerPuntoFinal(&fin);
    EXPECT_PUNTO(fin, f[16], f[17], 1e-7);
    EXPECT_AZIMUT(a.AzimutFinal(), f[18], 1e-8);
  }
}

TEST_F(Arco, AQuarterArcWorkedByHand) {
  CArco a;
  a.Definir(P(0, 0), 10.0, 0.0, PI / 2.0);
  RegPunto3D p;
  a.ObtenerPuntoInicial(&p);
  EXPECT_PUNTO(p, 10.0, 0.0, 1e-12);
  EXPECT_NEAR(a.ObtenerAzimut(), 0.0, 1e-12);
  EXPECT_NEAR(a.ObtenerLongitud(), 15.707963, 1e-6);
  a.ObtenerPuntoFinal(&p);
  EXPECT_PUNTO(p, 0.0, 10.0, 1e-12);
  EXPECT_NEAR(a.AzimutFinal(), 300.0, 1e-9);
  EXPECT_STREQ(a.ObtenerMensajeError(), "");

  RegElementoEjeEdicion r;
  a.FijarPk(55.0);
  EXPECT_EQ(a.ExportarRegistro(&r, 1), 0);
  EXPECT_EQ(r.tipo, TIPO_REGISTRO_ARCO);
  EXPECT_EQ(r.pk, 0.0) << "the caller sets the chainage";
  EXPECT_PUNTO(P(r.x, r.y), 10.0, 0.0, 1e-12);
  EXPECT_NEAR(r.azimut, 0.0, 1e-12);
  EXPECT_EQ(r.radio, -10.0);
  EXPECT_EQ(r.parametro, 0.0);
  EXPECT_NEAR(r.longitud, 15.707963, 1e-6);
  EXPECT_EQ(a.ExportarRegistro(&r, 0), 0);
  EXPECT_PUNTO(P(r.x, r.y), 0.0, 10.0, 1e-12);
  EXPECT_NEAR(r.azimut, 100.0, 1e-9);
  EXPECT_EQ(r.radio, 10.0) << "reversed, the arc turns right";

  // Loaded back from its forward record, the same circle.
  a.ExportarRegistro(&r, 1);
  CArco b(r);
  EXPECT_PUNTO(b.ObtenerCentro(), 0.0, 0.0, 1e-12);
  EXPECT_NEAR(b.ObtenerAnguloInicial(), 0.0, 1e-12);
  EXPECT_NEAR(b.ObtenerAnguloFinal(), PI / 2.0, 1e-12);
  EXPECT_EQ(b.ObtenerRadio(), 10.0);
  EXPECT_EQ(b.EsIgual(&a), 1);

  // Turning right: a record radius of +10 heading south from (10, 0).
  CArco c = ArcoDeRegistro(10.0, 0.0, 200.0, 10.0, 15.707963267948966);
  EXPECT_PUNTO(c.ObtenerCentro(), 0.0, 0.0, 1e-12);
  EXPECT_NEAR(c.ObtenerAnguloInicial(), 0.0, 1e-12);
  EXPECT_NEAR(c.ObtenerAnguloFinal(), 3.0 * PI / 2.0, 1e-12);
  EXPECT_EQ(c.ObtenerRadio(), -10.0);
  c.ObtenerPuntoFinal(&p);
  EXPECT_PUNTO(p, 0.0, -10.0, 1e-12);
}

TEST_F(Arco, LoadEditAndWriteInBothSensesKeepTheRecordSign) {
  for (const auto& f : Filas("ciclo")) {
    SCOPED_TRACE(::testing::Message() << "record radius " << f[3]);
    CArco a = ArcoDeFila(f);
    // Edits: a new start, a new start azimuth, a new length.
    a.FijarPuntoInicial(P(f[5], f[6]));
    a.FijarAzimut(f[7]);
    a.FijarLongitud(f[8]);
    RegElementoEjeEdicion r;
    a.ExportarRegistro(&r, 1);
    EXPECT_PUNTO(P(r.x, r.y), f[9], f[10], 1e-7);
    EXPECT_AZIMUT(r.azimut, f[11], 1e-8);
    EXPECT_EQ(r.radio, f[12]);
    EXPECT_NEAR(r.longitud, f[13], 1e-7);
    // The written record loads as the same arc.
    CArco b(r);
    EXPECT_EQ(b.EsIgual(&a), 1);
    EXPECT_EQ(b.ObtenerRadio(), a.ObtenerRadio());

    a.ExportarRegistro(&r, 0);
    EXPECT_PUNTO(P(r.x, r.y), f[14], f[15], 1e-7);
    EXPECT_AZIMUT(r.azimut, f[16], 1e-8);
    EXPECT_EQ(r.radio, f[17]);
    EXPECT_NEAR(r.longitud, f[18], 1e-7);
    // The reversed record is the arc travelled back: it ends at the edited start.
    CArco c(r);
    RegPunto3D fin;
    c.ObtenerPuntoFinal(&fin);
    EXPECT_PUNTO(fin, f[9], f[10], 1e-7);
    EXPECT_AZIMUT(c.AzimutFinal(), f[11] + 200.0, 1e-8);
  }
}

TEST_F(Arco, TheElementLineCarriesTheRecordRadius) {
  const struct {
    double radioRegistro;
    const char* linea;
  } casos[] = {{-10.0, "ARCO   50.000       12.000      -10.000\n"},
               {10.0, "ARCO   50.000       12.000       10.000\n"}};
  for (const auto& c : casos) {
    CArco a = ArcoDeRegistro(3.0, 4.0, 50.0, c.radioRegistro, 12.0);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(a.EscribirLinea(f), 1);
    std::rewind(f);
    char linea[100] = "";
    ASSERT_NE(std::fgets(linea, sizeof linea, f), nullptr);
    EXPECT_STREQ(linea, c.linea);
    std::fclose(f);
  }
}

TEST_F(Arco, PointsIgnoreTheSignOfTheDistanceAndTheLength) {
  for (double rr : {-10.0, 10.0}) {
    CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 5.0);
    RegPunto3D p, q;
    a.PuntoEnDistancia(-5.0, &p);
    a.PuntoEnDistancia(5.0, &q);
    EXPECT_PUNTO(p, q.X, q.Y, 1e-12);
    // Beyond the length the circle goes on: a quarter turn from (10, 0).
    a.PuntoEnDistancia(PI * 5.0, &p);
    EXPECT_PUNTO(p, 0.0, rr < 0 ? 10.0 : -10.0, 1e-12);
  }
}

// ---- Edits ---------------------------------------------------------------------------------

TEST_F(Arco, LengthsOfNothingAndOfMoreThanATurn) {
  for (double rr : {-10.0, 10.0}) {
    SCOPED_TRACE(rr);
    CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 5.0);
    a.FijarLongitud(100.0);
    EXPECT_NEAR(a.ObtenerLongitud(), 2.0 * PI * 10.0 - 0.0001, 1e-9);
    EXPECT_EQ(a.EsValido(), 1);
    EXPECT_EQ(a.EsCircunferenciaCompleta(), 0);
    // No length: the arc is its start point (not its centre) and no longer valid.
    a.FijarLongitud(0.0);
    EXPECT_EQ(a.ObtenerAnguloFinal(), a.ObtenerAnguloInicial());
    EXPECT_EQ(a.ObtenerLongitud(), 0.0);
    EXPECT_EQ(a.EsValido(), 0);
    RegPunto3D p;
    a.ObtenerPuntoInicial(&p);
    EXPECT_PUNTO(p, 10.0, 0.0, 1e-12);
    EXPECT_NEAR(a.ObtenerAzimut(), rr < 0 ? 0.0 : 200.0, 1e-9);
  }
}

TEST_F(Arco, NewStartAzimuthTurnsTheCircleAboutTheStart) {
  for (double rr : {-25.0, 25.0}) {
    SCOPED_TRACE(rr);
    CArco a = ArcoDeRegistro(100.0, 200.0, 30.0, rr, 40.0);
    a.FijarAzimut(130.0);
    RegPunto3D p;
    a.ObtenerPuntoInicial(&p);
    EXPECT_PUNTO(p, 100.0, 200.0, 1e-9);
    EXPECT_NEAR(a.ObtenerAzimut(), 130.0, 1e-9);
    EXPECT_NEAR(a.ObtenerLongitud(), 40.0, 1e-9);
    EXPECT_EQ(a.ObtenerRadioRegistro(), rr);
    // The centre lies 25 m square to the new direction, on the side of the turn.
    const double n = (130.0 + (rr > 0 ? 100.0 : -100.0)) * PI / 200.0;
    EXPECT_PUNTO(a.ObtenerCentro(), 100.0 + 25.0 * std::sin(n), 200.0 + 25.0 * std::cos(n), 1e-9);
    EXPECT_AZIMUT(a.AzimutFinal(), 130.0 + (rr > 0 ? 1 : -1) * 40.0 / 25.0 * 200.0 / PI, 1e-8);
  }
}

TEST_F(Arco, MovingTheStartCarriesTheHeightAndMovingTheEndKeepsTheCircle) {
  for (double rr : {-10.0, 10.0}) {
    CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 5.0);
    a.FijarPuntoInicial(P(110.0, 50.0, 4.5));
    EXPECT_PUNTO(a.ObtenerCentro(), 100.0, 50.0, 1e-12);
    RegPunto3D p;
    a.ObtenerPuntoInicial(&p);
    EXPECT_EQ(p.Z, 4.5);
    a.ObtenerPuntoFinal(&p);
    EXPECT_EQ(p.Z, 4.5) << "the whole arc takes the height of the new start";
    // The end moves round to the direction of the point given, wherever it lies.
    a.FijarPuntoFinal(P(100.0, 50.0 + (rr < 0 ? 30.0 : -30.0)));
    a.ObtenerPuntoFinal(&p);
    EXPECT_PUNTO(p, 100.0, 50.0 + (rr < 0 ? 10.0 : -10.0), 1e-12);
    EXPECT_NEAR(a.ObtenerLongitud(), PI * 5.0, 1e-12);
  }
}

TEST_F(Arco, InvertingTwiceGivesTheArcBack) {
  for (const auto& f : Filas("registro")) {
    SCOPED_TRACE(::testing::Message() << "record az " << f[2] << " radius " << f[3]);
    CArco a = ArcoDeFila(f);
    const CArco original = a;
    a.Invertir();
    RegPunto3D p;
    a.ObtenerPuntoInicial(&p);
    EXPECT_PUNTO(p, f[16], f[17], 1e-7);
    EXPECT_AZIMUT(a.ObtenerAzimut(), f[18] + 200.0, 1e-8);
    EXPECT_EQ(a.ObtenerRadio(), -original.ObtenerRadio());
    EXPECT_EQ(a.ObtenerAnguloInicial(), original.ObtenerAnguloFinal());
    // Travelled back, a third of the way is two thirds of the way forward.
    a.PuntoEnDistancia(2.0 * f[4] / 3.0, &p);
    EXPECT_PUNTO(p, f[10], f[11], 1e-7);
    a.Invertir();
    EXPECT_EQ(a.ObtenerRadio(), original.ObtenerRadio());
    EXPECT_EQ(a.ObtenerAnguloInicial(), original.ObtenerAnguloInicial());
    EXPECT_EQ(a.ObtenerAnguloFinal(), original.ObtenerAnguloFinal());
    EXPECT_AZIMUT(a.ObtenerAzimut(), f[2], 1e-8);
  }
}

// ---- Containment ---------------------------------------------------------------------------

TEST_F(Arco, ContainmentAcrossTheZeroDirectionInBothSenses) {
  // 60 degrees of circle about the east point of the centre: the stored angles pass
  // from 2 pi to 0 there. Counter-clockwise from -30 to 30 degrees, and clockwise from
  // 30 to -30.
  const double a30 = PI / 6.0;
  for (int sentido : {1, -1}) {
    SCOPED_TRACE(sentido);
    CArco a;
    if (sentido > 0)
      a.Definir(P(0, 0), 10.0, 2.0 * PI - a30, a30);
    else
      a.Definir(P(0, 0), -10.0, a30, 2.0 * PI - a30);
    EXPECT_NEAR(a.ObtenerLongitud(), 10.0 * PI / 3.0, 1e-12);
    const struct {
      double grados;
      int dentro;
    } casos[] = {{0, 1}, {29, 1}, {-29, 1}, {31, 0}, {-31, 0}, {180, 0}, {90, 0}};
    for (const auto& c : casos) {
      const double v = c.grados * PI / 180.0;
      const RegPunto3D p = P(10.0 * std::cos(v), 10.0 * std::sin(v));
      double d = -1.0;
      EXPECT_EQ(a.ContienePunto(&p, 0.0001, &d), c.dentro) << c.grados;
      if (c.dentro) {
        EXPECT_NEAR(d, 10.0 * (30.0 - sentido * -c.grados) * PI / 180.0, 1e-9);
      }
      EXPECT_EQ(a.ContieneAzimut(CalcularAzimut(P(0, 0), p)), c.dentro) << c.grados;
    }
    // Off the circle by more than the tolerance; on it within the tolerance.
    const RegPunto3D fuera = P(10.0002, 0.0), cerca = P(10.00009, 0.0);
    EXPECT_EQ(a.ContienePunto(&fuera, 0.0001, nullptr), 0);
    EXPECT_EQ(a.ContienePunto(&cerca, 0.0001, nullptr), 1);
  }
}

TEST_F(Arco, TheStartOfAClockwiseArcLiesAtDistanceZero) {
  // A right-turning arc reports its own start at 0, not at a whole turn.
  CArco a = ArcoDeRegistro(10.0, 0.0, 200.0, 10.0, 5.0);
  RegPunto3D s;
  a.ObtenerPuntoInicial(&s);
  double d = -1.0;
  ASSERT_EQ(a.ContienePunto(&s, 0.0001, &d), 1);
  EXPECT_NEAR(d, 0.0, 1e-9);
}

TEST_F(Arco, PointsAtTheEndsBelongToTheArcWithinTheTolerance) {
  for (double r : {10.0, -10.0}) {
    SCOPED_TRACE(r);
    // From 40 degrees, a quarter turn either way (ends off the axes, where azimuths have
    // no dead zone).
    const double a0 = 0.7;
    CArco a;
    a.Definir(P(0, 0), r, a0, a0 + (r > 0 ? 1 : -1) * PI / 2.0);
    // 0.05 mm before the start and beyond the end, along the circle.
    const double e = 0.00005 / 10.0;
    const double v0 = a0 - a.SignoGiro() * e;
    const double v1 = a.ObtenerAnguloFinal() + a.SignoGiro() * e;
    const RegPunto3D antes = P(10.0 * std::cos(v0), 10.0 * std::sin(v0));
    const RegPunto3D despues = P(10.0 * std::cos(v1), 10.0 * std::sin(v1));
    double d = 0.0;
    EXPECT_EQ(a.ContienePunto(&antes, 0.0001, &d), 1);
    EXPECT_NEAR(d, -0.00005, 1e-9) << "before the start: negative";
    EXPECT_EQ(a.ContienePunto(&despues, 0.0001, &d), 1);
    EXPECT_NEAR(d, PI * 5.0 + 0.00005, 1e-9);
    // A millimetre beyond is not on it.
    const double m = a0 - a.SignoGiro() * 0.001 / 10.0;
    const RegPunto3D lejos = P(10.0 * std::cos(m), 10.0 * std::sin(m));
    EXPECT_EQ(a.ContienePunto(&lejos, 0.0001, nullptr), 0);
  }
  // Every end of the reference arcs is found on them with a tolerance far below the
  // program's, whichever way the rounding of its direction falls.
  for (const auto& f : Filas("registro")) {
    CArco a = ArcoDeFila(f);
    RegPunto3D p;
    a.ObtenerPuntoFinal(&p);
    EXPECT_EQ(a.ContienePunto(&p, 1e-6, nullptr), 1) << f[2] << " " << f[3];
    a.ObtenerPuntoInicial(&p);
    EXPECT_EQ(a.ContienePunto(&p, 1e-6, nullptr), 1) << f[2] << " " << f[3];
  }
}

TEST_F(Arco, AFullCircleContainsEveryDirection) {
  CArco a;
  a.DefinirCircunferencia(P(5, 5), -3.0);
  EXPECT_EQ(a.EsCircunferenciaCompleta(), 1);
  for (double g = 0; g < 400; g += 37) {
    RegPunto3D p;
    EXPECT_EQ(a.PuntoEnAzimut(g, &p), 1);
    double d = -1.0;
    EXPECT_EQ(a.ContienePunto(&p, 0.0001, &d), 1);
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 2.0 * PI * 3.0);
  }
}

TEST_F(Arco, ProjectionOfAPointOnTheCircle) {
  for (double rr : {-10.0, 10.0}) {
    CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, PI * 5.0);
    RegPunto3D pie;
    const RegPunto3D p = rr < 0 ? P(20.0, 20.0) : P(20.0, -20.0);
    EXPECT_EQ(a.ProyectarPunto(&p, &pie), 1);
    EXPECT_PUNTO(pie, 10.0 / std::sqrt(2.0), (rr < 0 ? 1 : -1) * 10.0 / std::sqrt(2.0), 1e-9);
    const RegPunto3D q = P(-20.0, rr < 0 ? -20.0 : 20.0);  // the other quarter
    EXPECT_EQ(a.ProyectarPunto(&q, &pie), 0);
    EXPECT_PUNTO(pie, -10.0 / std::sqrt(2.0), (rr < 0 ? -1 : 1) * 10.0 / std::sqrt(2.0), 1e-9);
  }
}

// ---- Intersections -------------------------------------------------------------------------

TEST_F(Arco, StraightsCrossArcsWhereTheReferenceSays) {
  for (const auto& f : Filas("recta")) {
    SCOPED_TRACE(::testing::Message() << "arc az " << f[2] << " radius " << f[3] << ", segment "
                                      << f[5] << " " << f[6] << " " << f[7] << " " << f[8]);
    const CArco a = ArcoDeFila(f);
    const CRecta r(P(f[5], f[6]), P(f[7], f[8]));
    CVectorBloques<RegPunto3D> lista;
    lista.Anadir(P(1, 2, 3));  // emptied first
    EsperarPuntos(lista, a.IntersectarConRecta(&r, &lista), f, 9, 1e-7);
    // The same from the straight and through the dispatch of either element.
    EsperarPuntos(lista, r.IntersectarConArco(&a, &lista), f, 9, 1e-7);
    EsperarPuntos(lista, a.Intersectar(&r, &lista), f, 9, 1e-7);
    EsperarPuntos(lista, r.Intersectar(&a, &lista), f, 9, 1e-7);
  }
}

TEST_F(Arco, AStraightThroughAnArcEndIsFound) {
  // A straight that starts where the arc ends (as in an alignment) meets it there, in
  // both senses, however the rounding of the end direction falls.
  for (const auto& f : Filas("registro")) {
    const CArco a = ArcoDeFila(f);
    RegPunto3D fin;
    a.ObtenerPuntoFinal(&fin);
    const double az = a.AzimutFinal() * PI / 200.0 + 0.3;  // leaving at an angle
    const CRecta r(fin, P(fin.X + 50.0 * std::sin(az), fin.Y + 50.0 * std::cos(az)));
    CVectorBloques<RegPunto3D> lista;
    const int n = a.IntersectarConRecta(&r, &lista);
    int enElFinal = 0;
    for (int i = 0; i < n; ++i) enElFinal += Distancia(*lista.ObtenerElemento(i), fin) < 1e-6;
    EXPECT_EQ(enElFinal, 1) << f[2] << " " << f[3];
  }
}

TEST_F(Arco, ArcsCrossArcsWhereTheReferenceSays) {
  for (const auto& f : Filas("arcos")) {
    SCOPED_TRACE(::testing::Message() << "arcs " << f[0] << " " << f[2] << " " << f[3] << " / "
                                      << f[5] << " " << f[7] << " " << f[8]);
    const CArco a = ArcoDeFila(f, 0), b = ArcoDeFila(f, 5);
    CVectorBloques<RegPunto3D> lista;
    lista.Anadir(P(1, 2, 3));
    EsperarPuntos(lista, a.IntersectarConArco(&b, &lista), f, 10, 1e-7);
    EsperarPuntos(lista, b.IntersectarConArco(&a, &lista), f, 10, 1e-7);
    EsperarPuntos(lista, a.Intersectar(&b, &lista), f, 10, 1e-7);
  }
}

TEST_F(Arco, ConcentricAndEqualArcsHaveNoCrossing) {
  CVectorBloques<RegPunto3D> lista;
  for (double rr : {-10.0, 10.0}) {
    const CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 20.0);
    // Another radius on the same centre, the same circle elsewhere, the very same arc.
    CArco b;
    b.Definir(a.ObtenerCentro(), 4.0, 0.0, 3.0);
    CArco c;
    c.Definir(a.ObtenerCentro(), -a.ObtenerRadio(), 1.0, 0.5);
    for (const CArco* otro : std::initializer_list<const CArco*>{&b, &c, &a}) {
      lista.Anadir(P(1, 2));
      EXPECT_EQ(a.IntersectarConArco(otro, &lista), 0);
      EXPECT_EQ(lista.ObtenerNumElementos(), 0);
    }
  }
}

TEST_F(Arco, ATouchingStraightGivesOnePoint) {
  for (double rr : {-10.0, 10.0}) {
    const CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, PI * 10.0);
    const double y = rr < 0 ? 10.0 : -10.0;
    const CRecta tangente(P(-5.0, y), P(5.0, y));
    CVectorBloques<RegPunto3D> lista;
    // Rounding leaves the two roots of a touch up to a micrometre apart.
    ASSERT_EQ(a.IntersectarConRecta(&tangente, &lista), 1);
    EXPECT_PUNTO(*lista.ObtenerElemento(0), 0.0, y, 1e-6);
    // The circle and line alone give the touch twice.
    RegPunto3D q[2];
    ASSERT_EQ(a.IntersectarCirculoConRecta(tangente.ObtenerExtremoInicial(),
                                           tangente.ObtenerExtremoFinal(), q),
              1);
    EXPECT_PUNTO(q[0], q[1].X, q[1].Y, 1e-6);
    // Missing the circle by less than 0.0001 m still touches it; by more, not.
    const CRecta rozando(P(-5.0, y * 1.000009), P(5.0, y * 1.000009));
    EXPECT_EQ(a.IntersectarConRecta(&rozando, &lista), 1);
    const CRecta fuera(P(-5.0, y * 1.00002), P(5.0, y * 1.00002));
    EXPECT_EQ(a.IntersectarConRecta(&fuera, &lista), 0);
    // A line of no length and a line that misses give nothing.
    EXPECT_EQ(a.IntersectarCirculoConRecta(P(3, 3), P(3, 3), q), 0);
    EXPECT_EQ(a.IntersectarCirculoConRecta(P(-50, 11), P(50, 11), q), 0);
  }
}

// ---- Joints with clothoids -------------------------------------------------------------------

CClotoide Espiral(double rInicial, double rFinal) {
  CClotoide c;
  c.Definir(P(0, 0), 0.0, rInicial, rFinal, 40.0);
  return c;
}

TEST_F(Arco, RadiiMeetClothoidsInTheRecordSign) {
  // The arc of record radius 50 (object -50) turns right, as a clothoid of radius +50.
  for (double rr : {50.0, -50.0}) {
    SCOPED_TRACE(rr);
    const CArco a = ArcoDeRegistro(0.0, 0.0, 0.0, rr, 20.0);
    const struct {
      double radio;
      int continua;
    } casos[] = {{rr + 0.0005, 1}, {rr - 0.0005, 1}, {rr + 0.002, 0}, {-rr, 0}, {0.0, 1}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.radio);
      const CClotoide antes = Espiral(c.radio == 0.0 ? 2.0 * rr : 0.0, c.radio);
      const CClotoide despues = Espiral(c.radio, c.radio == 0.0 ? 2.0 * rr : 0.0);
      // Both sides of each joint, directly and through the dispatch.
      EXPECT_EQ(a.ContinuidadConClotoideAnterior(&antes), c.continua);
      EXPECT_EQ(a.ContinuidadConAnterior(&antes), c.continua);
      EXPECT_EQ(antes.ContinuidadConArcoSiguiente(&a), c.continua);
      EXPECT_EQ(antes.ContinuidadConSiguiente(&a), c.continua);
      EXPECT_EQ(a.ContinuidadConClotoideSiguiente(&despues), c.continua);
      EXPECT_EQ(a.ContinuidadConSiguiente(&despues), c.continua);
      EXPECT_EQ(despues.ContinuidadConArcoAnterior(&a), c.continua);
      EXPECT_EQ(despues.ContinuidadConAnterior(&a), c.continua);
    }
    // Arcs and straights always join.
    const CArco otro = ArcoDeRegistro(0.0, 0.0, 0.0, -rr * 3.0, 20.0);
    const CRecta recta(P(0, 0), P(0, 10));
    EXPECT_EQ(a.ContinuidadConAnterior(&otro), 1);
    EXPECT_EQ(a.ContinuidadConSiguiente(&otro), 1);
    EXPECT_EQ(a.ContinuidadConAnterior(&recta), 1);
    EXPECT_EQ(a.ContinuidadConSiguiente(&recta), 1);
    char mensaje[16];
    EXPECT_EQ(a.EsValidoComoPrimero(mensaje, sizeof mensaje), 1);
  }
}

TEST_F(Arco, AuxiliaryClothoidsFromAnArc) {
  for (double rr : {50.0, -50.0}) {
    const CArco a = ArcoDeRegistro(3.0, 4.0, 10.0, rr, 20.0);
    CClotoide c;
    c.FijarPuntoYAzimut(P(9, 9), 33.0);
    c.DefinirDesdeArco(40.0, a);
    EXPECT_EQ(c.ObtenerRadioFinal(), -rr) << "the object radius";
    EXPECT_EQ(c.ObtenerRadioInicial(), 0.0);
    EXPECT_EQ(c.ObtenerParametro(), 40.0);
    EXPECT_NEAR(c.ObtenerLongitud(), 1600.0 / 50.0, 1e-12);
    EXPECT_EQ(c.ObtenerAzimut(), 0.0);
    RegPunto3D p;
    c.ObtenerPuntoInicial(&p);
    EXPECT_PUNTO(p, 0.0, 0.0, 0.0);
    c.DefinirDesdeArcoInverso(a, 40.0);
    EXPECT_EQ(c.ObtenerRadioFinal(), rr) << "the record radius";
    EXPECT_NEAR(c.ObtenerLongitud(), 1600.0 / 50.0, 1e-12);
  }
}

// ---- Parallels, splitting, overlaps --------------------------------------------------------

TEST_F(Arco, ParallelsGrowOnTheOutsideAndShrinkOnTheInside) {
  const struct {
    double radioObjeto, desplazamiento, nuevo;
  } casos[] = {{100, 2, 102}, {100, -2, 98}, {-100, 2, -98}, {-100, -2, -102}, {100, 0, 100}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.radioObjeto << " offset " << c.desplazamiento);
    CArco a;
    a.Definir(P(500, 500), c.radioObjeto, 0.5, c.radioObjeto > 0 ? 1.5 : -0.5);
    std::unique_ptr<CElementoEje> e(a.CrearParalela(c.desplazamiento));
    ASSERT_NE(e, nullptr);
    const CArco& p = static_cast<const CArco&>(*e);
    EXPECT_NEAR(p.ObtenerRadio(), c.nuevo, 1e-9);
    EXPECT_PUNTO(p.ObtenerCentro(), 500.0, 500.0, 0.0);
    EXPECT_EQ(p.ObtenerAnguloInicial(), a.ObtenerAnguloInicial());
    EXPECT_EQ(p.ObtenerAnguloFinal(), a.ObtenerAnguloFinal());
    // Its start lies at the offset from the arc's start, square to it.
    RegPunto3D s, q;
    p.ObtenerPuntoInicial(&s);
    a.PuntoDesplazado(0.0, c.desplazamiento, &q);
    EXPECT_PUNTO(s, q.X, q.Y, 1e-9);
  }
}

TEST_F(Arco, NoParallelBeyondTheCentre) {
  for (double r : {10.0, -10.0}) {
    CArco a;
    a.Definir(P(0, 0), r, 0.5, r > 0 ? 1.5 : -0.5);
    // Towards the centre is left for a left-turning arc, right for a right-turning one.
    const double haciaCentro = r > 0 ? -1.0 : 1.0;
    EXPECT_EQ(a.CrearParalela(haciaCentro * 10.0), nullptr);
    EXPECT_EQ(a.CrearParalela(haciaCentro * 15.0), nullptr);
    std::unique_ptr<CElementoEje> e(a.CrearParalela(haciaCentro * 9.0));
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(static_cast<CArco&>(*e).ObtenerRadioAbsoluto(), 1.0, 1e-9);
    std::unique_ptr<CElementoEje> f(a.CrearParalela(-haciaCentro * 15.0));
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(static_cast<CArco&>(*f).ObtenerRadioAbsoluto(), 25.0, 1e-9);
  }
}

TEST_F(Arco, SplittingKeepsTheCircleAndTheChainage) {
  for (const auto& f : Filas("registro")) {
    SCOPED_TRACE(::testing::Message() << "record az " << f[2] << " radius " << f[3]);
    CArco a = ArcoDeFila(f);
    a.FijarPk(1000.0);
    a.FijarMarcas(5);
    const CArco original = a;
    const double s = f[4] / 3.0;
    std::unique_ptr<CElementoEje> e(a.Partir(s));
    ASSERT_NE(e, nullptr);
    const CArco& resto = static_cast<const CArco&>(*e);
    EXPECT_NEAR(a.ObtenerLongitud(), s, 1e-9);
    EXPECT_NEAR(resto.ObtenerLongitud(), f[4] - s, 1e-9);
    EXPECT_EQ(resto.ObtenerPk(), 1000.0);
    EXPECT_EQ(resto.ObtenerMarcas(), 5);
    EXPECT_EQ(resto.ObtenerRadio(), original.ObtenerRadio());
    EXPECT_PUNTO(resto.ObtenerCentro(), f[5], f[6], 1e-7);
    RegPunto3D p;
    a.ObtenerPuntoFinal(&p);
    EXPECT_PUNTO(p, f[10], f[11], 1e-7);
    resto.ObtenerPuntoInicial(&p);
    EXPECT_PUNTO(p, f[10], f[11], 1e-7);
    EXPECT_AZIMUT(resto.ObtenerAzimut(), f[12], 1e-8);
    resto.ObtenerPuntoFinal(&p);
    EXPECT_PUNTO(p, f[16], f[17], 1e-6);
  }
}

TEST_F(Arco, SplittingAtTheEndsOrOutside) {
  for (double rr : {-10.0, 10.0}) {
    CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 5.0);
    EXPECT_EQ(a.Partir(-0.1), nullptr);
    EXPECT_EQ(a.Partir(5.1), nullptr);
    EXPECT_NEAR(a.ObtenerLongitud(), 5.0, 1e-12) << "unchanged";
    // At the end: the arc keeps everything and the rest has no length.
    std::unique_ptr<CElementoEje> e(a.Partir(5.0));
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(a.ObtenerLongitud(), 5.0, 1e-12);
    EXPECT_EQ(e->EsValido(), 0);
    EXPECT_NEAR(e->ObtenerLongitud(), 0.0, 1e-9);
    RegPunto3D p, q;
    a.ObtenerPuntoFinal(&p);
    e->ObtenerPuntoInicial(&q);
    // The empty rest lies at the split, not at the centre.
    EXPECT_PUNTO(q, p.X, p.Y, 1e-9);
  }
}

TEST_F(Arco, OverlapsAreRemovedOnlyBetweenArcs) {
  for (double rr : {-10.0, 10.0}) {
    CArco a = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 10.0);
    CArco b = ArcoDeRegistro(10.0, 0.0, rr < 0 ? 0.0 : 200.0, rr, 4.0);
    CRecta r(P(10, 0), P(10, 4));
    EXPECT_EQ(a.RestarSolape(&r, 0.001), 0);
    EXPECT_EQ(a.RestarSolape(&b, 0.001), 1);
    EXPECT_NEAR(a.ObtenerLongitud(), 6.0, 1e-9);
    RegPunto3D p, q;
    a.ObtenerPuntoInicial(&p);
    b.ObtenerPuntoFinal(&q);
    EXPECT_PUNTO(p, q.X, q.Y, 1e-9);
  }
}

// ---- Copies and the message text ---------------------------------------------------------------

TEST_F(Arco, ACopyKeepsItsOwnMessage) {
  auto fallido = std::make_unique<CArco>();
  EXPECT_EQ(fallido->DefinirPorTresPuntos(P(0, 0), P(1, 1), P(2, 2)), 0);
  const std::string texto = ObtenerMensaje(0, 9, 49);
  EXPECT_EQ(fallido->ObtenerMensajeError(), texto);
  fallido->FijarPk(9.0);
  CArco copia(*fallido);
  std::unique_ptr<CElementoEje> clon(fallido->Clonar());
  fallido.reset();
  EXPECT_EQ(copia.ObtenerMensajeError(), texto);
  EXPECT_EQ(copia.EsValido(), 0);
  EXPECT_EQ(copia.ObtenerPk(), 0.0);
  EXPECT_EQ(static_cast<CArco&>(*clon).ObtenerMensajeError(), texto);
  copia = copia;  // nothing happens
  EXPECT_EQ(copia.ObtenerMensajeError(), texto);
  // Made valid again, the message is empty.
  copia.Definir(P(0, 0), 5.0, 0.0, 1.0);
  EXPECT_STREQ(copia.ObtenerMensajeError(), "");
  EXPECT_EQ(copia.EsValido(), 1);
}

TEST_F(Arco, BlankArcs) {
  const CArco vacio;
  EXPECT_EQ(vacio.EsValido(), 0);
  EXPECT_STREQ(vacio.ObtenerMensajeError(), "");
  const CArco conRadio(25.0);
  EXPECT_EQ(conRadio.EsValido(), 0);
  EXPECT_EQ(conRadio.ObtenerRadio(), 25.0);
  RegPunto3D p;
  conRadio.ObtenerPuntoInicial(&p);
  EXPECT_PUNTO(p, 0.0, 0.0, 0.0);
  // A record of radius 0 has no circle: the arc is a point at its start.
  const CArco cero = ArcoDeRegistro(3.0, 4.0, 50.0, 0.0, 10.0);
  EXPECT_EQ(cero.EsValido(), 0);
  cero.PuntoEnDistancia(5.0, &p);
  EXPECT_PUNTO(p, 3.0, 4.0, 0.0);
}

// ---- Place in an element list ----------------------------------------------------------------

TEST_F(Arco, EditableUnlessAClothoidBesideItLeadsToAnother) {
  CRecta r1(P(0, 0), P(0, 10)), r2(P(0, 10), P(0, 20));
  CClotoide c1 = Espiral(0, 100), c2 = Espiral(100, 0), c3 = Espiral(0, 50);
  CArco arco = ArcoDeRegistro(0, 0, 0, 100, 10), suelto = ArcoDeRegistro(0, 0, 0, 100, 10);
  auto lista = [](std::initializer_list<CElementoEje*> e) {
    CVectorBloques<CElementoEje*> l;
    for (CElementoEje* x : e) l.Anadir(x);
    return l;
  };
  auto curva = lista({&r1, &c1, &arco, &c2, &r2});
  EXPECT_EQ(arco.EsEditableEnLista(&curva), 1);
  auto sinRecta = lista({&c3, &arco, &r2});
  EXPECT_EQ(arco.EsEditableEnLista(&sinRecta), 0);
  auto dosEspirales = lista({&r1, &c3, &c1, &arco, &r2});
  EXPECT_EQ(arco.EsEditableEnLista(&dosEspirales), 0);
  auto despues = lista({&r1, &arco, &c1, &c2});
  EXPECT_EQ(arco.EsEditableEnLista(&despues), 0);
  auto alFinal = lista({&r1, &arco, &c1});
  EXPECT_EQ(arco.EsEditableEnLista(&alFinal), 0);
  auto primero = lista({&arco, &c1, &c2});
  EXPECT_EQ(arco.EsEditableEnLista(&primero), 1);
  auto ultimo = lista({&c1, &c2, &arco});
  EXPECT_EQ(arco.EsEditableEnLista(&ultimo), 1);
  EXPECT_EQ(suelto.EsEditableEnLista(&curva), 1) << "not in the list";
  EXPECT_EQ(arco.EsEditable(), 1) << "a free arc";
  EXPECT_EQ(arco.EstaEntreRectas(), 0);
  // A free arc has no alignment to refit.
  EXPECT_EQ(arco.ModificarLongitud(5.0), 0);
  EXPECT_EQ(arco.ModificarRadio(5.0), 0);
  EXPECT_EQ(arco.ModificarAzimut(5.0), 0);
  EXPECT_EQ(arco.TrasladarEje(P(1, 1)), 0);
}

TEST_F(Arco, JoinedToASpiralFromAStraightAtEitherEndOfTheAlignment) {
  CRecta r1(P(0, 0), P(0, 10));
  CClotoide entrada = Espiral(0, 100), salida = Espiral(100, 0), entre = Espiral(300, 100);
  CArco arco = ArcoDeRegistro(0, 0, 0, 100, 10);
  auto lista = [](std::initializer_list<CElementoEje*> e) {
    CVectorBloques<CElementoEje*> l;
    for (CElementoEje* x : e) l.Anadir(x);
    return l;
  };
  auto ultimo = lista({&r1, &entrada, &arco});
  EXPECT_EQ(arco.UnidoAClotoideDesdeRectaEnLista(&ultimo), 1);
  auto ultimoEntre = lista({&r1, &entre, &arco});
  EXPECT_EQ(arco.UnidoAClotoideDesdeRectaEnLista(&ultimoEntre), 0);
  auto primero = lista({&arco, &salida, &r1});
  EXPECT_EQ(arco.UnidoAClotoideDesdeRectaEnLista(&primero), 1);
  auto primeroEntre = lista({&arco, &entre, &r1});
  EXPECT_EQ(arco.UnidoAClotoideDesdeRectaEnLista(&primeroEntre), 0);
  auto enMedio = lista({&r1, &entrada, &arco, &salida});
  EXPECT_EQ(arco.UnidoAClotoideDesdeRectaEnLista(&enMedio), 0);
  auto solo = lista({&arco});
  EXPECT_EQ(arco.UnidoAClotoideDesdeRectaEnLista(&solo), 0);
  EXPECT_EQ(arco.UnidoAClotoideDesdeRecta(), 0);
}

}  // namespace
