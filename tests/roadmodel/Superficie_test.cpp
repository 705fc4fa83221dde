// Heights, locations and profiles of a surface, against the references that
// superficie_ref.py computed with SciPy's Delaunay triangulation; compaction.
#include "roadmodel/Superficie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "roadmodel/IteradoresRed.h"
#include "tests/roadmodel/superficie_fixture.h"

namespace {

using superficie_prueba::AristasVivas;
using superficie_prueba::ComprobarEnlaces;
using superficie_prueba::kTextoCuadrado;
using superficie_prueba::LeerFixture;
using superficie_prueba::P;
using superficie_prueba::PruebaSuperficie;

struct Cota {
  RegPunto3D p;
  int tipo;  // 1 point, 2 edge, 3 triangle, 0 outside
};
struct Perfil {
  std::string nombre;
  RegPunto3D a, b;
  std::vector<RegPunto3D> cortes;
};

// terreno_ref.txt.
void LeerReferencias(std::vector<Cota>* cotas, std::vector<Perfil>* perfiles) {
  std::istringstream texto(LeerFixture("terreno_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    std::istringstream campos(linea);
    std::string clave;
    campos >> clave;
    if (clave == "cota") {
      Cota c{};
      campos >> c.p.X >> c.p.Y >> c.p.Z >> c.tipo;
      cotas->push_back(c);
    } else if (clave == "fuera") {
      Cota c{};
      campos >> c.p.X >> c.p.Y;
      cotas->push_back(c);
    } else if (clave == "perfil") {
      Perfil p;
      int n = 0;
      campos >> p.nombre >> p.a.X >> p.a.Y >> p.b.X >> p.b.Y >> n;
      perfiles->push_back(p);
    } else if (clave == "p") {
      RegPunto3D q{};
      campos >> q.X >> q.Y >> q.Z;
      perfiles->back().cortes.push_back(q);
    }
  }
}

class Terreno : public PruebaSuperficie {
 protected:
  void SetUp() override {
    PruebaSuperficie::SetUp();
    LeerReferencias(&cotas, &perfiles);
    ASSERT_EQ(cotas.size(), 130u);
    ASSERT_EQ(perfiles.size(), 9u);
  }

  void ComprobarCotas(CSuperficie& s) {
    int porTipo[4] = {};
    for (const Cota& c : cotas) {
      SCOPED_TRACE(testing::Message() << std::fixed << c.p.X << " " << c.p.Y << " tipo " << c.tipo);
      ++porTipo[c.tipo];
      EXPECT_EQ(s.LocalizarPunto(c.p, 1, nullptr, nullptr, nullptr), c.tipo);
      double z = -1234;
      ASSERT_EQ(s.CotaEnPunto(c.p, &z), c.tipo ? 1 : 0);
      EXPECT_NEAR(z, c.tipo ? c.p.Z : -1234, 1e-6);
    }
    EXPECT_EQ(porTipo[1], 60);
    EXPECT_GE(porTipo[2], 20);
    EXPECT_EQ(porTipo[3], 40);
    EXPECT_EQ(porTipo[0], 7);
  }

  void ComprobarPerfiles(CSuperficie& s) {
    for (const Perfil& r : perfiles) {
      SCOPED_TRACE(r.nombre);
      CConjuntoPuntos3D salida;
      ASSERT_EQ(s.Perfil(r.a, r.b, salida), static_cast<int>(r.cortes.size()));
      for (int i = 0; i < salida.NumPuntos(); ++i) {
        EXPECT_NEAR(salida.Punto(i)->X, r.cortes[i].X, 1e-6) << i;
        EXPECT_NEAR(salida.Punto(i)->Y, r.cortes[i].Y, 1e-6) << i;
        EXPECT_NEAR(salida.Punto(i)->Z, r.cortes[i].Z, 1e-6) << i;
      }
      // The walk serves when both ends lie inside triangles; testing every edge gives
      // the same points in the same order.
      const bool desdeFuera = r.nombre.find("fuera") != std::string::npos;
      CConjuntoPuntos3D paseo;
      CVectorBloques<int> cruzadas;
      EXPECT_EQ(s.PerfilPorTriangulos(r.a, r.b, paseo, &cruzadas), desdeFuera ? 0 : 1);
      if (!desdeFuera) {
        EXPECT_EQ(cruzadas.ObtenerNumElementos(), paseo.NumPuntos());
      }
      CConjuntoPuntos3D todas;
      ASSERT_EQ(s.PerfilPorAristas(r.a, r.b, todas), static_cast<int>(r.cortes.size()));
      for (int i = 0; i < todas.NumPuntos(); ++i) {
        EXPECT_NEAR(todas.Punto(i)->Y, r.cortes[i].Y, 1e-6) << i;
        EXPECT_NEAR(todas.Punto(i)->Z, r.cortes[i].Z, 1e-6) << i;
      }
    }
  }

  std::vector<Cota> cotas;
  std::vector<Perfil> perfiles;
};

TEST_F(Terreno, CotasComoLaTriangulacionDeReferencia) {
  CSuperficie s;
  ASSERT_EQ(s.ImportarTexto(Fixture("terreno.txt").c_str()), 1);
  ComprobarCotas(s);
  SinMensajes();
}

TEST_F(Terreno, PerfilesComoLaTriangulacionDeReferencia) {
  CSuperficie s;
  ASSERT_EQ(s.ImportarTexto(Fixture("terreno.txt").c_str()), 1);
  ComprobarPerfiles(s);
  SinMensajes();
}

TEST_F(Terreno, LoMismoTrasGrabarYLeer) {
  CSuperficie importada;
  ASSERT_EQ(importada.ImportarTexto(Fixture("terreno.txt").c_str()), 1);
  ASSERT_GT(importada.Grabar("\\terreno.sup"), 100);
  CSuperficie s;
  ASSERT_EQ(s.Leer("\\terreno.sup"), 1);
  ComprobarEnlaces(s.Aristas());
  ComprobarCotas(s);
  ComprobarPerfiles(s);
  SinMensajes();
}

TEST_F(PruebaSuperficie, LocalizarEnElCuadrado) {
  CSuperficie s;
  ASSERT_EQ(Importar(s, kTextoCuadrado), 1);
  int indice = -1;
  RefArista arista;
  RefTriangulo triangulo;
  // Exactly at a point.
  EXPECT_EQ(s.LocalizarPunto(P(10, 10), 0, &indice, &arista, &triangulo), 1);
  EXPECT_EQ(indice, 2);
  // Half a millimetre north of the east-west border edge 0-1, away from its ends, on
  // both halves of it.
  for (double x : {2.0, 8.0}) {
    ASSERT_EQ(s.LocalizarPunto(P(x, 0.0005), 0, &indice, &arista, &triangulo), 2);
    EXPECT_EQ(arista.Indice(), s.AristaEntre(0, 1));
    double z = 0;
    ASSERT_EQ(s.CotaEnPunto(P(x, 0.0005), &z), 1);
    EXPECT_NEAR(z, 10 + 2 * x / 10, 1e-9);
  }
  // Inside triangle (0, 1, 4): the plane through (0,0,10), (10,0,12), (5,5,13).
  ASSERT_EQ(s.LocalizarPunto(P(5, 1), 0, &indice, &arista, &triangulo), 3);
  EXPECT_TRUE(triangulo.TieneVertice(0) && triangulo.TieneVertice(1) && triangulo.TieneVertice(4));
  double z = 0;
  ASSERT_EQ(s.CotaEnPunto(P(5, 1), &z), 1);
  EXPECT_NEAR(z, 11 + 0.4 * 1, 1e-9);  // z = 10 + 0.2 x + 0.4 y
  // One centimetre outside the border.
  z = -5;
  EXPECT_EQ(s.LocalizarPunto(P(5, -0.01), 1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(s.CotaEnPunto(P(5, -0.01), &z), 0);
  EXPECT_EQ(z, -5);
  SinMensajes();
}

TEST_F(PruebaSuperficie, UnTrianguloLejosDelPuntoMasCercano) {
  // Thin triangles whose far corners are the nearest points to positions inside other
  // triangles. A piece of network apart (7, 8, 9) is reached only by trying every
  // triangle: the walk from the nearest point's piece (4, 5, 6) meets its border.
  CSuperficie s;
  ASSERT_EQ(Importar(s,
                     "10\n0 0 0\n100 0 10\n50 1 5\n50 -30 20\n"
                     "50 19.2 0\n40 10 0\n60 10 0\n0 20 1\n100 20 1\n50 22 3\n"
                     "4\n0 1 2\n0 3 1\n4 5 6\n7 8 9\n"),
            1);
  const RegPunto3D p = P(50, 0.8);  // inside (0, 1, 2), whose vertex 2 is the nearest point
  EXPECT_EQ(s.LocalizarPunto(p, 0, nullptr, nullptr, nullptr), 3);
  const RegPunto3D q = P(50, -1.5);  // inside (0, 3, 1); nearest point 2 is not its vertex
  EXPECT_EQ(s.LocalizarPunto(q, 0, nullptr, nullptr, nullptr), 0);
  RefTriangulo t;
  ASSERT_EQ(s.LocalizarPunto(q, 1, nullptr, nullptr, &t), 3);
  EXPECT_TRUE(t.TieneVertice(3));
  double z = 0;
  ASSERT_EQ(s.CotaEnPunto(q, &z), 1);
  // The plane through (0,0,0), (100,0,10), (50,-30,20): z = 0.1 x - 0.5 y.
  EXPECT_NEAR(z, 0.1 * 50 + 0.5 * 1.5, 1e-9);

  const RegPunto3D r = P(50, 20.5);  // inside (7, 8, 9); nearest point 4 of the other piece
  RegPunto3D cercano = r;
  ASSERT_EQ(s.PuntoMasCercano(cercano, 0), 4);
  EXPECT_EQ(s.LocalizarPunto(r, 0, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(s.CotaEnPunto(r, &z), 1);
  EXPECT_NEAR(z, 1.5, 1e-9);  // a quarter of the way from the base (1) to the apex (3)
  EXPECT_EQ(s.CotaEnPunto(P(50, 19.6), &z), 0);  // between the pieces
  SinMensajes();
}

TEST_F(PruebaSuperficie, PerfilesEnElCuadrado) {
  CSuperficie s;
  ASSERT_EQ(Importar(s, kTextoCuadrado), 1);
  CConjuntoPuntos3D salida;
  // Both ends in one triangle: no crossing.
  EXPECT_EQ(s.Perfil(P(4, 1), P(6, 1), salida), 0);
  // Westwards: the points run from A to B.
  EXPECT_EQ(s.Perfil(P(9, 5.5), P(1, 5.5), salida), 2);
  EXPECT_GT(salida.Punto(0)->X, salida.Punto(1)->X);  // from A to B: X falling
  // Due north through the centre line x = 3: crosses 0-4 and 3-4.
  ASSERT_EQ(s.Perfil(P(3, 1), P(3, 9), salida), 2);
  EXPECT_NEAR(salida.Punto(0)->Y, 3, 1e-12);
  EXPECT_NEAR(salida.Punto(1)->Y, 7, 1e-12);
  // From outside: the crossings of the border edges too.
  ASSERT_EQ(s.Perfil(P(3, -5), P(3, 15), salida), 4);
  EXPECT_NEAR(salida.Punto(0)->Y, 0, 1e-12);
  EXPECT_NEAR(salida.Punto(3)->Y, 10, 1e-12);
  ASSERT_EQ(s.Perfil(P(3, 15), P(3, -5), salida), 4);
  EXPECT_NEAR(salida.Punto(0)->Y, 10, 1e-12);
  SinMensajes();
}

// A profile through vertices lists each vertex once, however many edges meet there, so
// that successive points never coincide; a bad end gives no profile. Heights by hand
// on the square: the border 3-0 at (0, 5) is halfway from 10 to 11, 1-2 at (10, 5)
// halfway from 12 to 14; the centre vertex is 13, the corners 10 and 14.
TEST_F(PruebaSuperficie, PerfilesPorVerticesYExtremosMalos) {
  CSuperficie s;
  ASSERT_EQ(Importar(s, kTextoCuadrado), 1);
  const double nan = std::nan("");
  const struct {
    RegPunto3D a, b;
    std::vector<RegPunto3D> esperados;
  } casos[] = {
      // Inside, through the centre (four edges meet there).
      {P(1, 5), P(9, 5), {P(5, 5, 13)}},
      // From outside: the two borders and the centre.
      {P(-5, 5), P(15, 5), {P(0, 5, 10.5), P(5, 5, 13), P(10, 5, 13)}},
      // The diagonal through two corners and the centre, both ways.
      {P(-1, -1), P(11, 11), {P(0, 0, 10), P(5, 5, 13), P(10, 10, 14)}},
      {P(11, 11), P(-1, -1), {P(10, 10, 14), P(5, 5, 13), P(0, 0, 10)}},
      // Due north through the centre.
      {P(5, 1), P(5, 9), {P(5, 5, 13)}},
      // Ends that are no position: nothing.
      {P(nan, 5), P(9, 5), {}},
      {P(1, 5), P(9, nan), {}},
      {P(-1e300, 5), P(9, 5), {}},
      {P(1, 5), P(1e300, 1e300), {}},
      {P(1, -HUGE_VAL), P(1, 9), {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.a.X << " " << c.a.Y << " to " << c.b.X << " " << c.b.Y);
    CConjuntoPuntos3D salida;
    salida.Anadir(P(7, 7, 7));  // emptied first
    EXPECT_EQ(s.Perfil(c.a, c.b, salida), static_cast<int>(c.esperados.size()));
    if (salida.NumPuntos() != static_cast<int>(c.esperados.size())) {
      ADD_FAILURE() << salida.NumPuntos() << " points";
      continue;
    }
    for (int i = 0; i < salida.NumPuntos(); ++i) {
      EXPECT_NEAR(salida.Punto(i)->X, c.esperados[i].X, 1e-9) << i;
      EXPECT_NEAR(salida.Punto(i)->Y, c.esperados[i].Y, 1e-9) << i;
      EXPECT_NEAR(salida.Punto(i)->Z, c.esperados[i].Z, 1e-9) << i;
    }
  }
  SinMensajes();
}

TEST_F(PruebaSuperficie, BuscarPuntosNoReordenaLaSuperficie) {
  CSuperficie s;
  ASSERT_EQ(s.Leer(Fixture("completa.sup").c_str()), 1);
  EXPECT_EQ(s.IndicePunto(P(0, 10)), 3);
  EXPECT_EQ(s.IndicePunto(P(0, 10.5)), -1);
  // The points keep their indexes, so the network still answers right.
  EXPECT_EQ(s.Punto(0)->X, 0);
  EXPECT_EQ(s.Punto(1)->X, 10);
  double z = 0;
  ASSERT_EQ(s.CotaEnPunto(P(5, 1), &z), 1);
  EXPECT_NEAR(z, 11.4, 1e-9);
  RegPunto3D p = P(9, 8.5);
  EXPECT_EQ(s.PuntoMasCercano(p, 0), 2);
  EXPECT_EQ(p.Z, 14);
  p = P(9, 8.5);
  EXPECT_EQ(s.PuntoMasCercano(p, 1.0), -1);
  EXPECT_EQ(p.X, 9);
  EXPECT_EQ(s.PuntoUsado(4), 1);
  EXPECT_EQ(s.PuntoUsado(5), 0);
  SinMensajes();
}

TEST_F(PruebaSuperficie, DosPuntosUsadosEnUnMismoSitioSeFunden) {
  // The square drawn as two triangles, the second naming a copy (point 4) of corner 0.
  CSuperficie s;
  ASSERT_EQ(Importar(s, "5\n0 0 1\n10 0 2\n10 10 3\n0 10 4\n0 0 1\n2\n0 1 2\n4 2 3\n"), 1);
  ASSERT_EQ(s.Grabar("\\fundida.sup"), 2);
  CSuperficie leida;
  ASSERT_EQ(leida.Leer("\\fundida.sup"), 1);
  for (CSuperficie* r : {&s, &leida}) {
    EXPECT_EQ(r->NumPuntos(), 4);
    EXPECT_EQ(AristasVivas(*r), (std::vector<std::string>{"0-1", "1-2", "0-2", "0-3", "2-3"}));
    ComprobarEnlaces(r->Aristas());
    const int cuentas[4] = {3, 2, 3, 2};
    for (int v = 0; v < 4; ++v) {
      const RegVerticeTin* registro = r->Vertices()->Vertice(v);
      EXPECT_EQ(registro->numAristas, cuentas[v]) << v;
      EXPECT_TRUE(r->Aristas()->Arista(registro->aristaInicial)->TieneVertice(v)) << v;
    }
    // The diagonal now carries both triangles: the walk crosses it.
    CConjuntoPuntos3D salida;
    CVectorBloques<int> cruzadas;
    ASSERT_EQ(r->PerfilPorTriangulos(P(8, 1), P(1, 8), salida, &cruzadas), 1);
    ASSERT_EQ(salida.NumPuntos(), 1);
    EXPECT_NEAR(salida.Punto(0)->X, 4.5, 1e-12);
    EXPECT_NEAR(salida.Punto(0)->Z, 1.9, 1e-12);  // along the diagonal from 1 to 3
  }
  SinMensajes();
}

TEST_F(PruebaSuperficie, UnTrianguloSinAreaEntrePuntosFundidosDesaparece) {
  // Triangle (3, 0, 2) has two corners at one X and Y: merged, it has no area left.
  CSuperficie s;
  ASSERT_EQ(Importar(s, "4\n0 0 1\n10 0 2\n0 10 3\n0 0 1\n1\n0 1 2\n"), 1);
  // The import refuses a triangle without area: it goes into the network directly, as a
  // surface file written elsewhere may hold it.
  const int sinArea[3] = {3, 0, 2};
  s.ConectarNotificaciones(AlEliminarAristaSuperficie, AlCrearAristaSuperficie);
  ASSERT_EQ(s.Aristas()->AnadirTriangulo(sinArea, *s.Vertices(), 0), 1);
  s.DesconectarNotificaciones();
  ASSERT_EQ(AristasVivas(s).size(), 5u);
  s.Compactar(1);
  EXPECT_EQ(s.NumPuntos(), 3);
  EXPECT_EQ(AristasVivas(s), (std::vector<std::string>{"0-1", "1-2", "0-2"}));
  ComprobarEnlaces(s.Aristas());
  CIteradorTriangulos iterador(s);
  EXPECT_TRUE(iterador.Siguiente().EsValido());
  EXPECT_TRUE(iterador.Siguiente().EsNulo());
  double z = 0;
  ASSERT_EQ(s.CotaEnPunto(P(2, 2), &z), 1);
  EXPECT_NEAR(z, 1.6, 1e-12);
  SinMensajes();
}

}  // namespace
