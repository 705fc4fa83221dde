// The sun's azimuth for the walking guidance's sun reference: a low-precision solar
// position (mean elements of the sun with the equation of centre, a fixed obliquity of
// 23.44 degrees, Greenwich mean sidereal time), good to a few hundredths of a degree
// between 1900 and 2099, which is far more than a walker's guidance needs. Inside, degrees
// and hours; the results in gons from north, clockwise.
#pragma once

// The sun's azimuth at the device's current UTC date and the time of day `hora`, a text of
// six digits HHMMSS (UTC): latitude and longitude are degrees times 100 (north and east
// positive). Also written into *azimut. -1, *azimut untouched, when the text is no time of
// day (LeerHoraTexto) or the date lies outside 1900 to 2099.
double CalcularAzimutSolar(double* azimut, double latitud100, double longitud100,
                           const char* hora);
// The same at a given date and time (hours UTC, 0 to 24), latitude and longitude in
// degrees; -1, *azimut untouched, for a time or date out of those ranges.
double CalcularAzimutSolarEnFecha(double* azimut, double latitud, double longitud, int dia,
                                  int mes, int anio, double horas);
// The hours of a six-digit HHMMSS text: hh + mm/60 + ss/3600 (a text that is no number: 0).
double HorasDeTextoHora(const char* hora);
// 1 and the hours of a text that is a time of day: at most six digits HHMMSS (seconds
// may carry decimals, blanks may follow) with hours to 23, minutes to 59 and seconds
// below 60; else 0 (*horas untouched).
int LeerHoraTexto(const char* hora, double* horas);
// The Julian day (valid from 1900 to 2099).
double CalcularDiaJuliano(int dia, int mes, int anio, double horas);
// Mean anomaly and ecliptic longitude (degrees) at T Julian centuries from J2000.0.
void CalcularLongitudSolar(double* anomaliaMedia, double* longitudEcliptica, double t);
// Right ascension (hours) and declination (degrees) of an ecliptic longitude (degrees).
void CalcularAscensionDeclinacion(double* ascension, double* declinacion, double longitudEcliptica);
// Greenwich mean sidereal time (degrees, not reduced) of a Julian day.
double CalcularTiempoSidereo(double diaJuliano);
// Altitude and azimuth (degrees) from the hour angle, declination and latitude (degrees).
void CalcularAlturaAzimut(double* altura, double* azimut, double anguloHorario,
                          double declinacion, double latitud);
