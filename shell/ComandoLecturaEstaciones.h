// The station readings screen run from a menu, in a file of its own: its header and the
// point readings screen's name two different point-code control classes of one name.
#pragma once

class CDlgBase;

// The station readings screen with the main window as parent on that field book.
void EjecutarLecturaEstaciones(CDlgBase* ventana, const char* libro);
