// The element record of a horizontal alignment as the alignment file holds it
// (layout A: the order of the file and of the chainage computations) and its
// text line. An alignment of n elements is n + 1 records in ascending chainage;
// the last one marks the end.
#pragma once

#include <cstddef>

constexpr int TIPO_REGISTRO_RECTA = 0;
constexpr int TIPO_REGISTRO_ARCO = 1;
constexpr int TIPO_REGISTRO_CLOTOIDE = 2;

struct RegElementoEje {
  int tipo;          // TIPO_REGISTRO_RECTA, TIPO_REGISTRO_ARCO or TIPO_REGISTRO_CLOTOIDE
  double pk;         // chainage of the element's start, metres
  double x;          // start point, east, metres
  double y;          // start point, north, metres
  double z;          // start height, metres (not kept in the file)
  double azimut;     // azimuth of the tangent at the start, gons from north, clockwise
  double parametro;  // clothoid parameter A, metres; 0 for straights and arcs
  double radio;      // signed radius (positive turns right), metres; 0 = infinite
  double longitud;   // element length, metres (not kept in the file)
};

static_assert(sizeof(RegElementoEje) == 72);
static_assert(offsetof(RegElementoEje, pk) == 8);
static_assert(offsetof(RegElementoEje, longitud) == 64);

// The type from parameter and radius: a parameter makes a clothoid, else a radius
// an arc, else a straight.
void DeducirTipoElementoEje(RegElementoEje* registro);
// Splits the line in place (blanks or tabs): chainage, x, y, azimuth, parameter,
// radius, each a whole finite decimal number (LeerNumeroDecimal). 0 as soon as one is
// missing or is not such a number (the fields read before it stay); otherwise the type
// is deduced, z and longitud are 0 and the result is 1.
int LeerLineaElementoEje(RegElementoEje* registro, char* linea);
// "%14.3lf\t%13.3lf\t%13.3lf\t%10.4lf\t%10.3lf\t%9.3lf\n" into linea, which has room
// for TAM_LINEA_FORMATEADA bytes; 1.
int FormatearLineaElementoEje(char* linea, const RegElementoEje* registro);
