// The robotic turn screen against the remote-control test driver: typed increments (a text
// that is no number turns nothing), the arrows and their steps, turns towards a point and a
// base that take the short way across 0/400 from the last complete live reading, no turn
// without a reading, the table choice made with the reader paused (through a scripted entry,
// and through the data tables on the recording grid library), the prism search outside the
// reader's exchange, and the opening rules.
#include "resources/dialogos/RobotizadoGiro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "gridlib/InterfazRejilla.h"
#include "instrument/pantallas/DlgRobotizadoGiro.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "project/RegistrosPuntos.h"
#include "tests/instrument/AjustesPrueba.h"
#include "tests/instrument/LecturaPrueba.h"
#include "tests/support/build_paths.h"
#include "tools/tablas/TablasEleccion.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

// The table's choice a test scripts, and whether the live reading was paused meanwhile.
struct GuionTabla {
  RegEleccionTabla eleccion;
  TablaEleccion tabla = TABLA_BASES;
  std::string fichero;
  CDlgRobotizadoGiro* pantalla = nullptr;
  bool pausada = false;
  int ejecuciones = 0;
};
GuionTabla g_GuionTabla;

void TablaGuionizada(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion) {
  ++g_GuionTabla.ejecuciones;
  g_GuionTabla.tabla = tabla;
  g_GuionTabla.fichero = fichero;
  g_GuionTabla.pausada = g_GuionTabla.pantalla && g_GuionTabla.pantalla->LecturaPausada();
  *eleccion = g_GuionTabla.eleccion;
}

// What the recording grid library's display does: the user taps a row (or none) and
// closes the table; what it saw is kept.
struct UsuarioRejilla {
  int fila = -1;
  int mostradas = 0;
  int soloVer = -1;
  bool pausada = false;
  std::string titulo;
};
UsuarioRejilla g_UsuarioRejilla;

}  // namespace

// Found by the recording grid library in this program (its symbols are exported).
extern "C" __attribute__((visibility("default"))) void PruebaCeldexMostrarGrid(CTablaRejilla* tabla,
                                                                               int soloVer) {
  ++g_UsuarioRejilla.mostradas;
  g_UsuarioRejilla.soloVer = soloVer;
  g_UsuarioRejilla.titulo = tabla->titulo;
  g_UsuarioRejilla.pausada = g_GuionTabla.pantalla && g_GuionTabla.pantalla->LecturaPausada();
  if (g_UsuarioRejilla.fila >= 0) tabla->SeleccionarFila(g_UsuarioRejilla.fila);
  tabla->aceptada = 1;
}

