// Survey computations in gons: angles, azimuths, radiated points, stake-out, points
// along lines, the station functions and the pole heights file. The radiated-point
// and stake-out values come from tests/fixtures/calculos_topograficos_ref.py, which
// states the formulas from first principles.
#include "core/CalculosTopograficos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

constexpr double PI = std::numbers::pi;

RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

// The three settings the reduction obeys, in the program's configuration record.
void FijarOpciones(int esfericidad, int nivelMar, int conPrisma) {
  RegConfiguracion c = g_Configuracion.Copia();
  c.correccionEsfericidad = esfericidad;
  c.reduccionNivelMar = nivelMar;
  c.conPrisma = conPrisma;
  g_Configuracion.Fijar(c);
}

// Leaves the settings and station globals as a fresh start has them.
void ReiniciarGlobales() {
  FijarOpciones(0, 0, 1);
  g_NombreEstacion[0] = '\0';
  g_CoordenadasEstacion = P(0, 0, 0);
  g_AlturaInstrumento = 0.0;
  g_AlturaPrisma = 0.0;
  g_CorreccionOrientacion = 0.0;
  g_FactorEscala = 1.0;
  g_ModoManual = 0;
  g_UnidadAngular = UNIDAD_GONS;
  FijarOperacionesEquipo(RegOperacionesEquipo{});
}

class Calculos : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    ReiniciarGlobales();
  }
  void TearDown() override {
    ReiniciarGlobales();
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    DeviceTest::TearDown();
  }
};

// ---------------------------------------------------------------------------
// Angles

TEST(NormalizarAngulo, BringsAnglesIntoOneTurn) {
  const struct {
    double entrada, esperado;
  } casos[] = {
      {-50, 350},
      {850, 50},
      {400, 0},
      {399.99996, 0},
      {399.9999, 399.9999},
      {0, 0},
      {-400, 0},
      {800, 0},
      {123.4567, 123.4567},
      {-1e-12, 0},
      {-0.0001, 399.9999},
      {4000000.5, 0.5},
      {-799.75, 0.25},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    int valido = -1;
    const double r = NormalizarAngulo(c.entrada, &valido);
    EXPECT_NEAR(r, c.esperado, 1e-9);
    EXPECT_EQ(valido, 1);
    EXPECT_FALSE(std::signbit(r));  // never -0
  }
}

// Adding or subtracting 400 one turn at a time never ends for a huge value (400 is
// below the spacing of doubles there) and never ends for a value that is not a number.
TEST(NormalizarAngulo, EndsForAnyInputAndRefusesNonFiniteValues) {
  for (double a : {1e300, -1e300, 1e17, -3.5e20, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(a);
    int valido = 0;
    const double r = NormalizarAngulo(a, &valido);
    EXPECT_EQ(valido, 1);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 400.0);
  }
  for (double a :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(a);
    int valido = 1;
    EXPECT_EQ(NormalizarAngulo(a, &valido), 0.0);
    EXPECT_EQ(valido, 0);
    EXPECT_EQ(NormalizarAngulo(a), 0.0);  // the flag is optional
  }
}

// The short way round between two directions: both ends of the half-open range, many
// turns either way, and the pair either side of 0/400 that a plain difference gets wrong.
TEST(DiferenciaAngularReducida, GivesTheShortTurnInTheHalfOpenRange) {
  const struct {
    double entrada, esperado;
  } casos[] = {
      {0, 0},        {200, 200},          {-200, 200},        {200.0001, -199.9999},
      {-199.5, -199.5}, {399.999, -0.001}, {-399.999, 0.001}, {250, -150},
      {1000, 200},   {-1000, 200},        {4000.25, 0.25},    {10.5 - 390.25, 20.25},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    const double d = DiferenciaAngularReducida(c.entrada);
    EXPECT_NEAR(d, c.esperado, 1e-9);
    EXPECT_GT(d, -200.0);
    EXPECT_LE(d, 200.0);
  }
}

