#include "tests/support/protocol_geocom.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testsupport {
namespace {

constexpr char kRequest[] = "%R1Q,";
constexpr int kOk = 0;
constexpr int kAngleOnly = 1285;
constexpr int kBusy = 1293;
constexpr int kNoTarget = 8710;
constexpr int kClear = 3;                    // TMC_DoMeasure's program TMC_CLEAR
constexpr double kFinePointingWindow = 1.0;  // gons around the pointing

double ToRadians(double gons) {
  return gons * M_PI / 200.0;
}

double ToGons(double radians) {
  return radians * 200.0 / M_PI;
}

std::string Values(std::initializer_list<double> values) {
  std::string text;
  char value[40];
  for (double v : values) {
    std::snprintf(value, sizeof value, ",%.15g", v);
    text += value;
  }
  return text;
}

std::string AngleValues(const InstrumentReading& reading) {
  return Values({ToRadians(reading.hz), ToRadians(reading.v)});
}

// "<procedure>[,<transaction>]:<arguments>": false when the text is not that.
bool ParseRequest(const std::string& text, int* procedure, int* transaction,
                  std::vector<double>* arguments) {
  const char* c = text.c_str();
  char* end = nullptr;
  long value = std::strtol(c, &end, 10);
  if (end == c || value < 0) return false;
  *procedure = static_cast<int>(value);
  *transaction = 0;
  if (*end == ',') {
    c = end + 1;
    value = std::strtol(c, &end, 10);
    if (end == c) return false;
    *transaction = static_cast<int>(value);
  }
  if (*end != ':') return false;
  c = end + 1;
  while (*c) {
    double argument = std::strtod(c, &end);
    if (end == c || (*end != ',' && *end != '\0')) return false;
    arguments->push_back(argument);
    c = *end == ',' ? end + 1 : end;
  }
  return true;
}

}  // namespace

void GeoComProtocol::Script(const std::string& request, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[request] = reply;
}

void GeoComProtocol::Unscript(const std::string& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.erase(request);
}

void GeoComProtocol::ForceCode(int procedure, int code, int replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  forced_[procedure] = {code, replies};
}

void GeoComProtocol::SetPollsBeforeDistance(int polls) {
  std::lock_guard<std::mutex> lock(mutex_);
  pollsBeforeDistance_ = polls;
}

std::vector<std::string> GeoComProtocol::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int GeoComProtocol::Laser() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return laser_;
}

int GeoComProtocol::TargetType() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return targetType_;
}

int GeoComProtocol::Recognition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recognition_;
}

void GeoComProtocol::SetTargetType(int type) {
  std::lock_guard<std::mutex> lock(mutex_);
  targetType_ = type;
}

void GeoComProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
                             std::vector<std::string>* replies) {
  for (char c : bytes) {
    if (c == '\r') continue;
    if (c != '\n') {
      line_ += c;
      continue;
    }
    std::string line;
    line.swap(line_);
    if (line.empty()) continue;  // a leading line feed clears the instrument's buffer
    replies->push_back(Answer(line, instrument));
  }
}

std::string GeoComProtocol::Answer(const std::string& line, VirtualInstrument& instrument) {
  if (line.rfind(kRequest, 0) != 0) return NegativeReply();
  const std::string request = line.substr(sizeof kRequest - 1);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    auto scripted = script_.find(request);
    if (scripted != script_.end()) return scripted->second;
  }
  int procedure = 0, transaction = 0;
  std::vector<double> arguments;
  if (!ParseRequest(request, &procedure, &transaction, &arguments)) return NegativeReply();
  std::string values;
  int code = Run(procedure, arguments, instrument, &values);
  if (code < 0) return NegativeReply();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto forced = forced_.find(procedure);
    if (forced != forced_.end() && forced->second.second != 0) {
      code = forced->second.first;
      if (forced->second.second > 0) --forced->second.second;
    }
  }
  return "%R1P,0," + std::to_string(transaction) + ":" + std::to_string(code) + values + "\r\n";
}

int GeoComProtocol::Run(int procedure, const std::vector<double>& a, VirtualInstrument& instrument,
                        std::string* values) {
  auto arguments = [&a](size_t count) { return a.size() == count; };
  std::lock_guard<std::mutex> lock(mutex_);
  switch (procedure) {
    case 2107:
      *values = AngleValues(instrument.Pointing());
      return kOk;
    case 2008:  // program, inclination mode
      if (!arguments(2)) return -1;
      if (static_cast<int>(a[0]) == kClear) {
        measuring_ = false;
        return kOk;
      }
      measuring_ = true;
      pollsLeft_ = pollsBeforeDistance_;
      return kOk;
    case 2108: {
      if (measuring_ && pollsLeft_ > 0) {
        --pollsLeft_;
        return kBusy;
      }
      InstrumentReading reading;
      if (!measuring_ || !instrument.Measure(&reading)) {
        *values = AngleValues(instrument.Pointing()) + ",0";
        return kAngleOnly;
      }
      *values = AngleValues(reading) + Values({reading.slopeDistance});
      return kOk;
    }
    case 2113:
      if (!arguments(1)) return -1;
      if (measuring_) return kBusy;  // a distance is held: it must be cleared first
      instrument.OrientCircle(ToGons(a[0]));
      return kOk;
    case 1004:
      if (!arguments(1)) return -1;
      laser_ = static_cast<int>(a[0]);
      return kOk;
    case 17021:
      if (!arguments(1)) return -1;
      targetType_ = static_cast<int>(a[0]);
      return kOk;
    case 17022:
      *values = "," + std::to_string(targetType_);
      return kOk;
    case 18005:
      if (!arguments(1)) return -1;
      recognition_ = static_cast<int>(a[0]);
      return kOk;
    case 9029:
      if (!arguments(3)) return -1;
      return recognition_ == 1 && instrument.SearchPrism(ToGons(a[0]), ToGons(a[1])) ? kOk
                                                                                     : kNoTarget;
    case 9027:
      if (!arguments(5)) return -1;
      instrument.TurnTo(ToGons(a[0]), ToGons(a[1]));
      return kOk;
    case 9037:
      if (!arguments(3)) return -1;
      return instrument.SearchPrism(kFinePointingWindow, kFinePointingWindow) ? kOk : kNoTarget;
    default:
      return -1;
  }
}

}  // namespace testsupport