namespace {

RegPunto Punto(const char* nombre, double x, double y, double z) {
  RegPunto p{};
  std::strcpy(p.nombre, nombre);
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

class RobotizadoGiroTest : public AjustesTest {
 protected:
  void SetUp() override {
    AjustesTest::SetUp();
    // Full readings come continuously from the remote-control unit: H 390, V 95.
    estado_ = AbrirPrueba("ZQ_PruebaRC");
    ASSERT_TRUE(estado_);
    estado_->fija = LecturaPrueba{1, 390.0, 95.0, 25.0};
    Configurar([](RegConfiguracion& c) { c.lecturaContinua = 1; });
    // The project with its bases and points; the station at the origin, oriented.
    WriteDeviceFile("\\obra\\obra.prj", "c1\n8\nc3\nZQ\nc5\nBSE=bases.txt\nPUN=puntos.txt\n");
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    CVectorBloques<RegPunto> puntos(128);
    puntos.Anadir(Punto("P1", -100.0, 100.0, 5.0));
    puntos.Anadir(Punto("P2", 0.0, -50.0, 0.0));
    puntos.Anadir(Punto("P1", 100.0, 100.0, 0.0));  // the last P1: azimuth 50
    ASSERT_EQ(GrabarListaPuntos("\\obra\\puntos.txt", &puntos), 1);
    RegBase base{};
    InicializarRegBase(&base);
    std::strcpy(base.nombre, "B7");
    base.x = 0;
    base.y = 100;
    base.z = 0;
    ASSERT_EQ(GrabarTablaBases("\\obra\\bases.txt", &base, 1), 1);
    g_CoordenadasEstacion = RegPunto3D{0, 0, 0};
    g_CorreccionOrientacion = 0;
    g_FactorEscala = 1.0;
    g_AlturaInstrumento = 0;
    g_EstacionOrientada = 1;
    g_RestaurarModoPrismaRCPendiente = true;  // as at program start: the first reader prepares
    g_GuionTabla = GuionTabla{};
    FijarPantallaEleccionTabla(&TablaGuionizada);
    VaciarRegistroPrueba(estado_);
  }
  void TearDown() override {
    FijarPantallaEleccionTabla(nullptr);
    g_RutaProyecto[0] = '\0';
    g_EstacionOrientada = 0;
    g_RestaurarModoPrismaRCPendiente = false;
    AjustesTest::TearDown();
  }
  // Runs the screen; the steps start once a live reading is shown.
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos, bool esperarLectura = true) {
    CDlgRobotizadoGiro pantalla;
    g_GuionTabla.pantalla = &pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ROBOTIZADO_GIRO);
      if (esperarLectura) {
        u.WaitFor([&] { return pruebas::TextoLectura(ventana).find("H=") != std::string::npos; },
                  "the live reading");
      }
      pasos(u, ventana);
    });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  // Taps a turning button and waits until the screen has resumed its reading after the turn
  // (a tap during a turn's pause would run inside it).
  void Girar(ScriptedUser& u, int id) {
    const std::size_t antes = Giros().size();
    u.TapControl(id);
    u.WaitFor([&] { return Giros().size() > antes && !g_GuionTabla.pantalla->LecturaPausada(); },
              "the turn");
  }
  // "antes" typed in the field, the choice button tapped; once the table has been shown and
  // the reading resumed, the field's text.
  std::string Elegir(int boton, int campo, const std::function<bool()>& mostrada) {
    std::string nombre;
    Ejecutar([&](ScriptedUser& u, HWND) {
      Escribir(u, campo, "antes");
      u.TapControl(boton);
      u.WaitFor([&] { return mostrada() && !g_GuionTabla.pantalla->LecturaPausada(); },
                "the choice");
      u.Settle();
      nombre = u.Text(campo);
      u.TapControl(IDOK);
    });
    return nombre;
  }
  // The turns the driver was asked for, in order.
  std::vector<std::string> Giros() const {
    std::vector<std::string> giros;
    const std::string registro = RegistroPrueba(estado_);
    for (std::size_t i = registro.find("Posicionar("); i != std::string::npos;
         i = registro.find("Posicionar(", i + 1)) {
      giros.push_back(registro.substr(i, registro.find(';', i) - i));
    }
    return giros;
  }

  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(RobotizadoGiroTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ROBOTIZADO_GIRO,
      {IDC_ROB_INC_H, IDC_ROB_INC_V, IDC_ROB_GIRAR, IDC_ROB_ETIQUETA_BASE, IDC_ROB_BASE,
       IDC_ROB_ELEGIR_BASE, IDC_ROB_GIRAR_BASE, IDC_ROB_ETIQUETA_PUNTO, IDC_ROB_PUNTO,
       IDC_ROB_ELEGIR_PUNTO, IDC_ROB_GIRAR_PUNTO, IDC_ROB_PASO_H, IDC_ROB_PASO_V, IDC_ROB_IZQUIERDA,
       IDC_ROB_DERECHA, IDC_ROB_ARRIBA, IDC_ROB_ABAJO, IDC_ROB_BUSQUEDA, IDC_ROB_DETENER,
       IDC_ROB_LECTURA, IDOK}));
}

