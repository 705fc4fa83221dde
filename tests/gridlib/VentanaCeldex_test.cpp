// The table editor window through the real module: its buttons, title menu, closing
// check, keys, the calls a table makes from its call-backs, colour and list cells, view
// mode and the layout kept in the registry.
#include <gtest/gtest.h>

#include "platform/base/registry.h"
#include "platform/base/unicode.h"
#include "platform/ui/automation.h"
#include "tests/gridlib/PruebaCeldex.h"

namespace {

using namespace pruebas_celdex;
using testsupport::ScriptedUser;

std::string LeerRegistro(const std::u16string& nombre) {
  HKEY clave = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\KORVANE\\ORVPC\\REJILLA", 0, KEY_READ, &clave) !=
      ERROR_SUCCESS) {
    return "(no key)";
  }
  char16_t datos[600] = {};
  DWORD tamano = sizeof datos;
  DWORD tipo = 0;
  const LONG r = RegQueryValueEx(clave, nombre.c_str(), nullptr, &tipo,
                                 reinterpret_cast<BYTE*>(datos), &tamano);
  RegCloseKey(clave);
  if (r != ERROR_SUCCESS || tipo != REG_SZ) return "(no value)";
  return platform::Utf16ToUtf8(datos);
}

int NumFilas(ScriptedUser& u) {
  int n = 0;
  HWND r = Rejilla(u);
  u.OnUi([&] { n = Grid(r)->GetRowCount(); });
  return n;
}

TEST_F(CeldexTest, InsertDeleteAndTheirRefusals) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  std::vector<std::string> cajas;
  std::vector<std::string> insertar, una, varias;
  int filasTrasInsertar = 0, filasFinal = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND r = Rejilla(u);
    u.OnUi([&] { Grid(r)->SetFocusCell(-1, -1); });
    u.TapControl(IDC_ELIMINAR);
    cajas.push_back(u.AnswerBox(IDOK));  // no focus cell
    u.TapControl(IDC_INSERTAR);
    u.Settle();
    filasTrasInsertar = NumFilas(u);
    insertar = tabla.TomarCambios();
    TocarCelda(u, 2, 1);
    u.TapControl(IDC_ELIMINAR);
    cajas.push_back(u.AnswerBox(IDNO));  // not deleted
    u.TapControl(IDC_ELIMINAR);
    cajas.push_back(u.AnswerBox(IDYES));
    u.Settle();
    una = tabla.TomarCambios();
    Seleccionar(u, 1, 0, 3, 1);
    u.TapControl(IDC_ELIMINAR);
    cajas.push_back(u.AnswerBox(IDYES));
    u.Settle();
    varias = tabla.TomarCambios();
    filasFinal = NumFilas(u);
    Cancelar(u);
    u.AnswerBox(IDYES);  // the deletes made the table modified
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{Mensaje(9, 93), Mensaje(4, 127), Mensaje(4, 127),
                                             Mensaje(9, 91)}));
  EXPECT_EQ(filasTrasInsertar, 6);
  EXPECT_EQ(insertar, (std::vector<std::string>{"AnadirFila()"}));
  EXPECT_EQ(una, (std::vector<std::string>{"BorrarFila(1)"}));
  // Rows 1 to 3 go from the top: each is row 1 when it goes.
  EXPECT_EQ(varias, (std::vector<std::string>{"BorrarFila(0)", "BorrarFila(0)", "BorrarFila(0)"}));
  EXPECT_EQ(filasFinal, 2);
}

