// Names found through an index instead of a scan of their list. The index keeps, for each
// name, the position of one entry of the list that holds it; names are compared as
// TextosIguales compares them (the C runtime's comparison without case, byte by byte as
// the current locale folds them), so that a lookup finds what a scan with TextosIguales
// would find. The list it describes stays its owner's: the owner records every entry it
// adds and builds the index again after a change the index cannot follow (an entry
// inserted before others, removed, renamed).
#pragma once

#include <string>
#include <unordered_map>

class CIndiceNombres {
 public:
  // The position recorded for the name (a null name reads as ""); -1 when none is.
  int Buscar(const char* nombre) const;
  // Records the position unless the name has one: the first entry of a name wins.
  void AnadirPrimero(const char* nombre, int posicion);
  // Records the position over any earlier one: the last entry of a name wins.
  void AnadirUltimo(const char* nombre, int posicion);
  // Forgets the name.
  void Quitar(const char* nombre);
  void Vaciar() { posiciones_.clear(); }

 private:
  // The name as the comparison sees it: every byte folded as the C runtime folds it.
  static std::string Clave(const char* nombre);
  std::unordered_map<std::string, int> posiciones_;
};
