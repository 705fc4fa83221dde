// The cross-section editor on tests/fixtures/legacy/screens/obra.tra (three vertices at 100,
// one at 200): the set edited in memory and written only by OK, in one replacement; the
// title-bar Cancel and "Cancelar" write nothing, also after the last vertex was deleted; a
// failed write keeps the editor open; keys of other vertices; new vertices.
#include "legacy/screens/DlgEdicionTransversales.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/BusquedaElemento.h"
#include "resources/dialogos/EdicionTransversales.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

// Device path of the vertex file. Unlike the other two editors, this one leaves it alone until OK,
// so a test can read it while the dialog is open and must find the old contents.
constexpr const char* kTransversales = "\\obra\\obra.tra";

class EdicionTransversalesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile(kTransversales, FixtureAntigua("obra.tra"));
  }
  // To be called before DoModal. With no record chosen (-1) and mode 2 this editor opens on the
  // first vertex, chainage 100 and offset -5.
  static void Preparar(CDlgEdicionTransversales& editor, int modo) {
    editor.FijarFichero(kTransversales);
    editor.FijarModo(modo);
    editor.FijarRegistroActual(-1);
  }
  // Joins the four fields with single blanks so that one comparison covers the vertex shown. The
  // blank form gives " 0.000 0.000 ": chainage and code empty, offset and elevation zero.
  static std::string Campos(ScriptedUser& u) {
    return u.Text(IDC_PK) + " " + u.Text(IDC_DESPLAZAMIENTO) + " " + u.Text(IDC_COTA) + " " +
           u.Text(IDC_CODIGO);
  }
};

TEST_F(EdicionTransversalesTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_TRANSVERSALES,
      {IDC_PRIMERO, IDC_ANTERIOR, IDC_SIGUIENTE, IDC_ULTIMO, IDC_BORRAR, IDC_NUEVO,
       IDC_BUSCAR_REGISTRO, IDC_CANCELAR, IDC_ETIQUETA_PK, IDC_PK, IDC_ETIQUETA_DESPLAZAMIENTO,
       IDC_DESPLAZAMIENTO, IDC_ETIQUETA_COTA, IDC_COTA, IDC_ETIQUETA_CODIGO, IDC_CODIGO}));
}

// The same edits are made three times and only the way out differs, so a difference in the file
// can come from nothing but OK or the two cancels.
TEST_F(EdicionTransversalesTest, OkWritesTheEditedSetAndBothCancelsWriteNothing) {
  enum Salida { OK, CANCELAR_TITULO, CANCELAR_BOTON };
  struct Caso {
    Salida salida;
    int resultado;
  } casos[] = {{OK, IDOK}, {CANCELAR_TITULO, IDCANCEL}, {CANCELAR_BOTON, IDCANCEL}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.salida);
    WriteDeviceFile(kTransversales, FixtureAntigua("obra.tra"));
    CDlgEdicionTransversales editor;
    Preparar(editor, 2);
    std::string abierto, tercero;
    bool anterior = true, siguiente = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
      abierto = Campos(u);
      anterior = Visible(u, IDC_ANTERIOR);
      siguiente = Visible(u, IDC_SIGUIENTE);
      Poner(u, IDC_CODIGO, "pie");  // only the case: no change
      Pulsar(u, IDC_SIGUIENTE);
      Pulsar(u, IDC_SIGUIENTE);
      Poner(u, IDC_COTA, "97.5");
      // Moving on stores the new elevation in the set in memory, and moving back reads it from
      // there. The typed 97.5 returns as 97.500, which shows that it was stored and formatted, not
      // just left in the field.
      Pulsar(u, IDC_SIGUIENTE);
      Pulsar(u, IDC_ANTERIOR);
      tercero = Campos(u);
      if (caso.salida == OK) Aceptar(u);
      if (caso.salida == CANCELAR_TITULO) Cancelar(u);
      if (caso.salida == CANCELAR_BOTON) Pulsar(u, IDC_CANCELAR);
    });
    EXPECT_EQ(editor.DoModal(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(abierto, "100.000 -5.000 98.000 PIE");
    EXPECT_FALSE(anterior);
    EXPECT_TRUE(siguiente);
    EXPECT_EQ(tercero, "100.000 5.000 97.500 BORDE");
    // Only the changed vertex's line is written again, its edited elevation as the file's
    // format writes it ("%.3lf"), the rest of the line as it was; every other line keeps
    // its bytes.
    const std::string escrito =
        "100.000   -5.000   98.000 PIE\n100.000    0.000  100.000 EJE\n"
        "100.000    5.000   97.500 BORDE\n200.000    0.000  101.000 EJE\n";
    EXPECT_EQ(ReadDeviceFile(kTransversales),
              caso.salida == OK ? escrito : FixtureAntigua("obra.tra"));
  }
}

