// "Dibujo de Eje" on the alignment of tests/fixtures/legacy_screens/dibujos_plano.py (a
// straight and an arc): the 51 samples and the end point against the reference, the end
// chainages written at the ends, a tapped point's chainage, offset, azimuth (in each
// display unit) and radius, a tap off the alignment, an alignment whose ends share one
// chainage, and files that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Unidades.h"
#include "legacy/screens/DlgDibujoEje.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "planview/plano/ElementoDibujo.h"
#include "resources/dialogos/DibujosAnteriores.h"
#include "tests/legacy/screens/PlanoAnteriorPrueba.h"

namespace {

using namespace pruebas_antiguas;
using namespace plano_anterior;

// Opens the alignment screen on .eje files and checks its samples, its drawn elements and the
// readouts of a tapped point. The route is set before DoModal, and a scripted user then zooms,
// taps, reads the fields and closes the screen. Expected samples and tap values come from the
// reference lines, but a tap can only hit a whole pixel, so tolerances are derived from the
// current scale. The angular unit is a global shared with other tests, which the fixture saves and
// restores.
constexpr double kRadio = 200.0;
// Gons in a radian, about 63.662. With kRadio it turns a distance along the arc into a change of
// azimuth: 0.1 m on a radius of 200 m is 0.0005 radians, about 0.032 gons.
constexpr double kGonPorRadian = 200.0 / M_PI;

class DibujoEjeTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile("\\obra\\obra.eje", FicheroEje());
    unidad_ = g_UnidadAngular;
  }
  // The unit is put back here, so a test that changes it and stops at a failed ASSERT does not
  // pass its unit on to the next one.
  void TearDown() override {
    g_UnidadAngular = unidad_;
    PantallaTest::TearDown();
  }

 private:
  int unidad_ = 0;
};

TEST_F(DibujoEjeTest, TheAlignmentIsDrawnThroughFiftyOneStepsAndItsEnd) {
  CDlgDibujoEje pantalla;
  pantalla.FijarRuta("\\obra\\obra.eje");
  ScriptedUser user;
  std::vector<std::string> textos;
  int lineas = 0, anchoLineas = 0;
  COLORREF color = 0;
  std::string titulo, etiquetaDesp;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_EJE);
    u.Settle();
    titulo = u.Text(u.ActiveWindow());
    etiquetaDesp = u.Text(IDC_ETIQUETA_DESP_EJE);
    // The elements are read on the interface side while the screen is open, and only copies of
    // their values leave the lambda. The value of tipo has to be checked before the cast to
    // CTextoDibujo.
    u.OnUi([&] {
      const CVistaPlano& plano = pantalla.Plano();
      for (int i = 0; i < plano.elementos.ObtenerNumElementos(); ++i) {
        CElementoDibujo* e = *plano.elementos.ConsultarElementoExistente(i);
        if (e->tipo == ELEMENTO_TEXTO) textos.push_back(static_cast<CTextoDibujo*>(e)->texto);
        if (e->tipo == ELEMENTO_LINEA) {
          ++lineas;
          anchoLineas = e->grosor;
          color = static_cast<COLORREF>(e->color);
        }
      }
    });
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, ObtenerMensaje(0, 1, 92));
  EXPECT_EQ(etiquetaDesp, ObtenerMensaje(0, 1, 96));
  // The last step lands on the end, which is added once more: 52 samples.
  const auto muestras = Referencias("muestra");
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(pantalla.NumMuestras(), static_cast<int>(muestras.size()));
  for (int k = 0; k < pantalla.NumMuestras(); ++k) {
    SCOPED_TRACE(k);
    // The end record's point is the file's, to the millimetre.
    EXPECT_NEAR(pantalla.MuestraX(k), muestras[k].v[2], 1e-3);
    EXPECT_NEAR(pantalla.MuestraY(k), muestras[k].v[3], 1e-3);
  }
  // Each line joins two neighbouring samples, so 52 samples give 51 lines. The last one has
  // practically no length, because its two samples are both the end point.
  EXPECT_EQ(lineas, pantalla.NumMuestras() - 1);
  EXPECT_EQ(anchoLineas, 2);
  EXPECT_EQ(color, RGB(0, 0, 255));
  EXPECT_EQ(textos, (std::vector<std::string>{"0.000", "200.000"}));
}

