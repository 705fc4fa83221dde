// The reference file "ref.dat" of a project: the station at which a fixed target's
// horizontal circle reading was recorded, and that reading, so that the circle's drift can
// be checked later at the same station.
//
// Two text lines: "%s\n" the station name, "%0.4lf\n" the reading in gons.
#pragma once

constexpr const char* NOMBRE_FICHERO_REFERENCIA = "ref.dat";

// "ref.dat" in the folder (held with its final backslash) into ruta (256 bytes).
void RutaFicheroReferencia(char* ruta, const char* carpeta);
// 1 with the station name (256 bytes) and the reading when the file holds both lines and the
// second is a number in gons (a blank-ended decimal number, nothing else after it); 0
// otherwise: a missing, short or garbled file is no reference.
int LeerFicheroReferencia(const char* ruta, char* estacion, double* hz);
// Replaces the file with the station and the reading, atomically; 0 when it cannot be
// written (the old file then stays as it was).
int GrabarFicheroReferencia(const char* ruta, const char* estacion, double hz);
// 1 and the reading when the file holds a reference of that station (without regard to case).
int CargarReferenciaEstacion(const char* ruta, const char* estacion, double* hz);
// How far apart two circle readings are, in gons, the short way round: in [0, 200].
double DiferenciaReferencia(double referencia, double lectura);
