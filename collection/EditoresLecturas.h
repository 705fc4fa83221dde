// The field-book record editors as the data tables reach them (tools/tablas/EntradasTablas.h):
// each runs the editor modally on the caller's copy and writes the edited record back
// after OK.
#pragma once

#include "project/RegistroLectura.h"

struct RegPuntoDesplazado;

// The point reading editor: 1 after OK, with the edited record in *lectura; else 0.
int EditarLecturaPuntoEnPantalla(RegLectura* lectura);
// The observation editor on a reading and, when haySegunda is 1, the reverse-face reading:
// 1 after OK, with both edited records written back; else 0.
int EditarLecturaEstacionEnPantalla(RegLectura* lectura, RegLectura* segunda, int haySegunda);
// Installs both as the data tables' reading editors (called once at start-up).
void InstalarEditoresLecturas();
// The orientation screen (CDlgOrientacion) run modally: its DoModal result.
int EjecutarOrientacionEnPantalla();
// The offset point screen on a copy of the reading: 1 after OK with the increments and
// the angle in *resultado; else 0 and *resultado as it was.
int EjecutarPuntoDesplazadoEnPantalla(const RegLectura* lectura, RegPuntoDesplazado* resultado);
// The field-book browser on the file with record `registro` shown first: its DoModal
// result (IDOK after OK; IDCANCEL after the title bar's Cancel, FIN_EDICION_LEVANTAMIENTO
// after its own "Cancelar" or the last deletion).
int EjecutarEdicionLevantamientoEnPantalla(const char* fichero, int registro);
// The pole-height screen: 1 after OK (g_AlturaPrisma then set), else 0.
int EjecutarAlturaJalonEnPantalla();
// Installs the reading editors, the orientation screen that "Tomar Eje" opens, the offset
// point screen and the field-book browser of the station set-up, and the field-book
// browser and pole-height screen of the data-collection screens (called once at start-up).
void InstalarPantallasRecogida();
