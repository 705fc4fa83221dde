/*
 * Both searches walk the caller's list by position and answer with an index, or -1 when nothing
 * fits, so the result must be tested before it is used.
 */
#include "stakeout/PasoReplanteo.h"

#include <strings.h>

namespace {
constexpr int kModoIntervalo = 1;
constexpr int kModoCodigo = 2;
}  // namespace

int BuscarIndicePaso(CVectorBloques<RegPunto>& lista, const RegSeleccionPasos& s, int desde,
                     int sentido) {
  const int n = lista.ObtenerNumElementos();
  // The selection is cut to the list: with 10 points and positions 3 to 20, steps stay within 3 to
  // 9. An empty list makes this -1, so no step is found.
  const int ultimo = s.final < n - 1 ? s.final : n - 1;
  const int primero = s.inicial > 0 ? s.inicial : 0;
  if (s.modo == kModoIntervalo) {
    // A zero step would return `desde` itself and a negative one would reverse the direction.
    if (s.intervalo <= 0) return -1;
    const int i = sentido > 0 ? desde + s.intervalo : desde - s.intervalo;
    return i >= primero && i <= ultimo ? i : -1;
  }
  if (s.modo != kModoCodigo) return -1;
  // Starts beside `desde`, so the current point is not found again.
  for (int i = desde + (sentido > 0 ? 1 : -1); i >= primero && i <= ultimo;
       i += sentido > 0 ? 1 : -1) {
    if (strcasecmp(lista.ObtenerElemento(i)->codigo, s.codigo) == 0) return i;
  }
  return -1;
}

int BuscarNombreEnLista(CVectorBloques<RegPunto>& lista, const char* nombre) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    if (strcasecmp(lista.ObtenerElemento(i)->nombre, nombre) == 0) return i;
  }
  return -1;
}
