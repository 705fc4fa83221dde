// The list screen on the fixture field book (two set-ups of one station, face pairs either
// side of 0/400, comments, rejected and lower-case lines), on points and bases files and on
// a caller's points: the columns and rows of each kind, taps and double taps, the results,
// and what reaches the files: nothing after Cancel or without a change, exactly the edited
// and deleted records after OK, every other line as it stood.
#include "resources/dialogos/Listado.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "collection/DlgListado.h"
#include "core/Unidades.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/EdicionPunto.h"
#include "resources/dialogos/LecturasLevantamiento.h"
#include "tests/support/build_paths.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// The list's header and rows, pixels (the list control's font on the display).
constexpr int kCabecera = 17;
// TocarFila combines both heights: the middle of row 2 lies 17 + 13 * 2 + 6 = 49 pixels below the
// top of the list.
constexpr int kAltoFila = 13;

constexpr const char* kLibro = "\\obra\\obra.lea";

// Reads in binary so that line ends survive for the byte comparisons with the device file. A
// fixture that cannot be opened gives an empty string.
std::string LibroFixture(const char* nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/" + nombre,
                  std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

// The texts of every row of the list, its first `columnas` cells joined by "|".
std::vector<std::string> Filas(ScriptedUser& u, int columnas) {
  std::vector<std::string> filas;
  HWND lista = u.Control(IDC_LISTA);
  // The control is touched only on the interface thread, and one call reads all the rows, so they
  // belong to the same state of the list. The lambda fills filas by reference and relies on OnUi
  // returning after it has run.
  u.OnUi([&] {
    CListCtrl* control = static_cast<CListCtrl*>(CWnd::FromHandle(lista));
    for (int i = 0; i < control->GetItemCount(); ++i) {
      std::string fila;
      for (int c = 0; c < columnas; ++c) {
        if (c > 0) fila += "|";
        fila += static_cast<const char*>(control->GetItemText(i, c));
      }
      filas.push_back(fila);
    }
  });
  return filas;
}

// Taps (or double-taps) row i of the list.
void TocarFila(ScriptedUser& u, int i, bool doble = false) {
  RECT r{};
  HWND lista = u.Control(IDC_LISTA);
  u.OnUi([&] { GetWindowRect(lista, &r); });
  // Row 1 is tapped 17 + 13 + 6 = 36 pixels below the top. The sum knows nothing of scrolling, so
  // the row must be in view with the list at its start. An index of -1, as FilaQueEmpieza returns
  // for no match, gives 10 pixels, which is on the header.
  const int y = r.top + kCabecera + kAltoFila * i + kAltoFila / 2;
  if (doble) {
    u.DoubleTapAt(r.left + 20, y);
  } else {
    u.TapAt(r.left + 20, y);
  }
  u.Settle();
}

// Each test starts with a fresh copy of the fixture book and with gons as the angular unit, so a
// test may edit the book or change the unit without touching the next one.
class ListadoTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The unit is a global, so its value is kept here and put back in TearDown; the face pair test
    // changes it again on its own.
    unidad_ = g_UnidadAngular;
    g_UnidadAngular = UNIDAD_GONS;
    WriteDeviceFile(kLibro, LibroFixture("dos_estaciones.lea"));
  }
  void TearDown() override {
    g_UnidadAngular = unidad_;
    PantallaTest::TearDown();
  }
  int unidad_ = 0;
};

// The index of the first row that starts with the text; -1 when none.
int FilaQueEmpieza(const std::vector<std::string>& filas, const std::string& inicio) {
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test. The first match wins, and a prefix without a closing "|" also fits longer names: "E1|5"
  // would accept a row "E1|50".
  for (std::size_t i = 0; i < filas.size(); ++i)
    if (filas[i].rfind(inicio, 0) == 0) return static_cast<int>(i);
  return -1;
}

