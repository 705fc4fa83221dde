// The frame of the older plan views, driven with the stylus on each of the four views: a
// second tap repeats a zoom, a press and release without drag does nothing in the views
// with a rubber band (the next drag still starts at the first press), a button between
// two taps forgets the first, a tap outside the drawing area is a drawing point less the
// area's offset, and each view's fit flag; then the rubber band and the scale bar as the
// bases view draws them on a recorded device context.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "legacy/screens/DlgDibujoBases.h"
#include "legacy/screens/DlgDibujoEje.h"
#include "legacy/screens/DlgDibujoLineas.h"
#include "legacy/screens/DlgDibujoSuperficie.h"
#include "legacy/screens/PixelesAreaPerfil.h"
#include "planview/plano/EscalaPlano.h"
#include "platform/ui/drawing_log.h"
#include "project/Proyecto.h"
#include "resources/dialogos/DibujosAnteriores.h"
#include "roadmodel/Superficie.h"
#include "tests/legacy/screens/PlanoAnteriorPrueba.h"
#include "tests/support/ui/DrawingLog.h"

namespace {

using namespace pruebas_antiguas;
using namespace plano_anterior;

// Two lines the record counter skips (a comment and a short line) between the bases.
const char* const kBases =
    "B1 100.000 100.000 10.000 1.0000000 clavo\n"
    "* bases de la obra\n"
    "B2 160.000 100.000 11.000 1.0000000 hito\n"
    "ab\n"
    "B3 160.000 150.000 12.000 1.0000000 clavo en acera\n"
    "B4 100.000 150.000 13.000 1.0000000 estaca\n";

// Three sections of a road: edges left and right, the axis between them.
const char* const kModelo =
    "0.000 -5.000 1000.000 2005.000 10.000 BORDE\n"
    "0.000 0.000 1000.000 2000.000 10.200 EJE\n"
    "0.000 5.000 1000.000 1995.000 10.000 BORDE\n"
    "20.000 -5.000 1020.000 2005.000 10.500 BORDE\n"
    "20.000 0.000 1020.000 2000.000 10.700 EJE\n"
    "20.000 5.000 1020.000 1995.000 10.500 BORDE\n"
    "40.000 -5.000 1040.000 2005.000 11.000 BORDE\n"
    "40.000 0.000 1040.000 2000.000 11.200 EJE\n"
    "40.000 5.000 1040.000 1995.000 11.000 BORDE\n";

class MarcoPlanoTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    ReiniciarMemoriaEscalas();
    WriteDeviceFile("\\obra\\obra.bse", kBases);
    WriteDeviceFile("\\obra\\obra.eje", FicheroEje());
    WriteDeviceFile("\\obra\\obra.car", kModelo);
    WriteDeviceFile("\\obra\\superficie.txt", TextoSuperficie());
    CSuperficie superficie;
    ASSERT_EQ(superficie.ImportarTexto("\\obra\\superficie.txt"), 1);
    ASSERT_GT(superficie.Grabar("\\obra\\obra.sup"), 0);
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}});
  }
};

// One view of the frame and what tells it from the others.
struct Vista {
  const char* nombre;
  int plantilla;
  int area;
  bool gomaElastica;
  std::function<std::unique_ptr<CDlgMarcoPlano>()> crear;
  double x, y;  // a world point well inside the drawing
  double lado;  // a small length of the drawing, metres
};

std::vector<Vista> Vistas() {
  return {
      {"bases", IDD_DIBUJO_BASES, IDC_AREA_PLANO, true,
       [] { return std::make_unique<CDlgDibujoBases>(); }, 130, 125, 4},
      {"alignment", IDD_DIBUJO_EJE, IDC_AREA_EJE, true,
       [] {
         auto p = std::make_unique<CDlgDibujoEje>();
         p->FijarRuta("\\obra\\obra.eje");
         return p;
       },
       1100, 1990, 10},
      {"lines", IDD_DIBUJO_LINEAS, IDC_AREA_LINEAS, false,
       [] {
         auto p = std::make_unique<CDlgDibujoLineas>();
         p->FijarRuta("\\obra\\obra.car");
         return p;
       },
       1020, 2000, 3},
      {"surface", IDD_DIBUJO_SUPERFICIE, IDC_AREA_PLANO, false,
       [] { return std::make_unique<CDlgDibujoSuperficie>("\\obra\\obra.sup"); }, 15, 15, 3},
  };
}

