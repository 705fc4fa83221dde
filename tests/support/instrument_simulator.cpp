#include "tests/support/instrument_simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/settings.h"

namespace testsupport {
namespace {

constexpr auto kTickPeriod = std::chrono::milliseconds(50);
// Junk for the garbage fault: printable, and none of the terminators the protocols use.
constexpr char kJunk[] = "#$%&*+/<=@^_`{|}~?!;Q7xZ";

}  // namespace

InstrumentSimulator::InstrumentSimulator() = default;

InstrumentSimulator::~InstrumentSimulator() {
  Stop();
}

bool InstrumentSimulator::Start(std::unique_ptr<ProtocolFamily> protocol, int comPort) {
  Stop();
  protocol_ = std::move(protocol);
  comPort_ = comPort;
  cut_ = false;
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return false;
  char name[128];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
      ptsname_r(master_, name, sizeof name) != 0) {
    Stop();
    return false;
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  slavePath_ = name;
  // The simulator keeps the slave open so that the line stays up while no port holds
  // it, and makes it raw at once so that nothing sent before a port opens is echoed or
  // translated.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  termios settings;
  if (slave_ < 0 || wake_ < 0 || tcgetattr(slave_, &settings) != 0) {
    Stop();
    return false;
  }
  cfmakeraw(&settings);
  if (tcsetattr(slave_, TCSANOW, &settings) != 0) {
    Stop();
    return false;
  }
  platform::SetSetting("COM" + std::to_string(comPort_), slavePath_);
  running_ = true;
  worker_ = std::thread(&InstrumentSimulator::Run, this);
  return true;
}

void InstrumentSimulator::Stop() {
  if (running_.exchange(false)) {
    Wake();
    worker_.join();
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  if (wake_ >= 0) ::close(wake_);
  master_ = slave_ = wake_ = -1;
  if (comPort_ > 0) platform::SetSetting("COM" + std::to_string(comPort_), "");
  comPort_ = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  changed_.notify_all();
}

std::string InstrumentSimulator::PortName() const {
  return "COM" + std::to_string(comPort_) + ":";
}

void InstrumentSimulator::SetReplyDelay(int milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  replyDelay_ = milliseconds;
}

void InstrumentSimulator::InjectFault(Fault fault, int replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  fault_ = fault;
  faultCount_ = replies;
}

void InstrumentSimulator::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faultCount_ = 0;
}

void InstrumentSimulator::Send(std::string_view bytes) {
  Queue(Clock::now(), {std::string(bytes), false});
}

void InstrumentSimulator::SendInPieces(std::string_view bytes, size_t pieceSize,
                                       int pauseMilliseconds) {
  if (pieceSize == 0) pieceSize = 1;
  Clock::time_point when = Clock::now();
  for (size_t at = 0; at < bytes.size(); at += pieceSize) {
    Queue(when, {std::string(bytes.substr(at, pieceSize)), false});
    when += std::chrono::milliseconds(pauseMilliseconds);
  }
}

void InstrumentSimulator::CutLine(int afterMilliseconds) {
  Queue(Clock::now() + std::chrono::milliseconds(afterMilliseconds), {"", true});
}

bool InstrumentSimulator::WaitUntilSent(int timeoutMilliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                           [this] { return pending_.empty() && !sending_ && !answering_; });
}

std::string InstrumentSimulator::Received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void InstrumentSimulator::ClearReceived() {
  std::lock_guard<std::mutex> lock(mutex_);
  received_.clear();
}

bool InstrumentSimulator::WaitForReceived(std::string_view text, int timeoutMilliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                           [&] { return received_.find(text) != std::string::npos; });
}

void InstrumentSimulator::HoldReading() {
  std::unique_lock<std::mutex> lock(mutex_);
  readingHeld_ = true;
  const unsigned long turn = turns_;
  lock.unlock();
  Wake();
  lock.lock();
  // A turn begun after the hold no longer reads, and the one before it has ended.
  changed_.wait(lock, [&] { return turns_ != turn || !running_.load(); });
}

