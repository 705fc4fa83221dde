// The component file managers on a fixture project (\obra\obra.prj): the status line,
// choosing (the same file without case, another file, a cancel), creating, deleting (another
// file, the current one, the project's own after a cancelled choice, a missing one), the
// editors they open, and the points, results and axis members' own commands: results to
// points and polyline to axis as golden files.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "collection/EntradasRecogida.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/ValidacionValores.h"
#include "legacy/screens/DlgCrearBases.h"
#include "legacy/screens/DlgFicheroBases.h"
#include "legacy/screens/DlgFicheroEjes.h"
#include "legacy/screens/DlgFicheroPuntos.h"
#include "legacy/screens/DlgFicheroResultados.h"
#include "legacy/screens/DlgFicherosRegistros.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "project/Proyecto.h"
#include "resources/dialogos/EdicionPeraltes.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"
#include "tests/support/faulty_files.h"

namespace {

using namespace pruebas_antiguas;

// The listing's template (collection's own ids would clash with the managers').
constexpr int kPlantillaListado = 301;

// ---- The browser, answered by the test --------------------------------------------------
std::deque<std::string> g_respuestas;      // a device path, or "" for a cancel
// Requests in the order they were made, kept so that a test can check how many there were, their
// mode and their title.
std::vector<RegPeticionFichero> g_peticiones;
// The extensions as text of their own, because the request holds them as a pointer that may be
// null.
std::vector<std::string> g_extensiones;

// Test browser for the managers. It records the request first, so a cancelled one counts as well.
// Both an empty queue and an empty answer return 0 without touching the buffers; otherwise it
// fills in the path and the name after the last backslash, such as otro.per for \obra\otro.per,
// and returns 1.
int NavegadorPrueba(const RegPeticionFichero& peticion, char* ruta, char* nombreFichero) {
  g_peticiones.push_back(peticion);
  g_extensiones.push_back(peticion.extensiones ? peticion.extensiones : "");
  if (g_respuestas.empty()) return 0;
  const std::string respuesta = g_respuestas.front();
  g_respuestas.pop_front();
  if (respuesta.empty()) return 0;
  std::snprintf(ruta, 256, "%s", respuesta.c_str());
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole answer becomes the
  // name.
  const std::size_t barra = respuesta.rfind('\\');
  std::snprintf(nombreFichero, 256, "%s", respuesta.substr(barra + 1).c_str());
  return 1;
}

// Gives the managers a project with five components and an empty browser queue. There is no axis
// or surfaces component, so a test that needs one adds it, or checks the warning that its absence
// brings.
class GestoresTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    g_respuestas.clear();
    g_peticiones.clear();
    g_extensiones.clear();
    FijarNavegadorFicheros(&NavegadorPrueba);
    WriteDeviceFile("\\obra\\obra.per", FixtureAntigua("obra.per"));
    // One record, against the three of obra.per, so that the status line tells which file is
    // bound.
    WriteDeviceFile("\\obra\\otro.per", "5.000 1.000 1.000\n");
    WriteDeviceFile("\\obra\\obra.lon", FixtureAntigua("obra.lon"));
    WriteDeviceFile("\\obra\\obra.bse", FixtureAntigua("obra.bse"));
    WriteDeviceFile("\\obra\\obra.pun", FixtureAntigua("obra.pun"));
    WriteDeviceFile("\\obra\\obra.res", FixtureAntigua("obra.res"));
    CrearProyectoActual({{COMPONENTE_PERALTES, "obra.per"},
                         {COMPONENTE_LONGITUDINAL, "obra.lon"},
                         {COMPONENTE_BASES, "obra.bse"},
                         {COMPONENTE_PUNTOS, "obra.pun"},
                         {COMPONENTE_RESULTADOS, "obra.res"}});
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    // Both hooks are global, so they are cleared here for the tests that follow. The hooks for the
    // orientation and for the project drawing are set back by the tests that set them.
    FijarPantallasGestores({});
    PantallaTest::TearDown();
  }
  // Path that the project holds now for a component. The buffer starts empty, and a component that
  // was taken off reads as an empty text.
  static std::string Componente(int tipo) {
    char ruta[260] = "";
    ObtenerComponenteProyecto(ruta, tipo, kProyecto);
    return ruta;
  }
  // Status line expected for a bound file: its name, as chosen, and its number of records. The
  // words come from the catalogue, but the spacing is written here and has to match the manager's
  // own.
  static std::string EstadoRegistros(const char* nombre, int registros) {
    return std::string(ObtenerMensaje(0, 5, 100)) + ": " + nombre + "   " +
           ObtenerMensaje(0, 6, 19) + ": " + std::to_string(registros) + "\n";
  }
  static std::string EstadoSinFichero() {
    return "           " + std::string(ObtenerMensaje(0, 5, 101)) + "           ";
  }
};

