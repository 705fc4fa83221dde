// Binary searches of the road model's lists by chainage.
//
// The road model and the cross-section sets keep their points sorted by chainage (a NaN
// chainage last), so the points at one chainage are one run of the list and the
// sections around a chainage are found without a walk through the list. The searches give the same
// points a scan of the whole list would: a point outside the run never matches.
//
// A list that callers may change in any way (a hand-made file read as it is, points
// added out of order) is searched only once it is known to be sorted: CVectorPorPk counts
// its changes, and the owner checks the order again, once, after each change, making the
// table of chainages the searches run over in the same pass (TablaPk). An unsorted list
// is scanned whole, as before, so that every answer stays the same.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "core/VectorBloques.h"

// A block vector whose every change, and every handing out of a writable element, gives
// it a new Version() (unique across all vectors, so that a copy never takes over another
// list's). Reads through ConsultarElementoExistente or Leer leave it. A change made through
// a pointer to the plain CVectorBloques, or through an element pointer kept across a
// query, goes unseen: callers change the list through this type, or tell it AnotarCambio.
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
  // A new version after a change made through a pointer to the plain vector (a reader
  // that fills a list it knows only as a CVectorBloques).
  void AnotarCambio() { Cambio(); }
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

// Chainage, offset and height of one point, as a query reads them.
struct ValoresPk {
  double pk;
  double desplazamiento;
  double cota;
};

// The chainages of a list sorted by chainage, each run of equal chainages once, with the
// index of the run's first element. The searches probe this compact array (8 bytes
// a section, which stays in the cache) rather than the list's records (some 300 bytes
// each, behind the block table, a cache miss a probe on a long road), and read the list
// only at the run they land on. Equal chainages (==, so 0 and -0 too) give the same
// comparisons, so a search over the runs finds what a search over the elements finds.
struct TablaPk {
  std::vector<double> pks;   // the distinct chainages that are numbers, ascending
  std::vector<int> inicios;  // the first element of each run, then the number of
                             // elements with a number for chainage (the NaN ones follow)
  // For lists of points (with offset and height), every element's three values in list
  // order: the queries walk a section here, 24 bytes a point in a few cache lines and
  // one page, rather than through records of some 300 bytes over pages a long road's
  // queries would each have to look up anew.
  std::vector<ValoresPk> valores;
  int Numeros() const { return inicios.empty() ? 0 : inicios.back(); }

  // The first run whose chainage passes `pasa`, a test that fails below some chainage
  // near pk and passes from there on; pks.size() when none passes. Sections lie at a
  // nearly even spacing along a road: the search starts where pk falls between the first
  // and the last chainage and widens from there by 1, 2, 4, ... runs, so that it takes a
  // few steps on a long road as on a short one, and at most about twice a plain binary
  // search's on an uneven one.
  template <typename Pasa>
  int PrimeraQuePasa(double pk, Pasa pasa) const {
    const int runs = static_cast<int>(pks.size());
    if (runs == 0) return 0;
    // A start outside the numbers (a NaN from infinite ends or pk) is the first run.
    const double posicion = (pk - pks.front()) / (pks.back() - pks.front()) * (runs - 1);
    int inicio = 0;
    if (posicion > 0) inicio = posicion < runs - 1 ? static_cast<int>(posicion) : runs - 1;
    // [a, b): every run before a fails, run b passes (b == runs: none known to pass).
    int a, b;
    if (pasa(pks[inicio])) {
      a = 0;
      b = inicio;
      for (int paso = 1; b > 0; paso *= 2) {
        const int c = b - paso;
        if (c < 0 || !pasa(pks[c])) {
          a = c < 0 ? 0 : c + 1;
          break;
        }
        b = c;
      }
    } else {
      a = inicio + 1;
      b = runs;
      for (int paso = 1; a < runs; paso *= 2) {
        const int c = inicio + paso;
        if (c >= runs || pasa(pks[c])) {
          b = c < runs ? c : runs;
          break;
        }
        a = c + 1;
      }
    }
    while (a < b) {
      const int m = a + (b - a) / 2;
      if (pasa(pks[m])) {
        b = m;
      } else {
        a = m + 1;
      }
    }
    return a;
  }
};

// Whether a CVectorPorPk is sorted by chainage (a NaN chainage last), and its TablaPk when
// it is, both made once per version of the list in one pass.
// Queries running at once on one list may find the list changed since the last check:
// the first to take the lock makes the table, the others then use it. A table is only
// replaced for a new version, that is after a change, which no query runs alongside.
class OrdenPorPk {
 public:
  OrdenPorPk() = default;
  OrdenPorPk(const OrdenPorPk&) {}
  OrdenPorPk& operator=(const OrdenPorPk&) {
    estado_.store(0, std::memory_order_relaxed);
    return *this;
  }

  // Chainage, offset and height of point i: from the table's copy when the list is sorted,
  // else from leer(i), the owner's own reading of the point.
  template <typename T, typename Leer>
  ValoresPk Valores(const CVectorPorPk<T>& lista, int i, Leer leer) const {
    const TablaPk* tabla = Tabla(lista);
    if (tabla && i >= 0 && i < static_cast<int>(tabla->valores.size())) return tabla->valores[i];
    const T& p = leer(i);
    return {p.pk, p.desplazamiento, p.cota};
  }

