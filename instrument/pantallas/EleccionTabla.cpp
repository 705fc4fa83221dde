#include "instrument/pantallas/EleccionTabla.h"

#include <atomic>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"

namespace {

std::atomic<PantallaEleccionTabla> g_PantallaEleccionTabla{nullptr};

}  // namespace

void FijarPantallaEleccionTabla(PantallaEleccionTabla pantalla) {
  g_PantallaEleccionTabla.store(pantalla);
}

void MostrarTablaEleccion(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion) {
  *eleccion = RegEleccionTabla{};
  PantallaEleccionTabla pantalla = g_PantallaEleccionTabla.load();
  if (!pantalla) {
    MostrarMensajeError(ObtenerMensaje(2, 9, 268));
    return;
  }
  pantalla(tabla, fichero, eleccion);
}
