#include "roadstakeout/TransversalActual.h"

#include <cstdio>

char g_RutaTransversalActual[TAM_RUTA_TRANSVERSAL] = "";

void FijarRutaTransversalActual(const char* ruta) {
  std::snprintf(g_RutaTransversalActual, sizeof g_RutaTransversalActual, "%s", ruta ? ruta : "");
}
