// The station readings screen as the older menus open it, in a file of its own: its
// header and the point readings' name two different code-control classes alike.
#pragma once

#include "platform/ui/afxwin.h"

// Runs the station readings screen over the field book; its result.
int AbrirLecturaEstaciones(CWnd* padre, const char* rutaLecturas);