// The fixture book with each (old line, new line) replaced; an empty new line removes it.
std::string LibroCon(std::initializer_list<std::pair<std::string, std::string>> cambios) {
  // Builds the expected book by applying the changes one after another to the fixture, so every
  // line not named has to come back from the screen unaltered.
  std::string libro = LibroFixture("dos_estaciones.lea");
  for (const auto& [viejo, nuevo] : cambios) {
    // The added line break ties the match to the end of a line, so a text that only begins a
    // longer line is not taken for it.
    const std::size_t donde = libro.find(viejo + "\n");
    // A value-returning function cannot use ASSERT, so a missing line marks the test as failed and
    // the loop goes on with the next change.
    EXPECT_NE(donde, std::string::npos) << viejo;
    if (donde == std::string::npos) continue;
    // The extra character takes the old line break along. A removed line therefore leaves no blank
    // line behind, and a replaced one gets its break back from nuevo.
    libro.replace(donde, viejo.size() + 1, nuevo.empty() ? "" : nuevo + "\n");
  }
  return libro;
}

TEST_F(ListadoTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LISTADO, {IDC_LISTA, IDC_INSERTAR, IDC_EDITAR, IDC_BORRAR, IDC_EDITAR_LECTURA,
                    IDC_BORRAR_LECTURA}));
}

// The three ways to leave the selection list: a tap confirmed by OK, a double tap that needs no
// OK, and OK with nothing tapped, which ends as a cancel with an empty station name.
TEST_F(ListadoTest, StationsAreListedAndATapOrADoubleTapChoosesOne) {
  struct Caso {
    const char* nombre;
    int fila;        // -1: OK without a tap
    bool doble;      // a double tap closes at once
    int fin;
    const char* elegida;
  } casos[] = {{"tap and OK", 1, false, IDOK, "E2"},
               {"double tap", 0, true, IDOK, "E1"},
               {"OK without a tap", -1, false, IDCANCEL, ""}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CDlgListado pantalla;
    pantalla.EstablecerFichero(LISTADO_ESTACIONES, kLibro);
    pantalla.ActivarSeleccion();
    ScriptedUser user;
    std::vector<std::string> filas;
    // Starts as true so that the check for no buttons can pass only if the script really looked at
    // the screen.
    bool botones = true;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LISTADO);
      filas = Filas(u, 4);
      botones = Visible(u, IDC_INSERTAR) || Visible(u, IDC_EDITAR) || Visible(u, IDC_BORRAR) ||
                Visible(u, IDC_EDITAR_LECTURA);
      if (caso.fila >= 0) TocarFila(u, caso.fila, caso.doble);
      if (!caso.doble) Aceptar(u);
    });
    // DoModal does not return until the script closes the screen, so the script has to be started
    // before it. Finish is asserted before the captured values are compared, because a script that
    // broke off would leave them unfilled.
    EXPECT_EQ(pantalla.DoModal(), caso.fin);
    ASSERT_TRUE(user.Finish());
    // The second set-up of E1 lacks its correction: that line is no record, so E1's
    // readings run on to E2. Heights in metres; corrections in gons, three decimals.
    ASSERT_EQ(filas.size(), 3u);
    // The numbered points of E1 are 5, 7 and 12, shown as the range 5-12, and the correction
    // 12.3456 is rounded to 12.346. E2 has a single number, so both ends of its range are 20.
    EXPECT_EQ(filas[0], "E1|1.550|5-12|12.346");
    EXPECT_EQ(filas[1], "E2|1.480|20-20|200.000");
    EXPECT_FALSE(botones);
    EXPECT_EQ(pantalla.NombreEstacionElegida(), caso.elegida);
  }
  // Choosing a station is read-only: after all three cases the book is still the fixture.
  EXPECT_EQ(ReadDeviceFile(kLibro), LibroFixture("dos_estaciones.lea"));
}