  // The table of the list's chainages; null when the list is not sorted.
  template <typename T>
  const TablaPk* Tabla(const CVectorPorPk<T>& lista) const {
    // The version times two, plus 1 when sorted; 0 before the first check.
    unsigned long long estado = estado_.load(std::memory_order_acquire);
    if (estado == 0 || estado >> 1 != lista.Version()) {
      std::lock_guard<std::mutex> cierre(cambio_);
      estado = estado_.load(std::memory_order_relaxed);
      if (estado == 0 || estado >> 1 != lista.Version()) {
        estado = lista.Version() << 1 | (Construir(lista) ? 1 : 0);
        estado_.store(estado, std::memory_order_release);
      }
    }
    return estado & 1 ? &tabla_ : nullptr;
  }

 private:
  template <typename T>
  bool Construir(const CVectorPorPk<T>& lista) const {
    constexpr bool kPuntos = requires(const T& p) {
      p.desplazamiento;
      p.cota;
    };
    tabla_.pks.clear();
    tabla_.inicios.clear();
    tabla_.valores.clear();
    const int n = lista.ObtenerNumElementos();
    if constexpr (kPuntos) tabla_.valores.reserve(n);
    int numeros = 0;
    for (int i = 0; i < n; ++i) {
      const double pk = lista.Leer(i).pk;
      if constexpr (kPuntos) {
        const T& p = lista.Leer(i);
        tabla_.valores.push_back({p.pk, p.desplazamiento, p.cota});
      }
      if (std::isnan(pk)) continue;
      if (numeros != i || (!tabla_.pks.empty() && !(tabla_.pks.back() <= pk))) {
        // A number after a NaN, or a chainage below the one before it.
        tabla_ = TablaPk();
        return false;
      }
      if (tabla_.pks.empty() || tabla_.pks.back() != pk) {
        tabla_.pks.push_back(pk);
        tabla_.inicios.push_back(i);
      }
      numeros = i + 1;
    }
    tabla_.inicios.push_back(numeros);
    return true;
  }

  mutable std::atomic<unsigned long long> estado_{0};
  mutable std::mutex cambio_;
  mutable TablaPk tabla_;
};

// The run [*primero, *fin) of the n elements whose chainage lies within
// `tolerancia` of pk (|chainage - pk| < tolerancia). For a list not known to be sorted
// (no table), or a chainage that is not finite, the whole list, for the caller's own
// comparisons to decide as a scan would.
inline void RangoPkOrdenado(const TablaPk* tabla, int n, double pk, double tolerancia, int* primero,
                            int* fin) {
  *primero = 0;
  *fin = n;
  if (!tabla || !std::isfinite(pk)) return;
  // Left of pk, |x - pk| < t is x - pk > -t, exactly as fabs computes it; right of it,
  // x - pk < t. Both are monotone in x.
  const std::vector<double>& pks = tabla->pks;
  const int runs = static_cast<int>(pks.size());
  int a = tabla->PrimeraQuePasa(pk, [&](double x) { return x - pk > -tolerancia; });
  *primero = tabla->inicios[a];
  // Within the tolerance there are a few chainages at most: walk to their end.
  while (a < runs && pks[a] - pk < tolerancia) ++a;
  *fin = tabla->inicios[a];
}

// The first index in [desde, n) whose chainage is at or above pk, n when none: what a
// forward scan testing pkDe(i) >= pk finds.
template <typename PkDe>
int PrimeroPkMayorIgual(const TablaPk* tabla, int desde, int n, double pk, PkDe pkDe) {
  if (!tabla) {
    for (int i = desde; i < n; ++i) {
      if (pkDe(i) >= pk) return i;
    }
    return n;
  }
  // The first run at or above pk (none for a NaN pk); NaN chainages never pass the test.
  const int a = tabla->PrimeraQuePasa(pk, [&](double x) { return x >= pk; });
  const int numeros = std::min(tabla->Numeros(), n);
  const int i = std::max(tabla->inicios[a], desde);
  return i < numeros ? i : n;
}

// The last index in [0, hasta] whose chainage is at or below pk, -1 when none: what a
// backward scan testing pkDe(i) <= pk finds.
template <typename PkDe>
int UltimoPkMenorIgual(const TablaPk* tabla, int hasta, double pk, PkDe pkDe) {
  if (!tabla) {
    for (int i = hasta; i >= 0; --i) {
      if (pkDe(i) <= pk) return i;
    }
    return -1;
  }
  // The first run not at or below pk (the first for a NaN pk); its first element, or the
  // first NaN one, ends the elements that pass; the one before that, within [0, hasta].
  const int a = tabla->PrimeraQuePasa(pk, [&](double x) { return !(x <= pk); });
  return std::min(tabla->inicios[a], std::max(hasta + 1, 0)) - 1;
}
