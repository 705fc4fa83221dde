// A program that loads modules (ModuloCarga.so, ModuloOtro.so), with a class `CCarga` of
// its own that the module defines otherwise: one process holds both once the module is
// loaded, and the module's calls of `CCarga::Valor` bind to the program's, which the
// program exports. `CPropio` is also defined by the other program of the fixture, which
// never shares a process with this one.
#include <dlfcn.h>

struct CCarga {
  int a = 1;
  int Valor() const { return a; }
};

struct CPropio {
  int p = 3;
};

int main() {
  CCarga carga;
  CPropio propio;
  void* modulo = dlopen("./ModuloCarga.so", RTLD_NOW);
  return carga.Valor() + propio.p + (modulo ? 1 : 0);
}
