// The stake-out display helper on a map view under the drawing recorder: the close-range
// picture (the marker at the reflection of the measured point inside the circle, the arrow
// from the circle to the design point outside it and at the radius itself) against the
// numpy references of tests/fixtures/replanteo/guia_replanteo_ref.txt, the guidance zoom's
// stops, the plan's target and marker, and the chainage stepping.
#include "stakeout/GraficoReplanteo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/support/build_paths.h"

namespace {

using pruebavistamapa::P;

struct FilaGuia {
  RegPunto3D d, m;
  double r;
  std::string tipo;
  std::vector<double> v;
};

std::vector<FilaGuia> Filas() {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/replanteo/guia_replanteo_ref.txt");
  std::vector<FilaGuia> filas;
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string etiqueta;
    in >> etiqueta;
    if (etiqueta != "GUIA") continue;
    FilaGuia g;
    in >> g.d.X >> g.d.Y >> g.m.X >> g.m.Y >> g.r >> g.tipo;
    double x;
    while (in >> x) g.v.push_back(x);
    filas.push_back(g);
  }
  return filas;
}

class GraficoReplanteoTest : public pruebavistamapa::VistaMapaTest {
 protected:
  void Radio(double r) {
    RegConfiguracion c = g_Configuracion.Copia();
    c.distanciaModoCercano = r;
    g_Configuracion.Fijar(c);
  }
  // The ends of the segments of a layer.
  std::vector<std::pair<RegPunto3D, RegPunto3D>> Segmentos(const char* capa) {
    std::vector<std::pair<RegPunto3D, RegPunto3D>> s;
    CListaCapasMapa& capas = vista->ObtenerCapas();
    const int i = capas.BuscarCapa(capa);
    if (i < 0) return s;
    RegCapaMapa* c = capas.ObtenerCapa(i);
    for (int k = 0; k < c->NumeroEntidades(); ++k) {
      auto* seg = dynamic_cast<CSegmentoMapa*>(c->ObtenerEntidad(k));
      if (!seg) continue;
      RegPunto3D a, b;
      seg->ObtenerExtremos(a, b);
      s.emplace_back(a, b);
    }
    return s;
  }
};

void Cerca(const RegPunto3D& p, double x, double y) {
  EXPECT_NEAR(p.X, x, 1e-6);
  EXPECT_NEAR(p.Y, y, 1e-6);
}

TEST_F(GraficoReplanteoTest, MarkerInsideTheCircleArrowFromItsEdgeOn) {
  Crear();
  Preparar(false, true);
  const auto filas = Filas();
  ASSERT_EQ(filas.size(), 4u);
  for (const FilaGuia& g : filas) {
    SCOPED_TRACE(g.tipo + " " + std::to_string(g.m.X) + " " + std::to_string(g.m.Y));
    Radio(g.r);
    CGraficoReplanteo grafico;
    grafico.PuntoDiseno = g.d;
    grafico.PuntoMedido = g.m;
    grafico.IniciarVista(vista.get(), MODO_REPLANTEO_GUIA);
    const auto flecha = Segmentos(CAPA_TEMPORAL_REPLANTEO);
    if (g.tipo == "MARCA") {
      EXPECT_TRUE(vista->Marca().EsVisible());
      Cerca(vista->Marca().ObtenerPosicion(), g.v[0], g.v[1]);
      EXPECT_TRUE(flecha.empty());
      continue;
    }
    EXPECT_FALSE(vista->Marca().EsVisible());
    ASSERT_EQ(flecha.size(), 4u);
    Cerca(flecha[0].first, g.v[0], g.v[1]);   // the shaft from r/3 ...
    Cerca(flecha[0].second, g.v[2], g.v[3]);  // ... to the circle
    Cerca(flecha[1].first, g.d.X, g.d.Y);     // the head sides end at the design point
    Cerca(flecha[1].second, g.v[4], g.v[5]);
    Cerca(flecha[2].first, g.d.X, g.d.Y);
    Cerca(flecha[2].second, g.v[6], g.v[7]);
    Cerca(flecha[3].first, g.v[4], g.v[5]);   // and the head's base joins them
    Cerca(flecha[3].second, g.v[6], g.v[7]);
  }
  // The circle with its four ticks in its layer, the target in its own.
  EXPECT_EQ(Segmentos(ObtenerMensaje(1, 6, 14)).size(), 4u);
}

