// The point entities on the recording canvas: symbols by kind and size, labels switched
// by their layers and by the label limit, labels upright under rotation, the target red
// whatever its colour, and the descriptions of each kind.
#include "cartography/PuntosMapa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cartography/MensajesMapa.h"
#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::L;
using pruebamapa::Lineas;
using pruebamapa::MapaTest;
using pruebamapa::P;

// The pen as the recorder writes it, style/width/colour. The points below that set neither width
// nor colour are expected with this two-pixel black pen.
const std::string kNegro2 = "solid/2/#000000";

// Builds the log line expected for one label whose top left corner is (x, y). The rectangle is
// alto pixels high and alto pixels wide per byte of text, so "P1" at (106,156) with height 12 ends
// at (130,168). The width counts bytes, not characters: an accented letter in UTF-8 would count
// twice.
std::string Texto(const std::string& texto, int x, int y, int alto, const std::string& color,
                  const std::string& fuente = "Sans Serif", int peso = 400) {
  const int n = static_cast<int>(texto.size());
  return "DrawText \"" + texto + "\" (" + std::to_string(x) + "," + std::to_string(y) + "," +
         std::to_string(x + alto * n) + "," + std::to_string(y + alto) + ") flags=0x100 font=\"" +
         fuente + "\"/" + std::to_string(alto) + "/" + std::to_string(peso) + "/0 text=" + color +
         " bk=transparent";
}

// Adds to the map fixture the layers that switch a point's labels. A test that does not call
// CapasEtiquetas starts with no label layers, so a surveyed point draws just its symbol.
class PuntosMapa : public MapaTest {
 protected:
  // The three label layers, visible.
  void CapasEtiquetas() {
    for (int i : {INDICE_CAPA_NOMBRES, INDICE_CAPA_COTAS, INDICE_CAPA_CODIGOS})
      vista->AsegurarCapa(NombreCapaMapa(i));
  }
};

// World (100, 100) is pixel (100, 168).
TEST_F(PuntosMapa, SymbolsByKindAndSize) {
  // Size is the arm or half side in pixels: 3 about (100,168) gives 97 to 103 across and 165 to
  // 171 down. Kind 7 draws the same upright cross as kind 2, here with arms of 5.
  const struct {
    int tipo, tamano;
    Lineas esperado;
  } casos[] = {
      {0, 3, {L(100, 168, 99, 168, kNegro2)}},  // a dot: the one pixel (100, 168)
      {1, 3, {"FillSolidRect (97,165,103,171) #000000"}},
      {2, 3, {L(97, 168, 103, 168, kNegro2), L(100, 165, 100, 171, kNegro2)}},
      {3, 3, {L(97, 165, 103, 171, kNegro2), L(97, 171, 103, 165, kNegro2)}},
      {4, 3, {"Ellipse (97,165,103,171) pen=solid/2/#000000 brush=#FFFFFF"}},
      {7, 5, {L(95, 168, 105, 168, kNegro2), L(100, 163, 100, 173, kNegro2)}},
  };
  for (const auto& c : casos) {
    CPuntoMapa p(P(100, 100));
    p.FijarTipoSimbolo(c.tipo);
    p.FijarTamano(c.tamano);
    EXPECT_TRUE(testsupport::LinesMatch(Dibujado(p), c.esperado)) << "kind " << c.tipo;
  }
  // The filled square of size 3 covers the 6 x 6 pixels about the point.
  CPuntoMapa cuadrado(P(50, 50));  // pixel (50, 218), clear of the cases above
  // Pixels are read back because the logged rectangle does not show which edges are painted. The
  // right and bottom bounds are exclusive: the rectangle (47,215,53,221) paints columns 47 to 52
  // and rows 215 to 220, so (52,220) is black and (53,220) stays white.
  cuadrado.FijarTipoSimbolo(1);
  cuadrado.FijarTamano(3);
  Dibujado(cuadrado);
  EXPECT_EQ(grabador->Pixel(47, 215), RGB(0, 0, 0));
  EXPECT_EQ(grabador->Pixel(52, 220), RGB(0, 0, 0));
  EXPECT_EQ(grabador->Pixel(53, 220), RGB(255, 255, 255));
  EXPECT_EQ(grabador->Pixel(46, 218), RGB(255, 255, 255));

  // A surveyed point draws kind 0 as a small cross.
  CPuntoTopograficoMapa t(P(100, 100));
  // Kind 0 on a plain point is a single pixel; here it gives two strokes with arms of 1.
  t.FijarTipoSimbolo(0);
  EXPECT_TRUE(testsupport::LinesMatch(
      Dibujado(t), {L(99, 168, 101, 168, kNegro2), L(100, 167, 100, 169, kNegro2)}));
}

