// Shared by the DXF tests: the files of tests/fixtures/dxf (hand-written drawings and
// what dxf_ref.py wrote), a device with the catalogues, and a cache read whole.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/dxf/CacheDXF.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace dxf_prueba {

inline std::string LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/dxf/" + nombre, std::ios::binary);
  EXPECT_TRUE(f.good()) << nombre;
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

struct CurvaLeida {
  RegCabeceraPolilineaCacheDXF cabecera;
  std::vector<RegVerticeDXF> vertices;
};

// A cache read through CLectorCacheDXF, section by section.
struct CacheLeida {
  std::vector<RegCapaCacheDXF> capas;
  std::vector<RegTextoCacheDXF> textos;
  std::vector<RegLineaCacheDXF> lineas;
  std::vector<CurvaLeida> curvas[4];  // arcs, polylines, light polylines, circles
  std::vector<RegPuntoCacheDXF> puntos;
  const std::vector<CurvaLeida>& Arcos() const { return curvas[0]; }
  const std::vector<CurvaLeida>& Polilineas() const { return curvas[1]; }
  const std::vector<CurvaLeida>& Ligeras() const { return curvas[2]; }
  const std::vector<CurvaLeida>& Circulos() const { return curvas[3]; }
};

// Reads a cache file (device path) whole; false when the reader refuses it or any read fails.
inline bool LeerCache(const char* ruta, CacheLeida* cache) {
  CLectorCacheDXF lector;
  if (!lector.AbrirFichero(ruta)) return false;
  for (int s = 0; s < NUM_SECCIONES_CACHE_DXF; ++s) {
    int n = 0;
    if (!lector.LeerCuenta(&n)) return false;
    for (int i = 0; i < n; ++i) {
      bool leido = true;
      switch (s) {
        case CACHE_DXF_CAPAS:
          cache->capas.emplace_back();
          leido = lector.LeerCapa(&cache->capas.back());
          break;
        case CACHE_DXF_TEXTOS:
          cache->textos.emplace_back();
          leido = lector.LeerTexto(&cache->textos.back());
          break;
        case CACHE_DXF_LINEAS:
          cache->lineas.emplace_back();
          leido = lector.LeerLinea(&cache->lineas.back());
          break;
        case CACHE_DXF_PUNTOS:
          cache->puntos.emplace_back();
          leido = lector.LeerPunto(&cache->puntos.back());
          break;
        default: {
          CurvaLeida curva;
          int vertices = 0;
          leido = lector.LeerCabeceraCurva(&curva.cabecera, &vertices);
          for (int k = 0; leido && k < vertices; ++k) {
            curva.vertices.emplace_back();
            leido = lector.LeerVertice(&curva.vertices.back());
          }
          cache->curvas[s - CACHE_DXF_ARCOS].push_back(curva);
        }
      }
      if (!leido) return false;
    }
  }
  return lector.Leidos() == lector.Tamano();
}

class PruebaDXF : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
  // Puts a fixture file on the device as \dxf\<name> and returns that device path.
  std::string Fixture(const std::string& nombre) {
    const std::string ruta = "\\dxf\\" + nombre.substr(nombre.find_last_of('/') + 1);
    WriteDeviceFile(ruta, LeerFixture(nombre));
    return ruta;
  }
  static std::string Cache(const std::string& dxf) { return dxf.substr(0, dxf.size() - 3) + "bin"; }
};

}  // namespace dxf_prueba
