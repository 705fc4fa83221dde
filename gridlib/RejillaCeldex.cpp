#include "gridlib/RejillaCeldex.h"

#include "core/CatalogoMensajes.h"
#include "gridlib/CeldaColor.h"
#include "gridlib/EstadoRejilla.h"

int CRejillaCeldex::AutoSizeWidth(int columna, int medido) {
  // The saved width, when there is one (the grid leaves a hidden column alone).
  if (sinGuardados) return medido;
  const int guardado = AnchoGuardado(columna);
  return guardado == SIN_VALOR ? medido : guardado;
}

void CRejillaCeldex::PrepareEndEditText(int, int columna, CString& texto, bool listaFija) {
  const EstadoRejilla& e = Estado();
  // A colour cell holds no text: its list needs no blanks.
  if (columna >= 0 && columna < e.columnas.ObtenerNumElementos() &&
      Columna(columna)->tipoCelda == CELDA_COLOR) {
    return;
  }
  if (listaFija && texto == ObtenerMensaje(0, 6, 144)) texto = "";
  // Two blanks make the text differ from the cell's, so the window hears of every edit
  // (its end trims them again).
  if (e.edicionPendiente && e.estadoTeclado) texto += "  ";
}

BOOL CRejillaCeldex::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == CBN_CLOSEUP && lParam) {
    CWnd* control = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (auto* lista = dynamic_cast<CListaColores*>(control)) {
      if (lista->Abierta()) lista->Terminar(VK_RETURN);
      return TRUE;
    }
  }
  return CGridCtrl::OnCommand(wParam, lParam);
}