// The steps share one view and build on each other: layers added, one hidden, one removed, then
// the scale and the background changed. Moving a step changes what the later ones must expect.
TEST_F(PuntosMapa, SurveyedPointLabelsFollowTheirLayersAndTheLabelLimit) {
  CPuntoTopograficoMapa t(P(100, 100, 12.5), "P1", "MURO");
  const std::string cruz0 = L(98, 168, 102, 168, kNegro2);
  const std::string cruz1 = L(100, 166, 100, 170, kNegro2);
  // A label starts half its height to the right of the point, 100 + 12/2 = 106. The rows stack
  // about the point's row 168: the name ends on it (156 to 168), the elevation starts on it, and
  // the code follows one height lower at 180.
  const std::string nombre = Texto("P1", 106, 156, 12, "#000000");
  const std::string cota = Texto("12.500", 106, 168, 12, "#FF0000");
  const std::string codigo = Texto("MURO", 106, 180, 12, "#0000FF");

  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {cruz0, cruz1}));  // no label layers
  CapasEtiquetas();
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {cruz0, cruz1, nombre, cota, codigo}));
  // Hiding a layer and removing it both silence its label, and the remaining labels keep their
  // rows: the code stays at 180 and does not move up into the gap.
  vista->ObtenerCapas().FijarVisible(NombreCapaMapa(INDICE_CAPA_COTAS), false);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {cruz0, cruz1, nombre, codigo}));
  vista->EliminarCapa(NombreCapaMapa(INDICE_CAPA_CODIGOS));
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {cruz0, cruz1, nombre}));
  // The view shows labels while the denominator is strictly below its limit of 1500, so 1500
  // itself hides them and 1499 brings them back.
  vista->denominador = 1500.0;  // at the limit: no labels
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {cruz0, cruz1}));
  vista->denominador = 1499.0;
  // The foreground is the inverse of the background, so black gives white. The black symbol turns
  // white too, since it would vanish otherwise. The elevation layer is still hidden and the code
  // layer gone, which leaves the name as the one label.
  vista->fondo = RGB(0, 0, 0);  // the name takes the foreground colour
  EXPECT_TRUE(testsupport::LinesMatch(
      Dibujado(t), {"LineTo * pen=solid/2/#FFFFFF", "*", Texto("P1", 106, 156, 12, "#FFFFFF")}));

  // Without a name or a code there is no such label; the elevation always has one.
  vista->fondo = RGB(255, 255, 255);
  CapasEtiquetas();
  // This layer still exists but was hidden earlier in the test, so it is shown again explicitly.
  vista->ObtenerCapas().FijarVisible(NombreCapaMapa(INDICE_CAPA_COTAS), true);
  CPuntoTopograficoMapa anonimo(P(100, 100, -1));
  // The point's own label size replaces the view's 12, and the offset follows it: 100 + 10/2 =
  // 105.
  anonimo.FijarTamanoEtiquetas(10);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(anonimo),
                                      {cruz0, cruz1, Texto("-1.000", 105, 168, 10, "#FF0000")}));
}

TEST_F(PuntosMapa, SymbolLabelIsSwitchedByItsLayerOrTheCode) {
  // The point sets no label size of its own, so the symbol must come out with the view's 16.
  vista->tamanoEtiquetas = 16;
  const std::string simbolo = Texto("A", 94, 162, 16, "#0000FF", "Symbols");
  // No layer of its own: the code's layer switches it.
  CPuntoTopograficoMapa t(P(100, 100), "P1", "MURO", "A", "Symbols", "");
  // Nothing has been drawn yet: building a point must not write to the canvas.
  EXPECT_EQ(Llamadas("DrawText").size(), 0u);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {"LineTo *", "LineTo *"}));
  // The layer is made in lower case while the point's code is "MURO", so this also shows that the
  // two are matched without regard to case.
  vista->AsegurarCapa("muro");
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(t), {"LineTo *", "LineTo *", simbolo}));
  EXPECT_STREQ(t.ObtenerCapaSimbolo(), "MURO");
  // A layer of its own, cut to 31 bytes.
  const std::string capa = std::string(31, 's') + "EXTRA";
  CPuntoTopograficoMapa propia(P(100, 100), "P2", "MURO", "A", "Symbols", capa.c_str());
  EXPECT_EQ(std::string(propia.ObtenerCapaSimbolo()), capa.substr(0, 31));
  // The layer of the code "MURO" exists by now, yet the symbol stays off: once a point names a
  // layer for its symbol, the code's layer no longer counts.
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(propia), {"LineTo *", "LineTo *"}));
  vista->AsegurarCapa(capa.substr(0, 31).c_str());
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(propia), {"LineTo *", "LineTo *", simbolo}));
  // No font: no symbol.
  CPuntoTopograficoMapa sinFuente(P(100, 100), "P3", "MURO", "A", "", "");
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(sinFuente), {"LineTo *", "LineTo *"}));
}

