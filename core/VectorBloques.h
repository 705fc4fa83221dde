// The program's growable array. Elements live in blocks of a power-of-two
// number of elements reached through a table of block pointers: element i is
// found with a shift and a mask, appending never moves a stored element (so a
// pointer to an element stays valid while the vector keeps its blocks), and a
// list of thousands of records grows without ever copying the records.
//
// Three kinds of element, chosen by the element type:
//  - plain records (trivially default-constructible and trivially copyable:
//    the file records, int, double, pointers): a block is raw memory that is
//    neither cleared nor constructed, and freeing it runs nothing;
//  - records with a default constructor: every element of a new block is
//    default-constructed; freeing runs nothing (their destructor is trivial);
//  - classes with a destructor: elements are default-constructed with the
//    block and destroyed when the block is freed.
// Every copy of an element uses the element type's assignment.
//
// Index errors and allocation failures show a message box with an OK button
// and go on; nothing throws. A vector is not thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>

// Shows one of the vector's error texts (UTF-8) in a box with an OK button.
void AvisarErrorVector(const char* texto);

// Test hook for the out-of-memory paths: after `despuesDe` more allocations of
// blocks or block tables have succeeded, the next `fallos` fail as if memory
// had run out. SimularFallosReservaVector(0) turns it off (the default state).
// Only tests call it.
void SimularFallosReservaVector(int fallos, int despuesDe = 0);
// True when the allocation about to be made must fail; counts it.
bool ReservaVectorDebeFallar();

template <typename T>
class CVectorBloques {
 public:
  // `tamBloquePedido` is a minimum: blocks hold the first power of two at or
  // above it, never fewer than 128 elements. Nothing is allocated here.
  explicit CVectorBloques(int tamBloquePedido = kTamBloqueMinimo)
      : numElementos(0), numRanuras(0), tamBloque(0), desplazamiento(0), bloques(nullptr) {
    CalcularTamanoBloque(tamBloquePedido, &tamBloque, &desplazamiento);
  }

  // The copy has the source's block size and blocks of its own.
  CVectorBloques(const CVectorBloques& origen)
      : numElementos(0),
        numRanuras(0),
        tamBloque(kTamBloqueMinimo),
        desplazamiento(kDesplazamientoMinimo),
        bloques(nullptr) {
    Copiar(origen);
  }

  virtual ~CVectorBloques() { LiberarBloques(); }

  // Frees this vector's blocks and copies the source element by element; on
  // allocation failure this vector keeps the elements copied so far.
  CVectorBloques& operator=(const CVectorBloques& origen) {
    if (&origen == this) return *this;
    LiberarBloques();
    Copiar(origen);
    return *this;
  }

  int ObtenerNumElementos() const { return numElementos; }

  // Address of element i. Outside 0..count-1: message and the type's first
  // spare element, which belongs to no vector (writes into it go nowhere else).
  T* ObtenerElementoComprobado(int i) {
    // Built on the accessor's first run whatever the index, so that a later
    // index error never constructs anything.
    T* repuesto = RepuestoComprobado();
    if (i < 0 || i >= numElementos) {
      AvisarErrorVector("Subíndice invalido");
      return repuesto;
    }
    return Direccion(i);
  }
  T* ObtenerElemento(int i) { return ObtenerElementoComprobado(i); }
  T* ObtenerUltimoElemento() { return ObtenerElementoComprobado(numElementos - 1); }

  // As ObtenerElementoComprobado, with its own text and the second spare element.
  T* ObtenerElementoExistente(int i) { return ConsultarElementoExistente(i); }
  T* ConsultarElementoExistente(int i) const {
    T* repuesto = RepuestoExistente();
    if (i < 0 || i >= numElementos) {
      AvisarErrorVector("Elemento no existe");
      return repuesto;
    }
    return Direccion(i);
  }

  // Index of the first element equal to `valor` (operator==), or -1.
  int BuscarIndice(T valor) {
    for (int j = 0; j < numElementos; ++j) {
      if (*ObtenerElementoExistente(j) == valor) return j;
    }
    return -1;
  }

  // Makes all elements lie in one block and returns the address of element 0
  // (null for an empty vector), so that they can be handed on as one array.
  // Up to one block's worth nothing moves; beyond that the elements are copied
  // into a single block of the first power of two at or above the count, and
  // every pointer to an old element becomes invalid. If that block cannot be
  // allocated the vector is left as it was and the result is null.
  T* ObtenerDatosContiguos() {
    const int n = numElementos;
    if (tamBloque < n) {
      CVectorBloques temporal(n);
      if (temporal.tamBloque < n) return nullptr;  // beyond the largest block (2^30)
      for (int j = 0; j < n; ++j) {
        if (temporal.Anadir(*Direccion(j)) < 0) return nullptr;
      }
      // The single block is complete: take it over rather than copying it a
      // second time, so there is no moment at which the elements exist nowhere.
      LiberarBloques();
      numElementos = temporal.numElementos;
      numRanuras = temporal.numRanuras;
      tamBloque = temporal.tamBloque;
      desplazamiento = temporal.desplazamiento;
      bloques = temporal.bloques;
      temporal.bloques = nullptr;
      temporal.numRanuras = 0;
      temporal.numElementos = 0;
    }
    if (n == 0) return nullptr;
    return ObtenerElementoComprobado(0);
  }

