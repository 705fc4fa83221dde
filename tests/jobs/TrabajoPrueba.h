// A surveyor's jobs end to end: the program's own start-up (its config.ini, a copy of the demo
// project), the Nikon driver library talking to the instrument simulator on a pseudo-terminal
// mapped as the port COM7:, driven by the scripted user from the project screen to the quit
// question. A job may choose a GeoCOM instrument, driven at the station or by remote control,
// or a Topcon GTS-820M instead (Instrumento). The files are checked at the end against values
// worked out from the geometry of the simulated site, not from the program's own output.
//
// The site: the demo's bases B1 (500110.607, 4400245.962, 101.250) and B2 (500262.898,
// 4400304.678, 104.870). The instrument stands on B1, 1.600 m high; the prism is 1.800 m high.
// By hand (gons, azimuths from north):
//   B1 -> B2:   azimuth 76.573097
//   B1 -> point 100 (500130.000, 4400250.000, 101.000): Hz 86.931071, V 100.160690, d 19.80893
//   B1 -> point 101 (500140.000, 4400230.000, 100.500): Hz 131.671523, V 101.046744, d 33.44748
// with V = atan2(d, (Zp + 1.800) - (101.250 + 1.600)). The Nikon takes the circle setting as
// the whole part of the angle in 0.0001 gon: set to 76.5730 on B2, it then reads every
// direction 0.000097 gon less than its azimuth (86.930974 and 131.671425 above).
//
// This header holds the site, its values worked out by hand and the job fixture, for every
// job test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "instrument/ControladorEquipo.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "platform/ui/gridctrl.h"
#include "resources/celdex/Rejilla.h"
#include "resources/dialogos/ConexionRC.h"
#include "resources/dialogos/InformeOrientacion.h"
#include "resources/dialogos/LecturaPuntos.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "resources/dialogos/Orientacion.h"
#include "resources/dialogos/OrientacionEnviada.h"
#include "resources/dialogos/Proyecto.h"
#include "shell/Aplicacion.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/FuentesPrograma.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/shell/inicio/InicioPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_geocom.h"
#include "tests/support/protocol_nikon.h"
#include "tests/support/protocol_topcon.h"
#include "tests/support/ui/ScriptedUser.h"
#include "tools/ComboSufCodigos.h"

namespace pruebas_trabajos {

namespace fs = std::filesystem;
using testsupport::ScriptedUser;
using testsupport::WorldPoint;

constexpr const char* kConfig = "\\Program Files\\OrvZQ\\config.ini";
constexpr const char* kDemo = "\\obra\\demo.prj";
constexpr const char* kLibro = "\\obra\\demo.lea";
constexpr const char* kPuntos = "\\obra\\demo.pun";
constexpr const char* kUltimaEstacion = "\\obra\\ultBase.txt";
constexpr const char* kBaseCodigos = "\\obra\\demo.bdc";

const WorldPoint kB1{500110.607, 4400245.962, 101.250};
const WorldPoint kB2{500262.898, 4400304.678, 104.870};
constexpr double kAlturaAparato = 1.600;
constexpr double kAlturaJalon = 1.800;

// A point of the site: its name, code and ground coordinates.
struct PuntoObra {
  const char* nombre;
  const char* codigo;
  WorldPoint suelo;
};
const PuntoObra kArqueta{"100", "ARQUETA", {500130.000, 4400250.000, 101.000}};
const PuntoObra kFarola{"101", "FAROLA", {500140.000, 4400230.000, 100.500}};

// The lines the jobs add to the demo's files, as worked out by hand above.
constexpr const char* kRegistroEstacion = "\nS B1 1.600 0.0000\n";
constexpr const char* kLecturaArqueta = "P 100 86.9310 100.1607 19.809 1.800 ARQUETA\n";
constexpr const char* kLecturaFarola = "P 101 131.6714 101.0467 33.447 1.800 FAROLA\n";
constexpr const char* kPuntoArqueta = "100 500130.000 4400250.000 101.000 ARQUETA \n";
constexpr const char* kPuntoFarola = "101 500140.000 4400230.000 100.500 FAROLA \n";
// Measured on the second day from the station as the restart left it: (500100.000,
// 4400260.000, 102.000): azimuth 358.806221, read 358.806123; V 96.566002; d 17.59471.
const PuntoObra kMuro{"102", "MURO", {500100.000, 4400260.000, 102.000}};
constexpr const char* kLecturaMuro = "P 102 358.8061 96.5660 17.595 1.800 MURO\n";
constexpr const char* kPuntoMuro = "102 500100.000 4400260.000 102.000 MURO \n";
constexpr const char* kUltimaEstacionEsperada = "B1\n0.0000\n1.600\n1.800\n";

// The instrument a job works with: the Nikon, a robotic Leica TPS1200 (GeoCOM) at the station,
// or the same instrument driven by remote control from the pole (its driver library built with
// the remote-control marker). GeoCOM sends angles in radians with fifteen digits and sets the
// circle to the value sent, so the jobs' angles by hand hold to far below the field book's
// 0.0001 gon; it has no entry for the instrument height. The Topcon GTS-820M (the GTS-9000
// driver) sends angles to 0.0001 gon and the horizontal distance to the millimetre, takes the
// circle setting as the Nikon does, and the instrument height as plain station lines.
enum class Instrumento { kNikon, kGeoCom, kGeoComRemoto, kTopcon };

class TrabajoTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  TrabajoTest() = default;
  explicit TrabajoTest(Instrumento instrumento) : instrumento_(instrumento) {}

