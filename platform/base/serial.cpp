#include "platform/base/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/base/errors.h"
#include "platform/base/settings.h"

struct HSERIALPORT__ {
  int fd = -1;
  // Woken by PurgeComm to end a read or write in progress on another thread.
  int readAbortEvent = -1;
  int writeAbortEvent = -1;
  std::atomic<unsigned> readAborts{0};
  std::atomic<unsigned> writeAborts{0};

  std::mutex mutex;  // guards what follows
  COMMTIMEOUTS timeouts;
  // What termios cannot hold, kept as the last SetCommState gave it.
  DWORD dtrControl = DTR_CONTROL_ENABLE;
  DWORD rtsControl = RTS_CONTROL_ENABLE;
  DWORD outxDsrFlow = 0;
};

namespace {

using Clock = std::chrono::steady_clock;

struct Speed {
  DWORD rate;
  speed_t code;
};

// The rates the line discipline knows.
constexpr Speed kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

std::optional<speed_t> SpeedCode(DWORD rate) {
  for (const Speed& s : kSpeeds)
    if (s.rate == rate) return s.code;
  return std::nullopt;
}

DWORD SpeedRate(speed_t code) {
  for (const Speed& s : kSpeeds)
    if (s.code == code) return s.rate;
  return 0;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

DWORD ErrorOfOpen(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
    case EISDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:  // held by another program that asked for exclusive use
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// The port number of "COMn:" / "COMn" (without case), or -1.
int PortNumber(const char* name) {
  if (!name) return -1;
  std::string text(name);
  if (!text.empty() && text.back() == ':') text.pop_back();
  if (text.size() < 4 || text.size() > 6) return -1;
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != "COM"[i]) return -1;
  int number = 0;
  for (size_t i = 3; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number <= platform::kMaxSerialPortNumber ? number : -1;
}

std::string MappedDevice(int number) {
  return platform::GetSetting("COM" + std::to_string(number), "");
}

// The folders that stand for /dev and /sys; tests put fake trees there.
struct DeviceRoots {
  std::mutex mutex;
  std::string dev = "/dev";
  std::string sys = "/sys";
};

DeviceRoots& Roots() {
  static DeviceRoots roots;
  return roots;
}

std::string DevRoot() {
  std::lock_guard<std::mutex> lock(Roots().mutex);
  return Roots().dev;
}

std::string SysRoot() {
  std::lock_guard<std::mutex> lock(Roots().mutex);
  return Roots().sys;
}

// The device of "COMn:" when no setting maps it; none for COM0.
std::string DefaultDevice(int number) {
  return number >= 1 ? DevRoot() + "/ttyS" + std::to_string(number - 1) : "";
}

bool CharacterDevicePresent(const std::string& device) {
  std::error_code error;
  return !device.empty() && std::filesystem::is_character_file(device, error);
}

// The product name of the USB device a serial device node belongs to, as /sys gives it
// in the "product" file of the USB device (a few folders above the tty's own); "" for a
// device that is not on USB or has no name.
std::string UsbProduct(const std::string& device) {
  namespace fs = std::filesystem;
  // The node by its own name, else by the name of what it links to (/dev/serial/by-id/...).
  const fs::path ttys = fs::path(SysRoot()) / "class" / "tty";
  std::error_code error;
  fs::path folder = fs::canonical(ttys / fs::path(device).filename() / "device", error);
  if (error) {
    const fs::path node = fs::canonical(device, error);
    if (error) return "";
    folder = fs::canonical(ttys / node.filename() / "device", error);
    if (error) return "";
  }
  // tty -> interface -> USB device: a few levels are enough; the walk stops at the root.
  for (int level = 0; level < 6 && folder.has_relative_path(); ++level) {
    std::ifstream in(folder / "product");
    std::string product;
    if (in && std::getline(in, product)) {
      while (!product.empty() && std::isspace(static_cast<unsigned char>(product.back())))
        product.pop_back();
      return product;
    }
    folder = folder.parent_path();
  }
  return "";
}

// Raw mode: bytes pass unchanged both ways, nothing is echoed or edited. The rate, the
// character format and the flow control stay as the port had them. A read with no byte
// waiting reports EAGAIN and a hung-up line reads as end of file (VMIN 1 on a
// non-blocking descriptor).
void MakeRaw(termios* t) {
  t->c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                       IUCLC | IXANY | IMAXBEL);
  t->c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t->c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
  t->c_cflag |= CLOCAL | CREAD;
  t->c_cc[VMIN] = 1;
  t->c_cc[VTIME] = 0;
}

// Sets or clears one modem line. A device without modem lines (a pseudo-terminal, a
// Bluetooth serial link) is no error.
bool SetModemLine(int fd, int line, bool on) {
  if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
  return errno == ENOTTY || errno == EINVAL || errno == ENOTSUP;
}

void DrainEvent(int fd) {
  eventfd_t value;
  while (eventfd_read(fd, &value) == 0) {
  }
}

// Milliseconds to a deadline for poll, rounded up; 0 once it has passed.
int MillisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(left, 1 << 30));
}

