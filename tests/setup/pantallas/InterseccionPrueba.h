// What the resection screens' tests share: a project "\obra\obra.prj" on the test's device
// with its bases file and field book, the catalogues, the instrument link's fixture (the
// test driver module or manual mode), the entries of other subsystems' screens answered by
// the test, and the reference resections of tests/fixtures/setup written as the project's
// files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"
#include "instrument/DlgBaseLectura.h"
#include "instrument/DlgBaseSimple.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "project/Proyecto.h"
#include "setup/pantallas/DlgSistemaProyeccion.h"
#include "setup/pantallas/EleccionBase.h"
#include "setup/pantallas/PantallasExternas.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/setup/ReferenciaInterseccion.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_interseccion {

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kLecturas = "\\obra\\obra.lea";
constexpr const char* kUltimaEstacion = "\\obra\\ultBase.txt";
// The station of the reference cases.
constexpr const char* kEstacion = "NUEVA";

// What the scripted base choice answers: the name chosen (empty: the table closed without
// a row) and the file it was shown.
inline std::string g_BaseElegida;
inline std::string g_FicheroEleccion;
inline int ElegirBaseGuionizada(const char* fichero, char* nombre) {
  g_FicheroEleccion = fichero;
  std::snprintf(nombre, 72, "%s", g_BaseElegida.c_str());
  return g_BaseElegida.empty() ? 0 : 1;
}

// The remote orientation screen: its result and the angle it was given.
inline int g_ResultadoRemota = 1;
inline double g_AnguloRemota = -1.0;
inline int OrientacionRemotaGuionizada(double angulo) {
  g_AnguloRemota = angulo;
  return g_ResultadoRemota;
}

class InterseccionTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    std::snprintf(g_CarpetaSonidos, sizeof g_CarpetaSonidos, "%sSnd\\es\\",
                  platform::kProgramFolderDevicePath);
    RegistrarOperacionesEquipo();
    Configurar([](RegConfiguracion& c) {
      c.tecladoAlFoco = 0;  // the scripted user types into the fields
      c.conPrisma = 1;
      c.constantePrisma = 0.0;
      c.lecturaContinua = 1;
      c.modoFino = 0;
    });
    g_TecladoAlFocoSimple = 0;
    RestablecerConfiguracionVentana();
    FijarHilosLectura(nullptr, nullptr);
    g_PrepararModoRCPendiente = false;
    g_RestaurarModoPrismaRCPendiente = false;
    OlvidarSistemaProyeccion();
    g_BaseElegida.clear();
    g_FicheroEleccion.clear();
    g_ResultadoRemota = 1;
    g_AnguloRemota = -1.0;
    FijarPantallaEleccionBase(&ElegirBaseGuionizada);
    FijarPantallaOrientacionRemota(&OrientacionRemotaGuionizada);
    FijarPantallaAjustesEquipo(nullptr);
    CrearProyectoObra();
    std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", kEstacion);
    g_AlturaInstrumento = 1.48;
    g_AlturaPrisma = 1.5;
    g_CorreccionOrientacion = 0.0;
    g_EstacionNueva = 0;
    g_EstacionOrientada = 0;
  }
  void TearDown() override {
    FijarPantallaEleccionBase(nullptr);
    FijarPantallaOrientacionRemota(nullptr);
    FijarPantallaAjustesEquipo(nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    g_TecladoAlFocoSimple = 1;
    EquipoTestSobre::TearDown();
  }

  void CrearProyectoObra() {
    std::filesystem::create_directories(platform::NativePath("\\obra"));
    ASSERT_EQ(CrearProyecto(kProyecto, PROYECTO_ZQ), 1);
    RegProyecto reg;
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.bse", COMPONENTE_BASES, kProyecto), 1);
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.lea", COMPONENTE_LECTURAS, kProyecto), 1);
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    WriteDeviceFile(kBases, "");
    WriteDeviceFile(kLecturas, "");
  }

  // The bases of the reference case, and a field book with one set-up of the station and
  // the case's readings to them (full precision, so that the reference holds).
  void EscribirCaso(const referencia::Caso& caso, const std::string& basesExtra = "") {
    std::string bases = basesExtra, libro;
    char linea[256];
    std::snprintf(linea, sizeof linea, "\nS %s %0.3lf 0.0000\n", kEstacion,
                  caso.alturaInstrumento);
    libro = linea;
    for (const referencia::Observacion& o : caso.observaciones) {
      std::snprintf(linea, sizeof linea, "%s %0.3lf %0.3lf %0.3lf 1.00000000 \n", o.base.c_str(),
                    o.x, o.y, o.z);
      bases += linea;
      std::snprintf(linea, sizeof linea, "E %s %0.10lf %0.10lf %0.10lf %0.3lf\n", o.base.c_str(),
                    o.hz, o.v, o.distancia, o.prisma);
      libro += linea;
    }
    WriteDeviceFile(kBases, bases);
    WriteDeviceFile(kLecturas, libro);
    g_AlturaInstrumento = caso.alturaInstrumento;
  }

  // Taps a field and types into it, replacing its text.
  static void Escribir(testsupport::ScriptedUser& u, int id, const std::string& texto) {
    SetDlgItemText(u.ActiveWindow(), id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  }
  // A row of a list view (from 0), tapped or double-tapped.
  static POINT PuntoFila(testsupport::ScriptedUser& u, int id, int fila) {
    RECT r{};
    GetWindowRect(u.Control(id), &r);
    return POINT{r.left + 12, r.top + 22 + 13 * fila};
  }
  static void TocarFila(testsupport::ScriptedUser& u, int id, int fila) {
    const POINT p = PuntoFila(u, id, fila);
    u.TapAt(p.x, p.y);
    u.Settle();
  }
  static void DobleToqueFila(testsupport::ScriptedUser& u, int id, int fila) {
    const POINT p = PuntoFila(u, id, fila);
    u.DoubleTapAt(p.x, p.y);
  }
  // Waits until the screen of that template is the innermost modal window again (after a
  // box shown while it starts, or a screen it opened).
  static void EsperarPantalla(testsupport::ScriptedUser& u, int plantilla) {
    u.WaitFor([plantilla] {
      return platform::ui::WindowTemplateId(platform::ui::InnermostModalWindow()) == plantilla;
    }, "the screen back");
    u.Settle();
  }
  // Answers the message box with a tap on the button of that id; the box's text.
  static std::string Responder(testsupport::ScriptedUser& u, int respuesta) {
    HWND caja = u.WaitForMessageBox();
    if (!caja) return std::string();
    std::string texto;
    u.OnUi([&] {
      for (HWND c = GetWindow(caja, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char t[512] = "";
        if (GetDlgCtrlID(c) == IDC_STATIC && texto.empty() && GetWindowText(c, t, sizeof t) > 0)
          texto = t;
      }
    });
    HWND boton = GetDlgItem(caja, respuesta);
    if (!boton) {
      u.Fail("the box \"" + texto + "\" has no button " + std::to_string(respuesta));
      return texto;
    }
    u.Tap(boton);
    return texto;
  }
  // A check box or radio button, on its box (a tap beyond its text would miss it).
  static void Marcar(testsupport::ScriptedUser& u, int id) {
    RECT r{};
    GetWindowRect(u.Control(id), &r);
    u.TapAt(r.left + 6, (r.top + r.bottom) / 2);
    u.Settle();
  }
  static void Aceptar(testsupport::ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancelar(testsupport::ScriptedUser& u) { u.TapAt(18, 10); }
  static bool Abierta(testsupport::ScriptedUser& u, HWND ventana) {
    bool abierta = false;
    u.Settle();
    u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
    return abierta;
  }
  static std::string Msg(int f, int g, int i) { return ObtenerMensaje(f, g, i); }
};

}  // namespace pruebas_interseccion
