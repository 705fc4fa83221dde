#include "tests/support/simple_protocol.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

void SimpleProtocol::Script(const std::string& command, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[command] = reply;
}

void SimpleProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
                             std::vector<std::string>* replies) {
  for (char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      line_ += c;
      continue;
    }
    replies->push_back(Answer(line_, instrument));
    line_.clear();
  }
}

std::string SimpleProtocol::Answer(const std::string& command, VirtualInstrument& instrument) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto scripted = script_.find(command);
    if (scripted != script_.end()) return scripted->second;
  }
  char reply[160];
  if (command == "ANG") {
    InstrumentReading r = instrument.Pointing();
    std::snprintf(reply, sizeof reply, "HZ=%.5f V=%.5f\r", r.hz, r.v);
    return reply;
  }
  if (command == "MED") {
    InstrumentReading r;
    if (!instrument.Measure(&r)) return "E1\r";
    std::snprintf(reply, sizeof reply, "HZ=%.5f V=%.5f SD=%.4f\r", r.hz, r.v, r.slopeDistance);
    return reply;
  }
  if (command == "BAT") {
    std::snprintf(reply, sizeof reply, "BAT=%d\r", instrument.Battery());
    return reply;
  }
  if (command == "CARA") {
    std::snprintf(reply, sizeof reply, "CARA=%d\r", instrument.Face());
    return reply;
  }
  if (command.rfind("ORI=", 0) == 0) {
    instrument.OrientCircle(std::strtod(command.c_str() + 4, nullptr));
    return "OK\r";
  }
  if (command.rfind("POS=", 0) == 0) {
    char* end = nullptr;
    double hz = std::strtod(command.c_str() + 4, &end);
    if (*end != ',') return NegativeReply();
    instrument.TurnTo(hz, std::strtod(end + 1, nullptr));
    return "OK\r";
  }
  return NegativeReply();
}

}  // namespace testsupport
