#include "gridlib/framework/TecladoCeldex.h"

namespace {

// Set when the module is loaded, before any of its entries runs.
EditorTecladoCeldex g_EditarTeclado = nullptr;
ReinicioTecladoCeldex g_ReiniciarTeclado = nullptr;

}  // namespace

void FijarTecladoCeldex(EditorTecladoCeldex editar, ReinicioTecladoCeldex reiniciar) {
  g_EditarTeclado = editar;
  g_ReiniciarTeclado = reiniciar;
}

int EditarConTeclado(CString& texto) {
  return g_EditarTeclado ? g_EditarTeclado(texto) : 2;
}

void ReiniciarTecladoCeldex() {
  if (g_ReiniciarTeclado) g_ReiniciarTeclado();
}
