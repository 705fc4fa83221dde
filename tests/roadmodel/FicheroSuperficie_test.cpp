// Surface files against the bytes superficie_ref.py wrote from the file layout: what is
// read, what is written, what is refused; and the text form.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "roadmodel/IteradoresRed.h"
#include "roadmodel/Superficie.h"
#include "tests/roadmodel/superficie_fixture.h"
#include "tests/support/write_limit.h"

namespace {

using superficie_prueba::AristasVivas;
using superficie_prueba::ComprobarEnlaces;
using superficie_prueba::kTextoCuadrado;
using superficie_prueba::LeerFixture;
using superficie_prueba::P;
using superficie_prueba::PruebaSuperficie;

using FicheroSuperficie = PruebaSuperficie;

TEST_F(FicheroSuperficie, LeeCadaCampoYLoEscribeIgual) {
  CSuperficie s;
  ASSERT_EQ(s.Leer(Fixture("completa.sup").c_str()), 1);
  const RegCabeceraSuperficie& c = s.Cabecera();
  EXPECT_EQ(c.entero1, 4);
  EXPECT_EQ(s.Entero2(), 5);
  EXPECT_EQ(s.Entero3(), 6);
  EXPECT_EQ(s.Entero4(), 7);
  EXPECT_EQ(c.entero5, 8);
  EXPECT_EQ(s.Real1(), 25.5);
  EXPECT_EQ(c.real2, 0.25);
  EXPECT_EQ(c.real3, 0.125);
  EXPECT_STREQ(c.capasCabecera[0].Nombre(), "Puntos");
  EXPECT_EQ(c.capasCabecera[2].Color(), 254);
  EXPECT_EQ(std::string(c.capasCabecera[2].Nombre()), std::string(31, 'Z'));
  ASSERT_EQ(s.Capas(0).ObtenerNumElementos(), 2);
  EXPECT_STREQ(s.Capas(0).ObtenerElemento(0)->Nombre(), "Terreno");
  EXPECT_EQ(s.Capas(0).ObtenerElemento(0)->Color(), 3);
  EXPECT_EQ(s.Capas(0).ObtenerElemento(1)->NombreVacio(), 1);
  EXPECT_EQ(s.Capas(1).ObtenerNumElementos(), 0);
  EXPECT_STREQ(s.Capas(2).ObtenerElemento(0)->Nombre(), "Curvas de nivel");
  EXPECT_EQ(s.NumPuntos(), 5);
  EXPECT_EQ(s.Punto(2)->X, 10);
  EXPECT_EQ(s.Punto(4)->Z, 13);
  EXPECT_EQ(s.Aristas()->Arista(0)->estado, 0x14);
  EXPECT_EQ(s.Aristas()->Arista(5)->atributo[1], 3);
  EXPECT_EQ(s.Vertices()->Vertice(2)->reservado, 77);
  ComprobarEnlaces(s.Aristas());

  s.FijarEntero3(-6);  // settings can be changed and are written
  ASSERT_EQ(s.Grabar("\\copia.sup"), 4);
  std::string esperado = LeerFixture("completa.sup");
  esperado[148] = static_cast<char>(0xFA);  // entero3 = -6, little-endian
  esperado[149] = esperado[150] = esperado[151] = static_cast<char>(0xFF);
  EXPECT_EQ(ReadDeviceFile("\\copia.sup"), esperado);
  SinMensajes();
}

TEST_F(FicheroSuperficie, ImportarYGrabarCompactaElPuntoSuelto) {
  CSuperficie s;
  ASSERT_EQ(s.ImportarTexto(Fixture("importada.txt").c_str()), 1);
  EXPECT_EQ(s.NumPuntos(), 6);
  EXPECT_EQ(s.Cabecera().numTriangulos, 3);
  EXPECT_EQ(s.PuntoUsado(2), 0);
  EXPECT_EQ(s.PuntoUsado(5), 1);
  ASSERT_EQ(s.Grabar("\\importada.sup"), 3);
  EXPECT_EQ(ReadDeviceFile("\\importada.sup"), LeerFixture("importada.sup"));
  EXPECT_EQ(s.NumPuntos(), 5);  // the surface in memory was compacted too
  EXPECT_EQ(s.Punto(2)->Z, 5);
  EXPECT_EQ(s.BuscarPuntoExacto(P(2, 5)), 2);
  EXPECT_EQ(s.BuscarPuntoExacto(P(9, 9)), -1);
  double z = 0;
  ASSERT_EQ(s.CotaEnPunto(P(2, 5), &z), 1);
  EXPECT_EQ(z, 5);
  SinMensajes();
}

// However the unused points lie among the used ones, writing keeps every used point
// with its coordinates and the triangle on them, in the file and in memory.
TEST_F(FicheroSuperficie, GrabarConservaLosPuntosUsadosTrasLosSueltos) {
  const struct {
    const char* caso;
    const char* texto;
  } casos[] = {
      {"tres sueltos delante", "6\n20 7 1\n21 7 1\n22 7 1\n0 0 1\n10 0 2\n0 10 3\n1\n3 4 5\n"},
      {"cuatro sueltos delante",
       "7\n20 7 1\n21 7 1\n22 7 1\n23 7 1\n0 0 1\n10 0 2\n0 10 3\n1\n4 5 6\n"},
      {"sueltos intercalados", "6\n0 0 1\n20 7 1\n21 7 1\n10 0 2\n22 7 1\n0 10 3\n1\n0 3 5\n"},
      {"sueltos delante y detras",
       "7\n20 7 1\n21 7 1\n0 0 1\n10 0 2\n0 10 3\n22 7 1\n23 7 1\n1\n2 3 4\n"},
  };
  const RegPunto3D usados[] = {P(0, 0, 1), P(10, 0, 2), P(0, 10, 3)};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CSuperficie s;
    ASSERT_EQ(Importar(s, c.texto), 1);
    ASSERT_EQ(s.Grabar("\\usados.sup"), 1);
    CSuperficie leida;
    ASSERT_EQ(leida.Leer("\\usados.sup"), 1);
    for (CSuperficie* superficie : {&s, &leida}) {
      ASSERT_EQ(superficie->NumPuntos(), 3);
      for (const RegPunto3D& u : usados) {
        const int i = superficie->BuscarPuntoExacto(u);
        ASSERT_GE(i, 0) << u.X << " " << u.Y;
        EXPECT_EQ(superficie->Punto(i)->Z, u.Z);
        EXPECT_EQ(superficie->PuntoUsado(i), 1);
      }
      // The plane through the three points: z = 1 + 0.1 x + 0.2 y.
      double z = 0;
      ASSERT_EQ(superficie->CotaEnPunto(P(2, 3), &z), 1);
      EXPECT_NEAR(z, 1.8, 1e-9);
      EXPECT_EQ(superficie->CotaEnPunto(P(21, 7), &z), 0);
      ComprobarEnlaces(superficie->Aristas());
    }
  }
  SinMensajes();
}

