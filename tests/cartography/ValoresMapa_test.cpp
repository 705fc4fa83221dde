// The map's value types (points, extents, the description record), the entity base's
// colours and its visibility test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "cartography/EntidadMapa.h"
#include "cartography/Extension.h"
#include "cartography/InfoEntidad.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "tests/cartography/MapaPrueba.h"
#include "tests/support/build_paths.h"

namespace {

using pruebamapa::EntidadContada;
using pruebamapa::L;
using pruebamapa::Lineas;
using pruebamapa::MapaTest;
using pruebamapa::P;

// Coordinates are cut toward zero, not rounded or floored: 3.9 gives 3 and -3.9 gives -3.
// Not-a-number becomes 0, so a bad coordinate cannot turn into an arbitrary pixel.
TEST(ValoresMapa, PointsTruncateToPixelsAndMeasureInPlan) {
  const struct {
    double x, y;
    int px, py;
  } casos[] = {
      {3.9, -3.9, 3, -3},
      {-0.5, 0.5, 0, 0},
      {1e12, -1e12, 1000000000, -1000000000},  // far outside any window: held at a billion
      {std::numeric_limits<double>::quiet_NaN(), 7.0, 0, 7},
  };
  for (const auto& c : casos) {
    // Filled with -1, which no case expects, so that an expected 0 proves the value was written.
    int p[2] = {-1, -1};
    RegPunto3D{c.x, c.y, 0}.AEnteros(p);
    EXPECT_EQ(p[0], c.px) << c.x;
    EXPECT_EQ(p[1], c.py) << c.y;
  }
  RegPunto3D a{1, 2, 100};
  // Heights differ by 150 and must not count: the plan offsets 3 and 4 give 5.
  EXPECT_DOUBLE_EQ(a.Distancia2D(RegPunto3D{4, 6, -50}), 5.0);
  // The operators do change the height along with the plan: x is 1 + 1 - 0.5, y is 2 + 1 - 0 and z
  // is 100 + 1 - 3.
  a += RegPunto3D{1, 1, 1};
  a -= RegPunto3D{0.5, 0, 3};
  EXPECT_EQ(a.ObtenerX(), 1.5);
  EXPECT_EQ(a.ObtenerY(), 3.0);
  EXPECT_EQ(a.ObtenerZ(), 98.0);
}

TEST(ValoresMapa, ExtentsOfTwoPointsAreOrderedAndFourValuesAreNot) {
  const RegExtension e(RegPunto3D{5, 1, 7}, RegPunto3D{2, 3, 9});
  EXPECT_EQ(e.ObtenerXMin(), 2);
  EXPECT_EQ(e.ObtenerXMax(), 5);
  EXPECT_EQ(e.ObtenerYMin(), 1);
  EXPECT_EQ(e.ObtenerYMax(), 3);
  EXPECT_EQ(e.ObtenerMinimo().Z, 7);  // the first point's height
  EXPECT_EQ(e.ObtenerMaximo().Z, 9);  // the second's
  RegExtension f;
  // The four values are taken as xmin, ymin, xmax, ymax and stored as given, so a reversed pair
  // yields a negative width, 2 - 5 = -3. A caller that may hold unordered corners needs the
  // constructor from two points.
  f.Fijar(5, 1, 2, 3);
  EXPECT_EQ(f.ObtenerXMin(), 5);
  EXPECT_EQ(f.Ancho(), -3);
  EXPECT_TRUE(e == RegExtension(2, 1, 5, 3));  // heights are not compared

  RegExtension g(0, 0, 10, 4);
  RegPunto3D c;
  // Centring keeps the size: (0,0,10,4) becomes (95,-52,105,-48). Moving that by (-100, 50) then
  // gives the (-5,-2,5,2) that the checks below use.
  g.CentrarEn(100, -50);
  g.Centro(c);
  EXPECT_EQ(c.X, 100);
  EXPECT_EQ(c.Y, -50);
  EXPECT_EQ(g.Ancho(), 10);
  EXPECT_EQ(g.Alto(), 4);
  g.Desplazar(-100, 50);
  EXPECT_TRUE(g == RegExtension(-5, -2, 5, 2));
  // The bounds belong to the extent, so a corner is inside.
  EXPECT_TRUE(g.ContienePunto(RegPunto3D{5, -2, 0}));
  EXPECT_FALSE(g.ContienePunto(RegPunto3D{5.0001, 0, 0}));
  EXPECT_TRUE(RegExtension(4, 1, 6, 3).CentroDentroDe(g));  // centre (5, 2) on the edge
  // The centre is now at x = 5.5, past the right bound of 5.
  EXPECT_FALSE(RegExtension(4, 1, 7, 3).CentroDentroDe(g));
}

// Bounds that merely touch count as crossing. The case that contains the window has no corner
// inside it, so a test by corners alone would miss it.
TEST(ValoresMapa, IntersectionCountsTouchingBounds) {
  const RegExtension ventana(0, 0, 100, 50);
  const struct {
    RegExtension otra;
    bool corta;
    const char* caso;
  } casos[] = {
      {RegExtension(100, 10, 120, 20), true, "touching the right edge"},
      {RegExtension(100, 50, 120, 60), true, "touching a corner"},
      {RegExtension(-10, -10, 200, 200), true, "containing the window"},
      {RegExtension(10, 10, 20, 20), true, "inside"},
      {RegExtension(-10, 51, 200, 60), false, "spanning it above"},
      {RegExtension(100.001, 0, 120, 50), false, "just right of it"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ventana.Intersecta(c.otra), c.corta) << c.caso;
    // Asked the other way round as well, since the answer must not depend on which extent is the
    // receiver.
    EXPECT_EQ(c.otra.Intersecta(ventana), c.corta) << c.caso;
  }
}

// The limits checked are 103 bytes for a point's name and text and 259 for the description. Longer
// input is cut, not refused.
TEST(ValoresMapa, DescriptionRecordStartsEmptyCopiesItsPointsAndCutsItsTexts) {
  RegInfoEntidad info;
  EXPECT_STREQ(info.texto, "");
  EXPECT_EQ(info.puntos.ObtenerNumElementos(), 0);
  EXPECT_EQ(info.indice, -1);
  EXPECT_EQ(info.x, -99999999.0);
  EXPECT_EQ(info.y, -99999999.0);

  // 102 bytes then "é" (2 bytes): the name keeps 102, never half a character.
  const std::string largo = std::string(102, 'a') + "\xC3\xA9" + "zz";
  info.AnadirPunto(largo.c_str(), 1, 2, 3, "COD");
  info.AnadirPunto("B", 4, 5, 6, std::string(200, 'c').c_str());
  EXPECT_EQ(std::strlen(info.puntos.ObtenerElemento(0)->nombre), 102u);
  EXPECT_EQ(std::strlen(info.puntos.ObtenerElemento(1)->texto), 103u);
  info.FijarTexto(std::string(400, 'x').c_str());
  EXPECT_EQ(std::strlen(info.texto), 259u);

  // The source is changed after copying. The copy must still hold 4, which shows that it owns its
  // points and does not share them with the original.
  RegInfoEntidad copia = info;
  info.puntos.ObtenerElemento(1)->x = 99;
  ASSERT_EQ(copia.puntos.ObtenerNumElementos(), 2);
  EXPECT_STREQ(copia.puntos.ObtenerElemento(1)->nombre, "B");
  EXPECT_EQ(copia.puntos.ObtenerElemento(1)->x, 4);
  EXPECT_STREQ(copia.puntos.ObtenerElemento(0)->texto, "COD");
}

// The record is filled with leftovers first so that the reset is visible: after the base's -1 a
// caller must not find the previous entity's text, points or selection.
TEST(ValoresMapa, TheBaseOffersNoPointAndDescribesNothing) {
  pruebamapa::CVistaMapaPrueba vista;
  EntidadContada e(RegExtension(0, 0, 1, 1), "nombre");
  RegInfoEntidad info;
  info.FijarTexto("de antes");
  info.AnadirPunto("P", 1, 2, 3, "");
  info.indice = 0;
  info.x = info.y = 5;
  // The qualified name calls the base's version directly, whatever the test entity may override.
  EXPECT_EQ(e.CEntidadMapa::Describir(info, P(0, 0), vista), -1);
  EXPECT_STREQ(info.texto, "");
  EXPECT_EQ(info.puntos.ObtenerNumElementos(), 0);
  EXPECT_EQ(info.indice, -1);
  EXPECT_EQ(info.x, -99999999.0);
  EXPECT_EQ(info.y, -99999999.0);
  // With no point to offer the result is 0 and the output argument keeps its 7, so callers must
  // check the result before using it.
  RegPunto3D p{7, 7, 7};
  EXPECT_EQ(e.CEntidadMapa::PuntoMasCercano(p, P(0, 0), vista), 0);
  EXPECT_EQ(p.X, 7);

  EXPECT_STREQ(e.ObtenerNombre(), "nombre");
  // A null name is accepted and stored as empty.
  e.FijarNombre(nullptr);
  EXPECT_STREQ(e.ObtenerNombre(), "");
  e.FijarNombre("otro");
  e.LiberarTextos();
  EXPECT_STREQ(e.ObtenerNombre(), "");
}

class ColoresMapa : public MapaTest {};

TEST_F(ColoresMapa, PaletteIsTheStandardAciTable) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/cartography/paleta_aci_ref.txt");
  ASSERT_TRUE(f.is_open());
  int indice, r, g, b, leidas = 0;
  while (f >> indice >> r >> g >> b) {
    EXPECT_EQ(ColorPaletaACI(indice), RGB(r, g, b)) << "ACI " << indice;
    ++leidas;
  }
  // Reading stops at the first line that does not parse, so the count is what proves that the
  // whole table was compared.
  EXPECT_EQ(leidas, 256);

