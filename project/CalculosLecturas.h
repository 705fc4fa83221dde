// Computations on field-book readings: the two faces of a pair, height differences,
// the two-face check values and the coordinates of the points read from a station.
// Angles in gons, lengths in metres; zenith angles below 200 are face 1, above 200
// face 2.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

// 1 when 205 < V < 295 (a face-2 reading), else 0.
int EsLecturaSegundoCirculo(const RegLectura* lectura);
// An E or P record as the same sight in face 1: a face-2 one (200 < V < 400) with Hz - 200
// and 400 - V (ReducirPrimeraCara); any other record as it is.
RegLectura LecturaPrimeraCara(const RegLectura& lectura);
// The mean direction of a face pair in face-1 terms: h1 less half the difference
// between h1 and h2 + 200 reduced to (-200, 200], in [0, 400).
double PromediarHzDosCirculos(double hz1, double hz2);
// The averaged reading of a face pair: a copy of c1 with the mean distance, the mean
// direction, the mean prism height and the zenith angle of the mean height difference. When
// only one face has a distance, the pair takes that face's distance, height difference and
// prism height (the other has none to average).
void PromediarDosCirculos(const RegLectura* c1, const RegLectura* c2, RegLectura* resultado);
// Ground-to-ground height difference of an E or P reading: instrument height
// + D / tan V − prism height (no D / tan V term for V = 0), with the curvature and
// refraction correction when `correccion` is not 0. A face-2 reading gives the value
// with the opposite sign: callers averaging two faces use both magnitudes and the sign
// of face 1. 0.0 for any other record.
double CalcularDesnivelLectura(const RegLectura* lectura, double alturaInstrumento,
                               double correccion);
// The direction in [0, 400) of the vector whose first component is a and second c (a
// c of 0 is taken as 0.00001).
double AnguloDeComponentes(double a, double c);
// The zenith angle of a line of sight of that horizontal distance and vertical
// difference: below 100 for a target above the instrument, above 100 below it.
double CenitalDeComponentes(double distancia, double desnivel);
// The value the two-face check shows for a face-1 reading, the face-2 Hz and an
// orientation correction o.
double HzDiferenciaCirculos(const RegLectura* c1, double hz2, double correccion);
// The horizontal distance *distancia after the scale factor is applied to the slope
// distance: √((k·√(D² + dh²))² − dh²).
void ReducirDistanciaEscala(double desnivel, double factorEscala, double* distancia);
// The point observed by a face pair from the station base: the distance reduced with the
// station's scale factor, the azimuth Hz1 + the S record's orientation correction, the
// height the station's plus dz. The face-2 record does not enter the result.
void CalcularPuntoDosCirculos(const RegBase* estacion, double distancia, double desnivel,
                              const RegLectura* registroEstacion, const RegLectura* c1,
                              const RegLectura* c2, RegPunto3D* punto);

// Recomputes the P readings of every set-up of the station (S records with the base's
// name, each with its own instrument height and orientation correction) with RadiarLectura
// (face 2 reduced; a reading that gives no point, angles only or a vertical sight, is
// skipped) and stores the points in the points file: a point of the same
// name (the last one, found by the record-line count of the file) gives way to the new
// one, which goes last. The file is rewritten once, atomically; when it does not exist
// nothing is stored. The number of points computed, or -1 when the file could not be
// rewritten (it is then as it was).
int RecalcularPuntosDeEstacion(const RegBase* estacion, CVectorBloques<RegLectura>* lista,
                               const char* ficheroPuntos);
// Computes the P readings of every set-up of the station in the field book and appends
// the points to the list; the number appended.
int CalcularPuntosDeEstacion(const RegBase* estacion, const char* fichero,
                             CVectorBloques<RegPunto>* puntos);
// The same for every station of the list, in list order; the number appended.
int CalcularPuntosDeEstaciones(CVectorBloques<RegBase>* estaciones, const char* fichero,
                               CVectorBloques<RegPunto>* puntos);
