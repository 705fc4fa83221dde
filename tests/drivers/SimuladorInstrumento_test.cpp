#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_geocom.h"
#include "tests/support/protocol_topcon.h"
#include "tests/support/simple_protocol.h"
#include "tests/support/virtual_instrument.h"

namespace {

using testsupport::Fault;
using testsupport::InstrumentReading;
using testsupport::VirtualInstrument;
using testsupport::WorldPoint;
using Clock = std::chrono::steady_clock;

constexpr double kAngulo = 1e-9;     // gons
constexpr double kDistancia = 1e-9;  // metres

long long MilisegundosDesde(Clock::time_point inicio) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - inicio).count();
}

// The readings of instrumento_virtual.csv, computed apart by instrumento_virtual.py.
TEST(InstrumentoVirtual, ReadingsMatchTheIndependentGeometry) {
  std::string ruta = std::string(testsupport::FixturesDir()) + "/instrumento_virtual.csv";
  FILE* fichero = std::fopen(ruta.c_str(), "r");
  ASSERT_NE(fichero, nullptr) << ruta;
  platform::LineReader lector(fichero);
  std::string linea;
  ASSERT_TRUE(lector.ReadLine(&linea));  // header
  int escenas = 0;
  while (lector.ReadLine(&linea)) {
    std::vector<double> v;
    for (const char* c = linea.c_str(); *c;) {
      char* fin = nullptr;
      v.push_back(std::strtod(c, &fin));
      c = *fin == ',' ? fin + 1 : fin;
    }
    ASSERT_EQ(v.size(), 13u) << linea;
    VirtualInstrument instrumento;
    instrumento.SetStation({v[0], v[1], v[2]}, v[3]);
    instrumento.SetCircleOrientation(v[4]);
    instrumento.SetPrism({v[5], v[6], v[7]});
    instrumento.SetFace(static_cast<int>(v[8]));
    InstrumentReading r;
    ASSERT_TRUE(instrumento.Measure(&r));
    EXPECT_NEAR(r.hz, v[9], kAngulo) << linea;
    EXPECT_NEAR(r.v, v[10], kAngulo) << linea;
    EXPECT_NEAR(r.slopeDistance, v[11], kDistancia) << linea;
    EXPECT_NEAR(r.horizontalDistance, v[12], kDistancia) << linea;
    ++escenas;
  }
  std::fclose(fichero);
  EXPECT_EQ(escenas, 5);
}

TEST(InstrumentoVirtual, OrientingSetsTheCircleInEitherFace) {
  VirtualInstrument instrumento;
  for (int cara : {1, 2}) {
    instrumento.SetFace(cara);
    instrumento.OrientCircle(123.4567);
    EXPECT_NEAR(instrumento.Pointing().hz, 123.4567, kAngulo) << cara;
    instrumento.OrientCircle(-10.0);  // reduced into the circle
    EXPECT_NEAR(instrumento.Pointing().hz, 390.0, kAngulo) << cara;
  }
  // A face change transits the telescope: the circle reads half a turn more.
  instrumento.SetFace(1);
  InstrumentReading uno = instrumento.Pointing();
  instrumento.SetFace(2);
  InstrumentReading dos = instrumento.Pointing();
  EXPECT_NEAR(testsupport::NormalizeGons(dos.hz - uno.hz), 200.0, kAngulo);
  EXPECT_NEAR(uno.v + dos.v, 400.0, kAngulo);
}