  const struct {
    int indice;
    COLORREF color;
  } casos[] = {
      {1, 0x0000FF},  // red in the low byte
      {5, 0xFF0000}, {12, 0x0000BD},
      {7, 0},  // white on a dark screen, black on a light one: stored black
      {255, 0},      {-1, 0},
      {256, 0},
  };
  for (const auto& c : casos) {
    EntidadContada e{RegExtension()};
    // A colour that no case expects is set first, so an expected 0 proves that the index was
    // applied. Indices outside the table, -1 and 256, also give black instead of keeping the old
    // colour.
    e.FijarColor(0x123456);
    e.FijarColorIndice(c.indice);
    EXPECT_EQ(e.ObtenerColor(), c.color) << "ACI " << c.indice;
  }
}

// The swap happens when drawing and needs an exact match with the background: dark blue on black
// keeps its colour. The foreground is the background inverted.
TEST_F(ColoresMapa, AnEntityColouredLikeTheBackgroundDrawsInTheForeground) {
  const struct {
    COLORREF fondo;
    int aci;
    COLORREF color;
    const char* pluma;
  } casos[] = {
      {RGB(255, 255, 255), -2, RGB(255, 255, 255), "solid/1/#000000"},  // white on white
      {RGB(0, 0, 0), 7, 0, "solid/1/#FFFFFF"},                          // ACI 7 on black
      {RGB(255, 255, 255), 7, 0, "solid/1/#000000"},                    // ACI 7 on white
      {RGB(0, 0, 0), 3, 0, "solid/1/#00FF00"},                          // green stays green
      {RGB(0, 0, 0), -2, RGB(0, 0, 0x80), "solid/1/#000080"},           // not quite the background
  };
  for (const auto& c : casos) {
    vista->fondo = c.fondo;
    CSegmentoMapa s(P(10, 10), P(50, 10));
    // In this table -2 marks a colour set directly; the other values are palette indices.
    if (c.aci == -2)
      s.FijarColor(c.color);
    else
      s.FijarColorIndice(c.aci);
    EXPECT_TRUE(testsupport::LinesMatch(Dibujado(s), {L(10, 258, 50, 258, c.pluma)}))
        << "ACI " << c.aci << " on " << std::hex << c.fondo;
  }
}