TEST_F(FicheroSuperficie, GrabarQuitaAristasEliminadasYPuntosSinUso) {
  CSuperficie s;
  ASSERT_EQ(s.Leer(Fixture("con_huecos.sup").c_str()), 1);
  EXPECT_EQ(s.NumPuntos(), 6);
  ASSERT_EQ(s.Grabar("\\compactada.sup"), 4);
  EXPECT_EQ(ReadDeviceFile("\\compactada.sup"), LeerFixture("con_huecos_compactado.sup"));
  SinMensajes();
}

TEST_F(FicheroSuperficie, LasAristasDecidenQuePuntosSeGuardan) {
  // A file whose record for point 2 counts no edge (and names none) though edges end
  // there: writing it keeps the point where the edges expect it.
  std::string bytes = LeerFixture("completa.sup");
  const std::size_t registro2 = bytes.size() - 3 * 12;
  bytes.replace(registro2, 8, std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8));
  WriteDeviceFile("\\cuentas.sup", bytes);
  CSuperficie s;
  ASSERT_EQ(s.Leer("\\cuentas.sup"), 1);
  ASSERT_EQ(s.Grabar("\\cuentas2.sup"), 4);
  CSuperficie leida;
  ASSERT_EQ(leida.Leer("\\cuentas2.sup"), 1);
  EXPECT_EQ(leida.NumPuntos(), 5);
  double z = 0;
  ASSERT_EQ(leida.CotaEnPunto(P(9, 8), &z), 1);
  EXPECT_NEAR(z, 13.6, 1e-9);  // triangle (1, 2, 4): z = 12 + 0.2 y
  SinMensajes();
}

