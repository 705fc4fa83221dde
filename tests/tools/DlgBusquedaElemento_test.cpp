// The element search on small record files of every kind: the lines it lists, the record a
// search finds, the texts the checker refuses, nothing found, OK without a choice, Cancel, and
// a field-book record that cannot be read (the lines after it still open their own record).
#include "tools/DlgBusquedaElemento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/BusquedaElemento.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/SelectoresTablas.h"

namespace {

using namespace pruebas_herramientas;

// The one path the tests of this file write their records to. Each test, or each case of a loop,
// overwrites it before opening the screen, so no records carry over.
constexpr const char* kFichero = "\\obra\\registros.txt";

// Copies the list box's lines in their order, so a position in the result is also the row
// ElegirLinea takes. LB_GETTEXT is not told the size of the buffer: a line must fit in 300 bytes
// with its terminating null.
std::vector<std::string> Lineas(ScriptedUser& u) {
  std::vector<std::string> lineas;
  HWND lista = u.Control(IDC_BE_LISTA);
  u.OnUi([&] {
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char texto[300] = "";
      SendMessage(lista, LB_GETTEXT, i, reinterpret_cast<LPARAM>(texto));
      lineas.push_back(texto);
    }
  });
  return lineas;
}

// A line of the list chosen as the list tells it.
void ElegirLinea(ScriptedUser& u, int linea, int codigo) {
  HWND ventana = u.ActiveWindow();
  HWND lista = u.Control(IDC_BE_LISTA);
  u.OnUi([&] {
    // LB_SETCURSEL moves the selection without notifying the parent window, so the WM_COMMAND a
    // real tap would cause is sent by hand. The code tells the two gestures apart: LBN_SELCHANGE
    // only selects, LBN_DBLCLK chooses and closes the screen.
    SendMessage(lista, LB_SETCURSEL, linea, 0);
    SendMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_BE_LISTA, codigo), reinterpret_cast<LPARAM>(lista));
  });
}

class BusquedaElementoTest : public PantallaTest {};

TEST_F(BusquedaElementoTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_BUSQUEDA_ELEMENTO, {IDC_BE_LISTA, IDC_BE_ETIQUETA, IDC_BE_TEXTO, IDC_BE_BUSCAR}));
}

TEST_F(BusquedaElementoTest, EachKindListsItsRecordsAndFindsTheOneSearched) {
  struct Caso {
    int tipo;
    std::string fichero;
    std::vector<std::string> lineas;
    const char* busqueda;
    int elegido;
  } casos[] = {
      {TIPO_FICHERO_BASES, Fixture("obra.bse"), {"B1", "b2", "E1"}, "e1", 2},
      // 180 lies between 100 and 257.080: the nearer record.
      {TIPO_FICHERO_EJE, Fixture("obra.eje"), {"0.000", "100.000", "257.080", "357.080"}, "180", 2},
      {TIPO_FICHERO_RASANTE, Fixture("obra.ras"), {"0.000", "200.000", "500.000", "900.000"}, "380", 2},
      {TIPO_FICHERO_PUNTOS, "1 0 0 0 EJE\n117 1 1 1 BORDE\n12 2 2 2 POZO\n", {"1", "117", "12"}, "12", 2},
      {TIPO_FICHERO_LECTURAS, Fixture("obra.lea"),
       {"Pos. - E1", "Est. - B1", "Punto - 20", "Punto - 21", "Pos. - B1", "Punto - 22"}, "B1", 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    WriteDeviceFile(kFichero, caso.fichero);
    CDlgBusquedaElemento busqueda;
    // The file and the kind are set before DoModal, as the list is already filled when the script
    // first reads it.
    busqueda.FijarFichero(kFichero);
    busqueda.FijarTipo(caso.tipo);
    std::vector<std::string> lineas;
    // Starts as true so that the check for a hidden label passes only if the script really read
    // it.
    bool etiqueta = true;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
      u.Settle();
      lineas = Lineas(u);
      etiqueta = Visible(u, IDC_BE_ETIQUETA);
      Escribir(u, IDC_BE_TEXTO, caso.busqueda);
      u.TapControl(IDC_BE_BUSCAR);
    });
    // Nothing is tapped after the search button: a search that finds its record closes the screen
    // with this code.
    EXPECT_EQ(busqueda.DoModal(), BUSQUEDA_ELEGIDA);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(busqueda.Titulo(), ObtenerMensaje(0, 1, 38));
    EXPECT_EQ(lineas, caso.lineas);
    EXPECT_FALSE(etiqueta);
    EXPECT_EQ(busqueda.Elegido(), caso.elegido);
  }
}

