// ZQ_LeicaTPS1200, which speaks GeoCOM, loaded from the program folder against the
// simulated instrument.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/driver_fixture.h"
#include "tests/support/protocol_geocom.h"

namespace {

using testsupport::Fault;
using testsupport::GeoComProtocol;
using Clock = std::chrono::steady_clock;
using Peticiones = std::vector<std::string>;

constexpr double kUnidadAngulo = 1e-9;  // gons: the simulator sends 15 digits of radians
constexpr double kMilimetro = 0.0006;

class LeicaTPS1200 : public testsupport::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto protocolo = std::make_unique<GeoComProtocol>();
    protocolo_ = protocolo.get();
    ASSERT_TRUE(Start("ZQ_LeicaTPS1200", std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    orientaAparato_ = Entry<FuncionReal>("OrientaAparato");
    punteroLaser_ = Entry<FuncionEntero>("PunteroLaser");
    directReflect_ = Entry<FuncionEntero>("DirectReflect");
    busquedaPrisma_ = Entry<FuncionDosPunterosReales>("BusquedaPrisma");
    busquedaAutomatica_ = Entry<FuncionDosEnteros>("BusquedaAutomatica");
    posicionar_ = Entry<FuncionPosicionar>("Posicionar");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && orientaAparato_ && punteroLaser_ &&
                directReflect_ && busquedaPrisma_ && busquedaAutomatica_ && posicionar_);
    ASSERT_EQ(Open(), 1);
    TakeReceived();
  }
  // The requests as written on the line.
  static std::string Linea(const Peticiones& peticiones) {
    std::string bytes;
    for (const std::string& p : peticiones) bytes += "%R1Q," + p + "\r\n";
    return bytes;
  }

  GeoComProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionReal orientaAparato_ = nullptr;
  FuncionEntero punteroLaser_ = nullptr;
  FuncionEntero directReflect_ = nullptr;
  FuncionDosPunterosReales busquedaPrisma_ = nullptr;
  FuncionDosEnteros busquedaAutomatica_ = nullptr;
  FuncionPosicionar posicionar_ = nullptr;
};

TEST_F(LeicaTPS1200, AnglesTravelInRadians) {
  simulator_.Instrument().OrientCircle(321.5);
  double hz = 0, v = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_EQ(TakeReceived(), Linea({"2107:0"}));
  EXPECT_NEAR(hz, 321.5, kUnidadAngulo);
  EXPECT_NEAR(v, simulator_.Instrument().Pointing().v, kUnidadAngulo);
  // 1.5707963 rad, the reference example, is 100 gons to its seven decimals.
  protocolo_->Script("2107:0", "%R1P,0,0:0,1.5707963,1.5707963\r\n");
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_NEAR(hz, 100, 1e-5);
  EXPECT_NEAR(v, 100, 1e-5);
  // A warning that keeps the angles valid.
  protocolo_->Script("2107:0", "%R1P,0,0:1284,1.5707963,1.5707963\r\n");
  EXPECT_EQ(lecturaAngular_(&hz, &v), 1);
}

// The codes that promise valid angles without a distance are warnings for an angle
// reading, and a circle reading past a whole turn is brought into it. The references are
// the radians times 200/pi, less a circle.
TEST_F(LeicaTPS1200, AngleOnlyWarningsReadAndACircleReadingPastATurnIsReduced) {
  struct Caso {
    const char* respuesta;
    double hz, v;
  } casos[] = {
      {"%R1P,0,0:1285,6.500000000,1.5707963\r\n", 13.802852038927881, 99.99999829418391},
      {"%R1P,0,0:1288,6.300000000,0.250000000\r\n", 1.07045659157626, 15.915494309189533},
      {"%R1P,0,0:1289,0.250000000,1.5707963\r\n", 15.915494309189533, 99.99999829418391},
  };
  for (const Caso& c : casos) {
    protocolo_->Script("2107:0", c.respuesta);
    double hz = -1, v = -1;
    ASSERT_EQ(lecturaAngular_(&hz, &v), 1) << c.respuesta;
    EXPECT_NEAR(hz, c.hz, kUnidadAngulo) << c.respuesta;
    EXPECT_NEAR(v, c.v, kUnidadAngulo) << c.respuesta;
  }
  protocolo_->Unscript("2107:0");
  // The simulated instrument's own reply with an angle-only code.
  simulator_.Instrument().OrientCircle(250.125);
  protocolo_->ForceCode(2107, 1288);
  double hz = 0, v = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_NEAR(hz, 250.125, kUnidadAngulo);
  // A full reading needs its distance: an angle-only code still fails it, and a circle
  // past a turn comes back inside it with the distance.
  protocolo_->Script("2108:3000,0", "%R1P,0,0:1285,6.500000000,1.5707963,0\r\n");
  double distancia = 7;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(distancia, 7);
  protocolo_->Script("2108:3000,0", "%R1P,0,0:0,6.500000000,1.5707963,25.5\r\n");
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_NEAR(hz, 13.802852038927881, kUnidadAngulo);
  EXPECT_NEAR(distancia, 25.5, kMilimetro);
  // A negative slope distance is no reading.
  protocolo_->Script("2108:3000,0", "%R1P,0,0:0,0.25,1.5707963,-25.5\r\n");
  distancia = 7;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(distancia, 7);
}

