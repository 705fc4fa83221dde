// The code database editor on tests/fixtures/legacy/screens/codigos.bdc with a "Bloques"
// folder of symbol files in the program folder: what a code shows, type changes, a new code
// (two OKs), an empty code, deleting to empty, no database, and the configuration written
// back in its two fields only.
#include "legacy/screens/DlgBaseDatosCodigos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "resources/dialogos/BaseDatosCodigos.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

constexpr const char* kBase = "\\prog\\lrm.bdc";

class BaseDatosCodigosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // Copies, not pointers: the arrays themselves are overwritten just below.
    carpetaAnterior_ = g_CarpetaPrograma;
    idiomaAnterior_ = g_CarpetaMslIdioma;
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMslIdioma, "\\prog\\");  // the default database's folder
    ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
    WriteDeviceFile(kBase, FixtureAntigua("codigos.bdc"));
    // The extensions differ in case and leeme.txt is no symbol file, so a symbol list of exactly
    // FAROL and POZO shows that the extension is matched without case, dropped from the name, and
    // used to leave out other files.
    WriteDeviceFile("\\prog\\Bloques\\POZO.FLX", "bloque");
    WriteDeviceFile("\\prog\\Bloques\\FAROL.flx", "bloque");
    WriteDeviceFile("\\prog\\Bloques\\leeme.txt", "");
    CrearProyectoActual({});  // without a database of its own
  }
  // Undoes SetUp in reverse: the folders are restored first, the base fixture is taken down last.
  void TearDown() override {
    std::strcpy(g_CarpetaPrograma, carpetaAnterior_.c_str());
    std::strcpy(g_CarpetaMslIdioma, idiomaAnterior_.c_str());
    PantallaTest::TearDown();
  }
  // A choice in a drop-down list as the user makes it: the selection, then its notice.
  static void Elegir(ScriptedUser& u, int id, int indice) {
    HWND combo = u.Control(id);
    u.OnUi([&] {
      // CB_SETCURSEL sends no CBN_SELCHANGE to the parent. Without the WM_COMMAND that follows,
      // the list would show the new item but the editor would not react to it.
      SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(indice), 0);
      SendMessage(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(combo));
    });
    u.Settle();
  }
  // Reads the items in list order, so a comparison with the result also checks their order. An
  // empty list gives an empty vector.
  static std::vector<std::string> Elementos(ScriptedUser& u, int id) {
    std::vector<std::string> elementos;
    HWND combo = u.Control(id);
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char texto[300] = "";
        // CB_GETLBTEXT takes no buffer length: an item must fit in 299 characters and its
        // terminator.
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(texto));
        elementos.push_back(texto);
      }
    });
    return elementos;
  }

 private:
  std::string carpetaAnterior_;
  std::string idiomaAnterior_;
};

TEST_F(BaseDatosCodigosTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_BASE_DATOS_CODIGOS,
      {IDC_CODIGO_BDC, IDC_TIPO_BDC, IDC_CAPA_BDC, IDC_COLOR_BDC, IDC_MUESTRA_COLOR_BDC,
       IDC_SIMBOLO_BDC, IDC_ETIQUETA_CODIGO_BDC, IDC_ETIQUETA_TIPO_BDC, IDC_ETIQUETA_COLOR_BDC,
       IDC_ETIQUETA_SIMBOLO_BDC, IDC_ETIQUETA_CAPA_BDC, IDC_ANTERIOR_BDC, IDC_SIGUIENTE_BDC,
       IDC_BORRAR_BDC, IDC_NUEVO_BDC, IDC_SUFIJO_BDC, IDC_ANADIR_CODIGOS_BDC, IDC_ESTATICO_BDC,
       IDC_CANCELAR_BDC}));
}

