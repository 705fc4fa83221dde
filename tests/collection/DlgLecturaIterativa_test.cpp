// The iterative reading against the test driver: the interval's bounds and garbage, the
// points file or the two chosen points, results lines for every point, a stop during the
// wait and a close in the middle of a reading, both ending the worker; and against the
// instrument simulator, both faces of an instrument without motors that the user turns.
#include "collection/DlgLecturaIterativa.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/InicioEquipo.h"
#include "platform/ui/automation.h"
#include "project/Proyecto.h"
#include "resources/dialogos/LecturaIterativa.h"
#include "tests/collection/PruebasTomaDatos.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_nikon.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kResultados = "\\obra\\obra.res";

// The screen's fields, typed into directly.
class PantallaIterativaTest : public pruebas::TomaDatosTest {
 protected:
  static void Poner(ScriptedUser& u, int id, const char* texto) {
    HWND ventana = u.Control(id);
    u.OnUi([&] { SetWindowText(ventana, texto); });
  }
};

class DlgLecturaIterativaTest : public PantallaIterativaTest {
 protected:
  void SetUp() override {
    PantallaIterativaTest::SetUp();
    estado_ = AbrirDriverPrueba();
    ASSERT_NE(estado_, nullptr);
    estado_->fija = LecturaPrueba{1, 0.0, 100.0, 10.0};
    CrearObra("12 1000.000 2010.000 100.000 A \n13 1010.000 2000.000 100.000 B \n");
    std::strcpy(g_RutaResultados, kResultados);
  }
  void TearDown() override {
    g_RutaResultados[0] = '\0';
    PantallaIterativaTest::TearDown();
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(DlgLecturaIterativaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LECTURA_ITERATIVA,
      {IDC_LI_INICIAR, IDC_LI_ELEGIR_P1, IDC_LI_ELEGIR_P2, IDC_LI_FICHERO_PUNTOS, IDC_LI_BESSEL,
       IDC_LI_INTERVALO, IDC_LI_LECTURA}));
}

TEST_F(DlgLecturaIterativaTest, IntervalsOfThreeSecondsOrLessOrNoNumberAreRefused) {
  CDlgLecturaIterativa pantalla;
  ScriptedUser user;
  std::vector<std::string> cajas;
  bool arrancada = false, detenida = false;
  int ciclos = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ITERATIVA);
    for (const char* intervalo : {"3", "", "abc", "4x", "-5"}) {
      Poner(u, IDC_LI_INTERVALO, intervalo);
      u.Tap(u.Control(IDC_LI_INICIAR));
      cajas.push_back(u.AnswerBox(IDOK));
    }
    // Without the points file and without P1 and P2 there is nothing to measure.
    u.Tap(u.Control(IDC_LI_FICHERO_PUNTOS));
    Poner(u, IDC_LI_INTERVALO, "4");
    u.Tap(u.Control(IDC_LI_INICIAR));
    cajas.push_back(u.AnswerBox(IDOK));
    u.Tap(u.Control(IDC_LI_FICHERO_PUNTOS));
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return pantalla.Ciclos() >= 1; }, "the first cycle");
    arrancada = pantalla.Ejecutando();
    u.SavePng("lectura_iterativa.png");
    // "Detener" during the wait between cycles ends the worker at once.
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return !pantalla.Ejecutando(); }, "the run stopped");
    detenida = u.Text(IDC_LI_INICIAR) == "Iniciar";
    ciclos = pantalla.Ciclos();
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(cajas.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(cajas[i], "El tiempo de lectura debe ser superior a 3 segundos") << i;
  }
  EXPECT_EQ(cajas[5], "ERROR: No existen puntos en el fichero");
  EXPECT_TRUE(arrancada);
  EXPECT_TRUE(detenida);
  EXPECT_EQ(ciclos, 1);
  // One results line per point of the cycle, named as the monitoring lines are.
  const std::string resultados = ReadDeviceFile(kResultados);
  EXPECT_NE(resultados.find("\tLECT_ITERATIVA\tPunto 12\t1000.000\t2010.000\t100.000\t"),
            std::string::npos)
      << resultados;
  EXPECT_NE(resultados.find("\tLECT_ITERATIVA\tPunto 13\t"), std::string::npos) << resultados;
  EXPECT_EQ(estado_->llamadas[kEntradaPosicionar], 2);
}

TEST_F(DlgLecturaIterativaTest, ClosingDuringAReadingWaitsForTheWorker) {
  RetenerCompletas(estado_, true);  // the first reading lasts until the screen is closing
  CDlgLecturaIterativa pantalla;
  ScriptedUser user;
  bool ejecutandoAlCerrar = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ITERATIVA);
    Poner(u, IDC_LI_INTERVALO, "10");
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return LlamadasPrueba(estado_, kEntradaLecturaCompleta) >= 1; },
              "the first reading under way");
    ejecutandoAlCerrar = pantalla.Ejecutando();
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    // The close has asked the worker to stop and waits for it, handling messages.
    u.Settle();
    RetenerCompletas(estado_, false);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(ejecutandoAlCerrar);
  EXPECT_FALSE(pantalla.Ejecutando());
  // The reading in progress ended; no second point was started after the close.
  EXPECT_LE(estado_->llamadas[kEntradaPosicionar], 1);
}

