// The tests and the normalisation of an edited cell's text by its column's kind.
#pragma once

#include <string>

#include "gridlib/InterfazRejilla.h"

// Removes leading and trailing blanks, tabs, line feeds, vertical tabs, form feeds and
// carriage returns.
std::string RecortarBlancos(const std::string& texto);
// An optional "-" and the digits 0 to 9, a value of -32768 to 32767; the empty text is 0.
bool EsEnteroValido(const std::string& texto, int* valor);
// An optional "-", digits and at most one "."; a finite value; the empty text is 0.
bool EsRealValido(const std::string& texto, double* valor);
// The text as the column stores it: an integer as "%d", a real with the column's decimals,
// a text that is not free with its blanks as "_"; the text cut to 255 bytes. False (and
// the text untouched) when a number column is given a text that is no number of its kind.
bool NormalizarValor(const std::string& texto, const RegColumnaRejilla& columna,
                     std::string* resultado);
