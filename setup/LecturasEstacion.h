// The observation lines that the station readings write into the field book, and the
// removal of readings that the surveyor discards.
//
// Lines (printf notation), angles in gons, lengths in metres:
//   face 1, two-face, averaged and offset readings  "E %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n"
//     (base, Hz, V, distance, target height, code; an empty code leaves a blank before
//     the line end)
//   face 2                                          the same with an empty code
//   angles only                                     "E %s %0.4lf %0.4lf - %0.3lf\n"
//     (base, Hz, V, target height; '-' in place of the distance, no code field)
//
// A field book is only ever appended to, one whole line at a time; discarding readings
// rewrites it once, atomically, from its own bytes, so that comments and lines the reader
// does not take stay as they were.
#pragma once

#include <cstddef>

#include "project/RegistroLectura.h"

// The face-1 (and face-2, with an empty code) line into linea (room for size bytes).
void FormatearLineaReferencia(char* linea, std::size_t size, const char* base, double hz, double v,
                              double distancia, double alturaPrisma, const char* codigo);
// The angles-only line.
void FormatearLineaReferenciaAngular(char* linea, std::size_t size, const char* base, double hz,
                                     double v, double alturaPrisma);

// How an append went.
constexpr int LINEA_ANADIDA = 1;
constexpr int LINEA_SIN_ABRIR = 0;      // the file cannot be opened for appending
constexpr int LINEA_SIN_ESCRIBIR = -1;  // opened, but the line could not be written whole
// Appends the formatted line to the field book (created when missing; a last line
// without its line end is ended first). The file holds the whole line or is as it was.
// A line over 255 characters is refused (its own box) as LINEA_SIN_ESCRIBIR.
int AnadirLineaLecturas(const char* fichero, const char* linea);

// Removes the field-book records numbered registros[0..n-1] (counted as the field-book
// readers count them), each of which must be an E record with the name of the same entry
// of `esperadas`: otherwise nothing is written. The file is rewritten once, atomically;
// every other line stays byte for byte. 1 when they were removed; 0 when the file cannot be
// read or written, a number is missing or a record is not the one expected (the file is
// then as it was).
int QuitarLecturasDeFichero(const char* fichero, const int* registros, int n,
                            const RegLectura* esperadas);
// The number of field-book records of the file; -1 when it cannot be read (a missing file
// has none).
int ContarLecturasFichero(const char* fichero);
