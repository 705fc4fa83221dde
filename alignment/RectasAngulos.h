// Small plane-geometry helpers of the alignment computations, shared with the element
// classes, the line stake-out screens and the cartography entities: the foot of a
// point on a line, the distance to a line, the side of a line, interpolation along a
// segment and three numeric operations. Points are RegPunto3D (metres); angles gons.
#pragma once

#include "core/RegPunto3D.h"

// The foot of p on the line through a and b, its height interpolated along a-b (also
// beyond either end); p itself when a and b coincide in plan.
void ProyectarPuntoSobreRecta(const RegPunto3D* a, const RegPunto3D* b, const RegPunto3D* p,
                              RegPunto3D* pie);
// The horizontal distance from p to the line through a and b; a line whose ends differ
// by less than 0.0001 in X is taken as north-south.
double DistanciaPuntoRecta(const RegPunto3D* a, const RegPunto3D* b, const RegPunto3D* p);
// resultado = a + t (b - a) in X, Y and Z; returns its Z.
double InterpolarPunto(const RegPunto3D* a, const RegPunto3D* b, double t, RegPunto3D* resultado);
// The side of q with respect to the direction from origen through p: +1 to its right
// (clockwise), -1 to its left, 0 when both directions agree within 0.0001 gon.
int LadoPuntoRespectoRecta(const RegPunto3D* origen, const RegPunto3D* p, const RegPunto3D* q);
// Arc cosine in radians for -1 <= x <= 1 (0 at 1, pi at -1).
double ArcoCoseno(double x);
// v rounded to n decimals, halves away from below (floor(v 10^n + 0.5) / 10^n); a value
// that lies on a half but falls short of it by binary rounding still rounds up.
double RedondearDecimales(double v, int n);
void IntercambiarValores(double* a, double* b);
// The azimuth in gons of the direction (dx, dy); a dy of exactly 0 counts as 0.0001.
double CalcularAzimutComponentes(double dx, double dy);
