// The vertical-alignment editor on tests/fixtures/editors/obra.ras (vertices at 0, 200,
// 500, 900): the vertex shown first, the curve fields of interior vertices, curves
// recomputed as typed against tests/fixtures/editors/acuerdos_ref.py (parabolas and
// circles), a curve that does not fit, chainage checks and moves, new vertices, and a file
// of more than 256 vertices.
#include "tools/DlgEdicionRasante.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "platform/base/files.h"
#include "resources/dialogos/EdicionRasante.h"
#include "tests/support/build_paths.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kRasante = "\\obra\\obra.ras";

// One reference curve. Its values stay text, as the screen and the file print them, so the tests
// compare digits and decimals exactly and need no tolerance.
struct Acuerdo {
  std::string tipo, campo, valor, parametro, tangente, flecha;
};

// Reads rows of six words separated by blanks, one row per curve. A file that cannot be opened
// gives an empty vector and no error, so the callers check the size or index with at().
std::vector<Acuerdo> Acuerdos() {
  std::vector<Acuerdo> acuerdos;
  std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/editors/acuerdos_ref.txt");
  Acuerdo a;
  while (fichero >> a.tipo >> a.campo >> a.valor >> a.parametro >> a.tangente >> a.flecha)
    acuerdos.push_back(a);
  return acuerdos;
}

// Turns the reference's word into the control to type into; a word other than the first two falls
// through to the flecha field.
int Campo(const std::string& nombre) {
  if (nombre == "parametro") return IDC_PARAMETRO;
  if (nombre == "tangente") return IDC_TANGENTE;
  return IDC_FLECHA;
}

class EdicionRasanteTest : public PantallaTest {
 protected:
  // Configuration 1 makes the editor compute parabolas and 0 circles; the reference test switches
  // it per case. The rasante is written anew for each test because the editor stores into it.
  void SetUp() override {
    PantallaTest::SetUp();
    ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
    WriteDeviceFile(kRasante, Fixture("obra.ras"));
  }
  // The settings go in before DoModal, which blocks until the dialog closes. Mode 3 opens the
  // vertex numbered registro, counted from 0, so 1 is the one at 200; mode 2 with -1 opens the
  // last.
  static void Preparar(CDlgEdicionRasante& editor, int modo, int registro) {
    editor.FijarFichero(kRasante);
    editor.FijarModo(modo);
    editor.FijarRegistroActual(registro);
  }
  static void Pulsar(ScriptedUser& u, int id) { u.Tap(u.Control(id)); }
  static std::string Linea(const std::string& texto, int n) {
    std::size_t inicio = 0;
    // n counts from 0: for 1 the search passes one line end and starts just behind it. The text
    // needs at least n line ends, because npos + 1 wraps to 0 and the search would start again at
    // the first line.
    for (int k = 0; k < n; ++k) inicio = texto.find('\n', inicio) + 1;
    return texto.substr(inicio, texto.find('\n', inicio) - inicio);
  }
};

TEST_F(EdicionRasanteTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_RASANTE, {IDC_PRIMERO, IDC_ANTERIOR, IDC_SIGUIENTE, IDC_ULTIMO, IDC_BORRAR,
                            IDC_NUEVO, IDC_BUSCAR_REGISTRO, IDC_CANCELAR, IDC_ETIQUETA_PK, IDC_PK,
                            IDC_ETIQUETA_COTA, IDC_COTA, IDC_ETIQUETA_PARAMETRO, IDC_PARAMETRO,
                            IDC_ETIQUETA_TANGENTE, IDC_TANGENTE, IDC_ETIQUETA_FLECHA, IDC_FLECHA}));
}

