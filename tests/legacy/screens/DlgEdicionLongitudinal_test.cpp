// The longitudinal profile editor on tests/fixtures/legacy/screens/obra.lon (records at 0,
// 50 and 120): where it opens, what a move stores, the change detection at its bound, a
// chainage of another record, new records (a duplicate chainage kept in the new-record
// state, Cancel), deleting to empty, and a rewrite that fails midway.
#include "legacy/screens/DlgEdicionLongitudinal.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/EdicionLongitudinal.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

// Device path shared by the editor and the test's own reads and writes. SetUp puts the fixture
// there again for each test, so a test may overwrite or empty the file without touching the next
// one.
constexpr const char* kLongitudinal = "\\obra\\obra.lon";

class EdicionLongitudinalTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile(kLongitudinal, FixtureAntigua("obra.lon"));
  }
  // Has to run before DoModal. With no record chosen (-1), mode 2 opens on the last record; mode 1
  // is the new-record state, which Cancel closes at once.
  static void Preparar(CDlgEdicionLongitudinal& editor, int modo) {
    editor.FijarFichero(kLongitudinal);
    editor.FijarModo(modo);
    editor.FijarRegistroActual(-1);
  }
};

TEST_F(EdicionLongitudinalTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_LONGITUDINAL,
      {IDC_PRIMERO, IDC_ANTERIOR, IDC_SIGUIENTE, IDC_ULTIMO, IDC_BORRAR, IDC_NUEVO,
       IDC_BUSCAR_REGISTRO, IDC_CANCELAR, IDC_ETIQUETA_PK, IDC_PK, IDC_ETIQUETA_VALOR, IDC_VALOR,
       IDC_ETIQUETA_TEXTO, IDC_TEXTO}));
}

// The script given to Start acts while DoModal runs and leaves what it saw in locals captured by
// reference, so they are checked only after Finish has confirmed that the script ended.
TEST_F(EdicionLongitudinalTest, OpensOnTheLastRecordAndAMoveStoresWhatWasTypedFirst) {
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  std::string abierto, tras, etiqueta;
  bool anterior = false, siguiente = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    abierto = u.Text(IDC_PK) + " " + u.Text(IDC_VALOR) + " " + u.Text(IDC_TEXTO);
    anterior = Visible(u, IDC_ANTERIOR);
    siguiente = Visible(u, IDC_SIGUIENTE);
    etiqueta = u.Text(IDC_ETIQUETA_VALOR);
    // On its own this would not be stored. The elevation typed next differs by 0.25, which stores
    // the whole record, so the lower-case text reaches the file with it.
    Poner(u, IDC_TEXTO, "fin");  // only the case: no change
    Poner(u, IDC_VALOR, "99.5");
    Pulsar(u, IDC_ANTERIOR);
    tras = u.Text(IDC_PK);
    // Record 50 is shown now and nothing was typed into it, so OK only closes; the 99.500 in the
    // file comes from the move before it.
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(abierto, "120.000 99.250 FIN");
  EXPECT_TRUE(anterior);  // on the last record only "<" shows
  EXPECT_FALSE(siguiente);
  EXPECT_EQ(etiqueta, ObtenerMensaje(0, 1, 99));
  EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 19));
  EXPECT_EQ(tras, "50.000");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal),
            "0.000 100.000 INI\n50.000 101.500 PASO\n120.000 99.500 fin\n");
}

// The stored elevation is 99.250: 99.25005 is 0.00005 away and is ignored, 99.2502 is 0.0002 away
// and is written. 120.0001 lies on the bound of 0.0001 itself and still counts as unchanged. Texts
// are compared without regard to case.
TEST_F(EdicionLongitudinalTest, OnlyAChangeBeyondATenthOfAMillimetreOrInTheTextIsWritten) {
  struct Caso {
    int campo;
    const char* texto;
    bool escrito;
  } casos[] = {
      {IDC_VALOR, "99.25005", false}, {IDC_VALOR, "99.2502", true}, {IDC_PK, "120.0001", false},
      {IDC_TEXTO, "fin", false},      {IDC_TEXTO, "FINAL", true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    WriteDeviceFile(kLongitudinal, FixtureAntigua("obra.lon"));
    // The contents cannot tell the cases apart: with three decimals both 99.25005 and 99.2502 come
    // out as 99.250. The file's node does, because a rewrite puts another file in its place.
    const auto antes = Nodo(kLongitudinal);
    CDlgEdicionLongitudinal editor;
    Preparar(editor, 2);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
      Poner(u, caso.campo, caso.texto);
      // The move is what triggers the store. It lands on an unchanged record, so the Cancel after
      // it has nothing left to decide and the node reflects the move alone.
      Pulsar(u, IDC_PRIMERO);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(Nodo(kLongitudinal) != antes, caso.escrito);
  }
}

TEST_F(EdicionLongitudinalTest, AChainageOfAnotherRecordIsRefusedWithTheFocusOnIt) {
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  // 50.00004 is 0.00004 from the record at 50, inside the same tolerance, so it counts as that
  // record's chainage although the typed text differs.
  const Rechazo rechazo = RechazarCampo(editor, IDD_EDICION_LONGITUDINAL, IDC_PK, "50.00004",
                                        IDC_ANTERIOR);
  EXPECT_EQ(rechazo.caja, ObtenerMensaje(0, 3, 58));
  EXPECT_EQ(rechazo.foco, IDC_PK);
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), FixtureAntigua("obra.lon"));

  CDlgEdicionLongitudinal otro;
  Preparar(otro, 2);
  // An empty elevation is refused rather than read as zero. Only the presence of a box is checked,
  // not its wording.
  const Rechazo vacio = RechazarCampo(otro, IDD_EDICION_LONGITUDINAL, IDC_VALOR, "", IDC_ANTERIOR);
  EXPECT_FALSE(vacio.caja.empty());
  EXPECT_EQ(vacio.foco, IDC_VALOR);
}

