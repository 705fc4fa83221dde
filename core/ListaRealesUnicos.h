// A list of doubles that holds each value once, in the order they were added; equality
// is exact (no tolerance). Pole heights and the chainages met by stake-out screens.
#pragma once

#include "core/VectorBloques.h"

class CListaRealesUnicos : public CVectorBloques<double> {
 public:
  // Blocks of 128 values, doubled until they hold at least `bloque`.
  explicit CListaRealesUnicos(int bloque = 128) : CVectorBloques<double>(bloque) {}
  ~CListaRealesUnicos() override = default;

  // Index of the first value exactly equal, or -1.
  int Buscar(double valor) const;
  // Appends the value unless it is there already: 1 when appended, 0 when found.
  int AnadirSiNoExiste(double valor);
};
