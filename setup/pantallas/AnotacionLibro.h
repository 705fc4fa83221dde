// One line appended to the field book by the set-up screens, with the failures told
// apart so that each screen reports its own message and keeps what it has.
#pragma once

constexpr int ANOTACION_HECHA = 1;
constexpr int ANOTACION_SIN_FICHERO = 0;       // the file could not be opened for appending
constexpr int ANOTACION_FALLO_ESCRITURA = -1;  // the line was not written whole

// Appends the line (with its own line ends) to the field book at the device path.
int AnotarLineaLibro(const char* fichero, const char* linea);
