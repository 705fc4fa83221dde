// The plan engine: world and pixel coordinates, fits with their margins, the view changes
// and the previous view, each element drawn once per clear, the off-screen kind, the zoom
// levels with EncuadrarPuntos, the element list and the view-state file "vble.dat".
#include "planview/plano/VistaPlano.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/planview/PlanoPrueba.h"
#include "tests/support/build_paths.h"

namespace {

using pruebaplano::P;

constexpr COLORREF kNegro = RGB(0, 0, 0);

// An element of the reserved kind 6: counts its Liberar calls and its deletions.
class ElementoConRecursos : public CElementoDibujo {
 public:
  explicit ElementoConRecursos(int* liberados, int* borrados)
      : CElementoDibujo(ELEMENTO_CON_RECURSOS), liberados_(liberados), borrados_(borrados) {}
  ~ElementoConRecursos() override { ++*borrados_; }
  void Dibujar(CVistaPlano*, const RegPunto3D&, const RegPunto3D&, CDC*) override {}
  void EscribirScript(FILE*) override {}
  double ObtenerMaxX() override { return 0; }
  double ObtenerMaxY() override { return 0; }
  double ObtenerMinX() override { return 0; }
  double ObtenerMinY() override { return 0; }
  int Liberar() override {
    ++*liberados_;
    return 0;
  }

