// The reference values of tests/fixtures/alignment/arcos_ref.txt, worked out with plane
// vectors by arcos_ref.py beside it (its docstring lists the columns of each kind), and
// small helpers shared by the arc tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/Arco.h"
#include "core/Rutas.h"
#include "platform/base/registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/registry_fixture.h"

namespace referencia_arcos {

// Rows of numbers by kind; a word among the numbers (the design value of "porvalor")
// is appended to the kind: "porvalor_cuerda".
using Tabla = std::map<std::string, std::vector<std::vector<double>>>;

inline const Tabla& Casos() {
  static const Tabla tabla = [] {
    Tabla t;
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/alignment/arcos_ref.txt");
    std::string linea;
    while (std::getline(f, linea)) {
      std::istringstream in(linea);
      std::string clase, campo;
      in >> clase;
      std::vector<double> v;
      while (in >> campo) {
        char* fin = nullptr;
        const double x = std::strtod(campo.c_str(), &fin);
        if (fin != nullptr && *fin == '\0')
          v.push_back(x);
        else
          clase += "_" + campo;
      }
      t[clase].push_back(v);
    }
    return t;
  }();
  return tabla;
}

inline const std::vector<std::vector<double>>& Filas(const std::string& clase) {
  const auto it = Casos().find(clase);
  static const std::vector<std::vector<double>> vacia;
  EXPECT_NE(it, Casos().end()) << "no reference rows of kind " << clase;
  return it != Casos().end() ? it->second : vacia;
}

inline RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

// An arc from a record: start, azimuth (gons), record radius (positive turns right),
// length; height z.
inline CArco ArcoDeRegistro(double x, double y, double az, double radioRegistro, double l,
                            double z = 0.0) {
  return CArco(RegElementoEjeEdicion{0.0, TIPO_REGISTRO_ARCO, x, y, z, az, radioRegistro, 0.0, l});
}

// The first five values of a row from column k on are a record.
inline CArco ArcoDeFila(const std::vector<double>& f, size_t k = 0) {
  return ArcoDeRegistro(f[k], f[k + 1], f[k + 2], f[k + 3], f[k + 4]);
}

// The difference of two azimuths in gons, across the zero direction.
inline double DiferenciaAzimut(double a, double b) {
  double d = std::fmod(a - b, 400.0);
  if (d > 200.0) d -= 400.0;
  if (d < -200.0) d += 400.0;
  return d;
}

inline double Distancia(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

#define EXPECT_PUNTO(p, x, y, tol)  \
  do {                              \
    EXPECT_NEAR((p).X, (x), (tol)); \
    EXPECT_NEAR((p).Y, (y), (tol)); \
  } while (0)

#define EXPECT_AZIMUT(a, b, tol) \
  EXPECT_NEAR(referencia_arcos::DiferenciaAzimut((a), (b)), 0.0, (tol))

// Every arc test gets a device with the program's catalogues and its own registry: the
// intersections, joints and fits read settings of section "Eje".
using PruebaArco = testsupport::RegistryDeviceTest;

inline RegPunto3D Inicio(const CElementoEje& e) {
  RegPunto3D p;
  e.ObtenerPuntoInicial(&p);
  return p;
}

inline RegPunto3D Fin(const CElementoEje& e) {
  RegPunto3D p;
  e.ObtenerPuntoFinal(&p);
  return p;
}

}  // namespace referencia_arcos
