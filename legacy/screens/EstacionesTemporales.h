// The stations scratch file "%s%s.$$$" (the program folder and the readings folder name
// "lecturas"): text lines holding a station name and its X, Y and Z, separated by blanks
// or tabs. The older field-book menu empties it; the older station set-up looks names up
// in it.
#pragma once

#include "core/CalculosTopograficos.h"

extern const char g_CarpetaLecturas[];  // "lecturas"

// The scratch file's device path into ruta (room for tamano bytes); 0 when it does not fit.
int RutaEstacionesTemporales(char* ruta, int tamano);
// 1 with the coordinates of the first line whose first word is the name (without regard
// to case) and whose next three words are numbers; lines of other shapes are passed over.
// 0 when there is none or the file cannot be read.
int BuscarEstacionTemporal(const char* nombre, RegPunto3D* punto);
// Empties the file (creating it); 1 when done.
int VaciarEstacionesTemporales();
