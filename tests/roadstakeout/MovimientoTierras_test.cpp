// The earthworks computations of road stake-out against the independent reference
// movimiento_tierras_ref.py: catch points of a slope on both sides, in cut and fill, level
// with the edge, slope 0 and beyond 100 m; the slope choice of top and toe; the manual
// slope-control section around width 1.0 and with slopes of both signs; the simple section's
// methods A and P; the point-on-section height status with opposite signs; the generator's
// file byte for byte, its counts and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "roadstakeout/CabezasPies.h"
#include "roadstakeout/ControlTalud.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"
#include "roadstakeout/PuntosSobreSeccion.h"
#include "roadstakeout/SeccionSencilla.h"
#include "tests/support/build_paths.h"
#include "tests/support/curva_vertical_fixture.h"

namespace {

std::string LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/carretera_replanteo/" + nombre,
                  std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

// The reference lines of one kind, split into words after the kind.
std::vector<std::vector<std::string>> Referencias(const std::string& clase) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream texto(LeerFixture("movimiento_tierras_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    std::istringstream campos(linea);
    std::string palabra;
    campos >> palabra;
    if (palabra != clase) continue;
    std::vector<std::string> fila;
    while (campos >> palabra) fila.push_back(palabra);
    filas.push_back(fila);
  }
  return filas;
}

double Real(const std::string& s) {
  return std::strtod(s.c_str(), nullptr);
}
std::string M(int g, int i) {
  return ObtenerMensaje(2, g, i);
}
std::string Texto(const char* formato, double v) {
  char b[256];
  std::snprintf(b, sizeof b, formato, v);
  return b;
}

// A straight grade from (0, 100) to (100, 110): 0.1 m per metre, nothing beyond 100 m.
std::vector<RegVerticeRasante> Rasante() {
  return {RegVerticeRasante{0.0, 100.0, 0, 0, 0}, RegVerticeRasante{100.0, 110.0, 0, 0, 0}};
}

using MovimientoTierras = testsupport::CurvaVerticalTest;

TEST(CabezasPies, CatchPointsMatchTheReference) {
  const auto filas = Referencias("CORTE");
  ASSERT_EQ(filas.size(), 9u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[0] + " " + f[1] + " " + f[2] + " " + f[3] + " " + f[4]);
    RegPunto3D corte{-1, -1, -1};
    const int hallado = CortarTaludConCota(std::atoi(f[0].c_str()), Real(f[1]), Real(f[2]),
                                           Real(f[3]), Real(f[4]), &corte);
    ASSERT_EQ(hallado, std::atoi(f[5].c_str()));
    if (hallado) {
      EXPECT_NEAR(corte.X, Real(f[6]), 1e-4);
      EXPECT_NEAR(corte.Y, Real(f[4]), 1e-9);
    }
  }
}

TEST(CabezasPies, SideAndSlopeChoice) {
  EXPECT_EQ(LadoDeDesplazamiento(-0.0002), LADO_IZQUIERDO);
  EXPECT_EQ(LadoDeDesplazamiento(0.00005), LADO_EJE);
  EXPECT_EQ(LadoDeDesplazamiento(-0.0001), LADO_EJE);
  EXPECT_EQ(LadoDeDesplazamiento(0.0002), LADO_DERECHO);
  struct Caso {
    double z, borde;
    int haySeccion;
    double seccion;
    double talud;
    int opcional;
  } casos[] = {
      {101, 100, 1, 0.5, 0.5, 0},    // cut, section rises outward: its own
      {101, 100, 1, 0.0, 0.0, 0},    // cut with a level section slope: still its own
      {101, 100, 1, -0.5, 2.0, 1},   // cut, section falls outward: the optional cut slope
      {101, 100, 0, 0.5, 2.0, 1},    // no section slope
      {99, 100, 1, -0.5, -0.5, 0},   // fill, falling: its own
      {99, 100, 1, 0.0, -3.0, 1},    // fill with 0: the optional fill slope
      {100, 100, 1, -0.5, -0.5, 0},  // level with the edge counts as fill
      {100, 100, 1, 0.5, -3.0, 1},
  };
  for (const auto& c : casos) {
    double s = 99;
    EXPECT_EQ(ElegirTaludCabezaPie(c.z, c.borde, c.haySeccion, c.seccion, 2.0, -3.0, &s),
              c.opcional)
        << c.z << " " << c.seccion;
    EXPECT_EQ(s, c.talud) << c.z << " " << c.seccion;
  }
}

