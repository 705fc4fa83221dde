// The list of element objects of an alignment: a block vector of pointers to
// CElementoEje. It holds pointers only: it never creates or deletes the elements, which
// belong to the alignment that holds the list (or to whoever made them).
//
// This instance differs from the general block vector in its accessor ObtenerElemento
// (which answers a bad index with "Elemento no existe") and adds ObtenerUltimo and
// Intercambiar. Every file that uses CVectorBloques<CElementoEje*> must see this
// header first; alignment/ElementoEje.h includes it.
#pragma once

#include "core/VectorBloques.h"

class CElementoEje;

// The storage is a general block vector of pointers to constant elements, a type of the
// same representation: entries are handed out as CElementoEje*.
template <>
class CVectorBloques<CElementoEje*> : private CVectorBloques<const CElementoEje*> {
  using Base = CVectorBloques<const CElementoEje*>;

 public:
  // Blocks of the first power of two at or above the size asked for, at least 128.
  explicit CVectorBloques(int tamBloquePedido = kTamBloqueMinimo) : Base(tamBloquePedido) {}
  CVectorBloques(const CVectorBloques&) = default;
  CVectorBloques& operator=(const CVectorBloques&) = default;
  ~CVectorBloques() override = default;

  using Base::EliminarElementos;
  using Base::FijarNumElementos;
  using Base::ObtenerNumElementos;

  // Entry i; a bad index shows "Elemento no existe" and gives a spare entry holding a
  // null pointer.
  CElementoEje** ObtenerElemento(int i) { return ObtenerElementoExistente(i); }
  CElementoEje** ObtenerElementoExistente(int i) {
    return Entrada(Base::ObtenerElementoExistente(i));
  }
  // Entry i; a bad index shows "Subíndice invalido" and gives another spare entry.
  CElementoEje** ObtenerElementoComprobado(int i) {
    return Entrada(Base::ObtenerElementoComprobado(i));
  }
  CElementoEje** ObtenerUltimo() { return ObtenerElementoComprobado(ObtenerNumElementos() - 1); }

  // Exchanges entries a and b; nothing when a equals b. A bad index is reported and
  // nothing is exchanged.
  void Intercambiar(int a, int b) {
    if (a == b) return;
    CElementoEje** pa = ObtenerElementoComprobado(a);
    CElementoEje** pb = ObtenerElementoComprobado(b);
    const int n = ObtenerNumElementos();
    if (a < 0 || a >= n || b < 0 || b >= n) return;
    CElementoEje* t = *pa;
    *pa = *pb;
    *pb = t;
  }

  // Index of the first entry equal to p (a null pointer finds the first null entry), or
  // -1.
  int BuscarIndice(const CElementoEje* p) { return Base::BuscarIndice(p); }
  // Appends p and returns its index; -1 after an allocation message.
  int Anadir(CElementoEje* p) { return Base::Anadir(p); }
  // Stores p at index i (0..count; count appends), moving the later entries up;
  // otherwise "Índice fuera de rango" and no change.
  void InsertarElemento(int i, CElementoEje* p) { Base::InsertarElemento(i, p); }

 private:
  // A pointer to const and a pointer to the same type are similar types: an entry
  // stored as the first is read and written as the second.
  static CElementoEje** Entrada(const CElementoEje** p) { return const_cast<CElementoEje**>(p); }
};
