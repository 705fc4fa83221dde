/*
 * Loads a driver library at run time, looks up its exports by name and drives them against a
 * simulated instrument on COM7. SetUp starts the simulator before loading the module, and the
 * tests call the driver through the function pointers it stores. One test follows a port from
 * opening through an angle reading to closing, the other the message box shown for a port that
 * cannot be opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drivers/InterfazDriver.h"
#include "platform/base/modules.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/simple_protocol.h"

namespace {

// A driver-shaped module (tests/modules/PruebaDriver.cpp) loaded from the program folder
// the way the program loads a driver library, talking to the simulator through the serial
// link compiled into it.
class ModuloDriver : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::SimpleProtocol>(), 7));
    modulo_ = LoadLibrary("PruebaDriver.dll");
    ASSERT_NE(modulo_, nullptr);
    abreCom_ = reinterpret_cast<FuncionAbreCom>(GetProcAddress(modulo_, "AbreCom"));
    cierraCom_ = reinterpret_cast<FuncionSinArgumentos>(GetProcAddress(modulo_, "CierraCom"));
    lecturaAngular_ =
        reinterpret_cast<FuncionDosPunterosReales>(GetProcAddress(modulo_, "LecturaAngular"));
    ASSERT_TRUE(abreCom_ && cierraCom_ && lecturaAngular_);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, so each pointer is tested. The port is
    // closed before FreeLibrary unmaps the code that closes it.
    if (cierraCom_) cierraCom_();
    if (modulo_) FreeLibrary(modulo_);
    simulador_.Stop();
    DeviceTest::TearDown();
  }

  testsupport::InstrumentSimulator simulador_;
  HMODULE modulo_ = nullptr;
  FuncionAbreCom abreCom_ = nullptr;
  FuncionSinArgumentos cierraCom_ = nullptr;
  FuncionDosPunterosReales lecturaAngular_ = nullptr;
};

TEST_F(ModuloDriver, TheLoadedModuleOpensThePortAndReadsTheInstrument) {
  ASSERT_EQ(abreCom_(u"COM7:", 9600, 8, 0, 0, 0), 1);
  simulador_.Instrument().OrientCircle(321.5);
  double hz = 0, v = 0;
  ASSERT_EQ(lecturaAngular_(&hz, &v), 1);
  EXPECT_NEAR(hz, 321.5, 1e-5);
  EXPECT_NEAR(v, simulador_.Instrument().Pointing().v, 1e-5);
  EXPECT_NE(simulador_.Received().find("ANG\r"), std::string::npos);
  EXPECT_EQ(cierraCom_(), 1);
  // The port is already closed, so a second close reports 0.
  EXPECT_EQ(cierraCom_(), 0);
  EXPECT_EQ(lecturaAngular_(&hz, &v), 0);  // no port
}

TEST_F(ModuloDriver, TheModuleShowsItsOwnOpenFailures) {
  platform::SetSetting("COM9", Root() + "/no-existe");
  EXPECT_EQ(abreCom_(u"COM9:", 9600, 8, 0, 0, 0), 0);
  auto cuadros = TakeBoxes();
  // Exactly one box: the failure is reported once.
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_EQ(cuadros[0].text, "El puerto de comunicaciones especificado no existe");
  EXPECT_EQ(cuadros[0].type, MB_OK);
}

}  // namespace