TEST(CalcularAzimut, QuadrantsAxesAndTolerances) {
  const struct {
    double dx, dy, esperado;
  } casos[] = {
      {10, 0, 100},
      {0, -10, 200},
      {-10, 0, 300},
      {0, 10, 0},
      {0.00005, 0.00005, 0},
      {10, 10, 50},
      {10, -10, 150},
      {-10, -10, 250},
      {-10, 10, 350},
      {10, 0.00005, 100},
      {-10, -0.00009, 300},
      // Just west of north: stays below 400 until it rounds to 0.
      {-0.01, 1000, 399.99936338},
      {-0.0005, 1000, 0},
      // An east component of exactly 0.0001 on a southward line is still south-east.
      {0.0001, -10, 199.99936338},
      {-0.0001, -10, 200.00063662},
      {3, 4, 40.96655294},
      {3, -4, 159.03344706},
      {-3, -4, 240.96655294},
      {-3, 4, 359.03344706},
  };
  const RegPunto3D origen = P(1000, 2000, 55);
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy);
    EXPECT_NEAR(CalcularAzimut(origen, P(1000 + c.dx, 2000 + c.dy, -7)), c.esperado, 1e-7);
  }
}

TEST(Signo, DeadBandOfATenthOfAMillimetre) {
  const struct {
    double x;
    int signo, noNegativo;
  } casos[] = {{0.00011, 1, 1}, {0.0001, 0, 1},     {0.0, 0, 1},  {-0.00005, 0, 0},
               {-0.0001, 0, 0}, {-0.00011, -1, -1}, {-5, -1, -1}, {7, 1, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Signo(c.x), c.signo);
    EXPECT_EQ(SignoNoNegativo(c.x), c.noNegativo);
  }
}

TEST(NormalizarRadianes, TakesOneStepOnly) {
  EXPECT_NEAR(NormalizarRadianes(-0.1), 2 * PI - 0.1, 1e-15);
  EXPECT_NEAR(NormalizarRadianes(7.0), 7.0 - 2 * PI, 1e-15);
  EXPECT_NEAR(NormalizarRadianes(20.0), 20.0 - 2 * PI, 1e-15);  // still out of range
  EXPECT_EQ(NormalizarRadianes(2 * PI), 2 * PI);
  EXPECT_NEAR(AzimutAAnguloTrigonometrico(0), PI / 2, 1e-15);
  EXPECT_NEAR(AzimutAAnguloTrigonometrico(100), 0, 1e-15);
  EXPECT_NEAR(AzimutAAnguloTrigonometrico(200), 3 * PI / 2, 1e-15);
  EXPECT_NEAR(AzimutAAnguloTrigonometrico(300), PI, 1e-15);
  EXPECT_NEAR(AzimutAAnguloTrigonometrico(50), PI / 4, 1e-15);
}

