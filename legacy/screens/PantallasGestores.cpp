// The settable entries of the component file managers.
#include "legacy/screens/PantallasGestores.h"

#include <mutex>

namespace {

std::mutex g_cerrojo;
RegPantallasGestores g_pantallas;

}  // namespace

void FijarPantallasGestores(const RegPantallasGestores& pantallas) {
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  g_pantallas = pantallas;
}

const RegPantallasGestores& PantallasGestores() {
  // Installed once at start-up (or by a test before its screen opens); read on the
  // user-interface thread.
  return g_pantallas;
}
