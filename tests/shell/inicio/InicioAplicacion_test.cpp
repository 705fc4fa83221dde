// The program's start-up end to end, in process on the headless display, under the scripted
// user: every way out of it with its exit status, the catalogues always freed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "alignment/ventanas/DlgEdicionEjes.h"
#include "cartography/VisorMapa.h"
#include "collection/DlgCalculoReferencias.h"
#include "collection/DlgEdicionLevantamiento.h"
#include "collection/EntradasTomaDatos.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ConfiguracionVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/InicioEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "legacy/screens/DlgPuntos.h"
#include "legacy/screens/DlgUtilidades.h"
#include "legacy/screens/PantallaCalculoEstaciones.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/dibujo/VisorMapaCompleto.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "project/ComandosProyecto.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/celdex/Rejilla.h"
#include "resources/dialogos/AlturaJalon.h"
#include "resources/dialogos/AlturaRemota.h"
#include "resources/dialogos/AnalizarPuntosEje.h"
#include "resources/dialogos/BaseDatosCodigos.h"
#include "resources/dialogos/BusquedaElemento.h"
#include "resources/dialogos/CabezasPies.h"
#include "resources/dialogos/CalculoReferencias.h"
#include "resources/dialogos/Codigos.h"
#include "resources/dialogos/ConexionRC.h"
#include "resources/dialogos/ConfiguracionAntigua.h"
#include "resources/dialogos/ConfiguracionEquipo.h"
#include "resources/dialogos/ControlTalud.h"
#include "resources/dialogos/DefinicionSeccionSencilla.h"
#include "resources/dialogos/Dispositivos.h"
#include "resources/dialogos/EntradaCoordenadas.h"
#include "resources/dialogos/ExploradorFicheros.h"
#include "resources/dialogos/FuenteSimbolo.h"
#include "resources/dialogos/GirarPuntos.h"
#include "resources/dialogos/InterseccionLineas.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/LecturasLevantamiento.h"
#include "resources/dialogos/LeerPunto.h"
#include "resources/dialogos/Manual.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "resources/dialogos/OrientacionEnviada.h"
#include "resources/dialogos/Proyecto.h"
#include "resources/dialogos/PuntosNormales.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/Aplicacion.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/FuentesPrograma.h"
#include "shell/PantallasMenu.h"
#include "stakeout/EntradasReplanteo.h"
#include "tests/support/build_paths.h"
#include "tools/ComboSufCodigos.h"
#include "tools/DlgBusquedaElemento.h"
#include "tools/DlgCalculoPoligonal.h"
#include "tools/DlgCodigos.h"
#include "tools/DlgExploradorFicheros.h"
#include "tools/EntradasHerramientas.h"
#include "tools/SelectoresTablas.h"
#include "tools/tablas/EntradasTablas.h"
// The area screen's template names a button of its own the same; neither is used here.
#undef IDC_AP_CALCULAR
#include "cartography/VisorMapa.h"
#include "collection/EntradasRecogida.h"
#include "core/CalculosTopograficos.h"
#include "core/SeleccionFichero.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "legacy/screens/DlgPuntos.h"
#include "project/Proyecto.h"
#include "resources/dialogos/AreaPuntos.h"
#include "resources/dialogos/CalculoEstaciones.h"
#include "resources/dialogos/CalculoPuntos.h"
#include "resources/dialogos/Componentes.h"
#include "resources/dialogos/DistanciaEntrePuntos.h"
#include "resources/dialogos/FicherosArbol.h"
#include "resources/dialogos/InterseccionCirculos.h"
#include "resources/dialogos/Intersecciones.h"
#include "resources/dialogos/MallaPuntos.h"
#include "resources/dialogos/PerfilTransversal.h"
#include "resources/dialogos/SeccionSencilla.h"
#include "resources/dialogos/SeleccionReplanteoPuntos.h"
#include "resources/dialogos/SeleccionarPuntos.h"
#include "resources/dialogos/SesionPerfil.h"
#include "shell/PantallasMenu.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"
#include "tests/modules/PruebaEntradasDriver.h"
#include "tests/shell/QuitarEntradasPrograma.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/shell/inicio/InicioPrueba.h"
#include "tests/shell/inicio/RejillaInicio.h"
#include "tests/support/ui/ScriptedUser.h"
#include "tools/EntradasHerramientas.h"
#include "tools/PantallasCalculo.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "legacy/screens/DlgPuntos.h"
#include "project/Proyecto.h"
#include "collection/EntradasRecogida.h"
#include "roadstakeout/DlgSeccionSencilla.h"
#include "roadstakeout/DlgVistaSeccionReplanteo.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/PantallasMenu.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"
#include "tests/modules/PruebaEntradasDriver.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/shell/inicio/InicioPrueba.h"
#include "tests/support/ui/ScriptedUser.h"
#include "tools/ControlCodigos.h"
#include "tools/EntradasHerramientas.h"
#include "tools/PantallasCalculo.h"

namespace {

namespace fs = std::filesystem;
using namespace pruebas_inicio;
using testsupport::ScriptedUser;

constexpr const char* kConfig = "\\Program Files\\OrvZQ\\config.ini";
constexpr const char* kDemo = "\\obra\\demo.prj";

class InicioTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    g_RutaElegida.clear();
    g_RutaProyecto[0] = '\0';
    ASSERT_TRUE(CopiarDemo(fs::path(Root()) / "obra"));
  }
  void TearDown() override {
    g_ControladorEquipo.Descargar();
    if (modulo_) FreeLibrary(modulo_);
    modulo_ = nullptr;
    // What the start-up installed, taken out again for the tests that follow.
    pruebas_shell::QuitarEntradasPrograma();
    g_PuertoRadioRC = 0;
    EliminarFuentesPrograma();
    PantallaProgramaTest::TearDown();
  }

  // config.ini in the program folder: the defaults with the test's changes.
  void Configurar(const std::function<void(RegConfiguracion&)>& cambio) {
    RegConfiguracion configuracion;
    IniciarConfiguracionDefecto(&configuracion);
    cambio(configuracion);
    std::strcpy(g_RutaConfiguracion, kConfig);
    DeleteFile(kConfig);
    ASSERT_EQ(AnadirRegistroBinario(kConfig, TAM_REG_CONFIGURACION, &configuracion), 1);
  }
  static void Libreria(RegConfiguracion& c, const char* nombre) {
    std::snprintf(c.libreriaEquipo, sizeof c.libreriaEquipo, "%s", nombre);
  }
  static void Ultimo(RegConfiguracion& c, const char* ruta) {
    std::snprintf(c.ultimoProyecto, sizeof c.ultimoProyecto, "%s", ruta);
  }
  RegConfiguracion Leida() {
    std::strcpy(g_RutaConfiguracion, kConfig);
    RegConfiguracion c{};
    EXPECT_EQ(CargarConfiguracion(&c), 1);
    return c;
  }
  // A test driver module's state, reset; loaded by the test for its whole run.
  EstadoPruebaDriver* Modulo(const char* nombre) {
    modulo_ = LoadLibrary((std::string(nombre) + ".dll").c_str());
    if (!modulo_) return nullptr;
    auto estado =
        reinterpret_cast<FuncionEstadoPrueba>(GetProcAddress(modulo_, "PruebaEstadoDriver"));
    if (!estado) return nullptr;
    ReiniciarEstadoPrueba(estado());
    return estado();
  }

  // The start-up, as the framework runs it: FALSE, then its exit status. The four
  // catalogues are freed whatever way it ended.
  int Arrancar() {
    EXPECT_FALSE(g_Aplicacion.InitInstance());
    for (int fichero = 0; fichero < NUM_FICHEROS_MENSAJES; ++fichero)
      EXPECT_EQ(FicheroMensajesCargado(fichero), 0) << "catalogue " << fichero;
    return g_Aplicacion.ExitInstance();
  }

  // The main window on the display (null when none).
  static CDlgMenuPrincipal* Principal() {
    for (HWND ventana : platform::ui::TopLevelWindows()) {
      if (platform::ui::WindowTemplateId(ventana) == IDD_MENU_PRINCIPAL)
        return dynamic_cast<CDlgMenuPrincipal*>(CWnd::FromHandlePermanent(ventana));
    }
    return nullptr;
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancelar(ScriptedUser& u) { u.TapAt(18, 10); }
  // The title-bar OK and Cancel of the active window, full screen or not.
  static void TocarTitulo(ScriptedUser& u, bool aceptar) {
    HWND ventana = u.ActiveWindow();
    RECT cliente{};
    POINT punto{};
    u.OnUi([&] {
      GetClientRect(ventana, &cliente);
      punto = {aceptar ? cliente.right - 18 : 18, 10};
      ClientToScreen(ventana, &punto);
    });
    u.TapAt(punto.x, punto.y);
  }
  // The start-up installs the program's file browser; a test that answers the browser
  // itself puts its scripted one in its place once the project screen is up.
  static void NavegadorDelGuion(ScriptedUser& u) {
    u.OnUi([] { FijarNavegadorFicheros(&NavegadorGuionizado); });
  }
  // The program's instrument choice: the manual instrument chosen and confirmed (no notice
  // follows at start-up), or the choice cancelled.
  static void ElegirManual(ScriptedUser& u) {
    if (!u.WaitForTemplate(IDD_DISPOSITIVOS)) return;
    for (int id : {IDC_DISP_MARCA, IDC_DISP_MODELO}) u.ChooseItem(id, "Manual");
    Aceptar(u);
  }
  static void CancelarEleccion(ScriptedUser& u) {
    u.WaitForTemplate(IDD_DISPOSITIVOS);
    u.Settle();
    Cancelar(u);
  }
  // Whether a window of that template is on the display now.
  static bool Abierta(ScriptedUser& u, int plantilla) {
    bool abierta = false;
    u.OnUi([&] {
      for (HWND ventana : platform::ui::TopLevelWindows())
        if (platform::ui::WindowTemplateId(ventana) == plantilla) abierta = true;
    });
    return abierta;
  }
  // The program's file browser, cancelled once its tree is filled.
  static void CancelarExplorador(ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EXPLORADOR_FICHEROS);
    auto* explorador = dynamic_cast<CDlgExploradorFicheros*>(CWnd::FromHandlePermanent(ventana));
    ASSERT_NE(explorador, nullptr);
    u.WaitFor([&] { return explorador->Ocupado() == 0; }, "the tree filled", 10000);
    u.Settle();
    TocarTitulo(u, false);
  }

  HMODULE modulo_ = nullptr;
};

