// What a thread remembers of the alignment arrays it works on, so that a computation
// repeated on one array does not redo the work that depends only on the array: what each
// user derived from the records, with what it needs to tell when the array has changed
// (a copy of the records, or a property of them it relies on).
//
// The arrays belong to the callers, who may change or free them between two calls
// without a word; an entry is therefore only trusted after its records have been
// checked against the array: the first, middle and last records and a few more in turn
// on every call (so that over successive calls every record is checked), and the
// records a result rests on before it is given. Each thread has its own memory, so that the drawing
// worker and the screens never share (or lock) one.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "project/RegistroElementoEje.h"

// What every entry has: the array it belongs to (its address and count, only compared)
// and the place of the rotating sample.
class CEntradaMemoriaEje {
 public:
  bool EsDe(int n, const RegElementoEje* registros) const {
    return direccion == registros && this->n == n && n > 0;
  }
  int Numero() const { return n; }

  std::uint64_t ultimoUso = 0;

 protected:
  // Records compared in turn on every call, besides the first, middle and last.
  static constexpr int kComprobadosPorLlamada = 4;

  void Asociar(int n, const RegElementoEje* registros) {
    direccion = registros;
    this->n = n;
    cursor = 0;
  }
  void Olvidar() {
    direccion = nullptr;
    n = 0;
    cursor = 0;
  }
  // The first, middle and last records and kComprobadosPorLlamada more in turn, each
  // tested by igual(k).
  template <class Prueba>
  bool ComprobarMuestraCon(Prueba igual) {
    if (!igual(0) || !igual(n - 1) || !igual(n / 2)) return false;
    for (int k = 0; k < kComprobadosPorLlamada; ++k) {
      if (!igual(cursor)) return false;
      cursor = (cursor + 1) % n;
    }
    return true;
  }

  const RegElementoEje* direccion = nullptr;
  int n = 0;
  int cursor = 0;
};

// The records of one array as they were when an entry was built.
class CCopiaEje : public CEntradaMemoriaEje {
 public:
  // false when memory runs out (the copy is then empty).
  bool Copiar(int n, const RegElementoEje* registros) {
    Olvidar();
    try {
      copia.assign(registros, registros + n);
    } catch (const std::bad_alloc&) {
      copia.clear();
      return false;
    }
    Asociar(n, registros);
    return true;
  }

  bool ComprobarMuestra(const RegElementoEje* registros) {
    return ComprobarMuestraCon([&](int k) { return Igual(registros, k); });
  }

  bool Igual(const RegElementoEje* registros, int k) const {
    return std::memcmp(&registros[k], &copia[k], sizeof(RegElementoEje)) == 0;
  }

  // Records desde to hasta (clamped to the array) as they were copied.
  bool SinCambios(const RegElementoEje* registros, int desde, int hasta) const {
    for (int k = std::max(desde, 0); k <= std::min(hasta, n - 1); ++k) {
      if (!Igual(registros, k)) return false;
    }
    return true;
  }

 private:
  std::vector<RegElementoEje> copia;
};

// A thread's entries (classes derived from CEntradaMemoriaEje), at most kEjesPorHilo arrays, the
// one used longest ago giving way to a new one.
template <class Entrada>
class CMemoriaEjesHilo {
 public:
  static constexpr int kEjesPorHilo = 4;

  // The entry of the array, or null when the thread has none for it.
  Entrada* Buscar(int n, const RegElementoEje* registros) {
    ++reloj;
    for (auto& entrada : entradas) {
      if (entrada && entrada->EsDe(n, registros)) {
        entrada->ultimoUso = reloj;
        return entrada.get();
      }
    }
    return nullptr;
  }

  // The place for a new entry: a free one or the one used longest ago (its old contents
  // are the new user's to replace); null when memory runs out.
  Entrada* Reservar() {
    std::unique_ptr<Entrada>* destino = &entradas[0];
    for (auto& entrada : entradas) {
      if (!entrada) {
        destino = &entrada;
        break;
      }
      if (entrada->ultimoUso < (*destino)->ultimoUso) destino = &entrada;
    }
    if (!*destino) {
      destino->reset(new (std::nothrow) Entrada);
      if (!*destino) return nullptr;
    }
    (*destino)->ultimoUso = ++reloj;
    return destino->get();
  }

  // Forgets an entry that could not be built.
  void Olvidar(Entrada* entrada) {
    for (auto& p : entradas) {
      if (p.get() == entrada) p.reset();
    }
  }

 private:
  std::array<std::unique_ptr<Entrada>, kEjesPorHilo> entradas;
  std::uint64_t reloj = 0;
};
