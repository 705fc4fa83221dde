// The Topcon command protocol on the instrument's side (ZQ_TopconGTS9000, ZQ_GTS302R).
// A command arrives as a frame: text, block check (exclusive-or of the text's characters
// as three decimal digits), ETX; CR and LF between frames are ignored. A frame with a
// wrong check is refused. The GTS-9000 also takes the station commands as plain lines
// ended by CR, without check or ETX, and answers none of them: "%", "/Da x,y,z" station
// coordinates, "/De h,,," instrument height, "Xg" (tests/support/station_commands.h);
// another line ended by CR is refused. Replies are lines ending with CR LF:
//   acknowledgement  0x06 "006" ETX        refusal  0x15 "021" ETX
// The controller's own ACK and NAK frames (after a data line) get no answer.
//   "Z10"            angle output mode                          -> acknowledgement
//   "Z41", "Z42"     GTS-9000 distance mode, normal / precise   -> acknowledgement
//   "Z34"            GTS-300 distance mode                      -> acknowledgement
//   "C"              data request -> acknowledgement, then the data line of the mode:
//     GTS-9000 angles    "?+" v "+" hz "g" check ETX        (seven digits of 0.0001 gon)
//     GTS-9000 distance  "?+" hd "m" v "+" hz "g" check ETX (hd: nine digits, horizontal
//                                                           distance in mm, 0.1 mm precise)
//     GTS-300 angles     "<" v "+" hz "d" check ETX         (DDDMMSS, degrees)
//     GTS-300 distance   "?+" sd "m" v "+" hz "d" check ETX (sd: eight digits, slope mm)
//     off the prism a distance mode sends "E60" ETX
//   "J"              circle setting follows                     -> acknowledgement
//   "J+<n>g"         sets the horizontal circle to n x 0.0001 gon
//   "ZB0", "ZB1"     target mode prism / without prism
//   "ZSE14+21.1001010" v h v h "2g"  search window (four digits each, whole gons)
//   "T31", "T30"     start (searches the window around the pointing) and end of a search
//   "TLA+<v>+<hz>g"  turns the telescope (seven digits of 0.0001 gon each)
//   "TMS"            motor status: from then on a status line every 250 ms, "TMS0001"
//                    while turning, then "TMS0000" (or "TMS<code>" when the motor fails)
// A scripted reply for an exact command text takes precedence; anything else is refused.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/instrument_simulator.h"
#include "tests/support/station_commands.h"

namespace testsupport {

class TopconProtocol : public ProtocolFamily {
 public:
  enum class Model { kGts9000, kGts300 };
  explicit TopconProtocol(Model model) : model_(model) {}

  // The whole reply (lines with their ends) to an exact command text (without its check).
  void Script(const std::string& command, const std::string& reply);
  void Unscript(const std::string& command);
  // The distance modes' data line (as sent, line end included) instead of a measured
  // one; "" measures again.
  void SetDistanceLine(const std::string& line);
  // The motor fails every turn with this code (8003, 8004), or never reports it done (-1);
  // 0 turns normally.
  void SetMotorFault(int code);
  // The `nth` data line from now (1: the next) suffers line noise on the way: one digit
  // of its value changed after its check was computed (the last digit before the line's
  // first unit letter: the horizontal angle of an angle line, the distance of a
  // measurement line).
  void DamageDataLine(int nth = 1);
  // The station commands of the last group ("%" to "Xg") and the instrument height set.
  std::vector<std::string> LastStationFrame() const;
  double InstrumentHeight() const;
  // The command texts of valid frames, in order (the controller's ACK and NAK included).
  std::vector<std::string> Commands() const;
  int TargetMode() const;  // 0 prism, 1 without prism, -1 never set
  // The frame of a command as a driver sends it (without the GTS-300's CR LF).
  static std::string Frame(const std::string& command);
  // A line as the instrument ends it.
  static std::string AckLine() {
    return std::string(
        "\x06"
        "006\x03\r\n");
  }

  void Receive(std::string_view bytes, VirtualInstrument& instrument,
               std::vector<std::string>* replies) override;
  std::string NegativeReply() const override {
    return std::string(
        "\x15"
        "021\x03\r\n");
  }
  void Tick(VirtualInstrument& instrument, std::vector<std::string>* replies) override;

 private:
  enum class Mode { kAngles, kDistance, kPrecise };
  void Answer(const std::string& command, VirtualInstrument& instrument,
              std::vector<std::string>* replies);
  std::string DataLine(VirtualInstrument& instrument);
  // A whole line (without its CR) taken as a station command or refused.
  void StationLine(const std::string& line, VirtualInstrument& instrument,
                   std::vector<std::string>* replies);

  const Model model_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> script_;
  std::vector<std::string> commands_;
  std::string pending_;
  Mode mode_ = Mode::kAngles;
  int targetMode_ = -1;
  double windowHz_ = 0, windowV_ = 0;
  std::string distanceLine_;
  int motorFault_ = 0;
  int linesToDamage_ = 0;  // data lines up to the damaged one; 0: none
  StationCommands station_;
  bool reportingMotor_ = false;
  int ticksToReport_ = 0;
};

}  // namespace testsupport
