// The station as last registered in the field book (the data-collection copy of
// the current station) and the base name of the scratch readings file.
#pragma once

#include "core/RegPunto3D.h"

constexpr int TAM_NOMBRE_ESTACION = 36;  // bytes of a station name, NUL included

extern char g_NombreEstacionLecturas[TAM_NOMBRE_ESTACION];
extern RegPunto3D g_CoordenadasEstacionLecturas;
extern double g_AlturaInstrumentoLecturas;      // metres
extern double g_CorreccionOrientacionLecturas;  // gons
extern int g_EstacionLecturasValida;            // 1 when the copy holds a station with coordinates
extern int g_EstacionEstablecida;  // 1 after any set-up or registration of a station
// "lecturas": the scratch readings file is "%s%s.$$$" with the program folder and this name.
extern char g_NombreTemporalLecturas[32];
