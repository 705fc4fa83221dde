// The reference alignments and the chainage and offset tables of
// tests/fixtures/alignment/pk_desplazamiento_ref.txt, worked out by
// pk_desplazamiento_ref.py beside it from the geometry of the elements.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "project/RegistroElementoEje.h"
#include "tests/alignment/DiferenciaAzimut.h"
#include "tests/support/build_paths.h"

namespace referencia {

// The point at chainage pk and offset d: fuera when the chainage is off the alignment.
struct Directo {
  std::string eje;
  double pk, d;
  bool fuera;
  double x, y, z, azimut, radio;
};

// The foot with the smallest offset of the point (x, y): fuera when it has none.
struct Inverso {
  std::string eje;
  double x, y;
  bool fuera;
  double pk, d, azimut, radio;
};

struct TablaPk {
  std::map<std::string, std::vector<RegElementoEje>> ejes;  // records with their lengths
  std::vector<Directo> directos;
  std::vector<Inverso> inversos;
};

inline TablaPk LeerTablaPk() {
  TablaPk t;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/alignment/pk_desplazamiento_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string clase, eje;
    in >> clase >> eje;
    if (clase == "registro") {
      RegElementoEje r{};
      in >> r.tipo >> r.pk >> r.x >> r.y >> r.z >> r.azimut >> r.parametro >> r.radio >> r.longitud;
      t.ejes[eje].push_back(r);
    } else if (clase == "directo") {
      Directo d{};
      d.eje = eje;
      in >> d.pk >> d.d;
      std::string resto;
      in >> resto;
      d.fuera = resto == "fuera";
      if (!d.fuera) {
        d.x = std::stod(resto);
        in >> d.y >> d.z >> d.azimut >> d.radio;
      }
      t.directos.push_back(d);
    } else if (clase == "inverso") {
      Inverso v{};
      v.eje = eje;
      in >> v.x >> v.y;
      std::string resto;
      in >> resto;
      v.fuera = resto == "fuera";
      if (!v.fuera) {
        v.pk = std::stod(resto);
        in >> v.d >> v.azimut >> v.radio;
      }
      t.inversos.push_back(v);
    }
  }
  return t;
}

}  // namespace referencia
