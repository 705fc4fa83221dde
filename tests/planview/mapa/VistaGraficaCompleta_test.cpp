// The full-screen graphic view driven by the scripted user: OK ignored until the action
// has run, the action on a worker with the view's drawing on the user-interface thread,
// the capture key's 500 ms pause, a refusing accept hook, the view kept between two
// screens, a screen without action; and a worker that fills 100,000 entities while the
// user taps and repaints (run under ThreadSanitizer by scripts/test-tsan).
#include "resources/dialogos/VistaGraficaCompleta.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "core/Configuracion.h"
#include "instrument/ConfiguracionVentana.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/shell/TecladoPrueba.h"

namespace pruebavistamapa {
namespace {

using testsupport::ScriptedUser;

// An entity that notes on which thread it was drawn; a 3-pixel square on the picture.
class EntidadHilo : public EntidadContada {
 public:
  using EntidadContada::EntidadContada;
  void Dibujar(CVistaMapaBase& vista) override {
    EntidadContada::Dibujar(vista);
    if (!platform::ui::IsUiThread()) fueraDelHilo = true;
    CDC* dc = vista.ObtenerDCDibujo();
    if (!dc) return;
    RegPunto3D pixel;
    vista.MundoAPantalla(pixel, Punto());
    int xy[2];
    pixel.AEnteros(xy);
    dc->FillSolidRect(xy[0] - 1, xy[1] - 1, 3, 3, RGB(0, 0, 160));
  }
  static inline std::atomic<bool> fueraDelHilo{false};
};

struct Obra {
  std::atomic<bool> accionEnHilo{false};
  std::atomic<int> teclas{0};
  std::atomic<int> aceptar{0};
  int puntos = 2;
};

// The action of the tests: the layers filled on the worker, then bar, surfaces, redraw.
void DibujarObra(CVistaMapa* vista, void* dato) {
  auto* obra = static_cast<Obra*>(dato);
  obra->accionEnHilo = !platform::ui::IsUiThread();
  for (int i = 0; i < obra->puntos; ++i) {
    // A sunflower's seeds (2.39996 rad, the golden angle, apart) fill a disc evenly, so
    // that the picture shows how the view was fitted to them.
    const double r = 10.0 * std::sqrt(static_cast<double>(i)), a = 2.39996 * i;
    vista->AnadirEntidad("Puntos", new EntidadHilo(P(r * std::cos(a), r * std::sin(a))));
  }
  vista->FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), true);
  vista->CrearBotonesBarra();
  vista->SinBarraMedicion();
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

void ContarTecla(CVistaMapa*, void* dato) {
  ++static_cast<Obra*>(dato)->teclas;
}

// Refuses the first OK, accepts the next.
bool AceptarSegundo(CVistaMapa*, void* dato) {
  return ++static_cast<Obra*>(dato)->aceptar >= 2;
}

class VistaGraficaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    std::strcpy(g_CarpetaPrograma, "\\Program Files\\OrvZQ\\");
    // The configuration's defaults: the capture key is the first application key.
    RegConfiguracion configuracion{};
    IniciarConfiguracionDefecto(&configuracion);
    configuracion.tecladoAlFoco = 0;
    g_Configuracion.Fijar(configuracion);
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
    EntidadHilo::fueraDelHilo = false;
  }
  void TearDown() override {
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
    ScreenTest::TearDown();
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void EsperarAccion(ScriptedUser& u, CDlgVistaGraficaCompleta& p) {
    u.WaitFor([&] { return !p.Ocupada(); }, "the action's end");
  }
};

TEST_F(VistaGraficaTest, TheTemplateHasTheViewAndTheStatusText) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_VISTA_GRAFICA_COMPLETA,
                                               {IDC_VISTA_MAPA, IDC_ESTADO_VISTA}));
}

