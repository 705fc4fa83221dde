#include "tools/EntradasHerramientas.h"

#include <atomic>

#include "tools/DlgSeleccionarPuntos.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

// Set at start-up or by a test, read on the user-interface thread.
std::atomic<SelectorPunto> g_selectorPunto{nullptr};
std::atomic<DialogoAreaPuntos> g_areaPuntos{nullptr};

}  // namespace

void FijarSelectorPunto(SelectorPunto selector) {
  g_selectorPunto = selector;
}
int ElegirPunto(RegPunto* punto) {
  SelectorPunto selector = g_selectorPunto;
  return selector ? selector(punto) : 0;
}

void FijarDialogoAreaPuntos(DialogoAreaPuntos dialogo) {
  g_areaPuntos = dialogo;
}
void ElegirAreaPuntos(CVectorBloques<RegPunto3D>* puntos) {
  DialogoAreaPuntos dialogo = g_areaPuntos;
  if (dialogo) dialogo(puntos);
}

void InstalarPantallasHerramientas() {
  FijarDialogoSeleccionarPuntos(&SeleccionarPuntosConDialogo);
}
