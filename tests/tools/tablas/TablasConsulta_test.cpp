// The read-only tables: choosing an axis element or a vertical alignment vertex with the
// row action (the table closes and empties; reading it again fills it), on the real window
// too; vertices read up to a line that is not one; the results' code list without a code
// database.
#include "tools/tablas/TablasConsulta.h"

#include <gtest/gtest.h>

#include "project/Proyecto.h"
#include "resources/celdex/Rejilla.h"
#include "tests/tools/tablas/PruebaTablas.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

class TablasConsultaTest : public TablasTest {};

TEST_F(TablasConsultaTest, TheRowActionChoosesTheRowAndClosesTheTable) {
  CopiarFixture("eje.eje", "\\obra\\obra.eje");
  CopiarFixture("rasante.ras", "\\obra\\obra.ras");
  CTablaEjes ejes("\\obra\\obra.eje");
  CTablaRasantes rasantes("\\obra\\obra.ras");
  // With several rows selected the library calls the action for each: the last one wins.
  AlMostrar([](CTablaRejilla* t, int) {
    Llamadas();
    t->EjecutarAccionFila(1, 0);
    t->EjecutarAccionFila(2, 0);
    t->EjecutarAccionFila(0, 1);  // the second row button chooses nothing
  });
  ejes.MostrarTabla(true);
  EXPECT_EQ(Llamadas(true), (V{"TerminarGrid()", "TerminarGrid()"}));
  EXPECT_EQ(ejes.filaElegida, 2);
  EXPECT_EQ(ejes.elegida, 1);
  EXPECT_EQ(ejes.TieneFilas(), 0);
  ejes.LeerRegistros();
  EXPECT_EQ(ejes.elegida, 0);
  EXPECT_EQ(ejes.registros.ObtenerNumElementos(), 4);

  rasantes.MostrarTabla(true);
  EXPECT_EQ(rasantes.filaElegida, 2);
  EXPECT_EQ(rasantes.elegida, 1);
  EXPECT_EQ(rasantes.TieneFilas(), 0);
  rasantes.LeerRegistros();
  EXPECT_EQ(rasantes.elegida, 0);
  EXPECT_EQ(rasantes.registros.ObtenerNumElementos(), 3);
}

TEST_F(TablasConsultaTest, OnTheRealWindowTheActionEndsTheDisplay) {
  UsarBiblioteca(Biblioteca::Real);
  CopiarFixture("eje.eje", "\\obra\\obra.eje");
  CTablaEjes tabla("\\obra\\obra.eje");
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 3, 0);
    u.SavePng("tabla_ejes.png");
    u.TapControl(IDC_ACCION);
  });
  tabla.MostrarTabla(true);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.filaElegida, 2);
  EXPECT_EQ(tabla.elegida, 1);
  // Closed as OK closes it, without the flag.
  EXPECT_EQ(tabla.aceptada, 0);
}

TEST_F(TablasConsultaTest, VerticesAreReadUpToALineThatIsNotOne) {
  WriteDeviceFile("\\obra\\obra.ras",
                  "0.000 650.000 0.000 0.000 0.000\n150.000 653.000 8000.000 60.123 0.225\n"
                  "PK COTA KV T F\n300.000 648.500 0.000 0.000 0.000\n");
  CTablaRasantes tabla("\\obra\\obra.ras");
  ASSERT_EQ(tabla.registros.ObtenerNumElementos(), 2);
  EXPECT_EQ(tabla.registros.ObtenerElemento(1)->parametro, 8000.0);
  CTablaRasantes vacia("\\obra\\no_hay.ras");
  EXPECT_EQ(vacia.registros.ObtenerNumElementos(), 0);
}

TEST_F(TablasConsultaTest, ResultsWithoutACodeDatabaseOfferAnEmptyList) {
  CopiarFixture("resultados.txt", "\\obra\\obra.txt");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\no_hay.bdc", COMPONENTE_BASE_CODIGOS), 1);
  CTablaResultados tabla("\\obra\\obra.txt");
  tabla.MostrarTabla(true);
  const V llamadas = Llamadas(true);
  EXPECT_EQ(llamadas[3], "RellenarCombos(5,,2)");
  // A new result, were one added: a time, a date and nothing else.
  tabla.AnadirFila();
  const RegResultado* r = tabla.registros.ObtenerElemento(2);
  EXPECT_STREQ(r->hora, "0:0:0");
  EXPECT_STREQ(r->fecha, "0/0/0");
  EXPECT_STREQ(r->nombre, "");
  EXPECT_EQ(r->puntoMedido.X, 0.0);
  EXPECT_EQ(r->diferencias.Z, 0.0);
}

}  // namespace