TEST_F(EdicionRasanteTest, TheLastVertexComesFirstAndOnlyInteriorVerticesTakeACurve) {
  // Mode 2 without a vertex number must land on the last vertex, at 900. In mode 3, numbers 0 and
  // 2 pick the end at 0 and the interior vertex at 500.
  struct Caso {
    int modo, registro;
    std::string pk;
  } casos[] = {{2, -1, "900.000"}, {3, 0, "0.000"}, {3, 2, "500.000"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pk);
    CDlgEdicionRasante editor;
    Preparar(editor, caso.modo, caso.registro);
    std::string pk, tangente, etiqueta;
    bool curva = false;
    ScriptedUser user;
    // The script starts before DoModal because DoModal returns only once the script has closed the
    // dialog. What it leaves in the captured variables is read after Finish.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_RASANTE);
      pk = u.Text(IDC_PK);
      tangente = u.Text(IDC_TANGENTE);
      etiqueta = u.Text(IDC_ETIQUETA_PARAMETRO);
      curva =
          Habilitado(u, IDC_PARAMETRO) && Habilitado(u, IDC_TANGENTE) && Habilitado(u, IDC_FLECHA);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pk, caso.pk);
    EXPECT_EQ(curva, caso.pk == "500.000");
    // The vertex at 500 lies between grades of -0.02 and +0.01, a change of 0.03; with its stored
    // Kv of 4000 the tangent is 4000 * 0.03 / 2 = 60. An end vertex has a neighbour on one side
    // only, so there is no change of grade to round off.
    EXPECT_EQ(tangente, caso.pk == "500.000" ? "60.000" : "0.000");
    EXPECT_EQ(etiqueta, ObtenerMensaje(0, 4, 130));
    EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 25));
  }
}

TEST_F(EdicionRasanteTest, ATypedCurveValueGivesTheOtherTwoOnTheScreenAndInTheFile) {
  const std::vector<Acuerdo> acuerdos = Acuerdos();
  // Without this count a reference that could not be read would give no rows, and the loop would
  // pass having checked nothing.
  ASSERT_EQ(acuerdos.size(), 5u);
  for (const Acuerdo& acuerdo : acuerdos) {
    SCOPED_TRACE(acuerdo.tipo + " " + acuerdo.campo + " " + acuerdo.valor);
    const bool parabola = acuerdo.tipo == "parabola";
    // The curve type is set before the editor runs, and the rasante is restored because the case
    // before left its own curve in it.
    ASSERT_EQ(ConfiguracionEnDispositivo(parabola ? 1 : 0), 1);
    WriteDeviceFile(kRasante, Fixture("obra.ras"));
    CDlgEdicionRasante editor;
    Preparar(editor, 3, 1);
    std::string parametro, tangente, flecha, etiqueta;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_RASANTE);
      etiqueta = u.Text(IDC_ETIQUETA_PARAMETRO);
      Poner(u, Campo(acuerdo.campo), acuerdo.valor);  // as the keyboard puts it
      u.Settle();
      parametro = u.Text(IDC_PARAMETRO);
      tangente = u.Text(IDC_TANGENTE);
      flecha = u.Text(IDC_FLECHA);
      Cancelar(u);  // stored already, without OK
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(editor.AcuerdoParabolico(), parabola ? 1 : 0);
    EXPECT_EQ(etiqueta, parabola ? ObtenerMensaje(0, 4, 130) : ObtenerMensaje(0, 1, 59));
    EXPECT_EQ(parametro, acuerdo.parametro);
    EXPECT_EQ(tangente, acuerdo.tangente);
    EXPECT_EQ(flecha, acuerdo.flecha);
    EXPECT_EQ(Linea(ReadDeviceFile(kRasante), 1), "200.000 104.000 " + acuerdo.parametro + " " +
                                                      acuerdo.tangente + " " + acuerdo.flecha);
  }
}

