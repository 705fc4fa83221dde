// The second file: `CDoble` with other members and another body of `Valor`; `CPropio` as
// the other program (Carga.cpp) defines it otherwise.
#include "Registro.h"

struct CPropio {
  double q = 6.0;
};

struct CDoble {
  double b = 2.0;
  int Valor() const { return static_cast<int>(b); }
};

int Segundo() {
  CDoble doble;
  RegUnico unico;
  CPropio propio;
  return doble.Valor() + unico.Doble() + static_cast<int>(propio.q);
}
