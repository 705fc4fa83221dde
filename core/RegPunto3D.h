// A point in the survey frame: X east, Y north, Z height, all in metres.
#pragma once

// A plain record (no constructor), so that tables and block vectors of points are
// plain memory; value-initialise it (RegPunto3D p{}) for a point at the origin.
struct RegPunto3D {
  double X;
  double Y;
  double Z;
};
