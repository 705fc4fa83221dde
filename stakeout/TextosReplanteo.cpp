/*
 * Formats catalogue messages behind a check of their conversions, and validates typed text before
 * it is stored.
 */
#include "stakeout/TextosReplanteo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/FormatosCatalogo.h"

void FormatearMensaje(char* texto, std::size_t tam, int f, int g, int i, const char* conversiones,
                      const char* porDefecto, ...) {
  char formato[512];
  // The copy is cut to 511 bytes before the check, so the text that is checked is exactly the text
  // used as the format.
  std::snprintf(formato, sizeof formato, "%s", ObtenerMensaje(f, g, i));
  const char* usado = FormatoCatalogoValido(formato, conversiones) ? formato : porDefecto;
  va_list args;
  va_start(args, porDefecto);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(texto, tam, usado, args);
#pragma GCC diagnostic pop
  va_end(args);
}

int TextoCampoValido(const char* texto, std::size_t largo, bool vacioValido, bool sinBlancos) {
  if (!texto) return 0;
  const std::size_t n = std::strlen(texto);
  // Decided before the blanks test, where an empty text would also match (0 == 0) and be refused
  // even with `vacioValido`.
  if (n == 0) return vacioValido ? 1 : 0;
  if (n > largo) return 0;
  // Blanks alone make no name either.
  if (std::strspn(texto, " ") == n) return 0;
  return std::strpbrk(texto, sinBlancos ? " \t\r\n" : "\t\r\n") ? 0 : 1;
}
