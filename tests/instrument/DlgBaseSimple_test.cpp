// The simple base dialog: the start (popup style, the hidden button of id 1, the posted
// command after which focus events open the keyboard), the keyboard on edits, read-only
// edits and combo boxes, the global and per-screen switches, and ignored focus events.
#include "instrument/DlgBaseSimple.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "instrument/DlgBase.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas_teclado::EsperarTeclado;
using pruebas_teclado::HayTeclado;
using pruebas_teclado::LeyendaAceptar;
using pruebas_teclado::LeyendaCancelar;
using pruebas_teclado::PulsarTecla;
using testsupport::ScriptedUser;

constexpr int kPlantilla = 903, kPlantillaConBoton1 = 904;
constexpr int kEdicion = 1611, kSoloLectura = 1612, kLista = 1613, kComboVacio = 1614;
constexpr int kListaSimple = 1615;
// Asks the screen for a message box from its own queue.
constexpr UINT WM_MOSTRAR_CUADRO = WM_APP + 0x350;

class PantallaSimple : public CDlgBaseSimple {
 public:
  explicit PantallaSimple(UINT plantilla = kPlantilla) : CDlgBaseSimple(plantilla, nullptr) {}
  // (control id, code, tecladoListo) of every EN_SETFOCUS and CBN_SETFOCUS.
  std::vector<std::tuple<int, int, int>> focos;
  // Notification codes of the commands being handled, the innermost last.
  std::vector<int> enCurso;
  // (control id, code) of every command from a control.
  std::vector<std::pair<int, int>> comandos;
  // The edit's text, written by the start as a screen fills its fields.
  std::string textoInicial;

 protected:
  BOOL OnInitDialog() override {
    CDlgBaseSimple::OnInitDialog();
    if (!textoInicial.empty()) SetDlgItemText(kEdicion, textoInicial.c_str());
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOSTRAR_CUADRO) {
      ::MessageBox(m_hWnd, "Aviso", "Prueba", MB_OK);
      return 0;
    }
    return CDlgBaseSimple::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int codigo = HIWORD(wParam);
    if (codigo == EN_SETFOCUS || codigo == CBN_SETFOCUS) {
      focos.push_back({LOWORD(wParam), codigo, TecladoListo()});
    }
    if (lParam) comandos.push_back({LOWORD(wParam), codigo});
    enCurso.push_back(codigo);
    const BOOL resultado = CDlgBaseSimple::OnCommand(wParam, lParam);
    enCurso.pop_back();
    return resultado;
  }
};

class DlgBaseSimpleTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    pruebas_teclado::PrepararCatalogos();
    g_TecladoMayusculas = 0;
    g_TecladoAlFocoSimple = 1;
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = 1;
    ScreenTest::TearDown();
  }
  static void EsperarListo(ScriptedUser& u, PantallaSimple& p, int plantilla = kPlantilla) {
    u.WaitForTemplate(plantilla);
    u.WaitFor([&] { return p.TecladoListo() != 0; }, "the keyboard on focus to be ready");
    u.Settle();
  }
  static void Terminar(ScriptedUser& u, PantallaSimple& p) {
    u.OnUi([&] { p.EndDialog(IDCANCEL); });
  }
};

TEST_F(DlgBaseSimpleTest, TheTemplatesHaveTheirControls) {
  EXPECT_TRUE(
      testsupport::TemplateHasControls(kPlantilla, {kEdicion, kSoloLectura, kLista, kComboVacio}));
  EXPECT_TRUE(testsupport::TemplateHasControls(kPlantillaConBoton1, {1621, IDOK}));
}

