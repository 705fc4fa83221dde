// Values shown in the tools' result fields.
#pragma once

class CWnd;

// The value in the printf format given (one double conversion) as the text of control id.
void MostrarRealFormateado(CWnd* ventana, int id, const char* formato, double valor);