TEST_F(EdicionTransversalesTest, TheKeyOfAnotherVertexIsRefusedWithTheFocusOnTheChainage) {
  CDlgEdicionTransversales editor;
  Preparar(editor, 2);
  // The key is chainage plus offset. The vertex shown is at 100 and -5, and an offset of 0.00004
  // makes it equal, within the tolerance, to the one at 100 and 0. The focus goes to the chainage
  // although the offset was typed.
  const Rechazo rechazo =
      RechazarCampo(editor, IDD_EDICION_TRANSVERSALES, IDC_DESPLAZAMIENTO, "0.00004", IDC_SIGUIENTE);
  EXPECT_EQ(rechazo.caja, ObtenerMensaje(0, 3, 79));
  EXPECT_EQ(rechazo.foco, IDC_PK);

  CDlgEdicionTransversales codigo;
  Preparar(codigo, 2);
  // A question mark is not accepted in a code. The focus goes to the code itself here, unlike the
  // duplicate key above.
  const Rechazo prohibido =
      RechazarCampo(codigo, IDD_EDICION_TRANSVERSALES, IDC_CODIGO, "A?B", IDC_SIGUIENTE);
  EXPECT_FALSE(prohibido.caja.empty());
  EXPECT_EQ(prohibido.foco, IDC_CODIGO);
  EXPECT_EQ(ReadDeviceFile(kTransversales), FixtureAntigua("obra.tra"));
}

TEST_F(EdicionTransversalesTest, DeletingTheOnlyVertexEmptiesTheFileOnlyWhenOkWrites) {
  for (bool aceptar : {false, true}) {
    SCOPED_TRACE(aceptar);
    WriteDeviceFile(kTransversales, "50.000 1.000 2.000 X\n");
    CDlgEdicionTransversales editor;
    Preparar(editor, 2);
    std::string vacio, enDisco;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
      Pulsar(u, IDC_BORRAR);
      u.AnswerBox(IDYES);
      u.Settle();
      vacio = Campos(u);
      // Read with the editor still open and the vertex already gone from the set: the file must be
      // unchanged at this point, whichever way the dialog ends.
      enDisco = ReadDeviceFile(kTransversales);
      if (aceptar) {
        // With the set empty, the fields typed here become a new vertex when OK is pressed. Its
        // line is laid out afresh, each number right-aligned in eight columns, so 60.000 gets two
        // leading blanks.
        Poner(u, IDC_PK, "60");
        Poner(u, IDC_CODIGO, "NUEVO");
        Aceptar(u);
      } else {
        Cancelar(u);
      }
    });
    EXPECT_EQ(editor.DoModal(), aceptar ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(vacio, " 0.000 0.000 ");
    EXPECT_EQ(enDisco, "50.000 1.000 2.000 X\n");
    EXPECT_EQ(ReadDeviceFile(kTransversales),
              aceptar ? "  60.000    0.000    0.000 NUEVO\n" : "50.000 1.000 2.000 X\n");
  }
}