// The screen works in sexagesimal degrees while the book stays in gons, so this test covers the
// conversion both ways as well as the choice of the record to rewrite.
TEST_F(ListadoTest, EditingAFacePairRewritesOnlyTheChangedFace) {
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  CDlgListado pantalla;
  pantalla.EstablecerFichero(LISTADO_REFERENCIAS, kLibro);
  pantalla.ActivarBotonesLecturas();
  ScriptedUser user;
  std::vector<std::string> filas;
  std::string inversa;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_LISTADO);
    filas = Filas(u, 7);
    const int fila = FilaQueEmpieza(filas, "E1|B3+");
    ASSERT_GE(fila, 0);
    TocarFila(u, fila);
    u.Tap(u.Control(IDC_EDITAR_LECTURA));
    u.WaitForTemplate(IDD_LECTURA_ESTACION);
    inversa = u.Text(IDC_HZ_INVERSO);
    Escribir(u, IDC_HZ_INVERSO, "0.0006");  // 0 deg 0' 06" = 0.00185185 gons
    Aceptar(u);
    // The OK that follows is meant for the list, so the script waits until the editor has gone and
    // the list is in front again.
    EsperarVuelta(u, ventana);
    u.Settle();
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // Every observation that is not a second face, the pairs marked; the second faces of
  // B2 and of B3 (across 0/400) are not rows of their own. 100.2 gons = 90 deg 10 min 48 s.
  EXPECT_EQ(filas.size(), 6u);
  // The row carries the values of the first face, not a mean: the distance is 80.000 although the
  // second face measured 80.004.
  EXPECT_GE(FilaQueEmpieza(filas, "E1|B2+|90.0000|90.1048|80.000|1.800"), 0);
  // A reading that comes before any station line is still listed, with an empty station cell.
  EXPECT_GE(FilaQueEmpieza(filas, "|B0|9.0000|90.0000|0.000|1.500|antes de estacionar"), 0);
  // The same row without the plus sign would mean that the two faces of B3 had not been recognised
  // as a pair.
  EXPECT_EQ(FilaQueEmpieza(filas, "E1|B3|"), -1);
  // The 1.62 seconds appear as 1, so the display drops the fraction instead of rounding it.
  EXPECT_EQ(inversa, "0.0001");  // 0.0005 gons = 1.62", whole seconds
  // The first face must keep its 199.9995 gons. In whole seconds that is 179 deg 59' 58", which
  // converts back to 199.9994, so writing an untouched field back from its text would alter the
  // record. The edited 0.00185185 is stored with four decimals as 0.0019.
  EXPECT_EQ(ReadDeviceFile(kLibro),
            LibroCon({{"E B3 0.0005 300.0000 60.002 1.600", "E B3 0.0019 300.0000 60.002 1.600"}}));
}

// After a row is deleted, row numbers and records no longer agree. Point 12 moves from row 3 to
// row 2, where point 7 stood before, and the edit must still reach the record of point 12.
TEST_F(ListadoTest, AnEditAfterADeletionReachesTheRecordItWasMadeOn) {
  CDlgListado pantalla;
  pantalla.EstablecerLecturasEstacion(LISTADO_LECTURAS_ESTACION, kLibro, "E1");
  pantalla.ActivarBotonesLecturas();
  ScriptedUser user;
  std::vector<std::string> antes, despues;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_LISTADO);
    antes = Filas(u, 2);
    TocarFila(u, FilaQueEmpieza(antes, "E1|5"));
    u.Tap(u.Control(IDC_BORRAR_LECTURA));
    u.Settle();
    despues = Filas(u, 2);
    // The row is looked up again in the shortened list; its index from before the deletion would
    // be one too high.
    TocarFila(u, FilaQueEmpieza(despues, "E1|12"));
    u.Tap(u.Control(IDC_EDITAR_LECTURA));
    u.WaitForTemplate(IDD_LECTURA_PUNTO);
    Escribir(u, IDC_DISTANCIA, "25.5");
    Aceptar(u);
    EsperarVuelta(u, ventana);
    // OK is tapped only once the list shows the new distance, so the save cannot run ahead of the
    // edit.
    u.WaitFor([&] { return FilaQueEmpieza(Filas(u, 5), "E1|12|60.0000|98.5000|25.500") >= 0; },
              "the reading edited");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The station's point readings by number, the lower-case set-up of the same station too.
  EXPECT_EQ(antes, (std::vector<std::string>{"e1|REP7", "E1|5", "E1|7", "E1|12"}));
  EXPECT_EQ(despues, (std::vector<std::string>{"e1|REP7", "E1|7", "E1|12"}));
  EXPECT_EQ(ReadDeviceFile(kLibro),
            LibroCon({{"P 5 50.0000 98.0000 20.000 1.800 MURO I", ""},
                      {"P 12 60.0000 98.5000 25.000 1.800 MURO",
                       "P 12 60.0000 98.5000 25.500 1.800 MURO"}}));
}

