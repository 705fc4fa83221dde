// The station calculation screen (template 448), which a later part of the program
// builds: the older data-collection menu hands it the project's bases file and bases, the
// field book and its records and the station records whose station is a base, through
// this settable entry. Its result is the screen's.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

using PantallaCalculoEstaciones = int (*)(const char* rutaBases, CVectorBloques<RegBase>* bases,
                                          const char* rutaLecturas,
                                          CVectorBloques<RegLectura>* lecturas,
                                          CVectorBloques<RegLectura>* estacionesConBase);
void FijarPantallaCalculoEstaciones(PantallaCalculoEstaciones pantalla);
PantallaCalculoEstaciones ObtenerPantallaCalculoEstaciones();
// Runs the screen; without one set, tells (2,9,270) and gives 0.
int EjecutarCalculoEstaciones(const char* rutaBases, CVectorBloques<RegBase>* bases,
                              const char* rutaLecturas, CVectorBloques<RegLectura>* lecturas,
                              CVectorBloques<RegLectura>* estacionesConBase);
