// The map view's stylus tools, driven by window messages: the zones of a tap, pan, the
// zoom window (a zero-width one only redraws), the segment and pick callbacks, identify
// within and beyond 10 pixels, heading-up and the north arrow in the pick mode, the
// selection record, the nearest-entity search for hosts, and the bounded texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/planview/mapa/VistaMapaPrueba.h"

namespace pruebavistamapa {
namespace {

// A view of 240 x 300 with the five standard buttons (bar 24) and the scale strip (20): a
// drawing area of 240 x 256 whose world point (x, y) lies at drawing pixel (x, 256 - y).
class HerramientasTest : public VistaMapaTest {
 protected:
  void SetUp() override {
    VistaMapaTest::SetUp();
    Crear();
    Preparar(true, true);
    Anadir("A", 50, 50, "Pozo");
    Anadir("B", 200, 200, "Arqueta");
    vista->Regenerar();
    Ventana(0, 0, 1.0);
    vista->Regenerar();
  }
  // Client pixel of a world point (the bar is 24 pixels high).
  static CPoint Cliente(double x, double y) {
    return CPoint(static_cast<int>(x), 24 + 256 - static_cast<int>(y));
  }
};

struct Llamada {
  CVistaMapa* vista;
  void* dato;
  RegPunto3D inicio;
  RegPunto3D fin;
};
std::vector<Llamada> g_llamadas;

void AlSegmento(CVistaMapa* vista, void* dato) {
  Llamada l{vista, dato, {}, {}};
  vista->ObtenerSegmento(l.inicio, l.fin);
  g_llamadas.push_back(l);
}

void AlElegir(CVistaMapa* vista, void* dato) {
  Llamada l{vista, dato, {}, {}};
  vista->ObtenerPuntoSeleccionado(l.inicio.X, l.inicio.Y);
  g_llamadas.push_back(l);
}

TEST_F(HerramientasTest, EachPointOfTheClientAreaBelongsToOneZone) {
  struct Caso {
    int x, y, zona;
  } casos[] = {
      {-1, 5, ZONA_FUERA},   {5, 5, ZONA_BARRA},    {239, 23, ZONA_BARRA},  {5, 24, ZONA_DIBUJO},
      {239, 279, ZONA_DIBUJO}, {5, 280, ZONA_FRANJA}, {5, 299, ZONA_FRANJA}, {240, 100, ZONA_FUERA},
      {5, 300, ZONA_FUERA},
  };
  for (const Caso& c : casos) EXPECT_EQ(vista->ZonaDePunto(c.x, c.y), c.zona) << c.x << "," << c.y;
}

TEST_F(HerramientasTest, APanMovesTheMapWithTheStylusAndStaysInPan) {
  const int historia = vista->NumeroVistasHistorial();
  Abajo(100, 124);
  EXPECT_TRUE(vista->HayCaptura());
  Mover(115, 134);
  Mover(130, 144);
  Arriba(130, 144);
  RegExtension w;
  vista->ObtenerVentana(w);
  EXPECT_DOUBLE_EQ(w.ObtenerXMin(), -30.0);
  EXPECT_DOUBLE_EQ(w.ObtenerYMin(), 20.0);
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_FALSE(vista->HayCaptura());
  EXPECT_EQ(vista->NumeroVistasHistorial(), historia + 1);
  // A stylus that goes down on the bar and comes up in the drawing area pans nothing; one
  // in the strip is ignored by every tool.
  vista->FijarModo(MODO_DESPLAZAMIENTO);
  Abajo(100, 290);
  Mover(100, 200);
  Arriba(100, 200);
  RegExtension igual;
  vista->ObtenerVentana(igual);
  EXPECT_TRUE(igual == w);
}

TEST_F(HerramientasTest, AZoomWindowZoomsToTheRectangleAndAZeroWidthOneOnlyRedraws) {
  vista->ActivarZoomVentana();
  ASSERT_EQ(vista->ObtenerModo(), MODO_VENTANA_ZOOM);
  const int historia = vista->NumeroVistasHistorial();
  Arrastrar(10, 34, 10, 104);  // zero width
  RegExtension w;
  vista->ObtenerVentana(w);
  EXPECT_TRUE(w == RegExtension(0, 0, 240, 256));
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_EQ(vista->NumeroVistasHistorial(), historia);
  vista->ActivarZoomVentana();
  Arrastrar(20, 124, 140, 184);  // world x 20..140, y 96..156
  vista->ObtenerVentana(w);
  EXPECT_DOUBLE_EQ(vista->ObtenerEscala(), 2.0);
  RegPunto3D centro;
  vista->ObtenerCentroVentana(centro);
  EXPECT_DOUBLE_EQ(centro.X, 80.0);
  EXPECT_DOUBLE_EQ(centro.Y, 126.0);
  EXPECT_EQ(vista->NumeroVistasHistorial(), historia + 1);
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
}

TEST_F(HerramientasTest, TheSegmentToolHandsItsWorldPointsToTheCallback) {
  g_llamadas.clear();
  int dato = 0;
  vista->FijarAccionRectangulo(&AlSegmento, &dato);
  CVistaMapa::AlPulsarRectangulo(vista.get(), nullptr);
  ASSERT_EQ(vista->ObtenerModo(), MODO_SEGMENTO);
  Arrastrar(10, 200, 110, 100);
  ASSERT_EQ(g_llamadas.size(), 1u);
  EXPECT_EQ(g_llamadas[0].vista, vista.get());
  EXPECT_EQ(g_llamadas[0].dato, &dato);
  EXPECT_DOUBLE_EQ(g_llamadas[0].inicio.X, 10.0);
  EXPECT_DOUBLE_EQ(g_llamadas[0].inicio.Y, 80.0);
  EXPECT_DOUBLE_EQ(g_llamadas[0].fin.X, 110.0);
  EXPECT_DOUBLE_EQ(g_llamadas[0].fin.Y, 180.0);
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
  // Without a callback the drag ends the tool and nothing else.
  vista->FijarAccionRectangulo(nullptr, nullptr);
  vista->FijarModo(MODO_SEGMENTO);
  Arrastrar(10, 200, 110, 100);
  EXPECT_EQ(g_llamadas.size(), 1u);
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
}

TEST_F(HerramientasTest, APickCallsTheHostWithTheTappedPointAndTurnsHeadingUpOff) {
  g_llamadas.clear();
  int dato = 0;
  vista->FijarAccionSeleccion(&AlElegir, &dato, 1);
  vista->FijarGiroConRumbo(1);
  vista->FijarRotacionRumbo(50.0);
  vista->MostrarFlechaNorte();
  vista->AlternarModoSeleccion();
  EXPECT_EQ(vista->ObtenerModo(), MODO_SELECCION);
  EXPECT_EQ(vista->ObtenerGiroConRumbo(), 0);
  EXPECT_EQ(vista->ObtenerRotacionRumbo(), 0.0);
  EXPECT_FALSE(vista->FlechaNorteVisible());
  const CPoint p = Cliente(70, 90);
  Tocar(p.x, p.y);
  ASSERT_EQ(g_llamadas.size(), 1u);
  EXPECT_EQ(g_llamadas[0].dato, &dato);
  EXPECT_DOUBLE_EQ(g_llamadas[0].inicio.X, 70.0);
  EXPECT_DOUBLE_EQ(g_llamadas[0].inicio.Y, 90.0);
  // The panel shows the pick although the host set no selection.
  EXPECT_DOUBLE_EQ(vista->Seleccion().x, 70.0);
  vista->AlternarModoSeleccion();
  EXPECT_EQ(vista->ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_TRUE(vista->FlechaNorteVisible());
  EXPECT_EQ(vista->ObtenerGiroConRumbo(), 0);
  // Without a callback a tap in mode 8 does nothing.
  vista->FijarAccionSeleccion(nullptr, nullptr, 1);
  vista->AlternarModoSeleccion();
  Tocar(p.x, p.y);
  EXPECT_EQ(g_llamadas.size(), 1u);
  EXPECT_EQ(vista->Seleccion().x, COORDENADA_INFO_NULA);
}

TEST_F(HerramientasTest, IdentifyFindsTheNearestEntityWithinTenPixelsOnly) {
  struct Caso {
    int dx, dy;
    bool encontrada;
  } casos[] = {{5, 0, true}, {10, 0, true}, {-10, 10, true}, {11, 0, false}, {0, -11, false},
               {30, 30, false}};
  vista->AlternarModoInformacion();
  ASSERT_EQ(vista->ObtenerModo(), MODO_INFORMACION);
  const CPoint pozo = Cliente(50, 50);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Tocar(pozo.x + c.dx, pozo.y + c.dy);
    const RegInfoEntidad& s = vista->Seleccion();
    if (c.encontrada) {
      EXPECT_EQ(std::string(s.texto), std::string(ObtenerMensaje(0, 4, 113)) + ": A\nPozo");
      EXPECT_DOUBLE_EQ(s.x, 50.0);
      EXPECT_EQ(s.puntos.ObtenerNumElementos(), 1);
    } else {
      EXPECT_STREQ(s.texto, "");
      EXPECT_DOUBLE_EQ(s.x, 50.0 + c.dx);
      EXPECT_DOUBLE_EQ(s.y, 50.0 - c.dy);
    }
  }
  // A hidden layer is not searched.
  vista->FijarVisibleCapa("A", false);
  Tocar(pozo.x, pozo.y);
  EXPECT_STREQ(vista->Seleccion().texto, "");
}

TEST_F(HerramientasTest, TheSelectionKeepsItsIndexAndAnEmptyTextOnlyEmptiesIt) {
  RegInfoEntidad nueva;
  EXPECT_FALSE(vista->ObtenerSeleccion(nueva));
  EXPECT_EQ(nueva.indice, -1);
  nueva.FijarTexto("Pozo 7");
  nueva.x = 1.5;
  nueva.y = 2.5;
  nueva.indice = 1;
  nueva.AnadirPunto("uno", 1, 2, 3, "c1");
  nueva.AnadirPunto("dos", 4, 5, 6, "c2");
  vista->FijarSeleccion(nueva);
  RegInfoEntidad leida;
  ASSERT_TRUE(vista->ObtenerSeleccion(leida));
  EXPECT_STREQ(leida.texto, "Pozo 7");
  EXPECT_EQ(leida.indice, -1);  // the selection's own index stays
  ASSERT_EQ(leida.puntos.ObtenerNumElementos(), 2);
  EXPECT_STREQ(leida.puntos.ObtenerElemento(1)->nombre, "dos");
  EXPECT_EQ(leida.puntos.ObtenerElemento(1)->z, 6.0);
  EXPECT_STREQ(leida.puntos.ObtenerElemento(1)->texto, "c2");
  vista->FijarSeleccion(RegInfoEntidad());
  EXPECT_FALSE(vista->ObtenerSeleccion(leida));
  EXPECT_EQ(vista->Seleccion().x, 1.5);  // X and Y stay
}

TEST_F(HerramientasTest, TheHostsSearchLooksInTheLayersNamedOrAllButTheStrip) {
  auto nombres = [](std::vector<std::string> lista) {
    CVectorBloques<RegNombreCapa> v(128);
    for (const std::string& n : lista) {
      RegNombreCapa r{};
      std::strncpy(r.nombre, n.c_str(), sizeof r.nombre - 1);
      v.Anadir(r);
    }
    return v;
  };
  const std::string todas = ObtenerMensaje(0, 4, 148);
  struct Caso {
    std::vector<std::string> capas;
    double x, y;
    const char* texto;  // "" nothing within 10 pixels; null: nothing found at all
  } casos[] = {
      {{todas}, 52, 49, ": A\nPozo"},
      {{"B", "A"}, 198, 203, ": B\nArqueta"},
      {{"B"}, 52, 49, ""},  // the arqueta is far from the query
      {{"C", "Escala"}, 52, 49, nullptr},
  };
  for (const Caso& c : casos) {
    RegInfoEntidad info;
    info.FijarTexto("antes");
    info.x = -1.0;
    vista->BuscarEntidadCercana(info, c.x, c.y, nombres(c.capas));
    if (!c.texto) {
      EXPECT_STREQ(info.texto, "antes");
      EXPECT_EQ(info.x, -1.0);
    } else if (!*c.texto) {
      EXPECT_STREQ(info.texto, "");
      EXPECT_EQ(info.x, c.x);
      EXPECT_EQ(info.y, c.y);
    } else {
      EXPECT_EQ(std::string(info.texto), std::string(ObtenerMensaje(0, 4, 113)) + c.texto);
    }
  }
}

TEST_F(HerramientasTest, LongLayerNamesAndDescriptionsAreCutWithinTheRecord) {
  // A 32-character layer name and a description of 259 bytes of two-byte characters.
  const std::string capa(32, 'K');
  std::string descripcion;
  while (descripcion.size() + 2 <= 259) descripcion += "\xC3\xB1";  // ñ
  vista->AnadirEntidad(capa.c_str(), new EntidadContada(P(120, 120), descripcion.c_str()));
  vista->AlternarModoInformacion();
  const CPoint p = Cliente(120, 120);
  Tocar(p.x, p.y);
  const std::string texto = vista->Seleccion().texto;
  const std::string prefijo = std::string(ObtenerMensaje(0, 4, 113)) + ": " + capa + "\n";
  ASSERT_EQ(texto.compare(0, prefijo.size(), prefijo), 0);
  EXPECT_LE(texto.size(), 259u);
  EXPECT_GE(texto.size(), 258u);
  EXPECT_EQ((texto.size() - prefijo.size()) % 2, 0u);  // no character cut in half
}

}  // namespace
}  // namespace pruebavistamapa