TEST(InstrumentoVirtual, TheMotorTurnsAtItsSpeedAndLeavesThePrism) {
  VirtualInstrument instrumento;
  instrumento.SetMotorSpeed(100.0);  // gons a second
  InstrumentReading prisma = instrumento.PrismReading();
  instrumento.TurnTo(prisma.hz + 50.0, 100.0);
  EXPECT_TRUE(instrumento.Turning());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  InstrumentReading medio = instrumento.Pointing();
  EXPECT_GT(medio.hz, prisma.hz + 5.0);
  EXPECT_LT(medio.hz, prisma.hz + 45.0);
  EXPECT_EQ(medio.slopeDistance, 0.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(instrumento.Turning());
  EXPECT_NEAR(instrumento.Pointing().hz, prisma.hz + 50.0, kAngulo);
  EXPECT_NEAR(instrumento.Pointing().v, 100.0, kAngulo);
  InstrumentReading r;
  EXPECT_FALSE(instrumento.Measure(&r));  // no signal off the prism

  // Turning back onto the prism's angles brings the signal back.
  instrumento.SetMotorSpeed(0);
  instrumento.TurnTo(prisma.hz, prisma.v);
  EXPECT_FALSE(instrumento.Turning());
  ASSERT_TRUE(instrumento.Measure(&r));
  EXPECT_NEAR(r.slopeDistance, prisma.slopeDistance, kDistancia);
}

TEST(InstrumentoVirtual, APrismSearchFindsThePrismOnlyInsideItsWindow) {
  VirtualInstrument instrumento;
  InstrumentReading prisma = instrumento.PrismReading();
  instrumento.TurnTo(prisma.hz + 10.0, prisma.v - 3.0);
  EXPECT_FALSE(instrumento.SearchPrism(15.0, 10.0));  // 7.5 gons either side: too narrow
  EXPECT_FALSE(instrumento.SearchPrism(30.0, 4.0));
  EXPECT_FALSE(instrumento.OnPrism());
  EXPECT_TRUE(instrumento.SearchPrism(30.0, 10.0));
  EXPECT_TRUE(instrumento.OnPrism());
  EXPECT_NEAR(instrumento.Pointing().hz, prisma.hz, kAngulo);
}

TEST(InstrumentoVirtual, ThePointedPrismIsFollowedWhenItMoves) {
  VirtualInstrument instrumento;
  instrumento.SetPrism({1100.0, 2000.0, 100.0});
  InstrumentReading r;
  ASSERT_TRUE(instrumento.Measure(&r));
  EXPECT_NEAR(r.hz, 100.0, kAngulo);
  instrumento.TurnTo(0.0, 100.0);
  instrumento.SetTracking(true);
  EXPECT_TRUE(instrumento.Tracking());
  instrumento.SetPrism({1000.0, 1900.0, 101.5});
  ASSERT_TRUE(instrumento.Measure(&r));
  EXPECT_NEAR(r.hz, 200.0, kAngulo);
  EXPECT_NEAR(r.horizontalDistance, 100.0, kDistancia);
}

// The simulator with its simple protocol, reached through the serial link.
class Simulador : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CierraCom();
    ConexionBluetoothEnlace(0);
    ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaGeodimeter412));  // 2 s
    auto protocolo = std::make_unique<testsupport::SimpleProtocol>();
    protocolo_ = protocolo.get();
    ASSERT_TRUE(simulador_.Start(std::move(protocolo), 7));
    ASSERT_EQ(AbreCom(u"COM7:", 9600, 8, 0, 0, 0), 1);
  }
  void TearDown() override {
    CierraCom();
    simulador_.Stop();
    DeviceTest::TearDown();
  }
  // One exchange: the command (CR added), the reply up to CR; "" when none came.
  std::string Pedir(const std::string& orden, int* resultado = nullptr) {
    char respuesta[TamBufferRespuesta(80)];
    EXPECT_EQ(VaciarPuerto(), 1);
    EXPECT_NE(EscribirComando((orden + "\r").c_str()), 0);
    int r = LeerRespuesta(respuesta, 80, '\r');
    if (resultado) *resultado = r;
    return respuesta;
  }
  double Campo(const std::string& respuesta, const char* etiqueta) {
    size_t at = respuesta.find(etiqueta);
    EXPECT_NE(at, std::string::npos) << respuesta << " " << etiqueta;
    return at == std::string::npos
               ? -1
               : ConvertirNumero(respuesta.c_str() + at + std::strlen(etiqueta));
  }

  testsupport::InstrumentSimulator simulador_;
  testsupport::SimpleProtocol* protocolo_ = nullptr;
};

