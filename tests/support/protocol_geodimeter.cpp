#include "tests/support/protocol_geodimeter.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

void GeodimeterProtocol::Script(const std::string& command, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[command] = reply;
}

void GeodimeterProtocol::SetPollsBeforeDistance(int polls) {
  std::lock_guard<std::mutex> lock(mutex_);
  pollsBeforeDistance_ = polls;
}

std::string GeodimeterProtocol::WrittenLabel(int label) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = labels_.find(label);
  return found == labels_.end() ? "" : found->second;
}

int GeodimeterProtocol::MeasuringMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mode_;
}

void GeodimeterProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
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

double GeodimeterProtocol::SlopeDistanceForPoll(VirtualInstrument& instrument) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (instrument.Tracking()) {  // measuring all the time: every poll has a distance
    InstrumentReading reading;
    return instrument.Measure(&reading) ? reading.slopeDistance : 0;
  }
  if (!measuring_) return 0;
  if (pollsLeft_ > 0) {
    --pollsLeft_;
    return 0;
  }
  InstrumentReading reading;
  return instrument.Measure(&reading) ? reading.slopeDistance : 0;
}

std::string GeodimeterProtocol::Answer(const std::string& command, VirtualInstrument& instrument) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto scripted = script_.find(command);
    if (scripted != script_.end()) return scripted->second;
  }
  char reply[200];
  if (command == "TG") {
    std::lock_guard<std::mutex> lock(mutex_);
    measuring_ = true;
    pollsLeft_ = pollsBeforeDistance_;
    return ">";
  }
  if (command == "RG") {
    InstrumentReading pointing = instrument.Pointing();
    double slope = SlopeDistanceForPoll(instrument);
    std::snprintf(reply, sizeof reply, "0\r\n7=%.4f\r\n8=%.4f\r\n9=%.3f\r\n>", pointing.hz,
                  pointing.v, slope);
    return reply;
  }
  if (command.rfind("RG,", 0) == 0) {
    int label = std::atoi(command.c_str() + 3);
    InstrumentReading pointing = instrument.Pointing();
    if (label == 7)
      std::snprintf(reply, sizeof reply, "7=%.4f\r\n>", pointing.hz);
    else if (label == 8)
      std::snprintf(reply, sizeof reply, "8=%.4f\r\n>", pointing.v);
    else if (label == 9)
      std::snprintf(reply, sizeof reply, "9=%.3f\r\n>", SlopeDistanceForPoll(instrument));
    else
      std::snprintf(reply, sizeof reply, "%d=%s\r\n>", label, WrittenLabel(label).c_str());
    return reply;
  }
  if (command.rfind("WG,", 0) == 0) {
    char* end = nullptr;
    long label = std::strtol(command.c_str() + 3, &end, 10);
    if (*end != '=') return NegativeReply();
    std::string text = end + 1;
    char* valueEnd = nullptr;
    double value = std::strtod(text.c_str(), &valueEnd);
    if (valueEnd == text.c_str() || *valueEnd != '\0') return NegativeReply();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      labels_[static_cast<int>(label)] = text;
    }
    WorldPoint stored = instrument.StoredStationCoordinates();
    switch (label) {
      case 21:
        instrument.OrientCircle(value);
        break;
      case 37:
        stored.y = value;
        instrument.StoreStationCoordinates(stored);
        break;
      case 38:
        stored.x = value;
        instrument.StoreStationCoordinates(stored);
        break;
      case 39:
        stored.z = value;
        instrument.StoreStationCoordinates(stored);
        break;
      default:
        break;
    }
    return ">";
  }
  if (command.rfind("WS=PH", 0) == 0) {
    std::string hz = WrittenLabel(27), v = WrittenLabel(26);
    if (hz.empty() || v.empty()) return NegativeReply();
    instrument.TurnTo(std::strtod(hz.c_str(), nullptr), std::strtod(v.c_str(), nullptr));
    return ">";
  }
  if (command.rfind("PG,3=", 0) == 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = std::atoi(command.c_str() + 5);
    return ">";
  }
  return NegativeReply();
}

}  // namespace testsupport