// The optional slope replaces the outermost segment of its side, starting from the true
// (signed) elevation of the vertex: a section below zero keeps its sign.
TEST(CabezasPies, OptionalSlopeSegmentKeepsTheElevationSign) {
  double o[4] = {-9, -4, 0, 5};
  double z[4] = {-3, -2.5, -2, -2.2};
  ExtenderTramoTaludOpcional(o, z, 4, LADO_IZQUIERDO, 0.5);
  EXPECT_DOUBLE_EQ(o[0], -8.0);
  EXPECT_DOUBLE_EQ(z[0], -2.5 + 4 * 0.5);
  ExtenderTramoTaludOpcional(o, z, 4, LADO_DERECHO, -1.0);
  EXPECT_DOUBLE_EQ(o[3], 0.0);  // the second-to-last vertex is the axis: no run
  EXPECT_DOUBLE_EQ(z[3], -2.0);
  double o2[3] = {-3, 2, 7}, z2[3] = {1, 1, 9};
  ExtenderTramoTaludOpcional(o2, z2, 3, LADO_DERECHO, -1.0);
  EXPECT_DOUBLE_EQ(o2[2], 4.0);
  EXPECT_DOUBLE_EQ(z2[2], -1.0);
}

TEST(ControlTalud, ManualSectionsMatchTheReference) {
  const auto filas = Referencias("MANUAL");
  ASSERT_EQ(filas.size(), 6u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[0] + " " + f[1]);
    CConjuntoTransversales s;
    AgregarSeccionManual(&s, 25.0, 50.0, Real(f[0]), Real(f[1]));
    ASSERT_EQ(s.vertices.ObtenerNumElementos(), 5);
    for (int i = 0; i < 5; ++i) {
      const RegPuntoTransversal* p = s.vertices.ObtenerElemento(i);
      EXPECT_EQ(p->pk, 25.0);
      EXPECT_NEAR(p->desplazamiento, Real(f[2 + 3 * i]), 1e-9) << i;
      EXPECT_NEAR(p->cota, Real(f[3 + 3 * i]), 1e-6) << i;
      EXPECT_STREQ(p->codigo, f[4 + 3 * i].c_str()) << i;
    }
  }
}

// Every 5 m up to the last alignment chainage inclusive; with the automatic elevation the
// chainages beyond the vertical alignment get no section; without one, nothing is built.
TEST_F(MovimientoTierras, ManualSectionsAlongTheAlignment) {
  CConjuntoTransversales s;
  EXPECT_EQ(PrepararSeccionManual(&s, 10.0, 50.0, 0, 7.0, nullptr, 0, 4.0, 1.0), 9);
  EXPECT_EQ(s.vertices.ObtenerNumElementos(), 45);
  EXPECT_EQ(s.vertices.ObtenerUltimoElemento()->pk, 50.0);
  EXPECT_EQ(PrepararSeccionManual(&s, 10.0, 48.0, 0, 7.0, nullptr, 0, 4.0, 1.0), 8);
  EXPECT_EQ(s.vertices.ObtenerUltimoElemento()->pk, 45.0);

  const auto r = Rasante();
  EXPECT_EQ(PrepararSeccionManual(&s, 0.0, 200.0, 1, 0.0, r.data(), 2, 4.0, 1.0), 21);
  EXPECT_EQ(s.vertices.ObtenerUltimoElemento()->pk, 100.0);
  EXPECT_NEAR(s.vertices.ObtenerElemento(5 * 7 + 2)->cota, 103.5, 1e-9);  // axis at 35 m

  EXPECT_EQ(PrepararSeccionManual(&s, 0.0, 200.0, 1, 0.0, nullptr, 0, 4.0, 1.0), 0);
  EXPECT_EQ(s.vertices.ObtenerNumElementos(), 0);
}

