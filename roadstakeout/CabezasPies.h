// Catch points of the earthworks: where a design slope that starts at the edge of a road
// section meets the height of a measured point (the top of a cut, the toe of a fill).
// Everything here works in the section plane: X the offset from the axis (metres,
// negative left, positive right), Y the elevation (metres), Z 0.
#pragma once

#include "core/RegPunto3D.h"

// Horizontal run, in metres, tried along a slope beyond the point it starts from.
constexpr double LONGITUD_TALUD_CORTE = 100.0;
// An offset within this of the axis (metres) has no side.
constexpr double TOLERANCIA_EJE_MEDIDO = 0.0001;
constexpr int LADO_IZQUIERDO = 0;
constexpr int LADO_DERECHO = 1;
constexpr int LADO_EJE = -1;

// The side of an offset: LADO_IZQUIERDO below -0.0001, LADO_DERECHO above 0.0001, else
// LADO_EJE.
int LadoDeDesplazamiento(double desplazamiento);

// Where the segment a-b meets the horizontal line at the elevation cota (taken as
// unbounded); the point must lie on the segment. 1 with *corte, 0 when they do not meet.
int CortarTramoConCota(const RegPunto3D& a, const RegPunto3D& b, double cota, RegPunto3D* corte);

// The catch point of a slope (rise per metre outward, vertical over horizontal) that starts
// at the edge (desplazamientoBorde, cotaBorde) on the side lado and runs at most
// LONGITUD_TALUD_CORTE metres outward, with the measured elevation. 1 with *corte; 0 when
// they do not meet (a slope of 0, a catch point more than 100 m beyond the edge).
int CortarTaludConCota(int lado, double desplazamientoBorde, double cotaBorde, double talud,
                       double cotaMedida, RegPunto3D* corte);

// The slope of a top-and-toe computation. A measured elevation above the edge is cut: the
// section's slope when there is one (haySeccion) and it is 0 or more, else the optional cut
// slope. At or below the edge is fill: the section's slope when there is one and it is
// below 0, else the optional fill slope. *talud gets the slope; the return is 1 when an
// optional slope was taken, else 0.
int ElegirTaludCabezaPie(double cotaMedida, double cotaBorde, int haySeccion, double taludSeccion,
                         double taludDesmonte, double taludTerraplen, double* talud);

// Replaces the outermost segment of one side of a profile (n vertices, offsets ascending)
// by the optional slope talud used for its catch point: it runs outward from the vertex
// next to the outermost one, as far horizontally as that vertex lies from the axis. Left:
// the first vertex becomes (o1 - |o1|, z1 + |o1| talud), (o1, z1) the second vertex; right:
// the last becomes (on + |on|, zn + |on| talud), (on, zn) the second-to-last. Profiles of
// fewer than two vertices are left as they are.
void ExtenderTramoTaludOpcional(double* desplazamientos, double* cotas, int n, int lado,
                                double talud);
