// Circles, the rubber-band rectangle and texts on the recording canvas: chords, corners,
// text heights in pixels and from world heights, alignment and the one-shot surface.
#include <gtest/gtest.h>

#include <string>

#include "cartography/FormasMapa.h"
#include "cartography/TextoMapa.h"
#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::L;
using pruebamapa::Lineas;
using pruebamapa::MapaTest;
using pruebamapa::P;

class FormasMapa : public MapaTest {};
class TextoMapa : public MapaTest {};

TEST_F(FormasMapa, CircleIsDrawnAsChordsClockwiseFromNorth) {
  CCirculoMapa c(P(120, 134), 100);  // the window's centre, pixel (120, 134)
  c.FijarColor(RGB(0, 0, 255));
  const Lineas l = Dibujado(c);
  ASSERT_EQ(l.size(), 180u);  // one chord every 2 degrees
  // From (120, 34) to 2 degrees east of north: (120 + 100 sin 2°, 134 - 100 cos 2°).
  EXPECT_EQ(l[0], L(120, 34, 123, 34, "solid/1/#0000FF"));
  EXPECT_EQ(l[45], L(220, 134, 219, 137, "solid/1/#0000FF"));  // from due east, turning south
  // The last chord ends at 360 degrees, whose sine is a hair below 0: x truncates to 119.
  EXPECT_EQ(l[179], L(116, 34, 119, 34, "solid/1/#0000FF"));
  testsupport::SaveDrawing(*grabador, "FormasMapa_circulo");

  // Centred on the window's corner it still meets the window and is drawn whole (the
  // surface clips what falls outside); wholly outside it is not drawn.
  CCirculoMapa esquina(P(0, 0), 10);
  EXPECT_EQ(Dibujado(esquina).size(), 180u);
  EXPECT_EQ(Dibujado(esquina)[0], L(0, 258, 0, 258));
  CCirculoMapa fuera(P(-20, -20), 10);
  EXPECT_TRUE(Dibujado(fuera).empty());

  CCirculoMapa r;
  r.FijarCentro(P(5, 6));
  r.FijarRadio(-3);
  EXPECT_EQ(r.ObtenerRadio(), 3);
  EXPECT_TRUE(r.ObtenerExtension() == RegExtension(2, 3, 8, 9));
  EXPECT_EQ(CCirculoMapa(P(0, 0), -2).ObtenerRadio(), -2);  // the constructor keeps it
}

TEST_F(FormasMapa, RubberBandDrawsItsCornersInPixelsWithEqualCornersNothing) {
  vista->Ventana(5000, 5000, 3.0);  // the window does not matter
  CRectanguloSeleccionMapa r(P(10.7, 20.2), P(50.9, 60));
  const std::string raya = "dash/1/#000000";
  Limpiar();
  r.Dibujar(*vista);
  EXPECT_TRUE(testsupport::DrawingMatches(
      *grabador,
      {L(10, 20, 50, 20, raya), "LineTo (50,20)-(50,60) pen=" + raya,
       "LineTo (50,60)-(10,60) pen=" + raya, "LineTo (10,60)-(10,20) pen=" + raya},
      "FormasMapa_rectangulo"));
  Limpiar();
  r.DibujarLinea(*vista);
  EXPECT_TRUE(testsupport::LinesMatch(grabador->Calls(), {L(10, 20, 50, 60, raya)}));

  vista->fondo = RGB(0, 0, 0);
  CRectanguloSeleccionMapa recta(P(10, 20), P(10, 80));  // one side only: still a rectangle
  EXPECT_EQ(Dibujado(recta).size(), 4u);
  EXPECT_EQ(Dibujado(recta)[0], L(10, 20, 10, 20, "dash/1/#FFFFFF"));
  CRectanguloSeleccionMapa punto(P(10.2, 20.9), P(10.8, 20.1));
  EXPECT_TRUE(Dibujado(punto).empty());
  Limpiar();
  punto.DibujarLinea(*vista);
  EXPECT_TRUE(grabador->Calls().empty());
}

std::string Texto(const std::string& t, int x, int y, int x2, int alto, const char* flags = "0x100",
                  int angulo = 0, const char* fondo = "transparent") {
  return "DrawText \"" + t + "\" (" + std::to_string(x) + "," + std::to_string(y) + "," +
         std::to_string(x2) + "," + std::to_string(y + alto) + ") flags=" + flags +
         " font=\"Sans Serif\"/" + std::to_string(alto) + "/400/" + std::to_string(angulo) +
         " text=#000000 bk=" + fondo;
}

TEST_F(TextoMapa, HeightsBelowFivePixelsAreNotDrawn) {
  for (int tamano : {4, 5, 12}) {
    CTextoMapa t(P(100, 100), "AB");
    t.FijarTamano(tamano);
    const Lineas l = Dibujado(t);
    if (tamano < 5) {
      EXPECT_TRUE(l.empty());
    } else {
      EXPECT_TRUE(testsupport::LinesMatch(l, {Texto("AB", 100, 168, 100 + 2 * tamano, tamano)}))
          << tamano;
    }
  }
  CTextoMapa vacio(P(100, 100), "");
  EXPECT_TRUE(Dibujado(vacio).empty());
  CTextoMapa sinTexto;
  EXPECT_TRUE(Dibujado(sinTexto).empty());
}

