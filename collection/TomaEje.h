// A straight of a horizontal alignment taken from two field points: its two element
// records (start and end, both straights) and their append to the alignment file.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

// The start record (chainage pk, the start point, the azimuth from start to end, the
// horizontal length) and the end record (chainage pk + length, the end point, the same
// azimuth, length 0). Heights play no part in the length; equal X and Y give length 0
// and azimuth 0.
void ConstruirRectaEje(double pk, const RegPunto3D& inicio, const RegPunto3D& fin,
                       RegElementoEje registros[2]);

// Results of AnadirRectaEje.
constexpr int RECTA_ANADIDA = 1;
constexpr int RECTA_NO_GRABADA = 0;     // the file could not be read or written
constexpr int RECTA_PK_ANTERIOR = -1;   // the start chainage lies before the file's end

// Appends both records to the alignment file in one atomic write (a missing file is
// created): the file holds either both or neither. A start chainage before the chainage
// of the file's last record would break the file's order and is refused.
int AnadirRectaEje(const char* fichero, const RegElementoEje registros[2]);