TEST_F(EdicionLongitudinalTest, ANewRecordWithTheFirstRecordsChainageStaysNewAndOverwritesNothing) {
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  std::string caja, pkTras, pkFinal;
  bool cancelarVisible = false, nuevoVisible = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    Pulsar(u, IDC_NUEVO);
    cancelarVisible = Visible(u, IDC_CANCELAR);
    // Zero is a real chainage here, the key of the first record, so it must be refused as a
    // duplicate and not be taken for an empty field.
    Poner(u, IDC_PK, "0");
    Poner(u, IDC_VALOR, "7");
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // Still "0" and not "0.000": the refusal leaves the typed text alone instead of loading a
    // record over it.
    pkTras = u.Text(IDC_PK);
    nuevoVisible = Visible(u, IDC_NUEVO);
    // Only the chainage and the text are typed again. The elevation 7 survives from the refused
    // attempt, which is why the added line reads 80.000 7.000 MEDIO.
    Poner(u, IDC_PK, "80");
    Poner(u, IDC_TEXTO, "MEDIO");
    Aceptar(u);  // added; the editor stays open on the last record
    pkFinal = u.Text(IDC_PK);
    // The result is IDCANCEL although a record was added: each accepted record is written at once,
    // and Cancel does not take it back.
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(cancelarVisible);
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 58));
  EXPECT_EQ(pkTras, "0");
  EXPECT_FALSE(nuevoVisible);
  EXPECT_EQ(pkFinal, "120.000");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal),
            "0.000 100.000 INI\n50.000 101.500 PASO\n80.000 7.000 MEDIO\n120.000 99.250 FIN\n");
}

TEST_F(EdicionLongitudinalTest, CancelLeavesTheNewRecordStateInModeTwoAndClosesInModeOne) {
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  std::string pk;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    Pulsar(u, IDC_NUEVO);
    Poner(u, IDC_PK, "10");
    // The first Cancel drops the typed 10 and shows the first record, 0.000, not the last one on
    // which the editor had opened. The second one closes the editor.
    Cancelar(u);
    pk = u.Text(IDC_PK);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pk, "0.000");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), FixtureAntigua("obra.lon"));

  // With an empty file and mode 1 there is no record to go back to, so a single Cancel has to end
  // the dialog.
  WriteDeviceFile(kLongitudinal, "");
  CDlgEdicionLongitudinal vacio;
  Preparar(vacio, 1);
  ScriptedUser user2;
  user2.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    Cancelar(u);
  });
  EXPECT_EQ(vacio.DoModal(), IDCANCEL);
  EXPECT_TRUE(user2.Finish());
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), "");
}

TEST_F(EdicionLongitudinalTest, DeletingEveryRecordEndsInTheNewRecordState) {
  WriteDeviceFile(kLongitudinal, "5.000 1.000 A\n");
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  std::string pk, pregunta;
  bool anadiendo = false, flechas = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    flechas = Visible(u, IDC_ANTERIOR) || Visible(u, IDC_SIGUIENTE);  // one record: none
    // The deletion goes to the file as soon as it is confirmed: the file ends up empty even though
    // the editor is closed with Cancel.
    Pulsar(u, IDC_BORRAR);
    pregunta = u.AnswerBox(IDYES);
    u.Settle();
    pk = u.Text(IDC_PK);
    // Read while the dialog is still open, to show that deleting the last record switches to
    // adding by itself. Modo, checked after the close, has gone from 2 to 1.
    anadiendo = editor.Anadiendo() == 1;
    Cancelar(u);  // mode 1 now: the editor closes
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pk, "");
  EXPECT_FALSE(flechas);
  EXPECT_EQ(pregunta, "Seguro que desea\neliminar el registro?");
  EXPECT_TRUE(anadiendo);
  EXPECT_EQ(editor.Modo(), 1);
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), "");
}

TEST_F(EdicionLongitudinalTest, ARewriteThatFailsMidwayLeavesTheFileWhole) {
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  std::string caja, pk;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    Poner(u, IDC_VALOR, "98");
    {
      // The first line takes 18 bytes and the second 20, so 30 falls inside the second. The block
      // lifts the limit as soon as the error box has been answered.
      testsupport::ScopedWriteLimit limite(30);  // the rewrite stops in its second line
      PulsarSinEsperar(u, IDC_PRIMERO);
      caja = u.AnswerBox(IDOK);
    }
    u.Settle();
    // The move was not made: the editor still shows record 120, whose change could not be stored.
    pk = u.Text(IDC_PK);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 59));
  EXPECT_EQ(pk, "120.000");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), FixtureAntigua("obra.lon"));
}

// A text with blanks reopens whole and is written back whole.
TEST_F(EdicionLongitudinalTest, ATextWithBlanksIsKeptWhole) {
  // Only the two numbers are split off at blanks; the rest of the line is the text. Were the text
  // cut at its first blank, the rewrite caused by the new elevation would lose TRAMO.
  WriteDeviceFile(kLongitudinal, "0.000 100.000 INI\n120.000 99.250 FIN TRAMO\n");
  CDlgEdicionLongitudinal editor;
  Preparar(editor, 2);
  std::string abierto;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_LONGITUDINAL);
    abierto = u.Text(IDC_TEXTO);
    Poner(u, IDC_VALOR, "99.5");
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(abierto, "FIN TRAMO");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), "0.000 100.000 INI\n120.000 99.500 FIN TRAMO\n");
}

}  // namespace
