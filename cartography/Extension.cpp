#include "cartography/Extension.h"

RegExtension::RegExtension() : minimo_{}, maximo_{} {}

RegExtension::RegExtension(double xmin, double ymin, double xmax, double ymax)
    : minimo_{xmin, ymin, 0.0}, maximo_{xmax, ymax, 0.0} {}

RegExtension::RegExtension(const RegPunto3D& a, const RegPunto3D& b)
    : minimo_{b.X < a.X ? b.X : a.X, b.Y < a.Y ? b.Y : a.Y, a.Z},
      maximo_{b.X < a.X ? a.X : b.X, b.Y < a.Y ? a.Y : b.Y, b.Z} {}

bool RegExtension::operator==(const RegExtension& otra) const {
  return minimo_.X == otra.minimo_.X && minimo_.Y == otra.minimo_.Y &&
         maximo_.X == otra.maximo_.X && maximo_.Y == otra.maximo_.Y;
}

void RegExtension::Fijar(double xmin, double ymin, double xmax, double ymax) {
  minimo_ = RegPunto3D{xmin, ymin, 0.0};
  maximo_ = RegPunto3D{xmax, ymax, 0.0};
}

void RegExtension::Centro(RegPunto3D& centro) const {
  centro = RegPunto3D{(minimo_.X + maximo_.X) / 2.0, (minimo_.Y + maximo_.Y) / 2.0, 0.0};
}

void RegExtension::CentrarEnX(double x) {
  const double mitad = Ancho() / 2.0;
  minimo_.X = x - mitad;
  maximo_.X = x + mitad;
}

void RegExtension::CentrarEnY(double y) {
  const double mitad = Alto() / 2.0;
  minimo_.Y = y - mitad;
  maximo_.Y = y + mitad;
}

void RegExtension::CentrarEn(double x, double y) {
  CentrarEnX(x);
  CentrarEnY(y);
}

void RegExtension::Desplazar(double dx, double dy) {
  minimo_.X += dx;
  maximo_.X += dx;
  minimo_.Y += dy;
  maximo_.Y += dy;
}

bool RegExtension::ContienePunto(const RegPunto3D& p) const {
  return minimo_.X <= p.X && p.X <= maximo_.X && minimo_.Y <= p.Y && p.Y <= maximo_.Y;
}

bool RegExtension::CentroDentroDe(const RegExtension& otra) const {
  RegPunto3D c;
  Centro(c);
  return otra.ContienePunto(c);
}

bool RegExtension::Intersecta(const RegExtension& otra) const {
  return otra.minimo_.X <= maximo_.X && otra.maximo_.X >= minimo_.X &&
         otra.minimo_.Y <= maximo_.Y && otra.maximo_.Y >= minimo_.Y;
}