RegDatosSeccionSencilla ParametrosReferencia(int metodo) {
  RegDatosSeccionSencilla p;
  p.cotaEje = 100.0;
  p.incremento = 3.0;
  p.anchoIzquierdo = 4.0;
  p.anchoDerecho = 6.0;
  p.peralteIzquierdo = -0.02;
  p.peralteDerecho = 0.01;
  p.taludDesmonte = 0.5;
  p.taludTerraplen = -1.0;
  p.metodo = metodo;
  return p;
}

TEST_F(MovimientoTierras, SimpleSectionMethodsMatchTheReference) {
  const auto filas = Referencias("SENCILLO");
  ASSERT_EQ(filas.size(), 20u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[0] + " " + f[2] + " " + f[3]);
    const int metodo = std::atoi(f[0].c_str());
    const auto p = ParametrosReferencia(metodo);
    RegSeccionSencillaCalculada s;
    char texto[TAM_TEXTO_TRANSVERSAL] = "";
    const double o = Real(f[2]), z = Real(f[3]);
    ASSERT_EQ(
        CalcularSeccionEnPk(p, nullptr, 0, nullptr, 0, 12.0, LadoDeDesplazamiento(o), z, &s, texto),
        1);
    EXPECT_EQ(s.lado, std::atoi(f[1].c_str()));
    RegPunto3D corte{};
    double dz = 0;
    EXPECT_EQ(CalcularCorteSeccionSencilla(s, metodo, o, z, &corte, &dz), std::atoi(f[4].c_str()));
    if (f[4] == "1") {
      EXPECT_NEAR(corte.X, Real(f[5]), 1e-4);
    }
    if (f[6] == "*") {
      EXPECT_EQ(dz, DESNIVEL_NULO);
    } else {
      EXPECT_NEAR(dz, Real(f[6]), 1e-6);
    }
  }
}

// The automatic elevation and superelevation: the grade and the records give the section;
// where they give nothing the computation fails with its text.
TEST_F(MovimientoTierras, SimpleSectionFromTheProjectTables) {
  auto p = ParametrosReferencia(METODO_ARRANQUE_TALUD);
  p.cotaAutomatica = 1;
  p.peralteAutomatico = 1;
  p.cotaEje = 0.0;
  const auto r = Rasante();
  RegPeralte peraltes[2] = {{0.0, "-2.000", "3.000"}, {100.0, "-2.000", "3.000"}};
  RegSeccionSencillaCalculada s;
  char texto[TAM_TEXTO_TRANSVERSAL] = "";
  ASSERT_EQ(CalcularSeccionEnPk(p, r.data(), 2, peraltes, 2, 50.0, LADO_DERECHO, 0.0, &s, texto),
            1);
  EXPECT_NEAR(s.cotaEje, 108.0, 1e-9);
  EXPECT_NEAR(s.cotaIzquierda, 108.0 - 0.08, 1e-9);
  EXPECT_NEAR(s.cotaDerecha, 108.0 + 0.18, 1e-9);
  EXPECT_EQ(s.talud, -1.0);  // the point lies below the edge
  EXPECT_EQ(CalcularSeccionEnPk(p, r.data(), 2, peraltes, 2, 150.0, LADO_DERECHO, 0.0, &s, texto),
            0);
  EXPECT_EQ(std::string(texto), M(9, 171));
  EXPECT_EQ(CalcularSeccionEnPk(p, r.data(), 2, peraltes, 1, 50.0, LADO_DERECHO, 0.0, &s, texto),
            0);
  EXPECT_EQ(std::string(texto), M(9, 172));
}

