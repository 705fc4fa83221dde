// The measuring tool: results checked against tests/fixtures/planview/mapa/medicion_ref.txt
// (mpmath: distance, azimuth in the three angle units, shoelace area, length without the
// closing side); snapping to an entity within 10 pixels, a repeated tap, removing the last
// point, the result box that ends the measurement, and the measuring bar's own buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "core/Unidades.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/support/build_paths.h"

namespace pruebavistamapa {
namespace {

using testsupport::ScriptedUser;

struct CasoReferencia {
  std::string tipo;
  std::vector<RegPunto3D> puntos;
  std::vector<std::string> valores;  // as the box shows them
};

std::vector<CasoReferencia> LeerReferencias() {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/planview/mapa/medicion_ref.txt");
  EXPECT_TRUE(f.good());
  std::vector<CasoReferencia> casos;
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream partes(linea);
    CasoReferencia c;
    partes >> c.tipo;
    std::string palabra;
    std::vector<double> coordenadas;
    while (partes >> palabra && palabra != "|") coordenadas.push_back(std::stod(palabra));
    for (std::size_t i = 0; i + 1 < coordenadas.size(); i += 2) {
      c.puntos.push_back(P(coordenadas[i], coordenadas[i + 1]));
    }
    while (partes >> palabra) {
      if (palabra != "|") c.valores.push_back(palabra);
    }
    casos.push_back(c);
  }
  return casos;
}

class MedicionTest : public VistaMapaTest {
 protected:
  void SetUp() override {
    VistaMapaTest::SetUp();
    unidad_ = g_UnidadAngular;
    Crear();
    Preparar();  // drawing area 240 x 300, no bar
    vista->AnadirEntidad("Puntos", new CPuntoMapa(P(50, 50)));
    vista->Regenerar();
    Ventana(0, 0, 1.0);
    vista->Regenerar();
    vista->FijarModo(MODO_MEDICION);
  }
  void TearDown() override {
    g_UnidadAngular = unidad_;
    VistaMapaTest::TearDown();
  }
  // A tap at a world point (exactly, through its fractional pixel).
  void Medir(const RegPunto3D& mundo) {
    RegPunto3D pixel;
    vista->MundoAPantalla(pixel, mundo);
    vista->AnadirPuntoMedicion(pixel);
  }
  int EntidadesMedicion() {
    const int i = vista->ObtenerCapas().BuscarCapa(ObtenerMensaje(1, 9, 107));
    return i < 0 ? -1 : vista->ObtenerCapas().ObtenerCapa(i)->NumeroEntidades();
  }
  CEntidadMapa* EntidadMedicion(int k) {
    const int i = vista->ObtenerCapas().BuscarCapa(ObtenerMensaje(1, 9, 107));
    return i < 0 ? nullptr : vista->ObtenerCapas().ObtenerCapa(i)->ObtenerEntidad(k);
  }
  int unidad_ = 1;
};

TEST_F(MedicionTest, ResultsAgreeWithTheReferenceInEveryAngleUnit) {
  const std::vector<CasoReferencia> casos = LeerReferencias();
  ASSERT_EQ(casos.size(), 6u);
  for (const CasoReferencia& c : casos) {
    SCOPED_TRACE(c.tipo + " " + c.valores[0]);
    // A window around the points, 2 pixels or more a metre apart from each other's radius.
    double xmin = c.puntos[0].X, ymin = c.puntos[0].Y, xmax = xmin, ymax = ymin;
    for (const RegPunto3D& p : c.puntos) {
      xmin = std::min(xmin, p.X), ymin = std::min(ymin, p.Y);
      xmax = std::max(xmax, p.X), ymax = std::max(ymax, p.Y);
    }
    const double escala = 200.0 / std::max(xmax - xmin, ymax - ymin);
    Ventana(xmin - 20.0 / escala, ymin - 20.0 / escala, escala);
    vista->BorrarMedicion();
    for (const RegPunto3D& p : c.puntos) Medir(p);
    ASSERT_EQ(vista->NumeroPuntosMedicion(), static_cast<int>(c.puntos.size()));
    if (c.tipo == "area") {
      EXPECT_EQ(vista->TextoMedicion(), std::string(ObtenerMensaje(0, 1, 52)) + " : " + c.valores[0] +
                                            " m\xC2\xB2\n\n" + ObtenerMensaje(0, 1, 53) + " : " +
                                            c.valores[1] + " m");
      continue;
    }
    for (int unidad : {1, 0, 2}) {
      g_UnidadAngular = unidad;
      const std::string& azimut = c.valores[unidad == 1 ? 1 : unidad == 0 ? 2 : 3];
      EXPECT_EQ(vista->TextoMedicion(), std::string(ObtenerMensaje(1, 1, 91)) + " : " + c.valores[0] +
                                            " m\n\n" + ObtenerMensaje(1, 1, 84) + " : " + azimut);
    }
  }
  // One point: its coordinates.
  vista->BorrarMedicion();
  Ventana(0, 0, 1.0);
  Medir(P(12.25, 80.5));
  EXPECT_EQ(vista->TextoMedicion(), std::string(ObtenerMensaje(1, 5, 42)) + " : 12.250\n\n" +
                                        ObtenerMensaje(1, 5, 43) + " : 80.500");
}

TEST_F(MedicionTest, ATapNearAnEntityMeasuresItsPointInBlueAndAnyOtherInRed) {
  RegPunto3D pixel;
  vista->MundoAPantalla(pixel, P(50, 50));
  vista->AnadirPuntoMedicion(P(pixel.X + 5, pixel.Y - 4));
  vista->AnadirPuntoMedicion(P(200, 100));
  RegPunto3D p;
  ASSERT_TRUE(vista->ObtenerPuntoMedicion(0, p));
  EXPECT_EQ(p.X, 50.0);
  EXPECT_EQ(p.Y, 50.0);
  EXPECT_EQ(p.Z, 1.0);
  ASSERT_TRUE(vista->ObtenerPuntoMedicion(1, p));
  EXPECT_EQ(p.X, 200.0);
  EXPECT_EQ(p.Y, 200.0);
  EXPECT_EQ(p.Z, 0.0);
  // The layer: point 0's segment, point 0, point 1.
  ASSERT_EQ(EntidadesMedicion(), 3);
  EXPECT_EQ(EntidadMedicion(0)->ObtenerTipo(), ENTIDAD_SEGMENTO);
  EXPECT_EQ(EntidadMedicion(0)->ObtenerColor(), RGB(255, 0, 0));
  EXPECT_EQ(EntidadMedicion(0)->ObtenerGrosor(), 2);
  EXPECT_EQ(EntidadMedicion(1)->ObtenerColor(), RGB(0, 0, 255));
  EXPECT_EQ(EntidadMedicion(1)->ObtenerTamano(), 3);
  EXPECT_EQ(EntidadMedicion(1)->ObtenerGrosor(), 5);
  EXPECT_EQ(EntidadMedicion(2)->ObtenerColor(), RGB(255, 0, 0));
  // The same point again (or a tap on its symbol) adds nothing.
  vista->AnadirPuntoMedicion(P(201, 101));
  Medir(P(50.00005, 50.0));
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 2);
  EXPECT_EQ(EntidadesMedicion(), 3);
}

