/*
 * Computes what a simulated total station reads from world coordinates, its circle orientation and
 * its face. The pointing is kept as one direction in face-1 terms, azimuth from grid north and
 * zenith; commands convert circle readings into it and ReadingLocked converts it back. No thread
 * moves the telescope: CurrentDirectionLocked works out the pointing from the clock whenever it is
 * needed. The public methods take the mutex themselves, while the helpers ending in Locked expect
 * the caller to hold it.
 */
#include "tests/support/virtual_instrument.h"

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

constexpr double kGonsToRadians = M_PI / 200.0;
// How close the telescope must point to the prism's centre for a signal to come back.
constexpr double kOnPrismTolerance = 0.0005;  // gons (5 cc)

// The signed difference to - from, the short way round, in (-200, 200].
double AngleDifference(double to, double from) {
  // The wrap lets a turn cross north: to 10 from 390 gives -380, reduced to 20; to 390 from 10
  // gives 380, returned as -20.
  double d = NormalizeGons(to - from);
  return d > 200.0 ? d - 400.0 : d;
}

// Moves `from` towards `to` by at most `step` gons.
double Approach(double from, double to, double step, bool circular) {
  double d = circular ? AngleDifference(to, from) : to - from;
  // Returns the target itself rather than a sum, so that Turning can compare with == once the turn
  // has arrived.
  if (std::fabs(d) <= step) return to;
  double moved = from + std::copysign(step, d);
  return circular ? NormalizeGons(moved) : moved;
}

}  // namespace

double NormalizeGons(double angle) {
  // fmod keeps the sign of its argument, so -30 stays -30 and needs the added circle to become
  // 370.
  double a = std::fmod(angle, 400.0);
  if (a < 0) a += 400.0;
  if (a >= 400.0) a -= 400.0;  // fmod of a tiny negative value rounds up to 400
  return a;
}

VirtualInstrument::VirtualInstrument() {
  // With the default instrument height of 1.5 the prism starts level with the tilting axis, 30
  // east and 40 north: zenith 100 and 50 m away.
  station_ = {1000.0, 2000.0, 100.0};
  prism_ = {1030.0, 2040.0, 101.5};
}

void VirtualInstrument::SetStation(const WorldPoint& point, double instrumentHeight) {
  std::lock_guard<std::mutex> lock(mutex_);
  station_ = point;
  instrumentHeight_ = instrumentHeight;
}

WorldPoint VirtualInstrument::Station() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return station_;
}

double VirtualInstrument::InstrumentHeight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return instrumentHeight_;
}

void VirtualInstrument::SetCircleOrientation(double hzOfNorth) {
  std::lock_guard<std::mutex> lock(mutex_);
  orientation_ = NormalizeGons(hzOfNorth);
}

double VirtualInstrument::CircleOrientation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return orientation_;
}

void VirtualInstrument::OrientCircle(double hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  double faceOne = face_ == 2 ? hz - 200.0 : hz;
  // Only the circle moves, not the telescope. Pointing at azimuth 50 in face 1, hz 0 gives
  // orientation 350, and 50 + 350 reads 0 again.
  orientation_ = NormalizeGons(faceOne - CurrentDirectionLocked().azimuth);
}

void VirtualInstrument::StoreStationCoordinates(const WorldPoint& point) {
  std::lock_guard<std::mutex> lock(mutex_);
  stored_ = point;
}

WorldPoint VirtualInstrument::StoredStationCoordinates() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stored_;
}

void VirtualInstrument::SetPrism(const WorldPoint& prism) {
  std::lock_guard<std::mutex> lock(mutex_);
  prism_ = prism;
}

WorldPoint VirtualInstrument::Prism() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return prism_;
}

void VirtualInstrument::SetFace(int face) {
  std::lock_guard<std::mutex> lock(mutex_);
  face_ = face == 2 ? 2 : 1;
}

int VirtualInstrument::Face() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return face_;
}

void VirtualInstrument::SetBattery(int level) {
  std::lock_guard<std::mutex> lock(mutex_);
  battery_ = level;
}

int VirtualInstrument::Battery() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return battery_;
}

void VirtualInstrument::SetTracking(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  tracking_ = on;
  // Tracking goes onto the prism at once, without a search window; switching it off leaves the
  // telescope following.
  if (on) followPrism_ = true;
}

bool VirtualInstrument::Tracking() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tracking_;
}

void VirtualInstrument::SetMotorSpeed(double gonsPerSecond) {
  std::lock_guard<std::mutex> lock(mutex_);
  motorSpeed_ = std::max(0.0, gonsPerSecond);
}