// The first drawing has a section from the parameters (also a negative axis elevation),
// and the elevation line shows "*" instead of a sentinel.
TEST_F(MovimientoTierras, SimpleSectionFirstDrawingAndElevationLine) {
  auto p = ParametrosReferencia(METODO_PERPENDICULAR);
  p.cotaEje = -20.0;
  RegSeccionSencillaCalculada s;
  SeccionSencillaInicial(p, &s);
  double o[5], z[5];
  VerticesDibujoSeccionSencilla(p, s, o, z);
  const double esperadoO[5] = {-12, -4, 0, 6, 18};
  const double esperadoZ[5] = {-17.08 - 8, -17.08, -17, -16.94, -16.94 - 12};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(o[i], esperadoO[i]) << i;
    EXPECT_NEAR(z[i], esperadoZ[i], 1e-9) << i;
  }
  char texto[TAM_TEXTO_TRANSVERSAL];
  FormatearCotaSeccionSencilla(texto, 12.3456, -0.25, METODO_ARRANQUE_TALUD);
  char esperado[TAM_TEXTO_TRANSVERSAL];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(2, 9, 173), 12.3456, -0.25);
  EXPECT_EQ(std::string(texto), std::string(esperado) + M(9, 174));
  FormatearCotaSeccionSencilla(texto, 12.3456, DESNIVEL_NULO, METODO_PERPENDICULAR);
  EXPECT_EQ(std::string(texto), M(9, 221) + " 12.346    " + M(9, 47) + " *" + M(9, 175));
}

// A catalogue whose elevation text asks for other values than the line passes is not
// used as the format: the line keeps both values, as the program's own text gives them.
TEST_F(MovimientoTierras, AnElevationTextThatIsNoFormatOfItsValuesIsNotUsed) {
  const std::string carpeta = g_CarpetaMensajes;
  std::string catalogo = ReadDeviceFile(carpeta + "EST.MSG");
  const std::string viejo = "9,173,\"Z %0.3lf  dZ %0.3lf\"";
  const size_t i = catalogo.find(viejo);
  ASSERT_NE(i, std::string::npos);
  char texto[TAM_TEXTO_TRANSVERSAL] = "";
  for (const char* nuevo : {"9,173,\"Z %0.3lf\"", "9,173,\"Z %s\""}) {
    SCOPED_TRACE(nuevo);
    std::string cambiado = catalogo;
    cambiado.replace(i, viejo.size(), nuevo);
    WriteDeviceFile("\\catalogo\\EST.MSG", cambiado);
    std::strcpy(g_CarpetaMensajes, "\\catalogo\\");
    ASSERT_EQ(CargarFicheroMensajes(2, "EST.MSG"), 1);
    FormatearCotaSeccionSencilla(texto, 12.3456, -0.25, METODO_ARRANQUE_TALUD);
    const std::string cola = M(9, 174);
    std::strcpy(g_CarpetaMensajes, carpeta.c_str());
    ASSERT_EQ(CargarFicheroMensajes(2, "EST.MSG"), 1);
    EXPECT_EQ(std::string(texto), "Z 12.346  dZ -0.250" + cola);
  }
}

TEST_F(MovimientoTierras, PointOnSectionHeightStatusMatchesTheReference) {
  const auto filas = Referencias("COTASEC");
  ASSERT_EQ(filas.size(), 6u);
  for (const auto& f : filas) {
    SCOPED_TRACE(f[0] + " " + f[1]);
    const double zm = Real(f[0]);
    char texto[TAM_TEXTO_TRANSVERSAL];
    int dentro = -1;
    FormatearCotaSeccion(texto, zm, Real(f[1]), TOLERANCIA_COTA_SECCION, &dentro);
    const int clase = std::atoi(f[2].c_str());
    const std::string estado =
        clase == 0 ? " Z Sit" : M(9, clase == 1 ? 122 : 123) + Texto(" %0.3lf", Real(f[3]));
    EXPECT_EQ(std::string(texto), M(9, 221) + Texto(" %0.3lf", zm) + "    " + estado);
    EXPECT_EQ(dentro, clase == 0 ? 1 : 0);
  }
  char texto[TAM_TEXTO_TRANSVERSAL];
  int dentro = -1;
  FormatearCotaSeccion(texto, 4.5, COTA_SECCION_NULA, TOLERANCIA_COTA_SECCION, &dentro);
  EXPECT_EQ(std::string(texto), M(9, 221) + " 4.500    " + M(9, 47) + " *");
  EXPECT_EQ(dentro, 0);
}

