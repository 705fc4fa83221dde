// Vertical alignment geometry: the linked values of parabolic and circular curves,
// heights and grades against independently computed references (crest and sag,
// Kv 8000 and R 2000), the fit of a curve between its neighbours, superelevated
// heights, and the failures outside the alignment.
#include "roadmodel/Rasante.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "tests/roadmodel/rasante_fixture.h"

namespace {

using rasante_prueba::Caso;
using rasante_prueba::LeerReferencias;
using rasante_prueba::RasanteTest;

double Real(const std::string& texto) {
  return std::strtod(texto.c_str(), nullptr);
}

int N(const std::vector<RegVerticeRasante>& t) {
  return static_cast<int>(t.size());
}

TEST_F(RasanteTest, LinkedValuesMatchTheReference) {
  int comprobados = 0;
  for (const auto& r : LeerReferencias()) {
    if (r.clase != "acuerdo") continue;
    auto t = Derivado(r.caso, r.tipo == "parabola");
    const int i = std::atoi(r.campos[0].c_str());
    SCOPED_TRACE(r.caso + " " + r.tipo + " " + r.campos[0]);
    EXPECT_NEAR(t[i].tangente, Real(r.campos[1]), 1e-9);
    EXPECT_NEAR(t[i].quintoValor, Real(r.campos[2]), 1e-9);
    ++comprobados;
  }
  EXPECT_EQ(comprobados, 6);
}

TEST_F(RasanteTest, HeightsAndGradesMatchTheReference) {
  int comprobados = 0;
  for (const char* caso : {"ejemplo", "largo"}) {
    for (bool parabola : {true, false}) {
      auto t = Derivado(caso, parabola);
      for (const auto& r : LeerReferencias()) {
        if (r.clase != "cota" || r.caso != caso || (r.tipo == "parabola") != parabola) continue;
        const double pk = Real(r.campos[0]);
        SCOPED_TRACE(r.caso + " " + r.tipo + " pk " + r.campos[0]);
        double cota = 0;
        ASSERT_EQ(CalcularCotaRasanteEnPk(N(t), t.data(), pk, &cota), 1);
        EXPECT_NEAR(cota, Real(r.campos[1]), 1e-6);
        // On a vertex without a curve there is no grade: 0. Level grades are shown as 0.
        double esperada = r.campos[2] == "-" ? 0.0 : Real(r.campos[2]);
        if (std::fabs(esperada) < 0.001) esperada = 0.0;
        double pendiente = 99;
        ASSERT_EQ(CalcularPendienteRasanteEnPk(&pendiente, t.data(), N(t), pk), 1);
        EXPECT_NEAR(pendiente, esperada, 1e-7);
        ++comprobados;
      }
    }
  }
  EXPECT_GT(comprobados, 80);
}

TEST_F(RasanteTest, WorkedHeightsOfTheSymmetricCrest) {
  struct Prueba {
    bool parabola;
    double pk, cota;
  } pruebas[] = {{true, 60, 101.2},
                 {true, 80, 101.5},
                 {true, 100, 101.6},
                 {true, 140, 101.2},
                 {true, 60.00005, 101.200001},
                 {false, 70, 101.375},
                 {false, 80, 101.5},
                 {false, 100, 101.6}};
  for (const auto& c : pruebas) {
    auto t = Derivado("ejemplo", c.parabola);
    double cota;
    ASSERT_EQ(CalcularCotaRasanteEnPk(N(t), t.data(), c.pk, &cota), 1);
    EXPECT_NEAR(cota, c.cota, 0.0005) << c.parabola << " " << c.pk;
  }
  // The circle's middle lies 0.39996 below the vertex.
  auto t = Derivado("ejemplo", false);
  double cota;
  ASSERT_EQ(CalcularCotaRasanteEnPk(N(t), t.data(), 100, &cota), 1);
  EXPECT_NEAR(102 - cota, 0.39996, 0.000005);
  EXPECT_NEAR(t[1].quintoValor, 79.989, 0.0005);
}

TEST_F(RasanteTest, NoHeightAndNoGradeOutsideTheAlignment) {
  for (bool parabola : {true, false}) {
    auto t = Derivado("ejemplo", parabola);
    double cota;
    EXPECT_EQ(CalcularCotaRasanteEnPk(N(t), t.data(), 0, &cota), 1);
    EXPECT_DOUBLE_EQ(cota, 100);
    EXPECT_EQ(CalcularCotaRasanteEnPk(N(t), t.data(), 200, &cota), 1);
    EXPECT_DOUBLE_EQ(cota, 100);
    for (double fuera : {-0.00005, 200.00005, -50.0, 1000.0}) {
      cota = 1;
      EXPECT_EQ(CalcularCotaRasanteEnPk(N(t), t.data(), fuera, &cota), 0) << fuera;
      EXPECT_EQ(cota, SIN_COTA_RASANTE);
      double pendiente = 1;
      EXPECT_EQ(CalcularPendienteRasanteEnPk(&pendiente, t.data(), N(t), fuera), 0) << fuera;
      EXPECT_EQ(pendiente, 0.0);
    }
    EXPECT_EQ(CotaLinealRasanteEnPk(N(t), t.data(), -1, &cota), 0);
    EXPECT_EQ(cota, SIN_COTA_RASANTE);
  }
  double cota = 1, pendiente = 1;
  EXPECT_EQ(CalcularCotaRasanteEnPk(0, nullptr, 0, &cota), 0);
  EXPECT_EQ(CalcularPendienteRasanteEnPk(&pendiente, nullptr, 0, 0), 0);
}

TEST_F(RasanteTest, GradesOnTheStraightsAndInsideCurves) {
  auto t = Derivado("ejemplo", true);
  struct Prueba {
    double pk, pendiente;
  } pruebas[] = {{50, 0.02},
                 {150, -0.02},
                 {100, 0.0},
                 // Inside the parabola the grade turns by 1/Kv a metre: not the straight grade.
                 {120, -0.01},
                 {70, 0.015},
                 {99.9, 0.0},
                 {0, 0.0},
                 {200, 0.0}};
  for (const auto& c : pruebas) {
    double pendiente = 99;
    EXPECT_EQ(CalcularPendienteRasanteEnPk(&pendiente, t.data(), N(t), c.pk), 1);
    EXPECT_NEAR(pendiente, c.pendiente, 1e-12) << c.pk;
  }
  // A grade of 0.0005 is reported as level.
  std::vector<RegVerticeRasante> llano = {{0, 100, 0, 0, 0}, {100, 100.05, 0, 0, 0}};
  double pendiente = 99;
  EXPECT_EQ(CalcularPendienteRasanteEnPk(&pendiente, llano.data(), 2, 50), 1);
  EXPECT_EQ(pendiente, 0.0);
}

TEST_F(RasanteTest, ThreeLinkedValuesFromEachTypedField) {
  // Parabola: typed tangent 40 gives Kv 2000 and E 0.4; typed E 0.4 gives T 40, Kv 2000.
  FijarTipo(1);
  auto t = Caso("ejemplo", true);
  t[1] = {100, 102, 0, 40, 0};
  ASSERT_EQ(CalcularAcuerdoDesdeTangente(t.data(), 3, 1), 1);
  EXPECT_NEAR(t[1].parametro, 2000, 1e-9);
  EXPECT_NEAR(t[1].quintoValor, 0.4, 1e-12);
  EXPECT_EQ(t[1].tangente, 40);
  t[1] = {100, 102, 0, 0, 0.4};
  ASSERT_EQ(CalcularAcuerdoDesdeQuintoValor(t.data(), 3, 1), 1);
  EXPECT_NEAR(t[1].tangente, 40, 1e-9);
  EXPECT_NEAR(t[1].parametro, 2000, 1e-9);
  EXPECT_EQ(t[1].quintoValor, 0.4);

  // Circle: typed tangent 40 gives R 2000 and L 79.989; typed L gives R and T back.
  FijarTipo(0);
  t[1] = {100, 102, 0, 40, 0};
  ASSERT_EQ(CalcularAcuerdoDesdeTangente(t.data(), 3, 1), 1);
  EXPECT_NEAR(t[1].parametro, 2000, 1e-6);
  EXPECT_NEAR(t[1].quintoValor, 79.989, 0.0005);
  const double longitud = t[1].quintoValor;
  t[1] = {100, 102, 0, 0, longitud};
  ASSERT_EQ(CalcularAcuerdoDesdeQuintoValor(t.data(), 3, 1), 1);
  EXPECT_NEAR(t[1].parametro, 2000, 1e-6);
  EXPECT_NEAR(t[1].tangente, 40, 1e-9);
}

TEST_F(RasanteTest, LinkedValuesRefuseWhatTheyCannotDerive) {
  FijarTipo(1);
  auto t = Caso("ejemplo", true);
  // Not an interior vertex.
  EXPECT_EQ(CalcularAcuerdoVertical(t.data(), 3, 0), 0);
  EXPECT_EQ(CalcularAcuerdoVertical(t.data(), 3, 2), 0);
  // No change of grade: a typed tangent or fifth value gives no curve.
  std::vector<RegVerticeRasante> recta = {
      {0, 100, 0, 0, 0}, {100, 102, 0, 10, 0.1}, {200, 104, 0, 0, 0}};
  for (int tipo : {1, 0}) {
    FijarTipo(tipo);
    auto copia = recta;
    EXPECT_EQ(CalcularAcuerdoDesdeTangente(copia.data(), 3, 1), 0);
    EXPECT_EQ(CalcularAcuerdoDesdeQuintoValor(copia.data(), 3, 1), 0);
    EXPECT_EQ(std::memcmp(copia.data(), recta.data(), sizeof(RegVerticeRasante) * 3), 0);
  }
}

TEST_F(RasanteTest, ACurveMustLieWholeBetweenItsNeighbours) {
  struct Prueba {
    int tipo;
    double parametro;
    int resultado;
  } pruebas[] = {
      {1, 20000, ACUERDO_NO_CABE},  // T 400
      {0, 20000, 0},                // the circle reports a misfit as 0
      // T 160: from pk -60 to 260, past both neighbouring vertices.
      {1, 8000, ACUERDO_NO_CABE},
      {0, 8000, 0},
      // T 100 reaches exactly to both neighbours.
      {1, 5000, 1},
      {1, 2000, 1},
      {0, 2000, 1},
  };
  for (const auto& c : pruebas) {
    FijarTipo(c.tipo);
    auto t = Caso("ejemplo", true);
    t[1].parametro = c.parametro;
    EXPECT_EQ(CalcularAcuerdoVertical(t.data(), 3, 1), c.resultado) << c.tipo << " " << c.parametro;
    if (c.resultado != 1) {
      EXPECT_EQ(t[1].tangente, 0.0) << "a refused curve writes nothing";
    }
  }
  // A typed tangent of 160 is refused too, and so is a typed E that gives it.
  FijarTipo(1);
  auto t = Caso("ejemplo", true);
  t[1].tangente = 160;
  EXPECT_EQ(CalcularAcuerdoDesdeTangente(t.data(), 3, 1), ACUERDO_NO_CABE);
  t[1].quintoValor = 1.6;
  EXPECT_EQ(CalcularAcuerdoDesdeQuintoValor(t.data(), 3, 1), ACUERDO_NO_CABE);
}

TEST_F(RasanteTest, OverlappingCurvesAreRefusedAndReported) {
  auto t = Derivado("largo", true);  // curves 180..420 and 440..760
  const int n = N(t);
  EXPECT_EQ(AcuerdoVerticalSolapado(n, t.data(), 1), 0);
  EXPECT_EQ(AcuerdoVerticalSolapado(n, t.data(), 2), 0);
  // Kv 10000 at the sag gives T 200: from 400, inside the crest that ends at 420.
  auto solapado = t;
  solapado[2].parametro = 10000;
  EXPECT_EQ(CalcularAcuerdoVertical(solapado.data(), n, 2), ACUERDO_NO_CABE);
  EXPECT_EQ(solapado[2].tangente, t[2].tangente);
  // Kv 10000 at the crest gives T 150: to 450, into the sag that starts at 440.
  solapado = t;
  solapado[1].parametro = 10000;
  EXPECT_EQ(CalcularAcuerdoVertical(solapado.data(), n, 1), ACUERDO_NO_CABE);
  // Stored tangents that overlap are reported from either side.
  solapado[1].tangente = 150;
  EXPECT_EQ(AcuerdoVerticalSolapado(n, solapado.data(), 1), 1);
  EXPECT_EQ(AcuerdoVerticalSolapado(n, solapado.data(), 2), 1);
  EXPECT_EQ(AcuerdoVerticalSolapado(n, solapado.data(), 0), 0);
  EXPECT_EQ(AcuerdoVerticalSolapado(n, solapado.data(), 4), 0);

  // Circles: R 2000 ends near 330, R 5000 starts near 500. R 12000 at the sag starts
  // near 360, clear of the crest; R 20000 at the crest then fits between its
  // neighbouring vertices (0.1 to 600) but runs into that sag.
  auto c = Derivado("largo", false);
  EXPECT_EQ(AcuerdoVerticalSolapado(n, c.data(), 1), 0);
  c[2].parametro = 12000;
  EXPECT_EQ(CalcularAcuerdoVertical(c.data(), n, 2), 1) << "clear of the crest's curve";
  c[1].parametro = 20000;
  EXPECT_EQ(CalcularAcuerdoVertical(c.data(), n, 1), 0);
}

TEST_F(RasanteTest, FindingTheCurveThatHoldsAChainage) {
  auto p = Derivado("ejemplo", true);
  int indice = -1;
  for (double pk : {60.0, 100.0, 140.0}) {
    EXPECT_EQ(BuscarAcuerdoVerticalEnPk(pk, p.data(), 3, 1, &indice), 1) << pk;
    EXPECT_EQ(indice, 1);
  }
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(59.9999, p.data(), 3, 1, &indice), 0);
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(140.0001, p.data(), 3, 1, &indice), 0);
  // The circle's extent is the horizontal projection of its tangents.
  auto c = Derivado("ejemplo", false);
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(60.005, c.data(), 3, 0, &indice), 0);
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(60.009, c.data(), 3, 0, &indice), 1);
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(139.99, c.data(), 3, 0, &indice), 1);
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(139.995, c.data(), 3, 0, &indice), 0);
  // A vertex without a curve holds only its own chainage, and the height there is
  // linear right up to it.
  std::vector<RegVerticeRasante> sin = {
      {0, 100, 0, 0, 0}, {100, 102, 0, 0, 0}, {200, 100, 0, 0, 0}};
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(100, sin.data(), 3, 1, &indice), 1);
  EXPECT_EQ(BuscarAcuerdoVerticalEnPk(99.99, sin.data(), 3, 1, &indice), 0);
  double cota;
  ASSERT_EQ(CalcularCotaRasanteEnPk(3, sin.data(), 99.5, &cota), 1);
  EXPECT_NEAR(cota, 101.99, 1e-12);
}

