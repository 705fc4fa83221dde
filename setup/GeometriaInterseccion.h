// The closed forms of the resection: a station from three bases and the directions to
// them (with the danger circle on which no station can be found), a station from two
// bases with directions and distances, and the station height that one observation
// gives. Angles in gons unless a name says radians, coordinates in metres; directions
// are horizontal circle readings (face 1), distances horizontal.
#pragma once

#include "core/RegPunto3D.h"

// Two directions whose difference has a sine below this coincide or are opposite: the
// two bases lie on one line through the station, and a triple with them fixes nothing.
constexpr double SENO_MINIMO_DIRECCIONES = 1e-5;
// A station within this part of the radius (|d² - r²| < t r, about 0.25 mm off the
// circle) lies on the circle through its three bases.
constexpr double TOLERANCIA_CIRCULO_PELIGROSO = 0.0005;

// The cotangent of x radians, 1 / tan x; where tan x is exactly 0, 9e9 with the sign of
// x (0 for x within 0.0001 of 0).
double Cotangente(double x);
// 1 when punto lies on the circle: the squared plan distance from the centre differs from
// the squared radius by less than tolerancia x radio.
int PuntoSobreCirculo(const RegPunto3D& centro, double radio, const RegPunto3D& punto,
                      double tolerancia);
// 1 when the station lies on the circle through the bases a, b and c, where every
// station sees them under the same angles. Bases in line have no circle (0): the line
// through them is the danger there, and a station on it sees them in coinciding or
// opposite directions.
int EstacionEnCirculoPeligroso(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c,
                               const RegPunto3D& estacion);
// The three-point resection: the station (Z 0) that sees the bases a, b and c in the
// circle readings ra, rb and rc. 0 when two directions coincide or are opposite, when
// the readings fix no point, or when the station found lies on the danger circle.
int ResolverTresPuntos(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c, double ra,
                       double rb, double rc, RegPunto3D* estacion);
// The station (Z 0) from two bases observed with readings hz and horizontal distances d:
// the two points measured in the instrument's frame are turned so that the line between
// them has the azimuth of the line between the bases, and the station is the mean of the
// two positions each base then gives. No scale is estimated. 0 when a distance is 0, or
// the bases or the measured points coincide.
int ResolverDosObservaciones(const RegPunto3D& b0, double hz0, double d0, const RegPunto3D& b1,
                             double hz1, double d1, RegPunto3D* estacion);
// The height of the station's ground point from one observation: the base's height less
// the height difference of the sight (horizontal distance, zenith angle; face 2 taken as
// 400 - V), the instrument height, less the target height. NaN for a sight that gives no
// height (DesnivelLectura: no distance, straight up or down).
double CotaEstacionObservacion(double cotaBase, double distancia, double cenital,
                               double alturaInstrumento, double alturaPrisma);
