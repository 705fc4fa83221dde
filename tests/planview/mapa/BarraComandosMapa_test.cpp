// The map view's command bar: layouts by the view's width and height, toggles, exclusive
// buttons released by any other tap, disabled buttons, buttons sharing an id, and the
// picture of a bar with the standard buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planview/mapa/EntradasVistaMapa.h"
#include "platform/ui/resources.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"

namespace pruebavistamapa {
namespace {

std::vector<std::string> g_pulsados;

void Anotar(void* objeto, void* dato) {
  g_pulsados.push_back(std::string(static_cast<const char*>(objeto)) +
                       (dato ? static_cast<const char*>(dato) : ""));
}

// n buttons with their own ids (600, 601, ...) that note their presses.
void Botones(CVistaMapa& v, int n) {
  for (int i = 0; i < n; ++i) {
    v.AnadirBotonBarra(BMP_AMPLIAR_ZOOM, BMP_AMPLIAR_ZOOM_PULSADO, &Anotar,
                       const_cast<char*>("b"), nullptr, false, false);
  }
}

TEST_F(VistaMapaTest, TheBarLaysItsButtonsOutByTheViewsSize) {
  struct Caso {
    int ancho, alto, botones;
    int altoBarra;           // -1: the view's bar height is left as it was
    int colocados;           // buttons with a place in the bar's picture
    CPoint ultimoColocado;   // top-left corner of the last one placed
  } casos[] = {
      {240, 300, 5, 24, 5, {96, 0}},
      {100, 300, 5, 48, 5, {0, 24}},
      {240, 30, 12, 48, 10, {216, 0}},
      {20, 300, 5, -1, 0, {0, 0}},
      {240, 20, 3, -1, 0, {0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
    CVistaMapa& v = Crear(c.ancho, c.alto, true);
    v.FijarAltoBarra(7);
    Botones(v, c.botones);
    grabador->Clear();
    v.BarraPrincipal().Distribuir(v);
    EXPECT_EQ(v.ObtenerAltoBarra(), c.altoBarra < 0 ? 7 : c.altoBarra);
    // One bitmap copied into the picture a button placed.
    int copias = 0;
    for (const std::string& l : Llamadas("mem")) copias += l.find(" BitBlt (") != std::string::npos;
    EXPECT_EQ(copias, c.colocados);
    if (c.colocados > 0) {
      const CRect r = v.BarraPrincipal().ObtenerBoton(c.colocados - 1)->ObtenerRectangulo();
      EXPECT_EQ(r.TopLeft(), c.ultimoColocado);
      EXPECT_EQ(r.Width(), 24);
    }
    if (c.botones > c.colocados && c.colocados > 0) {
      // A button beyond the rows that fit keeps its first rectangle.
      EXPECT_EQ(v.BarraPrincipal().ObtenerBoton(c.botones - 1)->ObtenerRectangulo(),
                CRect(0, 0, 24, 24));
    }
    vista.reset();
    grabador.reset();
  }
}

TEST_F(VistaMapaTest, TogglesExclusivesAndDisabledButtons) {
  CVistaMapa& v = Crear();
  CBarraComandosMapa& barra = v.BarraPrincipal();
  barra.AnadirBoton(700, 701, &Anotar, const_cast<char*>("normal"), nullptr, false, false);
  barra.AnadirBoton(710, 711, &Anotar, const_cast<char*>("alterna"), nullptr, true, false);
  barra.AnadirBoton(720, 721, &Anotar, const_cast<char*>("exclusiva"), nullptr, true, true);
  barra.AnadirBoton(730, 731, &Anotar, const_cast<char*>("apagada"), nullptr, false, false);
  barra.AnadirBoton(700, 703, &Anotar, const_cast<char*>("repetida"), nullptr, false, false);
  v.SinBarraMedicion();
  v.MostrarBarra();
  v.PrepararVista();
  v.Regenerar();
  barra.DesactivarBoton(730);
  struct Paso {
    int boton;  // the cell tapped
    std::vector<std::string> pulsados;
    bool alternaPulsada, exclusivaPulsada;
  } pasos[] = {
      {1, {"alterna"}, true, false},
      {2, {"exclusiva"}, true, true},
      // Any other tap first releases the exclusive button through its own action.
      {0, {"exclusiva", "normal"}, true, false},
      {2, {"exclusiva"}, true, true},
      // A tap on the pressed exclusive button releases it once, by its own flip.
      {2, {"exclusiva"}, true, false},
      {1, {"alterna"}, false, false},
      // A disabled button ignores the tap and releases nothing.
      {3, {}, false, false},
      {4, {"repetida"}, false, false},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.boton);
    g_pulsados.clear();
    Tocar(p.boton * 24 + 12, 12);
    EXPECT_EQ(g_pulsados, p.pulsados);
    EXPECT_EQ(barra.ObtenerBoton(1)->EstaPulsado(), p.alternaPulsada);
    EXPECT_EQ(barra.ObtenerBoton(2)->EstaPulsado(), p.exclusivaPulsada);
  }
  // The program's press ignores the disabled state; the id operations find the first.
  g_pulsados.clear();
  v.PulsarBotonBarra(730);
  v.PulsarBotonBarra(700);
  v.PulsarBotonBarra(999);
  EXPECT_EQ(g_pulsados, (std::vector<std::string>{"apagada", "normal"}));
  v.FijarAccionBotonBarra(700, &Anotar, const_cast<char*>("cambiada"), const_cast<char*>("!"));
  v.DesactivarBotonBarra(700);
  g_pulsados.clear();
  Tocar(12, 12);
  Tocar(4 * 24 + 12, 12);
  v.ActivarBotonBarra(700);
  Tocar(12, 12);
  EXPECT_EQ(g_pulsados, (std::vector<std::string>{"repetida", "cambiada!"}));
}

TEST_F(VistaMapaTest, AZoomTapReleasesThePickButtonAndItsModeFirst) {
  CVistaMapa& v = Crear();
  v.AnadirEntidad("A", new EntidadContada(P(0, 0)));
  v.AnadirEntidad("A", new EntidadContada(P(100, 100)));
  v.CrearBotonesBarra();
  v.FijarAccionSeleccion([](CVistaMapa*, void*) {}, nullptr, 1);
  v.SinBarraMedicion();
  v.MostrarBarra();
  v.PrepararVista();
  v.Regenerar();
  ASSERT_EQ(v.BarraPrincipal().ObtenerBoton(5)->ObtenerIdNormal(), BMP_SELECCIONAR_PUNTO);
  Tocar(5 * 24 + 12, 12);
  EXPECT_EQ(v.ObtenerModo(), MODO_SELECCION);
  const double escala = v.ObtenerEscala();
  Tocar(2 * 24 + 12, 12);  // zoom in
  EXPECT_FALSE(v.BarraPrincipal().ObtenerBoton(5)->EstaPulsado());
  EXPECT_EQ(v.ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_DOUBLE_EQ(v.ObtenerEscala(), escala * 1.5);
  // A pick callback without its button wanted adds none.
  vista.reset();
  CVistaMapa& otra = Crear();
  otra.FijarAccionSeleccion([](CVistaMapa*, void*) {}, nullptr, 0);
  otra.SinBarraMedicion();
  otra.MostrarBarra();
  EXPECT_EQ(otra.BarraPrincipal().NumeroBotones(), 0);
}

TEST_F(VistaMapaTest, TheBarShowsEveryStandardButtonAndATapsPressedLook) {
  CVistaMapa& v = Crear();
  v.AnadirEntidad("A", new EntidadContada(P(0, 0)));
  v.CrearBotonesBarra();
  v.AnadirBotonBarra(BMP_ZOOM_ANTERIOR, BMP_ZOOM_ANTERIOR_PULSADO, &CVistaMapa::AlPulsarZoomAnterior,
                     &v, nullptr, false, false);
  v.AnadirBotonBarra(BMP_PROPIEDADES, BMP_PROPIEDADES_PULSADO, &CVistaMapa::AlPulsarPropiedades, &v,
                     nullptr, false, false);
  v.AnadirBotonBarra(BMP_SEGUIR_MARCA, BMP_SEGUIR_MARCA_PULSADO, &CVistaMapa::AlPulsarSeguirMarca,
                     &v, nullptr, true, false);
  v.AnadirBotonBarra(BMP_INFORMACION, BMP_INFORMACION_PULSADO, &CVistaMapa::AlPulsarInformacion, &v,
                     nullptr, true, true);
  v.AnadirBotonBarra(BMP_RECTANGULO, BMP_RECTANGULO_PULSADO, &CVistaMapa::AlPulsarRectangulo, &v,
                     nullptr, false, false);
  v.AnadirBotonBarra(BMP_FACTOR, BMP_FACTOR_PULSADO, &CVistaMapa::AlPulsarFactor, &v, nullptr,
                     false, false);
  v.FijarAccionSeleccion([](CVistaMapa*, void*) {}, nullptr, 1);
  v.MostrarBarra();
  v.PrepararVista();
  v.Regenerar();
  // 5 + 6 + pick + measure: two rows.
  EXPECT_EQ(v.BarraPrincipal().NumeroBotones(), 13);
  EXPECT_EQ(v.ObtenerAltoBarra(), 48);
  // The follow button flips the marker's follow flag and stays pressed.
  Tocar(7 * 24 + 12, 12);
  EXPECT_TRUE(v.ObtenerSeguirMarca());
  // Every bitmap of the standard buttons exists.
  for (int id : {460, 459, 465, 470, 462, 461, 464, 463, 471, 472, 469, 468, 477, 478, 451, 452,
                 458, 457, 518, 519, 499, 500, 728, 725, 528, 526, 745, 746, 748, 749, 754, 755,
                 757, 758}) {
    EXPECT_TRUE(platform::ui::HasBitmapResource(id)) << id;
  }
  SendMessage(ventana, WM_PAINT, 0, 0);
  testsupport::ScriptedUser user;
  user.Start([&](testsupport::ScriptedUser& u) { u.SavePng("vista_mapa_barra.png"); });
  EXPECT_TRUE(user.Finish());
}

}  // namespace
}  // namespace pruebavistamapa

namespace pruebavistamapa {
namespace {

// A drawing job that puts two points into its view, at the view's drawing factor.
class TrabajoPrueba : public CTrabajoDibujoMapa {
 public:
  explicit TrabajoPrueba(CVistaMapa& vista) : vista_(vista) {}
  void DibujarProyecto() override {
    ++veces;
    entidadesAlEmpezar = vista_.NumeroEntidades();
    const double factor = vista_.ObtenerFactorDibujo();
    vista_.AnadirEntidad("Perfil", new EntidadContada(P(0, 0)));
    vista_.AnadirEntidad("Perfil", new EntidadContada(P(100, 10 * factor)));
  }
  int veces = 0;
  int entidadesAlEmpezar = -1;