TEST_F(ListadoTest, DeletingASetUpTakesAllItsReadingsAfterSayingHowMany) {
  CDlgListado pantalla;
  pantalla.EstablecerFichero(LISTADO_ESTACIONES, kLibro);
  pantalla.ActivarBotonesLecturas();
  ScriptedUser user;
  std::string pregunta;
  std::vector<std::string> filas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    TocarFila(u, 0);
    u.Tap(u.Control(IDC_BORRAR_LECTURA));
    // AnswerBox returns the text of the box it answers, so the question can be checked after the
    // screen has closed.
    pregunta = u.AnswerBox(IDYES);
    u.Settle();
    filas = Filas(u, 1);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The eight are five E lines (B1, two of B2, two of B3) and three points, among them the one
  // written with a lower-case p.
  EXPECT_NE(pregunta.find("E1 y sus 8 lecturas"), std::string::npos) << pregunta;
  // The set-up e1 stays although its name differs from E1 only in case: the deletion follows the
  // chosen set-up and not the station name.
  EXPECT_EQ(filas, (std::vector<std::string>{"E2", "e1"}));
  // The set-up's records go; the lines that are no record (the comment, the rejected
  // lines, the station line without a correction) stay where they were.
  EXPECT_EQ(ReadDeviceFile(kLibro), LibroCon({{"S E1 1.550 12.3456", ""},
                                              {"E B1 399.9990 99.5000 120.000 1.800 VISUAL", ""},
                                              {"E B2 100.0000 100.2000 80.000 1.800", ""},
                                              {"E B2 300.0020 299.8000 80.004 1.800", ""},
                                              {"P 5 50.0000 98.0000 20.000 1.800 MURO I", ""},
                                              {"P 12 60.0000 98.5000 25.000 1.800 MURO", ""},
                                              {"p 7 70.0000 99.0000 30.000 1.800 MURO F", ""},
                                              {"E B3 199.9995 100.0000 60.000 1.600", ""},
                                              {"E B3 0.0005 300.0000 60.002 1.600", ""}}));
}

// The first round has a pending deletion that Cancel must drop; the second has nothing pending, so
// OK must leave the file as it is.
TEST_F(ListadoTest, CancelOrAnOkWithoutChangesLeavesTheFieldBookByteForByte) {
  for (bool cancelar : {true, false}) {
    SCOPED_TRACE(cancelar ? "a deletion, then Cancel" : "OK without a change");
    CDlgListado pantalla;
    pantalla.EstablecerFichero(LISTADO_LECTURAS_ESTACION, kLibro);
    pantalla.ActivarBotonesLecturas();
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LISTADO);
      if (cancelar) {
        TocarFila(u, 1);
        // A single reading goes without a question, unlike a whole set-up, so the script has no
        // box to answer here.
        u.Tap(u.Control(IDC_BORRAR_LECTURA));
        u.Settle();
        Cancelar(u);
      } else {
        Aceptar(u);
      }
    });
    EXPECT_EQ(pantalla.DoModal(), cancelar ? IDCANCEL : IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(ReadDeviceFile(kLibro), LibroFixture("dos_estaciones.lea"));
  }
}