TEST_F(BusquedaElementoTest, TheOlderKindsListTwoTextsAndTheProfileIsNeverSearched) {
  // Cross-section vertices of a set: chainage and offset; a search by chainage.
  CConjuntoTransversales conjunto;
  WriteDeviceFile(kFichero, "100 -3 10.1 B\n100 0 10.3 EJE\n120 0 10.6 EJE\n");
  // This kind also needs the set of cross sections, read beforehand from the same file. Three
  // vertices read means that each line of the file has its own record.
  ASSERT_EQ(conjunto.Leer(kFichero), 3);
  CDlgBusquedaElemento secciones;
  secciones.FijarFichero(kFichero);
  secciones.FijarTipo(TIPO_FICHERO_TRANSVERSALES);
  secciones.FijarConjunto(&conjunto);
  std::vector<std::string> lineas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
    u.Settle();
    lineas = Lineas(u);
    Escribir(u, IDC_BE_TEXTO, "120");
    u.TapControl(IDC_BE_BUSCAR);
  });
  EXPECT_EQ(secciones.DoModal(), BUSQUEDA_ELEGIDA);
  ASSERT_TRUE(user.Finish());
  // One line per vertex and not per section, so chainage 100 is listed twice; 120 is therefore
  // record 2, though it is only the second section.
  EXPECT_EQ(lineas, (std::vector<std::string>{"100.000 -3.000", "100.000 0.000", "120.000 0.000"}));
  EXPECT_EQ(secciones.Elegido(), 2);

  // The longitudinal profile: listed, and every search says nothing was found.
  WriteDeviceFile(kFichero, "0 100 A\n50 101.5 B\n");
  CDlgBusquedaElemento perfil;
  perfil.FijarFichero(kFichero);
  perfil.FijarTipo(TIPO_FICHERO_LONGITUDINAL);
  std::string caja;
  ScriptedUser otro;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
    u.Settle();
    lineas = Lineas(u);
    // 50 is the chainage of the second line listed, so the message that follows cannot be put down
    // to a value missing from the file.
    Escribir(u, IDC_BE_TEXTO, "50");
    u.TapControl(IDC_BE_BUSCAR);
    caja = u.AnswerBox(IDOK);
    Cancelar(u);
  });
  EXPECT_EQ(perfil.DoModal(), IDCANCEL);
  ASSERT_TRUE(otro.Finish());
  EXPECT_EQ(lineas, (std::vector<std::string>{"0.000 100.000", "50.000 101.500"}));
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 2));
}

// The first three texts are refused for their form: 12.5 for a point, a word for a chainage, and
// an empty name. The last two are well formed but match no record.
TEST_F(BusquedaElementoTest, RefusedOrFruitlessSearchesLeaveTheScreenOpen) {
  struct Caso {
    int tipo;
    std::string fichero;
    const char* busqueda;
    bool comprobador;  // the checker's warning rather than "not found"
  } casos[] = {
      {TIPO_FICHERO_PUNTOS, Fixture("obra.pun"), "12.5", true},
      {TIPO_FICHERO_EJE, Fixture("obra.eje"), "ciento", true},
      {TIPO_FICHERO_BASES, Fixture("obra.bse"), "", true},
      {TIPO_FICHERO_BASES, Fixture("obra.bse"), "B9", false},
      {TIPO_FICHERO_PUNTOS, Fixture("obra.pun"), "999", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.busqueda);
    WriteDeviceFile(kFichero, caso.fichero);
    CDlgBusquedaElemento busqueda;
    busqueda.FijarFichero(kFichero);
    busqueda.FijarTipo(caso.tipo);
    std::string caja;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
      u.Settle();
      Escribir(u, IDC_BE_TEXTO, caso.busqueda);
      u.TapControl(IDC_BE_BUSCAR);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      // Read once the box is gone and before Cancel, while the screen can still show where it put
      // the focus.
      foco = Foco(u);
      Cancelar(u);
    });
    EXPECT_EQ(busqueda.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    if (caso.comprobador) {
      // The checker's wording is left open; it only has to differ from the "not found" message,
      // and the focus has to be back on the text to correct.
      EXPECT_NE(caja, ObtenerMensaje(0, 3, 2));
      EXPECT_EQ(foco, IDC_BE_TEXTO);
    } else {
      EXPECT_EQ(caja, ObtenerMensaje(0, 3, 2));
    }
    // -1 stands for no record chosen, so a failed search must not leave a position behind.
    EXPECT_EQ(busqueda.Elegido(), -1);
  }
}