TEST_F(LeicaTPS1200, AnAngleReplyThatIsNoReadingLeavesNoValue) {
  const char* respuestas[] = {
      "%R1P,0,0:1290,1.5,1.5\r\n",     // angle error, values not valid
      "%R1P,0,0:1291,1.5,1.5\r\n",     // no distance for a wrong ppm: not listed for angles
      "%R1P,0,0:0,-0.25,1.5\r\n",      // a negative circle reading
      "%R1P,3077,0:0,1.5,1.5\r\n",     // the request did not get through
      "%R1P,0,0:0,1.5\r\n",            // too few values
      "%R1P,0,0:0,1.5,abc\r\n",        // a value that is no number
      "@W127\r\n",                     // not a GeoCOM reply
      "#$%&*+/<=@^_`{|}~?!;Q7xZ\r\n",  // line noise
  };
  for (const char* respuesta : respuestas) {
    protocolo_->Script("2107:0", respuesta);
    double hz = 11, v = 22;
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << respuesta;
    EXPECT_EQ(hz, 11) << respuesta;
    EXPECT_EQ(v, 22) << respuesta;
  }
  // A cut line fails at once, long before the 20 s time-out.
  protocolo_->Unscript("2107:0");
  simulator_.InjectFault(Fault::kCutLine);
  double hz = 11, v = 22;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_LT(MillisecondsSince(inicio), 2000);
  EXPECT_EQ(hz, 11);
}

TEST_F(LeicaTPS1200, AFullReadingStartsTheDistanceAndFetchesItWhenReady) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  protocolo_->SetPollsBeforeDistance(1);
  double hz = 0, v = 0, distancia = 0;
  Clock::time_point inicio = Clock::now();
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  long long ms = MillisecondsSince(inicio);
  // 2 s after the start, then 2 s after the fetch that was not ready.
  EXPECT_GE(ms, 4000);
  EXPECT_LT(ms, 5500);
  EXPECT_EQ(TakeReceived(), Linea({"2008:1,1", "2108:3000,0", "2108:3000,0"}));
  EXPECT_NEAR(hz, prisma.hz, kUnidadAngulo);
  EXPECT_NEAR(v, prisma.v, kUnidadAngulo);
  EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro);
  // Angles and slope distance from the reply: the horizontal distance is slope x sin v.
  protocolo_->SetPollsBeforeDistance(0);
  protocolo_->Script("2108:3000,0", "%R1P,0,0:1283,0.785398163397448,1.413716694115407,100\r\n");
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_NEAR(hz, 50, 1e-9);
  EXPECT_NEAR(v, 90, 1e-9);
  EXPECT_NEAR(distancia, 100 * std::sin(90 * M_PI / 200), 1e-9);
}

TEST_F(LeicaTPS1200, AFetchWithoutADistanceFailsWithoutPollingOn) {
  struct Caso {
    const char* nombre;
    const char* respuesta;  // scripted fetch reply; null: the telescope is off the prism
  } casos[] = {
      {"off the prism", nullptr},  // 1285: angles only
      {"wrong EDM settings", "%R1P,0,0:1291,0.5,1.5,0\r\n"},
      {"error reply", "@W127\r\n"},
  };
  for (const Caso& c : casos) {
    if (c.respuesta)
      protocolo_->Script("2108:3000,0", c.respuesta);
    else
      simulator_.Instrument().TurnTo(10, 100);
    double hz = 1, v = 2, distancia = 3;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << c.nombre;
    EXPECT_EQ(TakeReceived(), Linea({"2008:1,1", "2108:3000,0"})) << c.nombre;
    EXPECT_EQ(distancia, 3) << c.nombre;
    EXPECT_EQ(hz, 1) << c.nombre;
    simulator_.Instrument().AimAtPrism();
  }
  // A refused start fetches nothing.
  protocolo_->ForceCode(2008, 1293);
  double hz = 1, v = 2, distancia = 3;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_LT(MillisecondsSince(inicio), 1000);
  EXPECT_EQ(TakeReceived(), Linea({"2008:1,1"}));
}

