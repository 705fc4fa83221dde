// The remote-control link screen: the four link choices and Cancel, and the screen as the
// instrument opening's link entry.
#include "shell/DlgConexionRC.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/dialogos/ConexionRC.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class ConexionRCTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  // Chooses a port in a list by its text.
  static void ElegirPuerto(ScriptedUser& u, int lista, int puerto) {
    // Picks by position, not by text: COM5 is row 4, which holds only while the list starts at
    // COM1 without gaps. CB_SETCURSEL sends the dialog no selection notice, so the screen is not
    // told of the change.
    u.OnUi([&] {
      SendMessage(u.Control(lista), CB_SETCURSEL, static_cast<WPARAM>(puerto - 1), 0);
    });
  }
};

TEST_F(ConexionRCTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONEXION_RC, {IDC_ENLACE_RADIO, IDC_ENLACE_RC3, IDC_SEGUNDO_BLUETOOTH, IDC_SEGUNDO_CABLE,
                        IDC_PUERTO_RADIO, IDC_PUERTO_BLUETOOTH, IDC_PUERTO_CABLE, IDOK, IDCANCEL}));
}

// With the radio link the first port goes to the instrument and the second link to the auxiliary
// channel: opened and accepted untouched, that is 3 and 8. With RC3 the second link's port becomes
// the instrument's own and the auxiliary channel is -1, so the cable row gives 1 and -1.
TEST_F(ConexionRCTest, EachChoiceGivesTheInstrumentPortAndTheAuxiliaryChannelAndCancelNothing) {
  struct Caso {
    const char* nombre;
    int enlace;     // control tapped for the station link (0: left as it opens)
    int segundo;    // control tapped for the second link (0: as it opens)
    int radio, bluetooth, cable;  // ports chosen (0: as it opens)
    bool aceptar;
    int puerto, auxiliar;
  } casos[] = {
      {"as it opens", 0, 0, 0, 0, 0, true, 3, 8},
      {"radio, auxiliary over a cable", 0, IDC_SEGUNDO_CABLE, 5, 0, 2, true, 5, 2},
      {"RC3 over Bluetooth", IDC_ENLACE_RC3, 0, 0, 6, 0, true, 6, -1},
      {"RC3 over a cable on COM1", IDC_ENLACE_RC3, IDC_SEGUNDO_CABLE, 0, 0, 0, true, 1, -1},
      {"cancelled", IDC_ENLACE_RC3, IDC_SEGUNDO_CABLE, 0, 0, 4, false, 7, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Port 7 and channel 0 match no accepted result, so the cancelled row shows that both were
    // left alone.
    Configurar([](RegConfiguracion& c) { c.puerto = 7; });
    g_PuertoRadioRC = 0;
    CDlgConexionRC pantalla(nullptr);
    ScriptedUser user;
    std::vector<std::string> listas;
    UINT radio = 0, bluetooth = 0;
    // The script has to be started before DoModal, which does not return until the script taps OK
    // or Cancel.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CONEXION_RC);
      // The opening state is read before any tap, so the same defaults can be expected in every
      // row.
      for (int id : {IDC_PUERTO_RADIO, IDC_PUERTO_BLUETOOTH, IDC_PUERTO_CABLE}) listas.push_back(u.Text(id));
      radio = u.Check(IDC_ENLACE_RADIO);
      bluetooth = u.Check(IDC_SEGUNDO_BLUETOOTH);
      if (caso.enlace) u.TapControl(caso.enlace);
      if (caso.segundo) u.TapControl(caso.segundo);
      if (caso.radio) ElegirPuerto(u, IDC_PUERTO_RADIO, caso.radio);
      if (caso.bluetooth) ElegirPuerto(u, IDC_PUERTO_BLUETOOTH, caso.bluetooth);
      if (caso.cable) ElegirPuerto(u, IDC_PUERTO_CABLE, caso.cable);
      u.Settle();
      u.TapControl(caso.aceptar ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(pantalla.DoModal(), caso.aceptar ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(listas, (std::vector<std::string>{"COM3", "COM8", "COM1"}));
    EXPECT_EQ(radio, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(bluetooth, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(g_Configuracion->puerto, caso.puerto);
    EXPECT_EQ(g_PuertoRadioRC, caso.auxiliar);
    // The choice changes only the configuration in memory; the stored one still has port 7.
    EXPECT_EQ(Leida().puerto, 7) << "the screen writes no file";
  }
}

// Runs the screen from inside AbrirEquipo. Accepting opens the driver on the chosen port, passed
// as "COM5:" in place of the configured 7; cancelling makes AbrirEquipo return 0 before the
// driver's open entry is called.
TEST_F(ConexionRCTest, AsTheLinkEntryItChoosesThePortTheRemoteControlledInstrumentOpensOn) {
  FijarPantallaConexionRC(&MostrarConexionRC);
  for (bool aceptar : {true, false}) {
    SCOPED_TRACE(aceptar);
    EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaRC");
    ASSERT_NE(estado, nullptr);
    Configurar([](RegConfiguracion& c) {
      std::snprintf(c.libreriaEquipo, sizeof c.libreriaEquipo, "ZQ_PruebaRC.dll");
      c.puerto = 7;
    });
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CONEXION_RC);
      // The RC3 unit itself over Bluetooth on COM5: the instrument's link, no auxiliary channel.
      u.TapControl(IDC_ENLACE_RC3);
      ElegirPuerto(u, IDC_PUERTO_BLUETOOTH, 5);
      u.Settle();
      u.TapControl(aceptar ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), aceptar ? 1 : 0);
    ASSERT_TRUE(user.Finish());
    if (aceptar) {
      EXPECT_STREQ(estado->puerto, "COM5:");
      EXPECT_EQ(g_PuertoRadioRC, -1);
    } else {
      EXPECT_EQ(estado->llamadas[kEntradaAbreCom], 0) << "a cancelled link opens nothing";
    }
    // The controller lets go of the driver before its module is freed, and the checks on estado
    // come before both. Clearing modulo_ leaves no stale handle for the next pass or the fixture.
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

}  // namespace
