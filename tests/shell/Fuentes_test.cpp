// The private fonts (added once, removed with a WM_FONTCHANGE to the windows, a long file
// name loaded like any other) and the symbol chooser driven as the code table uses it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/FuenteSimbolo.h"
#include "shell/DlgFuenteSimbolo.h"
#include "shell/FuentesPrograma.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScriptedUser;

constexpr const char* kFamilia = "OrvZQ Simbolos";

// Called once for each enumerated family. Only TrueType ones are noted, so bitmap and vector
// families never reach the list, and the nonzero return keeps the enumeration going to its end.
int AnotarFamilia(const ENUMLOGFONT* fuente, const NEWTEXTMETRIC*, DWORD tipo, LPARAM lista) {
  if (tipo & TRUETYPE_FONTTYPE)
    reinterpret_cast<std::vector<std::string>*>(lista)->push_back(fuente->elfLogFont.lfFaceName);
  return 1;
}

std::vector<std::string> Familias() {
  std::vector<std::string> familias;
  // The address of the local vector travels through the LPARAM. That holds because
  // EnumFontFamilies makes its callbacks before it returns.
  EnumFontFamilies(nullptr, nullptr, &AnotarFamilia, reinterpret_cast<LPARAM>(&familias));
  return familias;
}

// Enumerates afresh at each call, so the answer follows fonts added or removed since the last one.
// The comparison is exact, case included.
bool Instalada(const std::string& familia) {
  for (const std::string& f : Familias())
    if (f == familia) return true;
  return false;
}

// A window that counts the font changes announced to the windows.
class VentanaCambios : public CWnd {
 public:
  int cambios = 0;

 protected:
  LRESULT WindowProc(UINT mensaje, WPARAM wParam, LPARAM lParam) override {
    if (mensaje == WM_FONTCHANGE) ++cambios;
    // Counting does not consume the message: the base class still handles it.
    return CWnd::WindowProc(mensaje, wParam, lParam);
  }
};

class FuentesTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    // Fonts left loaded by earlier code would make the first load of a test add nothing, so each
    // test starts from the unloaded state.
    EliminarFuentesPrograma();
    // The fonts folder of this test's own (the program folder links the build's).
    fuentes_ = fs::path(ProgramFolder()) / "fonts";
    std::error_code error;
    // fs::remove deletes a link itself and not what it points to, so the build's fonts stay in
    // place; remove_all would also empty a real folder. The error code keeps a missing entry from
    // throwing.
    fs::remove(fuentes_, error);
    fs::create_directories(fuentes_, error);
  }
  void TearDown() override {
    // The loaded fonts and g_FuentesCargadas outlive the fixture object, so they are undone here
    // even when a test stopped at an ASSERT.
    EliminarFuentesPrograma();
    PantallaProgramaTest::TearDown();
  }
  // The family name comes from inside the font file, so kFamilia is what gets installed whatever
  // name the copy has. Call it before CargarFuentesPrograma; a failed copy throws and fails the
  // test.
  void PonerFuente(const std::string& nombre) {
    fs::copy_file(fs::path(testsupport::BinDir()) / "fonts" / "OrvZQSimbolos.ttf",
                  fuentes_ / nombre, fs::copy_options::overwrite_existing);
  }
  fs::path fuentes_;
};