TEST_F(VistaGraficaTest, OkWaitsForTheActionWhichDrawsOnTheUserInterfaceThread) {
  Obra obra;
  obra.puntos = 60;
  CDlgVistaGraficaCompleta pantalla;
  pantalla.FijarAccion(&DibujarObra, &obra);
  pantalla.FijarTitulo("Obra");
  bool abiertaTrasOk = false, ocupadaAlPrincipio = false;
  RECT lugar{};
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    u.OnUi([&] { ocupadaAlPrincipio = pantalla.Ocupada(); });
    Aceptar(u);  // within the first half second: ignored
    u.Settle();
    u.OnUi([&] { abiertaTrasOk = IsWindowVisible(ventana) != FALSE; });
    EsperarAccion(u, pantalla);
    GetWindowRect(u.Control(IDC_VISTA_MAPA), &lugar);
    u.SavePng("vista_grafica_completa.png");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(ocupadaAlPrincipio);
  EXPECT_TRUE(abiertaTrasOk);
  EXPECT_TRUE(obra.accionEnHilo);
  EXPECT_FALSE(EntidadHilo::fueraDelHilo);
  EXPECT_STREQ(pantalla.Titulo(), "Obra");
  EXPECT_EQ(lugar.top, 22);
  EXPECT_EQ(lugar.right - lugar.left, platform::ui::DisplayWidth());
  EXPECT_EQ(lugar.bottom, platform::ui::DisplayHeight()) << "the view ends at the display's edge";
  EXPECT_EQ(pantalla.Vista().NumeroEntidades(), 60);
  EXPECT_FALSE(pantalla.Vista().EsPrimerDibujo());
}

TEST_F(VistaGraficaTest, TheCaptureKeyCallsItsHookAtMostOnceEveryHalfSecond) {
  Obra obra;
  CDlgVistaGraficaCompleta pantalla;
  pantalla.FijarAccion(&DibujarObra, &obra);
  pantalla.FijarAccionTecla(&ContarTecla, &obra);
  pantalla.FijarAccionAceptar(&AceptarSegundo, &obra);
  int nadaAlAbrir = -1, una = -1, repetida = -1, otra = -1, trasRechazo = -1;
  bool abiertaTrasRechazo = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    const DWORD abierta = GetTickCount();
    u.PressKey(VK_APP1);  // right after the screen opened: dropped
    if (GetTickCount() - abierta < 400) nadaAlAbrir = obra.teclas;
    EsperarAccion(u, pantalla);
    Sleep(PAUSA_TECLA_CAPTURA_MS);
    u.PressKey(VK_APP1);
    una = obra.teclas;
    u.PressKey(VK_APP1);  // held: repeats within the pause
    u.PressKey(VK_APP1);
    repetida = obra.teclas;
    Sleep(PAUSA_TECLA_CAPTURA_MS + 100);
    u.PressKey(VK_APP1);
    otra = obra.teclas;
    // The accept hook refuses: the screen stays and keeps the keys.
    Aceptar(u);
    u.Settle();
    u.OnUi([&] { abiertaTrasRechazo = IsWindowVisible(ventana) != FALSE; });
    Sleep(PAUSA_TECLA_CAPTURA_MS + 100);
    u.PressKey(VK_APP1);
    trasRechazo = obra.teclas;
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  if (nadaAlAbrir >= 0) {
    EXPECT_EQ(nadaAlAbrir, 0);
  }
  EXPECT_EQ(una, 1);
  EXPECT_EQ(repetida, 1);
  EXPECT_EQ(otra, 2);
  EXPECT_TRUE(abiertaTrasRechazo);
  EXPECT_EQ(trasRechazo, 3);
  EXPECT_EQ(obra.aceptar, 2);
}

// A screen whose fields the base refuses on OK (the accept hook had nothing against it).
class VistaQueRechaza : public CDlgVistaGraficaCompleta {
 public:
  int rechazos = 1;  // OKs the field check refuses

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CDlgVistaGraficaCompleta::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate && rechazos > 0) {
      --rechazos;
      dx->Fail();
    }
  }
};

// The keys are given back only when the screen really ends: an OK that the base refuses
// after the accept hook leaves them taken, and the capture key still reaches the screen.
TEST_F(VistaGraficaTest, TheKeysStayTakenUntilTheScreenReallyEnds) {
  Obra obra;
  VistaQueRechaza pantalla;
  pantalla.FijarAccion(&DibujarObra, &obra);
  pantalla.FijarAccionTecla(&ContarTecla, &obra);
  BOOL alAbrir = FALSE, trasRechazo = FALSE;
  bool abierta = false;
  int teclas = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    EsperarAccion(u, pantalla);
    u.OnUi([&] { alAbrir = GXInputIsOpen(); });
    Aceptar(u);  // refused by the field check
    u.Settle();
    u.OnUi([&] {
      trasRechazo = GXInputIsOpen();
      abierta = IsWindowVisible(ventana) != FALSE;
    });
    Sleep(PAUSA_TECLA_CAPTURA_MS + 100);
    u.PressKey(VK_APP1);
    teclas = obra.teclas;
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(alAbrir);
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(trasRechazo);
  EXPECT_EQ(teclas, 1);
  EXPECT_FALSE(GXInputIsOpen());  // given back at the end
}