TEST(DistanciaPerpendicular, SineOfTheAngleDifference) {
  EXPECT_NEAR(DistanciaPerpendicular(10, 100, 0), 10, 1e-12);
  EXPECT_NEAR(DistanciaPerpendicular(10, 50, 350), 10, 1e-12);  // 300 apart: sin is -1
  EXPECT_NEAR(DistanciaPerpendicular(-10, 0, 50), 10 * std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(DistanciaPerpendicular(10, 200, 0), 0, 1e-12);
}

// ---------------------------------------------------------------------------
// Points along a line

TEST(PuntosSobreRecta, AlongAndBesideALine) {
  const RegPunto3D a = P(0, 0, 0), b = P(0, 10, 10);
  RegPunto3D r;
  PuntoDesplazadoRecta(a, b, 5, 2, &r);
  EXPECT_NEAR(r.X, 2, 1e-12);
  EXPECT_NEAR(r.Y, 5, 1e-12);
  EXPECT_NEAR(r.Z, 5, 1e-12);
  PuntoDesplazadoRecta(a, b, 5, -2, &r);
  EXPECT_NEAR(r.X, -2, 1e-12);
  EXPECT_NEAR(r.Y, 5, 1e-12);
  EXPECT_NEAR(r.Z, 5, 1e-12);
  // An offset inside the dead band moves along the line.
  PuntoDesplazadoRecta(a, b, 5, -0.00008, &r);
  EXPECT_NEAR(r.X, 0, 1e-12);
  EXPECT_NEAR(r.Y, 5.00008, 1e-12);
  // Beyond the end and behind the start the line goes on, and so does the grade.
  PuntoSobreRecta(a, b, 15, &r);
  EXPECT_NEAR(r.Y, 15, 1e-12);
  EXPECT_NEAR(r.Z, 15, 1e-12);
  PuntoSobreRecta(a, b, -3, &r);
  EXPECT_NEAR(r.Y, -3, 1e-12);
  EXPECT_NEAR(r.Z, -3, 1e-12);
  // A south-west line: right of the direction is north-west.
  const RegPunto3D c = P(10, 10, 100), d = P(4, 2, 90);  // 10 m long, azimuth 240.97
  PuntoDesplazadoRecta(c, d, 5, 1, &r);
  EXPECT_NEAR(r.X, 7 - 0.8, 1e-12);
  EXPECT_NEAR(r.Y, 6 + 0.6, 1e-12);
  EXPECT_NEAR(r.Z, 95, 1e-12);
  // A line of no length: azimuth 0 and the mean height.
  PuntoSobreRecta(P(1, 1, 10), P(1, 1, 20), 2, &r);
  EXPECT_NEAR(r.X, 1, 1e-12);
  EXPECT_NEAR(r.Y, 3, 1e-12);
  EXPECT_NEAR(r.Z, 15, 1e-12);
}

// ---------------------------------------------------------------------------
// Reduction of observations

TEST(Reduccion, HeightDifferenceOnBothFaces) {
  EXPECT_NEAR(CalcularDesnivel(100, 100), -100 * std::tan(0.000001 * PI / 200), 1e-12);
  EXPECT_NEAR(CalcularDesnivel(100, 100), -0.0000016, 1e-7);
  EXPECT_NEAR(CalcularDesnivel(100, 300), 0.0000016, 1e-7);
  EXPECT_NEAR(CalcularDesnivel(100, 50), 100, 1e-9);
  EXPECT_NEAR(CalcularDesnivel(100, 350), 100, 1e-9);
  EXPECT_NEAR(CalcularDesnivel(100, 150), -100, 1e-9);
  EXPECT_NEAR(CalcularDesnivel(100, 250), -100, 1e-9);
}

TEST(Reduccion, CurvatureAndRefraction) {
  EXPECT_NEAR(CorreccionCurvaturaRefraccion(1000, 100), 0.42 * 1e6 / 6370000, 1e-12);
  EXPECT_NEAR(CorreccionCurvaturaRefraccion(1000, 300), 0.42 * 1e6 / 6370000, 1e-12);
  EXPECT_NEAR(CorreccionCurvaturaRefraccion(1000, 50), 0.42 * 0.5e6 / 6370000, 1e-12);
  EXPECT_EQ(CorreccionCurvaturaRefraccion(0, 80), 0.0);
}

TEST(Reduccion, SeaLevelOnlyWithTheOptionAndAFactorOtherThanOne) {
  ReiniciarGlobales();
  EXPECT_EQ(CorreccionNivelMar(700, 0, 1000, 0.9996), 0.0);
  FijarOpciones(0, 1, 1);
  EXPECT_EQ(CorreccionNivelMar(700, 0, 1000, 1.0), 0.0);
  const double r = 6370000.0;
  EXPECT_NEAR(CorreccionNivelMar(700, 0, 1000, 0.9996),
              -1000 * 700 / r + 1000 * 700.0 * 700 / (r * r), 1e-12);
  EXPECT_NEAR(CorreccionNivelMar(700, 0, 1000, 0.9996), -0.10988, 1e-5);
  // The mean height of the line counts half the height difference.
  EXPECT_NEAR(CorreccionNivelMar(650, 100, 1000, 0.9996), CorreccionNivelMar(700, 0, 1000, 0.9996),
              1e-12);
  ReiniciarGlobales();
}

TEST(Radiacion, WorkedExampleWithAndWithoutPrism) {
  ReiniciarGlobales();
  RegPunto3D r;
  EXPECT_EQ(CalcularPuntoRadiado(&r, 100, 50, 100, P(1000, 2000, 100), 1.5, 1.5, 0, 1), 1);
  EXPECT_NEAR(r.X, 1070.711, 0.0005);
  EXPECT_NEAR(r.Y, 2070.711, 0.0005);
  EXPECT_NEAR(r.Z, 100.0, 1e-5);
  FijarOpciones(0, 0, 0);
  EXPECT_EQ(CalcularPuntoRadiado(&r, 100, 50, 100, P(1000, 2000, 100), 1.5, 1.5, 0, 1), 1);
  EXPECT_NEAR(r.Z, 101.5, 1e-5);
  ReiniciarGlobales();
}

// A reading either gives its point (face 2 as the same sight in face 1) or is refused with
// its reason and leaves the result as it was. Station (1000, 2000, 100), instrument and
// target height 1.5: D 12.345 at Hz 100, V 95 is 12.345 m east and 12.345 tan(5 gon) =
// 0.97157 m up; Hz 300, V 305 is the same sight in face 2.
TEST(RadiacionLectura, FaceTwoIsFaceOneAndNoPointComesFromWhatGivesNone) {
  ReiniciarGlobales();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nombre;
    double d, hz, v;
    int resultado;
    double x = 0, y = 0, z = 0;
  } casos[] = {
      {"face 1", 12.345, 100, 95, RADIACION_CORRECTA, 1012.345, 2000, 100.97157257075},
      {"face 2", 12.345, 300, 305, RADIACION_CORRECTA, 1012.345, 2000, 100.97157257075},
      {"face 2 across north", 10, 200, 300, RADIACION_CORRECTA, 1000, 2010, 100},
      {"angles only", 0, 100, 95, RADIACION_SIN_DISTANCIA},
      {"angles only straight up", 0, 100, 0, RADIACION_SIN_DISTANCIA},
      {"typed -10", -10, 100, 95, RADIACION_SIN_DISTANCIA},
      {"straight up", 10, 100, 0, RADIACION_VISUAL_VERTICAL},
      {"straight down", 10, 100, 200, RADIACION_VISUAL_VERTICAL},
      {"straight up, a turn on", 10, 100, 400, RADIACION_VISUAL_VERTICAL},
      {"within a field-book unit of 200", 10, 100, 199.99991, RADIACION_VISUAL_VERTICAL},
      {"within a field-book unit of 0", 10, 100, 0.00009, RADIACION_VISUAL_VERTICAL},
      // 10 / tan(0.0001 gon) = 10 / 1.5707963e-6: far, but a height.
      {"a field-book unit off the zenith", 10, 0, 0.0001, RADIACION_CORRECTA, 1000, 2010,
       100 + 10 / std::tan(0.0001 * PI / 200)},
      {"distance no number", nan, 100, 95, RADIACION_NO_NUMERICA},
      {"Hz infinite", 10, inf, 95, RADIACION_NO_NUMERICA},
      {"V no number", 10, 100, nan, RADIACION_NO_NUMERICA},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegPunto3D r{-1, -2, -3};
    EXPECT_EQ(RadiarLectura(&r, c.d, c.hz, c.v, P(1000, 2000, 100), 1.5, 1.5, 0, 1), c.resultado);
    // The height difference alone takes no Hz.
    double dh = -7;
    if (std::isfinite(c.hz)) {
      EXPECT_EQ(DesnivelLectura(c.d, c.v, &dh), c.resultado);
    }
    if (c.resultado == RADIACION_CORRECTA) {
      const double tolerancia = 1e-6 * std::max(1.0, std::fabs(c.z));
      EXPECT_NEAR(r.X, c.x, 1e-9);
      EXPECT_NEAR(r.Y, c.y, 1e-9);
      EXPECT_NEAR(r.Z, c.z, tolerancia);
      EXPECT_NEAR(dh, c.z - 100, tolerancia);
    } else {
      if (std::isfinite(c.hz)) {
        EXPECT_EQ(dh, -7);
      }
      EXPECT_EQ(r.X, -1);
      EXPECT_EQ(r.Y, -2);
      EXPECT_EQ(r.Z, -3);
    }
  }
  ReiniciarGlobales();
}