 private:
  CVistaMapa& vista_;
};

int g_factorElegido = 0;
int g_factorMostrado = 0;
int PantallaFactor(int actual, int* elegido) {
  g_factorMostrado = actual;
  if (g_factorElegido == 0) return 0;  // Cancel
  *elegido = g_factorElegido;
  return 1;
}

TEST_F(VistaMapaTest, TheFactorButtonDrawsTheProjectAgainWhetherOrNotTheFactorChanges) {
  CVistaMapa& v = Crear();
  Preparar();
  TrabajoPrueba trabajo(v);
  trabajo.DibujarProyecto();
  v.Regenerar();
  FijarPantallaFactorDibujo(&PantallaFactor);
  g_EstadoVistaMapa.factorDibujo = 5;
  // OK with 10: view and kept factor change, the project drawn again at 10.
  g_factorElegido = 10;
  CVistaMapa::AlPulsarFactor(&v, &trabajo);
  EXPECT_EQ(g_factorMostrado, 5);
  EXPECT_EQ(v.ObtenerFactorDibujo(), 10);
  EXPECT_EQ(g_EstadoVistaMapa.factorDibujo, 10);
  EXPECT_EQ(trabajo.veces, 2);
  EXPECT_EQ(trabajo.entidadesAlEmpezar, 0);  // the old entities deleted first
  EXPECT_EQ(v.NumeroEntidades(), 2);
  RegExtension w;
  v.ObtenerVentana(w);
  EXPECT_GE(w.ObtenerYMax(), 100.0);  // fitted to the data drawn at 10
  // Cancel: the factor stays, the project is drawn again all the same.
  g_factorElegido = 0;
  CVistaMapa::AlPulsarFactor(&v, &trabajo);
  EXPECT_EQ(g_factorMostrado, 10);
  EXPECT_EQ(v.ObtenerFactorDibujo(), 10);
  EXPECT_EQ(trabajo.veces, 3);
  EXPECT_EQ(v.NumeroEntidades(), 2);
  FijarPantallaFactorDibujo(nullptr);
  g_EstadoVistaMapa.factorDibujo = 5;
}

}  // namespace
}  // namespace pruebavistamapa
