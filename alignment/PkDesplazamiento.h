// From a point of the plane to its chainage and offset on a horizontal alignment held
// as an array of layout-A element records: the foot of the point on the alignment, the
// chainage of the foot and the signed offset of the point from it. The inverse of
// CalcularPuntoEnPk (alignment/CalculosPk.h), with its conventions: chainages and
// offsets in metres, offsets positive to the right of increasing chainage, azimuths in
// gons, signed radii (positive turns right, 0 infinite).
//
// Where the alignment passes near the point more than once, the foot with the smallest
// offset is the answer; of two equal offsets the earlier element's.
//
// The search keeps, for each calling thread, a memory of the last few alignments it
// searched (an index of their elements by position and the last foot found), so that a
// point near an alignment of thousands of elements is answered after looking at a few
// of them. An alignment is known by the address and the count of its records, and
// every call checks the records it relies on against the copy the memory holds: an
// array changed in place or a new array at the same address is indexed afresh. The
// memory only speeds the search up: every answer is the one a search of all elements
// gives.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

// Tolerance of the element projections: metres for chainages and distances, gons for
// the angles seen from an arc's centre.
constexpr double TOLERANCIA_PROYECCION_EJE = 0.0001;

// The chainage and offset of the point. *resultado gets pk (chainage of the foot),
// azimut (tangent azimuth there) and radio (radius of the curve through the point
// parallel to the alignment: 0 on a straight, the signed distance from the centre on an
// arc, the radius at the foot adjusted to the offset on a clothoid), every other field
// 0. With buscarCercanos only elements next to a record within the search radius
// (CalcularRadioBusquedaEje) of the point are tried; with usarUltimo the memory of the
// last foot on this alignment is used and updated. reservado1 and reservado2 are not
// read. 0 when no element gives a foot or the foot lies outside
// [pk(0), pk(n - 1) + longitud(n - 1)].
int CalcularPkDesplazamiento(const RegPunto3D* punto, int n, RegElementoEje* registros,
                             RegElementoEje* resultado, double* desplazamiento, int reservado1,
                             double reservado2, int usarUltimo, int buscarCercanos);
// The search itself, without the final range test.
int BuscarPkDesplazamiento(const RegPunto3D* punto, int n, RegElementoEje* registros,
                           RegElementoEje* resultado, double* desplazamiento, int reservado1,
                           double reservado2, int usarUltimo, int buscarCercanos);

// The foot of the point on element i (records i and i + 1) of each type; 0 when the
// foot does not lie on the element within the tolerance.
int ProyectarPuntoSobreRectaEje(const RegPunto3D* punto, const RegElementoEje* registros, int i,
                                RegElementoEje* resultado, double* desplazamiento,
                                double tolerancia);
int ProyectarPuntoSobreArcoEje(const RegPunto3D* punto, const RegElementoEje* registros, int i,
                               RegElementoEje* resultado, double* desplazamiento,
                               double tolerancia);
int ProyectarPuntoSobreClotoideEje(const RegPunto3D* punto, const RegElementoEje* registros, int i,
                                   RegElementoEje* resultado, double* desplazamiento,
                                   double tolerancia);

// The search radius of the near-record filter: the largest of 5000 m, the largest
// |radius| of the records and the largest step between the magnitudes of consecutive
// chainages.
double CalcularRadioBusquedaEje(int n, const RegElementoEje* registros);

// A straight alignment of two records from a to b: chainage 0 at a, the plane distance
// at b, the azimuth a->b in both, length that distance in the first and 0 in the second.
void CrearEjeDosPuntos(RegElementoEje registros[2], const RegPunto3D* a, const RegPunto3D* b);
// Chainage and offset against a line of one or two records (as CrearEjeDosPuntos
// builds it) prolonged 500 m beyond both ends. 0 for three or more records, for a
// line whose two records lie less than 0.01 m apart in chainage, and for a foot beyond
// the prolonged ends.
int CalcularPkDesplazamientoEnRecta(const RegPunto3D* punto, int n, const RegElementoEje* registros,
                                    RegElementoEje* resultado, double* desplazamiento);
// The chainage and offset of the point on the alignment of a file. When the point has
// no foot on it and avisar is set, error (0,4,97) is shown; a file that cannot be read
// gives 0 without a message.
int CalcularPkDesplazamientoEnFicheroEje(const char* fichero, const RegPunto3D* punto, double* pk,
                                         double* desplazamiento, int avisar);
