/*
 * Appends text to a file through stdio and reports success only when write, flush and close all
 * succeed.
 */
#include "setup/pantallas/AnotacionLibro.h"

#include <cstdio>
#include <cstring>

#include "platform/base/files.h"

int AnotarLineaLibro(const char* fichero, const char* linea) {
  FILE* f = platform::OpenFile(fichero, "a");
  if (!f) return ANOTACION_SIN_FICHERO;
  const std::size_t largo = std::strlen(linea);
  const bool escrita = std::fwrite(linea, 1, largo, f) == largo && std::fflush(f) == 0;
  // The close runs after a failed write too, so the handle is released on both outcomes.
  const bool cerrada = std::fclose(f) == 0;
  return escrita && cerrada ? ANOTACION_HECHA : ANOTACION_FALLO_ESCRITURA;
}
