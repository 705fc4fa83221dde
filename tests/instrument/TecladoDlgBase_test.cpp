// The on-screen keyboard of the base dialog: the 300 ms guard at the start, edits and
// read-only edits, the deferred keyboard of a combo box (none for a tap on its arrow), the
// global switch, and the text written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Configuracion.h"
#include "instrument/ConfiguracionVentana.h"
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

constexpr int kPlantilla = 902;
constexpr int kEdicion = 1511, kSoloLectura = 1512, kLista = 1513, kComboVacio = 1514;
constexpr int kListaSimple = 1515;
// What the tests ask the screen to do from its own queue: a message box, a screen above it.
constexpr UINT WM_MOSTRAR_CUADRO = WM_APP + 0x350;
constexpr UINT WM_ABRIR_SUBPANTALLA = WM_APP + 0x351;

// A screen that notes the focus events it gets and the commands it is handling.
class PantallaTeclado : public CDlgBase {
 public:
  PantallaTeclado() : CDlgBase(kPlantilla, nullptr) {}
  std::function<void(PantallaTeclado&)> preparar;
  // (control id, inicializando) of every EN_SETFOCUS and CBN_SETFOCUS.
  std::vector<std::pair<int, bool>> focos;
  // Notification codes of the commands being handled, the innermost last.
  std::vector<int> enCurso;
  // (control id, code) of every command from a control.
  std::vector<std::pair<int, int>> comandos;
  // The screen opened above this one, while it runs.
  PantallaTeclado* subpantalla = nullptr;
  // The screen's data exchange, when it has one.
  std::function<void(CDataExchange*)> intercambio;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    if (intercambio) intercambio(dx);
  }
  BOOL OnInitDialog() override {
    if (preparar) preparar(*this);
    return CDlgBase::OnInitDialog();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOSTRAR_CUADRO) {
      ::MessageBox(m_hWnd, "Aviso", "Prueba", MB_OK);
      return 0;
    }
    if (message == WM_ABRIR_SUBPANTALLA) {
      PantallaTeclado sub;
      subpantalla = &sub;
      sub.DoModal();
      subpantalla = nullptr;
      return 0;
    }
    return CDlgBase::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int codigo = HIWORD(wParam);
    if (lParam) comandos.push_back({LOWORD(wParam), codigo});
    if (codigo == EN_SETFOCUS || codigo == CBN_SETFOCUS) {
      focos.push_back({LOWORD(wParam), Inicializando()});
    }
    enCurso.push_back(codigo);
    const BOOL resultado = CDlgBase::OnCommand(wParam, lParam);
    enCurso.pop_back();
    return resultado;
  }
};

class TecladoDlgBaseTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    g_TecladoMayusculas = 0;
    ConTecladoAlFoco(1);
  }
  static void ConTecladoAlFoco(int opcion) {
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.tecladoAlFoco = opcion;
    g_Configuracion.Fijar(configuracion);
  }
  // Waits for the screen and for the end of its first 300 ms.
  static void EsperarPantalla(ScriptedUser& u, PantallaTeclado& p) {
    u.WaitForTemplate(kPlantilla);
    u.EndStartGuards();
    u.WaitFor([&] { return !p.Inicializando(); }, "the end of the keyboard guard");
    u.Settle();
  }
  static bool FocoEnBoton(PantallaTeclado& p) { return GetFocus() == p.BotonFoco(); }
};

TEST_F(TecladoDlgBaseTest, TheTemplateHasTheControls) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      kPlantilla, {kEdicion, kSoloLectura, kLista, kComboVacio, 1710}));
}

