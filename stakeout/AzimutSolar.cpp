/*
 * Turns a UTC date, a time of day and a position into the sun's azimuth in gons.
 * CalcularAzimutSolarEnFecha runs the chain: Julian day, ecliptic longitude, right ascension and
 * declination, local sidereal time, hour angle, azimuth. CalcularAzimutSolar puts the device's
 * clock date and the parsed text in front of it. Degrees, hours and radians alternate between the
 * steps, so a changed unit in one breaks the next; no state is kept between calls.
 */
#include "stakeout/AzimutSolar.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {
constexpr double kGradoARadian = 0.017453292519943295;
constexpr double kRadianAGrado = 57.29577951308232;
// 12 / pi: radians of a half-angle to hours of right ascension (2 x 12 / pi per radian).
constexpr double kRadianAHoras = 7.639437268410976;
constexpr double kOblicuidad = 0.40910500213454565;  // 23.44 degrees, radians
constexpr double kJ2000 = 2451545.0;

// A negative angle (degrees) brought up into [0, 360) by whole turns, in one step: a
// turn at a time would take for ever on an angle of a wild date.
double SubirAVueltaPositiva(double grados) {
  // Angles from 0 upwards pass unchanged, even above 360; only negative ones are moved. For -750:
  // floor(-2.08) = -3, and -750 + 1080 = 330.
  if (grados >= 0.0) return grados;
  return grados - 360.0 * std::floor(grados / 360.0);
}
}  // namespace

int LeerHoraTexto(const char* hora, double* horas) {
  if (!hora) return 0;
  size_t k = 0;
  while (std::isdigit(static_cast<unsigned char>(hora[k]))) ++k;
  // The digit limit also keeps the conversion to long below in range. Leading zeros may be
  // missing: 93015 reads as 9 h 30 min 15 s.
  if (k == 0 || k > 6) return 0;  // HHMMSS at most
  if (hora[k] == '.') {
    ++k;
    while (std::isdigit(static_cast<unsigned char>(hora[k]))) ++k;
  }
  while (std::isspace(static_cast<unsigned char>(hora[k]))) ++k;
  if (hora[k] != '\0') return 0;
  const double valor = std::atof(hora);
  const long entero = static_cast<long>(valor);
  // The fraction belongs to the seconds: 123045.5 gives 45 + 0.5 = 45.5.
  const double segundos = entero % 100 + (valor - entero);
  if (entero / 10000 > 23 || (entero / 100) % 100 > 59 || segundos >= 60.0) return 0;
  *horas = HorasDeTextoHora(hora);
  return 1;
}

double HorasDeTextoHora(const char* hora) {
  const double valor = hora ? std::atof(hora) : 0.0;
  // atof also accepts texts such as "nan" and "inf"; they give 0 here, as do null and negative
  // numbers.
  if (!std::isfinite(valor) || valor <= 0.0) return 0.0;
  // HHMMSS: the digits are hours, minutes and seconds, not a decimal number of hours.
  const long entero = static_cast<long>(valor);
  const double segundos = entero % 100 + (valor - entero);
  const long minutos = (entero / 100) % 100;
  const long horas = entero / 10000;
  return horas + minutos / 60.0 + segundos / 3600.0;
}

double CalcularDiaJuliano(int dia, int mes, int anio, double horas) {
  // January and February count as months 13 and 14 of the year before, so that the leap day falls
  // at the end of the counted year.
  if (mes <= 2) {
    mes += 12;
    anio -= 1;
  }
  // For 1 January 2000 at 12 h (month 13 of 1999): 730134 + 428 - 15 = 730547, and adding
  // 1720996.5 + 1 + 0.5 gives 2451545.0, which is kJ2000.
  const long parte = static_cast<long>(365.25 * anio) + static_cast<long>(30.6001 * (mes + 1)) - 15;
  return parte + 1720996.5 + dia + horas / 24.0;
}