TEST_F(FuentesTest, TheProgramsFontIsAddedOnceAndRemovedWithANoticeToTheWindows) {
  PonerFuente("OrvZQSimbolos.ttf");
  VentanaCambios ventana;
  // A window with no parent is top-level, which is what a broadcast message reaches. It has to
  // exist before the fonts are removed or the notice would be missed.
  ASSERT_TRUE(ventana.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
  // Without this check, a copy of the family already installed on the machine would let the later
  // EXPECT_TRUE pass for the wrong reason.
  EXPECT_FALSE(Instalada(kFamilia));
  EXPECT_EQ(CargarFuentesPrograma(), 1);
  EXPECT_EQ(g_FuentesCargadas, 1);
  EXPECT_TRUE(Instalada(kFamilia));
  // A second need adds nothing: one removal undoes it.
  EXPECT_EQ(CargarFuentesPrograma(), 1);
  EXPECT_EQ(EliminarFuentesPrograma(), 1);
  EXPECT_EQ(g_FuentesCargadas, 0);
  EXPECT_FALSE(Instalada(kFamilia));
  // One notice in total after two loads and one removal, so loading must not announce anything of
  // its own.
  EXPECT_EQ(ventana.cambios, 1);
  // With nothing loaded the result is still 1: it is not the number of fonts removed.
  EXPECT_EQ(EliminarFuentesPrograma(), 1);
  EXPECT_EQ(ventana.cambios, 1) << "nothing removed, nothing announced";
  ventana.DestroyWindow();
}

TEST_F(FuentesTest, AFontFileWithALongNameLoadsAndNoFontsFolderIsNoError) {
  const std::string largo = "simbolos_topograficos_de_la_obra_norte_2024_revisados.ttf";
  // Guards the premise of the test: the name has 57 characters, and a shorter one put here later
  // would prove nothing about cutting.
  ASSERT_GT(largo.size(), 32u);
  PonerFuente(largo);
  CargarFuentesPrograma();
  EXPECT_TRUE(Instalada(kFamilia)) << "a name longer than 32 characters is not cut";
  EliminarFuentesPrograma();

  // The folder still holds the long-named copy, and fs::remove would refuse a folder that is not
  // empty.
  fs::remove_all(fuentes_);
  const size_t antes = Familias().size();
  EXPECT_EQ(CargarFuentesPrograma(), 1);
  // The flag is set though no font was found: it records that the load was done, not that it added
  // something.
  EXPECT_EQ(g_FuentesCargadas, 1);
  EXPECT_EQ(Familias().size(), antes);
}

class FuenteSimboloTest : public FuentesTest {
 protected:
  void SetUp() override {
    FuentesTest::SetUp();
    // The file goes in before the load, which looks in the folder, and both come before any
    // chooser is opened.
    PonerFuente("OrvZQSimbolos.ttf");
    CargarFuentesPrograma();
  }
  // What the chooser shows at one moment, copied out because its controls are gone once DoModal
  // returns. The -1 in items means never read; in seleccionado it can also mean that no item is
  // selected.
  struct Visto {
    std::string combo;
    int items = -1;
    std::string primero, ultimo;
    int seleccionado = -1;
    std::string muestra;
  };
  static Visto Ver(ScriptedUser& u) {
    Visto v;
    u.OnUi([&] {
      HWND lista = u.Control(IDC_LISTA_CARACTERES);
      v.items = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
      CListCtrl* control = static_cast<CListCtrl*>(CWnd::FromHandle(lista));
      // An empty list, as the no-symbol entry leaves it, would otherwise be asked for item -1.
      if (v.items > 0) {
        v.primero = control->GetItemText(0, 0);
        v.ultimo = control->GetItemText(v.items - 1, 0);
      }
      // Starting from -1 includes item 0 in the search; the result is -1 when nothing is selected.
      v.seleccionado = control->GetNextItem(-1, LVNI_SELECTED);
    });
    v.combo = u.Text(IDC_COMBO_FUENTES);
    v.muestra = u.Text(IDC_MUESTRA_SIMBOLO);
    return v;
  }
  // Taps the list's item at that index (rows of the 24-pixel bold font).
  static void TocarItem(ScriptedUser& u, CDlgFuenteSimbolo& pantalla, int indice) {
    RECT r{};
    u.OnUi([&] {
      HWND lista = u.Control(IDC_LISTA_CARACTERES);
      // An item scrolled out of view has a rectangle outside the visible list, and the tap would
      // land on something else.
      SendMessage(lista, LVM_ENSUREVISIBLE, static_cast<WPARAM>(indice), FALSE);
      // LVM_GETITEMRECT reads from the left field which part of the item to measure, then
      // overwrites the whole rectangle.
      r.left = LVIR_BOUNDS;
      SendMessage(lista, LVM_GETITEMRECT, static_cast<WPARAM>(indice), reinterpret_cast<LPARAM>(&r));
      // Treats the rectangle as two points and takes both from the list's coordinates to the
      // screen's, which TapAt needs.
      MapWindowPoints(lista, nullptr, reinterpret_cast<POINT*>(&r), 2);
    });
    (void)pantalla;
    u.TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(FuenteSimboloTest, APresetFontAndCharacterAreShownAndATappedCharacterIsChosen) {
  CDlgFuenteSimbolo pantalla(nullptr);
  pantalla.FijarFuente(kFamilia);
  pantalla.FijarCaracter("C");
  ScriptedUser user;
  Visto alAbrir;
  std::string titulo;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FUENTE_SIMBOLO);
    u.Settle();
    alAbrir = Ver(u);
    u.OnUi([&] { titulo = pantalla.Titulo(); });
    // Items count from "A" at 0, so index 4 is "E".
    TocarItem(u, pantalla, 4);
    u.WaitFor([&] { return u.Text(IDC_MUESTRA_SIMBOLO) == "E"; }, "the preview of E");
    u.SavePng("selector_simbolo.png");
    u.TapAt(240 - 18, 10);
  });
  // DoModal blocks until the window closes, so the script has to be started before it. The values
  // the script fills in are read only after Finish.
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, ObtenerMensaje(0, 10, 22));
  EXPECT_EQ(alAbrir.combo, kFamilia);
  // "A" is code 65 and "v" is 118, so the list holds 118 - 65 + 1 = 54 characters.
  EXPECT_EQ(alAbrir.items, 54);
  EXPECT_EQ(alAbrir.primero, "A");
  EXPECT_EQ(alAbrir.ultimo, "v");
  EXPECT_EQ(alAbrir.seleccionado, 2);
  EXPECT_EQ(alAbrir.muestra, "C");
  EXPECT_STREQ(pantalla.Fuente(), kFamilia);
  EXPECT_STREQ(pantalla.Caracter(), "E");
}

