#include "core/VectorBloques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/device_fixture.h"

namespace {

// Gives the tests a view of the layout (block size, table, blocks) that the
// public interface hides.
template <typename T>
class Sonda : public CVectorBloques<T> {
 public:
  using CVectorBloques<T>::CVectorBloques;
  int TamBloque() const { return this->tamBloque; }
  int Desplazamiento() const { return this->desplazamiento; }
  int Ranuras() const { return this->numRanuras; }
  bool TieneTabla() const { return this->bloques != nullptr; }
  T* Bloque(int k) const {
    return this->bloques != nullptr && k < this->numRanuras ? this->bloques[k] : nullptr;
  }
};

// A record as the project files have them: plain, with a text field.
struct RegPrueba {
  int id;
  double valor;
  char texto[12];
};

// Counts what the vector does to its elements. Each test uses its own Tag so
// that the counters and the per-type spare elements start fresh whatever the
// order the tests run in.
struct Cuentas {
  int construidos = 0;
  int destruidos = 0;
  int asignados = 0;
};
template <int Tag>
struct Contado {
  static inline Cuentas cuentas;
  int valor = 7;  // what a default-constructed element holds
  Contado() { ++cuentas.construidos; }
  explicit Contado(int v) : valor(v) { ++cuentas.construidos; }
  Contado(const Contado& o) : valor(o.valor) { ++cuentas.construidos; }
  Contado& operator=(const Contado& o) {
    valor = o.valor;
    ++cuentas.asignados;
    return *this;
  }
  ~Contado() { ++cuentas.destruidos; }
};

// A record with a default constructor but nothing else of its own: copied
// bytewise, yet its elements must be constructed with the block.
struct RegConValores {
  int marca = 42;
  double x = 0.0;
};
static_assert(std::is_trivially_copyable_v<RegConValores>);

// An element that holds a list of pointers, as the map layers do.
struct RegConLista {
  int id = 0;
  CVectorBloques<int*> lista{128};
};

class VectorBloquesTest : public testsupport::DeviceTest {
 protected:
  void TearDown() override {
    SimularFallosReservaVector(0);
    testsupport::DeviceTest::TearDown();
  }

  std::vector<std::string> Avisos() {
    std::vector<std::string> textos;
    for (const auto& box : TakeBoxes()) textos.push_back(box.text);
    return textos;
  }

