// The older map screen "Cartografía" and its layer list on a fixture project: a drawing
// cache of two layers, points with line codes (name twins "7" and "7A", a name without
// digits, descriptions "NO"), two bases of which one is the station, and the straight-and-arc
// alignment of tests/fixtures/legacy_screens/dibujos_plano.txt. Then the pick, the export
// and the sampling as functions alone, and the tools driven with the stylus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "legacy/screens/DlgCartografia.h"
#include "legacy/screens/DlgListaCapas.h"
#include "planview/plano/ElementoDibujo.h"
#include "platform/base/system.h"
#include "resources/dialogos/Cartografia.h"
#include "tests/legacy/screens/PlanoAnteriorPrueba.h"

namespace {

using namespace pruebas_antiguas;
using plano_anterior::Centro;
using plano_anterior::EnUi;
using plano_anterior::Escala;
using plano_anterior::LineaReferencia;
using plano_anterior::Referencias;

// The literals of several tests hang on these rows. "1" and "7" carry "C1 I" and begin the two
// expected code lines, 1-2-3 and 7-7A-PA. "3" and "PA" are described "NO" in different cases, so
// they give no symbol but stay vertices of their line. Moving a point means changing the vertex
// lists, the pick test and the candidate list of the far tap.
const char* const kPuntos =
    "1 1000.000 2000.000 10.000 C1 I\t\n"
    "2 1020.000 2010.000 10.500 C1\t\n"
    "3 1040.000 2010.000 11.000 C1_F\tNO\n"
    "7 1060.000 2020.000 11.500 C1 I\t\n"
    "7A 1080.000 2020.000 12.000 C1\t\n"
    "PA 1100.000 2030.000 12.500 c1 C\tno\n";

// The station is chosen by name in SetUp, as "b2" in lower case, while the file says "B2": the
// test that expects the red triangle at x = 1150 also checks that the match ignores case.
const char* const kBases =
    "B1 1050.000 1980.000 9.000 1.00000000 clavo\n"
    "B2 1150.000 1990.000 9.500 1.00000000 hito\n";

// A line code with a symbol (a code without one draws no line) and a point code.
const char* const kCodigos =
    "C1\t  1\tL\tC1\t  1\tlinea\t0.000\n"
    "ARB\t  2\tP\tARB\t  3\tarbol\t0.000\n";

// The record starts zeroed, so a field not set here is 0. The layer name is written with the size
// of its array as limit, so a name too long is cut and still ends in a null.
RegLineaDXF Linea(const char* capa, double x1, double y1, double x2, double y2) {
  RegLineaDXF l{};
  l.inicio = RegVerticeDXF{x1, y1, 0, 0};
  l.fin = RegVerticeDXF{x2, y2, 0, 0};
  std::snprintf(l.capa, sizeof l.capa, "%s", capa);
  return l;
}

// A test reading screen: each reading appends one line to a file of the project.
class LecturaPrueba : public CLecturaDesdeMapa {
 public:
  // Only the two pointers are kept, not the text behind them, so both strings must outlive the
  // object; the tests pass literals.
  LecturaPrueba(const char* ruta, const char* linea) : ruta_(ruta), linea_(linea) {}
  // The count goes up before the write, so a reading whose append fails is still counted. The
  // result of the append goes back to the map as the result of the reading.
  int LeerDesdeMapa() override {
    ++lecturas;
    return platform::AppendToFile(ruta_, linea_, true);
  }
  int lecturas = 0;

 private:
  const char* ruta_;
  const char* linea_;
};

// Each test gets a project with its own points, bases, alignment and drawing cache, and a program
// folder with its own code database. The map keeps state and services in globals that outlive a
// screen, so SetUp starts from a clean state and TearDown puts back what a test replaced.
class MapaCartografiaTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // The real folder has to be saved before the next line overwrites the global; TearDown copies
    // it back.
    std::strcpy(carpetaPrograma_, g_CarpetaPrograma);
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    WriteDeviceFile("\\prog\\lrm.bdc", kCodigos);
    // The reading base reads its configuration at construction: one of the test's own.
    ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);
    // One field is changed on a copy, and the copy is then both written to the device and set in
    // memory, so code that reads either of them finds the same configuration.
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.tecladoAlFoco = 0;
    ASSERT_EQ(GuardarConfiguracion(configuracion), 1);
    g_Configuracion.Fijar(configuracion);
    ReiniciarEstadoCartografia();
    // Tests replace members of this global, the point picker and the wait of the fly-along, so the
    // whole record is kept here and restored in TearDown.
    servicios_ = g_ServiciosCartografia;
    std::strcpy(g_NombreEstacionLecturas, "b2");
    WriteDeviceFile("\\obra\\obra.pun", kPuntos);
    WriteDeviceFile("\\obra\\obra.bse", kBases);
    WriteDeviceFile("\\obra\\obra.eje", plano_anterior::FicheroEje());
    CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"},
                         {COMPONENTE_BASES, "obra.bse"},
                         {COMPONENTE_EJE, "obra.eje"}});
    // The order of the two layers matters: MUROS becomes row 0 and ARBOLES row 1, both in the
    // layer list and in the visibility kept by position, and the screen's own layers follow from
    // row 2.
    CDibujoDXF cache;
    RegCapaDibujo muros("MUROS", 1), arboles("ARBOLES", 3);
    cache.capas.Anadir(muros);
    cache.capas.Anadir(arboles);
    // The two lines sit below and above the points. Their four ends are candidates of the pick as
    // well, so they appear again in the candidate list of the far-tap test.
    cache.lineas.Anadir(Linea("MUROS", 1000, 1990, 1100, 1990));
    cache.lineas.Anadir(Linea("ARBOLES", 1010, 2040, 1020, 2040));
    ASSERT_EQ(cache.GuardarCache(), 1);
  }
  // The globals go back before the base class tears down its part. The map state is cleared again
  // so that a view or a layer choice left by one test can't reach the next.
  void TearDown() override {
    std::strcpy(g_CarpetaPrograma, carpetaPrograma_);
    g_NombreEstacionLecturas[0] = '\0';
    g_ServiciosCartografia = servicios_;
    ReiniciarEstadoCartografia();
    PantallaTest::TearDown();
  }

 private:
  char carpetaPrograma_[TAM_RUTA] = "";
  RegServiciosCartografia servicios_{};
};

// ---- Reading the screen ---------------------------------------------------------------------

struct Simbolo {
  double x, y;
  int forma, color, tamano, grosor;
};

// A copy of what the plan holds at one moment, so the checks can run after the dialog has closed.
// Text and other element types are not counted.
struct Plano {
  std::vector<Simbolo> simbolos;
  std::vector<std::string> capasLineas;  // the layer of each line element
  int lineasEje = 0;                     // blue lines of width 2
  int polilineas = 0;
};

// Walks the element list on the UI thread and fills a local result by reference, so it relies on
// OnUi returning only when the walk is over. Call it after Settle, or the list may still be that
// of the drawing before.
Plano LeerPlano(ScriptedUser& u, CDlgCartografia& p) {
  Plano r;
  u.OnUi([&] {
    const CVistaPlano& plano = p.Plano();
    for (int i = 0; i < plano.elementos.ObtenerNumElementos(); ++i) {
      CElementoDibujo* e = *plano.elementos.ConsultarElementoExistente(i);
      if (e->tipo == ELEMENTO_SIMBOLO) {
        // The cast holds only because the element's type was checked just before.
        auto* s = static_cast<CSimboloDibujo*>(e);
        r.simbolos.push_back({s->posicion.X, s->posicion.Y, s->forma, s->color, s->tamano,
                              s->grosorPluma});
      } else if (e->tipo == ELEMENTO_LINEA) {
        r.capasLineas.push_back(e->capa);
        // Cache lines, chords of the alignment and chainage marks are all line elements, so width
        // and colour together tell the chords apart. Colours are in Windows order, with blue in
        // the high byte: 0xFF0000 is blue and 0x0000FF is red.
        if (e->grosor == 2 && e->color == 0xFF0000) ++r.lineasEje;
      } else if (e->tipo == ELEMENTO_POLILINEA) {
        // Code lines without vertices count too, so this number can be larger than the number of
        // lines seen on the screen.
        ++r.polilineas;
      }
    }
  });
  return r;
}

