// The current cross-section file: chosen by the cross-section survey set-up and the
// road stake-out screens, read by them, by the project drawing and by the data tables.
// It belongs to the user-interface thread; a worker works from a copy taken before it
// starts.
#pragma once

#include "core/Rutas.h"

constexpr int TAM_FICHERO_TRANSVERSAL_ACTUAL = TAM_RUTA;

// Its path, g_FicheroTransversalActual (core/Rutas.h, defined once there); empty when
// none is chosen (the program's start).
