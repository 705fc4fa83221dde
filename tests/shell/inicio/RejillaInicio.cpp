// The grid of a data table as the start-up tests reach it. Compiled alone: the grid
// control's header and the common controls' header both define the image list.
#include "tests/shell/inicio/RejillaInicio.h"

#include "platform/ui/gridctrl.h"

namespace pruebas_inicio {

bool CeldaRejilla(HWND rejilla, int fila, int columna, std::string* texto, RECT* rectangulo) {
  CGridCtrl* grid = GridFromHandle(rejilla);
  if (!grid) return false;
  grid->EnsureVisible(fila, columna);
  *texto = std::string(grid->GetItemText(fila, columna));
  return grid->GetCellRect(fila, columna, rectangulo) != FALSE;
}

}  // namespace pruebas_inicio
