// The live reading of CDlgBase screens against the slow test driver (every call counted
// and every overlap of two calls noted) and, for tracking, the Sokkia SRX driver against
// the instrument simulator: the texts, the reference angle and the guidance sounds; the
// pauses around the screen's own exchanges and the battery ticks; the end of a screen in
// mid-exchange; the first remote-control preparation; a dead instrument.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "instrument/InicioEquipo.h"
#include "platform/ui/display.h"
#include "tests/instrument/LecturaPrueba.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_sokkia.h"

namespace {

using pruebas::EsperarTexto;
using pruebas::MilisegundosDesde;
using pruebas::PantallaLecturaBase;
using pruebas::Reloj;
using pruebas::TextoLectura;
using testsupport::ScriptedUser;

constexpr int kControl = ID_CONTROL_LECTURA;

void PulsarAceptar(ScriptedUser& u) {
  u.TapAt(240 - 18, 10);
}
void PulsarCancelar(ScriptedUser& u) {
  u.TapAt(18, 10);
}

class LecturaDlgBase : public pruebas::LecturaTest {};

TEST_F(LecturaDlgBase, TheReaderShowsTheAnglesTheAngleToTheReferenceAndThePrismMode) {
  // The mark follows the instrument's prism mode, asked when the reading resumes (the
  // battery field's first resume among them): without prism, then with.
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  driver->modoPrisma = 0;
  driver->hz = 398.0;
  driver->v = 99.5;
  PantallaLecturaBase pantalla;
  // A callback of every complete cycle, on the reader's thread, with its context and screen.
  struct Ciclos {
    std::atomic<int> total{0};
    std::atomic<bool> otraPantalla{false};
    CDlgBase* pantalla = nullptr;
  } ciclos;
  ciclos.pantalla = &pantalla;
  pantalla.preparar = [&](PantallaLecturaBase& p) {
    p.IniciarLecturaConReferencia(kControl);
    p.EstablecerCallbackLectura(
        [](void* contexto, CDlgBase* dialogo) {
          auto* c = static_cast<Ciclos*>(contexto);
          if (dialogo != c->pantalla) c->otraPantalla = true;
          ++c->total;
        },
        &ciclos);
  };
  ScriptedUser user;
  RegLecturaInstantanea trasPausa{};
  DWORD instantePausa = 0;
  int ciclosEnPausa = -1;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
    EsperarTexto(u, ventana, "H=398.0000 V=99.5000 (NP)");  // no reference set yet
    u.OnUi([&] { pantalla.EstablecerReferencia(1, 100); });
    // 3 gon counter-clockwise of a target just past 0.
    EsperarTexto(u, ventana, "H=398.0000 V=99.5000 (-3.0000) (NP)");
    driver->modoPrisma = 1;
    u.OnUi([&] {
      pantalla.PausarLectura();
      trasPausa = pantalla.UltimaLectura();
      instantePausa = GetTickCount();
      const int antes = ciclos.total;
      platform::ui::PumpMessages(300);
      ciclosEnPausa = ciclos.total - antes;
      pantalla.ReanudarLectura();
    });
    EsperarTexto(u, ventana, "H=398.0000 V=99.5000 (-3.0000) (P)");
    u.OnUi([&] { pantalla.EstablecerReferencia(SIN_REFERENCIA, SIN_REFERENCIA); });
    EsperarTexto(u, ventana, "H=398.0000 V=99.5000 (P)");
    PulsarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // What a screen reads after a pause: the last reading, valid and recent.
  EXPECT_TRUE(trasPausa.valida);
  EXPECT_EQ(trasPausa.anguloH, 398.0);
  EXPECT_EQ(trasPausa.anguloV, 99.5);
  EXPECT_EQ(trasPausa.distancia, 0.0);
  EXPECT_LT(instantePausa - trasPausa.instante, 3000u * testsupport::kFactorTiempo);
  EXPECT_TRUE(pantalla.LecturaTerminada());
  EXPECT_EQ(driver->maximoEnCurso, 1);
  EXPECT_GE(ciclos.total, 4);
  EXPECT_FALSE(ciclos.otraPantalla);
  EXPECT_EQ(ciclosEnPausa, 0);
}

TEST_F(LecturaDlgBase, GuidanceSoundsLeadToTheTargetAndTheBestSoundPlaysOnceUntilRearmed) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta", [](RegConfiguracion& c) {
    c.guiaSonora = 1;
    c.toleranciaTransversal = 0.01;
  });
  ASSERT_TRUE(driver);
  driver->hz = 98.0;  // 2 gon counter-clockwise of the target
  PantallaLecturaBase pantalla;
  pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLecturaConReferencia(kControl); };
  pantalla.iniciada = [](PantallaLecturaBase& p) { p.EstablecerReferencia(100, 100); };
  ScriptedUser user;
  std::vector<std::string> lejos, cerca, objetivo, trasObjetivo, rearmada, sinGuia;
  auto recoger = [&](std::vector<std::string>& en, const std::string& hasta) {
    user.WaitFor(
        [&] {
          for (const std::string& s : Sonidos()) en.push_back(s);
          return !en.empty() && en.back() == hasta;
        },
        hasta);
  };
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(pruebas::kPlantilla);
    recoger(lejos, "ori2.wav");
    Sleep(400);
    for (const std::string& s : Sonidos()) lejos.push_back(s);
    driver->hz = 100.03;
    recoger(cerca, "ori1.wav");
    // A lateral miss of 1.6 mm at 100 m.
    driver->hz = 100.001;
    recoger(objetivo, "mejor.wav");
    Sleep(600);
    for (const std::string& s : Sonidos()) trasObjetivo.push_back(s);
    u.OnUi([&] { EXPECT_FALSE(pantalla.ReferenciaLectura().guiaActiva); });
    u.OnUi([&] { pantalla.ActivarGuia(100); });
    recoger(rearmada, "mejor.wav");
    // Without the configuration's guidance flag the guidance is not armed.
    RegConfiguracion sinSonido = g_Configuracion.Copia();
    sinSonido.guiaSonora = 0;
    g_Configuracion.Fijar(sinSonido);
    u.OnUi([&] { pantalla.ActivarGuia(100); });
    Sleep(500);
    for (const std::string& s : Sonidos()) sinGuia.push_back(s);
    PulsarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // Counter-clockwise of the target is no farther than clockwise: the middle sound only.
  EXPECT_GE(lejos.size(), 2u);
  for (const std::string& s : lejos) EXPECT_EQ(s, "ori2.wav");
  EXPECT_EQ(std::count(objetivo.begin(), objetivo.end(), "mejor.wav"), 1);
  EXPECT_TRUE(trasObjetivo.empty());
  EXPECT_EQ(rearmada, std::vector<std::string>{"mejor.wav"});
  EXPECT_TRUE(sinGuia.empty());
}

