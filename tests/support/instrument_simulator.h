// The instrument simulator: a total station at the far end of a serial line.
//
// It opens the master side of a pseudo-terminal and maps the slave side as a port
// "COMn:" through the platform settings, so that a driver reaches it exactly as it
// reaches a real port. A protocol family (one per instrument family) turns the bytes
// that arrive into replies, reading and changing the virtual instrument; the simulator
// sends the replies after the reply delay and applies the faults asked for. Without a
// protocol nothing answers and the test talks on the line itself (raw mode).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/virtual_instrument.h"

namespace testsupport {

// One instrument family's side of the protocol.
class ProtocolFamily {
 public:
  virtual ~ProtocolFamily() = default;
  // Bytes that came down the line, in order; a command may arrive in pieces or several in
  // one piece. Each complete reply goes into `replies` (the simulator sends each one
  // after the reply delay, faults applied).
  virtual void Receive(std::string_view bytes, VirtualInstrument& instrument,
                       std::vector<std::string>* replies) = 0;
  // What the family answers to a command it refuses (the NAK fault sends it instead of
  // a reply).
  virtual std::string NegativeReply() const = 0;
  // Called about every 50 ms, for what an instrument sends unasked (tracking readings).
  virtual void Tick(VirtualInstrument& /*instrument*/, std::vector<std::string>* /*replies*/) {}
};

// Faults on demand, applied to the next replies.
enum class Fault {
  kSilence,  // the reply is not sent
  kGarbage,  // junk bytes of the reply's length; its last byte (the terminator) is kept
  kCutLine,  // the line is cut (the pseudo-terminal hangs up) instead of the reply
  kNak,      // the family's negative reply instead
};

class InstrumentSimulator {
 public:
  InstrumentSimulator();
  ~InstrumentSimulator();
  InstrumentSimulator(const InstrumentSimulator&) = delete;
  InstrumentSimulator& operator=(const InstrumentSimulator&) = delete;

  // Opens the pseudo-terminal, maps its slave as "COM<port>:" and starts the worker;
  // `protocol` may be null (raw mode). False when the pseudo-terminal cannot be made.
  bool Start(std::unique_ptr<ProtocolFamily> protocol, int comPort = 7);
  // Ends the worker, closes the line and removes the mapping.
  void Stop();

  std::string PortName() const;  // "COM7:"
  const std::string& SlavePath() const { return slavePath_; }
  // The simulator's own descriptor of the slave side, which keeps the line up while no
  // port is open; a test may read the line settings through it.
  int SlaveDescriptor() const { return slave_; }
  VirtualInstrument& Instrument() { return instrument_; }

  // Milliseconds between a command and its reply.
  void SetReplyDelay(int milliseconds);
  // The next `replies` replies suffer the fault (-1: every reply until ClearFaults).
  void InjectFault(Fault fault, int replies = 1);
  void ClearFaults();

  // Sends bytes on the line now.
  void Send(std::string_view bytes);
  // Sends the bytes in pieces of `pieceSize`, one piece every `pauseMilliseconds`, the
  // first one at once; returns without waiting.
  void SendInPieces(std::string_view bytes, size_t pieceSize, int pauseMilliseconds);
  // Cuts the line after the delay (0: now, in the worker's next turn).
  void CutLine(int afterMilliseconds = 0);
  bool LineCut() const { return cut_.load(); }
  // True once everything queued for sending has gone down the line (replies to bytes
  // already received included).
  bool WaitUntilSent(int timeoutMilliseconds);

  // While reading is held the worker takes nothing from the line: what the port writes
  // waits in the pseudo-terminal, as bytes an instrument has not yet taken off the line
  // would (past the far side's 4 KiB it stays in the line's own buffer). HoldReading
  // returns once the worker has stopped reading; ReleaseReading lets it read on.
  void HoldReading();
  void ReleaseReading();

  // Every byte that came down the line so far.
  std::string Received() const;
  // Forgets what came so far.
  void ClearReceived();
  // Waits until what came contains `text`; false after the time-out.
  bool WaitForReceived(std::string_view text, int timeoutMilliseconds);

 private:
  using Clock = std::chrono::steady_clock;
  struct Output {
    std::string bytes;
    bool cut = false;  // cut the line instead of sending
  };

  void Run();
  void Queue(Clock::time_point when, Output output);
  void Wake();
  void HandleReplies(std::vector<std::string>* replies);
  void SendDue();
  void CloseMaster();
  bool WriteAll(const std::string& bytes);

  VirtualInstrument instrument_;
  std::unique_ptr<ProtocolFamily> protocol_;
  int comPort_ = 0;
  int master_ = -1;
  int slave_ = -1;
  int wake_ = -1;
  std::string slavePath_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  std::atomic<bool> cut_{false};

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  std::multimap<Clock::time_point, Output> pending_;  // in time order, then in queue order
  std::string received_;
  bool sending_ = false;    // the worker is writing what it took from pending_
  bool answering_ = false;  // the protocol is turning received bytes into replies
  int replyDelay_ = 0;
  Fault fault_ = Fault::kSilence;
  int faultCount_ = 0;  // replies still to suffer the fault; -1 for all
  bool readingHeld_ = false;
  unsigned long turns_ = 0;  // the worker's turns begun, each with a look at readingHeld_
  unsigned garbageSeed_ = 12345;
};

}  // namespace testsupport
