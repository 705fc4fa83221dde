// The drawing job's window under the scripted user: its template, an empty list and a
// list whose items draw nothing both ending with 1, the window closing within a timer
// tick of the worker's end, the job run from a full-screen view's worker (the project
// view, the longitudinal profile and the superelevation saved as pictures), and the
// view's factor button drawing the kept job again after OK and after Cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "resources/dialogos/ProgresoDibujo.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/planview/dibujo/DibujoPrueba.h"

namespace pruebadibujo {
namespace {

using testsupport::ScriptedUser;

TEST(ProgresoDibujoPlantilla, TheTemplateHasItsTextAndBar) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PROGRESO_DIBUJO, {IDC_TEXTO_PROGRESO_DIBUJO, IDC_BARRA_PROGRESO_DIBUJO}));
}

class ProgresoTest : public DibujoTest {
 protected:
  // A project whose components are all unset.
  void ProyectoVacio() {
    std::string prj = ReadDeviceFile(kPrj);
    for (const char* clave : {"BSE", "PUN", "EJE", "RAS", "PER", "LON", "SUP", "BDC", "TRA1"})
      Componente(clave, "");
  }
};

// The window is up about half a second to a second; nothing is drawn and every result
// keeps its initial value.
TEST_F(ProgresoTest, AnEmptyListShowsTheWindowBrieflyAndChangesNothing) {
  ScriptedUser user;
  std::string texto;
  RECT rect{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PROGRESO_DIBUJO);
    texto = u.Text(::GetDlgItem(ventana, IDC_TEXTO_PROGRESO_DIBUJO));
    u.OnUi([&] { ::GetWindowRect(ventana, &rect); });
    u.SavePng("ProgresoDibujo.png");
  });
  CDlgProgresoDibujo trabajo;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(trabajo.Ejecutar(&vista, Lista({}), "nombre"), 1);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - inicio)
                      .count();
  ASSERT_TRUE(user.Finish());
  // Up for its half second at least, and closed by itself (the bound is only there to tell a
  // window that never closes from a slow machine).
  EXPECT_GE(ms, 500);
  EXPECT_LT(ms, 15000);
  EXPECT_EQ(texto, ObtenerMensaje(0, 6, 13));
  // Centred on the display.
  EXPECT_NEAR((rect.left + rect.right) / 2.0, platform::ui::DisplayWidth() / 2.0, 2.0);
  EXPECT_NEAR((rect.top + rect.bottom) / 2.0, platform::ui::DisplayHeight() / 2.0, 2.0);
  EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 0);
  EXPECT_STREQ(trabajo.ObtenerNombre(), "nombre");
  double x, y, z, pk;
  trabajo.ObtenerPuntoPerfil(&x, &y, &z, &pk);
  EXPECT_EQ(x, VALOR_DIBUJO_NULO);
  EXPECT_EQ(pk, 0.0);
  trabajo.ObtenerFinEje(&x, &y, &z, &pk);
  EXPECT_EQ(y, VALOR_DIBUJO_NULO);
}

