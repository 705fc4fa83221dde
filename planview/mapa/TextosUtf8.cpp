/*
 * Counts and cuts UTF-8 text by the bytes that start a character.
 */
#include "planview/mapa/TextosUtf8.h"

namespace {

// A byte 10xxxxxx continues a character.
bool EsInicioCaracter(unsigned char c) {
  return (c & 0xC0) != 0x80;
}

}  // namespace

int ContarCaracteresUtf8(const std::string& texto) {
  int n = 0;
  for (unsigned char c : texto) n += EsInicioCaracter(c) ? 1 : 0;
  return n;
}

std::string CortarCaracteresUtf8(const std::string& texto, int maximo) {
  int caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // "añb" cut to 2: the third starting byte is at i = 3, so the first three bytes return.
    if (EsInicioCaracter(static_cast<unsigned char>(texto[i])) && caracteres++ == maximo) {
      return texto.substr(0, i);
    }
  }
  return texto;
}
