// The Geodimeter label protocol on the instrument's side (ZQ_Trimble5600,
// ZQ_Geodimeter600, ZQ_Geodimeter412). Commands end with CR; a LF after it is ignored.
// Labels: 7 horizontal angle, 8 zenith angle (gons, four decimals), 9 slope distance
// (metres, three decimals); every answer ends with the prompt '>':
//   "RG,<n>"          -> "<n>=<value>\r\n>"          one label
//   "RG"              -> "0\r\n7=<hz>\r\n8=<v>\r\n9=<slope>\r\n>"
//   "TG"              -> ">"   starts a measurement: its slope distance shows in "9=" from
//                              the poll after `pollsBeforeDistance` polls with "RG" on,
//                              and stays 0 when the telescope is off the prism; an
//                              instrument in tracking mode has one at every poll
//   "WG,<n>=<value>"  -> ">"   writes a label: 21 sets the horizontal circle, 37, 38, 39
//                              the station's northing, easting and height, 3 the
//                              instrument height, 27 and 26 the target of a turn
//   "WS=PH<a>V<b>"    -> ">"   turns the telescope to the target of labels 27 and 26
//   "PG,3=<mode>"     -> ">"   measuring mode
// A scripted reply for an exact command takes precedence; anything else gets the error
// answer "3\r\n>" (reply code 3).
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/instrument_simulator.h"

namespace testsupport {

class GeodimeterProtocol : public ProtocolFamily {
 public:
  // The reply (sent as given) to an exact command (without its CR).
  void Script(const std::string& command, const std::string& reply);
  // "RG" polls after "TG" that still show a slope distance of 0.
  void SetPollsBeforeDistance(int polls);
  // The text last written to a label by "WG" ("" when none was).
  std::string WrittenLabel(int label) const;
  // The last measuring mode set by "PG,3=", -1 when none was.
  int MeasuringMode() const;

  void Receive(std::string_view bytes, VirtualInstrument& instrument,
               std::vector<std::string>* replies) override;
  std::string NegativeReply() const override { return "3\r\n>"; }

 private:
  std::string Answer(const std::string& command, VirtualInstrument& instrument);
  double SlopeDistanceForPoll(VirtualInstrument& instrument);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> script_;
  std::map<int, std::string> labels_;
  int pollsBeforeDistance_ = 0;
  int pollsLeft_ = 0;
  bool measuring_ = false;
  int mode_ = -1;
  std::string line_;
};

}  // namespace testsupport
