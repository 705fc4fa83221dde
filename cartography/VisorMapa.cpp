#include "cartography/VisorMapa.h"

#include <atomic>

namespace {

std::atomic<VisorMapa> g_visor{nullptr};

}  // namespace

void FijarVisorMapa(VisorMapa visor) {
  g_visor = visor;
}
VisorMapa ObtenerVisorMapa() {
  return g_visor;
}

int MostrarVisorMapa(const RegPeticionVisorMapa& peticion) {
  const VisorMapa visor = g_visor;
  if (!visor) return 0;
  visor(peticion);
  return 1;
}
