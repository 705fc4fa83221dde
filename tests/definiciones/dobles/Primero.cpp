// The first of two files that each define a class `CDoble` of their own, as two headers
// of one program once did: the program holds two definitions of one name.
#include "Registro.h"

struct CDoble {
  int a = 1;
  int Valor() const { return a; }
};

int Segundo();

int main() {
  CDoble doble;
  RegUnico unico;
  return doble.Valor() + unico.Doble() + Segundo();
}
