// The vertical alignment profile: the profile line of parabolic and circular curves
// against independently computed samples, loading from a file, the drawing lines,
// and the arcs given by a bulge that the circle sampler walks.
#include "roadmodel/DibujoRasante.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/CuadrosMensaje.h"
#include "roadmodel/Rasante.h"
#include "tests/roadmodel/rasante_fixture.h"

namespace {

using rasante_prueba::LeerReferencias;
using rasante_prueba::RasanteTest;

// Gives the record its own copy of a vertex table, as the loader would.
void PonerVertices(RegDibujoRasante* d, const std::vector<RegVerticeRasante>& t) {
  const int n = static_cast<int>(t.size());
  d->vertices = static_cast<RegVerticeRasante*>(ReservarMemoria(n + 1, sizeof(RegVerticeRasante)));
  std::memcpy(d->vertices, t.data(), n * sizeof(RegVerticeRasante));
  d->numVertices = n;
}

class Lineas : public CDestinoLineasRasante {
 public:
  void AnadirLinea(const RegLineaDibujoRasante& linea) override { lineas.push_back(linea); }
  std::vector<RegLineaDibujoRasante> lineas;
};

TEST_F(RasanteTest, TheProfileLineMatchesTheReferenceSamples) {
  for (const char* caso : {"ejemplo", "largo"}) {
    for (bool parabola : {true, false}) {
      SCOPED_TRACE(std::string(caso) + (parabola ? " parabola" : " circulo"));
      RegDibujoRasante d;
      PonerVertices(&d, Derivado(caso, parabola));
      ConstruirPolilineaRasante(&d);
      std::vector<rasante_prueba::Referencia> esperados;
      for (const auto& r : LeerReferencias())
        if (r.clase == "perfil" && r.caso == caso && (r.tipo == "parabola") == parabola)
          esperados.push_back(r);
      ASSERT_FALSE(esperados.empty());
      ASSERT_EQ(d.pks.ObtenerNumElementos(), static_cast<int>(esperados.size()));
      for (size_t k = 0; k < esperados.size(); ++k) {
        const int i = static_cast<int>(k);
        EXPECT_NEAR(*d.pks.ObtenerElemento(i), std::strtod(esperados[k].campos[1].c_str(), nullptr),
                    1e-6)
            << k;
        EXPECT_NEAR(*d.cotas.ObtenerElemento(i),
                    std::strtod(esperados[k].campos[2].c_str(), nullptr), 1e-6)
            << k;
      }
    }
  }
}

TEST_F(RasanteTest, WorkedProfileOfTheSymmetricCrest) {
  RegDibujoRasante d;
  PonerVertices(&d, Derivado("ejemplo", true));
  ConstruirPolilineaRasante(&d);
  // (0, 100) twice, 81 samples from 60 to 140, (200, 100) twice.
  ASSERT_EQ(d.pks.ObtenerNumElementos(), 85);
  EXPECT_EQ(*d.pks.ObtenerElemento(1), 0);
  EXPECT_DOUBLE_EQ(*d.pks.ObtenerElemento(2), 60);
  EXPECT_NEAR(*d.cotas.ObtenerElemento(2), 101.2, 1e-12);
  EXPECT_NEAR(*d.cotas.ObtenerElemento(42), 101.6, 1e-12);
  EXPECT_DOUBLE_EQ(*d.pks.ObtenerElemento(82), 140);
  EXPECT_EQ(*d.pks.ObtenerElemento(84), 200);

  RegDibujoRasante c;
  PonerVertices(&c, Derivado("ejemplo", false));
  ConstruirPolilineaRasante(&c);
  ASSERT_EQ(c.pks.ObtenerNumElementos(), 85);
  EXPECT_NEAR(*c.pks.ObtenerElemento(2), 60.008, 0.0005);
  EXPECT_NEAR(*c.cotas.ObtenerElemento(2), 101.20016, 0.000005);
  EXPECT_NEAR(*c.pks.ObtenerElemento(83 - 1), 139.992, 0.0005);
  // The 80th sample lies 0.989 m of arc before the end.
  const double dx = *c.pks.ObtenerElemento(82) - *c.pks.ObtenerElemento(81);
  const double dy = *c.cotas.ObtenerElemento(82) - *c.cotas.ObtenerElemento(81);
  EXPECT_NEAR(std::hypot(dx, dy), 0.989, 0.0005);
}

TEST_F(RasanteTest, LoadingTheProfileFromItsFile) {
  FijarTipo(1);
  WriteDeviceFile("\\obra\\r.ras",
                  "0.000 100.000 0.000 0.000 0.000\r\n"
                  "100.000 102.000 2000.000 40.000 0.400\r\n"
                  "200.000 100.000 0.000 0.000 0.000\r\n");
  RegDibujoRasante d;
  InicializarDibujoRasante(&d);
  std::strcpy(d.ruta, "\\obra\\r.ras");
  EXPECT_EQ(CargarDibujoRasante(&d), 1);
  ASSERT_EQ(d.numVertices, 3);
  EXPECT_EQ(d.pks.ObtenerNumElementos(), 85);
  EXPECT_EQ(d.cotaMaxima, 102) << "vertex heights, not curve heights";
  EXPECT_EQ(d.cotaMinima, 100);
  EXPECT_EQ(d.exageracion, 5);

  // One vertex: the line holds it three times.
  WriteDeviceFile("\\obra\\uno.ras", "50.000 7.000 0.000 0.000 0.000\n");
  RegDibujoRasante uno;
  std::strcpy(uno.ruta, "\\obra\\uno.ras");
  EXPECT_EQ(CargarDibujoRasante(&uno), 1);
  ASSERT_EQ(uno.pks.ObtenerNumElementos(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(*uno.cotas.ObtenerElemento(k), 7);

  // Missing or empty: no vertices, empty lists, heights 0, still 1 and no box.
  WriteDeviceFile("\\obra\\vacio.ras", "* nothing\n");
  for (const char* ruta : {"\\obra\\falta.ras", "\\obra\\vacio.ras"}) {
    RegDibujoRasante v;
    InicializarDibujoRasante(&v);
    std::strcpy(v.ruta, ruta);
    EXPECT_EQ(CargarDibujoRasante(&v), 1);
    EXPECT_EQ(v.numVertices, 0);
    EXPECT_EQ(v.vertices, nullptr);
    EXPECT_EQ(v.pks.ObtenerNumElementos(), 0);
    EXPECT_EQ(v.cotaMaxima, 0);
  }
  EXPECT_TRUE(TakeBoxes().empty());

  // Initialising again empties a loaded record.
  InicializarDibujoRasante(&d);
  EXPECT_EQ(d.numVertices, 0);
  EXPECT_EQ(d.vertices, nullptr);
  EXPECT_EQ(d.pks.ObtenerNumElementos(), 0);
  EXPECT_EQ(d.cotas.ObtenerNumElementos(), 0);
}

TEST_F(RasanteTest, AVertexWithoutCurveBetweenTwoCurvesComesOnce) {
  std::vector<RegVerticeRasante> t = {{0, 100, 0, 0, 0},
                                      {100, 102, 500, 0, 0},
                                      {200, 100, 0, 0, 0},
                                      {300, 102, 500, 0, 0},
                                      {400, 100, 0, 0, 0}};
  FijarTipo(1);
  for (int i : {1, 3}) ASSERT_EQ(CalcularAcuerdoVertical(t.data(), 5, i), 1);
  RegDibujoRasante d;
  PonerVertices(&d, t);
  ConstruirPolilineaRasante(&d);
  int vez = 0, posicion = -1;
  for (int k = 0; k < d.pks.ObtenerNumElementos(); ++k) {
    if (*d.pks.ObtenerElemento(k) == 200) {
      ++vez;
      posicion = k;
    }
  }
  EXPECT_EQ(vez, 1);
  EXPECT_EQ(*d.cotas.ObtenerElemento(posicion), 100);
  EXPECT_LT(*d.pks.ObtenerElemento(posicion - 1), 200);
  EXPECT_GT(*d.pks.ObtenerElemento(posicion + 1), 200);
}

TEST_F(RasanteTest, NothingIsSampledOutsideTheAlignment) {
  // Tangents longer than the alignment (as an old file may hold them).
  std::vector<RegVerticeRasante> t = {
      {0, 100, 0, 0, 0}, {30, 100.6, 2000, 40, 0.4}, {60, 100, 0, 0, 0}};
  for (int tipo : {1, 0}) {
    FijarTipo(tipo);
    RegDibujoRasante d;
    PonerVertices(&d, t);
    ConstruirPolilineaRasante(&d);
    for (int k = 0; k < d.pks.ObtenerNumElementos(); ++k) {
      EXPECT_GE(*d.pks.ObtenerElemento(k), 0) << tipo;
      EXPECT_LE(*d.pks.ObtenerElemento(k), 60) << tipo;
    }
    EXPECT_GT(d.pks.ObtenerNumElementos(), 50) << tipo;
  }
}

// A tangent so long that one metre no longer moves along it (1e16 and more in a file) is
// sampled over the alignment alone, a metre a point, and the sampling ends.
TEST_F(RasanteTest, AnEnormousTangentIsSampledOverTheAlignmentOnly) {
  for (double tangente : {1e16, 1e20, 1e300}) {
    std::vector<RegVerticeRasante> t = {
        {0, 100, 0, 0, 0}, {30, 100.6, 2000, tangente, 0.4}, {60, 100, 0, 0, 0}};
    for (int tipo : {1, 0}) {
      SCOPED_TRACE(std::to_string(tangente) + " " + std::to_string(tipo));
      FijarTipo(tipo);
      RegDibujoRasante d;
      PonerVertices(&d, t);
      ConstruirPolilineaRasante(&d);
      const int n = d.pks.ObtenerNumElementos();
      EXPECT_GE(n, 3);
      EXPECT_LE(n, 65);
      for (int k = 0; k < n; ++k) {
        EXPECT_GE(*d.pks.ObtenerElemento(k), 0);
        EXPECT_LE(*d.pks.ObtenerElemento(k), 60);
      }
    }
  }
}

TEST_F(RasanteTest, ACurveOnAnEndVertexIsAPlainVertex) {
  // The curve of an end vertex would need a vertex beyond the table: the first and the
  // last vertex are taken as plain vertices under both curve types.
  std::vector<RegVerticeRasante> t = {
      {0, 100, 2000, 40, 0.4}, {100, 102, 0, 0, 0}, {200, 100, 3000, 50, 0.5}};
  for (int tipo : {1, 0}) {
    FijarTipo(tipo);
    RegDibujoRasante d;
    PonerVertices(&d, t);
    ConstruirPolilineaRasante(&d);
    const double pks[] = {0, 0, 100, 200, 200};
    const double cotas[] = {100, 100, 102, 100, 100};
    ASSERT_EQ(d.pks.ObtenerNumElementos(), 5) << tipo;
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(*d.pks.ObtenerElemento(k), pks[k]) << tipo << " " << k;
      EXPECT_EQ(*d.cotas.ObtenerElemento(k), cotas[k]) << tipo << " " << k;
    }
  }
}

TEST_F(RasanteTest, SamplingStopsWhenTheConfigurationCannotBeRead) {
  RegDibujoRasante d;
  PonerVertices(&d, Derivado("ejemplo", true));
  std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\falta.ini");
  TakeBoxes();
  EXPECT_EQ(MuestrearAcuerdoVertical(&d, 1), 0);
  EXPECT_EQ(d.pks.ObtenerNumElementos(), 0);
  ConstruirPolilineaRasante(&d);
  EXPECT_EQ(d.pks.ObtenerNumElementos(), 4) << "both ends twice, the curve left out";
  EXPECT_EQ(MuestrearAcuerdoVertical(&d, 0), 0);
}

TEST_F(RasanteTest, TheProfileAsDrawingLines) {
  RegDibujoRasante d;
  PonerVertices(&d, Derivado("ejemplo", true));
  ConstruirPolilineaRasante(&d);
  EXPECT_EQ(ConvertirRasanteEnLineas(&d), 0) << "no drawing to put them in";
  Lineas lineas;
  d.vista = &lineas;
  EXPECT_EQ(ConvertirRasanteEnLineas(&d), 84);
  ASSERT_EQ(lineas.lineas.size(), 2u + 84u);
  const RegLineaDibujoRasante& rasante = lineas.lineas[0];
  EXPECT_EQ(rasante.p1.X, 0);
  EXPECT_EQ(rasante.p1.Y, 500);  // height 100 exaggerated 5 times
  EXPECT_EQ(rasante.p2.X, 100);
  EXPECT_EQ(rasante.p2.Y, 510);
  EXPECT_EQ(rasante.ancho, 1);
  EXPECT_EQ(rasante.color, 0u);
  EXPECT_EQ(rasante.dibujarSiempre, 0);
  EXPECT_EQ(rasante.marca, 1);
  EXPECT_EQ(rasante.visible, 1);
  const RegLineaDibujoRasante& perfil = lineas.lineas[2 + 41];
  EXPECT_EQ(perfil.ancho, 2);
  EXPECT_EQ(perfil.color, 0x00FF0000u);  // blue
  EXPECT_NEAR(perfil.p1.Y, 5 * *d.cotas.ObtenerElemento(41), 1e-9);
  EXPECT_EQ(perfil.p2.X, *d.pks.ObtenerElemento(42));
}

TEST(ArcoAbombado, PointsOfAnArcGivenByItsBulge) {
  // A half circle over the top from (-1, 0) to (1, 0): sagitta 1, chord 2, turning
  // clockwise, so the bulge is -1.
  const RegVerticeArco a{-1, 0, 0, -1};
  const RegPunto3D b{1, 0, 0};
  EXPECT_DOUBLE_EQ(FlechaArcoAbombado(&a, &b), -1);
  RegPunto3D centro, p;
  double radio, azA, azB;
  ASSERT_EQ(CircunferenciaArcoAbombado(&a, &b, &centro, &radio, &azA, &azB), 1);
  EXPECT_NEAR(centro.X, 0, 1e-12);
  EXPECT_NEAR(centro.Y, 0, 1e-12);
  EXPECT_NEAR(radio, 1, 1e-12);
  EXPECT_NEAR(azA, 300, 1e-9);
  EXPECT_NEAR(azB, 100, 1e-9);
  const double pi = std::acos(-1.0);
  ASSERT_EQ(PuntoEnArcoAbombado(&a, &b, pi / 2, &p), 1);
  EXPECT_NEAR(p.X, 0, 1e-12);
  EXPECT_NEAR(p.Y, 1, 1e-12);
  ASSERT_EQ(PuntoEnArcoAbombado(&a, &b, pi, &p), 1);
  EXPECT_NEAR(p.X, 1, 1e-12);
  EXPECT_NEAR(p.Y, 0, 1e-12);
  // The same ends with a positive bulge: the half circle underneath.
  const RegVerticeArco abajo{-1, 0, 0, 1};
  ASSERT_EQ(PuntoEnArcoAbombado(&abajo, &b, pi / 2, &p), 1);
  EXPECT_NEAR(p.X, 0, 1e-12);
  EXPECT_NEAR(p.Y, -1, 1e-12);
  // A straight "arc" has no circle.
  const RegVerticeArco recto{-1, 0, 0, 0};
  p = {7, 7, 7};
  EXPECT_EQ(PuntoEnArcoAbombado(&recto, &b, 1, &p), 0);
  EXPECT_EQ(p.X, 7);

  RegPunto3D m;
  const RegPunto3D p1{0, 2, 4}, p2{2, 4, 8};
  PuntoMedioSegmento(&p1, &p2, &m);
  EXPECT_EQ(m.X, 1);
  EXPECT_EQ(m.Y, 3);
  EXPECT_EQ(m.Z, 6);
}

TEST(ArcoAbombado, BulgeFromTheDirectionsToTheEnds) {
  const double pi = std::acos(-1.0);
  // A quarter circle of radius 1: chord sqrt 2, sagitta 1 - cos 45 degrees; turning
  // clockwise (positive radius), so the bulge is negative.
  const double flecha = 1 - std::cos(pi / 4);
  EXPECT_NEAR(CalcularAbombamiento(std::sqrt(2.0), pi / 2, pi, 1), -2 * flecha / std::sqrt(2.0),
              1e-12);
  // With the directions the other way round the arc is the other three quarters.
  const double mayor = 1 - std::cos(3 * pi / 4);
  EXPECT_NEAR(CalcularAbombamiento(std::sqrt(2.0), pi, pi / 2, 1), -2 * mayor / std::sqrt(2.0),
              1e-12);
  EXPECT_NEAR(CalcularAbombamiento(std::sqrt(2.0), pi / 2, pi, -1), 2 * mayor / std::sqrt(2.0),
              1e-12);
  EXPECT_NEAR(CalcularAbombamiento(std::sqrt(2.0), pi, pi / 2, -1), 2 * flecha / std::sqrt(2.0),
              1e-12);
  EXPECT_EQ(CalcularAbombamiento(2, 0, pi, 0.00005), 0) << "no radius, no bulge";
}

}  // namespace
