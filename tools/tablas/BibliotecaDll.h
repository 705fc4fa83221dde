// A companion library loaded at run time for the length of one operation (the grid
// library, an import or export plug-in), its entries looked up by name when they are
// called. Modules are only ever loaded from the program folder: a path names the module
// by its file name, and its folder part, when there is one, must be the program folder
// (or the Msl folder that start-up sets beside it); any other path loads nothing.
#pragma once

#include "platform/base/modules.h"

class CBibliotecaDll {
 public:
  CBibliotecaDll() = default;
  ~CBibliotecaDll() { Liberar(); }
  CBibliotecaDll(const CBibliotecaDll&) = delete;
  CBibliotecaDll& operator=(const CBibliotecaDll&) = delete;

  // Frees a library already loaded, then loads this one. When it cannot be loaded: error
  // box (0,8,94), nothing loaded, false.
  bool Cargar(const char* ruta);
  // True at once when nothing is loaded; otherwise frees the library. When the system
  // cannot free it the handle stays (the destructor tries again) and the result is false.
  bool Liberar();
  bool EstaCargada() const { return modulo != nullptr; }
  // The entry of that name; null when it is missing or nothing is loaded.
  FARPROC ObtenerFuncion(const char* nombre) const;

 private:
  HMODULE modulo = nullptr;
};
