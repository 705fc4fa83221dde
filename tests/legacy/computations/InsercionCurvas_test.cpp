// Rounding corners: a circular arc at a vertex (both hands, a leg used up, the ends of an
// open alignment, a closed polygon, every vertex at once, a curve before the vertex), and
// an entry clothoid, arc and exit clothoid at a vertex against the shift construction of
// tests/fixtures/legacy/curvas_insertadas_ref.py (Fresnel integrals). Refusals leave the
// records byte for byte as they were.
#include "legacy/computations/InsercionCurvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "alignment/Eje.h"
#include "tests/legacy/computations/EjesPrueba.h"
#include "tests/legacy/computations/Referencias.h"
#include "tests/support/registry_fixture.h"

namespace {

using namespace ejes;
using InsercionArcos = testsupport::RegistryDeviceTest;
using InsercionTransiciones = testsupport::RegistryDeviceTest;

int Arcos(CEje& eje) {
  int n = 0;
  for (int i = 0; i < eje.ObtenerNumElementos(); ++i)
    n += eje.ObtenerElemento(i)->tipo == TIPO_REGISTRO_ARCO;
  return n;
}

TEST_F(InsercionArcos, ARightAngleCornerOfBothHands) {
  for (double mano : {1.0, -1.0}) {
    SCOPED_TRACE(mano);
    CEje eje;
    Poligonal(&eje, {P(0, 0), P(0, 100), P(100 * mano, 100)});
    int indice = -5;
    ASSERT_EQ(eje.InsertarArcoEnVertice(1, 10, &indice), 1);
    EXPECT_EQ(indice, 1);
    ASSERT_EQ(eje.ObtenerNumElementos(), 4);
    const RegElementoEjeEdicion& arco = *eje.ObtenerElemento(1);
    EXPECT_EQ(arco.tipo, TIPO_REGISTRO_ARCO);
    EXPECT_NEAR(arco.x, 0.0, 1e-9);
    EXPECT_NEAR(arco.y, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(arco.radio, 10 * mano);
    EXPECT_NEAR(arco.longitud, 5 * PI, 1e-9);
    EXPECT_NEAR(eje.ObtenerElemento(0)->longitud, 90.0, 1e-9);
    EXPECT_NEAR(eje.ObtenerElemento(2)->x, 10 * mano, 1e-9);
    EXPECT_NEAR(eje.ObtenerElemento(2)->y, 100.0, 1e-9);
    EXPECT_NEAR(eje.ObtenerElemento(2)->longitud, 90.0, 1e-9);
    EXPECT_NEAR(eje.ObtenerElemento(3)->pk, 180 + 5 * PI, 1e-9);
    EXPECT_TRUE(Enlazado(eje));
  }
}

TEST_F(InsercionArcos, ALegUsedUpGoes) {
  // The tangent is as long as the first leg: the arc starts the alignment.
  CEje eje;
  Poligonal(&eje, {P(0, 0), P(0, 10), P(100, 10)}, 7.0);
  int indice;
  ASSERT_EQ(eje.InsertarArcoEnVertice(1, 10, &indice), 1);
  EXPECT_EQ(indice, 0);
  ASSERT_EQ(eje.ObtenerNumElementos(), 3);
  EXPECT_EQ(eje.ObtenerElemento(0)->tipo, TIPO_REGISTRO_ARCO);
  EXPECT_DOUBLE_EQ(eje.ObtenerElemento(0)->pk, 7.0);
  EXPECT_TRUE(Enlazado(eje));
}

TEST_F(InsercionArcos, TheEndsOfAnOpenAlignmentOnlyTakeARadius) {
  // The end record holding an arc: its radius changes, its hand stays.
  CEje eje;
  Poligonal(&eje, {P(0, 0), P(0, 100), P(100, 100)});
  RegElementoEjeEdicion* fin = eje.ObtenerElemento(2);
  fin->tipo = TIPO_REGISTRO_ARCO;
  fin->radio = -300;
  int indice;
  ASSERT_EQ(eje.InsertarArcoEnVertice(2, 120, &indice), 1);
  EXPECT_EQ(indice, 2);
  EXPECT_EQ(eje.ObtenerElemento(2)->radio, -120.0);
  EXPECT_EQ(eje.ObtenerNumElementos(), 3);
  // A first arc keeps joining the record after it only with its own radius.
  Construir(&eje, P(0, 0), 0, 0, {Arco(-200, 50), Recta(100)});
  ASSERT_EQ(eje.InsertarArcoEnVertice(0, 200, &indice), 1);
  EXPECT_EQ(eje.ObtenerElemento(0)->radio, -200.0);
  const std::vector<unsigned char> antes = Bytes(eje);
  EXPECT_EQ(eje.InsertarArcoEnVertice(0, 150, &indice), 0);
  EXPECT_EQ(indice, -1);
  EXPECT_EQ(Bytes(eje), antes);
}

TEST_F(InsercionArcos, AClosedPolygon) {
  const std::vector<RegPunto3D> cuadrado = {P(0, 0), P(0, 100), P(100, 100), P(100, 0), P(0, 0)};
  {
    SCOPED_TRACE("the closing vertex");
    CEje eje;
    Poligonal(&eje, cuadrado);
    int indice;
    ASSERT_EQ(eje.InsertarArcoEnVertice(4, 10, &indice), 1);
    EXPECT_EQ(indice, 4);
    ASSERT_EQ(eje.ObtenerNumElementos(), 6);
    EXPECT_EQ(eje.EsCerrado(), 1);
    EXPECT_NEAR(eje.ObtenerElemento(0)->y, 10.0, 1e-9);
    EXPECT_NEAR(eje.ObtenerElemento(0)->longitud, 90.0, 1e-9);
    EXPECT_EQ(eje.ObtenerElemento(4)->radio, 10.0);
    EXPECT_TRUE(Enlazado(eje));
  }
  {
    SCOPED_TRACE("every vertex");
    CEje eje;
    Poligonal(&eje, cuadrado, 1000.0);
    ASSERT_EQ(eje.InsertarArcosEnVertices(10), 1);
    EXPECT_EQ(Arcos(eje), 4);
    EXPECT_EQ(eje.EsCerrado(), 1);
    EXPECT_TRUE(Enlazado(eje));
    const RegElementoEjeEdicion& ultimo = *eje.ObtenerElemento(eje.ObtenerNumElementos() - 1);
    EXPECT_NEAR(ultimo.pk - 1000.0, 4 * 80 + 4 * 5 * PI, 1e-9);
  }
}

TEST_F(InsercionArcos, EveryInteriorVertexOfAnOpenAlignment) {
  // A right and a left corner; the ends have no corner to round.
  CEje eje;
  Poligonal(&eje, {P(0, 0), P(0, 100), P(100, 100), P(100, 200)});
  ASSERT_EQ(eje.InsertarArcosEnVertices(20), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 6);
  EXPECT_EQ(eje.ObtenerElemento(1)->radio, 20.0);
  EXPECT_EQ(eje.ObtenerElemento(3)->radio, -20.0);
  EXPECT_TRUE(Enlazado(eje));
}

TEST_F(InsercionArcos, ACurveEndingAtTheVertexRoundsTheNextCorner) {
  // A straight, a quarter circle, a straight of 100 m, then a corner to the left.
  CEje eje;
  Construir(&eje, P(0, 0), 0, 0, {Recta(100), Arco(50, 25 * PI), Recta(100)});
  RegElementoEjeEdicion* esquina = eje.ObtenerElemento(3);
  esquina->longitud = 100;
  const double az = esquina->azimut - 100.0;
  esquina->azimut = az;
  RegElementoEjeEdicion fin = *esquina;
  fin.pk += 100;
  fin.x += 100 * std::sin(az / kGon);
  fin.y += 100 * std::cos(az / kGon);
  fin.longitud = 0;
  eje.Anadir(fin);
  const RegElementoEjeEdicion arco = *eje.ObtenerElemento(1);
  int indice;
  ASSERT_EQ(eje.InsertarArcoEnVertice(2, 30, &indice), 1);
  EXPECT_EQ(indice, 3);
  EXPECT_EQ(eje.ObtenerElemento(3)->radio, -30.0);
  EXPECT_EQ(eje.ObtenerElemento(1)->radio, arco.radio);
  EXPECT_EQ(eje.ObtenerElemento(1)->longitud, arco.longitud);
  EXPECT_TRUE(Enlazado(eje));
  // With no corner after straight a there is nothing to round.
  Construir(&eje, P(0, 0), 0, 0, {Recta(100), Arco(50, 25 * PI), Recta(100)});
  const std::vector<unsigned char> antes = Bytes(eje);
  EXPECT_EQ(eje.InsertarArcoEnVertice(2, 30, &indice), 0);
  EXPECT_EQ(Bytes(eje), antes);
}

TEST_F(InsercionArcos, RefusalsLeaveEveryByte) {
  struct Caso {
    const char* nombre;
    std::vector<RegPunto3D> puntos;
    std::function<int(CEje&)> operacion;
  };
  const std::vector<RegPunto3D> esquina = {P(0, 0), P(0, 100), P(100, 100)};
  const std::vector<RegPunto3D> cuadrado = {P(0, 0), P(0, 100), P(100, 100), P(100, 0), P(0, 0)};
  int indice;
  const Caso casos[] = {
      {"a radius too large for the legs", esquina,
       [&](CEje& e) { return e.InsertarArcoEnVertice(1, 200, &indice); }},
      {"a radius of 0", esquina, [&](CEje& e) { return e.InsertarArcoEnVertice(1, 0, &indice); }},
      {"a negative radius", esquina,
       [&](CEje& e) { return e.InsertarArcoEnVertice(1, -10, &indice); }},
      {"an open end that is no arc", esquina,
       [&](CEje& e) { return e.InsertarArcoEnVertice(0, 10, &indice); }},
      {"outside the list", esquina,
       [&](CEje& e) { return e.InsertarArcoEnVertice(5, 10, &indice); }},
      {"vertex 0 of a closed polygon", cuadrado,
       [&](CEje& e) { return e.InsertarArcoEnVertice(0, 10, &indice); }},
      // The closing vertex appends a record before it finds the legs too short.
      {"the closing vertex, legs too short", cuadrado,
       [&](CEje& e) { return e.InsertarArcoEnVertice(4, 500, &indice); }},
      // The second corner's legs are too short: the first stays unrounded too.
      {"every vertex, one fails",
       {P(0, 0), P(0, 100), P(100, 100), P(100, 103), P(0, 103)},
       [&](CEje& e) {
         indice = -1;  // no index handed back
         return e.InsertarArcosEnVertices(20);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    Poligonal(&eje, c.puntos);
    const std::vector<unsigned char> antes = Bytes(eje);
    indice = 99;
    EXPECT_EQ(c.operacion(eje), 0);
    EXPECT_EQ(Bytes(eje), antes);
    EXPECT_EQ(indice, -1);
  }
}

// ---- Transition curves -----------------------------------------------------------------

struct CasoTransicion {
  RegPunto3D s0, v, s2;
  double a1, r, a2;
  int conArco;
  RegPunto3D te, ec, ce, ts;
  double largoArco, signo;
};

std::map<int, CasoTransicion> CasosTransicion() {
  std::map<int, CasoTransicion> casos;
  referencia::LeerTablaLegado(
      "curvas_insertadas_ref.txt", [&](const std::string& clase, std::istringstream& in) {
        int id;
        in >> id;
        CasoTransicion& c = casos[id];
        if (clase == "caso") {
          in >> c.s0.X >> c.s0.Y >> c.v.X >> c.v.Y >> c.s2.X >> c.s2.Y >> c.a1 >> c.r >> c.a2 >>
              c.conArco;
        } else if (clase == "esperado") {
          double dr1, p1, dr2, p2;
          in >> c.te.X >> c.te.Y >> c.ec.X >> c.ec.Y >> c.ce.X >> c.ce.Y >> c.ts.X >> c.ts.Y >>
              dr1 >> p1 >> dr2 >> p2 >> c.largoArco >> c.signo;
        }
      });
  return casos;
}

TEST_F(InsercionTransiciones, MatchTheShiftConstruction) {
  const auto casos = CasosTransicion();
  ASSERT_EQ(casos.size(), 7u);
  for (const auto& [id, c] : casos) {
    SCOPED_TRACE(id);
    CEje eje;
    Poligonal(&eje, {c.s0, c.v, c.s2}, 100.0);
    ASSERT_EQ(eje.InsertarCurvaConTransiciones(1, c.a1, c.r, c.a2, c.conArco), 1);
    EXPECT_TRUE(Enlazado(eje));
    // The records that remain, in order: the straight before, the curve's records that have
    // a length, the straight after and the end.
    struct Esperado {
      int tipo;
      RegPunto3D inicio;
      double radio, parametro, longitud;
    };
    std::vector<Esperado> esperados = {{TIPO_REGISTRO_RECTA, c.s0, 0, 0, Distancia(c.s0, c.te)}};
    if (c.a1 > 0)
      esperados.push_back({TIPO_REGISTRO_CLOTOIDE, c.te, c.signo * c.r, c.a1, c.a1 * c.a1 / c.r});
    if (c.largoArco > 0)
      esperados.push_back({TIPO_REGISTRO_ARCO, c.ec, c.signo * c.r, 0, c.largoArco});
    if (c.a2 > 0) esperados.push_back({TIPO_REGISTRO_CLOTOIDE, c.ce, 0, c.a2, c.a2 * c.a2 / c.r});
    esperados.push_back({TIPO_REGISTRO_RECTA, c.ts, 0, 0, Distancia(c.ts, c.s2)});
    esperados.push_back({TIPO_REGISTRO_RECTA, c.s2, 0, 0, 0});
    ASSERT_EQ(eje.ObtenerNumElementos(), static_cast<int>(esperados.size()));
    double pk = 100.0;
    for (size_t k = 0; k < esperados.size(); ++k) {
      SCOPED_TRACE(k);
      const Esperado& e = esperados[k];
      const RegElementoEjeEdicion& r = *eje.ObtenerElemento(static_cast<int>(k));
      EXPECT_EQ(r.tipo, e.tipo);
      EXPECT_LT(Distancia(Inicio(eje, static_cast<int>(k)), e.inicio), 1e-4);
      EXPECT_NEAR(r.radio, e.radio, 1e-9);
      EXPECT_NEAR(r.parametro, e.parametro, 1e-9);
      EXPECT_NEAR(r.longitud, e.longitud, 1e-4);
      EXPECT_NEAR(r.pk, pk, 1e-6);
      pk += r.longitud;
    }
  }
}

TEST_F(InsercionTransiciones, TheTangentPointOnTheLegsStartGoesWithIt) {
  // The first leg starts at the entry tangent point: nothing is left of it.
  const CasoTransicion c = CasosTransicion().at(1);
  CEje eje;
  Poligonal(&eje, {c.te, c.v, c.s2});
  ASSERT_EQ(eje.InsertarCurvaConTransiciones(1, c.a1, c.r, c.a2, 1), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 5);
  EXPECT_EQ(eje.ObtenerElemento(0)->tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_TRUE(Enlazado(eje));
}

TEST_F(InsercionTransiciones, RefusalsLeaveEveryByte) {
  struct Caso {
    const char* nombre;
    int vertice;
    double a1, r, a2;
    int conArco;
  };
  // The right-angle corner of case 1: legs of 300 m, A 80, R 150.
  const Caso casos[] = {
      {"a clothoid longer than its leg", 1, 250, 150, 80, 1},
      {"vertex 0", 0, 80, 150, 80, 1},
      {"the last record", 2, 80, 150, 80, 1},
      {"a radius of 0", 1, 80, 0, 80, 1},
      {"a negative radius", 1, 80, -150, 80, 1},
      // Without the arc these clothoids leave a gap of 193 m between them.
      {"no arc, clothoids that do not meet", 1, 80, 150, 80, 0},
      // Each turns by 1 rad: together more than the corner's quarter turn.
      {"clothoids that turn more than the corner", 1, 70.71, 50, 70.71, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    Poligonal(&eje, {P(0, 0), P(0, 300), P(300, 300)});
    const std::vector<unsigned char> antes = Bytes(eje);
    EXPECT_EQ(eje.InsertarCurvaConTransiciones(c.vertice, c.a1, c.r, c.a2, c.conArco), 0);
    EXPECT_EQ(Bytes(eje), antes);
  }
}

TEST(CalcularArcoTangente, TheCentreOnEitherSide) {
  RegPunto3D c{}, t1{}, t2{};
  // Turning left (P, V, N): the centre on the left, tried first.
  ASSERT_EQ(CalcularArcoTangente(P(0, 100), P(0, 0), P(-100, 100), 10, &c, &t1, &t2), 1);
  EXPECT_NEAR(c.X, -10, 1e-9);
  EXPECT_NEAR(c.Y, 90, 1e-9);
  // Turning right: the second try.
  ASSERT_EQ(CalcularArcoTangente(P(0, 100), P(0, 0), P(100, 100), 10, &c, &t1, &t2), 1);
  EXPECT_NEAR(c.X, 10, 1e-9);
  EXPECT_NEAR(t1.Y, 90, 1e-9);
  EXPECT_NEAR(t2.X, 10, 1e-9);
  // Legs of 5 m cannot hold a tangent of 10.
  EXPECT_EQ(CalcularArcoTangente(P(0, 5), P(0, 0), P(5, 5), 10, &c, &t1, &t2), 0);
}

}  // namespace