// Items whose components are missing draw nothing and the job still ends with 1; the
// window closes at the first timer tick after the worker has finished.
TEST_F(ProgresoTest, ItemsThatDrawNothingEndWithOneWithinATick) {
  ProyectoVacio();
  ScriptedUser user;
  long long espera = -1;
  CDlgProgresoDibujo trabajo;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PROGRESO_DIBUJO);
    u.WaitFor([&] { return trabajo.EstaTerminado(); }, "the worker's end");
    const auto fin = std::chrono::steady_clock::now();
    u.WaitFor([&] { return !::IsWindow(ventana); }, "the window to close");
    espera = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - fin)
                 .count();
  });
  EXPECT_EQ(trabajo.Ejecutar(
                &vista,
                Lista({DIBUJO_IMAGENES, DIBUJO_SUPERFICIE, DIBUJO_DXF, DIBUJO_EJE, DIBUJO_PUNTOS,
                       DIBUJO_LINEAS_CODIGO, DIBUJO_BASES, DIBUJO_SHAPES, DIBUJO_WMS,
                       DIBUJO_PERFIL_LONGITUDINAL, DIBUJO_PERALTES, DIBUJO_RASANTE, 5, 99, -1}),
                ""),
            1);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(trabajo.ObtenerResultado(), 1);
  EXPECT_GE(espera, 0);
  // One timer period and what a loaded machine adds.
  EXPECT_LE(espera, static_cast<long long>(PERIODO_PROGRESO_DIBUJO_MS) + 400);
  EXPECT_EQ(vista.NumeroEntidades(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

// The station and the current cross-section file changed by a screen while the job's
// worker draws: the job draws from the copies taken when it started.
TEST_F(ProgresoTest, TheJobDrawsFromTheGlobalsAsTheyWereWhenItStarted) {
  std::snprintf(g_NombreEstacion, TAM_NOMBRE_ESTACION, "%s", "ESTACION");
  std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", "\\obra\\secciones.tra");
  ScriptedUser user;
  CDlgProgresoDibujo trabajo;
  LRESULT maximo = -1, posicion = -1;
  std::string texto;
  bool leido = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PROGRESO_DIBUJO);
    // The worker waits half a second before it draws: a screen changes both meanwhile.
    u.OnUi([] {
      std::snprintf(g_NombreEstacion, TAM_NOMBRE_ESTACION, "%s", "B1");
      g_FicheroTransversalActual[0] = '\0';
    });
    // What the worker left in the window: the bases' text and the bar at its last base.
    // Read on the user-interface thread at once: the worker's messages, queued before its
    // end, are served first. The window stays up until the next timer tick, which may
    // (rarely) come first: then there is nothing left to read.
    u.WaitFor([&] { return trabajo.EstaTerminado(); }, "the worker's end");
    u.OnUi([&] {
      if (!::IsWindow(ventana)) return;
      leido = true;
      HWND barra = ::GetDlgItem(ventana, IDC_BARRA_PROGRESO_DIBUJO);
      maximo = ::SendMessage(barra, PBM_GETRANGE, FALSE, 0);
      posicion = ::SendMessage(barra, PBM_GETPOS, 0, 0);
      char buffer[128] = "";
      ::GetWindowText(::GetDlgItem(ventana, IDC_TEXTO_PROGRESO_DIBUJO), buffer, sizeof buffer);
      texto = buffer;
    });
  });
  EXPECT_EQ(trabajo.Ejecutar(&vista, Lista({DIBUJO_EJE, DIBUJO_TRANSVERSALES, DIBUJO_BASES}), ""),
            1);
  ASSERT_TRUE(user.Finish());
  auto bases = De<CPuntoTopograficoColorMapa>(CAPA_DIBUJO_BASES);
  ASSERT_EQ(bases.size(), 3u);
  EXPECT_NE(bases[0]->ObtenerColor(), RGB(255, 0, 0));
  EXPECT_EQ(bases[1]->ObtenerColor(), RGB(255, 0, 0));
  EXPECT_EQ(Cuenta(CAPA_DIBUJO_SECCIONES_ACTUALES), 3);
  if (leido) {
    EXPECT_EQ(maximo, 3);
    EXPECT_EQ(posicion, 2);
    EXPECT_EQ(texto, ObtenerMensaje(0, 6, 79));
  }
}

// A shapefile loader of the test: what the job's window says as each file is loaded.
std::vector<std::string> g_TextosCarga;
bool CargadorQueAnota(const char* ruta, CVistaMapa&, CWnd* ventana, int idTexto,
                      CProgressCtrl* progreso) {
  char texto[256] = "";
  if (ventana && progreso)
    ::GetWindowText(::GetDlgItem(ventana->m_hWnd, idTexto), texto, sizeof texto);
  g_TextosCarga.push_back(std::string(texto) + " | " + ruta);
  return true;
}