TEST_F(InicioTest, WithoutConfigIniTheDefaultsAreWrittenAndTheStartGoesOnToTheMainWindow) {
  // No instrument is named in the defaults: the choice screen, where the user takes the
  // manual instrument; then a project chosen in the browser; then quit.
  g_RutaElegida = kDemo;
  ScriptedUser user;
  std::string titulo, textoSistema;
  bool ultimoActivo = true;
  std::string pregunta;
  user.Start([&](ScriptedUser& u) {
    ElegirManual(u);
    u.WaitForTemplate(IDD_PROYECTO);
    NavegadorDelGuion(u);
    u.OnUi([&] { ultimoActivo = IsWindowEnabled(u.Control(IDC_ULTIMO_PROYECTO)) != FALSE; });
    u.TapControl(IDC_SELECCIONAR_PROYECTO);
    HWND principal = u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    u.OnUi([&] {
      titulo = Principal()->Titulo();
      char texto[128] = "";
      GetWindowText(principal, texto, sizeof texto);
      textoSistema = texto;
    });
    u.SavePng("inicio_ventana_principal.png");
    Aceptar(u);
    pregunta = u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(platform::FileExists(kConfig));
  EXPECT_STREQ(Leida().libreriaEquipo, "ZQ_Manual.dll");
  EXPECT_FALSE(ultimoActivo) << "a first run has no last project";
  EXPECT_EQ(titulo, "OrvZQ demo");
  EXPECT_EQ(textoSistema, ObtenerMensaje(2, 2, 93));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 5, 1));
  EXPECT_STREQ(Leida().ultimoProyecto, kDemo);
  EXPECT_EQ(g_ModoManual, 1);

  // The manual instrument's readings are typed on the program's manual reading screen.
  ScriptedUser lectura;
  lectura.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MANUAL);
    u.Settle();
    u.TapControl(IDC_MAN_CANCELAR);
  });
  double hz = 0, v = 0;
  EXPECT_EQ(LeerAngulosEquipo(&hz, &v), 0);
  ASSERT_TRUE(lectura.Finish());
}

TEST_F(InicioTest, QuitAnsweredNoKeepsEverythingAndYesEndsTheProgram) {
  // A driver that opens: no choice screen. The last project is there, reopened.
  EstadoPruebaDriver* driver = Modulo("ZQ_PruebaMinima");
  ASSERT_NE(driver, nullptr);
  Configurar([](RegConfiguracion& c) {
    Libreria(c, "ZQ_PruebaMinima.dll");
    Ultimo(c, kDemo);
  });
  ScriptedUser user;
  std::string ruta, tituloVentana;
  int cierresTrasNo = -1, fuentesTrasNo = -1;
  bool abiertaTrasNo = false;
  std::string ultimoTrasNo;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO);
    ruta = u.Text(IDC_RUTA_ULTIMO);
    u.TapControl(IDC_ULTIMO_PROYECTO);
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.OnUi([&] {
      tituloVentana = Principal()->Titulo();
      CargarFuentesPrograma();  // a symbol was drawn: the private fonts are in
      // The project changes on the way (a command opened another one).
      std::strcpy(g_RutaProyecto, "\\obra\\otro.prj");
    });
    Aceptar(u);
    u.AnswerBox(IDNO);
    u.Settle();
    u.OnUi([&] {
      abiertaTrasNo = Principal() != nullptr;
      cierresTrasNo = driver->llamadas[kEntradaCierraCom];
      fuentesTrasNo = g_FuentesCargadas;
    });
    ultimoTrasNo = Leida().ultimoProyecto;
    u.PressKey(VK_ESCAPE);  // the hardware cancel key asks the same
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ruta, kDemo);
  EXPECT_EQ(tituloVentana, "OrvZQ demo");
  EXPECT_TRUE(abiertaTrasNo);
  EXPECT_EQ(cierresTrasNo, 0) << "the instrument stays connected";
  EXPECT_EQ(fuentesTrasNo, 1) << "the fonts stay loaded";
  EXPECT_EQ(ultimoTrasNo, "\\obra\\otro.prj") << "stored before the question";
  EXPECT_EQ(driver->llamadas[kEntradaCierraCom], 1);
  EXPECT_EQ(g_FuentesCargadas, 0);
}

TEST_F(InicioTest, AFailingDriverOffersTheChoiceWhoseCancelEndsTheProgram) {
  for (bool manual : {false, true}) {
    SCOPED_TRACE(manual);
    EstadoPruebaDriver* driver = Modulo("ZQ_PruebaMinima");
    ASSERT_NE(driver, nullptr);
    driver->resultado[kEntradaAbreCom] = 0;
    Configurar([](RegConfiguracion& c) { Libreria(c, "ZQ_PruebaMinima.dll"); });
    ScriptedUser user;
    bool vioProyecto = false;
    user.Start([&](ScriptedUser& u) {
      if (!manual) {
        CancelarEleccion(u);
        return;
      }
      ElegirManual(u);
      u.WaitForTemplate(IDD_PROYECTO);
      vioProyecto = true;
      Cancelar(u);  // the title-bar Cancel: no project, no main window
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(driver->llamadas[kEntradaAbreCom], 1) << "tried once, then the choice";
    EXPECT_EQ(vioProyecto, manual);
    EXPECT_STREQ(Leida().libreriaEquipo, manual ? "ZQ_Manual.dll" : "ZQ_PruebaMinima.dll");
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

TEST_F(InicioTest, TheLastProjectIsOfferedOnlyWhenItsFileOpens) {
  struct Caso {
    const char* ultimo;
    bool activo;
  } casos[] = {
      {kDemo, true},
      {"\\obra\\borrado.prj", false},
      {"", false},
      {"\\Storage Card\\obra\\demo.prj", false},  // the card is not inserted
  };
  std::error_code error;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ultimo);
    fs::remove_all(fs::path(Root()) / "Storage Card", error);
    Configurar([&](RegConfiguracion& c) {
      Libreria(c, "ZQ_Manual.dll");
      Ultimo(c, caso.ultimo);
    });
    ScriptedUser user;
    bool activo = !caso.activo;
    std::string ruta = "?";
    bool principal = false;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_PROYECTO);
      u.OnUi([&] { activo = IsWindowEnabled(u.Control(IDC_ULTIMO_PROYECTO)) != FALSE; });
      ruta = u.Text(IDC_RUTA_ULTIMO);
      // The program's browser is cancelled: the screen stays for another try.
      u.TapControl(IDC_SELECCIONAR_PROYECTO);
      CancelarExplorador(u);
      u.Settle();
      u.WaitForTemplate(IDD_PROYECTO);
      Cancelar(u);
      u.OnUi([&] { principal = Principal() != nullptr; });
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(activo, caso.activo);
    EXPECT_EQ(ruta, caso.activo ? caso.ultimo : "");
    EXPECT_FALSE(principal);
    EXPECT_STREQ(g_RutaProyecto, "");
  }
}

TEST_F(InicioTest, AConfigurationUnreadableAtQuitStillAsksAndYesEnds) {
  Configurar([](RegConfiguracion& c) {
    Libreria(c, "ZQ_Manual.dll");
    Ultimo(c, kDemo);
  });
  ScriptedUser user;
  std::string error, pregunta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO);
    u.TapControl(IDC_ULTIMO_PROYECTO);
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    WriteDeviceFile(kConfig, "corto");
    Aceptar(u);
    error = u.AnswerBox(IDOK);
    pregunta = u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, ObtenerMensaje(2, 8, 97));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 5, 1));
  EXPECT_EQ(ReadDeviceFile(kConfig), "corto") << "nothing is written over it";
}

