// The alignment drawn into a plan view on the recording canvas: chords, chainage marks and
// their labels at the multiples of the interval, the range near a window's corners and the
// window cases, the two points' symbols; the pictures are kept under build/screens.
#include "legacy/computations/DibujoEje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/planview/PlanoPrueba.h"

namespace {

using pruebaplano::P;
using Lineas = std::vector<std::string>;

// A straight eastwards from (x, y) of that length, from chainage pk0: two records.
std::vector<RegElementoEje> RectaEste(double x, double y, double largo, double pk0 = 0) {
  return {RegElementoEje{TIPO_REGISTRO_RECTA, pk0, x, y, 0, 100, 0, 0, largo},
          RegElementoEje{TIPO_REGISTRO_RECTA, pk0 + largo, x + largo, y, 0, 100, 0, 0, 0}};
}

std::string L(int x1, int y1, int x2, int y2, int grosor) {
  return "LineTo (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) +
         "," + std::to_string(y2) + ") pen=solid/" + std::to_string(grosor) + "/#000000";
}

std::string T(const char* texto, int x, int y) {
  return std::string("DrawText \"") + texto + "\" (" + std::to_string(x) + "," + std::to_string(y) +
         ",240,268) flags=0x0 *";
}

class DibujoEje : public pruebaplano::PlanoTest {
 protected:
  // Draws what the view holds, from a clear background.
  void Dibujar(CVistaPlano* vista) {
    grabador->Clear();
    vista->BorrarFondo();
    grabador->Clear();
    vista->Redibujar(0);
  }
  size_t Llamadas(const char* prefijo) {
    return testsupport::CallsStartingWith(*grabador, prefijo).size();
  }
};

TEST_F(DibujoEje, ChordsMarksAndLabels) {
  // World (x, y) is pixel (x, 268 - y). A straight of 200 m: 4 chords and the closing one
  // back to 0.1 m before the end; marks for a range of 200 m every 50 m, 25 m to either
  // side (5000 / 200), the boundary marks 50 m.
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  VistaUnitaria(&vista);
  std::vector<RegElementoEje> r = RectaEste(20, 134, 200);
  DibujarEjeCuerdas(r.data(), 2, &vista, 4);
  CVectorBloques<RegMarcaPk> marcas(128);
  CalcularMarcasPk(r.data(), 2, &marcas, 0, 200);
  EXPECT_EQ(DibujarMarcasPk(&marcas, &vista), 5);
  Dibujar(&vista);
  EXPECT_TRUE(testsupport::DrawingMatches(
      *grabador,
      {L(20, 134, 70, 134, 2), L(70, 134, 120, 134, 2), L(120, 134, 170, 134, 2),
       L(170, 134, 220, 134, 2), L(220, 134, 219, 134, 2),
       // boundary marks at 0 and 200, left (north) first
       L(20, 84, 20, 184, 1), L(220, 84, 220, 184, 1), L(70, 109, 70, 159, 1), T("50", 70, 159),
       L(120, 109, 120, 159, 1), T("100", 120, 159), L(170, 109, 170, 159, 1), T("150", 170, 159)},
      "eje_cuerdas_marcas"));
}

TEST_F(DibujoEje, MarksAtTheMultiplesOfTheInterval) {
  struct Caso {
    double pkFinal, pkDesde, pkHasta;
    std::vector<int> etiquetas;
    double mitad;  // of a labelled mark
  };
  const Caso casos[] = {
      // 0 and 800, the largest multiple not above 950, get no label.
      {950, 0, 950, {200, 400, 600}, 5000.0 / 950},
      {3000, 1000, 2500, {1000, 1500, 2000, 2500}, 5000.0 / 1500},
      {3000, 0, 3000, {1000, 2000}, 5000.0 / 3000},
      {90, 0, 90, {20, 40, 60}, 5000.0 / 90},
      {950, 300, 300, {}, 0},  // no range: no marks at all
      {950, 400, 300, {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.pkDesde << " to " << c.pkHasta);
    std::vector<RegElementoEje> r = RectaEste(1000, 5000, c.pkFinal);
    CVectorBloques<RegMarcaPk> marcas(128);
    CalcularMarcasPk(r.data(), 2, &marcas, c.pkDesde, c.pkHasta);
    std::vector<int> etiquetas;
    int limites = 0;
    for (int i = 0; i < marcas.ObtenerNumElementos(); ++i) {
      const RegMarcaPk& m = *marcas.ObtenerElemento(i);
      const double pk = m.P1.X - 1000;
      EXPECT_EQ(m.P1.X, m.P2.X);
      const double mitad = (m.P1.Y - m.P2.Y) / 2;
      if (m.etiqueta == SIN_ETIQUETA_MARCA) {
        ++limites;
        EXPECT_NEAR(mitad, 2 * 5000 / (c.pkHasta - c.pkDesde), 1e-9);
        EXPECT_TRUE(pk == 0 || pk == c.pkFinal) << pk;
      } else {
        etiquetas.push_back(m.etiqueta);
        EXPECT_NEAR(mitad, c.mitad, 1e-9);
        EXPECT_DOUBLE_EQ(pk, m.etiqueta);
      }
    }
    EXPECT_EQ(etiquetas, c.etiquetas);
    EXPECT_EQ(limites, (c.pkDesde <= 0 && c.pkHasta > c.pkDesde) +
                           (c.pkHasta >= c.pkFinal && c.pkHasta > c.pkDesde));
  }
}

TEST_F(DibujoEje, TheChainageRangeNearAPoint) {
  // straight, clothoid, arc, clothoid, straight, end; only starts, radii and parameters count.
  std::vector<RegElementoEje> r = {{TIPO_REGISTRO_RECTA, 0, 0, 0, 0, 0, 0, 0, 0},
                                   {TIPO_REGISTRO_CLOTOIDE, 100, 0, 100, 0, 0, 80, 200, 0},
                                   {TIPO_REGISTRO_ARCO, 150, 10, 150, 0, 0, 0, 200, 0},
                                   {TIPO_REGISTRO_CLOTOIDE, 250, 80, 200, 0, 0, 80, 0, 0},
                                   {TIPO_REGISTRO_RECTA, 300, 120, 230, 0, 0, 0, 0, 0},
                                   {TIPO_REGISTRO_RECTA, 400, 200, 300, 0, 0, 0, 0, 0}};
  struct Caso {
    RegPunto3D p;
    double inferior, superior;
  };
  const Caso casos[] = {
      {P(1, 1), 0, 150},       // the first record: down to the start, up past the clothoid
      {P(79, 199), 100, 300},  // the exit clothoid: down past the arc to the entry clothoid
      {P(11, 151), 100, 300},  // the arc: down to its entry clothoid, up past the exit one
      {P(121, 231), 100, 400}, {P(500, 500), 300, 400},  // the end record
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.p.X << " " << c.p.Y);
    double inferior, superior;
    CalcularRangoPkCercano(r.data(), 6, c.p, &inferior, &superior);
    EXPECT_EQ(inferior, c.inferior);
    EXPECT_EQ(superior, c.superior);
  }
  double inferior, superior;
  CalcularRangoPkCercano(r.data(), 0, P(0, 0), &inferior, &superior);
  EXPECT_EQ(inferior, 1e8);
  EXPECT_EQ(superior, -1e8);
}

// A long straight eastwards at y = 134 from x = -1000, a record every 100 m.
std::vector<RegElementoEje> RectaLarga() {
  std::vector<RegElementoEje> r;
  for (int k = 0; k <= 22; ++k)
    r.push_back(RegElementoEje{TIPO_REGISTRO_RECTA, 100.0 * k, -1000 + 100.0 * k, 134, 0, 100, 0, 0,
                               k < 22 ? 100.0 : 0});
  return r;
}

TEST_F(DibujoEje, TheWindowDrawsTheRangeNearItsCorners) {
  // The window (0..240 m) lies inside the alignment: the records nearest its corners start
  // at 1000 and 1200, so the chords run from 900 to 1300 (8 m each).
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  VistaUnitaria(&vista);
  std::vector<RegElementoEje> r = RectaLarga();
  DibujarEjeEnVentana(r.data(), 23, P(0, 268), P(240, 0), &vista, 1);
  Dibujar(&vista);
  const Lineas lineas = testsupport::CallsStartingWith(*grabador, "LineTo");
  const Lineas textos = testsupport::CallsStartingWith(*grabador, "DrawText");
  // 50 chords and the closing one, then marks at the 5 records (25 m to either side) and
  // at 1000, 1100 and 1200 (12.5 m: 5000 / 400) with their labels.
  EXPECT_EQ(vista.elementos.ObtenerNumElementos(), 51 + 5 + 3 * 2);
  // The chords are always drawn; a mark only when an end is in the window (not at 900 and
  // 1300).
  ASSERT_EQ(lineas.size(), 51u + 3u + 3u);
  EXPECT_EQ(lineas[0], L(-100, 134, -92, 134, 2));
  EXPECT_EQ(lineas[49], L(292, 134, 300, 134, 2));
  EXPECT_EQ(lineas[51], L(0, 109, 0, 159, 1));
  EXPECT_EQ(lineas[54], L(0, 121, 0, 146, 1));
  EXPECT_TRUE(testsupport::LinesMatch(
      textos, {T("1000", 0, 146), T("1100", 100, 146), T("1200", 200, 146)}));
  EXPECT_TRUE(testsupport::SaveDrawing(*grabador, "eje_ventana").size());
}

TEST_F(DibujoEje, AnAlignmentInViewIsDrawnWhole) {
  // A straight, a right arc of radius 60 over a quarter turn and a straight, all inside.
  const double l = 60 * std::acos(-1.0) / 2;
  std::vector<RegElementoEje> r = {{TIPO_REGISTRO_RECTA, 0, 20, 200, 0, 100, 0, 0, 80},
                                   {TIPO_REGISTRO_ARCO, 80, 100, 200, 0, 100, 0, 60, l},
                                   {TIPO_REGISTRO_RECTA, 80 + l, 160, 140, 0, 200, 0, 0, 100},
                                   {TIPO_REGISTRO_RECTA, 180 + l, 160, 40, 0, 200, 0, 0, 0}};
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  VistaUnitaria(&vista);
  DibujarEjeEnVentana(r.data(), 4, P(0, 268), P(240, 0), &vista, 0);
  Dibujar(&vista);
  const Lineas lineas = testsupport::CallsStartingWith(*grabador, "LineTo");
  ASSERT_EQ(lineas.size(), 51u);
  EXPECT_EQ(lineas.front().rfind("LineTo (20,68)-", 0), 0u) << lineas.front();
  EXPECT_TRUE(testsupport::LineMatches(lineas[49], "LineTo (*)-(160,228) *")) << lineas[49];
  // Every chord end lies on the alignment: on a straight or 60 m from the arc's centre.
  for (const std::string& linea : lineas) {
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(linea.c_str(), "LineTo (%d,%d)-(%d,%d)", &x1, &y1, &x2, &y2), 4);
    const double x = x2, y = 268 - y2;
    const bool enRecta =
        (std::fabs(y - 200) <= 1 && x <= 101) || (std::fabs(x - 160) <= 1 && y <= 141);
    EXPECT_TRUE(enRecta || std::fabs(std::hypot(x - 100, y - 140) - 60) < 1.5) << linea;
  }
  EXPECT_TRUE(testsupport::SaveDrawing(*grabador, "eje_entero").size());
  // One record has no element: nothing at all.
  CVistaPlano otra(ventana, VISTA_DIRECTA);
  DibujarEjeEnVentana(r.data(), 1, P(0, 268), P(240, 0), &otra, 1);
  DibujarEjeCompleto(r.data(), 1, &otra);
  EXPECT_EQ(otra.elementos.ObtenerNumElementos(), 0);
}