TEST_F(PuntosMapa, LabelsStayUprightBesideThePointWhateverTheRotation) {
  CapasEtiquetas();
  // At 2 pixels a metre the window spans 240/2 = 120 m by 268/2 = 134 m, hence the centre (1060,
  // 2067). The map turns about that centre, so a point placed there keeps its pixel at each
  // rotation and a change in the log can come only from the labels.
  vista->Ventana(1000, 2000, 2.0);  // window centre (1060, 2067) at pixel (120, 134)
  CPuntoTopograficoMapa t(P(1060, 2067, 5), "P1", "C");
  for (double rotacion : {0.0, 50.0, 100.0, 250.0}) {
    vista->rotacion = rotacion;
    EXPECT_TRUE(testsupport::LinesMatch(
        Dibujado(t),
        {"LineTo *", "LineTo *", Texto("P1", 126, 122, 12, "#000000"),
         Texto("5.000", 126, 134, 12, "#FF0000"), Texto("C", 126, 146, 12, "#0000FF")}))
        << "rotation " << rotacion;
  }
  // The point itself turns with the map: 10 m north of the centre is 20 pixels left of it
  // at 100 gon, and its labels stay to its right.
  CPuntoTopograficoMapa norte(P(1060, 2077, 0), "N", "");
  // 100 gon is a quarter turn. With dx = 0 and dy = 10 the view gives x = 120 - 2 x 10 = 100 and
  // leaves y at 134.
  vista->rotacion = 100.0;
  const Lineas l = Dibujado(norte);
  // Two strokes of the cross, the name and the elevation "0.000". The empty code adds no line even
  // though its layer is visible.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], L(98, 134, 102, 134, kNegro2));
  EXPECT_EQ(l[2], Texto("N", 106, 122, 12, "#000000"));
  testsupport::SaveDrawing(*grabador, "PuntosMapa_etiquetas_giradas");
}

// The diamond has a radius of 4 and uses the point's blue pen; the cross has arms of 8. The labels
// start at 112, twice as far out as on an ordinary surveyed point, which keeps them clear of the
// arm ending at 108.
TEST_F(PuntosMapa, ControlPointDrawsADiamondAndAWideCross) {
  CapasEtiquetas();
  CPuntoTopograficoColorMapa b(P(100, 100, 1), "B1", "");
  EXPECT_EQ(b.ObtenerColor(), RGB(0, 0, 255));
  EXPECT_EQ(b.ObtenerGrosor(), 1);
  const std::string azul = "solid/1/#0000FF";
  // Drawn by hand instead of through Dibujado, so the log is emptied first; otherwise earlier
  // calls would be compared with the expected drawing too.
  Limpiar();
  b.Dibujar(*vista);
  EXPECT_TRUE(testsupport::DrawingMatches(
      *grabador,
      {L(96, 168, 100, 164, azul), "LineTo (100,164)-(104,168) pen=" + azul,
       "LineTo (104,168)-(100,172) pen=" + azul, "LineTo (100,172)-(96,168) pen=" + azul,
       L(92, 168, 108, 168), L(100, 160, 100, 176), Texto("B1", 112, 156, 12, "#000000"),
       Texto("1.000", 112, 168, 12, "#FF0000")},
      "PuntosMapa_base"));
}