  template <typename V>
  static std::vector<int> Contenido(V& v) {
    std::vector<int> r;
    for (int i = 0; i < v.ObtenerNumElementos(); ++i) r.push_back(*v.ObtenerElemento(i));
    return r;
  }
};

using Textos = std::vector<std::string>;

TEST_F(VectorBloquesTest, BlockSizeIsNextPowerOfTwoAtLeast128AndNothingIsAllocated) {
  const struct {
    int pedido, tam, desp;
  } casos[] = {{1, 128, 7},      {100, 128, 7}, {128, 128, 7}, {129, 256, 8},
               {1000, 1024, 10}, {0, 128, 7},   {-5, 128, 7},  {65536, 65536, 16}};
  for (const auto& c : casos) {
    Sonda<int> v(c.pedido);
    EXPECT_EQ(v.TamBloque(), c.tam) << c.pedido;
    EXPECT_EQ(v.Desplazamiento(), c.desp) << c.pedido;
    EXPECT_FALSE(v.TieneTabla());
    EXPECT_EQ(v.Ranuras(), 0);
    EXPECT_EQ(v.ObtenerNumElementos(), 0);
    EXPECT_EQ(v.ObtenerDatosContiguos(), nullptr);
    EXPECT_FALSE(v.TieneTabla());
  }
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(VectorBloquesTest, AppendCreatesBlocksOnDemandAndNeverMovesElements) {
  Sonda<int> v(128);
  EXPECT_EQ(v.Anadir(10), 0);
  EXPECT_EQ(v.Ranuras(), 128);
  int* primero = v.ObtenerElemento(0);
  EXPECT_EQ(primero, v.Bloque(0));
  for (int i = 1; i < 128; ++i) ASSERT_EQ(v.Anadir(10 + i), i);
  EXPECT_EQ(v.Bloque(1), nullptr);
  EXPECT_EQ(v.Anadir(138), 128);  // the 129th append opens block 1
  ASSERT_NE(v.Bloque(1), nullptr);
  EXPECT_EQ(v.ObtenerElemento(128), v.Bloque(1));

  // Growing far past the first table keeps every element where it was.
  for (int i = 129; i < 40000; ++i) ASSERT_EQ(v.Anadir(10 + i), i);
  EXPECT_EQ(v.ObtenerElemento(0), primero);
  for (int i = 0; i < 40000; ++i) ASSERT_EQ(*v.ObtenerElemento(i), 10 + i);
  EXPECT_EQ(*v.ObtenerUltimoElemento(), 40009);
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(VectorBloquesTest, TableGrowsByAQuarterWhenAnAppendReachesItsEnd) {
  Sonda<char> v(128);
  // (index of the append, slots after it) for every change of the table size.
  std::vector<std::pair<int, int>> cambios;
  int ranuras = 0;
  for (int i = 0; i <= 950 * 128; ++i) {
    ASSERT_EQ(v.Anadir(static_cast<char>(i)), i);
    if (v.Ranuras() != ranuras) {
      ranuras = v.Ranuras();
      cambios.emplace_back(i, ranuras);
    }
  }
  const std::vector<std::pair<int, int>> esperados = {
      {0, 128},         {16384, 160},     {160 * 128, 200}, {200 * 128, 250},
      {250 * 128, 312}, {312 * 128, 390}, {390 * 128, 487}, {487 * 128, 608},
      {608 * 128, 760}, {760 * 128, 950}, {950 * 128, 1187}};
  EXPECT_EQ(cambios, esperados);
  for (int i = 0; i <= 950 * 128; i += 997) ASSERT_EQ(*v.ObtenerElemento(i), static_cast<char>(i));

  // Larger blocks move the first growth further out: 128 slots of 256.
  Sonda<char> grande(256);
  for (int i = 0; i < 128 * 256; ++i) grande.Anadir('x');
  EXPECT_EQ(grande.Ranuras(), 128);
  grande.Anadir('y');
  EXPECT_EQ(grande.Ranuras(), 160);
}

TEST_F(VectorBloquesTest, EmptiedListsReuseTheirBlocksWithoutAllocating) {
  Sonda<int> v(128);
  for (int i = 0; i < 300; ++i) v.Anadir(i);
  int* bloques[3] = {v.Bloque(0), v.Bloque(1), v.Bloque(2)};

  v.Vaciar();
  EXPECT_EQ(v.ObtenerNumElementos(), 0);
  SimularFallosReservaVector(1000);  // any allocation now would fail and show a box
  for (int i = 0; i < 300; ++i) ASSERT_EQ(v.Anadir(1000 + i), i);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(v.Bloque(k), bloques[k]);
  EXPECT_EQ(v.Ranuras(), 128);
  EXPECT_EQ(*v.ObtenerElemento(299), 1299);

  // Dropping from the end keeps what is behind the new count until overwritten.
  int* p = v.ObtenerElemento(150);
  v.FijarNumElementos(150);
  EXPECT_EQ(v.ObtenerNumElementos(), 150);
  EXPECT_EQ(*p, 1150);
  EXPECT_EQ(v.Anadir(-1), 150);
  EXPECT_EQ(v.ObtenerElemento(150), p);
  EXPECT_EQ(*p, -1);
  v.FijarNumElementos(500);  // would expose positions never stored: ignored
  EXPECT_EQ(v.ObtenerNumElementos(), 151);
  EXPECT_TRUE(Avisos().empty());

  // EliminarTodos gives the memory back and starts again with the same block size.
  SimularFallosReservaVector(0);
  Sonda<int> w(300);
  for (int i = 0; i < 1000; ++i) w.Anadir(i);
  w.EliminarTodos();
  EXPECT_FALSE(w.TieneTabla());
  EXPECT_EQ(w.Ranuras(), 0);
  EXPECT_EQ(w.ObtenerNumElementos(), 0);
  EXPECT_EQ(w.TamBloque(), 512);
  EXPECT_EQ(w.Anadir(5), 0);
  EXPECT_EQ(w.Ranuras(), 128);
  EXPECT_EQ(*w.ObtenerElemento(0), 5);
}

TEST_F(VectorBloquesTest, IndexErrorsShowABoxAndReturnTheTypesSpareElements) {
  Sonda<RegPrueba> v(128);
  // The spares of a plain record are zero-filled and shared by every vector of the type.
  RegPrueba* vacio = v.ObtenerUltimoElemento();
  EXPECT_EQ(vacio->id, 0);
  EXPECT_EQ(vacio->valor, 0.0);
  EXPECT_EQ(vacio->texto[0], '\0');
  EXPECT_EQ(v.ObtenerElementoComprobado(0), vacio);

  v.Anadir({1, 1.5, "a"});
  v.Anadir({2, 2.5, "b"});
  RegPrueba* primero = v.ObtenerElemento(-1);
  EXPECT_EQ(v.ObtenerElemento(2), primero);
  EXPECT_EQ(primero, vacio);
  RegPrueba* segundo = v.ObtenerElementoExistente(2);
  EXPECT_NE(segundo, primero);
  EXPECT_EQ(v.ConsultarElementoExistente(-1), segundo);
  EXPECT_NE(primero, v.ObtenerElemento(0));
  EXPECT_NE(primero, v.ObtenerElemento(1));

  // Writing into a spare changes only the spare; a later index error returns it as left.
  primero->id = 99;
  Sonda<RegPrueba> otro(128);
  EXPECT_EQ(otro.ObtenerElemento(5)->id, 99);
  EXPECT_EQ(v.ObtenerElemento(0)->id, 1);
  EXPECT_EQ(v.ObtenerElementoExistente(1)->id, 2);
  EXPECT_EQ(segundo->id, 0);
  primero->id = 0;

  const auto boxes = TakeBoxes();
  const Textos esperados = {"Subíndice invalido", "Subíndice invalido", "Subíndice invalido",
                            "Subíndice invalido", "Elemento no existe", "Elemento no existe",
                            "Subíndice invalido"};
  ASSERT_EQ(boxes.size(), esperados.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].text, esperados[i]) << i;
    EXPECT_EQ(boxes[i].caption, "OrvZQ");
    EXPECT_EQ(boxes[i].type, MB_OK);
  }
}

TEST_F(VectorBloquesTest, SparesOfConstructedTypesAreBuiltOnTheAccessorsFirstRun) {
  // The spares live as long as the program: only the first run in a process sees them built.
  static bool primeraVez = true;
  if (!primeraVez) GTEST_SKIP() << "spare elements already built in this process";
  primeraVez = false;
  using C = Contado<1>;
  auto& cuentas = C::cuentas;
  Sonda<C> v(128);
  v.Anadir(C(3));
  const int antes = cuentas.construidos;

  EXPECT_EQ(v.ObtenerElemento(0)->valor, 3);  // in range, still builds the first spare
  EXPECT_EQ(cuentas.construidos, antes + 1);
  v.ObtenerElemento(0);
  v.ObtenerUltimoElemento();
  EXPECT_EQ(cuentas.construidos, antes + 1);
  v.ObtenerElementoExistente(0);  // the second spare
  EXPECT_EQ(cuentas.construidos, antes + 2);

  C* repuesto = v.ObtenerElemento(1);
  EXPECT_EQ(repuesto->valor, 7);  // default-constructed
  EXPECT_NE(v.ObtenerElementoExistente(1), repuesto);
  EXPECT_EQ(cuentas.construidos, antes + 2);
  EXPECT_EQ(Avisos(), (Textos{"Subíndice invalido", "Elemento no existe"}));
}

TEST_F(VectorBloquesTest, InsertAndRemoveMoveElementsOrRefuseBadIndexes) {
  enum Op { kInsertar, kEliminar };
  const struct {
    std::vector<int> inicial;
    Op op;
    int i, n;  // n: count removed (ignored for an insertion, which inserts 9)
    std::vector<int> final;
    bool aviso;
  } casos[] = {
      {{1, 2}, kInsertar, 0, 0, {9, 1, 2}, false},
      {{1, 2}, kInsertar, 1, 0, {1, 9, 2}, false},
      {{1, 2}, kInsertar, 2, 0, {1, 2, 9}, false},
      {{}, kInsertar, 0, 0, {9}, false},
      {{1, 2}, kInsertar, 3, 0, {1, 2}, true},
      {{1, 2}, kInsertar, -1, 0, {1, 2}, true},
      {{1, 2, 3, 4}, kEliminar, 1, 2, {1, 4}, false},
      {{1, 2, 3, 4}, kEliminar, 0, 4, {}, false},
      {{1, 2, 3, 4}, kEliminar, 2, 2, {1, 2}, false},
      {{1, 2, 3, 4}, kEliminar, 3, 1, {1, 2, 3}, false},
      {{1, 2, 3, 4}, kEliminar, 3, 2, {1, 2, 3, 4}, true},
      {{1, 2, 3, 4}, kEliminar, 4, 1, {1, 2, 3, 4}, true},
      {{1, 2, 3, 4}, kEliminar, -1, 1, {1, 2, 3, 4}, true},
      {{1, 2, 3, 4}, kEliminar, 1, 0, {1, 2, 3, 4}, true},
      {{1, 2, 3, 4}, kEliminar, 1, 0x7fffffff, {1, 2, 3, 4}, true},
  };
  for (const auto& c : casos) {
    CVectorBloques<int> v(128);
    for (int x : c.inicial) v.Anadir(x);
    if (c.op == kInsertar) {
      v.InsertarElemento(c.i, 9);
    } else {
      v.EliminarElementos(c.i, c.n);
    }
    EXPECT_EQ(Contenido(v), c.final) << (c.op == kInsertar ? "insert " : "remove ") << c.i;
    EXPECT_EQ(Avisos(), c.aviso ? Textos{"Índice fuera de rango"} : Textos{})
        << (c.op == kInsertar ? "insert " : "remove ") << c.i;
  }
}

TEST_F(VectorBloquesTest, InsertAndRemoveAcrossBlocks) {
  CVectorBloques<int> v(128);
  std::vector<int> modelo;
  for (int i = 0; i < 300; ++i) {
    v.Anadir(i);
    modelo.push_back(i);
  }
  v.InsertarElemento(5, -5);
  modelo.insert(modelo.begin() + 5, -5);
  v.InsertarElemento(128, -128);
  modelo.insert(modelo.begin() + 128, -128);
  EXPECT_EQ(Contenido(v), modelo);
  v.EliminarElementos(10, 130);
  modelo.erase(modelo.begin() + 10, modelo.begin() + 140);
  EXPECT_EQ(Contenido(v), modelo);
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(VectorBloquesTest, InsertingOneOfItsOwnElementsInsertsThatValue) {
  // The value to insert is read from the vector itself, from before, at and after the
  // insertion point; the shift must not change it under the insertion.
  const struct {
    int i, desde;
    std::vector<int> final;
  } casos[] = {{0, 2, {3, 1, 2, 3}},
               {1, 1, {1, 2, 2, 3}},
               {2, 0, {1, 2, 1, 3}},
               {0, 1, {2, 1, 2, 3}},
               {3, 0, {1, 2, 3, 1}}};
  for (const auto& c : casos) {
    CVectorBloques<int> v(128);
    for (int x : {1, 2, 3}) v.Anadir(x);
    v.InsertarElemento(c.i, *v.ObtenerElemento(c.desde));
    EXPECT_EQ(Contenido(v), c.final) << c.i << " from " << c.desde;
  }
}

TEST_F(VectorBloquesTest, ContiguousDataGathersSpreadElementsIntoOneBlock) {
  Sonda<double> v(128);
  for (int i = 0; i < 300; ++i) v.Anadir(i * 0.5);
  double* datos = v.ObtenerDatosContiguos();
  ASSERT_NE(datos, nullptr);
  EXPECT_EQ(v.TamBloque(), 512);
  EXPECT_EQ(v.Desplazamiento(), 9);
  EXPECT_EQ(v.ObtenerNumElementos(), 300);
  EXPECT_EQ(v.Ranuras(), 128);
  EXPECT_EQ(datos, v.Bloque(0));
  EXPECT_EQ(v.Bloque(1), nullptr);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(datos[i], i * 0.5);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(v.ObtenerElemento(i), datos + i);
  // The block has room: the vector goes on growing inside it.
  EXPECT_EQ(v.Anadir(-1.0), 300);
  EXPECT_EQ(v.ObtenerElemento(300), datos + 300);

  // Up to one block nothing moves; exactly 128 is still one block.
  for (int n : {1, 100, 128}) {
    Sonda<double> w(128);
    for (int i = 0; i < n; ++i) w.Anadir(i);
    double* antes = w.ObtenerElemento(0);
    EXPECT_EQ(w.ObtenerDatosContiguos(), antes) << n;
    EXPECT_EQ(w.TamBloque(), 128) << n;
    EXPECT_EQ(w.ObtenerElemento(n - 1), antes + n - 1) << n;
  }

  // 129 elements ask for blocks of the next power of two; an emptied vector gives null.
  Sonda<int> x(128);
  for (int i = 0; i < 129; ++i) x.Anadir(i);
  int* p = x.ObtenerDatosContiguos();
  EXPECT_EQ(x.TamBloque(), 256);
  EXPECT_EQ(p[128], 128);
  x.Vaciar();
  EXPECT_EQ(x.ObtenerDatosContiguos(), nullptr);
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(VectorBloquesTest, ContiguousDataOfClassElementsDestroysTheOldBlocks) {
  using C = Contado<2>;
  auto& cuentas = C::cuentas;
  {
    Sonda<C> v(128);
    for (int i = 0; i < 300; ++i) v.Anadir(C(i));
    v.ObtenerElemento(0);  // builds the accessor's spare before counting
    cuentas = {};
    C* datos = v.ObtenerDatosContiguos();
    // One block of 512 built, the three blocks of 128 destroyed.
    EXPECT_EQ(cuentas.construidos, 512);
    EXPECT_EQ(cuentas.destruidos, 3 * 128);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(datos[i].valor, i);
    EXPECT_EQ(datos[300].valor, 7);  // unused positions are default-constructed
    cuentas = {};
  }
  EXPECT_EQ(cuentas.destruidos, 512);
}

TEST_F(VectorBloquesTest, AssignmentCopiesElementsAndBlockSizeIntoIndependentBlocks) {
  Sonda<int> a(128);
  for (int i = 0; i < 200; ++i) a.Anadir(i);
  int* bloqueA = a.Bloque(0);
  a = a;
  EXPECT_EQ(a.Bloque(0), bloqueA);
  EXPECT_EQ(a.ObtenerNumElementos(), 200);
  EXPECT_EQ(*a.ObtenerElemento(199), 199);

  Sonda<int> b(1000);
  for (int i = 0; i < 1500; ++i) b.Anadir(-i);
  a = b;
  EXPECT_EQ(a.TamBloque(), 1024);
  EXPECT_EQ(a.Desplazamiento(), 10);
  EXPECT_EQ(a.Ranuras(), 128);
  EXPECT_EQ(Contenido(a), Contenido(b));
  EXPECT_NE(a.Bloque(0), b.Bloque(0));
  *b.ObtenerElemento(3) = 12345;
  b.Anadir(7);
  b.EliminarElementos(0, 2);
  EXPECT_EQ(a.ObtenerNumElementos(), 1500);
  EXPECT_EQ(*a.ObtenerElemento(0), 0);
  EXPECT_EQ(*a.ObtenerElemento(3), -3);

  // Assigning an empty vector empties this one.
  Sonda<int> vacio(128);
  a = vacio;
  EXPECT_EQ(a.ObtenerNumElementos(), 0);
  EXPECT_EQ(a.TamBloque(), 128);
  EXPECT_EQ(a.Anadir(1), 0);
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(VectorBloquesTest, CopiesOfPointerListsHoldTheSamePointers) {
  int objetos[3] = {1, 2, 3};
  CVectorBloques<int*> lista(128);
  for (int& o : objetos) lista.Anadir(&o);
  CVectorBloques<int*> copia(lista);
  CVectorBloques<int*> asignada(128);
  asignada = lista;
  lista.Vaciar();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*copia.ObtenerElemento(i), &objetos[i]);
    EXPECT_EQ(*asignada.ObtenerElemento(i), &objetos[i]);
  }
  EXPECT_EQ(asignada.BuscarIndice(&objetos[2]), 2);
  EXPECT_EQ(asignada.BuscarIndice(nullptr), -1);
}

TEST_F(VectorBloquesTest, ElementsHoldingListsAreCopiedDeeply) {
  int a = 1, b = 2;
  CVectorBloques<RegConLista> capas(128);
  RegConLista capa;
  capa.id = 5;
  capa.lista.Anadir(&a);
  capa.lista.Anadir(&b);
  for (int i = 0; i < 130; ++i) capas.Anadir(capa);

  CVectorBloques<RegConLista> copia(capas);
  capas.ObtenerElemento(129)->lista.EliminarTodos();
  capas.EliminarTodos();  // frees the original lists; the copy owns its own
  ASSERT_EQ(copia.ObtenerNumElementos(), 130);
  RegConLista* ultima = copia.ObtenerUltimoElemento();
  EXPECT_EQ(ultima->id, 5);
  ASSERT_EQ(ultima->lista.ObtenerNumElementos(), 2);
  EXPECT_EQ(*ultima->lista.ObtenerElemento(1), &b);
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(VectorBloquesTest, BlocksOfClassesAreConstructedAndDestroyedWhole) {
  using C = Contado<3>;
  auto& cuentas = C::cuentas;
  {
    CVectorBloques<C> v(128);
    EXPECT_EQ(cuentas.construidos, 0);  // nothing is allocated before the first append
    const C muestra(1);
    cuentas = {};
    for (int i = 0; i < 300; ++i) v.Anadir(muestra);
    EXPECT_EQ(cuentas.construidos, 3 * 128);
    EXPECT_EQ(cuentas.asignados, 300);  // copies go through the assignment
    EXPECT_EQ(cuentas.destruidos, 0);

    cuentas = {};
    v.Vaciar();
    v.EliminarElementos(0, 0);  // refused
    for (int i = 0; i < 300; ++i) v.Anadir(muestra);
    EXPECT_EQ(cuentas.construidos, 0);
    EXPECT_EQ(cuentas.destruidos, 0);
    EXPECT_EQ(cuentas.asignados, 300);

    v.EliminarTodos();
    EXPECT_EQ(cuentas.destruidos, 3 * 128);
    cuentas = {};
    v.Anadir(muestra);
    EXPECT_EQ(cuentas.construidos, 128);
    cuentas = {};
  }
  EXPECT_EQ(cuentas.destruidos, 128 + 1);  // the block, and `muestra`
  EXPECT_EQ(Avisos(), Textos{"Índice fuera de rango"});
}

TEST_F(VectorBloquesTest, RecordsWithAConstructorAreBuiltWithTheirBlock) {
  // Copied bytewise like a plain record, but a new block holds constructed elements.
  Sonda<RegConValores> v(128);
  v.Anadir({1, 2.0});
  EXPECT_EQ(v.Bloque(0)[0].marca, 1);
  EXPECT_EQ(v.Bloque(0)[1].marca, 42);
  EXPECT_EQ(v.Bloque(0)[127].marca, 42);
  EXPECT_EQ(v.ObtenerElementoExistente(3)->marca, 42);  // its spare is constructed too
  EXPECT_EQ(Avisos(), Textos{"Elemento no existe"});
}

TEST_F(VectorBloquesTest, FailedTableCreationStoresNothing) {
  Sonda<int> v(128);
  SimularFallosReservaVector(1);
  EXPECT_EQ(v.Anadir(1), -1);
  EXPECT_EQ(Avisos(), Textos{"Error creando vector"});  // one box, no retry loop
  EXPECT_EQ(v.ObtenerNumElementos(), 0);
  EXPECT_FALSE(v.TieneTabla());
  EXPECT_EQ(v.Ranuras(), 0);
  EXPECT_EQ(v.Anadir(1), 0);
  EXPECT_EQ(*v.ObtenerElemento(0), 1);
}

TEST_F(VectorBloquesTest, FailedBlockCreationStoresNothing) {
  Sonda<int> v(128);
  for (int i = 0; i < 128; ++i) v.Anadir(i);
  SimularFallosReservaVector(1);
  EXPECT_EQ(v.Anadir(128), -1);
  EXPECT_EQ(Avisos(), Textos{"Creando nuevo bloque"});
  EXPECT_EQ(v.ObtenerNumElementos(), 128);
  EXPECT_EQ(v.Bloque(1), nullptr);

  // An insertion that cannot make room changes nothing.
  SimularFallosReservaVector(1);
  v.InsertarElemento(0, -1);
  EXPECT_EQ(Avisos(), Textos{"Creando nuevo bloque"});
  EXPECT_EQ(*v.ObtenerElemento(0), 0);
  EXPECT_EQ(*v.ObtenerElemento(127), 127);

  EXPECT_EQ(v.Anadir(128), 128);
  EXPECT_EQ(*v.ObtenerElemento(128), 128);
}

// A record written in place: appended at the end, in a block opened on demand, and given
// back by cutting the count; a block that cannot be allocated appends nothing.
TEST_F(VectorBloquesTest, AnElementWrittenInPlaceIsAppendedOrGivenBack) {
  Sonda<int> v(128);
  for (int i = 0; i < 127; ++i) v.Anadir(i);
  int* ultimo = v.AnadirEnSitio();
  ASSERT_EQ(ultimo, v.Bloque(0) + 127);
  *ultimo = 127;
  EXPECT_EQ(v.ObtenerNumElementos(), 128);

  SimularFallosReservaVector(1);
  EXPECT_EQ(v.AnadirEnSitio(), nullptr);
  EXPECT_EQ(Avisos(), Textos{"Creando nuevo bloque"});
  EXPECT_EQ(v.ObtenerNumElementos(), 128);

  int* nuevo = v.AnadirEnSitio();  // opens block 1
  ASSERT_NE(v.Bloque(1), nullptr);
  EXPECT_EQ(nuevo, v.Bloque(1));
  v.FijarNumElementos(128);  // given back: the next append takes the same place
  EXPECT_EQ(v.Anadir(500), 128);
  EXPECT_EQ(v.ObtenerElemento(128), nuevo);
  EXPECT_EQ(*v.ObtenerElemento(127), 127);
  EXPECT_EQ(*nuevo, 500);
}

TEST_F(VectorBloquesTest, FailedTableGrowthKeepsTheOldTable) {
  Sonda<int> v(128);
  for (int i = 0; i < 16384; ++i) v.Anadir(i);
  int* ultimoBloque = v.Bloque(127);
  SimularFallosReservaVector(1);
  EXPECT_EQ(v.Anadir(16384), -1);
  EXPECT_EQ(Avisos(), Textos{"Error reasignando memoria a vector"});
  EXPECT_EQ(v.Ranuras(), 128);
  EXPECT_EQ(v.ObtenerNumElementos(), 16384);
  EXPECT_EQ(v.Bloque(127), ultimoBloque);
  EXPECT_EQ(*v.ObtenerElemento(16383), 16383);

  // The table grows but its new block cannot be made: the grown table stays.
  SimularFallosReservaVector(1, 1);
  EXPECT_EQ(v.Anadir(16384), -1);
  EXPECT_EQ(Avisos(), Textos{"Creando nuevo bloque"});
  EXPECT_EQ(v.Ranuras(), 160);
  EXPECT_EQ(v.Bloque(127), ultimoBloque);
  EXPECT_EQ(v.Anadir(16384), 16384);
}

TEST_F(VectorBloquesTest, FailedCopiesLeaveAConsistentPrefix) {
  Sonda<int> origen(128);
  for (int i = 0; i < 300; ++i) origen.Anadir(i);

  Sonda<int> a(128);
  a.Anadir(-1);
  SimularFallosReservaVector(1);  // the new table
  a = origen;
  EXPECT_EQ(Avisos(), Textos{"Error creando vector"});
  EXPECT_EQ(a.ObtenerNumElementos(), 0);
  EXPECT_FALSE(a.TieneTabla());
  EXPECT_EQ(a.Anadir(5), 0);

  SimularFallosReservaVector(1, 2);  // table and block 0 succeed, block 1 fails
  const Sonda<int> b(origen);
  EXPECT_EQ(Avisos(), Textos{"Creando nuevo bloque"});  // the copy stops at the first failure
  EXPECT_EQ(b.ObtenerNumElementos(), 128);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(*b.ConsultarElementoExistente(i), i);
}

TEST_F(VectorBloquesTest, FailedContiguousDataLeavesTheVectorAsItWas) {
  Sonda<int> v(128);
  for (int i = 0; i < 300; ++i) v.Anadir(i);
  int* bloque1 = v.Bloque(1);
  SimularFallosReservaVector(1, 1);  // the gathering block of 512
  EXPECT_EQ(v.ObtenerDatosContiguos(), nullptr);
  EXPECT_EQ(Avisos(), Textos{"Creando nuevo bloque"});
  EXPECT_EQ(v.TamBloque(), 128);
  EXPECT_EQ(v.Bloque(1), bloque1);
  ASSERT_EQ(v.ObtenerNumElementos(), 300);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(*v.ObtenerElemento(i), i);

  int* datos = v.ObtenerDatosContiguos();
  ASSERT_NE(datos, nullptr);
  EXPECT_EQ(datos[299], 299);
}

TEST_F(VectorBloquesTest, SearchFindsTheFirstEqualElement) {
  CVectorBloques<int> v(128);
  for (int x : {4, 8, 15, 16, 23, 42, 15}) v.Anadir(x);
  EXPECT_EQ(v.BuscarIndice(4), 0);
  EXPECT_EQ(v.BuscarIndice(15), 2);
  EXPECT_EQ(v.BuscarIndice(42), 5);
  EXPECT_EQ(v.BuscarIndice(7), -1);
  v.FijarNumElementos(2);
  EXPECT_EQ(v.BuscarIndice(15), -1);  // past the count does not count
  EXPECT_TRUE(Avisos().empty());
}

// A derived list (as the alignment and polyline classes are) is destroyed
// through a base pointer without leaking its blocks.
TEST_F(VectorBloquesTest, DerivedListsAreDestroyedThroughTheBase) {
  using C = Contado<4>;
  struct Derivada : CVectorBloques<C> {
    Derivada() : CVectorBloques<C>(128) {}
  };
  CVectorBloques<C>* lista = new Derivada;
  lista->Anadir(C(1));
  C::cuentas = {};
  delete lista;
  EXPECT_EQ(C::cuentas.destruidos, 128);
}

}  // namespace
