#include "drivers/seriallink/EnlaceSerie.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"
#include "tests/support/instrument_simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kNoExiste = "El puerto de comunicaciones especificado no existe";
constexpr const char* kEnUso = "El puerto de comunicaciones especificado está en uso";
constexpr const char* kErrorPuerto = "Error en el puerto de comunicaciones";
constexpr const char* kSinEspacio = "Error en recibe: SIN ESPACIO";

long long MilisegundosDesde(Clock::time_point inicio) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - inicio).count();
}

// The link of one driver library against the simulator's line, in raw mode: the test
// plays the instrument's side itself.
class EnlaceSerie : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CierraCom();
    ConexionBluetoothEnlace(0);
    ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaGeodimeter412));  // 2 s time-out
    ASSERT_TRUE(simulador_.Start(nullptr, 7));
  }
  void TearDown() override {
    CierraCom();
    simulador_.Stop();
    DeviceTest::TearDown();
  }
  int Abrir(int controlFlujo = 0, uint32_t baudios = 9600, uint8_t bitsDatos = 8,
            uint8_t bitsParada = 0, uint8_t paridad = 0) {
    return AbreCom(u"COM7:", baudios, bitsDatos, bitsParada, paridad, controlFlujo);
  }
  // Puts bytes on the line and waits until they wait in the port.
  void Enviar(const std::string& bytes) {
    simulador_.Send(bytes);
    ASSERT_TRUE(simulador_.WaitUntilSent(2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  termios Linea() {
    termios t{};
    tcgetattr(simulador_.SlaveDescriptor(), &t);
    return t;
  }
  void FijarLinea(tcflag_t quitarC, tcflag_t ponerC, tcflag_t quitarI, tcflag_t ponerI,
                  speed_t velocidad) {
    termios t = Linea();
    t.c_cflag = (t.c_cflag & ~quitarC) | ponerC;
    t.c_iflag = (t.c_iflag & ~quitarI) | ponerI;
    cfsetospeed(&t, velocidad);
    cfsetispeed(&t, velocidad);
    ASSERT_EQ(tcsetattr(simulador_.SlaveDescriptor(), TCSANOW, &t), 0);
  }
  std::vector<std::string> TextosCuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }

  testsupport::InstrumentSimulator simulador_;
};

using Textos = std::vector<std::string>;

TEST_F(EnlaceSerie, AbreComConfiguresTheLineAndDrainsWhatWasWaiting) {
  FijarLinea(0, CRTSCTS, 0, IXON | IXOFF, B1200);
  Enviar("restos de antes");
  ASSERT_EQ(Abrir(0, 9600, 8, 2, 1), 1);
  EXPECT_TRUE(TextosCuadros().empty());
  ASSERT_NE(g_Puerto.load(), nullptr);
  termios t = Linea();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & PARODD);
  EXPECT_TRUE(t.c_iflag & INPCK);  // parity checked because a parity was asked for
  EXPECT_FALSE(t.c_cflag & CRTSCTS);
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
  COMMTIMEOUTS tiempos;
  ASSERT_TRUE(GetCommTimeouts(g_Puerto.load(), &tiempos));
  EXPECT_EQ(tiempos.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(tiempos.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(tiempos.ReadTotalTimeoutConstant, 0u);
  EXPECT_EQ(tiempos.WriteTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(tiempos.WriteTotalTimeoutConstant, 0u);

  simulador_.Send("OK>");
  char respuesta[TamBufferRespuesta(80)];
  EXPECT_EQ(LeerRespuesta(respuesta, 80, '>'), 1);
  EXPECT_STREQ(respuesta, "OK>");  // nothing of what waited before the open
}

TEST_F(EnlaceSerie, FlowControlFollowsTheCodeAndOtherCodesKeepThePorts) {
  struct Caso {
    int controlFlujo;
    tcflag_t cAntes, iAntes;  // what the port had
    bool rtsCts, xonXoff;     // what it must have after
  } casos[] = {
      {0, CRTSCTS, IXON | IXOFF, false, false},
      {1, 0, IXON | IXOFF, true, false},
      {2, CRTSCTS, 0, false, true},
      {3, CRTSCTS, 0, true, false},
      {3, 0, IXON | IXOFF, false, true},
      {-1, CRTSCTS, IXON | IXOFF, true, true},
  };
  for (const Caso& c : casos) {
    FijarLinea(CRTSCTS, c.cAntes, IXON | IXOFF, c.iAntes, B2400);
    ASSERT_EQ(Abrir(c.controlFlujo), 1) << c.controlFlujo;
    termios t = Linea();
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtsCts) << c.controlFlujo;
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonXoff) << c.controlFlujo;
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xonXoff) << c.controlFlujo;
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    ASSERT_EQ(CierraCom(), 1);
  }
}

