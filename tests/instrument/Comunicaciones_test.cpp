// The serial line settings: the stored line shown in its lists, the codes stored from the
// chosen items, a stored value no item matches kept as it is, the port of a remote-control
// instrument not offered, and the hidden list of the installed driver libraries.
#include "instrument/ajustes/DlgComunicaciones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/serial.h"
#include "platform/base/settings.h"
#include "resources/dialogos/Comunicaciones.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

class ComunicacionesTest : public AjustesTest {
 protected:
  // The serial devices of a machine of the test's own, none until a test lays them: the
  // list shows the same on every machine.
  void SetUp() override {
    AjustesTest::SetUp();
    dev_ = Root() + "/maquina/dev";
    sys_ = Root() + "/maquina/sys";
    std::filesystem::create_directories(dev_);
    std::filesystem::create_directories(sys_);
    platform::SetSerialDeviceRoots(dev_, sys_);
  }
  void TearDown() override {
    platform::SetSerialDeviceRoots("", "");
    AjustesTest::TearDown();
  }
  // A device node (a link to a character device), and for a USB adapter its product name
  // in the USB device's folder of /sys.
  void Dispositivo(const std::string& nodo, const std::string& producto = "") {
    namespace fs = std::filesystem;
    fs::create_symlink("/dev/null", dev_ + "/" + nodo);
    if (producto.empty()) return;
    const std::string usb = sys_ + "/devices/usb1/1-" + nodo;
    fs::create_directories(usb + "/1-1:1.0/" + nodo);
    std::ofstream(usb + "/product") << producto << "\n";
    fs::create_directories(sys_ + "/class/tty/" + nodo);
    fs::create_directory_symlink(usb + "/1-1:1.0/" + nodo, sys_ + "/class/tty/" + nodo + "/device");
  }
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos,
               CDlgComunicaciones* pantalla = nullptr) {
    CDlgComunicaciones propia;
    if (!pantalla) pantalla = &propia;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_COMUNICACIONES)); });
    const int resultado = static_cast<int>(pantalla->DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  std::string dev_, sys_;
  // The six lists' selections, in screen order.
  std::vector<std::string> Selecciones(ScriptedUser& u) {
    std::vector<std::string> s;
    for (int id : {IDC_COMS_PUERTO, IDC_COMS_BAUDIOS, IDC_COMS_DATOS, IDC_COMS_PARIDAD,
                   IDC_COMS_PARADA, IDC_COMS_FLUJO})
      s.push_back(Seleccion(u, id));
    return s;
  }
};

const std::vector<pruebas::CampoRegistro> kCamposLinea = {
    CAMPO_CONFIGURACION(puerto),   CAMPO_CONFIGURACION(baudios),
    CAMPO_CONFIGURACION(bitsDatos), CAMPO_CONFIGURACION(bitsParada),
    CAMPO_CONFIGURACION(paridad),  CAMPO_CONFIGURACION(controlFlujo)};

TEST_F(ComunicacionesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_COMUNICACIONES,
      {IDC_COMS_ETIQUETA_PUERTO, IDC_COMS_ETIQUETA_BAUDIOS, IDC_COMS_ETIQUETA_DATOS,
       IDC_COMS_ETIQUETA_PARIDAD, IDC_COMS_ETIQUETA_PARADA, IDC_COMS_ETIQUETA_FLUJO,
       IDC_COMS_PUERTO, IDC_COMS_BAUDIOS, IDC_COMS_DATOS, IDC_COMS_PARIDAD, IDC_COMS_PARADA,
       IDC_COMS_FLUJO, IDC_COMS_DRIVER, IDC_COMS_EXAMINAR, IDC_COMS_CANCELAR}));
}

TEST_F(ComunicacionesTest, TheDefaultLineIsShownAndTheChosenItemsAreStoredAsTheirCodes) {
  const std::string antes = Fichero();
  std::vector<std::string> vistas, puertos, paridades;
  bool driverVisible = true;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    vistas = Selecciones(u);
    puertos = Elementos(u, IDC_COMS_PUERTO);
    paridades = Elementos(u, IDC_COMS_PARIDAD);
    driverVisible = Visible(u, IDC_COMS_DRIVER);
    u.SavePng("comunicaciones.png");
    Elegir(u, IDC_COMS_PUERTO, 12);
    Elegir(u, IDC_COMS_BAUDIOS, 0);
    Elegir(u, IDC_COMS_DATOS, 1);
    Elegir(u, IDC_COMS_PARIDAD, 2);  // the third text: even
    Elegir(u, IDC_COMS_PARADA, 1);   // "2"
    Elegir(u, IDC_COMS_FLUJO, 2);
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(vistas, (std::vector<std::string>{"COM 1", "9600", "8", Mensaje(9, 262), "1",
                                              Mensaje(9, 262)}));
  ASSERT_EQ(puertos.size(), 13u);
  EXPECT_EQ(puertos.back(), "COM 12");
  EXPECT_EQ(paridades, (std::vector<std::string>{Mensaje(9, 262), Mensaje(9, 263), Mensaje(9, 264)}));
  EXPECT_FALSE(driverVisible);
  const RegConfiguracion c = Leida();
  EXPECT_EQ(c.puerto, 12);
  EXPECT_EQ(c.baudios, 1200);
  EXPECT_EQ(c.bitsDatos, 7);
  EXPECT_EQ(c.paridad, 2);
  EXPECT_EQ(c.bitsParada, 2);
  EXPECT_EQ(c.controlFlujo, 2);
  EXPECT_EQ(pruebas::CambiosFuera(antes, Fichero(), kCamposLinea), std::vector<std::size_t>{});
  EXPECT_EQ(Memoria(), Fichero());
}

