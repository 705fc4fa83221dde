// The position marker with heading-up and follow, the grid's spacing, and the info panel
// of the pick and identify modes (its size, its place, the 63-character cut, the marks of
// the selection), with the pictures of a map with its furniture, the panel and a turned map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"

namespace pruebavistamapa {
namespace {

using testsupport::ScriptedUser;

// A view of 240 x 300 with the scale strip and the standard buttons: drawing area
// 240 x 256, world (x, y) at drawing pixel (x, 256 - y), an entity counting its draws.
class MarcaTest : public VistaMapaTest {
 protected:
  void SetUp() override {
    VistaMapaTest::SetUp();
    Crear(kAncho, kAlto, true);
    Preparar(true, true);
    contada = Anadir("A", 100, 100);
    vista->Regenerar();
    Ventana(0, 0, 1.0);
    vista->Regenerar();
  }
  EntidadContada* contada = nullptr;
};

TEST_F(MarcaTest, HeadingUpTurnsTheMapOnlyForAChangeOfMoreThanTenGon) {
  struct Caso {
    double rumboAntes, rumbo;
    bool gira;
  } casos[] = {
      {3.0, 395.0, false},  // 8 gon the short way round
      {0.0, 15.0, true},    {0.0, 10.0, false},  {390.0, 5.0, true},
      {0.0, 400.0, false},  // out of range: never turns
      {0.0, -20.0, false},  {100.0, 250.0, true},
  };
  vista->FijarGiroConRumbo(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.rumboAntes) + " -> " + std::to_string(c.rumbo));
    vista->FijarRotacionRumbo(c.rumboAntes);
    const int dibujos = contada->dibujos;
    vista->MoverMarcaPosicion(P(120, 128), c.rumbo);
    EXPECT_EQ(vista->ObtenerRotacionRumbo(), c.gira ? c.rumbo : c.rumboAntes);
    // A turn regenerates (the entities drawn again); otherwise only a repaint.
    EXPECT_EQ(contada->dibujos, dibujos + (c.gira ? 1 : 0));
  }
  // Without heading-up nothing turns.
  vista->FijarGiroConRumbo(0);
  vista->MoverMarcaPosicion(P(120, 128), 200.0);
  EXPECT_EQ(vista->ObtenerRotacionRumbo(), 0.0);
}

TEST_F(MarcaTest, AFollowedMarkerThatLeavesTheWindowCentresIt) {
  const int historia = vista->NumeroVistasHistorial();
  vista->MostrarMarcaPosicion(MARCA_CUADRADO_AZUL);
  vista->MoverMarcaPosicion(P(250, 100), 0.0);  // just outside, not followed
  RegExtension w;
  vista->ObtenerVentana(w);
  EXPECT_TRUE(w == RegExtension(0, 0, 240, 256));
  CVistaMapa::AlPulsarSeguirMarca(vista.get(), nullptr);
  ASSERT_TRUE(vista->ObtenerSeguirMarca());
  vista->MoverMarcaPosicion(P(250, 100), 0.0);
  RegPunto3D centro;
  vista->ObtenerCentroVentana(centro);
  EXPECT_EQ(centro.X, 250.0);
  EXPECT_EQ(centro.Y, 100.0);
  vista->ObtenerVentana(w);
  EXPECT_DOUBLE_EQ(w.Ancho(), 240.0);
  EXPECT_EQ(vista->ObtenerEscala(), 1.0);
  EXPECT_EQ(vista->NumeroVistasHistorial(), historia);
  vista->OcultarMarcaPosicion();
  EXPECT_FALSE(vista->Marca().EsVisible());
}

TEST_F(MarcaTest, TheGridSpacingIsWholeMetresAtLeastOne) {
  vista->FijarEspaciadoCuadricula(-2.7, 0.4);
  double x = 0, y = 0;
  vista->ObtenerEspaciadoCuadricula(x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 1.0);
}

TEST_F(MarcaTest, TheMarkerAndArrowAreDrawnOnTheOverlayAndTheWindowGetsTheirCopy) {
  vista->AnadirEntidad("Lineas", new CSegmentoMapa(P(10, 10), P(230, 240)));
  vista->MostrarMarcaPosicion(MARCA_CUADRADO_ROJO);
  vista->FijarDestinoMarca(P(200, 60));
  vista->MostrarFlechaNorte();
  vista->MostrarCuadricula();
  vista->FijarEspaciadoCuadricula(20, 20);
  vista->Regenerar();
  grabador->Clear();
  vista->MoverMarcaPosicion(P(120, 128), 0.0);
  // A repaint: the drawing copied to the overlay, the marker on it, the overlay to the
  // window below the bar, the strip and the bar; the entities are not drawn again.
  const std::vector<std::string> copias = Llamadas("BitBlt");
  EXPECT_TRUE(testsupport::LinesMatch(copias, {"BitBlt (0,24,240,256) from=mem* (0,0) rop=SRCCOPY",
                                               "BitBlt (0,280,240,20) from=mem* (0,0) rop=SRCCOPY",
                                               "BitBlt (0,0,240,24) from=mem* (0,0) rop=SRCCOPY"}));
  // The picture: the marker's filled red square at its position below the bar.
  EXPECT_EQ(grabador->Pixel(120 + 3, 24 + 128 + 3), RGB(255, 0, 0));
  testsupport::SaveDrawing(*grabador, "vista_mapa_marca_flecha_escala");
  // Turned: heading-up at 100 gon, the segment runs the other way.
  vista->FijarGiroConRumbo(1);
  vista->MoverMarcaPosicion(P(120, 128), 100.0);
  testsupport::SaveDrawing(*grabador, "vista_mapa_girada");
  EXPECT_EQ(vista->ObtenerRotacionRumbo(), 100.0);
}