  void SetUp() override {
    PantallaProgramaTest::SetUp();
    GuardarPantallasEnTrabajos();
    pruebas_inicio::g_RutaElegida.clear();
    g_RutaProyecto[0] = '\0';
    ASSERT_TRUE(pruebas_inicio::CopiarDemo(fs::path(Root()) / "obra"));
    libroDemo_ = ReadDeviceFile(kLibro);
    puntosDemo_ = ReadDeviceFile(kPuntos);
    ASSERT_FALSE(libroDemo_.empty());
    ASSERT_FALSE(puntosDemo_.empty());
    ASSERT_TRUE(ArrancarSimulador());
    // The surveyor's settings: the instrument on COM7 at 9600 8N1, the demo as last project,
    // the fields typed without the on-screen keyboard, no prism constant.
    RegConfiguracion c;
    IniciarConfiguracionDefecto(&c);
    std::snprintf(c.libreriaEquipo, sizeof c.libreriaEquipo, "%s", LibreriaEquipo());
    std::snprintf(c.ultimoProyecto, sizeof c.ultimoProyecto, "%s", kDemo);
    c.puerto = 7;
    c.baudios = 9600;
    c.bitsDatos = 8;
    c.bitsParada = 0;
    c.paridad = 0;
    c.controlFlujo = 0;
    c.tecladoAlFoco = 0;
    c.conPrisma = 1;
    c.constantePrisma = 0.0;
    std::strcpy(g_RutaConfiguracion, kConfig);
    DeleteFile(kConfig);
    ASSERT_EQ(AnadirRegistroBinario(kConfig, TAM_REG_CONFIGURACION, &c), 1);
  }
  void TearDown() override {
    g_ControladorEquipo.Descargar();
    simulador_.Stop();
    EliminarFuentesPrograma();
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    PantallaProgramaTest::TearDown();
  }

  // Every screen the job opens is saved under screens/jobs as it looked when it ended.
  static void GuardarPantallasEnTrabajos() {
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string carpeta = testsupport::TestOutputFolder() + "/jobs";
    std::error_code error;
    fs::create_directories(carpeta, error);
    const std::string base = carpeta + "/" + prueba->test_suite_name() + "." + prueba->name();
    auto cuenta = std::make_shared<int>(0);
    platform::ui::SetModalEndObserver([base, cuenta](HWND ventana) {
      const int plantilla = platform::ui::WindowTemplateId(ventana);
      const std::string que = platform::ui::IsMessageBoxWindow(ventana) ? "cuadro"
                              : plantilla != 0                          ? std::to_string(plantilla)
                                                                        : "ventana";
      platform::ui::SaveDisplayImage(
          (base + "_" + std::to_string(++*cuenta) + "_" + que + ".png").c_str());
    });
  }

