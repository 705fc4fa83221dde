#include "core/IndiceNombres.h"

#include <cctype>

std::string CIndiceNombres::Clave(const char* nombre) {
  std::string clave = nombre ? nombre : "";
  for (char& c : clave) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return clave;
}

int CIndiceNombres::Buscar(const char* nombre) const {
  const auto encontrada = posiciones_.find(Clave(nombre));
  return encontrada == posiciones_.end() ? -1 : encontrada->second;
}

void CIndiceNombres::AnadirPrimero(const char* nombre, int posicion) {
  posiciones_.emplace(Clave(nombre), posicion);
}

void CIndiceNombres::AnadirUltimo(const char* nombre, int posicion) {
  posiciones_[Clave(nombre)] = posicion;
}

void CIndiceNombres::Quitar(const char* nombre) {
  posiciones_.erase(Clave(nombre));
}
