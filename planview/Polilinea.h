// The system's polyline: an ordered list of vertices. This holds what the code-line
// layers build their lines with; the drawing side of a polyline comes with the plan
// view.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"

struct RegVertice {
  double X;          // east, metres
  double Y;          // north, metres
  double Z;          // height, metres
  double curvatura;  // bulge of the segment to the next vertex; 0 for a straight segment
  int marca;         // a free mark

  // Every field 0.
  void Limpiar();
  // X, Y, Z from the point; curvatura and marca 0.
  void DesdePunto(const RegPunto3D& punto);
};

class CPolilinea : public CVectorBloques<RegVertice> {
 public:
  // Width 0, black, blocks of 128 vertices: what the code-line layers use.
  CPolilinea() : CPolilinea(0, 0, 5) {}
  // The vertex blocks hold 128 vertices, doubled until they hold at least `bloque`.
  CPolilinea(int grosor, int color, int bloque);

  // True with fewer than 2 vertices, or when the first and the last vertex are at the
  // same position (within 0.0001 m in plan).
  bool EstaCerrada() const;
  // Unless EstaCerrada, appends a copy of the first vertex, sets cerrada and returns 1;
  // else 0 and nothing changes.
  int Cerrar();
  // Appends the vertex unless it is at the same position as the last or the
  // second-to-last vertex; the new vertex's index, or -1 when it was not appended.
  int AnadirVertice(const RegVertice& vertice);
  // Keeps only the first and the last vertex.
  void DejarExtremos();

  int grosor;      // pen width, pixels
  int colorLinea;  // pen colour, 0x00BBGGRR
  int cerrada;     // 1 once Cerrar has appended the closing vertex
};
