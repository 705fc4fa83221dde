// ZQ_TopconGTS9000 and ZQ_GTS302R loaded from the program folder against the simulated
// Topcon instrument.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/support/driver_fixture.h"
#include "tests/support/protocol_topcon.h"

namespace {

using testsupport::Fault;
using testsupport::TopconProtocol;
using Clock = std::chrono::steady_clock;

constexpr double kDiezMilesima = 0.00006;  // gons: the GTS-9000 sends 0.0001 gon
constexpr double kSegundo = 0.0004;        // gons: the GTS-300 sends whole seconds of arc
constexpr double kMilimetro = 0.0006;      // metres
const std::string kAck =
    "\x06"
    "006\x03";  // the controller's ACK frame
const std::string kNak =
    "\x15"
    "021\x03";

// The frames of the commands, in order.
std::string Tramas(const std::vector<std::string>& ordenes, const std::string& tras = "") {
  std::string bytes;
  for (const std::string& orden : ordenes) bytes += TopconProtocol::Frame(orden) + tras;
  return bytes;
}

// The driver wrote exactly these bytes (waiting for the last of them to arrive).
#define EXPECT_SENT(esperado) EXPECT_EQ(TakeReceivedAfter(esperado), (esperado))

// A data reply as the instrument sends it: its acknowledgement, then the line.
std::string Datos(const std::string& linea) {
  return TopconProtocol::AckLine() + linea;
}

class TopconGTS9000 : public testsupport::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto protocolo = std::make_unique<TopconProtocol>(TopconProtocol::Model::kGts9000);
    protocolo_ = protocolo.get();
    ASSERT_TRUE(Start("ZQ_TopconGTS9000", std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    orientaAparato_ = Entry<FuncionReal>("OrientaAparato");
    enviaCoordsBase_ = Entry<FuncionTresReales>("EnviaCoordsBase");
    enviaAlturaAparato_ = Entry<FuncionReal>("EnviaAlturaAparato");
    altaPrecision_ = Entry<FuncionEntero>("AltaPrecision");
    conexionBluetooth_ = Entry<FuncionEntero>("ConexionBluetooth");
    directReflect_ = Entry<FuncionEntero>("DirectReflect");
    busquedaPrisma_ = Entry<FuncionDosPunterosReales>("BusquedaPrisma");
    posicionar_ = Entry<FuncionPosicionar>("Posicionar");
    enviar_ = Entry<FuncionTexto>("Enviar");
    recibir_ = Entry<FuncionBufferTexto>("Recibir");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && orientaAparato_ && enviaCoordsBase_ &&
                enviaAlturaAparato_ && altaPrecision_ && conexionBluetooth_ && directReflect_ &&
                busquedaPrisma_ && posicionar_ && enviar_ && recibir_);
    ASSERT_EQ(Open(), 1);
    TakeReceived();
  }

  TopconProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionReal orientaAparato_ = nullptr;
  FuncionTresReales enviaCoordsBase_ = nullptr;
  FuncionReal enviaAlturaAparato_ = nullptr;
  FuncionEntero altaPrecision_ = nullptr;
  FuncionEntero conexionBluetooth_ = nullptr;
  FuncionEntero directReflect_ = nullptr;
  FuncionDosPunterosReales busquedaPrisma_ = nullptr;
  FuncionPosicionar posicionar_ = nullptr;
  FuncionTexto enviar_ = nullptr;
  FuncionBufferTexto recibir_ = nullptr;
};

TEST_F(TopconGTS9000, AngularReadingAsksInAngleModeAndAcknowledgesTheData) {
  simulator_.Instrument().OrientCircle(123.4567);
  double hz = 0, v = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  // "Z10" with check 091, "C" with 067, the ACK of the data line, angle mode again.
  EXPECT_SENT(std::string("Z10091\x03"
                          "C067\x03") +
              kAck + "Z10091\x03");
  EXPECT_NEAR(hz, 123.4567, kDiezMilesima);
  EXPECT_NEAR(v, simulator_.Instrument().Pointing().v, kDiezMilesima);
}

