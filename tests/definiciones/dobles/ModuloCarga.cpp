// A module that the program of Carga.cpp loads, with its own `CCarga` (other members, another
// body of `Valor`) and a class `CAparte` that the other module defines otherwise: modules
// are loaded apart, so those two never meet. Also built as a shared library, whose classes
// every process holds.
struct CCarga {
  double b = 2.0;
  int Valor() const { return static_cast<int>(b); }
};

struct CAparte {
  int x = 4;
  int Doble() const { return 2 * x; }
};

extern "C" int EntradaCarga() {
  CCarga carga;
  CAparte aparte;
  return carga.Valor() + aparte.Doble();
}
