// The station readings screen driven as a surveyor would: its start from the project and the
// settings, face 1 by "Medir" and face 2 by the capture key, the forward and back comparison
// whose "No" discards the reading at once, the station calculation's checks, the settings
// and the editor, and a base measured end to end through the Nikon driver against the
// simulator. The field book is never rewritten when the screen closes.
#include "setup/pantallas/DlgLecturaEstaciones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "instrument/AperturaEquipo.h"
#include "instrument/InicioEquipo.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/LecturaEstaciones.h"
#include "resources/dialogos/PrecisionLectura.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "platform/ui/display.h"
#include "resources/dialogos/OrientacionCoordenadas.h"
#include "tests/instrument/LecturaPrueba.h"
#include "tests/setup/pantallas/EstacionPrueba.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_nikon.h"
#include "tools/ComboSufCodigos.h"

namespace {

using testsupport::ScriptedUser;
using Cuadros = std::vector<std::string>;
using pruebas_estacion::kLecturas;

// What the screens of later subsystems saw.
struct Llamadas {
  // Each double below adds to its own counter, so a test can tell which screen was opened, how
  // often, and that the others stayed closed.
  int vista = 0;
  int calculo = 0;
  int comprobacion = 0;
  // Name of the reading handed to whichever calculation double ran; it stays empty when neither
  // did.
  std::string referencia;
  std::string editado;
  // Starts at -2, a record no test expects, so an editor that never opens cannot pass for one
  // opened on record 0 or 1.
  int registroEditado = -2;
  int tomaDatos = 0;
};
// Global because the screens are installed as plain function pointers, which cannot capture a
// test's locals. SetUp clears it once per test, so a test that loops over cases and checks the
// counters must clear it itself.
Llamadas g_llamadas;

// Installing this or a null pointer is what the start test varies to see the graph button appear
// or vanish. Like the other counting doubles it returns the new count, so the result is never
// zero.
int VistaGuionizada(int, const RegAccionesVistaLecturas&) { return ++g_llamadas.vista; }
// Stands for the calculation from a forward reading alone. The name is copied into a string, so
// the check after the screen closes does not depend on the reading still existing.
int CalculoGuionizado(CVectorBloques<RegLectura>*, CVectorBloques<RegBase>*, const RegLectura* r,
                      const RegLectura*) {
  g_llamadas.referencia = r->nombre;
  return ++g_llamadas.calculo;
}
// Stands for the check that needs both sights; its extra reading parameter sets it apart from the
// plain calculation, and its own counter shows which of the two the screen chose.
int ComprobacionGuionizada(CVectorBloques<RegLectura>*, CVectorBloques<RegBase>*,
                           const RegLectura* r, const RegLectura*, const RegLectura*) {
  g_llamadas.referencia = r->nombre;
  return ++g_llamadas.comprobacion;
}
int EdicionGuionizada(const char* fichero, int registro) {
  g_llamadas.editado = fichero;
  g_llamadas.registroEditado = registro;
  return 1;
}
// The data-collection settings: slope distances shown from now on.
int TomaDatosGuionizada() {
  // Changes the stored settings as a real settings screen would: load, alter one field, save.
  // g_Configuracion is not touched here, so a changed label on the readings screen shows that it
  // took up the stored value.
  RegConfiguracion c;
  EXPECT_EQ(CargarConfiguracion(&c), 1);
  c.distanciaReducida = 0;
  EXPECT_EQ(GuardarConfiguracion(c), 1);
  return ++g_llamadas.tomaDatos;
}

// Adds to the shared station fixture the pole heights, the cleared call record and the waits that
// keep a script in step with the screen.
class DlgLecturaEstacionesTest : public pruebas_estacion::PantallaEstacionTest {
 protected:
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    g_llamadas = Llamadas{};
    // Two heights, one per line. The pole list must offer them as 1.500 and 2.000, and the first
    // is the height the expected E lines carry.
    WriteDeviceFile(std::string(platform::kProgramFolderDevicePath) + "jalon.dat",
                    "1.500\n2.000\n");
  }
  static void PulsarTecla(ScriptedUser& u, UINT tecla) { u.PressKey(tecla); }
  // Waits until the field book holds that many E lines.
  void EsperarLineas(ScriptedUser& u, size_t n) {
    // Waits for exactly n, not at least n, so it serves both for a line added and for a line taken
    // out again. An E line at the very start of the file would not count, because the search needs
    // the line break before it.
    u.WaitFor(
        [&] {
          // The book is read afresh on every poll, since the screen writes it while the script
          // waits.
          const std::string libro = Libro();
          size_t lineas = 0;
          for (size_t i = libro.find("\nE "); i != std::string::npos; i = libro.find("\nE ", i + 1))
            ++lineas;
          return lineas == n;
        },
        "the readings stored", 10000);
  }
  // Waits until no command of the screen holds its live reading paused.
  static void EsperarLibre(ScriptedUser& u, CDlgBase& pantalla) {
    // Meant for commands that leave no new E line to wait for, such as a refused code, a settings
    // screen or the editor.
    u.WaitFor([&] { return !pantalla.LecturaPausada(); }, "the command to end", 10000);
    u.Settle();
  }
  // Taps the title bar's extra button of the screen.
  static void PulsarBotonTitulo(ScriptedUser& u, CDlgBase& pantalla) {
    RECT r{};
    // Looks the button up by id on the UI thread, which owns the screen's elements, and copies its
    // rectangle out. The tap then goes to the middle: edges 200 and 220 give x = 210.
    u.OnUi([&] {
      for (int i = 0; i < pantalla.NumElementos(); ++i)
        if (pantalla.Elemento(i)->id == ID_BOTON_TITULO_EXTRA) r = pantalla.Elemento(i)->rectangulo;
    });
    u.TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Closes the open menu; the tap on the title's text takes the flag the dismissed menu
  // leaves, so the next tap presses what it hits.
  static void CerrarMenu(ScriptedUser& u) {
    u.DismissMenu();
    u.WaitFor([] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
    u.TapAt(120, 10);
  }
};

// Looks only at the dialog resource and runs no screen, so a control dropped from the template
// fails here by name and not as a timeout in one of the scripted tests.
TEST_F(DlgLecturaEstacionesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LECTURA_ESTACIONES,
      {IDC_LE_BASE,           IDC_LE_ETIQUETA_BASE, IDC_LE_ETIQUETA_ESTACION, IDC_LE_ESTACION,
       IDC_LE_DATOS_ESTACION, IDC_LE_JALON,         IDC_LE_ETIQUETA_JALON,    IDC_LE_CODIGO,
       IDC_LE_ETIQUETA_CODIGO, IDC_LE_MODO,         IDC_LE_LECTURA,           IDC_LE_GRUPO_DIRECTA,
       IDC_LE_GRUPO_INVERSA,  IDC_LE_ETIQUETA_D1,   IDC_LE_ETIQUETA_HZ1,      IDC_LE_ETIQUETA_V1,
       IDC_LE_ETIQUETA_DZ1,   IDC_LE_D1,            IDC_LE_HZ1,               IDC_LE_V1,
       IDC_LE_DZ1,            IDC_LE_ETIQUETA_D2,   IDC_LE_ETIQUETA_HZ2,      IDC_LE_ETIQUETA_V2,
       IDC_LE_ETIQUETA_DZ2,   IDC_LE_D2,            IDC_LE_HZ2,               IDC_LE_V2,
       IDC_LE_DZ2,            IDC_LE_ETIQUETA_X,    IDC_LE_ETIQUETA_Y,        IDC_LE_ETIQUETA_Z,
       IDC_LE_X,              IDC_LE_Y,             IDC_LE_Z,                 IDC_LE_MEDIR,
       IDC_LE_INVERSA,        IDC_LE_ORIENTAR_AUTO, IDC_LE_EDITAR,            IDC_LE_CONFIG_TOMA_DATOS,
       IDC_LE_CONFIG_EQUIPO,  IDC_LE_BUSCAR_PRISMA, IDC_LE_DESPLAZADA,        IDC_LE_INFO,
       IDC_LE_CALCULAR,       IDC_LE_GRAFICO,       IDC_LE_INVERSA_SIN_USO,   IDC_LE_BOTON3}));
}