TEST_F(TopconGTS9000, AngularReadingFailsWithoutBothFieldsOrAcknowledgements) {
  const std::string refusal =
      "\x15"
      "021\x03\r\n";
  struct Caso {
    const char* nombre;
    const char* orden;
    std::string respuesta;
    std::string respuestaDriver;  // what the driver answers the data line with
  } casos[] = {
      {"empty data line", "C", Datos("\r\n"), kNak},  // refused, outputs set to 0
      {"horizontal angle missing", "C", Datos("?+0901234g\r\n"), kAck},
      {"not a number", "C", Datos("?+09O1234+1234567g\r\n"), kAck},
      {"field too short", "C", Datos("?+09+1234567g\r\n"), kAck},
      {"request refused", "C", refusal, ""},
      {"angle mode refused", "Z10", refusal, ""},
  };
  for (const Caso& c : casos) {
    protocolo_->Script(c.orden, c.respuesta);
    double hz = 11, v = 22;
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << c.nombre;
    const bool ceros = c.respuestaDriver == kNak;
    EXPECT_EQ(hz, ceros ? 0 : 11) << c.nombre;
    EXPECT_EQ(v, ceros ? 0 : 22) << c.nombre;
    std::string esperado = Tramas({"Z10"});
    if (std::strcmp(c.orden, "C") == 0)
      esperado += Tramas({"C"}) + c.respuestaDriver + Tramas({"Z10"});
    EXPECT_SENT(esperado) << c.nombre;
    protocolo_->Unscript(c.orden);
  }
}

TEST_F(TopconGTS9000, FullReadingTakesTheDistanceFromItsOwnDataLine) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  double hz = 0, v = 0, distancia = 0;
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_SENT(Tramas({"C"}) + kAck + Tramas({"Z41", "C"}) + kAck + Tramas({"Z10"}));
  EXPECT_NEAR(hz, prisma.hz, kDiezMilesima);
  EXPECT_NEAR(v, prisma.v, kDiezMilesima);
  EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro);

  // Off the prism the distance line holds no distance.
  simulator_.Instrument().TurnTo(10, 100);
  hz = v = distancia = 7;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(distancia, 7);
  EXPECT_SENT(Tramas({"C"}) + kAck + Tramas({"Z41", "C"}) + kAck + Tramas({"Z10"}));
}

TEST_F(TopconGTS9000, FullReadingFailsOnAnyMissingPart) {
  struct Caso {
    const char* nombre;
    std::string lineaDistancia;
    bool ceros;  // an empty data line: refused with NAK, the outputs set to 0
  } casos[] = {
      {"empty distance line", "\r\n", true},
      {"distance not a number", "?+000123x56m1000000+0500000g\r\n", false},
      {"short distance line", "?+0001\r\n", false},
      {"error line", "E60\x03\r\n", false},
  };
  for (const Caso& c : casos) {
    protocolo_->SetDistanceLine(c.lineaDistancia);
    double hz = 1, v = 2, distancia = 3;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << c.nombre;
    EXPECT_EQ(distancia, c.ceros ? 0 : 3) << c.nombre;
    EXPECT_EQ(hz, c.ceros ? 0 : 1) << c.nombre;
    EXPECT_SENT(Tramas({"C"}) + kAck + Tramas({"Z41", "C"}) + (c.ceros ? kNak : kAck) +
                Tramas({"Z10"}))
        << c.nombre;
  }
  protocolo_->SetDistanceLine("");
  // A refused distance mode ends the reading before its data request.
  protocolo_->Script("Z41",
                     "\x15"
                     "021\x03\r\n");
  double hz = 1, v = 2, distancia = 3;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_SENT(Tramas({"C"}) + kAck + Tramas({"Z41", "Z10"}));
  // So does an empty angle line, which is refused and zeroes the outputs.
  protocolo_->Unscript("Z41");
  protocolo_->Script("C", Datos("\r\n"));
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_SENT(Tramas({"C"}) + kNak);
  EXPECT_EQ(distancia, 0);
}

