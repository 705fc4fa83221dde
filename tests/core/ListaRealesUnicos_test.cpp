// The list of distinct values: each value once, in the order added, compared exactly.
#include "core/ListaRealesUnicos.h"

#include <gtest/gtest.h>

namespace {

TEST(ListaRealesUnicos, EachValueOnceComparedExactly) {
  CListaRealesUnicos lista(5);
  EXPECT_EQ(lista.Buscar(1.5), -1) << "an empty list";
  EXPECT_EQ(lista.AnadirSiNoExiste(1.5), 1);
  EXPECT_EQ(lista.AnadirSiNoExiste(2.0), 1);
  EXPECT_EQ(lista.AnadirSiNoExiste(1.5), 0);
  ASSERT_EQ(lista.ObtenerNumElementos(), 2);
  EXPECT_EQ(*lista.ObtenerElemento(0), 1.5);
  EXPECT_EQ(*lista.ObtenerElemento(1), 2.0);
  // 0.1 + 0.2 is not 0.3 in binary: both are kept.
  EXPECT_EQ(lista.AnadirSiNoExiste(0.3), 1);
  EXPECT_EQ(lista.AnadirSiNoExiste(0.1 + 0.2), 1);
  EXPECT_EQ(lista.Buscar(0.1 + 0.2), 3);
  EXPECT_EQ(lista.Buscar(2.0), 1);
}

}  // namespace
