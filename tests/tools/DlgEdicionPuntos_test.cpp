// The points editor on tests/fixtures/editors/obra.pun: opened on the last point with the
// file's name as title, a changed point kept in its line with its description, a new point
// of an existing name appended, the checks, a case-only rename, deletion to an empty
// file, and a file whose lines that are no points move no point.
#include "tools/DlgEdicionPuntos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/EdicionPuntos.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kPuntos = "\\obra\\obra.pun";

class EdicionPuntosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile(kPuntos, Fixture("obra.pun"));
  }
  static void Preparar(CDlgEdicionPuntos& editor, int modo, int registro) {
    editor.FijarFichero(kPuntos);
    editor.FijarModo(modo);
    editor.FijarRegistroActual(registro);
  }
  static void Pulsar(ScriptedUser& u, int id) { u.Tap(u.Control(id)); }
  // The fixture's lines with line i (from 0, the comment first) replaced.
  static std::string ConLinea(int i, const std::string& linea) {
    std::string texto = Fixture("obra.pun");
    std::size_t inicio = 0;
    for (int k = 0; k < i; ++k) inicio = texto.find('\n', inicio) + 1;
    return texto.replace(inicio, texto.find('\n', inicio) - inicio, linea);
  }
};

TEST_F(EdicionPuntosTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_PUNTOS, {IDC_PRIMERO, IDC_ANTERIOR, IDC_SIGUIENTE, IDC_ULTIMO, IDC_BORRAR,
                           IDC_NUEVO, IDC_BUSCAR_REGISTRO, IDC_CANCELAR, IDC_NOMBRE, IDC_X, IDC_Y,
                           IDC_Z, IDC_ETIQUETA_CODIGO, IDC_CODIGO, IDC_BOTON_EXTRA}));
}

TEST_F(EdicionPuntosTest, OpenedOnTheLastPointItStaysThereAndFirstStoresNothingUntyped) {
  CDlgEdicionPuntos editor;
  Preparar(editor, 2, 5);
  editor.FijarTituloConFichero(1);
  std::string ultimo, primero, codigo;
  bool extra = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTOS);
    ultimo = u.Text(IDC_NOMBRE) + " " + u.Text(IDC_Y);
    extra = Visible(u, IDC_BOTON_EXTRA);
    Pulsar(u, IDC_PRIMERO);
    u.Settle();
    primero = u.Text(IDC_NOMBRE);
    codigo = u.Text(IDC_CODIGO);
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(editor.Titulo(), "obra.pun");
  EXPECT_EQ(ultimo, "12 2050.000");
  EXPECT_FALSE(extra);
  EXPECT_EQ(primero, "1");
  EXPECT_EQ(codigo, "EJE");
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("obra.pun"));
}

TEST_F(EdicionPuntosTest, AChangedPointKeepsItsLineAndItsDescription) {
  CDlgEdicionPuntos editor;
  Preparar(editor, 2, -1);  // from the first point
  std::string titulo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTOS);
    Pulsar(u, IDC_SIGUIENTE);
    Pulsar(u, IDC_SIGUIENTE);
    Pulsar(u, IDC_SIGUIENTE);  // 12, ARQUETA, described MEDIDO
    Poner(u, IDC_NOMBRE, "12 b");
    Poner(u, IDC_Z, "103.25");
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 24));
  EXPECT_EQ(ReadDeviceFile(kPuntos), ConLinea(4, "12_b 1030.000 2030.000 103.250 ARQUETA\tMEDIDO"));
}

TEST_F(EdicionPuntosTest, ACaseOnlyRenameOrAChangeWithinTheToleranceIsNotWritten) {
  CDlgEdicionPuntos editor;
  Preparar(editor, 2, 2);  // P-200 (the comment is no record)
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTOS);
    Poner(u, IDC_NOMBRE, "p-200");
    Poner(u, IDC_CODIGO, "borde");
    Poner(u, IDC_X, "1020.0001");
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("obra.pun"));
}

TEST_F(EdicionPuntosTest, ANewPointOfAnExistingNameIsAppendedAndShown) {
  CDlgEdicionPuntos editor;
  Preparar(editor, 2, 0);
  std::string mostrado;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTOS);
    Pulsar(u, IDC_NUEVO);
    Poner(u, IDC_NOMBRE, "117 bis");
    Poner(u, IDC_X, "1");
    Poner(u, IDC_CODIGO, "CLAVO");
    Aceptar(u);
    u.Settle();
    mostrado = u.Text(IDC_NOMBRE);
    Pulsar(u, IDC_NUEVO);
    Poner(u, IDC_NOMBRE, "117");
    Aceptar(u);
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(mostrado, "117_bis");
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("obra.pun") + "117_bis 1.000 0.000 0.000 CLAVO \n" +
                                         "117 0.000 0.000 0.000  \n");
}

