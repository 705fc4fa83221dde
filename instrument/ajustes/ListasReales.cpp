#include "instrument/ajustes/ListasReales.h"

#include <utility>

void OrdenarRealesAscendente(CVectorBloques<double>& lista) {
  const int n = lista.ObtenerNumElementos();
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      double* a = lista.ObtenerElemento(i);
      double* b = lista.ObtenerElemento(j);
      if (*b < *a) std::swap(*a, *b);
    }
  }
}

void EliminarElementosReales(CVectorBloques<double>& lista, int primero, int n) {
  lista.EliminarElementos(primero, n);
}
