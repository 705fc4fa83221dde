// The field book table: deletions written at once and edits of the set-ups after OK, each
// reaching the record of its row however many rows went before it in the same display;
// a face pair edited through the station reading editor; the orientation typed in DD.MMSS;
// the project menu's three commands, their choices, OK and Cancel.
#include "tools/tablas/TablaLevantamiento.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/Unidades.h"
#include "resources/celdex/Rejilla.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

constexpr const char* kLibro = "\\obra\\obra.lea";

// The lines of the fixture book, to build the books expected.
const std::string kS1 = "\nS E1 1.550 0.0000\n";
const std::string kE1 =
    "E B1 0.0000 100.0000 50.000 1.500 \nE B1 200.0010 300.0000 50.000 1.500 \n"
    "E B2 100.0000 100.0000 60.000 1.500 \n";
const std::string kP1 = "P 1 10.0000 100.0000 20.000 1.500 EJE\n";
const std::string kP2 = "P 2 20.0000 100.0000 21.000 1.500 EJE\n";
const std::string kP3 = "P 3 30.0000 100.0000 22.000 1.500 BORDE\n";
const std::string kS2 = "\nS E2 1.600 12.3456\n";
const std::string kE2 = "E B2 50.0000 100.0000 40.000 1.500 \n";
const std::string kP456 =
    "P 4 40.0000 99.0000 23.000 1.500 EJE\nP 5 50.0000 99.0000 24.000 1.500 ARB\n"
    "P 6 60.0000 99.0000 25.000 1.500 EJE\n";

// The editors as the user ends them; what they were given.
RegLectura g_dada, g_segunda;
int g_haySegunda = -1;
int g_ediciones = 0;
int EditarPunto(RegLectura* lectura) {
  g_dada = *lectura;
  ++g_ediciones;
  std::strcpy(lectura->codigo, "MURO");
  return 1;
}
int EditarEstacion(RegLectura* lectura, RegLectura* segunda, int haySegunda) {
  g_dada = *lectura;
  g_segunda = *segunda;
  g_haySegunda = haySegunda;
  ++g_ediciones;
  lectura->alturaPrisma = 1.8;
  segunda->alturaPrisma = 1.8;
  return 1;
}

class TablaLevantamientoTest : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    CopiarFixture("libro.lea", kLibro);
    ASSERT_EQ(Fixture("libro.lea"), kS1 + kE1 + kP1 + kP2 + kP3 + kS2 + kE2 + kP456);
    g_ediciones = 0;
    g_haySegunda = -1;
    FijarEditorLecturaPunto(&EditarPunto);
    FijarEditorLecturaEstacion(&EditarEstacion);
  }
  // The tags of the displays since the last call, in order.
  V Vistas() {
    V vistas;
    for (const std::string& l : Llamadas(true))
      if (l.rfind("SetEtiqueta(", 0) == 0) vistas.push_back(l.substr(12, l.size() - 13));
    return vistas;
  }
};

TEST_F(TablaLevantamientoTest, SetUpDeletionsAndEditsReachTheirRecords) {
  struct Caso {
    int respuesta;
    std::string libro;
  } casos[] = {// The first set-up goes with its station readings (its point readings stay, and so
               // does the empty line before it, which is no record); the height typed in the row
               // that E2 then has is E2's.
               {IDYES, "\n" + kP1 + kP2 + kP3 + "\nS E2 1.700 12.3456\n" + kE2 + kP456},
               // Kept in the book, the set-up has still left the grid: the row is still E2's.
               {IDNO, kS1 + kE1 + kP1 + kP2 + kP3 + "\nS E2 1.700 12.3456\n" + kE2 + kP456}};
  for (const Caso& c : casos) {
    CopiarFixture("libro.lea", kLibro);
    AlMostrar([&](CTablaRejilla* t, int) {
      Responder(c.respuesta);
      t->BorrarFila(0);
      // A deletion is in the file at once; the edit only after OK.
      EXPECT_EQ(ReadDeviceFile(kLibro), c.respuesta == IDYES
                                            ? "\n" + kP1 + kP2 + kP3 + kS2 + kE2 + kP456
                                            : Fixture("libro.lea"));
      t->FijarCelda(0, 1, "1.700");
      t->aceptada = 1;
    });
    MostrarEstacionesLibro(kLibro);
    EXPECT_EQ(Cajas(), V{Mensaje(2, 9, 100)});
    EXPECT_EQ(ReadDeviceFile(kLibro), c.libro);
  }
}

TEST_F(TablaLevantamientoTest, TwoPointReadingsOfAStationDeletedOneAfterTheOther) {
  CTablaLevantamiento tabla(kLibro);
  tabla.FijarVista(VISTA_PUNTOS, 0);
  AlMostrar([](CTablaRejilla* t, int) {
    t->BorrarFila(0);  // point 1
    t->BorrarFila(1);  // point 3, the second row once point 1 has gone
  });
  tabla.MostrarTabla(false);
  EXPECT_EQ(ReadDeviceFile(kLibro), kS1 + kE1 + kP2 + kS2 + kE2 + kP456);
  // A row outside the view changes nothing.
  tabla.BorrarFila(1);
  tabla.BorrarFila(-1);
  EXPECT_EQ(ReadDeviceFile(kLibro), kS1 + kE1 + kP2 + kS2 + kE2 + kP456);
}

