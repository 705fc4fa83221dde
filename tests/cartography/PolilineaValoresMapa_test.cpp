// The alignment polyline on the recording canvas, on alignments made as the alignment
// tests make them: straights as the plain polyline, the number of pieces of arcs and
// clothoids, elements too short or running backwards, a curve that leaves the window and
// comes back, and a long synthetic alignment whose curves follow the alignment.
#include "cartography/PolilineaValoresMapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "alignment/CalculosPk.h"
#include "tests/alignment/EjeSintetico.h"
#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::Lineas;
using pruebamapa::MapaTest;
using pruebamapa::P;
using sintetico::Tramo;

struct Linea {
  int x1, y1, x2, y2;
};

std::vector<Linea> Segmentos(const Lineas& l) {
  std::vector<Linea> v;
  for (const std::string& s : l) {
    Linea t{};
    if (std::sscanf(s.c_str(), "LineTo (%d,%d)-(%d,%d)", &t.x1, &t.y1, &t.x2, &t.y2) == 4)
      v.push_back(t);
  }
  return v;
}

class PolilineaValores : public MapaTest {
 protected:
  // The entity with one vertex (X, Y, 0) a record, as the project drawing builds it.
  std::unique_ptr<CPolilineaValoresMapa> Eje(std::vector<RegElementoEje>& registros) {
    auto e = std::make_unique<CPolilineaValoresMapa>();
    for (const RegElementoEje& r : registros)
      EXPECT_EQ(e->AnadirVertice(P(r.x, r.y, 0), *vista, r), 1);
    return e;
  }
  // The window centred on (x, y) at `escala` pixels a metre.
  void Centrar(double x, double y, double escala) {
    vista->Ventana(x - 120.0 / escala, y - 134.0 / escala, escala);
  }
};

TEST_F(PolilineaValores, StraightsAreDrawnAsThePlainPolyline) {
  // Three straights with bends between them.
  std::vector<RegElementoEje> r =
      sintetico::Encadenar({Tramo{TIPO_REGISTRO_RECTA, 80, 0, 0}}, 1000, 2000, 50);
  r.push_back(RegElementoEje{TIPO_REGISTRO_RECTA, 150, 1060, 1990, 0, 0, 0, 0, 0});
  r.push_back(RegElementoEje{TIPO_REGISTRO_RECTA, 250, 1100, 2070, 0, 0, 0, 0, 0});
  Centrar(1050, 2020, 1.5);
  auto eje = Eje(r);
  CPolilineaMapa plana;
  for (const RegElementoEje& e : r) plana.AnadirVertice(P(e.x, e.y), *vista);
  const Lineas dePolilinea = Dibujado(plana);
  ASSERT_EQ(dePolilinea.size(), 3u);
  EXPECT_EQ(Dibujado(*eje), dePolilinea);
}

TEST_F(PolilineaValores, CurvesTakeAPieceEveryThreePixelsOfWidthAndNoLessThanAMetre) {
  const struct {
    int tipo;
    double largo, parametro, radio;
    int anchoDibujo;
    size_t piezas;  // intermediate points + 1
  } casos[] = {
      {TIPO_REGISTRO_ARCO, 400, 0, 1000, 240, 80},               // step 5 m: 79 points
      {TIPO_REGISTRO_ARCO, 400, 0, -1000, 480, 160},             // step 2.5 m
      {TIPO_REGISTRO_ARCO, 30, 0, 200, 240, 30},                 // step 1 m: 29 points
      {TIPO_REGISTRO_CLOTOIDE, 120, 200, 400, 240, 80},          // step 1.5 m
      {TIPO_REGISTRO_CLOTOIDE, 100, 100, -100, 240, 80},         // step 1.25 m
      {TIPO_REGISTRO_CLOTOIDE, 60, 100, 10000.0 / 60, 240, 60},  // 0.75 m, held at 1 m
      {TIPO_REGISTRO_ARCO, 0.5, 0, 200, 240, 1},                 // shorter than the step: straight
      {TIPO_REGISTRO_ARCO, 400, 0, 1000, 0, 1},                  // no drawing width: straight
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.tipo << " " << c.largo << " " << c.anchoDibujo);
    std::vector<RegElementoEje> r =
        sintetico::Encadenar({Tramo{c.tipo, c.largo, c.parametro, c.radio}}, 5000, 8000, 100);
    vista->anchoDibujo = c.anchoDibujo;
    Centrar(5000 + c.largo / 2, 8000, 400.0 / std::max(c.largo, 1.0) * 0.5);
    auto eje = Eje(r);
    const std::vector<Linea> l = Segmentos(Dibujado(*eje));
    EXPECT_EQ(l.size(), c.piezas);
    // The pieces join up from the first vertex to the last.
    RegPunto3D a{}, b{};
    vista->MundoAPantalla(a, P(r.front().x, r.front().y));
    vista->MundoAPantalla(b, P(r.back().x, r.back().y));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front().x1, static_cast<int>(a.X));
    EXPECT_EQ(l.front().y1, static_cast<int>(a.Y));
    EXPECT_EQ(l.back().x2, static_cast<int>(b.X));
    EXPECT_EQ(l.back().y2, static_cast<int>(b.Y));
    for (size_t i = 1; i < l.size(); ++i) {
      EXPECT_EQ(l[i].x1, l[i - 1].x2);
      EXPECT_EQ(l[i].y1, l[i - 1].y2);
    }
  }
}