TEST_F(CeldexTest, SearchFindsTheRowWithoutRegardToCaseOrSaysSo) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  std::string noHallado, valorTitulo, titulo;
  CCellID foco;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.TapControl(IDC_BUSCAR);
    HWND valor = u.WaitForTemplate(358);
    valorTitulo = u.Text(1663);
    u.OnUi([&] { SetDlgItemText(valor, 1664, "p3"); });
    u.SavePng("celdex_valor.png");
    RECT r{};
    GetWindowRect(valor, &r);
    u.TapAt(r.right - 18, r.top + 10);  // OK
    u.Settle();
    u.OnUi([&] { foco = Grid(Rejilla(u))->GetFocusCell(); });
    u.TapControl(IDC_BUSCAR);
    valor = u.WaitForTemplate(358);
    u.OnUi([&] { SetDlgItemText(valor, 1664, "P9"); });
    GetWindowRect(valor, &r);
    u.TapAt(r.right - 18, r.top + 10);
    noHallado = u.AnswerBox(IDOK);
    // The column's title is no value of a row: the header row is not searched.
    u.TapControl(IDC_BUSCAR);
    valor = u.WaitForTemplate(358);
    u.OnUi([&] { SetDlgItemText(valor, 1664, "nombre"); });
    GetWindowRect(valor, &r);
    u.TapAt(r.right - 18, r.top + 10);
    titulo = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(valorTitulo, "Nombre");
  EXPECT_EQ(foco.row, 3);
  EXPECT_EQ(foco.col, 0);
  EXPECT_EQ(noHallado, Mensaje(9, 90));
  EXPECT_EQ(titulo, Mensaje(9, 90));
  const std::vector<std::string> llamadas = tabla.Tomar();
  EXPECT_NE(std::find(llamadas.begin(), llamadas.end(), "SeleccionarFila(2)"), llamadas.end());
}

TEST_F(CeldexTest, RowActionsDoubleTapAndTaps) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  modulo.ActivarBoton(5, "Ver");
  modulo.Byte("HabilitarDlbClick", 1);
  std::vector<std::string> accion, varias, sinFila, dobleToque, toques;
  std::string cajaSinFila;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 2, 1);
    u.TapControl(IDC_ACCION);
    u.Settle();
    accion = tabla.TomarCambios();
    Seleccionar(u, 2, 0, 4, 0);
    u.TapControl(IDC_ACCION);
    u.AnswerBox(IDYES);
    u.Settle();
    varias = tabla.TomarCambios();
    u.OnUi([&] {
      Grid(Rejilla(u))->SetFocusCell(-1, -1);
      Grid(Rejilla(u))->ResetSelectedRange();
    });
    u.TapControl(IDC_ACCION);
    cajaSinFila = u.AnswerBox(IDOK);
    HWND r = Rejilla(u);
    RECT celda{};
    u.OnUi([&] { Grid(r)->GetCellRect(3, 2, &celda); });
    POINT p{(celda.left + celda.right) / 2, (celda.top + celda.bottom) / 2};
    ClientToScreen(r, &p);
    tabla.Tomar();
    u.DoubleTapAt(p.x, p.y);
    u.Settle();
    dobleToque = tabla.Tomar();
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(accion, (std::vector<std::string>{"EjecutarAccionFila(1,0)"}));
  EXPECT_EQ(varias, (std::vector<std::string>{"EjecutarAccionFila(1,0)", "EjecutarAccionFila(2,0)",
                                              "EjecutarAccionFila(3,0)"}));
  EXPECT_EQ(cajaSinFila, Mensaje(9, 98));
  // Every tap tells the row first; the double tap picks it.
  EXPECT_EQ(dobleToque.front(), "SeleccionarFila(2)");
  EXPECT_NE(std::find(dobleToque.begin(), dobleToque.end(), "ElegirFila(2)"), dobleToque.end());
}