// A data line carries the block check of its text before its ETX, as every block the
// instrument sends does (the exclusive-or of the characters as three digits); a digit
// changed by noise on the line no longer matches it. The line is acknowledged as any
// line that came, and the reading fails as a garbled line fails it: the outputs keep
// what they held. The next reading, on a clean line, is taken.
TEST_F(TopconGTS9000, ADataLineWhoseCheckDoesNotMatchIsNoReading) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  struct Caso {
    const char* nombre;
    bool completa;
    int lineaDanada;  // which data line of the reading
  } casos[] = {
      {"angle reading", false, 1},
      {"full reading, its angle line", true, 1},
      {"full reading, its distance line", true, 2},
  };
  for (const Caso& c : casos) {
    protocolo_->DamageDataLine(c.lineaDanada);
    double hz = 11, v = 22, distancia = 33;
    EXPECT_EQ(c.completa ? lecturaCompleta_(&hz, &v, &distancia) : lecturaAngular_(&hz, &v), 0)
        << c.nombre << ": hz " << hz << ", distance " << distancia;
    EXPECT_EQ(hz, 11) << c.nombre;
    EXPECT_EQ(v, 22) << c.nombre;
    EXPECT_EQ(distancia, 33) << c.nombre;
    // A full reading whose angles failed ends there, as after a garbled angle line.
    std::string esperado = c.completa ? Tramas({"C"}) + kAck : Tramas({"Z10", "C"}) + kAck;
    if (!c.completa || c.lineaDanada == 2)
      esperado += (c.completa ? Tramas({"Z41", "C"}) + kAck : "") + Tramas({"Z10"});
    EXPECT_SENT(esperado) << c.nombre;
    ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1) << c.nombre;
    EXPECT_NEAR(hz, prisma.hz, kDiezMilesima) << c.nombre;
    EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro) << c.nombre;
    TakeReceived();
  }
}

TEST_F(TopconGTS9000, PreciseFullReadingCountsTenthsOfAMillimetre) {
  EXPECT_EQ(altaPrecision_(1), 1);
  protocolo_->SetDistanceLine("?+000123456m1000000+0500000g\r\n");
  double hz = 0, v = 0, distancia = 0;
  Clock::time_point inicio = Clock::now();
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_GE(MillisecondsSince(inicio), 7000);  // 5 s for the measurement, 2 s for its data
  EXPECT_DOUBLE_EQ(distancia, 12.3456);
  EXPECT_SENT(Tramas({"C"}) + kAck + Tramas({"Z42", "C"}) + kAck + Tramas({"Z10"}));
  EXPECT_EQ(altaPrecision_(0), 1);
}

TEST_F(TopconGTS9000, OrientationSendsTheCircleInsideTheCircleAndNeedsBothAcknowledgements) {
  struct Caso {
    double hz;
    const char* orden;
  } casos[] = {
      {123.4567, "J+1234567g"},
      {12.3456, "J+123456g"},  // 123455.99999999999 in binary: no unit
                               // lost
      {-50, "J+3500000g"},
      {400, "J+0g"},
      {0.5, "J+5000g"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(orientaAparato_(c.hz), 1) << c.orden;
    EXPECT_SENT(Tramas({"J", c.orden})) << c.orden;
  }
  ASSERT_EQ(orientaAparato_(123.4567), 1);
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 123.4567, 1e-9);
  TakeReceived();

  protocolo_->Script("J",
                     "\x15"
                     "021\x03\r\n");
  EXPECT_EQ(orientaAparato_(10), 0);
  EXPECT_SENT(Tramas({"J"}));  // the angle is not sent after a refusal
  protocolo_->Unscript("J");
  protocolo_->Script("J+100000g",
                     "\x15"
                     "021\x03\r\n");
  EXPECT_EQ(orientaAparato_(10), 0);
  simulator_.InjectFault(Fault::kCutLine);
  EXPECT_EQ(orientaAparato_(20), 0);
}

