#include "tests/support/station_commands.h"

#include <cstdlib>

namespace testsupport {
namespace {

// The numbers of "<a>,<b>,..." after the command's name (empty ones are 0).
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string field =
        text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    numbers.push_back(std::atof(field.c_str()));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return numbers;
}

}  // namespace

bool StationCommands::Take(const std::string& line, VirtualInstrument& instrument) {
  if (line == "%") {
    inFrame_ = true;
    frame_.clear();
  } else if (line == "Xg" && inFrame_) {
    inFrame_ = false;
    lastFrame_ = frame_;
  } else if (line.rfind("/D", 0) == 0) {
    if (inFrame_) frame_.push_back(line);
    Apply(line, instrument);
  } else {
    return false;
  }
  return true;
}

void StationCommands::Apply(const std::string& command, VirtualInstrument& instrument) {
  if (command.size() < 5 || command[3] != ' ') return;
  std::vector<double> values = Numbers(command.substr(4));
  if (command[2] == 'a' && values.size() == 3)
    instrument.StoreStationCoordinates({values[0], values[1], values[2]});
  else if (command[2] == 'e' && !values.empty())
    instrumentHeight_ = values[0];
  else if (command[2] == 'c' && !values.empty())
    instrument.OrientCircle(values[0]);
}

}  // namespace testsupport
