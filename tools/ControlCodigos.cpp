#include "tools/ControlCodigos.h"

#include <atomic>

namespace {

std::atomic<CreadorControlCodigos> g_Creador{nullptr};

// Pixels the control gives up on a portrait screen.
constexpr int RECORTE_VERTICAL = 40;

}  // namespace

void FijarCreadorControlCodigos(CreadorControlCodigos creador) {
  g_Creador.store(creador);
}
CreadorControlCodigos ObtenerCreadorControlCodigos() {
  return g_Creador.load();
}

std::unique_ptr<CControlCodigos> CrearControlCodigos(CWnd* padre, const CRect& rect, int tipo,
                                                     bool boton, bool combo, const char* codigo) {
  CreadorControlCodigos creador = g_Creador.load();
  if (!creador) return nullptr;
  return creador(padre, rect, tipo, boton, combo, codigo);
}

CRect RectanguloControlCodigos(const CRect& combo, int anchoPantalla, int altoPantalla) {
  CRect rect = combo;
  if (anchoPantalla < altoPantalla) rect.right -= RECORTE_VERTICAL;
  return rect;
}