TEST_F(LecturaDlgBase, PausesMeasurementsAndBatteryTicksNeverOverlapTheReader) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  driver->esperaMs[kEntradaLecturaAngular] = 40;
  driver->esperaMs[kEntradaLecturaCompleta] = 60;
  driver->esperaMs[kEntradaBateria] = 30;
  PantallaLecturaBase pantalla;
  pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  long long duracionPausa = 0;
  bool atendidoEnPausa = false;
  int bateriasEnPausa = 0, angularesEnPausa = -1, completas = 0;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
    EsperarTexto(u, ventana, "H=100.0000 V=100.0000 (P)");
    // The reader in mid-exchange until 1200 ms after the pause begins.
    driver->retener = true;
    u.WaitFor([&] { return driver->retenidas == 1; }, "the reader's exchange");
    std::atomic<bool> enPausa{false};
    u.OnUi([&] {
      const int bateriasAntes = Llamadas(kEntradaBateria);
      std::thread soltar([&] {
        Sleep(1200);
        driver->retener = false;
      });
      enPausa = true;
      // A status tick that comes while the pause waits.
      platform::ui::PostToUiThread([&] {
        atendidoEnPausa = enPausa;
        pantalla.ActualizarBarraEstado();
      });
      const auto inicio = Reloj::now();
      pantalla.PausarLectura();
      duracionPausa = MilisegundosDesde(inicio);
      enPausa = false;
      soltar.join();
      bateriasEnPausa = Llamadas(kEntradaBateria) - bateriasAntes;
      // The screen's own exchange; the reader stays out of the line until the resume, a
      // battery tick's pause and resume inside this pause notwithstanding.
      const int angulares = Llamadas(kEntradaLecturaAngular);
      double d = 0, hz = 0, v = 0;
      completas += MedirDistanciaAngulos(&d, &hz, &v, 1, 0);
      pantalla.PausarLectura();  // a tick's pause, nested
      pantalla.ReanudarLectura();
      Sleep(300);
      angularesEnPausa = Llamadas(kEntradaLecturaAngular) - angulares;
      pantalla.ReanudarLectura();
    });
    // Another exchange of the screen once the reader has read again.
    const int angulares = Llamadas(kEntradaLecturaAngular);
    u.WaitFor([&] { return Llamadas(kEntradaLecturaAngular) > angulares; }, "the reader", 8000);
    u.OnUi([&] {
      pantalla.PausarLectura();
      double d = 0, hz = 0, v = 0;
      completas += MedirDistanciaAngulos(&d, &hz, &v, 1, 0);
      pantalla.ReanudarLectura();
    });
    PulsarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The pause ended with the reader's exchange, past its minimum, and processed messages
  // (a battery tick among them) while it waited.
  EXPECT_GE(duracionPausa, 1200);
  EXPECT_TRUE(atendidoEnPausa);
  EXPECT_GE(bateriasEnPausa, 1);
  EXPECT_EQ(angularesEnPausa, 0);
  EXPECT_EQ(completas, 2);
  EXPECT_EQ(driver->maximoEnCurso, 1);
}

