// The element record of a horizontal alignment in the order the alignment object, the
// editor and the element classes use (layout B), its conversion to and from the file
// order (layout A, RegElementoEje) and the ordering of records by chainage.
#pragma once

#include <cstddef>

#include "project/RegistroElementoEje.h"

// The same nine values as RegElementoEje, with chainage and type and radius and
// parameter in other places. A plain record: block vectors hold it as raw memory.
struct RegElementoEjeEdicion {
  double pk;         // chainage of the element's start, metres
  int tipo;          // TIPO_REGISTRO_RECTA, TIPO_REGISTRO_ARCO or TIPO_REGISTRO_CLOTOIDE
  double x;          // start point, east, metres
  double y;          // start point, north, metres
  double z;          // start height, metres
  double azimut;     // azimuth of the tangent at the start, gons from north, clockwise
  double radio;      // signed radius (positive turns right), metres; 0 = infinite
  double parametro;  // clothoid parameter A, metres; 0 for straights and arcs
  double longitud;   // element length, metres

  // All nine values 0: a straight at chainage 0 starting at the origin.
  void Limpiar();
};

static_assert(sizeof(RegElementoEjeEdicion) == 72);
static_assert(offsetof(RegElementoEjeEdicion, tipo) == 8);
static_assert(offsetof(RegElementoEjeEdicion, radio) == 48);

// Layout A to layout B and back, value by value.
void ConvertirElementoEjeAEdicion(RegElementoEjeEdicion* destino, const RegElementoEje* origen);
void ConvertirElementoEdicionAEje(const RegElementoEjeEdicion* origen, RegElementoEje* destino);

// The type of a layout-B record from its parameter and radius, by the rule of the file
// records: a parameter makes a clothoid, else a radius an arc, else a straight.
void DeducirTipoElementoEje(RegElementoEjeEdicion* registro);

// Order of layout-A records by chainage for qsort: -1, 0 or 1 (exact comparison).
int CompararElementosEjePorPk(const void* a, const void* b);