TEST_F(EdicionRasanteTest, ACurveThatDoesNotFitRestoresTheTypedFieldAndTheFile) {
  CDlgEdicionRasante editor;
  Preparar(editor, 3, 1);
  std::string caja, tangente, parametro;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_RASANTE);
    // Typing is what opens the box, so this call must not wait for the editor to finish; AnswerBox
    // does the waiting. The curve would start at 200 - 250 = -50.
    PonerSinEsperar(u, IDC_TANGENTE, "250");  // would reach back past the vertex at 0
    caja = u.AnswerBox(IDOK);
    u.Settle();
    tangente = u.Text(IDC_TANGENTE);
    parametro = u.Text(IDC_PARAMETRO);
    Poner(u, IDC_TANGENTE, "");  // emptied to type anew: nothing computed
    // The grades at 200 are +0.02 and -0.02, a change of 0.04, so a tangent of 40 gives Kv = 2 *
    // 40 / 0.04 = 2000 and a flecha of 40 * 40 / (2 * 2000) = 0.4. Those are the stored values,
    // which is why the whole file can be compared with the fixture below.
    Poner(u, IDC_TANGENTE, "40");
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 77));
  EXPECT_EQ(tangente, "40.000");
  EXPECT_EQ(parametro, "2000.000");
  EXPECT_EQ(ReadDeviceFile(kRasante), Fixture("obra.ras"));
}

TEST_F(EdicionRasanteTest, AChangeWithinTheToleranceIsNotWrittenAndOneBeyondItIs) {
  // A rewrite replaces the file by a new one even when its bytes come out the same.
  auto nodo = [&] {
    struct stat datos {};
    stat(platform::NativePath(kRasante).c_str(), &datos);
    return datos.st_ino;
  };
  // The tolerance lies between the differences tried: 0.0001 is not written, 0.0002 is. Both print
  // alike with three decimals (199.9998 gives 200.000), so the contents cannot tell whether a
  // write took place and the inode has to.
  struct Caso {
    int campo;
    const char* texto;
    bool escrito;
  } casos[] = {
      {IDC_PK, "200.0001", false},
      {IDC_COTA, "103.9999", false},
      {IDC_COTA, "104.0002", true},
      {IDC_PK, "199.9998", true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    WriteDeviceFile(kRasante, Fixture("obra.ras"));
    // Taken after the fixture is in place, so that only a write by the editor can change it.
    const auto antes = nodo();
    CDlgEdicionRasante editor;
    Preparar(editor, 3, 1);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_RASANTE);
      Poner(u, caso.campo, caso.texto);
      // Moving to another vertex is what stores a changed chainage or level; the Cancel after it
      // comes too late to undo anything.
      Pulsar(u, IDC_SIGUIENTE);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(nodo() != antes, caso.escrito);
    EXPECT_EQ(ReadDeviceFile(kRasante), Fixture("obra.ras"));  // millimetres, as ever
  }
}

TEST_F(EdicionRasanteTest, ChainagesOfOtherVerticesAndNegativeCurvesAreRefused) {
  // 500.00005 is not the text of a stored chainage but is near enough to 500 to count as taken.
  // The box for a negative flecha ends with the lower limit, 0.000.
  struct Caso {
    int campo;
    std::string texto, caja;
  } casos[] = {
      {IDC_PK, "500.00005", ObtenerMensaje(0, 3, 73)},
      {IDC_PK, "0", ObtenerMensaje(0, 3, 73)},
      {IDC_FLECHA, "-0.4", std::string(ObtenerMensaje(2, 9, 16)) + "0.000"},
      {IDC_COTA, "", ObtenerMensaje(2, 9, 19)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgEdicionRasante editor;
    Preparar(editor, 3, 1);
    // Leaving the vertex triggers the check. The refusal must put the focus back on the field at
    // fault and leave the file as it was.
    const Rechazo rechazo =
        RechazarCampo(editor, IDD_EDICION_RASANTE, caso.campo, caso.texto, IDC_SIGUIENTE);
    EXPECT_EQ(rechazo.caja, caso.caja);
    EXPECT_EQ(rechazo.foco, caso.campo);
    EXPECT_EQ(ReadDeviceFile(kRasante), Fixture("obra.ras"));
  }
}

TEST_F(EdicionRasanteTest, ANewChainageMovesTheVertexWhileTheEditorStaysAtItsNumber) {
  CDlgEdicionRasante editor;
  Preparar(editor, 3, 1);
  std::string segundo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_RASANTE);
    // From 200 to 600 the vertex passes the one at 500 and becomes number 2. Going to the first
    // vertex and one forward therefore reaches number 1, which is now 500.
    Poner(u, IDC_PK, "600");
    Pulsar(u, IDC_ULTIMO);
    Pulsar(u, IDC_PRIMERO);
    Pulsar(u, IDC_SIGUIENTE);
    u.Settle();
    segundo = u.Text(IDC_PK);
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(segundo, "500.000");
  // The moved vertex keeps its curve values as they stood, 2000, 40 and 0.4, although its
  // neighbours and grades are different at 600. The vertex at 500 keeps its own too.
  EXPECT_EQ(ReadDeviceFile(kRasante),
            "0.000 100.000 0.000 0.000 0.000\n500.000 98.000 4000.000 60.000 0.450\n"
            "600.000 104.000 2000.000 40.000 0.400\n900.000 102.000 0.000 0.000 0.000\n");
}

