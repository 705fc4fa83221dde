#include "tests/support/protocol_sokkia.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testsupport {
namespace {

constexpr char ACK[] = "\x06";
constexpr char kDc1 = 0x11, kDc2 = 0x12;
constexpr int kTicksBetweenTrackingLines = 4;  // 200 ms
// The search window of "*SJ": full extents in gons around the pointing.
constexpr double kSearchWindow = 40.0;

bool Digits(const std::string& text, long long* value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::atoll(text.c_str());
  return true;
}

}  // namespace

void SokkiaProtocol::Script(const std::string& command, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[command] = reply;
}

void SokkiaProtocol::Unscript(const std::string& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.erase(command);
}

void SokkiaProtocol::SetTrackingLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  trackingLine_ = line;
}

std::vector<std::string> SokkiaProtocol::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

std::vector<std::string> SokkiaProtocol::LastFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return station_.LastFrame();
}

int SokkiaProtocol::MeasuringMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return measuringMode_;
}

int SokkiaProtocol::TargetMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return targetMode_;
}

int SokkiaProtocol::Laser() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return laser_;
}

double SokkiaProtocol::InstrumentHeight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return station_.InstrumentHeight();
}

void SokkiaProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
                             std::vector<std::string>* replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (char c : bytes) {
    if (c == kDc1 || c == kDc2) {  // single-byte requests
      Answer(std::string(1, c), instrument, replies);
      continue;
    }
    if (c == '\n' && pending_.empty()) continue;
    if (c != '\r') {
      pending_ += c;
      continue;
    }
    std::string command;
    command.swap(pending_);
    Answer(command, instrument, replies);
  }
}

void SokkiaProtocol::Answer(const std::string& command, VirtualInstrument& instrument,
                            std::vector<std::string>* replies) {
  commands_.push_back(command);
  auto scripted = script_.find(command);
  if (scripted != script_.end()) {
    replies->push_back(scripted->second);
    return;
  }
  const bool set3100 = model_ == Model::kSet3100;
  if (set3100 && command.size() == 1 && command[0] == kDc1) {
    InstrumentReading pointing = instrument.Pointing();
    char line[96];
    char distance[24] = "E101";
    InstrumentReading reading;
    if (instrument.Measure(&reading))
      std::snprintf(distance, sizeof distance, "%lld", std::llround(reading.slopeDistance * 1000));
    std::snprintf(line, sizeof line, "%s %lld %lld", distance, std::llround(pointing.v * 10000),
                  std::llround(pointing.hz * 10000));
    replies->push_back(line + LineEnd());
  } else if (set3100 && command.size() == 1 && command[0] == kDc2) {
  } else if (!set3100 && command == "Ee") {
    replies->push_back(Reading("Ee", false, instrument));
  } else if (!set3100 && command == "Eb") {
    if (trackingMode_) {
      streaming_ = true;
      ticksToStream_ = 0;
    } else {
      replies->push_back(Reading("Eb", true, instrument));
    }
  } else if (model_ == Model::kSrx && (command == "Xa" || command == "Xc")) {
    measuringMode_ = command == "Xa" ? 1 : 0;
    replies->push_back(ACK);
  } else if (model_ == Model::kSrx && command == "Xe") {
    trackingMode_ = true;
    instrument.SetTracking(true);
  } else if (model_ == Model::kSrx && command == "*ST0") {
    trackingMode_ = streaming_ = false;
    instrument.SetTracking(false);
    replies->push_back(ACK);
  } else if (model_ == Model::kSrx && command == "*SJ101000") {
    replies->push_back(instrument.SearchPrism(kSearchWindow, kSearchWindow) ? ACK : "\x15");
  } else if (model_ == Model::kSrx && command.size() == 20 && command.rfind("*DHA", 0) == 0 &&
             command.compare(11, 2, "VA") == 0) {
    long long hz = 0, v = 0;
    if (!Digits(command.substr(4, 7), &hz) || !Digits(command.substr(13, 7), &v)) {
      replies->push_back(NegativeReply());
      return;
    }
    instrument.TurnTo(hz * 0.0001, v * 0.0001);
    turnReported_ = false;
    replies->push_back(ACK);
  } else if (model_ == Model::kSrx && (command == "*GLON" || command == "*GLOFF")) {
    laser_ = command == "*GLON" ? 1 : 0;
  } else if (model_ == Model::kSrx && (command == "/C 0" || command == "/C 2")) {
    targetMode_ = command[3] - '0';
  } else if (model_ == Model::kSrx && command == "C") {
    replies->push_back("/C " + std::to_string(targetMode_ < 0 ? 0 : targetMode_) + LineEnd());
  } else if (!station_.Take(command, instrument)) {
    replies->push_back(NegativeReply());
  }
}

std::string SokkiaProtocol::Reading(const std::string& name, bool withDistance,
                                    VirtualInstrument& instrument) {
  InstrumentReading pointing = instrument.Pointing();
  char line[128];
  if (withDistance)
    std::snprintf(line, sizeof line, "%s,0,0,0,%.4f,%.4f,%.4f", name.c_str(),
                  pointing.horizontalDistance, pointing.v, pointing.hz);
  else
    std::snprintf(line, sizeof line, "%s,0,0,0,%.4f,%.4f", name.c_str(), pointing.v, pointing.hz);
  return line + LineEnd();
}

void SokkiaProtocol::Tick(VirtualInstrument& instrument, std::vector<std::string>* replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!turnReported_ && !instrument.Turning()) {
    turnReported_ = true;
    replies->push_back("*DHA" + LineEnd());
  }
  if (!streaming_ || ticksToStream_-- > 0) return;
  ticksToStream_ = kTicksBetweenTrackingLines - 1;
  replies->push_back(trackingLine_.empty() ? Reading("Eb", true, instrument)
                                           : trackingLine_ + LineEnd());
}

}  // namespace testsupport
