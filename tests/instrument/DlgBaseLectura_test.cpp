// The reading base dialog against the slow test driver: the angle reader's texts (the
// prism mark of the configuration), a screen that never prepares its reading, the
// remote-control reader's first preparation and the Home key, the end of a screen while its
// reader is in an exchange, a driver that fails at once, OK's checks; a measure's wait
// cursor and the port opened again after a failed exchange.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/ui/automation.h"
#include "tests/instrument/LecturaPrueba.h"

namespace {

using pruebas::EsperarTexto;
using pruebas::kPlantillaLectura;
using pruebas::MilisegundosDesde;
using pruebas::PantallaLecturaSimple;
using pruebas::Reloj;
using pruebas::TextoLectura;
using testsupport::ScriptedUser;

constexpr int kControl = ID_CONTROL_LECTURA;

// Adds nothing to its base; it exists so that these tests run under a suite name of their own with
// the shared set-up.
class DlgBaseLectura : public pruebas::LecturaTest {};

// Whether the wait cursor was up when the last box came.
std::atomic<bool> g_EsperaConCaja{false};
// Runs in place of a real box, so the flag holds the cursor's state at the moment the failure is
// reported. Returning IDOK answers at once, and no scripted user is needed.
int CajaViendoEspera(HWND, const char*, const char*, UINT) {
  g_EsperaConCaja = platform::ui::WaitCursorShown();
  return IDOK;
}

TEST_F(DlgBaseLectura, AMeasureShowsTheWaitCursorWhileTheInstrumentWorksAndNotOverItsBox) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  platform::SetMessageBoxHandler(&CajaViendoEspera);
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla ? "a failed reading" : "a reading");
    driver->resultadoLectura = falla ? 0 : 1;
    // Set before the thread and the measure start. Otherwise a quick exchange could be over before
    // the observer has looked at the cursor.
    driver->retener = true;
    // Both start at the opposite of what is expected, so a look that is never taken fails the test
    // instead of passing unnoticed.
    bool esperaDurante = false, esperaAntes = true;
    // The instrument holds the reading until the look is taken from another thread: the
    // user-interface thread is inside the exchange meanwhile.
    std::thread observador([&] {
      // The limit of ten seconds ends the wait if no exchange is ever held. The observer then
      // still clears retener, so neither the measure nor the join below hangs.
      const auto inicio = Reloj::now();
      while (driver->retenidas == 0 && MilisegundosDesde(inicio) < 10000) Sleep(5);
      // The look has to come before retener is cleared: from then on the exchange may end and take
      // the cursor down with it.
      esperaDurante = platform::ui::WaitCursorShown();
      driver->retener = false;
    });
    esperaAntes = platform::ui::WaitCursorShown();
    // Raised on purpose before the measure. If the failed reading brought no box, the handler
    // would not run, the flag would stay true and the check below would fail.
    g_EsperaConCaja = true;
    double d = 0, hz = 0, v = 0;
    const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, 0);
    // esperaDurante is a plain bool written by the observer, so it may be read only after the
    // join.
    observador.join();
    EXPECT_EQ(leida, falla ? 0 : 1);
    EXPECT_FALSE(esperaAntes);
    EXPECT_TRUE(esperaDurante);
    EXPECT_FALSE(platform::ui::WaitCursorShown()) << "back after the exchange";
    if (falla) {
      EXPECT_FALSE(g_EsperaConCaja) << "the box is read without the wait cursor";
    }
  }
  platform::SetMessageBoxHandler(nullptr);
}

