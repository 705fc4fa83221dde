// The terminal screen: the text sent through the raw send entry, the list of received
// lines emptied after ten (the counter kept between openings), "Recibir" starting and
// stopping the timer, a driver without the receive entry, and a silent instrument that
// does not hold the screen up while it waits.
#include "instrument/pantallas/DlgTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "resources/dialogos/Terminal.h"
#include "tests/instrument/AjustesPrueba.h"
#include "tests/instrument/LecturaPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

class TerminalTest : public AjustesTest {
 protected:
  void SetUp() override {
    AjustesTest::SetUp();
    g_LineasTerminal = 0;  // as at program start
  }
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgTerminal pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_TERMINAL)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  static std::vector<std::string> Lineas(ScriptedUser& u) {
    HWND lista = u.Control(IDC_TER_LISTA);
    std::vector<std::string> lineas;
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char texto[2100] = "";
        SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(texto));
        lineas.push_back(texto);
      }
    });
    return lineas;
  }
  // One tick of the receive timer, and its line listed.
  static void Tick(ScriptedUser& u, HWND ventana) {
    const int antes = g_LineasTerminal;
    u.OnUi([ventana] { SendMessage(ventana, WM_TIMER, TEMPORIZADOR_TERMINAL, 0); });
    u.WaitFor([antes] { return g_LineasTerminal != antes; }, "the line");
  }
};

TEST_F(TerminalTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_TERMINAL, {IDC_TER_LISTA, IDC_TER_TEXTO, IDC_TER_ENVIAR, IDC_TER_RECIBIR,
                     IDC_TER_ESTADO, IDOK, IDCANCEL}));
}

TEST_F(TerminalTest, TheTextIsSentAndTheListStartsAgainAfterTenLinesAcrossOpenings) {
  EstadoPruebaDriver* e = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_TRUE(e);
  std::vector<std::string> diez, once;
  Ejecutar([&](ScriptedUser& u, HWND ventana) {
    Escribir(u, IDC_TER_TEXTO, std::string(300, 'k'));  // longer than a command may be
    u.TapControl(IDC_TER_ENVIAR);
    for (int i = 0; i < 10; ++i) Tick(u, ventana);
    diez = Lineas(u);
    Tick(u, ventana);
    once = Lineas(u);
    u.SavePng("terminal.png");
    for (int i = 0; i < 6; ++i) Tick(u, ventana);  // seven lines when the screen closes
    u.TapControl(IDOK);
  });
  EXPECT_EQ(std::string(e->texto), std::string(256, 'k'));
  EXPECT_EQ(diez, std::vector<std::string>(10, "respuesta"));
  EXPECT_EQ(once, std::vector<std::string>{"respuesta"});
  EXPECT_EQ(g_LineasTerminal, 7);
  // The count goes on in the next opening: the fourth line starts the list again.
  std::vector<std::string> tres, cuatro;
  Ejecutar([&](ScriptedUser& u, HWND ventana) {
    for (int i = 0; i < 3; ++i) Tick(u, ventana);
    tres = Lineas(u);
    Tick(u, ventana);
    cuatro = Lineas(u);
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(tres.size(), 3u);
  EXPECT_EQ(cuatro.size(), 1u);
}

TEST_F(TerminalTest, RecibirStartsAndStopsTheTimerAndADriverWithoutItListsEmptyLines) {
  ASSERT_TRUE(AbrirPrueba("ZQ_PruebaMinima"));  // no Enviar, no Recibir
  std::vector<std::string> tras, parada;
  Ejecutar([&](ScriptedUser& u, HWND) {
    u.TapControl(IDC_TER_ENVIAR);  // nothing to send through: nothing shown
    u.TapControl(IDC_TER_RECIBIR);
    u.WaitFor([] { return g_LineasTerminal >= 2; }, "two ticks", 3000);
    u.TapControl(IDC_TER_RECIBIR);
    u.Settle();
    tras = Lineas(u);
    Sleep(900);  // two periods: no tick any more
    parada = Lineas(u);
    u.TapControl(IDOK);
  });
  ASSERT_GE(tras.size(), 2u);
  EXPECT_EQ(tras, std::vector<std::string>(tras.size(), ""));
  EXPECT_EQ(parada, tras);  // the list keeps its lines
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TerminalTest, ASilentInstrumentDoesNotHoldTheScreenUp) {
  auto* lento = reinterpret_cast<FuncionEstadoPruebaLenta>(
      GetProcAddress(modulo_ = LoadLibrary("ZQ_PruebaLenta.dll"), "PruebaLentaEstado"))();
  ReiniciarPruebaLenta(lento);
  Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "ZQ_PruebaLenta.dll"); });
  ASSERT_EQ(AbrirEquipo((std::string(g_CarpetaPrograma) + "ZQ_PruebaLenta.dll").c_str()), 1);
  lento->esperaMs[kEntradaRecibir] = 1500;  // a reply time-out
  long long respuestaMs = -1;
  std::vector<std::string> lineas;
  Ejecutar([&](ScriptedUser& u, HWND) {
    u.TapControl(IDC_TER_RECIBIR);
    u.WaitFor([&] { return lento->enCurso.load() == 1; }, "the receive");
    // The screen answers while the instrument is silent.
    const auto inicio = pruebas::Reloj::now();
    Escribir(u, IDC_TER_TEXTO, "otra");
    respuestaMs = pruebas::MilisegundosDesde(inicio);
    u.WaitFor([] { return g_LineasTerminal == 1; }, "the late answer", 5000);
    u.TapControl(IDC_TER_RECIBIR);
    lineas = Lineas(u);
    u.TapControl(IDOK);
  });
  EXPECT_LT(respuestaMs, 1000);
  EXPECT_EQ(lineas, std::vector<std::string>{"lenta"});
  // The ticks that came while it waited started no second receive.
  EXPECT_EQ(lento->maximoEnCurso.load(), 1);
}

// The screen closed while its receive is still inside the driver: the close waits for it,
// so the instrument can be changed at once without freeing the driver under the worker,
// and the next exchange never overlaps it on the line.
TEST_F(TerminalTest, ClosingWaitsForTheReceiveStillInsideTheDriver) {
  auto* lento = reinterpret_cast<FuncionEstadoPruebaLenta>(
      GetProcAddress(modulo_ = LoadLibrary("ZQ_PruebaLenta.dll"), "PruebaLentaEstado"))();
  ReiniciarPruebaLenta(lento);
  Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "ZQ_PruebaLenta.dll"); });
  ASSERT_EQ(AbrirEquipo((std::string(g_CarpetaPrograma) + "ZQ_PruebaLenta.dll").c_str()), 1);
  lento->esperaMs[kEntradaRecibir] = 800;
  for (int boton : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(boton);
    const int antes = lento->llamadas[kEntradaRecibir].load();
    Ejecutar([&](ScriptedUser& u, HWND ventana) {
      u.OnUi([ventana] { SendMessage(ventana, WM_TIMER, TEMPORIZADOR_TERMINAL, 0); });
      u.WaitFor([&] { return lento->enCurso.load() == 1; }, "the receive");
      u.TapControl(boton);
    });
    EXPECT_EQ(lento->enCurso.load(), 0);
    EXPECT_EQ(lento->llamadas[kEntradaRecibir].load(), antes + 1);
  }
  // The instrument changed right after: its port closed once, never under a receive.
  EXPECT_EQ(g_ControladorEquipo.Descargar(), 1);
  EXPECT_EQ(lento->maximoEnCurso.load(), 1);
}

}  // namespace
