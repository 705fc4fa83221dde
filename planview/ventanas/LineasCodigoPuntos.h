// The code lines of the points map: the lines that join, in points-file order, the points
// whose code pieces carry a line code of the code database ("MURO", "MURO I", "MURO F",
// "MURO C"). Each piece keeps the index of the point it came from, so that a vertex is
// always its own point's, whatever the points are named.
#pragma once

#include <string>
#include <vector>

#include "core/VectorBloques.h"
#include "planview/Polilinea.h"
#include "project/BaseCodigos.h"
#include "project/RegistrosPuntos.h"

class CVistaPlano;

// One comma-separated piece of a point's code field, blanks kept, and the point's index.
struct RegPiezaCodigo {
  std::string texto;
  int punto;
};

// The pieces of every point's code field, in list order (empty pieces skipped).
void SepararCodigosPuntos(const RegPunto* puntos, int n, std::vector<RegPiezaCodigo>* piezas);
void SepararCodigosPuntos(CVectorBloques<RegPunto>* puntos, std::vector<RegPiezaCodigo>* piezas);

// The lines of one database code from the pieces, appended to lineas. Without a symbol the
// code takes no piece. A piece that is the code (its keyword cut off) gives its point as
// a vertex: a start keyword first ends the line being built (added even when empty), a
// finish or close keyword ends it after the vertex (a close adds no closing vertex). The
// line still being built is added at the end, even when empty.
void ConstruirLineasDeCodigo(const RegCodigo& codigo, const std::vector<RegPiezaCodigo>& piezas,
                             const RegPunto* puntos, CVectorBloques<CPolilineaCodigo>* lineas);

// Empties lineas and builds the lines of every code of the database, in its order; 0 (no
// lines) when the database is empty or there are no points.
int ConstruirLineasCodigo(const RegPunto* puntos, int n, CVectorBloques<RegCodigo>* codigos,
                          CVectorBloques<CPolilineaCodigo>* lineas);

// Every code line into the plan as a polyline of pen width 1 with the line's colour and
// vertices; the plan owns them.
void AnadirLineasAlPlano(CVectorBloques<CPolilineaCodigo>* lineas, CVistaPlano* plano);
