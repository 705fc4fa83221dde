// The iterative reading against the test driver: the interval's bounds and garbage, the
// points file or the two chosen points, results lines for every point, a stop during the
// wait and a close in the middle of a reading, both ending the worker.
#include "collection/DlgLecturaIterativa.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/Rutas.h"
#include "platform/ui/automation.h"
#include "project/Proyecto.h"
#include "resources/dialogos/LecturaIterativa.h"
#include "tests/collection/PruebasTomaDatos.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kResultados = "\\obra\\obra.res";

class DlgLecturaIterativaTest : public pruebas::TomaDatosTest {
 protected:
  void SetUp() override {
    TomaDatosTest::SetUp();
    estado_ = AbrirDriverPrueba();
    ASSERT_NE(estado_, nullptr);
    estado_->fija = LecturaPrueba{1, 0.0, 100.0, 10.0};
    CrearObra("12 1000.000 2010.000 100.000 A \n13 1010.000 2000.000 100.000 B \n");
    std::strcpy(g_RutaResultados, kResultados);
  }
  void TearDown() override {
    g_RutaResultados[0] = '\0';
    TomaDatosTest::TearDown();
  }
  static void Poner(ScriptedUser& u, int id, const char* texto) {
    HWND ventana = u.Control(id);
    u.OnUi([&] { SetWindowText(ventana, texto); });
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(DlgLecturaIterativaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LECTURA_ITERATIVA, {IDC_LI_INICIAR, IDC_LI_ELEGIR_P1, IDC_LI_ELEGIR_P2,
                              IDC_LI_FICHERO_PUNTOS, IDC_LI_BESSEL, IDC_LI_INTERVALO,
                              IDC_LI_LECTURA}));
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
            std::string::npos) << resultados;
  EXPECT_NE(resultados.find("\tLECT_ITERATIVA\tPunto 13\t"), std::string::npos) << resultados;
  EXPECT_EQ(estado_->llamadas[kEntradaPosicionar], 2);
}

TEST_F(DlgLecturaIterativaTest, ClosingDuringAReadingWaitsForTheWorker) {
  estado_->fija.esperaMs = 700;  // each reading takes a while
  CDlgLecturaIterativa pantalla;
  ScriptedUser user;
  bool ejecutandoAlCerrar = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ITERATIVA);
    Poner(u, IDC_LI_INTERVALO, "10");
    u.Tap(u.Control(IDC_LI_INICIAR));
    u.WaitFor([&] { return pantalla.Ejecutando(); }, "the run started");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ejecutandoAlCerrar = pantalla.Ejecutando();
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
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

}  // namespace
