// The instrument link end to end through the real driver libraries against the
// instrument simulator on "COM7:": start-up, full and angle readings, setting the
// circle, turning, changing face, and closing at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_geodimeter.h"
#include "tests/support/protocol_nikon.h"

namespace {

using pruebas::EquipoTest;
using testsupport::InstrumentReading;
using Cuadros = std::vector<std::string>;

constexpr double kAnguloNikon = 0.000006;   // gons: the Nikon protocol's 0.00001 gon
constexpr double kAnguloTrimble = 0.00006;  // gons: four decimals
constexpr double kDistancia = 0.0006;       // metres

class EquipoReal : public EquipoTest {
 protected:
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    EquipoTest::TearDown();
  }
  // The simulator on COM7 and the configuration of the instrument behind it.
  void Arrancar(const char* libreria, std::unique_ptr<testsupport::ProtocolFamily> protocolo) {
    ASSERT_TRUE(simulador_.Start(std::move(protocolo), 7));
    Configurar([&](RegConfiguracion& c) {
      EnElSimulador(c, libreria);
      c.conPrisma = 1;
      c.constantePrisma = -0.030;
      c.giroHorizontal = c.giroVertical = 1;
      c.servoasistida = 1;
    });
    ASSERT_EQ(ArrancarEquipo(), 1);
    ASSERT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);
  }

  testsupport::InstrumentSimulator simulador_;
};

TEST_F(EquipoReal, NikonMeasuresOrientsAndCannotTurn) {
  Arrancar("ZQ_Nikon.dll", std::make_unique<testsupport::NikonProtocol>());
  // The Nikon driver cannot turn the instrument: the start-up stores it so.
  EXPECT_EQ(Leida().servoasistida, 0);
  EXPECT_EQ(g_Configuracion->servoasistida, 0);

  const InstrumentReading prisma = simulador_.Instrument().PrismReading();
  simulador_.ClearReceived();
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 1), 1);
  EXPECT_NEAR(hz, prisma.hz, kAnguloNikon);
  EXPECT_NEAR(v, prisma.v, kAnguloNikon);
  EXPECT_NEAR(d, prisma.horizontalDistance - 0.030, kDistancia);
  EXPECT_NE(simulador_.Received().find("$MSR"), std::string::npos);  // fine mode asked for

  ASSERT_EQ(OrientarEquipo(123.4567), 1);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 123.4567, 1e-9);
  ASSERT_EQ(LeerAngulosEquipo(&hz, &v), 1);
  EXPECT_NEAR(hz, 123.4567, kAnguloNikon);

  // Turning: nothing to do without the servo; with it the driver lacks the entry.
  EXPECT_EQ(PosicionarEquipo(10, 100, 1, 1, 1), 1);
  RegConfiguracion servo = g_Configuracion.Copia();
  servo.servoasistida = 1;
  g_Configuracion.Fijar(servo);
  EXPECT_EQ(PosicionarEquipo(10, 100, 1, 1, 1), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 76)});
  CambiarCaraEquipo();
  EXPECT_EQ(Textos(), Cuadros{Mensaje(10, 57)});

  ASSERT_EQ(EnviarCoordenadasBase(RegPunto3D{1000.0, 2000.0, 100.0}), 1);
  EXPECT_NEAR(simulador_.Instrument().StoredStationCoordinates().x, 1000.0, 1e-9);

  // Off the prism no distance comes back: a failed reading, reported.
  simulador_.Instrument().TurnTo(10, 100);
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 71)});

  CerrarEquipo();
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  // The port is free again.
  HSERIALPORT puerto = OpenSerialPort("COM7:");
  EXPECT_NE(puerto, nullptr);
  CloseSerialPort(puerto);
}

TEST_F(EquipoReal, Trimble5600TurnsChangesFaceAndReportsItsCodes) {
  auto protocolo = std::make_unique<testsupport::GeodimeterProtocol>();
  testsupport::GeodimeterProtocol* geodimeter = protocolo.get();
  // Without the shipped settings file the driver writes its own at the opening.
  std::filesystem::remove(programa_ + "/ZQ_Trimble5600.txt");
  Arrancar("ZQ_Trimble5600.dll", std::move(protocolo));
  EXPECT_EQ(Leida().servoasistida, 1);
  // Its settings file, beside the library in the program folder.
  EXPECT_TRUE(std::filesystem::exists(programa_ + "/ZQ_Trimble5600.txt"));

  const InstrumentReading prisma = simulador_.Instrument().PrismReading();
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
  EXPECT_NEAR(hz, prisma.hz, kAnguloTrimble);
  EXPECT_NEAR(d, prisma.horizontalDistance - 0.030, kDistancia);

  ASSERT_EQ(PosicionarEquipo(150.0, 95.5, 1, 1, 1), 1);
  InstrumentReading apunta = simulador_.Instrument().Pointing();
  EXPECT_NEAR(apunta.hz, 150.0, 1e-9);
  EXPECT_NEAR(apunta.v, 95.5, 1e-9);

  // The other face: 350.0 and 304.5, the horizontal direction within the circle.
  ASSERT_EQ(OrientarEquipo(250.0), 1);
  CambiarCaraEquipo();
  apunta = simulador_.Instrument().Pointing();
  EXPECT_NEAR(apunta.hz, 50.0, kAnguloTrimble);
  EXPECT_NEAR(apunta.v, 304.5, kAnguloTrimble);
  EXPECT_EQ(geodimeter->WrittenLabel(27), "50.000");

  // A refused turn comes with the instrument's code.
  geodimeter->Script("WG,27=10.000", "7\r\n>");
  EXPECT_EQ(PosicionarEquipo(10.0, 100.0, 1, 1, 1), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 76) + " (7)"});
}

}  // namespace
