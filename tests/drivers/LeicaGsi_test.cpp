// ZQ_LeicaTC800, ZQ_LeicaTC800Cr and ZQ_LeicaTC303, which speak GSI online commands,
// loaded from the program folder against the simulated instrument.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/messagebox.h"
#include "tests/support/driver_fixture.h"
#include "tests/support/protocol_gsi.h"

namespace {

using testsupport::Fault;
using testsupport::GsiCommandProtocol;
using Clock = std::chrono::steady_clock;

constexpr double kUnidadAngulo = 0.000006;  // gons: angles come in 0.00001 gon
constexpr double kMilimetro = 0.0006;       // metres: distances come in mm
// Line noise where a reply should be, with the reply's CR LF.
constexpr char kBasura[] = "#$%&*+/<=@^_`{|}~?!;Q7xZ\r\n";

struct LibreriaGsi {
  const char* nombre;
  const char* fin;  // the commands' terminator
};
// Test names and messages show the library.
void PrintTo(const LibreriaGsi& libreria, std::ostream* salida) {
  *salida << libreria.nombre;
}

class ComandosGsi : public testsupport::DriverTest {
 protected:
  void Iniciar(const LibreriaGsi& libreria) {
    fin_ = libreria.fin;
    auto protocolo = std::make_unique<GsiCommandProtocol>();
    protocolo_ = protocolo.get();
    ASSERT_TRUE(Start(libreria.nombre, std::move(protocolo)));
    lecturaAngular_ = Entry<FuncionDosPunterosReales>("LecturaAngular");
    lecturaCompleta_ = Entry<FuncionTresPunterosReales>("LecturaCompleta");
    orientaAparato_ = Entry<FuncionReal>("OrientaAparato");
    enviaCoordsBase_ = Entry<FuncionTresReales>("EnviaCoordsBase");
    enviaAlturaAparato_ = Entry<FuncionReal>("EnviaAlturaAparato");
    ASSERT_TRUE(lecturaAngular_ && lecturaCompleta_ && orientaAparato_ && enviaCoordsBase_ &&
                enviaAlturaAparato_);
    ASSERT_EQ(Open(), 1);
    TakeReceived();
  }
  // The commands with the library's terminator, in order.
  std::string Ordenes(const std::vector<std::string>& ordenes) const {
    std::string bytes;
    for (const std::string& orden : ordenes) bytes += orden + fin_;
    return bytes;
  }
  std::vector<std::string> TextosCuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
  static std::vector<UINT> Pitidos() {
    std::vector<UINT> tipos;
    for (const auto& sonido : TakeSounds()) tipos.push_back(sonido.beepType);
    return tipos;
  }