enum class Wait { kReady, kTimedOut, kAborted, kFailed };

// Waits until the descriptor is ready for `events`, the deadline passes (none: no
// limit) or the abort event fires with a new abort count. `hungUp` tells whether the
// device reported a hang-up or an error rather than readiness alone.
Wait WaitFor(HSERIALPORT port, short events, std::optional<Clock::time_point> deadline,
             int abortEvent, const std::atomic<unsigned>& aborts, unsigned abortsAtStart,
             bool* hungUp) {
  *hungUp = false;
  for (;;) {
    if (aborts.load() != abortsAtStart) return Wait::kAborted;
    int timeout = -1;
    if (deadline) {
      timeout = MillisecondsUntil(*deadline);
      if (timeout == 0) return Wait::kTimedOut;
    }
    pollfd fds[2] = {{port->fd, events, 0}, {abortEvent, POLLIN, 0}};
    int n = poll(fds, 2, timeout);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Wait::kFailed;
    }
    if (fds[1].revents & POLLIN) DrainEvent(abortEvent);
    if (aborts.load() != abortsAtStart) return Wait::kAborted;
    if (fds[0].revents & POLLNVAL) return Wait::kFailed;
    if (fds[0].revents & (POLLHUP | POLLERR)) *hungUp = true;
    if (fds[0].revents) return Wait::kReady;  // ready, or hung up: the next call tells
  }
}

}  // namespace

