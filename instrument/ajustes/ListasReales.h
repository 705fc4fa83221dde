// Lists of reals (pole heights, chainages): sorting in place and removing a run.
#pragma once

#include "core/VectorBloques.h"

// Sorts the list ascending in place: for each position from the first to the last but
// one, every later value smaller than the one at that position is exchanged with it.
void OrdenarRealesAscendente(CVectorBloques<double>& lista);
// Removes n values from position `primero` on, moving the later ones down; a position
// outside the list or n below 1 shows "Índice fuera de rango" and changes nothing.
void EliminarElementosReales(CVectorBloques<double>& lista, int primero, int n);