TEST_F(MedicionTest, RemovingTheLastPointRedrawsWhatIsLeft) {
  Medir(P(100, 100));
  Medir(P(150, 120));
  vista->BorrarUltimoPuntoMedicion();
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 1);
  EXPECT_EQ(EntidadesMedicion(), 1);
  vista->BorrarUltimoPuntoMedicion();
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 0);
  EXPECT_EQ(EntidadesMedicion(), -1);  // the layer is gone
  vista->BorrarUltimoPuntoMedicion();  // nothing to remove
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 0);
}

TEST_F(MedicionTest, TheResultBoxClosesTheFigureAndEndsTheMeasurement) {
  for (const RegPunto3D& p : {P(0, 0), P(100, 0), P(100, 100)}) Medir(p);
  ScriptedUser user;
  std::string caja;
  int entidadesDuranteCaja = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForMessageBox();
    u.OnUi([&] { entidadesDuranteCaja = EntidadesMedicion(); });
    u.SavePng("vista_mapa_medicion.png");
    caja = u.AnswerBox(IDOK);
  });
  vista->MostrarMedicion();
  ASSERT_TRUE(user.Finish());
  TakeBoxes();
  EXPECT_EQ(entidadesDuranteCaja, 6);  // two segments, three points, the closing segment
  EXPECT_NE(caja.find("5000.000 m\xC2\xB2"), std::string::npos) << caja;
  EXPECT_NE(caja.find("200.000 m"), std::string::npos) << caja;
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 0);
  EXPECT_EQ(EntidadesMedicion(), -1);
  EXPECT_EQ(vista->ObtenerModo(), MODO_MEDICION);
  // No point, no box.
  vista->MostrarMedicion();
  EXPECT_TRUE(TakeBoxes().empty());
}

