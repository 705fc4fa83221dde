// The total station that the instrument simulator plays: a station in the world, a
// horizontal circle with its orientation, a telescope that points somewhere (at the
// prism unless a turn took it away), two faces, a battery, tracking and a motor that
// turns at a finite speed. Angles are gons (hz the horizontal circle reading, v the
// zenith angle, 100 level), lengths metres, x east, y north, z height. Thread-safe.
#pragma once

#include <chrono>
#include <mutex>

namespace testsupport {

struct WorldPoint {
  double x = 0;
  double y = 0;
  double z = 0;
};

// What the instrument reads in its current face.
struct InstrumentReading {
  double hz = 0;                  // [0, 400)
  double v = 0;                   // zenith angle
  double slopeDistance = 0;       // 0 when the telescope is not on the prism
  double horizontalDistance = 0;  // slopeDistance x sin(v)
};

class VirtualInstrument {
 public:
  VirtualInstrument();

  // The point under the instrument and the height of its tilting axis above it.
  void SetStation(const WorldPoint& point, double instrumentHeight);
  WorldPoint Station() const;
  double InstrumentHeight() const;
  // What the horizontal circle reads in face 1 when the telescope points grid north.
  void SetCircleOrientation(double hzOfNorth);
  double CircleOrientation() const;
  // An orientation command: the circle is turned so that the current pointing reads hz.
  void OrientCircle(double hz);
  // The station coordinates as an instrument keeps them after a transfer.
  void StoreStationCoordinates(const WorldPoint& point);
  WorldPoint StoredStationCoordinates() const;

  // The centre of the prism in the world. While the telescope is on the prism it stays
  // on it (the user keeps it pointed, or tracking follows it).
  void SetPrism(const WorldPoint& prism);
  WorldPoint Prism() const;

  void SetFace(int face);  // 1 or 2: the telescope is transited, the pointing stays
  int Face() const;
  void SetBattery(int level);
  int Battery() const;
  void SetTracking(bool on);
  bool Tracking() const;

  // Motor speed in gons a second on each axis; 0 turns at once.
  void SetMotorSpeed(double gonsPerSecond);
  // Starts turning the telescope to the circle readings hz, v of the current face.
  void TurnTo(double hz, double v);
  bool Turning() const;
  // Points the telescope at the prism (a user's pointing, or a found search).
  void AimAtPrism();
  // A prism search: when the prism lies within the window (full extents in gons)
  // around the current pointing the telescope goes onto it and true is returned.
  bool SearchPrism(double windowHz, double windowV);
  bool OnPrism() const;

  // Where the telescope points now, with the distance to the prism when it is on it.
  InstrumentReading Pointing() const;
  // The reading to the prism's centre, wherever the telescope points.
  InstrumentReading PrismReading() const;
  // A full reading: false when the telescope is not on the prism (no signal comes back).
  bool Measure(InstrumentReading* reading) const;

 private:
  using Clock = std::chrono::steady_clock;
  // A direction of the telescope in face-1 terms: azimuth from grid north and zenith.
  struct Direction {
    double azimuth = 0;
    double zenith = 100;
  };

  Direction PrismDirectionLocked() const;
  Direction CurrentDirectionLocked() const;
  InstrumentReading ReadingLocked(const Direction& direction, bool withDistance) const;
  double SlopeDistanceLocked() const;

  mutable std::mutex mutex_;
  WorldPoint station_;
  double instrumentHeight_ = 1.5;
  double orientation_ = 0;
  WorldPoint stored_;
  WorldPoint prism_;
  int face_ = 1;
  int battery_ = 3;
  bool tracking_ = false;
  double motorSpeed_ = 0;
  bool followPrism_ = true;
  Direction turnFrom_;
  Direction turnTo_;
  Clock::time_point turnStart_;
};

// Reduces an angle in gons into [0, 400).
double NormalizeGons(double angle);

}  // namespace testsupport
