#include "core/FormatosCatalogo.h"

#include <cctype>
#include <cstring>

namespace {

// Skips flags, width and precision; returns the position of the length or conversion.
const char* SaltarModificadores(const char* c) {
  while (*c && std::strchr("-+ #0", *c)) ++c;
  while (std::isdigit(static_cast<unsigned char>(*c))) ++c;
  if (*c == '.') {
    ++c;
    while (std::isdigit(static_cast<unsigned char>(*c))) ++c;
  }
  return c;
}

bool ConversionAdmitida(char esperada, bool largo, char conversion) {
  switch (esperada) {
    case 's': return !largo && conversion == 's';
    case 'f': return std::strchr("fFeEgG", conversion) != nullptr;
    case 'd': return !largo && (conversion == 'd' || conversion == 'i');
    default: return false;
  }
}

}  // namespace

int FormatoCatalogoValido(const char* formato, const char* conversiones) {
  if (!formato || !conversiones) return 0;
  const char* esperada = conversiones;
  for (const char* c = formato; *c; ++c) {
    if (*c != '%') continue;
    ++c;
    if (*c == '%') continue;
    c = SaltarModificadores(c);
    const bool largo = *c == 'l';
    if (largo) ++c;
    if (!*c || !*esperada || !ConversionAdmitida(*esperada, largo, *c)) return 0;
    ++esperada;
  }
  return *esperada == '\0';
}
