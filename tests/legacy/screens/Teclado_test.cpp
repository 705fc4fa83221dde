// The older on-screen keypad: both sets of letter keys, the digit keys, the band under the
// letters and the space button typed into the text and handed to the target on OK; a press
// slid to another key; a release outside the keys keeping the pressed key's highlight
// until the next complete tap; the editing buttons at the text's ends and with a selection.
#include <gtest/gtest.h>

#include <string>

#include "legacy/screens/DlgTeclado.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/Teclado.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using testsupport::ScriptedUser;

class Teclado : public pruebas_herramientas::PantallaTest {
 protected:
  void TearDown() override {
    if (destino_) DestroyWindow(destino_);
    PantallaTest::TearDown();
  }
  // A window outside the keypad whose text the keypad edits.
  HWND Destino(const char* texto) {
    destino_ = CreateWindowEx(0, "EDIT", texto, WS_POPUP, 0, 0, 80, 20, nullptr, nullptr,
                              nullptr, nullptr);
    return destino_;
  }
  HWND destino_ = nullptr;
};

// The display point of a client point of the keypad (read on the user-interface thread).
POINT EnPantalla(HWND ventana, int x, int y) {
  POINT p{x, y};
  ClientToScreen(ventana, &p);
  return p;
}
int FondoCliente(HWND ventana) {
  RECT r{};
  GetClientRect(ventana, &r);
  return r.bottom;
}
// A key's cell: its top-left corner in client pixels (row 4 of the letters is the band).
POINT Celda(HWND ventana, bool letra, int columna, int fila) {
  const int fondo = FondoCliente(ventana);
  if (letra) return POINT{24 * columna, fondo - 120 + 24 * fila};
  return POINT{48 + 48 * columna, fondo - 224 + 24 * fila};
}

struct Pluma {
  ScriptedUser& u;
  HWND ventana;
  POINT Centro(bool letra, int columna, int fila) {
    POINT p{};
    u.OnUi([&] {
      const POINT c = Celda(ventana, letra, columna, fila);
      p = EnPantalla(ventana, c.x + (letra ? 12 : 24), c.y + 12);
    });
    return p;
  }
  void Tocar(bool letra, int columna, int fila) {
    const POINT p = Centro(letra, columna, fila);
    u.PenDown(p.x, p.y);
    u.PenUp(p.x, p.y);
    u.Settle();
  }
  // The colour inside a key's cell on the display, a few pixels from its corner.
  COLORREF Color(bool letra, int columna, int fila, const std::string& foto) {
    POINT p{};
    u.OnUi([&] {
      const POINT c = Celda(ventana, letra, columna, fila);
      p = EnPantalla(ventana, c.x + 4, c.y + 4);
    });
    return testsupport::PixelInPicture(u.SavePng(foto), p.x, p.y);
  }
};

constexpr bool LETRA = true, NUMERO = false;

TEST_F(Teclado, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_TECLADO, {IDC_TEC_TEXTO, IDC_TEC_BORRAR, IDC_TEC_IZQUIERDA, IDC_TEC_DERECHA,
                    IDC_TEC_JUEGO, IDC_TEC_ESPACIO, IDOK}));
}

// The keypad draws ten letter columns of 24 pixels: the client area spans the display's 240
// pixels, and every key's cell, the tenth column's too, lies whole on the display.
TEST_F(Teclado, EveryKeyLiesWholeOnTheDisplay) {
  CDlgTeclado pantalla;
  ScriptedUser user;
  RECT cliente{}, pantallaEntera{};
  std::vector<std::string> fuera;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_TECLADO);
    u.SavePng("teclado_entero.png");
    u.OnUi([&] {
      GetClientRect(v, &cliente);
      pantallaEntera = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      auto comprobar = [&](bool letra, int columna, int fila) {
        const POINT c = Celda(v, letra, columna, fila);
        const POINT a = EnPantalla(v, c.x, c.y);
        const int ancho = letra ? 24 : 48;
        const POINT b = EnPantalla(v, c.x + ancho, c.y + 24);
        if (c.x < 0 || c.y < 0 || c.x + ancho > cliente.right || c.y + 24 > cliente.bottom ||
            a.x < 0 || a.y < 0 || b.x > pantallaEntera.right || b.y > pantallaEntera.bottom) {
          fuera.push_back(std::string(letra ? "letter " : "digit ") + std::to_string(columna) +
                          "," + std::to_string(fila));
        }
      };
      for (int fila = 0; fila < 4; ++fila) {
        for (int columna = 0; columna < 10; ++columna) comprobar(LETRA, columna, fila);
        for (int columna = 0; columna < 3; ++columna) comprobar(NUMERO, columna, fila);
      }
    });
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cliente.right, 240);
  EXPECT_EQ(pantallaEntera.right, 240);
  EXPECT_TRUE(fuera.empty()) << fuera.front() << " and " << fuera.size() - 1 << " more";
}