TEST_F(MarcoPlanoTest, EveryViewFollowsTheTapRulesOfTheFrame) {
  for (const Vista& v : Vistas()) {
    SCOPED_TRACE(v.nombre);
    std::unique_ptr<CDlgMarcoPlano> pantalla = v.crear();
    CDlgMarcoPlano& p = *pantalla;
    ScriptedUser user;
    double ajustada = 0, ampliada = 0, unToque = 0, dosToques = 0, trasPulsarSuelta = 0,
           ventana = 0, encuadrada = 0;
    bool primeroTrasUnToque = false, primeroTrasDos = true, primeroTrasPulsarSuelta = false,
         primeroTrasBoton = true, ajustarTrasExtension = false;
    RegPunto3D a{}, c{}, centroVentana{}, fuera{}, esquinaFuera{}, izquierdaArea{};
    POINT desplazamiento{};
    RECT area{};
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(v.plantilla);
      u.Settle();
      ajustada = Escala(u, p);
      // Zoom in: at once, and again at every second tap.
      Pulsar(u, IDC_AMPLIAR_PLANO);
      ampliada = Escala(u, p);
      Tocar(u, p, v.area, v.x, v.y);
      unToque = Escala(u, p);
      primeroTrasUnToque = EnUi(u, [&] { return p.PrimerPunto(); });
      Tocar(u, p, v.area, v.x, v.y);
      dosToques = Escala(u, p);
      primeroTrasDos = EnUi(u, [&] { return p.PrimerPunto(); });
      // A button between the two taps of a pan forgets the first.
      Pulsar(u, IDC_DESPLAZAR_PLANO);
      Tocar(u, p, v.area, v.x, v.y);
      Pulsar(u, IDC_VENTANA_PLANO);
      primeroTrasBoton = EnUi(u, [&] { return p.PrimerPunto(); });
      // Window: a press and release where it starts, then the second corner.
      const POINT pa = Pixel(u, p, v.area, v.x - v.lado, v.y + v.lado / 2);
      const POINT pc = Pixel(u, p, v.area, v.x + v.lado, v.y - v.lado / 2);
      a = MundoDe(u, p, pa);
      c = MundoDe(u, p, pc);
      u.TapAt(pa.x, pa.y);
      u.Settle();
      trasPulsarSuelta = Escala(u, p);
      primeroTrasPulsarSuelta = EnUi(u, [&] { return p.PrimerPunto(); });
      if (v.gomaElastica) {
        // The drag starts elsewhere, but the band starts at the first press.
        u.PenDown(pc.x, pa.y);
        u.PenMove((pa.x + pc.x) / 2, (pa.y + pc.y) / 2);
        u.PenMove(pc.x, pc.y);
        u.PenUp(pc.x, pc.y);
      } else {
        u.TapAt(pc.x, pc.y);
      }
      u.Settle();
      ventana = Escala(u, p);
      centroVentana = Centro(u, p);
      // A tap beside the drawing area, in the dialog's margin, is a drawing point too.
      Pulsar(u, IDC_AMPLIAR_PLANO);
      u.OnUi([&] {
        desplazamiento = p.Desplazamiento();
        GetWindowRect(GetDlgItem(p.m_hWnd, v.area), &area);
      });
      const POINT margen{area.left - 3, area.top + 20};
      fuera = MundoDe(u, p, margen);
      u.OnUi([&] { p.Plano().PantallaAMundo(0, 20, &izquierdaArea); });
      u.TapAt(margen.x, margen.y);
      u.Settle();
      esquinaFuera = EnUi(u, [&] { return p.Esquina1(); });
      // Extents: fitted again.
      Pulsar(u, IDC_EXTENSION_PLANO);
      encuadrada = Escala(u, p);
      ajustarTrasExtension = EnUi(u, [&] { return p.Ajustar(); });
      Pulsar(u, IDOK);
    });
    EXPECT_EQ(p.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_DOUBLE_EQ(ampliada, 2 * ajustada);
    EXPECT_DOUBLE_EQ(unToque, ampliada);  // a first tap only keeps its point
    EXPECT_TRUE(primeroTrasUnToque);
    EXPECT_DOUBLE_EQ(dosToques, 4 * ajustada);
    EXPECT_FALSE(primeroTrasDos);
    EXPECT_FALSE(primeroTrasBoton);
    EXPECT_DOUBLE_EQ(trasPulsarSuelta, dosToques);
    EXPECT_TRUE(primeroTrasPulsarSuelta);
    // The window between the first press and the last point.
    EXPECT_GT(ventana, dosToques);
    EXPECT_NEAR(centroVentana.X, (a.X + c.X) / 2, 2.0 / ventana);
    EXPECT_NEAR(centroVentana.Y, (a.Y + c.Y) / 2, 2.0 / ventana);
    // The offset is the area's place in the dialog: a few pixels from its corner.
    EXPECT_GT(desplazamiento.x, 0);
    EXPECT_GT(desplazamiento.y, 0);
    EXPECT_DOUBLE_EQ(esquinaFuera.X, fuera.X);
    EXPECT_DOUBLE_EQ(esquinaFuera.Y, fuera.Y);
    EXPECT_LT(esquinaFuera.X, izquierdaArea.X);
    EXPECT_DOUBLE_EQ(encuadrada, ajustada);
    EXPECT_TRUE(ajustarTrasExtension);
  }
}

