// Vertices and polylines: the same-position rule, closing, lengths with arcs and areas
// (against tests/fixtures/planview/polilinea_ref.txt, measured by GDAL/OGR), walks along
// the chords, densifying, heights, searches, copies and the window overlap.
#include "planview/Polilinea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace {

std::map<std::string, double> Referencias() {
  std::map<std::string, double> r;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/planview/polilinea_ref.txt");
  std::string clave;
  double valor;
  while (f >> clave >> valor) r[clave] = valor;
  return r;
}

RegVertice V(double x, double y, double z = 0.0, double curvatura = 0.0) {
  RegVertice v(x, y, z);
  v.curvatura = curvatura;
  return v;
}

CPolilinea Hacer(const std::vector<RegVertice>& vertices) {
  CPolilinea p;
  for (const RegVertice& v : vertices) p.Anadir(v);
  return p;
}

// The vertices as "x,y,z" texts (and ",c" with the curvature when it is not 0).
std::vector<std::string> Texto(CPolilinea& p) {
  std::vector<std::string> t;
  for (int i = 0; i < p.ObtenerNumElementos(); ++i) {
    const RegVertice* v = p.ObtenerElemento(i);
    char s[96];
    if (v->curvatura != 0.0)
      std::snprintf(s, sizeof s, "%g,%g,%g,%g", v->X, v->Y, v->Z, v->curvatura);
    else
      std::snprintf(s, sizeof s, "%g,%g,%g", v->X, v->Y, v->Z);
    t.push_back(s);
  }
  return t;
}

using T = std::vector<std::string>;

TEST(Vertice, ConstructorsAndOrder) {
  const RegVertice a(1.5, 2.5, 7);
  EXPECT_EQ(a.marca, 7);
  EXPECT_EQ(a.Z, 0.0);
  const RegVertice b(1.5, 2.5, 7.0);
  EXPECT_EQ(b.Z, 7.0);
  EXPECT_EQ(b.marca, 0);
  RegVertice c = a;
  c.DesdePunto(RegPunto3D{4, 5, 6});
  EXPECT_EQ(c.marca, 0);
  EXPECT_EQ(c.Z, 6.0);
  c.Limpiar();
  EXPECT_EQ(c.X, 0.0);
  EXPECT_TRUE(RegVertice(2.0, 0.0, 0.0).MayorQue(RegVertice(1.0, 9.0, 0.0)));
  EXPECT_TRUE(RegVertice(1.0, 2.0, 0.0).MayorQue(RegVertice(1.0, 1.0, 0.0)));
  EXPECT_FALSE(RegVertice(1.0, 1.0, 0.0).MayorQue(RegVertice(1.0, 1.0, 0.0)));
}

TEST(Polilinea, SamePositionClosingAndEnds) {
  CPolilinea p;
  const RegVertice a = V(0, 0), b = V(10, 0), c = V(10, 10);
  EXPECT_EQ(p.Cerrar(), 0) << "no vertices: nothing to close";
  EXPECT_EQ(p.AnadirVertice(a), 0);
  EXPECT_EQ(p.Cerrar(), 0) << "one vertex";
  EXPECT_EQ(p.AnadirVertice(V(0.00005, 0)), -1) << "within 0.0001 of the last";
  EXPECT_EQ(p.AnadirVertice(b), 1);
  EXPECT_EQ(p.AnadirVertice(a), -1) << "at the second-to-last vertex";
  EXPECT_EQ(p.AnadirVertice(c), 2);
  EXPECT_EQ(p.AnadirVertice(V(10, 10.0001)), 3) << "exactly 0.0001 away is another position";
  EXPECT_EQ(p.Cerrar(), 1);
  EXPECT_EQ(Texto(p), (T{"0,0,0", "10,0,0", "10,10,0", "10,10.0001,0", "0,0,0"}));
  EXPECT_EQ(p.cerrada, 1);
  EXPECT_TRUE(p.EstaCerrada());
  EXPECT_EQ(p.Cerrar(), 0);
  p.DejarExtremos();
  EXPECT_EQ(Texto(p), (T{"0,0,0", "0,0,0"}));
  CPolilinea dos = Hacer({a, b});
  dos.DejarExtremos();
  EXPECT_EQ(dos.ObtenerNumElementos(), 2);
}