TEST_F(LeicaTPS1200, ADistanceNeverReadyIsGivenUpAfterSixFetches) {
  protocolo_->SetPollsBeforeDistance(100);
  double hz = 1, v = 2, distancia = 3;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 12000);  // 2 s after the start and after each of the first five fetches
  EXPECT_LT(ms, 13500);
  EXPECT_EQ(TakeReceived(), Linea({"2008:1,1", "2108:3000,0", "2108:3000,0", "2108:3000,0",
                                   "2108:3000,0", "2108:3000,0", "2108:3000,0"}));
  EXPECT_EQ(distancia, 3);
}

TEST_F(LeicaTPS1200, APortThatVanishesWhileTheDistanceIsFetchedFailsAtOnce) {
  protocolo_->SetPollsBeforeDistance(3);
  simulator_.SetReplyDelay(300);
  std::thread corte([this] {
    if (simulator_.WaitForReceived("2108:3000,0", 8000)) simulator_.CutLine();
  });
  double hz = 1, v = 2, distancia = 3;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  corte.join();
  EXPECT_LT(MillisecondsSince(inicio), 4000);  // 2 s after the start, then no more waiting
  EXPECT_TRUE(simulator_.LineCut());
  EXPECT_EQ(distancia, 3);
  EXPECT_EQ(hz, 1);
}

TEST_F(LeicaTPS1200, ASilentInstrumentFailsAfterOneTimeOutNotSix) {
  simulator_.InjectFault(Fault::kSilence, -1);
  double hz = 1, v = 2;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 20000);
  EXPECT_LT(ms, 21500);
  EXPECT_EQ(hz, 1);
}

TEST_F(LeicaTPS1200, OrientationSendsRadiansOfAnAngleInTheCircle) {
  struct Caso {
    double hz;
    const char* peticion;
  } casos[] = {
      {-100, "2113:4.712388980"}, {100, "2113:1.570796327"},
      {450, "2113:0.785398163"},  // not past 2 pi
      {0, "2113:0.000000000"},    {399.9999999999, "2113:6.283185307"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(orientaAparato_(c.hz), 1) << c.hz;
    EXPECT_EQ(TakeReceived(), Linea({"2008:3,1", c.peticion})) << c.hz;
  }
  ASSERT_EQ(orientaAparato_(250), 1);
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 250, 1e-6);
  protocolo_->ForceCode(2113, 1293);  // busy: the circle was not set
  EXPECT_EQ(orientaAparato_(10), 0);
}

// In a set-up the backsight is measured with its distance, then the circle is set while
// the telescope still points there. GeoCOM sets no circle while a measured distance is
// held (TMC_SetOrientation: previously measured distances must be cleared first): the
// distance is cleared with TMC_DoMeasure's TMC_CLEAR before the circle is sent.
TEST_F(LeicaTPS1200, TheCircleIsSetAfterAFullReadingOnceItsDistanceIsCleared) {
  double hz = 0, v = 0, distancia = 0;
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  TakeReceived();
  EXPECT_EQ(orientaAparato_(250), 1);
  EXPECT_EQ(TakeReceived(), Linea({"2008:3,1", "2113:3.926990817"}));
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 250, 1e-6);
  // A clearing the instrument refuses leaves the circle as it was, unsent.
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  TakeReceived();
  protocolo_->ForceCode(2008, 1293);
  EXPECT_EQ(orientaAparato_(10), 0);
  EXPECT_EQ(TakeReceived(), Linea({"2008:3,1"}));
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 250, 1e-6);
}

// The warnings GeoCOM lists for TMC_SetOrientation say the circle was set, with a remark
// on its corrections: the orientation succeeded. Its error codes fail it.
TEST_F(LeicaTPS1200, TheCircleSettingsWarningsAreSuccessAndItsErrorsAreNot) {
  struct Caso {
    int codigo;
    int resultado;
  } casos[] = {
      {1283, 1},  // TMC_NO_FULL_CORRECTION
      {1284, 1},  // TMC_ACCURACY_GUARANTEE
      {1285, 1},  // TMC_ANGLE_OK
      {1288, 1},  // TMC_ANGLE_NO_FULL_CORRECTION
      {1289, 1},  // TMC_ANGLE_NO_ACC_GUARANTY
      {1290, 0},  // TMC_ANGLE_ERROR
      {1291, 0},  // TMC_DIST_PPM
      {1292, 0},  // TMC_DIST_ERROR
      {1293, 0},  // TMC_BUSY
      {8, 0},     // ABORT
  };
  double circulo = 10;
  for (const Caso& c : casos) {
    protocolo_->ForceCode(2113, c.codigo);
    EXPECT_EQ(orientaAparato_(circulo), c.resultado) << c.codigo;
    circulo += 10;
  }
}

