// From a chainage ("P.K.") and an offset to a point of the plane, the azimuth of the
// alignment there and its radius, on an alignment held as an array of layout-A
// element records (RegElementoEje).
//
// Record i describes the element from its own chainage to that of record i + 1; the
// last record marks the end. Offsets are metres at right angles to the alignment,
// positive to the right of increasing chainage and negative to the left; an offset
// within 0.0001 of 0 counts as none when its side is chosen. Azimuths are gons from
// north, clockwise, in [0, 400). Radii are signed (positive turns right), 0 infinite.
//
// The operations may run on any thread; they write the element lengths they fill (a
// record whose length is 0 gets the difference of chainages) into the caller's array.
// CalcularPuntoEnPk answers in a time that does not grow with the alignment's length:
// each thread remembers the last arrays of more than 32 records it worked on, completes
// their lengths once (when it first meets an array, or finds one out of order or with a
// length to complete at the records an answer rests on or in a rotating sample of a few
// records a call), and finds the record or element of a chainage by a search from the
// index in proportion to the chainage, on arrays in ascending chainage (an array out of
// order is scanned record by record). The answers are those of the record-by-record rule.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"

// A chainage closer than this to a record's chainage is that record's point (metres).
constexpr double TOLERANCIA_PK_REGISTRO = 0.0002;

// The point at chainage pk and offset desplazamiento, the azimuth and the radius
// there. With an offset the azimuth is the direction from the offset point back to
// the alignment: tangent azimuth - 100 for a right offset, + 100 for a left one. At a
// record's own chainage the record's point, azimuth and radius are taken, with the
// mean azimuth at a joint of two straights and at the ends of a closed polygon of
// straights. The height is interpolated in chainage between the element's records.
// 0 (outputs untouched) when pk lies on no element or the element's type is unknown.
int CalcularPuntoEnPk(int n, RegElementoEje* registros, double pk, double desplazamiento,
                      RegPunto3D* punto, double* azimut, double* radio);
// The same with the map's reading of a clothoid between two finite radii: always from
// the previous element's radius to its own (CLOTOIDE_ENTRE_RADIOS), whatever its stored
// length; the map's alignment polyline draws its curves with it.
int CalcularPuntoEnPkMapa(int n, RegElementoEje* registros, double pk, double desplazamiento,
                          RegPunto3D* punto, double* azimut, double* radio);
// The same for an array that lives for this one call (read from a file, converted from
// another layout): the thread keeps no memory of it.
int CalcularPuntoEnPkUnaVez(int n, RegElementoEje* registros, double pk, double desplazamiento,
                            RegPunto3D* punto, double* azimut, double* radio);

// The point on a straight (x and y only), its azimuth and radius 0.
void CalcularPuntoEnRecta(const RegElementoEje* registro, double pk, RegPunto3D* punto,
                          double* azimut, double* radio);
// The point on a circular arc (x and y only), the tangent azimuth and the record's radius.
void CalcularPuntoEnArco(const RegElementoEje* registro, double pk, RegPunto3D* punto,
                         double* azimut, double* radio);

// The first element i (0 to n - 2) with pk(i) <= pk <= pk(i + 1), so that at a joint the
// element that ends there wins; -1 when there is none.
int BuscarElementoEnPk(int n, const RegElementoEje* registros, double pk);
int BuscarElementoEnPkVector(CVectorBloques<RegElementoEje>* lista, double pk);

// Every record but the last whose length is exactly 0 gets pk(i + 1) - pk(i).
void CompletarLongitudesEje(RegElementoEje* registros, int n);

// CalcularPuntoEnPk on the list, made contiguous first.
int CalcularPuntoEnPkVector(CVectorBloques<RegElementoEje>* lista, double pk, double desplazamiento,
                            RegPunto3D* punto, double* azimut, double* radio);
// CalcularPuntoEnPk on the records of an alignment file; azimuth and radius are dropped.
// 0 when the file cannot be read, holds no record or the chainage is off the alignment.
int CalcularPuntoEnPkFicheroEje(RegPunto3D* punto, const char* fichero, double pk,
                                double desplazamiento);
