/*
 * Converts angles to and from gons, and slopes to and from the horizontal-to-vertical ratio, for
 * the unit code the caller passes. The two unit globals are only defined here; no conversion reads
 * them. Sexagesimal angles are split into degrees, minutes and seconds through a floor that
 * tolerates binary error, and slopes are kept away from zero before any division.
 */
#include "core/Unidades.h"

#include <cmath>
#include <cstring>

int g_UnidadAngular = UNIDAD_GONS;
int g_UnidadPendiente = PENDIENTE_XY;

namespace {

constexpr double GON_POR_RADIAN = 63.66197723675813;        // 200 / pi
constexpr double RADIAN_POR_GON = 0.015707963267948967;     // pi / 200
constexpr double UN_SESENTAVO = 0.016666666666666666;       // 1/60
constexpr double UN_TRESMILSEISCIENTOSAVO = 0.0002777777777777778;  // 1/3600
constexpr double GON_POR_GRADO = 1.1111111111111112;        // 10/9
constexpr double PENDIENTE_MINIMA = 0.001;

// The whole part of a scaled value, allowing for binary rounding: a value that lies
// within a relative 1e-9 below the next whole number is that number (0.15 x 100 is
// 14.999999999999998 in binary and must give 15 minutes).
double ParteEntera(double valor) {
  double siguiente = std::floor(valor) + 1.0;
  if (siguiente - valor <= 1e-9 * std::fmax(1.0, std::fabs(valor))) return siguiente;
  return std::floor(valor);
}

// Keeps 1 / slope finite: 0 becomes 0.001, so its inverse is 1000.
double LimitarPendiente(double valor) {
  if (std::fabs(valor) < PENDIENTE_MINIMA) return valor < 0 ? -PENDIENTE_MINIMA : PENDIENTE_MINIMA;
  return valor;
}

}  // namespace

double ConvertirAnguloAGon(int tipo, double valor) {
  if (tipo == UNIDAD_SEXAGESIMAL) return SexagesimalAGon(valor);
  if (tipo == UNIDAD_RADIANES) return valor * GON_POR_RADIAN;
  return valor;
}

double ConvertirAnguloDesdeGon(int tipo, double gons) {
  if (tipo == UNIDAD_SEXAGESIMAL) return GonASexagesimal(gons);
  if (tipo == UNIDAD_RADIANES) return gons * RADIAN_POR_GON;
  return gons;
}

double SexagesimalAGon(double v) {
  double grados = ParteEntera(v);
  // ParteEntera may return a whole number slightly above v; without the clamp the tiny negative
  // fraction could be floored to -1 minutes.
  double fraccion = std::fmax(0.0, v - grados);
  double minutos = ParteEntera(fraccion * 100.0);
  // 12.3045 gives 12 degrees, 30 minutes and 45 seconds, that is 12.5125 degrees or about 13.9028
  // gons.
  double segundos = (fraccion - minutos * 0.01) * 10000.0;
  double decimal = grados + minutos * UN_SESENTAVO + segundos * UN_TRESMILSEISCIENTOSAVO;
  return decimal * GON_POR_GRADO;
}

double GonASexagesimal(double g) {
  double x = g * 0.9;  // degrees
  double grados = ParteEntera(x);
  double fraccion = std::fmax(0.0, x - grados);
  double minutos = ParteEntera(fraccion * 60.0);
  // 25.025 gons are 22.5225 degrees: 31 minutes, then 21 seconds, written 22.3121.
  double segundos = ParteEntera(std::fmax(0.0, fraccion - minutos * UN_SESENTAVO) * 3600.0);
  return grados + minutos * 0.01 + segundos * 0.0001;
}

double ConvertirPendienteDesdeRelacion(int tipo, double pendiente) {
  pendiente = LimitarPendiente(pendiente);
  if (tipo == PENDIENTE_YX) return 1.0 / pendiente;
  if (tipo == PENDIENTE_PORCENTAJE) return (1.0 / pendiente) * 100.0;
  return pendiente;
}

double ConvertirPendienteARelacion(int tipo, double valor) {
  // The limit acts on the value in its display unit. 50 percent gives 1 / 0.5, a ratio of 2.
  valor = LimitarPendiente(valor);
  if (tipo == PENDIENTE_PORCENTAJE) return 1.0 / (valor * 0.01);
  if (tipo == PENDIENTE_YX) return 1.0 / valor;
  return valor;
}

void SufijoUnidadPendiente(int tipo, char* texto) {
  static const char* const kSufijos[] = {" x/y", " y/x", " %"};
  // texto needs room for 5 bytes, the longest suffix with its terminator.
  if (tipo >= 0 && tipo <= 2) std::strcpy(texto, kSufijos[tipo]);
}