TEST_F(DlgLecturaEstacionesTest, FaceOneByMedirFaceTwoByTheCaptureKeyAndTheFieldBookIsKept) {
  // A comment, a blank line and a line that is no reading stand around the station on purpose: a
  // screen that parsed the book and wrote it back would lose or change them.
  const std::string libro = "* obra\n\nS B1 1.550 0.0000\nesta linea no es una lectura\n";
  WriteDeviceFile(kLecturas, libro);
  // Distance, horizontal and vertical angle in gon, one entry per face. Face 2 mirrors face 1:
  // 100.0000 + 200 is 300.0000, read here as 300.0002, and 400 - 99.5 is 300.5.
  Manual({Tecleada(50.0, 100.0, 99.5), Tecleada(50.0, 300.0002, 300.5)});
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  std::string estacion, etiquetaBase, etiquetaDistancia, jalon, modo;
  std::vector<std::string> bases, jalones, modos;
  bool modoActivo = true, buscar = true;
  std::vector<std::string> cara1, cara2;
  // The script has to be started before DoModal, which blocks until the screen closes. It only
  // fills locals; they are checked after Finish, when nothing writes to them any more.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    estacion = u.Text(IDC_LE_ESTACION);
    etiquetaBase = u.Text(IDC_LE_ETIQUETA_BASE);
    etiquetaDistancia = u.Text(IDC_LE_ETIQUETA_D1);
    bases = Entradas(u, IDC_LE_BASE);
    jalones = Entradas(u, IDC_LE_JALON);
    jalon = u.Text(IDC_LE_JALON);
    modos = Entradas(u, IDC_LE_MODO);
    modo = u.Text(IDC_LE_MODO);
    modoActivo = Habilitado(u, IDC_LE_MODO);
    buscar = Visible(u, IDC_LE_BUSCAR_PRISMA);
    // B9 is not among the project's bases B1 to B3, so no question about orienting to known
    // coordinates comes up and the reading goes straight to the book.
    Escribir(u, IDC_LE_BASE, "B9");
    u.TapControl(IDC_LE_MEDIR);
    EsperarLineas(u, 1);
    // The line in the file only proves the reading was stored; Settle lets the screen finish its
    // update before the fields are read.
    u.Settle();
    for (int id : {IDC_LE_D1, IDC_LE_HZ1, IDC_LE_V1, IDC_LE_DZ1}) cara1.push_back(u.Text(id));
    u.SavePng("lectura_estaciones_cara1.png");
    // The key is taken from the settings, so the test follows whatever capture key is configured.
    // With face 1 already stored for B9, this second reading must land in the face 2 fields.
    PulsarTecla(u, static_cast<UINT>(g_Configuracion->teclaCaptura));
    EsperarLineas(u, 2);
    u.Settle();
    for (int id : {IDC_LE_D2, IDC_LE_HZ2, IDC_LE_V2}) cara2.push_back(u.Text(id));
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estacion, "B1");
  EXPECT_EQ(etiquetaBase, Msg(2, 1, 84));
  EXPECT_EQ(etiquetaDistancia, Msg(2, 9, 53));
  EXPECT_EQ(bases, (std::vector<std::string>{"B1", "B2", "B3"}));
  EXPECT_EQ(jalones, (std::vector<std::string>{"1.500", "2.000"}));
  EXPECT_EQ(jalon, "1.500");
  EXPECT_EQ(modos,
            (std::vector<std::string>{Msg(2, 9, 72), Msg(2, 9, 73), Msg(2, 9, 74), "Tracking"}));
  EXPECT_EQ(modo, Msg(2, 9, 73));
  EXPECT_FALSE(modoActivo);  // typed readings have no precision to choose
  EXPECT_FALSE(buscar);      // the remote prism search is for remote control only
  // 50 m at 0.5 gon above level: 0.393 m up.
  EXPECT_EQ(cara1, (std::vector<std::string>{"50.000", "100.0000", "99.5000", "0.393"}));
  EXPECT_EQ(cara2, (std::vector<std::string>{"50.000", "300.0002", "300.5000"}));
  // The stored readings and every other line, as they were: nothing rewritten at the end.
  EXPECT_EQ(Libro(), libro + "E B9 100.0000 99.5000 50.000 1.500 \n" +
                         "E B9 300.0002 300.5000 50.000 1.500 \n");
  // OK writes the last station one value per line: the name B1, the 0.0000 and the instrument
  // height 1.550 of its S line, and the pole height 1.500.
  EXPECT_EQ(ReadDeviceFile(pruebas_estacion::kUltimaEstacion), "B1\n0.0000\n1.550\n1.500\n");
}