TEST_F(InicioTest, AnUnreadableConfigIniIsKeptAsideAndAConfigurationThatCannotBeMadeEndsWithOne) {
  // Unreadable: kept as config.ini.bad, the user told, the defaults written, the start goes
  // on (to the instrument choice, cancelled here).
  WriteDeviceFile(kConfig, "corto");
  std::vector<std::string> cuadros;
  {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      cuadros.push_back(u.AnswerBox(IDOK));
      cuadros.push_back(u.AnswerBox(IDOK));
      CancelarEleccion(u);
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(cuadros, (std::vector<std::string>{ObtenerMensaje(2, 8, 97), ObtenerMensaje(2, 8, 100)}));
  EXPECT_EQ(ReadDeviceFile(std::string(kConfig) + ".bad"), "corto");
  EXPECT_TRUE(platform::FileExists(kConfig));

  // A config.ini that can be neither read nor moved aside: the program cannot go on.
  WriteDeviceFile(kConfig, "corto");
  DeleteFile((std::string(kConfig) + ".bad").c_str());
  fs::create_directories(fs::path(ProgramFolder()) / "config.ini.bad" / "ocupado");
  bool eleccion = false;
  {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.AnswerBox(IDOK);
      u.Settle();
      // Were the choice offered, it is cancelled so that the start-up ends all the same.
      eleccion = Abierta(u, IDD_DISPOSITIVOS);
      if (eleccion) Cancelar(u);
    });
    EXPECT_EQ(Arrancar(), 1);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_FALSE(eleccion) << "no screen after the configuration failed";
  EXPECT_EQ(ReadDeviceFile(kConfig), "corto");
}

TEST_F(InicioTest, TheStartTitleCarriesTheProjectsFileNameWithoutItsExtension) {
  struct Caso {
    const char* ruta;
    const char* titulo;
  } casos[] = {
      {"\\obra\\tramo1.prj", "OrvZQ tramo1"},
      {"\\Storage Card\\a.b\\tramo1.prj", "OrvZQ tramo1"},
      {"\\obra.v2\\tramo", "OrvZQ tramo"},  // a dotted folder, a file without extension
      {"", "OrvZQ "},
  };
  for (const Caso& caso : casos) {
    std::snprintf(g_RutaProyecto, sizeof g_RutaProyecto, "%s", caso.ruta);
    char titulo[300];
    TituloInicio(titulo, sizeof titulo);
    EXPECT_STREQ(titulo, caso.titulo) << caso.ruta;
  }
  g_RutaProyecto[0] = '\0';
}

TEST_F(InicioTest, TheFiveWindowMessagesAreRegisteredByTheirSharedNames) {
  const UINT mensajes[] = {g_MensajeComunicacionCAD, g_MensajeDesconexionBluetooth,
                           g_MensajeDispositivoRespondioBluetooth,
                           g_MensajeConsultaTerminadaBluetooth,
                           g_MensajeDescubrimientoTerminadoBluetooth};
  const char* nombres[] = {"Comunicacion con VEXDRAW", "orv_wm_desconexionbluetoothmessage",
                           "ORV_WM_ONDEVICERESPONDEDBLUETOOTHMESSAGE",
                           "ORV_WM_ONINQUIRYCOMPLETEBLUETOOTHMESSAGE",
                           "ORV_WM_ONDISCOVERYCOMPLETEBLUETOOTHMESSAGE"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_GE(mensajes[i], 0xC000u);
    // Another program registering the same name (in any case) gets the same number.
    EXPECT_EQ(RegisterWindowMessage(nombres[i]), mensajes[i]) << nombres[i];
    for (int j = 0; j < i; ++j) EXPECT_NE(mensajes[i], mensajes[j]);
  }
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(AfxGetApp(), &g_Aplicacion);
}

