// The commands that talk to the instrument or check the station: sending the station (the
// height through the driver, then the coordinates, the notice only when both were taken),
// the station calculation's checks, the set-up from the menus, and the stake-out screens'
// title-bar menu (its rows by instrument, the pole height without a prism, the coordinates of
// a point not staked out yet).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "collection/EntradasRecogida.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "project/Proyecto.h"
#include "resources/dialogos/Listado.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "shell/ComandosHerramientas.h"
#include "shell/ComandosLevantamiento.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/MenuTituloReplanteo.h"
#include "shell/PantallasMenu.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/shell/ShellPrueba.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kObra = "\\obra\\obra.prj";
constexpr const char* kLibro = "\\obra\\obra.lea";
constexpr const char* kBases = "\\obra\\obra.bse";

// Counts the calls of the stub below. SetUp resets it, and the test compares it with the value
// taken just before each command.
int g_calculos = 0;
std::string g_libroCalculo;
// Stands in for the calculation screen once FijarPantallaMenu registers it. It keeps the path it
// was given, so a test can tell both that the screen opened and on which readings file.
int CalculoEstaciones(CWnd*, const char* ruta, int) {
  ++g_calculos;
  g_libroCalculo = ruta;
  return 1;
}

// On a device (message boxes recorded and answered as dismissed) or with the display.
template <class Base>
class ComandosEquipoSobre : public pruebas::EquipoTestSobre<Base> {
 protected:
  // The base SetUp runs first, and the project must exist before a component can be assigned to
  // it. The globals then describe the same set-up as the readings file: E1, height 1.55,
  // correction 0.
  void SetUp() override {
    pruebas::EquipoTestSobre<Base>::SetUp();
    RestablecerConfiguracionVentana();
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, kObra);
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    this->WriteDeviceFile(kLibro, "S E1 1.550 0.0000\n");
    ASSERT_EQ(AsignarComponenteProyecto(kLibro, COMPONENTE_LECTURAS), 1);
    std::strcpy(g_NombreEstacion, "E1");
    g_AlturaInstrumento = 1.55;
    g_CorreccionOrientacion = 0;
    g_CoordenadasEstacion = {500100.25, 4400200.5, 101.125};
    g_EstacionOrientada = 1;
    g_calculos = 0;
  }
  // The menu constructors, screens, readers and station globals are process-wide, so whatever a
  // test registered would still be there for the next one. They are cleared before the base tears
  // down.
  void TearDown() override {
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu) FijarConstructorMenuPrincipal(menu, nullptr);
    for (int p = 0; p < NUM_PANTALLAS_MENU; ++p) FijarPantallaMenu(p, nullptr);
    for (int p = 0; p < NUM_PUNTOS_REPLANTEO; ++p) FijarLectorPuntoReplanteo(p, nullptr);
    FijarPantallaOrientacion(nullptr);
    g_NombreEstacion[0] = '\0';
    g_EstacionOrientada = g_EstacionNueva = 0;
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    pruebas::EquipoTestSobre<Base>::TearDown();
  }
};
using ComandosEquipoTest = ComandosEquipoSobre<testsupport::DeviceTest>;
using MenuTituloReplanteoTest = ComandosEquipoSobre<testsupport::ScreenTest>;

