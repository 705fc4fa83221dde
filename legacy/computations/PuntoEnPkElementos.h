// The point at a chainage and offset of an alignment held as an array of layout-A element
// records, as the older computations give it: the computation of alignment/CalculosPk.h
// without touching the array (a record whose length is 0 keeps it) and with the clothoid
// start rule of ClotoidesRegistros.h (a start radius of the other hand is infinite).
//
// Record i describes the element from its own chainage to that of record i + 1; the last
// record closes the alignment. Offsets are metres, positive to the right of increasing
// chainage; azimuths gons; radii signed (positive turns right), 0 infinite.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"

// 1 with the point (height interpolated along the element), the azimuth and the radius
// at chainage pk and offset desplazamiento. A chainage within 0.0002 of a record's is
// that record's point, radius and azimuth (the mean azimuth at a joint of two straights,
// and at the ends of a closed alignment of straights). With an offset the azimuth is the
// direction from the offset point back to the axis (tangent - 100 to the right, + 100 to
// the left), always in [0, 400). 0, outputs untouched, when pk lies on no element or the
// element's type is none of the three.
int CalcularPuntoEnPkElementos(int n, const RegElementoEje* registros, double pk,
                               double desplazamiento, RegPunto3D* punto, double* azimut,
                               double* radio);

// 1 with X and Y of the centre of an arc record: |R| from its start towards azimuth
// + 100 (right-hand arc) or - 100 (left-hand); 0, centre untouched, for another type.
int CalcularCentroRegistroArco(RegPunto3D* centro, const RegElementoEje* arco);