// Five measures in a row show that the reopening depends on how the previous exchange ended: good,
// failed, failed after reopening, good after reopening, good without reopening.
TEST_F(DlgBaseLectura, AfterAFailedExchangeTheNextMeasureOpensThePortAgainOnce) {
  platform::SetMessageBoxHandler(nullptr);  // the recorder answers the box
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  auto medir = [&] {
    double d = 0, hz = 0, v = 0;
    // Starts the record again, so that the calls collected below belong to this measure alone.
    driver->numSecuencia = 0;
    const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, 0);
    std::vector<int> entradas;
    // The capability query is left out of the comparison: the test is about the order of closing,
    // opening and reading, not about how often the driver is asked what it supports.
    for (const auto& [entrada, argumento] : Secuencia())
      if (entrada != kEntradaSoportaConsultas) entradas.push_back(entrada);
    return std::make_pair(leida, entradas);
  };
  const std::vector<int> lectura = {kEntradaLecturaCompleta};
  const std::vector<int> reapertura = {kEntradaCierraCom, kEntradaAbreCom, kEntradaLecturaCompleta};
  EXPECT_EQ(medir(), std::make_pair(1, lectura));
  driver->resultadoLectura = 0;  // the line is gone
  // The failing measure does not reopen the port and try again within the same call; it only
  // leaves the failure noted for the next one.
  EXPECT_EQ(medir(), std::make_pair(0, lectura));
  // Checked before the third measure, which fails as well, so the list holds just the box of the
  // first failure.
  EXPECT_EQ(Textos(), std::vector<std::string>{ObtenerMensaje(2, 8, 71)});
  EXPECT_EQ(medir(), std::make_pair(0, reapertura)) << "the port opened again, once";
  driver->resultadoLectura = 1;  // the instrument is back
  // The port is reopened although the instrument already answers again, because the decision rests
  // on the failure of the measure before. This success clears it, as the last measure shows.
  EXPECT_EQ(medir(), std::make_pair(1, reapertura));
  EXPECT_EQ(medir(), std::make_pair(1, lectura)) << "a working link is left alone";
}

// The live reading polls without end: it never opens a dead port again itself (a port
// gone missing would raise the driver's box at every cycle), and leaves that to the next
// exchange the user asks for, which its failures have noted.
TEST_F(DlgBaseLectura, TheLiveReadingLeavesADeadPortToTheUsersNextExchange) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  driver->resultadoLectura = 0;  // the line is gone
  // Taken after the port was opened for the test, so the difference computed later counts only
  // openings made while the reader was polling.
  const int aperturas = Llamadas(kEntradaAbreCom);
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  int aperturasDelLector = -1, leida = -1;
  std::vector<int> entradas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(kPlantillaLectura);
    // One failure would not be enough: the polls after it are the ones that could have reopened
    // the port on finding the failure noted.
    u.WaitFor([&] { return Llamadas(kEntradaLecturaAngular) >= 3; }, "three failed polls");
    u.OnUi([&] {
      // The pause comes first. With the reader still running, a poll could get in once
      // resultadoLectura is 1, before the user's exchange, and mix its calls into the sequence.
      pantalla.PausarLectura();
      aperturasDelLector = Llamadas(kEntradaAbreCom) - aperturas;
      driver->resultadoLectura = 1;  // plugged back
      driver->numSecuencia = 0;
      double hz = 0, v = 0;
      // Stands for the exchange the user asks for. It finds the failure left by the reader's
      // polls, so it closes and opens the port before reading, and succeeds.
      leida = LeerAngulosEquipo(&hz, &v);
      for (const auto& [entrada, argumento] : Secuencia())
        if (entrada != kEntradaSoportaConsultas) entradas.push_back(entrada);
      pantalla.ReanudarLectura();
    });
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aperturasDelLector, 0);
  EXPECT_EQ(leida, 1);
  EXPECT_EQ(entradas,
            (std::vector<int>{kEntradaCierraCom, kEntradaAbreCom, kEntradaLecturaAngular}));
}

TEST_F(DlgBaseLectura, TheTemplateHasTheReadingControls) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      kPlantillaLectura, {kControl, pruebas::kEdicionLectura, IDOK, IDCANCEL}));
}

