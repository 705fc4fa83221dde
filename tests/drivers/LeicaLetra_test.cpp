// ZQ_LeicaTC1100 and ZQ_LeicaT1000, which ask with one-letter requests and read GSI
// words, loaded from the program folder against the simulated instrument.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/driver_fixture.h"
#include "tests/support/protocol_gsi.h"

namespace {

using testsupport::Fault;
using testsupport::GsiLetterProtocol;
using Clock = std::chrono::steady_clock;

constexpr double kUnidadAngulo = 0.000006;  // gons: angles come in 0.00001 gon
constexpr double kMilimetro = 0.0006;       // metres: distances come in mm

struct LibreriaLetra {
  const char* nombre;
  bool palabraPunto;  // the full reading starts with the point number word
};
// Test names and messages show the library.
void PrintTo(const LibreriaLetra& libreria, std::ostream* salida) {
  *salida << libreria.nombre;
}

class UnaLetra : public testsupport::DriverTest,
                 public ::testing::WithParamInterface<LibreriaLetra> {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto protocolo = std::make_unique<GsiLetterProtocol>();
    protocolo_ = protocolo.get();
    protocolo_->SetPointWord(GetParam().palabraPunto);
    ASSERT_TRUE(Start(GetParam().nombre, std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    enviar_ = Entry<FuncionTexto>("Enviar");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && enviar_);
    ASSERT_EQ(Open(), 1);
    TakeReceived();
  }
  // The full-reading block of this library's layout, with CR LF.
  std::string Lectura(const std::string& distancia) const {
    return std::string(GetParam().palabraPunto ? "110001+00000007 " : "") +
           "21.322+10000000 22.322+09000000 " + distancia + "\r\n";
  }

  GsiLetterProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionTexto enviar_ = nullptr;
};

TEST_P(UnaLetra, AnglesAskedWithP) {
  simulator_.Instrument().OrientCircle(321.98765);
  double hz = 0, v = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_EQ(TakeReceived(), "p\r\n");
  EXPECT_NEAR(hz, 321.98765, kUnidadAngulo);
  EXPECT_NEAR(v, simulator_.Instrument().Pointing().v, kUnidadAngulo);
}

TEST_P(UnaLetra, AFailedAngleReadingCancelsAndLeavesTheMarker) {
  const char* respuestas[] = {
      "21.322+12345678 \r\n",                  // one word only
      "21.324+12345678 22.324+09876543 \r\n",  // degrees
      "@W127\r\n",
      "#$%&*+/<=@^_`{|}~?!;Q7xZ\r\n",  // line noise
  };
  for (const char* respuesta : respuestas) {
    protocolo_->Script("p", respuesta);
    double hz = 5, v = 5;
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << respuesta;
    EXPECT_EQ(hz, -1.0) << respuesta;
    EXPECT_EQ(v, -1.0) << respuesta;
    ASSERT_TRUE(simulator_.WaitForReceived("p\r\nc\r\n", 2000)) << respuesta;
    TakeReceived();
  }
  // A closed port cannot even cancel.
  Close();
  double hz = 5, v = 5;
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);
  EXPECT_EQ(hz, -1.0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_P(UnaLetra, AFullReadingTakesSlopeOrHorizontalDistanceByItsWord) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  for (int palabra : {31, 32}) {
    protocolo_->SetDistanceWord(palabra);
    double hz = 0, v = 0, distancia = 0;
    ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1) << palabra;
    EXPECT_EQ(TakeReceived(), "u\r\n");
    EXPECT_NEAR(hz, prisma.hz, kUnidadAngulo);
    EXPECT_NEAR(v, prisma.v, kUnidadAngulo);
    EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro) << palabra;
  }
  // 90 gons: the slope distance times sin(90 gons); word 32 unchanged.
  protocolo_->Script("u", Lectura("31...0+00012345 "));
  double hz = 0, v = 0, distancia = 0;
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_NEAR(distancia, 12.345 * std::sin(90 * M_PI / 200), 1e-12);
  EXPECT_DOUBLE_EQ(hz, 100);
  EXPECT_DOUBLE_EQ(v, 90);
  protocolo_->Script("u", Lectura("32...0+00012345 "));
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_DOUBLE_EQ(distancia, 12.345);
}