TEST_F(CeldexTest, RepeatedNamesAreMarkedAndAllButTheLastOfEachGroupDeleted) {
  Llenar(kColumnasPuntos, {{"A", "1.000", "1.000", ""},
                           {"B", "2.000", "2.000", ""},
                           {"A", "1.000", "5.000", ""},
                           {"B", "9.000", "9.000", ""},
                           {"A", "7.000", "7.000", ""}});
  modulo.Byte("HabilitarMenuElementosRep", 1);
  modulo.Byte("HabilitarMenuCoordenadasRep", 1);
  std::vector<std::string> entradas;
  std::string pregunta, ningunaCoordenada;
  COLORREF marcada = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    MenuTitulo(u);
    entradas = u.MenuEntries();
    u.ChooseMenuEntry(Mensaje(9, 86));  // coordinates: X and Y of no two rows are equal
    ningunaCoordenada = u.AnswerBox(IDOK);
    MenuTitulo(u);
    u.ChooseMenuEntry(Mensaje(9, 84));
    pregunta = u.AnswerBox(IDNO);
    u.OnUi([&] { marcada = Grid(Rejilla(u))->GetItemBkColour(1, 0); });
    MenuTitulo(u);
    u.ChooseMenuEntry(Mensaje(9, 85));
    u.AnswerBox(IDYES);
    u.Settle();
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(entradas, (std::vector<std::string>{Mensaje(9, 150), Mensaje(9, 84), Mensaje(9, 85),
                                                Mensaje(9, 86), Mensaje(9, 87)}));
  EXPECT_EQ(ningunaCoordenada, "No hay filas con coordenadas repetidas.");
  EXPECT_EQ(pregunta,
            "Hay 2 grupos de filas con nombres repetidos. ¿Desea eliminar las repetidas?");
  EXPECT_EQ(marcada, 0x00EBCE87u);
  // A at rows 1, 3, 5 and B at 2, 4: rows 1, 2 and 3 go, each counted after the ones before.
  EXPECT_EQ(tabla.TomarCambios(),
            (std::vector<std::string>{"BorrarFila(0)", "BorrarFila(0)", "BorrarFila(0)"}));
}

TEST_F(CeldexTest, OkChecksEmptyCellsCancelAsksAndLeavesTheTablesRowsAlone) {
  Llenar(kColumnasPuntos, {{"P1", "1.000", "1.000", ""},
                           {"", "", "", ""},           // wholly empty: goes on OK
                           {"P3", "", "3.000", ""}});  // X missing: OK refuses
  std::string cajaOk, preguntaCancelar;
  bool abiertaTrasOk = false, abiertaTrasNo = false;
  int aceptadaTrasOk = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = EsperarVentana(u);
    Aceptar(u);
    cajaOk = u.AnswerBox(IDOK);
    u.Settle();
    abiertaTrasOk = IsWindowVisible(ventana) != FALSE;
    aceptadaTrasOk = tabla.aceptada;
    EditarCelda(u, 1, 3, "EJE");
    u.TapControl(IDC_INSERTAR);  // an empty row added in this display
    u.Settle();
    Cancelar(u);
    preguntaCancelar = u.AnswerBox(IDNO);
    u.Settle();
    abiertaTrasNo = IsWindowVisible(ventana) != FALSE;
    u.PressKey(VK_ESCAPE);
    u.AnswerBox(IDYES);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajaOk, "La columna X no puede quedar vacía.");
  EXPECT_TRUE(abiertaTrasOk);
  EXPECT_EQ(aceptadaTrasOk, 1);
  EXPECT_EQ(preguntaCancelar, Mensaje(9, 100));
  EXPECT_TRUE(abiertaTrasNo);
  EXPECT_EQ(tabla.aceptada, 0);
  // OK took the empty row away; Cancel takes only the row added in this display (the
  // table's incomplete row P3 stays, the field book would have lost it).
  EXPECT_EQ(tabla.TomarCambios(), (std::vector<std::string>{"BorrarFila(1)", "FijarCelda(0,3,EJE)",
                                                            "AnadirFila()", "BorrarFila(2)"}));
}

TEST_F(CeldexTest, EnterAcceptsWhenNoCellIsSelected) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND r = Rejilla(u);
    TocarCelda(u, 1, 1);
    u.PressKey(VK_RETURN);  // a selected cell: nothing
    u.Settle();
    u.OnUi([&] {
      Grid(r)->ResetSelectedRange();
      Grid(r)->SetFocusCell(-1, -1);
    });
    u.PressKey(VK_RETURN);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.aceptada, 1);
}