TEST_F(ListadoTest, AFailedWriteIsReportedAndTheScreenKeepsTheChanges) {
  CDlgListado pantalla;
  pantalla.EstablecerFichero(LISTADO_LECTURAS_ESTACION, kLibro);
  pantalla.ActivarBotonesLecturas();
  ScriptedUser user;
  std::string caja, otroLibro;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    TocarFila(u, FilaQueEmpieza(Filas(u, 2), "E1|5"));
    u.Tap(u.Control(IDC_BORRAR_LECTURA));
    u.Settle();
    {
      // The fault lasts only for this block. The first OK meets it and shows the box; the second
      // one comes after it has ended.
      testsupport::FaultyFiles fallos;
      fallos.FailRenames();
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
    }
    // The deletion is not repeated by the script. This OK can write it only because the screen
    // kept it through the failed attempt.
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(caja.find("No se puede escribir en el fichero de lecturas"), std::string::npos);
  EXPECT_EQ(ReadDeviceFile(kLibro), LibroCon({{"P 5 50.0000 98.0000 20.000 1.800 MURO I", ""}}));
}

TEST_F(ListadoTest, AFieldBookChangedOrUnreadableIsNeverOverwritten) {
  CDlgListado pantalla;
  pantalla.EstablecerFichero(LISTADO_LECTURAS_ESTACION, kLibro);
  pantalla.ActivarBotonesLecturas();
  ScriptedUser user;
  std::string caja;
  const std::string otro = "S E9 1.500 0.0000\nP 1 1.0000 100.0000 5.000 1.500 X\n";
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    TocarFila(u, 1);
    u.Tap(u.Control(IDC_BORRAR_LECTURA));
    u.Settle();
    // The list was loaded from the old book and holds a deletion for it. Writing now would destroy
    // the new contents, so OK has to refuse and leave the screen open until Cancel.
    WriteDeviceFile(kLibro, otro);  // another program replaced the book meanwhile
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(caja.find("No se puede escribir"), std::string::npos);
  EXPECT_EQ(ReadDeviceFile(kLibro), otro);

  // A book that is not there: nothing listed, and OK writes no file.
  CDlgListado vacia;
  vacia.EstablecerFichero(LISTADO_REFERENCIAS, "\\obra\\no.lea");
  ScriptedUser otroUsuario;
  // Starts at -1 so that a result of 0 proves that the script counted the rows of an empty list.
  int filas = -1;
  otroUsuario.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    filas = static_cast<int>(Filas(u, 1).size());
    Aceptar(u);
  });
  EXPECT_EQ(vacia.DoModal(), IDOK);
  ASSERT_TRUE(otroUsuario.Finish());
  EXPECT_EQ(filas, 0);
  EXPECT_FALSE(platform::FileExists("\\obra\\no.lea"));
}