// ---- Info panel -------------------------------------------------------------------------

void SinSeleccion(CVistaMapa*, void*) {}

void ConDescripcion(CVistaMapa* vista, void*) {
  RegInfoEntidad info;
  info.FijarTexto("Pozo de registro 120\nCota 101.250\nZona B");
  double x = 0, y = 0;
  vista->ObtenerPuntoSeleccionado(x, y);
  info.x = x;
  info.y = y;
  vista->FijarSeleccion(info);
}

TEST_F(MarcaTest, ThePanelSizesItselfToItsTextAndMovesAwayFromTheTap) {
  vista->FijarAccionSeleccion(&ConDescripcion, nullptr, 1);
  vista->AlternarModoSeleccion();
  int ancho = -1, alto = -1;
  vista->ObtenerTamanoPanel(ancho, alto);
  EXPECT_EQ(ancho, 0);  // no panel before the first tap
  // Three lines, the longest of 20 characters: 144 x 40.
  Tocar(200, 24 + 200);
  vista->ObtenerTamanoPanel(ancho, alto);
  EXPECT_EQ(ancho, 144);
  EXPECT_EQ(alto, 40);
  EXPECT_EQ(vista->ObtenerPosicionPanel(), CPoint(0, 0));
  testsupport::SaveDrawing(*grabador, "vista_mapa_panel");
  // A tap under the panel's corner moves it down.
  Tocar(143, 24 + 39);
  EXPECT_EQ(vista->ObtenerPosicionPanel(), CPoint(0, 40));
  Tocar(144, 24 + 39);
  EXPECT_EQ(vista->ObtenerPosicionPanel(), CPoint(0, 0));
  // Without the host's selection the panel shows the picked coordinates (the mode left
  // and entered again: entering clears the selection).
  vista->FijarAccionSeleccion(&SinSeleccion, nullptr, 1);
  vista->AlternarModoSeleccion();
  vista->AlternarModoSeleccion();
  grabador->Clear();
  Tocar(40, 24 + 216);
  std::vector<std::string> textos;
  for (const std::string& l : Llamadas("mem")) {
    if (l.find("DrawText") != std::string::npos) textos.push_back(l.substr(l.find('"')));
  }
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_EQ(textos[0].substr(0, 10), "\"X: 40.000");
  EXPECT_EQ(textos[1].substr(0, 10), "\"Y: 40.000");
}

TEST_F(MarcaTest, ALongLineIsCutTo63CharactersAndASelectionIsMarked) {
  auto largo = [](CVistaMapa* vista, void*) {
    RegInfoEntidad info;
    info.FijarTexto((std::string(100, 'x') + "\n\n" + "\xC3\xB1" + std::string(70, 'y')).c_str());
    info.x = 100.0;
    info.y = 100.0;
    info.AnadirPunto("a", 60, 60, 0, "");
    info.AnadirPunto("b", 140, 60, 0, "");
    info.AnadirPunto("c", 140, 140, 0, "");
    vista->FijarSeleccion(info);
  };
  vista->FijarAccionSeleccion(largo, nullptr, 1);
  vista->AlternarModoSeleccion();
  grabador->Clear();
  Tocar(100, 24 + 156);
  int ancho = 0, alto = 0;
  vista->ObtenerTamanoPanel(ancho, alto);
  EXPECT_EQ(ancho, 7 * 63 + 4);
  EXPECT_EQ(alto, 2 * 12 + 4);  // the empty line is dropped
  std::vector<std::string> lineas;
  for (const std::string& l : Llamadas("mem")) {
    const auto p = l.find("DrawText \"");
    if (p != std::string::npos) lineas.push_back(l.substr(p + 10, l.find('"', p + 10) - p - 10));
  }
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0], std::string(63, 'x'));
  EXPECT_EQ(lineas[1], "\xC3\xB1" + std::string(62, 'y'));
  // The line through the named points and the cross at the selection's point.
  int contorno = 0, cruz = 0;
  for (const std::string& l : Llamadas("mem")) {
    contorno += l.find("pen=solid/2/#C80064") != std::string::npos;
    cruz += l.find("pen=solid/3/#646400") != std::string::npos;
  }
  EXPECT_EQ(contorno, 2);
  EXPECT_EQ(cruz, 2);
}

}  // namespace
}  // namespace pruebavistamapa