TEST_F(EdicionTransversalesTest, AFailedWriteKeepsTheEditorOpenAndTheFileWhole) {
  CDlgEdicionTransversales editor;
  Preparar(editor, 2);
  std::string caja;
  bool abierto = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
    Poner(u, IDC_COTA, "90");
    {
      // The first line takes 30 bytes, so a limit of 40 stops the write ten bytes into the second.
      testsupport::ScopedWriteLimit limite(40);
      HWND ventana = u.ActiveWindow();
      // SendMessage returns only when the command has been handled, which includes the error box.
      // Posting the call to the UI thread keeps the script free to answer that box.
      platform::ui::PostToUiThread([ventana] { SendMessage(ventana, WM_COMMAND, IDOK, 0); });
      caja = u.AnswerBox(IDOK);
    }
    u.Settle();
    // A modal window left after the box was answered is the editor itself. Had the failed OK
    // closed it, there would be none, and the user's edits would be gone.
    abierto = platform::ui::InnermostModalWindow() != nullptr;
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 81));
  EXPECT_TRUE(abierto);
  EXPECT_EQ(ReadDeviceFile(kTransversales), FixtureAntigua("obra.tra"));
}

TEST_F(EdicionTransversalesTest, NewVertexAddsWhatWasTypedAndLeavesTheVertexItWasTypedOver) {
  CDlgEdicionTransversales editor;
  Preparar(editor, 2);
  std::string vacio, caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
    Poner(u, IDC_DESPLAZAMIENTO, "-7");
    // The offset -7 was typed over PIE at -5. New stores it as a further vertex, with the
    // elevation and code still shown, instead of changing PIE; the file therefore ends with both.
    // The form is then blank for the next vertex.
    Pulsar(u, IDC_NUEVO);
    vacio = Campos(u);
    Poner(u, IDC_PK, "100");
    // Chainage 100 with offset 5 is already taken, so OK is refused and the typed values stay.
    // Changing the chainage to 150 is enough to make the key free.
    Poner(u, IDC_DESPLAZAMIENTO, "5");  // the key of BORDE
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    Poner(u, IDC_PK, "150");
    // This time OK closes the editor and writes the set in order of chainage and offset, so 150
    // goes before 200. The new vertex has no code, which leaves a blank at the end of its line.
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(vacio, " 0.000 0.000 ");
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 80));
  EXPECT_EQ(ReadDeviceFile(kTransversales),
            " 100.000   -7.000   98.000 PIE\n100.000   -5.000   98.000 PIE\n"
            "100.000    0.000  100.000 EJE\n100.000    5.000   98.100 BORDE\n"
            " 150.000    5.000    0.000 \n200.000    0.000  101.000 EJE\n");
}

TEST_F(EdicionTransversalesTest, AFileWithoutVerticesEndsTheEditorAsAbandoned) {
  // The null pointer stands for a missing file. The casts give both entries one type, without
  // which the list could not be deduced.
  for (const char* contenido : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    if (contenido) {
      WriteDeviceFile(kTransversales, contenido);
    } else {
      // SetUp has already written the file, so it has to be removed, by its native path because
      // the C library does not know the device path.
      std::remove(platform::NativePath(kTransversales).c_str());
    }
    CDlgEdicionTransversales editor;
    Preparar(editor, 2);
    // No scripted user is started: the editor has to give up by itself, with a result that differs
    // from both IDOK and IDCANCEL.
    EXPECT_EQ(editor.DoModal(), -2000);
  }
}