TEST_F(RasanteTest, ACurveWithoutAChangeOfGradeFollowsTheStraight) {
  // A radius and a tangent where the grades do not change: no circle can be fitted.
  FijarTipo(0);
  std::vector<RegVerticeRasante> t = {
      {0, 100, 0, 0, 0}, {100, 102, 2000, 10, 20}, {200, 104, 0, 0, 0}};
  for (double pk : {92.0, 100.0, 105.0}) {
    double cota = 0;
    ASSERT_EQ(CalcularCotaRasanteEnPk(3, t.data(), pk, &cota), 1);
    EXPECT_NEAR(cota, 100 + 0.02 * pk, 1e-9) << pk;
    double pendiente = 1;
    EXPECT_EQ(CalcularPendienteRasanteEnPk(&pendiente, t.data(), 3, pk), 1);
    // On the vertex itself there is no grade.
    EXPECT_NEAR(pendiente, pk == 100.0 ? 0.0 : 0.02, 1e-12) << pk;
  }
}

TEST_F(RasanteTest, ANegativeParameterBendsTheCurveTheSameWay) {
  for (bool parabola : {true, false}) {
    auto t = Derivado("ejemplo", parabola);
    auto negativo = t;
    negativo[1].parametro = -negativo[1].parametro;
    for (double pk : {70.0, 100.0, 130.0}) {
      double a, b;
      ASSERT_EQ(CalcularCotaRasanteEnPk(3, t.data(), pk, &a), 1);
      ASSERT_EQ(CalcularCotaRasanteEnPk(3, negativo.data(), pk, &b), 1);
      EXPECT_NEAR(a, b, 1e-9) << parabola << " " << pk;
    }
  }
}

