// The view's own entities on the recording canvas: the position marker's styles and
// target line, the north arrow turning with the map, and the grid of crosses.
#include "cartography/EntidadesVistaMapa.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::L;
using pruebamapa::Lineas;
using pruebamapa::MapaTest;
using pruebamapa::P;

class MarcaPosicion : public MapaTest {};
class FlechaNorte : public MapaTest {};
class Cuadricula : public MapaTest {};

std::string Tramo(int x1, int y1, int x2, int y2, const std::string& pluma) {
  return L(x1, y1, x2, y2, pluma);
}

// The marker at world (100, 100), pixel (100, 168); size 5.
TEST_F(MarcaPosicion, EachStyleDrawsItsSymbol) {
  const std::string azul = "solid/1/#0000FF", negro = "solid/1/#000000";
  const std::string azul2 = "solid/2/#0000FF", negro2 = "solid/2/#000000",
                    rojo2 = "solid/2/#FF0000";
  Lineas cuadradoRojo;
  for (int i = -5; i <= 5; ++i)
    cuadradoRojo.push_back(Tramo(95, 168 - i, 105, 168 - i, "solid/1/#FF0000"));
  for (const std::string& l : {Tramo(95, 163, 95, 173, negro2), Tramo(95, 173, 105, 173, negro2),
                               Tramo(105, 173, 105, 163, negro2), Tramo(105, 163, 95, 163, negro2),
                               Tramo(95, 168, 105, 168, negro2), Tramo(100, 173, 100, 163, negro2)})
    cuadradoRojo.push_back(l);
  const struct {
    int estilo;
    Lineas esperado;
  } casos[] = {
      {0,
       {Tramo(95, 163, 95, 173, azul), Tramo(95, 173, 105, 173, azul),
        Tramo(105, 173, 105, 163, azul), Tramo(105, 163, 95, 163, azul),
        Tramo(90, 168, 110, 168, negro), Tramo(100, 158, 100, 178, negro)}},
      {1,
       {Tramo(100, 168, 100, 153, azul), Tramo(100, 153, 107, 153, azul2),
        Tramo(100, 153, 93, 153, azul2), Tramo(100, 151, 105, 151, azul2),
        Tramo(100, 151, 95, 151, azul2)}},
      {2,
       {Tramo(100, 168, 100, 153, negro), Tramo(100, 153, 102, 153, rojo2),
        Tramo(102, 153, 102, 149, rojo2), Tramo(102, 149, 98, 149, rojo2),
        Tramo(98, 149, 98, 153, rojo2), Tramo(98, 153, 100, 153, rojo2)}},
      {3, cuadradoRojo},
      {9, {}},
  };
  for (const auto& c : casos) {
    CMarcaPosicionMapa m;
    m.FijarPosicion(P(100, 100));
    m.FijarEstilo(c.estilo);
    m.Mostrar();
    Limpiar();
    m.Dibujar(*vista);
    EXPECT_TRUE(testsupport::DrawingMatches(*grabador, c.esperado,
                                            "MarcaPosicion_estilo_" + std::to_string(c.estilo)))
        << "style " << c.estilo;
  }
}

TEST_F(MarcaPosicion, TargetLineHiddenMarkerAndPositionOutside) {
  CMarcaPosicionMapa m;
  EXPECT_EQ(m.ObtenerTamano(), 5);
  m.Mostrar();
  EXPECT_TRUE(Dibujado(m).empty());  // no position yet
  m.FijarPosicion(P(100, 100));
  m.FijarDestino(P(150, 120));
  m.FijarEstilo(9);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(m), {L(100, 168, 150, 148, "dash/1/#FF0000")}));
  m.QuitarDestino();
  EXPECT_TRUE(Dibujado(m).empty());
  m.FijarDestino(P(150, 120));
  m.FijarPosicion(P(-1, 100));  // outside the window: neither symbol nor target line
  m.FijarEstilo(0);
  EXPECT_TRUE(Dibujado(m).empty());
  EXPECT_TRUE(m.ObtenerExtension() == RegExtension(-1, 100, -1, 100));
  m.FijarPosicion(P(100, 100));
  m.Ocultar();
  EXPECT_FALSE(m.EsVisible());
  m.Mostrar();  // the position was forgotten
  EXPECT_TRUE(Dibujado(m).empty());
  EXPECT_EQ(m.ObtenerPosicion().X, -99999999.0);
  m.FijarSeguir(7);
  EXPECT_EQ(m.ObtenerSeguir(), 1);
}