TEST_F(PolilineaValores, ArcPointsLieOnTheArc) {
  // A right-hand arc of radius 150 from (0, 0) heading north: centre (150, 0).
  std::vector<RegElementoEje> r =
      sintetico::Encadenar({Tramo{TIPO_REGISTRO_ARCO, 200, 0, 150}}, 0, 0, 0);
  Centrar(75, 75, 1.0);
  auto eje = Eje(r);
  const std::vector<Linea> l = Segmentos(Dibujado(*eje));
  ASSERT_EQ(l.size(), 80u);  // 200 m at steps of 200 x 3 / 240 = 2.5 m
  for (size_t i = 1; i < l.size(); ++i) {
    const double s = 2.5 * static_cast<double>(i);  // chainage of the piece's start
    const double t = s / 150.0;
    RegPunto3D pixel{};
    vista->MundoAPantalla(pixel, P(150 - 150 * std::cos(t), 150 * std::sin(t)));
    EXPECT_EQ(l[i].x1, static_cast<int>(pixel.X)) << s;
    EXPECT_EQ(l[i].y1, static_cast<int>(pixel.Y)) << s;
  }
}

TEST_F(PolilineaValores, BackwardChainagesAndTheLastRecordDrawStraight) {
  std::vector<RegElementoEje> r =
      sintetico::Encadenar({Tramo{TIPO_REGISTRO_ARCO, 100, 0, 300}}, 0, 0, 0);
  std::swap(r[0].pk, r[1].pk);  // the arc's record now runs from 100 back to 0
  r[1].tipo = 7;                // the last record starts no pair: its type is never read
  Centrar(20, 50, 1.0);
  auto eje = Eje(r);
  const std::vector<Linea> l = Segmentos(Dibujado(*eje));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].x1, 100);
  EXPECT_EQ(l[0].y1, 184);
}

