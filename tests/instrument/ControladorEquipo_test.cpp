// The binding of the driver library: which libraries load, which entries are bound, and
// the port-open flag, against the test driver modules.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/ui/display.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/modules/PruebaLentaDriver.h"

namespace {

using pruebas::EquipoTest;

class ControladorEquipo : public EquipoTest {
 protected:
  // The slow test driver's state, reset, with the controller bound to that driver; null
  // when it cannot be loaded or bound.
  EstadoPruebaLenta* CargarPruebaLenta() {
    modulo_ = LoadLibrary("ZQ_PruebaLenta.dll");
    if (!modulo_) return nullptr;
    auto* lento =
        reinterpret_cast<FuncionEstadoPruebaLenta>(GetProcAddress(modulo_, "PruebaLentaEstado"))();
    ReiniciarPruebaLenta(lento);
    return g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaLenta").c_str()) == 1 ? lento : nullptr;
  }
  // The user interface on this thread, headless as the screen tests run it unless the
  // environment chose a display (without one the toolkit would end the program).
  static bool IniciarInterfaz() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return platform::ui::Initialize();
  }
};

// Every presence test of the binding, in table order.
std::vector<int> Presencias() {
  std::vector<int> presencias;
#define PRESENCIA(nombre) presencias.push_back(g_ControladorEquipo.Tiene##nombre());
  ORVZQ_NOMBRES_ENTRADAS_EQUIPO(PRESENCIA)
#undef PRESENCIA
  return presencias;
}

TEST_F(ControladorEquipo, OnlyDriverLibrariesOfTheProgramFolderLoad) {
  // Make a copy of a driver library outside the program folder, and a non-driver module inside.
  WriteDeviceFile("\\otra\\leeme.txt", "");
  std::filesystem::copy_file(programa_ + "/ZQ_PruebaNormal.so",
                             Root() + "/otra/ZQ_PruebaNormal.so");
  struct Caso {
    std::string ruta;
    int carga;
  } casos[] = {
      {Ruta("ZQ_PruebaNormal"), 1},
      {"ZQ_PruebaNormal.dll", 1},
      {"\\PROGRAM FILES\\orvzq\\zq_pruebanormal.DLL", 1},
      {"ZQ_PruebaNormal.so", 1},
      {"PruebaDriver.dll", 0},  // a module of the program folder, but no driver library
      {"\\otra\\ZQ_PruebaNormal.dll", 0},
      {"\\Program Files\\OrvZQ\\..\\..\\otra\\ZQ_PruebaNormal.dll", 0},
      {"\\Program Files\\OrvZQ\\sub\\ZQ_PruebaNormal.dll", 0},
      {"ZQ_PruebaNormal.dll.so", 0},
      {"ZQ_PruebaNormal", 0},
      {"ZQ_.dll", 0},
      {"ZQ_Prueba Normal.dll", 0},
      {"ZQ_NoExiste.dll", 0},
      {"libplatform_base.so", 0},
      {"", 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(g_ControladorEquipo.Cargar(c.ruta.c_str()), c.carga) << c.ruta;
    EXPECT_EQ(g_ControladorEquipo.EstaCargado(), c.carga) << c.ruta;
    const std::vector<std::string> esperados =
        c.carga ? std::vector<std::string>{} : std::vector<std::string>{"No se carga la DLL"};
    EXPECT_EQ(Textos(), esperados) << c.ruta;
  }
}

TEST_F(ControladorEquipo, EveryExportedEntryIsBoundAndCalledWithTheCallersArguments) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  std::vector<int> esperadas(NUM_ENTRADAS_BUSCADAS, 1);
  esperadas[kEntradaSoportaRC2] = esperadas[kEntradaConfEquipo] = 0;
  EXPECT_EQ(Presencias(), esperadas);

  estado->resultado[kEntradaEsRobotizada] = 7;
  EXPECT_EQ(EquipoEsRobotizada(), 7);  // the entry's result as it is
  EXPECT_EQ(g_ControladorEquipo.Posicionar(123.25, 98.5, 1, 0), 1);
  EXPECT_EQ(estado->reales[0], 123.25);
  EXPECT_EQ(estado->reales[1], 98.5);
  EXPECT_EQ(estado->enteros[1], 0);
  EXPECT_EQ(EquipoBusquedaAutomatica(1, 25), 1);
  EXPECT_EQ(estado->enteros[0], 1);
  EXPECT_EQ(estado->enteros[1], 25);
  // The search window goes as copies: the driver writes into them, not into the caller's.
  const double rangoHz = 10.0, rangoV = 20.0;
  EXPECT_EQ(EquipoBusquedaPrisma(rangoHz, rangoV), 1);
  EXPECT_EQ(estado->reales[0], 10.0);
  EXPECT_EQ(estado->reales[1], 20.0);
  // The calls that answer 1 for any non-zero result of their entry.
  estado->resultado[kEntradaBateria] = 5;
  estado->nivelBateria = 2;
  int nivel = 0;
  EXPECT_EQ(EquipoBateria(&nivel), 1);
  EXPECT_EQ(nivel, 2);
  estado->resultado[kEntradaEnviar] = 9;
  EXPECT_EQ(EquipoEnviar("ABC"), 1);
  EXPECT_STREQ(estado->texto, "ABC");
  // Both uses of EstadoCompensador reach the one entry with an argument: the reading of
  // the state passes the configured compensator check, never a value left in a register.
  VaciarRegistroPrueba(estado);
  g_ControladorEquipo.EstadoCompensador(1);
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 0; });
  g_ControladorEquipo.LeerEstadoCompensador();
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 1; });
  g_ControladorEquipo.LeerEstadoCompensador();
  EXPECT_STREQ(estado->registro, "EstadoCompensador(1);EstadoCompensador(0);EstadoCompensador(1);");
  EXPECT_TRUE(TakeBoxes().empty());
}

