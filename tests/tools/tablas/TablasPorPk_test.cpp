// The chainage-keyed tables through the real grid library: edits, a new row, a deletion
// and OK (profile sorted by chainage then value, superelevation by chainage, cross
// sections by chainage then offset), the standard crown of the row action; cross-falls
// checked and cut to their fields; a cross-section table without file writes nothing.
#include "tools/tablas/TablasPorPk.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/celdex/Rejilla.h"
#include "tests/tools/tablas/PruebaTablas.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

class TablasPorPkTest : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    UsarBiblioteca(Biblioteca::Real);
  }
  // Inserts a row at the end (grid row `fila`) and types its cells.
  static void NuevaFila(ScriptedUser& u, int fila, const V& textos) {
    u.TapControl(IDC_INSERTAR);
    u.Settle();
    for (std::size_t c = 0; c < textos.size(); ++c)
      EditarCelda(u, fila, static_cast<int>(c), textos[c]);
  }
  static void BorrarFilaGrid(ScriptedUser& u, int fila) {
    TocarCelda(u, fila, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);
    u.Settle();
  }
};

TEST_F(TablasPorPkTest, ProfileAcceptedIsSortedByChainageThenValue) {
  CopiarFixture("perfil.lon", "\\obra\\obra.lon");
  CTablaLongitudinal tabla("\\obra\\obra.lon");
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 1, 1, "2");
    NuevaFila(u, 4, {"15", "1", "d"});
    BorrarFilaGrid(u, 2);
    u.SavePng("tabla_longitudinal.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.lon"), "15.000 1.000 d\n20.000 2.000 b\n20.000 3.000 c\n");
}

TEST_F(TablasPorPkTest, SuperelevationWithTheStandardCrownAcceptedIsSortedByChainage) {
  CopiarFixture("peraltes.per", "\\obra\\obra.per");
  CTablaPeraltes tabla("\\obra\\obra.per");
  const std::string bombeo = Mensaje(0, 4, 129);
  V bombeoMostrado;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 3, 0);
    u.TapControl(IDC_ACCION);
    u.Settle();
    bombeoMostrado = {TextoCelda(u, 3, 1), TextoCelda(u, 3, 2)};
    NuevaFila(u, 4, {"75", "1.5", "-1.5"});
    BorrarFilaGrid(u, 2);
    u.SavePng("tabla_peraltes.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(bombeoMostrado, (V{bombeo, bombeo}));
  EXPECT_EQ(tabla.Guardar(), 1);
  // The crown the file wrote "B" stays so; the one the action made is written as cross-falls.
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.per"),
            "0.000 B\n75.000 1.5 -1.5\n100.000 -2.000 -2.000\n");
}

TEST_F(TablasPorPkTest, CrossSectionsAcceptedAreSortedByChainageThenOffset) {
  CopiarFixture("secciones.trv", "\\obra\\obra.trv");
  CTablaTransversales tabla("\\obra\\obra.trv");
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 1, 1, "-6");
    NuevaFila(u, 4, {"10", "4", "99.5", "CUNETA"});
    BorrarFilaGrid(u, 2);
    u.SavePng("tabla_transversales.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.trv"),
            "  10.000    0.000  100.000 EJE\n  10.000    4.000   99.500 CUNETA\n"
            "  20.000   -6.000  100.000 BORDE\n");
}

TEST_F(TablasPorPkTest, CrossFallsAreCheckedAndCutToTheirFields) {
  UsarBiblioteca(Biblioteca::Grabadora);
  CopiarFixture("peraltes.per", "\\obra\\obra.per");
  CTablaPeraltes tabla("\\obra\\obra.per");
  AlMostrar([](CTablaRejilla* t, int) {
    Llamadas();
    t->FijarCelda(2, 1, "abc");                // neither a cross-fall nor the crown
    t->FijarCelda(0, 2, "2,5");                // the crown's row shows the crown again
    t->FijarCelda(2, 1, "1.23456789012");      // 10 characters on the left
    t->FijarCelda(2, 2, "-1.23456789012345");  // 12 on the right
    t->AnadirFila();
    t->EjecutarAccionFila(3, 1);  // the second button: no crown
  });
  tabla.MostrarTabla(false);
  const std::string bombeo = Mensaje(0, 4, 129);
  EXPECT_EQ(Llamadas(true),
            (V{"ActualizarCelda(3,1,4.000,)", "ActualizarCelda(1,2," + bombeo + ",)",
               "ActualizarCelda(3,1,1.23456789,)", "ActualizarCelda(3,2,-1.234567890,)"}));
  const std::string columna1 = Mensaje(0, 9, 76), columna2 = Mensaje(0, 9, 77);
  V cajas = Cajas();
  ASSERT_EQ(cajas.size(), 2u);
  EXPECT_NE(cajas[0].find("abc"), std::string::npos);
  EXPECT_NE(cajas[0].find(columna1), std::string::npos);
  EXPECT_NE(cajas[1].find(columna2), std::string::npos);
  const RegPeralte* nuevo = tabla.registros.ObtenerElemento(3);
  EXPECT_EQ(nuevo->pk, 0.0);
  EXPECT_STREQ(nuevo->izquierdo, "0.000");
  EXPECT_STREQ(nuevo->derecho, "0.000");
}

TEST_F(TablasPorPkTest, ACrossSectionTableWithoutFileWritesNothing) {
  UsarBiblioteca(Biblioteca::Grabadora);
  CTablaTransversales tabla;
  tabla.AnadirFila();
  AlMostrar([](CTablaRejilla* t, int) {
    t->FijarCelda(0, 3, std::string(300, 'k').c_str());
    t->aceptada = 1;
  });
  tabla.MostrarTabla(false);
  // The code is cut to 255 characters, then to what the line leaves room for.
  ASSERT_EQ(tabla.conjunto.vertices.ObtenerNumElementos(), 1);
  EXPECT_EQ(std::strlen(tabla.conjunto.vertices.ObtenerElemento(0)->codigo), 228u);
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_TRUE(ReadDeviceFile("\\obra\\obra.trv").empty());
}

}  // namespace