HSERIALPORT OpenSerialPort(const char* portName) {
  std::string device = platform::SerialPortDevice(portName);
  if (device.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Non-blocking, so that opening never waits for a carrier and a read never blocks
  // past the time-outs.
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(ErrorOfOpen(errno));
    return nullptr;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || !isatty(fd)) {
    ::close(fd);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Exclusive use: the lock stops every other open through this layer (even by the
  // same process or a privileged one); TIOCEXCL, set once the port is ready, also
  // stops other programs' opens.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    SetLastError(error == EWOULDBLOCK ? ERROR_ACCESS_DENIED : ERROR_GEN_FAILURE);
    return nullptr;
  }
  termios settings;
  if (tcgetattr(fd, &settings) != 0) {
    ::close(fd);
    SetLastError(ERROR_GEN_FAILURE);
    return nullptr;
  }
  MakeRaw(&settings);
  int readEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  int writeEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (tcsetattr(fd, TCSANOW, &settings) != 0 || readEvent < 0 || writeEvent < 0) {
    if (readEvent >= 0) ::close(readEvent);
    if (writeEvent >= 0) ::close(writeEvent);
    ::close(fd);
    SetLastError(ERROR_GEN_FAILURE);
    return nullptr;
  }
  ioctl(fd, TIOCEXCL);
  auto* port = new HSERIALPORT__;
  port->fd = fd;
  port->readAbortEvent = readEvent;
  port->writeAbortEvent = writeEvent;
  port->timeouts.ReadIntervalTimeout = MAXDWORD;  // reads return at once
  port->rtsControl = (settings.c_cflag & CRTSCTS) ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  SetLastError(ERROR_SUCCESS);
  return port;
}

BOOL CloseSerialPort(HSERIALPORT port) {
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  // The exclusive flag belongs to the device and outlives this descriptor while another
  // one stays open: cleared, so that the port can be opened again.
  ioctl(port->fd, TIOCNXCL);
  int result = ::close(port->fd);  // also releases the lock
  ::close(port->readAbortEvent);
  ::close(port->writeAbortEvent);
  delete port;
  return result == 0 ? TRUE : Fail(ERROR_GEN_FAILURE);
}

BOOL GetCommState(HSERIALPORT port, DCB* dcb) {
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (!dcb) return Fail(ERROR_INVALID_PARAMETER);
  termios t;
  if (tcgetattr(port->fd, &t) != 0) return Fail(ERROR_GEN_FAILURE);
  DCB result;
  result.BaudRate = SpeedRate(cfgetospeed(&t));
  switch (t.c_cflag & CSIZE) {
    case CS5:
      result.ByteSize = 5;
      break;
    case CS6:
      result.ByteSize = 6;
      break;
    case CS7:
      result.ByteSize = 7;
      break;
    default:
      result.ByteSize = 8;
      break;
  }
  if (t.c_cflag & PARENB)
    result.Parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  else
    result.Parity = NOPARITY;
  result.StopBits = (t.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  result.fParity = (t.c_iflag & INPCK) ? 1 : 0;
  result.fOutxCtsFlow = (t.c_cflag & CRTSCTS) ? 1 : 0;
  result.fOutX = (t.c_iflag & IXON) ? 1 : 0;
  result.fInX = (t.c_iflag & IXOFF) ? 1 : 0;
  result.XonChar = static_cast<char>(t.c_cc[VSTART]);
  result.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
  {
    std::lock_guard<std::mutex> lock(port->mutex);
    result.fOutxDsrFlow = port->outxDsrFlow;
    result.fDtrControl = port->dtrControl;
    result.fRtsControl = port->rtsControl;
  }
  *dcb = result;
  return TRUE;
}

BOOL SetCommState(HSERIALPORT port, const DCB* dcb) {
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (!dcb) return Fail(ERROR_INVALID_PARAMETER);
  std::optional<speed_t> speed = SpeedCode(dcb->BaudRate);
  if (!speed || dcb->ByteSize < 5 || dcb->ByteSize > 8 || dcb->Parity > EVENPARITY ||
      (dcb->StopBits != ONESTOPBIT && dcb->StopBits != TWOSTOPBITS) ||
      dcb->fDtrControl > DTR_CONTROL_HANDSHAKE || dcb->fRtsControl > RTS_CONTROL_HANDSHAKE)
    return Fail(ERROR_INVALID_PARAMETER);

  termios before;
  if (tcgetattr(port->fd, &before) != 0) return Fail(ERROR_GEN_FAILURE);
  termios t = before;
  constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= kSizes[dcb->ByteSize - 5] | CLOCAL | CREAD;
  if (dcb->Parity == ODDPARITY) t.c_cflag |= PARENB | PARODD;
  if (dcb->Parity == EVENPARITY) t.c_cflag |= PARENB;
  if (dcb->StopBits == TWOSTOPBITS) t.c_cflag |= CSTOPB;
  if (dcb->fOutxCtsFlow || dcb->fRtsControl == RTS_CONTROL_HANDSHAKE) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~static_cast<tcflag_t>(INPCK | IXON | IXOFF);
  if (dcb->fParity) t.c_iflag |= INPCK;
  if (dcb->fOutX) t.c_iflag |= IXON;
  if (dcb->fInX) t.c_iflag |= IXOFF;
  t.c_cc[VSTART] = static_cast<cc_t>(dcb->XonChar);
  t.c_cc[VSTOP] = static_cast<cc_t>(dcb->XoffChar);
  cfsetispeed(&t, *speed);
  cfsetospeed(&t, *speed);
  if (tcsetattr(port->fd, TCSANOW, &t) != 0) return Fail(ERROR_GEN_FAILURE);

  // DTR is on unless disabled (a handshake cannot be done, so the line says ready);
  // RTS is driven by the flow control in handshake mode.
  bool lines = SetModemLine(port->fd, TIOCM_DTR, dcb->fDtrControl != DTR_CONTROL_DISABLE);
  if (lines && dcb->fRtsControl != RTS_CONTROL_HANDSHAKE)
    lines = SetModemLine(port->fd, TIOCM_RTS, dcb->fRtsControl == RTS_CONTROL_ENABLE);
  if (!lines) {
    tcsetattr(port->fd, TCSANOW, &before);
    return Fail(ERROR_GEN_FAILURE);
  }
  std::lock_guard<std::mutex> lock(port->mutex);
  port->dtrControl = dcb->fDtrControl;
  port->rtsControl = dcb->fRtsControl;
  port->outxDsrFlow = dcb->fOutxDsrFlow ? 1 : 0;
  return TRUE;
}

BOOL GetCommTimeouts(HSERIALPORT port, COMMTIMEOUTS* timeouts) {
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (!timeouts) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> lock(port->mutex);
  *timeouts = port->timeouts;
  return TRUE;
}

BOOL SetCommTimeouts(HSERIALPORT port, const COMMTIMEOUTS* timeouts) {
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (!timeouts) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> lock(port->mutex);
  port->timeouts = *timeouts;
  return TRUE;
}

BOOL ReadSerialPort(HSERIALPORT port, void* buffer, DWORD size, DWORD* read) {
  if (read) *read = 0;
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (!buffer && size > 0) return Fail(ERROR_INVALID_PARAMETER);
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> lock(port->mutex);
    t = port->timeouts;
  }
  const unsigned abortsAtStart = port->readAborts.load();
  const Clock::time_point start = Clock::now();
  const bool atOnce = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                      t.ReadTotalTimeoutConstant == 0;
  const bool firstByte = t.ReadIntervalTimeout == MAXDWORD &&
                         t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                         t.ReadTotalTimeoutConstant > 0 && t.ReadTotalTimeoutConstant < MAXDWORD;
  std::optional<Clock::time_point> total;
  if (firstByte) {
    total = start + std::chrono::milliseconds(t.ReadTotalTimeoutConstant);
  } else if (!atOnce && (t.ReadTotalTimeoutMultiplier || t.ReadTotalTimeoutConstant)) {
    std::uint64_t ms =
        std::uint64_t{t.ReadTotalTimeoutMultiplier} * size + t.ReadTotalTimeoutConstant;
    total = start + std::chrono::milliseconds(ms);
  }
  // An interval of MAXDWORD (about 49 days) is no limit in practice.
  const bool useInterval =
      !atOnce && !firstByte && t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MAXDWORD;

  auto* bytes = static_cast<unsigned char*>(buffer);
  DWORD count = 0;
  Clock::time_point lastByte = start;
  bool hangupSeen = false;
  while (count < size) {
    ssize_t n = ::read(port->fd, bytes + count, size - count);
    if (n > 0) {
      count += static_cast<DWORD>(n);
      lastByte = Clock::now();
      if (read) *read = count;
      if (firstByte) break;
      continue;
    }
    if (n == 0) return Fail(ERROR_GEN_FAILURE);  // the line hung up
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Fail(ERROR_GEN_FAILURE);
    if (hangupSeen) return Fail(ERROR_GEN_FAILURE);
    if (atOnce) break;
    std::optional<Clock::time_point> deadline = total;
    if (useInterval && count > 0) {
      Clock::time_point gap = lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout);
      if (!deadline || gap < *deadline) deadline = gap;
    }
    // Ready: data, or a hang-up that the next read reports. A hang-up that still reads
    // as "no data" fails the read rather than waking poll forever.
    Wait w = WaitFor(port, POLLIN, deadline, port->readAbortEvent, port->readAborts, abortsAtStart,
                     &hangupSeen);
    if (w == Wait::kTimedOut) break;
    if (w == Wait::kAborted) return Fail(ERROR_OPERATION_ABORTED);
    if (w == Wait::kFailed) return Fail(ERROR_GEN_FAILURE);
  }
  return TRUE;
}

