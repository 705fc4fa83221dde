// Renumbering of the points of a cross-section file. The stake-out finds a section point
// by its code, so every section needs distinct codes on each side: the axis point gets
// "0", the points right of it 1, 2, 3 ... outward, and the points left of it likewise.
// Opening or selecting a project renumbers each of its cross-section files that needs it.
#pragma once

#include "roadmodel/ConjuntoTransversales.h"

// Offsets from 0 up to (not including) 9 mm count as the axis point.
constexpr double DESPLAZAMIENTO_MAXIMO_EJE = 0.009;

// 1 when the file needs renumbering, judged on its first section only: a point without a
// code, or two points of one side (offset >= 0, offset < 0) whose codes are equal without
// regard to case. 0 when it does not, and for a file that is empty, cannot be read or
// whose first line has no chainage (no field, or a first field that is no number).
int SeccionesSinNumerar(const char* fichero);
// Renumbers the file when SeccionesSinNumerar says so; every point keeps its chainage,
// offset and elevation and is written exactly once, sorted by chainage and offset, and
// every line that is no point (a comment, a header row, text where a number belongs)
// stays as it was (CConjuntoTransversales::Grabar). The file as it was stays beside it
// with the extension "tmp"; the file is replaced atomically and its index file deleted. 1
// when done or not needed, 0 when the file could not be copied, read or written: the file
// is then as it was.
int RenumerarPuntosSecciones(const char* fichero);
// Index of the first vertex with 0 <= offset < DESPLAZAMIENTO_MAXIMO_EJE; the number of
// vertices when there is none.
int IndiceEjeSeccion(const CConjuntoTransversales& conjunto);
// Number of vertices with an offset above 0.
int ContarPuntosDerecha(const CConjuntoTransversales& conjunto);