TEST_F(GestoresTest, TheTemplatesHaveTheButtonsTheManagersBind) {
  const std::initializer_list<int> comunes = {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR,
                                             IDC_BORRAR_FICHERO, IDOK};
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_FICHERO_PERALTES, comunes));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_BASES, {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR, IDC_BORRAR_FICHERO,
                          IDC_DIBUJAR, IDC_TOMAR_BASE, IDC_CREAR_BASE, IDC_LISTADO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_EJES, {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR, IDC_BORRAR_FICHERO,
                         IDC_DIBUJAR, IDC_EJE_PUNTOS, IDC_CALCULAR_EJE, IDC_CONVERTIR_POLILINEA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_RASANTES, {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR, IDC_BORRAR_FICHERO,
                             IDC_DIBUJAR, IDC_CALCULAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_PUNTOS, {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR, IDC_BORRAR_FICHERO,
                           IDC_DIBUJAR, IDC_LISTADO, IDC_CREAR_DE_BASES, IDC_GENERAR_MALLA,
                           IDC_TRASLADAR_PUNTOS, IDC_GIRAR_PUNTOS}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_LONGITUDINAL, {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR,
                                 IDC_BORRAR_FICHERO, IDC_DIBUJAR, IDC_CALCULAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_RESULTADOS, {IDC_SELECCIONAR, IDC_NUEVO_FICHERO, IDC_EDITAR,
                               IDC_BORRAR_FICHERO, IDC_DIBUJAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_FICHERO_SUPERFICIES, {IDC_SELECCIONAR, IDC_VER, IDC_BORRAR_FICHERO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CREAR_BASES, {IDC_BASES_PUNTOS, IDC_BASES_PK, IDC_BASES_LATITUD}));
}

// The status line of a manager opened on each kind of component.
TEST_F(GestoresTest, TheStatusLineNamesTheFileAndItsRecordsOrSaysThereIsNone) {
  struct Caso {
    const char* componente;  // the project's PER, or null to leave it unset
    std::string estado;
  } casos[] = {
      {"obra.per", EstadoRegistros("obra.per", 3)},
      {"falta.per", EstadoSinFichero()},  // names a missing file
      {"carpeta.per", EstadoSinFichero()},  // names a folder: nothing to count
      {nullptr, EstadoSinFichero()},
  };
  // Writing a file inside it makes carpeta.per a folder.
  WriteDeviceFile("\\obra\\carpeta.per\\x", "");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.estado);
    // Taken off first so that the null case finds no component, whatever the case before had set.
    QuitarComponenteProyecto("", COMPONENTE_PERALTES);
    if (caso.componente)
      AsignarComponenteProyecto((std::string(kCarpeta) + caso.componente).c_str(),
                                COMPONENTE_PERALTES);
    CDlgFicheroPeraltes gestor;
    std::string titulo, caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FICHERO_PERALTES);
      titulo = u.Text(u.ActiveWindow());
      Pulsar(u, IDC_EDITAR);
      // Among these cases only the unset component brings the warning. The missing file and the
      // folder give the same status line, but the editor opens on them.
      if (caso.estado == EstadoSinFichero() && !caso.componente) caja = u.AnswerBox(IDOK);
      if (caso.componente && std::string(caso.componente) == "obra.per") {
        u.WaitForTemplate(IDD_EDICION_PERALTES);
        Cancelar(u);
        u.WaitForTemplate(IDD_FICHERO_PERALTES);
      }
      if (caso.componente && std::string(caso.componente) != "obra.per") {
        // A missing file counts -1: the editor opens on it as on a file with records.
        u.WaitForTemplate(IDD_EDICION_PERALTES);
        Cancelar(u);
        u.WaitForTemplate(IDD_FICHERO_PERALTES);
      }
      u.TapControl(IDOK);
    });
    EXPECT_EQ(gestor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(gestor.TextoEstado(), caso.estado);
    EXPECT_EQ(titulo, ObtenerMensaje(0, 1, 14));
    if (!caso.componente) {
      EXPECT_EQ(caja, ObtenerMensaje(0, 4, 60));
    }
  }
}

TEST_F(GestoresTest, TheLongitudinalStatusGivesTheChainagesAndAnUnreadableProjectAbandons) {
  CDlgFicheroLongitudinal gestor;
  bool calcularVisible = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_LONGITUDINAL);
    // The button is in the template but the manager hides it, so the template check alone would
    // not tell.
    calcularVisible = Visible(u, IDC_CALCULAR);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(calcularVisible);
  // The status adds the first and last chainage of the file to the count, with three decimals.
  EXPECT_EQ(gestor.TextoEstado(), "Fichero: obra.lon  Nº Reg.: 3\nPK ini.: 0.000  PK fin.: 120.000");

  // Points the program at a project that does not exist. The second manager then answers with a
  // box and -2000, and its template is not waited for.
  std::strcpy(g_RutaProyecto, "\\obra\\falta.prj");
  CDlgFicheroLongitudinal sinProyecto;
  ScriptedUser user2;
  user2.Start([&](ScriptedUser& u) { u.AnswerBox(IDOK); });
  EXPECT_EQ(sinProyecto.DoModal(), -2000);
  EXPECT_TRUE(user2.Finish());
}

