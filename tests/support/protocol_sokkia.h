// The Sokkia protocol on the instrument's side (ZQ_SokkiaSRX, ZQ_Sokkia3100,
// ZQ_Sokkia3110). Commands end with CR (a LF after it is ignored); the SET 3100's
// requests DC1 and DC2 are single bytes. Setting commands are acknowledged with the byte
// ACK (0x06) or refused with NAK (0x15). Lines end with CR (SRX, 3110) or CR LF (3100,
// as its manual shows).
//   "Ee"   -> "Ee,0,0,0,<v>,<hz>"                    angles, gons with four decimals
//   "Eb"   -> "Eb,0,0,0,<hd>,<v>,<hz>"               horizontal distance (m, 0.0000 off
//             the prism); with tracking on ("Xe") it starts the tracking lines instead:
//             the same line, sent unasked every 200 ms while tracking lasts
//   DC1    -> "<sd> <v> <hz>"                        (3100) slope distance in mm ("E101"
//             off the prism), angles in 0.0001 gon
//   DC2    -> nothing (ends the distance measurement)
//   "Xa", "Xc"  measuring mode precise / standard   -> ACK
//   "Xe"   tracking mode on                          -> nothing
//   "*ST0" tracking off                              -> ACK
//   "*SJ101000"  prism search around the pointing   -> ACK when found, NAK otherwise
//   "*DHA<hz>VA<v>"  turn (seven digits of 0.0001 gon each) -> ACK, then "*DHA" once the
//             motor stopped
//   "*GLON", "*GLOFF"  laser pointer                 -> nothing
//   "/C 0", "/C 2"  target mode                      -> nothing;  "C" -> "/C <mode>"
//   "%" ... "Xg"  a frame of station commands; "/Da x,y,z" station coordinates, "/De h,,,"
//             instrument height, "/Dc hz" horizontal circle, applied framed or alone
// A scripted reply for an exact command takes precedence; anything else gets NAK.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/instrument_simulator.h"
#include "tests/support/station_commands.h"

namespace testsupport {

class SokkiaProtocol : public ProtocolFamily {
 public:
  enum class Model { kSrx, kSet3100, kSet3110 };
  explicit SokkiaProtocol(Model model) : model_(model) {}

  // The whole reply (as sent) to an exact command (without its CR).
  void Script(const std::string& command, const std::string& reply);
  void Unscript(const std::string& command);
  // Tracking lines carry this text (line end added) instead of the reading; "" to stop.
  void SetTrackingLine(const std::string& line);
  std::vector<std::string> Commands() const;
  // The station commands of the last complete frame ("%" to "Xg").
  std::vector<std::string> LastFrame() const;
  int MeasuringMode() const;  // last "Xa" (1) or "Xc" (0); -1 none
  int TargetMode() const;     // last "/C" digit; -1 none
  int Laser() const;          // 1 on, 0 off, -1 never set
  double InstrumentHeight() const;
  // A line as this model ends it.
  std::string LineEnd() const { return model_ == Model::kSet3100 ? "\r\n" : "\r"; }

  void Receive(std::string_view bytes, VirtualInstrument& instrument,
               std::vector<std::string>* replies) override;
  std::string NegativeReply() const override { return "\x15" + LineEnd(); }
  void Tick(VirtualInstrument& instrument, std::vector<std::string>* replies) override;

 private:
  void Answer(const std::string& command, VirtualInstrument& instrument,
              std::vector<std::string>* replies);
  std::string Reading(const std::string& name, bool withDistance, VirtualInstrument& instrument);

  const Model model_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> script_;
  std::vector<std::string> commands_;
  StationCommands station_;
  std::string pending_;
  int measuringMode_ = -1;
  int targetMode_ = -1;
  int laser_ = -1;
  bool trackingMode_ = false;
  bool streaming_ = false;
  int ticksToStream_ = 0;
  std::string trackingLine_;
  bool turnReported_ = true;
};

}  // namespace testsupport
