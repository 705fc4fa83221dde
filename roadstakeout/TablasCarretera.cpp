#include "roadstakeout/TablasCarretera.h"

#include <cstddef>
#include <new>

#include "alignment/FicheroEje.h"
#include "project/RegistrosFichero.h"

namespace {

template <typename T, typename Lector>
int LeerTabla(std::vector<T>* tabla, const char* ruta, Lector leer) {
  tabla->clear();
  const int n = ContarRegistros(ruta);
  if (n < 0) return 0;
  // A file too large to hold is a failure like any other, not an end of the program.
  std::vector<T> leida;
  try {
    leida.assign(static_cast<std::size_t>(n) + 1, T{});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (!leer(leida.data(), ruta)) return 0;
  leida.resize(static_cast<std::size_t>(n));
  tabla->swap(leida);
  return 1;
}

}  // namespace

int LeerTablaEje(std::vector<RegElementoEje>* tabla, const char* ruta) {
  return LeerTabla(tabla, ruta, LeerRegistrosEje);
}

int LeerTablaRasante(std::vector<RegVerticeRasante>* tabla, const char* ruta) {
  return LeerTabla(tabla, ruta, LeerTablaVerticesRasante);
}

int LeerTablaPeraltes(std::vector<RegPeralte>* tabla, const char* ruta) {
  return LeerTabla(tabla, ruta, LeerTodosLosPeraltes);
}