TEST_F(GestoresTest, ChoosingBindsTheFileWritingTheProjectOnlyWhenItChanges) {
  const std::string antes = ReadDeviceFile(kProyecto);
  struct Caso {
    std::string elegido;
    bool escribeProyecto;
    std::string estado;
  } casos[] = {
      {"\\OBRA\\Obra.PER", false, EstadoRegistros("Obra.PER", 3)},
      {"\\obra\\otro.per", true, EstadoRegistros("otro.per", 1)},
  };
  // The first path differs from the bound one just in upper and lower case: it counts as the same
  // file and the project is not written, yet the status line shows the name as chosen, Obra.PER.
  // The second is another file, with one record, and the project takes it.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.elegido);
    WriteDeviceFile(kProyecto, antes);
    // Taken after the project has been written back, so that a change can come only from the
    // manager.
    const auto nodo = Nodo(kProyecto);
    g_respuestas = {caso.elegido};
    CDlgFicheroPeraltes gestor;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FICHERO_PERALTES);
      Pulsar(u, IDC_SELECCIONAR);
      u.TapControl(IDOK);
    });
    EXPECT_EQ(gestor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(gestor.Vinculado(), 1);
    EXPECT_EQ(Nodo(kProyecto) != nodo, caso.escribeProyecto);
    EXPECT_EQ(gestor.TextoEstado(), caso.estado);
    ASSERT_FALSE(g_extensiones.empty());
    EXPECT_EQ(g_extensiones.back(), "per");
  }
  // The loop ends with the second case, so the project must now name otro.per.
  EXPECT_EQ(CompararSinMayusculas(Componente(COMPONENTE_PERALTES).c_str(), "\\obra\\otro.per"), 0);
}

// A file whose path the project file cannot hold (its line would pass 254 characters): the
// project's box, the project file as it was and the manager still on the project's file.
TEST_F(GestoresTest, AChoiceTheProjectRefusesLeavesTheManagerOnTheProjectsFile) {
  const std::string antes = ReadDeviceFile(kProyecto);
  // The 7 characters of \datos\, 244 letters and the 4 of .per make 255, the longest path that
  // fits the 256 bytes of the browser with its terminator. The path thus reaches the manager
  // whole, and it is the project that refuses it.
  g_respuestas = {"\\datos\\" + std::string(244, 'p') + ".per"};  // 255 characters
  CDlgFicheroPeraltes gestor;
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_PERALTES);
    u.Tap(u.Control(IDC_SELECCIONAR));
    caja = u.AnswerBox(IDOK);
    u.Settle();
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 5, 50));
  EXPECT_EQ(ReadDeviceFile(kProyecto), antes);
  // The manager is bound again to obra.per with its three records, so later commands do not act on
  // a file the project does not name.
  EXPECT_EQ(gestor.Vinculado(), 1);
  EXPECT_STREQ(gestor.Fichero(), "\\obra\\obra.per");
  EXPECT_EQ(gestor.TextoEstado(), EstadoRegistros("obra.per", 3));
}

TEST_F(GestoresTest, ACancelledChoiceLeavesNoFileExceptInTheBasesManager) {
  // An empty answer is a cancelled choice. This manager drops its file and editing then warns,
  // although the project goes on naming obra.per.
  g_respuestas = {""};
  CDlgFicheroPeraltes peraltes;
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_PERALTES);
    Pulsar(u, IDC_SELECCIONAR);
    Pulsar(u, IDC_EDITAR);
    caja = u.AnswerBox(IDOK);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(peraltes.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 60));
  EXPECT_STREQ(peraltes.Fichero(), "");
  EXPECT_EQ(peraltes.TextoEstado(), EstadoSinFichero());
  EXPECT_EQ(Componente(COMPONENTE_PERALTES), "\\obra\\obra.per");  // the project keeps it

  g_respuestas = {""};
  CDlgFicheroBases bases;
  ScriptedUser user2;
  user2.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_BASES);
    Pulsar(u, IDC_SELECCIONAR);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(bases.DoModal(), IDOK);
  ASSERT_TRUE(user2.Finish());
  // The bases manager treats the same cancel differently: it stays on obra.bse with its three
  // records.
  EXPECT_EQ(bases.Vinculado(), 1);
  EXPECT_EQ(bases.TextoEstado(), EstadoRegistros("obra.bse", 3));
}

TEST_F(GestoresTest, ANewFileOnAnExistingNameIsEmptiedBoundAndOpensTheEditorInModeOne) {
  g_respuestas = {"\\obra\\otro.per"};
  CDlgFicheroPeraltes gestor;
  std::string info;
  bool nuevoRegistro = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_PERALTES);
    Pulsar(u, IDC_NUEVO_FICHERO);
    info = u.AnswerBox(IDOK);
    u.Settle();
    Pulsar(u, IDC_EDITAR);
    u.WaitForTemplate(IDD_EDICION_PERALTES);
    // Mode 1 is recognised by its buttons: cancel is shown and next is not.
    nuevoRegistro = Visible(u, IDC_CANCELAR) && !Visible(u, IDC_SIGUIENTE);
    Cancelar(u);  // mode 1: the editor closes
    u.WaitForTemplate(IDD_FICHERO_PERALTES);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(info, ObtenerMensaje(0, 4, 71));
  EXPECT_TRUE(nuevoRegistro);
  // SetUp had put one record in this file, so an empty text shows that creating emptied it and did
  // not open it as it was.
  EXPECT_EQ(ReadDeviceFile("\\obra\\otro.per"), "");
  EXPECT_EQ(gestor.TextoEstado(), EstadoRegistros("otro.per", 0));
  EXPECT_EQ(Componente(COMPONENTE_PERALTES), "\\obra\\otro.per");
  ASSERT_EQ(g_peticiones.size(), 1u);
  EXPECT_EQ(g_peticiones[0].modo, 0);
}