  std::string fin_;
  GsiCommandProtocol* protocolo_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
  FuncionTresPunterosReales lecturaCompleta_ = nullptr;
  FuncionReal orientaAparato_ = nullptr;
  FuncionTresReales enviaCoordsBase_ = nullptr;
  FuncionReal enviaAlturaAparato_ = nullptr;
};

// ---- What the three libraries share, each with its own terminator ----

class TresLibrerias : public ComandosGsi, public ::testing::WithParamInterface<LibreriaGsi> {
 protected:
  void SetUp() override {
    ComandosGsi::SetUp();
    Iniciar(GetParam());
  }
};

TEST_P(TresLibrerias, AnglesComeInOneRequestReadWordByWord) {
  simulator_.Instrument().OrientCircle(123.45678);
  for (bool gsi16 : {false, true}) {
    protocolo_->SetGsi16(gsi16);
    double hz = 0, v = 0;
    ASSERT_EQ(lecturaAngular_(&hz, &v), 1) << gsi16;
    EXPECT_EQ(TakeReceived(), Ordenes({"GET/M/WI21/WI22"}));
    EXPECT_NEAR(hz, 123.45678, kUnidadAngulo);
    EXPECT_NEAR(v, simulator_.Instrument().Pointing().v, kUnidadAngulo);
  }
  // The reference example: 12345678 and 09876543.
  protocolo_->Script("GET/M/WI21/WI22", "21.322+12345678 22.322+09876543 \r\n");
  double hz = 0, v = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_DOUBLE_EQ(hz, 123.45678);
  EXPECT_DOUBLE_EQ(v, 98.76543);
}

TEST_P(TresLibrerias, AnAngleReplyThatIsNoReadingLeavesNoValue) {
  struct Caso {
    const char* nombre;
    const char* respuesta;  // scripted, or null for the fault
    Fault fallo;
  } casos[] = {
      {"error reply", "@W100\r\n", Fault::kNak},
      {"zenith missing", "21.322+12345678 \r\n", Fault::kNak},
      {"words out of place", "22.322+09876543 21.322+12345678 \r\n", Fault::kNak},
      {"degrees", "21.324+12345678 22.324+09876543 \r\n", Fault::kNak},
      {"garbage", kBasura, Fault::kNak},
      {"refused", nullptr, Fault::kNak},
      {"cut line", nullptr, Fault::kCutLine},  // last: the line stays cut
  };
  for (const Caso& c : casos) {
    if (c.respuesta)
      protocolo_->Script("GET/M/WI21/WI22", c.respuesta);
    else
      simulator_.InjectFault(c.fallo);
    double hz = 11, v = 22;
    EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << c.nombre;
    EXPECT_EQ(hz, 11) << c.nombre;
    EXPECT_EQ(v, 22) << c.nombre;
    protocolo_->Unscript("GET/M/WI21/WI22");
  }
  EXPECT_TRUE(TakeBoxes().empty());  // a live-display reading shows no box
}

TEST_P(TresLibrerias, OrientationWritesTheCircleInHundredThousandthsOfAGon) {
  struct Caso {
    double hz;
    const char* orden;
  } casos[] = {
      {123.45678, "PUT/21...2+12345678 "},
      {-0.00001, "PUT/21...2+39999999 "},  // a negative angle gets a circle
      {0, "PUT/21...2+00000000 "},
      {0.29, "PUT/21...2+00029000 "},           // 28999.999999999996: no unit lost
      {399.999999999, "PUT/21...2+00000000 "},  // rounds onto 400: the circle's start
      {450.5, "PUT/21...2+05050000 "},          // no nine-digit field
      {-400, "PUT/21...2+00000000 "},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(orientaAparato_(c.hz), 1) << c.hz;
    EXPECT_EQ(TakeReceived(), Ordenes({c.orden})) << c.hz;
  }
  ASSERT_EQ(orientaAparato_(234.5), 1);
  EXPECT_NEAR(simulator_.Instrument().Pointing().hz, 234.5, 1e-9);
  // The instrument must acknowledge: a refusal or garbage is no orientation.
  protocolo_->Script("PUT/21...2+10000000 ", "@W127\r\n");
  EXPECT_EQ(orientaAparato_(100), 0);
  protocolo_->Script("PUT/21...2+20000000 ", kBasura);
  EXPECT_EQ(orientaAparato_(200), 0);
  TakeReceived();
  EXPECT_EQ(orientaAparato_(std::nan("")), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_P(TresLibrerias, TheStationGoesWordByWordEachAcknowledged) {
  ASSERT_EQ(enviaCoordsBase_(512.3456, 1234.5, -3.5), 1);
  EXPECT_EQ(TakeReceived(),
            Ordenes({"PUT/84...0+00512345 ", "PUT/85...0+01234500 ", "PUT/86...0-00003500 "}));
  testsupport::WorldPoint guardada = simulator_.Instrument().StoredStationCoordinates();
  EXPECT_NEAR(guardada.x, 512.345, 1e-9);
  EXPECT_NEAR(guardada.y, 1234.5, 1e-9);
  EXPECT_NEAR(guardada.z, -3.5, 1e-9);
  // A refused northing stops the transfer before the height.
  protocolo_->Script("PUT/85...0+00000002 ", "@W127\r\n");
  EXPECT_EQ(enviaCoordsBase_(0.001, 0.002, 0.003), 0);
  EXPECT_EQ(TakeReceived(), Ordenes({"PUT/84...0+00000001 ", "PUT/85...0+00000002 "}));
}

TEST_P(TresLibrerias, StationValuesTheFieldCannotHoldAreNotSent) {
  struct Caso {
    double x, y, z;
  } casos[] = {
      {500000.0, 100.0, 10.0},   // a UTM easting: nine digits of mm
      {100.0, 4500000.0, 10.0},  // a UTM northing, beyond 32 bits too
      {100.0, 100.0, -100000.0},
      {100.0, 100.0, std::nan("")},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(enviaCoordsBase_(c.x, c.y, c.z), 0) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(TakeReceived(), "");
  }
  // The largest values the field holds still go.
  EXPECT_EQ(enviaCoordsBase_(99999.999, -99999.999, 0), 1);
  EXPECT_EQ(TakeReceived(),
            Ordenes({"PUT/84...0+99999999 ", "PUT/85...0-99999999 ", "PUT/86...0+00000000 "}));
}

TEST_P(TresLibrerias, InstrumentHeightInWholeMillimetres) {
  ASSERT_EQ(enviaAlturaAparato_(1.55), 1);  // 1549.9999999999998 mm in binary
  EXPECT_EQ(TakeReceived(), Ordenes({"PUT/88...0+00001550 "}));
  int64_t escrita = 0;
  ASSERT_TRUE(protocolo_->WrittenValue(88, &escrita));
  EXPECT_EQ(escrita, 1550);
  protocolo_->Script("PUT/88...0+00001600 ", "@E101\r\n");
  EXPECT_EQ(enviaAlturaAparato_(1.6), 0);
  EXPECT_EQ(enviaAlturaAparato_(123456.0), 0);
  Close();
  TakeReceived();
  EXPECT_EQ(enviaAlturaAparato_(1.5), 0);
  EXPECT_EQ(TakeReceived(), "");
}

TEST_P(TresLibrerias, APortThatVanishesMidReadingFailsItAtOnce) {
  // The line goes while the instrument measures the distance, after the mode was taken.
  simulator_.SetReplyDelay(300);
  std::thread corte([this] {
    if (simulator_.WaitForReceived("GET/M/WI32", 5000)) simulator_.CutLine();
  });
  double hz = 1, v = 2, distancia = 3;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  corte.join();
  EXPECT_LT(MillisecondsSince(inicio), 3000);  // well before the reply time-out
  EXPECT_TRUE(simulator_.LineCut());
  EXPECT_EQ(hz, 1);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(distancia, 3);
  EXPECT_TRUE(TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(GsiComandos, TresLibrerias,
                         ::testing::Values(LibreriaGsi{"ZQ_LeicaTC800", "\r\n"},
                                           LibreriaGsi{"ZQ_LeicaTC800Cr", "\r"},
                                           LibreriaGsi{"ZQ_LeicaTC303", "\r"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- ZQ_LeicaTC800 ----

class LeicaTC800 : public ComandosGsi {
 protected:
  void SetUp() override {
    ComandosGsi::SetUp();
    Iniciar({"ZQ_LeicaTC800", "\r\n"});
    directReflect_ = Entry<FuncionEntero>("DirectReflect");
    punteroLaser_ = Entry<FuncionEntero>("PunteroLaser");
    ASSERT_TRUE(directReflect_ && punteroLaser_);
  }
  FuncionEntero directReflect_ = nullptr;
  FuncionEntero punteroLaser_ = nullptr;
};

TEST_F(LeicaTC800, AFullReadingSendsTheModeAndNeedsItsAcknowledgement) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  double hz = 0, v = 0, distancia = 0;
  Clock::time_point inicio = Clock::now();
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  // Mode, then 500 ms twice and 500 ms after the angles.
  EXPECT_GE(MillisecondsSince(inicio), 2000);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/0", "GET/M/WI32", "GET/M/WI21/WI22"}));
  EXPECT_EQ(protocolo_->MeasuringMode(), 0);  // index 1 at load: infrared, precise
  EXPECT_NEAR(hz, prisma.hz, kUnidadAngulo);
  EXPECT_NEAR(v, prisma.v, kUnidadAngulo);
  EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro);
  EXPECT_EQ(Pitidos(), std::vector<UINT>{MB_ICONEXCLAMATION});

  // A refused mode measures nothing: a distance in another mode would be wrong.
  ASSERT_EQ(directReflect_(2), 1);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/6"}));
  protocolo_->Script("SET/161/6", "@W127\r\n");
  distancia = 3;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/6"}));
  EXPECT_EQ(distancia, 3);
  EXPECT_TRUE(Pitidos().empty());
}

TEST_F(LeicaTC800, TheModeTableAndTheLaserPointer) {
  const char* ordenes[] = {"SET/161/1", "SET/161/0", "SET/161/6", "SET/161/7"};
  for (int indice = 0; indice < 4; ++indice) {
    EXPECT_EQ(directReflect_(indice), 1) << indice;
    EXPECT_EQ(TakeReceived(), Ordenes({ordenes[indice]}));
  }
  // An index outside the table sends nothing and keeps the mode.
  EXPECT_EQ(directReflect_(4), 0);
  EXPECT_EQ(directReflect_(-1), 0);
  EXPECT_EQ(TakeReceived(), "");
  EXPECT_EQ(protocolo_->MeasuringMode(), 7);
  // A mode the instrument does not acknowledge fails.
  protocolo_->Script("SET/161/1", "@W127\r\n");
  EXPECT_EQ(directReflect_(0), 0);

  EXPECT_EQ(punteroLaser_(1), 1);
  ASSERT_TRUE(simulator_.WaitForReceived(Ordenes({"SET/36/1"}), 2000));
  EXPECT_EQ(punteroLaser_(0), 1);
  ASSERT_TRUE(simulator_.WaitForReceived(Ordenes({"SET/36/0"}), 2000));
  Close();
  EXPECT_EQ(punteroLaser_(1), 0);
  EXPECT_EQ(directReflect_(1), 0);
  // Without a display the settings dialog cannot be shown.
  EXPECT_EQ(Entry<FuncionSinArgumentos>("ConfEquipo")(), 0);
}

// ---- ZQ_LeicaTC800Cr ----

class LeicaTC800Cr : public ComandosGsi {
 protected:
  void SetUp() override {
    ComandosGsi::SetUp();
    Iniciar({"ZQ_LeicaTC800Cr", "\r"});
    altaPrecision_ = Entry<FuncionEntero>("AltaPrecision");
    ASSERT_NE(altaPrecision_, nullptr);
  }
  FuncionEntero altaPrecision_ = nullptr;
};

TEST_F(LeicaTC800Cr, AFullReadingBeepsAsksTheModeAndMeasures) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  // The mode is only written: its reply waits for the next full reading.
  EXPECT_EQ(altaPrecision_(3), 1);
  ASSERT_TRUE(simulator_.WaitForReceived("SET/161/7\r", 2000));
  // Its unread acknowledgement comes back before the reading purges the port.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // An index outside the table sends nothing and keeps the mode.
  EXPECT_EQ(altaPrecision_(4), 0);
  double hz = 0, v = 0, distancia = 0;
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/7", "SET/161/7", "GET/M/WI32", "GET/M/WI21/WI22"}));
  EXPECT_NEAR(distancia, prisma.horizontalDistance, kMilimetro);
  EXPECT_NEAR(hz, prisma.hz, kUnidadAngulo);
  EXPECT_EQ(Pitidos(), (std::vector<UINT>{MB_ICONQUESTION, MB_ICONEXCLAMATION}));
}

TEST_F(LeicaTC800Cr, ModeAndLaserPointerAreOnlyWritten) {
  // An instrument that never answers: nothing waits for a reply.
  simulator_.InjectFault(Fault::kSilence, -1);
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(Entry<FuncionEntero>("DirectReflect")(2), 1);
  EXPECT_EQ(Entry<FuncionEntero>("PunteroLaser")(1), 1);
  EXPECT_LT(MillisecondsSince(inicio), 1000);
  EXPECT_TRUE(simulator_.WaitForReceived(Ordenes({"SET/161/6", "SET/36/1"}), 2000));
}

TEST_F(LeicaTC800Cr, AnglesThatFailAfterTheDistanceShowTheirBox) {
  protocolo_->Script("GET/M/WI21/WI22", "@W100\r\n");
  double hz = 1, v = 2, distancia = 3;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  EXPECT_EQ(TextosCuadros(), std::vector<std::string>{"lectura angular"});
  EXPECT_EQ(distancia, 3);
  // The distance itself must be word 32 in metres (a distance in feet has its own box).
  protocolo_->Unscript("GET/M/WI21/WI22");
  for (const char* respuesta : {"31...0+00012345 \r\n", "32...0-00012345 \r\n", "@W139\r\n"}) {
    protocolo_->Script("GET/M/WI32", respuesta);
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << respuesta;
    EXPECT_EQ(distancia, 3);
  }
  EXPECT_TRUE(TakeBoxes().empty());
  // Off the prism the instrument has no distance.
  protocolo_->Unscript("GET/M/WI32");
  simulator_.Instrument().TurnTo(10, 100);
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
}

// An instrument set to degrees or feet: the full reading says which unit came and that
// gons and metres are needed; the angle reading, repeated by the live display, stays
// silent.
TEST_F(LeicaTC800Cr, AReadingInAnotherUnitNamesItInItsBox) {
  const std::string ayuda = ". Configure el equipo en gon y metros.";
  struct Caso {
    const char* distancia;  // the reply to "GET/M/WI32", null for the measured one
    const char* angulos;    // the reply to "GET/M/WI21/WI22", null for the measured one
    std::string texto;
  } casos[] = {
      {nullptr, "21.324+35934040 22.324+10124530 \r\n",
       "El equipo envía las lecturas en grados sexagesimales" + ayuda},
      {nullptr, "*21.323+0000000035956778 22.323+0000000009034722 \r\n",
       "El equipo envía las lecturas en grados decimales" + ayuda},
      {nullptr, "21.325+06399000 22.325+01600000 \r\n",
       "El equipo envía las lecturas en milésimas (6400)" + ayuda},
      {"32...1+00040502 \r\n", nullptr, "El equipo envía las lecturas en pies" + ayuda},
      {"*32...7+0000000000405020 \r\n", nullptr, "El equipo envía las lecturas en pies" + ayuda},
  };
  for (const Caso& c : casos) {
    if (c.distancia) protocolo_->Script("GET/M/WI32", c.distancia);
    if (c.angulos) protocolo_->Script("GET/M/WI21/WI22", c.angulos);
    double hz = 1, v = 2, distancia = 3;
    EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0) << c.texto;
    EXPECT_EQ(distancia, 3) << c.texto;
    EXPECT_EQ(TextosCuadros(), std::vector<std::string>{c.texto});
    if (c.angulos) {
      EXPECT_EQ(lecturaAngular_(&hz, &v), 0) << c.texto;
      EXPECT_TRUE(TakeBoxes().empty()) << c.texto;
    }
    protocolo_->Unscript("GET/M/WI32");
    protocolo_->Unscript("GET/M/WI21/WI22");
  }
  // Set back to gons and metres, it reads.
  double hz = 1, v = 2, distancia = 3;
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LeicaTC800Cr, ASilentInstrumentFailsAfterItsFiveSeconds) {
  simulator_.InjectFault(Fault::kSilence, -1);
  double hz = 1, v = 2, distancia = 3;
  Clock::time_point inicio = Clock::now();
  EXPECT_EQ(lecturaCompleta_(&hz, &v, &distancia), 0);
  long long ms = MillisecondsSince(inicio);
  EXPECT_GE(ms, 5000);
  EXPECT_LT(ms, 6500);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/0"}));  // nothing measured without the mode
  EXPECT_EQ(distancia, 3);
}

// ---- ZQ_LeicaTC303 ----

class LeicaTC303 : public ComandosGsi {
 protected:
  void SetUp() override {
    ComandosGsi::SetUp();
    Iniciar({"ZQ_LeicaTC303", "\r"});
    altaPrecision_ = Entry<FuncionEntero>("AltaPrecision");
    posicionar_ = Entry<FuncionPosicionar>("Posicionar");
    busquedaPrisma_ = Entry<FuncionDosPunterosReales>("BusquedaPrisma");
    ASSERT_TRUE(altaPrecision_ && posicionar_ && busquedaPrisma_);
  }
  FuncionEntero altaPrecision_ = nullptr;
  FuncionPosicionar posicionar_ = nullptr;
  FuncionDosPunterosReales busquedaPrisma_ = nullptr;
};

TEST_F(LeicaTC303, TheFullReadingModeFollowsThePrecisionFlag) {
  double hz = 0, v = 0, distancia = 0;
  EXPECT_EQ(altaPrecision_(1), 0);  // stored; the result is no status
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/0", "GET/M/WI32", "GET/M/WI21/WI22"}));
  EXPECT_EQ(altaPrecision_(0), 0);
  ASSERT_EQ(lecturaCompleta_(&hz, &v, &distancia), 1);
  EXPECT_EQ(TakeReceived(), Ordenes({"SET/161/1", "GET/M/WI32", "GET/M/WI21/WI22"}));
  EXPECT_EQ(Pitidos(), (std::vector<UINT>{MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONQUESTION,
                                          MB_ICONEXCLAMATION}));
  EXPECT_EQ(Entry<FuncionSinArgumentos>("EsRobotizada")(), 1);
  EXPECT_EQ(Entry<FuncionSinArgumentos>("SoportaBusquedaPrisma")(), 1);
}

TEST_F(LeicaTC303, TurnsAfterTheAccessWordAndNeedsBothAcknowledged) {
  ASSERT_EQ(posicionar_(123.4567, 98.7654, 1, 1), 1);
  EXPECT_EQ(TakeReceived(), "GLIMVATE\rPOSIT/A/123.4567/98.7654\r");
  testsupport::InstrumentReading apunta = simulator_.Instrument().Pointing();
  EXPECT_NEAR(apunta.hz, 123.4567, 1e-9);
  EXPECT_NEAR(apunta.v, 98.7654, 1e-9);
  // A refused access word sends no motor command; a refused turn fails.
  protocolo_->Script("GLIMVATE", "@W127\r\n");
  EXPECT_EQ(posicionar_(10, 100, 1, 1), 0);
  EXPECT_EQ(TakeReceived(), "GLIMVATE\r");
  protocolo_->Unscript("GLIMVATE");
  protocolo_->Script("POSIT/A/10.0000/100.0000", "@W100\r\n");
  EXPECT_EQ(posicionar_(10, 100, 1, 1), 0);
  EXPECT_EQ(posicionar_(std::nan(""), 100, 1, 1), 0);
}

TEST_F(LeicaTC303, APrismSearchSucceedsOnlyWhenThePrismWasFound) {
  testsupport::InstrumentReading prisma = simulator_.Instrument().PrismReading();
  // Pointed 3 gons off: a window of 10.7 by 5.2 gons (whole gons sent) holds it.
  simulator_.Instrument().TurnTo(prisma.hz + 3, prisma.v);
  double ventanaHz = 10.7, ventanaV = 5.2;
  ASSERT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 1);
  EXPECT_EQ(TakeReceived(), "GLIMVATE\rPOSIT/S/10/5\r");
  EXPECT_TRUE(simulator_.Instrument().OnPrism());
  EXPECT_EQ(ventanaHz, 10.7);
  EXPECT_EQ(ventanaV, 5.2);
  // 30 gons off: not in a window of 10.
  simulator_.Instrument().TurnTo(prisma.hz + 30, prisma.v);
  ventanaHz = 10;
  EXPECT_EQ(busquedaPrisma_(&ventanaHz, &ventanaV), 0);
  EXPECT_FALSE(simulator_.Instrument().OnPrism());
}

}  // namespace