TEST_F(Simulador, TheInstrumentAnswersThroughTheLine) {
  VirtualInstrument& instrumento = simulador_.Instrument();
  InstrumentReading esperado = instrumento.PrismReading();
  std::string medida = Pedir("MED");
  EXPECT_NEAR(Campo(medida, "HZ="), esperado.hz, 1e-5);
  EXPECT_NEAR(Campo(medida, "V="), esperado.v, 1e-5);
  EXPECT_NEAR(Campo(medida, "SD="), esperado.slopeDistance, 1e-4);

  EXPECT_EQ(Pedir("ORI=250.5"), "OK\r");
  EXPECT_NEAR(instrumento.Pointing().hz, 250.5, kAngulo);
  EXPECT_NEAR(Campo(Pedir("ANG"), "HZ="), 250.5, 1e-5);

  instrumento.SetBattery(2);
  instrumento.SetFace(2);
  EXPECT_EQ(Pedir("BAT"), "BAT=2\r");
  EXPECT_EQ(Pedir("CARA"), "CARA=2\r");

  EXPECT_EQ(Pedir("POS=10,90"), "OK\r");
  EXPECT_NEAR(instrumento.Pointing().hz, 10.0, kAngulo);
  EXPECT_NEAR(instrumento.Pointing().v, 90.0, kAngulo);
  EXPECT_EQ(Pedir("MED"), "E1\r");  // the telescope left the prism
  EXPECT_EQ(Pedir("XYZ"), "?\r");
  protocolo_->Script("XYZ", "guion\r");
  EXPECT_EQ(Pedir("XYZ"), "guion\r");
  EXPECT_NE(simulador_.Received().find("POS=10,90\r"), std::string::npos);
}

TEST_F(Simulador, FaultsOnDemand) {
  int resultado = -1;
  // Silence: the reply never comes and the link times out.
  simulador_.InjectFault(Fault::kSilence);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(Pedir("BAT", &resultado), "");
  EXPECT_EQ(resultado, 0);
  EXPECT_GE(MilisegundosDesde(inicio), 2000);
  EXPECT_EQ(Pedir("BAT"), "BAT=3\r");  // one reply only

  // Garbage: a complete line of junk of the reply's length.
  simulador_.InjectFault(Fault::kGarbage);
  std::string basura = Pedir("BAT", &resultado);
  EXPECT_EQ(resultado, 1);
  EXPECT_EQ(basura.size(), std::string("BAT=3\r").size());
  EXPECT_EQ(basura.find("BAT"), std::string::npos);

  // The family's negative reply, for the next two replies.
  simulador_.InjectFault(Fault::kNak, 2);
  EXPECT_EQ(Pedir("BAT"), "?\r");
  EXPECT_EQ(Pedir("ANG"), "?\r");
  EXPECT_EQ(Pedir("BAT"), "BAT=3\r");

  // Every reply until cleared.
  simulador_.InjectFault(Fault::kNak, -1);
  EXPECT_EQ(Pedir("BAT"), "?\r");
  EXPECT_EQ(Pedir("BAT"), "?\r");
  simulador_.ClearFaults();
  EXPECT_EQ(Pedir("BAT"), "BAT=3\r");

  // A cut line fails the read at once.
  simulador_.InjectFault(Fault::kCutLine);
  inicio = Clock::now();
  EXPECT_EQ(Pedir("BAT", &resultado), "");
  EXPECT_EQ(resultado, 0);
  EXPECT_LT(MilisegundosDesde(inicio), 1000);
  EXPECT_TRUE(simulador_.LineCut());
  EXPECT_EQ(VaciarPuerto(), 0);
}