TEST_F(DibujoEjeTest, ATapShowsChainageOffsetAzimuthInTheDisplayUnitAndRadius) {
  // The azimuth is constant along the straight, so its text can be exact whichever pixel is hit:
  // 100 gons, 90 degrees and 1.5708 radians are the same direction. On the arc it changes with the
  // point, hence the null and the comparison with a tolerance.
  struct Caso {
    const char* toque;
    int unidad;
    const char* azimut;  // exact, or null: compared with the reference in gons
  } casos[] = {
      {"recta", UNIDAD_GONS, "100.0000"},
      {"recta", UNIDAD_SEXAGESIMAL, "90.0000"},
      {"recta", UNIDAD_RADIANES, "1.5708"},
      {"arco", UNIDAD_GONS, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.toque) + " " + std::to_string(c.unidad));
    LineaReferencia ref;
    for (const LineaReferencia& r : Referencias("toque", true))
      if (r.nombre == c.toque) ref = r;
    // A name not found among the references leaves ref empty, and the test stops here before
    // reading it. The six values are used as X, Y, chainage, offset, azimuth in gons and radius.
    ASSERT_EQ(ref.v.size(), 6u);
    g_UnidadAngular = c.unidad;
    CDlgDibujoEje pantalla;
    pantalla.FijarRuta("\\obra\\obra.eje");
    ScriptedUser user;
    std::string pk, desp, azimut, radio, x, y;
    RegPunto3D tocado{};
    double escala = 0;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_DIBUJO_EJE);
      u.Settle();
      // A window of 4 m round the point, dragged, so that a pixel is a few centimetres.
      Pulsar(u, IDC_VENTANA_PLANO);
      const POINT a = Pixel(u, pantalla, IDC_AREA_EJE, ref.v[0] - 2, ref.v[1] + 2);
      const POINT b = Pixel(u, pantalla, IDC_AREA_EJE, ref.v[0] + 2, ref.v[1] - 2);
      u.PenDown(a.x, a.y);
      u.PenMove((a.x + b.x) / 2, (a.y + b.y) / 2);
      u.PenMove(b.x, b.y);
      u.PenUp(b.x, b.y);
      u.Settle();
      escala = Escala(u, pantalla);
      Pulsar(u, IDC_INFO_PLANO);
      // The pixel is worked out again because the zoom has changed the scale; one computed before
      // the drag would now point elsewhere.
      const POINT q = Pixel(u, pantalla, IDC_AREA_EJE, ref.v[0], ref.v[1]);
      // The position of the pixel's own point, which may differ slightly from the reference. X and
      // Y are compared with it as exact text, and the other readouts with the reference within the
      // tolerance.
      tocado = MundoDe(u, pantalla, q);
      u.TapAt(q.x, q.y);
      u.Settle();
      pk = u.Text(IDC_PK_EJE);
      desp = u.Text(IDC_DESP_EJE);
      azimut = u.Text(IDC_AZIMUT_EJE);
      radio = u.Text(IDC_RADIO_EJE);
      x = u.Text(IDC_X_EJE);
      y = u.Text(IDC_Y_EJE);
      Pulsar(u, IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    // Shows that the drag really zoomed in, and rules out a division by the initial 0. Above 20
    // pixels per metre, the tolerance of two pixels stays under 0.1 m.
    ASSERT_GT(escala, 20.0);
    const double tol = 2.0 / escala;  // two pixels, metres
    char texto[32];
    std::snprintf(texto, sizeof texto, "%0.3lf", tocado.X);
    EXPECT_EQ(x, texto);
    std::snprintf(texto, sizeof texto, "%0.3lf", tocado.Y);
    EXPECT_EQ(y, texto);
    EXPECT_NEAR(std::stod(pk), ref.v[2], tol);
    EXPECT_NEAR(std::stod(desp), ref.v[3], tol);
    EXPECT_NEAR(std::stod(radio), ref.v[5], tol);
    if (c.azimut) {
      EXPECT_EQ(azimut, c.azimut);
    } else {
      // The distance tolerance becomes an angle by dividing by the radius, and then gons. The
      // added 1e-4 leaves room for the rounding of a text with four decimals.
      EXPECT_NEAR(std::stod(azimut), ref.v[4], tol / kRadio * kGonPorRadian + 1e-4);
    }
  }
}

