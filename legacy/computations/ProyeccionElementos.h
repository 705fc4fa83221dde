// The chainage and offset of a plan point on an alignment held as an array of layout-A
// element records, as the older computations search it: the first element in order
// that takes the point, the first one at or after a chainage, or the one nearest to it
// with the corners between straights.
//
// A projection writes into the caller's `resultado` the chainage of the foot (pk), the
// tangent azimuth there (azimut, gons) and the radius of the curve parallel to the axis
// through the point (radio: 0 on a straight, the distance from the centre on an arc, the
// radius at the foot adjusted to the offset on a clothoid); its other fields are 0. The
// offset is metres, positive to the right of increasing chainage. Straights and arcs are
// projected as alignment/PkDesplazamiento.h does; a clothoid with the start rule of
// ClotoidesRegistros.h, its foot made exact (a foot close to an end is a foot).
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

// No offset this large (metres) is ever taken.
constexpr double DESPLAZAMIENTO_MAXIMO_PROYECCION = 1e8;

// The foot on clothoid element i (records i and i + 1); 0 when the point has none on it.
// `tolerancia` (metres) ends the search for the foot; one that is not above 0 is taken
// as 1e-9 m, so that the search always ends.
int ProyectarPuntoEnClotoideElementos(const RegPunto3D* p, const RegElementoEje* registros, int i,
                                      RegElementoEje* resultado, double* desplazamiento,
                                      double tolerancia);

// The first element (0 to n - 2, in order) that takes the point with an offset below
// 1e8, each projected with `tolerancia`; 1 when its foot lies from pk(0) to
// pk(n - 1) + longitud(n - 1) + 0.0001, else 0. Outputs are written only on 1.
int BuscarPrimeraProyeccionEje(const RegPunto3D* p, int n, const RegElementoEje* registros,
                               RegElementoEje* resultado, double* desplazamiento,
                               double tolerancia);
// The same counting only feet at or after chainage pkMinimo (tolerance 0.0001); the foot
// must lie from pk(0) to pk(n - 1).
int BuscarProyeccionDesdePk(const RegPunto3D* p, int n, const RegElementoEje* registros,
                            RegElementoEje* resultado, double* desplazamiento, double pkMinimo);
// The foot with the smallest offset over every element (tolerance 0.0001; of equal
// offsets the earlier element's), or a corner between two straights nearer than it and
// than both neighbouring records: then the corner's chainage, the mean azimuth of the two
// straights, radius 0 and the distance to the corner (negative when the point lies to
// the left). The range test of BuscarPrimeraProyeccionEje follows.
int BuscarProyeccionMasCercanaEje(const RegPunto3D* p, int n, const RegElementoEje* registros,
                                  RegElementoEje* resultado, double* desplazamiento);

// Defined here for the alignment of records (alignment/Eje.h):
//   CEje::ProyectarPuntoEje(p, registro, desplazamiento): BuscarProyeccionMasCercanaEje
//   on the list's records; on 1 the foot's record in layout B and the offset.
