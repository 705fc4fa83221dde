// The element list: pointers only, its own texts for bad indexes, exchange and search.
#include "alignment/ListasElementos.h"

#include <gtest/gtest.h>

#include <string>

#include "alignment/Recta.h"
#include "core/VectorBloques.h"
#include "tests/support/device_fixture.h"

namespace {

class ListasElementos : public testsupport::DeviceTest {
 protected:
  void TearDown() override {
    SimularFallosReservaVector(0);
    DeviceTest::TearDown();
  }
  std::string UnicaCaja() {
    auto cajas = TakeBoxes();
    if (cajas.size() != 1) return "(" + std::to_string(cajas.size()) + " boxes)";
    return cajas[0].text;
  }
  CRecta a, b, c;
};

TEST_F(ListasElementos, BadIndexesAnswerWithANullEntry) {
  CVectorBloques<CElementoEje*> lista;
  EXPECT_EQ(*lista.ObtenerUltimo(), nullptr);
  EXPECT_EQ(UnicaCaja(), "Subíndice invalido");
  lista.Anadir(&a);
  EXPECT_EQ(*lista.ObtenerElemento(0), &a);
  EXPECT_EQ(*lista.ObtenerElemento(1), nullptr);
  EXPECT_EQ(UnicaCaja(), "Elemento no existe");
  EXPECT_EQ(*lista.ObtenerElementoComprobado(-1), nullptr);
  EXPECT_EQ(UnicaCaja(), "Subíndice invalido");
  EXPECT_EQ(*lista.ObtenerUltimo(), &a);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ListasElementos, InsertRemoveExchangeAndSearch) {
  CVectorBloques<CElementoEje*> lista;
  lista.Anadir(&a);
  lista.InsertarElemento(1, &c);  // at the count: appended
  lista.InsertarElemento(1, &b);
  ASSERT_EQ(lista.ObtenerNumElementos(), 3);
  EXPECT_EQ(*lista.ObtenerElemento(1), &b);
  lista.InsertarElemento(4, &a);
  EXPECT_EQ(UnicaCaja(), "Índice fuera de rango");
  EXPECT_EQ(lista.ObtenerNumElementos(), 3);

  lista.Intercambiar(0, 2);
  EXPECT_EQ(*lista.ObtenerElemento(0), &c);
  EXPECT_EQ(*lista.ObtenerElemento(2), &a);
  lista.Intercambiar(1, 1);
  EXPECT_EQ(*lista.ObtenerElemento(1), &b);
  lista.Intercambiar(0, 3);
  EXPECT_EQ(UnicaCaja(), "Subíndice invalido");
  EXPECT_EQ(*lista.ObtenerElemento(0), &c) << "a bad index exchanges nothing";

  lista.Anadir(&c);
  EXPECT_EQ(lista.BuscarIndice(&c), 0) << "the first of two";
  EXPECT_EQ(lista.BuscarIndice(nullptr), -1);
  lista.Anadir(nullptr);
  EXPECT_EQ(lista.BuscarIndice(nullptr), 4);

  lista.EliminarElementos(4, 1);  // the last
  EXPECT_EQ(lista.ObtenerNumElementos(), 4);
  lista.EliminarElementos(4, 1);
  EXPECT_EQ(UnicaCaja(), "Índice fuera de rango");
  lista.EliminarElementos(0, 5);
  EXPECT_EQ(UnicaCaja(), "Índice fuera de rango");
  EXPECT_EQ(lista.ObtenerNumElementos(), 4);
  lista.EliminarElementos(0, 2);
  EXPECT_EQ(*lista.ObtenerElemento(0), &a);
  // The elements themselves are untouched by the list.
  lista.FijarNumElementos(0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 0);
  EXPECT_EQ(a.ObtenerTipo(), TIPO_ELEMENTO_RECTA);
}

TEST_F(ListasElementos, BlocksOf128AndATableThatGrowsByAQuarter) {
  // The table (1) and the first block (2) are allocated by the first addition; the
  // next allocation is the second block, needed by the 129th.
  CVectorBloques<CElementoEje*> lista;
  SimularFallosReservaVector(1, 2);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(lista.Anadir(&a), i);
  EXPECT_EQ(lista.Anadir(&b), -1);
  EXPECT_EQ(UnicaCaja(), "Creando nuevo bloque");
  EXPECT_EQ(lista.Anadir(&b), 128);

  // 128 blocks of 128 fill the first table: the 16385th addition grows it.
  CVectorBloques<CElementoEje*> grande;
  SimularFallosReservaVector(1, 1 + 128);
  for (int i = 0; i < 16384; ++i) ASSERT_EQ(grande.Anadir(&a), i);
  EXPECT_EQ(grande.Anadir(&a), -1);
  EXPECT_EQ(UnicaCaja(), "Error reasignando memoria a vector");
  EXPECT_EQ(grande.Anadir(&c), 16384);
  EXPECT_EQ(*grande.ObtenerUltimo(), &c);
  // A request for larger blocks gets the next power of two: 300 asks for 512.
  CVectorBloques<CElementoEje*> mayor(300);
  SimularFallosReservaVector(1, 2);
  for (int i = 0; i < 512; ++i) ASSERT_EQ(mayor.Anadir(&a), i);
  EXPECT_EQ(mayor.Anadir(&a), -1);
  TakeBoxes();
}

TEST_F(ListasElementos, CopiesHoldTheSamePointers) {
  CVectorBloques<CElementoEje*> lista;
  lista.Anadir(&a);
  lista.Anadir(&b);
  CVectorBloques<CElementoEje*> copia(lista);
  *lista.ObtenerElemento(0) = &c;
  EXPECT_EQ(*copia.ObtenerElemento(0), &a);
  EXPECT_EQ(*copia.ObtenerElemento(1), &b);
}

}  // namespace
