// What the station set-up tests share: a project "\obra\obra.prj" on the test's device with
// its bases file, field book and points file, a current station, the catalogues, the
// instrument link's fixture (manual mode with scripted typed readings, or a test driver
// module), and the entries of the screens of later subsystems reset after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"
#include "instrument/DlgBaseLectura.h"
#include "instrument/DlgBaseSimple.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "setup/pantallas/LecturasBases.h"
#include "setup/pantallas/PantallasExternas.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_estacion {

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kLecturas = "\\obra\\obra.lea";
constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kUltimaEstacion = "\\obra\\ultBase.txt";

// The bases of the fixture: B1 the station, B2 50 m north of it, B3 elsewhere.
constexpr const char* kFicheroBases =
    "B1 1000.000 2000.000 100.000 1.00000000 \n"
    "B2 1000.000 2050.000 99.750 1.00000000 \n"
    "B3 1100.000 2000.000 101.000 1.00000000 \n";

inline void VaciarPantallasExternas() {
  FijarPantallaIntroducirValor(nullptr);
  FijarPantallaPuntoDesplazado(nullptr);
  FijarPantallaEdicionLevantamiento(nullptr);
  FijarPantallaTablaBases(nullptr);
  FijarPantallaOrientacionRemota(nullptr);
  FijarPantallaTomaDatos(nullptr);
  FijarPantallaAjustesEquipo(nullptr);
  FijarPantallasCalculoEstacion(nullptr, nullptr);
  FijarComandoCalculoReferencia(nullptr);
  FijarPantallaVistaLecturas(nullptr);
  FijarCreadorControlCodigos(nullptr);
}

template <class Base>
class EstacionTestSobre : public pruebas::EquipoTestSobre<Base> {
 protected:
  void SetUp() override {
    pruebas::EquipoTestSobre<Base>::SetUp();
    std::snprintf(g_CarpetaSonidos, sizeof g_CarpetaSonidos, "%sSnd\\es\\",
                  platform::kProgramFolderDevicePath);
    RegistrarOperacionesEquipo();
    this->Configurar([](RegConfiguracion& c) {
      c.tecladoAlFoco = 0;  // the scripted user types into the fields
      c.conPrisma = 1;
      c.constantePrisma = 0.0;
      c.distanciaReducida = 1;
      c.coordenadasAbsolutas = 1;
      c.calcularCoordenadasEstaciones = 0;
      c.sufijoCodigo[0] = '\0';
    });
    g_TecladoAlFocoSimple = 0;
    VaciarPantallasExternas();
    CrearProyectoObra();
    Estacion("B1", RegPunto3D{1000.0, 2000.0, 100.0}, 1.55, 0.0, 1);
    g_AlturaPrisma = 1.5;
    g_AnguloOrientacionAuto = -1.0;
    g_CorreccionAutoAvisada = 0;
  }
  void TearDown() override {
    VaciarPantallasExternas();
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    g_TecladoAlFocoSimple = 1;
    pruebas::EquipoTestSobre<Base>::TearDown();
  }

  // The project with its three files; the field book holds the station's set-up record.
  void CrearProyectoObra() {
    std::filesystem::create_directories(platform::NativePath("\\obra"));
    ASSERT_EQ(CrearProyecto(kProyecto, PROYECTO_ZQ), 1);
    RegProyecto reg;
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.bse", COMPONENTE_BASES, kProyecto), 1);
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.lea", COMPONENTE_LECTURAS, kProyecto), 1);
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.pun", COMPONENTE_PUNTOS, kProyecto), 1);
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    this->WriteDeviceFile(kBases, kFicheroBases);
    this->WriteDeviceFile(kLecturas, "\nS B1 1.550 0.0000\n");
    this->WriteDeviceFile(kPuntos, "");
  }

  // The current station and its data-collection copy.
  static void Estacion(const char* nombre, RegPunto3D p, double alturaInstrumento,
                       double correccion, int conCoordenadas) {
    std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", nombre);
    std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", nombre);
    g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = p;
    g_AlturaInstrumento = g_AlturaInstrumentoLecturas = alturaInstrumento;
    g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = correccion;
    g_FactorEscala = 1.0;
    g_EstacionOrientada = g_EstacionLecturasValida = conCoordenadas;
    g_EstacionEstablecida = 1;
  }

  // Manual mode: every reading is typed, the scripted screen answering these texts in turn.
  void Manual(std::vector<RegLecturaManual> respuestas) {
    this->Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "ZQ_Manual.dll"); });
    g_ModoManual = 1;
    pruebas::g_GuionManual = pruebas::GuionLecturaManual{};
    pruebas::g_GuionManual.respuestas = std::move(respuestas);
  }
  // A typed reading: distance, Hz and V as the surveyor types them (display unit gons).
  static RegLecturaManual Tecleada(double d, double hz, double v) {
    char dt[32], ht[32], vt[32];
    std::snprintf(dt, sizeof dt, "%.4f", d);
    std::snprintf(ht, sizeof ht, "%.4f", hz);
    std::snprintf(vt, sizeof vt, "%.4f", v);
    return pruebas::Tecleado(dt, ht, vt);
  }

  std::string Libro() { return this->ReadDeviceFile(kLecturas); }
  static std::string Msg(int f, int g, int i) { return ObtenerMensaje(f, g, i); }
};

// The screens' tests: the display too, the window settings of the base dialogs and no
// reader stand-ins.
class PantallaEstacionTest : public EstacionTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EstacionTestSobre::SetUp();
    RestablecerConfiguracionVentana();
    FijarHilosLectura(nullptr, nullptr);
    g_PrepararModoRCPendiente = false;
    g_RestaurarModoPrismaRCPendiente = false;
  }
  // Taps a field and types into it, replacing its text.
  static void Escribir(testsupport::ScriptedUser& u, int id, const std::string& texto) {
    SetDlgItemText(u.ActiveWindow(), id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  }
  // The title bar's OK and Cancel of a full-screen base dialog.
  static void Aceptar(testsupport::ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancelar(testsupport::ScriptedUser& u) { u.TapAt(18, 10); }
  // The entries of a combo box of the active window.
  static std::vector<std::string> Entradas(testsupport::ScriptedUser& u, int id) {
    std::vector<std::string> entradas;
    u.OnUi([&] {
      HWND combo = GetDlgItem(u.ActiveWindow(), id);
      const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char texto[256] = "";
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(texto));
        entradas.push_back(texto);
      }
    });
    return entradas;
  }
  // Chooses the entry of a combo box as the surveyor's tap on its list does.
  static void Elegir(testsupport::ScriptedUser& u, int id, const char* texto) {
    u.ChooseItem(id, texto);
  }
  static bool Habilitado(testsupport::ScriptedUser& u, int id) {
    bool activo = false;
    u.OnUi([&] { activo = IsWindowEnabled(u.Control(id)) != FALSE; });
    return activo;
  }
  static bool Visible(testsupport::ScriptedUser& u, int id) {
    bool visible = false;
    u.OnUi([&] { visible = IsWindowVisible(u.Control(id)) != FALSE; });
    return visible;
  }
  // The screen is still up, with the focus in that control.
  static bool AbiertaConFoco(testsupport::ScriptedUser& u, HWND ventana, int id) {
    bool abierta = false, foco = false;
    u.Settle();
    u.OnUi([&] {
      abierta = IsWindowVisible(ventana) != FALSE;
      foco = GetFocus() == GetDlgItem(ventana, id);
    });
    return abierta && foco;
  }
};

}  // namespace pruebas_estacion