// The simulated families answer as the instruments do; their replies are taken here as
// they leave the family, before the line.
std::vector<std::string> Responder(testsupport::ProtocolFamily& familia,
                                   VirtualInstrument& instrumento, const std::string& bytes) {
  std::vector<std::string> respuestas;
  familia.Receive(bytes, instrumento, &respuestas);
  return respuestas;
}

// GeoCOM sets no circle while the instrument holds a measured distance
// (TMC_SetOrientation: distances measured before must be cleared with TMC_DoMeasure's
// TMC_CLEAR); it answers TMC_BUSY (1293). A warning asked for comes with the circle set.
TEST(SimuladorGeoCom, TheCircleIsRefusedWhileADistanceIsHeld) {
  VirtualInstrument instrumento;
  instrumento.OrientCircle(100);
  testsupport::GeoComProtocol geocom;
  using Lineas = std::vector<std::string>;
  EXPECT_EQ(Responder(geocom, instrumento, "%R1Q,2008:1,1\r\n"), Lineas{"%R1P,0,0:0\r\n"});
  EXPECT_EQ(Responder(geocom, instrumento, "%R1Q,2113:1\r\n"), Lineas{"%R1P,0,0:1293\r\n"});
  EXPECT_NEAR(instrumento.Pointing().hz, 100, kAngulo);
  EXPECT_EQ(Responder(geocom, instrumento, "%R1Q,2008:3,1\r\n"), Lineas{"%R1P,0,0:0\r\n"});
  EXPECT_EQ(Responder(geocom, instrumento, "%R1Q,2113:1\r\n"), Lineas{"%R1P,0,0:0\r\n"});
  EXPECT_NEAR(instrumento.Pointing().hz, 200 / M_PI, kAngulo);
  geocom.ForceCode(2113, 1284);
  EXPECT_EQ(Responder(geocom, instrumento, "%R1Q,2113:2\r\n"), Lineas{"%R1P,0,0:1284\r\n"});
  EXPECT_NEAR(instrumento.Pointing().hz, 400 / M_PI, kAngulo);
}

// The GTS-9000 takes the station commands as plain lines ended by CR, unframed and
// unanswered, among its framed commands: a data request right after them is answered.
TEST(SimuladorTopcon, StationLinesBeforeAFramedRequestAreTakenUnanswered) {
  VirtualInstrument instrumento;
  testsupport::TopconProtocol topcon(testsupport::TopconProtocol::Model::kGts9000);
  const std::vector<std::string> respuestas =
      Responder(topcon, instrumento, "%\r/De 1.500,,,\rXg\rC067\x03%\r/Da 1.000,2.000,3.000\rXg\r");
  ASSERT_EQ(respuestas.size(), 2u);
  EXPECT_EQ(respuestas[0], testsupport::TopconProtocol::AckLine());
  EXPECT_EQ(respuestas[1].front(), '?') << respuestas[1];
  EXPECT_EQ(topcon.Commands(), std::vector<std::string>{"C"});
  EXPECT_DOUBLE_EQ(topcon.InstrumentHeight(), 1.5);
  EXPECT_EQ(topcon.LastStationFrame(), std::vector<std::string>{"/Da 1.000,2.000,3.000"});
  // Any other plain line is refused.
  EXPECT_EQ(Responder(topcon, instrumento, "Z10\r"),
            std::vector<std::string>{topcon.NegativeReply()});
}

TEST_F(Simulador, RepliesComeAfterTheReplyDelay) {
  simulador_.SetReplyDelay(600);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(Pedir("BAT"), "BAT=3\r");
  long long transcurrido = MilisegundosDesde(inicio);
  EXPECT_GE(transcurrido, 600);
  EXPECT_LT(transcurrido, 1000);
  simulador_.SetReplyDelay(2500);  // beyond the library's 2 s
  EXPECT_EQ(Pedir("BAT"), "");
}

}  // namespace