TEST_F(CeldexTest, ACallBackUpdatesCellsDeletesRowsAndEndsTheWindow) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  modulo.ActivarBoton(5, "Ver");
  int listas = -1;
  tabla.alLlamar = [&](const std::string& llamada) {
    if (llamada == "EjecutarAccionFila(0,0)") {
      modulo.ActualizarCelda(1, 3, "CAMBIADO");
      modulo.Texto("EliminarFila", "3,3,x,99,2");
    } else if (llamada == "EjecutarAccionFila(1,0)") {
      listas = modulo.TerminarGrid();
    }
  };
  modulo.RellenarCombos(3, "EJE;BORDE", 2);
  std::string texto;
  int filas = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 1, 0);
    u.TapControl(IDC_ACCION);
    u.Settle();
    texto = TextoCelda(u, 1, 3);
    filas = NumFilas(u);
    TocarCelda(u, 2, 0);
    u.TapControl(IDC_ACCION);  // TerminarGrid: the check passes, the window ends
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(texto, "CAMBIADO");
  EXPECT_EQ(filas, 3);
  EXPECT_EQ(listas, 1);
  // Rows 2 and 3 go (the list sorted, the repeat and the rows outside dropped).
  const std::vector<std::string> cambios = tabla.TomarCambios();
  EXPECT_EQ(
      std::vector<std::string>(cambios.begin(), cambios.begin() + 3),
      (std::vector<std::string>{"EjecutarAccionFila(0,0)", "BorrarFila(1)", "BorrarFila(1)"}));
  EXPECT_EQ(tabla.aceptada, 0);  // TerminarGrid writes no accepted flag
}

TEST_F(CeldexTest, ColourAndListCells) {
  Llenar("Codigo;0;0;0;1;1;1;1;Color;2;2;0;1;1;1;0;Capa;1;0;0;1;1;1;0;",
         {{"EJE", "3", "A"}, {"BORDE", "12", "B"}, {"MURO", "5", "A"}});
  modulo.RellenarCombos(2, "A;B", 3);
  COLORREF verde = 0, azul = 0;
  std::string textoVerde, textoCodigo, textoTrasGris;
  COLORREF trasGris = 0;
  std::vector<std::string> opciones;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND r = Rejilla(u);
    u.OnUi([&] {
      verde = Grid(r)->GetItemBkColour(1, 1);
      azul = Grid(r)->GetItemBkColour(3, 1);
      textoVerde = std::string(Grid(r)->GetItemText(1, 1));
      textoCodigo = std::string(Grid(r)->GetItemText(2, 1));
    });
    // The colour list: Gris.
    TocarCelda(u, 1, 1);
    TocarCelda(u, 1, 1);
    RECT lista = u.PopupRect();
    u.SavePng("celdex_colores.png");
    // Eight entries over the popup's height: the last one is grey.
    const int alto = (lista.bottom - lista.top) / 8;
    u.TapAt((lista.left + lista.right) / 2, lista.top + 7 * alto + alto / 2);
    u.Settle();
    u.OnUi([&] {
      trasGris = Grid(r)->GetItemBkColour(1, 1);
      textoTrasGris = std::string(Grid(r)->GetItemText(1, 1));
    });
    // The list of fixed choices: the empty choice gives an empty cell.
    TocarCelda(u, 3, 2);
    TocarCelda(u, 3, 2);
    RECT fija = u.PopupRect();
    const int altoFija = (fija.bottom - fija.top) / 3;
    u.TapAt((fija.left + fija.right) / 2, fija.top + 2 * altoFija + altoFija / 2);
    u.Settle();
    Aceptar(u);
  });
  Mostrar();
  EXPECT_TRUE(user.Finish());
  EXPECT_EQ(verde, RGB(0, 255, 0));
  EXPECT_EQ(azul, RGB(0, 0, 255));
  EXPECT_EQ(textoVerde, "");
  EXPECT_EQ(textoCodigo, "12");  // a code colour outside the table shows its number
  EXPECT_EQ(trasGris, RGB(128, 128, 128));
  EXPECT_EQ(textoTrasGris, "");
  EXPECT_EQ(tabla.TomarCambios(),
            (std::vector<std::string>{"FijarCelda(0,1,7)", "FijarCelda(2,2,)"}));
}

