// Opening and closing the instrument, remote-control links and the instrument start-up,
// against the test driver modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/faulty_files.h"
#include "tests/support/instrument_simulator.h"

namespace {

using pruebas::EquipoTest;
using pruebas::g_GuionRC;
using Cuadros = std::vector<std::string>;

class AperturaEquipo : public EquipoTest {};

// Three port numbers are told apart: 4 is opened, 6 is then written to config.ini and 9 is put in
// memory only. After the second opening memory holds 6, so the file was read again, and the log
// has no AbreCom, so a changed number alone does not reopen the port.
TEST_F(AperturaEquipo, OpensThePortWithTheConfiguredLineAndHandsOverTheSettingsFile) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  Configurar([](RegConfiguracion& c) {
    c.puerto = 4;
    c.baudios = 19200;
    c.bitsDatos = 7;
    c.bitsParada = 2;
    c.paridad = 2;
    c.controlFlujo = 1;
  });
  ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaNormal").c_str()), 1);
  // The log is one string of calls, each closed by a semicolon, so a single comparison checks
  // which entries were called, in what order, and that nothing else was.
  EXPECT_STREQ(estado->registro, "AbreCom(COM4:);LeerConfiguracion;");
  EXPECT_EQ(estado->lineaPuerto[0], 19200);
  EXPECT_EQ(estado->lineaPuerto[1], 7);
  EXPECT_EQ(estado->lineaPuerto[2], 2);
  EXPECT_EQ(estado->lineaPuerto[3], 2);
  EXPECT_EQ(estado->lineaPuerto[4], 1);
  // The settings file takes the library's full path with .dll replaced by .txt.
  EXPECT_STREQ(estado->texto, "\\Program Files\\OrvZQ\\ZQ_PruebaNormal.txt");
  // Opened again: only the configuration reloaded and the settings file handed over.
  Configurar([](RegConfiguracion& c) { c.puerto = 6; });
  RegConfiguracion enMemoria = g_Configuracion.Copia();
  enMemoria.puerto = 9;
  g_Configuracion.Fijar(enMemoria);
  // Without this the log would still begin with the AbreCom of the first opening.
  VaciarRegistroPrueba(estado);
  ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaNormal").c_str()), 1);
  EXPECT_STREQ(estado->registro, "LeerConfiguracion;");
  EXPECT_EQ(g_Configuracion->puerto, 6);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(AperturaEquipo, FailuresToLoadOrOpen) {
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_NoExiste").c_str()), 0);
  EXPECT_EQ(Textos(), Cuadros{"No se carga la DLL"});
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  // The resultado array, indexed by entry, sets what the module's function answers. A 0 here makes
  // the port fail, and the settings file is then never handed over, because that step comes after
  // AbreCom.
  estado->resultado[kEntradaAbreCom] = 0;
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaNormal").c_str()), 0);
  EXPECT_EQ(estado->llamadas[kEntradaLeerConfiguracion], 0);
  EXPECT_EQ(Textos(), Cuadros{});  // the port's failure has no message of its own
  // A configuration that cannot be read does not stop the opening.
  estado->resultado[kEntradaAbreCom] = 1;
  // The path is a global shared by the tests; SetUp points it back to \config.ini before the next
  // one.
  std::strcpy(g_RutaConfiguracion, "\\falta.ini");
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaNormal").c_str()), 1);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 97)});
}

TEST_F(AperturaEquipo, ManualModeOpensAndClosesNothing) {
  g_ModoManual = 1;
  // The answer is 1 although no library gets bound: manual mode counts as a successful opening.
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaNormal").c_str()), 1);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  CerrarEquipo();
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(AperturaEquipo, PortThreeOutsideRemoteControlStaysOpenUntilTheEnd) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  Configurar([](RegConfiguracion& c) { c.puerto = 3; });
  ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaNormal").c_str()), 1);
  EXPECT_STREQ(estado->puerto, "COM3:");
  // At the end the library is freed without closing port 3 through the driver.
  CerrarEquipo();
  EXPECT_EQ(estado->llamadas[kEntradaCierraCom], 0);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  // Leave the binding with its port closed for the tests that follow.
  Configurar([](RegConfiguracion& c) { c.puerto = 5; });
  // CerrarEquipo has freed the library, so it must be bound again before CierraCom can reach the
  // driver. The binding is a global and would carry its open port into later tests.
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  ASSERT_EQ(g_ControladorEquipo.CierraCom(), 1);
}

TEST_F(AperturaEquipo, PortsOneAndThreeAreOpenedAroundTheReadingScreens) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  // Cargar only binds the library. AbrirEquipo is not used here, so the loop starts with the port
  // closed.
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  // The abreCom column serves three checks: the number of AbreCom calls, the number of CierraCom
  // calls and, as a flag, the answer to a second closing. For ports 2 and 7 both functions answer
  // 1 without calling the driver.
  struct Caso {
    int puerto;
    int abreCom;  // calls of AbreCom by AbrirPuertoEquipo
  } casos[] = {{1, 1}, {3, 1}, {2, 0}, {7, 0}};
  for (const Caso& c : casos) {
    Configurar([&](RegConfiguracion& r) { r.puerto = c.puerto; });
    // The counters add up over the module's life; without the reset the turn for port 3 would find
    // 2 openings instead of 1.
    estado->llamadas[kEntradaAbreCom] = estado->llamadas[kEntradaCierraCom] = 0;
    EXPECT_EQ(AbrirPuertoEquipo(), 1);
    EXPECT_EQ(AbrirPuertoEquipo(), 1);  // already open: not again
    EXPECT_EQ(estado->llamadas[kEntradaAbreCom], c.abreCom) << c.puerto;
    EXPECT_EQ(CerrarPuertoEquipo(), 1);
    EXPECT_EQ(estado->llamadas[kEntradaCierraCom], c.abreCom) << c.puerto;
    // Closing a port that is not open says so for ports 1 and 3.
    EXPECT_EQ(CerrarPuertoEquipo(), c.abreCom ? 0 : 1) << c.puerto;
  }
  // Port 1 is needed for the failure to show: with the last row's port 7, AbrirPuertoEquipo would
  // answer 1 without asking the driver.
  Configurar([](RegConfiguracion& r) { r.puerto = 1; });
  estado->resultado[kEntradaAbreCom] = 0;
  EXPECT_EQ(AbrirPuertoEquipo(), 0);
}

