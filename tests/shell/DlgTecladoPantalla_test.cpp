// The on-screen keyboard: the grid layout, the two key sets, typing and editing with
// the pen, the shift state kept between openings, the 300 ms guard, OK and cancel, and
// a picture of the keyboard in each orientation.
#include "shell/teclado/DlgTecladoPantalla.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas_teclado::EsperarTeclado;
using pruebas_teclado::LeyendaAceptar;
using pruebas_teclado::LeyendaCancelar;
using pruebas_teclado::PulsarTecla;
using pruebas_teclado::Seleccion;
using pruebas_teclado::TextoLinea;
using testsupport::ScriptedUser;

class TecladoTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    pruebas_teclado::PrepararCatalogos();
    g_TecladoMayusculas = 0;
  }
};

// Width and height of a PNG file (its header), 0 x 0 when it is no PNG.
std::pair<int, int> TamanoPng(const std::string& ruta) {
  std::ifstream png(ruta, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
  auto grande = [&](std::size_t en) {
    int v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[en + i]);
    return v;
  };
  return {grande(16), grande(20)};
}

// A keyboard window of its own (not run modally) whose grid the test lays out.
class TecladoAbierto {
 public:
  TecladoAbierto() { creado = teclado.Create(IDD_TECLADO_PANTALLA); }
  ~TecladoAbierto() {
    if (teclado.m_hWnd) teclado.DestroyWindow();
  }
  CDlgTecladoPantalla teclado;
  BOOL creado = FALSE;
};

TEST_F(TecladoTest, TheTemplateExists) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_TECLADO_PANTALLA, {}));
}

TEST_F(TecladoTest, TheGridFollowsTheLayoutRules) {
  struct Caso {
    const char* nombre;
    int ancho, alto, teclas;
    // Top-left corners of keys by index.
    std::vector<std::pair<int, POINT>> esquinas;
  } casos[] = {
      // 320 x 240: 11 columns, 7 rows, gaps of 1 and 3, the first row at y 23.
      {"apaisado",
       320,
       240,
       77,
       {{0, {1, 23}}, {1, {29, 23}}, {10, {281, 23}}, {11, {1, 53}}, {76, {281, 203}}}},
      // 240 x 320: 8 columns, 8 rows, gaps of 2 and 9, the first row at y 29.
      {"vertical", 240, 320, 64, {{0, {2, 29}}, {1, {31, 29}}, {8, {2, 65}}, {63, {205, 281}}}},
      // Fewer keys than columns: one row of them, centred in the height.
      {"una fila", 240, 320, 5, {{0, {17, 156}}, {4, {193, 156}}}},
      // 12 keys: 2 rows, and 6 columns (12 / 2) rather than 8.
      {"doce", 240, 320, 12, {{0, {11, 102}}, {5, {201, 102}}, {6, {11, 211}}}},
      // 100 keys on 8 x 10 cells: the last 20 get no place.
      {"sobran", 240, 320, 100, {{79, {205, 283}}, {80, {0, 0}}, {99, {0, 0}}}},
  };
  for (const Caso& caso : casos) {
    TecladoAbierto abierto;
    ASSERT_TRUE(abierto.creado);
    CDlgTecladoPantalla& t = abierto.teclado;
    for (int i = 0; i < caso.teclas; ++i) {
      // Gaps among the keys, as the key sets have them: they take a place too.
      if (i % 7 == 3) {
        t.AnadirHueco();
      } else {
        t.AnadirTeclaColor(COLOR_TECLA_LETRA, RGB(255, 255, 255), ANCHO_TECLA, ALTO_TECLA,
                           &CDlgTecladoPantalla::EscribirTecla, &t, 0, "a", "A", RGB(255, 255, 255),
                           RGB(0, 0, 0));
      }
    }
    AccesoPruebasTeclado::ColocarEn(t, caso.ancho, caso.alto);
    for (const auto& [indice, esquina] : caso.esquinas) {
      const RegTecla* tecla = t.Tecla(indice);
      EXPECT_EQ(tecla->rectangulo.left, esquina.x) << caso.nombre << " key " << indice;
      EXPECT_EQ(tecla->rectangulo.top, esquina.y) << caso.nombre << " key " << indice;
    }
  }
}