// With the program's point-code control (station readings: point codes only): a point code
// goes with the reading, a line code is refused by name and nothing is stored for it.
TEST_F(DlgLecturaEstacionesTest, ThePointCodeControlChecksTheCodeAgainstTheDatabase) {
  InstalarControlCodigos();
  // Two codes that differ in type: MURO is a line (L) and VERT a point (P), so the list for
  // station readings must offer VERT alone.
  WriteDeviceFile("\\obra\\obra.bdc",
                  "MURO\t  1\tL\tMURO\t  1\t\t0.000\nVERT\t  2\tP\tVERT\t  2\t\t0.000\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
  // Two readings are queued though only one is stored, so the test holds whether or not the
  // refused attempt uses one up.
  Manual({Tecleada(50.0, 100.0, 99.5), Tecleada(50.0, 100.0, 99.5)});
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  std::vector<std::string> ofrecidos;
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    u.Settle();
    ofrecidos = Entradas(u, ID_COMBO_CODIGOS);
    Escribir(u, IDC_LE_BASE, "B9");
    HWND codigo = u.Control(ID_COMBO_CODIGOS);
    // The text is set directly because the list does not offer MURO; this is the case of a user
    // typing a code by hand.
    u.OnUi([&] { SetWindowText(codigo, "MURO"); });
    u.TapControl(IDC_LE_MEDIR);
    caja = u.AnswerBox(IDOK);
    // The refused reading adds no line to the book, so the end of the command is the only thing to
    // wait for before the next try.
    EsperarLibre(u, pantalla);
    // Typed in lower case: the code must match VERT in the database regardless of case, yet reach
    // the book as typed, as the expected line with "vert" shows.
    u.OnUi([&] { SetWindowText(codigo, "vert"); });
    u.TapControl(IDC_LE_MEDIR);
    EsperarLineas(u, 1);
    u.Settle();
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The creator outlives this test, so it is cleared here; otherwise later tests would open their
  // screens with this code control.
  FijarCreadorControlCodigos(nullptr);
  EXPECT_EQ(ofrecidos, std::vector<std::string>{"VERT"});
  EXPECT_NE(caja.find("MURO"), std::string::npos) << caja;
  const std::string libro = Libro();
  EXPECT_NE(libro.find("E B9 100.0000 99.5000 50.000 1.500 vert"), std::string::npos) << libro;
  EXPECT_EQ(libro.find("MURO"), std::string::npos) << libro;
}

TEST_F(DlgLecturaEstacionesTest, TheStartFollowsThePrismTheStationAndTheSettings) {
  // Each row switches off one condition. Without prism the pole field is disabled at 0.000;
  // without an oriented station, or without a view screen installed, the graph button is hidden.
  // The distance label follows reducida: 1 gives message 53, 0 gives message 83.
  struct Caso {
    const char* que;
    int conPrisma;
    int conCoordenadas;
    bool vista;
    int reducida;
    bool jalonActivo;
    std::string jalon;
    bool grafico;
    std::string distancia;
  } casos[] = {
      {"sin prisma", 0, 1, true, 1, false, "0.000", true, Msg(2, 9, 53)},
      {"sin coordenadas", 1, 0, true, 0, true, "1.500", false, Msg(2, 9, 83)},
      {"sin vista", 1, 1, false, 1, true, "1.500", false, Msg(2, 9, 53)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    Configurar([&](RegConfiguracion& c) {
      c.conPrisma = caso.conPrisma;
      c.distanciaReducida = caso.reducida;
    });
    // Set again for every case, because the case without prism leaves it at 0.
    g_AlturaPrisma = 1.5;
    g_EstacionOrientada = caso.conCoordenadas;
    FijarPantallaVistaLecturas(caso.vista ? &VistaGuionizada : nullptr);
    CDlgLecturaEstaciones pantalla;
    pantalla.FijarFicheroLecturas(kLecturas);
    ScriptedUser user;
    std::string jalon, distancia;
    bool jalonActivo = false, grafico = false;
    double alturaPrisma = -1;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
      jalon = u.Text(IDC_LE_JALON);
      jalonActivo = Habilitado(u, IDC_LE_JALON);
      grafico = Visible(u, IDC_LE_GRAFICO);
      distancia = u.Text(IDC_LE_ETIQUETA_D1);
      // Read while the screen is still open, so it shows what the start did to the global height
      // and not what closing might do.
      u.OnUi([&] { alturaPrisma = g_AlturaPrisma; });
      u.PressKey(VK_ESCAPE);  // the screen has no Cancel button
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(jalon, caso.jalon);
    EXPECT_EQ(jalonActivo, caso.jalonActivo);
    EXPECT_EQ(grafico, caso.grafico);
    EXPECT_EQ(distancia, caso.distancia);
    EXPECT_DOUBLE_EQ(alturaPrisma, caso.conPrisma ? 1.5 : 0.0);
  }
}

TEST_F(DlgLecturaEstacionesTest, AForwardReadingNotKeptAfterTheComparisonLeavesTheFieldBookAtOnce) {
  // B2 read B1 before: a perfect back reading of a level sight of 50 m.
  const std::string libro =
      "\nS B2 1.600 0.0000\nE B1 250.0000 100.0000 50.000 1.650 \n\nS B1 1.550 0.0000\n";
  WriteDeviceFile(kLecturas, libro);
  Manual({Tecleada(50.0, 50.0, 100.0)});
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  std::string orientar, guardar;
  std::vector<std::string> diferencias;
  // Both flags start at the opposite of what is expected, so a script that stops early cannot
  // pass.
  bool infoTrasLeer = false, infoAlFinal = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    Escribir(u, IDC_LE_BASE, "B2");
    u.TapControl(IDC_LE_MEDIR);
    orientar = u.AnswerBox(IDNO);  // B2 has coordinates: orient to it? No.
    // The book already holds the back reading, so the new one makes two lines.
    EsperarLineas(u, 2);
    u.Settle();
    infoTrasLeer = Visible(u, IDC_LE_INFO);
    u.TapControl(IDC_LE_INFO);
    u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS);
    for (int id : {IDC_OC_DIF_HZ, IDC_OC_DIF_DIST, IDC_OC_DIF_DZ}) diferencias.push_back(u.Text(id));
    u.TapControl(IDOK);
    guardar = u.AnswerBox(IDNO);
    // The count falls back to one while the screen is still open; this is what shows that "No"
    // removes the reading there and then, and not on closing.
    EsperarLineas(u, 1);
    u.Settle();
    infoAlFinal = Visible(u, IDC_LE_INFO);
    u.PressKey(VK_ESCAPE);  // the screen has no Cancel button
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(orientar, Msg(2, 9, 95));
  EXPECT_TRUE(infoTrasLeer);
  EXPECT_EQ(diferencias, (std::vector<std::string>{"0.0000", "0.000", "0.0000"}));
  EXPECT_EQ(guardar, Msg(2, 9, 91));
  EXPECT_FALSE(infoAlFinal);
  // Compared as a whole, so taking the reading out must also leave the blank lines and both
  // stations exactly as they were.
  EXPECT_EQ(Libro(), libro);
}

TEST_F(DlgLecturaEstacionesTest, TheStationCalculationChecksItsFieldBook) {
  FijarPantallasCalculoEstacion(&CalculoGuionizado, &ComprobacionGuionizada);
  // The rows go from nothing to a full pair: an empty book, a station X9 unknown to the project, a
  // station B3 that is listed but has no coordinates, then B1 with a forward reading only, which
  // runs the calculation, and B1 and B2 read from each other, which runs the check instead.
  struct Caso {
    const char* libro;
    std::string caja;  // "" when a calculation screen runs
    int calculo, comprobacion;
  } casos[] = {
      {"", Msg(2, 6, 78), 0, 0},
      {"\nS X9 1.500 0.0000\nE B2 0.0000 100.0000 50.000 1.500 \n",
       "No existen posicionamiento con coordenadas", 0, 0},
      {"\nS B3 1.500 0.0000\nE B2 0.0000 100.0000 50.000 1.500 \n",
       "La base actual no tiene coordenadas asignadas", 0, 0},
      {"\nS B1 1.550 0.0000\nE B2 0.0000 100.0000 50.000 1.500 \n", "", 1, 0},
      {"\nS B2 1.600 0.0000\nE B1 200.0000 100.0000 50.000 1.500 \n"
       "\nS B1 1.550 0.0000\nE B2 0.0000 100.0000 50.000 1.500 \n",
       "", 0, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.libro);
    WriteDeviceFile(kLecturas, caso.libro);
    // SetUp runs once for the whole test, so the counts of the previous case have to be cleared
    // here.
    g_llamadas = Llamadas{};
    CDlgLecturaEstaciones pantalla;
    pantalla.FijarFicheroLecturas(kLecturas);
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
      Escribir(u, IDC_LE_BASE, "B2");
      u.TapControl(IDC_LE_CALCULAR);
      // Only waits for a box where one is due; in the last two cases none appears and the wait
      // would fail.
      if (!caso.caja.empty()) caja = u.AnswerBox(IDOK);
      u.Settle();
      u.PressKey(VK_ESCAPE);  // the screen has no Cancel button
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(g_llamadas.calculo, caso.calculo);
    EXPECT_EQ(g_llamadas.comprobacion, caso.comprobacion);
    if (caso.calculo + caso.comprobacion) {
      EXPECT_EQ(g_llamadas.referencia, "B2");
    }
  }
}

TEST_F(DlgLecturaEstacionesTest, ModeSettingsAndTheFieldBookEditor) {
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(driver, nullptr);
  // Starts with fine mode off, so that choosing the first mode is a real change that has to reach
  // the driver.
  Configurar([](RegConfiguracion& c) { c.modoFino = 0; });
  FijarPantallaEdicionLevantamiento(&EdicionGuionizada);
  FijarPantallaTomaDatos(&TomaDatosGuionizada);
  WriteDeviceFile(kLecturas, "\nS B1 1.550 0.0000\nE B2 0.0000 100.0000 50.000 1.500 \n");
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  bool modoActivo = false;
  std::string distancia;
  std::vector<std::string> menu;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    modoActivo = Habilitado(u, IDC_LE_MODO);
    // The mode must go two ways: to the instrument, seen as AltaPrecision(1) in the driver's log,
    // and to the settings, seen as modoFino 1.
    Elegir(u, IDC_LE_MODO, Msg(2, 9, 72).c_str());
    EsperarLibre(u, pantalla);
    u.TapControl(IDC_LE_EDITAR);
    EsperarLibre(u, pantalla);
    u.TapControl(IDC_LE_CONFIG_TOMA_DATOS);
    EsperarLibre(u, pantalla);
    distancia = u.Text(IDC_LE_ETIQUETA_D1);
    PulsarBotonTitulo(u, pantalla);
    menu = u.MenuEntries();
    CerrarMenu(u);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(modoActivo);
  EXPECT_NE(RegistroPrueba(driver).find("AltaPrecision(1)"), std::string::npos);
  EXPECT_EQ(g_Configuracion->modoFino, 1);
  // The editor on the project's field book, showing its last record.
  EXPECT_EQ(g_llamadas.editado, kLecturas);
  // Records count from 0: the S line of B1 is 0 and the E line of B2 is 1.
  EXPECT_EQ(g_llamadas.registroEditado, 1);
  EXPECT_EQ(distancia, Msg(2, 9, 83));
  // Without the reference calculation the menu does not offer it.
  EXPECT_EQ(menu, (std::vector<std::string>{Msg(2, 10, 63), Msg(2, 10, 64)}));
  // OK stores the screen's settings: the mode and what the settings screen changed.
  EXPECT_EQ(Leida().modoFino, 1);
  EXPECT_EQ(Leida().distanciaReducida, 0);
}

TEST_F(DlgLecturaEstacionesTest, ABaseReadAgainIsRenamedInTheProgramsValueEntry) {
  // B9 is already in the book with the same direction the new reading gives, which is what brings
  // up the two questions answered below.
  const std::string libro = "\nS B1 1.550 0.0000\nE B9 12.3456 100.0000 50.000 1.500 \n";
  WriteDeviceFile(kLecturas, libro);
  RegistrarPantallasEstacion();
  Manual({Tecleada(50.0, 12.3456, 100.0)});
  // Set last, so the scripted manual reading is in force whatever the registration above
  // installed.
  FijarPantallaLecturaManual(&pruebas::PantallaManualGuionizada);
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  std::string otraVez, renombrar, etiqueta, base;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    Escribir(u, IDC_LE_BASE, "B9");
    u.TapControl(IDC_LE_MEDIR);
    otraVez = u.AnswerBox(IDYES);
    renombrar = u.AnswerBox(IDYES);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    etiqueta = u.Text(IDC_ETIQUETA_VALOR);
    Escribir(u, IDC_VALOR, "B7");
    u.SavePng("lectura_estaciones_renombrar.png");
    RECT cliente{};
    HWND entrada = u.ActiveWindow();
    u.OnUi([&] { GetClientRect(entrada, &cliente); });
    // The value entry is confirmed from its title bar, 18 pixels in from the right edge and 10
    // down: in a client area 240 wide, x = 222. The point is then converted, because taps use
    // display coordinates.
    POINT ok{cliente.right - 18, 10};
    u.OnUi([&] { ClientToScreen(entrada, &ok); });
    u.TapAt(ok.x, ok.y);
    EsperarLineas(u, 2);
    u.Settle();
    base = u.Text(IDC_LE_BASE);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(otraVez, Msg(2, 9, 87));
  EXPECT_EQ(renombrar, Msg(2, 9, 88));
  EXPECT_EQ(etiqueta, Msg(2, 9, 89));
  EXPECT_EQ(base, "B7");
  // The earlier B9 line stays untouched; only the new reading carries the new name.
  EXPECT_EQ(Libro(), libro + "E B7 12.3456 100.0000 50.000 1.500 \n");
}

TEST_F(DlgLecturaEstacionesTest, TheReadingPrecisionOpensWithTheScreensReadingPaused) {
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(driver, nullptr);
  Configurar([](RegConfiguracion& c) { c.modoFino = 0; });
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  intptr_t resultado = 0;
  bool pausadaAntes = true, pausadaAbierta = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    u.OnUi([&] { pausadaAntes = pantalla.LecturaPausada(); });
    // Posted and not run through OnUi: the call opens a modal dialog and returns only when that
    // closes, so a script waiting for it could never press the dialog's OK.
    platform::ui::PostToUiThread(
        [&] { resultado = CambiarPrecisionLecturaReplanteo(&pantalla); });
    u.WaitForTemplate(IDD_PRECISION_LECTURA);
    u.OnUi([&] { pausadaAbierta = pantalla.LecturaPausada(); });
    u.TapControl(IDC_PL_ALTA_PRECISION);
    u.TapControl(IDOK);
    EsperarLibre(u, pantalla);
    u.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(pausadaAntes);
  EXPECT_TRUE(pausadaAbierta);
  EXPECT_EQ(resultado, IDOK);
  // The readings screen was left with Escape, so the stored value must come from the precision
  // dialog itself.
  EXPECT_EQ(Leida().modoFino, 1);
  EXPECT_NE(RegistroPrueba(driver).find("EstadoEstacion(0)"), std::string::npos);
}

// Guards against a stale copy: the screen opens with modoFino 0 and OK stores its settings, so a
// value held since the start would overwrite the 1 chosen in between.
TEST_F(DlgLecturaEstacionesTest, OkKeepsTheReadingPrecisionChosenWhileTheScreenWasOpen) {
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(driver, nullptr);
  Configurar([](RegConfiguracion& c) { c.modoFino = 0; });
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  intptr_t resultado = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    platform::ui::PostToUiThread([&] { resultado = CambiarPrecisionLecturaReplanteo(&pantalla); });
    u.WaitForTemplate(IDD_PRECISION_LECTURA);
    u.TapControl(IDC_PL_ALTA_PRECISION);
    u.TapControl(IDOK);
    EsperarLibre(u, pantalla);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(Leida().modoFino, 1);
  EXPECT_EQ(g_Configuracion->modoFino, 1);
}

// A last-station file that cannot be replaced (a folder stands in its way): OK tells it
// and the screen stays; once the file can be written OK closes and writes it.
TEST_F(DlgLecturaEstacionesTest, OkTellsALastStationItCannotWriteAndStays) {
  // A folder under the file's own name makes the write fail without any special hook in the
  // screen.
  ASSERT_TRUE(CreateDirectory(pruebas_estacion::kUltimaEstacion));
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  std::string error;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    Aceptar(u);
    error = u.AnswerBox(IDOK);
    u.Settle();
    // Checked after the error box is answered and before the folder goes, so it proves that the
    // failed OK alone did not close the screen.
    u.OnUi([&] { abierta = IsWindow(v) && IsWindowVisible(v); });
    u.OnUi([&] { RemoveDirectory(pruebas_estacion::kUltimaEstacion); });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, Msg(2, 8, 96));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(ReadDeviceFile(pruebas_estacion::kUltimaEstacion), "B1\n0.0000\n1.550\n1.500\n");
}