// Three shapefiles: the window tells 1/3, 2/3 and 3/3 in turn, each before its load, and
// the loader gets the window's text control and bar; the same for the DXF drawing.
TEST_F(ProgresoTest, ShapefilesAreCountedInTheWindowAsTheyLoad) {
  Componente("SHP1", "a.shp");
  Componente("SHP2", "b.shp");
  Componente("SHP3", "c.shp");
  g_TextosCarga.clear();
  FijarCargadorShape(&CargadorQueAnota);
  ScriptedUser user;
  user.Start([](ScriptedUser& u) { u.WaitForTemplate(IDD_PROGRESO_DIBUJO); });
  CDlgProgresoDibujo trabajo;
  EXPECT_EQ(trabajo.Ejecutar(&vista, Lista({DIBUJO_SHAPES}), ""), 1);
  ASSERT_TRUE(user.Finish());
  FijarCargadorShape(nullptr);
  const std::string base = ObtenerMensaje(0, 10, 80);
  EXPECT_EQ(g_TextosCarga, (std::vector<std::string>{
                               base + " (1/3)... | \\obra\\a.shp",
                               base + " (2/3)... | \\obra\\b.shp",
                               base + " (3/3)... | \\obra\\c.shp",
                           }));

  // The drawing of the DXF list is loaded after its own text (its cache, written after
  // it, is current: nothing is imported).
  WriteDeviceFile("\\obra\\plano.dxf", "0\r\nEOF\r\n");
  WriteDeviceFile("\\obra\\plano.bin", "");
  Componente("DXF", "plano.dxf,notas.txt");
  g_TextosCarga.clear();
  FijarCargadorDXF(&CargadorQueAnota);
  ScriptedUser otro;
  otro.Start([](ScriptedUser& u) { u.WaitForTemplate(IDD_PROGRESO_DIBUJO); });
  CDlgProgresoDibujo dxf;
  EXPECT_EQ(dxf.Ejecutar(&vista, Lista({DIBUJO_DXF}), ""), 1);
  ASSERT_TRUE(otro.Finish());
  FijarCargadorDXF(nullptr);
  EXPECT_EQ(g_TextosCarga, (std::vector<std::string>{std::string(ObtenerMensaje(0, 6, 83)) +
                                                     " | \\obra\\plano.dxf"}));
}

// What a host does: a full-screen view whose action runs the job on its worker, then lays
// out and regenerates the view. The job's window shows over the view meanwhile.
struct Anfitrion {
  std::initializer_list<int> elementos;
  int factor;
};

void DibujarEnVista(CVistaMapa* vista, void* dato) {
  auto* anfitrion = static_cast<Anfitrion*>(dato);
  vista->FijarFactorDibujo(anfitrion->factor);
  CDlgProgresoDibujo trabajo;
  trabajo.Ejecutar(vista, Lista(anfitrion->elementos), "");
  vista->CrearBotonesBarra();
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

class VistaProyectoTest : public ProgresoTest {
 protected:
  int Ver(Anfitrion anfitrion, const std::string& png, bool verProgreso = false) {
    CVistaMapa::BorrarEstadoVista(1);
    ScriptedUser user;
    int entidades = -1;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
      if (verProgreso) {
        u.WaitForTemplate(IDD_PROGRESO_DIBUJO);
        u.SavePng("ProgresoDibujoSobreVista.png");
      }
      CDlgVistaGraficaCompleta* pantalla = nullptr;
      u.OnUi([&] {
        pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
      });
      if (!pantalla) return u.Fail("no full-screen view");
      u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view's action", 15000);
      u.Settle();
      u.OnUi([&] { entidades = pantalla->Vista().NumeroEntidades(); });
      u.SavePng(png);
      u.TapAt(240 - 18, 10);
    });
    CDlgVistaGraficaCompleta pantalla;
    pantalla.FijarAccion(&DibujarEnVista, &anfitrion);
    pantalla.DoModal();
    EXPECT_TRUE(user.Finish());
    return entidades;
  }
};

TEST_F(VistaProyectoTest, TheWholeProjectDrawsBehindTheProgressWindow) {
  std::snprintf(g_NombreEstacion, TAM_NOMBRE_ESTACION, "%s", "ESTACION");
  const int entidades = Ver({{DIBUJO_IMAGENES, DIBUJO_SUPERFICIE, DIBUJO_DXF, DIBUJO_EJE,
                              DIBUJO_PUNTOS, DIBUJO_LINEAS_CODIGO, DIBUJO_BASES},
                             5},
                            "DibujoProyecto.png", true);
  // 16 edges, the alignment, 17 points, 2 + 3 code segments, 3 bases.
  EXPECT_EQ(entidades, 16 + 1 + 17 + 5 + 3);
}

