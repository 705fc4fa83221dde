#include "core/Textos.h"

#include <strings.h>

#include <cctype>
#include <cstring>

namespace {

bool EsBlanco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void RecortarBlancosFinales(char* texto) {
  size_t largo = std::strlen(texto);
  while (largo > 0 && EsBlanco(texto[largo - 1])) texto[--largo] = '\0';
}

void RecortarBlancosIniciales(char* texto) {
  char* inicio = texto;
  while (*inicio && EsBlanco(*inicio)) ++inicio;
  if (*inicio == '\0') return;  // white space only: left as it is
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
  int cuantos = largo - (posicion - 1);
  if (cuantos > longitud) cuantos = longitud;
  if (cuantos > 255) cuantos = 255;
  std::memcpy(resultado, texto + posicion - 1, cuantos);
  resultado[cuantos] = '\0';
  return resultado;
}

int DescartarAviso(const char*) { return 0; }

const char* DescartarMensaje(const char* texto) { return texto; }
