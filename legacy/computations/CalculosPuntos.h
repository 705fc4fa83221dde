// Small computations on alignment geometry from plain values and from arrays of layout-A
// element records: the tangency of a record array, the point at a distance along an
// azimuth, the end of an arc and of a clothoid from their start, and the radius of a
// clothoid from its series (alignment/GeometriaClotoide.h: CalcularSeriesClotoide).
//
// Angles are gons unless stated; radii signed (positive turns right), 0 infinite;
// lengths metres. Output points get X and Y; their Z is left as it was.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

// 1 when every joint of the n records (but those between two straights) is tangent: the
// azimuth at the end of element i agrees with record i + 1's within 0.0001 gon. At the
// first joint that is not, 0 (with avisar, after the error box "Error tangencial en el pk
// ..." naming the joint's chainage and both azimuths in the display unit).
int ComprobarTangenciaRegistros(int n, const RegElementoEje* registros, int avisar);

// The point `distancia` metres from origen towards azimut.
void CalcularPuntoPolar(const RegPunto3D& origen, double distancia, double azimut,
                        RegPunto3D* punto);

// The end point and end azimuth (one step into [0, 400)) of a circular arc of length L
// and radius R starting at inicio with azimuth a0. A radius of 0 is infinite: the end of
// a straight.
void CalcularFinalArco(double longitud, double radio, const RegPunto3D& inicio, double a0,
                       RegPunto3D* fin, double* azimutFinal);

// The end azimuth (in [0, 400)) and end point of a clothoid of parameter A from radius R1
// to R2 starting at inicio with azimuth a0. The sense v gives the side of the turn by its
// sign; 0 takes that of R1, or of R2 when R1 is infinite. Equal radii are a clothoid of no
// length: the start itself.
void CalcularFinalClotoide(double radio1, double radio2, double sentido, double parametro,
                           double a0, const RegPunto3D& inicio, double* azimutFinal,
                           RegPunto3D* fin);

// The radius of the clothoid point whose tangent has turned by tau radians from the
// spiral's origin and whose abscissa (ordinate) is `valor`: valor / X(tau) (valor /
// Y(tau)). tau = 0 is the origin, of infinite radius: 0.
double RadioDesdeAbscisaClotoide(double valor, double tau);
double RadioDesdeOrdenadaClotoide(double valor, double tau);
