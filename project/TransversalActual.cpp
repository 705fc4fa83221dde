#include "project/TransversalActual.h"

char g_FicheroTransversalActual[TAM_FICHERO_TRANSVERSAL_ACTUAL] = "";