TEST_F(InicioTest, AfterTheStartTheProgramsOwnScreensAndOperationsAnswerTheEntries) {
  // A remote-controlled instrument (its link chosen on the program's link screen, its
  // settings on the program's settings screen) and the demo reopened under the circle
  // setting (its vertical curve is a parabola), with a cross-section file whose points
  // carry no codes, while the map view keeps a view of another project.
  EstadoPruebaDriver* driver = Modulo("ZQ_PruebaRC");
  ASSERT_NE(driver, nullptr);
  const std::string secciones = "100 -3 10.1\n100 0 10.3\n100 3 10.1\n";
  WriteDeviceFile("\\obra\\secciones.tra", secciones);
  std::string proyecto = ReadDeviceFile(kDemo);
  ASSERT_NE(proyecto.find("TRA1=\r\n"), std::string::npos);
  proyecto.replace(proyecto.find("TRA1=\r\n"), 5, "TRA1=secciones.tra");
  WriteDeviceFile(kDemo, proyecto);
  Configurar([](RegConfiguracion& c) {
    Libreria(c, "ZQ_PruebaRC.dll");
    Ultimo(c, kDemo);
    c.acuerdoParabolico = 0;
  });
  g_EstadoVistaMapa.escala = 500;
  g_EstadoVistaMapa.altoFranja = 40;
  {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      // The RC3 unit over Bluetooth on the preselected COM8.
      u.WaitForTemplate(IDD_CONEXION_RC);
      u.TapControl(IDC_ENLACE_RC3);
      u.Settle();
      u.TapControl(IDOK);
      u.WaitForTemplate(IDD_PROYECTO);
      u.TapControl(IDC_SELECCIONAR_PROYECTO);
      CancelarExplorador(u);
      u.WaitForTemplate(IDD_PROYECTO);
      u.TapControl(IDC_ULTIMO_PROYECTO);
      // A driver that finds the prism while tracking: its settings come before the main window.
      u.WaitForTemplate(IDD_CONFIGURACION_EQUIPO);
      u.Settle();
      u.TapControl(IDCANCEL);
      u.WaitForTemplate(IDD_MENU_PRINCIPAL);
      u.Settle();
      Aceptar(u);
      u.AnswerBox(IDYES);
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_STREQ(driver->puerto, "COM8:");
  EXPECT_EQ(g_PuertoRadioRC, -1);
  EXPECT_EQ(Leida().acuerdoParabolico, 1) << "the vertical curve's type was detected";
  EXPECT_EQ(ReadDeviceFile("\\obra\\secciones.tmp"), secciones);
  EXPECT_EQ(SeccionesSinNumerar("\\obra\\secciones.tra"), 0) << "the section was renumbered";
  EXPECT_EQ(g_EstadoVistaMapa.escala, ESCALA_SIN_FIJAR) << "the map view forgot its view";
  EXPECT_EQ(g_EstadoVistaMapa.altoFranja, 0);

  // The value entry of the data tables and of the station set-up is the program's value
  // dialog.
  for (bool tablas : {true, false}) {
    SCOPED_TRACE(tablas);
    char valor[TAM_TEXTO_VALOR] = "1.500";
    std::string etiqueta, mostrado;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND dialogo = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
      etiqueta = u.Text(IDC_ETIQUETA_VALOR);
      mostrado = u.Text(IDC_VALOR);
      u.OnUi([&] { SetDlgItemText(dialogo, IDC_VALOR, "2.000"); });
      TocarTitulo(u, true);
    });
    EXPECT_EQ(tablas ? IntroducirValor("Altura", "Jalón", valor)
                     : EjecutarIntroducirValor("Jalón", "Altura", valor),
              1);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(etiqueta, "Jalón");
    EXPECT_EQ(mostrado, "1.500");
    EXPECT_STREQ(valor, "2.000");
  }
  // Its symbol chooser is the shell's: confirmed on the no-symbol entry it empties the symbol.
  {
    char fuente[TAM_TEXTO_SIMBOLO];
    std::snprintf(fuente, sizeof fuente, "%s", ObtenerMensaje(0, 6, 144));
    char simbolo[TAM_TEXTO_SIMBOLO] = "B";
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FUENTE_SIMBOLO);
      u.Settle();
      TocarTitulo(u, true);
    });
    ElegirSimboloFuente(fuente, simbolo);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(fuente, ObtenerMensaje(0, 6, 144));
    EXPECT_STREQ(simbolo, "");
  }
  // Its reading editor is the field book's: the point reading's editor opens on the copy
  // and, cancelled, leaves it as it was.
  {
    RegLectura lectura{};
    std::snprintf(lectura.nombre, sizeof lectura.nombre, "%s", "P7");
    std::string etiqueta;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LECTURA_PUNTO);
      u.Settle();
      etiqueta = u.Text(IDC_ETIQUETA_PUNTO);
      TocarTitulo(u, false);
    });
    EXPECT_EQ(EditarLecturaPunto(&lectura), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(etiqueta.find("P7"), std::string::npos) << etiqueta;
    EXPECT_STREQ(lectura.nombre, "P7");
  }
  // The cross-section files' simple section is the road stake-out's generator: cancelled, it
  // writes nothing and gives no file.
  {
    char ruta[260] = "x";
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA);
      u.Settle();
      TocarTitulo(u, false);
    });
    EXPECT_EQ(EjecutarSeccionSencilla(ruta), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(ruta, "");
  }
  // The station set-up's offset point and field-book browser and the data-collection
  // screens' browser and pole height are the collection's screens: the pole height opens
  // on the current height and, cancelled, leaves it.
  EXPECT_NE(ObtenerPantallaPuntoDesplazado(), nullptr);
  EXPECT_NE(ObtenerPantallaEdicionLevantamiento(), nullptr);
  EXPECT_NE(ObtenerPantallaEdicionLecturas(), nullptr);
  ASSERT_NE(ObtenerPantallaAlturaJalon(), nullptr);
  {
    const double altura = g_AlturaPrisma;
    std::string campo;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ALTURA_JALON);
      campo = u.Text(IDC_AJ_ALTURA);
      u.TapControl(IDCANCEL);
    });
    EXPECT_EQ(ObtenerPantallaAlturaJalon()(), 0);
    ASSERT_TRUE(user.Finish());
    char esperado[32];
    std::snprintf(esperado, sizeof esperado, "%0.3lf", altura);
    EXPECT_EQ(campo, esperado);
    EXPECT_EQ(g_AlturaPrisma, altura);
  }
  // The WMS and shapefile screens' map viewer is the full-screen graphic view.
  {
    bool abierto = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
      CDlgVistaGraficaCompleta* visor = nullptr;
      u.OnUi([&] {
        visor = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
      });
      if (!visor) return u.Fail("the viewer is not a full-screen graphic view");
      abierto = true;
      u.WaitFor([&] { return !visor->Ocupada(); }, "the viewer's action");
      u.Settle();
      u.TapAt(240 - 18, 10);
    });
    const RegPeticionVisorMapa peticion{nullptr, "Shapes", ELEMENTO_DIBUJO_SHAPES, nullptr};
    EXPECT_EQ(MostrarVisorMapa(peticion), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(abierto);
  }
  // The stake-out menu's normal points (its second row in line mode, DO hidden) and the
  // line intersection of both menus are the stake-out's screens.
  for (int linea : {0, 1}) {
    SCOPED_TRACE(linea);
    bool distanciaVisible = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_PUNTOS_NORMALES);
      u.OnUi([&] {
        distanciaVisible = IsWindowVisible(GetDlgItem(ventana, IDC_PN_DO)) != FALSE;
        PostMessage(ventana, WM_COMMAND, IDCANCEL, 0);
      });
    });
    EjecutarPantallaMenu(PANTALLA_PUNTOS_NORMALES, nullptr, "", linea);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(distanciaVisible, linea == 0);
  }
  for (int herramienta : {0, 1}) {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_INTERSECCION_LINEAS);
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
    });
    EjecutarPantallaMenu(PANTALLA_INTERSECCION_LINEAS, nullptr, "", herramienta);
    ASSERT_TRUE(user.Finish());
  }
  // The views and the menus' drawings draw the project through the drawing job.
  EXPECT_EQ(ObtenerDibujoProyectoVista(), &DibujarProyectoEnVista);
  // The map view's factor button opens the view factor dialog.
  EXPECT_NE(ObtenerPantallaFactorDibujo(), nullptr);
  // The road screens' ">>" and the project menu's cross-section drawing open the
  // cross-section view.
  EXPECT_TRUE(static_cast<bool>(g_AbrirVistaSeccionReplanteo));
  EXPECT_TRUE(HayPantallaMenu(PANTALLA_VISTA_TRANSVERSALES));
  // The tools, the stake-out and the older stake-out pick their points with the program's
  // point picker; a cancelled pick changes nothing.
  {
    RegPunto registro{};
    registro.x = 5;
    RegPunto3D punto{1, 2, 3};
    char texto[TAM_ORIGEN_PUNTO] = "antes";
    const std::vector<std::function<int()>> selectores = {
        [&] { return ElegirPunto(&registro); },
        [&] { return ElegirPuntoReplanteo(&punto, 0, texto); },
        [&] { return ElegirPuntoAnterior(nullptr, punto, &punto, texto); }};
    for (const auto& elegir : selectores) {
      ScriptedUser user;
      user.Start([&](ScriptedUser& u) {
        HWND ventana = u.WaitForTemplate(IDD_LEER_PUNTO);
        u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
      });
      EXPECT_EQ(elegir(), 0);
      ASSERT_TRUE(user.Finish());
    }
    EXPECT_EQ(registro.x, 5);
    EXPECT_EQ(punto.X, 1);
    EXPECT_STREQ(texto, "antes");
  }
  // The point-code control of the codes dialog and the measuring screens is the program's,
  // with its code list, "+" button and suffix list, offering the demo's codes.
  {
    CDlgCodigos codigos;
    int ofrecidos = 0;
    bool boton = false, sufijo = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CODIGOS);
      u.Settle();
      HWND lista = u.Control(ID_COMBO_CODIGOS);
      u.OnUi([&] { ofrecidos = static_cast<int>(SendMessage(lista, CB_GETCOUNT, 0, 0)); });
      boton = u.Control(ID_BOTON_MAS_CODIGO) != nullptr;
      sufijo = u.Control(ID_COMBO_SUFIJO_LINEA) != nullptr;
      TocarTitulo(u, false);
    });
    EXPECT_EQ(codigos.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(dynamic_cast<CComboSufCodigos*>(codigos.ControlCodigos()), nullptr);
    EXPECT_GT(ofrecidos, 0);
    EXPECT_TRUE(boton);
    EXPECT_TRUE(sufijo);
  }
  // The record editors' chooser is the element search: it lists the demo's bases and gives
  // the one double-tapped.
  {
    int elegido = -1, lineas = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_BUSQUEDA_ELEMENTO);
      u.Settle();
      HWND lista = u.Control(IDC_BE_LISTA);
      u.OnUi([&] {
        lineas = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
        SendMessage(lista, LB_SETCURSEL, 1, 0);
        SendMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_BE_LISTA, LBN_DBLCLK),
                    reinterpret_cast<LPARAM>(lista));
      });
    });
    EXPECT_EQ(ElegirRegistro(nullptr, "\\obra\\demo.bse", TIPO_FICHERO_BASES, &elegido), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_GT(lineas, 1);
    EXPECT_EQ(elegido, 1);
  }
  // The menus' screens are the program's: each entry opens its screen (the point tools their
  // point selection first, the cross-section command its file tree), and cancelled it
  // changes nothing.
  {
    struct Caso {
      int pantalla;
      const char* ruta;
      int valor;
      int plantilla;
    };
    const Caso casos[] = {
        {PANTALLA_COMPONENTES, "", 0, IDD_COMPONENTES},
        {PANTALLA_TRASLADAR_PUNTOS, "\\obra\\demo.pun", 0, IDD_SELECCIONAR_PUNTOS},
        {PANTALLA_GIRAR_PUNTOS, "\\obra\\demo.pun", 0, IDD_SELECCIONAR_PUNTOS},
        {PANTALLA_MALLA_PUNTOS, "\\obra\\malla.pun", 0, IDD_MALLA_PUNTOS},
        {PANTALLA_CALCULO_PUNTOS, "", 1, IDD_CALCULO_PUNTOS},
        {PANTALLA_CALCULOS_RASANTE, "", 0, IDD_CALCULOS},
        {PANTALLA_FICHEROS_TRANSVERSALES, "", 0, IDD_FICHEROS_ARBOL},
        {PANTALLA_CALCULO_ESTACIONES, "", 0, IDD_CALCULO_ESTACIONES},
        {PANTALLA_PERFIL_TRANSVERSAL, "", 0, IDD_PERFIL_TRANSVERSAL},
        {PANTALLA_SESION_PERFIL, "", 0, IDD_SESION_PERFIL},
        {PANTALLA_REPLANTEO_PUNTOS, "", 0, IDD_SELECCION_REPLANTEO_PUNTOS},
        {PANTALLA_ANALIZAR_PUNTOS_EJE, "", 0, IDD_ANALIZAR_PUNTOS_EJE},
        {PANTALLA_ALTURA_REMOTA, "", 0, IDD_ALTURA_REMOTA},
        {PANTALLA_DISTANCIA_PUNTOS, "", 0, IDD_DISTANCIA_ENTRE_PUNTOS},
        {PANTALLA_INTERSECCION_RECTA_CIRCULO, "", 0, IDD_INTERSECCION_RECTA_CIRCULO},
        {PANTALLA_INTERSECCION_CIRCULOS, "", 0, IDD_INTERSECCION_CIRCULOS},
        {PANTALLA_CABEZAS_PIES, "", 0, IDD_CABEZAS_PIES},
        {PANTALLA_CONTROL_TALUD, "", 0, IDD_CONTROL_TALUD},
        {PANTALLA_SECCION_SENCILLA, "", 0, IDD_SECCION_SENCILLA},
    };
    const std::string puntos = ReadDeviceFile("\\obra\\demo.pun");
    // The measuring tools ask for the station set-up first when there is none.
    std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", "E1");
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.pantalla);
      ASSERT_EQ(HayPantallaMenu(caso.pantalla), 1);
      ScriptedUser user;
      user.Start([&](ScriptedUser& u) {
        HWND ventana = u.WaitForTemplate(caso.plantilla);
        u.Settle();
        u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
      });
      EjecutarPantallaMenu(caso.pantalla, nullptr, caso.ruta, caso.valor);
      ASSERT_TRUE(user.Finish());
    }
    EXPECT_EQ(ReadDeviceFile("\\obra\\demo.pun"), puntos);
    // Points on a section needs cross sections, which the demo has not: installed all the
    // same, so that its row is not greyed.
    EXPECT_EQ(HayPantallaMenu(PANTALLA_PUNTOS_SOBRE_SECCION), 1);
    g_NombreEstacion[0] = '\0';
  }
  // The stake-out title-bar menu reads the stake-out's last design and measured points: a
  // point not yet drawn is none.
  {
    const RegPunto3D objetivo = g_PuntoObjetivoReplanteo, medido = g_PuntoMedidoReplanteo;
    g_PuntoObjetivoReplanteo = RegPunto3D{1000.125, 2000.5, 12.75};
    g_PuntoMedidoReplanteo.X = SIN_VALOR_REPLANTEO;
    RegPunto3D punto{};
    EXPECT_EQ(LeerPuntoReplanteo(PUNTO_OBJETIVO_REPLANTEO, &punto), 1);
    EXPECT_EQ(punto.X, 1000.125);
    EXPECT_EQ(punto.Y, 2000.5);
    EXPECT_EQ(punto.Z, 12.75);
    EXPECT_EQ(LeerPuntoReplanteo(PUNTO_MEDIDO_REPLANTEO, &punto), 0);
    g_PuntoObjetivoReplanteo = objetivo;
    g_PuntoMedidoReplanteo = medido;
  }
  // The point grid's contour is the area screen and the circle intersection's result the
  // solutions screen.
  {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_AREA_PUNTOS);
      u.Settle();
      TocarTitulo(u, false);
    });
    CVectorBloques<RegPunto3D> contorno(16);
    ElegirAreaPuntos(&contorno);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(contorno.ObtenerNumElementos(), 0);
  }
  {
    RegResultadoInterseccionCirculos resultado;
    resultado.titulo = "Intersección";
    resultado.hay1 = resultado.hay2 = 1;
    resultado.p1 = RegPunto3D{3, 4, 0};
    resultado.p2 = RegPunto3D{3, -4, 0};
    resultado.centro2 = RegPunto3D{6, 0, 0};
    resultado.radio1 = resultado.radio2 = 5;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SOLUCIONES_INTERSECCION);
      u.Settle();
      TocarTitulo(u, false);
    });
    MostrarResultadoInterseccion(nullptr, resultado);
    ASSERT_TRUE(user.Finish());
  }
  // The file managers' calculation screens are the program's.
  const RegPantallasGestores& gestores = PantallasGestores();
  for (auto [calculo, plantilla] : {std::pair{gestores.calculos, IDD_CALCULOS},
                                    std::pair{gestores.calculoPuntosEje, IDD_CALCULO_PUNTOS}}) {
    ASSERT_NE(calculo, nullptr);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(plantilla);
      u.Settle();
      TocarTitulo(u, false);
    });
    calculo(nullptr);
    ASSERT_TRUE(user.Finish());
  }
  // Their point tools run on the points chosen in the program's selection: all chosen, the
  // rotation opens on them; none chosen, it does not open.
  {
    ASSERT_NE(gestores.seleccionPuntos, nullptr);
    ASSERT_NE(gestores.girarPuntos, nullptr);
    ASSERT_NE(gestores.trasladarPuntos, nullptr);
    CVectorBloques<RegPunto> puntos(128);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SELECCIONAR_PUNTOS);
      u.Settle();
      u.TapControl(IDC_SEL_TODOS);
      u.Settle();
      TocarTitulo(u, true);
      u.WaitForTemplate(IDD_GIRAR_PUNTOS);
      u.Settle();
      TocarTitulo(u, false);
    });
    ASSERT_EQ(gestores.seleccionPuntos(nullptr, &puntos), 1);
    EXPECT_GT(puntos.ObtenerNumElementos(), 0);
    EXPECT_EQ(gestores.girarPuntos(nullptr, &puntos), 1);
    ASSERT_TRUE(user.Finish());
    for (int i = 0; i < puntos.ObtenerNumElementos(); ++i)
      puntos.ObtenerElemento(i)->reservado[0] = 0;
    EXPECT_EQ(gestores.trasladarPuntos(nullptr, &puntos), 0);
  }
  // The CAD check looks for the maker's program, which this device does not have.
  ASSERT_NE(gestores.existeProgramaCAD, nullptr);
  EXPECT_EQ(gestores.existeProgramaCAD(), 0);
  // The older data-collection menu's station calculation is the program's screen.
  {
    CVectorBloques<RegBase> bases(16);
    CVectorBloques<RegLectura> lecturas(64), estaciones(16);
    ASSERT_EQ(LeerListaBases(&bases, "\\obra\\demo.bse"), 1);
    ASSERT_EQ(LeerListaLecturas(&lecturas, "\\obra\\demo.lea"), 1);
    ListarEstacionesConBase(&lecturas, &estaciones);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CALCULO_ESTACIONES);
      u.Settle();
      TocarTitulo(u, false);
    });
    EjecutarCalculoEstaciones("\\obra\\demo.bse", &bases, "\\obra\\demo.lea", &lecturas,
                              &estaciones);
    ASSERT_TRUE(user.Finish());
  }
  // Its font loading adds the program's private fonts (removed when the user quit).
  EXPECT_EQ(g_FuentesCargadas, 0);
  CargarFuentesTablas();
  EXPECT_EQ(g_FuentesCargadas, 1);

  // A drawing of the project gets its cache from the DXF importer when the project is checked.
  std::ifstream dxf(std::string(testsupport::FixturesDir()) + "/dxf/reglas/arcos.dxf",
                    std::ios::binary);
  std::stringstream dibujo;
  dibujo << dxf.rdbuf();
  WriteDeviceFile("\\obra\\plano.dxf", dibujo.str());
  ASSERT_STREQ(g_RutaProyecto, kDemo);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\plano.dxf", COMPONENTE_CARTOGRAFIA), 1);
  ASSERT_EQ(RevisarProyecto(kDemo), 1);
  EXPECT_TRUE(platform::FileExists("\\obra\\plano.bin"));
  EXPECT_EQ(CacheDibujoCaducada("\\obra\\plano.dxf"), 0);

  // A measured point gets the symbol and font of its code from the symbology file beside the
  // project's code database (the last of its codes with an entry decides, each cut to seven
  // characters), on the layer of that code; a point whose codes have none gets no symbol.
  std::ifstream bdc(std::string(testsupport::FixturesDir()) + "/dibujo/obra/obra.bdc",
                    std::ios::binary);
  std::stringstream baseCodigos;
  baseCodigos << bdc.rdbuf();
  ASSERT_FALSE(baseCodigos.str().empty());
  WriteDeviceFile("\\obra\\demo.bdc", baseCodigos.str());
  WriteDeviceFile("\\obra\\demo.smb", "ARB, A, Simbolos\nBASE, B, FuenteLarga\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\demo.bdc", COMPONENTE_BASE_CODIGOS), 1);
  AsignadorSimbologiaPunto asignar = ObtenerAsignadorSimbologiaPunto();
  ASSERT_NE(asignar, nullptr);
  {
    struct Caso {
      const char* codigo;
      const char* simbolo;
      const char* fuente;
      const char* capa;
    } casos[] = {
        {"BASE", "B", "FuenteL", "BASE"},
        {"base,ARB", "A", "Simbolo", "ARB"},
        {"MURO", "", "", ""},
    };
    const CVectorBloques<RegCodigo> codigos(16);
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.codigo);
      RegPunto punto{};
      std::snprintf(punto.nombre, sizeof punto.nombre, "%s", "P1");
      std::snprintf(punto.codigo, sizeof punto.codigo, "%s", caso.codigo);
      std::snprintf(punto.atributo1, sizeof punto.atributo1, "%s", "x");
      std::snprintf(punto.atributo2, sizeof punto.atributo2, "%s", "y");
      char capa[257] = "antes";
      asignar(codigos, &punto, capa, sizeof capa);
      EXPECT_STREQ(punto.atributo1, caso.simbolo);
      EXPECT_STREQ(punto.atributo2, caso.fuente);
      EXPECT_STREQ(capa, caso.capa);
    }
  }

  // The older settings hub's code database button opens the code database editor on the
  // project's database; cancelled, the database is as it was.
  {
    bool editor = false;
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND hub = u.WaitForTemplate(IDD_CONFIGURACION);
      u.Settle();
      platform::ui::PostToUiThread([hub] {
        SendMessage(hub, WM_COMMAND, MAKEWPARAM(IDC_CFG_BASE_CODIGOS, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(hub, IDC_CFG_BASE_CODIGOS)));
      });
      HWND ventana = u.WaitForTemplate(IDD_BASE_DATOS_CODIGOS);
      if (!ventana) return;
      editor = true;
      u.Settle();
      TocarTitulo(u, false);
      u.WaitFor([&] { return u.ActiveWindow() == hub; }, "the hub again");
      u.Settle();
      u.OnUi([hub] { PostMessage(hub, WM_COMMAND, IDCANCEL, 0); });
    });
    CDlgConfiguracion hub;
    hub.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(editor);
    EXPECT_EQ(ReadDeviceFile("\\obra\\demo.bdc"), baseCodigos.str());
  }
}