// Configuration and instrument disagree on purpose. The text keeps the configuration's (NP)
// throughout, while ModoPrisma gives the instrument's 1 after a resume, so the two sources cannot
// be confused.
TEST_F(DlgBaseLectura, TheAngleReaderMarksThePrismModeOfTheConfigurationAndShowsTheReference) {
  // The configuration measures without prism; the instrument says it measures with one.
  EstadoPruebaLenta* driver =
      AbrirLento("ZQ_PruebaLenta", [](RegConfiguracion& c) { c.conPrisma = 0; });
  ASSERT_TRUE(driver);
  driver->hz = 0.5;
  driver->v = 101.25;
  PantallaLecturaSimple pantalla;
  // A typed callback of every complete cycle; it reads the snapshot as a screen would.
  std::atomic<int> ciclosValidos{0};
  pantalla.iniciada = [&](PantallaLecturaSimple& p) {
    p.IniciarLectura(kControl);
    p.EstablecerCallbackLectura([&p, &ciclosValidos] {
      if (p.UltimaLectura().valida) ++ciclosValidos;
    });
  };
  ScriptedUser user;
  int modoTrasReanudar = -1;
  bool fuenteEnControl = false;
  RegLecturaInstantanea tras{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(kPlantillaLectura);
    EsperarTexto(u, ventana, "H= 0.5000 V=101.2500 (NP)");
    u.OnUi([&] {
      fuenteEnControl =
          pantalla.FuenteLectura() &&
          CWnd::FromHandle(GetDlgItem(ventana, kControl))->GetFont() == pantalla.FuenteLectura();
      pantalla.PausarLectura();
      // Copied while the reader is paused, so no new cycle can replace the snapshot during the
      // look.
      tras = pantalla.UltimaLectura();
      pantalla.ReanudarLectura();
      // Read after the resume, because resuming is what brings the mode up to date; a look during
      // the pause would not test that.
      modoTrasReanudar = pantalla.ModoPrisma();
      // The reading again, with the angle to a target just before 400.
      pantalla.IniciarLecturaConReferencia(kControl);
      pantalla.EstablecerReferencia(399, 50);
    });
    // The angle in brackets is the reading less the reference, brought back into the circle of
    // 400: 0.5 - 399 = -398.5, and adding 400 gives 1.5.
    EsperarTexto(u, ventana, "H= 0.5000 V=101.2500 ( 1.5000) (NP)");
    // Outside remote-control mode the Home key is the dialog's.
    u.PressKey(VK_HOME);
    u.Settle();
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(fuenteEnControl);
  EXPECT_GE(ciclosValidos, 1);
  EXPECT_EQ(modoTrasReanudar, 1);
  EXPECT_TRUE(tras.valida);
  EXPECT_EQ(tras.anguloH, 0.5);
  // Counts cannot be negative, so a sum of 0 means that neither command was sent: the Home key did
  // not reach the instrument.
  EXPECT_EQ(Llamadas(kEntradaDetieneLectura) + Llamadas(kEntradaEstadoEstacion), 0);
  EXPECT_TRUE(pantalla.LecturaTerminada());
  // A peak of 1 means that no two exchanges were ever inside the driver together, although the
  // screen paused, resumed and restarted the reading while the reader was cycling.
  EXPECT_EQ(driver->maximoEnCurso, 1);
}

// Two separate reasons for having no reader: the screen never asks for a reading, or it asks while
// the configuration has the live reading off. In both, closing must not wait for anything.
TEST_F(DlgBaseLectura, NoReaderCyclesWithoutAPreparedReadingOrWithTheLiveReadingOff) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  struct Caso {
    const char* nombre;
    int lecturaContinua;
    bool preparada;
  } casos[] = {
      {"never prepared", 1, false},
      {"live reading off", 0, true},
  };
  for (const Caso& c : casos) {
    // Set in each pass, so that neither case depends on what the one before left in the
    // configuration.
    Configurar([&](RegConfiguracion& r) { r.lecturaContinua = c.lecturaContinua; });
    PantallaLecturaSimple pantalla;
    if (c.preparada) {
      pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
    }
    ScriptedUser user;
    Reloj::time_point pulsado;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(kPlantillaLectura);
      // Leaves time for a reader to make a cycle if one had been started by mistake; closing at
      // once would make the count of 0 prove little.
      Sleep(300);
      pulsado = Reloj::now();
      u.TapControl(IDCANCEL);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL) << c.nombre;
    // Measured before Finish, so that waiting for the user's thread does not count as closing
    // time. The factor widens the limit for slow runs.
    EXPECT_LT(MilisegundosDesde(pulsado), 400 * testsupport::kFactorTiempo) << c.nombre;
    ASSERT_TRUE(user.Finish()) << c.nombre;
    EXPECT_TRUE(pantalla.LecturaTerminada()) << c.nombre;
    EXPECT_EQ(Llamadas(kEntradaLecturaAngular), 0) << c.nombre;
  }
}