// Gives name and visibility in list order. Tests index the result by position: 0 is MUROS, 2 is
// "*EJE " and 8 is "*BASES ".
std::vector<std::pair<std::string, int>> Capas(ScriptedUser& u, CDlgCartografia& p) {
  std::vector<std::pair<std::string, int>> capas;
  u.OnUi([&] {
    auto& lista = p.Dibujo().capas;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
      capas.emplace_back(lista.ObtenerElemento(i)->nombre, lista.ObtenerElemento(i)->visible);
    }
  });
  return capas;
}

// Turns a place of the plan into screen pixels under the view of this moment. A result taken
// before a zoom or a move of the view points somewhere else afterwards.
POINT Pixel(ScriptedUser& u, const CDlgCartografia& p, double x, double y) {
  return plano_anterior::Pixel(u, p, IDC_LIENZO_CARTOGRAFIA, x, y);
}

// The pixel is worked out anew at each call, so the same plan place can be tapped again after the
// scale has changed.
void Tocar(ScriptedUser& u, const CDlgCartografia& p, double x, double y) {
  const POINT q = Pixel(u, p, x, y);
  u.TapAt(q.x, q.y);
  u.Settle();
}

// A button of the map, hidden or not, as its click.
void Boton(ScriptedUser& u, int id) {
  // The click is sent without waiting for its handler, and Settle then lets the screen come to
  // rest, so the caller can read the new state straight away.
  PulsarSinEsperar(u, id);
  u.Settle();
}

// The window is taken now, on the script's side, and the command is posted, so the script doesn't
// wait for a dialog that is going away. The answer travels as the command id: IDOK or IDCANCEL
// with a zero high word is what a click on that button sends.
void Cerrar(ScriptedUser& u, int resultado) {
  HWND ventana = u.ActiveWindow();
  platform::ui::PostToUiThread(
      [ventana, resultado] { SendMessage(ventana, WM_COMMAND, resultado, 0); });
}

// The vertices of the code lines that have any.
std::vector<std::vector<std::pair<double, double>>> VerticesLineas(const CDlgCartografia& p) {
  std::vector<std::vector<std::pair<double, double>>> lineas;
  // The cast only opens access to the elements; the loop reads them and changes nothing.
  auto& todas = const_cast<CVectorBloques<CPolilineaCodigo>&>(p.LineasCodigo());
  for (int i = 0; i < todas.ObtenerNumElementos(); ++i) {
    CPolilineaCodigo* l = todas.ObtenerElemento(i);
    // Skipping the empty lines lets the caller compare just the lines with points: with this
    // fixture two of the six remain.
    if (l->ObtenerNumElementos() == 0) continue;
    std::vector<std::pair<double, double>> v;
    for (int j = 0; j < l->ObtenerNumElementos(); ++j) {
      v.emplace_back(l->ObtenerElemento(j)->X, l->ObtenerElemento(j)->Y);
    }
    lineas.push_back(v);
  }
  return lineas;
}

// ---- Loading and layers -----------------------------------------------------------------------

TEST_F(MapaCartografiaTest, TheTemplatesHaveTheControlsTheScreensBind) {
  // Each id named here must exist in the dialog template. The list is kept by hand, so a control
  // newly bound by the screen is covered only once its id is added.
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CARTOGRAFIA,
      {IDC_LIENZO_CARTOGRAFIA, IDC_LINEA_CARTOGRAFIA, IDC_AMPLIAR_CARTOGRAFIA,
       IDC_REDUCIR_CARTOGRAFIA, IDC_VENTANA_CARTOGRAFIA, IDC_EXTENSION_CARTOGRAFIA,
       IDC_ANTERIOR_CARTOGRAFIA, IDC_DESPLAZAR_CARTOGRAFIA, IDC_INFO_CARTOGRAFIA,
       IDC_CAPAS_CARTOGRAFIA, IDC_LOCALIZAR_CARTOGRAFIA, IDC_DISTANCIA_CARTOGRAFIA,
       IDC_RECORRER_CARTOGRAFIA, IDC_MEDIR_CARTOGRAFIA, IDC_INFO_TEXTO_CARTOGRAFIA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LISTA_CAPAS_ANTERIOR,
      {IDC_TODAS_OCULTAS_ANTERIOR, IDC_TODAS_VISIBLES_ANTERIOR, IDC_LISTA_CAPAS_ANTERIOR}));
}


// The order is the one the other screen tests share: Start launches the script, DoModal blocks
// this side until the script closes the dialog, and Finish tells whether the script ran to its
// end. The script only collects values into locals; the checks come after Finish, when nothing
// changes them any more.
TEST_F(MapaCartografiaTest, OpeningMakesTheLayersWithTheirDefaultsAndDrawsPointsAndCodeLines) {
  CDlgCartografia pantalla;
  ScriptedUser user;
  Plano plano;
  std::vector<std::pair<std::string, int>> capas;
  std::vector<std::vector<std::pair<double, double>>> lineas;
  int muestras = 0, marcas = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CARTOGRAFIA);
    u.Settle();
    plano = LeerPlano(u, pantalla);
    capas = Capas(u, pantalla);
    u.OnUi([&] {
      lineas = VerticesLineas(pantalla);
      muestras = pantalla.NumeroMuestrasEje();
      marcas = pantalla.NumeroMarcasPk();
    });
    Cerrar(u, IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());

  // The two cache layers come first and the ten layers of the screen follow, twelve in all. The
  // space at the end is part of the screen's layer names, and a comparison without it fails.
  const std::vector<std::pair<std::string, int>> esperadas = {
      {"MUROS", 1},           {"ARBOLES", 1},          {"*EJE ", 0},
      {"*ACOTACION ", 0},     {"*PUNTOS ", 1},         {"*NUMERO-PUNTOS ", 1},
      {"*COTA-PUNTOS ", 0},   {"*CODIGO-PUNTOS ", 0},  {"*BASES ", 0},
      {"*NUMERO-BASES ", 0},  {"*COTA-BASES ", 0},     {"*CODIGO-BASES ", 0}};
  EXPECT_EQ(capas, esperadas);
  // Four points drawn: "3" and "PA" are described "NO" (any case); bases hidden.
  ASSERT_EQ(plano.simbolos.size(), 4u);
  // Checks both the look of a visible point and, by x, that 1040 ("3") and 1100 ("PA") are absent.
  for (const Simbolo& s : plano.simbolos) {
    EXPECT_EQ(s.forma, SIMBOLO_CUADRADO);
    EXPECT_EQ(s.color, 0);
    EXPECT_EQ(s.tamano, 2);
    EXPECT_NE(s.x, 1040.0);
    EXPECT_NE(s.x, 1100.0);
  }
  // The cache's lines, and no alignment while its layer is hidden.
  EXPECT_EQ(plano.capasLineas, (std::vector<std::string>{"MUROS", "ARBOLES"}));
  EXPECT_EQ(plano.lineasEje, 0);
  // Each token's own point: "7A" is not "7", "PA" has no digits, "3" is hidden but joins.
  const std::vector<std::vector<std::pair<double, double>>> esperadasLineas = {
      {{1000, 2000}, {1020, 2010}, {1040, 2010}}, {{1060, 2020}, {1080, 2020}, {1100, 2030}}};
  // Exact comparison of doubles works here because the fixture's plan coordinates are whole
  // numbers.
  EXPECT_EQ(lineas, esperadasLineas);
  // The empty lines come too (nothing is drawn of them): the one ended by each start, the
  // one in progress at the end, and the one of the point code "ARB".
  EXPECT_EQ(plano.polilineas, 6);
  // Dividing the alignment into N steps needs N + 1 samples, both ends included: 50 steps give 51.
  // They are computed even though the alignment's layer is hidden.
  EXPECT_EQ(muestras, DIVISIONES_EJE_CARTOGRAFIA + 1);
  EXPECT_GT(marcas, 0);
}