TEST(Polilinea, LengthsAndAreasAgainstTheReference) {
  const auto r = Referencias();
  ASSERT_EQ(r.size(), 8u);
  const double t = std::tan(M_PI / 8);  // a quarter turn, clockwise
  CPolilinea arcos = Hacer({V(0, 0), V(30, 40, 0, 1.0), V(50, 40, 0, -t), V(60, 50), V(60, 80)});
  EXPECT_NEAR(arcos.CalcularLongitud(), r.at("longitud_con_arcos"), 1e-9);
  EXPECT_NEAR(Hacer({V(0, 0, 0, 1.0), V(20, 0)}).CalcularLongitud(), r.at("longitud_semicirculo"),
              1e-9);
  CPolilinea pentagono = Hacer({V(0, 0), V(12.5, -3), V(20, 7.25), V(9, 15.5), V(-4, 8)});
  EXPECT_NEAR(pentagono.CalcularLongitud(), r.at("longitud_pentagono"), 1e-9);
  EXPECT_NEAR(pentagono.CalcularArea(), r.at("area_pentagono"), 1e-9);
  // A polygon given with its first vertex repeated at the end has the same area.
  pentagono.Anadir(V(0, 0));
  EXPECT_NEAR(pentagono.CalcularArea(), r.at("area_pentagono"), 1e-9);
  EXPECT_EQ(Hacer({V(0, 0), V(10, 0), V(10, 10), V(0, 10)}).CalcularArea(), 100.0);
  EXPECT_EQ(Hacer({V(0, 0), V(10, 0)}).CalcularArea(), 0.0);
  EXPECT_EQ(Hacer({V(3, 3)}).CalcularLongitud(), 0.0);
}

TEST(Polilinea, WalksAlongTheChords) {
  const auto r = Referencias();
  CPolilinea p = Hacer({V(0, 0, 10), V(30, 40, 20), V(30, 70, 50)});
  EXPECT_EQ(p.CalcularLongitud(), r.at("cuerdas_longitud"));
  RegVertice q;
  ASSERT_EQ(p.PuntoADistancia(62.0, &q), 1);
  EXPECT_NEAR(q.X, r.at("cuerdas_62_x"), 1e-12);
  EXPECT_NEAR(q.Y, r.at("cuerdas_62_y"), 1e-12);
  EXPECT_NEAR(q.Z, r.at("cuerdas_62_z"), 1e-12);
  EXPECT_EQ(p.PuntoADistancia(80.0, &q), 1);
  EXPECT_EQ(q.Y, 70.0);
  // Past the length, before the start: nothing, and nothing inserted.
  EXPECT_EQ(p.PuntoADistancia(80.0001, &q), 0);
  EXPECT_EQ(p.PuntoADistancia(-1.0, &q), 0);
  EXPECT_EQ(p.InsertarVerticeADistancia(80.0001), -1);
  EXPECT_EQ(p.InsertarVerticeADistancia(-0.5), -1);
  EXPECT_EQ(p.ObtenerNumElementos(), 3);
  EXPECT_EQ(p.InsertarVerticeADistancia(25.0), 1);
  EXPECT_EQ(Texto(p), (T{"0,0,10", "15,20,15", "30,40,20", "30,70,50"}));
  // An arc is longer than its chord: a distance between the two is not on the chords.
  CPolilinea arco = Hacer({V(0, 0, 0, 1.0), V(20, 0)});
  EXPECT_EQ(arco.PuntoADistancia(25.0, &q), 0);
  EXPECT_EQ(arco.PuntoADistancia(10.0, &q), 1);
  EXPECT_EQ(q.X, 10.0);
}

TEST(Polilinea, DensifyingEveryStep) {
  struct Caso {
    double paso;
    int insertados;
    T vertices;
  };
  const std::vector<Caso> casos = {
      {2.5,
       4,
       {"0,0,0", "2.5,0,1", "5,0,2", "7.5,0,3", "10,0,4", "10,2.5,4", "10,3,4,0.5", "13,3,4"}},
      {10.0, 0, {"0,0,0", "10,0,4", "10,3,4,0.5", "13,3,4"}},  // a point at the end is not added
      {0.0, 0, {"0,0,0", "10,0,4", "10,3,4,0.5", "13,3,4"}},   // a step of 0 never ends: none
      {-1.0, 0, {"0,0,0", "10,0,4", "10,3,4,0.5", "13,3,4"}},
      {NAN, 0, {"0,0,0", "10,0,4", "10,3,4,0.5", "13,3,4"}},
  };
  for (const Caso& c : casos) {
    // The arc segment (10,3)-(13,3) is left as it is.
    CPolilinea p = Hacer({V(0, 0, 0), V(10, 0, 4), V(10, 3, 4, 0.5), V(13, 3, 4)});
    EXPECT_EQ(p.Densificar(c.paso), c.insertados) << c.paso;
    EXPECT_EQ(Texto(p), c.vertices) << c.paso;
  }
}

