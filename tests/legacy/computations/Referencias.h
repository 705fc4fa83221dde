// Reading the reference tables of tests/fixtures/legacy: each line a kind word and its
// fields, separated by blanks.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/RegistroElementoEjeEdicion.h"
#include "project/RegistroElementoEje.h"
#include "tests/support/build_paths.h"

namespace referencia {

// Calls leer(kind, rest of the line) for every line of the table.
template <class Leer>
void LeerTablaLegado(const std::string& nombre, Leer leer) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/legacy/" + nombre);
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string clase;
    in >> clase;
    leer(clase, in);
  }
}

// A layout-A record as the tables write it: tipo pk x y azimut parametro radio longitud.
inline RegElementoEje LeerRegistroTabla(std::istringstream& in) {
  RegElementoEje r{};
  in >> r.tipo >> r.pk >> r.x >> r.y >> r.azimut >> r.parametro >> r.radio >> r.longitud;
  return r;
}

// A layout-B record with its start, azimuth, radius and parameter; every other field 0.
inline RegElementoEjeEdicion Registro(double pk, double x, double y, double az, double radio,
                                      double parametro) {
  RegElementoEjeEdicion e;
  e.Limpiar();
  e.pk = pk;
  e.x = x;
  e.y = y;
  e.azimut = az;
  e.radio = radio;
  e.parametro = parametro;
  return e;
}

// The small alignments of clotoides_registros_ref.txt by case number, and each case's
// kind (E, S, O, P, I, J, W) when asked for.
inline std::map<int, std::vector<RegElementoEje>> CasosClotoidesRegistros(
    std::map<int, std::string>* clases = nullptr) {
  std::map<int, std::vector<RegElementoEje>> casos;
  LeerTablaLegado("clotoides_registros_ref.txt",
                  [&](const std::string& clase, std::istringstream& in) {
                    if (clase != "registro") return;
                    int caso;
                    std::string tipo;
                    in >> caso >> tipo;
                    if (clases) (*clases)[caso] = tipo;
                    casos[caso].push_back(LeerRegistroTabla(in));
                  });
  return casos;
}

}  // namespace referencia