// A received line never goes past the caller's buffer: the sized entry gets the size,
// and a driver with only the old Recibir writes into the binding's own buffer, whose
// text is cut to the caller's.
TEST_F(ControladorEquipo, AReceivedLineIsCutToTheCallersBuffer) {
  struct Caso {
    const char* modulo;
    int tamano;
    const char* esperado;
  } casos[] = {
      {"ZQ_PruebaNormal", 5, "resp"},  // Recibir only: "respuesta" cut to 4 and the NUL
      {"ZQ_PruebaNormal", 64, "respuesta"},
      {"ZQ_PruebaConf", 10, "respuesta"},  // RecibirTamano, with the caller's size
      {"ZQ_PruebaConf", 64, "respuesta con tamano"},
  };
  for (const Caso& c : casos) {
    EstadoPruebaDriver* estado = EstadoModulo(c.modulo);
    ASSERT_TRUE(estado) << c.modulo;
    ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta(c.modulo).c_str()), 1) << c.modulo;
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(EquipoRecibir(buffer, c.tamano), 1) << c.modulo << " " << c.tamano;
    EXPECT_STREQ(buffer, c.esperado) << c.modulo << " " << c.tamano;
    EXPECT_EQ(buffer[c.tamano], '#') << c.modulo << " " << c.tamano;
    const bool conTamano = g_ControladorEquipo.TieneRecibirTamano();
    EXPECT_EQ(conTamano, std::string(c.modulo) == "ZQ_PruebaConf");
    EXPECT_EQ(estado->llamadas[conTamano ? kEntradaRecibirTamano : kEntradaRecibir], 1);
    if (conTamano) {
      EXPECT_EQ(estado->enteros[0], c.tamano);
    }
    estado->resultado[conTamano ? kEntradaRecibirTamano : kEntradaRecibir] = 0;
    buffer[0] = '#';
    EXPECT_EQ(EquipoRecibir(buffer, c.tamano), 0) << c.modulo;  // the driver's failure
    EXPECT_EQ(EquipoRecibir(buffer, 0), 0);
    g_ControladorEquipo.Descargar();
  }
  EXPECT_EQ(g_ControladorEquipo.TieneRecibirTamano(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ControladorEquipo, AMissingEntryIsUnsupportedNeverACrash) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaMinima");
  ASSERT_TRUE(estado);
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaMinima").c_str()), 1);
  std::vector<int> esperadas(NUM_ENTRADAS_BUSCADAS, 0);
  esperadas[kEntradaAbreCom] = esperadas[kEntradaCierraCom] = 1;
  esperadas[kEntradaLecturaAngular] = esperadas[kEntradaLecturaCompleta] = 1;
  // Posicionar is exported only under its decorated C++ name, which is no entry.
  EXPECT_EQ(Presencias(), esperadas);
  EXPECT_EQ(g_ControladorEquipo.Posicionar(1, 2, 1, 1), 0);
  EXPECT_EQ(estado->reales[0], 0.0);
  EXPECT_EQ(EquipoEsRobotizada(), 0);
  EXPECT_EQ(EquipoSoportaRC2(), 0);
  EXPECT_EQ(EquipoActivaTracking(), 0);
  EXPECT_EQ(EquipoBusquedaPrisma(1, 1), 0);
  int codigo = -5;
  EXPECT_EQ(EquipoObtenerError(&codigo), 0);
  EXPECT_EQ(codigo, -5);
  EquipoLeerConfiguracion("x.txt");
  EquipoConfEquipo();
  double hz = 0, v = 0;
  EXPECT_EQ(g_ControladorEquipo.LecturaAngular(&hz, &v), 1);
  EXPECT_STREQ(estado->registro, "LecturaAngular;");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ControladorEquipo, NothingLoadedAnswersZeroEverywhere) {
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_EQ(g_ControladorEquipo.Descargar(), 1);
  EXPECT_EQ(EquipoSoportaRC2(), 0);
  EXPECT_EQ(Presencias(), std::vector<int>(NUM_ENTRADAS_BUSCADAS, 0));
  EXPECT_EQ(g_ControladorEquipo.AbreCom(u"COM1:", 9600, 8, 0, 0, 0), 0);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
}