TEST_F(ComandosEquipoTest, TheStationIsSentHeightFirstAndTheNoticeComesOnlyWhenTheCoordinatesWereTaken) {
  // Each row gives the driver module, its answers to the two sends, the one notice expected and
  // whether the coordinates should reach the driver. A refused height must stop the sequence, so
  // the third row expects no coordinates although they would have been accepted.
  struct Caso {
    const char* modulo;
    int alturaAceptada, coordenadasAceptadas;
    std::vector<std::string> textos;
    bool coordenadasEnviadas;
  } const casos[] = {
      {"ZQ_PruebaNormal", 1, 1, {Mensaje(8, 58)}, true},
      {"ZQ_PruebaNormal", 1, 0, {Mensaje(8, 81)}, true},
      {"ZQ_PruebaNormal", 0, 1, {Mensaje(8, 101)}, false},
      {"ZQ_PruebaMinima", 1, 1, {Mensaje(8, 80)}, false},  // takes no height
  };
  for (const Caso& c : casos) {
    EstadoPruebaDriver* estado = AbrirPrueba(c.modulo);
    ASSERT_NE(estado, nullptr);
    // The answers go into the state of the module just opened, so they have to be set after
    // AbrirPrueba and before the command runs.
    estado->resultado[kEntradaEnviaAlturaAparato] = c.alturaAceptada;
    estado->resultado[kEntradaEnviaCoordsBase] = c.coordenadasAceptadas;
    ComandoEnviarEstacion(nullptr, 0);
    EXPECT_EQ(Textos(), c.textos) << c.modulo << " " << c.alturaAceptada;
    const std::string registro = estado->registro;
    EXPECT_EQ(registro.find("EnviaCoordsBase") != std::string::npos, c.coordenadasEnviadas)
        << registro;
    if (c.coordenadasEnviadas) {
      // Compares positions in the driver's call log. If the height call were absent, find would
      // give npos, the largest value, and the check would fail too.
      EXPECT_LT(registro.find("EnviaAlturaAparato"), registro.find("EnviaCoordsBase"));
      EXPECT_DOUBLE_EQ(estado->reales[0], 500100.25);
      EXPECT_DOUBLE_EQ(estado->reales[2], 101.125);
    }
    // The controller lets go of the driver before its library is freed, because the driver's code
    // lives in that library. Clearing the handle leaves none behind when the next case opens its
    // own module.
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

TEST_F(ComandosEquipoTest, TheStationCalculationNeedsBasesReadingsAndAStationAtABase) {
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuLevantamiento(&n);
  // The command is taken from the menu table itself, so the test also fails if the menu no longer
  // offers it.
  const ComandoMenuPrincipal calcular = pruebas_shell::ComandoDeTabla(tabla, n, 2, 0, 46);
  ASSERT_NE(calcular, nullptr);
  FijarPantallaMenu(PANTALLA_CALCULO_ESTACIONES, &CalculoEstaciones);
  // The bases file is assigned once while empty. The loop only rewrites its contents, so the
  // project keeps naming the same two files in every case.
  WriteDeviceFile(kBases, "");
  ASSERT_EQ(AsignarComponenteProyecto(kBases, COMPONENTE_BASES), 1);
  // The cases pass one check more each time: no bases, then no readings, then a station E1 that is
  // not among the bases, and last a station B1 that matches base B1.
  struct Caso {
    const char* bases;
    const char* libro;
    std::string texto;  // empty: the screen opens
  } const casos[] = {
      {"", "S E1 1.550 0.0000\n", Mensaje(6, 77)},
      {"B1 500000.000 4400000.000 100.000 1.00000000 Base\n", "", Mensaje(6, 78)},
      {"B1 500000.000 4400000.000 100.000 1.00000000 Base\n", "S E1 1.550 0.0000\nP 1 10 100 20 1.5 X\n",
       Mensaje(6, 79)},
      {"B1 500000.000 4400000.000 100.000 1.00000000 Base\n", "S B1 1.550 0.0000\nP 1 10 100 20 1.5 X\n", ""},
  };
  for (const Caso& c : casos) {
    WriteDeviceFile(kBases, c.bases);
    WriteDeviceFile(kLibro, c.libro);
    const int antes = g_calculos;
    calcular(nullptr, 0);
    const std::vector<std::string> textos = Textos();
    // The message after EXPECT_TRUE is evaluated only on failure, so front() is never called on an
    // empty list.
    if (c.texto.empty()) {
      EXPECT_TRUE(textos.empty()) << textos.front();
      EXPECT_EQ(g_calculos, antes + 1);
      EXPECT_EQ(g_libroCalculo, kLibro);
    } else {
      EXPECT_EQ(textos, (std::vector<std::string>{c.texto}));
      EXPECT_EQ(g_calculos, antes);
    }
  }
}

int g_respuestaOrientacion = 2;
// Plays the orientation screen. Only the answer 1 changes the station globals, as an accepted
// set-up would; other answers leave E1 in place.
int Orientar() {
  if (g_respuestaOrientacion == 1) {
    std::strcpy(g_NombreEstacion, "E2");
    g_AlturaInstrumento = 1.6;
    g_CorreccionOrientacion = 12.3456;
    g_EstacionNueva = 1;
  }
  return g_respuestaOrientacion;
}

TEST_F(ComandosEquipoTest, TheSetUpFromTheMenusRecordsTheStationOnlyWhenItWasAccepted) {
  FijarPantallaOrientacion(&Orientar);
  // Two different answers other than 1, and neither may add a line to the readings file.
  for (int respuesta : {2, -2000}) {
    g_respuestaOrientacion = respuesta;
    ComandoEstablecerEstacion(nullptr, 0);
    EXPECT_EQ(ReadDeviceFile(kLibro), "S E1 1.550 0.0000\n") << respuesta;
  }
  g_respuestaOrientacion = 1;
  ComandoEstablecerEstacion(nullptr, 0);
  // The earlier set-up stays and the new one follows after a blank line, with the height to three
  // decimals and the correction to four: 1.6 becomes 1.600.
  EXPECT_EQ(ReadDeviceFile(kLibro), "S E1 1.550 0.0000\n\nS E2 1.600 12.3456\n");
  EXPECT_STREQ(g_NombreEstacionLecturas, "E2");
}

// ---- The stake-out screens' title-bar menu, on the main window as its owner ----

void MenuTitulo(void* contexto, void*, RegElementoVentana*) {
  // Registered as the constructor of the project menu, so a tap on the first main button opens the
  // stake-out menu instead. The cast relies on the context being the owning window as a CDlgBase
  // pointer.
  MostrarMenuTituloReplanteo(static_cast<CDlgBase*>(contexto), 0);
}
int g_lecturasPunto = 0;
// Reports success but fills the coordinates with -99999999, the case of a point that has a reader
// and no position yet. The counter shows that the command did ask for it.
int PuntoSinReplantear(RegPunto3D* punto) {
  ++g_lecturasPunto;
  *punto = {-99999999.0, -99999999.0, -99999999.0};
  return 1;
}

struct Fila {
  std::string texto;
  bool elegible;
};

// Opens the menu and copies its rows on the window's own thread. A row with no callback counts as
// not selectable. The menu is still open on return, so the caller must choose a row or dismiss it.
std::vector<Fila> LeerMenuTitulo(ScriptedUser& u, const CDlgBase& v) {
  pruebas_shell::TocarBotonPrincipal(u, v, 0);
  u.MenuEntries();
  std::vector<Fila> filas;
  u.OnUi([&] {
    for (int i = 0; i < v.NumEntradasMenu(); ++i) {
      const RegEntradaMenu* e = v.EntradaMenu(i);
      filas.push_back({e->tipo == ENTRADA_SEPARADOR ? "-" : e->texto, e->callback != nullptr});
    }
  });
  return filas;
}

TEST_F(MenuTituloReplanteoTest, FollowsTheInstrumentAndWarnsWithoutAPrism) {
  // The order matters: the reader set for the second module is not removed inside the loop, so
  // running that module first would leave the coordinates row enabled for the other.
  for (const char* modulo : {"ZQ_PruebaMinima", "ZQ_PruebaNormal"}) {
    ASSERT_NE(AbrirPrueba(modulo), nullptr);
    const bool tracking = std::string(modulo) == "ZQ_PruebaNormal";
    Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
    FijarConstructorMenuPrincipal(MENU_PROYECTO, &MenuTitulo);
    if (tracking) FijarLectorPuntoReplanteo(PUNTO_OBJETIVO_REPLANTEO, &PuntoSinReplantear);
    g_lecturasPunto = 0;
    CDlgMenuPrincipal ventana(nullptr);
    ventana.Configurar("OrvZQ demo");
    std::vector<Fila> filas;
    std::string aviso, tituloTrasCoordenadas;
    ScriptedUser user;
    // The script has to be started before DoModal, which blocks until the script leaves the main
    // menu. Only after Finish are the values it collected read.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_MENU_PRINCIPAL);
      u.Settle();
      filas = LeerMenuTitulo(u, ventana);
      if (tracking) u.SavePng("menu_titulo_replanteo.png");
      u.ChooseMenuEntry(ObtenerMensaje(2, 10, 33));
      aviso = u.AnswerBox(IDOK);
      u.Settle();
      if (tracking) {
        // A design point not staked out yet: nothing opens.
        LeerMenuTitulo(u, ventana);
        u.ChooseMenuEntry(ObtenerMensaje(2, 10, 35));
        u.Settle();
        u.OnUi([&] { tituloTrasCoordenadas = ventana.Titulo(); });
      } else {
        u.DismissMenu();
        u.WaitFor([] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
      }
      pruebas_shell::SalirMenuPrincipal(u);
    });
    EXPECT_EQ(ventana.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(aviso, ObtenerMensaje(2, 10, 37));

    std::vector<std::string> textos, grises;
    for (const Fila& f : filas) {
      textos.push_back(f.texto);
      // Separators are left out, so this list holds only the rows with text that cannot be chosen.
      if (!f.elegible && f.texto != "-") grises.push_back(f.texto);
    }
    std::vector<std::string> esperados = {ObtenerMensaje(2, 0, 50), ObtenerMensaje(2, 10, 33),
                                          ObtenerMensaje(2, 10, 34)};
    if (tracking) {
      esperados.push_back(" Activar Tracking");
      esperados.push_back(ObtenerMensaje(2, 10, 53));
    }
    for (const std::string& t :
         {std::string("-"), std::string(ObtenerMensaje(2, 10, 35)), std::string(ObtenerMensaje(2, 10, 36)),
          std::string(ObtenerMensaje(2, 0, 103)), std::string("-"), std::string(ObtenerMensaje(2, 0, 111)),
          std::string("-"), " " + std::string(ObtenerMensaje(2, 1, 47))})
      esperados.push_back(t);
    EXPECT_EQ(textos, esperados) << modulo;
    // The title and the coordinates of points whose reader the stake-out has not set.
    std::vector<std::string> esperadosGrises = {ObtenerMensaje(2, 0, 50)};
    // Only the target point ever gets a reader, and only with tracking. So ZQ_PruebaMinima expects
    // three grey rows and ZQ_PruebaNormal two.
    if (!tracking) esperadosGrises.push_back(ObtenerMensaje(2, 10, 35));
    esperadosGrises.push_back(ObtenerMensaje(2, 10, 36));
    EXPECT_EQ(grises, esperadosGrises) << modulo;
    if (tracking) {
      EXPECT_EQ(g_lecturasPunto, 1);
      // The measuring screen's own menu leaves the window's title alone.
      EXPECT_EQ(tituloTrasCoordenadas, "OrvZQ demo");
    }
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

// Point calculation: a station chosen whose set-ups hold no point reading gives (2,7,11) and
// the station list again; leaving the list ends the command.
TEST_F(MenuTituloReplanteoTest, PointCalculationWithoutReadingsSaysSoAndListsTheStationsAgain) {
  WriteDeviceFile(kBases, "B1 500000.000 4400000.000 100.000 1.00000000 Base\n");
  ASSERT_EQ(AsignarComponenteProyecto(kBases, COMPONENTE_BASES), 1);
  // The station is at base B1 but no point line follows it, so it can be listed and chosen yet has
  // nothing to calculate.
  WriteDeviceFile(kLibro, "S B1 1.550 0.0000\n");
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuLevantamiento(&n);
  const ComandoMenuPrincipal calcular = pruebas_shell::ComandoDeTabla(tabla, n, 2, 0, 45);
  ASSERT_NE(calcular, nullptr);
  std::string caja;
  bool otraVez = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    // The handle is kept because both lists use the same template, and only the handle tells the
    // first from the second.
    HWND lista = u.WaitForTemplate(IDD_LISTADO);
    RECT r{};
    u.OnUi([&] { GetWindowRect(u.Control(IDC_LISTA), &r); });
    // Integer division makes this 17 + 6, so the tap lands 23 pixels below the top of the list.
    u.TapAt(r.left + 20, r.top + 17 + 13 / 2);  // the first row, below the header
    u.Settle();
    u.TapAt(240 - 18, 10);
    caja = u.AnswerBox(IDOK);
    // Without this wait, the next WaitForTemplate could find the first list still closing and take
    // it for the second.
    u.WaitFor([lista] { return !IsWindow(lista); }, "the first list closed");
    u.WaitForTemplate(IDD_LISTADO);
    otraVez = true;
    // The left end of the title bar leaves the list, while the tap at 222 on the right accepted
    // the chosen row. Leaving here lets the command below return.
    u.TapAt(18, 10);
  });
  calcular(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(2, 7, 11));
  EXPECT_TRUE(otraVez);
}

}  // namespace