TEST_F(TablaLevantamientoTest, AStationReadingDeletedThenAFacePairEditedThroughTheEditor) {
  CTablaLevantamiento tabla(kLibro);
  tabla.FijarVista(VISTA_REFERENCIAS, 0);
  ASSERT_EQ(tabla.referencias.ObtenerNumElementos(), 3);
  // E2's reading to B2 goes first; the pair before it still reaches its own records.
  AlMostrar([](CTablaRejilla* t, int) { t->BorrarFila(2); });
  tabla.MostrarTabla(false);
  tabla.filaActual = 0;
  tabla.EditarLecturaElegida();
  EXPECT_EQ(g_ediciones, 1);
  EXPECT_EQ(g_haySegunda, 1);
  EXPECT_STREQ(g_dada.nombre, "B1");
  EXPECT_DOUBLE_EQ(g_segunda.hz, 200.001);
  EXPECT_EQ(ReadDeviceFile(kLibro),
            kS1 + "E B1 0.0000 100.0000 50.000 1.800 \nE B1 200.0010 300.0000 50.000 1.800 \n" +
                "E B2 100.0000 100.0000 60.000 1.500 \n" + kP1 + kP2 + kP3 + kS2 + kP456);
  // A reading without a pair: no second record.
  tabla.filaActual = 1;
  tabla.EditarLecturaElegida();
  EXPECT_EQ(g_haySegunda, 0);
  EXPECT_STREQ(g_dada.nombre, "B2");
}

TEST_F(TablaLevantamientoTest, AnEditTheBookDoesNotTakeIsToldAndTheViewShowsTheBook) {
  CTablaLevantamiento tabla(kLibro);
  tabla.FijarVista(VISTA_PUNTOS, -1);
  tabla.filaActual = 1;
  {
    // The card refuses the last step of every replacement.
    testsupport::FaultyFiles tarjeta;
    tarjeta.FailRenames();
    tabla.EditarLecturaElegida();
  }
  EXPECT_EQ(g_ediciones, 1);
  EXPECT_EQ(Cajas(), V{Mensaje(2, 8, 98)});
  EXPECT_EQ(ReadDeviceFile(kLibro), Fixture("libro.lea"));
  // The rows as the book holds them: point 2 still of code EJE.
  ASSERT_EQ(tabla.puntos.ObtenerNumElementos(), 6);
  EXPECT_STREQ(tabla.puntos.ObtenerElemento(1)->nombre, "2");
  EXPECT_STREQ(tabla.puntos.ObtenerElemento(1)->codigo, "EJE");
  EXPECT_STREQ(tabla.lecturas.ObtenerElemento(5)->codigo, "EJE");
  // The edit made again once the card takes it reaches the book.
  tabla.filaActual = 1;
  tabla.EditarLecturaElegida();
  EXPECT_EQ(ReadDeviceFile(kLibro),
            kS1 + kE1 + kP1 + "P 2 20.0000 100.0000 21.000 1.500 MURO\n" + kP3 + kS2 + kE2 + kP456);
}

TEST_F(TablaLevantamientoTest, AnOrientationTypedInDdMmSsIsStoredInGonsAndReadsAsTyped) {
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  AlMostrar([](CTablaRejilla* t, int) {
    t->FijarCelda(1, 3, "45.3020");
    t->aceptada = 1;
  });
  MostrarEstacionesLibro(kLibro);
  // 45°30'20" = 50.5617 gons.
  EXPECT_NE(ReadDeviceFile(kLibro).find("\nS E2 1.600 50.5617\n"), std::string::npos);
  AlMostrar(nullptr);
  CTablaLevantamiento tabla(kLibro);
  tabla.FijarVista(VISTA_ESTACIONES, 0);
  tabla.MostrarTabla(false);
  const V llamadas = Llamadas();
  const V celdas(llamadas.end() - 5, llamadas.end() - 1);
  EXPECT_EQ(celdas, (V{"RellenarGrid(2,0,E2,)", "RellenarGrid(2,1,1.600,)",
                       "RellenarGrid(2,2,4-6,)", "RellenarGrid(2,3,45.3020,)"}));
}