  // The instrument on B1, its circle reading 37 gons to the north, the prism on B2.
  bool ArrancarSimulador() {
    std::unique_ptr<testsupport::ProtocolFamily> protocolo;
    if (instrumento_ == Instrumento::kTopcon) {
      auto topcon = std::make_unique<testsupport::TopconProtocol>(
          testsupport::TopconProtocol::Model::kGts9000);
      topcon_ = topcon.get();
      protocolo = std::move(topcon);
    } else if (instrumento_ != Instrumento::kNikon) {
      protocolo = std::make_unique<testsupport::GeoComProtocol>();
    } else {
      protocolo = std::make_unique<testsupport::NikonProtocol>();
    }
    if (!simulador_.Start(std::move(protocolo), 7)) return false;
    testsupport::VirtualInstrument& equipo = simulador_.Instrument();
    equipo.SetStation(kB1, kAlturaAparato);
    equipo.SetCircleOrientation(37.0);
    Prisma(kB2);
    return true;
  }
  // The driver library the settings name.
  const char* LibreriaEquipo() const {
    switch (instrumento_) {
      case Instrumento::kGeoCom:
        return "ZQ_LeicaTPS1200.dll";
      case Instrumento::kGeoComRemoto:
        return "ZQ_LeicaTPS1200RC2.dll";
      case Instrumento::kTopcon:
        return "ZQ_TopconGTS9000.dll";
      default:
        return "ZQ_Nikon.dll";
    }
  }
  // The prism held on that ground point, the telescope aimed at it.
  void Prisma(const WorldPoint& suelo) {
    simulador_.Instrument().SetPrism({suelo.x, suelo.y, suelo.z + kAlturaJalon});
    simulador_.Instrument().AimAtPrism();
  }

  // The project comes with a copy of the program's code database as demo.bdc and that
  // symbology text beside it, so that what a job writes into them stays in the job's folder.
  // The copy's text; empty when the project file has no code database entry to fill.
  std::string BaseCodigosEnProyecto(const char* simbologia) {
    std::string proyecto = ReadDeviceFile(kDemo);
    const std::size_t bdc = proyecto.find("\nBDC=\r\n");
    if (bdc == std::string::npos) return "";
    proyecto.insert(bdc + 5, "demo.bdc");
    WriteDeviceFile(kDemo, proyecto);
    std::ifstream programa(fs::path(testsupport::BinDir()) / "lrm.bdc", std::ios::binary);
    std::stringstream codigos;
    codigos << programa.rdbuf();
    WriteDeviceFile(kBaseCodigos, codigos.str());
    WriteDeviceFile("\\obra\\demo.smb", simbologia);
    return codigos.str();
  }

  // The program's start-up as the framework runs it, then its exit status.
  static int Arrancar() {
    EXPECT_FALSE(g_Aplicacion.InitInstance());
    return g_Aplicacion.ExitInstance();
  }

  // ---- The surveyor's steps ----

  static CDlgMenuPrincipal* Principal() {
    for (HWND ventana : platform::ui::TopLevelWindows()) {
      if (platform::ui::WindowTemplateId(ventana) == IDD_MENU_PRINCIPAL)
        return dynamic_cast<CDlgMenuPrincipal*>(CWnd::FromHandlePermanent(ventana));
    }
    return nullptr;
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Poner(ScriptedUser& u, int id, const std::string& texto) {
    HWND control = u.Control(id);
    u.OnUi([&] { SetWindowText(control, texto.c_str()); });
  }
  // The same into a control of a given screen, whichever is on top.
  static void PonerEn(ScriptedUser& u, HWND ventana, int id, const char* texto) {
    HWND control = GetDlgItem(ventana, id);
    u.OnUi([&] { SetWindowText(control, texto); });
  }
  static void Escribir(ScriptedUser& u, int id, const std::string& texto) {
    Poner(u, id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  }
  // The last project on the project screen: the main window.
  static HWND AbrirUltimoProyecto(ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO, 15000);
    u.TapControl(IDC_ULTIMO_PROYECTO);
    HWND principal = u.WaitForTemplate(IDD_MENU_PRINCIPAL, 15000);
    u.Settle();
    return principal;
  }
  // With the remote-control instrument, the link screen of the start-up: the RC3 unit itself
  // over Bluetooth on COM7.
  static void EnlazarPorBluetooth(ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONEXION_RC, 15000);
    u.TapControl(IDC_ENLACE_RC3);
    HWND lista = u.Control(IDC_PUERTO_BLUETOOTH);
    u.OnUi([&] { SendMessage(lista, CB_SETCURSEL, 6, 0); });
    u.Settle();
    u.TapControl(IDOK);
  }

  // The texts of the report of the angle sent, once a reading reached it (its hidden
  // "Aceptar" is enabled then; OK and Cancel stand for "Aceptar" and "Anular").
  struct Informe {
    std::string enviado, actual, diferencia;
  };
  static Informe LeerInforme(ScriptedUser& u) {
    u.WaitForTemplate(IDD_ORIENTACION_ENVIADA, 30000);
    HWND aceptar = u.Control(IDC_OE_ACEPTAR);
    u.WaitFor([&] { return IsWindowEnabled(aceptar) != FALSE; }, "a reading in the report", 30000);
    return {u.Text(IDC_OE_ENVIADO), u.Text(IDC_OE_ACTUAL), u.Text(IDC_OE_DIFERENCIA)};
  }

