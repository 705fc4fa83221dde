// The points table and the record chooser that the tools and editors open to pick a point
// or a record. Both are screens of the data tables, shown through the grid library, that
// come with it; until then each is an entry that the program sets (and tests answer).
// With none set, nothing is ever chosen.
#pragma once

#include "project/RegistrosPuntos.h"

class CWnd;

// The points table on a points file, shown for choosing: 1 with the point of the row the
// user chose; 0 when the table holds no point or no row was chosen.
using SelectorPuntoTabla = int (*)(CWnd* padre, const char* ficheroPuntos, RegPunto* punto);
void FijarSelectorPuntoTabla(SelectorPuntoTabla selector);
SelectorPuntoTabla ObtenerSelectorPuntoTabla();
int ElegirPuntoEnTabla(CWnd* padre, const char* ficheroPuntos, RegPunto* punto);

// The record chooser of a record file (record kind TIPO_FICHERO_BASES, _RASANTE or
// _PUNTOS): 1 with the number of the record the user chose; 0 when none was chosen.
using SelectorRegistro = int (*)(CWnd* padre, const char* fichero, int tipo, int* registro);
void FijarSelectorRegistro(SelectorRegistro selector);
SelectorRegistro ObtenerSelectorRegistro();
int ElegirRegistro(CWnd* padre, const char* fichero, int tipo, int* registro);
