// The instrument configuration of the menus with the test driver module that has a settings
// dialog of its own (ZQ_PruebaConf): what the dialog leaves in confeq.dat becoming the prism
// flag and the laser setting (Leica-named drivers by their prism modes 0-2, others as the
// value stands), confeq.dat made to exist first, and an unusable confeq.dat stopping before
// the dialog; from a measuring screen the tracking it had is switched on again on every way
// out.
#include "shell/ConfiguracionInstrumento.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/FicheroConfEq.h"
#include "resources/dialogos/ConfiguracionEquipo.h"
#include "resources/dialogos/ConfiguracionRC.h"
#include "shell/DlgMenuPrincipal.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/shell/ShellPrueba.h"

namespace {

using testsupport::ScriptedUser;

class ConfiguracionInstrumentoTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    RestablecerConfiguracionVentana();
    estado_ = AbrirPrueba("ZQ_PruebaConf");
    ASSERT_NE(estado_, nullptr);
    g_AlturaPrisma = 1.5;
  }
  void TearDown() override {
    g_AlturaPrisma = 0;
    EquipoTestSobre::TearDown();
  }
  void Libreria(const char* nombre, int conPrisma, int laser) {
    Configurar([&](RegConfiguracion& c) {
      std::strcpy(c.libreriaEquipo, nombre);
      c.conPrisma = conPrisma;
      c.punteroLaser = laser;
    });
  }
  // What the driver's dialog leaves behind it.
  void ConfEq(int modo, int laser) {
    WriteDeviceFile(RutaFicheroConfEq(), std::to_string(modo) + "\n" + std::to_string(laser) + "\n");
  }
  // Another test driver module in place of the fixture's.
  void CambiarModulo(const char* nombre) {
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
    estado_ = AbrirPrueba(nombre);
  }
  int LlamadasConfEquipo() const { return estado_->llamadas[kEntradaConfEquipo]; }

  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(ConfiguracionInstrumentoTest, TheDriversDialogSetsThePrismFlagAndLaserByItsModes) {
  struct Caso {
    const char* libreria;
    int modo, laser;
    int conPrisma;
    double alturaPrisma;
  } const casos[] = {
      {"ZQ_LeicaTC800.dll", 0, 1, 1, 1.5},  {"ZQ_LeicaTC800.dll", 1, 0, 1, 1.5},
      {"ZQ_LeicaTC800.dll", 2, 1, 1, 1.5},  {"ZQ_LeicaTC800.dll", 3, 0, 0, 0.0},
      {"ZQ_LeicaTC800.dll", 4, 1, 0, 0.0},  {"ZQ_PruebaConf.dll", 0, 0, 0, 1.5},
      {"ZQ_PruebaConf.dll", 1, 1, 1, 1.5},
  };
  int llamadas = 0;
  for (const Caso& c : casos) {
    const std::string caso = std::string(c.libreria) + " " + std::to_string(c.modo);
    // The record starts the other way round, so that every field must be written.
    Libreria(c.libreria, 1 - c.conPrisma, 1 - c.laser);
    ConfEq(c.modo, c.laser);
    g_AlturaPrisma = 1.5;
    ConfigurarInstrumentoDesdeMenu(nullptr, 0);
    EXPECT_EQ(LlamadasConfEquipo(), ++llamadas) << caso;
    const RegConfiguracion guardada = Leida();
    EXPECT_EQ(guardada.conPrisma, c.conPrisma) << caso;
    EXPECT_EQ(guardada.punteroLaser, c.laser) << caso;
    EXPECT_EQ(g_Configuracion->conPrisma, c.conPrisma) << caso;  // read again
    EXPECT_EQ(g_AlturaPrisma, c.alturaPrisma) << caso;
  }
  EXPECT_TRUE(Textos().empty());
}

TEST_F(ConfiguracionInstrumentoTest, AMissingConfEqIsWrittenFromTheRecordAndAnUnusableOneStopsFirst) {
  Libreria("ZQ_LeicaTC800.dll", 1, 1);
  DeleteFile(RutaFicheroConfEq());
  ConfigurarInstrumentoDesdeMenu(nullptr, 0);
  EXPECT_EQ(LlamadasConfEquipo(), 1);
  EXPECT_EQ(ReadDeviceFile(RutaFicheroConfEq()), "1\n1\n");
  EXPECT_EQ(Leida().conPrisma, 1);

  // A folder where confeq.dat should be: neither read nor written; the dialog stays shut and
  // the record as it was.
  DeleteFile(RutaFicheroConfEq());
  CreateDirectory(RutaFicheroConfEq());
  Libreria("ZQ_LeicaTC800.dll", 0, 1);
  ConfigurarInstrumentoDesdeMenu(nullptr, 0);
  EXPECT_EQ(LlamadasConfEquipo(), 1);
  EXPECT_EQ(Leida().conPrisma, 0);
  EXPECT_EQ(Leida().punteroLaser, 1);
  EXPECT_EQ(g_AlturaPrisma, 1.5);
}