TEST_F(EdicionRasanteTest, ANewVertexGoesInOrderWithoutACurveUnlessItsChainageIsTaken) {
  CDlgEdicionRasante editor;
  Preparar(editor, 3, 1);
  std::string repetido, mostrado;
  // Starts as true so that the false expected below can only come from the script having read the
  // field.
  bool curva = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_RASANTE);
    Pulsar(u, IDC_NUEVO);
    u.Settle();
    curva = Habilitado(u, IDC_PARAMETRO);
    Poner(u, IDC_PK, "0.00001");  // the first vertex's chainage
    Poner(u, IDC_COTA, "99");
    Aceptar(u);
    repetido = u.AnswerBox(IDOK);
    Poner(u, IDC_PK, "700");
    // With the chainage mended, the same OK stores the vertex but leaves the dialog open on an
    // existing one, so a Cancel is still needed to end it.
    Aceptar(u);
    u.Settle();
    mostrado = u.Text(IDC_PK);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(curva);
  EXPECT_EQ(repetido, ObtenerMensaje(0, 3, 73));
  EXPECT_EQ(mostrado, "900.000");  // the last vertex of the file
  EXPECT_EQ(Linea(ReadDeviceFile(kRasante), 3), "700.000 99.000 0.000 0.000 0.000");
  EXPECT_EQ(Linea(ReadDeviceFile(kRasante), 4), "900.000 102.000 0.000 0.000 0.000");
}

TEST_F(EdicionRasanteTest, TheCurveOfAVertexBeyondThe256thIsRecomputed) {
  // 400 vertices 200 m apart, alternately at 100 and 104: every odd vertex lies between the
  // grades +0.02 and -0.02, as the vertex at 200 of the reference does.
  std::string texto;
  for (int i = 0; i < 400; ++i) {
    char linea[96];
    std::snprintf(linea, sizeof linea, "%.3f %.3f 0.000 0.000 0.000\n", 200.0 * i,
                  i % 2 ? 104.0 : 100.0);
    texto += linea;
  }
  WriteDeviceFile(kRasante, texto);
  const Acuerdo referencia = Acuerdos().at(0);  // parabola, Kv 3000
  CDlgEdicionRasante editor;
  // Vertex 301 is odd, so it is at level 104 and chainage 301 * 200 = 60200, with neighbours at
  // 100 on both sides. The change of grade is 0.04 and Kv 3000 gives a tangent of 3000 * 0.04 / 2
  // = 60.
  Preparar(editor, 3, 301);
  std::string tangente;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_RASANTE);
    Poner(u, IDC_PARAMETRO, referencia.valor);
    u.Settle();
    tangente = u.Text(IDC_TANGENTE);
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tangente, referencia.tangente);
  // Odd vertices share the same geometry, so the tangent on the screen would look right for
  // another of them too; the chainage in this line proves which one was stored.
  EXPECT_EQ(Linea(ReadDeviceFile(kRasante), 301), "60200.000 104.000 " + referencia.parametro +
                                                      " " + referencia.tangente + " " +
                                                      referencia.flecha);
}

}  // namespace
