/*
 * Keeps two arrays of function pointers, one for screens and one for stake-out points, indexed by
 * the header's enumerations. Static storage starts them at null, which means not set, and a number
 * out of range is treated the same way.
 */
#include "shell/PantallasMenu.h"

#include <atomic>

namespace {

std::atomic<EjecutorPantallaMenu> g_Pantallas[NUM_PANTALLAS_MENU];
std::atomic<LectorPuntoReplanteo> g_LectoresPunto[NUM_PUNTOS_REPLANTEO];

}  // namespace

void FijarPantallaMenu(int pantalla, EjecutorPantallaMenu ejecutor) {
  if (pantalla < 0 || pantalla >= NUM_PANTALLAS_MENU) return;
  g_Pantallas[pantalla].store(ejecutor);
}

int HayPantallaMenu(int pantalla) {
  if (pantalla < 0 || pantalla >= NUM_PANTALLAS_MENU) return 0;
  return g_Pantallas[pantalla].load() ? 1 : 0;
}

int EjecutarPantallaMenu(int pantalla, CWnd* padre, const char* ruta, int valor) {
  if (pantalla < 0 || pantalla >= NUM_PANTALLAS_MENU) return 0;
  // Loaded once, so the test and the call use the same pointer even if another thread changes the
  // entry in between.
  const EjecutorPantallaMenu ejecutor = g_Pantallas[pantalla].load();
  return ejecutor ? ejecutor(padre, ruta ? ruta : "", valor) : 0;
}

void FijarLectorPuntoReplanteo(int cual, LectorPuntoReplanteo lector) {
  if (cual < 0 || cual >= NUM_PUNTOS_REPLANTEO) return;
  g_LectoresPunto[cual].store(lector);
}

int HayLectorPuntoReplanteo(int cual) {
  if (cual < 0 || cual >= NUM_PUNTOS_REPLANTEO) return 0;
  return g_LectoresPunto[cual].load() ? 1 : 0;
}

int LeerPuntoReplanteo(int cual, RegPunto3D* punto) {
  if (cual < 0 || cual >= NUM_PUNTOS_REPLANTEO) return 0;
  const LectorPuntoReplanteo lector = g_LectoresPunto[cual].load();
  // Without a reader the caller's point stays untouched.
  return lector ? lector(punto) : 0;
}