TEST_F(CeldexTest, TheLayoutIsSavedAfterEveryDisplayAndRestoredForTheSameFile) {
  struct Apertura {
    const char* fichero;
    bool soloVer;
    int filaInicial;  // the focus row when the window opened
  } aperturas[] = {{"obra1.pun", false, -1}, {"OBRA1.PUN", true, 3}, {"otra.pun", false, -1}};
  Filas filas;
  for (int i = 0; i < 6; ++i) filas.push_back({"P" + std::to_string(i), "1.000", "2.000", ""});
  std::vector<std::string> disenos;
  for (const Apertura& a : aperturas) {
    SCOPED_TRACE(a.fichero);
    Llenar(kColumnasPuntos, filas, 0, "PUNTOS_ZQ", a.fichero);
    int filaInicial = -2;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND r = Rejilla(u);
      u.OnUi([&] {
        filaInicial = Grid(r)->GetFocusCell().row;
        Grid(r)->SetColumnWidth(3, 0);  // the code column hidden
        Grid(r)->SetColumnWidth(1, 77);
      });
      TocarCelda(u, 3, 0);
      Cancelar(u);  // nothing was changed: no question
    });
    Mostrar(a.soloVer);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(filaInicial, a.filaInicial);
    disenos.push_back(LeerRegistro(u"PUNTOS_ZQ"));
    EXPECT_EQ(LeerRegistro(u"PUNTOS_ZQ_FICH"), a.fichero);
  }
  for (const std::string& d : disenos) {
    EXPECT_EQ(d.substr(0, 2), "3,");
    EXPECT_NE(d.find(",77,"), std::string::npos) << d;
    EXPECT_EQ(d.substr(d.size() - 3), ",0,") << d;
  }
}

TEST_F(CeldexTest, ViewModeShowsTheCellsOnDemandWithoutEditing) {
  Filas filas;
  for (int i = 1; i <= 300; ++i)
    filas.push_back({"P" + std::to_string(i), std::to_string(i) + ".000", "0.000", ""});
  Llenar(kColumnasPuntos, filas);
  // Row 301 gets no cells from the program: it shows empty.
  modulo.NumDeFilas(302);
  bool insertarVisible = true, eliminarVisible = true, deshacerVisible = true;
  bool editor = true;
  std::string primera, ultima, vacia, cabecera;
  std::vector<std::string> entradas;
  modulo.Byte("HabilitarMenuElementosRep", 1);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND r = Rejilla(u);
    insertarVisible = IsWindowVisible(u.Control(IDC_INSERTAR)) != FALSE;
    eliminarVisible = IsWindowVisible(u.Control(IDC_ELIMINAR)) != FALSE;
    deshacerVisible = IsWindowVisible(u.Control(IDC_DESHACER)) != FALSE;
    primera = TextoCelda(u, 1, 0);
    ultima = TextoCelda(u, 300, 1);
    vacia = TextoCelda(u, 301, 0);
    cabecera = TextoCelda(u, 0, 2);
    TocarCelda(u, 2, 1);
    TocarCelda(u, 2, 1);
    u.Settle();
    u.OnUi([&] { editor = Grid(r)->IsEditing(); });
    MenuTitulo(u);
    entradas = u.MenuEntries();
    u.DismissMenu();
    u.TapAt(120, 8);  // the pen up after a menu only closes it
    Aceptar(u);
  });
  Mostrar(true);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(insertarVisible);
  EXPECT_FALSE(eliminarVisible);
  EXPECT_FALSE(deshacerVisible);
  EXPECT_EQ(primera, "P1");
  EXPECT_EQ(ultima, "300.000");
  EXPECT_EQ(vacia, "");
  EXPECT_EQ(cabecera, "Y");
  EXPECT_FALSE(editor);
  EXPECT_EQ(entradas, (std::vector<std::string>{Mensaje(9, 150)}));
}

}  // namespace

