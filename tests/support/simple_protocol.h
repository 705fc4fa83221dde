// A small line protocol for testing the serial link against the simulator. Commands end
// with CR (a LF is ignored); every reply is one line ending with CR:
//   "ANG"          -> "HZ=<hz> V=<v>"                 where the telescope points
//   "MED"          -> "HZ=<hz> V=<v> SD=<slope>"      a full reading; "E1" off the prism
//   "ORI=<hz>"     -> "OK"                            sets the horizontal circle
//   "POS=<hz>,<v>" -> "OK"                            turns the telescope
//   "BAT"          -> "BAT=<level>"
//   "CARA"         -> "CARA=<face>"
// Angles with five decimals (gons), the distance with four (metres). A scripted reply for
// an exact command takes precedence; anything else gets the negative reply "?".
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/instrument_simulator.h"

namespace testsupport {

class SimpleProtocol : public ProtocolFamily {
 public:
  // The reply (sent as given, terminator included) to an exact command (without its CR).
  void Script(const std::string& command, const std::string& reply);

  void Receive(std::string_view bytes, VirtualInstrument& instrument,
               std::vector<std::string>* replies) override;
  std::string NegativeReply() const override { return "?\r"; }

 private:
  std::string Answer(const std::string& command, VirtualInstrument& instrument);

  std::mutex mutex_;
  std::map<std::string, std::string> script_;
  std::string line_;  // the command being received
};

}  // namespace testsupport