TEST_F(TablaLevantamientoTest, PointReadingsCommandChoosesAStationEditsAReadingAndEnds) {
  // The user: double-taps the second set-up; in its readings taps the second row and
  // presses the row action; in the readings shown again leaves with Cancel; in the
  // set-ups leaves with Cancel.
  int paso = 0;
  AlMostrar([&](CTablaRejilla* t, int soloVer) {
    switch (paso++) {
      case 0:
        EXPECT_EQ(soloVer, 1);
        t->ElegirFila(1);
        break;
      case 1:
        t->SeleccionarFila(1);
        t->EjecutarAccionFila(1, 0);
        break;
      case 2:
      case 3:
        t->aceptada = 0;
        break;
      default:
        t->aceptada = 1;  // never reached when the command ends as it should
    }
  });
  MostrarLecturasPuntosLibro(kLibro);
  EXPECT_EQ(Vistas(), (V{"LEVPOS_ZQ", "LEVPUN_ZQ", "LEVPUN_ZQ", "LEVPOS_ZQ"}));
  EXPECT_EQ(g_ediciones, 1);
  EXPECT_STREQ(g_dada.nombre, "5");
  EXPECT_EQ(ReadDeviceFile(kLibro),
            kS1 + kE1 + kP1 + kP2 + kP3 + kS2 + kE2 +
                "P 4 40.0000 99.0000 23.000 1.500 EJE\nP 5 50.0000 99.0000 24.000 1.500 MURO\n"
                "P 6 60.0000 99.0000 25.000 1.500 EJE\n");
  // OK in the set-ups ends the command too.
  paso = 0;
  AlMostrar([&](CTablaRejilla* t, int) { t->aceptada = ++paso > 1 ? 0 : 1; });
  MostrarLecturasPuntosLibro(kLibro);
  EXPECT_EQ(paso, 1);
}

TEST_F(TablaLevantamientoTest, CancelInTheSetUpsEndsThePointReadingsAfterAStationWasChosen) {
  int paso = 0;
  AlMostrar([&](CTablaRejilla* t, int) {
    if (paso == 0) t->ElegirFila(0);  // the first station's readings...
    if (paso > 2) t->aceptada = 1;    // (a runaway command is stopped here)
    ++paso;                           // ...left with Cancel, then Cancel in the set-ups
  });
  MostrarLecturasPuntosLibro(kLibro);
  EXPECT_EQ(Vistas(), (V{"LEVPOS_ZQ", "LEVPUN_ZQ", "LEVPOS_ZQ"}));
  EXPECT_EQ(g_ediciones, 0);
  EXPECT_EQ(ReadDeviceFile(kLibro), Fixture("libro.lea"));
}

TEST_F(TablaLevantamientoTest, StationReadingsCommandOpensTheEditorOnTheActionRow) {
  int paso = 0;
  AlMostrar([&](CTablaRejilla* t, int) {
    if (paso++ == 0) {
      t->SeleccionarFila(0);
      t->EjecutarAccionFila(0, 0);
    }
  });
  MostrarLecturasEstacionLibro(kLibro);
  EXPECT_EQ(Vistas(), (V{"LEVEST_ZQ", "LEVEST_ZQ"}));
  EXPECT_EQ(g_ediciones, 1);
  EXPECT_EQ(g_haySegunda, 1);
  EXPECT_NE(ReadDeviceFile(kLibro).find("E B1 200.0010 300.0000 50.000 1.800 \n"),
            std::string::npos);
}

TEST_F(TablaLevantamientoTest, OnTheRealWindowDeletionsAreWrittenAndCancelDropsTheEdits) {
  UsarBiblioteca(Biblioteca::Real);
  std::string libroTrasBorrar;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    // The field book keeps the library's keyboard: cells are typed on it.
    TocarCelda(u, 2, 1);
    TocarCelda(u, 2, 1);
    EscribirEnTeclado(u, "2.000");
    HWND r = Rejilla(u);
    u.WaitFor([&] { return Grid(r)->IsEditing(); }, "the cell's editor after the keyboard");
    u.PressKey(VK_RETURN);
    u.Settle();
    TocarCelda(u, 1, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);  // the library's question
    u.AnswerBox(IDYES);  // the table's: the set-up and its station readings
    u.Settle();
    libroTrasBorrar = ReadDeviceFile(kLibro);
    u.SavePng("tabla_estaciones.png");
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  MostrarEstacionesLibro(kLibro);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(libroTrasBorrar, "\n" + kP1 + kP2 + kP3 + kS2 + kE2 + kP456);
  // The height typed is not written after Cancel.
  EXPECT_EQ(ReadDeviceFile(kLibro), libroTrasBorrar);
}

TEST_F(TablaLevantamientoTest, OnTheRealWindowPointReadingsGoOneByOne) {
  UsarBiblioteca(Biblioteca::Real);
  CTablaLevantamiento tabla(kLibro);
  tabla.FijarVista(VISTA_PUNTOS, -1);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    for (int fila : {2, 4}) {  // points 2, then 5 (the fourth row once 2 has gone)
      TocarCelda(u, fila, 1);
      u.TapControl(IDC_ELIMINAR);
      u.AnswerBox(IDYES);
      u.Settle();
    }
    u.SavePng("tabla_lecturas_puntos.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ReadDeviceFile(kLibro),
            kS1 + kE1 + kP1 + kP3 + kS2 + kE2 +
                "P 4 40.0000 99.0000 23.000 1.500 EJE\nP 6 60.0000 99.0000 25.000 1.500 EJE\n");
}

}  // namespace
