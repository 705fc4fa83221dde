// The settable entry of the station calculation screen.
#include "legacy/screens/PantallaCalculoEstaciones.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"

namespace {

// Null until FijarPantallaCalculoEstaciones runs; a later call replaces the entry, and setting
// null brings back the error path below.
PantallaCalculoEstaciones g_PantallaCalculoEstaciones = nullptr;

}  // namespace

void FijarPantallaCalculoEstaciones(PantallaCalculoEstaciones pantalla) {
  g_PantallaCalculoEstaciones = pantalla;
}
PantallaCalculoEstaciones ObtenerPantallaCalculoEstaciones() {
  return g_PantallaCalculoEstaciones;
}

int EjecutarCalculoEstaciones(const char* rutaBases, CVectorBloques<RegBase>* bases,
                              const char* rutaLecturas, CVectorBloques<RegLectura>* lecturas,
                              CVectorBloques<RegLectura>* estacionesConBase) {
  // Without an entry the lists stay untouched and 0 comes back, the same value the screen itself
  // might return, so 0 alone does not prove that it ran.
  if (!g_PantallaCalculoEstaciones) {
    MostrarMensajeError(ObtenerMensaje(2, 9, 261));
    return 0;
  }
  return g_PantallaCalculoEstaciones(rutaBases, bases, rutaLecturas, lecturas, estacionesConBase);
}
