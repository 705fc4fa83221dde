#include "roadstakeout/TransversalActual.h"

#include <cstdio>

void FijarRutaTransversalActual(const char* ruta) {
  std::snprintf(g_RutaTransversalActual, sizeof g_RutaTransversalActual, "%s", ruta ? ruta : "");
}