// Every reason has its own catalogue text; a point has none.
TEST_F(Calculos, EachReasonWithoutAPointHasItsMessage) {
  std::vector<std::string> textos;
  for (int r : {RADIACION_SIN_DISTANCIA, RADIACION_VISUAL_VERTICAL, RADIACION_NO_NUMERICA}) {
    int f = -1, g = -1, i = -1;
    ASSERT_EQ(MensajeRadiacion(r, &f, &g, &i), 1) << r;
    const std::string texto = ObtenerMensaje(f, g, i);
    EXPECT_FALSE(texto.empty()) << r;
    EXPECT_EQ(texto.find("sin uso"), std::string::npos) << texto;
    for (const std::string& otro : textos) EXPECT_NE(texto, otro);
    textos.push_back(texto);
  }
  int f = 0, g = 0, i = 0;
  EXPECT_EQ(MensajeRadiacion(RADIACION_CORRECTA, &f, &g, &i), 0);
}

// One line of the reference table.
struct Referencia {
  char tipo = 0;
  std::vector<double> v;
};

std::vector<Referencia> LeerReferencias() {
  std::vector<Referencia> filas;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/calculos_topograficos_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream in(linea);
    Referencia fila;
    in >> fila.tipo;
    double x;
    while (in >> x) fila.v.push_back(x);
    filas.push_back(fila);
  }
  return filas;
}