TEST_F(ListadoTest, ComputedPointsAreStoredIntoTheProjectsPointsFile) {
  CVectorBloques<RegPunto> puntos;
  // Value initialisation leaves the code of both points empty, which is why their stored lines end
  // in two spaces.
  RegPunto p{};
  std::strcpy(p.nombre, "5");
  p.x = 100.25, p.y = 200.5, p.z = 10.125;
  puntos.Anadir(p);
  std::strcpy(p.nombre, "30");
  p.x = 101, p.y = 201, p.z = 11;
  puntos.Anadir(p);
  // Without a points file in the project the store button does nothing.
  CrearProyectoActual({});
  {
    CDlgListado pantalla;
    pantalla.EstablecerLista(LISTADO_LISTA_PUNTOS, puntos);
    pantalla.ActivarBotonResultado();
    ScriptedUser user;
    std::string boton;
    std::vector<std::string> filas;
    bool abierta = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_LISTADO);
      filas = Filas(u, 4);
      boton = u.Text(IDC_EDITAR);
      u.Tap(u.Control(IDC_EDITAR));
      u.Settle();
      // The list must still be the innermost modal window after the tap, so the button has neither
      // closed it nor opened a box over it.
      u.OnUi([&] { abierta = platform::ui::InnermostModalWindow() == ventana; });
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    // The edit button takes its caption and its task from the mode: "Grabar" here, and "Calcular"
    // in the list of stations with a base.
    EXPECT_EQ(boton, "Grabar");
    EXPECT_EQ(filas, (std::vector<std::string>{"5|100.250|200.500|10.125", "30|101.000|201.000|11.000"}));
    EXPECT_TRUE(abierta);
  }
  CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}});
  const std::string antes = "* puntos\n5 1.000 2.000 3.000 X\n6 4.000 5.000 6.000 Y\n";
  WriteDeviceFile("\\obra\\obra.pun", antes);
  // A store that fails shows its box, no count, and the screen stays; then one that works.
  CDlgListado pantalla;
  pantalla.EstablecerLista(LISTADO_LISTA_PUNTOS, puntos);
  pantalla.ActivarBotonResultado();
  ScriptedUser user;
  std::string fallo, cuenta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    {
      // The failing renames end with this block, so the second tap on the same button can store
      // the points.
      testsupport::FaultyFiles fallos;
      fallos.FailRenames();
      u.Tap(u.Control(IDC_EDITAR));
      fallo = u.AnswerBox(IDOK);
      u.Settle();
    }
    u.Tap(u.Control(IDC_EDITAR));
    cuenta = u.AnswerBox(IDOK);
  });
  // The script never taps OK: a successful store closes the screen by itself once the count box is
  // answered.
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(fallo.find("puntos grabados"), std::string::npos) << fallo;
  // Both kinds of store count: point 5 replaces its old line in place, losing the code X, and
  // point 30 is appended. The comment and point 6 are left alone.
  EXPECT_EQ(cuenta, "2 puntos grabados");
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.pun"),
            "* puntos\n5 100.250 200.500 10.125  \n6 4.000 5.000 6.000 Y\n30 101.000 201.000 11.000  \n");
}

// The stations of the book are E1, E2 and e1, and the bases are B1 and E2, so E2 is the only name
// found in both and the only row offered.
TEST_F(ListadoTest, OnlyStationsThatAreBasesAreOfferedAndTheirBasesReturned) {
  CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}, {COMPONENTE_LECTURAS, "obra.lea"}});
  WriteDeviceFile("\\obra\\obra.bse",
                  "B1 10.000 20.000 1.000 1.00000000 uno\nE2 30.000 40.000 2.000 1.00000000 dos\n");
  for (bool todas : {false, true}) {
    SCOPED_TRACE(todas ? "the compute button" : "OK without a tap");
    CDlgListado pantalla;
    pantalla.EstablecerFichero(LISTADO_ESTACIONES_CON_BASE, kLibro);
    ScriptedUser user;
    std::vector<std::string> filas;
    std::string boton;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LISTADO);
      filas = Filas(u, 1);
      boton = u.Text(IDC_EDITAR);
      if (todas) {
        u.Tap(u.Control(IDC_EDITAR));
      } else {
        Aceptar(u);
      }
    });
    EXPECT_EQ(pantalla.DoModal(), todas ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(filas, std::vector<std::string>{"E2"});
    EXPECT_EQ(boton, "Calcular");
    // The compute button needs no chosen row and returns the bases of the stations listed, one
    // here. OK without a tap ends as a cancel and returns none.
    ASSERT_EQ(pantalla.BasesEstacionesElegidas().ObtenerNumElementos(), todas ? 1 : 0);
    if (todas) {
      EXPECT_STREQ(pantalla.BasesEstacionesElegidas().ConsultarElementoExistente(0)->nombre, "E2");
    }
  }
}

