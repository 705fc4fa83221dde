#include "project/RegistrosPuntos.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AccesoFicheros.h"
#include "core/Textos.h"

namespace {

// Separators of the name and coordinate fields.
constexpr const char* SEPARADORES = " ,\t\r\n";

// A bounded copy of at most `maximo` characters into a field of `tamano` bytes.
void CopiarCampo(char* destino, std::size_t tamano, const char* origen, std::size_t maximo) {
  if (maximo > tamano - 1) maximo = tamano - 1;
  std::size_t largo = origen ? std::strlen(origen) : 0;
  if (largo > maximo) largo = maximo;
  if (largo) std::memmove(destino, origen, largo);
  destino[largo] = '\0';
}

}  // namespace

int EsNumeroConPunto(const char* texto) {
  return std::strtod(texto, nullptr) != 0.0 && ContienePunto(texto) ? 1 : 0;
}

int ContienePunto(const char* texto) {
  return std::strchr(texto, '.') ? 1 : 0;
}

int LeerLineaBase(char* linea, RegBase* base) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(base->nombre, sizeof base->nombre, campo, 32);
  double* numeros[4] = {&base->x, &base->y, &base->z, &base->factorEscala};
  for (double* destino : numeros) {
    campo = strtok_r(nullptr, SEPARADORES, &resto);
    if (!campo) return 0;
    *destino = std::strtod(campo, nullptr);
  }
  if (base->factorEscala <= 0.0) base->factorEscala = 1.0;
  // The description is the rest of the line up to a tab or the line end.
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(base->descripcion, sizeof base->descripcion, campo, 256);
  base->atributo1[0] = '\0';
  base->atributo2[0] = '\0';
  return 1;
}

int FormatearBase(const RegBase* base, char* linea) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s %0.3lf %0.3lf %0.3lf %0.8lf %s\n", base->nombre,
                base->x, base->y, base->z, base->factorEscala, base->descripcion);
  return 1;
}

int LeerLineaPunto(RegPunto* punto, char* linea) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(punto->nombre, sizeof punto->nombre, campo, 63);
  double* numeros[3] = {&punto->x, &punto->y, &punto->z};
  for (double* destino : numeros) {
    campo = strtok_r(nullptr, SEPARADORES, &resto);
    if (!campo) return 0;
    *destino = std::strtod(campo, nullptr);
  }
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(punto->codigo, sizeof punto->codigo, campo, 256);
  RecortarBlancosFinales(punto->codigo);
  RecortarBlancosIniciales(punto->codigo);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  CopiarCampo(punto->descripcion, sizeof punto->descripcion, campo, 32);
  punto->atributo1[0] = '\0';
  punto->atributo2[0] = '\0';
  return 1;
}

int LeerLineaPuntoPrnCsv(RegPunto* punto, char* linea) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(punto->nombre, sizeof punto->nombre, campo, 63);
  double* numeros[2] = {&punto->x, &punto->y};
  for (double* destino : numeros) {
    campo = strtok_r(nullptr, SEPARADORES, &resto);
    if (!campo) return 0;
    *destino = std::strtod(campo, nullptr);
  }
  punto->z = 0.0;
  punto->codigo[0] = '\0';
  punto->descripcion[0] = '\0';
  punto->atributo1[0] = '\0';
  punto->atributo2[0] = '\0';
  campo = strtok_r(nullptr, SEPARADORES, &resto);
  if (!campo) return 1;
  if (!EsNumeroConPunto(campo)) {
    // An integer, a zero or a text: the field is the code and the rest is ignored.
    CopiarCampo(punto->codigo, sizeof punto->codigo, campo, 256);
    return 1;
  }
  punto->z = std::strtod(campo, nullptr);
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(punto->codigo, sizeof punto->codigo, campo, 256);
  RecortarBlancosFinales(punto->codigo);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  CopiarCampo(punto->descripcion, sizeof punto->descripcion, campo, 32);
  return 1;
}

int FormatearPunto(char* linea, const RegPunto* punto) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s %0.3lf %0.3lf %0.3lf %s %s\n", punto->nombre,
                punto->x, punto->y, punto->z, punto->codigo, punto->descripcion);
  return 1;
}