class AperturaRemota : public EquipoTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests of this class use
  // estado_ without checking it. The base goes first because it also resets g_GuionRC, which each
  // test then fills in.
  void SetUp() override {
    EquipoTest::SetUp();
    estado_ = EstadoModulo("ZQ_PruebaRC");
    ASSERT_TRUE(estado_);
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(AperturaRemota, ACancelledLinkScreenOpensNothing) {
  // With a result other than 1 the scripted screen returns before touching the port or the radio,
  // as a real cancel would leave them.
  g_GuionRC.resultado = 0;
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 0);
  EXPECT_EQ(g_GuionRC.ejecuciones, 1);
  EXPECT_STREQ(estado_->registro, "");
  // Without a link screen at all it counts as cancelled.
  FijarPantallaConexionRC(nullptr);
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 0);
}

TEST_F(AperturaRemota, PortThreeIsLeftForTheReadingScreensAndTheChoiceIsStored) {
  Configurar([](RegConfiguracion& c) { c.puerto = 6; });
  g_GuionRC.puerto = 3;
  g_GuionRC.radio = 0;
  ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 1);
  // No AbreCom in the log: under remote control, port 3 is not opened here, yet the settings file
  // is handed over all the same.
  EXPECT_STREQ(estado_->registro, "LeerConfiguracion;");
  // The scripted screen changes the port only in memory, so a 3 read from config.ini shows that
  // AbrirEquipo itself stored the choice.
  EXPECT_EQ(Leida().puerto, 3);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  // The first reading screen opens it, its end closes it.
  EXPECT_EQ(AbrirPuertoEquipo(), 1);
  EXPECT_STREQ(estado_->puerto, "COM3:");
  EXPECT_EQ(CerrarPuertoEquipo(), 1);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
}