TEST_F(ControladorEquipo, PortFlagFollowsTheDriversVerdicts) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  // Closing a port that is not open reaches nobody.
  EXPECT_EQ(g_ControladorEquipo.CierraCom(), 1);
  estado->resultado[kEntradaAbreCom] = 0;
  EXPECT_EQ(g_ControladorEquipo.AbreCom(u"COM4:", 9600, 8, 0, 0, 0), 0);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  estado->resultado[kEntradaAbreCom] = 1;
  EXPECT_EQ(g_ControladorEquipo.AbreCom(u"COM4:", 19200, 7, 2, 2, 1), 1);
  EXPECT_EQ(g_ControladorEquipo.AbreCom(u"COM5:", 9600, 8, 0, 0, 0), 1);  // already open
  EXPECT_STREQ(estado->registro, "AbreCom(COM4:);AbreCom(COM4:);");
  EXPECT_EQ(estado->lineaPuerto[0], 19200);
  EXPECT_EQ(estado->lineaPuerto[1], 7);
  EXPECT_EQ(estado->lineaPuerto[2], 2);
  EXPECT_EQ(estado->lineaPuerto[3], 2);
  EXPECT_EQ(estado->lineaPuerto[4], 1);
  // A driver that does not close keeps the flag.
  estado->resultado[kEntradaCierraCom] = 0;
  EXPECT_EQ(g_ControladorEquipo.CierraCom(), 0);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);
  estado->resultado[kEntradaCierraCom] = 1;
  EXPECT_EQ(g_ControladorEquipo.CierraCom(), 1);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  EXPECT_EQ(estado->llamadas[kEntradaCierraCom], 2);
}

TEST_F(ControladorEquipo, UnloadingClosesThePortExceptPortThree) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  Configurar([](RegConfiguracion& c) { c.puerto = 5; });
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  ASSERT_EQ(g_ControladorEquipo.AbreCom(u"COM5:", 9600, 8, 0, 0, 0), 1);
  EXPECT_EQ(g_ControladorEquipo.Descargar(), 1);
  EXPECT_EQ(estado->llamadas[kEntradaCierraCom], 1);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);

  Configurar([](RegConfiguracion& c) { c.puerto = 3; });
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  ASSERT_EQ(g_ControladorEquipo.AbreCom(u"COM3:", 9600, 8, 0, 0, 0), 1);
  EXPECT_EQ(g_ControladorEquipo.Descargar(), 1);
  EXPECT_EQ(estado->llamadas[kEntradaCierraCom], 1);  // not closed through the driver
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);  // and the flag as it was
  // Loading a library again begins by unloading the one in place.
  Configurar([](RegConfiguracion& c) { c.puerto = 5; });
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaMinima").c_str()), 1);
  EXPECT_EQ(estado->llamadas[kEntradaCierraCom], 2);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  EXPECT_EQ(g_ControladorEquipo.TieneOrientaAparato(), 0);
}

