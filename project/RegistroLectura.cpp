#include "project/RegistroLectura.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AccesoFicheros.h"

namespace {

constexpr const char* SEPARADORES = " \t\r\n";

void CopiarCampo(char* destino, std::size_t tamano, const char* origen) {
  std::size_t largo = origen ? std::strlen(origen) : 0;
  if (largo > tamano - 1) largo = tamano - 1;
  if (largo) std::memmove(destino, origen, largo);
  destino[largo] = '\0';
}

// An angle field: missing or "-" rejects the line.
bool LeerAngulo(char** resto, double* destino) {
  char* campo = strtok_r(nullptr, SEPARADORES, resto);
  if (!campo || std::strcmp(campo, "-") == 0) return false;
  *destino = std::strtod(campo, nullptr);
  return true;
}

}  // namespace

int LeerLineaLectura(RegLectura* lectura, char* linea) {
  std::memset(lectura, 0, sizeof *lectura);
  lectura->indiceBase = -1;
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  switch (campo[0]) {
    case 'S':
    case 's':
      lectura->tipo = TIPO_LECTURA_ESTACION;
      break;
    case 'E':
    case 'e':
      lectura->tipo = TIPO_LECTURA_REFERENCIA;
      break;
    case 'P':
    case 'p':
      lectura->tipo = TIPO_LECTURA_PUNTO;
      break;
    default:
      return 0;
  }
  campo = strtok_r(nullptr, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(lectura->nombre, sizeof lectura->nombre, campo);
  if (!LeerAngulo(&resto, &lectura->hz) || !LeerAngulo(&resto, &lectura->v)) return 0;
  if (lectura->tipo == TIPO_LECTURA_ESTACION) return 1;
  campo = strtok_r(nullptr, SEPARADORES, &resto);
  if (!campo) return 0;
  lectura->distancia = std::strcmp(campo, "-") == 0 ? 0.0 : std::strtod(campo, nullptr);
  campo = strtok_r(nullptr, SEPARADORES, &resto);
  if (!campo) return 0;
  lectura->alturaPrisma = std::strtod(campo, nullptr);
  // The code is the rest of the line up to a tab or the line end; it may hold blanks.
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(lectura->codigo, sizeof lectura->codigo, campo);
  return 1;
}

int FormatearLectura(char* linea, const RegLectura* l) {
  switch (l->tipo) {
    case TIPO_LECTURA_ESTACION:
      std::snprintf(linea, TAM_LINEA_FORMATEADA, "\nS %s %0.3lf %0.3lf\n", l->nombre, l->hz, l->v);
      break;
    case TIPO_LECTURA_REFERENCIA:
      if (l->distancia == 0.0)
        std::snprintf(linea, TAM_LINEA_FORMATEADA, "E %s %0.4lf %0.4lf - %0.3lf %s\n", l->nombre,
                      l->hz, l->v, l->alturaPrisma, l->codigo);
      else
        std::snprintf(linea, TAM_LINEA_FORMATEADA, "E %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n",
                      l->nombre, l->hz, l->v, l->distancia, l->alturaPrisma, l->codigo);
      break;
    case TIPO_LECTURA_PUNTO:
      std::snprintf(linea, TAM_LINEA_FORMATEADA, "P %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n", l->nombre,
                    l->hz, l->v, l->distancia, l->alturaPrisma, l->codigo);
      break;
    default:
      linea[0] = '\0';
  }
  return 1;
}
