/*
 * Number parsing, trimming and bounded copying for zero-terminated byte strings. Reading a number
 * takes two steps: a hand-written scan settles the form, then strtod supplies the value. The
 * bounded copies and the in-place cut share one helper that finds a length ending on a whole
 * character. The functions that edit in place never make a text longer, so they take no buffer
 * size. ExtraerSubcadena alone keeps state, a result buffer per thread.
 */
#include "core/Textos.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The cast keeps bytes above 127, as in accented UTF-8 letters, from reaching isspace as negative
// values, which is undefined.
bool EsBlanco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The length of the digits at the start of the text.
size_t Digitos(const char* texto) {
  size_t n = 0;
  while (EsDigito(texto[n])) ++n;
  return n;
}

// True when the text is written as a decimal number (the form, not its size).
bool FormaDecimal(const char* texto) {
  const char* c = texto;
  if (*c == '+' || *c == '-') ++c;
  size_t enteros = Digitos(c);
  c += enteros;
  size_t decimales = 0;
  if (*c == '.') {
    decimales = Digitos(++c);
    c += decimales;
  }
  // "5." and ".5" pass, with a digit on one side of the point; "." and "+" stop here.
  if (enteros + decimales == 0) return false;
  if (*c == 'e' || *c == 'E') {
    ++c;
    if (*c == '+' || *c == '-') ++c;
    size_t exponente = Digitos(c);
    if (exponente == 0) return false;
    c += exponente;
  }
  while (EsBlanco(*c)) ++c;
  return *c == '\0';
}

}  // namespace

int LeerNumeroDecimal(const char* texto, double* valor) {
  if (!texto) return 0;
  while (*texto == ' ' || *texto == '\t') ++texto;
  // strtod alone would also take "0x1F", "nan" or the front of "12abc", so the form is checked
  // first.
  if (!FormaDecimal(texto)) return 0;
  const double leido = std::strtod(texto, nullptr);
  if (!std::isfinite(leido)) return 0;  // "1e999" overflows to infinity
  *valor = leido;
  return 1;
}

void RecortarBlancosFinales(char* texto) {
  size_t largo = std::strlen(texto);
  while (largo > 0 && EsBlanco(texto[largo - 1])) texto[--largo] = '\0';
}

void RecortarBlancosIniciales(char* texto) {
  char* inicio = texto;
  while (*inicio && EsBlanco(*inicio)) ++inicio;
  if (*inicio == '\0') return;  // white space only: left as it is
  // memmove because source and destination overlap; the extra byte carries the terminator.
  std::memmove(texto, inicio, std::strlen(inicio) + 1);
}

void QuitarBlancos(char* texto) {
  char* destino = texto;
  for (const char* c = texto; *c; ++c)
    if (!EsBlanco(*c)) *destino++ = *c;
  *destino = '\0';
}

int TextosIguales(const char* a, const char* b) { return strcasecmp(a, b) == 0 ? 1 : 0; }

char* ExtraerSubcadena(const char* texto, int posicion, int longitud) {
  thread_local char resultado[256];
  resultado[0] = '\0';
  int largo = static_cast<int>(std::strlen(texto));
  if (longitud < 1 || posicion < 1 || posicion > largo) return resultado;
  // Positions count bytes. For "ABCDE" from position 4 with length 5, 5 - 3 leaves 2 bytes, giving
  // "DE".
  int cuantos = largo - (posicion - 1);
  if (cuantos > longitud) cuantos = longitud;
  if (cuantos > 255) cuantos = 255;
  std::memcpy(resultado, texto + posicion - 1, cuantos);
  resultado[cuantos] = '\0';
  return resultado;
}

int DescartarAviso(const char*) { return 0; }

const char* DescartarMensaje(const char* texto) { return texto; }

namespace {

// The largest length up to `maximo` that does not end inside a multi-byte character.
std::size_t LargoCortado(const char* texto, std::size_t largo, std::size_t maximo) {
  if (largo <= maximo) return largo;
  // Bytes of the form 10xxxxxx continue a character, so the cut backs up to its first byte. "añ"
  // is 61 C3 B1: with maximo 2, texto[2] is B1, n drops to 1 and only "a" remains.
  std::size_t n = maximo;
  while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

int CopiarTextoEnCampo(char* campo, std::size_t tamano, const char* texto) {
  if (!campo || tamano == 0) return 0;
  const std::size_t largo = texto ? std::strlen(texto) : 0;
  const std::size_t copiados = LargoCortado(texto, largo, tamano - 1);
  if (copiados) std::memmove(campo, texto, copiados);
  campo[copiados] = '\0';
  return copiados == largo ? 1 : 0;
}

int CortarTextoUtf8(char* texto, std::size_t maximo) {
  if (!texto) return 0;
  const std::size_t largo = std::strlen(texto);
  const std::size_t n = LargoCortado(texto, largo, maximo);
  texto[n] = '\0';
  return n < largo ? 1 : 0;
}

void CopiarTextoAcotado(char* destino, int tam, const char* origen) {
  if (tam <= 0) return;
  CopiarTextoEnCampo(destino, static_cast<std::size_t>(tam), origen ? origen : "");
}

void QuitarSignoCeroNegativo(char* texto) {
  if (!texto) return;
  for (char* p = texto; *p; ++p) {
    // A minus that starts a number: not after a digit, a point or a letter ("1-0", "e-0").
    if (*p != '-' || !std::isdigit(static_cast<unsigned char>(p[1]))) continue;
    if (p > texto && (std::isalnum(static_cast<unsigned char>(p[-1])) || p[-1] == '.')) continue;
    char* fin = p + 1;
    bool soloCeros = true;
    while (std::isdigit(static_cast<unsigned char>(*fin)) || *fin == '.') {
      if (*fin != '0' && *fin != '.') soloCeros = false;
      ++fin;
    }
    // Closes the gap over the minus, terminator included: "-0.00" becomes "0.00", while "-0.05"
    // keeps its sign because the 5 clears soloCeros.
    if (soloCeros) std::memmove(p, p + 1, std::strlen(p + 1) + 1);
  }
}