TEST_F(RobotizadoGiroTest, IncrementsAndArrowsTurnByWhatIsTypedAndNothingElse) {
  std::string aviso, pasos;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    pasos = u.Text(IDC_ROB_PASO_H) + "," + u.Text(IDC_ROB_PASO_V);
    Escribir(u, IDC_ROB_INC_H, "10");
    Escribir(u, IDC_ROB_INC_V, "-2.5");
    Girar(u, IDC_ROB_GIRAR);
    Escribir(u, IDC_ROB_INC_V, "");  // an empty increment: nothing
    u.TapControl(IDC_ROB_GIRAR);
    Escribir(u, IDC_ROB_INC_V, "diez");  // no number: refused, nothing turned
    u.TapControl(IDC_ROB_GIRAR);
    aviso = u.AnswerBox(IDOK);
    Escribir(u, IDC_ROB_PASO_H, "0");  // no step: 5
    Girar(u, IDC_ROB_IZQUIERDA);
    Escribir(u, IDC_ROB_PASO_H, "1.25");
    Girar(u, IDC_ROB_DERECHA);
    Escribir(u, IDC_ROB_PASO_V, "2");
    Girar(u, IDC_ROB_ARRIBA);
    Girar(u, IDC_ROB_ABAJO);
    u.SavePng("robotizado_giro.png");
    u.PressKey(VK_ESCAPE);  // keys do nothing here
    u.PressKey(VK_HOME);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(pasos, "5,5");
  EXPECT_EQ(aviso, Mensaje(9, 20));
  EXPECT_EQ(Giros(), (std::vector<std::string>{
                         "Posicionar(10.0000,-2.5000,1,1)", "Posicionar(-5.0000,0.0000,1,1)",
                         "Posicionar(1.2500,0.0000,1,1)", "Posicionar(0.0000,2.0000,1,1)",
                         "Posicionar(0.0000,-2.0000,1,1)"}));
  EXPECT_EQ(estado_->llamadas[kEntradaEstadoEstacion], 1);  // only the reader's preparation
}

