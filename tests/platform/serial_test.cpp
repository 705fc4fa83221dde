#include "platform/base/serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/base/errors.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"
#include "tests/support/instrument_simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A port on the simulator's line (raw mode: the test talks on the line itself).
class SerialPorts : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_TRUE(simulator_.Start(nullptr, 7));
  }
  void TearDown() override {
    if (port_) CloseSerialPort(port_);
    simulator_.Stop();
    DeviceTest::TearDown();
  }
  HSERIALPORT Open() {
    port_ = OpenSerialPort("COM7:");
    return port_;
  }
  void SetTimeouts(DWORD interval, DWORD multiplier, DWORD constant) {
    COMMTIMEOUTS t;
    t.ReadIntervalTimeout = interval;
    t.ReadTotalTimeoutMultiplier = multiplier;
    t.ReadTotalTimeoutConstant = constant;
    ASSERT_TRUE(SetCommTimeouts(port_, &t));
  }
  // Sends bytes and waits until they are on the line.
  void SendNow(const std::string& bytes) {
    simulator_.Send(bytes);
    ASSERT_TRUE(simulator_.WaitUntilSent(2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // through the line discipline
  }
  std::string Read(DWORD size, BOOL* ok = nullptr) {
    std::string buffer(size, '\0');
    DWORD count = 0;
    BOOL result = ReadSerialPort(port_, buffer.data(), size, &count);
    if (ok) *ok = result;
    buffer.resize(count);
    return buffer;
  }
  termios LineSettings() {
    termios t{};
    tcgetattr(simulator_.SlaveDescriptor(), &t);
    return t;
  }

  testsupport::InstrumentSimulator simulator_;
  HSERIALPORT port_ = nullptr;
};

TEST_F(SerialPorts, PortNamesMapThroughTheSettingsOrToTheDefaultDevice) {
  platform::SetSetting("COM3", "/dev/ttyUSB0");
  struct Case {
    const char* name;
    std::string device;
  } cases[] = {
      {"COM1:", "/dev/ttyS0"},
      {"com2", "/dev/ttyS1"},
      {"COM3:", "/dev/ttyUSB0"},
      {"COM7:", simulator_.SlavePath()},
      {"COM12:", "/dev/ttyS11"},
      {"COM255:", "/dev/ttyS254"},
      {"COM0:", ""},  // no default device: only a mapping makes it exist
      {"COM256:", ""},
      {"COM:", ""},
      {"COM1::", ""},
      {"LPT1:", ""},
      {"/dev/ttyS0", ""},
      {"COM-1:", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SerialPortDevice(c.name), c.device) << c.name;
  EXPECT_EQ(platform::SerialPortDevice(nullptr), "");
  platform::SetSetting("COM0", "/dev/rfcomm0");
  EXPECT_EQ(platform::SerialPortDevice("COM0:"), "/dev/rfcomm0");
}

TEST_F(SerialPorts, BytesPassUnchangedBothWaysWithoutEcho) {
  ASSERT_NE(Open(), nullptr);
  // Every byte value, the line ends and the control characters among them.
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  DWORD written = 0;
  ASSERT_TRUE(WriteSerialPort(port_, all.data(), static_cast<DWORD>(all.size()), &written));
  EXPECT_EQ(written, all.size());
  ASSERT_TRUE(simulator_.WaitForReceived(all, 2000));
  EXPECT_EQ(simulator_.Received(), all);

  simulator_.ClearReceived();
  SendNow("a\rb\nc\r\n\x03\x11\x13");
  EXPECT_EQ(Read(64), "a\rb\nc\r\n\x03\x11\x13");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(simulator_.Received(), "") << "the port echoed what it received";
}

TEST_F(SerialPorts, AMissingDeviceIsNotFound) {
  std::string file = Root() + "/not-a-port";
  std::ofstream(file) << "x";
  struct Case {
    const char* name;
    std::string mapping;
  } cases[] = {
      {"COM9:", Root() + "/no-such-device"},
      {"COM9:", file},  // a plain file is no serial port
      {"COM9:", Root()},
      {"COM0:", ""},
      {"LPT1:", ""},
  };
  for (const Case& c : cases) {
    platform::SetSetting("COM9", c.mapping);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(OpenSerialPort(c.name), nullptr) << c.mapping;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << c.mapping;
  }
}

TEST_F(SerialPorts, APortInUseIsRefusedUntilItIsClosed) {
  ASSERT_NE(Open(), nullptr);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(OpenSerialPort("COM7:"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(CloseSerialPort(port_));
  port_ = nullptr;
  ASSERT_NE(Open(), nullptr);
}

TEST_F(SerialPorts, APortLockedByAnotherProgramIsInUse) {
  int other = ::open(simulator_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ::close(other);
  EXPECT_NE(Open(), nullptr);
}

TEST_F(SerialPorts, LineSettingsReachTheLineDiscipline) {
  ASSERT_NE(Open(), nullptr);
  DCB dcb;
  ASSERT_TRUE(GetCommState(port_, &dcb));
  dcb.BaudRate = 4800;
  dcb.ByteSize = 7;
  dcb.Parity = EVENPARITY;
  dcb.fParity = 1;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fOutX = 1;
  dcb.fInX = 1;
  dcb.fOutxCtsFlow = 0;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  ASSERT_TRUE(SetCommState(port_, &dcb));
  // A pseudo-terminal always keeps 8 data bits without parity (the kernel resets them),
  // so the character size and the parity generation cannot be seen on this line.
  termios t = LineSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B4800));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_iflag & INPCK);
  EXPECT_TRUE(t.c_iflag & IXON);
  EXPECT_TRUE(t.c_iflag & IXOFF);
  EXPECT_FALSE(t.c_cflag & CRTSCTS);

  dcb.BaudRate = 19200;
  dcb.ByteSize = 8;
  dcb.Parity = ODDPARITY;
  dcb.fParity = 0;
  dcb.StopBits = ONESTOPBIT;
  dcb.fOutX = dcb.fInX = 0;
  dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = 1;
  dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  ASSERT_TRUE(SetCommState(port_, &dcb));
  t = LineSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
  EXPECT_TRUE(t.c_cflag & PARODD);
  EXPECT_FALSE(t.c_iflag & INPCK);
  EXPECT_FALSE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & CRTSCTS);
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));

  DCB back;
  ASSERT_TRUE(GetCommState(port_, &back));
  EXPECT_EQ(back.BaudRate, 19200u);
  EXPECT_EQ(back.StopBits, ONESTOPBIT);
  EXPECT_EQ(back.fOutxCtsFlow, 1u);
  EXPECT_EQ(back.fOutxDsrFlow, 1u);
  EXPECT_EQ(back.fDtrControl, DTR_CONTROL_HANDSHAKE);
  EXPECT_EQ(back.fRtsControl, RTS_CONTROL_HANDSHAKE);
}

