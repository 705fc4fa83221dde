// ZQ_Nikon loaded from the program folder against the simulated instrument.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/driver_fixture.h"
#include "tests/support/protocol_nikon.h"

namespace {

using testsupport::Fault;
using testsupport::NikonProtocol;
using Clock = std::chrono::steady_clock;
using Ordenes = std::vector<std::string>;

// Each tolerance is half the instrument's unit plus a little slack: a value rounded to 0.00001 gon
// can be off by 0.000005, one rounded to 0.1 mm by 0.00005.
constexpr double kUnidadAngulo = 0.000006;    // gons: angles come in 0.00001 gon
constexpr double kUnidadDistancia = 0.00006;  // metres: distances come in 0.1 mm

// Opens the port once per test, with the exports already looked up. The simulated instrument
// answers by itself unless a test scripts the reply to a command. TakeReceived hands over the
// bytes that arrived since it was last called, so a test empties it before the step whose commands
// it wants to compare.
class Nikon : public testsupport::DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto protocolo = std::make_unique<NikonProtocol>();
    // The move into Start empties the unique_ptr, so the raw pointer is taken first. It is used
    // for scripting and is not owned here.
    protocolo_ = protocolo.get();
    ASSERT_TRUE(Start("ZQ_Nikon", std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    orientaAparato_ = Entry<FuncionReal>("OrientaAparato");
    enviaCoordsBase_ = Entry<FuncionTresReales>("EnviaCoordsBase");
    enviaAlturaAparato_ = Entry<FuncionReal>("EnviaAlturaAparato");
    altaPrecision_ = Entry<FuncionEntero>("AltaPrecision");
    conexionBluetooth_ = Entry<FuncionEntero>("ConexionBluetooth");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && orientaAparato_ && enviaCoordsBase_ &&
                enviaAlturaAparato_ && altaPrecision_ && conexionBluetooth_);
    ASSERT_EQ(Open(), 1);
    // Drops anything sent while opening, so that a test sees just its own commands.
    TakeReceived();
  }
  // The frames of the commands, in order.
  static std::string Tramas(const Ordenes& ordenes) {
    std::string bytes;
    // Joined into one string, the frames let a single comparison check the commands, their order
    // and that nothing extra was sent.
    for (const std::string& orden : ordenes) bytes += NikonProtocol::Frame(orden);
    return bytes;
  }

  NikonProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionReal orientaAparato_ = nullptr;
  FuncionTresReales enviaCoordsBase_ = nullptr;
  FuncionReal enviaAlturaAparato_ = nullptr;
  FuncionEntero altaPrecision_ = nullptr;
  FuncionEntero conexionBluetooth_ = nullptr;
};

TEST_F(Nikon, AngularReadingAsksBothAnglesInFramedCommands) {
  simulator_.Instrument().OrientCircle(123.45678);
  double hz = 0, v = 0;
  // The sum 434 is made of CT (151), \x02 (2), ?HAN (278) and \x03 (3), without the leading \x01.
  // 434 modulo 64 is 50, and 50 + 32 = 82 is 'R'. The literal is split after \x01 because the C
  // would otherwise be read as one more hex digit.
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  // The check character of "?HAN" is 'R': byte sum 434, modulo 64, plus 32.
  EXPECT_EQ(TakeReceived(), std::string("\x01"
                                        "CT\x02?HAN\x03R\x04\x0B\x08") +
                                NikonProtocol::Frame("?VAN"));
  EXPECT_NEAR(hz, 123.45678, kUnidadAngulo);
  EXPECT_NEAR(v, simulator_.Instrument().Pointing().v, kUnidadAngulo);
}

TEST_F(Nikon, AngularReadingFailsWithoutItsTagsOrAnswers) {
  struct Caso {
    const char* nombre;
    const char* orden;
    std::string respuesta;
  } casos[] = {
      {"no tag", "?VAN", "\x06\rXX:100\r"},
      {"tag without number", "?HAN", "\x06\rHA:\r"},
      {"tag at the line end", "?HAN", "\x06\rHA\r"},
      {"empty data line", "?HAN", "\x06\r\r"},
      {"refused", "?VAN", "\x15\r"},
  };
  for (const Caso& c : casos) {
    protocolo_->Script(c.orden, c.respuesta);
    // Values no reading would give by chance. In the ?VAN cases the horizontal angle has already
    // been answered properly, yet hz must still hold 11: neither output is written until both
    // angles are good.
    double hz = 11, v = 22;
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << c.nombre;
    EXPECT_EQ(hz, 11) << c.nombre;
    EXPECT_EQ(v, 22) << c.nombre;
    // Gives the command its normal answer back, so the next case fails through its own reply.
    protocolo_->Unscript(c.orden);
  }
  simulator_.InjectFault(Fault::kGarbage, 2);
  double hz = 0, v = 0;
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
}

