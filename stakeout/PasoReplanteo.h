// Stepping through the design points of the point stake-out: the previous or next list
// position of a range (by its step) or of a code (the next point with that code, without
// regard to case), within the first and last position of the selection; and the lookup
// of a typed name. Linear in the list, nothing cached.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

// The selection a design point belongs to.
struct RegSeleccionPasos {
  int modo = -1;       // 1 a range, 2 a code; other modes do not step
  int inicial = 0;     // first list position
  int final = 0;       // last list position
  int intervalo = 0;   // a range's step
  const char* codigo = "";
};

// The position before (sentido < 0) or after (sentido > 0) `desde`; -1 when there is none.
int BuscarIndicePaso(CVectorBloques<RegPunto>& lista, const RegSeleccionPasos& seleccion,
                     int desde, int sentido);
// The first point of the list with that name, without regard to case; -1 when none.
int BuscarNombreEnLista(CVectorBloques<RegPunto>& lista, const char* nombre);