TEST_F(RasanteTest, HeightsBesideTheAxisWithSuperelevation) {
  auto t = Derivado("ejemplo", true);
  RegPeralte peraltes[2] = {{0, "-2.000", "3.000"}, {200, "-2.000", "3.000"}};
  double eje, cota;
  ASSERT_EQ(CalcularCotaRasanteEnPk(3, t.data(), 50, &eje), 1);
  ASSERT_EQ(CalcularCotaConPeralteEnPk(&cota, 50, -3.5, 3, t.data(), 2, peraltes), 1);
  EXPECT_NEAR(cota, eje - 0.07, 1e-12);
  ASSERT_EQ(CalcularCotaConPeralteEnPk(&cota, 50, 3.5, 3, t.data(), 2, peraltes), 1);
  EXPECT_NEAR(cota, eje + 0.105, 1e-12);
  ASSERT_EQ(CalcularCotaConPeralteEnPk(&cota, 50, 0, 3, t.data(), 2, peraltes), 1);
  EXPECT_EQ(cota, eje);
  ASSERT_EQ(CalcularCotaConPeralteEnPk(&cota, 50, 3.5, 3, t.data(), 0, peraltes), 1);
  EXPECT_EQ(cota, eje);
  // A standard crown as the superelevation reader gives it falls 2 % to both sides.
  RegPeralte bombeo[2] = {{0, "", ""}, {200, "", ""}};
  for (RegPeralte& p : bombeo) {
    std::strcpy(p.izquierdo, ObtenerMensaje(0, 4, 129));
    std::strcpy(p.derecho, ObtenerMensaje(0, 4, 129));
  }
  ASSERT_EQ(CalcularCotaConPeralteEnPk(&cota, 50, 3.5, 3, t.data(), 2, bombeo), 1);
  EXPECT_NEAR(cota, eje - 0.07, 1e-12);
  // Beyond the superelevation, or off the alignment: no height.
  RegPeralte corto[1] = {{20, "-2.000", "3.000"}};
  EXPECT_EQ(CalcularCotaConPeralteEnPk(&cota, 50, 3.5, 3, t.data(), 1, corto), 0);
  EXPECT_EQ(CalcularCotaConPeralteEnPk(&cota, 250, 3.5, 3, t.data(), 2, peraltes), 0);
}

