// The choice of a base of the project in the bases table (CTablaBases shown to choose,
// MostrarTabla(1)): the name of the row the user tapped last. Tests answer it through the
// settable entry; without one the real table is shown.
#pragma once

// The name of the chosen row into nombre (72 bytes). 1 when a row with a name was chosen.
using PantallaEleccionBase = int (*)(const char* ficheroBases, char* nombre);
void FijarPantallaEleccionBase(PantallaEleccionBase pantalla);
int ElegirBaseDeTabla(const char* ficheroBases, char* nombre);