TEST_F(SerialPorts, SettingsTheLineCannotTakeAreRefusedWholly) {
  ASSERT_NE(Open(), nullptr);
  DCB good;
  ASSERT_TRUE(GetCommState(port_, &good));
  good.BaudRate = 9600;
  good.ByteSize = 8;
  good.Parity = NOPARITY;
  good.StopBits = ONESTOPBIT;
  ASSERT_TRUE(SetCommState(port_, &good));
  termios before = LineSettings();

  struct Case {
    const char* what;
    void (*change)(DCB*);
  } cases[] = {
      {"one and a half stop bits", [](DCB* d) { d->StopBits = ONE5STOPBITS; }},
      {"mark parity", [](DCB* d) { d->Parity = MARKPARITY; }},
      {"space parity", [](DCB* d) { d->Parity = SPACEPARITY; }},
      {"unknown parity", [](DCB* d) { d->Parity = 9; }},
      {"unknown stop bits", [](DCB* d) { d->StopBits = 3; }},
      {"RTS toggling", [](DCB* d) { d->fRtsControl = RTS_CONTROL_TOGGLE; }},
      {"a rate outside the list", [](DCB* d) { d->BaudRate = 12345; }},
      {"nine data bits", [](DCB* d) { d->ByteSize = 9; }},
      {"four data bits", [](DCB* d) { d->ByteSize = 4; }},
  };
  for (const Case& c : cases) {
    DCB dcb = good;
    dcb.BaudRate = 2400;  // would change the line if anything were applied
    c.change(&dcb);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(SetCommState(port_, &dcb)) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
    termios after = LineSettings();
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before)) << c.what;
    EXPECT_EQ(after.c_cflag, before.c_cflag) << c.what;
  }
}

