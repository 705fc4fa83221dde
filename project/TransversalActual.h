// The current cross-section file: chosen by the cross-section survey set-up and the
// road stake-out screens, read by them, by the project drawing and by the data tables.
// It belongs to the user-interface thread; a worker works from a copy taken before it
// starts.
#pragma once

constexpr int TAM_FICHERO_TRANSVERSAL_ACTUAL = 256;

// Its path; empty when none is chosen (the program's start).
extern char g_FicheroTransversalActual[TAM_FICHERO_TRANSVERSAL_ACTUAL];
