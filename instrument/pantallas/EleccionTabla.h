// The bases and points tables shown for a choice (the data tables of the grid library):
// the robotic turn screen offers them to pick the base or point to turn to. The table of
// the file is shown for viewing only; the row the user tapped last is the choice. The data
// tables lie above the instrument's screens: they are reached through an entry that the
// program installs at start-up (a test may set one of its own).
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
// The program's: the bases table (CTablaBases) or the points table (CTablaPuntos) of the
// file (MostrarTablaDatosEleccion, tools/tablas/TablasEleccion.h).
void FijarPantallaEleccionTabla(PantallaEleccionTabla pantalla);
PantallaEleccionTabla ObtenerPantallaEleccionTabla();
// The entry's run on a choice emptied first; none installed: no table, nothing chosen.
void MostrarTablaEleccion(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion);