  // Stores a copy at index `numElementos` and returns that index. When the
  // block or the table it needs cannot be allocated the message has been shown,
  // nothing is stored and the result is -1.
  int Anadir(const T& elemento) {
    const int k = numElementos >> desplazamiento;
    if (k >= numRanuras || bloques[k] == nullptr) {
      if (!CrearBloque(k)) return -1;
    }
    bloques[k][numElementos & (tamBloque - 1)] = elemento;
    return numElementos++;
  }

  // Appends an element for the caller to write in place, saving the copy of a large
  // record, and returns its address. The element is as its block holds it (a plain
  // record's bytes are unset): the caller writes it whole, or gives it back with
  // FijarNumElementos. Null after the message, nothing appended, when the block it needs
  // cannot be allocated.
  T* AnadirEnSitio() {
    const int k = numElementos >> desplazamiento;
    if (k >= numRanuras || bloques[k] == nullptr) {
      if (!CrearBloque(k)) return nullptr;
    }
    return Direccion(numElementos++);
  }

  // Stores a copy at index i (0..count), moving the elements from i on up by
  // one; i == count appends. Out of range: message, no change. If the append
  // that makes room fails, nothing changes either.
  void InsertarElemento(int i, const T& elemento) {
    if (i < 0 || i > numElementos) {
      AvisarErrorVector("Índice fuera de rango");
      return;
    }
    // `elemento` may be one of this vector's own elements; if it sits at i or
    // after, the shift below moves its value one place up.
    const int propio = IndiceDe(&elemento);
    if (Anadir(elemento) < 0) return;
    for (int j = numElementos - 1; j > i; --j) {
      *ObtenerElementoComprobado(j) = *ObtenerElementoComprobado(j - 1);
    }
    if (propio > i) {
      *ObtenerElementoComprobado(i) = *ObtenerElementoComprobado(propio + 1);
    } else if (propio != i) {
      *ObtenerElementoComprobado(i) = elemento;
    }  // propio == i: element i still holds that value
  }

  // Removes elements i..i+n-1, moving the following ones down by n. Requires
  // i >= 0, n >= 1 and i + n <= count; otherwise message and no change.
  // Nothing is destroyed: the positions past the new count keep old contents.
  void EliminarElementos(int i, int n) {
    if (i < 0 || n < 1 || n > numElementos - i) {
      AvisarErrorVector("Índice fuera de rango");
      return;
    }
    for (int j = i; j < numElementos - n; ++j) *Direccion(j) = *Direccion(j + n);
    numElementos -= n;
  }

  // Drops elements from the end (n = 0 empties the list) keeping the blocks
  // for later appends. A count outside 0..count would expose positions that
  // hold no element, so it is ignored.
  void FijarNumElementos(int n) {
    if (n < 0 || n > numElementos) return;
    numElementos = n;
  }

  void Vaciar() { numElementos = 0; }

  // Back to the just-constructed state (the block size is kept).
  void EliminarTodos() {
    LiberarBloques();
    numElementos = 0;
    numRanuras = 0;
  }

 protected:
  static constexpr int kTamBloqueMinimo = 128;
  static constexpr int kDesplazamientoMinimo = 7;  // log2(128)
  static constexpr int kRanurasIniciales = 128;    // 16384 elements before the table grows
  static constexpr double kCrecimientoTabla = 0.25;
  static constexpr int kTamBloqueMaximo = 1 << 30;  // largest power of two an int holds
  // Enough slots for every int index even with the smallest blocks (2^31 / 128).
  static constexpr int kRanurasMaximas = 1 << 24;

  // Plain records get raw, unconstructed blocks; everything else is built with new[].
  static constexpr bool kElementoPlano =
      std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>;

  // Smallest power of two >= pedido, at least 128; *desp is its base-2 logarithm.
  static void CalcularTamanoBloque(int pedido, int* tam, int* desp) {
    *tam = kTamBloqueMinimo;
    *desp = kDesplazamientoMinimo;
    while (*tam < pedido && *tam < kTamBloqueMaximo) {
      *tam *= 2;
      ++*desp;
    }
  }

  // Makes block k exist, growing the table as far as needed. 1 on success;
  // 0 after one allocation message, the vector as it was.
  int CrearBloque(int k) {
    while (k >= numRanuras) {
      if (!AmpliarTablaBloques()) return 0;
    }
    if (bloques[k] != nullptr) return 1;
    T* bloque = ReservarBloque(tamBloque);
    if (bloque == nullptr) {
      AvisarErrorVector("Creando nuevo bloque");
      return 0;
    }
    bloques[k] = bloque;
    return 1;
  }

