#include "tools/PantallasCalculo.h"

#include <atomic>

namespace {

std::atomic<PantallaResultadoInterseccion> g_ResultadoInterseccion{nullptr};

}  // namespace

void FijarPantallaResultadoInterseccion(PantallaResultadoInterseccion pantalla) {
  g_ResultadoInterseccion.store(pantalla);
}
PantallaResultadoInterseccion ObtenerPantallaResultadoInterseccion() {
  return g_ResultadoInterseccion.load();
}

int MostrarResultadoInterseccion(CWnd* padre, const RegResultadoInterseccionCirculos& resultado) {
  PantallaResultadoInterseccion pantalla = g_ResultadoInterseccion.load();
  return pantalla ? pantalla(padre, resultado) : 0;
}