TEST(Radiacion, MatchesTheReferenceTable) {
  int radiados = 0;
  for (const Referencia& f : LeerReferencias()) {
    if (f.tipo != 'R') continue;
    ASSERT_EQ(f.v.size(), 16u);
    const double* v = f.v.data();
    SCOPED_TRACE(::testing::Message() << "D " << v[3] << " Hz " << v[4] << " V " << v[5] << " c "
                                      << v[8] << " k " << v[9]);
    FijarOpciones(static_cast<int>(v[10]), static_cast<int>(v[11]), static_cast<int>(v[12]));
    RegPunto3D r;
    CalcularPuntoRadiado(&r, v[3], v[4], v[5], P(v[0], v[1], v[2]), v[6], v[7], v[8], v[9]);
    EXPECT_NEAR(r.X, v[13], 1e-6);
    EXPECT_NEAR(r.Y, v[14], 1e-6);
    EXPECT_NEAR(r.Z, v[15], 1e-6);
    ++radiados;
  }
  EXPECT_EQ(radiados, 39);  // every row of the table was read
  ReiniciarGlobales();
}

TEST(Replanteo, MatchesTheReferenceTable) {
  int casos = 0;
  for (const Referencia& f : LeerReferencias()) {
    if (f.tipo != 'S') continue;
    ASSERT_EQ(f.v.size(), 12u);
    const double* v = f.v.data();
    SCOPED_TRACE(::testing::Message() << "c " << v[4] << " k " << v[5] << " target " << v[6] << " "
                                      << v[7] << " " << v[8]);
    g_AlturaInstrumento = v[3];
    g_CorreccionOrientacion = v[4];
    double distancia, hz, cenital;
    CalcularReplanteo(&distancia, &hz, &cenital, P(v[6], v[7], v[8]), P(v[0], v[1], v[2]), v[5]);
    EXPECT_NEAR(distancia, v[9], 1e-6);
    EXPECT_NEAR(hz, v[10], 1e-7);
    EXPECT_NEAR(cenital, v[11], 1e-7);
    ++casos;
  }
  EXPECT_EQ(casos, 66);
  ReiniciarGlobales();
}

TEST(Replanteo, LevelTargetIsAtZenith100) {
  ReiniciarGlobales();
  g_AlturaInstrumento = 1.5;
  double distancia, hz, cenital;
  CalcularReplanteo(&distancia, &hz, &cenital, P(10, 20, 51.5), P(0, 0, 50), 1.0);
  EXPECT_EQ(cenital, 100.0);
  ReiniciarGlobales();
}