  // Creates the table (128 empty slots) or grows it by a quarter, truncated:
  // 128, 160, 200, 250, 312, 390, ... slots. 1 on success; 0 after the message,
  // with the old table (or none) still in place.
  int AmpliarTablaBloques() {
    if (bloques == nullptr) {
      T** tabla = ReservarTabla(kRanurasIniciales);
      if (tabla == nullptr) {
        AvisarErrorVector("Error creando vector");
        return 0;
      }
      for (int k = 0; k < kRanurasIniciales; ++k) tabla[k] = nullptr;
      bloques = tabla;
      numRanuras = kRanurasIniciales;
      return 1;
    }
    const double crecida = numRanuras * (1.0 + kCrecimientoTabla);
    const int nuevas = crecida < kRanurasMaximas ? static_cast<int>(crecida) : kRanurasMaximas;
    T** tabla = nuevas > numRanuras ? ReservarTabla(nuevas) : nullptr;
    if (tabla == nullptr) {
      AvisarErrorVector("Error reasignando memoria a vector");
      return 0;
    }
    for (int k = 0; k < numRanuras; ++k) tabla[k] = bloques[k];
    for (int k = numRanuras; k < nuevas; ++k) tabla[k] = nullptr;
    delete[] bloques;
    bloques = tabla;
    numRanuras = nuevas;
    return 1;
  }

  // Frees every block and the table. Leaves numElementos and numRanuras as
  // they are: every caller resets them or is destroying the vector.
  void LiberarBloques() {
    if (bloques == nullptr) return;
    for (int k = 0; k < numRanuras; ++k) {
      if (bloques[k] != nullptr) LiberarBloque(bloques[k]);
    }
    delete[] bloques;
    bloques = nullptr;
  }

  // Rebuilds this vector as a copy of `origen`: its block size, a fresh table
  // of 128 slots and an append of each element. 1 on success; 0 after an
  // allocation message, keeping the elements copied before the failure.
  int Copiar(const CVectorBloques& origen) {
    LiberarBloques();  // callers hand over a vector without a table; this keeps it so
    numElementos = 0;
    numRanuras = 0;
    tamBloque = origen.tamBloque;
    desplazamiento = origen.desplazamiento;
    if (!AmpliarTablaBloques()) return 0;
    for (int j = 0; j < origen.numElementos; ++j) {
      if (Anadir(*origen.ConsultarElementoExistente(j)) < 0) return 0;
    }
    return 1;
  }

  int numElementos;    // elements 0..numElementos-1 are stored
  int numRanuras;      // slots of the block table; 0 while there is none
  int tamBloque;       // elements per block, a power of two >= 128
  int desplazamiento;  // log2(tamBloque)
  T** bloques;         // the block table; a slot is null until its block exists

 private:
  T* Direccion(int i) const { return bloques[i >> desplazamiento] + (i & (tamBloque - 1)); }

  // Index of the stored element at address p, or -1 when p is not one.
  int IndiceDe(const T* p) const {
    const std::less<const T*> antes;
    for (int k = 0; numElementos > 0 && k <= (numElementos - 1) >> desplazamiento; ++k) {
      const T* bloque = bloques[k];
      if (!antes(p, bloque) && antes(p, bloque + tamBloque)) {
        const int i = (k << desplazamiento) + static_cast<int>(p - bloque);
        return i < numElementos ? i : -1;
      }
    }
    return -1;
  }

  // The two spare elements of the type. Statics are zero-filled, so those of
  // plain records are zeros; the others are default-constructed on the first
  // call and destroyed when the program ends.
  static T* RepuestoComprobado() {
    static T repuesto;
    return &repuesto;
  }
  static T* RepuestoExistente() {
    static T repuesto;
    return &repuesto;
  }

  static constexpr bool kSobrealineado = alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;

  static T* ReservarBloque(int tam) {
    if (ReservaVectorDebeFallar()) return nullptr;
    if constexpr (kElementoPlano) {
      // Raw storage: a trivial type's objects begin to exist as it is written.
      const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(tam);
      void* memoria;
      if constexpr (kSobrealineado) {
        memoria = ::operator new[](bytes, std::align_val_t(alignof(T)), std::nothrow);
      } else {
        memoria = ::operator new[](bytes, std::nothrow);
      }
      return static_cast<T*>(memoria);
    } else {
      return new (std::nothrow) T[tam];
    }
  }

  static void LiberarBloque(T* bloque) {
    if constexpr (kElementoPlano) {
      if constexpr (kSobrealineado) {
        ::operator delete[](static_cast<void*>(bloque), std::align_val_t(alignof(T)));
      } else {
        ::operator delete[](static_cast<void*>(bloque));
      }
    } else {
      delete[] bloque;
    }
  }

  static T** ReservarTabla(int ranuras) {
    if (ReservaVectorDebeFallar()) return nullptr;
    return new (std::nothrow) T*[ranuras];
  }
};