TEST_F(GestoresTest, DeletingClearsTheProjectOnlyForItsOwnFileAndAMissingOneIsReported) {
  struct Caso {
    std::vector<std::string> respuestas;  // the choice to cancel first (""), then the deletion
    std::string borrado;
    bool componenteQuitado;
    std::string caja;  // the last box
  } casos[] = {
      {{"\\obra\\otro.per"}, "\\obra\\otro.per", false, ObtenerMensaje(0, 4, 72)},
      {{"\\OBRA\\OBRA.PER"}, "\\obra\\obra.per", true, ObtenerMensaje(0, 4, 72)},
      {{"", "\\obra\\obra.per"}, "\\obra\\obra.per", true, ObtenerMensaje(0, 4, 72)},
      {{"\\obra\\nada.per"}, "", false, ObtenerMensaje(0, 4, 5)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.respuestas.back());
    // Put back for each case, because the one before may have deleted the file or taken the
    // component off the project.
    WriteDeviceFile("\\obra\\obra.per", FixtureAntigua("obra.per"));
    WriteDeviceFile("\\obra\\otro.per", "5.000 1.000 1.000\n");
    AsignarComponenteProyecto("\\obra\\obra.per", COMPONENTE_PERALTES);
    g_respuestas.assign(caso.respuestas.begin(), caso.respuestas.end());
    CDlgFicheroPeraltes gestor;
    std::string pregunta, caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FICHERO_PERALTES);
      // The cancelled choice leaves the manager with no file. Deleting obra.per must still take it
      // off the project, so the comparison has to be made with the project's path and not with the
      // manager's.
      if (caso.respuestas.size() > 1) Pulsar(u, IDC_SELECCIONAR);
      Pulsar(u, IDC_BORRAR_FICHERO);
      // The question shows the path as the browser gave it, in its own upper and lower case. It
      // comes for a missing file too: for nada.per it is answered first, and then box (0, 4, 5)
      // reports that file.
      pregunta = u.AnswerBox(IDYES);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      u.TapControl(IDOK);
    });
    EXPECT_EQ(gestor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pregunta, std::string(ObtenerMensaje(0, 3, 114)) + " " + caso.respuestas.back() + "?");
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(Componente(COMPONENTE_PERALTES).empty(), caso.componenteQuitado);
    if (caso.componenteQuitado) {
      EXPECT_STREQ(gestor.Fichero(), "");
      EXPECT_EQ(gestor.TextoEstado(), EstadoSinFichero());
    }
    if (caso.borrado == "\\obra\\otro.per") {
      EXPECT_STREQ(gestor.Fichero(), "\\obra\\obra.per");
      EXPECT_EQ(gestor.Vinculado(), 1);
    }
  }
}

// The file deleted but the project that named it cannot be written: the deletion is told,
// then that the project could not be kept.
TEST_F(GestoresTest, AProjectThatCannotBeWrittenAfterADeletionIsTold) {
  WriteDeviceFile("\\obra\\obra.per", FixtureAntigua("obra.per"));
  AsignarComponenteProyecto("\\obra\\obra.per", COMPONENTE_PERALTES);
  g_respuestas.assign({"\\obra\\obra.per"});
  CDlgFicheroPeraltes gestor;
  std::vector<std::string> cajas;
  ScriptedUser user;
  {
    testsupport::FaultyFiles fallos;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_FICHERO_PERALTES);
      // The faults start once the manager is open, so that its opening is not affected. Renames
      // and writes both fail from the first one on, while the deletion, which is neither, goes
      // through.
      fallos.FailRenames();
      fallos.FailWritesAfter(0);
      Pulsar(u, IDC_BORRAR_FICHERO);
      u.AnswerBox(IDYES);
      cajas.push_back(u.AnswerBox(IDOK));
      cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
      fallos.Reset();
      u.TapControl(IDOK);
    });
    EXPECT_EQ(gestor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
  }
  // Both boxes come, in this order, since the file is gone whether or not the project could be
  // saved.
  EXPECT_EQ(cajas, (std::vector<std::string>{ObtenerMensaje(0, 4, 72), ObtenerMensaje(0, 5, 37)}));
  EXPECT_FALSE(platform::FileExists("\\obra\\obra.per"));
}

// ---- Points ---------------------------------------------------------------------------------
int g_seleccion = 0, g_herramienta = 0;
int SeleccionPrueba(CWnd*, CVectorBloques<RegPunto>*) { return g_seleccion; }
int HerramientaPrueba(CWnd*, CVectorBloques<RegPunto>*) {
  ++g_herramienta;
  return 0;  // no point chosen
}