  // An entry of one of the main window's menus (MENU_PROYECTO ...).
  static void Menu(ScriptedUser& u, int menu, const std::string& entrada) {
    CDlgMenuPrincipal* principal = nullptr;
    u.OnUi([&] { principal = Principal(); });
    if (!principal) return u.Fail("no main window");
    pruebas_shell::TocarBotonPrincipal(u, *principal, menu);
    u.ChooseMenuEntry(entrada);
  }
  // Station B1, backsight B2 with the coordinate check: the report accepted.
  static void EstacionarEnB1(ScriptedUser& u, HWND principal) {
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 41));
    u.WaitForTemplate(IDD_ORIENTACION);
    u.ChooseItem(IDC_ORI_ESTACION, "B1");
    u.ChooseItem(IDC_ORI_REFERENCIA, "B2");
    u.WaitFor([&] { return IsWindowEnabled(u.Control(IDC_ORI_ALTURA_JALON)) != FALSE; },
              "the coordinate check offered");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.600");
    Escribir(u, IDC_ORI_ALTURA_JALON, "1.800");
    Aceptar(u);
    u.WaitForTemplate(IDD_INFORME_ORIENTACION, 15000);
    u.TapControl(IDC_INF_SI);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
  }
  // Measures and stores the point where the prism stands now, with its name and code.
  static void MedirPunto(ScriptedUser& u, const PuntoObra& punto) {
    Poner(u, IDC_LP_NUMERO, punto.nombre);
    Poner(u, ID_COMBO_CODIGOS, punto.codigo);
    HWND medir = u.Control(IDC_LP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(medir) != FALSE; }, "Medir enabled");
    u.Tap(medir);
  }
  // In a data table shown to choose: the row whose first column holds that name tapped, the
  // table accepted.
  static void ElegirEnTabla(ScriptedUser& u, const std::string& nombre) {
    HWND tabla = u.WaitForTemplate(IDD_REJILLA, 15000);
    HWND rejilla = GetDlgItem(tabla, IDC_REJILLA);
    RECT celda{};
    bool hallada = false;
    u.OnUi([&] {
      CGridCtrl* grid = GridFromHandle(rejilla);
      for (int fila = 1; grid && fila < grid->GetRowCount() && !hallada; ++fila) {
        if (std::string(grid->GetItemText(fila, 0)) != nombre) continue;
        grid->EnsureVisible(fila, 0);
        hallada = grid->GetCellRect(fila, 0, &celda) != FALSE;
      }
    });
    if (!hallada) return u.Fail("no row of " + nombre + " in the table");
    u.TapClient(rejilla, (celda.left + celda.right) / 2, (celda.top + celda.bottom) / 2);
    RECT ventana{};
    GetWindowRect(tabla, &ventana);
    u.TapAt(ventana.right - 18, ventana.top + 10);
  }
  static void Salir(ScriptedUser& u) {
    Aceptar(u);
    u.AnswerBox(IDYES);
  }
  // Measures one point after another on the point readings screen, each stored before the
  // next one (the number field moves on).
  void MedirPuntos(ScriptedUser& u, const std::vector<PuntoObra>& puntos) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Settle();
    for (const PuntoObra& punto : puntos) {
      u.OnUi([&] { Prisma(punto.suelo); });
      MedirPunto(u, punto);
      u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != punto.nombre; },
                std::string(punto.nombre) + " stored", 15000);
    }
  }
  // Station on B1 with the backsight B2, then the two coded points measured one after the
  // other, quit; the files and the instrument's circle checked against the values by hand.
  // The screens' PNGs are named after `png` (a folder and a prefix).
  void EstacionYDosPuntosConCodigos(const std::string& png) {
    ScriptedUser user;
    std::string libroTrasEstacion, numeroTrasPrimero;
    user.Start([&](ScriptedUser& u) {
      HWND principal = AbrirUltimoProyecto(u);
      EstacionarEnB1(u, principal);
      libroTrasEstacion = ReadDeviceFile(kLibro);
      u.SavePng(png + "estacion_b1_principal.png");

      Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
      u.WaitForTemplate(IDD_LECTURA_PUNTOS);
      u.Settle();
      u.OnUi([&] { Prisma(kArqueta.suelo); });
      MedirPunto(u, kArqueta);
      u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kArqueta.nombre; }, "100 stored", 15000);
      numeroTrasPrimero = u.Text(IDC_LP_NUMERO);
      u.OnUi([&] { Prisma(kFarola.suelo); });
      MedirPunto(u, kFarola);
      u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kFarola.nombre; }, "101 stored", 15000);
      u.SavePng(png + "dos_puntos_medidos.png");
      Aceptar(u);
      u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
      Salir(u);
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish(120000));

    // The set-up appends its station record; the backsight reading is not stored.
    EXPECT_EQ(libroTrasEstacion, libroDemo_ + kRegistroEstacion);
    EXPECT_EQ(numeroTrasPrimero, "101") << "the next number follows the stored one";
    EXPECT_EQ(ReadDeviceFile(kLibro),
              libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
    EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
    EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
    // The instrument's circle reads the azimuth to B2 while it points there.
    Prisma(kB2);
    EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 76.5730, 0.00001);
  }
  // The first day: station on B1, the two coded points, quit.
  void PrimeraJornada() {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND principal = AbrirUltimoProyecto(u);
      EstacionarEnB1(u, principal);
      Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
      MedirPuntos(u, {kArqueta, kFarola});
      Aceptar(u);
      u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
      Salir(u);
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish(120000));
  }

  const Instrumento instrumento_ = Instrumento::kNikon;
  testsupport::InstrumentSimulator simulador_;
  testsupport::TopconProtocol* topcon_ = nullptr;  // the Topcon instrument's side, when it is one
  std::string libroDemo_, puntosDemo_;
};

}  // namespace pruebas_trabajos