void CalcularLongitudSolar(double* m, double* longitud, double t) {
  *m = 357.5291 + 35999.0503 * t - 0.0001559 * t * t - 0.00000048 * t * t * t;
  const double l0 = 280.46645 + 36000.76983 * t + 0.0003032 * t * t;
  const double mr = *m * kGradoARadian;
  // The equation of centre, in degrees: the correction from the sun's mean longitude to its true
  // one, under 2 degrees either way.
  const double c = (1.9146 - 0.004817 * t - 0.000014 * t * t) * std::sin(mr) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * mr) + 0.00029 * std::sin(3 * mr);
  *longitud = SubirAVueltaPositiva(l0 + c);
}

void CalcularAscensionDeclinacion(double* ascension, double* declinacion, double longitud) {
  const double l = longitud * M_PI / 180.0;
  const double sd = std::sin(kOblicuidad) * std::sin(l);
  // Never near zero, as |sd| stays below 0.4, so the division for the declination holds for every
  // longitude.
  const double cd = std::sqrt(1.0 - sd * sd);
  *declinacion = std::atan(sd / cd) * kRadianAGrado;
  // The half-angle form: the result lies between -12 and +12 hours.
  *ascension = std::atan(std::cos(kOblicuidad) * std::sin(l) / (std::cos(l) + cd)) * kRadianAHoras;
}

double CalcularTiempoSidereo(double jd) {
  const double t = (jd - kJ2000) / 36525.0;
  return 280.46061837 + 360.98564736629 * (jd - kJ2000) + 0.000387933 * t * t -
         t * t * t / 38710000.0;
}

void CalcularAlturaAzimut(double* altura, double* azimut, double h, double d, double f) {
  // The hour angle needs no reduction to one turn, since it enters only through sine and cosine.
  const double hr = h * kGradoARadian, dr = d * kGradoARadian, fr = f * kGradoARadian;
  *altura = std::asin(std::sin(fr) * std::sin(dr) + std::cos(fr) * std::cos(dr) * std::cos(hr)) *
            kRadianAGrado;
  *azimut = std::atan2(-std::sin(hr), std::cos(fr) * std::tan(dr) - std::sin(fr) * std::cos(hr)) *
            kRadianAGrado;
  while (*azimut < 0) *azimut += 360.0;
}

double CalcularAzimutSolarEnFecha(double* azimut, double latitud, double longitud, int dia,
                                  int mes, int anio, double horas) {
  // Written as a negated range so that a NaN time is refused too.
  if (!(horas >= 0.0 && horas <= 24.0) || anio < 1900 || anio > 2099 || mes < 1 || mes > 12 ||
      dia < 1 || dia > 31)
    return -1.0;
  const double jd = CalcularDiaJuliano(dia, mes, anio, horas);
  const double t = (jd - kJ2000) / 36525.0;
  double m = 0, lambda = 0, ascension = 0, declinacion = 0;
  CalcularLongitudSolar(&m, &lambda, t);
  CalcularAscensionDeclinacion(&ascension, &declinacion, lambda);
  // East longitudes are positive, so they add to Greenwich time to give the local sidereal time.
  const double local = SubirAVueltaPositiva(CalcularTiempoSidereo(jd) + longitud);
  // Right ascension goes from hours to degrees, 15 per hour: 6 h is 90.
  const double h = local - ascension * 360.0 / 24.0;
  double altura = 0, az = 0;
  CalcularAlturaAzimut(&altura, &az, h, declinacion, latitud);
  *azimut = az * 400.0 / 360.0;
  return *azimut;
}

double CalcularAzimutSolar(double* azimut, double latitud100, double longitud100,
                           const char* hora) {
  const std::time_t ahora = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&ahora, &utc);
  double horas = 0.0;
  // Checked before the calculation, so a bad text leaves *azimut as it was.
  if (!LeerHoraTexto(hora, &horas)) return -1.0;
  return CalcularAzimutSolarEnFecha(azimut, latitud100 / 100.0, longitud100 / 100.0, utc.tm_mday,
                                    utc.tm_mon + 1, utc.tm_year + 1900, horas);
}
