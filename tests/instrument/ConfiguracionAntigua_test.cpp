// The older settings screens: the hub opening the current screens, its instrument entry
// through the driver's own dialog and the instrument state file, the ellipsoid and zone,
// the older robotic-instrument settings and the older serial line, which stores nothing.
#include "instrument/ajustes/DlgConfiguracion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FicheroConfEq.h"
#include "resources/dialogos/ConfiguracionAntigua.h"
#include "resources/dialogos/ConfiguracionEquipo.h"
#include "resources/dialogos/Opciones.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

// Fixture for screens that are modal: the test thread sits inside DoModal while a scripted user
// works the controls. The helpers below use only the ellipsoid list, the one control here that is
// driven by raw list box messages.
class ConfiguracionAntiguaTest : public AjustesTest {
 protected:
  // The script is started first because DoModal does not return until the screen closes; it waits
  // for the template's window and hands it to the steps. The steps must therefore end by closing
  // the screen. A script that fails is recorded by the EXPECT, and the dialog's result is still
  // returned.
  template <class Pantalla>
  int Ejecutar(int plantilla, const std::function<void(ScriptedUser&, HWND)>& pasos) {
    Pantalla pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(plantilla)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  // Selects by row, not by ellipsoid code. LB_SETCURSEL sends the parent no selection notice, so a
  // screen driven this way has to read the list when OK is tapped.
  static void Fila(ScriptedUser& u, int fila) {
    HWND lista = u.Control(IDC_GEO_ELIPSOIDE);
    u.OnUi([&] { SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(fila), 0); });
  }
  static int FilaElegida(ScriptedUser& u) {
    HWND lista = u.Control(IDC_GEO_ELIPSOIDE);
    // Starts at -2 because LB_GETCURSEL answers -1 (LB_ERR) for no selection; a query that did not
    // run cannot pass for an empty list.
    int fila = -2;
    u.OnUi([&] { fila = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0)); });
    return fila;
  }
};

int g_BasesCodigos = 0;

// Checks the dialog resources alone, without opening a screen, so a control missing from a
// template shows up here and not as a script that waits in vain.
TEST_F(ConfiguracionAntiguaTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONFIGURACION,
      {IDC_CFG_TOMAR_DATOS, IDC_CFG_OPCIONES, IDC_CFG_EQUIPO, IDC_CFG_PRISMA_JALON,
       IDC_CFG_BASE_CODIGOS, IDC_CFG_COMUNICACIONES, IDC_CFG_SISTEMA_COORDENADAS, IDC_CFG_GEODESIA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_GEODESIA, {IDC_GEO_ELIPSOIDE, IDC_GEO_HUSO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ROBOTIZADA, {IDC_RBT_MODO, IDC_RBT_VELOCIDAD, IDC_RBT_TIEMPO, IDC_RBT_BUSQUEDA,
                       IDC_RBT_PATRON, IDC_RBT_VELOCIDAD_SEGUIMIENTO, IDC_RBT_LUZ_SEGUIMIENTO,
                       IDC_RBT_RANGO_H, IDC_RBT_RANGO_V}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_COMUNICACION,
      {IDC_COM_PUERTO_1, IDC_COM_PUERTO_2, IDC_COM_PUERTO_3, IDC_COM_4800, IDC_COM_9600,
       IDC_COM_19200, IDC_COM_DATOS_6, IDC_COM_DATOS_7, IDC_COM_DATOS_8, IDC_COM_NADA, IDC_COM_PAR,
       IDC_COM_IMPAR, IDC_COM_PARO_1, IDC_COM_PARO_2, IDC_COM_FLUJO_OFF, IDC_COM_FLUJO_SOFT,
       IDC_COM_FLUJO_HARD, IDC_COM_CANCELAR}));
}

