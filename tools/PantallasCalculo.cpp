#include "tools/PantallasCalculo.h"

#include <atomic>

namespace {

std::atomic<SelectorPuntoCalculo> g_SelectorPunto{nullptr};
std::atomic<PantallaResultadoInterseccion> g_ResultadoInterseccion{nullptr};

}  // namespace

void FijarSelectorPuntoCalculo(SelectorPuntoCalculo selector) { g_SelectorPunto.store(selector); }

int ElegirPuntoCalculo(RegPunto* punto) {
  SelectorPuntoCalculo selector = g_SelectorPunto.load();
  return selector ? selector(punto) : 0;
}

void FijarPantallaResultadoInterseccion(PantallaResultadoInterseccion pantalla) {
  g_ResultadoInterseccion.store(pantalla);
}

int MostrarResultadoInterseccion(CWnd* padre, const RegResultadoInterseccionCirculos& resultado) {
  PantallaResultadoInterseccion pantalla = g_ResultadoInterseccion.load();
  return pantalla ? pantalla(padre, resultado) : 0;
}
