// The commands of the projects and data menu: the project, and for each component (points,
// bases, alignment, vertical alignment, longitudinal profile, cross sections, results,
// cartography, superelevation, surface, field book) the choice of its file, a new or deleted
// file, its table or editor, its drawing and a few conversions.
//
// After a successful selection most kinds open their data at once: an empty file its table
// or editor, any other file its drawing; after a new file, the table or editor opens.
#pragma once

#include "shell/MenusPrincipales.h"

const RegEntradaTablaMenu* TablaMenuProyecto(int* n);

// What a selection opens for a kind with a table: the table for an empty file, the
// drawing for one with data (0 for a file that cannot be read).
enum AperturaSeleccion { ABRIR_NADA, ABRIR_TABLA, ABRIR_DIBUJO };
int AperturaTrasSeleccion(const char* ruta);
