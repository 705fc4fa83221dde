// Stepping along an alignment held as an array of layout-A element records, as the older
// screens move from station to station: the next or previous chainage of a regular grid
// (origin + k step, k = 0, 1, ...; the origin is the caller's or the first record's
// chainage), the next or previous singular chainage (an element boundary or an extra
// chainage of the caller's list, passed over within a centimetre), both combined, and the
// rounding of a value to a multiple of a step. Beside them: a straight axis of two records
// through two points, the length of a record from the one before it in an axis file, and
// two plane routines on segments.
//
// The records are in ascending chainage, n of them (PK(0) the first chainage, PK(n - 1) the
// last). Chainages and steps are metres. The grid chainage is computed from its index, so
// a small step costs no more than a large one; a step of 0 or less has no grid: the grid
// routines and SiguientePkEje / AnteriorPkEje do not move along it (the caller's pk comes
// back). With no record nothing moves either.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"

// No next singular chainage; no previous one.
constexpr double SIN_PK_SINGULAR_SIGUIENTE = 100000000.0;
constexpr double SIN_PK_SINGULAR_ANTERIOR = -100000000.0;

// The first grid chainage at or above pk (above it when the caller's origin is pk itself),
// but never beyond the first grid chainage at or above the last chainage.
double SiguienteMarcaPk(const RegElementoEje* registros, int n, double pk, double paso,
                        const double* origen);
// The last grid chainage strictly below pk; PK(0) when that is not above PK(0). Stepping
// starts at the origin: the first grid chainage above pk (or at or above the last
// chainage) is found, and the one before it taken, or the one before that when it is pk;
// never a chainage before PK(0).
double AnteriorMarcaPk(const RegElementoEje* registros, int n, double pk, double paso,
                       const double* origen);

// The first boundary (a record's chainage) or extra chainage above pk + 0.01, or
// SIN_PK_SINGULAR_SIGUIENTE; the last below pk - 0.01, or SIN_PK_SINGULAR_ANTERIOR.
// Without extra chainages the records are taken in their order.
double SiguientePkSingular(double pk, int n, const RegElementoEje* registros,
                           CVectorBloques<double>* extras);
double AnteriorPkSingular(double pk, int n, const RegElementoEje* registros,
                          CVectorBloques<double>* extras);

// The chainage to move to from pk going forward (back). With detenerEnSingulares the
// nearer of the next (previous) singular and grid chainages, the singular one alone when
// the step is below 0.0001, pk when there is no singular chainage that way; without it
// the grid chainage, or pk when the step is below 0.0001. Forward, the grid chainage is the
// first strictly above pk (from a grid chainage the next one), never beyond the first at or
// above the last chainage: pk comes back only at the end.
double SiguientePkEje(const RegElementoEje* registros, int n, double pk, int detenerEnSingulares,
                      double paso, CVectorBloques<double>* extras, const double* origen);
double AnteriorPkEje(const RegElementoEje* registros, int n, double pk, int detenerEnSingulares,
                     double paso, CVectorBloques<double>* extras, const double* origen);

// The value rounded to the grid origin + k |step|: with a value of 0 or more, the next grid
// value strictly above it for a positive step (a value on the grid moves one step up) and
// the grid value at or below it for a negative one; a negative value is rounded as its
// magnitude with the step's sign turned (-250 by 100 gives -200). A step of 0 leaves it.
double RedondearAMultiplo(double origen, double valor, double paso);

// Two records (the array must hold two) of a straight axis through a and b, extended beyond
// each end by the distance a-b plus 100 m: record 0 at chainage 0 at the far point before
// a, record 1 (length 0) at the far point after b, both with the azimuth from a to b and Z
// 0. Returns the array.
RegElementoEje* CrearEjeRectaProlongada(RegElementoEje* registros, const RegPunto3D& a,
                                        const RegPunto3D& b);

// The record's length from the chainage of record i - 1 of the axis file: PK(record) minus
// it; 0 for i = 0; unchanged when that record cannot be read.
void FijarLongitudDesdeRegistroAnterior(RegElementoEje* registro, const char* ficheroEje, int i);

// 1 when the foot of p on the line a-b lies on the segment a-b within the tolerance (plan).
int ProyeccionEnSegmento(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& p,
                         double tolerancia);
// The foot of p on the line a-b, placed from a towards b (X, Y and Z along a-b); p itself
// when a and b coincide in plan.
void ProyectarPuntoDesdeInicio(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& p,
                               RegPunto3D* pie);
