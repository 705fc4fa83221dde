// Shared by the road-model tests: a device with the catalogues and a default config.ini,
// the model tests/fixtures/carretera/carretera.txt read and sorted, and the reference
// answers that carretera_ref.py wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "roadmodel/SeccionesCarretera.h"
#include "tests/support/build_paths.h"
#include "tests/support/curva_vertical_fixture.h"

namespace carretera_prueba {

// Supplies road-model tests with a model and the answers to check it against. SetUp writes the
// fixture text to the device, then reads and sorts it; Llenar instead swaps in points built by
// Punto. Referencias yields rows of words, which Numero turns into doubles and TextosDeClave or
// Catalogo into message texts. TextosDeClave and Textos join their pair the same way, so the two
// strings compare directly.
inline std::string LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/carretera/" + nombre,
                  std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

// The lines of carretera_ref.txt whose first word is `clase`, split into words (the
// class word dropped).
inline std::vector<std::vector<std::string>> Referencias(const std::string& clase) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream texto(LeerFixture("carretera_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    std::istringstream palabras(linea);
    std::vector<std::string> fila;
    for (std::string w; palabras >> w;) fila.push_back(w);
    // The emptiness test must come first, since a blank line leaves no fila[0]. For clase "a", the
    // line "a 10 2.5" gives {"10", "2.5"}.
    if (!fila.empty() && fila[0] == clase) filas.emplace_back(fila.begin() + 1, fila.end());
  }
  return filas;
}

// Text that does not start with a number gives 0.0, with no failure raised.
inline double Numero(const std::string& texto) {
  return std::strtod(texto.c_str(), nullptr);
}

inline RegPuntoSeccion Punto(double pk, double d, double z, const char* codigo = "") {
  RegPuntoSeccion p{};
  p.pk = pk;
  p.desplazamiento = d;
  // The axis runs along +X and a positive offset lowers Y: pk 100 with d 5 gives X 500100, Y
  // 4399995.
  p.X = 500000.0 + pk;
  p.Y = 4400000.0 - d;
  p.cota = z;
  // A code too long for the field is cut, still null-terminated.
  std::snprintf(p.codigo, sizeof p.codigo, "%s", codigo);
  return p;
}

// Drops the points SetUp loaded and adds the new ones in the order given, without sorting them.
inline void Llenar(CSeccionesCarretera* modelo, std::initializer_list<RegPuntoSeccion> puntos) {
  modelo->puntos.Vaciar();
  for (const RegPuntoSeccion& p : puntos) modelo->puntos.Anadir(p);
}

class PruebaCarretera : public testsupport::CurvaVerticalTest {
 protected:
  static constexpr const char* kFichero = "\\obra\\carretera.txt";

  void SetUp() override {
    CurvaVerticalTest::SetUp();
    WriteDeviceFile(kFichero, LeerFixture("carretera.txt"));
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
    ASSERT_EQ(modelo.Leer(kFichero), 1);
    ASSERT_EQ(modelo.puntos.ObtenerNumElementos(), 41);
    modelo.Ordenar();
  }

  // The short and long texts of a reference key, as "short | long".
  static std::string TextosDeClave(const std::string& clave) {
    struct Par {
      const char* clave;
      const char* corto;
      const char* largo;
    };
    // The key "-" yields " | ", which is what Textos returns after LimpiarTextos.
    static const Par pares[] = {
        {"-", "", ""},
        {"sin_pk_anterior", "Sin pk anterior", "No existe pk anterior al indicado"},
        {"sin_pk_siguiente", "Sin pk siguiente", "No existe pk siguiente al indicado"},
        {"sin_seccion", "Sin sección pk lado",
         "No existe sección definida en el pk y lado indicados"},
        {"fuera", "Fuera de sección", "Punto fuera de sección"},
        {"sin_codigo", "Sin cod. en pk", "No existe código en el pk y lado indicados"},
        {"sin_talud", "Sin talud pk lado", "No existe talud definido en el pk y lado indicados"},
        {"err_cota", "Err. calculo cota",
         "Error al calcular la cota en el pk y desplazamiento indicados"},
    };
    for (const Par& p : pares) {
      if (clave == p.clave) return std::string(p.corto) + " | " + p.largo;
    }
    // Non-fatal, because ASSERT macros cannot be used in a function that returns a value.
    ADD_FAILURE() << "unknown key " << clave;
    return "";
  }
  // The catalogue text of a key "c0.5.14" (file 0, group 5, index 14).
  static std::string Catalogo(const std::string& clave) {
    int fichero, grupo, indice;
    // The three numbers are only set for certain when the count is 3.
    if (std::sscanf(clave.c_str(), "c%d.%d.%d", &fichero, &grupo, &indice) != 3) {
      ADD_FAILURE() << "not a catalogue key: " << clave;
      return "";
    }
    return ObtenerMensaje(fichero, grupo, indice);
  }
  // Call it before a query whose texts are checked, so that an earlier query's texts are not
  // mistaken for its own.
  void LimpiarTextos() {
    corto[0] = '\0';
    largo[0] = '\0';
  }
  std::string Textos() const { return std::string(corto) + " | " + largo; }

  CSeccionesCarretera modelo;
  char corto[TAM_TEXTO_CARRETERA] = "";
  char largo[TAM_TEXTO_CARRETERA] = "";
};

}  // namespace carretera_prueba