TEST_F(RasanteTest, AnUnreadableConfigurationStopsTheComputation) {
  auto t = Derivado("ejemplo", true);
  TakeBoxes();
  std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\falta.ini");
  double cota = 7;
  EXPECT_EQ(CalcularCotaRasanteEnPk(3, t.data(), 50, &cota), 0);
  EXPECT_EQ(cota, 7) << "the height is left untouched";
  EXPECT_EQ(CalcularAcuerdoVertical(t.data(), 3, 1), 0);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, ObtenerMensaje(2, 8, 97));
}

TEST_F(RasanteTest, GradesBetweenVertices) {
  RegVerticeRasante a{100, 10, 0, 0, 0};
  struct Prueba {
    RegVerticeRasante b;
    double pendiente;
  } pruebas[] = {{{200, 12, 0, 0, 0}, 0.02},
                 {{100, 11, 0, 0, 0}, 100000000.0},
                 {{100, 9, 0, 0, 0}, -100000000.0},
                 {{100, 10.00005, 0, 0, 0}, 0.0}};
  for (const auto& c : pruebas) EXPECT_DOUBLE_EQ(PendienteEntreVertices(&a, &c.b), c.pendiente);
  EXPECT_DOUBLE_EQ(PendienteEntreVertices(&pruebas[0].b, &a), 0.02);
  auto t = Caso("ejemplo", true);
  EXPECT_NEAR(CambioPendienteEnVertice(t.data(), 1), -0.04, 1e-15);
  EXPECT_EQ(SignoAcuerdoVertical(t.data(), 1), -1);
  t[1].cota = 98;
  EXPECT_EQ(SignoAcuerdoVertical(t.data(), 1), 1);
  t[1].cota = 101;
  EXPECT_EQ(SignoAcuerdoVertical(t.data(), 1), -1) << "no change of grade counts as a crest";
}