TEST_F(ConfiguracionAntiguaTest, TheHubOpensTheSettingsScreensAndTheInstrumentsOwnDialog) {
  // A driver with its own settings dialog; the state file holds what that dialog chose.
  EstadoPruebaDriver* e = AbrirPrueba("ZQ_PruebaConf");
  ASSERT_TRUE(e);
  // Named variables because GuardarFicheroConfEq takes addresses. The pair 0 and 1 is what the
  // configuration must hold at the end.
  const int sinPrisma = 0, conLaser = 1;
  ASSERT_EQ(GuardarFicheroConfEq(&sinPrisma, &conLaser), 1);
  std::string titulo, caja;
  bool opciones = false;
  const int resultado = Ejecutar<CDlgConfiguracion>(IDD_CONFIGURACION, [&](ScriptedUser& u, HWND v) {
    titulo = u.Text(v);
    u.TapControl(IDC_CFG_OPCIONES);
    opciones = u.WaitForTemplate(IDD_OPCIONES) != nullptr;
    CancelarBarra(u);
    // The hub must be the innermost modal window again before the next tap, or the tap could come
    // while the options screen is still closing.
    u.WaitFor([v] { return platform::ui::InnermostModalWindow() == v; }, "the hub again");
    u.TapControl(IDC_CFG_EQUIPO);
    // The driver's dialog has no template to wait for, so its call count stands in for it: exactly
    // one call after one tap.
    u.WaitFor([e] { return LlamadasPrueba(e, kEntradaConfEquipo) == 1; }, "the driver's dialog");
    u.TapControl(IDC_CFG_BASE_CODIGOS);  // no code database screen yet: reported
    caja = u.AnswerBox(IDOK);
    // Registered while the hub is open: the same button that has just given a message box must now
    // call the function, so the hub looks the function up at each tap.
    FijarPantallaBaseDatosCodigos([] { ++g_BasesCodigos; });
    u.TapControl(IDC_CFG_BASE_CODIGOS);
    u.TapControl(IDOK);
  });
  // The registered function is global state and would otherwise stay in force for the tests that
  // follow.
  FijarPantallaBaseDatosCodigos(nullptr);
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(titulo, Mensaje(1, 66));
  EXPECT_TRUE(opciones);
  EXPECT_EQ(caja, Mensaje(9, 260));
  EXPECT_EQ(g_BasesCodigos, 1);
  // The test sets neither field in the configuration itself; both values have to come across from
  // the state file once the driver's dialog has been called.
  EXPECT_EQ(Leida().conPrisma, 0);
  EXPECT_EQ(Leida().punteroLaser, 1);
}

// The same button as in the previous test, with a driver that lacks a settings dialog of its own,
// must lead to the program's instrument screen.
TEST_F(ConfiguracionAntiguaTest, WithoutTheDriversDialogTheHubOpensTheInstrumentSettings) {
  ASSERT_TRUE(AbrirPrueba("ZQ_PruebaNormal"));
  bool abierta = false;
  Ejecutar<CDlgConfiguracion>(IDD_CONFIGURACION, [&](ScriptedUser& u, HWND) {
    u.TapControl(IDC_CFG_EQUIPO);
    abierta = u.WaitForTemplate(IDD_CONFIGURACION_EQUIPO) != nullptr;
    u.TapControl(IDCANCEL);
    // Both screens have an OK button, so the script waits for the hub before tapping it.
    u.WaitForTemplate(IDD_CONFIGURACION);
    u.TapControl(IDOK);
  });
  EXPECT_TRUE(abierta);
}