// The set-up stores correction = azimuth - circle reading. Backsight at azimuth 50
// read at 20: correction 30. A design point at azimuth 80 must be turned to at reading
// 50; adding the correction would send the instrument to 110, twice the correction off.
TEST(Replanteo, TheReadingToTurnToIsTheAzimuthLessTheCorrection) {
  ReiniciarGlobales();
  const RegPunto3D estacion = P(500, 500, 10);
  const double az = 80.0 * PI / 200;
  const RegPunto3D diseno = P(500 + 40 * std::sin(az), 500 + 40 * std::cos(az), 12);
  g_CorreccionOrientacion = 30.0;
  g_AlturaInstrumento = 1.6;
  double distancia, hz, cenital;
  CalcularReplanteo(&distancia, &hz, &cenital, diseno, estacion, 1.0);
  EXPECT_NEAR(hz, 50.0, 1e-9);
  double lectura, plana;
  CalcularAzimutDistancia(&lectura, &plana, estacion, diseno, 1.0, g_CorreccionOrientacion);
  EXPECT_NEAR(lectura, 50.0, 1e-9);
  EXPECT_NEAR(plana, 40.0, 1e-9);
  CalcularAzimutDistancia(&lectura, &plana, estacion, diseno, 0.9996, 0.0);
  EXPECT_NEAR(lectura, 80.0, 1e-9);  // no correction: the azimuth itself
  EXPECT_NEAR(plana, 40.0 / 0.9996, 1e-9);
  // A correction larger than the azimuth wraps through 400.
  g_CorreccionOrientacion = 95.0;
  CalcularReplanteo(&distancia, &hz, &cenital, diseno, estacion, 1.0);
  EXPECT_NEAR(hz, 385.0, 1e-9);

  // Measuring the design point at the reading and zenith angle given gives it back.
  for (double c : {0.0, 30.0, 95.0, 371.25}) {
    SCOPED_TRACE(c);
    g_CorreccionOrientacion = c;
    CalcularReplanteo(&distancia, &hz, &cenital, diseno, estacion, 1.0);
    RegPunto3D medido;
    CalcularPuntoRadiado(&medido, distancia, hz, cenital, estacion, g_AlturaInstrumento, 0.0, c,
                         1.0);
    EXPECT_NEAR(medido.X, diseno.X, 1e-9);
    EXPECT_NEAR(medido.Y, diseno.Y, 1e-9);
    EXPECT_NEAR(medido.Z, diseno.Z, 1e-9);
  }
  ReiniciarGlobales();
}

TEST_F(Calculos, IntersectingTwoDirections) {
  double r = 0;
  // North from the origin; east (0 + 100) through (10, 5): they meet at (0, 5).
  EXPECT_EQ(IntersectarDirecciones(P(0, 0), 0, 1, P(10, 5), 0, 1.5, &r), 1);
  EXPECT_NEAR(r, 3.5, 1e-9);
  // 100 - 100 = 0: north through (10, 5) never meets north through the origin.
  r = -1;
  EXPECT_EQ(IntersectarDirecciones(P(0, 0), 0, 0, P(10, 5), 100, 0, &r), 0);
  EXPECT_EQ(r, -1);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, ObtenerMensaje(2, 8, 95));
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONERROR);
  // az2 - 100 = 250: the line through (10, 0) towards the south-west meets north at y -10.
  EXPECT_EQ(IntersectarDirecciones(P(0, 0), 0, 0, P(10, 0), 350, 0, &r), 1);
  EXPECT_NEAR(r, 10, 1e-9);
}

// ---------------------------------------------------------------------------
// The station and the instrument

struct EquipoSimulado {
  static inline int remoto = 0;
  static inline double lectura = 0;  // the circle reading read back
  static inline int lee = 1;
  static inline std::vector<std::string> llamadas;
  static int SoportaRC2() { return remoto; }
  static int EnviarAltura(double) {
    llamadas.push_back("altura");
    return 1;
  }
  static int Orientar(double hz) {
    llamadas.push_back("orientar " + std::to_string(hz));
    return 1;
  }
  static int LeerAngulos(double* hz, double* v) {
    llamadas.push_back("leer");
    *hz = lectura;
    *v = 100;
    return lee;
  }
  static void Instalar() {
    RegOperacionesEquipo op;
    op.soportaRC2 = &SoportaRC2;
    op.enviarAlturaAparato = &EnviarAltura;
    op.orientarEquipo = &Orientar;
    op.leerAngulosEquipo = &LeerAngulos;
    FijarOperacionesEquipo(op);
    llamadas.clear();
  }
};

TEST_F(Calculos, StationState) {
  EXPECT_EQ(HayEstacion(), 0);
  std::strcpy(g_NombreEstacion, "E1");
  EXPECT_EQ(HayEstacion(), 1);
  EXPECT_EQ(PuedeLeerAparato(), 1);  // no remote control registered, readings measured
  g_ModoManual = 1;
  EXPECT_EQ(ModoManualActivo(), 1);
  EXPECT_EQ(PuedeLeerAparato(), 0);
  g_ModoManual = 0;
  EquipoSimulado::remoto = 1;
  EquipoSimulado::Instalar();
  EXPECT_EQ(PuedeLeerAparato(), 0);
  EquipoSimulado::remoto = 0;
  EXPECT_EQ(PuedeLeerAparato(), 1);
}