TEST_F(TextoMapa, WorldHeightsFollowTheWindow) {
  // h = whole part of 2 x world height x client height (288) / window height.
  const struct {
    double escala, metros;
    int alto;  // 0: not drawn
  } casos[] = {
      {2.68, 0.5, 0},   // a 100 m high window: 2.88 pixels
      {26.8, 0.5, 28},  // a 10 m high window
      {26.8, 1.0, 57},
      {0.268, 10.0, 5},  // a 1000 m high window: 5.76 pixels
  };
  for (const auto& c : casos) {
    vista->Ventana(0, 0, c.escala);
    CTextoMapa t(P(1, 1), "T");
    t.UsarAlturaMundo(true);
    t.FijarAlturaMundo(c.metros);
    const Lineas l = Dibujado(t);
    if (c.alto == 0) {
      EXPECT_TRUE(l.empty()) << c.escala;
    } else {
      ASSERT_EQ(l.size(), 1u) << c.escala;
      EXPECT_TRUE(testsupport::LineMatches(
          l[0], "DrawText \"T\" * font=\"Sans Serif\"/" + std::to_string(c.alto) + "/*"))
          << l[0];
    }
  }
  // A window without height gives no height: nothing is drawn (it used to divide by zero).
  vista->ventana.Fijar(0, 0, 240, 0);
  CTextoMapa plano(P(100, 0), "T");
  plano.UsarAlturaMundo(true);
  EXPECT_TRUE(Dibujado(plano).empty());
  plano.UsarAlturaMundo(false);
  EXPECT_EQ(Dibujado(plano).size(), 1u);
}

TEST_F(TextoMapa, AlignmentAngleFontAndBackground) {
  CTextoMapa t(P(100, 100), "Peña");  // four characters, five bytes
  EXPECT_EQ(t.ObtenerAlineacion(), 0);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {Texto("Peña", 100, 168, 148, 12)}));
  const struct {
    int codigo, leido;
    const char* flags;
  } casos[] = {{1, 1, "0x102"}, {2, 2, "0x101"}, {7, 2, "0x101"}, {0, 0, "0x100"}};
  for (const auto& c : casos) {
    t.FijarAlineacion(c.codigo);
    EXPECT_EQ(t.ObtenerAlineacion(), c.leido);
    EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {Texto("Peña", 100, 168, 148, 12, c.flags)}))
        << c.codigo;
  }
  t.FijarAngulo(30.5);
  t.FijarFondoTransparente(0);
  EXPECT_TRUE(testsupport::LinesMatch(
      Dibujado(t), {Texto("Peña", 100, 168, 148, 12, "0x100", 305, "opaque/#FFFFFF")}));
  t.FijarFuente("Courier");
  t.FijarNegrita(true);
  EXPECT_TRUE(t.EsNegrita());
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {"* font=\"Courier\"/12/700/305 *"}));
  t.FijarTexto("Otro");
  EXPECT_STREQ(t.ObtenerTexto(), "Otro");
  t.LiberarTextos();
  EXPECT_STREQ(t.ObtenerTexto(), "");
  EXPECT_TRUE(Dibujado(t).empty());
}

TEST_F(TextoMapa, InsertionPointDecidesAndTheTargetSurfaceServesOneDrawing) {
  CTextoMapa fuera(P(-0.01, 100), "Texto largo que entraria");
  EXPECT_TRUE(Dibujado(fuera).empty());
  EXPECT_TRUE(fuera.ObtenerExtension() == RegExtension(-0.01, 100, -0.01, 100));

  CDC memoria;
  ASSERT_TRUE(memoria.CreateCompatibleDC(vista->ObtenerDCDibujo()));
  CTextoMapa t(P(100, 100), "M");
  t.FijarDCDestino(&memoria);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {"mem* DrawText \"M\" (100,168,112,180) *"}));
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {"DrawText \"M\" (100,168,112,180) *"}));
  // A drawing that draws nothing uses the setting up too.
  t.FijarDCDestino(&memoria);
  t.FijarPunto(P(-5, -5));
  EXPECT_TRUE(Dibujado(t).empty());
  t.FijarPunto(P(100, 100));
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {"DrawText *"}));

  // A text in pixels is drawn where it says, whatever the window.
  CTextoMapa pixel(P(10, 250), "Pixel");
  pixel.FijarCoordenadasMundo(0);
  vista->Ventana(1000, 1000, 1.0);
  Limpiar();
  pixel.Dibujar(*vista);
  EXPECT_TRUE(
      testsupport::DrawingMatches(*grabador, {Texto("Pixel", 10, 250, 70, 12)}, "TextoMapa_pixel"));
}

}  // namespace