TEST_F(ConfiguracionInstrumentoTest, AScreenGetsItsTrackingBackEvenWhenConfEqCannotBeUsed) {
  Libreria("ZQ_LeicaTC800.dll", 1, 0);
  CDlgMenuPrincipal pantalla(nullptr);
  pantalla.ActivarTracking();
  ASSERT_TRUE(pantalla.TrackingActivo());
  const int activaciones = estado_->llamadas[kEntradaActivaTracking];
  CreateDirectory(RutaFicheroConfEq());
  ConfigurarInstrumento(&pantalla);
  EXPECT_EQ(LlamadasConfEquipo(), 0);
  EXPECT_EQ(estado_->llamadas[kEntradaActivaTracking], activaciones + 1);
  EXPECT_TRUE(pantalla.TrackingActivo());

  // Usable again: mode 4 of a Leica driver measures without a prism; the program's record
  // and config.ini both say so, and the target height goes.
  RemoveDirectory(RutaFicheroConfEq());
  ConfEq(4, 1);
  ConfigurarInstrumento(&pantalla);
  EXPECT_EQ(LlamadasConfEquipo(), 1);
  EXPECT_EQ(g_Configuracion->conPrisma, 0);
  EXPECT_EQ(g_Configuracion->punteroLaser, 1);
  EXPECT_EQ(Leida().conPrisma, 0);
  EXPECT_EQ(g_AlturaPrisma, 0.0);
  EXPECT_EQ(estado_->llamadas[kEntradaActivaTracking], activaciones + 2);
}

TEST_F(ConfiguracionInstrumentoTest, InRemoteControlTheRoboticSettingsComeBeforeTheDriversDialog) {
  CambiarModulo("ZQ_PruebaConfRC");
  ASSERT_NE(estado_, nullptr);
  ConfEq(1, 0);
  int dialogosDuranteRC = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONFIGURACION_RC);
    u.OnUi([&] { dialogosDuranteRC = LlamadasConfEquipo(); });
    u.TapControl(IDCANCEL);
  });
  ConfigurarInstrumentoDesdeMenu(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(dialogosDuranteRC, 0);
  EXPECT_EQ(LlamadasConfEquipo(), 1);
  EXPECT_EQ(Leida().conPrisma, 1);
}

// A driver without a dialog of its own: the program's instrument settings screen (which
// starts from the prism mode the instrument reports); the target height goes only when the
// screen is accepted measuring without a prism.
TEST_F(ConfiguracionInstrumentoTest, WithoutTheDriversDialogTheSettingsScreenDecidesTheTargetHeight) {
  CambiarModulo("ZQ_PruebaNormal");
  ASSERT_NE(estado_, nullptr);
  CDlgMenuPrincipal pantalla(nullptr);
  struct Caso {
    int conPrisma;  // what the instrument reports
    int boton;
    double altura;
  } const casos[] = {{0, IDCANCEL, 1.5}, {1, IDOK, 1.5}, {0, IDOK, 0.0}};
  for (const Caso& c : casos) {
    estado_->resultado[kEntradaConsultaModoPrisma] = c.conPrisma;
    g_AlturaPrisma = 1.5;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CONFIGURACION_EQUIPO);
      u.TapControl(c.boton);
    });
    ConfigurarInstrumento(&pantalla);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(g_AlturaPrisma, c.altura) << c.conPrisma << " " << c.boton;
  }
  EXPECT_EQ(LlamadasConfEquipo(), 0);
}

// A config.ini that can no longer be read: the driver's dialog is not offered (its copy of
// the record cannot be had) and the reload says so once, the program's record as it was.
TEST_F(ConfiguracionInstrumentoTest, AnUnreadableConfigurationIsReportedAndKeepsTheRecord) {
  Libreria("ZQ_LeicaTC800.dll", 1, 1);
  ConfEq(4, 0);
  DeleteFile(g_RutaConfiguracion);
  CreateDirectory(g_RutaConfiguracion);
  // One box for each read: the record's copy, then the reload.
  std::vector<std::string> cajas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    cajas.push_back(u.AnswerBox(IDOK));
    cajas.push_back(u.AnswerBox(IDOK));
  });
  ConfigurarInstrumentoDesdeMenu(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{Mensaje(8, 97), Mensaje(8, 97)}));
  EXPECT_EQ(LlamadasConfEquipo(), 0);
  EXPECT_EQ(g_Configuracion->conPrisma, 1);
  EXPECT_EQ(g_AlturaPrisma, 1.5);
  RemoveDirectory(g_RutaConfiguracion);
}

}  // namespace