TEST_F(FicheroSuperficie, FicherosDanadosSeRechazanSinTocarLaSuperficie) {
  std::istringstream lista(LeerFixture("malformados.txt"));
  std::string nombre;
  int esperado = 0, casos = 0;
  std::getline(lista, nombre);  // heading
  while (lista >> nombre >> esperado) {
    SCOPED_TRACE(nombre);
    ++casos;
    CSuperficie s;
    ASSERT_EQ(s.Leer(Fixture("completa.sup").c_str()), 1);
    const int leido = s.Leer(Fixture("malformados/" + nombre + ".sup").c_str());
    EXPECT_EQ(leido, esperado);
    if (!leido) {
      // Exactly as before: header, layers, points and network of completa.sup.
      EXPECT_EQ(s.Entero2(), 5);
      EXPECT_EQ(s.Capas(0).ObtenerNumElementos(), 2);
      EXPECT_EQ(s.NumPuntos(), 5);
      EXPECT_EQ(s.Aristas()->ObtenerNumElementos(), 8);
      double z = 0;
      EXPECT_EQ(s.CotaEnPunto(P(5, 5), &z), 1);
      EXPECT_EQ(z, 13);
    } else {
      EXPECT_EQ(s.Entero2(), 0);
      EXPECT_EQ(s.Capas(0).ObtenerNumElementos(), 1);
    }
    SinMensajes();
  }
  EXPECT_EQ(casos, 29);
  CSuperficie s;
  EXPECT_EQ(s.Leer("\\no_existe.sup"), 0);
}

TEST_F(FicheroSuperficie, LeerSoloCabeceraYCapas) {
  CSuperficie s;
  ASSERT_EQ(Importar(s, kTextoCuadrado), 1);
  ASSERT_EQ(s.LeerCapas(Fixture("completa.sup").c_str()), 1);
  EXPECT_EQ(s.Entero4(), 7);
  EXPECT_EQ(s.Capas(2).ObtenerNumElementos(), 1);
  EXPECT_EQ(s.Aristas()->ObtenerNumElementos(), 8);  // the network stays
  EXPECT_EQ(s.LeerCapas(Fixture("malformados/capa_nombre_largo.sup").c_str()), 0);
  EXPECT_EQ(s.Capas(0).ObtenerNumElementos(), 2);
  EXPECT_EQ(s.LeerCapas("\\no_existe.sup"), 0);
}

TEST_F(FicheroSuperficie, LecturasAceptadasDeFicherosLimite) {
  CSuperficie s;
  // No points: a surface without a network.
  ASSERT_EQ(s.Leer(Fixture("malformados/sin_puntos.sup").c_str()), 1);
  EXPECT_EQ(s.Aristas(), nullptr);
  double z = 7;
  EXPECT_EQ(s.CotaEnPunto(P(5, 5), &z), 0);
  EXPECT_EQ(z, 7);
  CConjuntoPuntos3D perfil;
  perfil.Anadir(P(1, 1));
  EXPECT_EQ(s.Perfil(P(-1, 5), P(11, 5), perfil), 0);
  EXPECT_EQ(perfil.NumPuntos(), 0);
  EXPECT_EQ(s.PuntoMasCercano(*perfil.Punto(0), 0), -1);
  // An empty edge block of version 2: points without triangles.
  ASSERT_EQ(s.Leer(Fixture("malformados/aristas_version_2_vacia.sup").c_str()), 1);
  EXPECT_EQ(s.Aristas()->ObtenerNumElementos(), 0);
  EXPECT_EQ(s.CotaEnPunto(P(5, 5), &z), 1);  // exactly at a point
  EXPECT_EQ(z, 13);
  EXPECT_EQ(s.CotaEnPunto(P(5, 6), &z), 0);
  SinMensajes();
}

TEST_F(FicheroSuperficie, GrabarFallidoDejaElFicheroComoEstaba) {
  CSuperficie s;
  ASSERT_EQ(s.Leer(Fixture("completa.sup").c_str()), 1);
  const std::string anterior = "contenido anterior";
  WriteDeviceFile("\\destino.sup", anterior);
  {
    testsupport::ScopedWriteLimit limite(300);  // the header fits, the points do not
    EXPECT_EQ(s.Grabar("\\destino.sup"), 0);
  }
  EXPECT_EQ(ReadDeviceFile("\\destino.sup"), anterior);
  EXPECT_EQ(s.Grabar("\\carpeta_que_no_existe\\x.sup"), 0);
  EXPECT_EQ(s.Grabar("\\destino.sup"), 4);
  EXPECT_EQ(ReadDeviceFile("\\destino.sup"), LeerFixture("completa.sup"));
}

