// ZQ_Zeiss and ZQ_Trimble3300, which speak the same Zeiss record protocol, loaded from
// the program folder against the simulated instrument.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/settings.h"
#include "tests/support/build_paths.h"
#include "tests/support/driver_fixture.h"
#include "tests/support/protocol_zeiss.h"

namespace {

using testsupport::Fault;
using testsupport::ZeissFormat;
using testsupport::ZeissProtocol;
using Clock = std::chrono::steady_clock;

constexpr double kCuatroDecimales = 0.00006;  // gons: the records' angles have four
constexpr double kMilimetro = 0.0006;         // metres: their distances have three decimals

const std::string kRegistrosIniciales[] = {
    "!KSVR  |                 ZEN \r\n",
    "!KSMW  |          0.0005 gon \r\n",
    "!KSMS  |           0.001 m   \r\n",
};

class Zeiss : public testsupport::DriverTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto protocolo = std::make_unique<ZeissProtocol>();
    protocolo_ = protocolo.get();
    ASSERT_TRUE(Start(GetParam(), std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    orientaAparato_ = Entry<FuncionReal>("OrientaAparato");
    enviaCoordsBase_ = Entry<FuncionTresReales>("EnviaCoordsBase");
    enviaAlturaAparato_ = Entry<FuncionReal>("EnviaAlturaAparato");
    enviar_ = Entry<FuncionTexto>("Enviar");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && orientaAparato_ && enviaCoordsBase_ &&
                enviaAlturaAparato_ && enviar_);
  }
  void Abrir() {
    ASSERT_EQ(Open(), 1);
    ASSERT_TRUE(simulator_.WaitForReceived(kRegistrosIniciales[2], 2000));
    TakeReceived();
  }

  ZeissProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionReal orientaAparato_ = nullptr;
  FuncionTresReales enviaCoordsBase_ = nullptr;
  FuncionReal enviaAlturaAparato_ = nullptr;
  FuncionTexto enviar_ = nullptr;
};

