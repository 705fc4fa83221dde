// The reference tables of tests/fixtures/replanteo: one row a line, a class tag and numbers.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace pruebas {

// The rows of `fichero` (in tests/fixtures/replanteo) whose tag is `clase`, numbers only.
inline std::vector<std::vector<double>> FilasReferencia(const char* fichero, const char* clase) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/replanteo/" + fichero);
  std::vector<std::vector<double>> filas;
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string etiqueta;
    in >> etiqueta;
    if (etiqueta != clase) continue;
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    filas.push_back(v);
  }
  return filas;
}

}  // namespace pruebas