// The closing of the port in remote control must not depend on a reader having run: there is none
// here, yet the port is closed on the way out.
TEST_F(DlgBaseLectura, InRemoteControlWithTheLiveReadingOffTheCloserClosesThePortAtOnce) {
  platform::SetMessageBoxHandler(nullptr);
  EstadoPruebaLenta* driver =
      AbrirLento("ZQ_PruebaLentaRC", [](RegConfiguracion& c) { c.lecturaContinua = 0; });
  ASSERT_TRUE(driver);
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  Reloj::time_point pulsado;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(kPlantillaLectura);
    Sleep(300);
    pulsado = Reloj::now();
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  EXPECT_LT(MilisegundosDesde(pulsado), 400 * testsupport::kFactorTiempo);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(Llamadas(kEntradaLecturaCompleta), 0);
  EXPECT_EQ(Llamadas(kEntradaAbreCom), 1);
  // Exactly one closing for the one opening: the port is neither left open nor closed twice.
  EXPECT_EQ(Llamadas(kEntradaCierraCom), 1);
  // With no reader to wait for, the closer has nothing to report, unlike the closer that is
  // outwaited by a held exchange.
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DlgBaseLectura, ClosingInMidExchangeTheScreenOutlivesItsReader) {
  platform::SetMessageBoxHandler(nullptr);
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  bool abierta = false, lectorVivo = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(kPlantillaLectura);
    EsperarTexto(u, ventana, "H=100.0000 V=100.0000 (P)");
    driver->retener = true;
    // Cancel is tapped only once the reader is known to be inside the driver. Between two
    // exchanges it could stop at once, and the close would have nothing to wait for.
    u.WaitFor([&] { return driver->retenidas == 1; }, "the reader's exchange");
    u.TapControl(IDCANCEL);
    Sleep(700);
    // That this look runs at all shows that the user-interface thread still handles messages while
    // the close is pending.
    u.OnUi([&] {
      abierta = IsWindowVisible(ventana) != FALSE;
      lectorVivo = !pantalla.LecturaTerminada();
    });
    // Only now can the reader finish its exchange and end, which lets DoModal return. The looks
    // above must be taken before this.
    driver->retener = false;
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(lectorVivo);
  EXPECT_TRUE(pantalla.LecturaTerminada());
  EXPECT_TRUE(TakeBoxes().empty());
}

// Here the exchange outlasts the closer's patience. The closer reports it, but window and port
// must stay until the reader has left the driver.
TEST_F(DlgBaseLectura, InRemoteControlTheCloserOutwaitedReportsAndClosesThePortOnlyAfterTheReader) {
  platform::SetMessageBoxHandler(nullptr);  // the recorder answers the box
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLentaRC");
  ASSERT_TRUE(driver);
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  bool abiertaTrasCaja = false;
  int cierresTrasCaja = -1;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(kPlantillaLectura);
    // A position of 0 means that the text begins with the distance; the lines and angles after it
    // do not matter here.
    u.WaitFor([&] { return TextoLectura(ventana).rfind("D=10.000", 0) == 0; }, "a reading");
    driver->retener = true;
    u.WaitFor([&] { return driver->retenidas == 1; }, "the reader's exchange");
    u.TapControl(IDOK);
    u.WaitFor([] { return platform::MessageBoxRecorder::Count() > 0; }, "the box", 10000);
    // Gives a closer that goes on too early after the box the time to destroy the window or close
    // the port, so that the looks below would catch it.
    Sleep(200);
    u.OnUi([&] {
      abiertaTrasCaja = IsWindowVisible(ventana) != FALSE;
      // Must still be 0: the exchange is held, and closing the port now would pull it from under
      // the reader.
      cierresTrasCaja = driver->llamadas[kEntradaCierraCom];
    });
    driver->retener = false;
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(Textos(), std::vector<std::string>{"Ventana Finalizada"});
  EXPECT_TRUE(abiertaTrasCaja);
  EXPECT_EQ(cierresTrasCaja, 0);
  EXPECT_EQ(Llamadas(kEntradaCierraCom), 1);
  // The closing is the last call of all, so the reader made none on a closed port.
  EXPECT_EQ(Secuencia().back().first, kEntradaCierraCom);
  EXPECT_EQ(driver->maximoEnCurso, 1);
}