// A base measured through the Nikon driver against the simulator: station B1, the prism on
// B2 (50 m north, 0.25 m lower) at the target height, the circle reading 0 to the north.
class LecturaEstacionesSimulador : public DlgLecturaEstacionesTest {
 protected:
  // The instrument connection is closed first, while the simulator can still answer it; then the
  // simulator stops, and the shared fixture is torn down last.
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    DlgLecturaEstacionesTest::TearDown();
  }
  testsupport::InstrumentSimulator simulador_;
};

TEST_F(LecturaEstacionesSimulador, ABaseMeasuredThroughTheDriverGivesItsCoordinatesBack) {
  ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
  testsupport::VirtualInstrument& instrumento = simulador_.Instrument();
  instrumento.SetStation({1000.0, 2000.0, 100.0}, 1.55);
  instrumento.SetCircleOrientation(0.0);
  // The prism stands at 101.25 and the instrument axis at 100 + 1.55 = 101.55, so the sight drops
  // 0.30. Worked back: 101.55 - 0.30 - 1.5 = 99.75, the height expected for B2.
  instrumento.SetPrism({1000.0, 2050.0, 99.75 + 1.5});
  instrumento.AimAtPrism();
  Configurar([](RegConfiguracion& c) {
    EnElSimulador(c, "ZQ_Nikon.dll");
  });
  ASSERT_EQ(ArrancarEquipo(), 1);
  // The live reading runs against the simulator too (the start-up switches it off for
  // this driver).
  Configurar([](RegConfiguracion& c) { c.lecturaContinua = 1; });
  // Taken from the simulator itself, so the expected line rests on what the instrument really sees
  // and not on angles worked out by hand.
  const testsupport::InstrumentReading prisma = instrumento.PrismReading();
  CDlgLecturaEstaciones pantalla;
  pantalla.FijarFicheroLecturas(kLecturas);
  ScriptedUser user;
  std::string lectura, x, y, z;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACIONES);
    // Waits for a first live reading, so the measurement is made with the continuous reading
    // already running on the same connection.
    u.WaitFor([&] { return u.Text(IDC_LE_LECTURA).rfind("H=", 0) == 0; }, "the live reading");
    lectura = u.Text(IDC_LE_LECTURA);
    Escribir(u, IDC_LE_BASE, "B2");
    // The circle already reads the direction to B2: no orientation is offered.
    u.TapControl(IDC_LE_MEDIR);
    EsperarLineas(u, 1);
    u.Settle();
    x = u.Text(IDC_LE_X);
    y = u.Text(IDC_LE_Y);
    z = u.Text(IDC_LE_Z);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  char esperada[128];
  // The book holds angles with four decimals and the horizontal distance with three, so the
  // simulator's values are rounded the same way before comparing.
  std::snprintf(esperada, sizeof esperada, "E B2 %0.4f %0.4f %0.3f 1.500 \n", prisma.hz, prisma.v,
                prisma.horizontalDistance);
  EXPECT_EQ(Libro(), std::string("\nS B1 1.550 0.0000\n") + esperada);
  // The coordinates of B2 come back from the reading.
  EXPECT_NEAR(std::stod(x), 1000.0, 0.0015);
  // The tolerance covers rounding only: the stored distance may be off by 0.0005 m, and half a
  // unit in the last place of an angle moves the point by about 0.00004 m at 50 m.
  EXPECT_NEAR(std::stod(y), 2050.0, 0.0015);
  EXPECT_NEAR(std::stod(z), 99.75, 0.0015);
}

}  // namespace
