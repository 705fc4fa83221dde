// The About screen, the build date conversion, the system information screen and the
// one-line message window.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/AcercaDe.h"
#include "resources/dialogos/InformacionSistema.h"
#include "resources/dialogos/Mensaje.h"
#include "shell/DlgAcercaDe.h"
#include "shell/DlgInformacionSistema.h"
#include "shell/DlgMensaje.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScriptedUser;

// Runs the conversion over a table of inputs in the compiler's "Mmm dd yyyy" form. The two day
// characters are carried over as they stand, while the month becomes a number without padding, so
// "Sep 09 2030" gives "09/9/2030". Characters after the eleventh are ignored. A text shorter than
// eleven, an empty one or null gives "-".
TEST(FechaCompilacion, TheCompilersDateBecomesDayMonthYear) {
  struct Caso {
    const char* fecha;
    const char* esperado;
  } casos[] = {
      {"Dec  5 2024", " 5/12/2024"},  // a day below 10 keeps its blank
      {"Jan 31 1999", "31/1/1999"},
      {"dec 25 2023", "25/12/2023"},  // without regard to case
      {"Sep 09 2030", "09/9/2030"},
      {"Dic 05 2024", "05/0/2024"},  // not an English month: 0
      {"Dec  5 20241", " 5/12/2024"},
      {"Dec  5 202", "-"},  // shorter than the form: nothing read past its end
      {"", "-"},
      {nullptr, "-"},
  };
  for (const Caso& caso : casos) {
    char texto[TAM_FECHA_COMPILACION];
    ConvertirFechaCompilacion(texto, sizeof texto, caso.fecha);
    EXPECT_STREQ(texto, caso.esperado) << (caso.fecha ? caso.fecha : "(null)");
  }
  // Room for three characters and the terminator, so "25/12/2023" is cut to "25/" and still ends
  // properly.
  char corto[4];
  ConvertirFechaCompilacion(corto, sizeof corto, "Dec 25 2023");
  EXPECT_STREQ(corto, "25/") << "never more than the destination holds";
}

// Starts each test with a readable configuration that names a known driver and with no project
// folder. Tests that need another state overwrite the file or the folder themselves.
class InformacionTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    // Set before the calls below, which take no path of their own.
    std::strcpy(g_RutaConfiguracion, "\\config.ini");
    // A fatal failure here makes gtest skip the test body, so no screen is opened on a half-made
    // configuration.
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    RegConfiguracion c;
    ASSERT_EQ(CargarConfiguracion(&c), 1);
    // Only the driver's name is changed between loading and saving; the other fields go back with
    // their defaults.
    std::snprintf(c.libreriaEquipo, sizeof c.libreriaEquipo, "ZQ_Nikon.dll");
    ASSERT_EQ(GuardarConfiguracion(c), 1);
    g_CarpetaProyecto[0] = '\0';
  }
  void TearDown() override {
    // The folder is a global that outlives the fixture, and the system information test leaves it
    // set.
    g_CarpetaProyecto[0] = '\0';
    PantallaProgramaTest::TearDown();
  }
};

TEST_F(InformacionTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ACERCA_DE, {IDC_GRUPO_APLICACION, IDC_ETIQUETA_EJECUTABLE, IDC_ETIQUETA_DRIVER,
                      IDC_FECHA_COMPILACION, IDC_LIBRERIA_EQUIPO, IDC_VERSION}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_INFORMACION_SISTEMA,
      {IDC_GRUPO_BATERIAS, IDC_ETIQUETA_PRINCIPAL, IDC_BARRA_PRINCIPAL, IDC_PORCENTAJE_PRINCIPAL,
       IDC_ETIQUETA_RESERVA, IDC_BARRA_RESERVA, IDC_PORCENTAJE_RESERVA, IDC_GRUPO_ESPACIO,
       IDC_ESPACIO_LIBRE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_MENSAJE, {IDC_TEXTO_MENSAJE, IDC_ACEPTAR_MENSAJE}));
}

