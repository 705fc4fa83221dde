/*
 * Copies axis element records between the two field layouts, clears them, deduces their type and
 * orders them by chainage. The conversions go member by member because the layouts keep the same
 * values at different offsets, so a block copy would mix them up.
 */
#include "alignment/RegistroElementoEjeEdicion.h"

void RegElementoEjeEdicion::Limpiar() {
  pk = 0.0;
  tipo = TIPO_REGISTRO_RECTA;
  x = 0.0;
  y = 0.0;
  z = 0.0;
  azimut = 0.0;
  radio = 0.0;
  parametro = 0.0;
  longitud = 0.0;
}

void ConvertirElementoEjeAEdicion(RegElementoEjeEdicion* destino, const RegElementoEje* origen) {
  const RegElementoEje a = *origen;  // the two may share memory in a caller's table
  destino->pk = a.pk;
  destino->tipo = a.tipo;
  destino->x = a.x;
  destino->y = a.y;
  destino->z = a.z;
  destino->azimut = a.azimut;
  destino->radio = a.radio;
  destino->parametro = a.parametro;
  destino->longitud = a.longitud;
}

void ConvertirElementoEdicionAEje(const RegElementoEjeEdicion* origen, RegElementoEje* destino) {
  // Copied whole first, as in the other direction: with shared memory, writing tipo would destroy
  // part of a pk not yet read.
  const RegElementoEjeEdicion b = *origen;
  destino->tipo = b.tipo;
  destino->pk = b.pk;
  destino->x = b.x;
  destino->y = b.y;
  destino->z = b.z;
  destino->azimut = b.azimut;
  destino->parametro = b.parametro;
  destino->radio = b.radio;
  destino->longitud = b.longitud;
}

void DeducirTipoElementoEje(RegElementoEjeEdicion* registro) {
  // The parameter is tested first because a clothoid may carry a radius too: parametro 100 with
  // radio 250 gives a clothoid, not an arc.
  if (registro->parametro != 0.0)
    registro->tipo = TIPO_REGISTRO_CLOTOIDE;
  else if (registro->radio != 0.0)
    registro->tipo = TIPO_REGISTRO_ARCO;
  else
    registro->tipo = TIPO_REGISTRO_RECTA;
}

int CompararElementosEjePorPk(const void* a, const void* b) {
  // Compared, not subtracted: 10.2 and 10.7 differ by 0.5, which as an int would be 0, a false
  // tie.
  const double pa = static_cast<const RegElementoEje*>(a)->pk;
  const double pb = static_cast<const RegElementoEje*>(b)->pk;
  if (pa < pb) return -1;
  if (pa > pb) return 1;
  return 0;
}