TEST_F(EnlaceSerie, OpenFailuresShowTheirMessageAndLeaveNoPort) {
  platform::SetSetting("COM9", Root() + "/no-hay-tal-puerto");
  EXPECT_EQ(AbreCom(u"COM9:", 9600, 8, 0, 0, 0), 0);
  EXPECT_EQ(TextosCuadros(), Textos{kNoExiste});
  EXPECT_EQ(AbreCom(u"LPT1:", 9600, 8, 0, 0, 0), 0);
  EXPECT_EQ(TextosCuadros(), Textos{kNoExiste});
  EXPECT_EQ(AbreCom(nullptr, 9600, 8, 0, 0, 0), 0);
  EXPECT_EQ(TextosCuadros(), Textos{kNoExiste});
  EXPECT_EQ(g_Puerto.load(), nullptr);

  // Held by another program, then by another handle of this one.
  int otro = ::open(simulador_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(otro, 0);
  ASSERT_EQ(flock(otro, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Abrir(), 0);
  EXPECT_EQ(TextosCuadros(), Textos{kEnUso});
  ::close(otro);
  HSERIALPORT ocupado = OpenSerialPort("COM7:");
  ASSERT_NE(ocupado, nullptr);
  EXPECT_EQ(Abrir(), 0);
  EXPECT_EQ(TextosCuadros(), Textos{kEnUso});
  CloseSerialPort(ocupado);
  EXPECT_EQ(g_Puerto.load(), nullptr);
  EXPECT_EQ(Abrir(), 1);
}

TEST_F(EnlaceSerie, SettingsTheLineCannotTakeFailTheOpenAndReleaseThePort) {
  struct Caso {
    uint32_t baudios;
    uint8_t bitsParada, paridad;
  } casos[] = {{9600, 1, 0}, {9600, 0, 3}, {9600, 0, 4}, {12345, 0, 0}};
  for (const Caso& c : casos) {
    EXPECT_EQ(Abrir(0, c.baudios, 8, c.bitsParada, c.paridad), 0);
    EXPECT_EQ(TextosCuadros(), Textos{kErrorPuerto});
    EXPECT_EQ(g_Puerto.load(), nullptr);
    // The port is not left held: it opens again at once.
    HSERIALPORT libre = OpenSerialPort("COM7:");
    EXPECT_NE(libre, nullptr);
    CloseSerialPort(libre);
  }
}

TEST_F(EnlaceSerie, BluetoothRequestsChangeTheOpenWhereTheLibraryHonoursThem) {
  struct Caso {
    uint32_t libreria;
    bool lineaFijada, vaciado;
    DWORD intervalo, multiplicador, constante;
  } casos[] = {
      {kLibreriaGeodimeter412, true, true, MAXDWORD, 0, 0},  // stored, no effect
      {kLibreriaTrimble5600, true, true, MAXDWORD, 0, 0},
      {kLibreriaLeicaTC800, true, true, MAXDWORD, 0, 0},  // no entry at all
      {kLibreriaTopconGTS9000, false, true, MAXDWORD, MAXDWORD, 1000},
      {kLibreriaSokkiaSRX, false, false, MAXDWORD, MAXDWORD, 1000},
      {kLibreriaSokkia3110, false, false, MAXDWORD, MAXDWORD, 1000},
      {kLibreriaSokkia3100, false, true, 1000, 1000, 1000},
      {kLibreriaNikon, false, false, MAXDWORD, 0, 0},  // only opened: the port's own
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(SeleccionarLibreriaEnlace(c.libreria));
    EXPECT_EQ(ConexionBluetoothEnlace(1), 1);
    FijarLinea(0, 0, 0, 0, B1200);
    Enviar("X");
    ASSERT_EQ(Abrir(0, 19200), 1) << c.libreria;
    termios t = Linea();
    EXPECT_EQ(cfgetospeed(&t) == static_cast<speed_t>(B19200), c.lineaFijada) << c.libreria;
    COMMTIMEOUTS tiempos;
    ASSERT_TRUE(GetCommTimeouts(g_Puerto.load(), &tiempos));
    EXPECT_EQ(tiempos.ReadIntervalTimeout, c.intervalo) << c.libreria;
    EXPECT_EQ(tiempos.ReadTotalTimeoutMultiplier, c.multiplicador) << c.libreria;
    EXPECT_EQ(tiempos.ReadTotalTimeoutConstant, c.constante) << c.libreria;
    char resto[TamBufferRespuesta(4)];
    int leido = LeerRespuesta(resto, 4, 'X', 1);
    EXPECT_EQ(leido == 0, c.vaciado) << c.libreria;
    ASSERT_EQ(CierraCom(), 1);
  }
  // The request stays for the next opens until it is withdrawn.
  EXPECT_EQ(g_SolicitudBluetooth.load(), 1);
  ConexionBluetoothEnlace(0);
  ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaNikon));
  FijarLinea(0, 0, 0, 0, B1200);
  ASSERT_EQ(Abrir(0, 19200), 1);
  termios t = Linea();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
}

