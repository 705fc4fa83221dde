// The map view's drawing pipeline: the plain background until the first full redraw, the
// fit to the data with its limits on the scale denominator, the zooms refused at a limit,
// the history of ten views, the progress bar's steps and the 3000 ms rule on an injected
// clock, repaints that draw only the entities added since, and the physical height of an
// area without height.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/planview/mapa/VistaMapaPrueba.h"

namespace pruebavistamapa {
namespace {

// A clock that gives the times it is told, then its last one.
struct RelojPrueba {
  std::vector<DWORD> tiempos;
  std::size_t siguiente = 0;
  DWORD operator()() {
    const DWORD t = tiempos.empty() ? 0 : tiempos[std::min(siguiente, tiempos.size() - 1)];
    ++siguiente;
    return t;
  }
};

// The lines of the progress bar's copies to the window: 16 pixels high, 18 above the
// bottom of a 300-pixel view.
int CopiasProgreso(const std::vector<std::string>& bitblts) {
  int n = 0;
  for (const std::string& linea : bitblts) n += linea.rfind("BitBlt (0,282,240,16)", 0) == 0;
  return n;
}

TEST_F(VistaMapaTest, OnlyThePlainBackgroundShowsUntilTheFirstFullRedraw) {
  CVistaMapa& v = Crear(kAncho, kAlto, true);
  Preparar();
  EntidadContada* e = Anadir("A", 10, 10);
  grabador->Clear();
  v.Refrescar();
  SendMessage(ventana, WM_PAINT, 0, 0);
  EXPECT_EQ(e->dibujos, 0);
  // The background surface copied whole, once by each repaint.
  EXPECT_TRUE(testsupport::LinesMatch(Llamadas("BitBlt"),
                                      {"BitBlt (0,0,240,300) from=mem* (0,0) rop=SRCCOPY",
                                       "BitBlt (0,0,240,300) from=mem* (0,0) rop=SRCCOPY"}));
  EXPECT_EQ(grabador->Pixel(120, 150), RGB(255, 255, 255));
  // A tap before the first redraw starts no pan.
  Abajo(100, 100);
  EXPECT_FALSE(v.HayCaptura());
  Arriba(100, 100);
  v.Regenerar();
  EXPECT_FALSE(v.EsPrimerDibujo());
  EXPECT_EQ(e->dibujos, 1);
}

TEST_F(VistaMapaTest, ASinglePointIsShownAtTheCentreAtTheLowerLimit) {
  CVistaMapa& v = Crear();
  Preparar();  // 240 x 300: taller than wide
  Anadir("A", 431234.567, 4581234.567);
  v.Regenerar();
  RegPunto3D pixel;
  v.MundoAPantalla(pixel, P(431234.567, 4581234.567));
  EXPECT_NEAR(pixel.X, 120.0, 1e-6);
  EXPECT_NEAR(pixel.Y, 150.0, 1e-6);
  // A window of 0.07 mm on grid coordinates of millions of metres: the doubles' own
  // resolution (about 1e-9 m) limits the agreement.
  EXPECT_NEAR(v.ObtenerDenominadorEscala() / (0.001 * 300 / 240), 1.0, 2e-5);
  RegExtension w;
  v.ObtenerVentana(w);
  EXPECT_NEAR(w.Ancho() / (0.001 * v.ObtenerAltoFisico()), 1.0, 2e-5);
  EXPECT_EQ(v.NumeroVistasHistorial(), 1);
}

TEST_F(VistaMapaTest, DataTooLargeForTheUpperLimitIsShownAtIt) {
  CVistaMapa& v = Crear();
  Preparar();
  Anadir("A", -5e10, 0);
  Anadir("A", 5e10, 1);
  v.ZoomExtension();
  EXPECT_NEAR(v.ObtenerDenominadorEscala() / (100000000.0 * 300 / 240), 1.0, 1e-9);
  RegPunto3D centro;
  v.ObtenerCentroVentana(centro);
  EXPECT_NEAR(centro.X, 0.0, 1e-3);
  EXPECT_NEAR(centro.Y, 0.5, 1e-3);
}

// A view whose window is n x the physical height high (N = n), 2 entities in it.
void VentanaConDenominador(VistaMapaTest* prueba, CVistaMapa& v, double n) {
  (void)prueba;
  const double alto = n * v.ObtenerAltoFisico();
  v.FijarEscala(300.0 / alto);
  v.FijarVentana(RegExtension(0, 0, 240.0 / v.ObtenerEscala(), alto));
  v.Regenerar();
}

TEST_F(VistaMapaTest, AZoomPastTheLimitIsUndoneThroughTheHistory) {
  CVistaMapa& v = Crear();
  Preparar();
  Anadir("A", 0, 0);
  for (bool lleno : {false, true}) {
    SCOPED_TRACE(lleno);
    VentanaConDenominador(this, v, 0.0012);
    if (lleno) {
      for (int i = 0; i < 12; ++i) v.GuardarVistaEnHistorial();
    }
    const int antes = v.NumeroVistasHistorial();
    const double escala = v.ObtenerEscala();
    RegExtension w0, w1;
    v.ObtenerVentana(w0);
    v.FijarModo(MODO_SEGMENTO);
    v.AmpliarZoom();  // 0.0008 < 0.001
    v.ObtenerVentana(w1);
    EXPECT_EQ(v.ObtenerEscala(), escala);
    EXPECT_TRUE(w1 == w0);
    EXPECT_NEAR(v.ObtenerDenominadorEscala(), 0.0012, 1e-12);
    EXPECT_EQ(v.NumeroVistasHistorial(), lleno ? antes - 1 : antes);
    EXPECT_EQ(v.ObtenerModo(), MODO_DESPLAZAMIENTO);
  }
  // The other way at the upper limit.
  VentanaConDenominador(this, v, 90000000.0);
  const double escala = v.ObtenerEscala();
  v.ReducirZoom();
  EXPECT_EQ(v.ObtenerEscala(), escala);
}

TEST_F(VistaMapaTest, ZoomsOnAViewWithoutEntitiesOnlyRestoreTheMode) {
  CVistaMapa& v = Crear();
  Preparar();
  v.Regenerar();
  for (auto zoom : {&CVistaMapa::AmpliarZoom, &CVistaMapa::ReducirZoom, &CVistaMapa::ZoomAnterior,
                    &CVistaMapa::ActivarZoomVentana}) {
    v.FijarModo(MODO_SEGMENTO);
    (v.*zoom)();
    EXPECT_EQ(v.ObtenerModo(), MODO_DESPLAZAMIENTO);
    EXPECT_EQ(v.ObtenerEscala(), ESCALA_SIN_FIJAR);
  }
  v.FijarModo(MODO_SEGMENTO);
  v.ZoomVentana(P(0, 0), P(10, 10));
  EXPECT_EQ(v.ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_EQ(v.ObtenerEscala(), ESCALA_SIN_FIJAR);
}

TEST_F(VistaMapaTest, TheHistoryBringsBackTheLastTenViews) {
  CVistaMapa& v = Crear();
  Preparar();
  Anadir("A", 0, 0);
  Anadir("A", 100, 100);
  v.Regenerar();
  v.ZoomAnterior();  // the fitted view itself comes back
  std::vector<double> escalas;
  for (int i = 0; i < 11; ++i) {
    escalas.push_back(v.ObtenerEscala());
    v.ReducirZoom();
  }
  for (int i = 10; i >= 1; --i) {
    v.ZoomAnterior();
    EXPECT_DOUBLE_EQ(v.ObtenerEscala(), escalas[static_cast<std::size_t>(i)]) << i;
  }
  const double ultima = v.ObtenerEscala();
  v.ZoomAnterior();  // the oldest view went when the eleventh arrived
  EXPECT_DOUBLE_EQ(v.ObtenerEscala(), ultima);
  EXPECT_EQ(v.NumeroVistasHistorial(), 0);
}

TEST_F(VistaMapaTest, TheProgressBarEmptiesInTenPercentSteps) {
  CVistaMapa& v = Crear(kAncho, kAlto, true);
  Preparar();
  for (int i = 0; i < 35; ++i) Anadir("A", i, i);
  grabador->Clear();
  v.Regenerar();  // the first full draw: total 35
  EXPECT_EQ(CopiasProgreso(Llamadas("BitBlt")), 10);
  // The emptied part at counts 4, 7, 11, 14, 18, 21, 25, 28, 32, 35.
  std::vector<std::string> vaciados;
  for (const std::string& linea : Llamadas("mem")) {
    const auto p = linea.find("FillSolidRect (2,2,");
    if (p != std::string::npos && linea.find(",14) #FFFFFF") != std::string::npos) {
      vaciados.push_back(linea.substr(p + 19, linea.find(',', p + 19) - p - 19));
    }
  }
  EXPECT_EQ(vaciados, (std::vector<std::string>{"25", "46", "73", "94", "121", "142", "169", "190",
                                                "217", "238"}));
  // No bar when the view does not show progress.
  v.DesactivarProgreso();
  grabador->Clear();
  v.FijarReloj([] { return DWORD{0}; });
  v.Regenerar();
  EXPECT_EQ(CopiasProgreso(Llamadas("BitBlt")), 0);
}

TEST_F(VistaMapaTest, TheBarShowsOnlyForDrawsExpectedToTakeLongerThanThreeSeconds) {
  CVistaMapa& v = Crear(kAncho, kAlto, true);
  Preparar();
  std::vector<EntidadContada*> primeras;
  for (int i = 0; i < 1000; ++i) primeras.push_back(Anadir("A", i % 37, i % 41));
  RelojPrueba reloj{{1000, 6000, 20000, 25000}};
  v.FijarReloj(std::ref(reloj));
  v.Regenerar();  // first full draw, 5000 ms
  EXPECT_EQ(v.ObtenerTiempoDibujo(), 5000);
  grabador->Clear();
  v.Regenerar();  // again 1000 entities: expected 5000 ms, shown
  EXPECT_EQ(CopiasProgreso(Llamadas("BitBlt")), 10);
  EXPECT_EQ(primeras[0]->dibujos, 2);
  // 100 more: expected 100 x 5000 / 1100 = 454 ms, no bar, and only they are drawn.
  std::vector<EntidadContada*> nuevas;
  for (int i = 0; i < 100; ++i) nuevas.push_back(Anadir("B", i, 0));
  grabador->Clear();
  v.Refrescar();
  EXPECT_EQ(CopiasProgreso(Llamadas("BitBlt")), 0);
  EXPECT_EQ(primeras[0]->dibujos, 2);
  EXPECT_EQ(primeras[999]->dibujos, 2);
  EXPECT_EQ(nuevas[0]->dibujos, 1);
  EXPECT_EQ(nuevas[99]->dibujos, 1);
  // A hidden layer's entities wait.
  v.FijarVisibleCapa("B", false);
  v.Regenerar();
  EXPECT_EQ(nuevas[0]->dibujos, 1);
  EXPECT_EQ(primeras[0]->dibujos, 3);
}

TEST_F(VistaMapaTest, LabelsShowOnlyBelowTheLimit) {
  CVistaMapa& v = Crear();
  Preparar();
  Anadir("A", 0, 0);
  VentanaConDenominador(this, v, 1500.0);
  v.FijarLimiteEtiquetas(v.ObtenerDenominadorEscala());
  EXPECT_FALSE(v.MostrarEtiquetas());
  v.FijarLimiteEtiquetas(v.ObtenerDenominadorEscala() * 1.000001);
  EXPECT_TRUE(v.MostrarEtiquetas());
}

TEST_F(VistaMapaTest, AnAreaWithoutHeightCountsItsPhysicalHeightAsOneMetre) {
  // A 20-pixel view whose strip takes it all: the drawing area has no height.
  CVistaMapa& v = Crear(kAncho, 20);
  Preparar(true);
  int ancho = 0, alto = 0;
  v.ObtenerTamanoDibujo(ancho, alto);
  ASSERT_EQ(alto, 0);
  EXPECT_EQ(v.ObtenerAltoFisico(), 0.0);
  Anadir("A", 0, 0);
  Anadir("A", 50, 80);
  v.Regenerar();
  EXPECT_DOUBLE_EQ(v.ObtenerDenominadorEscala(), 80.0);
  RegExtension w;
  v.ObtenerVentana(w);
  EXPECT_TRUE(w == RegExtension(0, 0, 50, 80));
  v.ZoomExtension();
  v.ObtenerVentana(w);
  EXPECT_TRUE(w == RegExtension(0, 0, 50, 80));
  EXPECT_TRUE(std::isfinite(v.ObtenerEscala()));
}

}  // namespace
}  // namespace pruebavistamapa

namespace pruebavistamapa {
namespace {

TEST_F(VistaMapaTest, WhileAWorkerFillsAPaintShowsTheLastImageAndTheStylusIsIgnored) {
  CVistaMapa& v = Crear(kAncho, kAlto, true);
  v.CrearBotonesBarra();
  Preparar();
  EntidadContada* primera = Anadir("A", 10, 10);
  Anadir("A", 200, 200);
  v.Regenerar();
  RegExtension antes;
  v.ObtenerVentana(antes);
  v.IniciarLlenado();
  EntidadContada* nueva = Anadir("A", 50, 50);
  grabador->Clear();
  SendMessage(ventana, WM_PAINT, 0, 0);
  // The last image: the overlay below the bar and the bar, no layer read, nothing drawn.
  EXPECT_TRUE(testsupport::LinesMatch(Llamadas("BitBlt"),
                                      {"BitBlt (0,24,240,276) from=mem* (0,0) rop=SRCCOPY",
                                       "BitBlt (0,0,240,24) from=mem* (0,0) rop=SRCCOPY"}));
  EXPECT_EQ(nueva->dibujos, 0);
  // A drag on the map and a tap on the zoom-in button do nothing.
  Arrastrar(100, 100, 150, 150);
  Tocar(2 * 24 + 12, 12);
  RegExtension durante;
  v.ObtenerVentana(durante);
  EXPECT_TRUE(durante == antes);
  EXPECT_FALSE(v.HayCaptura());
  EXPECT_EQ(v.NumeroVistasHistorial(), 1);
  v.TerminarLlenado();
  SendMessage(ventana, WM_PAINT, 0, 0);
  EXPECT_EQ(nueva->dibujos, 1);
  EXPECT_EQ(primera->dibujos, 1);
}

}  // namespace
}  // namespace pruebavistamapa