 private:
  int* liberados_;
  int* borrados_;
};

class VistaPlanoTest : public pruebaplano::PlanoTest {
 protected:
  CSimboloDibujo* Cruz(double x, double y) {
    return new CSimboloDibujo(P(x, y), SIMBOLO_CRUZ, kNegro, 1, 1, nullptr, nullptr, nullptr);
  }
  // A view fitted to the window (0, 0)-(96, 50): 192 / 96 = 2 pixels a metre across (the
  // margins are 24 and 26 pixels), centre (48, 25).
  void Ajustada(CVistaPlano* vista) { vista->AjustarAVentana(P(0, 0), P(96, 50)); }
  size_t Lineas() { return testsupport::CallsStartingWith(*grabador, "LineTo").size(); }
};

TEST_F(VistaPlanoTest, WorldAndPixelCoordinatesBothWays) {
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  EXPECT_EQ(vista.anchoCliente, 240);
  EXPECT_EQ(vista.altoCliente, 268);
  EXPECT_EQ(vista.centroCliente, CPoint(120, 134));
  Ajustada(&vista);
  EXPECT_EQ(vista.escala, 2.0);
  EXPECT_EQ(vista.margen, 24);
  EXPECT_EQ(vista.margenVertical, 26);
  struct Caso {
    double x, y;
    int px, py;
  };
  // px = 120 + (x - 48) 2, py = 134 - (y - 25) 2; truncated towards zero.
  for (const Caso& c :
       {Caso{0, 0, 24, 184}, Caso{96, 50, 216, 84}, Caso{48, 25, 120, 134}, Caso{-12, 92, 0, 0},
        Caso{48.7, 24.6, 121, 134}, Caso{-100, 0, -176, 184}}) {
    int px, py;
    vista.MundoAPantalla(&px, &py, c.x, c.y);
    EXPECT_EQ(px, c.px) << c.x;
    EXPECT_EQ(py, c.py) << c.y;
  }
  RegPunto3D w{0, 0, 7.5};
  vista.PantallaAMundo(240, 268, &w);
  EXPECT_EQ(w.X, 108.0);
  EXPECT_EQ(w.Y, -42.0);
  EXPECT_EQ(w.Z, 7.5) << "Z is left alone";
  // Pixel mode: the identity.
  vista.modoPixel = 1;
  int px, py;
  vista.MundoAPantalla(&px, &py, 17.9, -3.2);
  EXPECT_EQ(px, 17);
  EXPECT_EQ(py, -3);
  // Coordinates far beyond any window are held, never turned into undefined integers.
  vista.modoPixel = 0;
  vista.MundoAPantalla(&px, &py, 1e300, -1e300);
  EXPECT_EQ(px, 1000000000);
  EXPECT_EQ(py, 1000000000);
}

TEST_F(VistaPlanoTest, VisibilityIncludesTheBordersAndAppreciableDistances) {
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  Ajustada(&vista);  // the window spans (-12, 92) to (108, -42)
  EXPECT_EQ(vista.PuntoVisible(P(-12, 0), 0), 1);
  EXPECT_EQ(vista.PuntoVisible(P(108, -42), 0), 1);
  EXPECT_EQ(vista.PuntoVisible(P(-12.001, 0), 0), 0);
  EXPECT_EQ(vista.PuntoVisible(P(50, 92.001), 1), 0);
  // A twentieth of the 120 m across is 6 m.
  EXPECT_EQ(vista.DistanciaApreciable(P(0, 0), P(5.99, 0)), 0);
  EXPECT_EQ(vista.DistanciaApreciable(P(0, 0), P(0, 6)), 1);
  RegPunto3D m;
  CVistaPlano::PuntoMedio(P(1, 2, 3), P(3, 6, 9), &m);
  EXPECT_EQ(m.X, 2.0);
  EXPECT_EQ(m.Y, 4.0);
  EXPECT_EQ(m.Z, 6.0);
}

TEST_F(VistaPlanoTest, FitsKeepTheirMarginsAndSurviveRangesOfNoSize) {
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  struct Caso {
    RegPunto3D a, b;
    double escala, centroX, centroY;
  };
  const Caso casos[] = {
      {P(96, 50), P(0, 0), 2.0, 48, 25},     // corners in any order
      {P(5, 5), P(5, 5), 192.0, 5, 5},       // one point: the pixel spans themselves
      {P(5, 0), P(5, 100), 2.2, 5, 50},      // no width: 192 across, 220 / 100 up
      {P(0, 10), P(480, 10), 0.4, 240, 10},  // no height
  };
  for (const Caso& c : casos) {
    vista.AjustarAVentana(c.a, c.b);
    EXPECT_DOUBLE_EQ(vista.escala, c.escala);
    EXPECT_EQ(vista.centroX, c.centroX);
    EXPECT_EQ(vista.centroY, c.centroY);
    EXPECT_EQ(vista.minimoX, std::min(c.a.X, c.b.X));
  }
  // The extents of the counting elements; a line left out of the extents does not count.
  vista.elementos.Anadir(Cruz(0, 0));
  vista.elementos.Anadir(Cruz(96, 50));
  vista.elementos.Anadir(new CLineaDibujo(P(1000, 1000), P(2000, 2000), 1, 0, 0, 0, 1));
  vista.CalcularExtensionEntidades();
  EXPECT_EQ(vista.escala, 2.0);
  EXPECT_EQ(vista.centroX, 48.0);
  // A margin divisor of 4: margins 60 and 67 pixels, so 120 / 96 across.
  vista.FijarDivisorMargen(4);
  vista.CalcularExtensionEntidades();
  EXPECT_EQ(vista.margen, 60);
  EXPECT_EQ(vista.escala, 1.25);
  // Every element's extents, moved by b - a (the line too, since nothing is left out).
  vista.FijarDivisorMargen(10);
  vista.AjustarAExtensionDesplazada(P(0, 0), P(10, -5));
  EXPECT_EQ(vista.centroX, (2000.0 + 0.0) / 2 + 10);
  EXPECT_EQ(vista.centroY, (2000.0 + 0.0) / 2 - 5);
  // No counting element: the start values, a tiny scale and the centre (0, 0).
  CVistaPlano vacia(ventana, VISTA_DIRECTA);
  vacia.CalcularExtensionEntidades();
  EXPECT_EQ(vacia.centroX, 0.0);
  EXPECT_NEAR(vacia.escala, 192.0 / 200000000.0, 1e-15);
}

TEST_F(VistaPlanoTest, ViewChangesAndThePreviousViewOneLevelDeep) {
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  vista.elementos.Anadir(Cruz(48, 25));
  Ajustada(&vista);
  vista.AmpliarZoom();
  EXPECT_EQ(vista.escala, 4.0);
  EXPECT_EQ(vista.centroX, 48.0);
  vista.ZoomAnterior();
  EXPECT_EQ(vista.escala, 2.0);
  vista.ZoomAnterior();
  EXPECT_EQ(vista.escala, 2.0) << "a second ZoomAnterior shows the same view";
  vista.ReducirZoom();
  EXPECT_EQ(vista.escala, 1.0);
  // A pan re-fits the moved window with its margins: a zero pan shrinks the scale by
  // min((240 - 48) / 240, (268 - 48) / 268) = 0.8.
  Ajustada(&vista);
  vista.Desplazar(P(3, 3), P(3, 3));
  EXPECT_DOUBLE_EQ(vista.escala, 1.6);
  EXPECT_DOUBLE_EQ(vista.centroX, 48.0);
  // Dragging the drawing 10 m to the west moves the window 10 m east.
  vista.Desplazar(P(10, 0), P(0, 0));
  EXPECT_DOUBLE_EQ(vista.centroX, 58.0);
  vista.ZoomAnterior();
  EXPECT_DOUBLE_EQ(vista.centroX, 48.0);
  // Centring keeps the window's size (and re-fits it): 150 by 167.5 m about the point.
  vista.CentrarEn(P(100, -20));
  EXPECT_DOUBLE_EQ(vista.centroX, 100.0);
  EXPECT_DOUBLE_EQ(vista.centroY, -20.0);
  EXPECT_DOUBLE_EQ(vista.escala, 1.6 * 0.8);
  vista.ZoomVentana(P(0, 0), P(96, 50), 0);
  EXPECT_EQ(vista.escala, 2.0);
  vista.VistaInicial();
  EXPECT_EQ(vista.escala, 1.0);
  EXPECT_EQ(vista.anchoCliente, 0);
  EXPECT_EQ(vista.centroX, 0.0);
  vista.ZoomAnterior();
  EXPECT_EQ(vista.escala, 2.0);
  EXPECT_EQ(vista.anchoCliente, 240);
}

TEST_F(VistaPlanoTest, EachElementIsDrawnOncePerClear) {
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  Ajustada(&vista);
  vista.elementos.Anadir(Cruz(10, 10));
  vista.elementos.Anadir(Cruz(20, 10));
  grabador->Clear();
  vista.Redibujar(0);
  EXPECT_EQ(Lineas(), 4u);
  grabador->Clear();
  vista.Redibujar(0);
  EXPECT_TRUE(grabador->Calls().empty()) << "a redraw right after another draws nothing new";
  vista.elementos.Anadir(Cruz(30, 10));
  vista.Redibujar(0);
  EXPECT_EQ(Lineas(), 2u) << "only the new element";
  grabador->Clear();
  vista.RedibujarTodo();
  ASSERT_FALSE(grabador->Calls().empty());
  EXPECT_EQ(grabador->Calls()[0], "FillRect (0,0,240,268) brush=#FFFFFF");
  EXPECT_EQ(Lineas(), 6u);
  // Unmarked elements are drawn again without a clear.
  grabador->Clear();
  vista.DesmarcarEntidades();
  vista.Redibujar(0);
  EXPECT_EQ(Lineas(), 6u);
  EXPECT_TRUE(testsupport::SaveDrawing(*grabador, "plano_cruces").size());
}

TEST_F(VistaPlanoTest, OffScreenViewsDrawIntoAPictureAndCopyItWhole) {
  CVistaPlano vista(ventana, VISTA_FUERA_PANTALLA);
  Ajustada(&vista);
  vista.elementos.Anadir(Cruz(48, 25));
  grabador->Clear();
  vista.BorrarFondo();
  EXPECT_TRUE(grabador->Calls().empty()) << "the pass paints its own background";
  vista.Redibujar(0);
  EXPECT_TRUE(testsupport::DrawingMatches(
      *grabador,
      {"mem1 FillSolidRect (0,0,240,268) #FFFFFF", "mem1 LineTo (117,134)-(123,134) *",
       "mem1 LineTo (120,131)-(120,137) *", "BitBlt (0,0,240,268) from=mem1 (0,0) rop=SRCCOPY"},
      "plano_fuera_pantalla"));
  EXPECT_EQ(grabador->Pixel(118, 134), kNegro);
}

TEST_F(VistaPlanoTest, ZoomLevelChoice) {
  CVistaPlano vista;
  vista.Inicializar(ventana, VISTA_DIRECTA);
  struct Caso {
    double d;
    int nivel, cambiado;
  };
  // The smallest window larger than the distance; 10 km and more take the widest, level 0.
  const Caso casos[] = {{0.1, 14, 0},   {0.19, 14, 0}, {0.2, 13, 0}, {30, 7, 0},
                        {9999.9, 0, 0}, {10000, 0, 1}, {12000, 0, 1}};
  for (const Caso& c : casos) {
    vista.nivelZoom = 5;
    vista.nivelCambiado = 0;
    vista.ElegirNivelZoom(P(0, 0), P(c.d * 0.6, c.d * 0.8));
    EXPECT_EQ(vista.nivelZoom, c.nivel) << c.d;
    EXPECT_EQ(vista.nivelCambiado, c.cambiado) << c.d;
  }
  vista.nivelZoom = 14;
  vista.AumentarNivelZoom();
  EXPECT_EQ(vista.nivelZoom, 14);
  EXPECT_EQ(vista.nivelCambiado, 1);
  vista.nivelZoom = 0;
  vista.nivelCambiado = 0;
  vista.ReducirNivelZoom();
  EXPECT_EQ(vista.nivelZoom, 0);
  EXPECT_EQ(vista.nivelCambiado, 1);
  EXPECT_EQ(vista.tamanoNivel[0], 10000.0);
  EXPECT_EQ(vista.tamanoNivel[14], 0.2);
}

TEST_F(VistaPlanoTest, EncuadrarPuntosGoesDownTheLevelsToZero) {
  CVistaPlano vista;
  vista.Inicializar(ventana, VISTA_DIRECTA);
  vista.elementos.Anadir(Cruz(15, 0));
  RegPunto3D arriba{}, abajo{};
  // Outside 0..14: nothing at all.
  for (int nivel : {15, -1}) {
    vista.nivelZoom = nivel;
    vista.escala = 3.5;
    EXPECT_EQ(vista.EncuadrarPuntos(P(0, 0), P(30, 0), 1, &arriba, &abajo), 0.0);
    EXPECT_EQ(vista.escala, 3.5);
    EXPECT_EQ(vista.nivelZoom, nivel);
  }
  // From level 14, 30 m apart: level 8 (20 m) spans 25 m across, level 7 (50 m) holds both.
  vista.nivelZoom = 14;
  vista.nivelCambiado = 1;
  vista.escala = 3.5;
  grabador->Clear();
  EXPECT_EQ(vista.EncuadrarPuntos(P(0, 0), P(30, 0), 1, &arriba, &abajo), 50.0);
  EXPECT_EQ(vista.nivelZoom, 7);
  EXPECT_EQ(vista.nivelCambiado, 0);
  EXPECT_DOUBLE_EQ(vista.escala, 192.0 / 50.0);
  EXPECT_DOUBLE_EQ(arriba.X, 15.0 - 120.0 / (192.0 / 50.0));
  EXPECT_DOUBLE_EQ(abajo.Y, 0.0 - 134.0 / (192.0 / 50.0));
  EXPECT_EQ(Lineas(), 2u) << "the element drawn once";
  // The previous view is the one before the call, not a level tried on the way.
  vista.ZoomAnterior();
  EXPECT_EQ(vista.escala, 3.5);
  // 7000 m apart: level 1 (5000 m) is too small, level 0 (10000 m) holds them.
  vista.nivelZoom = 3;
  EXPECT_EQ(vista.EncuadrarPuntos(P(0, 0), P(0, 7000), 0, &arriba, &abajo), 10000.0);
  EXPECT_EQ(vista.nivelZoom, 0);
  // 20000 m apart from level 0: the distance, nothing drawn, the level -1 and then no more.
  vista.DesmarcarEntidades();
  grabador->Clear();
  EXPECT_EQ(vista.EncuadrarPuntos(P(0, 0), P(12000, 16000.9), 1, &arriba, &abajo), 20000.0);
  EXPECT_EQ(vista.nivelZoom, -1);
  EXPECT_EQ(Lineas(), 0u);
  EXPECT_EQ(vista.EncuadrarPuntos(P(0, 0), P(1, 0), 1, &arriba, &abajo), 0.0);
  // Both points already in view: the window is centred on their midpoint all the same.
  vista.nivelZoom = 7;
  vista.EncuadrarPuntos(P(0, 0), P(2, 0), 0, &arriba, &abajo);
  vista.EncuadrarPuntos(P(4, 0), P(6, 0), 0, &arriba, &abajo);
  EXPECT_EQ(vista.centroX, 5.0);
}

TEST_F(VistaPlanoTest, ElementListDeletionAndCopiesOfTheViewState) {
  int liberados = 0, borrados = 0;
  {
    CVistaPlano vista(ventana, VISTA_DIRECTA);
    vista.BorrarEntidades(1);
    EXPECT_EQ(vista.elementos.ObtenerNumElementos(), 0);
    auto* a = Cruz(1, 1);
    std::strcpy(a->nombre, "Est");
    vista.elementos.Anadir(a);
    vista.elementos.Anadir(new ElementoConRecursos(&liberados, &borrados));
    vista.elementos.Anadir(Cruz(2, 2));
    vista.elementos.Anadir(new ElementoConRecursos(&liberados, &borrados));
    vista.BorrarEntidadesPorNombre("EST");
    EXPECT_EQ(vista.elementos.ObtenerNumElementos(), 3);
    // Without the flag the kind-6 elements stay, in their order, untouched.
    vista.BorrarEntidades(0);
    ASSERT_EQ(vista.elementos.ObtenerNumElementos(), 2);
    EXPECT_EQ((*vista.elementos.ObtenerElemento(0))->tipo, ELEMENTO_CON_RECURSOS);
    EXPECT_EQ(liberados, 0);
    vista.BorrarEntidades(1);
    EXPECT_EQ(liberados, 2);
    EXPECT_EQ(borrados, 2);
    vista.elementos.Anadir(new ElementoConRecursos(&liberados, &borrados));
  }
  EXPECT_EQ(liberados, 3) << "the view's end gives back its elements";
  EXPECT_EQ(borrados, 3);
  {
    CListaElementosDibujo lista;
    lista.Anadir(new ElementoConRecursos(&liberados, &borrados));
    lista.Anadir(new ElementoConRecursos(&liberados, &borrados));
  }
  EXPECT_EQ(borrados, 5) << "a list of elements deletes what it holds";

  CVistaPlano a(ventana, VISTA_DIRECTA), b(ventana, VISTA_FUERA_PANTALLA);
  Ajustada(&b);
  b.sentidoY = -1;
  a.elementos.Anadir(Cruz(0, 0));
  a = b;
  EXPECT_EQ(a.escala, 2.0);
  EXPECT_EQ(a.sentidoY, -1);
  EXPECT_EQ(a.tipo, VISTA_FUERA_PANTALLA);
  EXPECT_EQ(a.elementos.ObtenerNumElementos(), 1);
  EXPECT_EQ(a.margenVertical, 26);
  EXPECT_EQ(a.margenHorizontal, 1) << "not one of the 13 view-state fields";
}

class EstadoVistaTest : public pruebaplano::PlanoTest {
 protected:
  static std::string Referencia() {
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/planview/vble_ref.dat",
                    std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // The state the reference file holds.
  static void Fijar(CVistaPlano* v) {
    v->escalaX = 2.5;
    v->escalaY = 3.75;
    v->escala = 2.5;
    v->anchoCliente = 240;
    v->altoCliente = 268;
    v->minimoX = 500123.456;
    v->minimoY = 4400987.125;
    v->margenVertical = 26;
    v->centroX = 500171.456;
    v->centroY = 4401040.725;
    v->modoPixel = 0;
    v->indicadorVista = 1;
    v->sentidoY = 1;
  }
};

TEST_F(EstadoVistaTest, TheFileHoldsTheThirteenFieldsByteForByte) {
  const std::string referencia = Referencia();
  ASSERT_EQ(referencia.size(), 80u);
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  Fijar(&vista);
  vista.GuardarEstado();
  EXPECT_EQ(ReadDeviceFile("\\Program Files\\OrvZQ\\vble.dat"), referencia);
  CVistaPlano leida;
  EXPECT_EQ(leida.LeerEstado(), 1);
  EXPECT_EQ(leida.centroY, 4401040.725);
  EXPECT_EQ(leida.margenVertical, 26);
  EXPECT_EQ(leida.escalaY, 3.75);
  EXPECT_EQ(leida.altoCliente, 268);
}

TEST_F(EstadoVistaTest, AShortOrMissingFileChangesNothing) {
  CVistaPlano vista;
  EXPECT_EQ(vista.LeerEstado(), 0) << "no file";
  WriteDeviceFile("\\Program Files\\OrvZQ\\vble.dat", Referencia().substr(0, 79));
  vista.escala = 7.0;
  vista.sentidoY = 1;
  EXPECT_EQ(vista.LeerEstado(), 0);
  EXPECT_EQ(vista.escala, 7.0) << "not even the fields the file does hold";
  EXPECT_EQ(vista.escalaX, 1.0);
}

}  // namespace