TEST_F(ComunicacionesTest, EachPortShowsTheDeviceItReachesAndACableThatNoneReachedGetsANumber) {
  Dispositivo("ttyS0");
  Dispositivo("ttyS1");
  Dispositivo("ttyUSB0", "FT232R USB UART");
  Configurar([](RegConfiguracion& c) { c.puerto = 2; });
  const std::string antes = Fichero();
  std::vector<std::string> puertos;
  std::string elegido, antesDeElegir;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    puertos = Elementos(u, IDC_COMS_PUERTO);
    antesDeElegir = Seleccion(u, IDC_COMS_PUERTO);
    Elegir(u, IDC_COMS_PUERTO, 0);
    elegido = Seleccion(u, IDC_COMS_PUERTO);
    u.SavePng("comunicaciones_dispositivos.png");
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  // Still the thirteen numbers, each item at its number; the cable took the first free
  // one, COM 0 (COM 1 and COM 2 reach the UARTs).
  ASSERT_EQ(puertos.size(), 13u);
  EXPECT_EQ(puertos[0], "COM 0  ttyUSB0 FT232R USB UART");
  EXPECT_EQ(puertos[1], "COM 1  ttyS0");
  EXPECT_EQ(puertos[2], "COM 2  ttyS1");
  EXPECT_EQ(puertos[3], "COM 3");
  EXPECT_EQ(puertos[12], "COM 12");
  EXPECT_EQ(antesDeElegir, puertos[2]);
  EXPECT_EQ(elegido, puertos[0]);
  // The number is stored as ever, and the number reaches the cable at the next start.
  EXPECT_EQ(Leida().puerto, 0);
  EXPECT_EQ(pruebas::CambiosFuera(antes, Fichero(), kCamposLinea), std::vector<std::size_t>{});
  platform::SetProgramFolderNative(ProgramFolder());
  EXPECT_EQ(platform::SerialPortDevice("COM0:"), dev_ + "/ttyUSB0");
  std::ifstream ajustes(ProgramFolder() + "/plataforma.ini");
  std::string linea;
  std::getline(ajustes, linea);
  EXPECT_EQ(linea, "COM0=" + dev_ + "/ttyUSB0");
}

TEST_F(ComunicacionesTest, StoredValuesThatMatchNoItemShowNoneAndStayAsTheyAre) {
  Configurar([](RegConfiguracion& c) {
    c.puerto = 20;
    c.baudios = 38400;
    c.bitsDatos = 5;
    c.paridad = 3;  // mark parity: no item
    c.bitsParada = 1;
    c.controlFlujo = -1;
  });
  const std::string antes = Fichero();
  std::vector<std::string> vistas;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    vistas = Selecciones(u);
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(vistas, std::vector<std::string>(6, ""));
  EXPECT_EQ(Fichero(), antes);  // no -1 for the port nor for the flow control
}

TEST_F(ComunicacionesTest, ARemoteControlInstrumentKeepsItsPortAndTheListsItsDrivers) {
  ASSERT_TRUE(AbrirPrueba("ZQ_PruebaRC"));
  Configurar([](RegConfiguracion& c) { c.puerto = 5; });
  CDlgComunicaciones pantalla;
  bool puertoHabilitado = true;
  std::string puerto, driver;
  int listados = -1;
  const int resultado = Ejecutar(
      [&](ScriptedUser& u, HWND) {
        puertoHabilitado = Habilitado(u, IDC_COMS_PUERTO);
        puerto = Seleccion(u, IDC_COMS_PUERTO);
        u.OnUi([&] { listados = pantalla.ListarDriversInstalados("zq_pruebarc.DLL"); });
        driver = Seleccion(u, IDC_COMS_DRIVER);
        Elegir(u, IDC_COMS_BAUDIOS, 4);
        AceptarBarra(u);
      },
      &pantalla);
  EXPECT_EQ(resultado, IDOK);
  EXPECT_FALSE(puertoHabilitado);
  EXPECT_EQ(puerto, "COM 5");
  EXPECT_EQ(listados, 1);
  EXPECT_EQ(driver, "PruebaRC");
  EXPECT_EQ(Leida().puerto, 5);
  EXPECT_EQ(Leida().baudios, 19200);
}

}  // namespace
