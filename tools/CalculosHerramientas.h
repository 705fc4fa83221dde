// The plan computations of the calculation tools: the intersection of two circles and
// the corners of a polygon of points given by a list of point numbers (its area and
// perimeter are those of the closed CPolilinea through them).
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

// The two intersections of the circle (centro1, r1) with the circle (centro2, r2), in
// plan. p1 lies to the right of the direction from centre 1 to centre 2, p2 to its left;
// for tangent circles they coincide. hay1 and hay2 are 0 when the circles do not meet
// (apart, one inside the other, concentric); the heights of p1 and p2 are 0.
void InterseccionCirculos(const RegPunto3D& centro1, double r1, const RegPunto3D& centro2,
                          double r2, int* hay1, RegPunto3D* p1, int* hay2, RegPunto3D* p2);

// The corners named by a point list into indices (emptied first), as indexes of
// puntos[0..n). Pieces separated by "," or "."; a piece is a number or a range "first-last"
// (ascending; an empty range names nothing); a piece whose first number is 0 or missing is
// skipped. Each number names the last point of the table whose name, without regard to
// case, is that number written "%d"; numbers without a point are skipped. The work grows
// with the points and the pieces, not with the width of a range.
void InterpretarListaPuntos(const char* texto, const RegPunto* puntos, int n,
                            CVectorBloques<int>* indices);