TEST_F(VistaProyectoTest, TheLongitudinalProfileAndTheSuperelevation) {
  EXPECT_GT(Ver({{DIBUJO_PERFIL_LONGITUDINAL}, 5}, "DibujoPerfilLongitudinal.png"), 3);
  EXPECT_GT(Ver({{DIBUJO_PERALTES}, 5}, "DibujoPeraltes.png"), 6);
}

// The drawing-factor screen as a test answers it.
int g_FactorElegido = 0;
int PantallaFactorPrueba(int, int* elegido) {
  if (g_FactorElegido == 0) return 0;  // Cancel
  *elegido = g_FactorElegido;
  return 1;
}

// A profile host keeps its job and gives it to the factor button: after OK the profile
// is drawn again at the new factor, after Cancel again at the old one, never twice over.
TEST_F(ProgresoTest, TheFactorButtonDrawsTheKeptJobAgainAfterOkAndCancel) {
  HWND padre = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(padre, nullptr);
  HWND ventana =
      CreateWindowEx(0, "VistaMapa", "", WS_CHILD | WS_VISIBLE, 0, 0, 240, 300, padre,
                     reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1199)), nullptr, nullptr);
  CVistaMapa vistaVentana;
  ASSERT_TRUE(vistaVentana.SubclassWindow(ventana));
  FijarPantallaFactorDibujo(&PantallaFactorPrueba);
  g_EstadoVistaMapa.factorDibujo = 5;
  vistaVentana.FijarFactorDibujo(5);
  auto trabajoGuardado = std::make_unique<CDlgProgresoDibujo>();
  {
    ScriptedUser user;
    user.Start([](ScriptedUser& u) { u.WaitForTemplate(IDD_PROGRESO_DIBUJO); });
    trabajoGuardado->Ejecutar(&vistaVentana, Lista({DIBUJO_PERFIL_LONGITUDINAL}), "");
    ASSERT_TRUE(user.Finish());
  }
  trabajoGuardado->AnadirBotonFactor(vistaVentana);
  vistaVentana.MostrarBarra();
  vistaVentana.PrepararVista();
  vistaVentana.Regenerar();

  auto perfil = [&] {
    std::vector<double> ys;
    const int i =
        vistaVentana.ObtenerCapas().BuscarCapa(NombreCapaDibujo(CAPA_DIBUJO_PERFIL).c_str());
    RegCapaMapa* capa = i < 0 ? nullptr : vistaVentana.ObtenerCapas().ObtenerCapa(i);
    CSegmentoMapa muestra;
    muestra.FijarColorIndice(94);
    for (int k = 0; capa && k < capa->NumeroEntidades(); ++k) {
      auto* s = dynamic_cast<CSegmentoMapa*>(capa->ObtenerEntidad(k));
      if (!s || s->ObtenerColor() != muestra.ObtenerColor()) continue;
      RegPunto3D a, b;
      s->ObtenerExtremos(a, b);
      ys.push_back(a.Y);
    }
    return ys;
  };
  const int entidades = vistaVentana.NumeroEntidades();
  EXPECT_EQ(perfil(), (std::vector<double>{500.0, 512.5, 505.0}));

  g_FactorElegido = 10;  // OK with 10
  vistaVentana.PulsarBotonBarra(BMP_FACTOR);
  EXPECT_EQ(g_EstadoVistaMapa.factorDibujo, 10);
  EXPECT_EQ(perfil(), (std::vector<double>{1000.0, 1025.0, 1010.0}));
  const int entidadesDiez = vistaVentana.NumeroEntidades();
  EXPECT_GT(entidadesDiez, 3);

  g_FactorElegido = 0;  // Cancel: the same factor, drawn again once
  vistaVentana.PulsarBotonBarra(BMP_FACTOR);
  EXPECT_EQ(g_EstadoVistaMapa.factorDibujo, 10);
  EXPECT_EQ(perfil(), (std::vector<double>{1000.0, 1025.0, 1010.0}));
  EXPECT_EQ(vistaVentana.NumeroEntidades(), entidadesDiez);
  EXPECT_GT(entidades, 3);

  FijarPantallaFactorDibujo(nullptr);
  vistaVentana.UnsubclassWindow();
  DestroyWindow(padre);
}

}  // namespace
}  // namespace pruebadibujo