TEST_F(RobotizadoGiroTest, ATurnToAPointOrABaseTakesTheShortWayFromTheLastReading) {
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    Escribir(u, IDC_ROB_PUNTO, "p1");  // names without case; the last P1 of the file
    Girar(u, IDC_ROB_GIRAR_PUNTO);
    Escribir(u, IDC_ROB_BASE, "B7");
    Girar(u, IDC_ROB_GIRAR_BASE);
    Escribir(u, IDC_ROB_PUNTO, "P9");  // not in the file: no turn
    u.TapControl(IDC_ROB_GIRAR_PUNTO);
    u.Settle();
    HWND ventana = u.ActiveWindow();
    u.OnUi([ventana] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(resultado, IDOK);  // Cancel ends it as OK does
  // From H 390 to the point's 50 is 60 gons clockwise across 0 (not 340 back), to the base's
  // 0 is 10; both are level with the station (zenith 100) and the reading's zenith is 95:
  // 5 down.
  EXPECT_EQ(Giros(), (std::vector<std::string>{"Posicionar(60.0000,-5.0000,1,1)",
                                               "Posicionar(10.0000,-5.0000,1,1)"}));
  EXPECT_TRUE(TakeBoxes().empty());
}

// A turn towards a point right after a turn by the arrows starts from where the first turn
// left the instrument: the reading taken before it is no longer its direction. Readings
// take 300 ms, so the reading before the turn is still the last one when "Girar" is tapped.
TEST_F(RobotizadoGiroTest, ATurnToAPointAfterAnotherTurnWaitsForAReadingTakenAfterIt) {
  estado_->girarLectura = 1;
  {
    BloqueoEstadoPrueba bloqueo(estado_);
    estado_->fija.esperaMs = 300;
  }
  std::string lecturaFinal;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
    Escribir(u, IDC_ROB_PUNTO, "P1");
    Girar(u, IDC_ROB_DERECHA);  // +5: H 395
    Girar(u, IDC_ROB_GIRAR_PUNTO);
    // The instrument now aims at the point: its azimuth 50, level with the station.
    u.WaitFor(
        [&] {
          return pruebas::TextoLectura(ventana).find("H= 50.000 V=100.000") != std::string::npos;
        },
        "the reading on the point");
    lecturaFinal = pruebas::TextoLectura(ventana);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(Giros(), (std::vector<std::string>{"Posicionar(5.0000,0.0000,1,1)",
                                               "Posicionar(55.0000,-5.0000,1,1)"}));
  EXPECT_NE(lecturaFinal.find("H= 50.000 V=100.000"), std::string::npos) << lecturaFinal;
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RobotizadoGiroTest, WithoutACompleteReadingNothingTurnsAndTheTurnIsReported) {
  estado_->fija.resultado = 0;  // every full reading fails
  std::string caja;
  const int resultado = Ejecutar(
      [&](ScriptedUser& u, HWND) {
        Sleep(300);
        Escribir(u, IDC_ROB_BASE, "B7");
        u.TapControl(IDC_ROB_GIRAR_BASE);
        caja = u.AnswerBox(IDOK);
        u.TapControl(IDOK);
      },
      false);
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(caja, "Error al girar la  estación");
  EXPECT_TRUE(Giros().empty());
}

TEST_F(RobotizadoGiroTest, TheTableChoiceIsMadeWithTheReaderPausedAndFillsTheName) {
  struct Caso {
    int boton;
    int campo;
    RegEleccionTabla eleccion;
    const char* nombre;  // the field afterwards
    TablaEleccion tabla;
  } casos[] = {
      {IDC_ROB_ELEGIR_BASE, IDC_ROB_BASE, {1, 0, "B7"}, "B7", TABLA_BASES},
      {IDC_ROB_ELEGIR_PUNTO, IDC_ROB_PUNTO, {3, 2, "P1"}, "P1", TABLA_PUNTOS},
      {IDC_ROB_ELEGIR_PUNTO, IDC_ROB_PUNTO, {3, -1, "P2"}, "antes", TABLA_PUNTOS},  // no row
      {IDC_ROB_ELEGIR_PUNTO, IDC_ROB_PUNTO, {0, 0, "P2"}, "antes", TABLA_PUNTOS},   // empty table
      {IDC_ROB_ELEGIR_BASE, IDC_ROB_BASE, {2, 1, ""}, "antes", TABLA_BASES},        // no name
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.eleccion.nombre);
    g_GuionTabla.eleccion = caso.eleccion;
    g_GuionTabla.ejecuciones = 0;
    const std::string nombre =
        Elegir(caso.boton, caso.campo, [] { return g_GuionTabla.ejecuciones == 1; });
    EXPECT_EQ(g_GuionTabla.ejecuciones, 1);
    EXPECT_TRUE(g_GuionTabla.pausada);
    EXPECT_EQ(g_GuionTabla.tabla, caso.tabla);
    EXPECT_EQ(g_GuionTabla.fichero,
              caso.tabla == TABLA_BASES ? "\\obra\\bases.txt" : "\\obra\\puntos.txt");
    EXPECT_EQ(nombre, caso.nombre);
  }
}