TEST_F(GestoresTest, PointFilesOfOtherLayoutsAreBoundAndToolsNeedAChosenPoint) {
  WriteDeviceFile("\\obra\\campo.csv", "1,1000.000,2000.000,100.000,EJE\n");
  g_respuestas = {"\\obra\\campo.csv"};
  // A 1 lets the manager go on from the selection to the tool. The tool then answers 0, and the
  // manager warns with box (0, 4, 10) for the move and box (0, 4, 11) for the turn.
  g_seleccion = 1;
  g_herramienta = 0;
  RegPantallasGestores pantallas;
  pantallas.seleccionPuntos = &SeleccionPrueba;
  pantallas.trasladarPuntos = &HerramientaPrueba;
  pantallas.girarPuntos = &HerramientaPrueba;
  FijarPantallasGestores(pantallas);
  CDlgFicheroPuntos gestor;
  std::string info, traslado, giro;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_PUNTOS);
    Pulsar(u, IDC_SELECCIONAR);
    // The box belongs to the choice of a file in another layout; the file is bound all the same,
    // as the component shows below.
    info = u.AnswerBox(IDOK);
    Pulsar(u, IDC_GENERAR_MALLA);  // nothing
    Pulsar(u, IDC_TRASLADAR_PUNTOS);
    traslado = u.AnswerBox(IDOK);
    Pulsar(u, IDC_GIRAR_PUNTOS);
    giro = u.AnswerBox(IDOK);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(info, ObtenerMensaje(0, 4, 75));
  EXPECT_EQ(traslado, ObtenerMensaje(0, 4, 10));
  EXPECT_EQ(giro, ObtenerMensaje(0, 4, 11));
  EXPECT_EQ(g_herramienta, 2);
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "\\obra\\campo.csv");
  ASSERT_EQ(g_peticiones.size(), 1u);
  EXPECT_STREQ(g_peticiones[0].extensiones, "pun;prn;csv");
  EXPECT_STREQ(g_peticiones[0].titulo, "Abrir");
}

TEST_F(GestoresTest, APointFromABaseIsAppendedWithTheDescriptionAsItsCode) {
  RegBase base{};
  std::strcpy(base.nombre, "B2");
  base.x = 1050.0;
  base.y = 2000.0;
  base.z = 101.0;
  std::strcpy(base.descripcion, "Estaca");
  RegPunto punto;
  // The description of the base goes into codigo, and descripcion of the point stays empty. The
  // lines that the points manager appends for a chosen base have the same form.
  PuntoDeBase(base, &punto);
  EXPECT_STREQ(punto.nombre, "B2");
  EXPECT_STREQ(punto.codigo, "Estaca");
  EXPECT_STREQ(punto.descripcion, "");
  EXPECT_DOUBLE_EQ(punto.z, 101.0);
}

