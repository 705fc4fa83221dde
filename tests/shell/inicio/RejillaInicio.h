// The grid of a data table shown by the grid library, for the start-up tests.
#pragma once

#include <string>

#include "platform/ui/afxwin.h"

namespace pruebas_inicio {

// On the user-interface thread: the text of a cell of the grid control (grid rows from 1
// below the title row) and its rectangle in the control's client area, scrolled into view.
// false when the control is no grid or the cell is not shown.
bool CeldaRejilla(HWND rejilla, int fila, int columna, std::string* texto, RECT* rectangulo);

}  // namespace pruebas_inicio