// The ink of the title bar's letters between two columns: its bounding box.
RECT Tinta(CDC* dc, int desde, int hasta) {
  // The box starts inside out, so the first pixel of ink sets all four sides. 1000 is beyond any
  // column scanned here (599 at most). Without ink it stays inside out, with a width of -1001,
  // which matches no real text.
  RECT caja{1000, 1000, -1, -1};
  for (int x = desde; x < hasta; ++x) {
    for (int y = 0; y < ALTO_BARRA_TITULO; ++y) {
      // Only the exact letter colour counts as ink; a blended edge pixel does not. The painted
      // title and the reference texts go through this same test, so their boxes can be compared.
      if (dc->GetPixel(x, y) != g_ColorLetraBarraTitulo) continue;
      caja.left = std::min<LONG>(caja.left, x);
      // Right and bottom are one past the last pixel of ink, so right - left is the width: ink in
      // columns 50 to 59 gives 50 and 60, a width of 10.
      caja.right = std::max<LONG>(caja.right, x + 1);
      caja.top = std::min<LONG>(caja.top, y);
      caja.bottom = std::max<LONG>(caja.bottom, y + 1);
    }
  }
  return caja;
}

// The title "Base de Datos de Códigos" between Cancel and OK (its room: from Cancel's width
// + 6 to OK's left edge less 3) is the whole text: its ink is as wide and as tall as the
// text drawn unclipped, in the bar's letter at some size, and lies inside the room. A
// clipped title is as tall as the full-size text and narrower than it.
TEST_F(BaseDatosCodigosTest, TheWholeTitleShowsBetweenCancelAndOk) {
  // The title may have been drawn in a smaller letter to fit, so the test does not assume a size:
  // it draws the text at nine sizes and looks for one whose ink matches what the bar shows.
  CDlgBaseDatosCodigos editor;
  RECT pintada{};
  std::vector<RECT> enteras;  // the whole text unclipped, letter sizes 16 down to 8
  int ancho = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    u.SavePng("base_datos_codigos_titulo.png");
    u.OnUi([&] {
      ancho = editor.AnchoCliente();
      CDC* barra = editor.ImagenBarraDe(ELEMENTO_BARRA_TITULO);
      if (!barra) return;
      // 36 pixels are left out at each end to keep the buttons out of the box. With a client width
      // of 240 the scan covers columns 36 to 203, and the title's room is 42 to 201, 159 pixels.
      pintada = Tinta(barra, 36, ancho - 36);
      CDC papel;
      papel.CreateCompatibleDC(barra);
      CBitmap mapa;
      // Made from the bar's DC: a bitmap compatible with the new memory DC would be monochrome,
      // and the letter colour could not be found in it.
      mapa.CreateCompatibleBitmap(barra, 600, ALTO_BARRA_TITULO);
      CBitmap* anterior = papel.SelectObject(&mapa);
      // Largest first, because the failure message below takes the front entry as the text at 16.
      for (int tamano = 16; tamano >= 8; --tamano) {
        // Erases the text of the previous size, whose ink would otherwise widen the box.
        papel.FillSolidRect(0, 0, 600, ALTO_BARRA_TITULO, g_ColorBarraTitulo);
        CFont letra;
        letra.Create({.height = tamano, .weight = FW_BOLD, .face = g_TipoLetraBarraTitulo});
        CFont* previa = papel.SelectObject(&letra);
        papel.SetTextColor(g_ColorLetraBarraTitulo);
        papel.SetBkMode(TRANSPARENT);
        CRect caja(0, 0, 600, ALTO_BARRA_TITULO);
        papel.DrawText(editor.Titulo(), -1, &caja,
                       DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The font is destroyed at the end of each turn, so it must leave the DC first.
        papel.SelectObject(previa);
        enteras.push_back(Tinta(&papel, 0, 600));
      }
      // The bitmap is destroyed before the DC, being declared after it, and must not be selected
      // at that moment.
      papel.SelectObject(anterior);
    });
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(std::string(editor.Titulo()), ObtenerMensaje(0, 1, 70));
  EXPECT_EQ(ancho, 240);
  EXPECT_GE(pintada.left, 36 + 6);
  EXPECT_LE(pintada.right, ancho - 36 - 3);
  bool entera = false;
  for (const RECT& r : enteras) {
    // Width and height must both match the same size, within a pixel. A title clipped at 16
    // matches that entry's height but not its width.
    entera = entera || (std::abs((r.right - r.left) - (pintada.right - pintada.left)) <= 1 &&
                        std::abs((r.bottom - r.top) - (pintada.bottom - pintada.top)) <= 1);
  }
  EXPECT_TRUE(entera) << "the title's ink is " << pintada.right - pintada.left << " x "
                      << pintada.bottom - pintada.top << "; the whole text at 16 is "
                      << enteras.front().right - enteras.front().left << " x "
                      << enteras.front().bottom - enteras.front().top;
}

// The type is changed to line and back without choosing a symbol again, so the last reading shows
// that the code's symbol survives the time its list is hidden.
TEST_F(BaseDatosCodigosTest, ACodeShowsItsSymbolAndALineTypeHidesTheSymbols) {
  CDlgBaseDatosCodigos editor;
  std::vector<std::string> simbolos, tipos;
  std::string simbolo, etiqueta, etiquetaLinea, simboloVuelta;
  bool listaLinea = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    simbolos = Elementos(u, IDC_SIMBOLO_BDC);
    tipos = Elementos(u, IDC_TIPO_BDC);
    simbolo = u.Text(IDC_SIMBOLO_BDC);
    etiqueta = u.Text(IDC_ETIQUETA_SIMBOLO_BDC);
    Elegir(u, IDC_TIPO_BDC, 1);  // ARQUETA becomes a line code
    listaLinea = Visible(u, IDC_SIMBOLO_BDC);
    etiquetaLinea = u.Text(IDC_ETIQUETA_SIMBOLO_BDC);
    Elegir(u, IDC_TIPO_BDC, 0);  // and a point code again
    simboloVuelta = u.Text(IDC_SIMBOLO_BDC);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(simbolos, (std::vector<std::string>{"FAROL", "POZO"}));
  EXPECT_EQ(tipos, (std::vector<std::string>{ObtenerMensaje(0, 4, 64), ObtenerMensaje(0, 6, 70)}));
  EXPECT_EQ(simbolo, "POZO");  // the code's "pozo", without case
  EXPECT_EQ(etiqueta, ObtenerMensaje(0, 1, 74));
  EXPECT_FALSE(listaLinea);
  EXPECT_EQ(etiquetaLinea, "");
  EXPECT_EQ(simboloVuelta, "POZO");
  EXPECT_EQ(ReadDeviceFile(kBase), FixtureAntigua("codigos.bdc"));  // Cancel writes nothing
}

TEST_F(BaseDatosCodigosTest, ANewCodeTakesTwoOksAndItsLayerIsTheCodeWhenEmpty) {
  CDlgBaseDatosCodigos editor;
  std::string trasPrimerOk;
  int nuevoTrasPrimerOk = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    Pulsar(u, IDC_NUEVO_BDC);
    Poner(u, IDC_CODIGO_BDC, "NUEVO");
    // The first OK takes the code in and leaves the editor open: CodigoNuevo falls to 0 and the
    // empty layer becomes NUEVO. Only the second one ends DoModal.
    Aceptar(u);
    trasPrimerOk = u.Text(IDC_CODIGO_BDC) + "|" + u.Text(IDC_CAPA_BDC) + "|" + u.Text(IDC_COLOR_BDC);
    nuevoTrasPrimerOk = editor.CodigoNuevo();
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(trasPrimerOk, "NUEVO|NUEVO|0");
  EXPECT_EQ(nuevoTrasPrimerOk, 0);
  // The new record goes after the existing ones. Its symbol was not chosen: POZO is what the list
  // still showed from ARQUETA.
  EXPECT_EQ(ReadDeviceFile(kBase), FixtureAntigua("codigos.bdc") +
                                       "NUEVO\t  1\tP\tNUEVO\t  0\tPOZO\t0.000\n");
}

TEST_F(BaseDatosCodigosTest, AnEmptyCodeIsRefusedAndNothingMoves) {
  CDlgBaseDatosCodigos editor;
  std::string caja, codigo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    Poner(u, IDC_CODIGO_BDC, "");
    Pulsar(u, IDC_SIGUIENTE_BDC);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // The layer tells which code is on screen, since the code field itself was just emptied.
    // SANEAMIENTO is the first code's, so the editor did not move on.
    codigo = u.Text(IDC_CAPA_BDC);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(3, 1, 12));
  EXPECT_EQ(codigo, "SANEAMIENTO");
  EXPECT_EQ(editor.CodigoActual(), 0);
}

