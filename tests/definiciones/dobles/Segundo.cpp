// The second file: `CDoble` with other members and another body of `Valor`.
#include "Registro.h"

struct CDoble {
  double b = 2.0;
  int Valor() const { return static_cast<int>(b); }
};

int Segundo() {
  CDoble doble;
  RegUnico unico;
  return doble.Valor() + unico.Doble();
}
