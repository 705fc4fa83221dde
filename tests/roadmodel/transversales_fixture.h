// Shared by the cross-section tests: a device with the message catalogues, the files of
// tests/fixtures/transversales and the reference answers that transversales_ref.py wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace transversales_prueba {

inline std::string LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/transversales/" + nombre,
                  std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

// consultas_ref.txt: name -> value.
inline std::map<std::string, double> LeerReferencias() {
  std::map<std::string, double> valores;
  std::istringstream texto(LeerFixture("consultas_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream campos(linea);
    std::string nombre;
    double valor;
    if (campos >> nombre >> valor) valores[nombre] = valor;
  }
  return valores;
}

inline RegPuntoTransversal Punto(double pk, double d, double z, const char* codigo = "") {
  RegPuntoTransversal p{};
  p.pk = pk;
  p.desplazamiento = d;
  p.cota = z;
  std::snprintf(p.codigo, sizeof p.codigo, "%s", codigo);
  return p;
}

class PruebaTransversales : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
  void TearDown() override {
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    DeviceTest::TearDown();
  }
  // The catalogue text (2,9,n).
  static std::string M(int n) { return ObtenerMensaje(2, 9, n); }
  // Clears the two text buffers a query fills on failure.
  void LimpiarTextos() {
    corto[0] = '\0';
    largo[0] = '\0';
  }
  // The pair a failing query copied, as "short | long".
  std::string Textos() const { return std::string(corto) + " | " + largo; }
  static std::string Par(int n) { return M(n) + " | " + M(n + 1); }
  static std::string Par(int nCorto, int nLargo) { return M(nCorto) + " | " + M(nLargo); }

  char corto[TAM_TEXTO_TRANSVERSAL] = "";
  char largo[TAM_TEXTO_TRANSVERSAL] = "";
};

}  // namespace transversales_prueba