TEST_F(TopconGTS9000, StationDataGoInFramedSlashDCommandsWithoutChecks) {
  ASSERT_EQ(enviaCoordsBase_(500123.456, 4500123.789, 123.4), 1);
  EXPECT_SENT("%\r/Da 500123.456,4500123.789,123.400\rXg\r");
  ASSERT_EQ(enviaAlturaAparato_(1.55), 1);
  EXPECT_SENT("%\r/De 1.550,,,\rXg\r");
  Close();
  EXPECT_EQ(enviaCoordsBase_(1, 2, 3), 0);
  EXPECT_EQ(enviaAlturaAparato_(1.5), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_F(TopconGTS9000, TargetModeNeedsAnOpenPort) {
  EXPECT_EQ(directReflect_(1), 1);
  EXPECT_SENT("ZB1041\x03");
  EXPECT_EQ(protocolo_->TargetMode(), 1);
  EXPECT_EQ(directReflect_(0), 1);
  EXPECT_SENT("ZB0040\x03");
  EXPECT_EQ(protocolo_->TargetMode(), 0);
  Close();
  EXPECT_EQ(directReflect_(2), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_F(TopconGTS9000, ATurnSucceedsOnlyWhenTheMotorReportsItDone) {
  simulator_.Instrument().SetMotorSpeed(200);  // gons a second: a turn takes a moment
  ASSERT_EQ(posicionar_(123.4567, 98.7654, 1, 1), 1);
  EXPECT_SENT(Tramas({"TLA+0987654+1234567g", "TMS", "Z10"}));
  testsupport::InstrumentReading apunta = simulator_.Instrument().Pointing();
  EXPECT_NEAR(apunta.hz, 123.4567, 1e-9);
  EXPECT_NEAR(apunta.v, 98.7654, 1e-9);
  // Angles outside the circle are brought into it.
  ASSERT_EQ(posicionar_(-0.0001, 500, 1, 1), 1);
  EXPECT_SENT(Tramas({"TLA+1000000+3999999g", "TMS", "Z10"}));

  for (int codigo : {8003, 8004}) {
    protocolo_->SetMotorFault(codigo);
    EXPECT_EQ(posicionar_(10, 100, 1, 1), 0) << codigo;
    EXPECT_SENT(Tramas({"TLA+1000000+0100000g", "TMS", "Z10"})) << codigo;
  }
  protocolo_->SetMotorFault(0);
  protocolo_->Script("TLA+1000000+0100000g",
                     "\x15"
                     "021\x03\r\n");
  EXPECT_EQ(posicionar_(10, 100, 1, 1), 0);
  EXPECT_SENT(Tramas({"TLA+1000000+0100000g", "Z10"}));  // a refused turn is not polled
}

TEST_F(TopconGTS9000, ATurnNeverReportedDoneFailsAfterTwentyStatusLines) {
  protocolo_->SetMotorFault(-1);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(posicionar_(10, 100, 1, 1), 0);
  EXPECT_GE(MillisecondsSince(inicio), 19 * 500);
  EXPECT_SENT(Tramas({"TLA+1000000+0100000g", "TMS", "Z10"}));
}

TEST_F(TopconGTS9000, APortThatVanishesDuringTheMotorPollEndsTheTurn) {
  simulator_.Instrument().SetMotorSpeed(1);  // far too slow to finish
  simulator_.CutLine(400);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(posicionar_(200, 100, 1, 1), 0);
  EXPECT_LT(MillisecondsSince(inicio), 3000);
}

TEST_F(TopconGTS9000, PrismSearchSendsItsWindowThenStartsAndEndsTheSearch) {
  simulator_.Instrument().TurnTo(simulator_.Instrument().PrismReading().hz + 3, 100);
  ASSERT_FALSE(simulator_.Instrument().OnPrism());
  double ventanaHz = 10.9, ventanaV = 5;
  EXPECT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 1);
  EXPECT_SENT(Tramas({"ZSE14+21.100101000050010000500102g", "T31", "T30"}));
  EXPECT_TRUE(simulator_.Instrument().OnPrism());
  // A window the four digits cannot hold is not sent.
  ventanaHz = 10000;
  EXPECT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 0);
  ventanaHz = -1;
  EXPECT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_F(TopconGTS9000, RawCommandsAreBoundedAndRepliesFitEightyCharacters) {
  char buffer[100];
  std::memset(buffer, '#', sizeof buffer);
  ASSERT_EQ(enviar_("Z10"), 1);
  EXPECT_SENT("Z10091\x03");
  ASSERT_EQ(recibir_(buffer), 1);
  EXPECT_STREQ(buffer,
               "\x06"
               "006\x03\r\n");
  EXPECT_EQ(enviar_(std::string(257, 'A').c_str()), 0);  // too long: nothing is sent
  ASSERT_EQ(enviar_(std::string(256, 'A').c_str()), 1);
  EXPECT_SENT(TopconProtocol::Frame(std::string(256, 'A')));
  ASSERT_EQ(recibir_(buffer), 1);
  EXPECT_STREQ(buffer,
               "\x15"
               "021\x03\r\n");  // an unknown command
  // A line of 80 characters fills the buffer with its NUL; a longer one is no reply.
  std::memset(buffer, '#', sizeof buffer);
  simulator_.Send(std::string(79, 'x') + "\n");
  ASSERT_EQ(recibir_(buffer), 1);
  EXPECT_EQ(std::strlen(buffer), 80u);
  EXPECT_EQ(buffer[81], '#');
  std::memset(buffer, '#', sizeof buffer);
  simulator_.Send(std::string(90, 'y') + "\n");
  EXPECT_EQ(recibir_(buffer), 0);
  EXPECT_EQ(buffer[0], '#');
  Close();
  EXPECT_EQ(enviar_("Z10"), 0);
  EXPECT_EQ(recibir_(buffer), 0);
  EXPECT_EQ(buffer[0], '#');
}

// Every reading ends with the angle mode, whose acknowledgement comes a moment later:
// the next reading must not take it for one of its own replies, however fast the
// instrument answers.
TEST_F(TopconGTS9000, BackToBackReadingsEachReadTheirOwnReplies) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  for (int retardo : {0, 5, 30}) {
    simulator_.SetReplyDelay(retardo);
    int angulares = 0, completas = 0;
    for (int i = 0; i < 20; ++i) {
      double hz = 0, v = 0, distancia = 0;
      if (lecturaAngular_(&hz, &v) == 1 && std::fabs(hz - prisma.hz) < kDiezMilesima) ++angulares;
      if (lecturaCompleta_(&hz, &v, &distancia) == 1 &&
          std::fabs(distancia - prisma.horizontalDistance) < kMilimetro)
        ++completas;
    }
    EXPECT_EQ(angulares, 20) << retardo << " ms";
    EXPECT_EQ(completas, 20) << retardo << " ms";
  }
}

TEST_F(TopconGTS9000, TheSizedReceiveCutsALineToTheCallersBuffer) {
  auto recibirTamano = Entry<FuncionBufferTamano>("RecibirTamano");
  ASSERT_TRUE(recibirTamano);
  char buffer[32];
  struct Caso {
    std::string linea;
    int32_t tamano;
    std::string esperado;
  } casos[] = {
      {"GTS+1234567890\r\n", 8, "GTS+123"},  // seven characters and the NUL
      {"ok\r\n", 8, "ok\r\n"},               // a line that fits stays whole
      {std::string(79, 'z') + "\n", 16, std::string(15, 'z')},
      {"x\n", 1, ""},  // room for the NUL only
  };
  for (const Caso& c : casos) {
    std::memset(buffer, '#', sizeof buffer);
    simulator_.Send(c.linea);
    ASSERT_EQ(recibirTamano(buffer, c.tamano), 1) << c.linea;
    EXPECT_EQ(std::string(buffer), c.esperado) << c.linea;
    EXPECT_EQ(buffer[c.tamano], '#') << c.linea;  // nothing written past the buffer
  }
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(recibirTamano(buffer, 0), 0);
  EXPECT_EQ(buffer[0], '#');
}

TEST_F(TopconGTS9000, AHostileLineFailsTheReadingWithoutHanging) {
  struct Caso {
    const char* nombre;
    Fault fallo;
  } casos[] = {{"garbage", Fault::kGarbage}, {"NAK", Fault::kNak}, {"cut line", Fault::kCutLine}};
  for (const Caso& c : casos) {
    Close();
    ASSERT_TRUE(
        simulator_.Start(std::make_unique<TopconProtocol>(TopconProtocol::Model::kGts9000), 7));
    ASSERT_EQ(Open(), 1);
    simulator_.InjectFault(c.fallo, -1);
    double hz = 11, v = 22, distancia = 33;
    Clock::time_point inicio = Clock::now();
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << c.nombre;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << c.nombre;
    EXPECT_EQ(orientaAparato_(10), 0) << c.nombre;
    EXPECT_EQ(posicionar_(10, 100, 1, 1), 0) << c.nombre;
    EXPECT_LT(MillisecondsSince(inicio), 3000) << c.nombre;
    EXPECT_EQ(hz, 11) << c.nombre;
    EXPECT_EQ(distancia, 33) << c.nombre;
  }
}

TEST_F(TopconGTS9000, ASilentInstrumentFailsAfterTwentySeconds) {
  simulator_.InjectFault(Fault::kSilence, -1);
  double hz = 0, v = 0;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 20000);
  EXPECT_LT(ms, 21500);
  Close();
  TakeReceived();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_F(TopconGTS9000, ABluetoothPortKeepsItsLineAndStillReads) {
  termios linea{};
  Close();
  ASSERT_EQ(Entry<FuncionAbreCom>("AbreCom")(u"COM7:", 1200, 8, 0, 0, 0), 1);
  Close();
  EXPECT_EQ(conexionBluetooth_(1), 1);
  simulator_.Send("antes\n");  // waiting in the port: drained by the open
  ASSERT_TRUE(simulator_.WaitUntilSent(2000));
  ASSERT_EQ(Entry<FuncionAbreCom>("AbreCom")(u"COM7:", 4800, 8, 0, 0, 0), 1);
  tcgetattr(simulator_.SlaveDescriptor(), &linea);
  EXPECT_EQ(cfgetospeed(&linea), static_cast<speed_t>(B1200));
  char buffer[100] = "";
  simulator_.Send("despues\n");
  ASSERT_EQ(recibir_(buffer), 1);
  EXPECT_STREQ(buffer, "despues\n");
  double hz = 0, v = 0;
  EXPECT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_EQ(Entry<FuncionSinArgumentos>("EsRobotizada")(), 1);
  EXPECT_EQ(Entry<FuncionSinArgumentos>("SoportaBusquedaPrisma")(), 1);
}

class TopconGTS302R : public testsupport::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto protocolo = std::make_unique<TopconProtocol>(TopconProtocol::Model::kGts300);
    protocolo_ = protocolo.get();
    ASSERT_TRUE(Start("ZQ_GTS302R", std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    directReflect_ = Entry<FuncionEntero>("DirectReflect");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && directReflect_);
    ASSERT_EQ(Open(), 1);
    TakeReceived();
  }

  TopconProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionEntero directReflect_ = nullptr;
};

TEST_F(TopconGTS302R, ReadingsSendFixedFramesAndConvertDegrees) {
  simulator_.Instrument().OrientCircle(200.5555);
  double hz = 0, v = 0, distancia = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_SENT("Z10091\x03\r\nC067\x03\r\n");
  EXPECT_NEAR(hz, 200.5555, kSegundo);
  EXPECT_NEAR(v, simulator_.Instrument().Pointing().v, kSegundo);

  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_SENT("Z34093\x03\r\nC067\x03\r\n");
  EXPECT_NEAR(hz, prisma.hz, kSegundo);
  EXPECT_NEAR(v, prisma.v, kSegundo);
  // The slope distance reduced with the zenith angle as sent (whole seconds).
  EXPECT_NEAR(distancia, prisma.horizontalDistance, 0.001);
}

TEST_F(TopconGTS302R, AReadingWithoutAllItsFieldsFails) {
  struct Caso {
    const char* nombre;
    std::string linea;
    bool completa;
  } casos[] = {
      {"angles: horizontal missing", "<0900000\r\n", false},
      {"angles: minutes of 60", "<0906000+1803000d\r\n", false},
      {"angles: not a number", "<0900000+18O3000d\r\n", false},
      {"angles: empty", "\r\n", false},
      {"full: no distance", "?+00000000\r\n", true},
      {"full: seconds of 60", "?+00123456m0900060+1803000d\r\n", true},
      {"full: error", "E60\x03\r\n", true},
  };
  for (const Caso& c : casos) {
    protocolo_->Script("C", TopconProtocol::AckLine() + c.linea);
    double hz = 1, v = 2, distancia = 3;
    int resultado = c.completa ? lecturaCompleta_(&hz, &v, &distancia) : lecturaAngular_(&hz, &v);
    EXPECT_EQ(resultado, 0) << c.nombre;
    EXPECT_EQ(hz, 1) << c.nombre;
    EXPECT_EQ(v, 2) << c.nombre;
    EXPECT_EQ(distancia, 3) << c.nombre;
  }
  protocolo_->Unscript("C");
  // Off the prism the instrument sends an error line.
  simulator_.Instrument().TurnTo(10, 100);
  double hz = 1, v = 2, distancia = 3;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_NEAR(hz, 10, kSegundo);
  // A refusing or garbling instrument fails the reading at once.
  for (Fault fallo : {Fault::kNak, Fault::kGarbage}) {
    simulator_.InjectFault(fallo, -1);
    Clock::time_point inicio = Clock::now();
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
    EXPECT_LT(MillisecondsSince(inicio), 2000);
    simulator_.ClearFaults();
  }
}

// As on the GTS-9000: a data line whose check does not match its text is no reading.
TEST_F(TopconGTS302R, ADataLineWhoseCheckDoesNotMatchIsNoReading) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  for (const bool completa : {false, true}) {
    protocolo_->DamageDataLine();
    double hz = 11, v = 22, distancia = 33;
    EXPECT_EQ(completa ? lecturaCompleta_(&hz, &v, &distancia) : lecturaAngular_(&hz, &v), 0)
        << completa << ": hz " << hz << ", distance " << distancia;
    EXPECT_EQ(hz, 11) << completa;
    EXPECT_EQ(distancia, 33) << completa;
    ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1) << completa;
    EXPECT_NEAR(hz, prisma.hz, kSegundo) << completa;
  }
}

