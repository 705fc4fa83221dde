#include "tests/support/protocol_zeiss.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {
namespace {

constexpr size_t kRecordLength = 120;

// Writes the text right-aligned into the field at the 1-based column.
void PutField(std::string* record, int column, int length, const std::string& text) {
  std::string field = text.size() < static_cast<size_t>(length)
                          ? std::string(static_cast<size_t>(length) - text.size(), ' ') + text
                          : text.substr(0, static_cast<size_t>(length));
  record->replace(static_cast<size_t>(column - 1), field.size(), field);
}

std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

ZeissColumns ZeissProtocol::Columns(ZeissFormat format) {
  switch (format) {
    case ZeissFormat::kR4:
      return {42, 12, 62, 12, 22, 12};
    case ZeissFormat::kR5:
      return {51, 12, 71, 12, 30, 13};
    case ZeissFormat::kM5:
      return {81, 9, 100, 13, 53, 14};
    default:
      return {55, 13, 71, 9, 40, 12};
  }
}

std::string ZeissProtocol::Record(ZeissFormat format, double hz, double v, double distance) {
  std::string record(kRecordLength, ' ');
  const char* marker = format == ZeissFormat::kR4   ? "For R4"
                       : format == ZeissFormat::kR5 ? "For R5"
                       : format == ZeissFormat::kM5 ? "For M5"
                                                    : "Adr 00001";
  record.replace(0, std::strlen(marker), marker);
  ZeissColumns c = Columns(format);
  PutField(&record, c.hz, c.hzLength, Number("%.4f", hz));
  PutField(&record, c.v, c.vLength, Number("%.4f", v));
  if (distance >= 0) PutField(&record, c.distance, c.distanceLength, Number("%.3f", distance));
  return record;
}

void ZeissProtocol::SetFormat(ZeissFormat format) {
  std::lock_guard<std::mutex> lock(mutex_);
  format_ = format;
}

void ZeissProtocol::Script(const std::string& command, const std::string& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_[command] = reply;
}

std::vector<std::string> ZeissProtocol::SetupRecords() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return setup_;
}

void ZeissProtocol::Receive(std::string_view bytes, VirtualInstrument& instrument,
                            std::vector<std::string>* replies) {
  for (char c : bytes) {
    if (c == '\r') continue;
    if (c != '\n') {
      line_ += c;
      continue;
    }
    std::string reply = Answer(line_, instrument);
    if (!reply.empty()) replies->push_back(reply);
    line_.clear();
  }
}

std::string ZeissProtocol::Answer(const std::string& command, VirtualInstrument& instrument) {
  ZeissFormat format;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto scripted = script_.find(command);
    if (scripted != script_.end()) return scripted->second;
    format = format_;
  }
  if (command == "FMW") {
    InstrumentReading pointing = instrument.Pointing();
    return Record(format, pointing.hz, pointing.v, -1) + "\r";
  }
  if (command == "FMR") {
    InstrumentReading reading;
    if (!instrument.Measure(&reading)) return "E102\r";
    return Record(format, reading.hz, reading.v, reading.horizontalDistance) + "\r";
  }
  if (command.rfind("!KS", 0) == 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    setup_.push_back(command);
    return "";
  }
  if (command.rfind("!KHz", 0) == 0) {
    size_t bar = command.find('|');
    if (bar == std::string::npos) return NegativeReply();
    char* end = nullptr;
    double hz = std::strtod(command.c_str() + bar + 1, &end);
    if (end == command.c_str() + bar + 1) return NegativeReply();
    instrument.OrientCircle(hz);
    return command + "\r";
  }
  return NegativeReply();
}

}  // namespace testsupport
