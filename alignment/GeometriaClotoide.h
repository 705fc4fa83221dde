// Clothoid geometry of an alignment held as element records (layout A): the point,
// tangent azimuth and radius at a chainage of a clothoid element, with the series and
// the radius operations that go with it.
//
// On a clothoid of parameter A (metres) the radius at distance l from its origin (the
// point of infinite radius) is A^2 / l, and the tangent there has turned by
// tau = l^2 / (2 A^2) = A^2 / (2 R^2) radians. The local frame has its origin there, x
// along the tangent and y towards the side of the turn. Radii are signed (positive
// turns right, the azimuth growing along the element); 0 stands for an infinite
// radius. Distances along an element that starts or ends at an infinite radius are
// counted from that end itself, where the spiral's origin lies.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

constexpr double RADIO_INFINITO = 9e9;  // metres: the stand-in for an infinite radius

// Orders two radii by magnitude, an infinite radius (0) being the larger of all; equal
// magnitudes make r1 the smaller.
void OrdenarRadios(double r1, double r2, double* menor, double* mayor);

// The tangent angle tau (radians) and the local coordinates of the point of radius
// `radio` on the clothoid of parameter `parametro`, x = l C(tau) and y = l S(tau)
// (IntegralesClotoide, l = A^2 / |R|); returns y. A radius of 0 gives the origin.
// Within 0.01 mm of the exact clothoid for every spiral that turns by less than pi
// (those the program holds valid) up to lengths of 100 km.
double CalcularCoordenadasClotoide(double radio, double parametro, double* tau, double* x,
                                   double* y);

// The Fresnel integrals of a spiral from its origin at the point where its tangent has
// turned by tau (radians): C = integral of cos(tau u^2) and S = integral of sin(tau u^2)
// over u in [0, 1], the local x and y over the distance from the origin. Up to tau = 8
// from the power series summed until its terms vanish (exact to a few units of the last
// place); beyond, where the series would lose digits, by Gauss-Legendre quadrature on
// panels of at most 3 rad of phase; from tau = 40, where the quadrature's panels would
// grow with the angle, from the asymptotic expansion, whose error is then below rounding.
void IntegralesClotoide(double tau, double* c, double* s);
// Each way on its own, for the benchmark and the tests.
void IntegralesClotoideSerie(double tau, double* c, double* s);
void IntegralesClotoideCuadratura(double tau, double* c, double* s);
void IntegralesClotoideAsintotica(double tau, double* c, double* s);

// The series of a clothoid that starts at an infinite radius, at the point where its
// tangent has turned by tau (radians): X = x / R and Y = y / R, R the radius there,
//   X = 2 tau - tau^3/5 + tau^5/108 - tau^7/4680 + tau^9/342720
//   Y = 2 tau^2/3 - tau^4/21 + tau^6/660 - tau^8/37800 + tau^10/3447360
// (those of CalcularCoordenadasClotoide times 2 tau, X without its tau^10 term).
void CalcularSeriesClotoide(double tau, double* x, double* y);

// The radius of the curve parallel to one of radius `radio` at the offset
// `desplazamiento` (positive to the right): a right-hand curve offset to the right gets
// a smaller radius. A radius within 0.0001 of 0 gives 0.
double CalcularRadioDesplazado(double radio, double desplazamiento);

// The point of the clothoid piece that starts at (xInicial, yInicial) with azimuth
// azimutInicial (gons) and radius radioInicial, where the radius reaches radioPunto,
// and the tangent azimuth there (gons, in [0, 400)). radioFinal, the element's end
// radius, gives the side of the turn.
void CalcularPuntoClotoideEntreRadios(double radioInicial, double radioPunto, double radioFinal,
                                      double parametro, double azimutInicial, double xInicial,
                                      double yInicial, double* azimut, double* x, double* y);

// How a clothoid element between two finite radii is read.
enum LecturaClotoide {
  // The alignment's own reading: a record whose length is that of a whole spiral up to
  // its end radius starts from an infinite radius, whatever the element before it ends
  // with; any other runs from the previous element's radius to its own.
  CLOTOIDE_SEGUN_LONGITUD,
  // The map's reading: always from the previous element's radius to its own.
  CLOTOIDE_ENTRE_RADIOS,
};

// X and Y of the point at chainage pk of clothoid element `indice` of the records (the
// element ends at the next record's chainage; it starts at the radius of the record
// before it, infinite for the first record), the tangent azimuth there and the radius
// of the curve at the offset `desplazamiento` (0, infinite, at the spiral's origin).
// The point itself is not moved by the offset and its height is left to the caller.
// The local point is that of CalcularCoordenadasClotoide.
void CalcularPuntoEnClotoide(const RegElementoEje* registros, int indice, double pk,
                             RegPunto3D* punto, double desplazamiento, double* azimut,
                             double* radio, LecturaClotoide lectura = CLOTOIDE_SEGUN_LONGITUD);