TEST_F(BaseDatosCodigosTest, DeletingTheLastCodeShowsThePreviousAndTheOnlyOneEmptiesTheFields) {
  CDlgBaseDatosCodigos editor;
  std::string trasBorrarUltimo, vacio;
  int nuevo = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    Pulsar(u, IDC_SIGUIENTE_BDC);
    Pulsar(u, IDC_SIGUIENTE_BDC);
    Pulsar(u, IDC_BORRAR_BDC);  // FAROLA, the last
    trasBorrarUltimo = u.Text(IDC_CODIGO_BDC);
    // These two delete BORDE and then ARQUETA. With no code left the editor goes into new-code
    // mode by itself, which is why UNICO needs two OKs and no press of the new button.
    Pulsar(u, IDC_BORRAR_BDC);
    Pulsar(u, IDC_BORRAR_BDC);
    vacio = u.Text(IDC_CODIGO_BDC) + "|" + u.Text(IDC_CAPA_BDC) + "|" + u.Text(IDC_COLOR_BDC);
    nuevo = editor.CodigoNuevo();
    Poner(u, IDC_CODIGO_BDC, "UNICO");
    Aceptar(u);
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(trasBorrarUltimo, "BORDE");
  EXPECT_EQ(vacio, "||0");
  EXPECT_EQ(nuevo, 1);
  // The type and symbol lists keep the last code shown (ARQUETA).
  EXPECT_EQ(ReadDeviceFile(kBase), "UNICO\t  1\tP\tUNICO\t  0\tPOZO\t0.000\n");
}

