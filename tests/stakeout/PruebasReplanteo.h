// What the stake-out screen tests share: the data-collection fixture (station E1 at
// (1000, 2000, 100), instrument and target height 1.5, oriented), a results file in the
// project folder, and a test screen on the measuring-screen base whose guidance only
// counts and shows the reading, so that the base's own steps can be checked alone.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Rutas.h"
#include "stakeout/DlgBaseReplanteo.h"
#include "tests/collection/PruebasTomaDatos.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas {

class ReplanteoTest : public TomaDatosTest {
 protected:
  void SetUp() override {
    TomaDatosTest::SetUp();
    CrearObra("");
    std::snprintf(g_RutaResultados, TAM_RUTA, "%s", kResultados);
    Configurar([](RegConfiguracion& c) {
      c.modoRepresentacion = MODO_REPLANTEO_PLANO;
      c.toleranciaLongitudinal = 0.01;
      c.toleranciaTransversal = 0.01;
      c.avisarAzimutCorrecto = 1;
      c.distanciaModoCercano = 2.0;
      c.lecturaContinua = 0;
      c.modoTracking = 0;
    });
  }
  void TearDown() override {
    g_RutaResultados[0] = '\0';
    TomaDatosTest::TearDown();
  }
  // The test driver, not robotic unless asked, reading `hz` gon level at `d` metres.
  EstadoPruebaDriver* Driver(double hz, double d, bool robotizada = false) {
    EstadoPruebaDriver* e = AbrirDriverPrueba();
    if (!e) return nullptr;
    e->resultado[kEntradaEsRobotizada] = robotizada ? 1 : 0;
    e->fija = LecturaPrueba{1, hz, 100.0, d};
    return e;
  }
  static constexpr const char* kResultados = "\\obra\\obra.res";
};

// A measuring screen with no controls of its own: the design point is given, the guidance
// counts its calls and writes "G n" into line 1, inside the tolerances when asked.
class CPantallaBasePrueba : public CDlgBaseReplanteo {
 public:
  // A command a test posts to toggle the view mode as the map bar's button does.
  static constexpr int kIdAlternarModo = 40999;
  explicit CPantallaBasePrueba(const RegOpcionesReplanteo& opciones)
      : CDlgBaseReplanteo(375, opciones) {}
  void FijarDiseno(const RegPunto3D& p) { Grafico.PuntoDiseno = p; }
  int fallarInicio = 0;
  int dentro = 0;
  int guias = 0;

 protected:
  // The name row is not this screen's: hidden, as the sister screens hide it.
  int InicializarControles() override {
    for (int id : {1136, 1537, 1015, 1740, 1741}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    return fallarInicio ? 0 : 1;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kIdAlternarModo) {
      AlternarModoVista();
      return TRUE;
    }
    return CDlgBaseReplanteo::OnCommand(wParam, lParam);
  }
  void CalcularGuia() override {
    ++guias;
    char linea[64];
    std::snprintf(linea, sizeof linea, "G %d", guias);
    MostrarTextosGuia(linea, "H");
    if (dentro) DentroDeTolerancias();
  }
};

// What the surveyor does on a measuring screen: "Medir" once it is enabled, OK on the title
// bar; and whether a control is enabled.
inline bool ControlHabilitado(testsupport::ScriptedUser& u, int id) {
  bool si = false;
  HWND control = u.Control(id);
  u.OnUi([&] { si = IsWindowEnabled(control) != FALSE; });
  return si;
}
inline void PulsarMedir(testsupport::ScriptedUser& u) {
  HWND boton = u.Control(1144);
  u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
  u.Tap(boton);
}
inline void AceptarPantalla(testsupport::ScriptedUser& u) { u.TapAt(240 - 18, 10); }
// Types the text into the value dialog that is up and presses its OK.
inline void TeclearValor(testsupport::ScriptedUser& u, int idPlantilla, int idCampo,
                         const char* texto) {
  u.WaitForTemplate(idPlantilla);
  HWND campo = u.Control(idCampo);
  u.OnUi([&] { SetWindowText(campo, texto); });
  u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
}

}  // namespace pruebas
