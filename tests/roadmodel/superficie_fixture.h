// Shared by the surface tests: the files of tests/fixtures/superficie (written by
// superficie_ref.py), a device for the surface files, and small networks in the text
// form.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "roadmodel/Superficie.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace superficie_prueba {

inline std::string LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/superficie/" + nombre,
                  std::ios::binary);
  EXPECT_TRUE(f.good()) << nombre;
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

inline RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

class PruebaSuperficie : public testsupport::DeviceTest {
 protected:
  // Puts a fixture file on the device and returns its device path.
  std::string Fixture(const std::string& nombre) {
    const std::string ruta = "\\" + nombre;
    WriteDeviceFile(ruta, LeerFixture(nombre));
    return ruta;
  }
  // Imports the text form given as a string; ImportarTexto's result.
  int Importar(CSuperficie& s, const std::string& texto) {
    WriteDeviceFile("\\red.txt", texto);
    return s.ImportarTexto("\\red.txt");
  }
  // No message box was shown (no index fell outside a list).
  void SinMensajes() {
    const auto cajas = TakeBoxes();
    EXPECT_TRUE(cajas.empty()) << cajas.front().text;
  }
};

// The square of the fixture files: four corners and a centre point, four triangles
// round the centre.
inline const char* kTextoCuadrado =
    "5\n"
    "0 0 10\n"
    "10 0 12\n"
    "10 10 14\n"
    "0 10 11\n"
    "5 5 13\n"
    "4\n"
    "0 1 4\n"
    "1 2 4\n"
    "2 3 4\n"
    "3 0 4\n";

// The live edges of a surface as "a-b" with the smaller index first, in list order.
inline std::vector<std::string> AristasVivas(CSuperficie& s) {
  std::vector<std::string> salida;
  CListaAristas* lista = s.Aristas();
  for (int i = 0; lista && i < lista->ObtenerNumElementos(); ++i) {
    const RegAristaTin* e = lista->Arista(i);
    if (e->EstaEliminada()) continue;
    const int a = std::min(e->vertice[0], e->vertice[1]);
    const int b = std::max(e->vertice[0], e->vertice[1]);
    salida.push_back(std::to_string(a) + "-" + std::to_string(b));
  }
  return salida;
}

// The index of the point nearest to p in plan (the first of equal ones) and its
// distance, by looking at every point; -1 for none.
inline int MasCercanoFuerzaBruta(const std::vector<RegPunto3D>& puntos, const RegPunto3D& p,
                                 double* distancia = nullptr) {
  int mejor = -1;
  double d = 0;
  for (int i = 0; i < static_cast<int>(puntos.size()); ++i) {
    const double di = std::hypot(puntos[i].X - p.X, puntos[i].Y - p.Y);
    if (mejor < 0 || di < d) {
      mejor = i;
      d = di;
    }
  }
  if (distancia) *distancia = d;
  return mejor;
}

// Every side's two linked edges are live, link back to the edge and close a triangle.
inline void ComprobarEnlaces(CListaAristas* lista) {
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegAristaTin e = *lista->Arista(i);
    if (e.EstaEliminada()) continue;
    EXPECT_GE(e.NumTriangulos(), 1) << i;
    for (int lado = 0; lado < 2; ++lado) {
      if (!e.TieneLado(lado)) continue;
      const int l1 = e.vecino[2 * lado], l2 = e.vecino[2 * lado + 1];
      for (int l : {l1, l2}) {
        ASSERT_GE(l, 0);
        ASSERT_LT(l, lista->ObtenerNumElementos());
        EXPECT_FALSE(lista->Arista(l)->EstaEliminada()) << i << "->" << l;
        EXPECT_GE(lista->Arista(l)->PosicionVecino(i), 0) << i << "->" << l;
      }
      const int tercero = lista->Arista(l1)->VerticeNoComun(e);
      EXPECT_TRUE(lista->Arista(l2)->TieneVertice(tercero)) << i;
    }
  }
}

}  // namespace superficie_prueba
