// The field-book record editors as the data tables reach them (tools/tablas/EntradasTablas.h):
// each runs the editor modally on the caller's copy and writes the edited record back
// after OK.
#pragma once

#include "project/RegistroLectura.h"

// The point reading editor: 1 after OK, with the edited record in *lectura; else 0.
int EditarLecturaPuntoEnPantalla(RegLectura* lectura);
// The observation editor on a reading and, when haySegunda is 1, the reverse-face reading:
// 1 after OK, with both edited records written back; else 0.
int EditarLecturaEstacionEnPantalla(RegLectura* lectura, RegLectura* segunda, int haySegunda);
// Installs both as the data tables' reading editors (called once at start-up).
void InstalarEditoresLecturas();
// The orientation screen (CDlgOrientacion) run modally: its DoModal result.
int EjecutarOrientacionEnPantalla();
// Installs the reading editors and the orientation screen that "Tomar Eje" opens (called
// once at start-up).
void InstalarPantallasRecogida();
