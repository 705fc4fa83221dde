#include "cartography/VistaMapaBase.h"

CVistaMapaBase::CVistaMapaBase() : capas_(), vertices_(128), contadorPolilineas_(0) {}

CVistaMapaBase::~CVistaMapaBase() {
  EliminarCapas();
}

void CVistaMapaBase::AsegurarCapa(const char* capa) {
  if (!capas_.ExisteCapa(capa)) capas_.AnadirCapa(capa);
}

int CVistaMapaBase::AnadirEntidad(const char* capa, CEntidadMapa* entidad) {
  if (!entidad) return -1;
  AsegurarCapa(capa);
  return capas_.AnadirEntidad(capa, entidad);
}

void CVistaMapaBase::EliminarCapa(const char* capa) {
  capas_.EliminarCapa(capa);
}

void CVistaMapaBase::EliminarCapas() {
  // The entities go first layer first; the emptied layers are then removed from the last
  // one, so that no layer moves and the list's name index is never built again.
  for (int i = 0; i < capas_.NumeroCapas(); ++i) capas_.ObtenerCapa(i)->BorrarEntidades();
  for (int i = capas_.NumeroCapas() - 1; i >= 0; --i) capas_.EliminarCapaIndice(i);
}

int CVistaMapaBase::ObtenerVertice(RegPunto3D& vertice, int i) const {
  if (i < 0 || i >= NumeroVertices()) return 0;
  vertice = *vertices_.ConsultarElementoExistente(i);
  return 1;
}
