#include "tools/SelectoresTablas.h"

#include <atomic>

namespace {

std::atomic<SelectorPuntoTabla> g_SelectorPunto{nullptr};
std::atomic<SelectorRegistro> g_SelectorRegistro{nullptr};

}  // namespace

void FijarSelectorPuntoTabla(SelectorPuntoTabla selector) {
  g_SelectorPunto.store(selector);
}
SelectorPuntoTabla ObtenerSelectorPuntoTabla() {
  return g_SelectorPunto.load();
}

int ElegirPuntoEnTabla(CWnd* padre, const char* ficheroPuntos, RegPunto* punto) {
  SelectorPuntoTabla selector = g_SelectorPunto.load();
  return selector && selector(padre, ficheroPuntos, punto) == 1 ? 1 : 0;
}

void FijarSelectorRegistro(SelectorRegistro selector) {
  g_SelectorRegistro.store(selector);
}
SelectorRegistro ObtenerSelectorRegistro() {
  return g_SelectorRegistro.load();
}

int ElegirRegistro(CWnd* padre, const char* fichero, int tipo, int* registro) {
  SelectorRegistro selector = g_SelectorRegistro.load();
  return selector && selector(padre, fichero, tipo, registro) == 1 ? 1 : 0;
}