// A worker still inside the driver (a receive waiting out its time-out) when the instrument
// is changed: the port is closed and the library freed only once that exchange is over.
TEST_F(ControladorEquipo, UnloadingWaitsForTheExchangeStillInsideTheDriver) {
  Configurar([](RegConfiguracion& c) {
    std::strcpy(c.libreriaEquipo, "ZQ_PruebaLenta.dll");
    c.puerto = 5;
  });
  EstadoPruebaLenta* lento = CargarPruebaLenta();
  ASSERT_TRUE(lento);
  ASSERT_EQ(g_ControladorEquipo.AbreCom(u"COM5:", 9600, 8, 0, 0, 0), 1);
  lento->esperaMs[kEntradaRecibir] = 600;
  char buffer[64] = "";
  std::thread trabajador([&] { EquipoRecibir(buffer, sizeof buffer); });
  while (lento->enCurso.load() == 0) std::this_thread::yield();
  EXPECT_EQ(g_ControladorEquipo.Descargar(), 1);
  const int enCursoTrasDescarga = lento->enCurso.load();
  trabajador.join();
  EXPECT_EQ(enCursoTrasDescarga, 0);
  EXPECT_EQ(lento->maximoEnCurso.load(), 1);  // the close never overlapped the receive
  EXPECT_EQ(lento->llamadas[kEntradaCierraCom].load(), 1);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_STREQ(buffer, "lenta");
}

// The reader's poll, a screen's own measure and a worker's reading may come at once from
// their threads: the driver gets one at a time, whatever thread each comes from.
TEST_F(ControladorEquipo, ExchangesFromSeveralThreadsNeverOverlapInsideTheDriver) {
  EstadoPruebaLenta* lento = CargarPruebaLenta();
  ASSERT_TRUE(lento);
  for (int entrada : {kEntradaLecturaAngular, kEntradaLecturaCompleta, kEntradaBateria})
    lento->esperaMs[entrada] = 20;
  constexpr int kVueltas = 5;
  std::atomic<int> listos{0};
  auto arrancar = [&] {
    listos.fetch_add(1);
    while (listos.load() < 3) std::this_thread::yield();
  };
  std::thread angulos([&] {
    arrancar();
    for (int i = 0; i < kVueltas; ++i) {
      double hz = 0, v = 0;
      g_ControladorEquipo.LecturaAngular(&hz, &v);
    }
  });
  std::thread completa([&] {
    arrancar();
    for (int i = 0; i < kVueltas; ++i) {
      double hz = 0, v = 0, d = 0;
      g_ControladorEquipo.LecturaCompleta(&hz, &v, &d);
    }
  });
  std::thread bateria([&] {
    arrancar();
    for (int i = 0; i < kVueltas; ++i) {
      int nivel = 0;
      EquipoBateria(&nivel);
    }
  });
  angulos.join();
  completa.join();
  bateria.join();
  EXPECT_EQ(lento->maximoEnCurso.load(), 1);
  EXPECT_EQ(lento->llamadas[kEntradaLecturaAngular].load(), kVueltas);
  EXPECT_EQ(lento->llamadas[kEntradaLecturaCompleta].load(), kVueltas);
  EXPECT_EQ(lento->llamadas[kEntradaBateria].load(), kVueltas);
}