void InstrumentSimulator::ReleaseReading() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    readingHeld_ = false;
  }
  Wake();
}

void InstrumentSimulator::Queue(Clock::time_point when, Output output) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.emplace(when, std::move(output));
  }
  Wake();
}

void InstrumentSimulator::Wake() {
  if (wake_ >= 0) eventfd_write(wake_, 1);
}

void InstrumentSimulator::Run() {
  Clock::time_point nextTick = Clock::now() + kTickPeriod;
  while (running_.load()) {
    Clock::time_point until = nextTick;
    bool held;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!pending_.empty() && pending_.begin()->first < until) until = pending_.begin()->first;
      held = readingHeld_;
      ++turns_;
    }
    changed_.notify_all();
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    // A held line is not looked at (poll passes over a negative descriptor).
    pollfd fds[2] = {{held ? -1 : master_, POLLIN, 0}, {wake_, POLLIN, 0}};
    poll(fds, 2, wait > 0 ? static_cast<int>(wait) : 0);
    if (fds[1].revents & POLLIN) {
      eventfd_t value;
      eventfd_read(wake_, &value);
    }
    if (master_ >= 0 && !held && (fds[0].revents & POLLIN)) {
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(master_, buffer, sizeof buffer)) > 0) {
        std::string_view bytes(buffer, static_cast<size_t>(n));
        {
          std::lock_guard<std::mutex> lock(mutex_);
          received_.append(bytes);
          answering_ = true;  // the replies to these bytes are not queued yet
        }
        changed_.notify_all();
        if (protocol_) {
          std::vector<std::string> replies;
          protocol_->Receive(bytes, instrument_, &replies);
          HandleReplies(&replies);
        }
        {
          std::lock_guard<std::mutex> lock(mutex_);
          answering_ = false;
        }
        changed_.notify_all();
      }
    }
    if (Clock::now() >= nextTick) {
      nextTick = Clock::now() + kTickPeriod;
      if (protocol_ && master_ >= 0) {
        std::vector<std::string> replies;
        protocol_->Tick(instrument_, &replies);
        HandleReplies(&replies);
      }
    }
    SendDue();
  }
}

void InstrumentSimulator::HandleReplies(std::vector<std::string>* replies) {
  for (std::string& reply : *replies) {
    Output output{std::move(reply), false};
    Clock::time_point when;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      when = Clock::now() + std::chrono::milliseconds(replyDelay_);
      if (faultCount_ != 0) {
        if (faultCount_ > 0) --faultCount_;
        switch (fault_) {
          case Fault::kSilence:
            continue;
          case Fault::kGarbage:
            for (size_t i = 0; i + 1 < output.bytes.size(); ++i) {
              garbageSeed_ = garbageSeed_ * 1103515245u + 12345u;
              output.bytes[i] = kJunk[(garbageSeed_ >> 16) % (sizeof kJunk - 1)];
            }
            break;
          case Fault::kCutLine:
            output = {"", true};
            break;
          case Fault::kNak:
            output.bytes = protocol_->NegativeReply();
            break;
        }
      }
    }
    Queue(when, std::move(output));
  }
}

void InstrumentSimulator::SendDue() {
  for (;;) {
    Output output;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending_.empty() || pending_.begin()->first > Clock::now()) break;
      output = std::move(pending_.begin()->second);
      pending_.erase(pending_.begin());
      sending_ = true;
    }
    if (output.cut)
      CloseMaster();
    else if (master_ >= 0)
      WriteAll(output.bytes);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sending_ = false;
    }
    changed_.notify_all();
  }
}

void InstrumentSimulator::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
  cut_ = true;
}

bool InstrumentSimulator::WriteAll(const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size() && running_.load()) {
    ssize_t n = ::write(master_, bytes.data() + at, bytes.size() - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd fd = {master_, POLLOUT, 0};
    poll(&fd, 1, 50);
  }
  return at == bytes.size();
}

}  // namespace testsupport
