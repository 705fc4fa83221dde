#include "tests/support/protocol_topcon.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testsupport {
namespace {

constexpr char ETX = 0x03;
constexpr int kTicksBetweenStatus = 5;  // status lines every 250 ms (ticks of 50 ms)

int Check(const std::string& text) {
  unsigned bcc = 0;
  for (char c : text) bcc ^= static_cast<unsigned char>(c);
  return static_cast<int>(bcc);
}

// A data line: its text, its check, ETX, CR LF.
std::string Line(const std::string& text) {
  char check[8];
  std::snprintf(check, sizeof check, "%03d", Check(text));
  return text + check + ETX + "\r\n";
}

// The line with the last digit before its first unit letter changed (9 becomes 0), as
// noise on the line would change it: its check, computed before, no longer matches.
std::string Damaged(std::string line) {
  for (size_t i = 2; i < line.size(); ++i) {
    if (!std::isalpha(static_cast<unsigned char>(line[i]))) continue;
    char& digit = line[i - 1];
    if (std::isdigit(static_cast<unsigned char>(digit))) digit = digit == '9' ? '0' : digit + 1;
    break;
  }
  return line;
}

long long TenThousandths(double gons) {
  return std::llround(NormalizeGons(gons) * 10000.0);
}

// Degrees, minutes and seconds of arc as DDDMMSS (whole seconds).
long long Dms(double gons) {
  long long seconds = std::llround(NormalizeGons(gons) * 3240.0);
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

// Four digits of a search window at `at`; -1 when they are not digits.
int WindowField(const std::string& text, size_t at) {
  if (text.size() < at + 4) return -1;
  int value = 0;
  for (size_t i = at; i < at + 4; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "<digits>" parsed whole; false when anything else is there.
bool Digits(const std::string& text, long long* value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::atoll(text.c_str());
  return true;
}

}  // namespace

std::string TopconProtocol::Frame(const std::string& command) {
  char check[8];
  std::snprintf(check, sizeof check, "%03d", Check(command));
  return command + check + ETX;
}

void TopconProtocol::Script(const std::string& command, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[command] = reply;
}

void TopconProtocol::Unscript(const std::string& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.erase(command);
}

void TopconProtocol::SetDistanceLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  distanceLine_ = line;
}

void TopconProtocol::SetMotorFault(int code) {
  std::lock_guard<std::mutex> lock(mutex_);
  motorFault_ = code;
}

std::vector<std::string> TopconProtocol::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

void TopconProtocol::DamageDataLine(int nth) {
  std::lock_guard<std::mutex> lock(mutex_);
  linesToDamage_ = nth;
}

std::vector<std::string> TopconProtocol::LastStationFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return station_.LastFrame();
}

double TopconProtocol::InstrumentHeight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return station_.InstrumentHeight();
}

int TopconProtocol::TargetMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return targetMode_;
}

void TopconProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
                             std::vector<std::string>* replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.append(bytes);
  for (;;) {
    size_t start = pending_.find_first_not_of("\r\n");
    if (start == std::string::npos) {
      pending_.clear();
      return;
    }
    pending_.erase(0, start);
    // A frame ends with its ETX; a plain line (a station command) with CR.
    size_t end = pending_.find_first_of(std::string(1, ETX) + "\r");
    if (end == std::string::npos) return;
    std::string frame = pending_.substr(0, end);
    const bool line = pending_[end] == '\r';
    pending_.erase(0, end + 1);
    if (line) {
      StationLine(frame, instrument, replies);
      continue;
    }
    if (frame.size() < 3) {
      replies->push_back(NegativeReply());
      continue;
    }
    std::string command = frame.substr(0, frame.size() - 3);
    char check[8];
    std::snprintf(check, sizeof check, "%03d", Check(command));
    if (frame.compare(frame.size() - 3, 3, check) != 0) {
      replies->push_back(NegativeReply());
      continue;
    }
    commands_.push_back(command);
    Answer(command, instrument, replies);
  }
}

void TopconProtocol::StationLine(const std::string& line, VirtualInstrument& instrument,
                                 std::vector<std::string>* replies) {
  if (model_ != Model::kGts9000 || !station_.Take(line, instrument))
    replies->push_back(NegativeReply());
}

