// The grid of directions a point scan measures, and the names its points take.
//
// Horizontal angles run clockwise from one corner to the other the short way round (corners
// at 390 and 10 gons span 20 gons across the zero direction, not 380), vertical angles from
// the smaller to the larger; either order of the corners gives the same grid. The far
// bounds are never reached: corners at 90 and 100 gons with a step of 5 give 90 and 95.
// Angles in gons.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

struct MallaEscaneo {
  double hzInicial = 0;
  double vInicial = 0;
  double pasoHz = 0;
  double pasoV = 0;
  int columnas = 0;  // directions per row
  int filas = 0;
};

// The grid between the corners (hz1, v1) and (hz2, v2) with those steps. 0 when a step
// is not above 0 (such a scan would never advance) or a value is not finite; equal corner
// angles in one direction give an empty grid (1, no directions).
int PrepararMallaEscaneo(double hz1, double v1, double hz2, double v2, double pasoHz,
                         double pasoV, MallaEscaneo* malla);
// The direction of that row and column, its horizontal angle in [0, 400).
void DireccionMallaEscaneo(const MallaEscaneo& malla, int fila, int columna, double* hz,
                           double* v);
// The number after the largest point name read as an integer (a name that is not a
// number counts as 0); 1 for an empty list.
int CalcularSiguienteNumero(const CVectorBloques<RegPunto>& puntos);