TEST_F(DlgBaseLectura,
       TheFirstRemoteControlReaderRestoresThePrismModeOncePerRunAndHomeSetsTheState) {
  EstadoPruebaLenta* driver =
      AbrirLento("ZQ_PruebaLentaRC", [](RegConfiguracion& c) { c.modoFino = 1; });
  ASSERT_TRUE(driver);
  // These heights appear in the second line of the expected text, 2.0 as J=2.00 and 1.6 as
  // AP=1.60.
  g_AlturaPrisma = 2.0;
  g_AlturaInstrumento = 1.6;
  g_RestaurarModoPrismaRCPendiente = true;  // as at program start
  g_PrepararModoRCPendiente = true;         // the other base's preparation is not this one
  const std::string leida = "D=10.000 H=100.000 V=100.000\nJ=2.00 AP=1.60";
  int llamadasTrasPrimera = 0;
  // Two screens in the same run. The second starts a reader with the pending flag already cleared,
  // so it must add no preparation commands to the sequence.
  for (int pantallaNum = 0; pantallaNum < 2; ++pantallaNum) {
    PantallaLecturaSimple pantalla;
    pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(kPlantillaLectura);
      EsperarTexto(u, ventana, leida);
      if (pantallaNum == 0) {
        llamadasTrasPrimera = static_cast<int>(Secuencia().size());
        // The Home key: the continuous reading stopped, the fine-mode state, started again.
        u.PressKey(VK_HOME);
        u.Settle();
        // The first state command is the preparation's, the second the Home key's. Without this
        // wait, Cancel could close the screen before the key had done its work.
        u.WaitFor([&] { return Llamadas(kEntradaEstadoEstacion) == 2; }, "the measuring state");
      }
      u.TapControl(IDCANCEL);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
  }
  // The first preparation clears its own flag and leaves the other base's raised, so that the
  // other one still gets its turn.
  EXPECT_FALSE(g_RestaurarModoPrismaRCPendiente);
  EXPECT_TRUE(g_PrepararModoRCPendiente);
  std::vector<std::pair<int, int>> ordenes;
  const auto secuencia = Secuencia();
  for (const auto& llamada : secuencia) {
    // Only these commands are compared. The number of readings between them depends on timing and
    // would make an exact comparison unstable.
    if (llamada.first == kEntradaDirectReflect || llamada.first == kEntradaEstadoEstacion ||
        llamada.first == kEntradaDetieneLectura) {
      ordenes.push_back(llamada);
    }
  }
  // The preparation once (with prism; fine mode: state 0), then the Home key's (fine mode 1
  // is not 0: state 0 too).
  const std::vector<std::pair<int, int>> esperadas = {{kEntradaDirectReflect, 0},
                                                      {kEntradaEstadoEstacion, 0},
                                                      {kEntradaDetieneLectura, 0},
                                                      {kEntradaEstadoEstacion, 0}};
  EXPECT_EQ(ordenes, esperadas);
  ASSERT_GT(llamadasTrasPrimera, 0);
  // The Home key's three commands in a row, inside one pause of the reader.
  size_t detiene = 0;
  for (size_t i = 0; i < secuencia.size(); ++i) {
    if (secuencia[i].first == kEntradaDetieneLectura) detiene = i;
  }
  // Keeps the two look-ups below inside the vector, also when the stop command is missing or comes
  // last.
  ASSERT_LT(detiene + 2, secuencia.size());
  EXPECT_EQ(secuencia[detiene + 1].first, kEntradaEstadoEstacion);
  EXPECT_EQ(secuencia[detiene + 2].first, kEntradaEjecutaLectura);
  EXPECT_EQ(driver->maximoEnCurso, 1);
}

