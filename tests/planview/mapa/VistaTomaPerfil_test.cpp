// The profile-survey graphic view driven by the scripted user: its layout on both displays,
// "---" in the template's place until the action has run on the user-interface thread,
// OK ignored until then, every capture key reaching the hook, and a key that arrives while
// the hook's own box is open taken without starting a second measurement inside the first.
#include "resources/dialogos/VistaTomaPerfil.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Configuracion.h"
#include "instrument/ConfiguracionVentana.h"
#include "planview/mapa/DlgVistaTomaPerfil.h"
#include "platform/base/messagebox.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/shell/TecladoPrueba.h"

namespace pruebavistamapa {
namespace {

using testsupport::ScriptedUser;

// Both hooks get this tally through their void pointer, and the tests read it again after DoModal.
// enCurso is the number of MedirToma calls now running, and anidadas counts those that began while
// another was still running. Each test declares it before the dialog, so it outlives the dialog
// that holds its address.
struct Toma {
  int acciones = 0;
  bool accionEnUi = false;
  int teclas = 0;
  int enCurso = 0;
  int anidadas = 0;
  bool conCuadro = false;
};

// The strip and the bar are set before PrepararVista, in the same order as the fixture's Preparar,
// and Regenerar comes last, when the entities are already in their layer.
void DibujarToma(CVistaMapa* vista, void* dato) {
  auto* toma = static_cast<Toma*>(dato);
  ++toma->acciones;
  // The thread can only be known from inside the call, so it is noted here and checked once the
  // dialog has closed.
  toma->accionEnUi = platform::ui::IsUiThread();
  // Points from (0, 0) to (40, 12); the test counts these five through the dialog's own view.
  for (int i = 0; i < 5; ++i) vista->AnadirEntidad("Eje", new EntidadContada(P(10.0 * i, 3.0 * i)));
  vista->FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), true);
  vista->CrearBotonesBarra();
  vista->SinBarraMedicion();
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

// The measure hook: counts, notes a press that starts inside a running one, and opens a box
// of its own when asked (as a failed reading does).
void MedirToma(CVistaMapa*, void* dato) {
  auto* toma = static_cast<Toma*>(dato);
  ++toma->teclas;
  // A lone call raises enCurso to 1. It drops back only after the box below is answered, so a call
  // entering meanwhile would see 2 and be counted as nested.
  if (++toma->enCurso > 1) ++toma->anidadas;
  if (toma->conCuadro) MessageBox(nullptr, "Error de lectura", "OrvZQ", MB_OK);
  --toma->enCurso;
}

class VistaTomaPerfilTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    RegConfiguracion configuracion{};
    IniciarConfiguracionDefecto(&configuracion);
    // Changed after the defaults are filled in and before Fijar, so that this value is the one put
    // in force.
    configuracion.tecladoAlFoco = 0;
    g_Configuracion.Fijar(configuracion);
    // Layer visibility and the kept view outlive any one view, so they are cleared here and again
    // in TearDown to keep the tests independent.
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
  }
  void TearDown() override {
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
    ScreenTest::TearDown();
  }
  // Taps 18 pixels in from the right edge, (222, 10) on a display 240 wide, which is above the
  // view's top at 22.
  static void Aceptar(ScriptedUser& u) { u.TapAt(platform::ui::DisplayWidth() - 18, 10); }
  static void EsperarAccion(ScriptedUser& u, CDlgVistaTomaPerfil& p) {
    u.WaitFor([&] { return p.AccionTerminada(); }, "the action's end");
    u.Settle();
  }
};

TEST_F(VistaTomaPerfilTest, TheTemplateHasTheViewAndTheStatusLine) {
  EXPECT_TRUE(
      testsupport::TemplateHasControls(IDD_VISTA_TOMA_PERFIL, {IDC_VTP_MAPA, IDC_VTP_ESTADO}));
}

// Only the calculation is tested, with no window open. In both cases one row separates the view
// from the status line (271 to 272, 191 to 192) and 20 pixels stay free at the bottom.
TEST_F(VistaTomaPerfilTest, TheViewAndTheStatusLineFitBothDisplays) {
  struct Caso {
    int ancho, alto;
    RECT vista, estado;
  } const casos[] = {
      {240, 320, {0, 22, 240, 271}, {0, 272, 240, 300}},
      {320, 240, {0, 22, 320, 191}, {0, 192, 320, 220}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ancho);
    RECT vista{}, estado{};
    CalcularDisposicionTomaPerfil(caso.ancho, caso.alto, &vista, &estado);
    EXPECT_EQ(vista.left, caso.vista.left);
    EXPECT_EQ(vista.top, caso.vista.top);
    EXPECT_EQ(vista.right, caso.vista.right);
    EXPECT_EQ(vista.bottom, caso.vista.bottom);
    EXPECT_EQ(estado.left, caso.estado.left);
    EXPECT_EQ(estado.top, caso.estado.top);
    EXPECT_EQ(estado.right, caso.estado.right);
    EXPECT_EQ(estado.bottom, caso.estado.bottom);
  }
}

