// A project table (alignment records, vertical-alignment vertices, superelevations) read
// whole into a vector, as the road measuring screens hold them while they are open.
#pragma once

#include <cstddef>
#include <vector>

#include "project/RegistrosFichero.h"

// Counts the file's records, reads them with `leer` (a reader that fills a table of
// count + 1 records) and keeps the count. 0 when the file cannot be counted or read.
template <typename T, typename Lector>
int LeerTablaProyecto(std::vector<T>* tabla, const char* ruta, Lector leer) {
  const int n = ContarRegistros(ruta);
  if (n < 0) return 0;
  tabla->assign(static_cast<std::size_t>(n) + 1, T{});
  if (!leer(tabla->data(), ruta)) return 0;
  tabla->resize(static_cast<std::size_t>(n));
  return 1;
}