TEST_F(SerialPorts, AFreshPortReadsReturnAtOnce) {
  ASSERT_NE(Open(), nullptr);
  COMMTIMEOUTS t;
  ASSERT_TRUE(GetCommTimeouts(port_, &t));
  EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 0u);
  Clock::time_point start = Clock::now();
  BOOL ok = FALSE;
  EXPECT_EQ(Read(10, &ok), "");
  EXPECT_TRUE(ok);
  EXPECT_LT(MillisecondsSince(start), 50);
  SendNow("abc");
  EXPECT_EQ(Read(10), "abc");
}

TEST_F(SerialPorts, WaitingForTheFirstByteEndsWithItOrAfterTheConstant) {
  ASSERT_NE(Open(), nullptr);
  SetTimeouts(MAXDWORD, MAXDWORD, 300);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(Read(10), "");
  long long elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 295);
  EXPECT_LT(elapsed, 450);

  simulator_.SendInPieces("xy", 1, 100);  // x at once, y 100 ms later
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  start = Clock::now();
  EXPECT_EQ(Read(10), "x");  // what is there returns at once, without waiting for more
  EXPECT_LT(MillisecondsSince(start), 50);
  start = Clock::now();
  EXPECT_EQ(Read(10), "y");  // nothing there: the first byte ends the wait
  elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 30);
  EXPECT_LT(elapsed, 250);
}

TEST_F(SerialPorts, TotalTimeOutCountsTheBytesAskedFor) {
  ASSERT_NE(Open(), nullptr);
  SetTimeouts(0, 40, 100);  // 5 bytes: 300 ms
  simulator_.SendInPieces("ab", 1, 50);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(Read(5), "ab");
  long long elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 295);
  EXPECT_LT(elapsed, 450);

  simulator_.SendInPieces("12345", 1, 20);  // all bytes before the limit: done when complete
  start = Clock::now();
  EXPECT_EQ(Read(5), "12345");
  EXPECT_LT(MillisecondsSince(start), 250);
}

TEST_F(SerialPorts, AnIntervalBetweenBytesEndsTheRead) {
  ASSERT_NE(Open(), nullptr);
  SetTimeouts(80, 0, 0);
  simulator_.SendInPieces("abcd", 2, 400);  // "ab", then "cd" 400 ms later
  Clock::time_point start = Clock::now();
  EXPECT_EQ(Read(10), "ab");
  long long elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 75);
  EXPECT_LT(elapsed, 300);
  EXPECT_EQ(Read(2), "cd");  // the interval counts only once a byte has come
}

TEST_F(SerialPorts, WithoutTimeOutsAReadWaitsForEveryByte) {
  ASSERT_NE(Open(), nullptr);
  SetTimeouts(0, 0, 0);
  simulator_.SendInPieces("wxyz", 1, 60);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(Read(4), "wxyz");
  EXPECT_GE(MillisecondsSince(start), 170);
}

