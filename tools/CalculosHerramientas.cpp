#include "tools/CalculosHerramientas.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/Textos.h"

namespace {

// The leading integer of a text (blanks and a sign allowed, as atoi reads it), clamped to
// the range of a long; 0 when there is none.
long long NumeroInicial(const char* texto) {
  errno = 0;
  const long long n = std::strtoll(texto, nullptr, 10);
  return errno == ERANGE ? (n < 0 ? -1 : LLONG_MAX) : n;
}

// The point numbers of the table: each positive number whose "%d" form equals a point's
// name without regard to case, with the index of the last such point.
std::map<long long, int> NumerosDePuntos(const RegPunto* puntos, int n) {
  std::map<long long, int> numeros;
  for (int i = 0; i < n; ++i) {
    const long long numero = NumeroInicial(puntos[i].nombre);
    if (numero <= 0 || numero > INT32_MAX) continue;
    char texto[24];
    std::snprintf(texto, sizeof texto, "%d", static_cast<int>(numero));
    if (TextosIguales(texto, puntos[i].nombre)) numeros[numero] = i;
  }
  return numeros;
}

}  // namespace

void InterseccionCirculos(const RegPunto3D& centro1, double r1, const RegPunto3D& centro2,
                          double r2, int* hay1, RegPunto3D* p1, int* hay2, RegPunto3D* p2) {
  *hay1 = *hay2 = 0;
  const double dX = centro2.X - centro1.X;
  const double dY = centro2.Y - centro1.Y;
  const double D = std::sqrt(dX * dX + dY * dY);
  if (D == 0.0) return;
  // Azimuth of the line of centres, clockwise from north.
  const double w = std::atan2(dX, dY);
  // Cosine of the angle at centre 1 between the line of centres and an intersection.
  const double c = (r2 * r2 - r1 * r1 - D * D) / (-2.0 * r1 * D);
  if (!std::isfinite(c) || std::fabs(c) > 1.0) return;
  const double a = std::acos(c);
  const double K = w + a;  // turned clockwise: to the right
  const double N = w - a;
  *p1 = RegPunto3D{centro1.X + r1 * std::sin(K), centro1.Y + r1 * std::cos(K), 0.0};
  *p2 = RegPunto3D{centro1.X + r1 * std::sin(N), centro1.Y + r1 * std::cos(N), 0.0};
  *hay1 = *hay2 = 1;
}

void InterpretarListaPuntos(const char* texto, const RegPunto* puntos, int n,
                            CVectorBloques<int>* indices) {
  indices->Vaciar();
  const std::map<long long, int> numeros = NumerosDePuntos(puntos, n);
  const std::string lista(texto ? texto : "");
  size_t i = 0;
  while (i <= lista.size()) {
    size_t fin = lista.find_first_of(",.", i);
    if (fin == std::string::npos) fin = lista.size();
    const std::string pieza = lista.substr(i, fin - i);
    i = fin + 1;
    const long long primero = NumeroInicial(pieza.c_str());
    if (primero <= 0) continue;
    const size_t guion = pieza.find('-');
    const long long ultimo = guion == std::string::npos ? primero : NumeroInicial(pieza.c_str() + guion + 1);
    for (auto it = numeros.lower_bound(primero); it != numeros.end() && it->first <= ultimo; ++it)
      indices->Anadir(it->second);
  }
}
