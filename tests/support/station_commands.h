// The station commands some instruments take as plain lines, outside their own framing
// (the Sokkia instruments and the Topcon GTS-9000): "%" opens a group of them, "/Da x,y,z"
// sets the station coordinates, "/De h,,," the instrument height, "/Dc hz" the horizontal
// circle, "Xg" closes the group. A "/D" command counts alone as well as inside a group.
// None of them is answered.
#pragma once

#include <string>
#include <vector>

#include "tests/support/virtual_instrument.h"

namespace testsupport {

class StationCommands {
 public:
  // Takes the line (without its line end) when it is one of the station commands,
  // applying it to the instrument: true; false for any other line.
  bool Take(const std::string& line, VirtualInstrument& instrument);
  // The "/D" commands of the last group closed ("%" to "Xg").
  const std::vector<std::string>& LastFrame() const { return lastFrame_; }
  double InstrumentHeight() const { return instrumentHeight_; }

 private:
  void Apply(const std::string& command, VirtualInstrument& instrument);

  std::vector<std::string> frame_;
  std::vector<std::string> lastFrame_;
  bool inFrame_ = false;
  double instrumentHeight_ = 0;
};

}  // namespace testsupport
