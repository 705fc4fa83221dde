// Points on a clothoid element of an alignment held as element records, as the older
// computations take them: the radius at which the clothoid starts comes from the record
// before it, and is taken as infinite when it turns the other way (an inflection: the
// clothoid leaves the reverse curve from a straight tangent). A record whose length
// matches a whole clothoid up to its end radius better than the link between the two
// radii starts from an infinite radius too (alignment/GeometriaClotoide.h).
//
// Every routine computes through the clothoid geometry of the alignment (the five-term
// series, exact at an end of infinite radius): within 0.1 mm of the Fresnel integrals
// while the tangent turns less than about 1.2 rad from the spiral's origin. Radii are
// signed (positive turns right), 0 infinite; azimuths gons; lengths metres.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

// The clothoid record with what the computation reads around it: a record before it
// holding only the start radius, the record itself with its length (the element's,
// from the chainages, when the record holds none) and the next chainage.
struct RegVentanaClotoide {
  RegElementoEje registros[3];
  static constexpr int kIndice = 1;  // the clothoid's place in registros
};
// radioInicial as the caller takes it (0 infinite); the records are not changed.
void PrepararVentanaClotoide(const RegElementoEje& clotoide, double radioInicial,
                             double pkSiguiente, RegVentanaClotoide* ventana);
// The start radius of clothoid record i of an array: the radius of record i - 1 (0 for
// the first record), 0 when it has the other sign.
double RadioInicialClotoideRegistros(const RegElementoEje* registros, int i);

// X and Y of the point at chainage pk of clothoid record i (record i + 1 must exist), the
// azimuth there and the radius of the curve parallel to it at the offset (positive to the
// right; 0 at the spiral's origin, where the radius is infinite). The point itself is on
// the axis; the array is not changed.
void CalcularPuntoEnClotoideElementos(const RegElementoEje* registros, int i, double pk,
                                      double desplazamiento, RegPunto3D* punto, double* azimut,
                                      double* radio);

// X and Y of the point `distancia` metres from the start of clothoid record i (record
// i + 1 must exist); returns the azimuth there, in [0, 400).
double CalcularPuntoClotoideEnDistancia(const RegElementoEje* registros, int i, double distancia,
                                        double* x, double* y);

// Defined here for the alignment of records (alignment/Eje.h):
//   CEje::CalcularPuntoEnClotoide(i, distancia, punto): X and Y of the point `distancia`
//   metres from the start of clothoid record i of the list, Z 0, with the start radius
//   CEje::RadioInicialElemento gives; the result is always 0 (the point is left as it was
//   when record i + 1 does not exist).