TEST_F(Nikon, AnInstrumentThatNeverAnswersFailsAfterFiveSeconds) {
  simulator_.InjectFault(Fault::kSilence, -1);
  double hz = 0, v = 0;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 5000);
  // The bound leaves room for one five-second wait but not two: after an unanswered ?HAN the
  // driver does not go on to wait for ?VAN.
  EXPECT_LT(ms, 6500);
  Close();
  TakeReceived();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_F(Nikon, FullReadingTracksOrMeasuresPreciselyAsAsked) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  double hz = 0, v = 0, distancia = 0;
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(TakeReceived(), Tramas({"$DNX", "$TRK"}));
  EXPECT_NEAR(hz, prisma.hz, kUnidadAngulo);
  EXPECT_NEAR(v, prisma.v, kUnidadAngulo);
  EXPECT_NEAR(distancia, prisma.horizontalDistance, kUnidadDistancia);
  // Sends nothing itself, as the next comparison shows. It changes the measuring command of later
  // readings, $MSR instead of $TRK, until it is called with 0.
  EXPECT_EQ(altaPrecision_(1), 1);
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(TakeReceived(), Tramas({"$DNX", "$MSR"}));
  EXPECT_EQ(altaPrecision_(0), 1);
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(TakeReceived(), Tramas({"$DNX", "$TRK"}));
}

TEST_F(Nikon, FullReadingNeedsDistanceAndBothAngles) {
  double hz = 1, v = 2, distancia = 3;
  // The three scripted replies lack the distance, then the horizontal angle, then all data. The
  // outputs are shared by the calls, so one check at the end covers them.
  protocolo_->Script("$TRK", "\x06\rHA:100 VA:200\r");
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  protocolo_->Script("$TRK", "\x06\rSD:123456 VA:200\r");
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  protocolo_->Script("$TRK", "\x06\r\r");
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(distancia, 3);
  // Off the prism the instrument refuses the measurement.
  protocolo_->Unscript("$TRK");
  TakeReceived();
  simulator_.Instrument().TurnTo(10, 100);
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(TakeReceived(), Tramas({"$DNX", "$TRK"}));
  // A refused $DNX ends the reading before any measuring command is sent.
  protocolo_->Script("$DNX", "\x15\r");
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(TakeReceived(), Tramas({"$DNX"}));
  // Exact values: 0.1 mm and 0.00001 gon.
  protocolo_->Script("$DNX", "\x06\r");
  // 1234567 tenths of a millimetre are 123.4567 m, and 10000000 / 100000 is 100 gon. At a vertical
  // angle of 100 gon the sight is level, so slope and horizontal distance are equal.
  protocolo_->Script("$TRK", "\x06\rSD:1234567 HA:10000000 VA:10000000\r");
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_DOUBLE_EQ(hz, 100);
  EXPECT_DOUBLE_EQ(v, 100);
  EXPECT_DOUBLE_EQ(distancia, 123.4567);
}

TEST_F(Nikon, OrientationSendsTheWholeTenThousandthsOfAGon) {
  // The circle is set in 0.0001 gon, ten times coarser than it is read, and a fraction of a unit
  // is cut: 0.00009 is 0.9 units and goes out as 0, 399.99999 is 3999999.9 and stays below the
  // full circle at 4000000.
  struct Caso {
    double hz;
    const char* orden;
  } casos[] = {
      {123.4567, "!HAN1234567"},
      {12.3456, "!HAN0123456"},  // 123455.99999999999 in binary: no unit lost
      {0.00009, "!HAN0000000"},
      {399.99999, "!HAN3999999"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(orientaAparato_(c.hz), 1) << c.orden;
    EXPECT_EQ(TakeReceived(), NikonProtocol::Frame(c.orden));
  }
  ASSERT_EQ(orientaAparato_(123.4567), 1);
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 123.4567, 1e-9);
  // A value the seven-digit field cannot hold is not sent.
  TakeReceived();
  // 1000 gon would be 10000000, eight digits.
  EXPECT_EQ(orientaAparato_(1000), 0);
  EXPECT_EQ(TakeReceived(), "");
  protocolo_->Script("!HAN0010000", "\x15\r");
  EXPECT_EQ(orientaAparato_(1), 0);
  simulator_.InjectFault(Fault::kCutLine);
  EXPECT_EQ(orientaAparato_(2), 0);
}

TEST_F(Nikon, StationCoordinatesReplaceTheirFieldsOfTheStationRecord) {
  protocolo_->SetStationRecord({15500, 777, 1, 2, 3});
  // !BSE carries all five fields, so the record is read first and 15500 and 777 are sent back as
  // they were. 12345.6789 m becomes 123456789 tenths of a millimetre.
  ASSERT_EQ(enviaCoordsBase_(12345.6789, 54321.1234, 100.5), 1);
  EXPECT_EQ(TakeReceived(),
            Tramas({"?BSE", "!BSE000015500 000000777 123456789 543211234 001005000"}));
  EXPECT_EQ(protocolo_->GetStationRecord(),
            (NikonProtocol::StationRecord{15500, 777, 123456789, 543211234, 1005000}));
  testsupport::WorldPoint guardada = simulator_.Instrument().StoredStationCoordinates();
  EXPECT_NEAR(guardada.x, 12345.6789, 1e-9);
  EXPECT_NEAR(guardada.y, 54321.1234, 1e-9);
  EXPECT_NEAR(guardada.z, 100.5, 1e-9);
  // Negative values keep their sign within the nine characters.
  ASSERT_EQ(enviaCoordsBase_(-1234.5, 0, -0.25), 1);
  EXPECT_EQ(protocolo_->Commands().back(), "!BSE000015500 000000777 -12345000 000000000 -00002500");
}