// A list box's double tap sends code 2, as a combo box's does: no keyboard for it.
TEST_F(DlgBaseSimpleTest, ADoubleTapOnAListEntryOpensNoKeyboard) {
  PantallaSimple pantalla;
  ScriptedUser user;
  bool abierto = true, focoEnLista = false;
  user.Start([&](ScriptedUser& u) {
    EsperarListo(u, pantalla);
    HWND lista = u.Control(kListaSimple);
    RECT r{};
    GetWindowRect(lista, &r);
    u.DoubleTapAt(r.left + 8, r.top + 6);
    u.WaitFor([&] { return !pantalla.comandos.empty() && pantalla.comandos.back().second == 2; },
              "the list's double tap");
    abierto = u.Eventually([] { return HayTeclado(); }, 400);
    u.OnUi([&] { focoEnLista = GetFocus() == lista; });
    if (abierto) PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
    Terminar(u, pantalla);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(abierto);
  EXPECT_TRUE(focoEnLista);
}

// The start's focus events open no keyboard, also when the start writes its fields' texts
// (their change codes must not make the screen ready before its own posted command).
TEST_F(DlgBaseSimpleTest, TheStartOpensNoKeyboardAndLaterEditsTakeIt) {
  for (const std::string inicial : {"", "12.500"}) {
    SCOPED_TRACE("start text \"" + inicial + "\"");
    PantallaSimple pantalla;
    pantalla.textoInicial = inicial;
    ScriptedUser user;
    bool tecladoAlInicio = true, focoEnBoton = false, popup = false, tecladoSoloLectura = true;
    bool focoTrasTeclado = false;
    std::vector<int> abiertoEn;
    std::string texto;
    user.Start([&](ScriptedUser& u) {
      EsperarListo(u, pantalla);
      tecladoAlInicio = u.Eventually([] { return HayTeclado(); }, 400);
      if (tecladoAlInicio) PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
      u.WaitFor([] { return !HayTeclado(); }, "no keyboard");
      u.OnUi([&] {
        focoEnBoton = GetFocus() == pantalla.BotonFoco();
        popup = (pantalla.GetStyle() & WS_POPUP) != 0;
      });
      u.Tap(u.Control(kSoloLectura));
      u.Settle();
      u.OnUi([&] { tecladoSoloLectura = HayTeclado(); });
      u.Tap(u.Control(kEdicion));
      CDlgTecladoPantalla* teclado = EsperarTeclado(u);
      u.OnUi([&] { abiertoEn = pantalla.enCurso; });
      PulsarTecla(u, teclado, "5");
      PulsarTecla(u, teclado, LeyendaAceptar());
      u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
      u.Settle();
      texto = u.Text(kEdicion);
      u.OnUi([&] { focoTrasTeclado = GetFocus() == pantalla.BotonFoco() && !HayTeclado(); });
      Terminar(u, pantalla);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    // The edit, the first tab stop, took the focus before the posted command arrived.
    ASSERT_FALSE(pantalla.focos.empty());
    EXPECT_EQ(pantalla.focos.front(), std::make_tuple(kEdicion, EN_SETFOCUS, 0));
    EXPECT_FALSE(tecladoAlInicio);
    EXPECT_TRUE(focoEnBoton);
    EXPECT_TRUE(popup);
    EXPECT_FALSE(tecladoSoloLectura);
    ASSERT_FALSE(abiertoEn.empty());
    EXPECT_EQ(abiertoEn.back(), EN_SETFOCUS);
    EXPECT_EQ(texto, "5");
    EXPECT_TRUE(focoTrasTeclado);
  }
}

TEST_F(DlgBaseSimpleTest, WithTheGlobalSwitchOffTheScreenStillBecomesReady) {
  g_TecladoAlFocoSimple = 0;
  PantallaSimple pantalla;
  ScriptedUser user;
  bool apagado = true;
  user.Start([&](ScriptedUser& u) {
    EsperarListo(u, pantalla);
    u.Tap(u.Control(kEdicion));
    u.Settle();
    u.OnUi([&] { apagado = HayTeclado(); });
    // Turned on later, it works at the next focus at once.
    u.OnUi([] { g_TecladoAlFocoSimple = 1; });
    u.Tap(u.Control(kSoloLectura));
    u.Tap(u.Control(kEdicion));
    PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    Terminar(u, pantalla);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(apagado);
}

// A combo box's keyboard is deferred, whether its list has entries or not, so that a tap
// that drops the list down (on a list, or on the arrow of an empty one) opens none; a double
// tap opens it at once.
TEST_F(DlgBaseSimpleTest, CombosTakeTheKeyboardDeferredOrOnADoubleTapAndTheirArrowOpensNone) {
  PantallaSimple pantalla;
  ScriptedUser user;
  bool trasDesplegar = true, trasFlecha = true;
  std::vector<int> diferido, vacio, doble;
  user.Start([&](ScriptedUser& u) {
    EsperarListo(u, pantalla);
    HWND lista = u.Control(kLista);
    u.Tap(lista);  // drops the list down: no keyboard
    u.WaitFor([&] { return SendMessage(lista, CB_GETDROPPEDSTATE, 0, 0) != 0; }, "the list");
    u.Settle();
    u.OnUi([&] { trasDesplegar = HayTeclado(); });
    u.PressKey(VK_ESCAPE);
    u.WaitFor([&] { return SendMessage(lista, CB_GETDROPPEDSTATE, 0, 0) == 0; }, "the close");
    u.Settle();
    // The arrow of the empty combo box: no keyboard.
    HWND vacia = u.Control(kComboVacio);
    trasFlecha = pruebas_teclado::TecladoAlTocarFlecha(u, vacia);
    // The focus without a drop-down: the deferred keyboard, on the remembered combo box.
    PostMessage(pantalla.m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(lista), TRUE);
    CDlgTecladoPantalla* teclado = EsperarTeclado(u);
    u.OnUi([&] { diferido = pantalla.enCurso; });
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    // The empty combo box given the focus: deferred too.
    PostMessage(pantalla.m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(vacia), TRUE);
    teclado = EsperarTeclado(u);
    u.OnUi([&] { vacio = pantalla.enCurso; });
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    // A double tap on the combo box with entries, as the combo box tells it.
    PostMessage(pantalla.m_hWnd, WM_COMMAND, MAKEWPARAM(kLista, CBN_DBLCLK),
                reinterpret_cast<LPARAM>(lista));
    teclado = EsperarTeclado(u);
    u.OnUi([&] { doble = pantalla.enCurso; });
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    Terminar(u, pantalla);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(trasDesplegar);
  EXPECT_FALSE(trasFlecha);
  ASSERT_FALSE(diferido.empty());
  EXPECT_EQ(diferido.back(), NOTIF_TECLADO_DIFERIDO);
  ASSERT_FALSE(vacio.empty());
  EXPECT_EQ(vacio.back(), NOTIF_TECLADO_DIFERIDO);
  ASSERT_FALSE(doble.empty());
  EXPECT_EQ(doble.back(), CBN_DBLCLK);
}

TEST_F(DlgBaseSimpleTest, IgnoredFocusEventsAndThePerScreenSwitch) {
  for (const bool porPantalla : {false, true}) {
    PantallaSimple pantalla;
    if (porPantalla) pantalla.ActivarTecladoEnFoco(false);
    ScriptedUser user;
    bool ignorado = true, segundo = false;
    int restantes = -1;
    user.Start([&](ScriptedUser& u) {
      EsperarListo(u, pantalla);
      u.OnUi([&] { pantalla.IgnorarFocos(1); });
      u.Tap(u.Control(kEdicion));  // ignored
      u.Settle();
      u.OnUi([&] {
        ignorado = HayTeclado();
        restantes = pantalla.FocosIgnorados();
      });
      u.Tap(u.Control(kSoloLectura));
      u.Tap(u.Control(kEdicion));
      segundo = u.Eventually([] { return HayTeclado(); }, 300);
      if (segundo) PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
      u.WaitFor([] { return !HayTeclado(); }, "no keyboard");
      Terminar(u, pantalla);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(ignorado);
    // With the screen's own switch off nothing counts and nothing opens.
    EXPECT_EQ(restantes, porPantalla ? 1 : 0);
    EXPECT_EQ(segundo, !porPantalla);
  }
}

TEST_F(DlgBaseSimpleTest, ATemplatesOwnControlOfId1TakesTheFirstFocus) {
  PantallaSimple pantalla(kPlantillaConBoton1);
  ScriptedUser user;
  HWND foco = nullptr, deLaPlantilla = nullptr, oculto = nullptr;
  user.Start([&](ScriptedUser& u) {
    EsperarListo(u, pantalla, kPlantillaConBoton1);
    u.OnUi([&] {
      foco = GetFocus();
      deLaPlantilla = GetDlgItem(pantalla.m_hWnd, IDOK);
      oculto = pantalla.BotonFoco();
    });
    Terminar(u, pantalla);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  ASSERT_NE(oculto, nullptr);
  EXPECT_EQ(foco, deLaPlantilla);
  EXPECT_NE(foco, oculto);
}

}  // namespace

namespace {

// After a message box the focus goes back where it was and no keyboard opens, neither on
// the field edited last nor on another one.
TEST_F(DlgBaseSimpleTest, AMessageBoxOpensNoKeyboardWhenItCloses) {
  PantallaSimple pantalla;
  ScriptedUser user;
  bool trasCuadro = true, focoEnBoton = false;
  std::string texto;
  user.Start([&](ScriptedUser& u) {
    EsperarListo(u, pantalla);
    const HWND hwnd = pantalla.m_hWnd;
    u.Tap(u.Control(kEdicion));
    CDlgTecladoPantalla* teclado = EsperarTeclado(u);
    PulsarTecla(u, teclado, "8");
    PulsarTecla(u, teclado, LeyendaAceptar());
    u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == hwnd; }, "the keyboard to close");
    PostMessage(hwnd, WM_MOSTRAR_CUADRO, 0, 0);
    u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == hwnd; }, "the box to close");
    trasCuadro = u.Eventually([] { return HayTeclado(); }, 400);
    if (trasCuadro) {
      PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
      u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == hwnd; }, "the keyboard");
    }
    u.OnUi([&] { focoEnBoton = GetFocus() == pantalla.BotonFoco(); });
    texto = u.Text(kEdicion);
    Terminar(u, pantalla);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(trasCuadro);
  EXPECT_TRUE(focoEnBoton);
  EXPECT_EQ(texto, "8");
}

}  // namespace