// The arrow stands on (200, 40), 40 pixels in from the top-right corner of the 240-pixel
// wide window, and is 25 pixels long.
TEST_F(FlechaNorte, PointsToTheNorthTheViewShows) {
  CFlechaNorteMapa f;
  EXPECT_TRUE(Dibujado(f).empty());  // hidden
  f.Mostrar();
  const std::string azul = "solid/2/#0000FF";
  Limpiar();
  f.Dibujar(*vista);
  EXPECT_TRUE(testsupport::DrawingMatches(
      *grabador,
      {Tramo(200, 40, 200, 15, azul), Tramo(200, 15, 203, 24, azul), Tramo(200, 15, 196, 24, azul),
       "DrawText \"N\" (200,3,212,15) flags=0x100 font=\"Sans Serif\"/12/700/0 text=#000000 "
       "bk=transparent"},
      "FlechaNorte_0"));

  // Rotated: the tip's direction from the base.
  const struct {
    double rotacion, rumbo;
    int dx, dy;  // sign of the tip's offset from the base
  } casos[] = {{100, 0, -1, 0}, {200, 0, 0, 1}, {50, 50, -1, 0}, {300, 0, 1, 0}, {0, 0, 0, -1}};
  for (const auto& c : casos) {
    vista->rotacion = c.rotacion;
    vista->rumbo = c.rumbo;
    const Lineas l = Dibujado(f);
    ASSERT_EQ(l.size(), 4u);
    int x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(l[0].c_str(), "LineTo (%d,%d)-(%d,%d)", &x0, &y0, &x1, &y1), 4);
    EXPECT_EQ(x0, 200);
    EXPECT_EQ(y0, 40);
    const int dx = x1 - x0, dy = y1 - y0;
    // 25 pixels along the expected axis; at most one (truncation) across it.
    if (c.dx != 0) {
      EXPECT_EQ(dx, 25 * c.dx) << c.rotacion;
      EXPECT_LE(std::abs(dy), 1) << c.rotacion;
    } else {
      EXPECT_EQ(dy, 25 * c.dy) << c.rotacion;
      EXPECT_LE(std::abs(dx), 1) << c.rotacion;
    }
  }
  vista->rotacion = 200;
  vista->rumbo = 0;
  Limpiar();
  f.Dibujar(*vista);
  EXPECT_TRUE(testsupport::DrawingMatches(
      *grabador, {Tramo(200, 40, 200, 65, azul), "*", "*", "DrawText \"N\" (200,77,212,89) *"},
      "FlechaNorte_200"));
}

TEST_F(Cuadricula, SpacingsAreWholeMetres) {
  CCuadriculaMapa c;
  double x = 0, y = 0;
  c.ObtenerPaso(x, y);
  EXPECT_EQ(x, -1.0);
  EXPECT_EQ(y, -1.0);
  c.Activar();
  EXPECT_TRUE(Dibujado(c).empty());  // enabled before its spacing is set
  c.FijarPaso(0.4, -25.7);
  c.ObtenerPaso(x, y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 25.0);
  c.FijarPaso(10, 10);
  c.Desactivar();
  EXPECT_TRUE(Dibujado(c).empty());
}

TEST_F(Cuadricula, CrossesStandAtTheTruncatedMinimumPlusWholeSpacings) {
  CCuadriculaMapa c;
  c.Activar();
  c.FijarPaso(10, 10);
  Limpiar();
  c.Dibujar(*vista);
  // x = 10 .. 240 (24 columns), y = 10 .. 260 (26 rows), two lines a cross.
  const Lineas l = grabador->Calls();
  ASSERT_EQ(l.size(), 24u * 26u * 2u);
  EXPECT_EQ(l[0], L(9, 258, 11, 258));
  EXPECT_EQ(l[1], L(10, 257, 10, 259));
  EXPECT_EQ(l.back(), L(240, 7, 240, 9));
  EXPECT_FALSE(testsupport::SaveDrawing(*grabador, "Cuadricula_10m").empty());

  // Far from the origin the window's minimum no longer fits an int: it is truncated in
  // doubles, and the crosses stand where they do near the origin.
  vista->Ventana(5e12 + 0.25, -3e12 + 0.75, 1.0);
  const Lineas lejos = Dibujado(c);
  ASSERT_EQ(lejos.size(), 24u * 26u * 2u);
  EXPECT_EQ(lejos[0], L(8, 257, 10, 257));  // (5e12 + 10, -3e12 + 10): pixel (9.75, 258.75)
}

TEST_F(Cuadricula, CrossesCloserThanThreePixelsAreNotDrawn) {
  CCuadriculaMapa c;
  c.Activar();
  vista->Ventana(0, 0, 0.2);
  c.FijarPaso(10, 10);  // neighbours 2 pixels apart each way: 2.8 on the diagonal
  EXPECT_TRUE(Dibujado(c).empty());
  c.FijarPaso(15, 15);  // 3 pixels each way
  EXPECT_FALSE(Dibujado(c).empty());
}

}  // namespace
