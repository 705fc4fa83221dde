// What the edits of an alignment of records (CEje) share: the copy of the records an
// edit keeps while it works, put back whole when the edit refuses, and the height of a
// record that starts at a point built in plan only.
#pragma once

#include "alignment/Eje.h"
#include "alignment/RegistroElementoEjeEdicion.h"
#include "core/VectorBloques.h"

// Holds a copy of the alignment's records from its construction on. Unless Confirmar is
// called, the destructor puts the records back byte for byte as they were (count and
// contents). Putting back never allocates: the list's blocks only grow, so the room the
// records had is still there.
class CRespaldoEje {
 public:
  explicit CRespaldoEje(CEje* eje);
  ~CRespaldoEje();
  CRespaldoEje(const CRespaldoEje&) = delete;
  CRespaldoEje& operator=(const CRespaldoEje&) = delete;

  // 0 when the copy could not be made: the edit must then refuse before changing anything.
  int Valido() const { return valido; }
  // The edit succeeded: the records stay as it left them.
  void Confirmar() { confirmado = 1; }
  // Puts the records back now (the edit ends with a refusal); the result for the caller.
  int Rechazar();

 private:
  CEje* eje;
  CVectorBloques<RegElementoEjeEdicion> copia;
  int valido;
  int confirmado;
};

// Z of record k from those of records k - 1 and k + 1, linear in chainage; the one
// neighbour's Z when there is only one (or both share its chainage); unchanged when the
// list has no other record.
void InterpolarCotaPorPk(CEje* eje, int k);

// When record k is the last of the list (the record that marks the end), a copy of it is
// appended, so that record k can become an element while the end keeps its own record.
// 1 when record k is not the last record afterwards; 0 when the copy could not be appended.
int DuplicarRegistroFinal(CEje* eje, int k);

// Replaces the alignment's records by the list's, all or nothing: room for them is made
// first. 1, or 0 with the records as they were.
int SustituirRegistrosEje(CEje* eje, CVectorBloques<RegElementoEjeEdicion>* nuevos);
