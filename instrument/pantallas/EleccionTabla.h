// The bases and points tables shown for a choice (the data tables of the grid library):
// the robotic turn screen offers them to pick the base or point to turn to. Until the
// tables are built in, the program sets the entry that shows them; without one the choice
// is reported as not available.
#pragma once

enum TablaEleccion { TABLA_BASES = 0, TABLA_PUNTOS = 1 };

// What the table left after the user closed it.
struct RegEleccionTabla {
  int numRegistros = 0;  // records the table held
  int filaActual = -1;   // the row tapped last; -1 none
  char nombre[80] = "";  // the name of that row's record
};

// Builds the table of that file, shows it modally for a choice and fills the record.
using PantallaEleccionTabla = void (*)(TablaEleccion tabla, const char* fichero,
                                       RegEleccionTabla* eleccion);
void FijarPantallaEleccionTabla(PantallaEleccionTabla pantalla);
// The entry's run; without one the error (2,9,268) and an empty choice.
void MostrarTablaEleccion(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion);