BOOL WriteSerialPort(HSERIALPORT port, const void* buffer, DWORD size, DWORD* written) {
  if (written) *written = 0;
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (!buffer && size > 0) return Fail(ERROR_INVALID_PARAMETER);
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> lock(port->mutex);
    t = port->timeouts;
  }
  const unsigned abortsAtStart = port->writeAborts.load();
  std::optional<Clock::time_point> deadline;
  if (t.WriteTotalTimeoutMultiplier || t.WriteTotalTimeoutConstant) {
    std::uint64_t ms =
        std::uint64_t{t.WriteTotalTimeoutMultiplier} * size + t.WriteTotalTimeoutConstant;
    deadline = Clock::now() + std::chrono::milliseconds(ms);
  }
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  DWORD count = 0;
  bool hungUp = false;
  while (count < size) {
    ssize_t n = ::write(port->fd, bytes + count, size - count);
    if (n > 0) {
      count += static_cast<DWORD>(n);
      if (written) *written = count;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if ((n < 0 && errno != EAGAIN) || hungUp) return Fail(ERROR_GEN_FAILURE);
    Wait w = WaitFor(port, POLLOUT, deadline, port->writeAbortEvent, port->writeAborts,
                     abortsAtStart, &hungUp);
    if (w == Wait::kTimedOut) break;
    if (w == Wait::kAborted) return Fail(ERROR_OPERATION_ABORTED);
    if (w == Wait::kFailed) return Fail(ERROR_GEN_FAILURE);
  }
  return TRUE;
}

