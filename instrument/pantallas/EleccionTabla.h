// The bases and points tables shown for a choice (the data tables of the grid library):
// the robotic turn screen offers them to pick the base or point to turn to. The table of
// the file is shown for viewing only; the row the user tapped last is the choice. A
// program part (or a test) may set an entry of its own in their place.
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
// An entry in place of the grid library's tables; null: the tables themselves.
void FijarPantallaEleccionTabla(PantallaEleccionTabla pantalla);
// The entry's run, or the bases table (CTablaBases) or the points table (CTablaPuntos) of
// the file shown for a choice.
void MostrarTablaEleccion(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion);
