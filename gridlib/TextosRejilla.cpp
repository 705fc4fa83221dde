/*
 * Counts, cuts, compares and formats UTF-8 texts and reads lists of grid rows, keeping no state
 * between calls. The character functions walk the bytes and take one of the form 10xxxxxx as the
 * continuation of a character, without checking that the text is well formed.
 */
#include "gridlib/TextosRejilla.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::size_t CaracteresUtf8(const std::string& texto) {
  std::size_t n = 0;
  for (unsigned char c : texto) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string PrimerosCaracteresUtf8(const std::string& texto, int n) {
  std::size_t i = 0;
  int contados = 0;
  for (; i < texto.size(); ++i) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      // Stops at the first byte of the next character, so the nth keeps its continuation bytes:
      // "aéb" with n = 2 gives 3 bytes.
      if (contados == n) break;
      ++contados;
    }
  }
  return texto.substr(0, i);
}

std::string MayusculasUtf8(const std::string& texto) {
  std::string r = texto;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const auto c = static_cast<unsigned char>(r[i]);
    if (c >= 'a' && c <= 'z') {
      r[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      // U+00E0 to U+00FE (but the division sign U+00F7) are the small letters of Latin-1.
      const auto d = static_cast<unsigned char>(r[i + 1]);
      // Just the second byte changes, é from C3 A9 to C3 89, so the length stays.
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return r;
}

bool TextosIgualesSinMayusculas(const std::string& a, const std::string& b) {
  return MayusculasUtf8(a) == MayusculasUtf8(b);
}

std::string Formatear(const char* formato, const char* texto) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, formato ? formato : "%s", texto ? texto : "");
  return buffer;
}

std::vector<int> FilasDeTexto(const char* texto, int filas) {
  std::vector<int> lista;
  if (!texto) return lista;
  std::string campo;
  auto tomar = [&] {
    bool numero = !campo.empty();
    for (char c : campo) numero = numero && c >= '0' && c <= '9';
    // At most nine digits keep the number within what an int holds.
    if (numero && campo.size() <= 9) {
      const int fila = std::atoi(campo.c_str());
      if (fila >= 1 && fila < filas) lista.push_back(fila);
    }
    campo.clear();
  };
  for (const char* c = texto; *c; ++c) {
    if (*c == ',') {
      tomar();
    } else if (*c != ' ') {
      campo += *c;
    }
  }
  tomar();
  std::sort(lista.begin(), lista.end());
  // unique drops only equal neighbours, hence the sort before it.
  lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
  return lista;
}