TEST_F(Teclado, KeysOfBothSetsTheBandAndTheSpaceGoIntoTheTargetOnOk) {
  HWND destino = Destino("P-");
  CDlgTeclado pantalla;
  pantalla.EstablecerVentanaDestino(destino);
  EXPECT_EQ(std::string(pantalla.Texto()), "P-");
  ScriptedUser user;
  std::string textoInicial, juegoInicial, juegoSegundo, juegoTercero;
  int primeroTrasUno = -1, primeroTrasDos = -1;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_TECLADO);
    textoInicial = u.Text(IDC_TEC_TEXTO);
    juegoInicial = u.Text(IDC_TEC_JUEGO);
    u.OnUi([&] { SendDlgItemMessage(v, IDC_TEC_TEXTO, EM_SETSEL, 2, 2); });
    Pluma pluma{u, v};
    pluma.Tocar(LETRA, 2, 0);   // middle dot
    pluma.Tocar(LETRA, 9, 2);   // Ñ
    pluma.Tocar(NUMERO, 0, 0);  // 7
    pluma.Tocar(NUMERO, 1, 3);  // .
    u.SavePng("teclado_primer_juego.png");
    u.TapControl(IDC_TEC_JUEGO);
    juegoSegundo = u.Text(IDC_TEC_JUEGO);
    u.OnUi([&] { primeroTrasUno = pantalla.JuegoPrimero(); });
    u.SavePng("teclado_segundo_juego.png");
    pluma.Tocar(LETRA, 0, 0);  // 1
    pluma.Tocar(LETRA, 9, 2);  // ñ
    pluma.Tocar(LETRA, 9, 3);  // -
    pluma.Tocar(LETRA, 3, 4);  // the band under the letters: a space
    pluma.Tocar(NUMERO, 2, 2);  // 3: the digits are the same in both sets
    u.TapControl(IDC_TEC_ESPACIO);
    pluma.Tocar(LETRA, 0, 1);  // q
    u.TapControl(IDC_TEC_JUEGO);
    juegoTercero = u.Text(IDC_TEC_JUEGO);
    u.OnUi([&] { primeroTrasDos = pantalla.JuegoPrimero(); });
    pluma.Tocar(LETRA, 0, 1);  // Q
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(textoInicial, "P-");
  EXPECT_EQ(juegoInicial, "abc");
  EXPECT_EQ(juegoSegundo, "ABC");  // names the set the next press shows
  EXPECT_EQ(primeroTrasUno, 0);
  EXPECT_EQ(juegoTercero, "abc");
  EXPECT_EQ(primeroTrasDos, 1);
  const std::string esperado = "P-·Ñ7.1ñ- 3 qQ";
  EXPECT_EQ(std::string(pantalla.Texto()), esperado);
  char enDestino[128] = "";
  GetWindowText(destino, enDestino, sizeof enDestino);
  EXPECT_EQ(std::string(enDestino), esperado);
}