void VirtualInstrument::TurnTo(double hz, double v) {
  std::lock_guard<std::mutex> lock(mutex_);
  double hzOne = face_ == 2 ? hz - 200.0 : hz;
  double vOne = face_ == 2 ? 400.0 - v : v;
  // Must be read before the assignments below, because the current pointing depends on the old
  // target, start time and follow flag. In face 2 with orientation 0, hz 250 and v 300 become
  // azimuth 50 and zenith 100.
  turnFrom_ = CurrentDirectionLocked();
  turnTo_ = {NormalizeGons(hzOne - orientation_), vOne};
  turnStart_ = Clock::now();
  followPrism_ = false;
}

bool VirtualInstrument::Turning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (followPrism_) return false;
  Direction now = CurrentDirectionLocked();
  return now.azimuth != turnTo_.azimuth || now.zenith != turnTo_.zenith;
}

void VirtualInstrument::AimAtPrism() {
  std::lock_guard<std::mutex> lock(mutex_);
  followPrism_ = true;
}

bool VirtualInstrument::SearchPrism(double windowHz, double windowV) {
  std::lock_guard<std::mutex> lock(mutex_);
  Direction now = CurrentDirectionLocked();
  Direction prism = PrismDirectionLocked();
  // The extents are halved around the pointing: a 10 gon window reaches 5 to each side, edges
  // included. A failed search leaves the pointing as it was.
  if (std::fabs(AngleDifference(prism.azimuth, now.azimuth)) > windowHz / 2.0 ||
      std::fabs(prism.zenith - now.zenith) > windowV / 2.0)
    return false;
  followPrism_ = true;
  return true;
}

bool VirtualInstrument::OnPrism() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (followPrism_) return true;
  Direction now = CurrentDirectionLocked();
  Direction prism = PrismDirectionLocked();
  return std::fabs(AngleDifference(prism.azimuth, now.azimuth)) <= kOnPrismTolerance &&
         std::fabs(prism.zenith - now.zenith) <= kOnPrismTolerance;
}

InstrumentReading VirtualInstrument::Pointing() const {
  // OnPrism locks the mutex, which is not recursive, so it must run before the lock is taken here.
  bool onPrism = OnPrism();
  std::lock_guard<std::mutex> lock(mutex_);
  return ReadingLocked(CurrentDirectionLocked(), onPrism);
}

InstrumentReading VirtualInstrument::PrismReading() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ReadingLocked(PrismDirectionLocked(), true);
}

bool VirtualInstrument::Measure(InstrumentReading* reading) const {
  // Takes no lock of its own, as both calls do. Without a signal the caller's reading is left
  // untouched.
  if (!OnPrism()) return false;
  *reading = PrismReading();
  return true;
}

VirtualInstrument::Direction VirtualInstrument::PrismDirectionLocked() const {
  double dx = prism_.x - station_.x;
  double dy = prism_.y - station_.y;
  double dz = prism_.z - (station_.z + instrumentHeight_);
  Direction d;
  // x comes first so that the angle runs clockwise from north: 30 east and 40 north give about
  // 40.97 gons.
  d.azimuth = NormalizeGons(std::atan2(dx, dy) / kGonsToRadians);
  d.zenith = std::atan2(std::hypot(dx, dy), dz) / kGonsToRadians;
  return d;
}

VirtualInstrument::Direction VirtualInstrument::CurrentDirectionLocked() const {
  if (followPrism_) return PrismDirectionLocked();
  // Zero speed means the target is reached at once. Otherwise both axes run at the same speed and
  // stop separately: at 10 gons a second, each has moved at most 20 after two seconds.
  if (motorSpeed_ <= 0) return turnTo_;
  double seconds = std::chrono::duration<double>(Clock::now() - turnStart_).count();
  double step = seconds * motorSpeed_;
  Direction d;
  d.azimuth = Approach(turnFrom_.azimuth, turnTo_.azimuth, step, true);
  d.zenith = Approach(turnFrom_.zenith, turnTo_.zenith, step, false);
  return d;
}

double VirtualInstrument::SlopeDistanceLocked() const {
  double dx = prism_.x - station_.x;
  double dy = prism_.y - station_.y;
  double dz = prism_.z - (station_.z + instrumentHeight_);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

InstrumentReading VirtualInstrument::ReadingLocked(const Direction& direction,
                                                   bool withDistance) const {
  InstrumentReading r;
  double hzOne = direction.azimuth + orientation_;
  r.hz = NormalizeGons(face_ == 2 ? hzOne + 200.0 : hzOne);
  r.v = face_ == 2 ? 400.0 - direction.zenith : direction.zenith;
  if (withDistance) {
    r.slopeDistance = SlopeDistanceLocked();
    // Uses the face-1 zenith, since the sine of a face-2 v is negative: zenith 90 reads as 310
    // there.
    r.horizontalDistance = r.slopeDistance * std::sin(direction.zenith * kGonsToRadians);
  }
  return r;
}

}  // namespace testsupport
