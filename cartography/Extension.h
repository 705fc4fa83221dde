// RegExtension: an axis-aligned rectangle of the plan, held as its minimum and maximum
// corner (metres for world extents, pixels for pixel entities). The map view's window,
// every entity's extent and the union of a layer's extents are RegExtension values.
#pragma once

#include "core/RegPunto3D.h"

class RegExtension {
 public:
  // Both corners (0, 0, 0).
  RegExtension();
  // The four values as given, no reordering; z of both corners 0.
  RegExtension(double xmin, double ymin, double xmax, double ymax);
  // The extent of two points: the smaller x and y in the minimum corner (the first
  // point's on equal values), the larger in the maximum corner; the minimum corner
  // takes z of a, the maximum corner z of b.
  RegExtension(const RegPunto3D& a, const RegPunto3D& b);

  // Equal bounds (z is not compared).
  bool operator==(const RegExtension& otra) const;

  // Sets the four values, z 0, no reordering.
  void Fijar(double xmin, double ymin, double xmax, double ymax);
  RegPunto3D ObtenerMinimo() const { return minimo_; }
  RegPunto3D ObtenerMaximo() const { return maximo_; }
  void FijarMinimo(const RegPunto3D& p) { minimo_ = p; }
  void FijarMaximo(const RegPunto3D& p) { maximo_ = p; }
  double ObtenerXMin() const { return minimo_.X; }
  double ObtenerYMin() const { return minimo_.Y; }
  double ObtenerXMax() const { return maximo_.X; }
  double ObtenerYMax() const { return maximo_.Y; }
  void FijarXMin(double v) { minimo_.X = v; }
  void FijarYMin(double v) { minimo_.Y = v; }
  void FijarXMax(double v) { maximo_.X = v; }
  void FijarYMax(double v) { maximo_.Y = v; }

  double Ancho() const { return maximo_.X - minimo_.X; }
  double Alto() const { return maximo_.Y - minimo_.Y; }
  // ((xmin + xmax) / 2, (ymin + ymax) / 2, 0).
  void Centro(RegPunto3D& centro) const;
  // Move the extent, width and height kept, so that its centre has that x, that y or
  // both.
  void CentrarEnX(double x);
  void CentrarEnY(double y);
  void CentrarEn(double x, double y);
  void Desplazar(double dx, double dy);

  // Bounds included.
  bool ContienePunto(const RegPunto3D& p) const;
  bool CentroDentroDe(const RegExtension& otra) const;
  // The two extents overlap, touching bounds included.
  bool Intersecta(const RegExtension& otra) const;

 private:
  RegPunto3D minimo_;
  RegPunto3D maximo_;
};
