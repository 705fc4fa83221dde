// Small alignments of records for the edit tests, built from exact geometry, and the checks
// the edits must pass: every record starts where the one before ends, the chainages are
// re-chained, and a refused edit leaves the very bytes it found.
//
// The geometry here is the test's own: an element whose curvature goes linearly from k0 to
// k1 along its length L (a straight, an arc or a clothoid) is integrated with Simpson's rule
// (2000 intervals: far below a micrometre for the elements of the tests), independently of
// the series and formulas of the code under test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Eje.h"
#include "tests/alignment/DiferenciaAzimut.h"

namespace ejes {

constexpr double PI = std::numbers::pi;
constexpr double kGon = 200.0 / PI;

inline RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

inline double Curvatura(double radio) {
  return radio == 0.0 ? 0.0 : 1.0 / radio;
}

// The end of an element from p with azimuth az (gons) whose curvature goes from k0 to k1
// over its length (positive turning right); the end azimuth in *azFin (gons, not reduced).
inline RegPunto3D Avanzar(const RegPunto3D& p, double az, double largo, double k0, double k1,
                          double* azFin) {
  const int n = 2000;
  const double h = largo / n;
  const double a0 = az / kGon;
  auto theta = [&](double s) {
    return a0 + k0 * s + (largo > 0 ? (k1 - k0) * s * s / (2 * largo) : 0);
  };
  double sx = 0, sy = 0;
  for (int i = 0; i <= n; ++i) {
    const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    sx += w * std::sin(theta(i * h));
    sy += w * std::cos(theta(i * h));
  }
  *azFin = theta(largo) * kGon;
  return P(p.X + sx * h / 3, p.Y + sy * h / 3, p.Z);
}

// One element of a test alignment: a straight, an arc of radius R or a clothoid from the
// curvature the element before ended with to radius R (0 infinite), of length L.
struct Tramo {
  int tipo;
  double radio;
  double longitud;
  bool desdeRecta = false;  // a clothoid that starts at an infinite radius whatever came before
};
inline Tramo Recta(double l) {
  return {TIPO_REGISTRO_RECTA, 0.0, l};
}
inline Tramo Arco(double r, double l) {
  return {TIPO_REGISTRO_ARCO, r, l};
}
inline Tramo Clotoide(double rFinal, double l) {
  return {TIPO_REGISTRO_CLOTOIDE, rFinal, l};
}
// After an arc of the other hand: the reverse curve's clothoid leaves from a straight tangent.
inline Tramo ClotoideInflexion(double rFinal, double l) {
  return {TIPO_REGISTRO_CLOTOIDE, rFinal, l, true};
}

// The list filled with the elements from p at azimuth az and chainage pk0, and the end
// record (a straight of length 0); heights 0 unless zFinal, which the records then take
// linearly by chainage from 0.
inline void Construir(CEje* eje, RegPunto3D p, double az, double pk0,
                      const std::vector<Tramo>& tramos, double zFinal = 0.0) {
  eje->FijarNumElementos(0);
  double pk = pk0, k = 0.0, total = 0.0;
  for (const Tramo& t : tramos) total += t.longitud;
  for (const Tramo& t : tramos) {
    RegElementoEjeEdicion r;
    r.Limpiar();
    r.pk = pk;
    r.tipo = t.tipo;
    r.x = p.X;
    r.y = p.Y;
    r.z = total > 0 ? zFinal * (pk - pk0) / total : 0.0;
    r.azimut = std::fmod(az + 400.0, 400.0);
    r.radio = t.radio;
    r.longitud = t.longitud;
    const double k1 = t.tipo == TIPO_REGISTRO_RECTA ? 0.0 : Curvatura(t.radio);
    const double k0 = t.tipo == TIPO_REGISTRO_CLOTOIDE ? (t.desdeRecta ? 0.0 : k) : k1;
    if (t.tipo == TIPO_REGISTRO_CLOTOIDE) r.parametro = std::sqrt(t.longitud / std::fabs(k1 - k0));
    eje->Anadir(r);
    p = Avanzar(p, az, t.longitud, k0, k1, &az);
    pk += t.longitud;
    k = k1;
  }
  RegElementoEjeEdicion fin;
  fin.Limpiar();
  fin.pk = pk;
  fin.x = p.X;
  fin.y = p.Y;
  fin.z = zFinal;
  fin.azimut = std::fmod(std::fmod(az, 400.0) + 400.0, 400.0);
  eje->Anadir(fin);
}

// A polygon of straights through the points (the last one the end record, with the last
// side's azimuth).
inline void Poligonal(CEje* eje, const std::vector<RegPunto3D>& puntos, double pk0 = 0.0) {
  eje->FijarNumElementos(0);
  double pk = pk0, az = 0.0;
  for (size_t i = 0; i < puntos.size(); ++i) {
    RegElementoEjeEdicion r;
    r.Limpiar();
    r.pk = pk;
    r.x = puntos[i].X;
    r.y = puntos[i].Y;
    r.z = puntos[i].Z;
    if (i + 1 < puntos.size()) {
      const double dx = puntos[i + 1].X - puntos[i].X, dy = puntos[i + 1].Y - puntos[i].Y;
      az = std::fmod(std::atan2(dx, dy) * kGon + 400.0, 400.0);
      r.longitud = std::hypot(dx, dy);
    }
    r.azimut = az;
    pk += r.longitud;
    eje->Anadir(r);
  }
}

inline RegPunto3D Inicio(CEje& eje, int k) {
  const RegElementoEjeEdicion& r = *eje.ObtenerElemento(k);
  return P(r.x, r.y, r.z);
}

// The end of element k as its record says, by the list's clothoid rule for the start radius.
inline RegPunto3D Final(CEje& eje, int k, double* azFin) {
  const RegElementoEjeEdicion& r = *eje.ObtenerElemento(k);
  double k0 = 0, k1 = 0;
  if (r.tipo == TIPO_REGISTRO_ARCO) k0 = k1 = Curvatura(r.radio);
  if (r.tipo == TIPO_REGISTRO_CLOTOIDE) {
    k0 = Curvatura(eje.RadioInicialElemento(k));
    k1 = Curvatura(r.radio);
  }
  return Avanzar(Inicio(eje, k), r.azimut, r.longitud, k0, k1, azFin);
}

inline double Distancia(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Every record starts where the one before ends (0.1 mm), tangent (1e-4 gon) wherever a
// curve takes part, its chainage the one before plus its length (1e-6 m), the last record of
// length 0.
inline ::testing::AssertionResult Enlazado(CEje& eje) {
  const int n = eje.ObtenerNumElementos();
  for (int k = 0; k + 1 < n; ++k) {
    double az;
    const RegPunto3D fin = Final(eje, k, &az);
    const RegElementoEjeEdicion& s = *eje.ObtenerElemento(k + 1);
    const double d = Distancia(fin, Inicio(eje, k + 1));
    if (d > 1e-4)
      return ::testing::AssertionFailure()
             << "element " << k << " ends " << d << " m from record " << k + 1;
    const bool curva =
        eje.ObtenerElemento(k)->tipo != TIPO_REGISTRO_RECTA || s.tipo != TIPO_REGISTRO_RECTA;
    if (curva && k + 2 < n && std::fabs(referencia::DiferenciaAzimut(az, s.azimut)) > 1e-4)
      return ::testing::AssertionFailure()
             << "joint " << k + 1 << ": end azimuth " << az << ", next " << s.azimut;
    if (std::fabs(eje.ObtenerElemento(k)->pk + eje.ObtenerElemento(k)->longitud - s.pk) > 1e-6)
      return ::testing::AssertionFailure() << "chainage of record " << k + 1 << " not re-chained";
  }
  if (n > 0 && eje.ObtenerElemento(n - 1)->longitud != 0.0)
    return ::testing::AssertionFailure() << "the end record has a length";
  return ::testing::AssertionSuccess();
}

// The records' bytes, padding included.
inline std::vector<unsigned char> Bytes(CEje& eje) {
  std::vector<unsigned char> b(eje.ObtenerNumElementos() * sizeof(RegElementoEjeEdicion));
  for (int i = 0; i < eje.ObtenerNumElementos(); ++i)
    std::memcpy(b.data() + i * sizeof(RegElementoEjeEdicion), eje.ObtenerElemento(i),
                sizeof(RegElementoEjeEdicion));
  return b;
}

// An arc element from p with azimuth az (gons), the record's radius (positive turning
// right) and length.
inline CArco* ArcoDesde(const RegPunto3D& p, double az, double radio, double longitud) {
  RegElementoEjeEdicion r;
  r.Limpiar();
  r.tipo = TIPO_REGISTRO_ARCO;
  r.x = p.X;
  r.y = p.Y;
  r.azimut = az;
  r.radio = radio;
  r.longitud = longitud;
  return new CArco(r);
}

// The bytes of every field of the element list's records (padding left out).
inline std::vector<unsigned char> Bytes(CEjeElementos& eje) {
  CVectorBloques<RegElementoEjeEdicion> r;
  eje.ExportarRegistros(&r, 0.0);
  std::vector<unsigned char> b;
  auto anadir = [&b](const auto& campo) {
    const auto* p = reinterpret_cast<const unsigned char*>(&campo);
    b.insert(b.end(), p, p + sizeof campo);
  };
  for (int i = 0; i < r.ObtenerNumElementos(); ++i) {
    const RegElementoEjeEdicion& e = *r.ObtenerElemento(i);
    for (double v : {e.pk, e.x, e.y, e.z, e.azimut, e.radio, e.parametro, e.longitud}) anadir(v);
    anadir(e.tipo);
  }
  return b;
}

// The crossing of the lines through a with azimuth azA and through b with azimuth azB.
inline RegPunto3D Cruce(const RegPunto3D& a, double azA, const RegPunto3D& b, double azB) {
  const double ux = std::sin(azA / kGon), uy = std::cos(azA / kGon);
  const double vx = std::sin(azB / kGon), vy = std::cos(azB / kGon);
  const double det = ux * (-vy) - uy * (-vx);
  const double t = ((b.X - a.X) * (-vy) - (b.Y - a.Y) * (-vx)) / det;
  return P(a.X + t * ux, a.Y + t * uy);
}

}  // namespace ejes
