// The superelevation editor on tests/fixtures/legacy/screens/obra.per (records at 0, 60 and
// 150): the crown rule and the cross-fall bounds on every store (a changed record and a new
// one alike), "Bombeo", what counts as a change, and a rewrite that fails midway.
#include "legacy/screens/DlgEdicionPeraltes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/EdicionPeraltes.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

// Device path of the file under test, restored from the fixture before each test; the tests with
// several cases write it again for each case, since an accepted case changes it.
constexpr const char* kPeraltes = "\\obra\\obra.per";

class EdicionPeraltesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile(kPeraltes, FixtureAntigua("obra.per"));
  }
  // As no record is chosen, mode 2 opens on the last one, chainage 150. Tests that need the first
  // record have to move there themselves.
  static void Preparar(CDlgEdicionPeraltes& editor, int modo) {
    editor.FijarFichero(kPeraltes);
    editor.FijarModo(modo);
    editor.FijarRegistroActual(-1);
  }
};

TEST_F(EdicionPeraltesTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_PERALTES,
      {IDC_PRIMERO, IDC_ANTERIOR, IDC_SIGUIENTE, IDC_ULTIMO, IDC_BORRAR, IDC_NUEVO,
       IDC_BUSCAR_REGISTRO, IDC_CANCELAR, IDC_ETIQUETA_PK, IDC_PK, IDC_ETIQUETA_IZQUIERDO,
       IDC_IZQUIERDO, IDC_ETIQUETA_DERECHO, IDC_DERECHO, IDC_BOMBEO}));
}

// The cross-falls typed over the shown record (the last, chainage 150) or into a new one,
// then ">" or OK: what the file holds afterwards, or which field refused.
TEST_F(EdicionPeraltesTest, CrownAndBoundsHoldForChangedAndNewRecordsAlike) {
  // The two records no case touches. Each accepted case must leave them as they are, with the
  // stored record placed after them by chainage.
  const std::string fijo = "0.000 -2.000 -2.000\n60.000 2.000 -3.500\n";
  // A crown on one side decides both: "b" with 3.5 is stored as -2.000 twice and the 3.5 is
  // dropped. The bounds are inclusive: 100 and -100 pass, 101 and -100.5 do not. An accepted
  // number is stored as typed, hence 100 and not 100.000. Text that is neither a number nor the
  // crown letter is refused.
  struct Caso {
    bool nuevo;
    const char *pk, *izquierdo, *derecho;
    int foco;  // 0: accepted
    std::string fichero;
  } casos[] = {
      {false, "150", "b", "3.5", 0, fijo + "150.000 -2.000 -2.000\n"},
      {false, "150", "101", "0", IDC_IZQUIERDO, ""},
      {false, "150", "5", "-100.5", IDC_DERECHO, ""},
      {false, "150", "x", "0", IDC_IZQUIERDO, ""},
      {false, "150", "100", "-100", 0, fijo + "150.000 100 -100\n"},
      {true, "120", "b", "3.5", 0, fijo + "120.000 -2.000 -2.000\n150.000 4.000 -4.000\n"},
      {true, "120", "101", "0", IDC_IZQUIERDO, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.pk) + " " + caso.izquierdo + " " + caso.derecho);
    WriteDeviceFile(kPeraltes, FixtureAntigua("obra.per"));
    CDlgEdicionPeraltes editor;
    Preparar(editor, 2);
    std::string caja, izquierdo, derecho;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_PERALTES);
      if (caso.nuevo) Pulsar(u, IDC_NUEVO);
      Poner(u, IDC_PK, caso.pk);
      Poner(u, IDC_IZQUIERDO, caso.izquierdo);
      Poner(u, IDC_DERECHO, caso.derecho);
      if (caso.nuevo) {
        // A new record is stored by OK, which leaves the editor open; a change to a shown record
        // is stored by moving away from it. Both paths must apply the same checks.
        Aceptar(u);
      } else {
        Pulsar(u, IDC_ANTERIOR);
      }
      if (caso.foco) {
        caja = u.AnswerBox(IDOK);
        u.Settle();
        foco = Foco(u);
      }
      Cancelar(u);
      // A refused new record is still in the new-record state, where the first Cancel only leaves
      // that state. An accepted one has left it already and needs a single Cancel.
      if (caso.nuevo && caso.foco) Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(foco, caso.foco);
    if (caso.foco) {
      EXPECT_FALSE(caja.empty());
      EXPECT_EQ(ReadDeviceFile(kPeraltes), FixtureAntigua("obra.per"));
    } else {
      EXPECT_EQ(ReadDeviceFile(kPeraltes), caso.fichero);
    }
  }
}

