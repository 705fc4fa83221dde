// The electronic level on the test driver module, whose level answers a first tilt of 0.5,
// a second one out of range and no angles: the texts, the hidden angle group, the marker's
// axes, the level switched on, read and switched off in that order, and a level call that
// fails; the texts and the marker axes as computations.
#include "collection/DlgNivelElectronico.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/ui/automation.h"
#include "resources/dialogos/NivelElectronico.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

TEST(NivelElectronico, OutOfRangeIsNamedAndOtherValuesHaveThreeDecimals) {
  char texto[64];
  TextoInclinacion(-2.0, texto, sizeof texto);
  EXPECT_STREQ(texto, "Out of Range");
  TextoInclinacion(-2.0004, texto, sizeof texto);
  EXPECT_STREQ(texto, "-2.000");
  TextoInclinacion(0.0125, texto, sizeof texto);
  EXPECT_STREQ(texto, "0.013");
}

class NivelElectronicoTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    estado_ = AbrirPrueba("ZQ_PruebaNormal");
    ASSERT_NE(estado_, nullptr);
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(NivelElectronicoTest, TheLevelIsShownLiveAndSwitchedOffAfterItsWorker) {
  CDlgNivelElectronico pantalla;
  ScriptedUser user;
  std::string x, y, titulo;
  bool grupo = true, etiqueta = true;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_NIVEL_ELECTRONICO);
    u.WaitFor([&] { return u.Text(IDC_INCLINACION_Y) == "Out of Range"; }, "a reading shown");
    u.Settle();
    x = u.Text(IDC_INCLINACION_X);
    y = u.Text(IDC_INCLINACION_Y);
    char texto[128] = "";
    u.OnUi([&] {
      GetWindowText(ventana, texto, sizeof texto);
      grupo = IsWindowVisible(GetDlgItem(ventana, IDC_GRUPO_ANGULOS)) != FALSE;
      etiqueta = IsWindowVisible(GetDlgItem(ventana, IDC_TITULO_AH)) != FALSE;
    });
    titulo = texto;
    u.Tap(u.Control(IDOK));
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, "Nivel Electrónico");
  EXPECT_EQ(x, "0.500");
  EXPECT_EQ(y, "Out of Range");
  EXPECT_FALSE(grupo);
  EXPECT_FALSE(etiqueta);
  // The first tilt (0.5) drives the vertical axis, the second (-2.0) the horizontal one,
  // both with the sign turned.
  EXPECT_DOUBLE_EQ(pantalla.Objetivo().MarcaX(), 2.0);
  EXPECT_DOUBLE_EQ(pantalla.Objetivo().MarcaY(), -0.5);
  EXPECT_TRUE(pantalla.NivelApagado());
  // Switched on first, off last, and never read after that.
  const std::string registro = RegistroPrueba(estado_);
  EXPECT_EQ(registro.find("NivelElectronico"), registro.find("NivelElectronico(0)"));
  const std::size_t apagado = registro.rfind("NivelElectronico(2)");
  ASSERT_NE(apagado, std::string::npos) << registro;
  EXPECT_EQ(registro.find("NivelElectronico(1)", apagado), std::string::npos);
  EXPECT_GE(estado_->llamadas[kEntradaNivelElectronico], 3);
}

TEST_F(NivelElectronicoTest, AFailingLevelLeavesTheValuesEmptyAndTheScreenCloses) {
  estado_->resultado[kEntradaNivelElectronico] = 0;
  CDlgNivelElectronico pantalla;
  ScriptedUser user;
  std::string x;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NIVEL_ELECTRONICO);
    u.WaitFor([&] { return LlamadasPrueba(estado_, kEntradaNivelElectronico) >= 4; }, "a few polls");
    x = u.Text(IDC_INCLINACION_X);
    u.Tap(u.Control(IDCANCEL));
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "");
  EXPECT_TRUE(pantalla.NivelApagado());
}

TEST_F(NivelElectronicoTest, TheMarkerFollowsBothTiltsWithTheSignTurnedAndAnglesAreShown) {
  struct Caso {
    double t1, t2, hz, v;
    double x, y;
    const char* angulo;  // what the horizontal angle shows
  } casos[] = {
      {0.2, 0.0, 123.4567, 98.7654, 0.0, -0.2, "123.457"},
      {0.0, 0.2, 10.0, 100.0, -0.2, 0.0, "10.000"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.angulo);
    estado_->nivel[0] = caso.t1;
    estado_->nivel[1] = caso.t2;
    estado_->nivel[2] = caso.hz;
    estado_->nivel[3] = caso.v;
    CDlgNivelElectronico pantalla;
    ScriptedUser user;
    std::string angulo;
    bool grupo = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_NIVEL_ELECTRONICO);
      u.WaitFor([&] { return !u.Text(IDC_ANGULO_HZ).empty(); }, "a reading shown");
      angulo = u.Text(IDC_ANGULO_HZ);
      u.OnUi([&] { grupo = IsWindowVisible(GetDlgItem(ventana, IDC_GRUPO_ANGULOS)) != FALSE; });
      u.Tap(u.Control(IDOK));
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(angulo, caso.angulo);
    EXPECT_TRUE(grupo);
    EXPECT_DOUBLE_EQ(pantalla.Objetivo().MarcaX(), caso.x);
    EXPECT_DOUBLE_EQ(pantalla.Objetivo().MarcaY(), caso.y);
  }
}

// The one slow case: a driver slow to answer the reading holds the close until the reading
// has come back, then the level is switched off; nothing is left inside the driver.
TEST_F(NivelElectronicoTest, ASlowReadingIsWaitedForAndTheLevelSwitchedOffAfterIt) {
  estado_->esperaNivelMs = 6500;
  CDlgNivelElectronico pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NIVEL_ELECTRONICO);
    u.WaitFor([&] { return LlamadasPrueba(estado_, kEntradaNivelElectronico) >= 1; },
              "the level switched on");
    u.Tap(u.Control(IDOK));
    u.WaitFor([] { return platform::ui::ModalDepth() == 0; }, "the screen's end", 9000);
  });
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  const auto cierre = std::chrono::steady_clock::now() - inicio;
  ASSERT_TRUE(user.Finish());
  EXPECT_GE(cierre, std::chrono::milliseconds(6000));
  EXPECT_TRUE(pantalla.NivelApagado());
  // On, the one reading, off: the last call is the switching off, after the reading.
  const std::string registro = RegistroPrueba(estado_);
  EXPECT_EQ(registro.substr(registro.rfind("NivelElectronico(")), "NivelElectronico(2);");
  EXPECT_EQ(LlamadasPrueba(estado_, kEntradaNivelElectronico), 3);
}

}  // namespace
