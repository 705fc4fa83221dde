// Rounding the corners of an alignment of records (CEje) drawn as a polygon of straights: a
// circular arc at a vertex, at every vertex, or an entry clothoid, an arc and an exit
// clothoid at a vertex. A vertex is the start point of a record: vertex a lies between
// straight a - 1 and straight a. Each edit either succeeds (1, the chainages re-chained from
// the first) or leaves every record as it was (0).
//
// Defined here for CEje (radii are given positive; the edit finds the turning side, and the
// records take the sign of the turn, positive to the right):
//   InsertarArcoEnVertice(a, radio, indice): the arc tangent to both straights at vertex a;
//     the straight before ends at the first tangent point (and goes when nothing is left of
//     it), the arc follows, then a straight from the second tangent point to the next
//     vertex (when longer than 0.0001). *indice is the arc's record on success, else -1.
//     On a closed alignment (first and last start points within 0.0001) the last vertex is
//     the closing one: the alignment then starts at the second tangent point. When a curve
//     ends at vertex a, the corner rounded is the one at the end of straight a. At the first
//     or last record of an open alignment the record must be an arc: only its radius
//     changes (its turning side kept), and only when the arc still meets the record after
//     it as well as it did. Refused: a radius of 0 or less, legs too short for the arc,
//     records of other kinds, vertex 0 of a closed alignment.
//   InsertarArcosEnVertices(radio): the same at every interior vertex of an open
//     alignment, and at every vertex of a closed one, all or none.
//   InsertarCurvaConTransiciones(a, A1, radio, A2, conArco): the corner at vertex a replaced
//     by an entry clothoid of parameter A1, an arc of the radius and an exit clothoid of
//     parameter A2 by the classical shift construction (the circle moved off both straights
//     by each clothoid's shift, its centre found from the two moved lines, the clothoids
//     starting where the shifted centre's abscissa places them). Records of no length go
//     (both clothoids when A1 = A2 = 0: a plain arc). With conArco 0 the arc is left out:
//     the clothoids must then meet, so parameters that leave an arc between them are
//     refused. Refused as well: a radius of 0 or less, a clothoid longer than its leg,
//     clothoids that turn more than the corner or cross, and centres or tangent points off
//     the legs.
#pragma once

#include "core/RegPunto3D.h"

// The circle of radius R tangent to the segments V-P and V-N: its centre and its tangent
// points T1 on V-P and T2 on V-N. The centre is tried on the left of the direction of
// travel P, V, N first, then on the right; 1 when the tangent points lie on the segments.
int CalcularArcoTangente(const RegPunto3D& v, const RegPunto3D& p, const RegPunto3D& n,
                         double radio, RegPunto3D* centro, RegPunto3D* t1, RegPunto3D* t2);