TEST_F(AperturaRemota, APortChoiceThatCannotBeStoredIsToldAndThePortStillServes) {
  Configurar([](RegConfiguracion& c) { c.puerto = 6; });
  g_GuionRC.puerto = 5;
  g_GuionRC.radio = 0;
  // Drops boxes from earlier steps, so that the count of one below belongs to the opening alone.
  TakeBoxes();
  {
    // The faults start after Configurar, which has to save port 6 itself. That 6 is what the file
    // must still hold at the end, while the port chosen on the screen is open.
    testsupport::FaultyFiles fallos;
    fallos.FailWritesAfter(0);
    fallos.FailRenames();
    ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 1);
  }
  const auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 6, 30));
  EXPECT_EQ(Leida().puerto, 6);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);
}

TEST_F(AperturaRemota, ARadioPortOpensTheAuxiliaryChannelClosedWithTheDriver) {
  testsupport::InstrumentSimulator radio;
  // Started without a protocol, the simulator is just the far end of the COM8 line and answers
  // nothing by itself.
  ASSERT_TRUE(radio.Start(nullptr, 8));
  Configurar([](RegConfiguracion& c) {
    c.puerto = 2;
    c.baudios = 4800;
  });
  g_GuionRC.puerto = 5;
  g_GuionRC.radio = 8;
  radio.Send("restos");  // waiting on the line before the opening: drained
  // The bytes must be on the line before the opening; if they arrived after the draining, the read
  // below would find them.
  ASSERT_TRUE(radio.WaitUntilSent(1000));
  ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 1);
  EXPECT_STREQ(estado_->registro, "AbreCom(COM5:);LeerConfiguracion;");
  EXPECT_EQ(Leida().puerto, 5);
  ASSERT_NE(g_CanalAuxiliar, nullptr);
  DCB dcb;
  ASSERT_TRUE(GetCommState(g_CanalAuxiliar, &dcb));
  // The auxiliary channel takes its speed from the configuration, here 4800, though its port
  // number comes from the link screen.
  EXPECT_EQ(dcb.BaudRate, 4800u);
  char byte = 0;
  // Starts at 1 so that the 0 checked below must have been written by the read: a successful call
  // that found nothing waiting.
  DWORD leidos = 1;
  EXPECT_TRUE(ReadSerialPort(g_CanalAuxiliar, &byte, 1, &leidos));
  EXPECT_EQ(leidos, 0u);
  CerrarEquipo();
  EXPECT_EQ(g_CanalAuxiliar, nullptr);
  EXPECT_EQ(estado_->llamadas[kEntradaCierraCom], 1);
}

TEST_F(AperturaRemota, TheRemoteUnitAsLinkOpensNoAuxiliaryChannel) {
  g_GuionRC.puerto = 5;
  g_GuionRC.radio = -1;
  ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 1);
  EXPECT_EQ(g_CanalAuxiliar, nullptr);
  EXPECT_EQ(g_PuertoRadioRC, -1);
}

TEST_F(AperturaRemota, AnAuxiliaryChannelThatDoesNotOpenFailsTheOpening) {
  g_GuionRC.puerto = 5;
  g_GuionRC.radio = 9;  // COM9: stands for no device here
  // Maps COM9 to a device path that does not exist, which makes the opening of the channel fail on
  // any machine.
  platform::SetSetting("COM9", "/dev/orvzq-no-existe");
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 0);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);  // the instrument's port stays open
}

// ---- The start-up ----

class InicioEquipo : public EquipoTest {
 protected:
  // A driver library under another name in the program folder: the test module behind it.
  void Alias(const char* nombre, const char* modulo) {
    // The link leads to the same file, so the alias shares the state record that EstadoModulo
    // returned; a copy would keep its own. create_symlink throws if the name already exists, so a
    // name can be aliased once per program folder.
    std::filesystem::create_symlink(programa_ + "/" + modulo + ".so",
                                    programa_ + "/" + nombre + ".so");
  }
  // Both flags are set to 1 on purpose: a 0 found in config.ini afterwards can only have been
  // written by the start-up.
  void Elegir(const char* libreria) {
    Configurar([&](RegConfiguracion& c) {
      std::strcpy(c.libreriaEquipo, libreria);
      c.lecturaContinua = 1;
      c.servoasistida = 1;
    });
  }
};