// With two faces the measuring operations report a failed reading in boxes: the worker
// posts them and goes on (the cycle ends with every box still unanswered), and the screen
// shows them one at a time.
TEST_F(DlgLecturaIterativaTest, TheWorkersBoxesArePostedAndShownByTheScreenOneAtATime) {
  estado_->fija.resultado = 0;  // every reading fails
  CDlgLecturaIterativa pantalla;
  ScriptedUser user;
  bool cicloSinRespuesta = false;
  int apiladas = 0;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_LECTURA_ITERATIVA);
    Poner(u, IDC_LI_INTERVALO, "10");
    u.Tap(u.Control(IDC_LI_BESSEL));
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return pantalla.Ciclos() >= 1; }, "the cycle with no box answered", 8000);
    cicloSinRespuesta = pantalla.Ciclos() >= 1;
    u.Settle();
    u.OnUi([&] { apiladas = platform::ui::ModalDepth(); });
    for (int i = 0; i < 4; ++i) cajas.push_back(u.AnswerBox(IDOK));
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen again");
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return !pantalla.Ejecutando(); }, "the run stopped");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(cicloSinRespuesta);
  EXPECT_EQ(apiladas, 2);  // the screen and one box over it
  // Per point: the failed reading, and the two-face measurement that gave up.
  ASSERT_EQ(cajas.size(), 4u);
  for (const std::string& caja : cajas)
    EXPECT_EQ(caja.rfind(ObtenerMensaje(2, 8, 71), 0), 0u) << caja;
  EXPECT_EQ(pantalla.Lecturas(), 0);
}

// A Nikon instrument on the simulator: it has no motors, so the screen cannot turn it and
// the two-face reading asks the user to turn it. Station E1 at (1000, 2000, 100), instrument
// and target heights 1.5, circle reading the azimuth (north 0); point 12 is designed at
// (1010, 2010, 101) and its prism stands on (1010.020, 2009.990, 101.030).
class LecturaIterativaSimuladorTest : public PantallaIterativaTest {
 protected:
  void SetUp() override {
    PantallaIterativaTest::SetUp();
    auto protocolo = std::make_unique<testsupport::NikonProtocol>();
    nikon_ = protocolo.get();
    ASSERT_TRUE(simulador_.Start(std::move(protocolo), 7));
    testsupport::VirtualInstrument& instrumento = simulador_.Instrument();
    instrumento.SetStation({1000.0, 2000.0, 100.0}, 1.5);
    instrumento.SetCircleOrientation(0.0);
    instrumento.SetPrism({1010.020, 2009.990, 101.030 + 1.5});
    instrumento.AimAtPrism();
    g_ModoManual = 0;
    Configurar([](RegConfiguracion& c) { EnElSimulador(c, "ZQ_Nikon.dll"); });
    ASSERT_EQ(ArrancarEquipo(), 1);
    CrearObra("12 1010.000 2010.000 101.000 A \n");
    std::strcpy(g_RutaResultados, kResultados);
  }
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    g_RutaResultados[0] = '\0';
    PantallaIterativaTest::TearDown();
  }
  // The full readings the instrument was asked for so far (precise or tracking).
  int Medidas() const {
    int n = 0;
    for (const std::string& orden : nikon_->Commands()) n += orden == "$MSR" || orden == "$TRK";
    return n;
  }
  testsupport::InstrumentSimulator simulador_;
  testsupport::NikonProtocol* nikon_ = nullptr;
};

// The box asking the user to turn the instrument holds the worker until its OK: the second
// face is read only once the telescope has been turned (the surveyor takes a while), and the
// results line is written once it is back in the first face. Turned without waiting, the
// second reading would be the first one again and its mean 100 gon off.
TEST_F(LecturaIterativaSimuladorTest, TheSecondFaceIsReadAfterTheUserHasTurnedTheInstrument) {
  CDlgLecturaIterativa pantalla;
  ScriptedUser user;
  std::vector<std::string> cajas;
  bool leidaSinGirar = true, lineaSinVolver = true;
  int segundaCara = -1;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_LECTURA_ITERATIVA);
    Poner(u, IDC_LI_INTERVALO, "10");
    u.Tap(u.Control(IDC_LI_BESSEL));
    u.Tap(u.Control(IDC_LI_INICIAR));
    // The first face is read; the box asks for the other one.
    u.WaitForMessageBox(20000);
    const int medidas = Medidas();
    // Longer than the measure's own pauses: a worker that did not wait reads meanwhile.
    leidaSinGirar = u.Eventually([&] { return Medidas() > medidas; }, 1500);
    simulador_.Instrument().SetFace(2);
    cajas.push_back(u.AnswerBox(IDOK));
    // The second face is read; the box asks to turn the instrument back.
    u.WaitForMessageBox(20000);
    segundaCara = Medidas() - medidas;
    lineaSinVolver = !ReadDeviceFile(kResultados).empty();
    simulador_.Instrument().SetFace(1);
    cajas.push_back(u.AnswerBox(IDOK));
    u.WaitFor([&] { return pantalla.Ciclos() >= 1; }, "the cycle", 20000);
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return !pantalla.Ejecutando(); }, "the run stopped");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas,
            (std::vector<std::string>{ObtenerMensaje(2, 10, 57), ObtenerMensaje(2, 10, 57)}));
  EXPECT_FALSE(leidaSinGirar);
  EXPECT_FALSE(lineaSinVolver);
  EXPECT_EQ(segundaCara, 1);
  EXPECT_EQ(simulador_.Instrument().Face(), 1);
  // Measured: the prism's ground point; designed: point 12; differences designed - measured.
  const std::string resultados = ReadDeviceFile(kResultados);
  EXPECT_NE(resultados.find("\t1010.020\t2009.990\t101.030\tLECT_ITERATIVA\tPunto 12\t1010.000\t"
                            "2010.000\t101.000\t-0.020\t0.010\t-0.030\t\n"),
            std::string::npos)
      << resultados;
  EXPECT_EQ(pantalla.Lecturas(), 1);
}

}  // namespace