TEST_F(DibujoEjeTest, ATapOffTheAlignmentClearsItsReadoutsButShowsXAndY) {
  CDlgDibujoEje pantalla;
  pantalla.FijarRuta("\\obra\\obra.eje");
  ScriptedUser user;
  std::string pkSobre, pk, desp, azimut, radio, x;
  RegPunto3D tocado{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_EJE);
    u.Settle();
    Pulsar(u, IDC_INFO_PLANO);
    // A first tap on the alignment fills the readouts, so that finding them empty later means they
    // were cleared and not that they were never written.
    Tocar(u, pantalla, IDC_AREA_EJE, 1050, 2000);
    pkSobre = u.Text(IDC_PK_EJE);
    // West of the start: no foot on the alignment.
    const POINT q = Pixel(u, pantalla, IDC_AREA_EJE, 990, 2000);
    tocado = MundoDe(u, pantalla, q);
    // The information command is not pressed again: it stays active after the first tap.
    u.TapAt(q.x, q.y);
    u.Settle();
    pk = u.Text(IDC_PK_EJE);
    desp = u.Text(IDC_DESP_EJE);
    azimut = u.Text(IDC_AZIMUT_EJE);
    radio = u.Text(IDC_RADIO_EJE);
    x = u.Text(IDC_X_EJE);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(pkSobre.empty());
  EXPECT_EQ(pk, "");
  EXPECT_EQ(desp, "");
  EXPECT_EQ(azimut, "");
  EXPECT_EQ(radio, "");
  char texto[32];
  std::snprintf(texto, sizeof texto, "%0.3lf", tocado.X);
  EXPECT_EQ(x, texto);
}

TEST_F(DibujoEjeTest, EqualEndChainagesGiveOnePointAndTheScreenStillOpens) {
  // Both records at chainage 50: a step of 0 would never reach the end.
  WriteDeviceFile("\\obra\\punto.eje",
                  "50.000\t1000.000\t2000.000\t100.0000\t0.000\t0.000\n"
                  "50.000\t1000.000\t2000.000\t100.0000\t0.000\t0.000\n");
  CDlgDibujoEje pantalla;
  pantalla.FijarRuta("\\obra\\punto.eje");
  ScriptedUser user;
  int elementos = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_EJE);
    u.Settle();
    elementos = EnUi(u, [&] { return pantalla.Plano().elementos.ObtenerNumElementos(); });
    // Fitting the extension must also cope with a plan that has no elements.
    Pulsar(u, IDC_EXTENSION_PLANO);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // One sample, not two: the end is not added again here. The plan stays without elements, so the
  // end chainages are not written either.
  ASSERT_EQ(pantalla.NumMuestras(), 1);
  EXPECT_DOUBLE_EQ(pantalla.MuestraX(0), 1000.0);
  EXPECT_EQ(elementos, 0);  // one point draws no line
}

TEST_F(DibujoEjeTest, AFileThatCannotBeReadEndsTheScreenAtOnce) {
  // The first record is valid and the second has a word where X belongs. No samples are expected,
  // so the good record is not kept on its own.
  WriteDeviceFile("\\obra\\mala.eje", "0.000\t1000.000\t2000.000\t100.0000\t0.000\t0.000\n"
                                      "100.000\tnorte\t2000.000\t100.0000\t0.000\t0.000\n");
  for (const char* ruta : {"\\obra\\no_existe.eje", "\\obra\\mala.eje"}) {
    SCOPED_TRACE(ruta);
    CDlgDibujoEje pantalla;
    pantalla.FijarRuta(ruta);
    // No scripted user is started, because DoModal has to return by itself; a screen that stayed
    // open would have nobody to close it.
    EXPECT_EQ(pantalla.DoModal(), RESULTADO_ABANDONADO);
    EXPECT_EQ(pantalla.NumMuestras(), 0);
  }
}

}  // namespace