RegDefinicionSeccionSencilla DefinicionReferencia() {
  RegDefinicionSeccionSencilla d;
  d.cotaEje = 100.0;
  d.incremento = 0.25;
  d.peralteIzquierdo = -2.0;
  d.peralteDerecho = -2.0;
  d.anchoIzquierdo = 4.0;
  d.anchoDerecho = 6.0;
  d.taludIzquierdo = -1.5;
  d.taludDerecho = 1.0;
  d.pkInicial = 0.0;
  d.pkFinal = 100.0;
  d.intervalo = 20.0;
  return d;
}

TEST_F(MovimientoTierras, GeneratorFileIsByteExact) {
  CConjuntoTransversales s;
  EXPECT_EQ(GenerarSeccionSencilla(&s, DefinicionReferencia(), nullptr, 0, nullptr, 0), 6);
  WriteDeviceFile("\\obra\\x.txt", "");
  ASSERT_EQ(s.Grabar("\\obra\\sencilla.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\sencilla.tra"), LeerFixture("seccion_sencilla_ref.tra"));
}

// Start = end gives one section; a fine interval reaches the end exactly; a start beyond
// the end, a too small interval or a count beyond the bound are refused with nothing made.
TEST_F(MovimientoTierras, GeneratorChainages) {
  auto d = DefinicionReferencia();
  CConjuntoTransversales s;
  d.pkInicial = d.pkFinal = 37.5;
  EXPECT_EQ(GenerarSeccionSencilla(&s, d, nullptr, 0, nullptr, 0), 1);
  EXPECT_EQ(s.vertices.ObtenerNumElementos(), 5);

  d.pkInicial = 1000.0;
  d.pkFinal = 1000.3;
  d.intervalo = 0.001;
  EXPECT_EQ(GenerarSeccionSencilla(&s, d, nullptr, 0, nullptr, 0), 301);
  EXPECT_NEAR(s.vertices.ObtenerUltimoElemento()->pk, 1000.3, 1e-9);
  d.intervalo = 0.1;  // 0.1 summed thrice is 0.30000000000000004 beyond 1000.0
  EXPECT_EQ(GenerarSeccionSencilla(&s, d, nullptr, 0, nullptr, 0), 4);

  struct Caso {
    double inicio, fin, intervalo;
  } refusadas[] = {{100, 0, 20}, {0, 100, 0.0}, {0, 100, 0.0009}, {0, 1000, 0.001}};
  for (const auto& c : refusadas) {
    d.pkInicial = c.inicio;
    d.pkFinal = c.fin;
    d.intervalo = c.intervalo;
    EXPECT_EQ(GenerarSeccionSencilla(&s, d, nullptr, 0, nullptr, 0), -1)
        << c.inicio << " " << c.intervalo;
    EXPECT_EQ(s.vertices.ObtenerNumElementos(), 0);
  }
}

// A slope entered as +0.001 rises ("99"); with the automatic elevation the chainages the
// grade does not cover are skipped, and without a vertical alignment the axis is the
// increment alone.
TEST_F(MovimientoTierras, GeneratorWithTheProjectTables) {
  auto d = DefinicionReferencia();
  d.cotaAutomatica = 1;
  d.cotaEje = 0.0;
  d.pkFinal = 160.0;
  d.intervalo = 40.0;
  d.taludDerecho = 0.001;
  const auto r = Rasante();
  CConjuntoTransversales s;
  EXPECT_EQ(GenerarSeccionSencilla(&s, d, r.data(), 2, nullptr, 0), 3);
  EXPECT_EQ(s.vertices.ObtenerUltimoElemento()->pk, 80.0);
  EXPECT_NEAR(s.vertices.ObtenerElemento(5 + 2)->cota, 104.25, 1e-9);
  EXPECT_STREQ(s.vertices.ObtenerElemento(4)->codigo, "99");
  EXPECT_NEAR(s.vertices.ObtenerElemento(4)->cota, 100.25 - 0.12 + 3000.0, 1e-6);
  EXPECT_EQ(GenerarSeccionSencilla(&s, d, nullptr, 0, nullptr, 0), 5);
  EXPECT_NEAR(s.vertices.ObtenerElemento(2)->cota, 0.25, 1e-9);
}

}  // namespace
