// The battery check box against the test driver modules: the driver's level, a refusal
// and a driver without a battery entry (level -1), each closing the box with OK at once;
// and a driver whose call does not return in time: the level is unknown from the time
// limit on, the box closes once the call has come back, and the late answer changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "legacy/screens/DlgComprobarBateria.h"
#include "resources/dialogos/ComprobarBateria.h"
#include "tests/instrument/LecturaPrueba.h"

namespace {

using testsupport::ScriptedUser;

class ComprobarBateria : public pruebas::LecturaTest {};

TEST_F(ComprobarBateria, TheTemplateHasTheMessage) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_COMPROBAR_BATERIA, {IDC_CB_MENSAJE}));
}

TEST_F(ComprobarBateria, TheDriversAnswerIsTheLevelAndNoAnswerIsMinusOne) {
  struct Caso {
    const char* modulo;
    int resultado;  // what the battery entry returns
    int nivelDriver;
    int esperado;
  } casos[] = {{"ZQ_PruebaNormal", 1, 2, 2},
               {"ZQ_PruebaNormal", 1, 0, 0},
               {"ZQ_PruebaNormal", 0, 2, -1},   // a refusal leaves no level
               {"ZQ_PruebaMinima", 1, 2, -1}};  // no battery entry
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modulo) + " " + std::to_string(c.resultado));
    EstadoPruebaDriver* driver = AbrirPrueba(c.modulo);
    ASSERT_NE(driver, nullptr);
    driver->resultado[kEntradaBateria] = c.resultado;
    driver->nivelBateria = c.nivelDriver;
    CDlgComprobarBateria pantalla;
    EXPECT_EQ(pantalla.nivelBateria, -1);
    ScriptedUser user;
    user.Start([](ScriptedUser&) {});
    const auto inicio = pruebas::Reloj::now();
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    EXPECT_LT(pruebas::MilisegundosDesde(inicio), 5000);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.nivelBateria, c.esperado);
    EXPECT_FALSE(pantalla.AgotoTiempo());
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

TEST_F(ComprobarBateria, TheBoxShowsItsMessageWhileTheDriverAnswers) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_NE(driver, nullptr);
  driver->nivelBateria = 1;
  driver->esperaMs[kEntradaBateria] = 400;
  CDlgComprobarBateria pantalla;
  ScriptedUser user;
  std::string mensaje;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COMPROBAR_BATERIA);
    mensaje = u.Text(IDC_CB_MENSAJE);
    u.SavePng("comprobar_bateria.png");
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(mensaje, "Comprobando batería de estación...");
  EXPECT_EQ(pantalla.nivelBateria, 1);
  EXPECT_EQ(Llamadas(kEntradaBateria), 1);
}

// The box gives the answer up at its time limit, but closes only once the call has come
// back from the driver: its opener's next exchange never overlaps it on the line.
TEST_F(ComprobarBateria, ADriverThatDoesNotAnswerInTimeLeavesTheLevelUnknown) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta");
  ASSERT_NE(driver, nullptr);
  driver->nivelBateria = 2;
  driver->esperaMs[kEntradaBateria] = 1500;  // far beyond the box's limit
  CDlgComprobarBateria pantalla;
  pantalla.EstablecerTiempoLimite(200);
  ScriptedUser user;
  user.Start([](ScriptedUser&) {});
  const auto inicio = pruebas::Reloj::now();
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  const long long duracion = pruebas::MilisegundosDesde(inicio);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(driver->enCurso.load(), 0);  // nothing left inside the driver
  EXPECT_EQ(driver->llamadas[kEntradaBateria].load(), 1);
  EXPECT_GE(duracion, 1400);
  EXPECT_TRUE(pantalla.AgotoTiempo());
  EXPECT_EQ(pantalla.nivelBateria, -1);
  // The answer that came after the limit is dropped.
  Pump(50);
  EXPECT_EQ(pantalla.nivelBateria, -1);
}

}  // namespace
