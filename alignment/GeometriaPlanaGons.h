// Plane geometry in gons for the alignment elements: between azimuths (gons, from
// north clockwise) and the direction angles of the element classes (radians, from
// east anticlockwise), a segment moved sideways, and opposite directions.
#pragma once

#include "core/RegPunto3D.h"

// The segment a-b moved |d| metres to the right of a->b (d > 0) or to its left (d < 0);
// an offset within 0.0001 of 0 moves both ends |d| along a-b instead. Each end keeps
// its height.
void CalcularSegmentoParalelo(const RegPunto3D& a, const RegPunto3D& b, double d, RegPunto3D* a2,
                              RegPunto3D* b2);
// The direction from p to q as a mathematical angle in [0, 2 pi]; coincident points give
// the angle of azimuth 0, pi / 2.
double AnguloDireccionRadianes(const RegPunto3D& p, const RegPunto3D& q);
// The azimuth in gons, in [0, 400), of a mathematical angle in radians.
double AzimutDesdeAnguloRadianes(double r);
// 1 when NormalizarAngulo(a - b) lies in [200 - t, 200 + t].
int AzimutesOpuestos(double a, double b, double t);