int g_finesMedicion = 0;
void AlTerminar(CVistaMapa*, void* dato) {
  ++*static_cast<int*>(dato);
}

TEST_F(MedicionTest, TheMeasuringBarReplacesTheMainBarAndItsZoomsLeaveMeasuring) {
  // A view with the measuring bar: the main bar gets the measure button after its own.
  vista.reset();
  Crear();
  vista->CrearBotonesBarra();
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->AnadirEntidad("Puntos", new CPuntoMapa(P(0, 0)));
  vista->AnadirEntidad("Puntos", new CPuntoMapa(P(100, 100)));
  vista->Regenerar();
  ASSERT_EQ(vista->BarraPrincipal().NumeroBotones(), 6);
  EXPECT_EQ(vista->BarraPrincipal().ObtenerBoton(5)->ObtenerIdNormal(), BMP_MEDIR);
  g_finesMedicion = 0;
  vista->FijarAccionFinMedicion(&AlTerminar, &g_finesMedicion);
  Tocar(5 * 24 + 5, 5);  // measure
  ASSERT_EQ(vista->BarraActual(), vista->BarraMedicion());
  const CBarraComandosMapa& medicion = *vista->BarraMedicion();
  ASSERT_EQ(medicion.NumeroBotones(), 8);
  EXPECT_TRUE(medicion.ObtenerBoton(4)->EstaPulsado());
  EXPECT_EQ(vista->ObtenerModo(), MODO_MEDICION);
  Tocar(100, 150);
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 1);
  // Zoom in from the measuring bar: 745 released, pan, the scale x 1.5.
  const double escala = vista->ObtenerEscala();
  Tocar(2 * 24 + 5, 5);
  EXPECT_FALSE(medicion.ObtenerBoton(4)->EstaPulsado());
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_DOUBLE_EQ(vista->ObtenerEscala(), escala * 1.5);
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 1);  // the points survive zooms
  // Measuring again, a figure of three points, then the end button.
  Tocar(4 * 24 + 5, 5);
  EXPECT_EQ(vista->ObtenerModo(), MODO_MEDICION);
  Tocar(40, 220);
  Tocar(200, 120);
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 3);
  SendMessage(ventana, WM_PAINT, 0, 0);
  ScriptedUser user;
  user.Start([](ScriptedUser& u) { u.SavePng("vista_mapa_barra_medicion.png"); });
  EXPECT_TRUE(user.Finish());
  Tocar(7 * 24 + 5, 5);
  EXPECT_EQ(vista->BarraActual(), &vista->BarraPrincipal());
  EXPECT_FALSE(medicion.ObtenerBoton(4)->EstaPulsado());
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_EQ(vista->NumeroPuntosMedicion(), 0);
  EXPECT_EQ(g_finesMedicion, 1);
}

}  // namespace
}  // namespace pruebavistamapa