// The end of a screen while its reader is in an exchange that lasts on.
void CerrarEnPlenoIntercambio(EstadoPruebaLenta* driver, const char* textoInicial,
                              int* cierresDuranteIntercambio, bool* abierta, bool* lectorVivo) {
  PantallaLecturaBase pantalla;
  pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
    EsperarTexto(u, ventana, textoInicial);
    driver->retener = true;
    u.WaitFor([&] { return driver->retenidas == 1; }, "the reader's exchange");
    PulsarAceptar(u);
    Sleep(700);
    u.OnUi([&] {
      *abierta = IsWindowVisible(ventana) != FALSE;
      *lectorVivo = !pantalla.LecturaTerminada();
      *cierresDuranteIntercambio = driver->llamadas[kEntradaCierraCom];
    });
    driver->retener = false;
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  EXPECT_TRUE(user.Finish());
  EXPECT_TRUE(pantalla.LecturaTerminada());
}

TEST_F(LecturaDlgBase, ClosingInMidExchangeTheScreenOutlivesItsReader) {
  platform::SetMessageBoxHandler(nullptr);
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  int cierres = -1;
  bool abierta = false, lectorVivo = false;
  CerrarEnPlenoIntercambio(driver, "H=100.0000 V=100.0000 (P)", &cierres, &abierta, &lectorVivo);
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(lectorVivo);
  EXPECT_EQ(cierres, 0);
  EXPECT_EQ(Llamadas(kEntradaCierraCom), 0);  // port 1 stays open outside remote control
  EXPECT_EQ(driver->maximoEnCurso, 1);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LecturaDlgBase, ClosingInMidExchangeInRemoteControlClosesThePortAfterTheReader) {
  platform::SetMessageBoxHandler(nullptr);
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLentaRC");
  ASSERT_TRUE(driver);
  g_AlturaPrisma = 1.8;
  g_AlturaInstrumento = 1.55;
  int cierres = -1;
  bool abierta = false, lectorVivo = false;
  CerrarEnPlenoIntercambio(driver, "D=10.000 H=100.000 V=100.000\nJ=1.80 AP=1.55", &cierres,
                           &abierta, &lectorVivo);
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(lectorVivo);
  EXPECT_EQ(cierres, 0);
  // The port opened for the screen, closed once, after the reader's last reading.
  EXPECT_EQ(Llamadas(kEntradaAbreCom), 1);
  EXPECT_EQ(Llamadas(kEntradaCierraCom), 1);
  const auto secuencia = Secuencia();
  ASSERT_FALSE(secuencia.empty());
  EXPECT_EQ(secuencia.back().first, kEntradaCierraCom);
  EXPECT_EQ(driver->maximoEnCurso, 1);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LecturaDlgBase, TheFirstRemoteControlPreparationComesOncePerRun) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLentaRC");
  ASSERT_TRUE(driver);
  g_AlturaPrisma = 1.5;
  g_AlturaInstrumento = 1.4;
  g_PrepararModoRCPendiente = true;  // as at program start
  auto abrir = [&](const std::function<void(ScriptedUser&, HWND, PantallaLecturaBase&)>& guion) {
    PantallaLecturaBase pantalla;
    pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLectura(kControl); };
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
      guion(u, ventana, pantalla);
      PulsarCancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.Finish());
    EXPECT_TRUE(pantalla.LecturaTerminada());
  };
  const std::string leida = "D=10.000 H=100.000 V=100.000\nJ=1.50 AP=1.40";
  // A screen closed during the preparation's first wait leaves it to the next reader.
  abrir([](ScriptedUser&, HWND, PantallaLecturaBase&) { Sleep(100); });
  EXPECT_EQ(Llamadas(kEntradaDirectReflect), 0);
  EXPECT_EQ(Llamadas(kEntradaLecturaCompleta), 0);
  EXPECT_TRUE(g_PrepararModoRCPendiente);
  bool preparadoTrasPausa = false;
  abrir([&](ScriptedUser& u, HWND ventana, PantallaLecturaBase& pantalla) {
    // A pause while the reader prepares the instrument returns after the preparation.
    u.WaitFor([&] { return Llamadas(kEntradaDirectReflect) == 1; }, "the reading type");
    u.OnUi([&] {
      pantalla.PausarLectura();
      preparadoTrasPausa = Llamadas(kEntradaEstadoEstacion) == 1;
      pantalla.ReanudarLectura();
    });
    EsperarTexto(u, ventana, leida);
  });
  abrir([&](ScriptedUser& u, HWND ventana, PantallaLecturaBase&) {
    EsperarTexto(u, ventana, leida);
  });
  EXPECT_TRUE(preparadoTrasPausa);
  EXPECT_FALSE(g_PrepararModoRCPendiente);
  // Once: the reading type with prism and the normal measuring state, before the first
  // continuous reading.
  std::vector<std::pair<int, int>> preparacion;
  int primeraLectura = -1, ultimaPreparacion = -1;
  const auto secuencia = Secuencia();
  for (size_t i = 0; i < secuencia.size(); ++i) {
    const int entrada = secuencia[i].first;
    if (entrada == kEntradaDirectReflect || entrada == kEntradaEstadoEstacion) {
      preparacion.push_back(secuencia[i]);
      ultimaPreparacion = static_cast<int>(i);
    } else if (entrada == kEntradaEjecutaLectura && primeraLectura < 0) {
      primeraLectura = static_cast<int>(i);
    }
  }
  const std::vector<std::pair<int, int>> esperada = {{kEntradaDirectReflect, 0},
                                                     {kEntradaEstadoEstacion, 1}};
  EXPECT_EQ(preparacion, esperada);
  EXPECT_GT(primeraLectura, ultimaPreparacion);
  EXPECT_EQ(driver->maximoEnCurso, 1);
}

