// What the older set-up screens share about the data-collection copy of the station and
// the station ("S") record of the field book.
#pragma once

// The data-collection copy takes the current station (name, coordinates, orientation
// correction, instrument height); g_EstacionLecturasValida = valida and
// g_EstacionEstablecida = 1.
void CopiarEstacionALecturas(int valida);

// Results of AnadirRegistroEstacion.
constexpr int REGISTRO_ESTACION_ESCRITO = 1;
constexpr int REGISTRO_ESTACION_SIN_ABRIR = 0;   // the field book cannot be opened
constexpr int REGISTRO_ESTACION_SIN_ESCRIBIR = -1;  // the write failed; the file as it was
// Appends "S name height correction" of the current station (g_NombreEstacion,
// g_AlturaInstrumento, g_CorreccionOrientacion in gons) to the field book, whole or not at
// all.
int AnadirRegistroEstacion(const char* rutaLecturas);