// One entity is changed step by step, so each setting stays in force for the checks after it. The
// label starts at 105 = 100 + 10/2.
TEST_F(PuntosMapa, LabelledPointPlacesItsLabelByPosition) {
  CPuntoEtiquetadoMapa e(P(100, 100), "E7");
  const std::string punto = L(100, 168, 99, 168, kNegro2);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(e), {punto}));  // height 0: no label
  e.FijarAltoEtiqueta(10);
  e.FijarAltoEtiqueta(0);  // ignored
  e.FijarColorEtiqueta(RGB(0, 128, 0));
  // Position 1 puts the label above the point's row, ending on it (158 to 168), 2 starts it on
  // that row, and 3 starts it one height lower at 178. The refused 4 comes last so that the value
  // it must leave in place is known to be 3.
  const struct {
    int posicion, y;
  } casos[] = {{1, 158}, {2, 168}, {3, 178}, {4, 178}};  // 4 is ignored: stays below
  for (const auto& c : casos) {
    e.FijarPosicionEtiqueta(c.posicion);
    EXPECT_TRUE(testsupport::LinesMatch(Dibujado(e), {punto, Texto("E7", 105, c.y, 10, "#008000")}))
        << "position " << c.posicion;
  }
  e.FijarEtiquetaNegrita(true);
  EXPECT_TRUE(testsupport::LinesMatch(
      Dibujado(e), {punto, Texto("E7", 105, 178, 10, "#008000", "Sans Serif", 700)}));
  // In metres the label is the text's 1 m: 2 x 1 x 288 / 26.8 = 21 pixels at 10 px/m
  // (the point stays at pixel (100, 168)).
  e.FijarEtiquetaEnMetros(true);
  // The window is 24 m by 26.8 m with its centre at (102, 103.4), so the point falls at x = 120 -
  // 20 = 100 and y = 134 + 34 = 168. The label's corner stays at (105,178), as for the height of
  // 10; its text size alone becomes 21.
  vista->Ventana(90, 90, 10.0);
  EXPECT_TRUE(testsupport::LinesMatch(
      Dibujado(e), {punto, Texto("E7", 105, 178, 21, "#008000", "Sans Serif", 700)}));
  // Now the window is 268 m high and the same formula gives 2 x 1 x 288 / 268 = 2.1, cut to 2
  // pixels.
  vista->Ventana(0, 0, 1.0);  // 2 pixels: not drawn
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(e), {punto}));

  CPuntoEtiquetadoMapa sinNombre(P(100, 100), "");
  sinNombre.FijarAltoEtiqueta(10);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(sinNombre), {punto}));
}

// Blue and bold are set on purpose: the symbol must still come out red and the label in the
// foreground colour with the normal weight of 400, which is what Texto assumes by default.
TEST_F(PuntosMapa, TargetIsRedWhateverItsColourAndNeverBold) {
  CPuntoDianaMapa d(P(100, 100), "D");
  d.FijarColor(RGB(0, 0, 255));
  d.FijarAltoEtiqueta(12);
  d.FijarEtiquetaNegrita(true);
  const std::string rojo = "solid/1/#FF0000";
  // The four sides of a diamond of radius s in drawing order: left to top, top to right, right to
  // bottom, bottom to left. The log is compared in order, so the sides cannot be rearranged.
  auto rombo = [&](int s) {
    return Lineas{L(100 - s, 168, 100, 168 - s, rojo),
                  "LineTo (100," + std::to_string(168 - s) + ")-(" + std::to_string(100 + s) +
                      ",168) pen=" + rojo,
                  "LineTo (" + std::to_string(100 + s) + ",168)-(100," + std::to_string(168 + s) +
                      ") pen=" + rojo,
                  "LineTo (100," + std::to_string(168 + s) + ")-(" + std::to_string(100 - s) +
                      ",168) pen=" + rojo};
  };
  // The inner diamond comes first, then the outer one of radius 8, whose corners are the ends of
  // the cross's arms, and the label last.
  Lineas esperado = rombo(4);
  for (const std::string& l : rombo(8)) esperado.push_back(l);
  esperado.push_back(L(92, 168, 108, 168, rojo));
  esperado.push_back(L(100, 160, 100, 176, rojo));
  esperado.push_back(Texto("D", 106, 156, 12, "#000000"));
  Limpiar();
  d.Dibujar(*vista);
  EXPECT_TRUE(testsupport::DrawingMatches(*grabador, esperado, "PuntosMapa_diana"));
}

