// Shared by the vertical alignment tests: a device with the catalogue and a
// config.ini whose vertical-curve type a test sets, the reference values of
// tests/fixtures/rasante, and tables built from them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/Rasante.h"
#include "tests/support/build_paths.h"
#include "tests/support/curva_vertical_fixture.h"

namespace rasante_prueba {

// One line of rasante_ref.txt.
struct Referencia {
  std::string clase;  // "acuerdo", "cota" or "perfil"
  std::string caso;
  std::string tipo;  // "parabola" or "circulo"
  std::vector<std::string> campos;
};

inline std::vector<Referencia> LeerReferencias() {
  std::ifstream in(std::string(testsupport::FixturesDir()) + "/rasante/rasante_ref.txt");
  std::vector<Referencia> todas;
  std::string linea;
  while (std::getline(in, linea)) {
    std::istringstream campos(linea);
    Referencia r;
    campos >> r.clase >> r.caso >> r.tipo;
    for (std::string c; campos >> c;) r.campos.push_back(c);
    todas.push_back(r);
  }
  return todas;
}

// The vertex tables of the reference cases, with the curve parameter of each type.
inline std::vector<RegVerticeRasante> Caso(const std::string& caso, bool parabola) {
  if (caso == "ejemplo") return {{0, 100, 0, 0, 0}, {100, 102, 2000, 0, 0}, {200, 100, 0, 0, 0}};
  return {{0, 100, 0, 0, 0},
          {300, 106, parabola ? 8000.0 : 2000.0, 0, 0},
          {600, 103, parabola ? 8000.0 : 5000.0, 0, 0},
          {900, 112, 0, 0, 0},
          {1200, 109, 0, 0, 0}};
}

class RasanteTest : public testsupport::CurvaVerticalTest {
 protected:
  // A case's table with every curve derived from its parameter under the given type.
  std::vector<RegVerticeRasante> Derivado(const std::string& caso, bool parabola) {
    FijarTipo(parabola ? 1 : 0);
    std::vector<RegVerticeRasante> t = Caso(caso, parabola);
    const int n = static_cast<int>(t.size());
    for (int i = 1; i < n - 1; ++i)
      if (t[i].parametro != 0.0) {
        EXPECT_EQ(CalcularAcuerdoVertical(t.data(), n, i), 1) << i;
      }
    return t;
  }
};

}  // namespace rasante_prueba