TEST_F(LeicaTPS1200, LaserPointerAndTargetTypeNeedTheirReplies) {
  EXPECT_EQ(punteroLaser_(1), 1);
  EXPECT_EQ(protocolo_->Laser(), 1);
  EXPECT_EQ(punteroLaser_(0), 1);
  EXPECT_EQ(TakeReceived(), Linea({"1004:1", "1004:0"}));
  protocolo_->ForceCode(1004, 778);  // no laser pointer in this instrument
  EXPECT_EQ(punteroLaser_(1), 0);

  EXPECT_EQ(directReflect_(2), 1);
  EXPECT_EQ(protocolo_->TargetType(), 1);
  EXPECT_EQ(directReflect_(0), 1);
  EXPECT_EQ(protocolo_->TargetType(), 0);
  TakeReceived();
  protocolo_->ForceCode(17021, 2);  // invalid parameter
  EXPECT_EQ(directReflect_(1), 0);
  EXPECT_EQ(TakeReceived(), Linea({"17021:1"}));

  Close();
  EXPECT_EQ(punteroLaser_(1), 0);
  EXPECT_EQ(directReflect_(1), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_F(LeicaTPS1200, APrismSearchFailsWhenNothingWasFoundAndAlwaysEndsRecognition) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  simulator_.Instrument().TurnTo(prisma.hz + 3, prisma.v + 1);
  double ventanaHz = 10, ventanaV = 5;
  ASSERT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 1);
  EXPECT_EQ(TakeReceived(), Linea({"18005:1", "9029:0.157079633,0.078539816,0", "18005:0"}));
  EXPECT_TRUE(simulator_.Instrument().OnPrism());
  EXPECT_EQ(protocolo_->Recognition(), 0);
  EXPECT_EQ(ventanaHz, 10);
  EXPECT_EQ(ventanaV, 5);
  // Nothing in the window: a failure, and recognition is still switched off.
  simulator_.Instrument().TurnTo(prisma.hz + 30, prisma.v);
  EXPECT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 0);
  EXPECT_EQ(TakeReceived(), Linea({"18005:1", "9029:0.157079633,0.078539816,0", "18005:0"}));
  EXPECT_EQ(protocolo_->Recognition(), 0);
  EXPECT_FALSE(simulator_.Instrument().OnPrism());
  // Recognition that cannot be switched on searches nothing.
  protocolo_->ForceCode(18005, 5);
  EXPECT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 0);
  EXPECT_EQ(TakeReceived(), Linea({"18005:1"}));
}

TEST_F(LeicaTPS1200, TurnsAndEndsOnThePrismOnlyWithFinePointingAndAPrismTarget) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  EXPECT_EQ(busquedaAutomatica_(1, 20), 1);
  // Turned close to the prism, fine pointing puts the telescope on it.
  ASSERT_EQ(posicionar_(prisma.hz + 0.3, prisma.v, 1, 1), 1);
  EXPECT_TRUE(simulator_.Instrument().OnPrism());
  TakeReceived();
  // Far from it, fine pointing finds nothing: the turn is no pointing on the prism.
  EXPECT_EQ(posicionar_(100, 50, 1, 1), 0);
  EXPECT_EQ(TakeReceived(), Linea({"17022:", "9027:1.570796327,0.785398163,0,0,0", "9037:0,0,0"}));
  EXPECT_FALSE(simulator_.Instrument().OnPrism());

  // A target without a prism: no fine pointing (the reference example's type 1).
  protocolo_->SetTargetType(1);
  TakeReceived();
  ASSERT_EQ(posicionar_(250, 100, 1, 1), 1);
  EXPECT_EQ(TakeReceived(), Linea({"17022:", "9027:3.926990817,1.570796327,0,0,0"}));
  // Fine pointing off.
  protocolo_->SetTargetType(0);
  EXPECT_EQ(busquedaAutomatica_(0, 0), 1);
  ASSERT_EQ(posicionar_(250, 100, 1, 1), 1);
  EXPECT_EQ(TakeReceived(), Linea({"17022:", "9027:3.926990817,1.570796327,0,0,0"}));
  // A refused turn, or an unreadable target type, fails.
  protocolo_->ForceCode(9027, 8707);
  EXPECT_EQ(posicionar_(250, 100, 1, 1), 0);
  protocolo_->Script("17022:", "%R1P,0,0:0\r\n");
  EXPECT_EQ(posicionar_(250, 100, 1, 1), 0);
  EXPECT_EQ(Entry<FuncionSinArgumentos>("EsRobotizada")(), 1);
  EXPECT_EQ(Entry<FuncionSinArgumentos>("SoportaBusquedaPrisma")(), 1);
  EXPECT_EQ(Entry<FuncionSinArgumentos>("SoportaBusquedaAutomatica")(), 1);
  EXPECT_EQ(Entry<FuncionEntero>("AltaPrecision")(1), 1);
}

}  // namespace