// The user-interface thread waits for a worker's exchange handling its messages: the
// worker's exchange may itself wait on that thread (a box the driver raises from it).
TEST_F(ControladorEquipo, TheUserInterfaceThreadWaitsForTheLineHandlingMessages) {
  ASSERT_TRUE(IniciarInterfaz());
  ASSERT_TRUE(platform::ui::IsUiThread());
  EstadoPruebaLenta* lento = CargarPruebaLenta();
  ASSERT_TRUE(lento);
  lento->retener = true;
  std::thread trabajador([] {
    double hz = 0, v = 0;
    g_ControladorEquipo.LecturaAngular(&hz, &v);
  });
  while (lento->retenidas.load() == 0) std::this_thread::yield();
  // The worker's reading ends only by a call run on the user-interface thread; should
  // that thread not handle it, the helper lets the reading go after 5 s itself.
  std::atomic<bool> soltadaDesdeInterfaz{false};
  std::thread ayudante([&] {
    platform::ui::PostToUiThread([&] {
      soltadaDesdeInterfaz = true;
      lento->retener = false;
    });
    const auto inicio = std::chrono::steady_clock::now();
    while (lento->retener.load() &&
           std::chrono::steady_clock::now() - inicio < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    lento->retener = false;
  });
  int nivel = 0;
  EXPECT_EQ(EquipoBateria(&nivel), 1);
  const bool soltadaAntes = soltadaDesdeInterfaz.load();
  ayudante.join();
  trabajador.join();
  EXPECT_TRUE(soltadaAntes) << "the battery waited for the reading, handling messages";
  EXPECT_EQ(lento->maximoEnCurso.load(), 1);
  EXPECT_EQ(nivel, 3);
}

// A handler run inside a reading on the same thread (the driver's own box) goes on into
// the driver instead of waiting for the reading beneath it, and cannot unload the library
// under that reading.
std::atomic<int> g_BateriaDentro{-1};
std::atomic<int> g_DescargaDentro{-1};
void ManejadorDentroLectura() {
  int nivel = 0;
  g_BateriaDentro = EquipoBateria(&nivel);
  g_DescargaDentro = g_ControladorEquipo.Descargar();
}

TEST_F(ControladorEquipo, AnExchangeRunInsideAnotherOnTheSameThreadGoesOn) {
  ASSERT_TRUE(IniciarInterfaz());
  EstadoPruebaLenta* lento = CargarPruebaLenta();
  ASSERT_TRUE(lento);
  lento->dentroLectura = &ManejadorDentroLectura;
  for (const bool interfaz : {true, false}) {
    SCOPED_TRACE(interfaz ? "user-interface thread" : "worker");
    g_BateriaDentro = g_DescargaDentro = -1;
    auto leer = [] {
      double hz = 0, v = 0;
      return g_ControladorEquipo.LecturaAngular(&hz, &v);
    };
    int leida = 0;
    if (interfaz) {
      leida = leer();
    } else {
      std::thread trabajador([&] { leida = leer(); });
      trabajador.join();
    }
    EXPECT_EQ(leida, 1);
    EXPECT_EQ(g_BateriaDentro.load(), 1);
    EXPECT_EQ(g_DescargaDentro.load(), 0);
    EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 1);
  }
  lento->dentroLectura = nullptr;
  EXPECT_EQ(g_ControladorEquipo.Descargar(), 1);
}

TEST_F(ControladorEquipo, PrismModeComesFromTheDriverOrElseFromTheConfiguration) {
  EstadoPruebaDriver* estado = EstadoModulo("ZQ_PruebaNormal");
  ASSERT_TRUE(estado);
  for (int conPrisma : {0, 1, 2}) {
    Configurar([&](RegConfiguracion& c) { c.conPrisma = conPrisma; });
    ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaMinima").c_str()), 1);
    EXPECT_EQ(ConsultarModoPrisma(), conPrisma == 1 ? 1 : 0) << conPrisma;
    ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaNormal").c_str()), 1);
    estado->resultado[kEntradaConsultaModoPrisma] = 0;
    EXPECT_EQ(ConsultarModoPrisma(), 0) << conPrisma;
  }
}

TEST_F(ControladorEquipo, ARemoteControlMarkerAloneMeansRemoteControlMode) {
  ASSERT_EQ(g_ControladorEquipo.Cargar(Ruta("ZQ_PruebaSoloRC").c_str()), 1);
  EXPECT_EQ(EquipoSoportaRC2(), 1);
  EXPECT_EQ(EquipoDetieneLectura(), 0);
  EXPECT_EQ(EquipoEjecutaLectura(), 0);
}

}  // namespace
