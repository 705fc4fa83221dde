// The code lines of the graphic view of the point readings: which segments a newly
// measured point adds to the plan. Only the lines that the point joined grow: the other
// layers' last segments are already on the plan.
#pragma once

#include <string>
#include <vector>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "planview/CapaCodigo.h"

// What a layer's last line looked like before a point was added.
struct RegEstadoCapaCodigo {
  std::string codigo;  // the layer's key
  int lineas = 0;
  int vertices = 0;  // of the last line
  double x = 0.0;    // its last vertex
  double y = 0.0;
  bool cerrada = false;
};

// One segment to draw, in the layer at that index of the list.
struct RegSegmentoCodigo {
  int capa;
  RegPunto3D inicio;
  RegPunto3D fin;
};

std::vector<RegEstadoCapaCodigo> EstadoCapasCodigo(const CVectorBloques<RegCapaCodigo>& capas);
// The segments of the layers whose last line changed since `antes` (layers matched by
// code; a layer added since counts as changed): from vertex n-2 to n-1 of a line of n >= 2 vertices, and before it
// from n-3 to n-2 when the line is closed with n >= 4 (the closing vertex repeats the first).
std::vector<RegSegmentoCodigo> SegmentosNuevosCapas(const std::vector<RegEstadoCapaCodigo>& antes,
                                                    const CVectorBloques<RegCapaCodigo>& capas);
