// The reference records of alignments built in the alignment editor
// (tests/fixtures/alignment/editor_eje_ref.txt, made by editor_eje_ref.py beside it from
// the curvature integral by quadrature), and the comparison of an editor's records with
// them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/Eje.h"
#include "tests/alignment/DiferenciaAzimut.h"
#include "tests/support/build_paths.h"

namespace referencia {

struct PuntoEditor {
  double pk, x, y, az;
};

struct AlineacionEditor {
  std::vector<PuntoEditor> registros;  // the start of every record, the end record last
  std::vector<PuntoEditor> medios;     // the point halfway along each element
};

inline std::map<std::string, AlineacionEditor> LeerAlineacionesEditor() {
  std::map<std::string, AlineacionEditor> casos;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/alignment/editor_eje_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string clase, caso;
    int i = 0;
    PuntoEditor p{};
    in >> clase >> caso >> i >> p.pk >> p.x >> p.y >> p.az;
    if (clase == "registro") casos[caso].registros.push_back(p);
    if (clase == "medio") casos[caso].medios.push_back(p);
  }
  return casos;
}

// Chainage within 1e-6 m, point within 0.1 mm, azimuth within 1e-4 gon.
inline ::testing::AssertionResult RegistroCoincide(const RegElementoEjeEdicion& r,
                                                   const PuntoEditor& p) {
  if (std::fabs(r.pk - p.pk) < 1e-6 && std::fabs(r.x - p.x) < 1e-4 && std::fabs(r.y - p.y) < 1e-4 &&
      std::fabs(DiferenciaAzimut(r.azimut, p.az)) < 1e-4) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "record (" << r.pk << ", " << r.x << ", " << r.y << ", "
                                       << r.azimut << ") against the reference (" << p.pk << ", "
                                       << p.x << ", " << p.y << ", " << p.az << ")";
}

inline void ComprobarEje(CEje& eje, const AlineacionEditor& referencia) {
  ASSERT_EQ(eje.ObtenerNumElementos(), static_cast<int>(referencia.registros.size()));
  for (int i = 0; i < eje.ObtenerNumElementos(); ++i) {
    EXPECT_TRUE(RegistroCoincide(*eje.ObtenerElemento(i), referencia.registros[i]))
        << "record " << i;
  }
}

}  // namespace referencia
