#include "setup/pantallas/PantallasExternas.h"

#include <atomic>

namespace {

std::atomic<PantallaOrientacionRemota> g_OrientacionRemota{nullptr};
std::atomic<PantallaAjustesEquipo> g_AjustesEquipo{nullptr};

// The result of a screen closed without accepting.
constexpr int CANCELADA = 2;

}  // namespace

void FijarPantallaOrientacionRemota(PantallaOrientacionRemota pantalla) {
  g_OrientacionRemota = pantalla;
}
int EjecutarOrientacionRemota(double angulo) {
  PantallaOrientacionRemota pantalla = g_OrientacionRemota;
  return pantalla ? pantalla(angulo) : CANCELADA;
}

void FijarPantallaAjustesEquipo(PantallaAjustesEquipo pantalla) {
  g_AjustesEquipo = pantalla;
}
int EjecutarAjustesEquipo() {
  PantallaAjustesEquipo pantalla = g_AjustesEquipo;
  return pantalla ? pantalla() : CANCELADA;
}