// A driver that fails without delay would let a careless reader spin. The rate is checked from
// both sides: not too many polls, and not a reader that has given up.
TEST_F(DlgBaseLectura, AnInstrumentFailingAtOnceKeepsTheAngleReaderBelowABoundedRate) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  int enUnSegundo = 0;
  bool valida = true;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(kPlantillaLectura);
    // A good reading comes first, so that the snapshot found invalid at the end shows that a
    // failure invalidates it, and not merely that nothing was ever read.
    EsperarTexto(u, ventana, "H=100.0000 V=100.0000 (P)");
    driver->resultadoLectura = 0;
    // The waiting text shows that the reader has already met the failure, so the second counted
    // below holds only failing cycles.
    EsperarTexto(u, ventana, TEXTO_ESPERANDO_DATOS);
    const int desde = Llamadas(kEntradaLecturaAngular);
    Sleep(1000);
    enUnSegundo = Llamadas(kEntradaLecturaAngular) - desde;
    u.OnUi([&] { valida = pantalla.UltimaLectura().valida; });
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // The extra 1 covers a window that opens just before a poll. With a minimum cycle of 100 ms,
  // say, polls at 0, 100 and so on up to 1000 would make 11.
  EXPECT_LE(enUnSegundo, 1000 / static_cast<int>(CICLO_MINIMO_LECTOR_MS) + 1);
  EXPECT_GE(enUnSegundo, 5);
  EXPECT_FALSE(valida);
}

TEST_F(DlgBaseLectura, OkChecksTheFieldsAndAFailedCheckLeavesTheReaderRunning) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  std::string caja;
  bool abierta = false, detenida = true;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(kPlantillaLectura);
    EsperarTexto(u, ventana, "H=100.0000 V=100.0000 (P)");
    // Not a number, so the check behind OK raises its box and the screen stays open.
    SetDlgItemText(ventana, pruebas::kEdicionLectura, "cinco");
    u.TapControl(IDOK);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    const int ciclos = Llamadas(kEntradaLecturaAngular);
    u.OnUi([&] {
      abierta = IsWindowVisible(ventana) != FALSE;
      detenida = pantalla.LecturaDetenida();
    });
    // Two more cycles are asked for, because the first could be one already under way when the
    // count was taken.
    u.WaitFor([&] { return Llamadas(kEntradaLecturaAngular) > ciclos + 1; }, "the reader going on");
    SetDlgItemText(ventana, pruebas::kEdicionLectura, "5");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, "Introduzca un número entero.");
  EXPECT_TRUE(abierta);
  EXPECT_FALSE(detenida);
  // The second OK passes the check and carries the edit's 5 into the screen's value.
  EXPECT_EQ(pantalla.Lecturas(), 5);
}

// With a driver that cannot be asked, the configuration is the only source of the mode. It is
// changed between preparation and resume, so 0 and then 1 shows that the resume reads it again.
TEST_F(DlgBaseLectura, WithoutThePrismQueryTheModeFollowsTheConfigurationAfterEachResume) {
  AbrirPrueba("ZQ_PruebaMinima");  // no ConsultaModoPrisma, no SoportaConsultas
  Configurar([](RegConfiguracion& c) {
    c.conPrisma = 0;
    c.lecturaContinua = 0;  // no reader: this screen only pauses and resumes
  });
  PantallaLecturaSimple pantalla;
  pantalla.iniciada = [](PantallaLecturaSimple& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  int alPreparar = -1, trasReanudar = -1;
  long long pausa = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(kPlantillaLectura);
    u.OnUi([&] {
      alPreparar = pantalla.ModoPrisma();
      // The configuration is copied, changed and stored back whole, so every other setting keeps
      // its value.
      RegConfiguracion conPrisma = g_Configuracion.Copia();
      conPrisma.conPrisma = 1;
      g_Configuracion.Fijar(conPrisma);
      // Only the pause is timed. No reader runs in this test, so the minimum checked at the end
      // has to come from the pause itself and not from waiting for a cycle.
      const auto inicio = Reloj::now();
      pantalla.PausarLectura();
      pausa = MilisegundosDesde(inicio);
      pantalla.ReanudarLectura();
      trasReanudar = pantalla.ModoPrisma();
    });
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(alPreparar, 0);
  EXPECT_EQ(trasReanudar, 1);
  // (The pause counts whole milliseconds of the tick count.)
  EXPECT_GE(pausa, static_cast<long long>(PAUSA_MINIMA_DLG_BASE_LECTURA_MS) - 1);
}

}  // namespace