TEST_F(EnlaceSerie, CierraComClosesOnlyAnOpenPort) {
  EXPECT_EQ(CierraCom(), 0);
  ASSERT_EQ(Abrir(), 1);
  HSERIALPORT abierto = g_Puerto.load();
  EXPECT_EQ(Abrir(), 1);  // already open: left as it is
  EXPECT_EQ(g_Puerto.load(), abierto);
  EXPECT_EQ(CierraCom(), 1);
  EXPECT_EQ(g_Puerto.load(), nullptr);
  EXPECT_EQ(CierraCom(), 0);
}

TEST_F(EnlaceSerie, CommandsGoOutWholeAndNeedAPort) {
  EXPECT_EQ(EscribirComando("RG,7\r"), 0);
  EXPECT_EQ(EscribirOrden("RG", "\r\n"), 0);
  ASSERT_EQ(Abrir(), 1);
  EXPECT_NE(EscribirComando("RG,7\r"), 0);
  EXPECT_NE(EscribirComando(""), 0);
  EXPECT_EQ(EscribirComando(nullptr), 0);
  ASSERT_TRUE(simulador_.WaitForReceived("RG,7\r", 2000));
  EXPECT_EQ(simulador_.Received(), "RG,7\r");
}

TEST_F(EnlaceSerie, ARawCommandIsBoundedNeverCut) {
  ASSERT_EQ(Abrir(), 1);
  std::string largo(kLargoMaximoOrden, 'a');
  EXPECT_EQ(EscribirOrden(largo.c_str(), "\r\n"), 1);
  ASSERT_TRUE(simulador_.WaitForReceived(largo + "\r\n", 2000));
  simulador_.ClearReceived();

  std::string demasiado(kLargoMaximoOrden + 1, 'b');
  std::string enorme(100000, 'c');
  EXPECT_EQ(EscribirOrden(demasiado.c_str(), "\r\n"), 0);
  EXPECT_EQ(EscribirOrden(enorme.c_str(), "\r\n"), 0);
  EXPECT_EQ(EscribirOrden("ok", "123456789"), 0);  // a terminator beyond its bound
  EXPECT_EQ(EscribirOrden(nullptr, "\r\n"), 0);
  EXPECT_EQ(EscribirOrden("ok", nullptr), 0);
  EXPECT_EQ(EscribirOrden("fin", "\r\n"), 1);
  ASSERT_TRUE(simulador_.WaitForReceived("fin\r\n", 2000));
  EXPECT_EQ(simulador_.Received(), "fin\r\n");  // nothing of the refused ones went out

  char destino[8] = "xxxxxxx";
  EXPECT_EQ(ComponerOrden(destino, 8, "abcd", "\r\n"), 1);
  EXPECT_STREQ(destino, "abcd\r\n");
  EXPECT_EQ(ComponerOrden(destino, 6, "abcd", "\r\n"), 0);  // 7 bytes with the NUL
  EXPECT_STREQ(destino, "");
  EXPECT_EQ(ComponerOrden(destino, 7, "abcd", "\r\n"), 1);
}

