/*
 * Keeps one function pointer for each outside service and calls through it, with a fixed answer
 * while the pointer is null. The pointers are plain globals without a lock, so installing and
 * calling must not overlap on different threads.
 */
#include "collection/EntradasRecogida.h"

namespace {

// Set at start-up or by a test, read on the user-interface thread.
PantallaOrientacion g_orientacion = nullptr;
LectorPunto g_lectorPunto = nullptr;
RegistradorEstacion g_registrador = nullptr;

}  // namespace

void FijarPantallaOrientacion(PantallaOrientacion pantalla) { g_orientacion = pantalla; }
PantallaOrientacion ObtenerPantallaOrientacion() {
  return g_orientacion;
}
// 2 is also the result of a cancelled orientation, so callers need no separate case for a screen
// that is not installed.
int EjecutarOrientacion() { return g_orientacion ? g_orientacion() : 2; }

void FijarLectorPunto(LectorPunto lector) { g_lectorPunto = lector; }
LectorPunto ObtenerLectorPunto() {
  return g_lectorPunto;
}
int LeerPuntoCampo(RegPunto3D* punto, int modo) {
  return g_lectorPunto ? g_lectorPunto(punto, modo) : 0;
}

void FijarRegistradorEstacion(RegistradorEstacion registrador) { g_registrador = registrador; }
RegistradorEstacion ObtenerRegistradorEstacion() {
  return g_registrador;
}
void RegistrarEstacionActual(const char* libro, int hayLibro) {
  if (g_registrador) g_registrador(libro, hayLibro);
}
