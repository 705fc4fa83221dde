// The scale bar on the recording canvas (bar lengths and labels, one paint for repeated
// drawings, rotation, the strip layer) and the bounded history of views.
#include "cartography/BarraEscalaMapa.h"

#include <gtest/gtest.h>

#include <string>

#include "cartography/HistorialVistas.h"
#include "cartography/MensajesMapa.h"
#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::EntidadContada;
using pruebamapa::Lineas;
using pruebamapa::MapaTest;

class BarraEscala : public MapaTest {
 protected:
  void SetUp() override {
    MapaTest::SetUp();
    vista->AsegurarCapa(NombreCapaMapa(INDICE_CAPA_FRANJA));
    vista->AnadirEntidad("datos", new EntidadContada(RegExtension(0, 0, 1, 1)));
    barra.Inicializar(*vista);
  }
  // A window `ancho` metres wide over the 240-pixel drawing area; the bar drawn.
  Lineas Barra(double ancho) {
    vista->Ventana(0, 0, 240.0 / ancho);
    barra.ActualizarEscala(*vista);
    Limpiar();
    barra.Dibujar(*vista);
    return grabador->Calls();
  }
  CBarraEscalaMapa barra;
};

TEST_F(BarraEscala, BarLengthsAndLabelsAcrossTheTable) {
  // The denominator: window height / physical height (268 pixels of 0.2 mm).
  const struct {
    double ancho;      // metres of window
    const char* paso;  // the label
    int largo;         // pixels of bar
  } casos[] = {
      {300, "100m", 80},     {3, "1m", 80},           {0.3, "0.1m", 80}, {0.15, "0.05m", 80},
      {0.01, "<0.01m", 240}, {500000, "100000m", 48}, {40, "20m", 120},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ancho);
    const Lineas l = Barra(c.ancho);
    const double denominador = (268.0 * c.ancho / 240.0) / (268 * 0.0002);
    EXPECT_NEAR(barra.ObtenerEscala(), denominador, 1e-9 * denominador);
    char escala[64];
    std::snprintf(escala, sizeof escala, "  1:%0.0lf", denominador);
    const std::string fin = std::to_string(4 + c.largo);
    EXPECT_TRUE(testsupport::LinesMatch(
        l,
        {"mem* FillSolidRect (0,0,240,20) #FFFFFF",
         "mem* LineTo (4,4)-(" + fin + ",4) pen=dash/2/#000000",
         "mem* LineTo (" + fin + ",4)-(" + fin + ",16) pen=dash/2/#000000",
         "mem* LineTo (" + fin + ",16)-(4,16) pen=dash/2/#000000",
         "mem* LineTo (4,16)-(4,4) pen=dash/2/#000000",
         "mem* DrawText \"" + std::string(c.paso) + escala + "\" (" + std::to_string(7 + c.largo) +
             ",4,* font=\"Sans Serif\"/12/700/0 text=#000000 bk=transparent",
         "BitBlt (0,268,240,20) from=mem* (0,0) rop=SRCCOPY"}));
  }
  EXPECT_FALSE(testsupport::SaveDrawing(*grabador, "BarraEscala_20m").empty());
}

TEST_F(BarraEscala, StepsAreTheLargestNotAboveTheLength) {
  const struct {
    double longitud, paso;
  } casos[] = {{0.005, 0}, {0.01, 0.01}, {0.2, 0.1}, {0.02, 0.01},
               {150, 100}, {1e5, 1e5},   {1e9, 1e5}, {49999, 10000}};
  for (const auto& c : casos) EXPECT_EQ(barra.BuscarPaso(c.longitud), c.paso) << c.longitud;
}