TEST_F(EnlaceSerie, ARepliesTerminatorEndsIt) {
  ASSERT_EQ(Abrir(), 1);
  simulador_.Send("abc>");
  char respuesta[TamBufferRespuesta(256)];
  EXPECT_EQ(LeerRespuesta(respuesta, 256, '>'), 1);
  EXPECT_STREQ(respuesta, "abc>");
}

TEST_F(EnlaceSerie, CapacityTwoTakesThePromptAndAtMostOneCharacterBeforeIt) {
  ASSERT_EQ(Abrir(), 1);
  struct Caso {
    const char* linea;
    int resultado;
    const char* leido;
  } casos[] = {{">", 1, ">"}, {"1>", 1, "1>"}, {"12>", 0, "12"}};
  for (const Caso& c : casos) {
    ASSERT_EQ(VaciarPuerto(), 1);
    Enviar(c.linea);
    // Exactly the room the reader may use, so that a byte beyond it is caught.
    auto buffer = std::make_unique<char[]>(TamBufferRespuesta(2));
    EXPECT_EQ(LeerRespuesta(buffer.get(), 2, '>'), c.resultado) << c.linea;
    EXPECT_STREQ(buffer.get(), c.leido) << c.linea;
  }
  // The rest of a reply that did not fit stays in the port.
  char resto[TamBufferRespuesta(2)];
  EXPECT_EQ(LeerRespuesta(resto, 2, '>'), 1);
  EXPECT_STREQ(resto, ">");
}

TEST_F(EnlaceSerie, ATerminatorAtTheBuffersEndFitsAndNothingIsWrittenBeyond) {
  ASSERT_EQ(Abrir(), 1);
  for (int capacidad : {1, 4, 80}) {
    std::string linea(capacidad - 1, 'd');
    linea += '\r';
    Enviar(linea);
    std::vector<char> buffer(TamBufferRespuesta(capacidad) + 1, '#');
    EXPECT_EQ(LeerRespuesta(buffer.data(), capacidad, '\r'), 1) << capacidad;
    EXPECT_EQ(std::string(buffer.data()), linea) << capacidad;
    EXPECT_EQ(buffer.back(), '#') << capacidad;

    std::string larga(capacidad + 3, 'e');
    Enviar(larga);
    std::fill(buffer.begin(), buffer.end(), '#');
    EXPECT_EQ(LeerRespuesta(buffer.data(), capacidad, '\r'), 0) << capacidad;
    EXPECT_EQ(std::string(buffer.data()), std::string(capacidad, 'e')) << capacidad;
    EXPECT_EQ(buffer.back(), '#') << capacidad;
    ASSERT_EQ(VaciarPuerto(), 1);
  }
  char nada[1] = {'#'};
  EXPECT_EQ(LeerRespuesta(nada, 0, '\r'), 0);
  EXPECT_EQ(nada[0], '\0');
  EXPECT_EQ(LeerRespuesta(nullptr, 10, '\r'), 0);
}