// Codes with blanks, comment lines and lines the reader cannot take (a header row, text
// where a number belongs) come back as they were, each in its place: OK writes only the
// edited vertex's line again.
TEST_F(EdicionTransversalesTest, CodesWithBlanksCommentsAndUnreadableLinesSurviveInTheirPlaces) {
  // A comment line starts with an asterisk, also after blanks. PK DESPL COTA has no numbers at all
  // and the last line has abc as its elevation; neither is a vertex, but both must keep their
  // place. The edited line also keeps its single blanks instead of being laid out in columns.
  struct Caso {
    const char* nombre;
    std::string original;
    std::string escrito;
  } casos[] = {
      {"comments",
       "* obra de prueba\n100.000 -5.000 98.000 PIE IZQ\n"
       "  * revisado\n100.000 0.000 100.000 EJE\n",
       "* obra de prueba\n100.000 -5.000 97.000 PIE IZQ\n"
       "  * revisado\n100.000 0.000 100.000 EJE\n"},
      {"unreadable lines",
       "100.000 -5.000 98.000 PIE IZQ\nPK DESPL COTA\n"
       "100.000 0.000 100.000 EJE\n100.000 5.000 abc BORDE\n",
       "100.000 -5.000 97.000 PIE IZQ\nPK DESPL COTA\n"
       "100.000 0.000 100.000 EJE\n100.000 5.000 abc BORDE\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kTransversales, caso.original);
    CDlgEdicionTransversales editor;
    Preparar(editor, 2);
    std::string abierto;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
      abierto = Campos(u);
      // The first vertex is shown even when a comment line precedes it in the file. The new
      // elevation is written as 97.000, and the code PIE IZQ must survive whole.
      Poner(u, IDC_COTA, "97");
      Aceptar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(abierto, "100.000 -5.000 98.000 PIE IZQ");
    EXPECT_EQ(ReadDeviceFile(kTransversales), caso.escrito);
  }
}

// After the last vertex is deleted OK saves the deletion: the file keeps its comments only.
TEST_F(EdicionTransversalesTest, OkSavesTheDeletionOfTheLastVertex) {
  WriteDeviceFile(kTransversales, "* eje 1\n50.000 1.000 2.000 X\n");
  CDlgEdicionTransversales editor;
  Preparar(editor, 2);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
    Pulsar(u, IDC_BORRAR);
    u.AnswerBox(IDYES);
    u.Settle();
    // The chainage field is empty now, yet OK must not refuse it as an incomplete vertex: nothing
    // was typed, so there is only the deletion to save.
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ReadDeviceFile(kTransversales), "* eje 1\n");
}

// The search lists the set being edited: after a vertex was added, the line chosen is the
// vertex shown.
TEST_F(EdicionTransversalesTest, TheSearchChoosesAVertexOfTheEditedSet) {
  CDlgEdicionTransversales editor;
  Preparar(editor, 2);
  std::vector<std::string> lineas;
  std::string elegido;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    // The handle is kept to recognise the editor when the search gives the focus back.
    HWND ventana = u.WaitForTemplate(IDD_EDICION_TRANSVERSALES);
    Pulsar(u, IDC_NUEVO);
    Poner(u, IDC_PK, "150");
    Poner(u, IDC_COTA, "99");
    Poner(u, IDC_CODIGO, "OBRA");
    // The new vertex has not been confirmed with OK. Opening the search adds it to the set first,
    // which is why 150.000 0.000 shows up in the list.
    PulsarSinEsperar(u, IDC_BUSCAR_REGISTRO);
    HWND busqueda = u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
    u.Settle();
    HWND lista = u.Control(IDC_BE_LISTA);
    // Stays at -1 if the line is not found. LB_SETCURSEL then clears the selection, and the check
    // of the chosen vertex fails.
    int linea = -1;
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        // LB_GETTEXT is not told the size of the buffer, so it has to be larger than the longest
        // line.
        char texto[300] = "";
        SendMessage(lista, LB_GETTEXT, i, reinterpret_cast<LPARAM>(texto));
        lineas.push_back(texto);
        if (std::string(texto) == "200.000 0.000") linea = i;
      }
      SendMessage(lista, LB_SETCURSEL, linea, 0);
      // Setting the selection by message notifies nobody, so the double click that makes the
      // choice is sent to the dialog by hand.
      SendMessage(busqueda, WM_COMMAND, MAKEWPARAM(IDC_BE_LISTA, LBN_DBLCLK),
                  reinterpret_cast<LPARAM>(lista));
    });
    // The fields can be read only once the search has closed and the editor is active again.
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the editor after the search");
    elegido = Campos(u);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // The vertices appear in key order, the added one between 100 and 200. The line chosen must
  // therefore lead to the vertex at its place in the edited set; counted in the file, which lacks
  // the new one, the same place would be past the end.
  EXPECT_EQ(lineas, (std::vector<std::string>{"100.000 -5.000", "100.000 0.000", "100.000 5.000",
                                              "150.000 0.000", "200.000 0.000"}));
  EXPECT_EQ(elegido, "200.000 0.000 101.000 EJE");
}

}  // namespace