// Forgetting the station leaves no part of the old set-up behind, and a scale factor
// that keeps radiated points where they belong.
TEST_F(Calculos, ReiniciarEstacionForgetsTheWholeSetUp) {
  std::strcpy(g_NombreEstacion, "E1");
  std::strcpy(g_NombreReferencia, "B7");
  g_CorreccionOrientacion = 12.5;
  g_AlturaInstrumento = 1.55;
  g_AlturaPrisma = 1.8;
  g_CoordenadasEstacion = {500000, 4500000, 650};
  g_FactorEscala = 0.9996;
  g_EstacionEstablecida = 1;
  g_EstacionNueva = 1;
  std::strcpy(g_NombreEstacionLecturas, "E1");
  EXPECT_EQ(ReiniciarEstacion(), 0);
  EXPECT_EQ(HayEstacion(), 0);
  EXPECT_STREQ(g_NombreReferencia, "");
  EXPECT_EQ(g_CorreccionOrientacion, 0);
  EXPECT_EQ(g_AlturaInstrumento, 0);
  EXPECT_EQ(g_AlturaPrisma, 0);
  EXPECT_EQ(g_CoordenadasEstacion.X, 0);
  EXPECT_EQ(g_CoordenadasEstacion.Y, 0);
  EXPECT_EQ(g_CoordenadasEstacion.Z, 0);
  EXPECT_EQ(g_EstacionEstablecida, 0);
  EXPECT_EQ(g_EstacionNueva, 0);
  EXPECT_STREQ(g_NombreEstacionLecturas, "E1");  // the data-collection copy stays
  // A point radiated 10 m north from the reset station lies 10 m away, not on it.
  RegPunto3D punto{};
  CalcularPuntoRadiado(&punto, 10, 0, 100, g_CoordenadasEstacion, 0, 0, 0, g_FactorEscala);
  EXPECT_NEAR(punto.Y, 10, 1e-9);
  g_NombreEstacionLecturas[0] = '\0';
}

TEST_F(Calculos, OrientingReportsACircleThatDidNotTake) {
  // The instrument reads back 1 gon less than it was set to: shown in the display unit
  // (1 gon = 0.9 deg = 0 deg 54').
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  EquipoSimulado::remoto = 0;
  EquipoSimulado::lee = 1;
  EquipoSimulado::lectura = 99.0;
  EquipoSimulado::Instalar();
  double diferencia = -1;
  EXPECT_EQ(OrientarAparatoYComprobar(&diferencia, 1.65, 100.0), 1);
  EXPECT_NEAR(diferencia, 1.0, 1e-9);
  EXPECT_EQ(EquipoSimulado::llamadas,
            (std::vector<std::string>{"altura", "orientar 100.000000", "leer"}));
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string(ObtenerMensaje(2, 9, 32)) + "0.5400");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION);

  // Read back 0.0008 gon off on the other side of zero: within the check, no box.
  EquipoSimulado::lectura = 399.9995;
  EquipoSimulado::Instalar();
  EXPECT_EQ(OrientarAparatoYComprobar(&diferencia, 1.65, 0.0003), 1);
  EXPECT_EQ(diferencia, 0.0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Calculos, OrientingInRemoteControlModeOnlySetsTheCircle) {
  EquipoSimulado::remoto = 1;
  EquipoSimulado::lectura = 50.0;
  EquipoSimulado::Instalar();
  double diferencia = -1;
  EXPECT_EQ(OrientarAparatoYComprobar(&diferencia, 1.65, 250.0), 1);
  EXPECT_EQ(diferencia, 0.0);
  EXPECT_EQ(EquipoSimulado::llamadas, (std::vector<std::string>{"orientar 250.000000"}));
  EXPECT_TRUE(TakeBoxes().empty());
  EquipoSimulado::remoto = 0;
}

TEST_F(Calculos, StationLineFromTheCatalogue) {
  std::strcpy(g_NombreEstacion, "BASE7");
  g_AlturaInstrumento = 1.5;
  g_AlturaPrisma = 2.125;
  char texto[256];
  char esperado[256];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(2, 10, 9), "BASE7", 1.5, 2.125);
  EXPECT_STREQ(TextoDatosEstacion(texto, sizeof texto), esperado);
  EXPECT_NE(std::strstr(texto, "BASE7"), nullptr);
  EXPECT_NE(std::strstr(texto, "2.125"), nullptr);
}