// ---- Results ---------------------------------------------------------------------------------
TEST_F(GestoresTest, ResultsBecomePointsNamedInFileOrderAtTheirMeasuredPositions) {
  g_respuestas = {"\\obra\\replanteo.pun"};
  ScriptedUser user;
  std::string info;
  user.Start([&](ScriptedUser& u) { info = u.AnswerBox(IDOK); });
  EXPECT_EQ(ConvertirResultadosEnPuntos(), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(info, ObtenerMensaje(0, 4, 71));
  EXPECT_EQ(ReadDeviceFile("\\obra\\replanteo.pun"), FixtureAntigua("puntos_de_resultados.pun"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.res"), FixtureAntigua("obra.res"));
  ASSERT_EQ(g_peticiones.size(), 1u);
  EXPECT_EQ(g_peticiones[0].modo, 0);
}

TEST_F(GestoresTest, ResultsThatGiveNoPointWriteNoPointsFile) {
  struct Caso {
    const char* resultados;  // null: no results component
    std::string caja;
    bool navegador;
  } casos[] = {
      {"", ObtenerMensaje(0, 4, 18), true},
      {"esto no es un resultado\n", ObtenerMensaje(0, 4, 18), true},
      {nullptr, ObtenerMensaje(0, 4, 17), false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.caja);
    g_peticiones.clear();
    // Without a results component the warning comes before the browser is asked; with one, even if
    // it is empty or unreadable, the name is asked first.
    if (caso.resultados) {
      WriteDeviceFile("\\obra\\obra.res", caso.resultados);
    } else {
      QuitarComponenteProyecto("", COMPONENTE_RESULTADOS);
    }
    g_respuestas = {"\\obra\\replanteo.pun"};
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    EXPECT_EQ(ConvertirResultadosEnPuntos(), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(g_peticiones.size(), caso.navegador ? 1u : 0u);
    // Choosing the name must not create the file, since there is no point to put in it.
    EXPECT_FALSE(platform::FileExists("\\obra\\replanteo.pun"));
  }
}

TEST_F(GestoresTest, AResultCodeIsCutToTheCodeField) {
  RegResultado resultado{};
  // Both texts are 256 letters, cut by snprintf if a field is shorter. The code has to stop at 256
  // characters, so the comment finds no room after the name.
  std::string largo(256, 'n');
  std::snprintf(resultado.nombre, sizeof resultado.nombre, "%s", largo.c_str());
  std::snprintf(resultado.comentario, sizeof resultado.comentario, "%s", largo.c_str());
  RegPunto punto;
  PuntoDeResultado(resultado, 7, &punto);
  EXPECT_EQ(std::string(punto.codigo), largo);  // 256 bytes: the name and nothing more
  EXPECT_STREQ(punto.nombre, "7");
}

TEST_F(GestoresTest, ChoosingAResultsFileMakesItTheCurrentOne) {
  WriteDeviceFile("\\obra\\otro.res", "");
  std::strcpy(g_RutaResultados, "\\obra\\obra.res");
  g_respuestas = {"\\obra\\otro.res"};
  CDlgFicheroResultados gestor;
  std::string caja, titulo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_RESULTADOS);
    titulo = u.Text(IDC_DIBUJAR);
    Pulsar(u, IDC_SELECCIONAR);
    // The file is bound but empty, which gives box (0, 4, 61); the warning for no file at all is a
    // different one, (0, 4, 60) in the tests above.
    Pulsar(u, IDC_EDITAR);  // no records
    caja = u.AnswerBox(IDOK);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(g_RutaResultados, "\\obra\\otro.res");
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 61));
  EXPECT_EQ(titulo, ObtenerMensaje(0, 2, 95));
}

// ---- Polyline to axis -----------------------------------------------------------------------
struct Polilinea {
  std::string nombre;
  std::vector<std::pair<double, double>> puntos;
  std::string filas;
};

// Reads the reference as blocks. A line such as "# P1 0,0 10,5" opens a polyline named P1 with the
// points (0, 0) and (10, 5), and the lines after it, up to the next one that starts with "# ", are
// its expected rows.
std::vector<Polilinea> PolilineasReferencia() {
  std::vector<Polilinea> polilineas;
  std::istringstream texto(FixtureAntigua("eje_polilinea_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    if (linea.rfind("# ", 0) == 0) {
      std::istringstream campos(linea.substr(2));
      Polilinea p;
      campos >> p.nombre;
      std::string par;
      while (campos >> par) {
        const std::size_t coma = par.find(',');
        p.puntos.emplace_back(std::stod(par.substr(0, coma)), std::stod(par.substr(coma + 1)));
      }
      polilineas.push_back(p);
    } else if (!polilineas.empty()) {
      // getline drops the line end, so it is put back. Lines before the first polyline are
      // ignored.
      polilineas.back().filas += linea + "\n";
    }
  }
  return polilineas;
}

TEST_F(GestoresTest, APolylineBecomesAnAxisOfStraightsAsTheReferenceGivesIt) {
  const std::vector<Polilinea> polilineas = PolilineasReferencia();
  // Checked with ASSERT because an empty reference would let the loop pass without testing
  // anything.
  ASSERT_EQ(polilineas.size(), 2u);
  for (const Polilinea& p : polilineas) {
    SCOPED_TRACE(p.nombre);
    RegInfoEntidad entidad;
    for (const auto& [x, y] : p.puntos) entidad.AnadirPunto("", x, y, 0, "");
    // Both polylines go to the same file, so the second comparison also shows that the old rows
    // are replaced and not added to.
    EXPECT_EQ(EscribirEjeDePolilinea("\\obra\\nuevo.eje", entidad), 1);
    EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.eje"), p.filas);
  }
}

TEST_F(GestoresTest, AnEntityOfOnePointOrAnUnwritableTargetLeavesTheAxisFileAsItWas) {
  WriteDeviceFile("\\obra\\viejo.eje", "0.000\t0.000\t0.000\t0.0000\t0.000\t0.000\n");
  // Makes \obra\carpeta a folder, which cannot be written as a file.
  WriteDeviceFile("\\obra\\carpeta\\x", "");
  struct Caso {
    const char* fichero;
    int puntos;
    std::string caja;
  } casos[] = {{"\\obra\\viejo.eje", 1, ObtenerMensaje(0, 3, 97)},
               {"\\obra\\carpeta", 2, ObtenerMensaje(0, 3, 98)}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.fichero);
    RegInfoEntidad entidad;
    // Gives (0, 0) for one point and (0, 0), (1, 1) for two. One point makes no straight, so the
    // first case has to be refused before viejo.eje is emptied.
    for (int i = 0; i < caso.puntos; ++i) entidad.AnadirPunto("", i, i, 0, "");
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    EXPECT_EQ(EscribirEjeDePolilinea(caso.fichero, entidad), 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\viejo.eje"), "0.000\t0.000\t0.000\t0.0000\t0.000\t0.000\n");
}

TEST_F(GestoresTest, TheAxisManagerWarnsWithoutAFileAndThereIsNoDrawingToConvert) {
  CDlgFicheroEjes gestor;
  std::string editar, dibujar, convertir;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_EJES);
    // The fixture's project has no axis, so editing and drawing give the same warning; converting
    // gives another, since it asks for a drawing and not for an axis.
    Pulsar(u, IDC_EDITAR);
    editar = u.AnswerBox(IDOK);
    Pulsar(u, IDC_DIBUJAR);
    dibujar = u.AnswerBox(IDOK);
    Pulsar(u, IDC_CONVERTIR_POLILINEA);
    convertir = u.AnswerBox(IDOK);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(editar, ObtenerMensaje(0, 4, 57));
  EXPECT_EQ(dibujar, ObtenerMensaje(0, 4, 57));
  EXPECT_EQ(convertir, ObtenerMensaje(0, 4, 59));
  EXPECT_EQ(gestor.TextoEstado(), EstadoSinFichero());
}

TEST_F(GestoresTest, TheOtherManagersOpenOnTheirComponents) {
  CDlgFicheroRasantes rasantes;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_RASANTES);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(rasantes.DoModal(), IDOK);
  EXPECT_TRUE(user.Finish());
  CDlgFicheroSuperficies superficies;
  std::string caja;
  ScriptedUser user2;
  user2.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_SUPERFICIES);
    Pulsar(u, IDC_VER);
    caja = u.AnswerBox(IDOK);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(superficies.DoModal(), IDOK);
  ASSERT_TRUE(user2.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 55));
  EXPECT_EQ(superficies.TextoEstado(), "No hay fichero seleccionado\n" + std::string(50, ' '));
  CDlgCrearBases crear;
  ScriptedUser user3;
  user3.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CREAR_BASES);
    Pulsar(u, IDC_BASES_LATITUD);  // nothing
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(crear.DoModal(), IDCANCEL);
  EXPECT_TRUE(user3.Finish());
}

}  // namespace