TEST_F(PolilineaValores, ACurveThatLeavesTheWindowDrawsOnlyThePiecesInside) {
  // A left-hand half circle of radius 100 from (0, 0) heading east, centre (0, 100): it
  // reaches x 100 at y 100 and ends at (0, 200). The window shows x from -20 to 60 only
  // (its centre (20, 74) at the drawing area's centre, 1 pixel a metre): the curve leaves
  // it to the east and comes back.
  std::vector<RegElementoEje> r =
      sintetico::Encadenar({Tramo{TIPO_REGISTRO_ARCO, 100 * M_PI, 0, -100}}, 0, 0, 100);
  vista->ventana.Fijar(-20, -60, 60, 208);
  auto eje = Eje(r);
  const std::vector<Linea> l = Segmentos(Dibujado(*eje));
  ASSERT_LT(l.size(), 80u);  // 314.16 m in steps of 3.93 m: 80 pieces when all show
  ASSERT_GT(l.size(), 20u);
  // Every piece but the closing one meets the window (pixels back to metres: 1 m slack).
  for (size_t i = 0; i + 1 < l.size(); ++i) {
    RegPunto3D a{}, b{};
    vista->PantallaAMundo(a, P(l[i].x1, l[i].y1));
    vista->PantallaAMundo(b, P(l[i].x2, l[i].y2));
    EXPECT_TRUE(RegExtension(a, b).Intersecta(RegExtension(-21, -61, 61, 209))) << i;
  }
  // Pieces on both sides of the excursion are drawn, and a gap lies between them.
  size_t saltos = 0;
  for (size_t i = 1; i < l.size(); ++i)
    saltos += (l[i].x1 != l[i - 1].x2 || l[i].y1 != l[i - 1].y2);
  EXPECT_EQ(saltos, 1u);
  // The last piece always ends at the next vertex (0, 200), pixel (100, 8).
  EXPECT_EQ(l.back().x2, 100);
  EXPECT_EQ(l.back().y2, 8);
  EXPECT_FALSE(testsupport::SaveDrawing(*grabador, "PolilineaValores_sale_y_entra").empty());
}

TEST_F(PolilineaValores, SyntheticAlignmentFollowsThePointComputation) {
  std::vector<RegElementoEje> r = sintetico::GenerarEje(40, 77);
  double xmin = 1e18, ymin = 1e18, xmax = -1e18, ymax = -1e18;
  for (const RegElementoEje& e : r) {
    xmin = std::min(xmin, e.x), xmax = std::max(xmax, e.x);
    ymin = std::min(ymin, e.y), ymax = std::max(ymax, e.y);
  }
  const double escala = std::min(240 / (xmax - xmin), 268 / (ymax - ymin)) * 0.9;
  Centrar((xmin + xmax) / 2, (ymin + ymax) / 2, escala);
  auto eje = Eje(r);
  eje->FijarColorIndice(12);
  Limpiar();
  eje->Dibujar(*vista);
  const std::vector<Linea> l = Segmentos(grabador->Calls());
  // Straights one line each; each curve at most 80 pieces.
  EXPECT_GT(l.size(), r.size());
  EXPECT_LT(l.size(), r.size() * 81);
  for (size_t i = 1; i < l.size(); ++i) {
    EXPECT_EQ(l[i].x1, l[i - 1].x2);
    EXPECT_EQ(l[i].y1, l[i - 1].y2);
  }
  EXPECT_FALSE(testsupport::SaveDrawing(*grabador, "PolilineaValores_sintetico").empty());

  // Zoomed in on a clothoid: every piece starts on the point the alignment computes.
  size_t k = 1;
  while (r[k].tipo != TIPO_REGISTRO_CLOTOIDE) ++k;
  const double pkMedio = (r[k].pk + r[k + 1].pk) / 2;
  RegPunto3D medio{};
  double az, radio;
  ASSERT_EQ(
      CalcularPuntoEnPk(static_cast<int>(r.size()), r.data(), pkMedio, 0, &medio, &az, &radio), 1);
  Centrar(medio.X, medio.Y, 4.0);
  const std::vector<Linea> cerca = Segmentos(Dibujado(*eje));
  ASSERT_GT(cerca.size(), 20u);
  int comprobados = 0;
  // The step follows the element and the drawing width, not the zoom.
  const double paso = std::max(1.0, (r[k + 1].pk - r[k].pk) * 3.0 / 240.0);
  for (double c = r[k].pk + paso; c < r[k + 1].pk; c += paso) {
    RegPunto3D p{}, pixel{};
    CalcularPuntoEnPk(static_cast<int>(r.size()), r.data(), c, 0, &p, &az, &radio);
    vista->MundoAPantalla(pixel, p);
    if (pixel.X < 0 || pixel.X > 240 || pixel.Y < 0 || pixel.Y > 268) continue;
    bool encontrado = false;
    for (const Linea& t : cerca)
      encontrado |= t.x1 == static_cast<int>(pixel.X) && t.y1 == static_cast<int>(pixel.Y);
    EXPECT_TRUE(encontrado) << c;
    ++comprobados;
  }
  EXPECT_GT(comprobados, 20);
}

}  // namespace