int Contar(const std::vector<std::string>& lineas, const std::string& patron) {
  int n = 0;
  for (const std::string& l : lineas) n += testsupport::LineMatches(l, patron) ? 1 : 0;
  return n;
}

// The length in pixels of the last scale bar's box: its top edge "LineTo (x0,y)-(x1,y)".
double LargoBarra(const std::vector<std::string>& lineas) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (lineas.size() < 4) return -1;
  std::sscanf((lineas.end() - 4)->c_str(), "LineTo (%d,%d)-(%d,%d)", &x0, &y0, &x1, &y1);
  return x1 - x0;
}

TEST_F(MarcoPlanoTest, TheBandAndTheScaleBarAreDrawnOnTheDrawingArea) {
  BasesGrabadas pantalla;
  ScriptedUser user;
  std::unique_ptr<platform::ui::DrawingRecorder> grabador;
  std::vector<std::string> alEncuadrar, primeraBanda, segundaBanda, alSoltar;
  double escala = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_BASES);
    u.Settle();
    u.OnUi([&] {
      grabador = std::make_unique<platform::ui::DrawingRecorder>(
          GetDlgItem(pantalla.m_hWnd, IDC_AREA_PLANO));
      pantalla.EnlazarPlano();
    });
    Pulsar(u, IDC_EXTENSION_PLANO);
    alEncuadrar = grabador->Calls();
    escala = Escala(u, pantalla);
    Pulsar(u, IDC_VENTANA_PLANO);
    const POINT a = Pixel(u, pantalla, IDC_AREA_PLANO, 95, 155);  // round B4
    grabador->Clear();
    u.PenDown(a.x, a.y);
    u.PenMove(a.x + 20, a.y + 10);
    primeraBanda = grabador->Calls();
    grabador->Clear();
    u.PenMove(a.x + 40, a.y + 30);
    segundaBanda = grabador->Calls();
    grabador->Clear();
    u.PenUp(a.x + 40, a.y + 30);
    u.Settle();
    alSoltar = grabador->Calls();
    testsupport::SaveDrawing(*grabador, "MarcoPlano_bases_ventana");
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  grabador.reset();

  // The extents: four red triangles (three strokes each), then the scale bar: its label
  // in black and its box, 20 m of the plan long, from the bottom-left corner.
  EXPECT_EQ(Contar(alEncuadrar, "LineTo * pen=solid/1/#FF0000"), 12);
  ASSERT_GE(alEncuadrar.size(), 6u);
  EXPECT_TRUE(testsupport::LinesMatch(
      std::vector<std::string>(alEncuadrar.end() - 6, alEncuadrar.end()),
      {"DrawText \"20m.\" * text=#000000 *", "Rectangle *", "LineTo (10,*)-(*) pen=solid/1/#000000",
       "LineTo * pen=solid/1/#000000", "LineTo * pen=solid/1/#000000",
       "LineTo (10,*)-(10,*) pen=solid/1/#000000"}));
  EXPECT_NEAR(LargoBarra(alEncuadrar), 20.0 * escala, 1.5);
  // The band: a black box from the press; then the last one painted over in white and
  // the new one in black, from the same corner.
  ASSERT_EQ(primeraBanda.size(), 4u);
  EXPECT_EQ(Contar(primeraBanda, "LineTo * pen=solid/1/#000000"), 4);
  ASSERT_EQ(segundaBanda.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    std::string blanca = primeraBanda[i];
    blanca.replace(blanca.find("#000000"), 7, "#FFFFFF");
    EXPECT_EQ(segundaBanda[i], blanca);
  }
  EXPECT_EQ(Contar(segundaBanda, "LineTo * pen=solid/1/#000000"), 4);
  EXPECT_EQ(primeraBanda[0].substr(0, 14), segundaBanda[4].substr(0, 14));
  // The release zooms to the box: the bases again, and the bar after the command.
  EXPECT_GT(Contar(alSoltar, "LineTo * pen=solid/1/#FF0000"), 0);
  ASSERT_GE(alSoltar.size(), 6u);
  EXPECT_TRUE(testsupport::LineMatches(*(alSoltar.end() - 6), "DrawText \"*m.\" * text=#000000 *"));
}

// A dialog without its drawing area: taps are taken without any offset, nothing is read
// from the missing control.
TEST_F(MarcoPlanoTest, ADialogWithoutItsDrawingAreaGivesNoOffset) {
  CWnd sinVentana;
  const CPoint origen = OrigenAreaDibujo(&sinVentana, IDC_AREA_PLANO);
  EXPECT_EQ(origen.x, 0);
  EXPECT_EQ(origen.y, 0);
}

}  // namespace