TEST(RasanteCirculo, CircleThroughThreePointsAndItsHeights) {
  RegPunto3D centro;
  double radio, az1, az2;
  ASSERT_EQ(
      CentroCircunferenciaTresPuntos({-5, 3, 0}, {0, 8, 0}, {5, 3, 0}, &centro, &radio, &az1, &az2),
      1);
  EXPECT_NEAR(centro.X, 0, 1e-12);
  EXPECT_NEAR(centro.Y, 3, 1e-12);
  EXPECT_NEAR(radio, 5, 1e-12);
  EXPECT_NEAR(az1, 300, 1e-9);
  EXPECT_NEAR(az2, 0, 1e-9);
  EXPECT_EQ(
      CentroCircunferenciaTresPuntos({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, &centro, &radio, &az1, &az2),
      0);
  double r1 = 7, r2 = 7;
  EXPECT_EQ(ResolverEcuacionSegundoGrado(1, 0, 1, &r1, &r2), 0);
  EXPECT_EQ(r1, 7);
  ASSERT_EQ(ResolverEcuacionSegundoGrado(1, -3, 2, &r1, &r2), 1);
  EXPECT_DOUBLE_EQ(r1, 2);
  EXPECT_DOUBLE_EQ(r2, 1);
  // The middle of the arc: below the vertex of a crest, above that of a sag.
  RegPunto3D medio;
  PuntoMedioAcuerdoCircular({60, 101.2, 0}, {100, 102, 0}, {140, 101.2, 0}, 0.4, &medio, -1);
  EXPECT_NEAR(medio.X, 100, 1e-9);
  EXPECT_NEAR(medio.Y, 101.6, 1e-9);
  PuntoMedioAcuerdoCircular({60, 100.8, 0}, {100, 100, 0}, {140, 100.8, 0}, 0.4, &medio, 1);
  EXPECT_NEAR(medio.X, 100, 1e-9);
  EXPECT_NEAR(medio.Y, 100.4, 1e-9);
}

}  // namespace
