// The stake-out results list: browsing a file of three results (one line without all its
// fields skipped) with the four buttons, the ends kept; a file of one result; a result
// with an empty name and comment; a missing file and a file without complete lines ending
// the dialog with their boxes; CargarResultados on a temporary dialog never shown.
#include "roadstakeout/DlgResultadosReplanteo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "resources/dialogos/ResultadosReplanteo.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kResultados = "\\obra\\obra.res";

// Three results as the storing screens write them, with a cut line between the first two.
const char* const kTres =
    "09:15:02 17/12/26\t1000.123\t2000.456\t100.789\tP1\tPK 120.000 D -3.200\t1000.100\t2000.400\t"
    "100.800\t-0.023\t-0.056\t0.011\t\n"
    "09:16:00 17/12/26\t1.0\t2.0\n"
    "09:20:41 17/12/26\t1010.000\t2001.000\t101.000\t\t\t1010.010\t2001.000\t100.990\t0.010\t"
    "0.000\t-0.010\t\n"
    "09:31:07 17/12/26\t1020.5\t2002.25\t99.125\tP3\tPK 140.000 C EJE\t1020.5\t2002.25\t99.1\t"
    "0.000\t0.000\t-0.025\t\n";

// Points the program's global results path at a file under \obra but doesn't create that file, so
// each test that loads results first writes or deletes it to set its own starting state.
class ResultadosReplanteoTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CreateDirectory("\\obra");
    std::snprintf(g_RutaResultados, TAM_RUTA, "%s", kResultados);
  }
  void TearDown() override {
    // The path is a global that outlives the fixture, so it is emptied here to keep a later test
    // from reading this one's file.
    g_RutaResultados[0] = '\0';
    PantallaTest::TearDown();
  }
  // The texts the dialog shows: time and date, comment, name, X, Y, Z, DX, DY, DZ.
  static std::vector<std::string> Textos(ScriptedUser& u) {
    std::vector<std::string> t;
    // The order of these ids is the order of the Vista literals below. The comment comes before
    // the name here, although in the file's lines the name comes first.
    for (int id : {IDC_RR_HORA_FECHA, IDC_RR_COMENTARIO, IDC_RR_NOMBRE, IDC_RR_X, IDC_RR_Y,
                   IDC_RR_Z, IDC_RR_DX, IDC_RR_DY, IDC_RR_DZ})
      t.push_back(u.Text(id));
    return t;
  }
  using Vista = std::vector<std::string>;
};

TEST_F(ResultadosReplanteoTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_RESULTADOS_REPLANTEO,
      {IDC_RR_MAPA_BITS, IDC_RR_X, IDC_RR_Y, IDC_RR_Z, IDC_RR_DX, IDC_RR_DY, IDC_RR_DZ,
       IDC_RR_HORA_FECHA, IDC_RR_COMENTARIO, IDC_RR_NOMBRE, IDC_RR_OCULTO, IDC_RR_ETIQUETA_CODIGO,
       IDC_RR_GRUPO_PUNTO, IDC_RR_GRUPO_DIFERENCIAS, IDC_RR_PRIMERO, IDC_RR_ANTERIOR,
       IDC_RR_SIGUIENTE, IDC_RR_ULTIMO}));
}

TEST_F(ResultadosReplanteoTest, TheButtonsBrowseTheResultsAndStopAtTheEnds) {
  WriteDeviceFile(kResultados, kTres);
  // The date is shown after two spaces where the file has one. The differences are design minus
  // measured: 1000.100 - 1000.123 = -0.023 in X.
  const Vista primero{"09:15:02  17/12/26", "PK 120.000 D -3.200", "P1", "1000.123", "2000.456",
                      "100.789", "-0.023", "-0.056", "0.011"};
  // This is the third line of the file, because the cut line before it is skipped. Its name and
  // comment are empty fields between consecutive tabs; a reader that merged the tabs would shift
  // the later numbers into the wrong controls.
  const Vista segundo{"09:20:41  17/12/26", "", "", "1010.000", "2001.000", "101.000",
                      "0.010", "0.000", "-0.010"};
  // The file has 1020.5 and 2002.25, so this view also checks that coordinates are shown with
  // three decimals.
  const Vista tercero{"09:31:07  17/12/26", "PK 140.000 C EJE", "P3", "1020.500", "2002.250",
                      "99.125", "0.000", "0.000", "-0.025"};
  // (button, what it then shows)
  const std::vector<std::pair<int, Vista>> pasos = {
      {IDC_RR_ANTERIOR, primero},  {IDC_RR_SIGUIENTE, segundo}, {IDC_RR_SIGUIENTE, tercero},
      {IDC_RR_SIGUIENTE, tercero}, {IDC_RR_PRIMERO, primero},   {IDC_RR_ULTIMO, tercero},
      {IDC_RR_ANTERIOR, segundo}};
  Vista inicio, etiquetas;
  std::vector<Vista> vistas;
  CDlgResultadosReplanteo dialogo;
  ScriptedUser user;
  // DoModal blocks until the dialog closes, so the script is started first. It fills the outer
  // variables by reference, and they are compared only after Finish.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_RESULTADOS_REPLANTEO);
    inicio = Textos(u);
    for (int id : {IDC_RR_GRUPO_PUNTO, IDC_RR_GRUPO_DIFERENCIAS, IDC_RR_ETIQUETA_CODIGO})
      etiquetas.push_back(u.Text(id));
    u.SavePng("resultados_replanteo.png");
    // Each tap starts from where the previous one left the list, so the steps can't be reordered
    // on their own. From index 0 the positions run 0, 1, 2, 2, 0, 2, 1.
    for (const auto& paso : pasos) {
      u.TapControl(paso.first);
      u.Settle();
      vistas.push_back(Textos(u));
    }
    Cancelar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(dialogo.Resultados().ObtenerNumElementos(), 3);
  EXPECT_EQ(inicio, primero);
  EXPECT_EQ(etiquetas,
            (Vista{ObtenerMensaje(0, 2, 29), ObtenerMensaje(0, 2, 30), ObtenerMensaje(0, 1, 71)}));
  // Checked with ASSERT because the loop below indexes both vectors together.
  ASSERT_EQ(vistas.size(), pasos.size());
  for (size_t i = 0; i < pasos.size(); ++i) EXPECT_EQ(vistas[i], pasos[i].second) << i;
}

