// The segments a measured point adds to the graphic view: only the lines it joined grow,
// an open line by its last segment, a closed one by the segment into the point and the
// closing one.
#include "collection/LineasCodigoVista.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

RegCapaCodigo Capa(const char* codigo) {
  RegCapaCodigo capa;
  std::snprintf(capa.codigo, sizeof capa.codigo, "%s", codigo);
  capa.color = 1;
  return capa;
}

class LineasCodigoVistaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    capas_.Anadir(Capa("MURO"));
    capas_.Anadir(Capa("CERCA"));
  }
  void TearDown() override {
    for (int i = 0; i < capas_.ObtenerNumElementos(); ++i) capas_.ObtenerElementoExistente(i)->Liberar();
  }
  // Feeds the point to every layer as a newly measured point is fed (the ends of open lines
  // kept) and returns the segments it adds.
  std::vector<RegSegmentoCodigo> Medir(double x, double y, const char* codigo) {
    const std::vector<RegEstadoCapaCodigo> antes = EstadoCapasCodigo(capas_);
    for (int i = 0; i < capas_.ObtenerNumElementos(); ++i) {
      RegCapaCodigo* capa = capas_.ObtenerElementoExistente(i);
      capa->AnadirPunto(RegPunto3D{x, y, 0}, capa->codigo, codigo, true, false);
    }
    return SegmentosNuevosCapas(antes, capas_);
  }
  static void Es(const RegSegmentoCodigo& s, int capa, double x0, double y0, double x1, double y1) {
    EXPECT_EQ(s.capa, capa);
    EXPECT_EQ(s.inicio.X, x0);
    EXPECT_EQ(s.inicio.Y, y0);
    EXPECT_EQ(s.fin.X, x1);
    EXPECT_EQ(s.fin.Y, y1);
  }
  CVectorBloques<RegCapaCodigo> capas_{128};
};

TEST_F(LineasCodigoVistaTest, ThreePointsOfAnOpenLineGiveTwoSegments) {
  EXPECT_TRUE(Medir(0, 0, "MURO I").empty());
  auto s = Medir(10, 0, "MURO");
  ASSERT_EQ(s.size(), 1u);
  Es(s[0], 0, 0, 0, 10, 0);
  s = Medir(20, 5, "MURO");
  ASSERT_EQ(s.size(), 1u);
  Es(s[0], 0, 10, 0, 20, 5);
}

TEST_F(LineasCodigoVistaTest, ClosingALineAddsTheSegmentIntoThePointAndTheClosingOne) {
  Medir(0, 0, "CERCA I");
  Medir(10, 0, "CERCA");
  Medir(10, 10, "CERCA");
  const auto s = Medir(0, 10, "CERCA C");
  ASSERT_EQ(s.size(), 2u);
  Es(s[0], 1, 10, 10, 0, 10);
  Es(s[1], 1, 0, 10, 0, 0);
}

TEST_F(LineasCodigoVistaTest, APointOfOneLineLeavesTheOtherLinesSegmentsAlone) {
  Medir(0, 0, "MURO I");
  Medir(10, 0, "MURO");
  Medir(0, 50, "CERCA I");
  const auto s = Medir(10, 50, "CERCA");
  ASSERT_EQ(s.size(), 1u);  // not the wall's last segment again
  Es(s[0], 1, 0, 50, 10, 50);
  // A point of no line adds nothing.
  EXPECT_TRUE(Medir(5, 5, "ARBOL").empty());
}

}  // namespace