TEST_F(InicioEquipo, NothingChosenOpensNothing) {
  Elegir("");
  EXPECT_EQ(IniciarEquipo(), 0);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_EQ(Leida().lecturaContinua, 1);  // not even written
  // Here a missing config.ini ends the start-up with 0 and a message, whereas AbrirEquipo
  // tolerates it.
  std::strcpy(g_RutaConfiguracion, "\\falta.ini");
  EXPECT_EQ(IniciarEquipo(), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 97)});
}

TEST_F(InicioEquipo, TheManualDriverInAnyCaseMeansManualMode) {
  Elegir("ZQ_MANUAL.dll");
  ASSERT_EQ(IniciarEquipo(), 1);
  EXPECT_EQ(g_ModoManual, 1);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_EQ(Leida().lecturaContinua, 0);
  EXPECT_EQ(Leida().servoasistida, 0);
  // Manual mode ends at the next start-up of another instrument.
  EstadoModulo("ZQ_PruebaNormal");
  Elegir("ZQ_PruebaNormal.dll");
  ASSERT_EQ(IniciarEquipo(), 1);
  EXPECT_EQ(g_ModoManual, 0);
}

TEST_F(InicioEquipo, TheServoSettingComesFromWhatTheDriverCanDo) {
  EstadoModulo("ZQ_PruebaNormal");
  struct Caso {
    const char* libreria;
    int servo;
  } casos[] = {
      {"ZQ_PruebaNormal.dll", 1},  // exports Posicionar
      {"ZQ_PruebaMinima.dll", 0},  // cannot turn
  };
  for (const Caso& c : casos) {
    CerrarEquipo();
    Elegir(c.libreria);
    // Overrides the 1 that Elegir stored, so in the first row the final 1 must come from the
    // start-up finding Posicionar in the driver.
    Configurar([](RegConfiguracion& r) { r.servoasistida = 0; });
    ASSERT_EQ(IniciarEquipo(), 1) << c.libreria;
    EXPECT_EQ(Leida().servoasistida, c.servo) << c.libreria;
    EXPECT_EQ(g_Configuracion->servoasistida, c.servo) << c.libreria;
    EXPECT_EQ(Leida().lecturaContinua, 0) << c.libreria;
  }
}

TEST_F(InicioEquipo, InstrumentsThatReadContinuouslyAndTheirOwnSettings) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  Alias("ZQ_TopconSerie9000A", "ZQ_PruebaNormal");
  // Lower case on purpose: the instrument is recognised whatever the case, and the settings file's
  // name below keeps the spelling of the configuration.
  Elegir("zq_topconserie9000a.dll");
  Configurar([](RegConfiguracion& c) {
    c.busquedaAutomatica = 1;
    c.tiempoMaximoBusqueda = 17;
    c.calcularCoordenadasEstaciones = 0;
  });
  ASSERT_EQ(IniciarEquipo(), 1);
  EXPECT_EQ(Leida().lecturaContinua, 1);
  EXPECT_EQ(Leida().calcularCoordenadasEstaciones, 1);
  EXPECT_EQ(g_Configuracion->lecturaContinua, 1);
  EXPECT_STREQ(estado->registro, "AbreCom(COM1:);LeerConfiguracion;BusquedaAutomatica(1);");
  // The search time from the configuration, 17, travels with the BusquedaAutomatica call as its
  // second number.
  EXPECT_EQ(estado->enteros[1], 17);
  EXPECT_STREQ(estado->texto, "\\Program Files\\OrvZQ\\zq_topconserie9000a.txt");

  CerrarEquipo();
  // The module stays loaded after CerrarEquipo, so its log would otherwise still begin with the
  // previous instrument's calls.
  ReiniciarEstadoPrueba(estado);
  Alias("ZQ_LeicaTCR800", "ZQ_PruebaNormal");
  Elegir("ZQ_LeicaTCR800.dll");
  Configurar([](RegConfiguracion& c) {
    c.conPrisma = 1;
    c.punteroLaser = 0;
  });
  ASSERT_EQ(IniciarEquipo(), 1);
  EXPECT_EQ(Leida().lecturaContinua, 0);
  EXPECT_STREQ(estado->registro,
               "AbreCom(COM1:);LeerConfiguracion;DirectReflect(1);PunteroLaser(0);");

  CerrarEquipo();
  // Static so that the lambda can count without capturing anything. The zero is assigned
  // separately because a static is initialised only once, even if the test is repeated.
  static int pantallas;
  pantallas = 0;
  FijarPantallaConfiguracionEquipo([] { ++pantallas; });
  Alias("ZQ_PentaxW825", "ZQ_PruebaNormal");
  Elegir("ZQ_PentaxW825.dll");
  ASSERT_EQ(IniciarEquipo(), 1);
  EXPECT_EQ(pantallas, 1);
  EXPECT_EQ(Leida().lecturaContinua, 1);
}

