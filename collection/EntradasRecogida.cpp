#include "collection/EntradasRecogida.h"

namespace {

// Set at start-up or by a test, read on the user-interface thread.
PantallaOrientacion g_orientacion = nullptr;
LectorPunto g_lectorPunto = nullptr;
RegistradorEstacion g_registrador = nullptr;

}  // namespace

void FijarPantallaOrientacion(PantallaOrientacion pantalla) { g_orientacion = pantalla; }
int EjecutarOrientacion() { return g_orientacion ? g_orientacion() : 2; }

void FijarLectorPunto(LectorPunto lector) { g_lectorPunto = lector; }
int LeerPuntoCampo(RegPunto3D* punto, int modo) {
  return g_lectorPunto ? g_lectorPunto(punto, modo) : 0;
}

void FijarRegistradorEstacion(RegistradorEstacion registrador) { g_registrador = registrador; }
void RegistrarEstacionActual(const char* libro, int hayLibro) {
  if (g_registrador) g_registrador(libro, hayLibro);
}
