// A second module with a `CAparte` of its own (see ModuloCarga.cpp).
struct CAparte {
  long y = 5;
  int Doble() const { return static_cast<int>(3 * y); }
};

extern "C" int EntradaOtro() {
  CAparte aparte;
  return aparte.Doble();
}