void TopconProtocol::Answer(const std::string& command, VirtualInstrument& instrument,
                            std::vector<std::string>* replies) {
  if (command == "\x06" || command == "\x15") return;  // the controller's ACK and NAK
  auto scripted = script_.find(command);
  if (scripted != script_.end()) {
    replies->push_back(scripted->second);
    return;
  }
  const bool gts9000 = model_ == Model::kGts9000;
  const std::string ack = AckLine();
  if (command == "Z10") {
    mode_ = Mode::kAngles;
  } else if (gts9000 && (command == "Z41" || command == "Z42")) {
    mode_ = command == "Z42" ? Mode::kPrecise : Mode::kDistance;
  } else if (!gts9000 && command == "Z34") {
    mode_ = Mode::kDistance;
  } else if (command == "C") {
    replies->push_back(ack);
    std::string line = DataLine(instrument);
    if (linesToDamage_ > 0 && --linesToDamage_ == 0) line = Damaged(line);
    replies->push_back(line);
    return;
  } else if (command == "ZB0" || command == "ZB1") {
    targetMode_ = command == "ZB1" ? 1 : 0;
  } else if (gts9000 && command == "J") {
  } else if (gts9000 && command.size() > 3 && command.rfind("J+", 0) == 0 &&
             command.back() == 'g') {
    long long value = 0;
    if (!Digits(command.substr(2, command.size() - 3), &value)) {
      replies->push_back(NegativeReply());
      return;
    }
    instrument.OrientCircle(value * 0.0001);
  } else if (gts9000 && command.rfind("ZSE14+21.1001010", 0) == 0 && command.size() == 34 &&
             command.compare(32, 2, "2g") == 0) {
    int v = WindowField(command, 16), hz = WindowField(command, 20);
    if (v < 0 || hz < 0 || WindowField(command, 24) != v || WindowField(command, 28) != hz) {
      replies->push_back(NegativeReply());
      return;
    }
    windowV_ = v;
    windowHz_ = hz;
  } else if (gts9000 && command == "T31") {
    instrument.SearchPrism(windowHz_, windowV_);
  } else if (gts9000 && command == "T30") {
  } else if (gts9000 && command.size() == 20 && command.rfind("TLA+", 0) == 0 &&
             command[11] == '+' && command[19] == 'g') {
    long long v = 0, hz = 0;
    if (!Digits(command.substr(4, 7), &v) || !Digits(command.substr(12, 7), &hz)) {
      replies->push_back(NegativeReply());
      return;
    }
    instrument.TurnTo(hz * 0.0001, v * 0.0001);
  } else if (gts9000 && command == "TMS") {
    reportingMotor_ = true;
    ticksToReport_ = 0;
    return;  // the status lines are the answer
  } else {
    replies->push_back(NegativeReply());
    return;
  }
  replies->push_back(ack);
}

std::string TopconProtocol::DataLine(VirtualInstrument& instrument) {
  char text[96];
  if (mode_ == Mode::kAngles) {
    InstrumentReading pointing = instrument.Pointing();
    if (model_ == Model::kGts9000)
      std::snprintf(text, sizeof text, "?+%07lld+%07lldg", TenThousandths(pointing.v),
                    TenThousandths(pointing.hz));
    else
      std::snprintf(text, sizeof text, "<%07lld+%07lldd", Dms(pointing.v), Dms(pointing.hz));
    return Line(text);
  }
  if (!distanceLine_.empty()) return distanceLine_;
  InstrumentReading reading;
  if (!instrument.Measure(&reading)) return Line("E60");
  if (model_ == Model::kGts9000) {
    double unit = mode_ == Mode::kPrecise ? 0.0001 : 0.001;
    std::snprintf(text, sizeof text, "?+%09lldm%07lld+%07lldg",
                  std::llround(reading.horizontalDistance / unit), TenThousandths(reading.v),
                  TenThousandths(reading.hz));
  } else {
    std::snprintf(text, sizeof text, "?+%08lldm%07lld+%07lldd",
                  std::llround(reading.slopeDistance / 0.001), Dms(reading.v), Dms(reading.hz));
  }
  return Line(text);
}

void TopconProtocol::Tick(VirtualInstrument& instrument, std::vector<std::string>* replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!reportingMotor_ || ticksToReport_-- > 0) return;
  ticksToReport_ = kTicksBetweenStatus - 1;
  char line[32];
  if (motorFault_ > 0) {
    std::snprintf(line, sizeof line, "TMS%04d\r\n", motorFault_);
    reportingMotor_ = false;
  } else if (motorFault_ < 0 || instrument.Turning()) {
    std::snprintf(line, sizeof line, "TMS0001\r\n");
  } else {
    std::snprintf(line, sizeof line, "TMS0000\r\n");
    reportingMotor_ = false;
  }
  replies->push_back(line);
}

}  // namespace testsupport
