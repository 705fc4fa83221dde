// The sun's azimuth against the independent solar position of
// tests/fixtures/replanteo/azimut_solar_ref.txt (the NOAA equations after Meeus) over
// dates from 2000 to 2026 in both hemispheres, the worked values of the algorithm itself,
// the Julian day, and the six-digit time text read as hours, minutes and seconds.
#include "stakeout/AzimutSolar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/support/build_paths.h"

namespace {

TEST(AzimutSolar, MatchesAnIndependentSolarPositionOverDatesAndHemispheres) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/replanteo/azimut_solar_ref.txt");
  int dia, mes, anio, n = 0, sur = 0;
  double horas, latitud, longitud, azimut, altura;
  while (f >> dia >> mes >> anio >> horas >> latitud >> longitud >> azimut >> altura) {
    SCOPED_TRACE(testing::Message() << dia << "/" << mes << "/" << anio << " " << horas << "h "
                                    << latitud << " " << longitud);
    double salida = -1;
    const double az = CalcularAzimutSolarEnFecha(&salida, latitud, longitud, dia, mes, anio, horas);
    EXPECT_EQ(az, salida);
    // The mean sidereal time and the fixed obliquity keep the low-precision position within
    // a few hundredths of a gon of the full one.
    double d = std::fabs(az - azimut);
    if (d > 200) d = 400 - d;
    EXPECT_LT(d, 0.06);
    ++n;
    if (latitud < 0) ++sur;
  }
  EXPECT_GT(n, 100);
  EXPECT_GT(sur, 30);
}

TEST(AzimutSolar, WorkedValuesAndJulianDay) {
  double az = 0;
  EXPECT_NEAR(CalcularAzimutSolarEnFecha(&az, 40, 0, 21, 6, 2010, 12.0), 198.4023, 5e-5);
  EXPECT_NEAR(CalcularAzimutSolarEnFecha(&az, 40, 0, 1, 1, 2000, 12.0), 199.0452, 5e-5);
  EXPECT_DOUBLE_EQ(CalcularDiaJuliano(1, 1, 2000, 12.0), 2451545.0);
  EXPECT_DOUBLE_EQ(CalcularDiaJuliano(29, 2, 2024, 0.0), 2460369.5);
}

// "093000" is half past nine: 9.5 hours, not 9.3 (the digits are hours, minutes, seconds).
TEST(AzimutSolar, TheTimeTextIsHoursMinutesSeconds) {
  const struct {
    const char* texto;
    double horas;
  } casos[] = {{"093000", 9.5}, {"120000", 12.0}, {"235959", 23 + 59 / 60.0 + 59 / 3600.0},
               {"000045", 45 / 3600.0}, {"abc", 0.0}, {"", 0.0}};
  for (const auto& c : casos) EXPECT_NEAR(HorasDeTextoHora(c.texto), c.horas, 1e-12) << c.texto;
  double az = 0;
  // The device's date: the text's time of day reaches the computation.
  EXPECT_GE(CalcularAzimutSolar(&az, 4000, 0, "120000"), 0.0);
  EXPECT_LT(az, 400.0);
}

// A time that is no time of day, or a date beyond the years the position holds, gives
// no azimuth (-1, the output untouched) at once: a text of 20 digits, about 2.9e16
// hours, once sent the angle reductions round for ever.
TEST(AzimutSolar, TimesAndDatesOutOfRangeAreRefused) {
  for (const char* hora :
       {"250000", "126000", "120060", "-120000", "1e30", "1234567", "12345678901234567890"}) {
    double az = 123;
    EXPECT_EQ(CalcularAzimutSolar(&az, 4000, 0, hora), -1.0) << hora;
    EXPECT_EQ(az, 123) << hora;
  }
  for (const char* hora : {"000000", "235959", "120000.5"}) {
    double az = -1;
    const double r = CalcularAzimutSolar(&az, 4000, 0, hora);
    EXPECT_GE(r, 0.0) << hora;
    EXPECT_LT(r, 400.0) << hora;
    EXPECT_EQ(az, r) << hora;
  }
  const struct {
    int dia, mes, anio;
    double horas;
  } malas[] = {{21, 6, 2010, 24.5},  {21, 6, 2010, -0.5},  {21, 6, 2010, std::nan("")},
               {21, 6, 1899, 12.0},  {21, 6, 2100, 12.0},  {0, 6, 2010, 12.0},
               {21, 13, 2010, 12.0}, {21, 6, 2010, 2.9e16}};
  for (const auto& m : malas) {
    double az = 123;
    EXPECT_EQ(CalcularAzimutSolarEnFecha(&az, 40, 0, m.dia, m.mes, m.anio, m.horas), -1.0)
        << m.dia << "/" << m.mes << "/" << m.anio << " " << m.horas;
    EXPECT_EQ(az, 123);
  }
}

}  // namespace