// The kinds share the coordinate block and differ around it: the plain point has no heading, the
// control point is headed "Nombre" where the others say "Número", and the two surveyed kinds add
// the code as a last line.
TEST_F(PuntosMapa, DescriptionsNameThePointAndSelectIt) {
  const RegPunto3D p = P(1.5, 2.25, 3);
  const std::string xyz = "X: 1.500\nY: 2.250\nZ: 3.000\n";
  CPuntoMapa plano(p);
  CPuntoEtiquetadoMapa etiquetado(p, "E1");
  CPuntoDianaMapa diana(p, "D1");
  CPuntoTopograficoMapa topografico(p, "P1", "MURO");
  CPuntoTopograficoColorMapa base(p, "B1", "CLAVO");
  const struct {
    CEntidadMapa* e;
    std::string texto, nombre, codigo;
  } casos[] = {
      {&plano, xyz, "", ""},
      {&etiquetado, "Número: E1\n" + xyz, "E1", ""},
      {&diana, "Número: D1\n" + xyz, "D1", ""},
      {&topografico, "Número: P1\n" + xyz + "Código: MURO", "P1", "MURO"},
      {&base, "Nombre: B1\n" + xyz + "Código: CLAVO", "B1", "CLAVO"},
  };
  for (const auto& c : casos) {
    RegInfoEntidad info;
    // The record starts with a stale point. The single element expected after Describir proves
    // that it was replaced and not added to.
    info.AnadirPunto("de antes", 0, 0, 0, "");
    // The return value 0 is the index of the selected point in the record, the same value that
    // info.indice must hold. The position asked about, (50, 50), is far from the point and makes
    // no difference.
    EXPECT_EQ(c.e->Describir(info, P(50, 50), *vista), 0);
    EXPECT_EQ(info.texto, c.texto);
    ASSERT_EQ(info.puntos.ObtenerNumElementos(), 1);
    const RegPuntoInfoEntidad* n = info.puntos.ObtenerElemento(0);
    EXPECT_EQ(n->nombre, c.nombre);
    EXPECT_EQ(n->texto, c.codigo);
    EXPECT_EQ(n->z, 3.0);
    EXPECT_EQ(info.indice, 0);
    EXPECT_EQ(info.x, 1.5);
    EXPECT_EQ(info.y, 2.25);
    // A point entity offers its own position as the nearest point and returns 1, even for a query
    // some 68 m away.
    RegPunto3D cercano{};
    EXPECT_EQ(c.e->PuntoMasCercano(cercano, P(50, 50), *vista), 1);
    EXPECT_EQ(cercano.Y, 2.25);
  }
}

TEST_F(PuntosMapa, EveryPointKindInOnePicture) {
  // Both the label layers and the code's layer are needed for the count at the end of the test.
  CapasEtiquetas();
  vista->AsegurarCapa("muro");
  std::vector<std::unique_ptr<CEntidadMapa>> puntos;
  for (int tipo = 0; tipo <= 4; ++tipo) {
    auto p = std::make_unique<CPuntoMapa>(P(30 + 40 * tipo, 240));
    p->FijarTipoSimbolo(tipo);
    p->FijarTamano(4);
    puntos.push_back(std::move(p));
  }
  puntos.push_back(std::make_unique<CPuntoTopograficoMapa>(P(40, 180, 101.25), "P12", "MURO", "#",
                                                           "Sans Serif", ""));
  puntos.push_back(std::make_unique<CPuntoTopograficoColorMapa>(P(150, 180, 99.8), "B3", "CLAVO"));
  auto etiquetado = std::make_unique<CPuntoEtiquetadoMapa>(P(40, 100), "Etiqueta");
  etiquetado->FijarAltoEtiqueta(12);
  puntos.push_back(std::move(etiquetado));
  auto diana = std::make_unique<CPuntoDianaMapa>(P(150, 100), "Diana");
  diana->FijarAltoEtiqueta(12);
  puntos.push_back(std::move(diana));
  Limpiar();
  for (auto& p : puntos) p->Dibujar(*vista);
  // The surveyed point writes name, elevation, code and symbol (4), the control point name,
  // elevation and code (3), and the labelled point and the target one each: 4 + 3 + 1 + 1 = 9. The
  // five plain points write no text.
  EXPECT_EQ(Llamadas("DrawText").size(), 9u);
  EXPECT_FALSE(testsupport::SaveDrawing(*grabador, "PuntosMapa_todos").empty());
}

}  // namespace
