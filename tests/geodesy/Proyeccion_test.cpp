#include "geodesy/Proyeccion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "tests/support/build_paths.h"

namespace {

constexpr double kPi = 3.141592653589793238;

// One line of referencia_proyeccion.txt (GeographicLib's exact projection).
struct Referencia {
  int esferoide, huso;
  double k0, lon0, lat0, fe, fn, lat, lon, x, y, gamma, k;
};

std::vector<Referencia> LeerReferencias() {
  std::vector<Referencia> tabla;
  const std::string ruta =
      std::string(testsupport::FixturesDir()) + "/geodesy/referencia_proyeccion.txt";
  FILE* f = std::fopen(ruta.c_str(), "r");
  if (f == nullptr) return tabla;
  platform::LineReader lector(f);
  std::string linea;
  while (lector.ReadLine(&linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream campos(linea);
    Referencia r;
    campos >> r.esferoide >> r.huso >> r.k0 >> r.lon0 >> r.lat0 >> r.fe >> r.fn >> r.lat >> r.lon >>
        r.x >> r.y >> r.gamma >> r.k;
    if (campos) tabla.push_back(r);
  }
  std::fclose(f);
  return tabla;
}

// Packed degrees-minutes-seconds of a whole or half degree value.
double Empaquetar(double grados) {
  const double signo = grados < 0 ? -1.0 : 1.0;
  const double g = std::abs(grados);
  const double d = std::trunc(g);
  const double m = std::trunc((g - d) * 60.0 + 1e-9);
  return signo * (d * 1000000.0 + m * 1000.0);
}

// Forward and inverse of one reference point through the system's entry
// points (UTM) or the dispatcher (general TM).
struct Resultado {
  int ok;
  double x, y, k, conv;  // forward
  int okInv;
  double lon, lat, kInv, convInv;  // inverse of the reference x, y
};

Resultado Convertir(const Referencia& r) {
  Resultado s{};
  if (r.huso != 0) {
    // The southern table uses the negative zone (false northing 10,000 km).
    s.ok = ConvertirGeograficasAUtm(r.lon, r.lat, r.huso, r.esferoide, &s.x, &s.y, &s.k, &s.conv);
    s.okInv = ConvertirUtmAGeograficas(r.x, r.y, r.huso, r.esferoide, &s.lon, &s.lat, &s.kInv,
                                       &s.convInv);
    return s;
  }
  double p[NUM_PARAMETROS_PROYECCION] = {};
  p[2] = r.k0;
  p[4] = Empaquetar(r.lon0);
  p[5] = Empaquetar(r.lat0);
  p[6] = r.fe;
  p[7] = r.fn;
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  int error = -1;
  const double geo[2] = {r.lon, r.lat};
  double xy[2];
  s.ok = TransformarCoordenadas(geo, PROYECCION_GEOGRAFICA, 0, ceros, UNIDAD_GRADOS, r.esferoide,
                                xy, PROYECCION_TM, 0, p, UNIDAD_METROS, &error, &s.k, &s.conv);
  s.x = xy[0];
  s.y = xy[1];
  const double grid[2] = {r.x, r.y};
  double ll[2];
  s.okInv = TransformarCoordenadas(grid, PROYECCION_TM, 0, p, UNIDAD_METROS, r.esferoide, ll,
                                   PROYECCION_GEOGRAFICA, 0, ceros, UNIDAD_GRADOS, &error, &s.kInv,
                                   &s.convInv);
  s.lon = ll[0];
  s.lat = ll[1];
  return s;
}

double DiferenciaLongitud(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

std::string Cifra(double v) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.3g", v);
  return texto;
}

// Against the exact projection, both directions on both ellipsoids (International
// 1909 and WGS 84), both hemispheres, latitudes up to 84°, a latitude of origin of
// 40° 30', and the sphere, up to 10° from the central meridian: positions within
// 1 µm (0.02 µm measured), the inverse held to the same distance on the ground, scale
// factors to 2e-12 and convergences to 2e-12 gon (the reference's last digits). The
// bounds a survey needs are 0.1 mm inside a zone (3° from the central meridian) and
// 1 mm up to 10° away; the tighter ones catch a wrong coefficient of Krüger's series
// down to its n⁴ terms. (The series of the meridian arc to e⁶ with the classic
// expansions in the longitude difference gave 1 mm inside the zone and metres 10°
// away.)
TEST(ProyeccionReferencia, AgainstTheExactTransverseMercator) {
  const std::vector<Referencia> tabla = LeerReferencias();
  ASSERT_GE(tabla.size(), 440u);
  double maxPos = 0, maxK = 0, maxConv = 0, maxGeo = 0;
  int fueraDeZona = 0;
  for (const Referencia& r : tabla) {
    SCOPED_TRACE(::testing::Message() << "esferoide " << r.esferoide << " huso " << r.huso
                                      << " lat " << r.lat << " lon " << r.lon);
    const Resultado s = Convertir(r);
    ASSERT_EQ(s.ok, 1);
    ASSERT_EQ(s.okInv, 1);
    const double dlon = std::abs(DiferenciaLongitud(r.lon, r.lon0));
    ASSERT_LE(dlon, 10.0 + 1e-9);
    if (dlon > 3.0 + 1e-9) ++fueraDeZona;
    const double limite = 1e-6;  // metres
    const double errPos = std::hypot(s.x - r.x, s.y - r.y);
    // The inverse's error as a distance on the ground (about 111.2 km a degree).
    const double errGeo =
        std::hypot(DiferenciaLongitud(s.lon, r.lon) * std::cos(r.lat * kPi / 180.0),
                   s.lat - r.lat) *
        111200.0;
    // GeographicLib's gamma is the bearing of grid north from true north, in
    // degrees; this system's convergence is its negative, in gons.
    const double convReferencia = -r.gamma * 400.0 / 360.0;
    EXPECT_LT(errPos, limite);
    EXPECT_LT(errGeo, limite);
    EXPECT_NEAR(s.k, r.k, 2e-12);
    EXPECT_NEAR(s.kInv, r.k, 2e-12);
    EXPECT_NEAR(s.conv, convReferencia, 2e-12);
    EXPECT_NEAR(s.convInv, convReferencia, 2e-12);
    maxPos = std::max(maxPos, errPos);
    maxGeo = std::max(maxGeo, errGeo);
    maxK = std::max({maxK, std::abs(s.k - r.k), std::abs(s.kInv - r.k)});
    maxConv = std::max(
        {maxConv, std::abs(s.conv - convReferencia), std::abs(s.convInv - convReferencia)});
  }
  EXPECT_GT(fueraDeZona, 150);
  RecordProperty("max_error_posicion_m", Cifra(maxPos));
  RecordProperty("max_error_inversa_m", Cifra(maxGeo));
  RecordProperty("max_error_factor", Cifra(maxK));
  RecordProperty("max_error_convergencia_gon", Cifra(maxConv));
}

TEST(Proyeccion, CentralMeridianOfZone30) {
  double lon, lat, k, conv;
  ASSERT_EQ(ConvertirUtmAGeograficas(500000, 4000000, 30, ESFEROIDE_INTERNACIONAL_1909, &lon, &lat,
                                     &k, &conv),
            1);
  EXPECT_NEAR(lon, -3.0, 1e-12);
  EXPECT_NEAR(k, 0.9996, 1e-15);  // k0, to the rounding of the series' scale
  EXPECT_EQ(conv, 0.0);
  EXPECT_GT(lat, 36.0);
  EXPECT_LT(lat, 36.2);
}

TEST(Proyeccion, ScaleFactorAndConvergenceEitherSideOfTheMeridian) {
  double lon, lat, k, conv;
  ASSERT_EQ(ConvertirUtmAGeograficas(600000, 4400000, 30, 4, &lon, &lat, &k, &conv), 1);
  EXPECT_NEAR(k, 0.999723, 5e-7);
  EXPECT_NEAR(conv, -0.829, 5e-4);
  ASSERT_EQ(ConvertirUtmAGeograficas(300000, 4400000, 30, 4, &lon, &lat, &k, &conv), 1);
  EXPECT_NEAR(k, 1.000092, 5e-7);
  EXPECT_GT(conv, 0.0);
}

TEST(Proyeccion, RoundTripReturnsThePoint) {
  double lon, lat, k1, c1, x, y, k2, c2;
  ASSERT_EQ(ConvertirUtmAGeograficas(600000, 4400000, 30, 4, &lon, &lat, &k1, &c1), 1);
  ASSERT_EQ(ConvertirGeograficasAUtm(lon, lat, 30, 4, &x, &y, &k2, &c2), 1);
  EXPECT_NEAR(x, 600000, 0.001);
  EXPECT_NEAR(y, 4400000, 0.001);
  EXPECT_NEAR(k1, k2, 1e-8);
  EXPECT_NEAR(c1, c2, 1e-6);
}

TEST(Proyeccion, SouthernZoneUsesTheFalseNorthing) {
  double lon, lat, k, conv;
  ASSERT_EQ(ConvertirUtmAGeograficas(500000, 10000000, -30, 4, &lon, &lat, &k, &conv), 1);
  EXPECT_NEAR(lat, 0.0, 1e-12);
  EXPECT_NEAR(lon, -3.0, 1e-12);
}

// Failures: the flag reaches the caller, and the entry points report 0 with a
// scale factor (0) that every caller refuses.
TEST(Proyeccion, ErrorFlags) {
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  const double utm[2] = {500000, 4000000};
  const double geo[2] = {-3.0, 40.0};
  double salida[2], k = -1, conv = -1;
  struct Caso {
    int codigoOrigen, husoOrigen, unidadOrigen, codigoDestino, unidadDestino, error;
  } casos[] = {
      {1, 61, 2, 0, 4, ERROR_HUSO_UTM},
      {1, -61, 2, 0, 4, ERROR_HUSO_UTM},
      {1, 0, 2, 0, 4, ERROR_HUSO_UTM},  // zone 0 with both UTM parameters 0
      {1, 30, 6, 0, 4, ERROR_CODIGO_UNIDAD},
      {1, 30, 2, 0, 6, ERROR_CODIGO_UNIDAD},
      {1, 30, 2, 0, 2, ERROR_CONVERSION_UNIDADES},  // geographic result in metres
      {0, 30, 2, 1, 2, ERROR_CONVERSION_UNIDADES},  // geographic source in metres
      {-1, 30, 2, 0, 4, ERROR_PROYECCION_ORIGEN},
      {31, 30, 2, 0, 4, ERROR_PROYECCION_ORIGEN},
      {1, 30, 2, 31, 4, ERROR_PROYECCION_DESTINO},
      // Valid slots without a transformation are refused, not called.
      {2, 30, 2, 0, 4, ERROR_PROYECCION_ORIGEN},
      {8, 30, 2, 0, 4, ERROR_PROYECCION_ORIGEN},
      {30, 30, 2, 0, 4, ERROR_PROYECCION_ORIGEN},
      {0, 30, 4, 3, 2, ERROR_PROYECCION_DESTINO},
      {0, 30, 4, 10, 2, ERROR_PROYECCION_DESTINO},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message()
                 << c.codigoOrigen << " " << c.husoOrigen << " " << c.unidadOrigen << " -> "
                 << c.codigoDestino << " " << c.unidadDestino);
    int error = -1;
    const int r = TransformarCoordenadas(
        c.codigoOrigen == 0 ? geo : utm, c.codigoOrigen, c.husoOrigen, ceros, c.unidadOrigen, 4,
        salida, c.codigoDestino, 30, ceros, c.unidadDestino, &error, &k, &conv);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(error, c.error);
  }
  double lon = 9, lat = 9;
  k = conv = 9;
  EXPECT_EQ(ConvertirUtmAGeograficas(500000, 4000000, 61, 4, &lon, &lat, &k, &conv), 0);
  EXPECT_EQ(k, 0.0);
  EXPECT_EQ(lon, 0.0);
  double x = 9, y = 9;
  EXPECT_EQ(ConvertirGeograficasAUtm(-3.0, 40.0, 0, 4, &x, &y, &k, &conv), 1);  // zone derived
  EXPECT_EQ(ConvertirGeograficasAUtm(-3.0, 40.0, 61, 4, &x, &y, &k, &conv), 0);
  EXPECT_EQ(k, 0.0);
}

// A failed initialisation must not leave the constants of the previous
// system in use for the next call with the same arguments.
TEST(Proyeccion, FailedInitialisationIsNotRemembered) {
  double lon, lat, k, conv;
  ASSERT_EQ(ConvertirUtmAGeograficas(500000, 4000000, 30, 4, &lon, &lat, &k, &conv), 1);
  EXPECT_EQ(ConvertirUtmAGeograficas(500000, 4000000, 0, 4, &lon, &lat, &k, &conv), 0);
  EXPECT_EQ(ConvertirUtmAGeograficas(500000, 4000000, 0, 4, &lon, &lat, &k, &conv), 0);
  ASSERT_EQ(ConvertirUtmAGeograficas(500000, 4000000, 30, 4, &lon, &lat, &k, &conv), 1);
  EXPECT_NEAR(lon, -3.0, 1e-12);
}

TEST(Proyeccion, TmCentralMeridianWithSeventyMinutesIsRefused) {
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  double p[NUM_PARAMETROS_PROYECCION] = {};
  p[2] = 1.0;
  p[4] = 40070000;  // 40° 70'
  const double geo[2] = {40.0, 10.0};
  double salida[2], k, conv;
  int error = 0;
  EXPECT_EQ(TransformarCoordenadas(geo, 0, 0, ceros, UNIDAD_GRADOS, 4, salida, PROYECCION_TM, 0, p,
                                   UNIDAD_METROS, &error, &k, &conv),
            0);
  EXPECT_EQ(error, ERROR_DMS_EMPAQUETADO);
}

// Target zone 0 takes its zone from the first point converted and keeps it
// while the call's arguments stay the same.
TEST(Proyeccion, ZoneZeroIsDerivedFromTheFirstPoint) {
  double x30, y30, x, y, k, conv;
  ASSERT_EQ(ConvertirGeograficasAUtm(-3.5, 40.0, 30, 4, &x30, &y30, &k, &conv), 1);
  ASSERT_EQ(ConvertirGeograficasAUtm(-3.5, 40.0, 0, 4, &x, &y, &k, &conv), 1);
  EXPECT_NEAR(x, x30, 1e-6);
  EXPECT_NEAR(y, y30, 1e-6);
  // 1° east lies in zone 31, but the zone of the first point stays.
  double x2, y2;
  ASSERT_EQ(ConvertirGeograficasAUtm(1.0, 40.0, 0, 4, &x2, &y2, &k, &conv), 1);
  ASSERT_EQ(ConvertirGeograficasAUtm(1.0, 40.0, 30, 4, &x30, &y30, &k, &conv), 1);
  EXPECT_NEAR(x2, x30, 1e-6);
}

// Units on either side: the same point in feet, seconds and radians.
TEST(Proyeccion, UnitConversions) {
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  double k, conv;
  int error;
  const double metros[2] = {600000, 4400000};
  double grados[2];
  ASSERT_EQ(TransformarCoordenadas(metros, 1, 30, ceros, UNIDAD_METROS, 4, grados, 0, 30, ceros,
                                   UNIDAD_GRADOS, &error, &k, &conv),
            1);
  struct Caso {
    int unidadOrigen;
    double factorOrigen;  // source value = metres × factor
    int unidadDestino;
    double factorDestino;  // target value = degrees × factor
  } casos[] = {
      {UNIDAD_PIES_US, 3937.0 / 1200.0, UNIDAD_SEGUNDOS, 3600.0},
      {UNIDAD_PIES_INTERNACIONALES, 1.0 / 0.3048, UNIDAD_RADIANES, kPi / 180.0},
      {UNIDAD_METROS, 1.0, UNIDAD_GRADOS, 1.0},
  };
  for (const Caso& c : casos) {
    const double origen[2] = {metros[0] * c.factorOrigen, metros[1] * c.factorOrigen};
    double destino[2];
    ASSERT_EQ(TransformarCoordenadas(origen, 1, 30, ceros, c.unidadOrigen, 4, destino, 0, 30, ceros,
                                     c.unidadDestino, &error, &k, &conv),
              1);
    EXPECT_NEAR(destino[0], grados[0] * c.factorDestino,
                1e-9 * std::abs(grados[0] * c.factorDestino));
    EXPECT_NEAR(destino[1], grados[1] * c.factorDestino,
                1e-9 * std::abs(grados[1] * c.factorDestino));
  }
  double f;
  EXPECT_EQ(FactorConversionUnidades(2, 1, &f), 0);
  EXPECT_DOUBLE_EQ(f, 3.280833333333333);
  EXPECT_EQ(FactorConversionUnidades(3, 0, &f), 0);
  EXPECT_DOUBLE_EQ(f, 4.84813681109536e-06);
  EXPECT_EQ(FactorConversionUnidades(0, 2, &f), ERROR_CONVERSION_UNIDADES);
  EXPECT_EQ(f, 0.0);
  EXPECT_EQ(FactorConversionUnidades(-1, 2, &f), ERROR_CODIGO_UNIDAD);
}

TEST(Proyeccion, Spheroids) {
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  double a, b, r;
  ObtenerEsferoide(25, ceros, &a, &b, &r);  // beyond the table: Clarke 1866
  EXPECT_EQ(a, 6378206.4);
  EXPECT_EQ(b, 6356583.8);
  EXPECT_EQ(r, 6370997.0);
  ObtenerEsferoide(4, ceros, &a, &b, &r);
  EXPECT_EQ(a, 6378388.0);
  EXPECT_EQ(b, 6356911.94613);
  struct Caso {
    double p0, p1, a, b;
  } casos[] = {
      {6378137, 0.00669438, 6378137, 6378137 * std::sqrt(1 - 0.00669438)},  // p1 = e²
      {-6378137, 6356752.3, 6378137, 6356752.3},                            // axes
      {6400000, 0, 6400000, 6400000},                                       // sphere
      {0, 5, 6378206.4, 6356583.8},                                         // Clarke 1866
      {0, 0, 6370997, 6370997},
  };
  for (const Caso& c : casos) {
    double p[NUM_PARAMETROS_PROYECCION] = {};
    p[0] = c.p0;
    p[1] = c.p1;
    ObtenerEsferoide(-1, p, &a, &b, &r);
    EXPECT_DOUBLE_EQ(a, c.a);
    EXPECT_DOUBLE_EQ(b, c.b);
  }
}

TEST(Proyeccion, LongitudeReduction) {
  EXPECT_NEAR(AjustarLongitud(3 * kPi + 0.1), -kPi + 0.1, 1e-12);
  EXPECT_NEAR(AjustarLongitud(-3 * kPi - 0.1), kPi - 0.1, 1e-12);
  EXPECT_EQ(AjustarLongitud(1.0), 1.0);
  EXPECT_NEAR(AjustarLongitud(1e6 * 2 * kPi + 0.5), 0.5, 1e-6);
  EXPECT_NEAR(AjustarLongitud(kPi + 0.2), -kPi + 0.2, 1e-12);
  // Not a number: the reduction ends.
  EXPECT_TRUE(std::isnan(AjustarLongitud(std::nan(""))));
  EXPECT_EQ(CalcularHusoUtm(-3.0), 30);
  EXPECT_EQ(CalcularHusoUtm(-180.0), 1);
  EXPECT_EQ(CalcularHusoUtm(179.9), 60);
}

TEST(Proyeccion, PackedDegreesMinutesSeconds) {
  int error = 0;
  EXPECT_NEAR(DmsEmpaquetadoAGrados(40030015.5, &error), 40 + 30 / 60.0 + 15.5 / 3600.0, 1e-12);
  EXPECT_NEAR(DmsEmpaquetadoAGrados(-3030000, &error), -3.5, 1e-12);
  EXPECT_EQ(error, 0);
  for (double malo : {361000000.0, 40061000.0, 40030061.0}) {
    error = 0;
    EXPECT_EQ(DmsEmpaquetadoAGrados(malo, &error), -1.0);
    EXPECT_EQ(error, ERROR_DMS_EMPAQUETADO);
  }
  const double rad = -(40 + 30 / 60.0 + 15.5 / 3600.0) * kPi / 180.0;
  EXPECT_NEAR(RadianesADmsEmpaquetado(rad), -40030015.5, 1e-4);
  EXPECT_NEAR(DmsADmsEmpaquetado(403015.5), 40030015.5, 1e-6);
  EXPECT_NEAR(DmsADmsEmpaquetado(-1005959.99), -100059059.99, 1e-6);
}

// The latitude solvers invert their factors.
TEST(Proyeccion, LatitudeSolversInvertTheirFactors) {
  const double es = 0.00669438;
  const double e = std::sqrt(es);
  const double e0 = CoeficienteE0(es), e1 = CoeficienteE1(es), e2 = CoeficienteE2(es),
               e3 = CoeficienteE3(es);
  for (double grados : {-70.0, -12.5, 0.3, 41.0, 80.0}) {
    SCOPED_TRACE(grados);
    const double phi = grados * kPi / 180.0;
    const double s = std::sin(phi), c = std::cos(phi);
    int error = 0;
    EXPECT_NEAR(LatitudDesdeQ(e, FactorQ(e, s, c), &error), phi, 1e-8);
    EXPECT_NEAR(LatitudDesdeT(e, FactorT(e, phi, s), &error), phi, 1e-10);
    const double ml = LongitudArcoMeridiano(e0, e1, e2, e3, phi);
    EXPECT_NEAR(LatitudDesdeArco(ml, e0, e1, e2, e3, &error), phi, 1e-10);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(FactorM(e, s, c), c / std::sqrt(1 - es * s * s), 1e-15);
    if (grados != 0.3) {
      // Polyconic: with A and B of a point whose latitude is phi.
      const double cc = std::tan(phi) * std::sqrt(1 - es * s * s);
      const double B = 0.01;
      const double A = (2 * ml + cc * (ml * ml + B)) / (2 * (cc * ml + 1));
      double cOut, phiOut;
      EXPECT_EQ(LatitudPoliconica(es, e0, e1, e2, e3, A, B, &cOut, &phiOut), 0);
      EXPECT_NEAR(phiOut, phi, 1e-9);
    }
  }
  int error = 0;
  EXPECT_EQ(LatitudDesdeArco(std::nan(""), e0, e1, e2, e3, &error), 3.0);
  EXPECT_EQ(error, 3);
  // The meridian arc to 90° on GRS 80 is 10,001,965.729 m.
  EXPECT_NEAR(6378137.0 * LongitudArcoMeridiano(e0, e1, e2, e3, kPi / 2), 10001965.729, 0.01);
}

}  // namespace

