// Curve removal on small alignments of both hands: the curve (a simple arc, a transition
// curve, a clothoid pair, a curve at the start or before the end record) replaced by the
// vertex of its tangents; every record then starts where the one before ends and the
// chainages are re-chained; refusals leave the records byte for byte as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "alignment/Eje.h"
#include "tests/legacy/computations/EjesPrueba.h"
#include "tests/support/registry_fixture.h"

namespace {

using namespace ejes;
using EliminacionCurvas = testsupport::RegistryDeviceTest;

using Operacion = std::function<int(CEje&, int* siguiente)>;

Operacion Curva(int i) {
  return [i](CEje& e, int* s) { return e.EliminarCurva(i, s); };
}
Operacion ArcoSimple(int i) {
  return [i](CEje& e, int* s) { return e.EliminarArcoSimple(i, s); };
}
Operacion ConTransiciones(int i) {
  return [i](CEje& e, int* s) {
    *s = -2;
    return e.EliminarCurvaConTransiciones(i);
  };
}

// The straights on both sides of the curve: from the start of record `antes` and from the
// start of record `despues`, along their azimuths.
RegPunto3D VerticeDe(CEje& e, int antes, int despues) {
  return Cruce(Inicio(e, antes), e.ObtenerElemento(antes)->azimut, Inicio(e, despues),
               e.ObtenerElemento(despues)->azimut);
}

TEST_F(EliminacionCurvas, TheCurveGivesWayToTheVertexOfItsTangents) {
  struct Caso {
    std::string nombre;
    std::vector<Tramo> tramos;
    int antes, despues;  // the straights (records) whose lines meet at the vertex
    Operacion operacion;
    int registros;  // records afterwards
    int siguiente;  // the index handed back (-2: none handed)
    int enVertice;  // the record that starts at the vertex
  };
  std::vector<Caso> casos;
  for (double mano : {1.0, -1.0}) {
    const std::string lado = mano > 0 ? " right" : " left";
    const std::vector<Tramo> simple = {Recta(100), Arco(200 * mano, 120), Recta(100)};
    const std::vector<Tramo> transicion = {Recta(100), Clotoide(150 * mano, 40),
                                           Arco(150 * mano, 80), Clotoide(0, 40), Recta(100)};
    // A clothoid pair, then an arc and a straight that must stay as they are.
    const std::vector<Tramo> par = {Recta(100), Clotoide(120 * mano, 50), Clotoide(0, 50),
                                    Recta(100), Arco(300 * mano, 60),     Recta(50)};
    for (const auto& [nombre, op] :
         std::vector<std::pair<std::string, Operacion>>{{"arc: on the arc", Curva(1)},
                                                        {"arc: on the straight after", Curva(2)},
                                                        {"arc: simple arc", ArcoSimple(1)}})
      casos.push_back({nombre + lado, simple, 0, 2, op, 3, 1, 1});
    for (int i : {1, 2, 3})
      casos.push_back({"transition: on record " + std::to_string(i) + lado, transicion, 0, 4,
                       Curva(i), 3, 1, 1});
    casos.push_back(
        {"transition: the group" + lado, transicion, 0, 4, ConTransiciones(1), 3, -2, 1});
    casos.push_back({"pair: the group" + lado, par, 0, 3, ConTransiciones(2), 5, -2, 1});
    casos.push_back({"pair: on a clothoid" + lado, par, 0, 3, Curva(2), 5, 1, 1});
    // No straight before: the curve's first record becomes the straight to the vertex.
    casos.push_back(
        {"curve at the start" + lado, {Arco(250 * mano, 90), Recta(100)}, 0, 1, Curva(0), 3, 1, 1});
    // The end record follows the curve: a copy of it keeps the end.
    casos.push_back({"curve before the end" + lado,
                     {Recta(100), Arco(250 * mano, 90)},
                     0,
                     2,
                     Curva(1),
                     3,
                     1,
                     1});
    casos.push_back({"simple arc before the end" + lado,
                     {Recta(100), Arco(250 * mano, 90)},
                     0,
                     2,
                     ArcoSimple(1),
                     3,
                     1,
                     1});
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    Construir(&eje, P(1000, 2000), 30, 500, c.tramos, 12.0);
    const RegPunto3D v = VerticeDe(eje, c.antes, c.despues);
    const int n = eje.ObtenerNumElementos();
    const RegPunto3D inicio = Inicio(eje, 0), fin = Inicio(eje, n - 1);
    int siguiente = -5;
    ASSERT_EQ(c.operacion(eje, &siguiente), 1);
    EXPECT_EQ(siguiente, c.siguiente);
    ASSERT_EQ(eje.ObtenerNumElementos(), c.registros);
    EXPECT_TRUE(Enlazado(eje));
    EXPECT_LT(Distancia(Inicio(eje, c.enVertice), v), 1e-6);
    EXPECT_LT(Distancia(Inicio(eje, 0), inicio), 1e-9);
    EXPECT_LT(Distancia(Inicio(eje, eje.ObtenerNumElementos() - 1), fin), 1e-6);
    EXPECT_DOUBLE_EQ(eje.ObtenerElemento(0)->pk, 500.0);
    // The vertex takes a height between those of the records around it.
    const double z = Inicio(eje, c.enVertice).Z;
    EXPECT_GT(z, Inicio(eje, c.enVertice - 1).Z);
    EXPECT_LT(z, Inicio(eje, c.enVertice + 1).Z);
  }
}

TEST_F(EliminacionCurvas, TheTwoTangentsReplaceTheArcInTheLength) {
  // Two straights joined by one arc: the length loses the arc and gains both tangents.
  CEje eje;
  Construir(&eje, P(0, 0), 0, 0, {Recta(100), Arco(100, 100 * PI / 2), Recta(100)});
  int siguiente;
  ASSERT_EQ(eje.EliminarCurva(1, &siguiente), 1);
  // A right angle of radius 100: each tangent is 100 long.
  EXPECT_NEAR(eje.ObtenerElemento(0)->longitud, 200.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(1)->longitud, 200.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(2)->pk, 400.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(1)->x, 0.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(1)->y, 200.0, 1e-9);
}

TEST_F(EliminacionCurvas, ASimpleArcBesideACurve) {
  struct Caso {
    const char* nombre;
    std::vector<Tramo> tramos;
    int arco;
    int registros;
  };
  const Caso casos[] = {
      // After another arc: the arc becomes the straight to the vertex, the straight after
      // starts there and still ends where it ended.
      {"after an arc, right", {Recta(100), Arco(300, 80), Arco(150, 60), Recta(100)}, 2, 5},
      {"after an arc, left", {Recta(100), Arco(-300, 80), Arco(-150, 60), Recta(100)}, 2, 5},
      {"after an entry clothoid", {Recta(100), Clotoide(200, 50), Arco(200, 70), Recta(100)}, 2, 5},
      // Before another arc: that arc keeps its place, a straight from the vertex leads to it.
      {"before an arc", {Recta(100), Arco(300, 80), Arco(150, 60), Recta(100)}, 1, 6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    Construir(&eje, P(0, 0), 70, 0, c.tramos);
    const RegPunto3D fin = Inicio(eje, eje.ObtenerNumElementos() - 1);
    const RegPunto3D v = Cruce(Inicio(eje, c.arco), eje.ObtenerElemento(c.arco)->azimut,
                               Inicio(eje, c.arco + 1), eje.ObtenerElemento(c.arco + 1)->azimut);
    int siguiente;
    ASSERT_EQ(eje.EliminarArcoSimple(c.arco, &siguiente), 1);
    EXPECT_EQ(siguiente, c.arco);
    ASSERT_EQ(eje.ObtenerNumElementos(), c.registros);
    EXPECT_EQ(eje.ObtenerElemento(c.arco)->tipo, TIPO_REGISTRO_RECTA);
    EXPECT_LT(Distancia(Inicio(eje, c.arco + 1), v), 1e-6);
    EXPECT_TRUE(Enlazado(eje));
    EXPECT_LT(Distancia(Inicio(eje, eje.ObtenerNumElementos() - 1), fin), 1e-6);
  }
}

TEST_F(EliminacionCurvas, RefusalsLeaveEveryByte) {
  struct Caso {
    const char* nombre;
    std::vector<Tramo> tramos;
    Operacion operacion;
  };
  const std::vector<Tramo> simple = {Recta(100), Arco(200, 120), Recta(100)};
  const Caso casos[] = {
      {"simple arc: first record", simple, ArcoSimple(0)},
      {"simple arc: last record", simple, ArcoSimple(3)},
      {"simple arc: a straight", simple, ArcoSimple(2)},
      {"simple arc: outside", simple, ArcoSimple(7)},
      // Without the arc the clothoid after it would start from an infinite radius.
      {"simple arc: a clothoid from its radius after it",
       {Recta(100), Arco(200, 60), Clotoide(0, 40), Recta(100)},
       ArcoSimple(1)},
      {"curve: a straight between straights", {Recta(100), Recta(50), Recta(80)}, Curva(1)},
      {"curve: a straight after a transition",
       {Recta(100), Clotoide(150, 40), Arco(150, 80), Clotoide(0, 40), Recta(100)},
       Curva(4)},
      {"transitions: none there", simple, ConTransiciones(1)},
      // The straight after the group is the end record: where it ends is not known.
      {"transitions: no straight after",
       {Recta(100), Clotoide(150, 40), Arco(150, 80), Clotoide(0, 40)},
       ConTransiciones(1)},
      {"curve: tangents that do not meet", {Recta(100), Arco(100, 100 * PI), Recta(100)}, Curva(1)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    Construir(&eje, P(3, 4), 110, 20, c.tramos, 5.0);
    const std::vector<unsigned char> antes = Bytes(eje);
    int siguiente = 99;
    EXPECT_EQ(c.operacion(eje, &siguiente), 0);
    EXPECT_TRUE(siguiente == -1 || siguiente == -2);
    EXPECT_EQ(Bytes(eje), antes);
  }
}

}  // namespace