TEST_F(RobotizadoGiroTest, TheDataTablesOfferTheirRowsForViewingAndTheTappedOneIsChosen) {
  // The program's data tables, as its start-up installs them, on the recording grid library
  // in the program folder; its display plays the user.
  FijarPantallaEleccionTabla(&MostrarTablaDatosEleccion);
  // The points table lists the codes of the project's code database.
  std::ifstream codigos(std::string(testsupport::FixturesDir()) + "/tables/codigos.bdc",
                        std::ios::binary);
  WriteDeviceFile("\\obra\\obra.bdc", std::string(std::istreambuf_iterator<char>(codigos), {}));
  WriteDeviceFile("\\obra\\obra.prj",
                  "c1\n8\nc3\nZQ\nc5\nBSE=bases.txt\nPUN=puntos.txt\nBDC=obra.bdc\n");
  const std::filesystem::path celdex = std::filesystem::path(ProgramFolder()) / "Celdex.so";
  std::filesystem::remove(celdex);
  std::filesystem::create_symlink(
      std::string(testsupport::TestModulesDir()) + "/CeldexGrabadora.so", celdex);
  struct Caso {
    int boton;
    int campo;
    int fila;            // the row the user taps; -1 none
    const char* nombre;  // the field afterwards
    const char* titulo;  // the file the table shows
  } casos[] = {
      {IDC_ROB_ELEGIR_PUNTO, IDC_ROB_PUNTO, 1, "P2", "puntos.txt"},
      {IDC_ROB_ELEGIR_PUNTO, IDC_ROB_PUNTO, 2, "P1", "puntos.txt"},
      {IDC_ROB_ELEGIR_BASE, IDC_ROB_BASE, 0, "B7", "bases.txt"},
      {IDC_ROB_ELEGIR_BASE, IDC_ROB_BASE, -1, "antes", "bases.txt"},  // closed without a tap
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.titulo + std::to_string(caso.fila));
    g_UsuarioRejilla = UsuarioRejilla{};
    g_UsuarioRejilla.fila = caso.fila;
    const std::string nombre =
        Elegir(caso.boton, caso.campo, [] { return g_UsuarioRejilla.mostradas == 1; });
    EXPECT_EQ(g_UsuarioRejilla.mostradas, 1);
    EXPECT_EQ(g_UsuarioRejilla.soloVer, 1);  // a choice: nothing can be edited
    EXPECT_TRUE(g_UsuarioRejilla.pausada);
    EXPECT_EQ(g_UsuarioRejilla.titulo, caso.titulo);
    EXPECT_EQ(nombre, caso.nombre);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RobotizadoGiroTest, ThePrismSearchIsStartedAndStoppedOutsideTheReadersExchange) {
  // The slow remote-control driver: each full reading of the reader takes 150 ms, so an
  // order sent while the reader runs would overlap one.
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  modulo_ = LoadLibrary("ZQ_PruebaLentaRC.dll");
  ASSERT_TRUE(modulo_);
  auto* lento = reinterpret_cast<FuncionEstadoPruebaLenta>(
      GetProcAddress(modulo_, "PruebaLentaEstado"))();
  ReiniciarPruebaLenta(lento);
  lento->esperaMs[kEntradaLecturaCompleta] = 150;
  Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "ZQ_PruebaLentaRC.dll"); });
  ASSERT_EQ(AbrirEquipo((std::string(g_CarpetaPrograma) + "ZQ_PruebaLentaRC.dll").c_str()), 1);
  int detenidas = -1;
  std::string caja;
  const int resultado = Ejecutar(
      [&](ScriptedUser& u, HWND) {
        u.WaitFor([&] { return lento->llamadas[kEntradaLecturaCompleta].load() >= 2; },
                  "the reader");
        detenidas = lento->llamadas[kEntradaDetieneLectura].load();
        u.TapControl(IDC_ROB_BUSQUEDA);
        u.WaitFor([&] { return lento->llamadas[kEntradaDetieneLectura].load() > detenidas; },
                  "the search");
        u.TapControl(IDC_ROB_DETENER);
        caja = u.AnswerBox(IDOK);
        u.TapControl(IDOK);
      },
      false);
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(caja, "Búsqueda detenida");
  // Each order stopped the unit's readings and started them again.
  EXPECT_GE(lento->llamadas[kEntradaDetieneLectura].load(), detenidas + 2);
  EXPECT_EQ(lento->maximoEnCurso.load(), 1);
}

TEST_F(RobotizadoGiroTest, WithoutAnOrientedStationThePointAndBaseGroupsAreDisabled) {
  g_EstacionOrientada = 0;
  std::vector<bool> habilitados;
  Ejecutar([&](ScriptedUser& u, HWND) {
    for (int id : {IDC_ROB_BASE, IDC_ROB_ELEGIR_BASE, IDC_ROB_GIRAR_BASE, IDC_ROB_PUNTO,
                   IDC_ROB_ELEGIR_PUNTO, IDC_ROB_GIRAR_PUNTO, IDC_ROB_GIRAR})
      habilitados.push_back(Habilitado(u, id));
    u.TapControl(IDOK);
  });
  EXPECT_EQ(habilitados, (std::vector<bool>{false, false, false, false, false, false, true}));
}

TEST_F(RobotizadoGiroTest, WithoutAProjectTheScreenEndsAtOnce) {
  g_RutaProyecto[0] = '\0';
  CDlgRobotizadoGiro pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    caja = u.AnswerBox(IDOK);
    EsperarCierre(u);
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_SIN_PROYECTO);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Mensaje(9, 14));
  EXPECT_TRUE(Giros().empty());
}

}  // namespace