TEST_P(UnaLetra, AFullReadingWithoutItsWordsInPlaceIsNone) {
  const std::string respuestas[] = {
      Lectura(""),                  // no distance word
      Lectura("33...0+00012345 "),  // not a distance
      Lectura("31...1+00012345 "),  // feet
      // the other library's layout
      GetParam().palabraPunto
          ? "21.322+10000000 22.322+09000000 31...0+00012345 \r\n"
          : "110001+00000007 21.322+10000000 22.322+09000000 31...0+00012345 \r\n",
      "@W139\r\n",
  };
  for (const std::string& respuesta : respuestas) {
    protocolo_->Script("u", respuesta);
    double hz = 0, v = 0, distancia = 0;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << respuesta;
    EXPECT_EQ(hz, 1.0);
    EXPECT_EQ(v, 2.0);
    EXPECT_EQ(distancia, 3.0) << respuesta;
  }
  // Off the prism the instrument has no distance.
  protocolo_->Unscript("u");
  simulator_.Instrument().TurnTo(10, 100);
  double hz = 0, v = 0, distancia = 0;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  // A line cut instead of the reply fails at once.
  simulator_.Instrument().AimAtPrism();
  simulator_.InjectFault(Fault::kCutLine);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_LT(MillisecondsSince(inicio), 2000);
  EXPECT_EQ(distancia, 3.0);
}

// A full reading in feet or in degrees names the unit in its box; a negative distance or
// circle reading is refused without one, the units being right.
TEST_P(UnaLetra, AFullReadingInAnotherUnitNamesItAndANegativeOneIsNone) {
  const std::string palabraPunto = GetParam().palabraPunto ? "110001+00000007 " : "";
  struct Caso {
    std::string respuesta;
    const char* unidad;  // null: no box
  } casos[] = {
      {Lectura("31...1+00040502 "), "pies"},
      {Lectura("32...7+00405020 "), "pies"},
      {palabraPunto + "21.324+09000000 22.324+08100000 31...0+00012345 \r\n",
       "grados sexagesimales"},
      {palabraPunto + "21.325+01600000 22.325+01440000 31...0+00012345 \r\n", "milésimas (6400)"},
      {Lectura("31...0-00012345 "), nullptr},
      {palabraPunto + "21.322-10000000 22.322+09000000 31...0+00012345 \r\n", nullptr},
  };
  for (const Caso& c : casos) {
    protocolo_->Script("u", c.respuesta);
    double hz = 0, v = 0, distancia = 0;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << c.respuesta;
    EXPECT_EQ(distancia, 3.0) << c.respuesta;
    std::vector<std::string> esperados;
    if (c.unidad)
      esperados.push_back(std::string("El equipo envía las lecturas en ") + c.unidad +
                          ". Configure el equipo en gon y metros.");
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    EXPECT_EQ(textos, esperados) << c.respuesta;
  }
}

TEST_P(UnaLetra, RawCommandsAreBoundedAndReportWhatWasSent) {
  EXPECT_EQ(enviar_("LOC"), 1);
  ASSERT_TRUE(simulator_.WaitForReceived("LOC\r\n", 2000));
  std::string larga(256, 'A');
  EXPECT_EQ(enviar_(larga.c_str()), 1);
  ASSERT_TRUE(simulator_.WaitForReceived(larga + "\r\n", 2000));
  TakeReceived();
  larga += 'A';
  EXPECT_EQ(enviar_(larga.c_str()), 0);  // never cut: nothing goes
  Close();
  EXPECT_EQ(enviar_("LOC"), 0);
  EXPECT_EQ(TakeReceived(), "");
}

INSTANTIATE_TEST_SUITE_P(DosLibrerias, UnaLetra,
                         ::testing::Values(LibreriaLetra{"ZQ_LeicaTC1100", true},
                                           LibreriaLetra{"ZQ_LeicaT1000", false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The reply time-out, once for the family: 15 s, then the cancel request.
class UnaLetraSilencio : public testsupport::DriverTest {};

TEST_F(UnaLetraSilencio, ASilentInstrumentIsCancelledAfterFifteenSeconds) {
  ASSERT_TRUE(Start("ZQ_LeicaT1000", std::make_unique<GsiLetterProtocol>()));
  ASSERT_EQ(Open(), 1);
  simulator_.InjectFault(Fault::kSilence, -1);
  auto lecturaCompleta = Entry<FuncionTresPunterosReales>("LecturaCompleta");
  double hz = 0, v = 0, distancia = 0;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta(&hz, &v, &distancia), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 15000);
  EXPECT_LT(ms, 16500);
  EXPECT_TRUE(simulator_.WaitForReceived("u\r\nc\r\n", 2000));
  EXPECT_EQ(distancia, 3.0);
}

}  // namespace