// The list row and the stored code are different numbers: row 6 is stored as code 8, while code 7
// has no row at all. Neither can be used in place of the other.
TEST_F(ConfiguracionAntiguaTest, GeodesyShowsTheStoredEllipsoidAndChecksTheZone) {
  std::string huso;
  int fila = -1;
  std::vector<std::string> cajas;
  const int resultado = Ejecutar<CDlgGeodesia>(IDD_GEODESIA, [&](ScriptedUser& u, HWND) {
    huso = u.Text(IDC_GEO_HUSO);
    fila = FilaElegida(u);
    Fila(u, 6);  // WGS-84
    // The values just outside the accepted zones, 0 below and 61 above, each with its own message.
    // A refused OK leaves the screen open, which is why the loop can type again and 60 is then
    // accepted.
    for (const char* zona : {"0", "61"}) {
      Escribir(u, IDC_GEO_HUSO, zona);
      u.TapControl(IDOK);
      cajas.push_back(u.AnswerBox(IDOK));
    }
    Escribir(u, IDC_GEO_HUSO, "60");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(huso, "30");
  EXPECT_EQ(fila, 4);  // Hayford (ED-50)
  ASSERT_EQ(cajas.size(), 2u);
  // rfind with position 0 tests for a prefix, so the box may carry more text after the message.
  EXPECT_EQ(cajas[0].rfind(Mensaje(9, 16), 0), 0u);
  EXPECT_EQ(cajas[1].rfind(Mensaje(9, 18), 0), 0u);
  EXPECT_EQ(Leida().elipsoide, 8);
  EXPECT_EQ(Leida().husoUtm, 60);
  // A code that names no ellipsoid of the list shows none and stays as it is.
  Configurar([](RegConfiguracion& c) { c.elipsoide = 7; });
  // OK with nothing selected must not write the -1 of the empty selection over the stored code.
  Ejecutar<CDlgGeodesia>(IDD_GEODESIA, [&](ScriptedUser& u, HWND) {
    fila = FilaElegida(u);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(fila, -1);
  EXPECT_EQ(Leida().elipsoide, 7);
}

TEST_F(ConfiguracionAntiguaTest, TheOlderRoboticSettingsStoreTheirFieldsButNoTurningSpeed) {
  // Starting values chosen to make a wrong write visible: servoasistida has to go from 1 to 0 in
  // the first case and back to 1 in the second, and a turn direction of 1.0 would show if the
  // typed 3.5 reached it.
  Configurar([](RegConfiguracion& c) {
    c.sentidoGiro = 1.0;
    c.servoasistida = 1;
  });
  // Mode and pattern are texts that the screen turns into numbers: "Patrón 2" is stored as 1 and
  // "patrón 1" as 0. The capitals differ between the cases, so the comparison must not depend on
  // them.
  struct Caso {
    const char* modo;
    const char* patron;
    int servo, modelo;
  } casos[] = {{"Convencional", "Patrón 2", 0, 1}, {"ROBOTIZADA", "patrón 1", 1, 0}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.modo);
    const int resultado = Ejecutar<CDlgRobotizada>(IDD_ROBOTIZADA, [&](ScriptedUser& u, HWND) {
      Escribir(u, IDC_RBT_MODO, caso.modo);
      Escribir(u, IDC_RBT_PATRON, caso.patron);
      Escribir(u, IDC_RBT_VELOCIDAD, "3.5");
      Escribir(u, IDC_RBT_TIEMPO, "30");
      Escribir(u, IDC_RBT_RANGO_H, "25.5");
      // Text that is not a number is accepted by OK and stored as 0.0, without a message box.
      Escribir(u, IDC_RBT_RANGO_V, "abc");
      Marcar(u, IDC_RBT_BUSQUEDA);
      u.TapControl(IDOK);
    });
    EXPECT_EQ(resultado, IDOK);
    const RegConfiguracion c = Leida();
    EXPECT_EQ(c.servoasistida, caso.servo);
    EXPECT_EQ(c.patronBusqueda, caso.modelo);
    EXPECT_EQ(c.busquedaPrisma, 1);
    EXPECT_EQ(c.tiempoBusqueda, 30.0);
    EXPECT_EQ(c.rangoBusquedaHorizontal, 25.5);  // gons shown as gons
    EXPECT_EQ(c.rangoBusquedaVertical, 0.0);
    EXPECT_EQ(c.sentidoGiro, 1.0);  // the turn direction, not 3.5 r.p.m.
  }
}

TEST_F(ConfiguracionAntiguaTest, TheOlderSerialLineStoresNothing) {
  // The whole file is compared, not single fields, so any byte written by either OK or Cancel
  // would show. The comparison has to come before HacerIlegible spoils the file.
  const std::string antes = Fichero();
  EXPECT_EQ(Ejecutar<CDlgComunicacion>(IDD_COMUNICACION, [&](ScriptedUser& u, HWND) {
              Marcar(u, IDC_COM_19200);
              u.TapControl(IDOK);
            }),
            IDOK);
  EXPECT_EQ(Ejecutar<CDlgComunicacion>(IDD_COMUNICACION,
                                      [&](ScriptedUser& u, HWND) { u.TapControl(IDC_COM_CANCELAR); }),
            IDCANCEL);
  EXPECT_EQ(Fichero(), antes);
  HacerIlegible();
  // Ejecutar cannot be used here: it waits for the template, whereas with an unreadable
  // configuration the first thing to appear is a message box. After it the screen must close
  // without a further tap and return its own result code.
  CDlgComunicacion pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    caja = u.AnswerBox(IDOK);
    EsperarCierre(u);
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_CONFIGURACION_ILEGIBLE);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Mensaje(8, 97));
}

}  // namespace