TEST_P(Zeiss, OpeningSetsTheUnitsUpWithThreeRecords300msApart) {
  // When each record has arrived, watched from beside the line.
  std::vector<long long> llegadas;
  std::atomic<bool> vigilar{true};
  Clock::time_point inicio = Clock::now();
  std::thread vigia([&] {
    size_t visto = 0;
    while (vigilar.load() && llegadas.size() < 3) {
      size_t largo = simulator_.Received().size();
      while (largo >= (visto + 1) * 31 && llegadas.size() < 3) {
        llegadas.push_back(MillisecondsSince(inicio));
        ++visto;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  EXPECT_EQ(Open(), 1);
  long long duracion = MillisecondsSince(inicio);
  vigilar = false;
  vigia.join();
  EXPECT_GE(duracion, 900);
  EXPECT_EQ(TakeReceived(),
            kRegistrosIniciales[0] + kRegistrosIniciales[1] + kRegistrosIniciales[2]);
  ASSERT_EQ(llegadas.size(), 3u);
  EXPECT_GE(llegadas[1] - llegadas[0], 250);
  EXPECT_GE(llegadas[2] - llegadas[1], 250);
  EXPECT_EQ(protocolo_->SetupRecords().size(), 3u);

  // A port that cannot be opened gets no records.
  Close();
  platform::SetSetting("COM9", Root() + "/no-existe");
  auto abreCom = Entry<FuncionAbreCom>("AbreCom");
  EXPECT_EQ(abreCom(u"COM9:", 9600, 8, 0, 0, 0), 0);
  ASSERT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_P(Zeiss, AngularReadingTakesTheColumnsOfEachRecordFormatWithoutABox) {
  Abrir();
  simulator_.Instrument().OrientCircle(256.789);
  testsupport::InstrumentReading apunta = simulator_.Instrument().Pointing();
  for (ZeissFormat formato :
       {ZeissFormat::kR4, ZeissFormat::kR5, ZeissFormat::kM5, ZeissFormat::kOther}) {
    protocolo_->SetFormat(formato);
    double hz = 0, v = 0;
    ASSERT_EQ(lecturaAngular_(&hz, &v), 1) << static_cast<int>(formato);
    EXPECT_EQ(TakeReceived(), "FMW\r\n");
    EXPECT_NEAR(hz, 256.789, kCuatroDecimales);
    EXPECT_NEAR(v, apunta.v, kCuatroDecimales);
  }
  // A reading per poll of the live display: never a message box.
  EXPECT_TRUE(TakeBoxes().empty());
}

// Records written from the published layouts of the four formats (the fixture's script
// names its source), values that fill their fields among them: every field is read whole,
// its first digit included.
TEST_P(Zeiss, ReadingsTakeEveryFieldOfThePublishedLayoutsWhole) {
  Abrir();
  std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/drivers/registros_zeiss.txt");
  ASSERT_TRUE(fichero) << "registros_zeiss.txt";
  std::string linea;
  int casos = 0;
  while (std::getline(fichero, linea)) {
    std::vector<std::string> campos;
    std::stringstream partes(linea);
    for (std::string campo; std::getline(partes, campo, '\t');) campos.push_back(campo);
    ASSERT_EQ(campos.size(), 6u) << linea;
    SCOPED_TRACE(campos[0] + " " + campos[1]);
    ++casos;
    protocolo_->Script("FMW", campos[4] + "\r");
    protocolo_->Script("FMR", campos[5] + "\r");
    double hz = 0, v = 0, distancia = 0;
    ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
    EXPECT_EQ(hz, std::strtod(campos[1].c_str(), nullptr));
    EXPECT_EQ(v, std::strtod(campos[2].c_str(), nullptr));
    hz = v = 0;
    ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
    EXPECT_EQ(hz, std::strtod(campos[1].c_str(), nullptr));
    EXPECT_EQ(v, std::strtod(campos[2].c_str(), nullptr));
    EXPECT_EQ(distancia, std::strtod(campos[3].c_str(), nullptr));
  }
  EXPECT_EQ(casos, 8);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_P(Zeiss, AngularReadingRejectsZeroErrorCutAndGarbledRecords) {
  Abrir();
  struct Caso {
    const char* nombre;
    std::string registro;
  } casos[] = {
      {"zero zenith", ZeissProtocol::Record(ZeissFormat::kR4, 123.4, 0, -1) + "\r"},
      {"error record", "E105\r"},
      {"cut short", ZeissProtocol::Record(ZeissFormat::kR5, 123.4, 98.7, -1).substr(0, 60) + "\r"},
      {"letters in the field",
       "For M5" + std::string(69, ' ') + "     12x.45678" + std::string(9, ' ') +
           "98.76543000000\r"},
  };
  for (const Caso& c : casos) {
    protocolo_->Script("FMW", c.registro);
    double hz = 5, v = 5;
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << c.nombre;
    EXPECT_EQ(v, 0) << c.nombre;
    double distancia = 5;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << c.nombre;
    EXPECT_EQ(distancia, 0) << c.nombre;
  }
  protocolo_->Script("FMW", ZeissProtocol::Record(ZeissFormat::kR4, 1, 100, -1) + "\r");
  simulator_.InjectFault(Fault::kGarbage);
  double hz = 0, v = 0;
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_P(Zeiss, FullReadingTakesTheAnglesAndTheDistanceOfEachFormat) {
  Abrir();
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  for (ZeissFormat formato :
       {ZeissFormat::kR4, ZeissFormat::kR5, ZeissFormat::kM5, ZeissFormat::kOther}) {
    protocolo_->SetFormat(formato);
    double hz = 0, v = 0, distancia = 0;
    ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1) << static_cast<int>(formato);
    EXPECT_EQ(TakeReceived(), "FMW\r\nFMR\r\n");
    EXPECT_NEAR(hz, prisma.hz, kCuatroDecimales);
    EXPECT_NEAR(v, prisma.v, kCuatroDecimales);
    EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_P(Zeiss, FullReadingFailsWithoutItsAnglesOrItsDistance) {
  Abrir();
  double hz = 0, v = 0, distancia = 0;
  // The angle record is refused: no measurement is asked for.
  protocolo_->Script("FMW", "E105\r");
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(TakeReceived(), "FMW\r\n");
  protocolo_->Script("FMW", ZeissProtocol::Record(ZeissFormat::kR4, 10, 100, -1) + "\r");
  // Off the prism the measurement is an error record.
  simulator_.Instrument().TurnTo(10, 100);
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(TakeReceived(), "FMW\r\nFMR\r\n");
  // A distance of 0 is no measurement.
  protocolo_->Script("FMR", ZeissProtocol::Record(ZeissFormat::kR4, 10, 100, 0) + "\r");
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  // Both records as they must be.
  protocolo_->Script("FMR", ZeissProtocol::Record(ZeissFormat::kR4, 10, 100, 12.345) + "\r");
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(hz, 10);
  EXPECT_EQ(v, 100);
  EXPECT_EQ(distancia, 12.345);
}

TEST_P(Zeiss, OrientationWritesItsRecordAndNeedsTheAnswer) {
  Abrir();
  ASSERT_EQ(orientaAparato_(12.5), 1);
  EXPECT_EQ(TakeReceived(), "!KHz   |        12.50000 gon \r\n");
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 12.5, 1e-9);
  ASSERT_EQ(orientaAparato_(-50), 1);
  EXPECT_EQ(TakeReceived(), "!KHz   |       350.00000 gon \r\n");
  protocolo_->Script("!KHz   |       100.00000 gon ", "E107\r");
  EXPECT_EQ(orientaAparato_(100), 0);
  simulator_.InjectFault(Fault::kCutLine);
  EXPECT_EQ(orientaAparato_(200), 0);
}

TEST_P(Zeiss, AnInstrumentThatNeverAnswersFailsAfterTenSeconds) {
  Abrir();
  simulator_.InjectFault(Fault::kSilence, -1);
  double hz = 0, v = 0;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 10000);
  EXPECT_LT(ms, 11500);
}

TEST_P(Zeiss, RawCommandsStationAndHeight) {
  Abrir();
  EXPECT_EQ(enviar_("ABC"), 1);
  ASSERT_TRUE(simulator_.WaitForReceived("ABC\r\n", 2000));
  EXPECT_EQ(TakeReceived(), "ABC\r\n");
  // Too long for a command: nothing is cut and nothing goes.
  EXPECT_EQ(enviar_(std::string(257, 'A').c_str()), 0);
  // The instrument takes neither the station nor its height.
  EXPECT_EQ(enviaCoordsBase_(1, 2, 3), 0);
  EXPECT_EQ(enviaAlturaAparato_(1.5), 0);
  Close();
  EXPECT_EQ(enviar_("ABC"), 0);
  double hz = 0, v = 0, distancia = 0;
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(orientaAparato_(1), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(TakeReceived(), "");
}

INSTANTIATE_TEST_SUITE_P(DosLibrerias, Zeiss, ::testing::Values("ZQ_Zeiss", "ZQ_Trimble3300"));

}  // namespace