TEST_F(TecladoDlgBaseTest, AFocusInTheFirst300msOpensNoKeyboardAndALaterOneEditsTheField) {
  PantallaTeclado pantalla;
  pantalla.preparar = [](PantallaTeclado& p) { p.SetDlgItemText(kEdicion, "3.5"); };
  ScriptedUser user;
  bool tecladoAlInicio = true, botonAlInicio = false, botonAlFinal = false, otraVez = true;
  std::string trasCancelar, trasAceptar, enLinea;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    u.OnUi([&] {
      tecladoAlInicio = HayTeclado();
      botonAlInicio = FocoEnBoton(pantalla);
    });
    // Cancelled: the field keeps its text.
    u.Tap(u.Control(kEdicion));
    CDlgTecladoPantalla* teclado = EsperarTeclado(u);
    enLinea = pruebas_teclado::TextoLinea(u, teclado);
    PulsarTecla(u, teclado, "9");
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    trasCancelar = u.Text(kEdicion);
    // Accepted: the keyboard's text becomes the field's.
    u.Tap(u.Control(kEdicion));
    teclado = EsperarTeclado(u);
    PulsarTecla(u, teclado, "7");
    PulsarTecla(u, teclado, LeyendaAceptar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    u.Settle();
    trasAceptar = u.Text(kEdicion);
    // The focus is on the focus button, so the keyboard does not come back by itself.
    u.OnUi([&] {
      botonAlFinal = FocoEnBoton(pantalla);
      otraVez = HayTeclado();
    });
    u.OnUi([&] { pantalla.EndDialog(IDOK); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The edit, the first tab stop, took the focus while the guard was on.
  ASSERT_FALSE(pantalla.focos.empty());
  EXPECT_EQ(pantalla.focos.front(), std::make_pair(kEdicion, true));
  EXPECT_FALSE(tecladoAlInicio);
  EXPECT_TRUE(botonAlInicio);
  EXPECT_EQ(enLinea, "3.5");
  EXPECT_EQ(trasCancelar, "3.5");
  EXPECT_EQ(trasAceptar, "7");
  EXPECT_TRUE(botonAlFinal);
  EXPECT_FALSE(otraVez);
}

TEST_F(TecladoDlgBaseTest, AReadOnlyEditNeverOpensTheKeyboard) {
  PantallaTeclado pantalla;
  ScriptedUser user;
  bool abierto = true;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    u.Tap(u.Control(kSoloLectura));
    u.Settle();
    u.OnUi([&] { abierto = HayTeclado(); });
    u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(abierto);
  // The read-only edit did take the focus, after the guard.
  EXPECT_EQ(pantalla.focos.back(), std::make_pair(kSoloLectura, false));
}

// A list box's double tap sends the code a combo box's double tap sends (2): the keyboard
// is for edits and combo boxes only, and the list keeps its focus and its choice.
TEST_F(TecladoDlgBaseTest, ADoubleTapOnAListEntryOpensNoKeyboard) {
  PantallaTeclado pantalla;
  ScriptedUser user;
  bool abierto = true, focoEnLista = false;
  int elegido = -1;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    HWND lista = u.Control(kListaSimple);
    RECT r{};
    GetWindowRect(lista, &r);
    u.DoubleTapAt(r.left + 10, r.top + 6);  // on the first entry
    u.WaitFor([&] { return !pantalla.comandos.empty() && pantalla.comandos.back().second == 2; },
              "the list's double tap");
    abierto = u.Eventually([] { return HayTeclado(); }, 400);
    u.OnUi([&] {
      focoEnLista = GetFocus() == lista;
      elegido = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0));
    });
    if (abierto) PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
    u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(abierto);
  EXPECT_TRUE(focoEnLista);
  EXPECT_EQ(elegido, 0);
}

// The picture of the screen with a drop-down list open: the read-only edit on the button
// face, the editable one white, and the list below its field.
TEST_F(TecladoDlgBaseTest, ReadOnlyEditsAreGreyAndListsDropBelowTheirField) {
  ConTecladoAlFoco(0);
  PantallaTeclado pantalla;
  pantalla.preparar = [](PantallaTeclado& p) {
    p.SetDlgItemText(kEdicion, "12.5");
    p.SetDlgItemText(kSoloLectura, "B1");
  };
  ScriptedUser user;
  RECT edicion{}, soloLectura{}, combo{}, lista{};
  std::string imagen;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    GetWindowRect(u.Control(kEdicion), &edicion);
    GetWindowRect(u.Control(kSoloLectura), &soloLectura);
    HWND desplegable = u.Control(kLista);
    GetWindowRect(desplegable, &combo);
    u.Tap(desplegable);
    u.WaitFor([&] { return SendMessage(desplegable, CB_GETDROPPEDSTATE, 0, 0) != 0; }, "the list");
    lista = u.PopupRect();
    imagen = u.SavePng("campos_solo_lectura_y_lista.png");
    u.PressKey(VK_ESCAPE);
    u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  ASSERT_FALSE(imagen.empty());
  // Inside each field, right of its text.
  const COLORREF gris = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(testsupport::PixelInPicture(imagen, soloLectura.right - 6, soloLectura.top + 5), gris);
  EXPECT_EQ(testsupport::PixelInPicture(imagen, edicion.right - 6, edicion.top + 5),
            RGB(255, 255, 255));
  // The list hangs from the field's bottom edge and shows both entries there.
  EXPECT_GE(lista.top, combo.bottom - 1);
  EXPECT_LE(lista.top, combo.bottom + 2);
  EXPECT_EQ(lista.left, combo.left);
  EXPECT_GT(lista.bottom - lista.top, 2 * 10);
}

// A combo box's keyboard waits for its deferred code, whether its list has entries or not:
// a tap that drops the list down (on a list, or on the arrow of a field with a list, even an
// empty one) opens no keyboard; the focus alone opens it.
TEST_F(TecladoDlgBaseTest, ACombosKeyboardWaitsForItsDeferredCodeAndATapOnItsArrowOpensNone) {
  PantallaTeclado pantalla;
  ScriptedUser user;
  bool trasDesplegar = true, trasCerrarLista = true, focoTrasLista = false, trasFlecha = true;
  bool flechaDesplego = false;
  std::vector<int> diferido, vacio;
  std::string textoVacio;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    HWND lista = u.Control(kLista);
    // A tap drops the list down before the deferred code arrives: no keyboard.
    u.Tap(lista);
    u.WaitFor([&] { return SendMessage(lista, CB_GETDROPPEDSTATE, 0, 0) != 0; }, "the list");
    u.Settle();
    u.OnUi([&] { trasDesplegar = HayTeclado(); });
    u.PressKey(VK_ESCAPE);
    u.WaitFor([&] { return SendMessage(lista, CB_GETDROPPEDSTATE, 0, 0) == 0; }, "the close");
    u.Settle();
    u.OnUi([&] {
      trasCerrarLista = HayTeclado();
      focoTrasLista = FocoEnBoton(pantalla);
    });
    // The arrow of the field whose list is empty: the list, no keyboard.
    HWND vacia = u.Control(kComboVacio);
    trasFlecha = pruebas_teclado::TecladoAlTocarFlecha(u, vacia);
    u.OnUi([&] {
      flechaDesplego =
          std::find(pantalla.comandos.begin(), pantalla.comandos.end(),
                    std::make_pair(kComboVacio, CBN_DROPDOWN)) != pantalla.comandos.end();
    });
    // The focus without a drop-down: the keyboard opens on the deferred code.
    PostMessage(pantalla.m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(lista), TRUE);
    CDlgTecladoPantalla* teclado = EsperarTeclado(u);
    u.OnUi([&] { diferido = pantalla.enCurso; });
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    // An empty combo box given the focus: the same deferred keyboard.
    PostMessage(pantalla.m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(vacia), TRUE);
    teclado = EsperarTeclado(u);
    u.OnUi([&] { vacio = pantalla.enCurso; });
    PulsarTecla(u, teclado, "1");
    PulsarTecla(u, teclado, "2");
    PulsarTecla(u, teclado, LeyendaAceptar());
    u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
    textoVacio = u.Text(kComboVacio);
    u.OnUi([&] { pantalla.EndDialog(IDOK); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(trasDesplegar);
  EXPECT_FALSE(trasCerrarLista);
  EXPECT_TRUE(focoTrasLista);  // the close of the list sends the focus to the focus button
  EXPECT_TRUE(flechaDesplego);
  EXPECT_FALSE(trasFlecha);
  ASSERT_FALSE(diferido.empty());
  EXPECT_EQ(diferido.back(), NOTIF_TECLADO_DIFERIDO);
  ASSERT_FALSE(vacio.empty());
  EXPECT_EQ(vacio.back(), NOTIF_TECLADO_DIFERIDO);
  EXPECT_EQ(textoVacio, "12");
}

TEST_F(TecladoDlgBaseTest, TheConfigurationSwitchesTheKeyboardAndAScreenMayTurnItOn) {
  for (const bool activarEnPantalla : {false, true}) {
    ConTecladoAlFoco(0);
    PantallaTeclado pantalla;
    if (activarEnPantalla) pantalla.preparar = [](PantallaTeclado& p) { p.ActivarTeclado(1); };
    EXPECT_EQ(g_TecladoAlFoco, 0);  // every screen built takes it from the configuration
    ScriptedUser user;
    bool abierto = false;
    user.Start([&](ScriptedUser& u) {
      EsperarPantalla(u, pantalla);
      u.Tap(u.Control(kEdicion));
      abierto = u.Eventually([] { return HayTeclado(); }, 300);
      if (abierto) PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
      u.WaitFor([] { return !HayTeclado(); }, "no keyboard");
      u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(abierto, activarEnPantalla);
  }
}

}  // namespace

namespace {

TEST_F(TecladoDlgBaseTest, KeysOfTheMachinesKeyboardGoIntoTheFieldAndIntoTheKeyboardsLine) {
  for (const int opcion : {0, 1}) {
    ConTecladoAlFoco(opcion);
    PantallaTeclado pantalla;
    pantalla.preparar = [](PantallaTeclado& p) { p.SetDlgItemText(kEdicion, "3.5"); };
    ScriptedUser user;
    std::string enLinea, enCampo;
    user.Start([&](ScriptedUser& u) {
      EsperarPantalla(u, pantalla);
      u.Tap(u.Control(kEdicion));
      if (opcion == 1) {
        CDlgTecladoPantalla* teclado = EsperarTeclado(u);
        // The line's first word is selected: the keys replace it.
        u.TypeOnKeyboard("-12.5");
        enLinea = pruebas_teclado::TextoLinea(u, teclado);
        PulsarTecla(u, teclado, LeyendaAceptar());
        u.WaitFor([] { return !HayTeclado(); }, "the keyboard to close");
      } else {
        u.PressKey(VK_END);
        u.TypeOnKeyboard("7a");
      }
      enCampo = u.Text(kEdicion);
      u.OnUi([&] { pantalla.EndDialog(IDOK); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    if (opcion == 1) {
      EXPECT_EQ(enLinea, "-12.5");
      EXPECT_EQ(enCampo, "-12.5");
    } else {
      EXPECT_EQ(enCampo, "3.57a");
    }
  }
}

}  // namespace

namespace {

// The keyboard opens when the user or the screen gives a field the focus, never because the
// focus merely comes back to the screen after a message box or a screen above it closes.
TEST_F(TecladoDlgBaseTest, TheKeyboardDoesNotOpenAgainWhenTheFocusComesBackAfterABoxOrAScreen) {
  PantallaTeclado pantalla;
  ScriptedUser user;
  int aperturas = 0;
  bool trasCuadro = true, trasSubpantalla = true, trasTeclado = true;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    const HWND hwnd = pantalla.m_hWnd;
    // A tap on the field: the keyboard once.
    u.Tap(u.Control(kEdicion));
    CDlgTecladoPantalla* teclado = EsperarTeclado(u);
    ++aperturas;
    PulsarTecla(u, teclado, "4");
    PulsarTecla(u, teclado, LeyendaAceptar());
    u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == hwnd; }, "the keyboard to close");
    // A keyboard that opens by itself is cancelled, so the script goes on.
    auto seAbre = [&] {
      if (!u.Eventually([] { return HayTeclado(); }, 400)) return false;
      PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
      u.WaitFor([&] { return !HayTeclado(); }, "the keyboard to close");
      return true;
    };
    trasTeclado = seAbre();
    // A message box over the screen.
    PostMessage(hwnd, WM_MOSTRAR_CUADRO, 0, 0);
    u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == hwnd; }, "the box to close");
    trasCuadro = seAbre();
    // A screen above it, whose field the user edits.
    PostMessage(hwnd, WM_ABRIR_SUBPANTALLA, 0, 0);
    PantallaTeclado* arriba = nullptr;
    u.WaitFor(
        [&] {
          arriba = pantalla.subpantalla;
          return arriba && arriba->m_hWnd && u.ActiveWindow() == arriba->m_hWnd;
        },
        "the screen above");
    u.EndStartGuards();
    u.Tap(u.Control(kEdicion));
    teclado = EsperarTeclado(u);
    ++aperturas;
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == arriba->m_hWnd; },
              "the keyboard to close");
    u.OnUi([&] { arriba->EndDialog(IDCANCEL); });
    u.WaitFor([&] { return u.ActiveWindow() == hwnd; }, "the screen above to close");
    trasSubpantalla = seAbre();
    u.OnUi([&] { pantalla.EndDialog(IDOK); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(trasTeclado);
  EXPECT_FALSE(trasCuadro);
  EXPECT_FALSE(trasSubpantalla);
  EXPECT_EQ(aperturas, 2);
}

}  // namespace

namespace {

// The captions of a keyboard's keys that type something.
std::vector<std::string> LeyendasQueEscriben(CDlgTecladoPantalla* teclado) {
  std::vector<std::string> leyendas;
  for (int i = 0; teclado && i < teclado->NumTeclas(); ++i) {
    const RegTecla* tecla = teclado->Tecla(i);
    if (tecla->accion == &CDlgTecladoPantalla::EscribirTecla) leyendas.push_back(tecla->leyenda);
  }
  return leyendas;
}

// A field checked as a number opens the keyboard on its numeric keys (digits, sign, point),
// large ones; a text field keeps the letters.
TEST_F(TecladoDlgBaseTest, ANumericFieldOpensTheNumericKeysAndATextFieldTheLetters) {
  PantallaTeclado pantalla;
  pantalla.intercambio = [](CDataExchange* dx) {
    ComprobarCampo(dx, kEdicion, {.tipo = VALIDAR_REAL});
    ComprobarCampo(dx, kComboVacio, {.tipo = VALIDAR_NOMBRE_FICHERO});
  };
  ScriptedUser user;
  std::vector<std::string> numericas, letras;
  int ladoNumerica = 0, ladoLetra = 0;
  std::string enCampo, imagen;
  user.Start([&](ScriptedUser& u) {
    EsperarPantalla(u, pantalla);
    u.Tap(u.Control(kEdicion));
    CDlgTecladoPantalla* teclado = EsperarTeclado(u);
    u.OnUi([&] {
      numericas = LeyendasQueEscriben(teclado);
      ladoNumerica = teclado->Tecla(0)->ancho;
    });
    imagen = u.SavePng("teclado_numerico.png");
    for (const char* tecla : {"-", "1", "2", ".", "5"}) PulsarTecla(u, teclado, tecla);
    PulsarTecla(u, teclado, LeyendaAceptar());
    u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == pantalla.m_hWnd; },
              "the keyboard to close");
    enCampo = u.Text(kEdicion);
    PostMessage(pantalla.m_hWnd, WM_NEXTDLGCTL,
                reinterpret_cast<WPARAM>(GetDlgItem(pantalla.m_hWnd, kComboVacio)), TRUE);
    teclado = EsperarTeclado(u);
    u.OnUi([&] {
      letras = LeyendasQueEscriben(teclado);
      ladoLetra = teclado->Tecla(0)->ancho;
    });
    PulsarTecla(u, teclado, LeyendaCancelar());
    u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == pantalla.m_hWnd; },
              "the keyboard to close");
    u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  std::vector<std::string> esperadas = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "-", "0", "."};
  EXPECT_EQ(numericas, esperadas);
  EXPECT_EQ(ladoNumerica, LADO_TECLA_NUMERICA_VERTICAL);
  EXPECT_EQ(enCampo, "-12.5");
  // The text field: the 56 character keys of the letter layout, the usual key size.
  EXPECT_EQ(letras.size(), 56u);
  EXPECT_EQ(ladoLetra, ANCHO_TECLA);
  EXPECT_FALSE(imagen.empty());
}

}  // namespace