TEST_F(BaseDatosCodigosTest, WithoutADatabaseOkWritesTheDefaultOne) {
  // Removes the copy that SetUp wrote; std::remove needs the host's path, not the device's.
  std::remove(platform::NativePath(kBase).c_str());
  CDlgBaseDatosCodigos editor;
  std::string caja, segunda;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    // The notice comes up before the editor's window, so it has to be answered before waiting for
    // the template.
    caja = u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    Poner(u, IDC_CODIGO_BDC, "PRIMERO");
    Poner(u, IDC_CAPA_BDC, "CAPA1");
    Poner(u, IDC_COLOR_BDC, "7");
    Aceptar(u);
    Aceptar(u);
    segunda = u.AnswerBox(IDOK);  // the lookup at OK says it again, then gives the path
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 10, 11));
  EXPECT_EQ(segunda, ObtenerMensaje(0, 10, 11));
  // The symbol field is empty because no code had been shown whose symbol the list could keep.
  EXPECT_EQ(ReadDeviceFile(kBase), "PRIMERO\t  1\tP\tCAPA1\t  7\t\t0.000\n");
}

TEST_F(BaseDatosCodigosTest, OkWritesTheConfigurationInItsTwoFieldsOnly) {
  const std::string antes = ReadDeviceFile("\\prog\\config.ini");
  CDlgBaseDatosCodigos editor;
  std::string sufijo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
    sufijo = u.Text(IDC_SUFIJO_BDC);
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] {
      SetDlgItemText(ventana, IDC_SUFIJO_BDC, "-_");
      // Sets the box without a click notice, so the saved value has to come from the state of the
      // control. No code is new here, and a single OK closes the editor.
      CheckDlgButton(ventana, IDC_ANADIR_CODIGOS_BDC, BST_CHECKED);
    });
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sufijo, "");
  const std::string despues = ReadDeviceFile("\\prog\\config.ini");
  // Must hold before the loop below, which indexes both texts up to the size of the first.
  ASSERT_EQ(despues.size(), antes.size());
  RegConfiguracion configuracion;
  ASSERT_EQ(CargarConfiguracion(&configuracion), 1);
  EXPECT_STREQ(configuracion.sufijoCodigo, "-_");
  EXPECT_EQ(configuracion.anadirSufijo, 1);
  // Every byte outside the two fields as it was (the record is the file's first bytes).
  const std::size_t sufijoDesde = offsetof(RegConfiguracion, sufijoCodigo);
  const std::size_t anadirDesde = offsetof(RegConfiguracion, anadirSufijo);
  for (std::size_t i = 0; i < antes.size(); ++i) {
    // Both ranges are half open. The suffix counts as its whole array, so the bytes after its
    // terminator may change too.
    const bool campo = (i >= sufijoDesde && i < sufijoDesde + sizeof configuracion.sufijoCodigo) ||
                       (i >= anadirDesde && i < anadirDesde + sizeof(int));
    if (!campo && antes[i] != despues[i]) {
      ADD_FAILURE() << "byte " << i << " changed";
      break;
    }
  }
}

}  // namespace
