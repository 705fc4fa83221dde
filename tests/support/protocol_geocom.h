// GeoCOM on the instrument's side (ZQ_LeicaTPS1200), after the GeoCOM Reference Manual
// (TPS1200, ASCII protocol). A request "%R1Q,<procedure>[,<transaction>]:<arguments>"
// ends with CR LF (a lone LF ends it too); the reply is
// "%R1P,0,<transaction>:<return code>[,<values>]" CR LF, angles in radians, distances in
// metres:
//   2107 (angles)          -> 0, hz, v where the telescope points
//   2008 (distance)        -> 0; program 3 (TMC_CLEAR) drops the distance held, any other
//                             starts one, which the instrument holds until cleared
//   2108 (fetch)           -> 1293 (not ready, no values) for the first polls after a
//                             start (SetPollsBeforeDistance), then 0, hz, v, slope
//                             distance; 1285 (angles only) with the angles and 0 when the
//                             telescope is off the prism or no distance is held
//   2113 (set circle)      -> 0; 1293 (TMC_BUSY), the circle untouched, while a distance
//                             is held (GeoCOM asks for it to be cleared before orienting)
//   1004 (laser pointer)   -> 0
//   17021 (target type)    -> 0            17022 (target type?) -> 0, type (0 prism)
//   18005 (recognition)    -> 0
//   9029 (prism search)    -> 0 when recognition is on and the prism lies within the
//                             window around the pointing; 8710 (no target) otherwise
//   9027 (turn)            -> 0
//   9037 (fine pointing)   -> 0 when the prism lies within 1 gon of the pointing, else 8710
// A request not framed as one gets "@W127" CR LF. Return codes on demand: the next
// replies to a procedure carry a given code, with the values the procedure would
// otherwise bring. A scripted reply for an exact request (the text between "%R1Q," and
// the line end) takes precedence.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/instrument_simulator.h"

namespace testsupport {

class GeoComProtocol : public ProtocolFamily {
 public:
  void Script(const std::string& request, const std::string& reply);
  void Unscript(const std::string& request);
  // The next `replies` replies to the procedure carry the return code (with what the
  // procedure did: a circle setting answered with a warning has set the circle).
  void ForceCode(int procedure, int code, int replies = 1);
  // Fetches after a start that still find the distance not ready.
  void SetPollsBeforeDistance(int polls);
  // The requests received, in order, without "%R1Q," and the line end.
  std::vector<std::string> Requests() const;
  // State the requests leave: -1 while none came.
  int Laser() const;
  int TargetType() const;
  int Recognition() const;
  void SetTargetType(int type);

  void Receive(std::string_view bytes, VirtualInstrument& instrument,
               std::vector<std::string>* replies) override;
  std::string NegativeReply() const override { return "@W127\r\n"; }

 private:
  std::string Answer(const std::string& request, VirtualInstrument& instrument);
  // The return code and values of a procedure, before any forced code.
  int Run(int procedure, const std::vector<double>& arguments, VirtualInstrument& instrument,
          std::string* values);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> script_;
  std::map<int, std::pair<int, int>> forced_;  // procedure -> code, replies left
  std::vector<std::string> requests_;
  std::string line_;
  int pollsBeforeDistance_ = 0;
  int pollsLeft_ = 0;
  bool measuring_ = false;
  int laser_ = -1;
  int targetType_ = 0;
  int recognition_ = -1;
};

}  // namespace testsupport
