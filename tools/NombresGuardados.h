// What the tools and editors check and change in a name before they store it, and the
// bounded copies of typed texts into the fixed fields of the records.
//
// The record files separate the fields of a line by blanks (names) and, for bases, by
// commas as well, and a line ends at a tab or a line end: a stored name has its blanks
// replaced by underscores and may hold no comma, tab or line end. A text longer than its
// field is refused, never cut, since a cut name would name another point.
#pragma once

#include <cstddef>

// Bytes of the name of a point (RegPunto::nombre without its terminator).
constexpr int MAX_NOMBRE_PUNTO = 63;
// Bytes a base's name may use (the record's parser keeps 32).
constexpr int MAX_NOMBRE_BASE = 32;
// Bytes of a point's description (RegPunto::descripcion without its terminator).
constexpr int MAX_DESCRIPCION_PUNTO = 32;
// Bytes of a code or of a base's description.
constexpr int MAX_CODIGO = 256;

// Copies at most tamano - 1 bytes, cut at the start of a UTF-8 character, so that a
// character is never split; destino is always terminated.
void CopiarTextoAcotado(char* destino, std::size_t tamano, const char* origen);

// 1 when the name holds no comma, tab or line end and has at most `maximo` bytes; else one
// warning box ((0,5,109), or "Máximo: n caracteres") and 0.
int ValidarNombreGuardado(const char* nombre, int maximo);
// 1 when the text has at most `maximo` bytes; else the warning "Máximo: n caracteres" and 0.
int ValidarLargoTexto(const char* texto, int maximo);
// The name as it is stored: copied bounded, every blank an underscore.
void PrepararNombreGuardado(char* destino, std::size_t tamano, const char* texto);

// 1 when a and b differ by at most `tolerancia`. A difference that lies on the tolerance
// in decimal (100.0001 against 100.000 for 0.0001) passes, whatever the binary rounding
// of the two values: the margin is a few units in the last place of the larger value.
int DentroDeTolerancia(double a, double b, double tolerancia);