TEST_F(VistaTomaPerfilTest, TheActionRunsOnTheUserInterfaceThreadAndOkWaitsForIt) {
  Toma toma;
  CDlgVistaTomaPerfil pantalla;
  pantalla.FijarTitulo("Tomar Eje");
  pantalla.FijarSiguienteNumero(7);
  pantalla.FijarAccion(&DibujarToma, &toma);
  std::string estadoAlAbrir;
  RECT lugarAlAbrir{}, lugarEstado{}, lugarVista{};
  // Each starts at the value that fails its check, so a script that stops early cannot pass by
  // default.
  bool terminadaAlAbrir = true, abiertaTrasOk = false;
  ScriptedUser user;
  // The script is started first because DoModal does not return until the dialog closes; window
  // state is read through OnUi.
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL);
    u.OnUi([&] {
      terminadaAlAbrir = pantalla.AccionTerminada();
      GetWindowRect(GetDlgItem(ventana, IDC_VTP_ESTADO), &lugarAlAbrir);
    });
    estadoAlAbrir = u.Text(IDC_VTP_ESTADO);
    Aceptar(u);  // before the action: ignored
    u.Settle();
    u.OnUi([&] { abiertaTrasOk = IsWindowVisible(ventana) != FALSE; });
    EsperarAccion(u, pantalla);
    u.OnUi([&] {
      pantalla.FijarTextoEstado("1012.35,2008.77,100.51\nP.K.:15.14");
      GetWindowRect(GetDlgItem(ventana, IDC_VTP_ESTADO), &lugarEstado);
      GetWindowRect(GetDlgItem(ventana, IDC_VTP_MAPA), &lugarVista);
    });
    u.SavePng("vista_toma_perfil.png");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(terminadaAlAbrir);
  EXPECT_EQ(estadoAlAbrir, "---");
  EXPECT_LT(lugarAlAbrir.top, 272);  // the template's place, inside the view's height
  EXPECT_TRUE(abiertaTrasOk);
  EXPECT_EQ(toma.acciones, 1);
  EXPECT_TRUE(toma.accionEnUi);
  EXPECT_EQ(lugarEstado.left, 0);
  EXPECT_EQ(lugarEstado.top, 272);
  EXPECT_EQ(lugarEstado.right, 240);
  EXPECT_EQ(lugarEstado.bottom, 300);
  EXPECT_EQ(lugarVista.top, 22);
  EXPECT_EQ(lugarVista.right - lugarVista.left, 240);
  // 271 - 22, the view's height in the layout test's first case.
  EXPECT_EQ(lugarVista.bottom - lugarVista.top, 249);
  EXPECT_EQ(pantalla.SiguienteNumero(), 7);
  EXPECT_EQ(pantalla.Vista().NumeroEntidades(), 5);
}

TEST_F(VistaTomaPerfilTest, EveryCaptureKeyReachesTheHookButNoneNestsInIt) {
  Toma toma;
  CDlgVistaTomaPerfil pantalla;
  pantalla.FijarAccion(&DibujarToma, &toma);
  pantalla.FijarAccionTecla(&MedirToma, &toma);
  int dosSeguidas = -1, conCuadro = -1;
  std::string cuadro;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL);
    EsperarAccion(u, pantalla);
    const DWORD antes = GetTickCount();
    u.PressKey(VK_APP1);
    u.PressKey(VK_APP1);
    // Counted only if both presses finished within the wait; otherwise dosSeguidas stays -1 and
    // the check fails.
    if (GetTickCount() - antes < ESPERA_ACCION_TOMA_PERFIL_MS) dosSeguidas = toma.teclas;
    toma.conCuadro = true;
    // Posted rather than sent, so OnUi returns while the hook stays in its box until AnswerBox.
    u.OnUi([ventana] { PostMessage(ventana, WM_KEYDOWN, VK_APP1, 0); });
    u.WaitForMessageBox();
    // A second press while the hook's box is open.
    u.OnUi([ventana] { PostMessage(ventana, WM_KEYDOWN, VK_APP1, 0); });
    u.Settle();
    // Read with the box still open: two quick presses plus the one that opened it make 3.
    conCuadro = toma.teclas;
    // Cleared before the box is answered, so a late call to the hook would not open another box
    // that the script never answers.
    toma.conCuadro = false;
    cuadro = u.AnswerBox(IDOK);
    u.Settle();
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(dosSeguidas, 2);
  EXPECT_EQ(conCuadro, 3);
  // Still 3 after the box closes: the press made behind it was dropped, not kept for later.
  EXPECT_EQ(toma.teclas, 3);
  EXPECT_EQ(toma.anidadas, 0);
  EXPECT_EQ(cuadro, "Error de lectura");
}

}  // namespace
}  // namespace pruebavistamapa