TEST_F(Nikon, StationCoordinatesTheRecordCannotHoldAreRefused) {
  NikonProtocol::StationRecord antes = {15500, 777, 1, 2, 3};
  protocolo_->SetStationRecord(antes);
  struct Caso {
    double x, y, z;
  } casos[] = {
      {500000.0, 100.0, 10.0},   // a UTM easting: 5 000 000 000 tenths of a millimetre
      {100.0, 4500000.0, 10.0},  // a UTM northing, beyond a 32-bit int as well
      {100.0, 100.0, -10000.0},  // -100 000 000 needs ten characters
      {100.0, 100.0, 1e300},     // beyond 64 bits
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(enviaCoordsBase_(c.x, c.y, c.z), 0) << c.x << " " << c.y << " " << c.z;
    // The record is asked for even when a value does not fit, but no !BSE follows, not even with
    // the coordinates that would fit.
    EXPECT_EQ(TakeReceived(), Tramas({"?BSE"}));
    EXPECT_EQ(protocolo_->GetStationRecord(), antes);
  }
  // The largest values the field holds still go.
  EXPECT_EQ(enviaCoordsBase_(99999.9999, -9999.9999, 0), 1);
  EXPECT_EQ(protocolo_->Commands().back(), "!BSE000015500 000000777 999999999 -99999999 000000000");
}

TEST_F(Nikon, AStationRecordThatCannotBeReadStopsTheTransfer) {
  const char* respuestas[] = {
      "\x06\rBSE HI:000015500 TH:000000000 EE:000000001 NN:000000002\r",  // four fields
      "\x06\rBSE HI:000015500 TH:0000x0000 EE:000000001 NN:000000002 ZZ:3\r",
      "\x06\rBSE HI:1234567890 TH:0 EE:1 NN:2 ZZ:3\r",  // more than the field holds
      "\x15\r",
  };
  // The bad character in the second reply is in TH, which neither call changes. Both still refuse,
  // since that field would have to be written back.
  for (const char* respuesta : respuestas) {
    protocolo_->Script("?BSE", respuesta);
    EXPECT_EQ(enviaCoordsBase_(1, 2, 3), 0) << respuesta;
    EXPECT_EQ(enviaAlturaAparato_(1.5), 0) << respuesta;
    EXPECT_EQ(TakeReceived(), Tramas({"?BSE", "?BSE"})) << respuesta;
  }
}

TEST_F(Nikon, InstrumentHeightReplacesTheFirstFieldOnly) {
  protocolo_->SetStationRecord({1, 777, 123456789, 543211234, 1005000});
  // 1.55 m is 15500 tenths of a millimetre, which replaces the 1 in the first field.
  ASSERT_EQ(enviaAlturaAparato_(1.55), 1);
  EXPECT_EQ(TakeReceived(),
            Tramas({"?BSE", "!BSE000015500 000000777 123456789 543211234 001005000"}));
  // A script answers one exact command, so the key is the whole record with 1.23 m as 12300.
  protocolo_->Script("!BSE000012300 000000777 123456789 543211234 001005000", "\x15\r");
  EXPECT_EQ(enviaAlturaAparato_(1.23), 0);
}

TEST_F(Nikon, ABluetoothPortIsOnlyOpened) {
  termios linea{};
  // SetUp left the port open, and the line settings are applied on opening. This first opening
  // leaves a known 1200 baud on the line.
  Close();
  ASSERT_EQ(Entry<FuncionAbreCom>("AbreCom")(u"COM7:", 1200, 8, 0, 0, 0), 1);
  tcgetattr(simulator_.SlaveDescriptor(), &linea);
  EXPECT_EQ(cfgetospeed(&linea), static_cast<speed_t>(B1200));
  Close();
  // Has to come before AbreCom, which then leaves the line settings alone: the 4800 asked for next
  // must not replace 1200.
  EXPECT_EQ(conexionBluetooth_(1), 1);
  ASSERT_EQ(Entry<FuncionAbreCom>("AbreCom")(u"COM7:", 4800, 8, 0, 0, 0), 1);
  tcgetattr(simulator_.SlaveDescriptor(), &linea);
  EXPECT_EQ(cfgetospeed(&linea), static_cast<speed_t>(B1200));  // the line as it was
  double hz = 0, v = 0;
  EXPECT_EQ(lecturaAngular_(&hz, &v), 1);
}

}  // namespace
