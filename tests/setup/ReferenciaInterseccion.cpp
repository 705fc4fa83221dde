#include "tests/setup/ReferenciaInterseccion.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/build_paths.h"
#include "tests/support/lectura_referencia.h"

namespace referencia {

namespace {

struct Tablas {
  std::vector<Caso> casos;
  std::vector<Triple> triples;
};

Tablas Leer() {
  Tablas t;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/setup/interseccion_inversa_ref.txt");
  std::string linea;
  Caso actual;
  while (std::getline(f, linea)) {
    std::istringstream c(linea);
    std::string clave;
    c >> clave;
    if (clave == "CASO") {
      actual = Caso();
      c >> actual.nombre;
    } else if (clave == "PARAMETROS") {
      c >> actual.alturaInstrumento >> actual.utm >> actual.factor >> actual.huso >> actual.metodo;
    } else if (clave == "OBS") {
      Observacion o;
      c >> o.base >> o.x >> o.y >> o.z >> o.hz >> o.v >> o.distancia >> o.prisma >> o.planimetria >>
          o.altimetria;
      actual.observaciones.push_back(o);
    } else if (clave == "APROXIMADA") {
      actual.conAproximada = true;
      c >> actual.aproximada.X >> actual.aproximada.Y;
    } else if (clave == "RESULTADO") {
      RegResultadoInterseccion& r = actual.resultado;
      c >> r.x >> r.y >> r.z >> r.orientacion >> r.rmsX >> r.rmsY >> r.rmsZ >> r.factorEscala;
    } else if (clave == "RESIDUO") {
      Residuo r;
      c >> r.base >> r.dX >> r.dY >> r.dZ >> r.dHz;
      actual.residuos.push_back(r);
    } else if (clave == "FALLO") {
      c >> actual.fallo;
    } else if (clave == "FIN") {
      t.casos.push_back(actual);
    } else if (clave == "TRIPLE") {
      Triple r{};
      c >> r.a.X >> r.a.Y >> r.b.X >> r.b.Y >> r.c.X >> r.c.Y >> r.ra >> r.rb >> r.rc >> r.na >>
          r.nb >> r.nc;
      std::string x;
      c >> x;
      r.ninguna = x == "ninguna";
      if (!r.ninguna) {
        r.estacion.X = std::stod(x);
        c >> r.estacion.Y;
      }
      t.triples.push_back(r);
    }
  }
  return t;
}

const Tablas& LasTablas() {
  static const Tablas t = Leer();
  return t;
}

}  // namespace

const std::vector<Caso>& Casos() {
  return LasTablas().casos;
}

const std::vector<Triple>& Triples() {
  return LasTablas().triples;
}

const Caso& BuscarCaso(const std::string& nombre) {
  for (const Caso& c : Casos()) {
    if (c.nombre == nombre) return c;
  }
  static const Caso vacio;
  return vacio;
}

RegBase Base(const std::string& nombre, double x, double y, double z) {
  RegBase b{};
  std::snprintf(b.nombre, sizeof(b.nombre), "%s", nombre.c_str());
  b.x = x;
  b.y = y;
  b.z = z;
  b.factorEscala = 1.0;
  return b;
}

RegLectura Lectura(const std::string& base, double hz, double v, double distancia, double prisma,
                   double alturaInstrumento) {
  return testsupport::LecturaReferencia("NUEVA", base, hz, v, distancia, prisma, alturaInstrumento);
}

CInterseccionInversa Construir(const Caso& caso) {
  CInterseccionInversa calculo;
  calculo.parametros.alturaInstrumento = caso.alturaInstrumento;
  calculo.parametros.utm = caso.utm;
  calculo.parametros.factorEscalaPlano = caso.factor;
  calculo.parametros.huso = caso.huso;
  calculo.parametros.metodo = caso.metodo;
  for (const Observacion& o : caso.observaciones) {
    const int i = calculo.conjunto.Anadir(
        Base(o.base, o.x, o.y, o.z),
        Lectura(o.base, o.hz, o.v, o.distancia, o.prisma, caso.alturaInstrumento));
    calculo.conjunto.FijarUso(i, o.planimetria, o.altimetria);
  }
  return calculo;
}

}  // namespace referencia
