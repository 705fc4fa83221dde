#include "instrument/pantallas/EleccionTabla.h"

#include <atomic>

namespace {

std::atomic<PantallaEleccionTabla> g_PantallaEleccionTabla{nullptr};

}  // namespace

void FijarPantallaEleccionTabla(PantallaEleccionTabla pantalla) {
  g_PantallaEleccionTabla.store(pantalla);
}

PantallaEleccionTabla ObtenerPantallaEleccionTabla() {
  return g_PantallaEleccionTabla.load();
}

void MostrarTablaEleccion(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion) {
  *eleccion = RegEleccionTabla{};
  if (PantallaEleccionTabla pantalla = g_PantallaEleccionTabla.load())
    pantalla(tabla, fichero, eleccion);
}