TEST_F(Teclado, ASlidPressTypesTheKeyUnderThePenAndAReleaseOutsideKeepsTheHighlight) {
  CDlgTeclado pantalla;
  ScriptedUser user;
  COLORREF pulsadaQ = 0, liberadaQ = 0, pulsada5 = 0, fuera5 = 0, limpia5 = 0, libreE = 0;
  CDlgTeclado::Tecla trasPulsar, trasFuera, trasToque;
  std::string trasDeslizar, trasSoltarFuera;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_TECLADO);
    Pluma pluma{u, v};
    // Q pressed, slid to W and lifted there: W typed, Q's cell restored.
    const POINT q = pluma.Centro(LETRA, 0, 1), w = pluma.Centro(LETRA, 1, 1);
    u.PenDown(q.x, q.y);
    u.Settle();
    u.OnUi([&] { trasPulsar = pantalla.TeclaPulsada(); });
    pulsadaQ = pluma.Color(LETRA, 0, 1, "teclado_pulsada.png");
    u.PenMove(w.x, w.y);
    u.PenUp(w.x, w.y);
    u.Settle();
    trasDeslizar = u.Text(IDC_TEC_TEXTO);
    liberadaQ = pluma.Color(LETRA, 0, 1, "teclado_liberada.png");
    // 5 pressed, lifted right of the digit block above the letters (no key there).
    const POINT cinco = pluma.Centro(NUMERO, 1, 1);
    u.PenDown(cinco.x, cinco.y);
    u.Settle();
    pulsada5 = pluma.Color(NUMERO, 1, 1, "teclado_pulsada_5.png");
    POINT fuera{};
    u.OnUi([&] { fuera = EnPantalla(v, 216, FondoCliente(v) - 180); });
    u.PenMove(fuera.x, fuera.y);
    u.PenUp(fuera.x, fuera.y);
    u.Settle();
    trasSoltarFuera = u.Text(IDC_TEC_TEXTO);
    u.OnUi([&] { trasFuera = pantalla.TeclaPulsada(); });
    fuera5 = pluma.Color(NUMERO, 1, 1, "teclado_fuera.png");
    // The next complete tap on E clears 5's highlight and types E.
    pluma.Tocar(LETRA, 2, 1);
    u.OnUi([&] { trasToque = pantalla.TeclaPulsada(); });
    limpia5 = pluma.Color(NUMERO, 1, 1, "teclado_limpia.png");
    libreE = pluma.Color(LETRA, 2, 1, "teclado_limpia.png");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(trasPulsar.letra);
  EXPECT_EQ(trasPulsar.columna, 0);
  EXPECT_EQ(trasPulsar.fila, 1);
  EXPECT_EQ(pulsadaQ, RGB(0, 0, 0));  // white cell combined with the white highlight
  EXPECT_EQ(trasDeslizar, "W");
  EXPECT_EQ(liberadaQ, RGB(255, 255, 255));
  EXPECT_EQ(pulsada5, RGB(0, 0, 0));
  EXPECT_EQ(trasSoltarFuera, "W");
  EXPECT_FALSE(trasFuera.letra);
  EXPECT_EQ(trasFuera.columna, 1);
  EXPECT_EQ(trasFuera.fila, 1);
  EXPECT_EQ(fuera5, RGB(0, 0, 0));
  EXPECT_EQ(trasToque.fila, -1);
  EXPECT_EQ(limpia5, RGB(255, 255, 255));
  EXPECT_EQ(libreE, RGB(255, 255, 255));  // E was never held: its tap typed it only
  EXPECT_EQ(std::string(pantalla.Texto()), "WE");
}

TEST_F(Teclado, TheEditingButtonsAtTheTextsEndsAndOnASelection) {
  // Selections in characters; the text has two-byte characters, so a count in bytes
  // would let ">" run past the end.
  struct Caso {
    const char* nombre;
    int inicio, fin;  // the selection before the buttons
    std::vector<int> botones;
    const char* texto;  // after the buttons
    int inicioFinal, finFinal;
  } casos[] = {
      {"< to the start", 3, 3, {IDC_TEC_IZQUIERDA, IDC_TEC_IZQUIERDA, IDC_TEC_IZQUIERDA,
                                IDC_TEC_IZQUIERDA}, "ÑA·", 0, 0},
      {"> to the end", 0, 0, {IDC_TEC_DERECHA, IDC_TEC_DERECHA, IDC_TEC_DERECHA,
                              IDC_TEC_DERECHA}, "ÑA·", 3, 3},
      {"Borrar at the start", 0, 0, {IDC_TEC_BORRAR}, "ÑA·", 0, 0},
      {"Borrar at a caret", 2, 2, {IDC_TEC_BORRAR}, "Ñ·", 1, 1},
      {"Borrar on a selection", 1, 2, {IDC_TEC_BORRAR}, "·", 0, 0},
      {"Borrar on a selection at the start", 0, 1, {IDC_TEC_BORRAR}, "A·", 0, 0},
      {"< grows a selection", 1, 2, {IDC_TEC_IZQUIERDA, IDC_TEC_IZQUIERDA}, "ÑA·", 0, 2},
      {"> grows a selection", 0, 1, {IDC_TEC_DERECHA, IDC_TEC_DERECHA, IDC_TEC_DERECHA},
       "ÑA·", 0, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    HWND destino = Destino("ÑA·");
    CDlgTeclado pantalla;
    pantalla.EstablecerVentanaDestino(destino);
    ScriptedUser user;
    std::string texto;
    DWORD inicio = 99, fin = 99;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_TECLADO);
      u.OnUi([&] { SendDlgItemMessage(v, IDC_TEC_TEXTO, EM_SETSEL, c.inicio, c.fin); });
      for (int boton : c.botones) u.TapControl(boton);
      texto = u.Text(IDC_TEC_TEXTO);
      u.OnUi([&] {
        SendDlgItemMessage(v, IDC_TEC_TEXTO, EM_GETSEL, reinterpret_cast<WPARAM>(&inicio),
                           reinterpret_cast<LPARAM>(&fin));
      });
      u.TapControl(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(texto, c.texto);
    EXPECT_EQ(static_cast<int>(inicio), c.inicioFinal);
    EXPECT_EQ(static_cast<int>(fin), c.finFinal);
    DestroyWindow(destino_);
    destino_ = nullptr;
  }
}

}  // namespace