TEST_F(TecladoTest, KeysBeyondAHundredAreIgnoredButTakeTheirIds) {
  TecladoAbierto abierto;
  ASSERT_TRUE(abierto.creado);
  CDlgTecladoPantalla& t = abierto.teclado;
  for (int i = 0; i < MAX_TECLAS; ++i) EXPECT_EQ(t.AnadirHueco(), PRIMER_ID_TECLA + i);
  EXPECT_EQ(t.AnadirTeclaColor(0, 0, 27, 27, nullptr, nullptr, 0, "a", "A", 0, 0), 0);
  EXPECT_EQ(t.NumTeclas(), MAX_TECLAS);
  EXPECT_EQ(t.SiguienteId(), PRIMER_ID_TECLA + MAX_TECLAS + 1);
  // A caption keeps three characters, counted as characters, not bytes.
  RegTecla larga(0, 0, 27, 27, nullptr, nullptr, 0, "ñañaña", "¿¡¿¡", 0, 0);
  EXPECT_STREQ(larga.leyenda, "ñañ");
  EXPECT_STREQ(larga.leyendaMayusculas, "¿¡¿");
}

TEST_F(TecladoTest, ThePortraitSetHasItsKeysInOrderAndIsSavedForReview) {
  CDlgTecladoPantalla teclado;
  teclado.FijarTexto("P-104");
  ScriptedUser user;
  std::vector<std::string> fila1, fila5, fila8;
  std::vector<COLORREF> colores;
  std::string imagen;
  user.Start([&](ScriptedUser& u) {
    CDlgTecladoPantalla* t = EsperarTeclado(u);
    if (!t) return;
    u.OnUi([&] {
      for (int i = 0; i < t->NumTeclas(); ++i) {
        std::vector<std::string>* fila = i < 8 ? &fila1 : i >= 32 && i < 40 ? &fila5 : nullptr;
        if (i >= 56) fila = &fila8;
        if (fila)
          fila->push_back(std::string(t->Tecla(i)->leyenda) + "/" +
                          t->Tecla(i)->leyendaMayusculas);
      }
      for (int i : {0, 2, 7, 8, 35, 36, 40}) colores.push_back(t->Tecla(i)->colorNormal);
    });
    imagen = u.SavePng("teclado_vertical.png");
    PulsarTecla(u, t, LeyendaCancelar());
  });
  EXPECT_EQ(teclado.Ejecutar(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(teclado.NumTeclas(), 64);
  EXPECT_EQ(fila1,
            (std::vector<std::string>{"X/X", "/", "</<", ">/>", "<-/<-", "AB/ab", "/", "OK/OK"}));
  EXPECT_EQ(fila5,
            (std::vector<std::string>{"x/X", "y/Y", "z/Z", " / ", ";/\"", ":/'", ",/,", "(/¿"}));
  EXPECT_EQ(fila8,
            (std::vector<std::string>{"9/9", "0/0", "./.", "-/-", "|/]", "$/#", "%/^", "=/ç"}));
  EXPECT_EQ(colores,
            (std::vector<COLORREF>{COLOR_TECLA_CANCELAR, COLOR_TECLA_EDICION, COLOR_TECLA_ACEPTAR,
                                   COLOR_TECLA_LETRA, COLOR_TECLA_LETRA, COLOR_TECLA_SIMBOLO,
                                   COLOR_TECLA_EDICION}));
  // The first row on a 240 x 320 display: 8 columns, gaps of 2 and 9 pixels, y 29.
  EXPECT_EQ(teclado.Tecla(0)->rectangulo.left, 2);
  EXPECT_EQ(teclado.Tecla(0)->rectangulo.top, 29);
  EXPECT_EQ(teclado.Tecla(8)->rectangulo.top, 29 + 27 + 9);
  EXPECT_EQ(TamanoPng(imagen), std::make_pair(240, 320));
}

TEST_F(TecladoTest, TypingReplacesTheFirstWordAndOkHandsTheTextBack) {
  CDlgTecladoPantalla teclado;
  teclado.FijarTexto("12.5 m");
  ScriptedUser user;
  std::pair<int, int> alAbrir;
  std::string escrito;
  user.Start([&](ScriptedUser& u) {
    CDlgTecladoPantalla* t = EsperarTeclado(u);
    if (!t) return;
    u.Settle();
    // The first word is selected, so that typing replaces it.
    alAbrir = Seleccion(t);
    for (const char* leyenda : {"7", ".", "2", " "}) PulsarTecla(u, t, leyenda);
    escrito = TextoLinea(u, t);
    PulsarTecla(u, t, LeyendaAceptar());
  });
  EXPECT_EQ(teclado.Ejecutar(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(alAbrir, std::make_pair(0, 4));
  EXPECT_EQ(escrito, "7.2  m");
  EXPECT_EQ(teclado.Texto(), "7.2  m");
  EXPECT_EQ(teclado.UltimaTecla(), 7);  // OK, the last key of the first row
}

TEST_F(TecladoTest, CursorKeysAndBackspaceWorkOnTheSelection) {
  CDlgTecladoPantalla teclado;
  teclado.FijarTexto("abcdef");
  ScriptedUser user;
  struct Paso {
    std::pair<int, int> antes;
    const char* tecla;
    std::pair<int, int> despues;
    const char* texto;
  } pasos[] = {
      {{3, 3}, "<", {2, 2}, "abcdef"},  // the caret one to the left
      {{2, 4}, "<", {1, 4}, "abcdef"},  // a selection grows to the left
      {{0, 0}, "<", {0, 0}, "abcdef"},  // nothing left of the start
      {{3, 3}, ">", {4, 4}, "abcdef"},  // the caret one to the right
      {{2, 4}, ">", {2, 5}, "abcdef"},  // a selection grows to the right
      {{6, 6}, ">", {6, 6}, "abcdef"},  // nothing right of the end
      {{3, 3}, "<-", {2, 2}, "abdef"},  // the character before the caret
      {{2, 4}, "<-", {1, 1}, "aef"},    // the selection and the character before it
      {{0, 2}, "<-", {0, 0}, "cdef"},   // at the start only the selection
  };
  std::vector<std::pair<int, int>> selecciones;
  std::vector<std::string> textos;
  user.Start([&](ScriptedUser& u) {
    CDlgTecladoPantalla* t = EsperarTeclado(u);
    if (!t) return;
    u.Settle();
    for (const Paso& paso : pasos) {
      u.OnUi([&] {
        SetWindowText(t->LineaEdicion(), "abcdef");
        SendMessage(t->LineaEdicion(), EM_SETSEL, static_cast<WPARAM>(paso.antes.first),
                    paso.antes.second);
      });
      PulsarTecla(u, t, paso.tecla);
      selecciones.push_back(Seleccion(t));
      textos.push_back(TextoLinea(u, t));
    }
    PulsarTecla(u, t, LeyendaCancelar());
  });
  EXPECT_EQ(teclado.Ejecutar(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(selecciones.size(), std::size(pasos));
  for (std::size_t i = 0; i < std::size(pasos); ++i) {
    EXPECT_EQ(selecciones[i], pasos[i].despues) << "step " << i;
    EXPECT_EQ(textos[i], pasos[i].texto) << "step " << i;
  }
  // Cancel hands nothing back.
  EXPECT_EQ(teclado.Texto(), "abcdef");
}

TEST_F(TecladoTest, ShiftStaysOnForTheNextOpening) {
  std::string primero, segundo;
  for (std::string* resultado : {&primero, &segundo}) {
    CDlgTecladoPantalla teclado;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      CDlgTecladoPantalla* t = EsperarTeclado(u);
      if (!t) return;
      // Shift only at the first opening: its key shows "ab" while shift is on.
      if (resultado == &primero) PulsarTecla(u, t, "AB");
      for (const char* leyenda : resultado == &primero ? std::vector<const char*>{"Ñ", "1", "¿"}
                                                       : std::vector<const char*>{"B"}) {
        PulsarTecla(u, t, leyenda);
      }
      PulsarTecla(u, t, LeyendaAceptar());
    });
    EXPECT_EQ(teclado.Ejecutar(), IDOK);
    ASSERT_TRUE(user.Finish());
    *resultado = teclado.Texto().str();
  }
  EXPECT_EQ(primero, "Ñ1¿");
  EXPECT_EQ(segundo, "B");
  EXPECT_EQ(g_TecladoMayusculas, 1);
}

TEST_F(TecladoTest, PenInputWaitsForTheGuardAndTapsOutsideKeysDoNothing) {
  CDlgTecladoPantalla teclado;
  ScriptedUser user;
  std::string duranteGuarda, fueraDeTeclas, despues;
  const auto inicio = std::chrono::steady_clock::now();
  long long msHastaListo = 0;
  user.Start([&](ScriptedUser& u) {
    CDlgTecladoPantalla* t = EsperarTeclado(u);
    if (!t) return;
    msHastaListo = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - inicio)
                       .count();
    u.Settle();
    // While pen input is not accepted a tap on a key presses nothing.
    u.OnUi([] { g_TecladoListo = 0; });
    PulsarTecla(u, t, "a");
    duranteGuarda = TextoLinea(u, t);
    u.OnUi([] { g_TecladoListo = 1; });
    u.TapAt(2, 2);      // above the keys
    u.TapAt(100, 315);  // below the last row
    fueraDeTeclas = TextoLinea(u, t);
    PulsarTecla(u, t, "a");
    despues = TextoLinea(u, t);
    PulsarTecla(u, t, LeyendaCancelar());
  });
  EXPECT_EQ(teclado.Ejecutar(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_GE(msHastaListo, 300);
  EXPECT_EQ(duranteGuarda, "");
  EXPECT_EQ(fueraDeTeclas, "");
  EXPECT_EQ(despues, "a");
}

TEST_F(TecladoTest, TheTextComesBackCutTo255Characters) {
  std::string largo;
  for (int i = 0; i < 300; ++i) largo += i % 2 ? "ñ" : "x";  // 450 bytes
  CDlgTecladoPantalla teclado;
  teclado.FijarTexto(largo.c_str());
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    CDlgTecladoPantalla* t = EsperarTeclado(u);
    PulsarTecla(u, t, LeyendaAceptar());
  });
  EXPECT_EQ(teclado.Ejecutar(), IDOK);
  ASSERT_TRUE(user.Finish());
  std::string esperado;
  for (int i = 0; i < 255; ++i) esperado += i % 2 ? "ñ" : "x";
  EXPECT_EQ(teclado.Texto().str(), esperado);
}

// The landscape display needs a process of its own (ctest runs each test in one): the
// display's size is read once, when the user interface starts.
class TecladoApaisadoTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    const bool apaisada = testsupport::StartDisplayOfSize(320, 240);
    pruebas_teclado::PrepararCatalogos();
    g_TecladoMayusculas = 0;
    if (!apaisada) {
      GTEST_SKIP() << "the display was started in portrait by an earlier test of this process";
    }
  }
};

TEST_F(TecladoApaisadoTest, TheLandscapeSetHasItsKeysInOrderAndIsSavedForReview) {
  CDlgTecladoPantalla teclado;
  ScriptedUser user;
  std::vector<std::string> fila1, fila7;
  std::string imagen, escrito;
  user.Start([&](ScriptedUser& u) {
    CDlgTecladoPantalla* t = EsperarTeclado(u);
    if (!t) return;
    u.OnUi([&] {
      for (int i = 0; i < 11; ++i) fila1.push_back(t->Tecla(i)->leyenda);
      for (int i = 66; i < 77; ++i) fila7.push_back(t->Tecla(i)->leyendaMayusculas);
    });
    for (const char* leyenda : {"h", "o", "l", "a", " ", "1", "@"}) PulsarTecla(u, t, leyenda);
    escrito = TextoLinea(u, t);
    imagen = u.SavePng("teclado_apaisado.png");
    PulsarTecla(u, t, LeyendaAceptar());
  });
  EXPECT_EQ(teclado.Ejecutar(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(teclado.NumTeclas(), 77);
  EXPECT_EQ(fila1, (std::vector<std::string>{"X", "", "<", "", ">", "", "<-", "", "AB", "", "OK"}));
  EXPECT_EQ(fila7,
            (std::vector<std::string>{"]", "#", "^", "ç", "@", "|", "", "9", "0", ".", "-"}));
  EXPECT_EQ(escrito, "hola 1@");
  EXPECT_EQ(teclado.Texto(), "hola 1@");
  // 11 columns, gaps of 1 and 3 pixels, the first row at y 23.
  EXPECT_EQ(teclado.Tecla(1)->rectangulo.left, 1 + 27 + 1);
  EXPECT_EQ(teclado.Tecla(0)->rectangulo.top, 23);
  EXPECT_EQ(teclado.Tecla(11)->rectangulo.top, 23 + 27 + 3);
  EXPECT_EQ(TamanoPng(imagen), std::make_pair(320, 240));
}

}  // namespace
