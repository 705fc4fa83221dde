/*
 * Checks the text of an edited cell against its column's kind and turns it into the stored form.
 * NormalizarValor cuts the text and picks the case; the number kinds go through EsEnteroValido or
 * EsRealValido, which trim blanks and read an empty text as 0. A refused text leaves the output
 * argument unwritten.
 */
#include "gridlib/ValoresCelda.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gridlib/EstadoRejilla.h"

namespace {

// More decimals than a double holds add only zeros.
constexpr int kMaxDecimales = 30;

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string RecortarBlancos(const std::string& texto) {
  std::size_t inicio = 0;
  std::size_t fin = texto.size();
  while (inicio < fin && EsBlanco(texto[inicio])) ++inicio;
  while (fin > inicio && EsBlanco(texto[fin - 1])) --fin;
  return texto.substr(inicio, fin - inicio);
}

bool EsEnteroValido(const std::string& texto, int* valor) {
  const std::string t = RecortarBlancos(texto);
  if (t.empty()) {
    *valor = 0;
    return true;
  }
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  // More digits than any value of the range needs (leading zeros aside) is out of it.
  long long v = 0;
  for (std::size_t j = i; j < t.size(); ++j) {
    if (t[j] < '0' || t[j] > '9') return false;
    v = v * 10 + (t[j] - '0');
    // Checked at each digit, so a long run of digits cannot overflow v. 32768 itself passes here
    // because "-32768" needs it; the test after the sign refuses it as a positive number.
    if (v > 32768) return false;
  }
  if (i == 1) v = -v;
  if (v < -32768 || v > 32767) return false;
  *valor = static_cast<int>(v);
  return true;
}

bool EsRealValido(const std::string& texto, double* valor) {
  const std::string t = RecortarBlancos(texto);
  if (t.empty()) {
    *valor = 0.0;
    return true;
  }
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  int puntos = 0;
  for (std::size_t j = i; j < t.size(); ++j) {
    if (t[j] == '.') {
      if (++puntos > 1) return false;
    } else if (t[j] < '0' || t[j] > '9') {
      return false;
    }
  }
  if (t.size() - i == 1 && puntos == 1) return false;  // "." or "-." holds no digit
  // The scan above lets only a sign, digits and one point through, so strtod meets no exponent,
  // hexadecimal or "inf". A 1 with 309 zeros still becomes infinite and is refused.
  const double v = std::strtod(t.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  *valor = v;
  return true;
}

bool NormalizarValor(const std::string& texto, const RegColumnaRejilla& columna,
                     std::string* resultado) {
  const std::string t = CortarTexto(texto.c_str(), MAX_TEXTO_REJILLA);
  switch (columna.tipoValor) {
    case VALOR_ENTERO: {
      int v = 0;
      if (!EsEnteroValido(t, &v)) return false;
      *resultado = std::to_string(v);
      return true;
    }
    case VALOR_REAL: {
      double v = 0;
      if (!EsRealValido(t, &v)) return false;
      char formato[32];
      // Two steps: decimales = 2 builds "%0.2lf", which then writes 3.14159 as "3.14". The clamp
      // turns a negative count into 0.
      std::snprintf(formato, sizeof formato, "%s0.%d%s", "%",
                    std::clamp(columna.decimales, 0, kMaxDecimales), "lf");
      char buffer[512];
      const int largo = std::snprintf(buffer, sizeof buffer, formato, v);
      // A value whose text does not fit a cell would be stored cut, as another number.
      if (largo < 0 || largo > MAX_TEXTO_REJILLA) return false;
      *resultado = buffer;
      return true;
    }
    case VALOR_TEXTO:
      if (!columna.textoLibre) {
        // " a b " is stored as "a_b"; a free text keeps its blanks as typed.
        std::string r = RecortarBlancos(t);
        for (char& c : r) {
          if (c == ' ') c = '_';
        }
        *resultado = r;
        return true;
      }
      *resultado = t;
      return true;
    default:
      *resultado = t;
      return true;
  }
}
