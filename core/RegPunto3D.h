// A point in the survey frame: X east, Y north, Z height, all in metres. The map code
// also keeps pixel positions in it (X the column, Y the row, growing downwards).
#pragma once

#include <cmath>

// A plain record (no constructor), so that tables and block vectors of points are
// plain memory; value-initialise it (RegPunto3D p{}) for a point at the origin and
// RegPunto3D{x, y, z} for a given point.
struct RegPunto3D {
  double X;
  double Y;
  double Z;

  double ObtenerX() const { return X; }
  double ObtenerY() const { return Y; }
  double ObtenerZ() const { return Z; }
  void FijarX(double x) { X = x; }
  void FijarY(double y) { Y = y; }
  void FijarZ(double z) { Z = z; }

  // Component by component, Z included.
  RegPunto3D& operator+=(const RegPunto3D& otro) {
    X += otro.X;
    Y += otro.Y;
    Z += otro.Z;
    return *this;
  }
  RegPunto3D& operator-=(const RegPunto3D& otro) {
    X -= otro.X;
    Y -= otro.Y;
    Z -= otro.Z;
    return *this;
  }

  // X and Y as whole pixels, truncated toward zero. A value beyond a billion pixels (a
  // point far outside any window) is held at a billion and one that is not a number
  // reads 0, so that no conversion leaves the range of an int.
  void AEnteros(int pixel[2]) const {
    pixel[0] = PixelEntero(X);
    pixel[1] = PixelEntero(Y);
  }

  // The distance in plan, Z ignored.
  double Distancia2D(const RegPunto3D& otro) const {
    const double dx = otro.X - X;
    const double dy = otro.Y - Y;
    return std::sqrt(dx * dx + dy * dy);
  }

  static int PixelEntero(double v) {
    constexpr double kLimite = 1.0e9;
    if (std::isnan(v)) return 0;
    if (v > kLimite) v = kLimite;
    if (v < -kLimite) v = -kLimite;
    return static_cast<int>(v);
  }
};