TEST_F(LecturaDlgBase, ADeadInstrumentShowsWaitingAndTheSnapshotKeepsTheLastReading) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  PantallaLecturaBase pantalla;
  pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  int fallosHastaEspera = 0, fallosEnUnSegundo = 0;
  RegLecturaInstantanea muerta{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
    EsperarTexto(u, ventana, "H=100.0000 V=100.0000 (P)");
    const int antes = Llamadas(kEntradaLecturaAngular);
    driver->resultadoLectura = 0;
    EsperarTexto(u, ventana, TEXTO_ESPERANDO_DATOS);
    fallosHastaEspera = Llamadas(kEntradaLecturaAngular) - antes;
    u.OnUi([&] { muerta = pantalla.UltimaLectura(); });
    // An instrument that fails at once does not speed the reader up.
    const int desde = Llamadas(kEntradaLecturaAngular);
    Sleep(1000);
    fallosEnUnSegundo = Llamadas(kEntradaLecturaAngular) - desde;
    driver->hz = 250.5;
    driver->resultadoLectura = 1;
    EsperarTexto(u, ventana, "H=250.5000 V=100.0000 (P)");
    PulsarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_GT(fallosHastaEspera, FALLOS_LECTURA_TOLERADOS);
  EXPECT_FALSE(muerta.valida);
  EXPECT_EQ(muerta.anguloH, 100.0);  // the last values stay for whoever looks at them
  EXPECT_LE(fallosEnUnSegundo, 1000 / static_cast<int>(CICLO_MINIMO_LECTOR_MS) + 1);
  EXPECT_GE(fallosEnUnSegundo, 2);
  EXPECT_TRUE(pantalla.UltimaLectura().valida);
}