// The two cases share one fixture and run in this order, because the second deletes the project's
// files. An empty code database costs a message box but keeps the twelve layers; without files
// there is no box and the list has no layers, not even the screen's own.
TEST_F(MapaCartografiaTest, AnEmptyCodeDatabaseIsReportedAndMissingFilesLeaveAnEmptyMap) {
  const struct {
    const char* nombre;
    bool conCodigos;
    bool conProyecto;
    bool aviso;
    int capas;
  } casos[] = {{"empty code database", false, true, true, 12},
               {"no project files", true, false, false, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile("\\prog\\lrm.bdc", caso.conCodigos ? kCodigos : "");
    if (!caso.conProyecto) {
      for (const char* f : {"\\obra\\obra.pun", "\\obra\\obra.bse", "\\obra\\obra.eje",
                            "\\obra\\obra.bin"}) {
        DeleteFile(f);
      }
    }
    CDlgCartografia pantalla;
    ScriptedUser user;
    std::string aviso;
    // Starts at a count neither case expects, so a script that stops before reading the layers
    // can't pass by luck.
    size_t capas = 99;
    user.Start([&](ScriptedUser& u) {
      // The box comes up before the map is ready, so it has to be answered first; waiting for the
      // map's template beforehand would leave both sides stuck.
      if (caso.aviso) aviso = u.AnswerBox(IDOK);
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      capas = Capas(u, pantalla).size();
      Cerrar(u, IDCANCEL);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    if (caso.aviso) {
      EXPECT_EQ(aviso, ObtenerMensaje(2, 6, 31));
    }
    EXPECT_EQ(capas, static_cast<size_t>(caso.capas));
  }
}

// Two openings of the screen. The first changes three layers through the list and closes with OK;
// the second looks at what was kept. The choice for MUROS and "*EJE " survives, while "*BASES " is
// back at its default.
TEST_F(MapaCartografiaTest, TheLayerListChangesTheMapAndItsChoiceOutlivesTheScreen) {
  // First opening: hide MUROS, show the alignment and the bases through the list.
  Plano despues;
  {
    CDlgCartografia pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      // The click must not wait for its handler: the list opens on top of the map, and this same
      // script has to work it and close it.
      PulsarSinEsperar(u, IDC_CAPAS_CARTOGRAFIA);
      u.WaitForTemplate(IDD_LISTA_CAPAS_ANTERIOR);
      u.Settle();
      // Each tap flips a row. MUROS was visible and becomes hidden; rows 2 and 8 were hidden and
      // become visible.
      TocarFilaLista(u, IDC_LISTA_CAPAS_ANTERIOR, 0);  // MUROS
      TocarFilaLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);  // *EJE
      TocarFilaLista(u, IDC_LISTA_CAPAS_ANTERIOR, 8);  // *BASES
      Cancelar(u);  // the map takes the layers back all the same
      // The layer change clears the refit flag once the list has given its layers back.
      u.WaitFor([&] { return !EnUi(u, [&] { return pantalla.Ajustar(); }); }, "the new map");
      u.Settle();
      despues = LeerPlano(u, pantalla);
      Cerrar(u, IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(despues.capasLineas.size(), 1u + 50u);  // ARBOLES and the 50 chords
  // The alignment has 51 samples, and joining neighbours gives 50 chords.
  EXPECT_EQ(despues.lineasEje, 50);
  int estaciones = 0, otras = 0;
  for (const Simbolo& s : despues.simbolos) {
    // The shape tells the two kinds of base apart: a triangle for the station, a target for
    // another base. Point symbols are squares and fall through both branches.
    if (s.forma == SIMBOLO_TRIANGULO) {
      ++estaciones;
      EXPECT_EQ(s.x, 1150.0);  // B2, the station, in red
      EXPECT_EQ(s.color, 0x0000FF);
      EXPECT_EQ(s.tamano, 4);
      EXPECT_EQ(s.grosor, 2);
    } else if (s.forma == SIMBOLO_DIANA) {
      ++otras;
      EXPECT_EQ(s.x, 1050.0);
      EXPECT_EQ(s.color, 0xFF0000);
    }
  }
  // The counts are needed besides the checks inside the loop, which would pass without a single
  // base drawn.
  EXPECT_EQ(estaciones, 1);
  EXPECT_EQ(otras, 1);

  // Second opening: the cartography and alignment layers as chosen, the base layers back to
  // their defaults.
  CDlgCartografia pantalla;
  // A new screen object, so what it shows of the first opening can only come from the global state
  // or the project's files.
  ScriptedUser user;
  std::vector<std::pair<std::string, int>> capas;
  Plano plano;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CARTOGRAFIA);
    u.Settle();
    capas = Capas(u, pantalla);
    plano = LeerPlano(u, pantalla);
    Cerrar(u, IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(capas.size(), 12u);
  EXPECT_EQ(capas[0].second, 0);  // MUROS hidden
  EXPECT_EQ(capas[2].second, 1);  // *EJE shown
  EXPECT_EQ(capas[8].second, 0);  // *BASES as created
  EXPECT_EQ(std::count(plano.capasLineas.begin(), plano.capasLineas.end(), "MUROS"), 0);
  EXPECT_EQ(plano.lineasEje, 50);
}

// Uses 300 layers to cross the limit of 256. Every third one is hidden: layer 255 is within the
// limit and comes back hidden, while 258, also a multiple of 3, is past it and keeps the value it
// had.
TEST(CapasCartografia, TheVisibilityOfTheFirst256LayersIsKeptByPosition) {
  ReiniciarEstadoCartografia();
  CVectorBloques<RegCapaDibujo> capas(128);
  for (int i = 0; i < 300; ++i) {
    RegCapaDibujo c(("C" + std::to_string(i)).c_str(), 0);
    c.visible = i % 3 == 0 ? 0 : 1;
    capas.Anadir(c);
  }
  CVectorBloques<RegCapaDibujo> otras = capas;
  RestaurarVisibilidadCapas(&otras);  // nothing kept yet: unchanged
  for (int i = 0; i < 300; ++i) EXPECT_EQ(otras.ObtenerElemento(i)->visible, i % 3 == 0 ? 0 : 1);
  GuardarVisibilidadCapas(&capas);
  // All layers are made visible first, so a 0 found after the restore must come from the kept
  // values.
  for (int i = 0; i < 300; ++i) otras.ObtenerElemento(i)->visible = 1;
  RestaurarVisibilidadCapas(&otras);
  for (int i = 0; i < 300; ++i) {
    // The && binds tighter than the ?:, so 0 is expected only where both conditions hold, and 1
    // elsewhere.
    EXPECT_EQ(otras.ObtenerElemento(i)->visible, i < MAX_CAPAS_GUARDADAS && i % 3 == 0 ? 0 : 1)
        << i;
  }
  // This test has no fixture to clean up after it, so it clears the global state itself.
  ReiniciarEstadoCartografia();
}

TEST_F(MapaCartografiaTest, RepaintsDrawTheMarksOnceAndRebuildingLeavesTheCacheOut) {
  // The cartography and the alignment with its marks shown, as a user chose before.
  g_EstadoCartografia.capasGuardadas = 1;
  // Positions 0 to 3 are MUROS, ARBOLES, "*EJE " and "*ACOTACION ". Setting them before the screen
  // exists stands for a choice made in an earlier opening.
  for (int i = 0; i < 4; ++i) g_EstadoCartografia.visibles[i] = 1;
  CDlgCartografia pantalla;
  ScriptedUser user;
  Plano antes, repintado, despues;
  int marcas = 0;
  std::vector<bool> botones;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CARTOGRAFIA);
    u.Settle();
    antes = LeerPlano(u, pantalla);
    u.OnUi([&] {
      pantalla.Redibujar();
      pantalla.Redibujar();
      // Read after both repaints, while the first copy of the plan was taken before them. If a
      // repaint added the marks again, the line counts before and after would no longer agree with
      // this number.
      marcas = pantalla.NumeroMarcasPk();
    });
    repintado = LeerPlano(u, pantalla);
    u.SavePng("MapaCartografia_eje_marcas.png");
    u.OnUi([&] { pantalla.ReconstruirDibujo(); });
    despues = LeerPlano(u, pantalla);
    u.OnUi([&] {
      pantalla.MostrarBotones(0);
      for (int id : {IDC_AMPLIAR_CARTOGRAFIA, IDC_REDUCIR_CARTOGRAFIA, IDC_VENTANA_CARTOGRAFIA,
                     IDC_EXTENSION_CARTOGRAFIA, IDC_ANTERIOR_CARTOGRAFIA, IDC_DESPLAZAR_CARTOGRAFIA,
                     IDC_INFO_CARTOGRAFIA, IDC_CAPAS_CARTOGRAFIA, IDC_LOCALIZAR_CARTOGRAFIA}) {
        // IsWindowVisible also reports false when a parent window is hidden, so it is asked while
        // the map is still open; a false then belongs to the button itself.
        botones.push_back(IsWindowVisible(GetDlgItem(pantalla.m_hWnd, id)) != 0);
      }
    });
    Cerrar(u, IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // Cache lines, 50 chords and one line a mark: the same after two more repaints.
  ASSERT_GT(marcas, 0);
  EXPECT_EQ(antes.capasLineas.size(), 2u + 50u + marcas);
  EXPECT_EQ(repintado.capasLineas.size(), antes.capasLineas.size());
  // Rebuilt: the chords and the marks again, but the cache went straight into the plan.
  EXPECT_EQ(despues.capasLineas.size(), 50u + marcas);
  // The total alone could match by accident, so the missing cache layer is also checked by name.
  EXPECT_EQ(std::count(despues.capasLineas.begin(), despues.capasLineas.end(), "MUROS"), 0);
  EXPECT_EQ(despues.simbolos.size(), antes.simbolos.size());
  EXPECT_EQ(botones, std::vector<bool>(9, false));
}

// Four entities go in and two come out. The polyline's "vista" matches the layer "VISTA" in spite
// of the case, and "SIN_CAPA" is not in the list, which counts as visible. The line and the text
// on "OCULTA" are left out.
TEST(DibujoCartografia, OnlyTheEntitiesOfVisibleLayersBecomeElementsNamedAfterTheirLayer) {
  CDibujoCartografia dibujo;
  dibujo.AnadirCapaPropia("VISTA", 1);
  dibujo.AnadirCapaPropia("OCULTA", 0);
  RegPolilineaDXF pl{};
  // The memory comes zeroed, so the first vertex is the origin and only the second needs setting.
  pl.vertices = static_cast<RegVerticeDXF*>(ReservarMemoriaCero(2, sizeof(RegVerticeDXF)));
  pl.n = pl.capacidad = 2;
  pl.vertices[1] = RegVerticeDXF{5, 5, 0, 0};
  std::snprintf(pl.capa, sizeof pl.capa, "vista");
  dibujo.polilineas.Anadir(pl);
  dibujo.lineas.Anadir(Linea("OCULTA", 0, 0, 1, 1));
  dibujo.lineas.Anadir(Linea("SIN_CAPA", 0, 0, 1, 1));  // a layer not listed is shown
  RegTextoDXF t{};
  std::snprintf(t.capa, sizeof t.capa, "OCULTA");
  dibujo.textos.Anadir(t);
  CVistaPlano plano;
  EXPECT_EQ(dibujo.AnadirEntidadesVisibles(plano), 2);
  ASSERT_EQ(plano.elementos.ObtenerNumElementos(), 2);
  EXPECT_EQ((*plano.elementos.ObtenerElemento(0))->tipo, ELEMENTO_POLILINEA_DIBUJO);
  // The element keeps the layer name as the entity spelled it, not as the layer list does.
  EXPECT_STREQ((*plano.elementos.ObtenerElemento(0))->capa, "vista");
  EXPECT_STREQ((*plano.elementos.ObtenerElemento(1))->capa, "SIN_CAPA");
  // 7 is a value no layer here has, so it shows whether the call wrote the colour. For the hidden
  // layer it becomes 0; for a layer not in the list it stays 7.
  int color = 7;
  EXPECT_EQ(dibujo.CapaVisibleColor("oculta", &color), 0);
  EXPECT_EQ(color, 0);
  color = 7;
  EXPECT_EQ(dibujo.CapaVisibleColor("NINGUNA", &color), 1);
  EXPECT_EQ(color, 7);
}

// ---- The sampling, the pick and the export alone ------------------------------------------------

TEST(EjeCartografia, TheAlignmentIsSampledInFiftyStepsAndEqualEndsGiveOnePoint) {
  CVectorBloques<RegElementoEje> eje(128);
  const auto registros = Referencias("eje_registro");
  ASSERT_EQ(registros.size(), 3u);
  // Each reference row gives, in this order, chainage, x, y, azimuth, parameter and radius. The
  // record type is not in the row: a radius other than zero makes it an arc, and zero a straight.
  for (const LineaReferencia& r : registros) {
    RegElementoEje e{};
    e.pk = r.v[0];
    e.x = r.v[1];
    e.y = r.v[2];
    e.azimut = r.v[3];
    e.parametro = r.v[4];
    e.radio = r.v[5];
    e.tipo = r.v[5] != 0 ? TIPO_REGISTRO_ARCO : TIPO_REGISTRO_RECTA;
    eje.Anadir(e);
  }
  // A record's length is the distance to the next chainage. The last record has no next one, so
  // the loop stops before it and its length stays 0.
  for (int i = 0; i + 1 < 3; ++i) {
    eje.ObtenerElemento(i)->longitud = eje.ObtenerElemento(i + 1)->pk - eje.ObtenerElemento(i)->pk;
  }
  CVectorBloques<double> xs(128), ys(128);
  ASSERT_EQ(MuestrearEjeCartografia(&eje, &xs, &ys), 51);
  // Samples 0..25 on the straight y = 2000 every 4 m; 25..50 on the circle of radius 200
  // about (1100, 1800), every 4 m of arc.
  for (int i = 0; i <= 50; ++i) {
    const double x = *xs.ObtenerElemento(i), y = *ys.ObtenerElemento(i);
    if (i <= 25) {
      EXPECT_NEAR(x, 1000 + 4.0 * i, 1e-6) << i;
      EXPECT_NEAR(y, 2000, 1e-6) << i;
    } else {
      // The angle turned is arc length over radius. At the last sample, i = 50, that is 100 / 200
      // = 0.5 rad, which gives about x = 1195.885 and y = 1975.517.
      const double a = 4.0 * (i - 25) / 200.0;
      EXPECT_NEAR(x, 1100 + 200 * std::sin(a), 1e-3) << i;
      EXPECT_NEAR(y, 1800 + 200 * std::cos(a), 1e-3) << i;
    }
  }
  // One record, or a last chainage equal to the first: the point there, once.
  eje.ObtenerElemento(2)->pk = 0;
  eje.ObtenerElemento(1)->pk = 0;
  // The vectors still hold the 51 samples of the call before, so this also checks that the second
  // call does not simply add to them.
  ASSERT_EQ(MuestrearEjeCartografia(&eje, &xs, &ys), 1);
  EXPECT_NEAR(*xs.ObtenerElemento(0), 1000, 1e-6);
  EXPECT_NEAR(*ys.ObtenerElemento(0), 2000, 1e-6);
}

// A view of 200 x 200 pixels, one pixel a metre, centred on the origin: pixel offsets are
// metres.
void VistaMetrica(CVistaPlano* v) {
  v->anchoCliente = 200;
  v->altoCliente = 200;
  v->centroX = 0;
  v->centroY = 0;
  v->escala = 1;
  v->sentidoY = 1;
  v->modoPixel = 0;
}

// Each case builds its own drawing, points and alignment samples, and one call of the pick is
// checked for coordinates, height, polyline index and layer. The limit is tested at 49 and 51
// pixels, one axis at a time; none of the cases fixes what happens at exactly 50.
TEST(SeleccionCartografia, ThePickTakesTheNearestCandidateWithinFiftyPixelsBothWays) {
  CVistaPlano vista;
  VistaMetrica(&vista);
  struct Caso {
    const char* nombre;
    std::vector<RegPunto3D> puntos;  // Z tells which candidate won
    std::vector<std::pair<double, double>> muestras;
    bool conPolilinea;
    RegPunto3D esperado;
    int indice;
    const char* capa;
  };
  // The height -1 belongs to no candidate, so the resulting Z tells whether the height came from
  // the tap or from a point.
  const RegPunto3D toque{0, 0, -1};
  // In the tie, (3, 4) and (4, 3) are both 5 pixels away and the point wins. A sample at 5 beats a
  // point at 30 but gives only X and Y. In the last case the polyline's vertex at 20 pixels sets
  // index 0 and layer MUROS; the point at about 1.4 pixels then takes the coordinates and leaves
  // both as they were.
  const std::vector<Caso> casos = {
      {"empty map: the tapped point", {}, {}, false, toque, -1, "antes"},
      {"nearest point", {{30, 0, 1}, {10, 5, 2}}, {}, false, {10, 5, 2}, -1, "antes"},
      {"a point and a sample tied: the point", {{3, 4, 7}}, {{4, 3}}, false, {3, 4, 7}, -1,
       "antes"},
      {"a nearer sample keeps the tap's height", {{30, 0, 7}}, {{4, 3}}, false, {4, 3, -1}, -1,
       "antes"},
      {"49 pixels across", {{49, 0, 3}}, {}, false, {49, 0, 3}, -1, "antes"},
      {"51 pixels across: nothing", {{51, 0, 3}}, {}, false, toque, -1, "antes"},
      {"51 pixels up, 10 across: nothing", {{10, 51, 3}}, {}, false, toque, -1, "antes"},
      {"a point nearer than a polyline keeps the polyline's index", {{1, 1, 9}}, {}, true,
       {1, 1, 9}, 0, "MUROS"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CDibujoDXF dibujo;
    RegCapaDibujo capa("MUROS", 1);
    dibujo.capas.Anadir(capa);
    if (caso.conPolilinea) {
      RegPolilineaDXF pl{};
      pl.vertices = static_cast<RegVerticeDXF*>(ReservarMemoriaCero(2, sizeof(RegVerticeDXF)));
      pl.n = pl.capacidad = 2;
      pl.vertices[0] = RegVerticeDXF{20, 0, 5, 0};
      pl.vertices[1] = RegVerticeDXF{40, 0, 5, 0};
      std::snprintf(pl.capa, sizeof pl.capa, "MUROS");
      dibujo.polilineas.Anadir(pl);
    }
    CVectorBloques<RegPunto> puntos(128);
    for (const RegPunto3D& q : caso.puntos) {
      RegPunto p{};
      p.x = q.X;
      p.y = q.Y;
      p.z = q.Z;
      puntos.Anadir(p);
    }
    CVectorBloques<double> xs(128), ys(128);
    // The samples live in two parallel vectors: position i of one belongs with position i of the
    // other, so they must grow together.
    for (const auto& [x, y] : caso.muestras) {
      xs.Anadir(x);
      ys.Anadir(y);
    }
    // The point goes in as the tapped place and comes out as the picked one. Index and layer start
    // at -1 and "antes", values that remain when no polyline is found.
    RegPunto3D p = toque;
    int indice = -1;
    char capaElegida[TAM_CAPA_ELEMENTO] = "antes";
    BuscarPuntoCercano(&dibujo, {&puntos, &xs, &ys, 1, 1}, vista, &p, &indice, capaElegida);
    EXPECT_EQ(p.X, caso.esperado.X);
    EXPECT_EQ(p.Y, caso.esperado.Y);
    EXPECT_EQ(p.Z, caso.esperado.Z);
    EXPECT_EQ(indice, caso.indice);
    EXPECT_STREQ(capaElegida, caso.capa);
  }
}

TEST_F(MapaCartografiaTest, APolylineIsExportedWithDistancesAndAzimuthsOrNothingAtAll) {
  CVectorBloques<RegPolilineaDXF> polilineas(128);
  RegPolilineaDXF pl{};
  pl.vertices = static_cast<RegVerticeDXF*>(ReservarMemoriaCero(3, sizeof(RegVerticeDXF)));
  pl.n = pl.capacidad = 3;
  pl.vertices[0] = RegVerticeDXF{0, 0, 0, 0};
  pl.vertices[1] = RegVerticeDXF{3, 4, 0, 0};
  pl.vertices[2] = RegVerticeDXF{3, 10, 0, 0};
  polilineas.Anadir(pl);
  // The first column is the distance run from the first vertex, not the length of one side:
  // hypot(3, 4) = 5, and the 6 m from y = 4 to y = 10 bring it to 11.
  ASSERT_EQ(ExportarPolilineaDXF(&polilineas, 0, "\\exportada.txt"), 1);
  // Azimuth of (3, 4) from north clockwise: atan2(3, 4) = 0.643501 rad = 40.9666 gons; then
  // due north (0), which the last vertex repeats.
  EXPECT_EQ(ReadDeviceFile("\\exportada.txt"),
            "0.000\t0.000\t0.000\t40.9666\t0.000\t0.000\n"
            "5.000\t3.000\t4.000\t0.0000\t0.000\t0.000\n"
            "11.000\t3.000\t10.000\t0.0000\t0.000\t0.000\n");
  // No such polyline, or no such folder: 0 and nothing written; the file there stays.
  EXPECT_EQ(ExportarPolilineaDXF(&polilineas, 1, "\\exportada.txt"), 0);
  // With one polyline the only valid index is 0. One past the end and a negative index are both
  // refused.
  EXPECT_EQ(ExportarPolilineaDXF(&polilineas, -1, "\\exportada.txt"), 0);
  EXPECT_EQ(ExportarPolilineaDXF(&polilineas, 0, "\\no_existe\\exportada.txt"), 0);
  EXPECT_FALSE(ExisteFichero("\\no_existe\\exportada.txt"));
  // Reading the start of the file again shows that the refused exports did not empty it.
  EXPECT_EQ(ReadDeviceFile("\\exportada.txt").substr(0, 5), "0.000");
  // The test allocated these vertices itself, and they can go only now that the last export has
  // read them.
  LiberarMemoria(pl.vertices);
}

// ---- Tools and modes --------------------------------------------------------------------------

TEST_F(MapaCartografiaTest, ToolsFollowTheirTapAndDragRules) {
  // One script goes through the tools in sequence, and each starts from the view the one before
  // left, so the order of the steps fixes the expected scales. With s as the fitted scale: zoom-in
  // button 2s, first tap still 2s, second tap 4s, zoom-out button 2s.
  CDlgCartografia pantalla;
  ScriptedUser user;
  double ajustada = 0, ampliada = 0, unToque = 0, dosToques = 0, reducida = 0, trasPulsar = 0,
         ventana = 0, encuadrada = 0;
  bool esperaUnToque = false, esperaTrasPulsar = false, ajustarFinal = false;
  RegPunto3D a{}, c{}, centroVentana{}, tocado{};
  std::string distanciaCero, distancia, info;
  RegPunto3D d1{}, d2{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CARTOGRAFIA);
    u.Settle();
    ajustada = Escala(u, pantalla);
    Boton(u, IDC_AMPLIAR_CARTOGRAFIA);
    ampliada = Escala(u, pantalla);
    // After the button the tool stays active and takes two taps. The first is only remembered,
    // which is why the scale must not change while the screen reports that it is waiting.
    Tocar(u, pantalla, 1050, 2000);
    unToque = Escala(u, pantalla);
    esperaUnToque = EnUi(u, [&] { return pantalla.Esperando(); });
    Tocar(u, pantalla, 1050, 2000);
    dosToques = Escala(u, pantalla);
    Boton(u, IDC_REDUCIR_CARTOGRAFIA);
    reducida = Escala(u, pantalla);
    // Window: a press and lift without moving keeps the first point; the drag then ends it.
    Boton(u, IDC_VENTANA_CARTOGRAFIA);
    // Both corners are turned into pixels after the zoom-out, since the conversion depends on the
    // scale in force.
    const POINT pa = Pixel(u, pantalla, 1030, 2015);
    const POINT pc = Pixel(u, pantalla, 1070, 1995);
    u.TapAt(pa.x, pa.y);
    u.Settle();
    trasPulsar = Escala(u, pantalla);
    esperaTrasPulsar = EnUi(u, [&] { return pantalla.Esperando(); });
    a = EnUi(u, [&] { return pantalla.PrimerPunto(); });
    // The pen goes down at another corner than the first tap. If the drag replaced the first
    // point, the window would have no width and its centre would not be halfway between the two
    // points read back.
    u.PenDown(pc.x, pa.y);
    u.PenMove((pa.x + pc.x) / 2, (pa.y + pc.y) / 2);
    u.PenMove(pc.x, pc.y);
    u.PenUp(pc.x, pc.y);
    u.Settle();
    c = EnUi(u, [&] { return pantalla.SegundoPunto(); });
    ventana = Escala(u, pantalla);
    centroVentana = Centro(u, pantalla);
    // Distance: twice at one place, then between two places.
    Boton(u, IDC_DISTANCIA_CARTOGRAFIA);
    Tocar(u, pantalla, 1040, 2005);
    Tocar(u, pantalla, 1040, 2005);
    distanciaCero = u.Text(IDC_LINEA_CARTOGRAFIA);
    Tocar(u, pantalla, 1035, 2005);
    // Each point is read from the screen right after its tap: a tap falls on a whole pixel, so the
    // stored place differs a little from the one asked for.
    d1 = EnUi(u, [&] { return pantalla.PrimerPunto(); });
    Tocar(u, pantalla, 1045, 2010);
    d2 = EnUi(u, [&] { return pantalla.SegundoPunto(); });
    distancia = u.Text(IDC_LINEA_CARTOGRAFIA);
    // Information at a tap.
    Boton(u, IDC_INFO_CARTOGRAFIA);
    // Nothing with a layer is picked here, so the expected text ends right after "Capa:".
    Tocar(u, pantalla, 1050, 2008);
    tocado = EnUi(u, [&] { return pantalla.PuntoTocado(); });
    info = u.Text(IDC_LINEA_CARTOGRAFIA);
    Boton(u, IDC_EXTENSION_CARTOGRAFIA);
    encuadrada = Escala(u, pantalla);
    ajustarFinal = EnUi(u, [&] { return pantalla.Ajustar(); });
    Cerrar(u, IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(ampliada, 2 * ajustada);
  EXPECT_DOUBLE_EQ(unToque, ampliada);
  EXPECT_TRUE(esperaUnToque);
  EXPECT_DOUBLE_EQ(dosToques, 4 * ajustada);
  EXPECT_DOUBLE_EQ(reducida, 2 * ajustada);
  EXPECT_DOUBLE_EQ(trasPulsar, reducida);
  EXPECT_TRUE(esperaTrasPulsar);
  EXPECT_GT(ventana, reducida);
  // The scale is pixels per metre, so 2.0 / ventana is two pixels in metres, which leaves room for
  // rounding the corners to pixels.
  EXPECT_NEAR(centroVentana.X, (a.X + c.X) / 2, 2.0 / ventana);
  EXPECT_NEAR(centroVentana.Y, (a.Y + c.Y) / 2, 2.0 / ventana);
  EXPECT_EQ(distanciaCero, "Distancia: 0.00");
  // The expected text comes from the stored points, so it must match to the last digit. The next
  // check ties those points to the intended places, hypot(10, 5) = 11.18 m, within a metre.
  char esperada[64];
  std::snprintf(esperada, sizeof esperada, "Distancia: %0.2lf",
                std::hypot(d2.X - d1.X, d2.Y - d1.Y));
  EXPECT_EQ(distancia, esperada);
  EXPECT_NEAR(std::hypot(d2.X - d1.X, d2.Y - d1.Y), std::hypot(10.0, 5.0), 1.0);
  char textoInfo[128];
  std::snprintf(textoInfo, sizeof textoInfo, "X:%0.3lf Y:%0.3lf Capa:", tocado.X, tocado.Y);
  EXPECT_EQ(info, textoInfo);
  EXPECT_NEAR(tocado.X, 1050, 1.0);
  EXPECT_DOUBLE_EQ(encuadrada, ajustada);
  EXPECT_TRUE(ajustarFinal);
}

// Five openings in a row share the kept state: fitted, zoomed in and closed with OK, shown again,
// shown again and then zoom all with Cancel, fitted once more. The third opening closes with
// Cancel, and the fourth still finds the window: Cancel alone does not drop it.
TEST_F(MapaCartografiaTest, TheWindowAtOkIsShownAgainUntilZoomAllAndCancelDropIt) {
  struct Apertura {
    std::function<void(ScriptedUser&)> pasos;
    int cierre;
    double escala = 0;
  };
  std::vector<Apertura> aperturas = {
      {[](ScriptedUser&) {}, IDCANCEL},
      {[](ScriptedUser& u) {
         Boton(u, IDC_AMPLIAR_CARTOGRAFIA);
         Boton(u, IDC_AMPLIAR_CARTOGRAFIA);
       },
       IDOK},
      {[](ScriptedUser&) {}, IDCANCEL},
      {[](ScriptedUser& u) { Boton(u, IDC_EXTENSION_CARTOGRAFIA); }, IDCANCEL},
      {[](ScriptedUser&) {}, IDCANCEL},
  };
  double alCerrar = 0;
  RegPunto3D centroAlCerrar{};
  std::vector<RegPunto3D> centros(aperturas.size());
  for (size_t i = 0; i < aperturas.size(); ++i) {
    CDlgCartografia pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      // Scale and centre are taken before the opening's own steps, so they describe what the
      // screen showed on its own.
      aperturas[i].escala = Escala(u, pantalla);
      centros[i] = Centro(u, pantalla);
      aperturas[i].pasos(u);
      if (i == 1) {
        alCerrar = Escala(u, pantalla);
        centroAlCerrar = Centro(u, pantalla);
      }
      Cerrar(u, aperturas[i].cierre);
    });
    EXPECT_EQ(pantalla.DoModal(), aperturas[i].cierre);
    ASSERT_TRUE(user.Finish());
  }
  const double ajustada = aperturas[0].escala;
  // Two zoom-ins double the fitted scale twice, hence the factor 4.
  EXPECT_NEAR(alCerrar, 4 * ajustada, 1e-9 * ajustada);
  // The opener can take the view state kept at OK; none before any OK.
  CDlgCartografia otra;
  // This object was not opened as a dialog: the kept view is put straight into its plan, and the
  // result tells whether there was one. After the reset there is none and it returns 0.
  EXPECT_EQ(otra.RestaurarVista(), 1);
  EXPECT_DOUBLE_EQ(otra.Plano().escala, alCerrar);
  ReiniciarEstadoCartografia();
  EXPECT_EQ(otra.RestaurarVista(), 0);
  // The window kept at OK, fitted with the plan's margins: the same centre, a little less
  // scale (the margins are a tenth of the canvas each side).
  for (size_t i : {2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(centros[i].X, centroAlCerrar.X, 1.0 / alCerrar);
    EXPECT_NEAR(centros[i].Y, centroAlCerrar.Y, 1.0 / alCerrar);
    EXPECT_LE(aperturas[i].escala, alCerrar);
    // Margins of a tenth on each side leave 0.8 of the canvas, so the scale should be about 0.8 of
    // the one at closing; 0.75 leaves some slack.
    EXPECT_GT(aperturas[i].escala, 0.75 * alCerrar);
  }
  EXPECT_DOUBLE_EQ(aperturas[4].escala, ajustada);  // zoom all, then Cancel
}

// The script ends with the tap and sends no close: the pick itself has to close the dialog with
// IDOK, otherwise DoModal would not return.
TEST_F(MapaCartografiaTest, InPickModeTheFirstTapPicksTheNearestPointAndCloses) {
  const struct {
    const char* nombre;
    bool informacion;  // the information button first: the pick's tool again
  } casos[] = {{"tool of construction", false}, {"information button", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CDlgCartografia pantalla;
    // The mode is set before DoModal, so the screen opens with the pick already active. This mode
    // has no linked screen, hence the null.
    pantalla.EstablecerModo(CDlgCartografia::MODO_SELECCION, nullptr);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      if (caso.informacion) Boton(u, IDC_INFO_CARTOGRAFIA);
      const POINT q = Pixel(u, pantalla, 1020, 2010);
      // The tap is off by 3 and 2 pixels on purpose. The result must still be exactly 1020, 2010
      // with the point's height 10.5, which shows that it came from the point and not from the
      // tap.
      u.TapAt(q.x + 3, q.y - 2);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.PuntoTocado().X, 1020.0);
    EXPECT_EQ(pantalla.PuntoTocado().Y, 2010.0);
    EXPECT_EQ(pantalla.PuntoTocado().Z, 10.5);
    EXPECT_EQ(pantalla.IndiceSeleccionado(), -1);
    // No polyline was picked: nothing to export, and no box about it.
    EXPECT_EQ(pantalla.ExportarPolilinea("\\obra\\polilinea.txt"), 0);
    EXPECT_FALSE(ExisteFichero("\\obra\\polilinea.txt"));
  }
}

TEST_F(MapaCartografiaTest, InPickModeATapFarFromEverythingKeepsTheTappedPlaceAndOkReturnsIt) {
  CDlgCartografia pantalla;
  pantalla.EstablecerModo(CDlgCartografia::MODO_SELECCION, nullptr);
  ScriptedUser user;
  RegPunto3D tocado{};
  int cercania = 0;  // pixels, either way, from the tap to the nearest candidate
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CARTOGRAFIA);
    u.Settle();
    // Near the canvas's lower edge, under the drawing, which fills its width.
    POINT q{};
    // The pixel and its place in the plan are worked out in one go on the UI thread, under the
    // same view. The plan takes canvas pixels, so the change to screen coordinates comes last.
    u.OnUi([&] {
      HWND lienzo = GetDlgItem(pantalla.m_hWnd, IDC_LIENZO_CARTOGRAFIA);
      RECT r{};
      GetClientRect(lienzo, &r);
      const POINT dentro{r.right / 2, r.bottom - 6};
      pantalla.Plano().PantallaAMundo(dentro.x, dentro.y, &tocado);
      q = dentro;
      ClientToScreen(lienzo, &q);
    });
    // The points (hidden ones too) and the ends of the cache's lines.
    const std::vector<std::pair<double, double>> candidatos = {
        {1000, 2000}, {1020, 2010}, {1040, 2010}, {1060, 2020}, {1080, 2020}, {1100, 2030},
        {1000, 1990}, {1100, 1990}, {1010, 2040}, {1020, 2040}};
    // Starts far above any screen distance, so the first candidate replaces it.
    cercania = 1 << 20;
    for (const auto& [x, y] : candidatos) {
      const POINT c = Pixel(u, pantalla, x, y);
      // The larger of the two axis distances is used: a candidate 30 pixels across and 60 down
      // counts as 60. Above the pick radius it is out of reach on at least one axis.
      cercania = std::min(cercania, static_cast<int>(std::max(std::abs(c.x - q.x),
                                                              std::abs(c.y - q.y))));
    }
    u.TapAt(q.x, q.y);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // A check on the set-up: with a candidate inside the radius the pick would rightly jump to it,
  // and the comparisons below would fail for the wrong reason.
  ASSERT_GT(cercania, RADIO_SELECCION_CARTOGRAFIA);
  EXPECT_DOUBLE_EQ(pantalla.PuntoTocado().X, tocado.X);
  EXPECT_DOUBLE_EQ(pantalla.PuntoTocado().Y, tocado.Y);
  EXPECT_EQ(pantalla.IndiceSeleccionado(), -1);
  // OK ran in full: the view is kept for the next opening.
  EXPECT_EQ(g_EstadoCartografia.vistaGuardada, 1);
}

// The cases build on each other through the project's files. The first reading takes the points
// from 6 to 7, the second the bases from 2 to 3, and the third, with no linked screen, finds both
// as they were left. Changing the order changes the expected counts.
TEST_F(MapaCartografiaTest, ModesTwoAndThreeAskTheLinkedScreenForANewReading) {
  LecturaPrueba puntos("\\obra\\obra.pun", "9 1070.000 2005.000 10.000 ARB\t\n");
  LecturaPrueba bases("\\obra\\obra.bse", "B3 1120.000 1985.000 9.000 1.00000000 nuevo\n");
  const struct {
    int modo;
    LecturaPrueba* pantalla;
    int puntos, bases;
  } casos[] = {{CDlgCartografia::MODO_LECTURA_PUNTOS, &puntos, 7, 2},
               {CDlgCartografia::MODO_LECTURA_BASES, &bases, 7, 3},
               {CDlgCartografia::MODO_VISOR_LECTURA, nullptr, 7, 3}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.modo);
    CDlgCartografia pantalla;
    pantalla.EstablecerModo(caso.modo, caso.pantalla);
    ScriptedUser user;
    int numPuntos = 0, numBases = 0;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      // In the reading modes this button asks the linked screen for a reading, and the counts read
      // next show that the map has loaded the files again.
      Boton(u, IDC_ANTERIOR_CARTOGRAFIA);
      numPuntos = EnUi(u, [&] { return pantalla.NumeroPuntos(); });
      numBases = EnUi(u, [&] { return pantalla.NumeroBases(); });
      Cerrar(u, IDCANCEL);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    if (caso.pantalla) {
      EXPECT_EQ(caso.pantalla->lecturas, 1);
    }
    EXPECT_EQ(numPuntos, caso.puntos);
    EXPECT_EQ(numBases, caso.bases);
  }
  // Checked again at the end: the total stays at one each, so neither screen was called during
  // another mode's turn.
  EXPECT_EQ(puntos.lecturas, 1);
  EXPECT_EQ(bases.lecturas, 1);
}

// Stands in for the dialog that asks for a point: it fills in the end of the straight and returns
// 1 for accepted.
int g_LocalizarAceptado(CWnd*, RegPunto3D* p) {
  *p = RegPunto3D{1100, 2000, 0};
  return 1;
}
// Returns 0 for cancelled and leaves the caller's point untouched.
int g_LocalizarCancelado(CWnd*, RegPunto3D*) { return 0; }

TEST_F(MapaCartografiaTest, LocateCentresOnTheAcceptedPointAndACancelLeavesTheView) {
  const struct {
    const char* nombre;
    int (*picker)(CWnd*, RegPunto3D*);
    bool centra;
  } casos[] = {{"accepted", g_LocalizarAceptado, true}, {"cancelled", g_LocalizarCancelado, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The picker has to be in place before the button is pressed. The fixture puts the original
    // services back.
    g_ServiciosCartografia.elegirPunto = caso.picker;
    CDlgCartografia pantalla;
    ScriptedUser user;
    RegPunto3D antes{}, despues{};
    double mitad = 0;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      antes = Centro(u, pantalla);
      // Half the canvas width in pixels, taken while the window exists, is where the cross must
      // stand once the point is centred.
      mitad = EnUi(u, [&] { return pantalla.Plano().anchoCliente / 2.0; });
      Boton(u, IDC_LOCALIZAR_CARTOGRAFIA);
      despues = Centro(u, pantalla);
      Cerrar(u, IDCANCEL);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    if (caso.centra) {
      EXPECT_DOUBLE_EQ(despues.X, 1100);
      EXPECT_DOUBLE_EQ(despues.Y, 2000);
      // The red cross stands at the centred point: the canvas's centre pixel.
      EXPECT_NEAR(g_EstadoCartografia.marcaX, mitad, 1.0);
    } else {
      EXPECT_DOUBLE_EQ(despues.X, antes.X);
      EXPECT_DOUBLE_EQ(despues.Y, antes.Y);
    }
  }
}

// An OK or a Cancel tapped during the fly-along stops the tour first, then closes the screen
// with that answer; after an OK the view where the tour stopped is the one kept.
TEST_F(MapaCartografiaTest, ClosingDuringTheFlyAlongStopsItFirst) {
  g_ServiciosCartografia.esperaRecorrido = 3000;  // ms a record: the close must cut it short
  // OK has to be first. Its round checks that no view was kept before closing; by the Cancel round
  // the view kept by that OK is already there, so the check is made only for OK.
  for (const int respuesta : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(respuesta == IDOK ? "OK" : "Cancel");
    CDlgCartografia pantalla;
    ScriptedUser user;
    RegPunto3D primero{};
    DWORD cierre = 0;
    int guardadaAntes = -1;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CARTOGRAFIA);
      u.Settle();
      // The tour keeps running after the click, so the script can't wait for it to end; it waits
      // for the flag that says the tour has begun.
      PulsarSinEsperar(u, IDC_RECORRER_CARTOGRAFIA);
      u.WaitFor([&] { return EnUi(u, [&] { return pantalla.RecorridoEnCurso(); }); }, "tour");
      primero = Centro(u, pantalla);
      guardadaAntes = g_EstadoCartografia.vistaGuardada;
      // The clock starts just before the close is posted and stops when DoModal returns. Less than
      // 2000 ms proves that the 3000 ms wait at a record was cut short.
      cierre = GetTickCount();
      Cerrar(u, respuesta);
    });
    EXPECT_EQ(pantalla.DoModal(), respuesta);
    const DWORD fin = GetTickCount();
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(pantalla.RecorridoEnCurso());
    EXPECT_LT(fin - cierre, 2000u);
    // The tour starts at the beginning of the alignment, (1000, 2000), and the close comes during
    // that first wait, so the view kept by OK has the same centre.
    EXPECT_DOUBLE_EQ(primero.X, 1000);
    EXPECT_DOUBLE_EQ(primero.Y, 2000);
    if (respuesta == IDOK) {
      EXPECT_EQ(guardadaAntes, 0);
      EXPECT_EQ(g_EstadoCartografia.vistaGuardada, 1);
      EXPECT_DOUBLE_EQ(g_EstadoCartografia.vista.centroX, 1000);
      EXPECT_DOUBLE_EQ(g_EstadoCartografia.vista.centroY, 2000);
    }
  }
}

// ---- The layer list ---------------------------------------------------------------------------

TEST_F(MapaCartografiaTest, TheLayerListFlipsRowsSetsAllAndGivesItsLayersBackOnCancel) {
  // The list works here without the map. The constructor leaves a layer visible, so only "*EJE "
  // has to be hidden to get a mixed start.
  CVectorBloques<RegCapaDibujo> capas(128);
  for (const char* nombre : {"MUROS", "*EJE ", "*PUNTOS "}) capas.Anadir(RegCapaDibujo(nombre, 0));
  capas.ObtenerElemento(1)->visible = 0;
  CDlgListaCapas lista;
  lista.CargarCapas(&capas);
  ScriptedUser user;
  std::vector<std::string> inicio, unToque, dosToques, fuera, visibles, ocultas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTA_CAPAS_ANTERIOR);
    u.Settle();
    // Each row comes back as its two columns joined by a bar, the name and the state.
    inicio = FilasLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);
    TocarFilaLista(u, IDC_LISTA_CAPAS_ANTERIOR, 0);
    unToque = FilasLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);
    TocarFilaLista(u, IDC_LISTA_CAPAS_ANTERIOR, 0);
    dosToques = FilasLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);
    // There are three rows, so row 5 is empty space and the tap must change nothing.
    TocarFilaLista(u, IDC_LISTA_CAPAS_ANTERIOR, 5);  // below the rows
    fuera = FilasLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);
    Pulsar(u, IDC_TODAS_VISIBLES_ANTERIOR);
    visibles = FilasLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);
    Pulsar(u, IDC_TODAS_OCULTAS_ANTERIOR);
    ocultas = FilasLista(u, IDC_LISTA_CAPAS_ANTERIOR, 2);
    Cancelar(u);
  });
  EXPECT_EQ(lista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(inicio, (std::vector<std::string>{"MUROS|Visible", "*EJE |Oculta", "*PUNTOS |Visible"}));
  EXPECT_EQ(unToque[0], "MUROS|Oculta");
  EXPECT_EQ(dosToques, inicio);
  EXPECT_EQ(fuera, inicio);
  EXPECT_EQ(visibles,
            (std::vector<std::string>{"MUROS|Visible", "*EJE |Visible", "*PUNTOS |Visible"}));
  EXPECT_EQ(ocultas, (std::vector<std::string>{"MUROS|Oculta", "*EJE |Oculta", "*PUNTOS |Oculta"}));
  // The caller's layer is changed after the list has closed. Only if DevolverCapas replaces the
  // caller's values does the 0 from "hide all" come back, even though the list ended with Cancel.
  capas.ObtenerElemento(0)->visible = 1;
  lista.DevolverCapas(&capas);
  ASSERT_EQ(capas.ObtenerNumElementos(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(capas.ObtenerElemento(i)->visible, 0);
  EXPECT_STREQ(capas.ObtenerElemento(1)->nombre, "*EJE ");
}

}  // namespace