TEST_F(InicioTest, AfterTheStartTheStationSetUpOpensTheProgramsTablesToolsAndGraphicView) {
  // The demo reopened with an instrument that reads; then, with the main window up, each
  // entry of the station set-up that reaches a screen of the tools, the data tables or the
  // map view is run as the set-up screens run it.
  ASSERT_NE(Modulo("ZQ_PruebaMinima"), nullptr);
  Configurar([](RegConfiguracion& c) {
    Libreria(c, "ZQ_PruebaMinima.dll");
    Ultimo(c, kDemo);
  });
  {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_PROYECTO);
      u.TapControl(IDC_ULTIMO_PROYECTO);
      u.WaitForTemplate(IDD_MENU_PRINCIPAL);
      u.Settle();
      Aceptar(u);
      u.AnswerBox(IDYES);
    });
    EXPECT_EQ(Arrancar(), 0);
    ASSERT_TRUE(user.Finish());
  }
  ASSERT_STREQ(g_RutaProyecto, kDemo);

  // The orientation's "..." is the bases table of the grid library: the row tapped last
  // gives the name, whether the table was accepted or not.
  {
    char nombre[sizeof(RegBase::nombre)] = "";
    bool tabla = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_REJILLA);
      u.Settle();
      HWND rejilla = GetDlgItem(ventana, IDC_REJILLA);
      RECT celda{};
      std::string texto;
      u.OnUi([&] { tabla = CeldaRejilla(rejilla, 2, 0, &texto, &celda) && texto == "B2"; });
      u.TapClient(rejilla, (celda.left + celda.right) / 2, (celda.top + celda.bottom) / 2);
      u.Settle();
      u.SavePng("inicio_tabla_bases_estacion.png");
      Cancelar(u);
    });
    EXPECT_EQ(EjecutarTablaBases("\\obra\\demo.bse", nombre), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(tabla) << "the table shows the demo's bases";
    EXPECT_STREQ(nombre, "B2");
    EXPECT_EQ(ReadDeviceFile("\\obra\\demo.bse"),
              ReadDeviceFile("\\Program Files\\OrvZQ\\demo\\demo.bse"))
        << "a cancelled table writes nothing";
  }

  // Remote-control mode's "Orientación" is the sent orientation report: it shows the angle
  // sent, which the instrument has by then: its OK and its Cancel both confirm it.
  for (bool aceptar : {false, true}) {
    SCOPED_TRACE(aceptar);
    std::string enviado;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ORIENTACION_ENVIADA);
      u.Settle();
      enviado = u.Text(IDC_OE_ENVIADO);
      u.SavePng("inicio_orientacion_remota.png");
      u.Tap(u.Control(aceptar ? IDOK : IDCANCEL));
    });
    EXPECT_EQ(EjecutarOrientacionRemota(123.4567), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(enviado, "Ángulo enviado: 123.4567");
  }

  // "Calcular" is shown and opens the traverse point screens on the records it is given:
  // the demo's set-up on B1 and its reading of B2, alone ("Cálculo Coordenadas") and with
  // a back reading from B2 ("Comprobación Cálculo").
  EXPECT_TRUE(HayPantallasCalculoEstacion());
  {
    CVectorBloques<RegBase> bases(16);
    CVectorBloques<RegLectura> lecturas(64), estaciones(16);
    ASSERT_EQ(LeerListaBases(&bases, "\\obra\\demo.bse"), 1);
    ASSERT_EQ(LeerListaLecturas(&lecturas, "\\obra\\demo.lea"), 1);
    ASSERT_GE(lecturas.ObtenerNumElementos(), 2);
    // The set-ups on a base, as the station readings list them (with their base's index).
    ListarEstacionesConBase(&lecturas, &estaciones);
    ASSERT_EQ(estaciones.ObtenerNumElementos(), 1);
    const RegLectura estacion = *estaciones.ObtenerElemento(0);
    const RegLectura referencia = *lecturas.ObtenerElemento(1);
    ASSERT_STREQ(estacion.nombre, "B1");
    ASSERT_STREQ(referencia.nombre, "B2");
    g_CorreccionOrientacion = 0.0;
    std::string encabezado, x, y;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CALCULO_COORDENADAS);
      u.Settle();
      encabezado = u.Text(IDC_CP_ENCABEZADO);
      x = u.Text(IDC_CP_X);
      y = u.Text(IDC_CP_Y);
      u.SavePng("inicio_calculo_coordenadas.png");
      TocarTitulo(u, false);
    });
    EXPECT_EQ(EjecutarCalculoCoordenadas(&lecturas, &bases, &referencia, &estacion), 2);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(encabezado.find("B1"), std::string::npos) << encabezado;
    EXPECT_NE(encabezado.find("B2"), std::string::npos) << encabezado;
    // B2 radiated from B1 (500110.607, 4400245.962): 163.218 m along 76.5731 gons.
    const double acimut = 76.5731 * M_PI / 200.0;
    EXPECT_NEAR(std::atof(x.c_str()), 500110.607 + 163.218 * std::sin(acimut), 0.0015) << x;
    EXPECT_NEAR(std::atof(y.c_str()), 4400245.962 + 163.218 * std::cos(acimut), 0.0015) << y;

    // The back reading: a set-up on B2 that reads B1.
    RegLectura posicionB2 = estacion, vuelta = referencia;
    std::snprintf(posicionB2.nombre, sizeof posicionB2.nombre, "%s", "B2");
    std::snprintf(vuelta.nombre, sizeof vuelta.nombre, "%s", "B1");
    vuelta.hz = 276.5731;
    lecturas.Anadir(posicionB2);
    lecturas.Anadir(vuelta);
    const RegLectura* atras = lecturas.ObtenerElemento(lecturas.ObtenerNumElementos() - 1);
    bool comprobacion = false;
    ScriptedUser segundo;
    segundo.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_COMPROBACION_CALCULO);
      u.OnUi([&] {
        comprobacion =
            dynamic_cast<CDlgComprobacionCalculo*>(CWnd::FromHandlePermanent(ventana)) != nullptr;
      });
      u.Settle();
      TocarTitulo(u, false);
    });
    EXPECT_EQ(EjecutarComprobacionCalculo(&lecturas, &bases, &referencia, &estacion, atras), 2);
    ASSERT_TRUE(segundo.Finish());
    EXPECT_TRUE(comprobacion);
  }

  // The title-bar menu's reference calculation is the stake-out menus' command: the
  // "Cálculo de Referencias" screen over the measuring screen.
  {
    ComandoCalculoReferencia comando = ObtenerComandoCalculoReferencia();
    ASSERT_NE(comando, nullptr);
    CDlgBase medicion(IDD_MENU_PRINCIPAL, nullptr);
    bool referencias = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_CALCULO_REFERENCIAS, 10000);
      u.OnUi([&] {
        referencias =
            dynamic_cast<CDlgCalculoReferencias*>(CWnd::FromHandlePermanent(ventana)) != nullptr;
      });
      u.Settle();
      TocarTitulo(u, true);
    });
    comando(&medicion);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(referencias);
  }

  // "Gráfico" is the full-screen graphic view with the project drawn and a bar whose
  // measure button draws the base it stored in the bases layer.
  ASSERT_NE(ObtenerPantallaVistaLecturas(), nullptr);
  {
    RegBase medida{};
    std::snprintf(medida.nombre, sizeof medida.nombre, "%s", "B9");
    medida.x = 500200.0;
    medida.y = 4400300.0;
    medida.z = 102.0;
    int medidas = 0;
    RegAccionesVistaLecturas acciones;
    acciones.medirBase = [&]() -> const RegBase* {
      ++medidas;
      return &medida;
    };
    bool vista = false;
    std::string encontrada;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
      CDlgVistaGraficaCompleta* pantalla = nullptr;
      u.OnUi([&] {
        pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
      });
      if (!pantalla) return u.Fail("the view is not a full-screen graphic view");
      vista = true;
      u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view's action");
      u.Settle();
      u.OnUi([&] { pantalla->Vista().PulsarBotonBarra(589); });
      u.Settle();
      u.OnUi([&] {
        CVectorBloques<RegNombreCapa> capas(1);
        RegNombreCapa capa{};
        std::snprintf(capa.nombre, sizeof capa.nombre, "%s", ObtenerMensaje(0, 4, 135));
        capas.Anadir(capa);
        RegInfoEntidad info;
        pantalla->Vista().BuscarEntidadCercana(info, medida.x, medida.y, capas);
        encontrada = info.texto;
        for (int i = 0; i < info.puntos.ObtenerNumElementos(); ++i)
          encontrada += std::string(" ") + info.puntos.ObtenerElemento(i)->nombre;
      });
      u.SavePng("inicio_vista_lecturas.png");
      TocarTitulo(u, true);
    });
    EXPECT_EQ(EjecutarVistaLecturas(1, acciones), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(vista);
    EXPECT_EQ(medidas, 1);
    EXPECT_NE(encontrada.find("B9"), std::string::npos) << encontrada;
  }
}

