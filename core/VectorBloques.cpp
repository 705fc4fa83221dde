#include "core/VectorBloques.h"

#include <atomic>

#include "platform/base/messagebox.h"

void AvisarErrorVector(const char* texto) {
  MessageBox(nullptr, texto, "OrvZQ", MB_OK);
}

namespace {

// Allocations still to let through, then allocations to fail (test hook).
// Atomic only so that vectors used by worker threads read it safely.
std::atomic<int> g_reservasPermitidas{0};
std::atomic<int> g_reservasFallidas{0};

}  // namespace

void SimularFallosReservaVector(int fallos, int despuesDe) {
  g_reservasPermitidas.store(fallos > 0 && despuesDe > 0 ? despuesDe : 0);
  g_reservasFallidas.store(fallos > 0 ? fallos : 0);
}

bool ReservaVectorDebeFallar() {
  if (g_reservasFallidas.load(std::memory_order_relaxed) == 0) return false;
  if (g_reservasPermitidas.load() > 0) {
    g_reservasPermitidas.fetch_sub(1);
    return false;
  }
  g_reservasFallidas.fetch_sub(1);
  return true;
}