TEST(Polilinea, DensifyingWithPiecesAndHeights) {
  CPolilinea p = Hacer({V(0, 0, 10), V(6, 0, 0), V(6, 2, 30), V(6, 5, 30)});
  CVectorBloques<CPolilinea> tramos;
  // Segments longer than the step (3 m, with 0.0001 to spare) get points every 3 m.
  EXPECT_EQ(p.DensificarConTramos(3.0, &tramos), 1);
  // The vertex of height 0 and the new point take heights by distance along the line.
  EXPECT_EQ(Texto(p), (T{"0,0,10", "3,0,17.5", "6,0,25", "6,2,30", "6,5,30"}));
  ASSERT_EQ(tramos.ObtenerNumElementos(), 2);
  EXPECT_EQ(Texto(*tramos.ObtenerElemento(0)), (T{"0,0,10", "3,0,0", "6,0,0"}))
      << "no height after the piece's start to interpolate with";
  EXPECT_EQ(Texto(*tramos.ObtenerElemento(1)), (T{"6,2,30", "6,5,30"}));
  for (double paso : {0.0, -3.0}) {
    CPolilinea q = Hacer({V(0, 0, 1), V(6, 0, 2)});
    EXPECT_EQ(q.DensificarConTramos(paso, &tramos), 0);
    EXPECT_EQ(q.ObtenerNumElementos(), 2);
  }
  CPolilinea z = Hacer({V(0, 0, 5), V(3, 4, -1), V(6, 8, -1), V(6, 18, 25)});
  z.InterpolarCotas(-1);
  EXPECT_EQ(Texto(z), (T{"0,0,5", "3,4,10", "6,8,15", "6,18,25"}));
}

TEST(Polilinea, HeightsArcsAndReversal) {
  CPolilinea p = Hacer({V(0, 0, 7), V(1, 0, 0, 0.25), V(2, 1, 0, -0.5), V(3, 1, 0)});
  EXPECT_TRUE(p.CotasNulas());
  EXPECT_TRUE(p.CotasVariables());
  EXPECT_TRUE(p.TieneArcos());
  EXPECT_FALSE(p.VerticeEnArco(0));
  EXPECT_TRUE(p.VerticeEnArco(1));
  EXPECT_TRUE(p.VerticeEnArco(3)) << "the segment ending at it is an arc";
  // Reversed, each segment keeps its arc: its curvature moves to the segment's new start
  // with the other sign; the new last vertex has none.
  p.Invertir();
  EXPECT_EQ(Texto(p), (T{"3,1,0,0.5", "2,1,0,-0.25", "1,0,0", "0,0,7"}));
  p.Invertir();
  EXPECT_EQ(Texto(p), (T{"0,0,7", "1,0,0,0.25", "2,1,0,-0.5", "3,1,0"}));
  EXPECT_EQ(p.FijarCotas(2.5), 4);
  EXPECT_FALSE(p.CotasVariables());
  EXPECT_EQ(p.PonerCotasCero(), 4);
  EXPECT_TRUE(p.CotasNulas());
  RegPunto3D mn{}, mx{};
  EXPECT_EQ(CPolilinea().CalcularExtension(&mn, &mx), 0);
  EXPECT_EQ(Hacer({V(1, 5, 3), V(-2, 4, 9)}).CalcularExtension(&mn, &mx), 2);
  EXPECT_EQ(mn.X, -2.0);
  EXPECT_EQ(mx.Z, 9.0);
}

TEST(Polilinea, SearchesAndRepeatedVertices) {
  CPolilinea p = Hacer({V(0, 0), V(10, 0), V(10, 10), V(0, 10)});
  EXPECT_EQ(p.VerticeMasCercano(RegPunto3D{9, 6, 0}), 2);
  EXPECT_EQ(p.VerticeMasCercano(RegPunto3D{5, 0, 0}), 0) << "the first of equally near";
  EXPECT_EQ(CPolilinea().VerticeMasCercano(RegPunto3D{0, 0, 0}), -1);
  int i = -1, j = -1;
  EXPECT_EQ(p.BuscarTramo(RegPunto3D{10.00005, 4, 0}, &i, &j), 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 2);
  EXPECT_TRUE(p.ContienePunto(RegPunto3D{3, 10, 0}));
  EXPECT_FALSE(p.ContienePunto(RegPunto3D{3, 10.001, 0}));
  EXPECT_FALSE(p.ContienePunto(RegPunto3D{-3, 0, 0})) << "on the line, off the segment";
  // Of two vertices within 0.0001 in X and Y the one with a height stays.
  CPolilinea r = Hacer({V(0, 0, 5), V(0.00005, 0, 0), V(4, 4, 0), V(4, 4.00009, 8), V(9, 9, 1)});
  EXPECT_EQ(r.EliminarRepetidos(), 2);
  EXPECT_EQ(Texto(r), (T{"0,0,5", "4,4.00009,8", "9,9,1"}));
  EXPECT_EQ(CPolilinea().EliminarRepetidos(), -1);
  double x, y;
  p.CalcularCentroide(&x, &y);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 5.0);
  // Increments: X summed; heights run 0, 2, -1, 3 from the start at 0.
  double suma, rango, centro;
  Hacer({V(1, 2), V(2, -3), V(3, 4)}).CalcularRangoAcumulado(&suma, &rango, &centro);
  EXPECT_EQ(suma, 6.0);
  EXPECT_EQ(rango, 4.0);
  EXPECT_EQ(centro, 1.0);
}