TEST_F(EdicionPeraltesTest, BombeoRewritesTheChainageAndPutsTheCrownOnBothSides) {
  CDlgEdicionPeraltes editor;
  Preparar(editor, 2);
  std::string pk, izquierdo, derecho, boton, titulo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PERALTES);
    boton = u.Text(IDC_BOMBEO);
    Poner(u, IDC_PK, "12.5");
    // The button only fills in fields: the typed 12.5 comes back as 12.500 and both sides show B.
    // Storing is left to a move or OK, so the Cancel that follows discards it.
    Pulsar(u, IDC_BOMBEO);
    pk = u.Text(IDC_PK);
    izquierdo = u.Text(IDC_IZQUIERDO);
    derecho = u.Text(IDC_DERECHO);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(boton, ObtenerMensaje(0, 2, 23));
  EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 20));
  EXPECT_EQ(pk + " " + izquierdo + " " + derecho, "12.500 B B");
  EXPECT_EQ(ReadDeviceFile(kPeraltes), FixtureAntigua("obra.per"));  // nothing stored yet
}

// The crown letter is compared without regard to case, so "b" over B is no change. 2.500 over
// -2.000 is one, and it leaves the left side at -2.000.
TEST_F(EdicionPeraltesTest, ACrownInAnotherSpellingIsNoChangeAndAChangedSideIs) {
  const std::string bombeo = "0.000 B B\n60.000 2.000 -3.500\n";
  struct Caso {
    int campo;
    const char* texto;
    bool escrito;
  } casos[] = {{IDC_IZQUIERDO, "b", false}, {IDC_DERECHO, "2.500", true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // The crown case needs a first record that holds B on both sides; the fixture's first record
    // has numbers.
    WriteDeviceFile(kPeraltes, caso.campo == IDC_IZQUIERDO ? bombeo : FixtureAntigua("obra.per"));
    const auto antes = Nodo(kPeraltes);
    CDlgEdicionPeraltes editor;
    Preparar(editor, 2);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_PERALTES);
      Pulsar(u, IDC_PRIMERO);
      Poner(u, caso.campo, caso.texto);
      // Leaving the record is what stores it. The node taken before the dialog then tells whether
      // the file was replaced, whatever its contents.
      Pulsar(u, IDC_SIGUIENTE);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(Nodo(kPeraltes) != antes, caso.escrito);
    if (caso.escrito) {
      EXPECT_EQ(ReadDeviceFile(kPeraltes),
                "0.000 -2.000 2.500\n60.000 2.000 -3.500\n150.000 4.000 -4.000\n");
    }
  }
}

TEST_F(EdicionPeraltesTest, AChainageOfAnotherRecordAndAFailedRewriteLeaveTheFileAsItWas) {
  CDlgEdicionPeraltes editor;
  Preparar(editor, 2);
  // 60 is the chainage of the second record, typed over the one at 150. Accepting it would leave
  // two records with one key.
  const Rechazo rechazo =
      RechazarCampo(editor, IDD_EDICION_PERALTES, IDC_PK, "60", IDC_ANTERIOR);
  EXPECT_EQ(rechazo.caja, ObtenerMensaje(0, 3, 63));
  EXPECT_EQ(rechazo.foco, IDC_PK);

  CDlgEdicionPeraltes otro;
  Preparar(otro, 2);
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PERALTES);
    // -1 is within the bounds, so the box that follows comes from the write and not from the field
    // checks.
    Poner(u, IDC_DERECHO, "-1");
    {
      // The first line takes 20 bytes, so the rewrite breaks off five bytes into the second. The
      // file must still hold the old contents and not this partial text.
      testsupport::ScopedWriteLimit limite(25);
      PulsarSinEsperar(u, IDC_PRIMERO);
      caja = u.AnswerBox(IDOK);
    }
    Cancelar(u);
  });
  EXPECT_EQ(otro.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 64));
  EXPECT_EQ(ReadDeviceFile(kPeraltes), FixtureAntigua("obra.per"));
}

}  // namespace
