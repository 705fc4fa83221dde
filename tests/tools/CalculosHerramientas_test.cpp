// The calculation tools' plan computations against tests/fixtures/tools/calculos.txt
// (calculos_ref.py): circle intersections by the chord construction, and the corners,
// area and perimeter of point lists over a small points table.
#include "tools/CalculosHerramientas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "planview/Polilinea.h"
#include "tests/tools/CalculosReferencia.h"

namespace {

using pruebas_calculos::Lineas;

TEST(InterseccionCirculos, AgreesWithTheChordConstruction) {
  for (const std::string& linea : Lineas("circulo")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    RegPunto3D c1{}, c2{}, e1{}, e2{};
    double r1, r2;
    int hay;
    in >> c1.X >> c1.Y >> r1 >> c2.X >> c2.Y >> r2 >> hay >> e1.X >> e1.Y >> e2.X >> e2.Y;
    c1.Z = 3.0;  // heights take no part
    // Values no correct result leaves behind: an unwritten flag stays at -1, and an unwritten
    // point keeps its Z of 9 and fails the check for 0.
    int hay1 = -1, hay2 = -1;
    RegPunto3D p1{9, 9, 9}, p2{9, 9, 9};
    InterseccionCirculos(c1, r1, c2, r2, &hay1, &p1, &hay2, &p2);
    EXPECT_EQ(hay1, hay);
    EXPECT_EQ(hay2, hay);
    // Without an intersection only the flags are compared.
    if (!hay) continue;
    // The order of the two points counts: each is compared with its own reference point, not with
    // the nearer one.
    EXPECT_NEAR(p1.X, e1.X, 1e-7);
    EXPECT_NEAR(p1.Y, e1.Y, 1e-7);
    EXPECT_NEAR(p2.X, e2.X, 1e-7);
    EXPECT_NEAR(p2.Y, e2.Y, 1e-7);
    EXPECT_EQ(p1.Z, 0.0);
    EXPECT_EQ(p2.Z, 0.0);
  }
  // Same plan position, different heights: no intersection.
  int hay1 = 1, hay2 = 1;
  RegPunto3D p1{}, p2{};
  // In plan the centres coincide. If heights counted, their distance would be 10, exactly 5 + 5,
  // and the circles would seem to touch. The flags start at 1, so they have to be cleared.
  InterseccionCirculos(RegPunto3D{4, 4, 0}, 5, RegPunto3D{4, 4, 10}, 5, &hay1, &p1, &hay2, &p2);
  EXPECT_EQ(hay1 + hay2, 0);
}

TEST(InterpretarListaPuntos, CornersAreaAndPerimeter) {
  std::vector<RegPunto> puntos;
  for (const std::string& linea : Lineas("punto")) {
    std::istringstream in(linea);
    RegPunto p{};
    std::string nombre;
    in >> nombre >> p.x >> p.y >> p.z;
    std::strcpy(p.nombre, nombre.c_str());
    // The expected corners are positions in this vector, so the order of the fixture's point lines
    // matters.
    puntos.push_back(p);
  }
  for (const std::string& linea : Lineas("area")) {
    SCOPED_TRACE(linea);
    std::istringstream in(linea);
    std::string lista, esquinas;
    double area, perimetro;
    in >> lista >> esquinas >> area >> perimetro;
    CVectorBloques<int> indices;
    // If this entry survived, it would show up as a leading 77 in the joined text.
    indices.Anadir(77);  // emptied first
    InterpretarListaPuntos(lista.c_str(), puntos.data(), static_cast<int>(puntos.size()), &indices);
    std::string hallados;
    for (int i = 0; i < indices.ObtenerNumElementos(); ++i)
      hallados += (i ? ";" : "") + std::to_string(*indices.ObtenerElemento(i));
    // The fixture writes an empty list as "-", because reading by words cannot yield an empty one.
    EXPECT_EQ(hallados.empty() ? "-" : hallados, esquinas);
    // Fewer than three corners enclose no area, so only the corner list is checked.
    if (indices.ObtenerNumElementos() < 3) continue;
    // The closed calculation polyline of the screen.
    CPolilinea poligono(1, 255, 5);
    for (int i = 0; i < indices.ObtenerNumElementos(); ++i) {
      const RegPunto& p = puntos[*indices.ObtenerElemento(i)];
      poligono.Anadir(RegVertice(p.x, p.y, p.z));
    }
    // Repeating the first vertex brings the closing side into the length: a unit square needs five
    // vertices to measure 4 instead of 3.
    poligono.Anadir(*poligono.ObtenerElemento(0));
    EXPECT_NEAR(poligono.CalcularArea(), area, 1e-9);
    EXPECT_NEAR(poligono.CalcularLongitud(), perimetro, 1e-9);
  }
}

}  // namespace