namespace {

// Bytes the port's output queue still holds; 0 when the device does not tell (a
// pseudo-terminal hands what is written to its other end at once).
int QueuedOutput(int fd) {
  int queued = 0;
  return ioctl(fd, TIOCOUTQ, &queued) == 0 ? queued : 0;
}

// Waits until the output queue has gone out, at most twice the time its bytes take at the
// line's speed (ten bits a character) and 50 ms: true when it is empty.
bool LetOutputGo(int fd) {
  const int queued = QueuedOutput(fd);
  if (queued <= 0) return true;
  termios t{};
  DWORD rate = tcgetattr(fd, &t) == 0 ? SpeedRate(cfgetospeed(&t)) : 0;
  if (rate == 0) rate = 1200;  // the slowest rate the program offers
  const auto needed = std::chrono::milliseconds(std::int64_t{queued} * 10 * 1000 / rate);
  const Clock::time_point deadline = Clock::now() + 2 * needed + std::chrono::milliseconds(50);
  while (QueuedOutput(fd) > 0) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

BOOL PurgeComm(HSERIALPORT port, DWORD flags) {
  if (!port) return Fail(ERROR_INVALID_HANDLE);
  if (flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR))
    return Fail(ERROR_INVALID_PARAMETER);
  if (flags & PURGE_RXABORT) {
    port->readAborts.fetch_add(1);
    eventfd_write(port->readAbortEvent, 1);
  }
  if (flags & PURGE_TXABORT) {
    port->writeAborts.fetch_add(1);
    eventfd_write(port->writeAbortEvent, 1);
  }
  if ((flags & PURGE_RXCLEAR) && tcflush(port->fd, TCIFLUSH) != 0) return Fail(ERROR_GEN_FAILURE);
  if ((flags & PURGE_TXCLEAR) && !LetOutputGo(port->fd) && tcflush(port->fd, TCOFLUSH) != 0)
    return Fail(ERROR_GEN_FAILURE);
  return TRUE;
}

namespace platform {

std::string SerialPortDevice(const char* portName) {
  int number = PortNumber(portName);
  if (number < 0) return "";
  std::string device = MappedDevice(number);
  if (device.empty()) device = DefaultDevice(number);
  return device;
}

void SetSerialDeviceRoots(const std::string& devRoot, const std::string& sysRoot) {
  std::lock_guard<std::mutex> lock(Roots().mutex);
  Roots().dev = devRoot.empty() ? "/dev" : devRoot;
  Roots().sys = sysRoot.empty() ? "/sys" : sysRoot;
}

std::vector<SerialPortEntry> ListSerialPorts() {
  std::vector<SerialPortEntry> ports;
  std::set<std::string> listed;
  for (int n = 0; n <= kMaxSerialPortNumber; ++n) {
    std::string device = MappedDevice(n);
    if (device.empty()) continue;
    ports.push_back({"COM" + std::to_string(n) + ":", device, UsbProduct(device)});
    listed.insert(device);
  }

  struct Node {
    std::string prefix;
    int number;
  };
  static const char* const kPrefixes[] = {"ttyS", "ttyUSB", "ttyACM", "ttyAMA", "rfcomm"};
  std::vector<Node> nodes;
  const std::string devRoot = DevRoot();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(devRoot, error)) {
    std::string name = entry.path().filename().string();
    for (const char* prefix : kPrefixes) {
      std::string p(prefix);
      if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) continue;
      std::string digits = name.substr(p.size());
      if (digits.size() > 4 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      std::error_code statusError;
      if (!std::filesystem::is_character_file(entry.path(), statusError)) continue;
      nodes.push_back({p, std::stoi(digits)});
    }
  }
  std::sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) {
    return a.prefix != b.prefix ? a.prefix < b.prefix : a.number < b.number;
  });
  for (const Node& node : nodes) {
    std::string device = devRoot + "/" + node.prefix + std::to_string(node.number);
    if (listed.count(device)) continue;
    std::string name;
    if (node.prefix == "ttyS" && node.number + 1 <= kMaxSerialPortNumber &&
        MappedDevice(node.number + 1).empty())
      name = "COM" + std::to_string(node.number + 1) + ":";
    ports.push_back({name, device, UsbProduct(device)});
  }
  return ports;
}

std::string SerialPortText(const SerialPortEntry& port) {
  const std::string devRoot = DevRoot() + "/";
  std::string text = port.device;
  if (text.compare(0, devRoot.size(), devRoot) == 0) text = "/dev/" + text.substr(devRoot.size());
  if (!port.product.empty()) text += " " + port.product;
  return text;
}

int MapUnreachedSerialDevices() {
  int mapped = 0;
  int next = 0;  // numbers below it are taken
  for (const SerialPortEntry& port : ListSerialPorts()) {
    if (!port.name.empty()) continue;
    while (next <= kMaxSerialPortNumber &&
           (!MappedDevice(next).empty() || CharacterDevicePresent(DefaultDevice(next))))
      ++next;
    if (next > kMaxSerialPortNumber) break;
    if (!SaveSetting("COM" + std::to_string(next), port.device)) break;
    ++mapped;
    ++next;
  }
  return mapped;
}

}  // namespace platform
