// Binary searches of the road model's lists by chainage.
//
// The road model and the cross-section sets keep their points sorted by chainage (a NaN
// chainage last), so the points at one chainage are one run of the list and the
// sections around a chainage are found in logarithmic time. The searches give the same
// points a scan of the whole list would: a point outside the run never matches.
//
// A list that callers may change in any way (a hand-made file read as it is, points
// added out of order) is searched only once it is known to be sorted: CVectorPorPk counts
// its changes, and the owner checks the order again, once, after each change. An
// unsorted list is scanned whole, as before, so that every answer stays the same.
#pragma once

#include <atomic>
#include <cmath>

#include "core/VectorBloques.h"

// A block vector whose every change, and every handing out of a writable element, gives
// it a new Version() (unique across all vectors, so that a copy never takes over another
// list's). Reads through ConsultarElementoExistente or Leer leave it. A change made through
// a pointer to the plain CVectorBloques, or through an element pointer kept across a
// query, goes unseen: callers change the list through this type.
template <typename T>
class CVectorPorPk : public CVectorBloques<T> {
  using Base = CVectorBloques<T>;

 public:
  explicit CVectorPorPk(int tamBloquePedido = 128) : Base(tamBloquePedido) {}
  CVectorPorPk(const CVectorPorPk& origen) : Base(origen) { Cambio(); }
  CVectorPorPk& operator=(const CVectorPorPk& origen) {
    Cambio();
    Base::operator=(origen);
    return *this;
  }
  CVectorPorPk& operator=(const Base& origen) {
    Cambio();
    Base::operator=(origen);
    return *this;
  }

  unsigned long long Version() const { return version_; }
  // Element i for reading, with the plain vector's checked access and message.
  const T& Leer(int i) const { return *const_cast<CVectorPorPk*>(this)->Base::ObtenerElemento(i); }

  T* ObtenerElementoComprobado(int i) {
    Cambio();
    return Base::ObtenerElementoComprobado(i);
  }
  T* ObtenerElemento(int i) {
    Cambio();
    return Base::ObtenerElemento(i);
  }
  T* ObtenerUltimoElemento() {
    Cambio();
    return Base::ObtenerUltimoElemento();
  }
  T* ObtenerElementoExistente(int i) {
    Cambio();
    return Base::ObtenerElementoExistente(i);
  }
  T* ObtenerDatosContiguos() {
    Cambio();
    return Base::ObtenerDatosContiguos();
  }
  int Anadir(const T& elemento) {
    Cambio();
    return Base::Anadir(elemento);
  }
  void InsertarElemento(int i, const T& elemento) {
    Cambio();
    Base::InsertarElemento(i, elemento);
  }
  void EliminarElementos(int i, int n) {
    Cambio();
    Base::EliminarElementos(i, n);
  }
  void FijarNumElementos(int n) {
    Cambio();
    Base::FijarNumElementos(n);
  }
  void Vaciar() {
    Cambio();
    Base::Vaciar();
  }
  void EliminarTodos() {
    Cambio();
    Base::EliminarTodos();
  }

 private:
  void Cambio() { version_ = Contador().fetch_add(1, std::memory_order_relaxed) + 1; }
  static std::atomic<unsigned long long>& Contador() {
    static std::atomic<unsigned long long> contador{0};
    return contador;
  }
  unsigned long long version_ = 0;
};

// Whether a CVectorPorPk is sorted by chainage (a NaN chainage last), checked once per
// version of the list.
// Queries running at once on one list may both check it; they store the same verdict.
class OrdenPorPk {
 public:
  OrdenPorPk() = default;
  OrdenPorPk(const OrdenPorPk&) {}
  OrdenPorPk& operator=(const OrdenPorPk&) {
    estado_.store(0, std::memory_order_relaxed);
    return *this;
  }

  template <typename T>
  bool Ordenado(const CVectorPorPk<T>& lista) const {
    // The version (never 0 once a list holds anything) times two, plus 1 when sorted.
    const unsigned long long estado = estado_.load(std::memory_order_acquire);
    if (estado != 0 && estado >> 1 == lista.Version()) return estado & 1;
    const int n = lista.ObtenerNumElementos();
    bool ordenado = true;
    for (int i = 1; i < n && ordenado; ++i) {
      const double a = lista.Leer(i - 1).pk, b = lista.Leer(i).pk;
      ordenado = std::isnan(b) || (!std::isnan(a) && a <= b);
    }
    estado_.store(lista.Version() << 1 | (ordenado ? 1 : 0), std::memory_order_release);
    return ordenado;
  }

 private:
  mutable std::atomic<unsigned long long> estado_{0};
};

// The run [*primero, *fin) of the n elements whose chainage pkDe(i) lies within
// `tolerancia` of pk (|pkDe(i) - pk| < tolerancia). For a list not known to be sorted, or
// a chainage that is not finite, the whole list, for the caller's own comparisons to
// decide as a scan would.
template <typename PkDe>
void RangoPkOrdenado(bool ordenado, int n, double pk, double tolerancia, PkDe pkDe, int* primero,
                     int* fin) {
  *primero = 0;
  *fin = n;
  if (!ordenado || !std::isfinite(pk)) return;
  // NaN chainages sort last: the numbers are the prefix [0, numeros).
  int a = 0, numeros = n;
  if (n > 0 && std::isnan(pkDe(n - 1))) {
    while (a < numeros) {
      const int m = a + (numeros - a) / 2;
      if (std::isnan(pkDe(m))) {
        numeros = m;
      } else {
        a = m + 1;
      }
    }
  }
  // Left of pk, |x - pk| < t is x - pk > -t, exactly as fabs computes it; right of it,
  // x - pk < t. Both are monotone in x.
  a = 0;
  int b = numeros;
  while (a < b) {
    const int m = a + (b - a) / 2;
    if (pkDe(m) - pk > -tolerancia) {
      b = m;
    } else {
      a = m + 1;
    }
  }
  *primero = a;
  // A section holds a few points: walk to its end.
  while (a < numeros && pkDe(a) - pk < tolerancia) ++a;
  *fin = a;
}

// The first index in [desde, n) whose chainage is at or above pk, n when none: what a
// forward scan testing pkDe(i) >= pk finds.
template <typename PkDe>
int PrimeroPkMayorIgual(bool ordenado, int desde, int n, double pk, PkDe pkDe) {
  if (!ordenado) {
    for (int i = desde; i < n; ++i) {
      if (pkDe(i) >= pk) return i;
    }
    return n;
  }
  // NaN chainages (last) never pass the test: the search stops at the first of them.
  int a = desde, b = n;
  while (a < b) {
    const int m = a + (b - a) / 2;
    if (std::isnan(pkDe(m)) || pkDe(m) >= pk) {
      b = m;
    } else {
      a = m + 1;
    }
  }
  return a < n && !std::isnan(pkDe(a)) ? a : n;
}

// The last index in [0, hasta] whose chainage is at or below pk, -1 when none: what a
// backward scan testing pkDe(i) <= pk finds.
template <typename PkDe>
int UltimoPkMenorIgual(bool ordenado, int hasta, double pk, PkDe pkDe) {
  if (!ordenado) {
    for (int i = hasta; i >= 0; --i) {
      if (pkDe(i) <= pk) return i;
    }
    return -1;
  }
  // The first index in [0, hasta] that is NaN or above pk; the one before it.
  int a = 0, b = hasta + 1;
  while (a < b) {
    const int m = a + (b - a) / 2;
    if (std::isnan(pkDe(m)) || !(pkDe(m) <= pk)) {
      b = m;
    } else {
      a = m + 1;
    }
  }
  return a - 1;
}
