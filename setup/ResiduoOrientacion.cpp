#include "setup/ResiduoOrientacion.h"

#include "core/CalculosTopograficos.h"

double ResiduoOrientacion(double enviado, double leido) {
  const double residuo = NormalizarAngulo(enviado - leido);
  if (residuo > TOLERANCIA_RESIDUO_ORIENTACION && residuo < 400.0 - TOLERANCIA_RESIDUO_ORIENTACION)
    return residuo;
  return 0.0;
}