TEST_F(InicioEquipo, RemoteControlSettingsAreChangedInMemoryOnly) {
  EstadoModulo("ZQ_PruebaRC");
  Elegir("ZQ_PruebaRC.dll");
  Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
  g_GuionRC.puerto = 5;
  ASSERT_EQ(IniciarEquipo(), 1);
  EXPECT_EQ(g_Configuracion->lecturaContinua, 1);
  EXPECT_EQ(g_Configuracion->servoasistida, 0);
  EXPECT_EQ(g_Configuracion->conPrisma, 1);
  const RegConfiguracion fichero = Leida();
  // Elegir wrote 1, so the start-up did store a 0 in the file; the 1 needed for remote control was
  // then set in memory alone.
  EXPECT_EQ(fichero.lecturaContinua, 0);
  EXPECT_EQ(fichero.conPrisma, 0);
  EXPECT_EQ(fichero.puerto, 5);  // the link screen's choice is stored
}

// Both outlive a test, so whoever uses them must set them first. A null g_Eleccion stands for a
// user who leaves without choosing.
int g_Elecciones = 0;
const char* g_Eleccion = nullptr;

// Stands in for the choice screen: it stores the library in config.ini, not in memory, and answers
// 1, so the next attempt has to read the file to see it.
int EleccionGuionizada(int aviso) {
  EXPECT_EQ(aviso, 0);
  ++g_Elecciones;
  if (!g_Eleccion) return 0;
  RegConfiguracion configuracion;
  EXPECT_EQ(CargarConfiguracion(&configuracion), 1);
  std::strcpy(configuracion.libreriaEquipo, g_Eleccion);
  EXPECT_EQ(GuardarConfiguracion(configuracion), 1);
  return 1;
}

// The first attempt fails on a library that does not exist, the choice screen stores
// ZQ_PruebaRC.dll, and the second attempt opens it. The count of 1 shows that the screen is not
// offered again after a success.
TEST_F(InicioEquipo, TheStartUpOffersTheChoiceUntilAnInstrumentOpens) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaRC");
  ASSERT_TRUE(estado);
  g_Elecciones = 0;
  g_Eleccion = "ZQ_PruebaRC.dll";
  FijarPantallaEleccionEquipo(&EleccionGuionizada);
  Elegir("ZQ_NoExiste.dll");
  // No auxiliary channel is wanted, so the opening does not depend on a radio port.
  g_GuionRC.radio = -1;
  ASSERT_EQ(ArrancarEquipo(), 1);
  EXPECT_EQ(g_Elecciones, 1);
  EXPECT_EQ(Textos(), Cuadros{"No se carga la DLL"});
  // Remote control: the prism search is started once, after the opening.
  EXPECT_STREQ(
      estado->registro,
      "LeerConfiguracion;DetieneLectura;LocalizarPrisma;EstadoEstacion(1);EjecutaLectura;");
  // The user gives up: the program ends.
  CerrarEquipo();
  Elegir("");
  g_Eleccion = nullptr;
  EXPECT_EQ(ArrancarEquipo(), 0);
  // The counter was not reset: one choice from the first start-up and one from this refusal.
  EXPECT_EQ(g_Elecciones, 2);
  FijarPantallaEleccionEquipo(nullptr);
  // The library is still empty and there is no screen to ask, so the start-up gives up instead of
  // trying for ever.
  EXPECT_EQ(ArrancarEquipo(), 0);
}

}  // namespace
