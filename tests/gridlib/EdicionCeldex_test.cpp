// Editing cells of the table editor window as a surveyor does, through the real module:
// values checked and normalised by column, refusals, repeats, several rows, undo.
#include <gtest/gtest.h>

#include "tests/gridlib/PruebaCeldex.h"

namespace {

using pruebas_celdex::CeldexTest;
using testsupport::ScriptedUser;
using namespace pruebas_celdex;

TEST_F(CeldexTest, EditsAreStoredNormalisedOrRefusedWithTheOldTextBack) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  struct Caso {
    int fila, columna;
    const char* escrito;
    const char* llamada;  // the FijarCelda expected; null: refused
    const char* muestra;  // the cell's text afterwards
  } casos[] = {
      {1, 1, "2.5", "FijarCelda(0,1,2.500)", "2.500"},
      {1, 1, "12,5", nullptr, "2.500"},
      {2, 1, "1.2.3", nullptr, "110.000"},
      {2, 2, "", "FijarCelda(1,2,0.000)", "0.000"},
      {3, 0, "  p 3  ", "FijarCelda(2,0,p_3)", "p_3"},
      {3, 3, "  a  b ", "FijarCelda(2,3,a  b)", "a  b"},
  };
  std::vector<std::string> cajas, muestras;
  std::vector<std::vector<std::string>> llamadas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    for (const Caso& c : casos) {
      tabla.Tomar();
      EditarCelda(u, c.fila, c.columna, c.escrito);
      if (!c.llamada) cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
      muestras.push_back(TextoCelda(u, c.fila, c.columna));
      llamadas.push_back(tabla.TomarCambios());
    }
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(llamadas.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].escrito);
    EXPECT_EQ(muestras[i], casos[i].muestra);
    if (casos[i].llamada) {
      EXPECT_EQ(llamadas[i], (std::vector<std::string>{casos[i].llamada}));
    } else {
      EXPECT_TRUE(llamadas[i].empty());
    }
  }
  ASSERT_EQ(cajas.size(), 2u);
  EXPECT_NE(cajas[0].find("12,5"), std::string::npos);
  EXPECT_NE(cajas[1].find("1.2.3"), std::string::npos);
  EXPECT_EQ(tabla.aceptada, 1);
}

}  // namespace

namespace {

TEST_F(CeldexTest, ARepeatedNameIsRefusedAndToldAtTheNextSelection) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  std::string caja, muestra;
  std::vector<std::string> llamadas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 2, 0, "p1");  // another row's name in other letters
    muestra = TextoCelda(u, 2, 0);
    TocarCelda(u, 4, 1);
    caja = u.AnswerBox(IDOK);
    llamadas = tabla.TomarCambios();
    // The column's title is no row's value; a column that admits repeats stores them.
    EditarCelda(u, 4, 0, "nombre");
    EditarCelda(u, 4, 3, "BORDE");
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(muestra, "P2");
  EXPECT_EQ(caja, "Columna Nombre: el valor p1 ya existe.");
  EXPECT_TRUE(llamadas.empty());
  EXPECT_EQ(tabla.TomarCambios(),
            (std::vector<std::string>{"FijarCelda(3,0,nombre)", "FijarCelda(3,3,BORDE)"}));
  EXPECT_EQ(tabla.aceptada, 0);
}

TEST_F(CeldexTest, OneEditOverSeveralRowsOnlyAfterYesAndInOneColumn) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  std::vector<std::string> tresFilas, trasNo;
  std::string cajaColumnas;
  bool editorTrasNo = true, editorColumnas = true;
  int seleccionTrasNo = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND r = Rejilla(u);
    Seleccionar(u, 1, 3, 3, 3);
    TocarCelda(u, 1, 3);
    EXPECT_EQ(u.AnswerBox(IDYES), Mensaje(9, 89));
    u.WaitFor([&] { return Grid(r)->IsEditing(); }, "the editor");
    u.Type("RIO");
    u.PressKey(VK_RETURN);
    u.Settle();
    tresFilas = tabla.TomarCambios();
    Seleccionar(u, 2, 2, 4, 2);
    TocarCelda(u, 2, 2);
    u.AnswerBox(IDNO);
    u.Settle();
    u.OnUi([&] {
      editorTrasNo = Grid(r)->IsEditing();
      seleccionTrasNo = Grid(r)->GetSelectedCount();
    });
    trasNo = tabla.TomarCambios();
    Seleccionar(u, 1, 1, 2, 2);
    TocarCelda(u, 1, 1);
    cajaColumnas = u.AnswerBox(IDOK);
    u.Settle();
    u.OnUi([&] { editorColumnas = Grid(r)->IsEditing(); });
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tresFilas, (std::vector<std::string>{"FijarCelda(0,3,RIO)", "FijarCelda(1,3,RIO)",
                                                 "FijarCelda(2,3,RIO)"}));
  EXPECT_TRUE(trasNo.empty());
  EXPECT_FALSE(editorTrasNo);
  EXPECT_EQ(seleccionTrasNo, 0);
  EXPECT_EQ(cajaColumnas, Mensaje(9, 88));
  EXPECT_FALSE(editorColumnas);
}

TEST_F(CeldexTest, UndoPutsBackTheLastTextOfTheCellAlsoAfterDeletesAbove) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  std::vector<std::string> llamadas;
  std::string sinCelda, dosCeldas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 3, 3, "ARQUETA");  // row 3's code: "" -> ARQUETA
    TocarCelda(u, 1, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);  // row 1 goes: row 3 is row 2 now
    u.Settle();
    Seleccionar(u, 2, 3, 2, 3);
    u.TapControl(IDC_DESHACER);
    u.Settle();
    llamadas = tabla.TomarCambios();
    Seleccionar(u, 2, 2, 3, 2);
    u.TapControl(IDC_DESHACER);
    dosCeldas = u.AnswerBox(IDOK);
    u.OnUi([&] { Grid(Rejilla(u))->SetFocusCell(-1, -1); });
    u.TapControl(IDC_DESHACER);
    sinCelda = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(llamadas, (std::vector<std::string>{"FijarCelda(2,3,ARQUETA)", "BorrarFila(0)",
                                                "FijarCelda(1,3,)"}));
  EXPECT_EQ(dosCeldas, "Seleccione sólo una celda.");
  EXPECT_EQ(sinCelda, "No ha seleccionado ninguna celda.");
}

TEST_F(CeldexTest, WithTheKeyboardOnTheCellIsTypedOnTheLibrarysKeyboardAndStoredOnce) {
  Llenar(kColumnasPuntos, PuntosEjemplo(), 1);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND r = Rejilla(u);
    TocarCelda(u, 2, 1);
    TocarCelda(u, 2, 1);
    EscribirEnTeclado(u, "7.25");
    u.WaitFor([&] { return Grid(r)->IsEditing(); }, "the cell's editor after the keyboard");
    u.PressKey(VK_RETURN);  // the editor ends without a change
    u.Settle();
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.TomarCambios(), (std::vector<std::string>{"FijarCelda(1,1,7.250)"}));
}

TEST_F(CeldexTest, TheFirstEditOfATableWithoutRowsAddsOneFirst) {
  tabla.tieneFilas = false;
  Llenar(kColumnasPuntos, {{"", "", "", ""}});
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 1, 0, "P9");
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.TomarCambios(), (std::vector<std::string>{"AnadirFila()", "FijarCelda(0,0,P9)"}));
}

}  // namespace
