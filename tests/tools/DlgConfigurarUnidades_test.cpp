// The units screen: the choice stored and in force after OK, nothing changed by Cancel, a
// configuration that cannot be written reported with the old units kept and the screen left
// open, and one that cannot be read reported once, above the screen, which still closes.
#include "tools/DlgConfigurarUnidades.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "resources/dialogos/ConfigurarUnidades.h"
#include "tests/support/faulty_files.h"
#include "tests/support/permisos_lectura.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

class UnidadesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
    g_UnidadAngular = UNIDAD_GONS;
    g_UnidadPendiente = 0;
  }
  void TearDown() override {
    g_UnidadAngular = UNIDAD_GONS;
    g_UnidadPendiente = 0;
    PantallaTest::TearDown();
  }
  // Taps a radio button on its circle, where the surveyor's pen goes.
  static void Marcar(ScriptedUser& u, int id) { u.TapClient(u.Control(id), 6, 6); }
  static RegConfiguracion Leida() {
    RegConfiguracion c{};
    EXPECT_EQ(CargarConfiguracion(&c), 1);
    return c;
  }
};

TEST_F(UnidadesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONFIGURAR_UNIDADES, {IDC_GRUPO_ANGULOS, IDC_GRADOS, IDC_GONIOS, IDC_RADIANES,
                                IDC_GRUPO_PENDIENTES, IDC_PENDIENTE_HV, IDC_PENDIENTE_VH,
                                IDC_PENDIENTE_PORCENTAJE}));
}

TEST_F(UnidadesTest, OkStoresTheChoiceAndCancelChangesNothing) {
  struct Caso {
    int angulo, pendiente;  // the buttons tapped
    bool aceptar;
    int unidadAngular, unidadPendiente;  // in force and stored afterwards
  } casos[] = {
      {IDC_RADIANES, IDC_PENDIENTE_PORCENTAJE, true, UNIDAD_RADIANES, 2},
      {IDC_GRADOS, IDC_PENDIENTE_VH, false, UNIDAD_RADIANES, 2},
      {IDC_GRADOS, IDC_PENDIENTE_VH, true, UNIDAD_SEXAGESIMAL, 1},
      {IDC_GONIOS, IDC_PENDIENTE_HV, true, UNIDAD_GONS, 0},
  };
  const RegConfiguracion antes = Leida();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.angulo) + (c.aceptar ? " OK" : " Cancel"));
    CDlgConfigurarUnidades pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CONFIGURAR_UNIDADES);
      Marcar(u, c.angulo);
      Marcar(u, c.pendiente);
      u.Settle();
      if (c.aceptar) {
        Aceptar(u);
      } else {
        Cancelar(u);
      }
    });
    EXPECT_EQ(pantalla.DoModal(), c.aceptar ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(g_UnidadAngular, c.unidadAngular);
    EXPECT_EQ(g_UnidadPendiente, c.unidadPendiente);
    RegConfiguracion despues = Leida();
    EXPECT_EQ(despues.unidadAngular, c.unidadAngular);
    EXPECT_EQ(despues.unidadPendiente, c.unidadPendiente);
    // Every other field written back as read.
    despues.unidadAngular = antes.unidadAngular;
    despues.unidadPendiente = antes.unidadPendiente;
    EXPECT_EQ(std::memcmp(&despues, &antes, sizeof antes), 0);
  }
}

TEST_F(UnidadesTest, AConfigurationThatCannotBeWrittenKeepsTheOldUnits) {
  const std::string antes = ReadDeviceFile(g_RutaConfiguracion);
  testsupport::FaultyFiles fallos;
  fallos.FailRenames();
  CDlgConfigurarUnidades pantalla;
  std::string caja;
  bool abierta = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONFIGURAR_UNIDADES);
    Marcar(u, IDC_RADIANES);
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    abierta = u.Eventually([] { return platform::ui::InnermostModalWindow() != nullptr; }, 500);
    fallos.Reset();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 5, 60));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(g_UnidadAngular, UNIDAD_GONS);
  EXPECT_EQ(ReadDeviceFile(g_RutaConfiguracion), antes);
}

TEST_F(UnidadesTest, AnUnreadableConfigurationIsSaidOnceAndTheScreenStillCloses) {
  // Either end of the screen: the failure is said once, the screen ends as asked, and
  // nothing is written over the file nor put in force.
  for (const bool aceptar : {false, true}) {
    SCOPED_TRACE(aceptar ? "OK" : "Cancel");
    g_UnidadAngular = UNIDAD_GONS;
    const std::string antes = ReadDeviceFile(g_RutaConfiguracion);
    const std::string fichero = platform::NativePath(g_RutaConfiguracion);
    ASSERT_EQ(chmod(fichero.c_str(), 0), 0);
    CDlgConfigurarUnidades pantalla;
    std::vector<std::string> cajas;
    // Answers every box that comes within a second of the last (a few at most). The pen
    // goes to the topmost window under it: a box left under the full-screen window is
    // never answered.
    const auto responderCajas = [&](ScriptedUser& u) {
      for (int i = 0; i < 5; ++i) {
        const bool caja = u.Eventually(
            [] {
              HWND modal = platform::ui::InnermostModalWindow();
              return modal && platform::ui::IsMessageBoxWindow(modal) && IsWindowVisible(modal);
            },
            1000);
        if (!caja) return;
        cajas.push_back(u.AnswerBox(IDOK));
      }
    };
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      responderCajas(u);
      u.WaitForTemplate(IDD_CONFIGURAR_UNIDADES);
      Marcar(u, IDC_RADIANES);
      u.Settle();
      if (aceptar) {
        Aceptar(u);
      } else {
        Cancelar(u);
      }
      responderCajas(u);
    });
    intptr_t resultado = 0;
    {
      testsupport::SinLecturaDeAdministrador sinPermisos;
      ASSERT_TRUE(sinPermisos.Activo());
      resultado = pantalla.DoModal();
    }
    ASSERT_EQ(chmod(fichero.c_str(), 0644), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(resultado, aceptar ? IDOK : IDCANCEL);
    EXPECT_EQ(cajas, std::vector<std::string>{ObtenerMensaje(2, 8, 97)});
    EXPECT_EQ(ReadDeviceFile(g_RutaConfiguracion), antes);
    EXPECT_EQ(g_UnidadAngular, UNIDAD_GONS);
  }
}

}  // namespace