namespace {

// ---- The drawn axis and the bases manager's own buttons ----------------------------------------
TEST_F(GestoresTest, APointTappedOnTheAxisIsDescribedByTheElementThere) {
  // A straight of 100 m due north from (0, 0), then a straight due east: chainage and
  // azimuth of a foot on a straight follow from the geometry alone.
  WriteDeviceFile("\\obra\\obra.eje",
                  "0.000\t0.000\t0.000\t0.0000\t0.000\t0.000\n"
                  "100.000\t0.000\t100.000\t100.0000\t0.000\t0.000\n"
                  "150.000\t50.000\t100.000\t100.0000\t0.000\t0.000\n");
  RegElementoEje registros[4]{};
  ASSERT_NE(LeerRegistrosEje(registros, "\\obra\\obra.eje"), 0);
  struct Caso {
    double x, y;
    int resultado;
    std::string pk, azimut;
  } casos[] = {{2.0, 40.0, 1, "40.000", "0.0000"},
               {20.0, 103.0, 1, "120.000", "100.0000"},
               {-30.0, -30.0, 0, "", ""}};  // before both straights
  // (2, 40) has its foot 40 m along the north straight, 2 m away; it has one on the east straight
  // too, but 60 m away, and the nearer is described. (20, 103) passes the end of the north
  // straight, at 100, and falls 20 m along the east one: 100 + 20 = 120, with azimuth 100 gons.
  // (-30, -30) projects to -30 on both, so there is no element.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pk);
    RegInfoEntidad info;
    EXPECT_EQ(DescribirPuntoEnEje(caso.x, caso.y, registros, 3, &info), caso.resultado);
    if (caso.resultado) {
      char esperado[300];
      // The text gives the tapped coordinates, not those of the foot: X is 2.000 in the first
      // case, although the foot lies at 0.
      std::snprintf(esperado, sizeof esperado,
                    "%s: %s\nX: %0.3lf\nY: %0.3lf\n%s: %s\n%s: 0.000\n%s: 0.000\n",
                    ObtenerMensaje(0, 1, 80), caso.pk.c_str(), caso.x, caso.y,
                    ObtenerMensaje(0, 1, 94), caso.azimut.c_str(), ObtenerMensaje(0, 2, 18),
                    ObtenerMensaje(0, 1, 95));
      EXPECT_STREQ(info.texto, esperado);
      EXPECT_DOUBLE_EQ(info.x, caso.x);
    } else {
      EXPECT_STREQ(info.texto, "");
      // With no element found the text is empty and x holds this mark instead of the tapped value.
      EXPECT_EQ(info.x, COORDENADA_INFO_NULA);
    }
  }
}

int g_orientaciones = 0;
// Orientation screen that is cancelled at once; the counter shows that it was asked for.
int OrientacionCancelada() {
  ++g_orientaciones;
  return IDCANCEL;
}

