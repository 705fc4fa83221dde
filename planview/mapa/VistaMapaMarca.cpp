// The overlays the map view draws itself: the position marker that the measuring and
// stake-out screens move, with the heading-up rotation that turns the map so that the
// marker's heading points up and the follow flag that keeps the marker in view; the
// north arrow; the grid of crosses.
#include <algorithm>

#include "core/CalculosTopograficos.h"
#include "planview/mapa/VistaMapa.h"

namespace {

// A heading that differs from the current one by no more than this (gon) turns nothing,
// so that a heading that jitters does not regenerate the map at every reading.
constexpr double kGiroMinimo = 10.0;
constexpr double kRumboMaximo = 399.9999;

}  // namespace

void CVistaMapa::MostrarMarcaPosicion(int estilo) {
  marca_.FijarEstilo(estilo);
  marca_.Mostrar();
}

void CVistaMapa::OcultarMarcaPosicion() {
  marca_.Ocultar();
}

void CVistaMapa::MoverMarcaPosicion(const RegPunto3D& punto, double rumbo) {
  if (DesdeOtroHilo([this, punto, rumbo] { MoverMarcaPosicion(punto, rumbo); })) return;
  marca_.FijarPosicion(punto);
  bool girado = false;
  if (giroConRumbo_ && rumbo >= 0.0 && rumbo <= kRumboMaximo) {
    const double cambio = std::min(NormalizarAngulo(rumbo - rotacionRumbo_),
                                   NormalizarAngulo(rotacionRumbo_ - rumbo));
    if (cambio > kGiroMinimo) {
      FijarRotacionRumbo(rumbo);
      girado = true;
    }
  }
  if (PuntoEnVentana(punto) || !marca_.ObtenerSeguir()) {
    if (girado) {
      Regenerar();
    } else {
      Refrescar();
    }
    return;
  }
  // The marker has left the window: the window follows it, the scale kept.
  ventana_.CentrarEn(punto.X, punto.Y);
  Regenerar();
}
