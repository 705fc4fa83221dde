// The routines on bases and field-book readings that the station adjustment
// calls. They belong with the bases list and the field book of the project
// data files; until those offer them they are defined here, with the same
// names and meaning, and this file goes when they do.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

// 1 and *indice (0-based) of the first base named nombre, ignoring case;
// 0 with *indice untouched when there is none.
int BuscarBaseEnLista(const char* nombre, const CVectorBloques<RegBase>* lista, int* indice);

// Ground-to-ground height difference of an E or P reading, metres: instrument
// height + D / tan V − target height (no D / tan V term for V = 0), with the
// curvature and refraction correction when correccion is non-zero; a face-2
// reading (V above 200) as the system has always taken it. 0.0 for S records.
double CalcularDesnivelLectura(const RegLectura* lectura, double alturaInstrumento,
                               double correccion);

// The horizontal distance *distancia after the scale factor is applied to the
// slope distance: √((k·√(D² + dh²))² − dh²).
void ReducirDistanciaEscala(double desnivel, double factorEscala, double* distancia);