TEST_F(BarraEscala, TheBarIsPaintedOnceAndCopiedAtEveryDrawing) {
  Barra(300);
  Limpiar();
  barra.Dibujar(*vista);
  EXPECT_TRUE(testsupport::LinesMatch(grabador->Calls(), {"BitBlt (0,268,240,20) from=mem* *"}));
  // Set up anew, the picture is blank: the next drawing paints it again at the same scale.
  barra.Inicializar(*vista);
  barra.ActualizarEscala(*vista);
  Limpiar();
  barra.Dibujar(*vista);
  EXPECT_EQ(testsupport::CallsStartingWith(*grabador, "mem").size(), 6u);
  EXPECT_EQ(grabador->Calls().size(), 7u);
}

TEST_F(BarraEscala, LabelAloneWithoutEntitiesAndLengthWithoutRotation) {
  vista->EliminarCapa("datos");
  EXPECT_TRUE(testsupport::LinesMatch(
      Barra(300), {"mem* FillSolidRect *", "mem* DrawText \"100m\" (4,4,52,16) *", "BitBlt *"}));

  vista->AnadirEntidad("datos", new EntidadContada(RegExtension(0, 0, 1, 1)));
  vista->rotacion = 100.0;
  vista->rumbo = 50.0;
  const Lineas girada = Barra(150);  // 50 m at 1.6 pixels a metre: 80 pixels
  ASSERT_GE(girada.size(), 2u);
  EXPECT_TRUE(testsupport::LineMatches(girada[1], "mem* LineTo (4,4)-(84,4) *")) << girada[1];
  EXPECT_EQ(vista->rotacion, 100.0);  // both rotations put back
  EXPECT_EQ(vista->rumbo, 50.0);
}

TEST_F(BarraEscala, NothingWhileTheStripLayerIsHiddenOrMissing) {
  vista->ObtenerCapas().FijarVisible(NombreCapaMapa(INDICE_CAPA_FRANJA), false);
  EXPECT_TRUE(Barra(300).empty());
  vista->EliminarCapa(NombreCapaMapa(INDICE_CAPA_FRANJA));
  EXPECT_TRUE(Barra(300).empty());
}

TEST_F(BarraEscala, PhysicalHeightOfZeroCountsAsOneMetre) {
  vista->Ventana(0, 0, 1.0);  // 268 m high
  vista->altoFisico = 0.0;
  barra.ActualizarEscala(*vista);
  EXPECT_EQ(barra.ObtenerEscala(), 268.0);
  vista->altoFisico = -0.0536;
  barra.ActualizarEscala(*vista);
  EXPECT_NEAR(barra.ObtenerEscala(), 5000.0, 1e-6);
}

TEST(HistorialVistas, KeepsTheNewestTenAndPopsThemNewestFirst) {
  CHistorialVistas h;
  h.Apilar(RegExtension(0, 0, 1, 1), 1);  // capacity 0 keeps nothing
  EXPECT_EQ(h.NumeroVistas(), 0);
  h.FijarCapacidad(10);
  for (int i = 1; i <= 11; ++i) h.Apilar(RegExtension(i, i, i + 10, i + 10), i);
  EXPECT_EQ(h.NumeroVistas(), 10);
  RegVistaGuardada v;
  for (int esperada = 11; esperada >= 2; --esperada) {
    ASSERT_EQ(h.Desapilar(v), 1);
    EXPECT_EQ(v.ObtenerEscala(), esperada);
    EXPECT_TRUE(v.ObtenerVentana() ==
                RegExtension(esperada, esperada, esperada + 10, esperada + 10));
  }
  EXPECT_EQ(h.Desapilar(v), 0);
  EXPECT_EQ(v.ObtenerEscala(), 2);  // left as the last pop gave it

  for (int i = 0; i < 3; ++i) h.Apilar(RegExtension(), i);
  h.Vaciar();
  EXPECT_EQ(h.Desapilar(v), 0);
  h.Apilar(RegExtension(), 1);
  h.FijarCapacidad(2);  // discards what there was
  EXPECT_EQ(h.NumeroVistas(), 0);
  EXPECT_EQ(h.ObtenerCapacidad(), 2);
  h.FijarCapacidad(-1);
  h.Apilar(RegExtension(), 1);
  EXPECT_EQ(h.NumeroVistas(), 0);
}

}  // namespace