TEST_F(FuenteSimboloTest, PresetsTheChooserCannotMatchAndTheNoSymbolEntry) {
  struct Caso {
    const char* fuente;
    const char* caracter;
    bool sinSimbolo;       // the user then picks the no-symbol entry and confirms
    int seleccionado;      // the list's selection at the start
    const char* muestra;   // the preview at the start
    const char* caracterFinal;
  } casos[] = {
      // A font no longer installed: the first font, previewed with "A".
      {"Fuente Desinstalada", "C", false, 2, "A", "C"},
      // A character outside "A" to "v": the first item stays selected.
      {kFamilia, "z", false, 0, "z", "z"},
      {kFamilia, "", false, 0, "", ""},
      // No symbol: OK empties the character.
      {kFamilia, "D", true, 3, "D", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.fuente) + "/" + caso.caracter);
    CDlgFuenteSimbolo pantalla(nullptr);
    pantalla.FijarFuente(caso.fuente);
    pantalla.FijarCaracter(caso.caracter);
    ScriptedUser user;
    Visto alAbrir, sinSimbolo;
    std::string primeraFuente;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FUENTE_SIMBOLO);
      u.Settle();
      alAbrir = Ver(u);
      u.OnUi([&] {
        CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(u.Control(IDC_COMBO_FUENTES)));
        CString texto;
        combo->GetLBText(0, texto);
        primeraFuente = texto;
        if (caso.sinSimbolo) {
          // The no-symbol entry is the last of the combo. SetCurSel sends no CBN_SELCHANGE, so the
          // notification a real choice would cause is sent by hand below.
          combo->SetCurSel(combo->GetCount() - 1);
          SendMessage(u.ActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_COMBO_FUENTES, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->m_hWnd));
        }
      });
      // Taken in every case, but it differs from the opening state by design only where the
      // no-symbol entry was picked, and only there is it checked.
      sinSimbolo = Ver(u);
      u.TapAt(240 - 18, 10);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(alAbrir.items, 54);
    EXPECT_EQ(alAbrir.seleccionado, caso.seleccionado);
    EXPECT_EQ(alAbrir.muestra, caso.muestra);
    // The character can differ from the preview: with the uninstalled font "A" is previewed while
    // item 2 and the returned character remain "C".
    EXPECT_STREQ(pantalla.Caracter(), caso.caracterFinal);
    if (caso.sinSimbolo) {
      EXPECT_EQ(sinSimbolo.items, 0);
      EXPECT_EQ(sinSimbolo.muestra, "");
      // The font returned is then the catalogue's own text for the entry, not the name of a font.
      EXPECT_STREQ(pantalla.Fuente(), ObtenerMensaje(0, 6, 144));
    } else if (std::string(caso.fuente) != kFamilia) {
      // Reached only by the uninstalled font: confirming returns entry 0 of the combo in its
      // place.
      EXPECT_STREQ(pantalla.Fuente(), primeraFuente.c_str());
    }
  }
}

}  // namespace