// ---- The file browser, for the jobs that name or choose a file ----

#include "resources/dialogos/ExploradorFicheros.h"

namespace pruebas_trabajos {

// The browser tree's item at the path of texts from the root ("\\", "obra"), through the
// tree's own messages; null when it is not there (yet).
inline HTREEITEM ElementoArbol(HWND arbol, const std::vector<std::string>& textos) {
  HTREEITEM actual = nullptr;
  auto siguiente = [&](HTREEITEM h, WPARAM como) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(arbol, TVM_GETNEXTITEM, como, reinterpret_cast<LPARAM>(h)));
  };
  for (const std::string& texto : textos) {
    HTREEITEM h = actual ? siguiente(actual, TVGN_CHILD) : siguiente(nullptr, TVGN_ROOT);
    for (; h; h = siguiente(h, TVGN_NEXT)) {
      char buffer[256] = "";
      TVITEM item{};
      item.mask = TVIF_TEXT | TVIF_HANDLE;
      item.hItem = h;
      item.pszText = buffer;
      item.cchTextMax = sizeof buffer;
      if (SendMessage(arbol, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) && texto == buffer)
        break;
    }
    if (!h) return nullptr;
    actual = h;
  }
  return actual;
}

// In the file browser: the tree item at that path tapped once it is there, again until the
// browser takes it (taps while the tree still fills are not taken) as `hecho` tells.
inline void TocarEnArbol(ScriptedUser& u, const std::vector<std::string>& textos,
                         const std::function<bool()>& hecho) {
  u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS, 15000);
  HWND arbol = u.Control(IDC_ARBOL);
  RECT r{};
  u.WaitFor(
      [&] {
        bool hallado = false;
        u.OnUi([&] {
          HTREEITEM h = ElementoArbol(arbol, textos);
          std::memcpy(&r, &h, sizeof h);
          hallado = h && SendMessage(arbol, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        });
        return hallado;
      },
      "the item " + textos.back() + " in the browser", 15000);
  for (int intento = 0; intento < 20; ++intento) {
    u.TapClient(arbol, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (u.Eventually(hecho, 1000)) return;
  }
  u.Fail("the browser did not take " + textos.back());
}

// In the file browser opened to save: the project's folder "\\obra\\" tapped, the new name
// typed, OK.
inline void GuardarComoEnCarpeta(ScriptedUser& u, const std::string& nombre) {
  TocarEnArbol(u, {"\\", "obra"}, [&] { return u.Text(IDC_CARPETA) == "\\obra\\"; });
  HWND campo = u.Control(IDC_NOMBRE_FICHERO);
  u.OnUi([&] { SetWindowText(campo, nombre.c_str()); });
  u.TapAt(240 - 18, 10);
}

}  // namespace pruebas_trabajos