TEST_F(ResultadosReplanteoTest, WithOneResultEveryButtonShowsIt) {
  WriteDeviceFile(kResultados,
                  "10:00:00 17/12/26\t5.000\t6.000\t7.000\tA\tB\t5.000\t6.000\t7.000\t0.000\t0.000"
                  "\t0.000\t\n");
  std::vector<std::string> nombres;
  CDlgResultadosReplanteo dialogo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_RESULTADOS_REPLANTEO);
    // With a single result the first and last index are both 0, so each tap must leave the same
    // name and X on screen.
    for (int id : {IDC_RR_PRIMERO, IDC_RR_ANTERIOR, IDC_RR_SIGUIENTE, IDC_RR_ULTIMO}) {
      u.TapControl(id);
      u.Settle();
      nombres.push_back(u.Text(IDC_RR_NOMBRE) + " " + u.Text(IDC_RR_X));
    }
    Cancelar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(nombres, (std::vector<std::string>(4, "A 5.000")));
  EXPECT_EQ(dialogo.IndiceActual(), 0);
}

TEST_F(ResultadosReplanteoTest, AMissingFileOrOneWithoutCompleteLinesEndsTheDialog) {
  struct Caso {
    const char* nombre;
    const char* contenido;  // null: no file
    // The expected boxes in order of appearance: a missing file gives one more, ahead of the box
    // that an empty file also gives.
    std::vector<std::string> cajas;
  } const casos[] = {
      {"missing", nullptr, {ObtenerMensaje(0, 8, 83), ObtenerMensaje(0, 3, 78)}},
      {"empty", "", {ObtenerMensaje(0, 3, 78)}},
      {"cut lines", "09:16:00 17/12/26\t1.0\t2.0\n\n", {ObtenerMensaje(0, 3, 78)}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    if (caso.contenido)
      WriteDeviceFile(kResultados, caso.contenido);
    else
      DeleteFile(kResultados);
    std::vector<std::string> cajas;
    CDlgResultadosReplanteo dialogo;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      // The script only answers the boxes and doesn't close the dialog, so the IDCANCEL below
      // comes from the dialog ending itself.
      for (size_t i = 0; i < caso.cajas.size(); ++i) cajas.push_back(u.AnswerBox(IDOK));
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(cajas, caso.cajas);
  }
}

TEST_F(ResultadosReplanteoTest, LoadingWithoutShowingAppendsEveryCompleteResult) {
  WriteDeviceFile(kResultados, kTres);
  CDlgResultadosReplanteo dialogo;
  ASSERT_EQ(dialogo.CargarResultados(), 1);
  ASSERT_EQ(dialogo.Resultados().ObtenerNumElementos(), 3);
  // Index 2 is the fourth line of the file, since the cut line takes no place in the list.
  const RegResultado& r = *dialogo.Resultados().ConsultarElementoExistente(2);
  EXPECT_STREQ(r.nombre, "P3");
  EXPECT_DOUBLE_EQ(r.puntoTeorico.Z, 99.1);
  // The match has to be within a few units in the last place. Subtracting 99.125 from 99.1 in
  // doubles misses -0.025 by more than that, so the value must come from the line's own field.
  EXPECT_DOUBLE_EQ(r.diferencias.Z, -0.025);
}

}  // namespace