TEST_F(EnlaceSerie, AReplySplitAcrossManyWritesIsReadWhole) {
  ASSERT_EQ(Abrir(), 1);
  const std::string linea = "7=123.45678\n8=98.76543\n9=45.2310\n>";
  simulador_.SendInPieces(linea, 1, 15);
  char respuesta[TamBufferRespuesta(256)];
  EXPECT_EQ(LeerRespuesta(respuesta, 256, '>'), 1);
  EXPECT_EQ(std::string(respuesta), linea);
  simulador_.SendInPieces("HZ=1.5 V=2.5\r", 3, 120);  // pieces slower than the 100 ms poll
  EXPECT_EQ(LeerRespuesta(respuesta, 256, '\r'), 1);
  EXPECT_STREQ(respuesta, "HZ=1.5 V=2.5\r");
}

TEST_F(EnlaceSerie, AReplyThatNeverComesTimesOutFromTheStartOfTheCall) {
  ASSERT_EQ(Abrir(), 1);
  struct Caso {
    uint32_t libreria;
    long long milisegundos;
  } casos[] = {{kLibreriaGeodimeter412, 2000}, {kLibreriaTrimble5600, 3000}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(SeleccionarLibreriaEnlace(c.libreria));
    char respuesta[TamBufferRespuesta(80)];
    Clock::time_point inicio = Clock::now();
    EXPECT_EQ(LeerRespuesta(respuesta, 80, '\r'), 0);
    long long transcurrido = MilisegundosDesde(inicio);
    EXPECT_GE(transcurrido, c.milisegundos);
    EXPECT_LT(transcurrido, c.milisegundos + 250);
    EXPECT_STREQ(respuesta, "");
  }
  // The time-out given with the call (ZQ_Sokkia3110).
  char respuesta[TamBufferRespuesta(80)];
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(LeerRespuesta(respuesta, 80, '\r', 1), 0);
  long long transcurrido = MilisegundosDesde(inicio);
  EXPECT_GE(transcurrido, 1000);
  EXPECT_LT(transcurrido, 1250);
}

TEST_F(EnlaceSerie, BytesTricklingInDoNotRestartTheTimeOut) {
  ASSERT_EQ(Abrir(), 1);
  ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaGeodimeter412));
  for (int pausa : {40, 150}) {  // faster and slower than the reader's poll
    ASSERT_EQ(VaciarPuerto(), 1);
    // No terminator, ever; bytes until a little past the time-out.
    simulador_.SendInPieces(std::string(2300 / pausa + 1, 't'), 1, pausa);
    char respuesta[TamBufferRespuesta(256)];
    Clock::time_point inicio = Clock::now();
    EXPECT_EQ(LeerRespuesta(respuesta, 256, '\r'), 0);
    long long transcurrido = MilisegundosDesde(inicio);
    EXPECT_GE(transcurrido, 2000) << pausa;
    EXPECT_LT(transcurrido, 2250) << pausa;
    EXPECT_GT(std::strlen(respuesta), 5u) << pausa;
    ASSERT_TRUE(simulador_.WaitUntilSent(2000));
  }
}

TEST_F(EnlaceSerie, AFullBufferIsReportedOnlyWhereTheLibrarySaysSo) {
  ASSERT_EQ(Abrir(), 1);
  char respuesta[TamBufferRespuesta(8)];
  Enviar("0123456789>");
  EXPECT_EQ(LeerRespuesta(respuesta, 8, '>'), 0);
  EXPECT_TRUE(TextosCuadros().empty());
  ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaTrimble5600));
  ASSERT_EQ(VaciarPuerto(), 1);
  Enviar("0123456789>");
  EXPECT_EQ(LeerRespuesta(respuesta, 8, '>'), 0);
  EXPECT_STREQ(respuesta, "01234567");
  EXPECT_EQ(TextosCuadros(), Textos{kSinEspacio});
}