// Data lines shaped as a GTS-300 sends them (tests/fixtures/drivers/registros_topcon.txt):
// angles in gons or in degrees as the line's unit letter says; mils and a negative
// distance are no reading. The references are worked by hand (gons = seconds of arc /
// 3240, or the digits / 10^4).
TEST_F(TopconGTS302R, ReadsTheRecordsOfAnInstrumentSetToGonsOrDegrees) {
  std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/drivers/registros_topcon.txt");
  ASSERT_TRUE(fichero.is_open());
  auto sinEscapes = [](std::string texto) {
    const std::pair<const char*, const char*> escapes[] = {
        {"\\x03", "\x03"}, {"\\r", "\r"}, {"\\n", "\n"}};
    for (const auto& [escape, byte] : escapes)
      for (size_t at; (at = texto.find(escape)) != std::string::npos;)
        texto.replace(at, std::strlen(escape), byte);
    return texto;
  };
  int filas = 0;
  for (std::string fila; std::getline(fichero, fila);) {
    if (fila.empty() || fila[0] == '#') continue;
    std::vector<std::string> campos;
    std::stringstream partes(fila);
    for (std::string campo; std::getline(partes, campo, '|');) campos.push_back(campo);
    ASSERT_EQ(campos.size(), 5u) << fila;
    ++filas;
    const std::string angulos = sinEscapes(campos[0]), medida = sinEscapes(campos[1]);
    protocolo_->Script("C", TopconProtocol::AckLine() + angulos);
    double hz = -1, v = -1, distancia = -1;
    if (campos[2] == "-") {
      EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << fila;
      EXPECT_EQ(hz, -1) << fila;
    } else {
      ASSERT_EQ(lecturaAngular_(&hz, &v), 1) << fila;
      EXPECT_NEAR(v, std::stod(campos[2]), 1e-9) << fila;
      EXPECT_NEAR(hz, std::stod(campos[3]), 1e-9) << fila;
    }
    protocolo_->Script("C", TopconProtocol::AckLine() + medida);
    hz = v = distancia = -1;
    if (campos[4] == "-") {
      EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << fila;
      EXPECT_EQ(distancia, -1) << fila;
      continue;
    }
    ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1) << fila;
    const double cenital = std::stod(campos[2]);
    EXPECT_NEAR(v, cenital, 1e-9) << fila;
    EXPECT_NEAR(hz, std::stod(campos[3]), 1e-9) << fila;
    EXPECT_NEAR(distancia, std::sin(cenital * M_PI / 200) * std::stod(campos[4]), 1e-9) << fila;
  }
  EXPECT_GE(filas, 6);
}