// From the configured 2 m the zoom in stops at 0.125 m and the zoom out at 2 m; each press
// redraws the circle without the marker or the arrow.
TEST_F(GraficoReplanteoTest, TheGuidanceZoomStopsAtItsBounds) {
  Crear();
  Preparar(false, true);
  Radio(2.0);
  CGraficoReplanteo grafico;
  grafico.PuntoDiseno = P(10, 10);
  grafico.PuntoMedido = P(10, 15);
  grafico.IniciarVista(vista.get(), MODO_REPLANTEO_GUIA);
  ASSERT_EQ(Segmentos(CAPA_TEMPORAL_REPLANTEO).size(), 4u);
  std::vector<double> radios;
  for (int i = 0; i < 5; ++i) {
    CGraficoReplanteo::AmpliarGuia(vista.get(), &grafico);
    radios.push_back(grafico.RadioGuia());
  }
  EXPECT_EQ(radios, (std::vector<double>{1.0, 0.5, 0.25, 0.125, 0.125}));
  EXPECT_TRUE(Segmentos(CAPA_TEMPORAL_REPLANTEO).empty());
  radios.clear();
  for (int i = 0; i < 5; ++i) {
    CGraficoReplanteo::ReducirGuia(vista.get(), &grafico);
    radios.push_back(grafico.RadioGuia());
  }
  EXPECT_EQ(radios, (std::vector<double>{0.25, 0.5, 1.0, 2.0, 2.0}));
}

// The plan: the design point as the target and the marker's destination, the measured point
// as the marker; the globals follow. A mode of neither kind draws nothing.
TEST_F(GraficoReplanteoTest, PlanTargetMarkerAndGlobals) {
  Crear();
  Preparar(false, true);
  g_CoordenadasEstacion = P(0, 0);
  CGraficoReplanteo grafico;
  EXPECT_FALSE(PuntoReplanteoDefinido(g_PuntoObjetivoReplanteo));
  grafico.PuntoDiseno = P(30, 40, 5);
  grafico.PuntoMedido = P(31, 41, 5);
  grafico.IniciarVista(vista.get(), 7);
  EXPECT_FALSE(PuntoReplanteoDefinido(g_PuntoObjetivoReplanteo));
  grafico.IniciarVista(vista.get(), MODO_REPLANTEO_PLANO);
  EXPECT_EQ(vista->ObtenerCapas().BuscarCapa(ObtenerMensaje(1, 9, 105)) >= 0, true);
  Cerca(vista->Marca().ObtenerPosicion(), 31, 41);
  Cerca(g_PuntoObjetivoReplanteo, 30, 40);
  Cerca(g_PuntoMedidoReplanteo, 31, 41);
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
}

TEST(GraficoReplanteoPk, ChainageSteppingFollowsTheNearestEntry) {
  CGraficoReplanteo g;
  EXPECT_DOUBLE_EQ(g.SiguientePk(12.5, 12.5, 1), 12.5);  // an empty list: unchanged
  for (double pk : {0.0, 20.0, 40.0}) g.ListaPk.AnadirSiNoExiste(pk);
  struct Caso {
    int elementos, vertices;
    double intervalo, pk, anterior;
    int sentido;
    double esperado;
  } casos[] = {
      {1, 0, 0, 19, 19, 1, 40},   // the step is taken from the nearest entry
      {1, 0, 0, 19, 19, 0, 0},    // and backwards
      {1, 0, 0, 40, 40, 1, 40},   // forward from the last stays there
      {1, 0, 0, 0, 0, -1, 0},     // backward from the first stays there
      {1, 0, 0, 25, 20, 1, 25},   // edited by more than 0.001: the edited chainage
      {0, 0, 10, 20, 20, 1, 40},  // an interval alone steps
      {0, 1, 0, 20, 20, 1, 40},   // the vertical-alignment vertices alone step too
      {0, 1, 0, 20, 20, -1, 0},
  };
  for (const Caso& c : casos) {
    g.IncluirPkElementosEje = c.elementos;
    g.IncluirPkVerticesRasante = c.vertices;
    g.IntervaloPk = c.intervalo;
    EXPECT_DOUBLE_EQ(g.SiguientePk(c.pk, c.anterior, c.sentido), c.esperado)
        << c.pk << " " << c.sentido;
  }
}

}  // namespace
