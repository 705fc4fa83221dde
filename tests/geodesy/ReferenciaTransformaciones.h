// The reference fits of referencia_transformaciones.txt (made independently by
// generar_transformaciones.py) and what the transformation tests share.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/RegPunto3D.h"
#include "geodesy/ParesTransformacion.h"
#include "tests/support/build_paths.h"

namespace referencia {

struct Par {
  int usar = 1, usarPlanimetria = 1, usarAltura = 1;
  RegPunto3D origen{}, destino{};
};

struct Caso {
  std::string tipo, etiqueta;
  std::vector<Par> pares;
  std::map<std::string, double> parametros;
  std::vector<RegPunto3D> residuos;
  std::vector<RegPunto3D> destinos;  // seven parameters: the targets after the fit
  double emc = 0.0;
};

inline std::vector<Caso> LeerCasos() {
  std::ifstream entrada(std::string(testsupport::FixturesDir()) +
                        "/geodesy/referencia_transformaciones.txt");
  std::vector<Caso> casos;
  std::string linea;
  Caso caso;
  while (std::getline(entrada, linea)) {
    std::istringstream campos(linea);
    std::string clave;
    campos >> clave;
    if (clave == "CASO") {
      caso = Caso();
      campos >> caso.tipo >> caso.etiqueta;
    } else if (clave == "PAR") {
      Par p;
      campos >> p.usar >> p.usarPlanimetria >> p.usarAltura >> p.origen.X >> p.origen.Y >>
          p.origen.Z >> p.destino.X >> p.destino.Y >> p.destino.Z;
      caso.pares.push_back(p);
    } else if (clave == "PARAMETRO") {
      std::string nombre;
      double valor = 0.0;
      campos >> nombre >> valor;
      caso.parametros[nombre] = valor;
    } else if (clave == "RESIDUO" || clave == "DESTINO") {
      RegPunto3D r{};
      campos >> r.X >> r.Y >> r.Z;
      (clave == "RESIDUO" ? caso.residuos : caso.destinos).push_back(r);
    } else if (clave == "EMC") {
      campos >> caso.emc;
    } else if (clave == "FIN") {
      casos.push_back(caso);
    }
  }
  return casos;
}

inline std::vector<Caso> CasosDe(const std::string& tipo) {
  static const std::vector<Caso> todos = LeerCasos();
  std::vector<Caso> casos;
  for (const Caso& c : todos) {
    if (c.tipo == tipo) casos.push_back(c);
  }
  return casos;
}

// The pair as the program holds it; names are the 1-based position.
template <typename T>
T ParPrograma(const Par& p, int indice) {
  T par;
  par.FijarNombre(std::to_string(indice + 1).c_str());
  par.origen = p.origen;
  par.destino = p.destino;
  par.usar = p.usar;
  par.usarPlanimetria = p.usarPlanimetria;
  par.usarAltura = p.usarAltura;
  return par;
}

// Residuals and parameters agree with the reference within this (metres).
constexpr double kToleranciaMetros = 1e-4;

}  // namespace referencia
