// Reading the auxiliary serial channel of the radio link, against a line whose far end
// the test drives itself.
#include "instrument/CanalAuxiliar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/base/system.h"
#include "tests/support/device_fixture.h"
#include "tests/support/instrument_simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

class CanalAuxiliar : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_TRUE(radio_.Start(nullptr, 8));
    ASSERT_EQ(AbrirCanalAuxiliar("COM8:", 9600, 8, 0, 0, 0), 1);
  }
  void TearDown() override {
    CerrarCanalAuxiliar();
    radio_.Stop();
    DeviceTest::TearDown();
  }
  static long long Ms(Clock::time_point desde) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - desde).count();
  }

  testsupport::InstrumentSimulator radio_;
};

TEST_F(CanalAuxiliar, ReadsUpToTheTerminatorAsTheBytesTrickleIn) {
  char texto[17];
  std::memset(texto, '#', sizeof texto);
  radio_.SendInPieces("OK 12\r", 2, 150);
  ASSERT_EQ(LeerCanalAuxiliar(texto, 16, '\r'), 1);
  EXPECT_STREQ(texto, "OK 12\r");
  // Bytes after the terminator stay for the next read.
  radio_.Send("A\rB\r");
  ASSERT_TRUE(radio_.WaitUntilSent(1000));
  ASSERT_EQ(LeerCanalAuxiliar(texto, 16, '\r'), 1);
  EXPECT_STREQ(texto, "A\r");
  ASSERT_EQ(LeerCanalAuxiliar(texto, 16, '\r'), 1);
  EXPECT_STREQ(texto, "B\r");
}

TEST_F(CanalAuxiliar, AFullBufferStopsWithoutWritingPastIt) {
  char texto[6];
  std::memset(texto, '#', sizeof texto);
  radio_.Send("ABCDEFGH\r");
  ASSERT_TRUE(radio_.WaitUntilSent(1000));
  EXPECT_EQ(LeerCanalAuxiliar(texto, 4, '\r'), 0);
  EXPECT_STREQ(texto, "ABCD");
  EXPECT_EQ(texto[5], '#');
  char resto[17];
  ASSERT_EQ(LeerCanalAuxiliar(resto, 16, '\r'), 1);
  EXPECT_STREQ(resto, "EFGH\r");
}

// The wait is measured on the clock the read keeps it by, the tick count: read around the
// call, the two ticks hold the read's own between them, so the test sees at least the
// 10,000 ms that the read counted (another clock, rounded otherwise, may see 9,999).
TEST_F(CanalAuxiliar, GivesUpTenSecondsAfterTheCallWhateverCameBefore) {
  char texto[17];
  radio_.Send("A");
  const DWORD inicio = GetTickCount();
  EXPECT_EQ(LeerCanalAuxiliar(texto, 16, '\r'), 0);
  const DWORD ms = GetTickCount() - inicio;
  EXPECT_GE(ms, 10000u);
  EXPECT_LT(ms, 11000u);
  EXPECT_STREQ(texto, "A");
  // Without a channel nothing is waited for.
  CerrarCanalAuxiliar();
  EXPECT_EQ(LeerCanalAuxiliar(texto, 16, '\r'), 0);
  EXPECT_STREQ(texto, "");
}

// A radio command says whether it went down the line: framed it fits 256 bytes, and a
// line that is gone or a channel that is not open sends nothing.
TEST_F(CanalAuxiliar, ARadioCommandReportsWhetherItWentDownTheLine) {
  const Clock::time_point inicio = Clock::now();
  EXPECT_EQ(EnviarComandoRadio(std::string(254, 'K').c_str()), 0);  // refused before the wait
  EXPECT_LT(Ms(inicio), 1000);
  EXPECT_EQ(EnviarComandoRadio(std::string(253, 'K').c_str()), 1);
  EXPECT_TRUE(radio_.WaitForReceived("\x02" + std::string(253, 'K') + "\x03", 2000));
  radio_.CutLine();
  const Clock::time_point corte = Clock::now();
  while (!radio_.LineCut() && Ms(corte) < 2000) std::this_thread::yield();
  ASSERT_TRUE(radio_.LineCut());
  EXPECT_EQ(EnviarComandoRadio("Kt93"), 0);
  CerrarCanalAuxiliar();
  EXPECT_EQ(EnviarComandoRadio("Kt93"), 0);
}

}  // namespace