namespace {

// Coordinates that are not numbers and latitudes beyond a pole are refused in every
// unit, in both entry points and in the dispatcher; a latitude of exactly ±90° is the
// pole, which projects onto the central meridian at the length of the meridian
// quadrant and comes back with scale k0 and convergence 0.
TEST(Proyeccion, RefusesCoordinatesThatAreNotAPoint) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  double lon = 9, lat = 9, k = 9, conv = 9, x = 9, y = 9;
  const struct {
    double u, v;
  } utm[] = {{nan, 4400000}, {500000, nan}, {inf, 4400000}, {500000, -inf}};
  for (const auto& c : utm) {
    SCOPED_TRACE(::testing::Message() << c.u << " " << c.v);
    EXPECT_EQ(ConvertirUtmAGeograficas(c.u, c.v, 30, 4, &lon, &lat, &k, &conv), 0);
    EXPECT_EQ(k, 0.0);
    EXPECT_EQ(lat, 0.0);
  }
  const struct {
    double lon, lat;
  } geo[] = {{nan, 40}, {-3, nan}, {inf, 40}, {-3, 90.000001}, {-3, -90.000001}, {-3, 180}};
  for (const auto& c : geo) {
    SCOPED_TRACE(::testing::Message() << c.lon << " " << c.lat);
    EXPECT_EQ(ConvertirGeograficasAUtm(c.lon, c.lat, 30, 12, &x, &y, &k, &conv), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(k, 0.0);
  }
  // The dispatcher's flag, with latitudes in radians and in arc seconds as well.
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  const struct {
    double lon, lat;
    int unidad;
  } despachados[] = {{-0.05, 1.5708, UNIDAD_RADIANES},
                     {-10800, 324000.01, UNIDAD_SEGUNDOS},
                     {-3, -91, UNIDAD_GRADOS},
                     {nan, 0, UNIDAD_GRADOS}};
  for (const auto& c : despachados) {
    SCOPED_TRACE(::testing::Message() << c.lon << " " << c.lat << " unit " << c.unidad);
    const double origen[2] = {c.lon, c.lat};
    double destino[2] = {7, 7};
    int error = -1;
    EXPECT_EQ(TransformarCoordenadas(origen, PROYECCION_GEOGRAFICA, 0, ceros, c.unidad, 4, destino,
                                     PROYECCION_UTM, 30, ceros, UNIDAD_METROS, &error, &k, &conv),
              0);
    EXPECT_EQ(error, ERROR_COORDENADAS_NO_VALIDAS);
  }
  const double grid[2] = {nan, 0};
  double destino[2];
  int error = -1;
  EXPECT_EQ(
      TransformarCoordenadas(grid, PROYECCION_UTM, 30, ceros, UNIDAD_METROS, 4, destino,
                             PROYECCION_GEOGRAFICA, 30, ceros, UNIDAD_GRADOS, &error, &k, &conv),
      0);
  EXPECT_EQ(error, ERROR_COORDENADAS_NO_VALIDAS);

  // The poles, in degrees and as 90° of arc seconds.
  for (double polo : {90.0, -90.0}) {
    SCOPED_TRACE(::testing::Message() << "pole " << polo);
    const int huso = polo > 0 ? 30 : -30;
    ASSERT_EQ(ConvertirGeograficasAUtm(-7.25, polo, huso, 12, &x, &y, &k, &conv), 1);
    EXPECT_NEAR(x, 500000, 1e-6);
    // The WGS 84 meridian quadrant, 10001965.729 m, times 0.9996 (from the false
    // northing of the south).
    EXPECT_NEAR(polo > 0 ? y : 10000000 - y, 0.9996 * 10001965.7293, 0.001);
    ASSERT_EQ(ConvertirUtmAGeograficas(x, y, huso, 12, &lon, &lat, &k, &conv), 1);
    EXPECT_NEAR(lat, polo, 1e-12);
    EXPECT_NEAR(k, 0.9996, 1e-12);
    EXPECT_EQ(conv, 0.0);
  }
  const double polo[2] = {-10800, 324000};
  double salida[2];
  EXPECT_EQ(
      TransformarCoordenadas(polo, PROYECCION_GEOGRAFICA, 0, ceros, UNIDAD_SEGUNDOS, 4, salida,
                             PROYECCION_UTM, 30, ceros, UNIDAD_METROS, &error, &k, &conv),
      1);
  EXPECT_EQ(error, 0);
}

}  // namespace