// ---- Every entry filled by the start-up ---------------------------------------------------
// The settable entries are found in the program's headers: a free "void Fijar...(" at file
// scope, and an "extern std::function<...> g_..." entry. Each one found must be named below,
// with its probe, or as one that is no entry, or as one that stays empty on purpose; an
// entry added later without its installation at start-up fails here by its name.

// The program's headers (native paths) under the source folder, without the tests, the
// build trees and the platform layer (the platform is no subsystem with entries).
std::vector<fs::path> CabecerasPrograma() {
  const fs::path fuente = fs::path(testsupport::FixturesDir()).parent_path().parent_path();
  std::vector<fs::path> cabeceras;
  for (const auto& carpeta : fs::directory_iterator(fuente)) {
    const std::string nombre = carpeta.path().filename().string();
    if (!carpeta.is_directory() || nombre[0] == '.' || nombre == "tests" || nombre == "platform" ||
        nombre.rfind("build", 0) == 0 || fs::exists(carpeta.path() / "CMakeCache.txt"))
      continue;
    for (const auto& fichero : fs::recursive_directory_iterator(carpeta.path()))
      if (fichero.is_regular_file() && fichero.path().extension() == ".h")
        cabeceras.push_back(fichero.path());
  }
  return cabeceras;
}

// The setters and global entries the headers declare, each with the header that holds it.
std::map<std::string, std::string> EntradasDeCabeceras() {
  static const std::regex kFijar(R"((?:^|\n)void[ \t]+(Fijar\w*)[ \t]*\()");
  static const std::regex kGlobal(R"((?:^|\n)extern[ \t]+std::function<[^;]*>\s*(g_\w+)\s*;)");
  std::map<std::string, std::string> entradas;
  for (const fs::path& cabecera : CabecerasPrograma()) {
    std::ifstream entrada(cabecera, std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    const std::string contenido = texto.str();
    for (const std::regex* patron : {&kFijar, &kGlobal})
      for (std::sregex_iterator
               i(contenido.begin(), contenido.end(), *patron, std::regex_constants::match_default),
           fin;
           i != fin; ++i)
        entradas[(*i)[1].str()] = cabecera.filename().string();
  }
  return entradas;
}

// Every index of an indexed entry filled; the empty ones' indices into *vacios.
template <typename Hay>
bool TodosLlenos(int cuantos, Hay hay, std::string* vacios) {
  for (int i = 0; i < cuantos; ++i)
    if (!hay(i)) *vacios += " " + std::to_string(i);
  return vacios->empty();
}

// What each entry's probe answers after the start-up: whether it is filled (*detalle: what
// is missing, for the entries with parts).
using SondaEntrada = std::function<bool(std::string* detalle)>;
template <typename F>
SondaEntrada Sonda(F obtener) {
  return [obtener](std::string*) { return obtener() != nullptr; };
}

std::map<std::string, SondaEntrada> SondasEntradas() {
  std::map<std::string, SondaEntrada> s;
  // collection
  s["FijarBusquedaElementoLecturas"] = Sonda(&ObtenerBusquedaElementoLecturas);
  s["FijarPantallaOrientacion"] = Sonda(&ObtenerPantallaOrientacion);
  s["FijarLectorPunto"] = Sonda(&ObtenerLectorPunto);
  s["FijarRegistradorEstacion"] = Sonda(&ObtenerRegistradorEstacion);
  s["FijarPantallaEdicionLecturas"] = Sonda(&ObtenerPantallaEdicionLecturas);
  s["FijarPantallaAlturaJalon"] = Sonda(&ObtenerPantallaAlturaJalon);
  s["FijarDibujoProyectoVista"] = Sonda(&ObtenerDibujoProyectoVista);
  s["FijarAsignadorSimbologiaPunto"] = Sonda(&ObtenerAsignadorSimbologiaPunto);
  s["FijarPantallaLeerPunto"] = Sonda(&ObtenerPantallaLeerPunto);
  // alignment, project, cartography, planview
  s["FijarPantallaBusquedaElemento"] = Sonda(&ObtenerPantallaBusquedaElemento);
  s["FijarImportadorDibujo"] = Sonda(&ObtenerImportadorDibujo);
  s["FijarOperacionesProyecto"] = [](std::string* detalle) {
    const RegOperacionesProyecto o = ObtenerOperacionesProyecto();
    if (!o.detectarTipoAcuerdoRasante) *detalle += " detectarTipoAcuerdoRasante";
    if (!o.renumerarPuntosSecciones) *detalle += " renumerarPuntosSecciones";
    if (!o.olvidarEstadoVistaMapa) *detalle += " olvidarEstadoVistaMapa";
    return detalle->empty();
  };
  s["FijarVisorMapa"] = Sonda(&ObtenerVisorMapa);
  s["FijarCargadorDXF"] = Sonda(&ObtenerCargadorDXF);
  s["FijarCargadorShape"] = Sonda(&ObtenerCargadorShape);
  s["FijarPantallaFactorDibujo"] = Sonda(&ObtenerPantallaFactorDibujo);
  // shell
  s["FijarPantallaMenu"] = [](std::string* detalle) {
    // The transformations row has no screen to run (its header says so): it stays greyed.
    return TodosLlenos(
        NUM_PANTALLAS_MENU,
        [](int p) { return p == PANTALLA_TRANSFORMACIONES || HayPantallaMenu(p); }, detalle);
  };
  s["FijarLectorPuntoReplanteo"] = [](std::string* detalle) {
    return TodosLlenos(NUM_PUNTOS_REPLANTEO, &HayLectorPuntoReplanteo, detalle);
  };
  s["FijarConstructorMenuPrincipal"] = [](std::string* detalle) {
    return TodosLlenos(
        NUM_MENUS_PRINCIPALES,
        [](int menu) { return ObtenerConstructorMenuPrincipal(menu) != nullptr; }, detalle);
  };
  // roadstakeout
  s["FijarReplanteoSeccionSencilla"] = Sonda(&ObtenerReplanteoSeccionSencilla);
  s["g_AbrirVistaSeccionReplanteo"] = [](std::string*) {
    return static_cast<bool>(g_AbrirVistaSeccionReplanteo);
  };
  // stakeout
  s["FijarDibujoProyectoReplanteo"] = Sonda(&ObtenerDibujoProyectoReplanteo);
  s["FijarMenuTituloReplanteo"] = Sonda(&ObtenerMenuTituloReplanteo);
  s["FijarPantallaCoordenadasReplanteo"] = Sonda(&ObtenerPantallaCoordenadasReplanteo);
  s["FijarPantallaBaseReplanteo"] = Sonda(&ObtenerPantallaBaseReplanteo);
  s["FijarSelectorPuntoReplanteo"] = Sonda(&ObtenerSelectorPuntoReplanteo);
  // instrument
  s["FijarTecladoPantalla"] = Sonda(&ObtenerTecladoPantalla);
  s["FijarPantallaEleccionTabla"] = Sonda(&ObtenerPantallaEleccionTabla);
  s["FijarPantallaConexionRC"] = Sonda(&ObtenerPantallaConexionRC);
  s["FijarPantallaBaseDatosCodigos"] = Sonda(&ObtenerPantallaBaseDatosCodigos);
  s["FijarPantallaLecturaManual"] = Sonda(&ObtenerPantallaLecturaManual);
  s["FijarPantallaEleccionEquipo"] = Sonda(&ObtenerPantallaEleccionEquipo);
  s["FijarPantallaConfiguracionEquipo"] = Sonda(&ObtenerPantallaConfiguracionEquipo);
  // tools
  s["FijarSelectorPuntoTabla"] = Sonda(&ObtenerSelectorPuntoTabla);
  s["FijarSelectorRegistro"] = Sonda(&ObtenerSelectorRegistro);
  s["FijarPantallaResultadoInterseccion"] = Sonda(&ObtenerPantallaResultadoInterseccion);
  s["FijarDialogoIntroducirValor"] = Sonda(&ObtenerDialogoIntroducirValor);
  s["FijarDialogoSimboloFuente"] = Sonda(&ObtenerDialogoSimboloFuente);
  s["FijarDialogoSeleccionarPuntos"] = Sonda(&ObtenerDialogoSeleccionarPuntos);
  s["FijarEditorLecturaPunto"] = Sonda(&ObtenerEditorLecturaPunto);
  s["FijarEditorLecturaEstacion"] = Sonda(&ObtenerEditorLecturaEstacion);
  s["FijarFicheroSimbologia"] = [](std::string* detalle) {
    LectorSimbologia lector = nullptr;
    GrabadorSimbologia grabador = nullptr;
    ObtenerFicheroSimbologia(&lector, &grabador);
    if (!lector) *detalle += " lector";
    if (!grabador) *detalle += " grabador";
    return detalle->empty();
  };
  s["FijarCargadorFuentes"] = Sonda(&ObtenerCargadorFuentes);
  s["FijarSelectorPunto"] = Sonda(&ObtenerSelectorPunto);
  s["FijarDialogoAreaPuntos"] = Sonda(&ObtenerDialogoAreaPuntos);
  s["FijarDialogoNombreBase"] = Sonda(&ObtenerDialogoNombreBase);
  s["FijarOrientacionHerramientas"] = Sonda(&ObtenerOrientacionHerramientas);
  s["FijarDialogoSeccionSencilla"] = Sonda(&ObtenerDialogoSeccionSencilla);
  s["FijarCotaReferenciaSecciones"] = Sonda(&ObtenerCotaReferenciaSecciones);
  s["FijarCreadorControlCodigos"] = Sonda(&ObtenerCreadorControlCodigos);
  // setup
  s["FijarPantallaIntroducirValor"] = Sonda(&ObtenerPantallaIntroducirValor);
  s["FijarPantallaPuntoDesplazado"] = Sonda(&ObtenerPantallaPuntoDesplazado);
  s["FijarPantallaEdicionLevantamiento"] = Sonda(&ObtenerPantallaEdicionLevantamiento);
  s["FijarPantallaTablaBases"] = Sonda(&ObtenerPantallaTablaBases);
  s["FijarPantallaOrientacionRemota"] = Sonda(&ObtenerPantallaOrientacionRemota);
  s["FijarPantallaTomaDatos"] = Sonda(&ObtenerPantallaTomaDatos);
  s["FijarPantallaAjustesEquipo"] = Sonda(&ObtenerPantallaAjustesEquipo);
  s["FijarPantallasCalculoEstacion"] = [](std::string*) { return HayPantallasCalculoEstacion(); };
  s["FijarComandoCalculoReferencia"] = Sonda(&ObtenerComandoCalculoReferencia);
  s["FijarPantallaVistaLecturas"] = Sonda(&ObtenerPantallaVistaLecturas);
  // legacy
  s["FijarPantallasGestores"] = [](std::string* detalle) {
    const RegPantallasGestores& g = PantallasGestores();
    const std::pair<const char*, bool> partes[] = {
        {"resultadosReplanteo", g.resultadosReplanteo != nullptr},
        {"calculos", g.calculos != nullptr},
        {"calculoPuntosEje", g.calculoPuntosEje != nullptr},
        {"dibujoRasante", g.dibujoRasante != nullptr},
        {"dibujoLongitudinal", g.dibujoLongitudinal != nullptr},
        {"seleccionPuntos", g.seleccionPuntos != nullptr},
        {"trasladarPuntos", g.trasladarPuntos != nullptr},
        {"girarPuntos", g.girarPuntos != nullptr},
        {"existeProgramaCAD", g.existeProgramaCAD != nullptr}};
    for (const auto& [nombre, llena] : partes)
      if (!llena) *detalle += std::string(" ") + nombre;
    return detalle->empty();
  };
  s["FijarSelectorPuntoAnterior"] = Sonda(&ObtenerSelectorPuntoAnterior);
  s["FijarPantallaInformacionSistema"] = Sonda(&ObtenerPantallaInformacionSistema);
  s["FijarPantallaAcercaDe"] = Sonda(&ObtenerPantallaAcercaDe);
  s["FijarPantallaCalculoEstaciones"] = Sonda(&ObtenerPantallaCalculoEstaciones);
  // core
  s["FijarNavegadorFicheros"] = Sonda(&ObtenerNavegadorFicheros);
  s["FijarOperacionesEquipo"] = [](std::string* detalle) {
    const RegOperacionesEquipo o = ObtenerOperacionesEquipo();
    if (!o.soportaRC2) *detalle += " soportaRC2";
    if (!o.enviarAlturaAparato) *detalle += " enviarAlturaAparato";
    if (!o.orientarEquipo) *detalle += " orientarEquipo";
    if (!o.leerAngulosEquipo) *detalle += " leerAngulosEquipo";
    return detalle->empty();
  };
  return s;
}

// Setters of a value, not of an entry: what they set is data of the run.
const std::map<std::string, const char*> kNoSonEntradas = {
    {"FijarRutaTransversalActual", "the cross-section file in use, a path"},
    {"FijarCancelacionWMS", "a flag of one WMS client"},
    {"FijarCelda", "a cell of the open grid table"},
    {"FijarAceptada", "the open grid table's result"},
    {"FijarLongitudDesdeRegistroAnterior", "a computation on an alignment record"},
    {"FijarColumnasEjePorDefecto", "the alignment table's columns"},
    {"FijarPuntoDe", "a record's coordinates"},
    {"FijarCarpetaProgramaDesdeModulo", "a folder"},
    {"FijarCarpetasRecursos", "a folder"},
    {"FijarCarpetaMensajes", "a folder"},
    {"FijarCarpetaSonidos", "a folder"},
    {"FijarCarpetaMsl", "a folder"},
    {"FijarCarpetaDispositivos", "a folder"},
    {"FijarCarpetaFormatos", "a folder"},
    {"FijarCarpetaGeodesia", "a folder"},
    {"FijarTextoControl", "a control's text"},
    {"FijarTituloAplicacion", "the message boxes' caption"},
    // The instrument drivers are libraries of their own: each sets these when it is loaded.
    {"FijarAccionTrasApertura", "a driver's own step after opening the port"},
    {"FijarVarianteGsi", "a GSI driver's own command variant"},
    // So is the grid library's module: its keyboard is installed in it when it is loaded.
    {"FijarTecladoCeldex", "the grid library's keyboard, set in the module Celdex"},
};

// Entries that stay empty in the program: empty means the real screen or operation itself,
// and only tests put a stand-in there (their headers say so).
const std::map<std::string, const char*> kVaciasAposta = {
    {"FijarHilosLectura", "null: the screens' own readers"},
    {"FijarEditorTablaTransversales", "null: the cross-section table"},
    {"FijarReplanteoCabezasPies", "null: CDlgReplanteoCabezasPies"},
    {"FijarEditorSeccionTransversal", "null: the cross-section table"},
    {"FijarPantallaEleccionBase", "null: the bases table"},
};

TEST_F(InicioTest, TheStartFillsEveryEntryTheHeadersDeclare) {
  const std::map<std::string, std::string> entradas = EntradasDeCabeceras();
  // The scan finds the entries where they are (a scan that finds nothing proves nothing).
  ASSERT_EQ(entradas.count("FijarPantallaMenu"), 1u);
  EXPECT_EQ(entradas.at("FijarPantallaMenu"), "PantallasMenu.h");
  ASSERT_EQ(entradas.count("g_AbrirVistaSeccionReplanteo"), 1u);
  ASSERT_EQ(entradas.count("FijarOperacionesEquipo"), 1u);

  // Before the start nothing of the program is installed: the probes see the difference.
  const std::map<std::string, SondaEntrada> sondas = SondasEntradas();
  {
    std::string detalle;
    EXPECT_FALSE(sondas.at("FijarPantallaMenu")(&detalle));
  }

  // The start-up as the program runs it: a driver that opens, the last project, the main
  // window, quit.
  EstadoPruebaDriver* driver = Modulo("ZQ_PruebaMinima");
  ASSERT_NE(driver, nullptr);
  Configurar([](RegConfiguracion& c) {
    Libreria(c, "ZQ_PruebaMinima.dll");
    Ultimo(c, kDemo);
  });
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO);
    u.TapControl(IDC_ULTIMO_PROYECTO);
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    Aceptar(u);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish());

  for (const auto& [nombre, cabecera] : entradas) {
    SCOPED_TRACE(nombre + " (" + cabecera + ")");
    if (kNoSonEntradas.count(nombre) || kVaciasAposta.count(nombre)) continue;
    auto sonda = sondas.find(nombre);
    if (sonda == sondas.end()) {
      ADD_FAILURE() << nombre << " in " << cabecera << ": an entry without a probe here";
      continue;
    }
    std::string vacias;
    EXPECT_TRUE(sonda->second(&vacias)) << nombre << " is empty after the start" << vacias;
  }
  // The lists name only what the headers hold: a setter renamed or removed leaves none
  // behind.
  for (const auto* lista : {&kNoSonEntradas, &kVaciasAposta})
    for (const auto& [nombre, razon] : *lista)
      EXPECT_EQ(entradas.count(nombre), 1u) << nombre << " (" << razon << ") is in no header";
  for (const auto& [nombre, sonda] : sondas)
    EXPECT_EQ(entradas.count(nombre), 1u) << nombre << " is in no header";

  // What the start-up now installs runs the program's screen: the point stake-out's typed
  // position is the coordinate entry, whose OK gives the typed point.
  RegPunto3D tecleado{};
  ScriptedUser coordenadas;
  coordenadas.Start([&](ScriptedUser& u) {
    HWND dialogo = u.WaitForTemplate(IDD_ENTRADA_COORDENADAS);
    u.Settle();
    u.OnUi([&] {
      SetDlgItemText(dialogo, IDC_X, "500100.25");
      SetDlgItemText(dialogo, IDC_Y, "4400200.5");
      SetDlgItemText(dialogo, IDC_Z, "-12");
    });
    TocarTitulo(u, true);
  });
  EXPECT_EQ(PedirCoordenadasReplanteo(&tecleado), 1);
  ASSERT_TRUE(coordenadas.Finish());
  EXPECT_DOUBLE_EQ(tecleado.X, 500100.25);
  EXPECT_DOUBLE_EQ(tecleado.Y, 4400200.5);
  EXPECT_DOUBLE_EQ(tecleado.Z, -12.0);
}

TEST(ProgramaAparte, WithoutACatalogueTheProgramEndsWithOneAndTheFatalText) {
  const fs::path base = fs::temp_directory_path() / ("orvzq-sin-catalogo-" + std::to_string(::getpid()));
  std::error_code error;
  fs::remove_all(base, error);
  ASSERT_TRUE(CarpetaProgramaAparte(base / "programa", base / "raiz", false));
  fs::create_directories(base / "raiz");
  std::string salida;
  EXPECT_EQ(Ejecutar(base / "programa" / "OrvZQ", &salida), 1);
  EXPECT_NE(salida.find("ERROR FATAL: Archivo \\Program Files\\OrvZQ\\COMUN.MSG no encontrado"),
            std::string::npos)
      << salida;
  fs::remove_all(base, error);
}

}  // namespace