TEST_F(BusquedaElementoTest, OkNeedsAChoiceAndAFieldBookLineIsNoName) {
  WriteDeviceFile(kFichero, Fixture("obra.lea"));
  CDlgBusquedaElemento busqueda;
  busqueda.FijarFichero(kFichero);
  busqueda.FijarTipo(TIPO_FICHERO_LECTURAS);
  bool abierta = false;
  std::string texto, caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
    u.Settle();
    Aceptar(u);
    u.Settle();
    // OK with nothing chosen must leave this same window as the innermost modal one; comparing
    // handles also rules out a box opened on top of it.
    abierta = platform::ui::InnermostModalWindow() == ventana;
    // Row 2 is "Punto - 20". Selecting it copies the whole line into the text box, where the next
    // step searches for it.
    ElegirLinea(u, 2, LBN_SELCHANGE);
    u.Settle();
    texto = u.Text(IDC_BE_TEXTO);
    u.TapControl(IDC_BE_BUSCAR);
    // The search compares record names, and that record is named "20", not "Punto - 20", so the
    // copied line finds nothing.
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // The line chosen before the search still stands: OK takes it.
    Aceptar(u);
  });
  EXPECT_EQ(busqueda.DoModal(), BUSQUEDA_ELEGIDA);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(abierta) << "OK without a choice does nothing";
  EXPECT_EQ(texto, "Punto - 20");
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 2));
  EXPECT_EQ(busqueda.Elegido(), 2);
}

TEST_F(BusquedaElementoTest, AFieldBookRecordThatCannotBeReadShiftsNoOtherLine) {
  // The third record line is no reading: it has no line, and each line after it opens the
  // record the editors read under that number.
  WriteDeviceFile(kFichero,
                  "S E1 1.500 0.0000\nE B1 0.0000 100.0000 141.421 1.500\n"
                  "P 20 cincuenta 100.0000 20.000 1.500 MURO\n"
                  "P 21 150.0000 99.0000 30.000 1.500 MURO\nP 22 10.0000 100.0000 5.000 1.500 POZO\n");
  std::vector<std::string> lineas;
  ScriptedUser user;
  CDlgBusquedaElemento busqueda;
  busqueda.FijarFichero(kFichero);
  busqueda.FijarTipo(TIPO_FICHERO_LECTURAS);
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
    u.Settle();
    lineas = Lineas(u);
    // The row is looked up by its text because it depends on how many records before it were left
    // out of the list.
    const auto pos = std::find(lineas.begin(), lineas.end(), "Punto - 22");
    // Without this exit a missing line would give a row one past the end of the list, and the
    // script would go on with a selection that does not exist.
    if (pos == lineas.end()) return u.Fail("no line for point 22");
    ElegirLinea(u, static_cast<int>(pos - lineas.begin()), LBN_DBLCLK);
  });
  EXPECT_EQ(busqueda.DoModal(), BUSQUEDA_ELEGIDA);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), std::string("Punto - 20")), 0);
  RegLectura lectura{};
  // Elegido is checked by reading that record back and not against a fixed number. With point 20
  // left out, the row of point 22 and its number in the file need not agree, and only the latter
  // opens the right record.
  ASSERT_EQ(LeerRegistro(kFichero, TIPO_FICHERO_LECTURAS, &lectura, busqueda.Elegido()), 1);
  EXPECT_STREQ(lectura.nombre, "22");
}

TEST_F(BusquedaElementoTest, TheEditorsEntryGivesTheEndCodeAndTheRecord) {
  WriteDeviceFile(kFichero, Fixture("obra.eje"));
  struct Caso {
    bool elegir;
    int fin, elegido;
  } casos[] = {{true, BUSQUEDA_ELEGIDA, 3}, {false, IDCANCEL, -1}};
  for (const Caso& caso : casos) {
    // 99 is neither expected result, so the cancelled case passes only if the call itself writes
    // -1.
    int elegido = 99;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
      u.Settle();
      if (caso.elegir) {
        // Row 3 is the last of the four chainages of the alignment, and the double click chooses
        // it with no need for OK.
        ElegirLinea(u, 3, LBN_DBLCLK);
      } else {
        Cancelar(u);
      }
    });
    EXPECT_EQ(EjecutarBusquedaElemento(kFichero, TIPO_FICHERO_EJE, &elegido), caso.fin);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(elegido, caso.elegido);
  }
}

TEST_F(BusquedaElementoTest, TheRecordChooserOfTheEditorsIsThisScreen) {
  WriteDeviceFile(kFichero, Fixture("obra.bse"));
  // Makes this screen the one ElegirRegistro opens. The setting is global, so the test clears it
  // at the end and later tests do not inherit it.
  InstalarBusquedaElemento();
  int registro = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
    u.Settle();
    ElegirLinea(u, 1, LBN_DBLCLK);
  });
  // Returns 1 for a choice made, while the record comes back through the pointer: row 1, the base
  // b2.
  EXPECT_EQ(ElegirRegistro(nullptr, kFichero, TIPO_FICHERO_BASES, &registro), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(registro, 1);
  FijarSelectorRegistro(nullptr);
}

}  // namespace