TEST(Polilinea, CopiesAssignmentAndWindowOverlap) {
  CPolilinea a(1, 255, 5);
  a.AnadirVertice(V(1, 1));
  a.AnadirVertice(V(2, 2));
  a.Cerrar();
  std::strcpy(a.capa, "MUROS");
  CPolilinea b(a);
  EXPECT_EQ(b.ObtenerNumElementos(), 3);
  EXPECT_EQ(b.colorLinea, 255);
  EXPECT_EQ(b.cerrada, 1);
  EXPECT_STREQ(b.capa, "MUROS");
  b.AnadirVertice(V(7, 7));
  EXPECT_EQ(a.ObtenerNumElementos(), 3) << "the copy has vertices of its own";
  CPolilinea c(0, 0, 5);
  c.AnadirVertice(V(9, 9));
  c = a;
  EXPECT_EQ(Texto(c), Texto(a));
  EXPECT_EQ(c.grosor, 1);
  CPolilinea d(3, 0, 5);
  EXPECT_EQ(d.CopiarVertices(b), 4);
  EXPECT_EQ(d.colorLinea, 255);
  EXPECT_EQ(d.grosor, 3) << "only colour and vertices are taken";
  // Points and arrays.
  const RegPunto3D puntos[] = {{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(d.AsignarPuntos(2, puntos), 2);
  EXPECT_EQ(Texto(d), (T{"1,2,3", "4,5,6"}));
  const RegVertice array[] = {V(0, 0, 1), V(50, 20, 2)};
  d.AsignarDesdeArray(2, array, RegPunto3D{0, 0, 1}, RegPunto3D{50, 20, 2});
  EXPECT_EQ(Texto(d), (T{"0,0,1", "50,20,2"}));
  // Extents unset: every window overlaps; set: both window corners inside, or a corner of
  // the extents inside the window (top-left, bottom-right).
  EXPECT_TRUE(a.SolapaVentana(RegPunto3D{100, 200, 0}, RegPunto3D{300, 100, 0}));
  EXPECT_TRUE(d.SolapaVentana(RegPunto3D{10, 15, 0}, RegPunto3D{20, 5, 0}));
  EXPECT_TRUE(d.SolapaVentana(RegPunto3D{40, 30, 0}, RegPunto3D{60, 10, 0}));
  EXPECT_FALSE(d.SolapaVentana(RegPunto3D{60, 30, 0}, RegPunto3D{70, 10, 0}));
}

TEST(Polilinea, ExtentsAndScript) {
  CPolilinea vacia;
  EXPECT_EQ(vacia.ObtenerMaxX(), -100000000.0);
  EXPECT_EQ(vacia.ObtenerMinX(), 100000000.0);
  EXPECT_EQ(vacia.ObtenerMinY(), 100000000.0);
  CPolilinea p = Hacer({V(1.0005, 2.0, 9.0, 0.5), V(3.0, -4.0)});
  EXPECT_EQ(p.ObtenerMaxX(), 3.0);
  EXPECT_EQ(p.ObtenerMinY(), -4.0);
  EXPECT_EQ(p.tipo, ELEMENTO_POLILINEA);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  p.EscribirScript(f);
  std::rewind(f);
  char linea[128] = "";
  ASSERT_NE(std::fgets(linea, sizeof linea, f), nullptr);
  std::fclose(f);
  // X and Y with three decimals, the binary value of 1.0005 rounding down; no Z, no arcs.
  EXPECT_STREQ(linea, "(command \"pline\", \"1.000,2.000\", \"3.000,-4.000\", \"\")\n");
}

}  // namespace
