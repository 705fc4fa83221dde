#include "project/RegistrosPorPk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Textos.h"

namespace {

void CopiarCampo(char* destino, std::size_t tamano, const char* origen) {
  std::size_t largo = origen ? std::strlen(origen) : 0;
  if (largo > tamano - 1) largo = tamano - 1;
  if (largo) std::memmove(destino, origen, largo);
  destino[largo] = '\0';
}

// "B" or "P" in a file, and the catalogue text the reader puts in their place,
// stand for the standard crown.
bool EsBombeo(const char* texto) {
  return TextosIguales(texto, "B") || TextosIguales(texto, "P") ||
         TextosIguales(texto, ObtenerMensaje(0, 4, 129));
}

}  // namespace

int LeerLineaVerticeRasante(RegVerticeRasante* vertice, char* linea) {
  double* campos[5] = {&vertice->pk, &vertice->cota, &vertice->parametro, &vertice->tangente,
                       &vertice->quintoValor};
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  for (double* destino : campos) {
    if (!campo) return 0;
    *destino = std::strtod(campo, nullptr);
    campo = strtok_r(nullptr, " \t\r\n", &resto);
  }
  return 1;
}

int FormatearVerticeRasante(char* linea, const RegVerticeRasante* vertice) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf %0.3lf %0.3lf %0.3lf %0.3lf\n", vertice->pk,
                vertice->cota, vertice->parametro, vertice->tangente, vertice->quintoValor);
  return 1;
}

int LeerLineaPeralte(RegPeralte* peralte, char* linea) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  if (!campo) return 0;
  peralte->pk = std::strtod(campo, nullptr);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (!campo) return 0;
  if (TextosIguales(campo, "B") || TextosIguales(campo, "P")) {
    const char* bombeo = ObtenerMensaje(0, 4, 129);
    CopiarCampo(peralte->izquierdo, sizeof peralte->izquierdo, bombeo);
    CopiarCampo(peralte->derecho, sizeof peralte->derecho, bombeo);
    return 1;
  }
  CopiarCampo(peralte->izquierdo, sizeof peralte->izquierdo, campo);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (!campo) return 0;
  CopiarCampo(peralte->derecho, sizeof peralte->derecho, campo);
  return 1;
}

int FormatearPeralte(char* linea, const RegPeralte* peralte) {
  if (EsBombeo(peralte->izquierdo))
    std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf -2.000 -2.000\n", peralte->pk);
  else
    std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf %s %s\n", peralte->pk, peralte->izquierdo,
                  peralte->derecho);
  return 1;
}

int LeerLineaPkValor(RegPkValor* registro, char* linea) {
  registro->texto[0] = '\0';
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  if (!campo) return 0;
  registro->pk = std::strtod(campo, nullptr);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (!campo) return 0;
  registro->valor = std::strtod(campo, nullptr);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (campo) CopiarCampo(registro->texto, sizeof registro->texto, campo);
  return 1;
}

int FormatearPkValor(char* linea, const RegPkValor* registro) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf %0.3lf %s\n", registro->pk, registro->valor,
                registro->texto);
  return 1;
}