TEST_F(DibujoEje, TheOverviewCountsForTheExtentsOnly) {
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  VistaUnitaria(&vista);
  std::vector<RegElementoEje> r = RectaEste(20, 134, 200);
  DibujarEjeCompleto(r.data(), 2, &vista);
  ASSERT_EQ(vista.elementos.ObtenerNumElementos(), CUERDAS_EJE_COMPLETO);
  for (int i = 0; i < CUERDAS_EJE_COMPLETO; ++i) {
    auto* linea = static_cast<CLineaDibujo*>(*vista.elementos.ObtenerElemento(i));
    EXPECT_EQ(linea->visible, 0);
    EXPECT_EQ(linea->enExtension, 1);
    EXPECT_NEAR(linea->p1.X, 20 + 10 * i, 1e-9);
    EXPECT_NEAR(linea->p2.X, 30 + 10 * i, 1e-9);
  }
  Dibujar(&vista);
  EXPECT_EQ(Llamadas("LineTo"), 0u);
}

TEST_F(DibujoEje, TheTwoPoints) {
  struct Caso {
    const char* nombre;
    bool triangulo;
    int mostrarA;  // -1: no pointer
    int marcas;
    int formaB, tamanoB;
  };
  const Caso casos[] = {
      {"poste", false, -1, 1, SIMBOLO_POSTE, 8},
      {"triangulo", true, 1, 0, SIMBOLO_TRIANGULO, 6},
      {"sin_a", false, 0, 0, SIMBOLO_POSTE, 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CVistaPlano vista(ventana, VISTA_DIRECTA);
    vista.nivelZoom = 8;
    vista.elementos.Anadir(new CLineaDibujo(P(0, 0), P(1, 1), 1, 0, 1, 1, 1));  // deleted first
    std::vector<RegElementoEje> r = RectaLarga();
    const RegPunto3D a = P(300, 134), b = P(420, 140);
    const int* mostrar = c.mostrarA < 0 ? nullptr : &c.mostrarA;
    ASSERT_EQ(c.triangulo
                  ? DibujarEjeConPuntosTriangulo(r.data(), 23, a, b, &vista, c.marcas, mostrar)
                  : DibujarEjeConPuntos(r.data(), 23, a, b, &vista, c.marcas, mostrar),
              1);
    EXPECT_EQ(vista.PuntoVisible(a, 0), 1);
    EXPECT_EQ(vista.PuntoVisible(b, 0), 1);
    const int n = vista.elementos.ObtenerNumElementos();
    auto* ultimo = static_cast<CSimboloDibujo*>(*vista.elementos.ObtenerElemento(n - 1));
    EXPECT_EQ(ultimo->tipo, ELEMENTO_SIMBOLO);
    EXPECT_EQ(ultimo->forma, c.formaB);
    EXPECT_EQ(ultimo->tamano, c.tamanoB);
    EXPECT_EQ(ultimo->grosorPluma, 2);
    EXPECT_EQ(ultimo->color, 255);
    EXPECT_EQ(ultimo->posicion.X, b.X);
    auto* penultimo = *vista.elementos.ObtenerElemento(n - 2);
    if (c.mostrarA == 0) {
      EXPECT_EQ(penultimo->tipo, c.marcas ? ELEMENTO_TEXTO : ELEMENTO_LINEA);
    } else {
      auto* simboloA = static_cast<CSimboloDibujo*>(penultimo);
      EXPECT_EQ(simboloA->forma, SIMBOLO_DIANA);
      EXPECT_EQ(simboloA->tamano, 6);
      EXPECT_EQ(simboloA->color, 0);
      EXPECT_EQ(simboloA->posicion.X, a.X);
    }
    Dibujar(&vista);
    EXPECT_EQ(Llamadas("DrawText") > 0, c.marcas == 1);
    EXPECT_TRUE(testsupport::SaveDrawing(*grabador, std::string("eje_puntos_") + c.nombre).size());
  }
}

}  // namespace