// The window's bounds are inclusive. The test looks at the point alone, not at its symbol: a cross
// centred just outside is dropped whole although its arm would reach in.
TEST_F(MapaTest, PointsAreDrawnOnlyWhenTheirPointLiesInTheWindow) {
  // The window is (0, 0) to (240, 268); an upright cross of arm 3 at each point.
  const struct {
    double x, y;
    bool dibujado;
  } casos[] = {
      {0, 0, true},          {240, 268, true},   {-0.001, 100, false},
      {240.001, 100, false}, {100, -0.5, false}, {100, 268.001, false},
  };
  for (const auto& c : casos) {
    CPuntoMapa p(P(c.x, c.y));
    p.FijarTipoSimbolo(2);
    p.FijarTamano(3);
    EXPECT_EQ(Dibujado(p).size(), c.dibujado ? 2u : 0u) << c.x << " " << c.y;
  }
  // A pixel entity is drawn whatever the window.
  vista->Ventana(5000, 5000, 1.0);
  CPuntoMapa pixel(P(20, 30));
  // The coordinates are now pixels counted from the top left, so y is not flipped: (20, 30) draws
  // at row 30, where a world point in the default view would land at 268 - 30 = 238.
  pixel.FijarCoordenadasMundo(0);
  pixel.FijarTipoSimbolo(2);
  pixel.FijarTamano(3);
  pixel.FijarGrosor(1);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(pixel), {L(17, 30, 23, 30), L(20, 27, 20, 33)}));
}

}  // namespace