TEST_F(SerialPorts, PurgeDiscardsWhatWasReceived) {
  ASSERT_NE(Open(), nullptr);
  SendNow("stale bytes");
  ASSERT_TRUE(PurgeComm(port_, PURGE_RXCLEAR));
  EXPECT_EQ(Read(32), "");
  SendNow("fresh");
  EXPECT_EQ(Read(32), "fresh");
  EXPECT_TRUE(PurgeComm(port_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR));
  EXPECT_FALSE(PurgeComm(port_, 0x10));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A write returns once its bytes are queued, where the handheld's returned once they had
// gone out: a purge right after it (as every driver entry begins) must not lose them. The
// far end takes nothing meanwhile, and what the port wrote first fills its side of the
// line, so every line written after it is still on its way when the purge comes.
TEST_F(SerialPorts, WhatAWriteQueuedStillGoesOutAfterAPurge) {
  ASSERT_NE(Open(), nullptr);
  simulator_.HoldReading();
  const std::string relleno(8192, 'x');
  ASSERT_TRUE(WriteSerialPort(port_, relleno.data(), static_cast<DWORD>(relleno.size()), nullptr));
  std::string lineas;
  for (int i = 0; i < 40; ++i) {
    const std::string linea = "/De " + std::to_string(i) + ",,,\r";
    ASSERT_TRUE(WriteSerialPort(port_, linea.data(), static_cast<DWORD>(linea.size()), nullptr));
    ASSERT_TRUE(PurgeComm(port_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR));
    lineas += linea;
  }
  simulator_.ReleaseReading();
  EXPECT_TRUE(simulator_.WaitForReceived(relleno + lineas, 2000));
  const std::string recibido = simulator_.Received();
  EXPECT_EQ(static_cast<size_t>(std::count(recibido.begin(), recibido.end(), 'x')), relleno.size());
  EXPECT_EQ(recibido.substr(std::min(recibido.find_first_not_of('x'), recibido.size())), lineas);
}

TEST_F(SerialPorts, PurgeEndsAReadInProgressOnAnotherThread) {
  ASSERT_NE(Open(), nullptr);
  SetTimeouts(0, 0, 0);  // would wait for ever
  BOOL ok = TRUE;
  DWORD error = 0;
  std::thread reader([&] {
    char buffer[8];
    DWORD count = 0;
    ok = ReadSerialPort(port_, buffer, sizeof buffer, &count);
    error = GetLastError();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Clock::time_point start = Clock::now();
  ASSERT_TRUE(PurgeComm(port_, PURGE_RXABORT));
  reader.join();
  EXPECT_LT(MillisecondsSince(start), 500);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, ERROR_OPERATION_ABORTED);
  // The abort concerned that read only.
  SetTimeouts(MAXDWORD, 0, 0);
  SendNow("k");
  EXPECT_EQ(Read(4), "k");
}

TEST_F(SerialPorts, ACutLineFailsReadsAndWrites) {
  ASSERT_NE(Open(), nullptr);
  SetTimeouts(0, 0, 0);
  simulator_.CutLine(100);
  BOOL ok = TRUE;
  Clock::time_point start = Clock::now();
  Read(4, &ok);  // waiting without limit: the hang-up ends it
  EXPECT_FALSE(ok);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_LT(MillisecondsSince(start), 1000);
  SetTimeouts(MAXDWORD, 0, 0);
  Read(4, &ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(WriteSerialPort(port_, "x", 1, nullptr));
  EXPECT_FALSE(PurgeComm(port_, PURGE_RXCLEAR));
}

TEST_F(SerialPorts, CallsWithoutAPortFail) {
  DCB dcb;
  COMMTIMEOUTS t;
  char byte;
  DWORD count = 7;
  EXPECT_FALSE(CloseSerialPort(nullptr));
  EXPECT_FALSE(GetCommState(nullptr, &dcb));
  EXPECT_FALSE(SetCommState(nullptr, &dcb));
  EXPECT_FALSE(SetCommTimeouts(nullptr, &t));
  EXPECT_FALSE(ReadSerialPort(nullptr, &byte, 1, &count));
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(WriteSerialPort(nullptr, &byte, 1, &count));
  EXPECT_FALSE(PurgeComm(nullptr, PURGE_RXCLEAR));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(SerialPorts, TheListHoldsTheMappedPortsAndTheDeviceNodes) {
  platform::SetSetting("COM12", "/dev/rfcomm0");
  auto ports = platform::ListSerialPorts();
  auto named = [&](const std::string& name) {
    return std::find_if(ports.begin(), ports.end(),
                        [&](const platform::SerialPortEntry& e) { return e.name == name; });
  };
  ASSERT_NE(named("COM7:"), ports.end());
  EXPECT_EQ(named("COM7:")->device, simulator_.SlavePath());
  ASSERT_NE(named("COM12:"), ports.end());
  EXPECT_EQ(named("COM12:")->device, "/dev/rfcomm0");
  EXPECT_LT(named("COM7:") - ports.begin(), named("COM12:") - ports.begin());
  // Each device once; a /dev/ttyS<k> node present carries its default name.
  for (size_t i = 0; i < ports.size(); ++i) {
    for (size_t j = i + 1; j < ports.size(); ++j) EXPECT_NE(ports[i].device, ports[j].device);
    const std::string& device = ports[i].device;
    if (device.rfind("/dev/ttyS", 0) == 0 && ports[i].name.empty())
      ADD_FAILURE() << device << " has no name";
  }
  for (int k = 0; k < 4; ++k) {
    std::string node = "/dev/ttyS" + std::to_string(k);
    std::error_code error;
    if (!std::filesystem::is_character_file(node, error) || k + 1 == 7 || k + 1 == 12) continue;
    auto entry = named("COM" + std::to_string(k + 1) + ":");
    ASSERT_NE(entry, ports.end()) << node;
    EXPECT_EQ(entry->device, node);
  }
}

// A machine's /dev and /sys laid out in a folder: two UART nodes, a USB adapter of each
// kind with its product name in the USB device's folder, a mapped port elsewhere. The
// nodes are links to /dev/null, a character device as a serial node is.
class FakeSerialTree : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    namespace fs = std::filesystem;
    dev_ = Root() + "/maquina/dev";
    const std::string sys = Root() + "/maquina/sys";
    fs::create_directories(dev_);
    for (const char* node : {"ttyS0", "ttyS1", "ttyUSB0", "ttyACM0"})
      fs::create_symlink("/dev/null", dev_ + "/" + node);
    std::ofstream(dev_ + "/ttyUSB7");  // a plain file is no device
    const std::string usb = sys + "/devices/pci0000:00/usb1";
    fs::create_directories(usb + "/1-1/1-1:1.0/ttyUSB0");
    fs::create_directories(usb + "/1-2/1-2:1.0");
    fs::create_directories(sys + "/devices/platform/serial8250/tty/ttyS0");
    std::ofstream(usb + "/1-1/product") << "FT232R USB UART\n";
    std::ofstream(usb + "/1-2/product") << "GeoCOM cable\n";
    std::ofstream(usb + "/1-2/1-2:1.0/interface") << "CDC ACM\n";
    for (const auto& [tty, target] :
         {std::pair<std::string, std::string>{"ttyUSB0", usb + "/1-1/1-1:1.0/ttyUSB0"},
          {"ttyACM0", usb + "/1-2/1-2:1.0"},
          {"ttyS0", sys + "/devices/platform/serial8250/tty/ttyS0"}}) {
      fs::create_directories(sys + "/class/tty/" + tty);
      fs::create_directory_symlink(target, sys + "/class/tty/" + tty + "/device");
    }
    platform::SetSerialDeviceRoots(dev_, sys);
  }
  void TearDown() override {
    platform::SetSerialDeviceRoots("", "");
    DeviceTest::TearDown();
  }
  std::string dev_;
};

TEST_F(FakeSerialTree, EachDeviceIsListedWithItsProductAndTheUnreachedOnesGetTheFirstFreeNumbers) {
  const std::string ini = ProgramFolder() + "/plataforma.ini";
  std::ofstream(ini, std::ios::binary) << "; ajustes\r\nCOM4=\r\nDisplayWidth=240\r\n";
  platform::SetProgramFolderNative(ProgramFolder());
  platform::SetSetting("COM3", "/dev/pts/9");

  struct Visto {
    std::string name, device, product;
    bool operator==(const Visto&) const = default;
  };
  auto listar = [] {
    std::vector<Visto> vistos;
    for (const platform::SerialPortEntry& e : platform::ListSerialPorts())
      vistos.push_back({e.name, e.device, e.product});
    return vistos;
  };
  auto texto = [](const std::vector<Visto>& vistos) {
    std::string t;
    for (const Visto& v : vistos) t += v.name + "|" + v.device + "|" + v.product + "\n";
    return t;
  };
  const std::vector<Visto> antes = {{"COM3:", "/dev/pts/9", ""},
                                    {"", dev_ + "/ttyACM0", "GeoCOM cable"},
                                    {"COM1:", dev_ + "/ttyS0", ""},
                                    {"COM2:", dev_ + "/ttyS1", ""},
                                    {"", dev_ + "/ttyUSB0", "FT232R USB UART"}};
  EXPECT_EQ(texto(listar()), texto(antes));
  EXPECT_EQ(platform::SerialPortDevice("COM2:"), dev_ + "/ttyS1");

  // COM0 has no device of its own; COM1 and COM2 reach the UARTs, COM3 is mapped, the
  // empty COM4 entry maps nothing.
  EXPECT_EQ(platform::MapUnreachedSerialDevices(), 2);
  std::ifstream in(ini, std::ios::binary);
  const std::string guardado((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(guardado, "; ajustes\r\nCOM4=" + dev_ + "/ttyUSB0\r\nDisplayWidth=240\r\nCOM0=" + dev_ +
                          "/ttyACM0\n");
  const std::vector<Visto> despues = {{"COM0:", dev_ + "/ttyACM0", "GeoCOM cable"},
                                      {"COM3:", "/dev/pts/9", ""},
                                      {"COM4:", dev_ + "/ttyUSB0", "FT232R USB UART"},
                                      {"COM1:", dev_ + "/ttyS0", ""},
                                      {"COM2:", dev_ + "/ttyS1", ""}};
  EXPECT_EQ(texto(listar()), texto(despues));
  // As the user knows them: the device folder is /dev, whatever stands for it.
  EXPECT_EQ(platform::SerialPortText(platform::ListSerialPorts()[2]),
            "/dev/ttyUSB0 FT232R USB UART");
  EXPECT_EQ(platform::SerialPortText({"COM3:", "/dev/pts/9", ""}), "/dev/pts/9");
  EXPECT_EQ(platform::MapUnreachedSerialDevices(), 0) << "every device is reached now";

  // The next start reads the numbers back from the file.
  platform::ReloadSettings();
  platform::SetSetting("DeviceRoot", Root());
  EXPECT_EQ(platform::SerialPortDevice("COM0:"), dev_ + "/ttyACM0");
  EXPECT_EQ(platform::SerialPortDevice("COM4:"), dev_ + "/ttyUSB0");
  EXPECT_EQ(platform::GetSetting("DisplayWidth", ""), "240");
}

TEST_F(FakeSerialTree, AMappingThatCannotBeSavedIsNotMade) {
  // The program folder cannot take the settings file: a folder stands in its name.
  std::filesystem::create_directory(ProgramFolder() + "/plataforma.ini");
  platform::SetProgramFolderNative(ProgramFolder());
  EXPECT_EQ(platform::MapUnreachedSerialDevices(), 0);
  EXPECT_EQ(platform::SerialPortDevice("COM0:"), "");
  for (const platform::SerialPortEntry& e : platform::ListSerialPorts()) {
    if (e.device == dev_ + "/ttyUSB0") {
      EXPECT_EQ(e.name, "");
    }
  }
  std::filesystem::remove(ProgramFolder() + "/plataforma.ini");
}

// A pseudo-terminal whose far side nobody reads: writes fill it up.
class UnreadLine : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    platform::SetSetting("COM8", ptsname(master_));
    port_ = OpenSerialPort("COM8:");
    ASSERT_NE(port_, nullptr);
  }
  void TearDown() override {
    if (port_) CloseSerialPort(port_);
    ::close(master_);
    DeviceTest::TearDown();
  }
  int master_ = -1;
  HSERIALPORT port_ = nullptr;
};

TEST_F(UnreadLine, AWriteTimeOutEndsAWriteThatCannotFinish) {
  COMMTIMEOUTS t;
  ASSERT_TRUE(GetCommTimeouts(port_, &t));
  t.WriteTotalTimeoutMultiplier = 0;
  t.WriteTotalTimeoutConstant = 200;
  ASSERT_TRUE(SetCommTimeouts(port_, &t));
  std::string block(4 * 1024 * 1024, 'w');
  DWORD written = 0;
  Clock::time_point start = Clock::now();
  EXPECT_TRUE(WriteSerialPort(port_, block.data(), static_cast<DWORD>(block.size()), &written));
  long long elapsed = MillisecondsSince(start);
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, block.size());
  EXPECT_GE(elapsed, 195);
  EXPECT_LT(elapsed, 600);
}

}  // namespace