TEST_F(VistaGraficaTest, TwoScreensInARowShowTheSamePlace) {
  Obra obra;
  double escala = 0;
  RegExtension ventana;
  {
    CDlgVistaGraficaCompleta primera;
    primera.FijarAccion(&DibujarObra, &obra);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
      EsperarAccion(u, primera);
      u.TapAt(2 * 24 + 12, 22 + 12);  // zoom in
      u.Settle();
      Aceptar(u);
    });
    EXPECT_EQ(primera.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    escala = primera.Vista().ObtenerEscala();
    primera.Vista().ObtenerVentana(ventana);
    EXPECT_EQ(primera.Vista().NumeroVistasHistorial(), 2);
  }
  CDlgVistaGraficaCompleta segunda;
  segunda.FijarAccion(&DibujarObra, &obra);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    EsperarAccion(u, segunda);
    u.TapAt(18, 10);  // Cancel also keeps the view
  });
  EXPECT_EQ(segunda.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(segunda.Vista().ObtenerEscala(), escala);
  RegExtension otra;
  segunda.Vista().ObtenerVentana(otra);
  EXPECT_TRUE(otra == ventana);
  EXPECT_EQ(g_EstadoVistaMapa.escala, escala);
}

TEST_F(VistaGraficaTest, WithoutAnActionTheEmptyViewIsUsableAfterHalfASecond) {
  CDlgVistaGraficaCompleta pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    EsperarAccion(u, pantalla);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(pantalla.Vista().EsPrimerDibujo());
  EXPECT_EQ(pantalla.Vista().NumeroEntidades(), 0);
}

// The fill: 100,000 points in batches, the view laid out and redrawn halfway and at the
// end, while the user taps the map and the bar and has the view repainted.
void LlenarCienMil(CVistaMapa* vista, void* dato) {
  auto* llenas = static_cast<std::atomic<int>*>(dato);
  for (int lote = 0; lote < 100; ++lote) {
    for (int i = 0; i < 1000; ++i) {
      const double k = lote * 1000 + i;
      vista->AnadirEntidad(lote % 2 ? "Pares" : "Impares",
                           new CPuntoMapa(P(431000.0 + std::fmod(k * 7.31, 900.0),
                                            4581000.0 + std::fmod(k * 3.17, 1200.0))));
    }
    llenas->store(lote + 1);
    if (lote == 50) {
      vista->CrearBotonesBarra();
      vista->SinBarraMedicion();
      vista->MostrarBarra();
      vista->PrepararVista();
      vista->Regenerar();
    }
    Sleep(2);
  }
  vista->Regenerar();
}

TEST_F(VistaGraficaTest, AWorkerFillsTheViewWhileTheUserTapsAndRepaints) {
  std::atomic<int> llenas{0};
  CDlgVistaGraficaCompleta pantalla;
  pantalla.FijarAccion(&LlenarCienMil, &llenas);
  int toquesDuranteLlenado = 0;
  int modoDurante = -1;
  int historiaDurante = -1;
  bool capturaDurante = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    HWND vista = u.Control(IDC_VISTA_MAPA);
    while (pantalla.Ocupada()) {
      u.TapAt(120, 180);                  // the map: a pan start
      u.TapAt(2 * 24 + 12, 22 + 12);      // the bar: zoom in
      u.OnUi([&] {
        InvalidateRect(vista, nullptr, FALSE);
        UpdateWindow(vista);
        SendMessage(vista, WM_PAINT, 0, 0);
        if (llenas.load() > 0 && pantalla.Ocupada()) {
          ++toquesDuranteLlenado;
          modoDurante = pantalla.Vista().ObtenerModo();
          capturaDurante = pantalla.Vista().HayCaptura();
          historiaDurante = pantalla.Vista().NumeroVistasHistorial();
        }
      });
    }
    u.SavePng("vista_grafica_cien_mil.png");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(llenas.load(), 100);
  EXPECT_EQ(pantalla.Vista().NumeroEntidades(), 100000);
  EXPECT_GT(toquesDuranteLlenado, 0);
  EXPECT_EQ(modoDurante, MODO_DESPLAZAMIENTO);
  EXPECT_FALSE(capturaDurante);
  // The zoom taps were not run while it filled: the history held at most the fit of the
  // first redraw. Every entity was drawn.
  EXPECT_LE(historiaDurante, 1);
  EXPECT_EQ(pantalla.Vista().ObtenerCapas().TotalPendientes(), 100000);
}

}  // namespace
}  // namespace pruebavistamapa