TEST_F(LecturaDlgBase, WithoutALiveReadingNoReaderCyclesAndTheScreenClosesAtOnce) {
  platform::SetMessageBoxHandler(nullptr);
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_TRUE(driver);
  struct Caso {
    const char* nombre;
    int lecturaContinua;
    int manual;
    bool preparada;
  } casos[] = {
      {"live reading off", 0, 0, true},
      {"manual readings", 1, 1, true},
      {"no reading prepared", 1, 0, false},
  };
  long long pausaSinLector = 0;
  for (const Caso& c : casos) {
    Configurar([&](RegConfiguracion& r) { r.lecturaContinua = c.lecturaContinua; });
    g_ModoManual = c.manual;
    PantallaLecturaBase pantalla;
    if (c.preparada) {
      pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLectura(kControl); };
    }
    ScriptedUser user;
    Reloj::time_point pulsado;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(pruebas::kPlantilla);
      Sleep(300);
      if (!c.preparada) {
        // A pause without a reader lasts its minimum.
        u.OnUi([&] {
          const auto inicio = Reloj::now();
          pantalla.PausarLectura();
          pausaSinLector = MilisegundosDesde(inicio);
          pantalla.ReanudarLectura();
        });
      }
      pulsado = Reloj::now();
      PulsarAceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK) << c.nombre;
    EXPECT_LT(MilisegundosDesde(pulsado), 400 * testsupport::kFactorTiempo) << c.nombre;
    ASSERT_TRUE(user.Finish()) << c.nombre;
    EXPECT_TRUE(pantalla.LecturaTerminada()) << c.nombre;
    EXPECT_EQ(Llamadas(kEntradaLecturaAngular), 0) << c.nombre;
  }
  g_ModoManual = 0;
  // (The pause counts whole milliseconds of the tick count.)
  EXPECT_GE(pausaSinLector, static_cast<long long>(PAUSA_MINIMA_DLG_BASE_MS) - 1);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LecturaDlgBase, TheBatteryFieldShowsTheLevelAndATickRestartsTheTrackingItStopped) {
  EstadoPruebaLenta* driver =
      AbrirLento("ZQ_PruebaLenta", [](RegConfiguracion& c) { c.modoTracking = 1; });
  ASSERT_TRUE(driver);
  driver->nivelBateria = 2;
  driver->distancia = 23.4567;
  PantallaLecturaBase pantalla;
  pantalla.preparar = [](PantallaLecturaBase& p) {
    p.IniciarLectura(kControl);
    p.FijarPeriodoEstado(300);
  };
  ScriptedUser user;
  int icono = 0, altoEstado = 0;
  bool trackingTrasTic = false, trackingPantalla = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
    EsperarTexto(u, ventana, "D=23.457 H=100.000 V=100.000");
    u.OnUi([&] {
      for (int i = 0; i < pantalla.NumElementos(); ++i) {
        if (pantalla.Elemento(i)->id == ID_ICONO_BATERIA) icono = pantalla.Elemento(i)->bmpNormal;
      }
      altoEstado = pantalla.AltoBarraEstado();
    });
    u.WaitFor([&] { return Llamadas(kEntradaBateria) >= 2; }, "a battery tick");
    u.WaitFor([&] { return driver->tracking.load(); }, "the tracking again");
    u.OnUi([&] { trackingPantalla = pantalla.TrackingActivo(); });
    trackingTrasTic = driver->tracking;
    PulsarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(icono, BMP_BATERIA_TRES_CUARTOS);
  EXPECT_EQ(altoEstado, ALTO_BARRA_ESTADO_BATERIA);
  EXPECT_TRUE(trackingTrasTic);
  EXPECT_TRUE(trackingPantalla);
  // The tick: the tracking stopped by its pause, the battery asked, the tracking started.
  const auto secuencia = Secuencia();
  int bateria = 0;
  size_t tic = 0;
  for (size_t i = 0; i < secuencia.size(); ++i) {
    if (secuencia[i].first == kEntradaBateria && ++bateria == 2) tic = i;
  }
  ASSERT_GT(tic, 0u);
  int anterior = -1, siguiente = -1;
  for (size_t i = tic; i-- > 0;) {
    if (secuencia[i].first != kEntradaLecturaTracking) {
      anterior = secuencia[i].first;
      break;
    }
  }
  for (size_t i = tic + 1; i < secuencia.size(); ++i) {
    if (secuencia[i].first != kEntradaConsultaModoPrisma) {
      siguiente = secuencia[i].first;
      break;
    }
  }
  EXPECT_EQ(anterior, kEntradaDetieneTracking);
  EXPECT_EQ(siguiente, kEntradaActivaTracking);
  EXPECT_EQ(driver->maximoEnCurso, 1);
}