// A refused command is answered at once, and a line that falls silent costs one reply
// time-out for the whole entry, not one for each of its three replies.
TEST_F(TopconGTS302R, ARefusalEndsTheEntryAtOnceAndASilentLineCostsOneTimeOut) {
  const std::string nak = protocolo_->NegativeReply();
  for (const char* orden : {"Z10", "C"}) {
    protocolo_->Script(orden, nak);
    double hz = -1, v = -1;
    Clock::time_point inicio = Clock::now();
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << orden;
    EXPECT_LT(MillisecondsSince(inicio), 2000) << orden;
    EXPECT_EQ(hz, -1);
    protocolo_->Unscript(orden);
  }
  // The instrument acknowledges the mode and then says nothing more.
  protocolo_->Script("C", "");
  double hz = -1, v = -1;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_LT(MillisecondsSince(inicio), 22000);
  protocolo_->Unscript("C");
  simulator_.InjectFault(Fault::kSilence, -1);
  inicio = Clock::now();
  double distancia = -1;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_LT(MillisecondsSince(inicio), 22000);
  EXPECT_EQ(distancia, -1);
}

TEST_F(TopconGTS302R, TargetModeFramesEndWithCrLf) {
  EXPECT_EQ(directReflect_(1), 1);
  EXPECT_SENT("ZB1041\x03\r\n");
  EXPECT_EQ(directReflect_(0), 1);
  EXPECT_SENT("ZB0040\x03\r\n");
  EXPECT_EQ(protocolo_->TargetMode(), 0);
  Close();
  EXPECT_EQ(directReflect_(1), 0);
  EXPECT_EQ(TakeReceived(), "");
}

}  // namespace
