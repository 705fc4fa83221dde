#include "tests/support/protocol_nikon.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testsupport {
namespace {

constexpr char SOH = 0x01, STX = 0x02, ETX = 0x03;
constexpr char kAck[] = "\x06\r";
constexpr size_t kTrailer = 3;  // 0x04 0x0B 0x08

char Check(const std::string& inner) {
  unsigned sum = 0;
  for (char c : inner) sum += static_cast<unsigned char>(c);
  return static_cast<char>(sum % 64 + 32);
}

long long Units(double value, double unit) {
  return std::llround(value / unit);
}

}  // namespace

std::string NikonProtocol::Frame(const std::string& command) {
  std::string inner = std::string("CT") + STX + command + ETX;
  return std::string(1, SOH) + inner + Check(inner) + "\x04\x0B\x08";
}

void NikonProtocol::Script(const std::string& command, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[command] = reply;
}

void NikonProtocol::Unscript(const std::string& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.erase(command);
}

void NikonProtocol::SetStationRecord(const StationRecord& record) {
  std::lock_guard<std::mutex> lock(mutex_);
  station_ = record;
}

NikonProtocol::StationRecord NikonProtocol::GetStationRecord() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return station_;
}

std::vector<std::string> NikonProtocol::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

void NikonProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
                            std::vector<std::string>* replies) {
  pending_.append(bytes);
  for (;;) {
    size_t start = pending_.find(SOH);
    if (start == std::string::npos) {
      pending_.clear();
      return;
    }
    pending_.erase(0, start);
    size_t etx = pending_.find(ETX);
    if (etx == std::string::npos || pending_.size() < etx + 2 + kTrailer) return;
    std::string inner = pending_.substr(1, etx);  // "CT" STX command ETX
    char check = pending_[etx + 1];
    std::string trailer = pending_.substr(etx + 2, kTrailer);
    pending_.erase(0, etx + 2 + kTrailer);
    if (inner.size() < 4 || inner.compare(0, 3, std::string("CT") + STX) != 0 ||
        check != Check(inner) || trailer != "\x04\x0B\x08") {
      replies->push_back(NegativeReply());
      continue;
    }
    std::string command = inner.substr(3, inner.size() - 4);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      commands_.push_back(command);
    }
    replies->push_back(Answer(command, instrument));
  }
}

std::string NikonProtocol::Answer(const std::string& command, VirtualInstrument& instrument) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto scripted = script_.find(command);
    if (scripted != script_.end()) return scripted->second;
  }
  char line[200];
  if (command == "?HAN" || command == "?VAN") {
    InstrumentReading pointing = instrument.Pointing();
    bool hz = command == "?HAN";
    std::snprintf(line, sizeof line, "%s%s:%lld\r", kAck, hz ? "HA" : "VA",
                  Units(hz ? pointing.hz : pointing.v, 0.00001));
    return line;
  }
  if (command == "$DNX") return kAck;
  if (command == "$MSR" || command == "$TRK") {
    InstrumentReading reading;
    if (!instrument.Measure(&reading)) return NegativeReply();
    std::snprintf(line, sizeof line, "%sSD:%lld HA:%lld VA:%lld\r", kAck,
                  Units(reading.slopeDistance, 0.0001), Units(reading.hz, 0.00001),
                  Units(reading.v, 0.00001));
    return line;
  }
  if (command.rfind("!HAN", 0) == 0) {
    char* end = nullptr;
    long long value = std::strtoll(command.c_str() + 4, &end, 10);
    if (end == command.c_str() + 4 || *end != '\0') return NegativeReply();
    instrument.OrientCircle(value * 0.0001);
    return kAck;
  }
  if (command == "?BSE") {
    StationRecord s = GetStationRecord();
    std::snprintf(line, sizeof line,
                  "%sBSE HI:%09" PRId64 " TH:%09" PRId64 " EE:%09" PRId64 " NN:%09" PRId64
                  " ZZ:%09" PRId64 "\r",
                  kAck, s[0], s[1], s[2], s[3], s[4]);
    return line;
  }
  if (command.rfind("!BSE", 0) == 0) {
    StationRecord s;
    const char* at = command.c_str() + 4;
    for (int64_t& field : s) {
      char* end = nullptr;
      field = std::strtoll(at, &end, 10);
      if (end == at) return NegativeReply();
      at = end;
    }
    if (*at != '\0') return NegativeReply();
    SetStationRecord(s);
    instrument.StoreStationCoordinates({s[2] * 0.0001, s[3] * 0.0001, s[4] * 0.0001});
    return kAck;
  }
  return NegativeReply();
}

}  // namespace testsupport