// The catalogue is a file on the device: a text whose conversions do not match the
// three values is never handed to the formatter.
TEST_F(Calculos, StationLineRefusesACatalogueTextThatIsNotItsFormat) {
  std::strcpy(g_CarpetaMensajes, "\\msg\\");
  std::strcpy(g_NombreEstacion, "E2");
  g_AlturaInstrumento = 1.5;
  g_AlturaPrisma = 1.75;
  const char* malos[] = {"%s %n %lf",   "%d %lf %lf", "%s %lf",     "%s %lf %lf %s",
                         "%s %*lf %lf", "%s %Lf %lf", "%ls %lf %lf"};
  for (const char* malo : malos) {
    SCOPED_TRACE(malo);
    std::string est;
    for (int i = 1; i <= 8; ++i) est += "10," + std::to_string(i) + ",\"(sin uso)\"\r\n";
    est += std::string("10,9,\"") + malo + "\"\r\n";
    WriteDeviceFile("\\msg\\EST.MSG", est);
    LiberarFicheroMensajes(2);
    ASSERT_EQ(CargarFicheroMensajesPorIndice(2), 1);
    char texto[256];
    EXPECT_STREQ(TextoDatosEstacion(texto, sizeof texto), "E2 1.500 1.750");
  }
  // Flags, widths, precisions and a percent sign are a format all the same.
  WriteDeviceFile("\\msg\\EST.MSG",
                  "10,1,\"a\"\r\n10,2,\"a\"\r\n10,3,\"a\"\r\n10,4,\"a\"\r\n"
                  "10,5,\"a\"\r\n10,6,\"a\"\r\n10,7,\"a\"\r\n10,8,\"a\"\r\n"
                  "10,9,\"%-4s|%6.2lf|%+.1f 100%%\"\r\n");
  LiberarFicheroMensajes(2);
  ASSERT_EQ(CargarFicheroMensajesPorIndice(2), 1);
  char texto[256];
  EXPECT_STREQ(TextoDatosEstacion(texto, sizeof texto), "E2  |  1.50|+1.8 100%");
}

// ---------------------------------------------------------------------------
// Pole heights

class Jalon : public Calculos {
 protected:
  void SetUp() override {
    Calculos::SetUp();
    std::strcpy(guardada_, g_CarpetaPrograma);
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
  }
  void TearDown() override {
    std::strcpy(g_CarpetaPrograma, guardada_);
    Calculos::TearDown();
  }
  std::vector<double> Leer(int* resultado) {
    CVectorBloques<double> lista;
    lista.Anadir(9.0);  // heights are appended to what the list holds
    *resultado = LeerAlturasJalon(lista);
    std::vector<double> v;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) v.push_back(*lista.ObtenerElemento(i));
    return v;
  }
  char guardada_[TAM_RUTA];
};

TEST_F(Jalon, OneHeightALine) {
  const char* contenidos[] = {"1.5\n2.0\n2.5\n", "1.5\r\n2.0\r\n2.5", "1.5\n2\n  2.500 m\n"};
  for (const char* contenido : contenidos) {
    SCOPED_TRACE(contenido);
    WriteDeviceFile("\\prog\\jalon.dat", contenido);
    int resultado = 0;
    EXPECT_EQ(Leer(&resultado), (std::vector<double>{9.0, 1.5, 2.0, 2.5}));
    EXPECT_EQ(resultado, 1);
  }
  WriteDeviceFile("\\prog\\jalon.dat", "1.8\n\nx\n");  // empty and non-numeric lines give 0
  int resultado = 0;
  EXPECT_EQ(Leer(&resultado), (std::vector<double>{9.0, 1.8, 0.0, 0.0}));
}

TEST_F(Jalon, MissingOrEmptyFile) {
  CVectorBloques<double> lista;
  EXPECT_EQ(LeerAlturasJalon(lista), 0);
  WriteDeviceFile("\\prog\\jalon.dat", "");
  EXPECT_EQ(LeerAlturasJalon(lista), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
