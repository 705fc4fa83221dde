/*
 * Converts geographic angles between decimal degrees, degrees-minutes-seconds and degrees x 100 +
 * minutes. The splitting functions work on the absolute value and take whole parts through one
 * tolerant floor; only the two that return a single signed number put the sign back.
 */
#include "project/ConversionesSexagesimales.h"

#include <cmath>
#include <cstdlib>

#include "core/CalculosTopograficos.h"

namespace {

// The whole part of a non-negative scaled value, allowing for binary rounding: 0.3 x 100
// is 29.999999999999996 in binary and must give 30 minutes.
double ParteEntera(double valor) {
  const double siguiente = std::floor(valor) + 1.0;
  // The tolerance grows with the value, as binary spacing does: 1e-9 up to 1, about 4e-8 at 40.
  if (siguiente - valor <= 1e-9 * std::fmax(1.0, std::fabs(valor))) return siguiente;
  return std::floor(valor);
}

}  // namespace

void GradosDecimalesAGMS(double g, int* D, int* M, double* S) {
  const double a = std::fabs(g);
  double grados = ParteEntera(a);
  // ParteEntera may round up past a, so the remainder is clamped to keep minutes from going
  // negative.
  double minutos = std::fmax(0.0, a - grados) * 60.0;
  if (minutos >= 60.0) {
    grados += 1.0;
    minutos -= 60.0;
  }
  double minutosEnteros = ParteEntera(minutos);
  double segundos = std::fmax(0.0, minutos - minutosEnteros) * 60.0;
  if (segundos >= 60.0) {
    minutosEnteros += 1.0;
    segundos -= 60.0;
  }
  *D = static_cast<int>(grados);
  *M = static_cast<int>(minutosEnteros);
  *S = segundos;
}

// Only D loses its sign: -40, 25, 30 gives 40.425.
void GMSAGradosDecimales(double* g, int D, int M, double S) {
  *g = std::abs(D) + M / 60.0 + S / 3600.0;
}

void GradosMinutosAGradosDecimales(double* g, double gm) {
  const double v = std::fabs(gm);
  const double grados = ParteEntera(v / 100.0);
  // 4025.5 gives 40 degrees and 25.5 minutes, so 40.425.
  const double minutos = v - grados * 100.0;
  *g = Signo(gm) * (grados + minutos / 60.0);
}

void GradosDecimalesAGradosMinutos(double* gm, double g) {
  const double v = std::fabs(g);
  const double grados = ParteEntera(v);
  const double minutos = std::fmax(0.0, v - grados) * 60.0;
  *gm = Signo(g) * (grados * 100.0 + minutos);
}

void GradosMinutosAGMS(double gm, int* D, int* M, double* S) {
  const double v = std::fabs(gm) / 100.0;
  const double grados = ParteEntera(v);
  // The fraction is scaled by 100, not 60, because gm already holds minutes: 40.255 leaves 25.5.
  const double minutos = std::fmax(0.0, v - grados) * 100.0;
  const double minutosEnteros = ParteEntera(minutos);
  *D = static_cast<int>(grados);
  *M = static_cast<int>(minutosEnteros);
  *S = std::fmax(0.0, minutos - minutosEnteros) * 60.0;
}

void GMSAGradosMinutos(double* gm, int D, int M, double S) {
  *gm = D * 100.0 + M + S / 60.0;
}
