#include "collection/MallaEscaneo.h"

#include <cmath>
#include <cstdlib>

#include "core/CalculosTopograficos.h"

namespace {

// A bound closer than this (gons) counts as reached, so that a span that is a whole number
// of steps in decimal does not gain a direction from binary rounding.
constexpr double kHolgura = 1e-9;

// The number of directions start + i * paso (i from 0) strictly below start + amplitud.
int Pasos(double amplitud, double paso) {
  if (amplitud <= kHolgura) return 0;
  return static_cast<int>(std::floor((amplitud - kHolgura) / paso)) + 1;
}

}  // namespace

int PrepararMallaEscaneo(double hz1, double v1, double hz2, double v2, double pasoHz,
                         double pasoV, MallaEscaneo* malla) {
  for (double valor : {hz1, v1, hz2, v2, pasoHz, pasoV})
    if (!std::isfinite(valor)) return 0;
  if (pasoHz <= 0 || pasoV <= 0) return 0;
  // Clockwise from the first corner to the second; the other way round when that is
  // shorter. Exactly half a turn keeps the smaller angle first.
  double desde = NormalizarAngulo(hz1), hasta = NormalizarAngulo(hz2);
  double amplitud = NormalizarAngulo(hasta - desde);
  if (amplitud > 200.0 || (amplitud == 200.0 && desde > hasta)) {
    desde = hasta;
    amplitud = NormalizarAngulo(NormalizarAngulo(hz1) - desde);
  }
  malla->hzInicial = desde;
  malla->vInicial = std::fmin(v1, v2);
  malla->pasoHz = pasoHz;
  malla->pasoV = pasoV;
  malla->columnas = Pasos(amplitud, pasoHz);
  malla->filas = Pasos(std::fabs(v2 - v1), pasoV);
  return 1;
}

void DireccionMallaEscaneo(const MallaEscaneo& malla, int fila, int columna, double* hz,
                           double* v) {
  *hz = NormalizarAngulo(malla.hzInicial + columna * malla.pasoHz);
  *v = malla.vInicial + fila * malla.pasoV;
}

int CalcularSiguienteNumero(const CVectorBloques<RegPunto>& puntos) {
  long mayor = 0;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    const long numero = std::strtol(puntos.ConsultarElementoExistente(i)->nombre, nullptr, 10);
    if (numero > mayor) mayor = numero;
  }
  return static_cast<int>(mayor + 1);
}
