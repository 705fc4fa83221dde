// The catalogue texts of the stake-out screens, used as printf formats: each is checked
// against the arguments the call passes (FormatoCatalogoValido) and a fixed format stands
// in for a text whose conversions differ, so that a changed catalogue can never make a call
// read arguments it was not given.
#pragma once

#include <cstddef>

// Catalogue text (f, g, i) formatted with the arguments, whose kinds `conversiones`
// gives ('s', 'f', 'd'); `porDefecto` when the text does not fit them.
void FormatearMensaje(char* texto, std::size_t tam, int f, int g, int i, const char* conversiones,
                      const char* porDefecto, ...);

// A typed name or code that may reach the field book, the points or the results file:
// not empty nor blanks alone (unless `vacioValido` and empty), at most `largo` bytes,
// without tabs or line ends (they would break the files' fields and lines), and without
// blanks when `sinBlancos` (a name of a blank-separated record). 1 when valid.
int TextoCampoValido(const char* texto, std::size_t largo, bool vacioValido,
                     bool sinBlancos = false);
