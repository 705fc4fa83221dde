// The reference lines of tests/fixtures/tools/calculos.txt (made by calculos_ref.py) that the
// calculation tools' tests read: every line of one class ("punto", "area", "circulo"), less
// its class word.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace pruebas_calculos {

inline std::vector<std::string> Lineas(const char* clase) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/tools/calculos.txt");
  std::vector<std::string> lineas;
  for (std::string l; std::getline(f, l);)
    if (l.rfind(std::string(clase) + " ", 0) == 0) lineas.push_back(l.substr(std::strlen(clase) + 1));
  EXPECT_FALSE(lineas.empty()) << clase;
  return lineas;
}

}  // namespace pruebas_calculos