TEST_F(EdicionPuntosTest, EachFailedCheckBlocksTheMoveWithTheFocusOnItsField) {
  struct Caso {
    int campo;
    std::string texto, caja;
  } casos[] = {
      {IDC_NOMBRE, "", ObtenerMensaje(0, 3, 68)},
      {IDC_NOMBRE, "1,2", ObtenerMensaje(0, 5, 109)},
      {IDC_NOMBRE, std::string(64, 'n'),
       std::string(ObtenerMensaje(2, 9, 18)) + "63" + ObtenerMensaje(2, 9, 17)},
      {IDC_Y, "", ObtenerMensaje(2, 9, 19)},
      {IDC_Z, "1e3", ObtenerMensaje(2, 9, 20)},
      {IDC_CODIGO, "A/B", ObtenerMensaje(2, 9, 15)},
      {IDC_CODIGO, "A\tB", ObtenerMensaje(0, 5, 107)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.caja);
    CDlgEdicionPuntos editor;
    Preparar(editor, 2, 0);
    const Rechazo rechazo =
        RechazarCampo(editor, IDD_EDICION_PUNTOS, caso.campo, caso.texto, IDC_SIGUIENTE);
    EXPECT_EQ(rechazo.caja, caso.caja);
    EXPECT_EQ(rechazo.foco, caso.campo);
    EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("obra.pun"));
  }
}

TEST_F(EdicionPuntosTest, DeletingEveryPointLeavesAnEmptyFileAndTheNewRecordState) {
  WriteDeviceFile(kPuntos, "* dos puntos\n1 1 1 1 A\n2 2 2 2 B\n");
  CDlgEdicionPuntos editor;
  Preparar(editor, 2, 1);
  std::string trasPrimero;
  int anadiendo = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTOS);
    Poner(u, IDC_Z, "50");  // not stored by a deletion
    Pulsar(u, IDC_BORRAR);
    u.AnswerBox(IDYES);
    u.Settle();
    trasPrimero = u.Text(IDC_NOMBRE);
    Pulsar(u, IDC_BORRAR);
    u.AnswerBox(IDNO);  // nothing
    Pulsar(u, IDC_BORRAR);
    u.AnswerBox(IDYES);
    u.Settle();
    u.OnUi([&] { anadiendo = editor.Anadiendo(); });
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(trasPrimero, "1");
  EXPECT_EQ(anadiendo, 1);
  EXPECT_EQ(ReadDeviceFile(kPuntos), "* dos puntos\n");
}

// A header row and a line refused for a non-number hold no place: the editor opened on point
// 2 shows "3", the last (no ">" beyond it), and deleting it removes its own line.
TEST_F(EdicionPuntosTest, LinesThatAreNoPointsHoldNoPlace) {
  WriteDeviceFile(kPuntos, "NAME X Y Z CODE\n1 1 1 1 A\n1b abc 1 1 A\n2 2 2 2 B\n3 3 3 3 C\n");
  CDlgEdicionPuntos editor;
  Preparar(editor, 2, 2);
  std::string mostrado, trasBorrar;
  bool siguiente = true, anterior = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_PUNTOS);
    mostrado = u.Text(IDC_NOMBRE) + " " + u.Text(IDC_CODIGO);
    siguiente = Habilitado(u, IDC_SIGUIENTE);
    anterior = Habilitado(u, IDC_ANTERIOR);
    Pulsar(u, IDC_BORRAR);
    u.AnswerBox(IDYES);
    u.Settle();
    trasBorrar = u.Text(IDC_NOMBRE);
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  EXPECT_TRUE(user.Finish());
  EXPECT_EQ(mostrado, "3 C");
  EXPECT_FALSE(siguiente);
  EXPECT_TRUE(anterior);
  EXPECT_EQ(trasBorrar, "1");
  EXPECT_EQ(ReadDeviceFile(kPuntos), "NAME X Y Z CODE\n1 1 1 1 A\n1b abc 1 1 A\n2 2 2 2 B\n");
}

}  // namespace