TEST_F(GestoresTest, TheBasesToolsNeedTheBoundFileOrAStationAndTheListingOpensAlways) {
  QuitarComponenteProyecto("", COMPONENTE_BASES);
  // An empty name means that there is no station, which is what sends the base measurement to the
  // orientation screen first.
  g_NombreEstacion[0] = '\0';
  g_orientaciones = 0;
  FijarPantallaOrientacion(&OrientacionCancelada);
  CDlgFicheroBases gestor;
  std::string crear, dibujar;
  bool listado = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_BASES);
    Pulsar(u, IDC_CREAR_BASE);
    crear = u.AnswerBox(IDOK);
    Pulsar(u, IDC_DIBUJAR);
    dibujar = u.AnswerBox(IDOK);
    Pulsar(u, IDC_TOMAR_BASE);  // no station: the orientation first, cancelled
    u.Settle();
    Pulsar(u, IDC_LISTADO);
    // The listing opens although the project has no bases file now.
    listado = u.WaitForTemplate(kPlantillaListado) != nullptr;
    Cancelar(u);
    u.WaitForTemplate(IDD_FICHERO_BASES);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  FijarPantallaOrientacion(nullptr);
  EXPECT_EQ(crear, ObtenerMensaje(0, 4, 54));
  EXPECT_EQ(dibujar, ObtenerMensaje(0, 4, 54));
  EXPECT_EQ(g_orientaciones, 1);
  EXPECT_TRUE(listado);
}

}  // namespace

namespace {

TEST_F(GestoresTest, ABaseChosenTwiceIsAppendedTwiceAsAPoint) {
  constexpr int kListaListado = 1102;
  CDlgFicheroPuntos gestor;
  std::vector<std::string> cajas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_PUNTOS);
    for (int vez = 0; vez < 2; ++vez) {
      Pulsar(u, IDC_CREAR_DE_BASES);
      u.WaitForTemplate(kPlantillaListado);
      // Rows count from 0, so row 1 is the second base of the listing. The double tap also closes
      // the listing, and the manager has to be back before the next round.
      TocarFilaLista(u, kListaListado, 1, true);  // B2, chosen by a double tap
      cajas.push_back(u.AnswerBox(IDOK));
      u.WaitForTemplate(IDD_FICHERO_PUNTOS);
    }
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{ObtenerMensaje(0, 4, 76), ObtenerMensaje(0, 4, 76)}));
  // Name, three coordinates and code, then the separator and the empty description, hence the
  // space before the line end. The base's description is written as the code.
  const std::string linea = "B2 1050.000 2000.000 101.000 Estaca \n";
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.pun"), FixtureAntigua("obra.pun") + linea + linea);
  // The file had two records and the repeated base is not filtered out, so 2 + 2 = 4.
  EXPECT_EQ(gestor.TextoEstado(), EstadoRegistros("obra.pun", 4));
}

// Profile view that answers 0, which the manager takes as nothing to show.
int VistaLongitudinalVacia(CWnd*) { return 0; }

TEST_F(GestoresTest, AProfileViewWithoutRecordsIsReported) {
  RegPantallasGestores pantallas;
  pantallas.dibujoLongitudinal = &VistaLongitudinalVacia;
  FijarPantallasGestores(pantallas);
  CDlgFicheroLongitudinal gestor;
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHERO_LONGITUDINAL);
    Pulsar(u, IDC_DIBUJAR);
    caja = u.AnswerBox(IDOK);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(gestor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 4, 1));
}

}  // namespace

namespace {

std::vector<int> g_elementosDibujados;
void DibujoPrueba(CVistaMapa*, const int* elementos, int n, const char*) {
  for (int i = 0; i < n; ++i) g_elementosDibujados.push_back(elementos[i]);
}

TEST_F(GestoresTest, DrawingShowsTheProjectItemOfTheManagerFullScreen) {
  WriteDeviceFile("\\obra\\obra.eje", "0.000\t0.000\t0.000\t0.0000\t0.000\t0.000\n"
                                      "100.000\t0.000\t100.000\t0.0000\t0.000\t0.000\n");
  AsignarComponenteProyecto("\\obra\\obra.eje", COMPONENTE_EJE);
  FijarDibujoProyectoVista(&DibujoPrueba);
  g_elementosDibujados.clear();
  struct Caso {
    int plantilla;
    int elemento;
  } casos[] = {{IDD_FICHERO_EJES, 2}, {IDD_FICHERO_BASES, 1}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.plantilla);
    g_elementosDibujados.clear();
    CDlgFicheroEjes ejes;
    CDlgFicheroBases bases;
    // Both managers exist but just one is run. The casts give the two branches a common type,
    // which the conditional operator needs.
    CDialog& gestor = caso.plantilla == IDD_FICHERO_EJES ? static_cast<CDialog&>(ejes)
                                                          : static_cast<CDialog&>(bases);
    bool vista = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(caso.plantilla);
      Pulsar(u, IDC_DIBUJAR);
      HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
      // FromHandlePermanent returns the object bound to the window or null, and the cast gives
      // null for another class, so this tells that the view itself opened and not just its
      // template.
      auto* pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
      vista = pantalla != nullptr;
      // Waits for the drawing to end, because a cancel before that could leave
      // g_elementosDibujados empty.
      if (pantalla) u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view drawn");
      Cancelar(u);
      u.WaitForTemplate(caso.plantilla);
      u.TapControl(IDOK);
    });
    EXPECT_EQ(gestor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(vista);
    // One item, drawn once: 2 from the axis manager, 1 from the bases manager.
    EXPECT_EQ(g_elementosDibujados, std::vector<int>{caso.elemento});
  }
  FijarDibujoProyectoVista(nullptr);
}

}  // namespace