TEST_F(EnlaceSerie, AFailedReadIsNoReply) {
  char respuesta[TamBufferRespuesta(80)] = "sin tocar";
  EXPECT_EQ(LeerRespuesta(respuesta, 80, '\r'), 0);  // no port
  EXPECT_STREQ(respuesta, "");
  ASSERT_EQ(Abrir(), 1);
  ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaTopconGTS9000));  // 20 s
  simulador_.Send("12");
  simulador_.CutLine(300);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(LeerRespuesta(respuesta, 80, '\r'), 0);
  EXPECT_LT(MilisegundosDesde(inicio), 2000);  // at the failure, not at the time-out
  EXPECT_EQ(VaciarPuerto(), 0);                // the port is unusable
  EXPECT_EQ(EscribirComando("X\r"), 0);
  EXPECT_EQ(CierraCom(), 1);
}

TEST_F(EnlaceSerie, VaciarPuertoDiscardsPendingInput) {
  EXPECT_EQ(VaciarPuerto(), 0);
  ASSERT_EQ(Abrir(), 1);
  Enviar("basura\r");
  EXPECT_EQ(VaciarPuerto(), 1);
  simulador_.Send("nueva\r");
  char respuesta[TamBufferRespuesta(80)];
  EXPECT_EQ(LeerRespuesta(respuesta, 80, '\r'), 1);
  EXPECT_STREQ(respuesta, "nueva\r");
}

TEST_F(EnlaceSerie, ConvertirNumeroReadsTheLeadingNumber) {
  struct Caso {
    std::string texto;
    double valor;
  } casos[] = {
      {"123.456", 123.456},
      {"  -1.5e3xyz", -1500.0},
      {"\t+0.00001 resto", 0.00001},
      {".5", 0.5},
      {"7=12", 7.0},
      {"0098.76543\r\n", 98.76543},
      {"abc", 0.0},
      {"", 0.0},
      {"-", 0.0},
      {std::string(127, ' ') + "12", 1.0},  // only the first 128 characters count
      {std::string(128, ' ') + "12", 0.0},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(ConvertirNumero(c.texto.c_str()), c.valor) << c.texto;
  EXPECT_EQ(ConvertirNumero(nullptr), 0.0);
  // A locale with a decimal comma changes nothing.
  if (std::setlocale(LC_NUMERIC, "es_ES.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_DOUBLE_EQ(ConvertirNumero("2.25"), 2.25);
    std::setlocale(LC_NUMERIC, "C");
  }
}

TEST_F(EnlaceSerie, EveryDriverLibraryHasItsRow) {
  for (int i = 0; i < NUM_LIBRERIAS_DRIVER; ++i) {
    const ConfiguracionEnlace* fila = BuscarConfiguracionEnlace(1u << i);
    ASSERT_NE(fila, nullptr) << g_NombresLibreriasDriver[i];
    EXPECT_GT(fila->tiempoRespuesta, 0) << g_NombresLibreriasDriver[i];
    // A library has a Bluetooth behaviour exactly when it exports the entry.
    bool exporta = g_EntradasDriver[kEntradaConexionBluetooth].exportadaPor & (1u << i);
    EXPECT_EQ(fila->bluetooth != ModoBluetooth::kSinEntrada, exporta)
        << g_NombresLibreriasDriver[i];
  }
  EXPECT_EQ(BuscarConfiguracionEnlace(0), nullptr);
  EXPECT_EQ(SeleccionarLibreriaEnlace(1u << NUM_LIBRERIAS_DRIVER), 0);
  EXPECT_EQ(ObtenerConfiguracionEnlace().libreria, static_cast<uint32_t>(kLibreriaGeodimeter412));
}

}  // namespace