TEST_F(FicheroSuperficie, ImportarTextoRechazaLoQueNoDescribeUnaRed) {
  const struct {
    const char* caso;
    const char* texto;
  } casos[] = {
      {"sin lineas", ""},
      {"cero puntos", "0\n0\n"},
      {"puntos negativos", "-3\n"},
      {"linea de puntos vacia", "\n"},
      {"faltan puntos", "3\n0 0 0\n1 0 0\n"},
      {"punto sin cota", "3\n0 0 0\n1 0\n0 1 0\n1\n0 1 2\n"},
      {"sin cuenta de triangulos", "3\n0 0 0\n1 0 0\n0 1 0\n"},
      {"cuenta de triangulos vacia", "3\n0 0 0\n1 0 0\n0 1 0\n\t \n"},
      {"triangulos negativos", "3\n0 0 0\n1 0 0\n0 1 0\n-1\n"},
      {"faltan triangulos", "3\n0 0 0\n1 0 0\n0 1 0\n2\n0 1 2\n"},
      {"triangulo de dos indices", "3\n0 0 0\n1 0 0\n0 1 0\n1\n0 1\n"},
      {"indice igual a N", "3\n0 0 0\n1 0 0\n0 1 0\n1\n0 1 3\n"},
      {"indice negativo", "3\n0 0 0\n1 0 0\n0 1 0\n1\n0 -1 2\n"},
      {"punto repetido", "3\n0 0 0\n1 0 0\n0 1 0\n1\n0 1 1\n"},
      {"tercer triangulo en una arista",
       "5\n0 0 0\n4 0 0\n2 3 0\n2 -3 0\n2 1 0\n3\n0 1 2\n1 0 3\n0 1 4\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CSuperficie s;
    ASSERT_EQ(Importar(s, kTextoCuadrado), 1);
    EXPECT_EQ(Importar(s, c.texto), 0);
    EXPECT_EQ(s.NumPuntos(), 0);
    EXPECT_EQ(s.ConjuntoPuntos().NumPuntos(), 0);
    EXPECT_EQ(s.Aristas(), nullptr);
    EXPECT_EQ(s.Arbol(), nullptr);
    EXPECT_EQ(SuperficieActual(), nullptr);
    double z = 0;
    EXPECT_EQ(s.CotaEnPunto(P(0, 0), &z), 0);
    SinMensajes();
  }
  CSuperficie s;
  EXPECT_EQ(s.ImportarTexto("\\no_existe.txt"), 0);
}

// Fields that are no number, indexes that are no whole number, a triangle given twice
// and one without area: the file is refused whole, the surface left without a network.
TEST_F(FicheroSuperficie, ImportarTextoRechazaLoQueNoEsUnNumeroOUnTrianguloValido) {
  const std::string puntos = "3\n0 0 0\n1 0 0\n0 1 0\n";
  const struct {
    const char* caso;
    std::string texto;
  } casos[] = {
      {"x nan", "3\nnan 0 0\n1 0 0\n0 1 0\n1\n0 1 2\n"},
      {"y inf", "3\n0 0 0\n1 inf 0\n0 1 0\n1\n0 1 2\n"},
      {"z texto", "3\n0 0 0\n1 0 0\n0 1 abc\n1\n0 1 2\n"},
      {"z desbordada", "3\n0 0 0\n1 0 0\n0 1 1e999\n1\n0 1 2\n"},
      {"x con letras detras", "3\n0 0 0\n1m 0 0\n0 1 0\n1\n0 1 2\n"},
      {"cuenta de puntos decimal", "3.5\n0 0 0\n1 0 0\n0 1 0\n1\n0 1 2\n"},
      {"cuenta de triangulos no numerica", puntos + "uno\n0 1 2\n"},
      {"indice decimal", puntos + "1\n0 1 2.5\n"},
      {"indice con letras", puntos + "1\n0 1x 2\n"},
      {"indice enorme", puntos + "1\n0 1 4294967298\n"},
      {"triangulo repetido", puntos + "2\n0 1 2\n0 1 2\n"},
      {"triangulo repetido girado", puntos + "2\n0 1 2\n1 2 0\n"},
      {"triangulo repetido al reves", puntos + "2\n0 1 2\n2 1 0\n"},
      {"triangulo sin area", "3\n0 0 0\n1 0 5\n2 0 9\n1\n0 1 2\n"},
      {"triangulo sin area en coordenadas grandes",
       "4\n500000.1 4400000.1 0\n500000.2 4400000.2 0\n500000.3 4400000.3 0\n"
       "500001 4400000 0\n2\n0 1 3\n0 1 2\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CSuperficie s;
    ASSERT_EQ(Importar(s, kTextoCuadrado), 1);
    EXPECT_EQ(Importar(s, c.texto), 0);
    EXPECT_EQ(s.NumPuntos(), 0);
    EXPECT_EQ(s.ConjuntoPuntos().NumPuntos(), 0);
    EXPECT_EQ(s.Aristas(), nullptr);
    EXPECT_EQ(SuperficieActual(), nullptr);
    SinMensajes();
  }

  // What is accepted is written and read back by the program's own surface reader with
  // the same values: signs, exponents and a thin but real triangle.
  CSuperficie s;
  ASSERT_EQ(Importar(s,
                     "4\n+1.5 -2 1e2\n1001.5 -2 .5\n1.5 -1.999 -3E-1\n500 500 0\n"
                     "2\n0 1 2\n+1 3 2\n"),
            1);
  ASSERT_EQ(s.Grabar("\\importada.sup"), 2);
  CSuperficie leida;
  ASSERT_EQ(leida.Leer("\\importada.sup"), 1);
  ASSERT_EQ(leida.NumPuntos(), 4);
  const double esperados[4][3] = {
      {1.5, -2, 100}, {1001.5, -2, 0.5}, {1.5, -1.999, -0.3}, {500, 500, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(leida.Punto(i)->X, esperados[i][0]) << i;
    EXPECT_EQ(leida.Punto(i)->Y, esperados[i][1]) << i;
    EXPECT_EQ(leida.Punto(i)->Z, esperados[i][2]) << i;
  }
  EXPECT_EQ(leida.Cabecera().numTriangulos, 2);
  EXPECT_EQ(AristasVivas(leida), AristasVivas(s));
  ComprobarEnlaces(leida.Aristas());
  SinMensajes();
}

TEST_F(FicheroSuperficie, ImportarUnTriangulo) {
  CSuperficie s;
  // Tabs and blanks both separate; points with a description after the height.
  ASSERT_EQ(Importar(s, "3 puntos\n0\t0 1 esquina\n4 0 2\n0 3 3\n1\n0 1 2\n"), 1);
  EXPECT_EQ(s.NumPuntos(), 3);
  EXPECT_EQ(s.Cabecera().numTriangulos, 1);
  EXPECT_EQ(s.Aristas()->ObtenerNumElementos(), 3);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(s.Vertices()->Vertice(v)->numAristas, 2);
    EXPECT_EQ(s.Vertices()->Vertice(v)->reservado, 0);
  }
  EXPECT_EQ(AristasVivas(s), (std::vector<std::string>{"0-1", "1-2", "0-2"}));
  SinMensajes();
}

// The notifications' current surface belongs to each thread: two imports at once each
// keep their own per-point records.
TEST_F(FicheroSuperficie, ImportacionesEnDosHilos) {
  WriteDeviceFile("\\a.txt", kTextoCuadrado);
  WriteDeviceFile("\\b.txt", LeerFixture("terreno.txt"));
  CSuperficie a, b;
  int ra = 0, rb = 0;
  for (int vuelta = 0; vuelta < 20; ++vuelta) {
    std::thread hilo([&] { rb = b.ImportarTexto("\\b.txt"); });
    ra = a.ImportarTexto("\\a.txt");
    hilo.join();
    ASSERT_EQ(ra, 1);
    ASSERT_EQ(rb, 1);
    EXPECT_EQ(a.Vertices()->Vertice(4)->numAristas, 4);
    int total = 0;
    for (int v = 0; v < b.NumPuntos(); ++v) total += b.Vertices()->Vertice(v)->numAristas;
    EXPECT_EQ(total, 2 * b.Aristas()->ObtenerNumElementos());
  }
  // Connections nest and come undone in order.
  a.ConectarNotificaciones(AlEliminarAristaSuperficie, AlCrearAristaSuperficie);
  b.ConectarNotificaciones(AlEliminarAristaSuperficie, AlCrearAristaSuperficie);
  EXPECT_EQ(SuperficieActual(), &b);
  CSuperficie* enOtroHilo = &a;
  std::thread([&] { enOtroHilo = SuperficieActual(); }).join();
  EXPECT_EQ(enOtroHilo, nullptr);
  b.DesconectarNotificaciones();
  EXPECT_EQ(SuperficieActual(), &a);
  a.DesconectarNotificaciones();
  EXPECT_EQ(SuperficieActual(), nullptr);
}

}  // namespace
