// The Nikon framed protocol on the instrument's side (ZQ_Nikon). A command arrives as
//   SOH "CT" STX <command> ETX <check> 0x04 0x0B 0x08
// with the check the byte sum of "CT" STX <command> ETX modulo 64 plus 32; a frame with
// a wrong check is refused. Every command is acknowledged with the line ACK CR; queries
// then send a data line, CR-terminated, of tags with one separator ':' and whole numbers
// (angles in 0.00001 gon, distances in 0.1 mm):
//   "?HAN" -> "HA:<hz>"            "?VAN" -> "VA:<v>"
//   "$DNX" -> (acknowledgement only)
//   "$MSR", "$TRK" -> "SD:<slope> HA:<hz> VA:<v>"; refused (NAK CR) off the prism
//   "!HAN<n>" -> sets the horizontal circle to n x 0.0001 gon
//   "?BSE" -> "BSE HI:<f1> TH:<f2> EE:<f3> NN:<f4> ZZ:<f5>"   the station record, 0.1 mm:
//             instrument height, target height, easting, northing, height
//   "!BSE<f1> <f2> <f3> <f4> <f5>" -> stores the station record
// A refused command gets NAK CR. A scripted reply for an exact command takes precedence.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/instrument_simulator.h"

namespace testsupport {

class NikonProtocol : public ProtocolFamily {
 public:
  using StationRecord = std::array<int64_t, 5>;

  // The whole reply (acknowledgement and data line, terminators included) to a command.
  void Script(const std::string& command, const std::string& reply);
  // The command is answered by the instrument again.
  void Unscript(const std::string& command);
  void SetStationRecord(const StationRecord& record);
  StationRecord GetStationRecord() const;
  // The commands received in valid frames, in order.
  std::vector<std::string> Commands() const;
  // The frame of a command as a driver must send it.
  static std::string Frame(const std::string& command);

  void Receive(std::string_view bytes, VirtualInstrument& instrument,
               std::vector<std::string>* replies) override;
  std::string NegativeReply() const override { return "\x15\r"; }

 private:
  std::string Answer(const std::string& command, VirtualInstrument& instrument);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> script_;
  StationRecord station_ = {15000, 0, 10000000, 20000000, 1000000};
  std::vector<std::string> commands_;
  std::string pending_;  // bytes of the frame being received
};

}  // namespace testsupport
