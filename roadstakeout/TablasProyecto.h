// A project table (alignment records, vertical-alignment vertices, superelevation records)
// read whole into a vector: counted, count + 1 records allocated for the reader, read.
#pragma once

#include <cstddef>
#include <vector>

#include "project/RegistrosFichero.h"

// 1 with the records; 0 when the file cannot be counted or read.
template <typename T, typename Lector>
int LeerTabla(std::vector<T>* tabla, const char* ruta, Lector leer) {
  const int n = ContarRegistros(ruta);
  if (n < 0) return 0;
  tabla->assign(static_cast<std::size_t>(n) + 1, T{});
  if (!leer(tabla->data(), ruta)) return 0;
  tabla->resize(static_cast<std::size_t>(n));
  return 1;
}