// Tracking against the instrument simulator with the Sokkia SRX driver.
class TrackingSimulado : public pruebas::LecturaTest {
 protected:
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    LecturaTest::TearDown();
  }
  testsupport::InstrumentSimulator simulador_;
};

TEST_F(TrackingSimulado, TheTrackingModeStartsTrackingAndTheScreenSwitchesItOff) {
  ASSERT_TRUE(simulador_.Start(
      std::make_unique<testsupport::SokkiaProtocol>(testsupport::SokkiaProtocol::Model::kSrx), 7));
  Configurar([](RegConfiguracion& c) {
    EnElSimulador(c, "ZQ_SokkiaSRX.dll");
    c.modoTracking = 1;
    c.tecladoAlFoco = 0;
  });
  ASSERT_EQ(ArrancarEquipo(), 1);
  // The start-up leaves the live reading off for this instrument: the surveyor turns it on.
  Configurar([](RegConfiguracion& c) { c.lecturaContinua = 1; });
  testsupport::VirtualInstrument& instrumento = simulador_.Instrument();
  const testsupport::InstrumentReading prisma = instrumento.PrismReading();
  char esperado[TAM_TEXTO_LECTURA];
  std::snprintf(esperado, sizeof esperado, "D=%6.3lf H=%7.3lf V=%7.3lf", prisma.horizontalDistance,
                prisma.hz, prisma.v);
  PantallaLecturaBase pantalla;
  pantalla.preparar = [](PantallaLecturaBase& p) { p.IniciarLectura(kControl); };
  ScriptedUser user;
  bool trackingAlAbrir = false, trackingEnPausa = true, trackingTrasDesactivar = true;
  bool quiereTrackingEnPausa = false, visibleSinTracking = true, trackingReactivado = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(pruebas::kPlantilla);
    EsperarTexto(u, ventana, esperado);
    trackingAlAbrir = instrumento.Tracking();
    u.OnUi([&] {
      // A pause stops the instrument's tracking; the screen still wants it.
      pantalla.PausarLectura();
      trackingEnPausa = instrumento.Tracking();
      quiereTrackingEnPausa = pantalla.TrackingActivo();
      pantalla.ReanudarLectura();
    });
    u.OnUi([&] {
      pantalla.DesactivarTracking();
      trackingTrasDesactivar = instrumento.Tracking();
      visibleSinTracking = IsWindowVisible(GetDlgItem(ventana, kControl)) != FALSE;
    });
    u.OnUi([&] {
      pantalla.ActivarTracking();
      trackingReactivado =
          instrumento.Tracking() && IsWindowVisible(GetDlgItem(ventana, kControl)) != FALSE;
    });
    EsperarTexto(u, ventana, esperado);
    PulsarAceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(trackingAlAbrir);
  EXPECT_FALSE(trackingEnPausa);
  EXPECT_TRUE(quiereTrackingEnPausa);
  EXPECT_FALSE(trackingTrasDesactivar);
  EXPECT_FALSE(visibleSinTracking);
  EXPECT_TRUE(trackingReactivado);
}

}  // namespace