namespace {

// Pixels of the first `ancho` columns of a cell (client coordinates of the grid) in a saved
// picture of the display that differ from the colour at the cell's right end.
int TintaAlPrincipio(const std::string& png, HWND rejilla, const RECT& celda, int ancho) {
  POINT origen{celda.left, celda.top};
  ClientToScreen(rejilla, &origen);
  const int alto = celda.bottom - celda.top;
  const COLORREF fondo = testsupport::PixelInPicture(png, origen.x + celda.right - celda.left - 2,
                                                     origen.y + alto / 2);
  int tinta = 0;
  for (int y = 1; y < alto - 1; ++y)
    for (int x = 1; x < ancho; ++x)
      if (testsupport::PixelInPicture(png, origen.x + x, origen.y + y) != fondo) ++tinta;
  return tinta;
}

TEST_F(CeldexTest, TheSecondRowButtonServesImageCellsAndTheTitleMenuTheTablesOption) {
  modulo.Iniciar(&tabla);
  modulo.Texto("SetEtiqueta", "LEVPUN_ZQ");
  modulo.Entero("SetEstadoTeclado", 0);
  modulo.Entero("ActivarBotonN", 1);
  modulo.Texto("NuevaOpcionMenuTitulo", "Exportar");
  modulo.Texto("Campos", "Punto;0;0;0;0;1;1;1;Foto;0;3;0;0;1;1;1;");
  modulo.NumDeFilas(3);
  modulo.Texto("NombreFichero", "obra1.lea");
  modulo.RellenarGrid(1, 0, "P1");
  modulo.Byte("SetImagen", 1);
  modulo.RellenarGrid(1, 1, "");
  modulo.RellenarGrid(2, 0, "P2");
  modulo.RellenarGrid(2, 1, "");  // the one-shot flag is gone: no image
  bool tras1 = false, tras2 = true, trasUso = true;
  int tintaConImagen = 0, tintaSinImagen = -1;
  std::vector<std::string> entradas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    // The image cell shows the picture before its (empty) text; the other cell shows none.
    HWND r = Rejilla(u);
    RECT conImagen{}, sinImagen{};
    u.OnUi([&] {
      Grid(r)->GetCellRect(1, 1, &conImagen);
      Grid(r)->GetCellRect(2, 1, &sinImagen);
    });
    const std::string png = u.SavePng("celdex_imagen.png");
    tintaConImagen = TintaAlPrincipio(png, r, conImagen, 16);
    tintaSinImagen = TintaAlPrincipio(png, r, sinImagen, 16);
    HWND boton = u.Control(IDC_ACCION2);
    TocarCelda(u, 1, 1);
    tras1 = IsWindowEnabled(boton) != FALSE;
    u.TapControl(IDC_ACCION2);
    u.Settle();
    trasUso = IsWindowEnabled(boton) != FALSE;
    TocarCelda(u, 2, 1);
    tras2 = IsWindowEnabled(boton) != FALSE;
    MenuTitulo(u);
    entradas = u.MenuEntries();
    u.ChooseMenuEntry("Exportar");
    u.Settle();
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_GT(tintaConImagen, 20);
  EXPECT_EQ(tintaSinImagen, 0);
  EXPECT_TRUE(tras1);
  EXPECT_FALSE(trasUso);  // disabled again after each use
  EXPECT_FALSE(tras2);
  EXPECT_EQ(entradas, (std::vector<std::string>{Mensaje(9, 150), "Exportar"}));
  EXPECT_EQ(tabla.TomarCambios(),
            (std::vector<std::string>{"EjecutarAccionFila(0,1)", "EjecutarOpcionMenuTitulo()"}));
}

}  // namespace

namespace {

TEST_F(CeldexTest, LongReadOnlyTextsShowAbridgedAndWholeOnADoubleTap) {
  const std::string treinta = "Arqueta de registro junto al m";  // 30 characters
  const std::string veinticinco = "Arqueta de registro junto";   // 25 characters
  Llenar("Nota;0;0;0;0;1;1;1;Libre;0;0;0;1;1;1;1;",
         {{treinta, treinta}, {veinticinco, "x"}, {"ñandú ñandú ñandú ñandú ñandú", "y"}});
  std::string corta, entera, editable, multibyte, caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    corta = TextoCelda(u, 1, 0);
    entera = TextoCelda(u, 2, 0);
    editable = TextoCelda(u, 1, 1);
    multibyte = TextoCelda(u, 3, 0);
    HWND r = Rejilla(u);
    RECT celda{};
    u.OnUi([&] { Grid(r)->GetCellRect(1, 0, &celda); });
    POINT p{(celda.left + celda.right) / 2, (celda.top + celda.bottom) / 2};
    ClientToScreen(r, &p);
    u.DoubleTapAt(p.x, p.y);
    caja = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(corta, "Arqueta de registro  ...");
  EXPECT_EQ(entera, veinticinco);
  EXPECT_EQ(editable, treinta);
  EXPECT_EQ(multibyte, "ñandú ñandú ñandú ña ...");
  EXPECT_EQ(caja, treinta);
}

}  // namespace