TEST_F(ListadoTest, PointsAndBasesAreWrittenOnlyAfterAChangeAndOk) {
  const std::string puntos = "* cabecera\n1 1.000 2.000 3.000 A\n2 4.000 5.000 6.000 B\n";
  WriteDeviceFile("\\obra\\obra.pun", puntos);
  // The file is written once before the loop, so Cancel must go first: it leaves both points in
  // place for the round that really deletes one.
  for (bool cancelar : {true, false}) {
    CDlgListado pantalla;
    pantalla.EstablecerFichero(LISTADO_PUNTOS, "\\obra\\obra.pun");
    ScriptedUser user;
    std::string pregunta;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LISTADO);
      TocarFila(u, 0);
      u.Tap(u.Control(IDC_BORRAR));
      // A point is deleted only after a question, which comes before OK or Cancel decides about
      // the file.
      pregunta = u.AnswerBox(IDYES);
      u.Settle();
      if (cancelar) {
        Cancelar(u);
      } else {
        Aceptar(u);
      }
    });
    EXPECT_EQ(pantalla.DoModal(), cancelar ? IDCANCEL : IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pregunta, "¿Borrar el punto?");
    // Only the point deleted goes: the comment and the other point stay as they were.
    EXPECT_EQ(ReadDeviceFile("\\obra\\obra.pun"),
              cancelar ? puntos : std::string("* cabecera\n2 4.000 5.000 6.000 B\n"));
  }
  // Kind 14: OK without a chosen base keeps the screen open with its error.
  WriteDeviceFile("\\obra\\obra.bse", "B1 10.000 20.000 1.000 1.00000000 uno\n");
  CDlgListado bases;
  bases.EstablecerFichero(LISTADO_ELEGIR_BASE, "\\obra\\obra.bse");
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    TocarFila(u, 0);
    Aceptar(u);
  });
  EXPECT_EQ(bases.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, "No hay ninguna base seleccionada");
  // The value 1 is not a row index: here row 0 was tapped, and the double tap on row 1 of a points
  // list gives 1 as well.
  EXPECT_EQ(bases.Elegido(), 1);
  EXPECT_STREQ(bases.BaseElegida().nombre, "B1");
}

TEST_F(ListadoTest, ABaseIsEditedInThePointEditorAndAPointChosenByADoubleTap) {
  WriteDeviceFile("\\obra\\obra.bse", "B1 10.000 20.000 1.000 1.00000000 uno\n");
  CDlgListado bases;
  bases.EstablecerFichero(LISTADO_BASES, "\\obra\\obra.bse");
  ScriptedUser user;
  std::string escala;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_LISTADO);
    TocarFila(u, 0);
    u.Tap(u.Control(IDC_EDITAR));
    u.WaitForTemplate(IDD_EDICION_PUNTO);
    escala = u.Text(IDC_ESCALA);
    Poner(u, IDC_Z, "2.5");
    Poner(u, IDC_ESCALA, "1.0002");
    Aceptar(u);
    EsperarVuelta(u, ventana);
    // The edit is taken once the list shows it.
    u.WaitFor(
        [&] {
          const auto filas = Filas(u, 4);
          return !filas.empty() && filas[0] == "B1|10.000|20.000|2.500";
        },
        "the base edited");
    Aceptar(u);
  });
  EXPECT_EQ(bases.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The editor shows the scale with seven decimals while the file keeps eight, so 1.0002 is
  // written as 1.00020000.
  EXPECT_EQ(escala, "1.0000000");
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.bse"), "B1 10.000 20.000 2.500 1.00020000 uno\n");

  WriteDeviceFile("\\obra\\obra.pun", "1 1.000 2.000 3.000 A\n2 4.000 5.000 6.000 B\n");
  CDlgListado puntos;
  puntos.EstablecerFichero(LISTADO_PUNTOS, "\\obra\\obra.pun");
  puntos.ActivarSeleccion();
  ScriptedUser otro;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    // With selection switched on, the double tap both chooses and closes, so no OK follows. Row 1
    // is the second line of the file, point 2.
    TocarFila(u, 1, true);
  });
  EXPECT_EQ(puntos.DoModal(), IDOK);
  ASSERT_TRUE(otro.Finish());
  EXPECT_EQ(puntos.Elegido(), 1);
  EXPECT_STREQ(puntos.PuntoElegido().nombre, "2");
  EXPECT_STREQ(puntos.PuntoElegido().codigo, "B");
}

}  // namespace