// Opens the screen twice, first with the configuration from SetUp and then with an unreadable one.
// The order matters, because the second pass overwrites the file. Version and date must appear in
// both passes; only the driver falls back to "-".
TEST_F(InformacionTest, AboutShowsVersionBuildDateAndTheConfiguredDriverOrADash) {
  char fecha[TAM_FECHA_COMPILACION];
  // The expected date comes from the same conversion the table test checks, so this test shows
  // only that the screen displays it.
  ConvertirFechaCompilacion(fecha, sizeof fecha, FechaCompilacionPrograma());
  for (bool legible : {true, false}) {
    SCOPED_TRACE(legible);
    if (!legible) WriteDeviceFile("\\config.ini", "corto");
    CDlgAcercaDe pantalla(nullptr);
    ScriptedUser user;
    std::string version, fechaVista, driver, etiqueta, error;
    user.Start([&](ScriptedUser& u) {
      // In the unreadable pass the error box comes up first and has to be answered before the
      // script can go on to the screen's controls.
      if (!legible) error = u.AnswerBox(IDOK);
      const HWND d = u.WaitForTemplate(IDD_ACERCA_DE);
      u.Settle();
      version = u.Text(GetDlgItem(d, IDC_VERSION));
      fechaVista = u.Text(GetDlgItem(d, IDC_FECHA_COMPILACION));
      driver = u.Text(GetDlgItem(d, IDC_LIBRERIA_EQUIPO));
      etiqueta = u.Text(GetDlgItem(d, IDC_ETIQUETA_DRIVER));
      u.TapAt(18, 10);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    // The script fills the captured strings while DoModal runs, so they are compared only once it
    // has finished.
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(version, std::string(ObtenerMensaje(2, 1, 4)) + " " + VersionPrograma());
    EXPECT_EQ(fechaVista, fecha);
    EXPECT_EQ(etiqueta, ObtenerMensaje(2, 1, 2));
    EXPECT_EQ(driver, legible ? "ZQ_Nikon.dll" : "-");
    EXPECT_EQ(error, legible ? "" : ObtenerMensaje(2, 8, 97));
  }
}

TEST_F(InformacionTest, SystemInformationShowsTheFreeSpaceOfTheProjectsCardOrClosesWhenUnknown) {
  // The project on the storage card: the card's free space, in whole kilobytes.
  std::strcpy(g_CarpetaProyecto, "\\Storage Card\\obra\\");
  // Creates on the host the folder that the device path above stands for; without it the screen
  // would take the error path tested further down.
  fs::create_directories(fs::path(Root()) / "Storage Card" / "obra");
  {
    CDlgInformacionSistema pantalla(nullptr);
    ScriptedUser user;
    std::string espacio, principal, grupo;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_INFORMACION_SISTEMA);
      espacio = u.Text(IDC_ESPACIO_LIBRE);
      principal = u.Text(IDC_PORCENTAJE_PRINCIPAL);
      grupo = u.Text(IDC_GRUPO_ESPACIO);
      u.TapAt(18, 10);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    // Measured after the screen has closed, with the division dropping any part of a kilobyte.
    const auto libre = fs::space(fs::path(Root()) / "Storage Card" / "obra").available / 1024;
    // The shortest valid text is one digit and " KB", four characters. Stopping here also keeps
    // the size() - 3 below from wrapping round.
    ASSERT_GE(espacio.size(), 4u);
    EXPECT_EQ(espacio.substr(espacio.size() - 3), " KB");
    // stod stops at the blank before "KB". The margin below is 65536 KB plus one per cent: with
    // 1000000 KB free, the two figures may differ by 75536 KB.
    const double mostrado = std::stod(espacio);
    // The file system may change a little between the two looks (other tests write).
    EXPECT_NEAR(mostrado, static_cast<double>(libre), 64.0 * 1024 + 0.01 * static_cast<double>(libre));
    EXPECT_EQ(principal, "") << "the battery is not measured";
    EXPECT_EQ(grupo, ObtenerMensaje(2, 1, 76));
  }
  // 5 TB is 5368709120 KB, more than 32 bits can count, and the 1023 bytes left over are dropped,
  // not rounded up.
  EXPECT_EQ(TextoEspacioLibre(5ull * 1024 * 1024 * 1024 * 1024 + 1023), "5368709120 KB");
  // No project, or a folder that is not there (a card taken out): the error, then closed.
  for (const char* carpeta : {"", "\\Tarjeta Quitada\\obra\\"}) {
    std::strcpy(g_CarpetaProyecto, carpeta);
    CDlgInformacionSistema pantalla(nullptr);
    ScriptedUser user;
    std::string error;
    // The script does nothing but accept the box, so DoModal returns only if the screen then
    // closes by itself.
    user.Start([&](ScriptedUser& u) { error = u.AnswerBox(IDOK); });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL) << carpeta;
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(error, ObtenerMensaje(2, 6, 45));
  }
}

TEST_F(InformacionTest, TheMessageWindowShowsItsTextAtItsOwnSizeAndEndsWithAceptar) {
  CDlgMensaje pantalla(nullptr);
  pantalla.FijarMensaje("Fichero guardado");
  ScriptedUser user;
  std::string texto;
  RECT r{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_MENSAJE);
    texto = u.Text(IDC_TEXTO_MENSAJE);
    // The rectangle has to be read before the tap on the next line, which ends the window.
    u.OnUi([&] { GetWindowRect(ventana, &r); });
    u.TapControl(IDC_ACEPTAR_MENSAJE);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(texto, "Fichero guardado");
  EXPECT_LT(r.bottom - r.top, 100) << "not sized to the screen";
}

}  // namespace
