// The cross-section survey set-up: what Preparar asks for and creates, the screen's values
// and checks, the layout OK hands to the survey screen, and the values remembered after it.
#include "collection/DlgPerfilTransversal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "resources/dialogos/PerfilTransversal.h"
#include "resources/dialogos/VistaTomaPerfil.h"
#include "tests/collection/PruebasPerfilTransversal.h"

namespace {

using testsupport::ScriptedUser;

using pruebas_perfil::kEje;
using pruebas_perfil::kTransversales;

// What the scripted file browser answers next.
std::string g_RutaElegida;
// Stands in for the file browser. An empty g_RutaElegida acts as a cancelled choice: it returns 0
// and leaves both buffers untouched. Otherwise ruta gets the whole path and nombre the part after
// the last backslash, so "\\obra\\nuevo.tra" gives "nuevo.tra". Each buffer must hold 256
// characters. As a plain function it can capture nothing, so tests steer it through the global.
int NavegadorPrueba(const RegPeticionFichero&, char* ruta, char* nombre) {
  if (g_RutaElegida.empty()) return 0;
  std::snprintf(ruta, 256, "%s", g_RutaElegida.c_str());
  std::snprintf(nombre, 256, "%s", g_RutaElegida.substr(g_RutaElegida.rfind('\\') + 1).c_str());
  return 1;
}

// Adds the scripted browser and fixed starting values to the shared fixture. An accepted OK writes
// the remembered globals, so without this reset a test would start from whatever the one before it
// typed.
class PerfilTransversal : public pruebas_perfil::PerfilTransversalTest {
 protected:
  void SetUp() override {
    PerfilTransversalTest::SetUp();
    g_RutaElegida.clear();
    FijarNavegadorFicheros(&NavegadorPrueba);
    g_IntervaloPerfilTransversal = 10.0;
    g_ToleranciaPerfilTransversal = 0.5;
    // Left and right start equal, so a test that changes one side can tell from the other whether
    // the two were mixed up.
    g_AnchoIzqPerfilTransversal = g_AnchoDerPerfilTransversal = 20.0;
    g_ExcesoIzqPerfilTransversal = g_ExcesoDerPerfilTransversal = 10.0;
    g_PedirCodigoPerfilTransversal = 0;
  }
  void TearDown() override {
    // The browser is set per test, so it is taken out again here, before the base fixture
    // dismantles the project.
    FijarNavegadorFicheros(nullptr);
    PerfilTransversalTest::TearDown();
  }
};

// Only the template ids are examined here; neither screen is opened.
TEST_F(PerfilTransversal, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PERFIL_TRANSVERSAL,
      {IDC_PT_ETIQUETA_TRANSVERSAL, IDC_PT_TRANSVERSAL, IDC_PT_ETIQUETA_PK_INICIAL,
       IDC_PT_PK_INICIAL, IDC_PT_ETIQUETA_PK_FINAL, IDC_PT_PK_FINAL, IDC_PT_ETIQUETA_INTERVALO,
       IDC_PT_INTERVALO, IDC_PT_ETIQUETA_ANCHO_IZQ, IDC_PT_ANCHO_IZQ, IDC_PT_ETIQUETA_ANCHO_DER,
       IDC_PT_ANCHO_DER, IDC_PT_ETIQUETA_TOLERANCIA, IDC_PT_TOLERANCIA, IDC_PT_EJE,
       IDC_PT_EJE_ACTUAL, IDC_PT_PEDIR_CODIGO, IDC_PT_GRUPO_REFERENCIA, IDC_PT_ETIQUETA_FICHERO,
       IDC_PT_REFERENCIA, IDC_PT_NOMBRE_REFERENCIA, IDC_PT_ETIQUETA_EXCESO_IZQ,
       IDC_PT_EXCESO_IZQ, IDC_PT_ETIQUETA_EXCESO_DER, IDC_PT_EXCESO_DER, IDC_PT_CANCELAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_VISTA_TOMA_PERFIL, {IDC_VTP_MAPA, IDC_VTP_ESTADO}));
}

TEST_F(PerfilTransversal, PrepararAsksForWhatTheProjectLacksAndKeepsAnExistingFile) {
  // A cross-section file chosen in save mode that already holds sections keeps them.
  const std::string secciones = "  50.000   -4.000   10.000 T\n  50.000    4.000   10.000 T\n";
  // Written before the loop so that the first case chooses a file that already has content. The
  // check after the loop compares that content character for character.
  WriteDeviceFile("\\obra\\existente.tra", secciones);
  struct Caso {
    const char* nombre;
    const char* elegido;  // what the browser answers ("" cancels)
    int respuesta;        // to the question
    int resultado;
    const char* pregunta;  // start of the question, "" none
  } casos[] = {
      {"existing file", "\\obra\\existente.tra", IDYES, 1, "No existe fichero de transversales"},
      {"new file", "\\obra\\nuevo.tra", IDYES, 1, "No existe fichero de transversales"},
      {"refused", "", IDNO, 0, "No existe fichero de transversales"},
      {"browser cancelled", "", IDYES, 0, "No existe fichero de transversales"},
  };
  // Every case must start from a project without cross-sections: no current file and nothing in
  // the project's list. Successful cases therefore undo their own assignment at the end.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    g_FicheroTransversalActual[0] = '\0';
    g_RutaElegida = caso.elegido;
    CDlgPerfilTransversal pantalla;
    std::string pregunta;
    ScriptedUser user;
    // The script has to be running before Preparar is called, because Preparar does not return
    // until its question has been answered.
    user.Start([&](ScriptedUser& u) { pregunta = u.AnswerBox(caso.respuesta); });
    EXPECT_EQ(pantalla.Preparar(), caso.resultado);
    // The script writes pregunta, so the text is read only once Finish has confirmed that the
    // script is done.
    ASSERT_TRUE(user.Finish());
    // rfind with position 0 can match only at the start, which makes this a prefix test. The rest
    // of the question is printed on failure but not compared.
    EXPECT_EQ(pregunta.rfind(caso.pregunta, 0), 0u) << pregunta;
    CVectorBloques<RegCadena> lista(128);
    // A return of 1 means the list could be read, not that it has entries: refused and cancelled
    // cases also expect 1, with zero elements.
    ASSERT_EQ(ObtenerListaTransversales(&lista), 1);
    if (caso.resultado) {
      EXPECT_STREQ(g_FicheroTransversalActual, caso.elegido);
      ASSERT_EQ(lista.ObtenerNumElementos(), 1);
      EXPECT_STREQ(pantalla.RutaTransversales(), caso.elegido);
      EXPECT_STREQ(pantalla.RutaEje(), kEje);
      EXPECT_STREQ(pantalla.RutaPuntos(), pruebas_estacion::kPuntos);
      // Takes the file out of the project but not off the disk. Left in the list, it would give
      // the next case a cross-section file to find, and the checks after the loop still need both
      // files to exist.
      QuitarComponenteProyecto(caso.elegido, COMPONENTE_TRANSVERSALES);
    } else {
      EXPECT_EQ(lista.ObtenerNumElementos(), 0);
      EXPECT_STREQ(g_FicheroTransversalActual, "");
    }
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\existente.tra"), secciones);
  EXPECT_TRUE(platform::FileExists("\\obra\\nuevo.tra"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.tra"), "");
  // Without an alignment the question comes first; No leaves.
  ConTransversales();
  // ConTransversales has just supplied the cross-section file, so the alignment is the only
  // component taken away and the question has to be about it.
  ASSERT_EQ(QuitarComponenteProyecto("", COMPONENTE_EJE), 1);
  CDlgPerfilTransversal pantalla;
  std::string pregunta;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) { pregunta = u.AnswerBox(IDNO); });
  EXPECT_EQ(pantalla.Preparar(), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, "No existe fichero de eje en el proyecto.\n¿Desea seleccionar uno?");
}

TEST_F(PerfilTransversal, ACrossSectionFileWhoseNameHasACommaIsRefused) {
  // The name goes into the points' codes, where a comma would split it.
  struct Caso {
    const char* ruta;
    int resultado;
  } casos[] = {{"\\obra\\a,b.tra", 0}, {"\\obra\\ab.tra", 1}};
  // The two paths differ only in the comma, so a different outcome can come from nothing else.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ruta);
    g_FicheroTransversalActual[0] = '\0';
    g_RutaElegida = caso.ruta;
    CDlgPerfilTransversal pantalla;
    std::vector<std::string> cajas;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      cajas.push_back(u.AnswerBox(IDYES));
      // A refused name brings a second box after the question. The accepted name brings none, so
      // waiting for one there would leave the script stuck.
      if (!caso.resultado) cajas.push_back(u.AnswerBox(IDOK));
    });
    EXPECT_EQ(pantalla.Preparar(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    ASSERT_EQ(cajas.size(), caso.resultado ? 1u : 2u);
    CVectorBloques<RegCadena> lista(128);
    ASSERT_EQ(ObtenerListaTransversales(&lista), 1);
    // The refusal has to come before the file is created: "a,b.tra" must not be left on the disk,
    // while "ab.tra" must exist.
    EXPECT_EQ(platform::FileExists(caso.ruta), caso.resultado == 1);
    EXPECT_EQ(lista.ObtenerNumElementos(), caso.resultado);
    if (caso.resultado) {
      EXPECT_STREQ(g_FicheroTransversalActual, caso.ruta);
      QuitarComponenteProyecto(caso.ruta, COMPONENTE_TRANSVERSALES);
    } else {
      EXPECT_EQ(cajas[1], Msg(1, 8, 107));
      EXPECT_STREQ(g_FicheroTransversalActual, "");
    }
  }
  // One the project lists already is refused when chosen in the set-up; the set-up stays
  // open for another.
  ConTransversales();
  WriteDeviceFile("\\obra\\c,d.tra", "");
  // Assigning the file directly bypasses the check made in Preparar, which is how a name with a
  // comma gets into the project's list. The current file is still the one ConTransversales set.
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\c,d.tra", COMPONENTE_TRANSVERSALES), 1);
  CDlgPerfilTransversal pantalla;
  // No script is running at this point: with an alignment, points and a current cross-section file
  // in place, Preparar must succeed without asking.
  ASSERT_EQ(pantalla.Preparar(), 1);
  std::string caja;
  // Starts at -1 so that the 0 expected later proves the count was really read while the set-up
  // was open.
  int levantamientosTrasComa = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PERFIL_TRANSVERSAL);
    // The list shows names without folder or extension, so "c,d" selects "\\obra\\c,d.tra" and
    // "obra" below selects "\\obra\\obra.tra".
    u.ChooseItem(IDC_PT_TRANSVERSAL, "c,d");
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // The screen is live while the script runs, so its state is read through OnUi instead of
    // directly from the script.
    u.OnUi([&] { levantamientosTrasComa = pantalla.NumLevantamientos(); });
    u.ChooseItem(IDC_PT_TRANSVERSAL, "obra");
    Aceptar(u);
    HWND vista = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL, 10000);
    // Finding the template is not enough: the script waits until the survey is the active window,
    // so that the following OK goes to it and not to the set-up.
    u.WaitFor([&] { return u.ActiveWindow() == vista; }, "the survey drawn", 10000);
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the set-up again", 10000);
    Cancelar(u);
  });
  // OK never closes the set-up, so even after a completed survey the dialog ends through Cancel.
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(1, 8, 107));
  EXPECT_EQ(levantamientosTrasComa, 0);
  // Two OKs were pressed but only the second reached the survey, so the refused one must not
  // count.
  EXPECT_EQ(pantalla.NumLevantamientos(), 1);
  EXPECT_STREQ(pantalla.RutaTransversales(), kTransversales);
}

TEST_F(PerfilTransversal, OkChecksTheValuesRunsTheSurveyAndTheSetUpStaysOpen) {
  ConTransversales();
  // One run covers the initial values, a refused OK, an accepted OK and the return from the
  // survey. The script only collects what it sees; the comparisons wait until DoModal has returned
  // and the script has finished.
  CDlgPerfilTransversal pantalla;
  ASSERT_EQ(pantalla.Preparar(), 1);
  std::string titulo, pkInicial, pkFinal, intervalo, eje, etiquetaTolerancia;
  std::string caja;
  bool focoEnPk = false, abierta = false;
  int seccionesVistas = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PERFIL_TRANSVERSAL);
    u.Settle();
    // The fields are read before anything is typed, so they show what Preparar and the remembered
    // values put there.
    pkInicial = u.Text(IDC_PT_PK_INICIAL);
    pkFinal = u.Text(IDC_PT_PK_FINAL);
    intervalo = u.Text(IDC_PT_INTERVALO);
    eje = u.Text(IDC_PT_EJE_ACTUAL);
    etiquetaTolerancia = u.Text(IDC_PT_ETIQUETA_TOLERANCIA);
    u.OnUi([&] { titulo = pantalla.Titulo(); });
    // An initial chainage beyond the alignment's end is refused, the focus on it.
    Escribir(u, IDC_PT_PK_INICIAL, "250");
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    focoEnPk = AbiertaConFoco(u, ventana, IDC_PT_PK_INICIAL);
    Escribir(u, IDC_PT_PK_INICIAL, "20");
    Escribir(u, IDC_PT_PK_FINAL, "60");
    Escribir(u, IDC_PT_INTERVALO, "20");
    // Only the left width is changed. The right one stays at 20, which shows below that each side
    // keeps its own value.
    Escribir(u, IDC_PT_ANCHO_IZQ, "15");
    Escribir(u, IDC_PT_TOLERANCIA, "0.25");
    // The option starts at 0 from SetUp, so one tap turns it on and the remembered value must
    // become 1.
    u.TapControl(IDC_PT_PEDIR_CODIGO);
    Aceptar(u);
    // The survey screen over the three sections; Cancel back to the set-up.
    HWND vista = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL, 10000);
    u.WaitFor([&] { return u.ActiveWindow() == vista; }, "the survey drawn", 10000);
    u.SavePng("perfil_transversal_vista.png");
    // Chainages 20 to 60 every 20 give 20, 40 and 60. The count is taken while the survey is open,
    // to show that the layout exists before it starts.
    u.OnUi([&] { seccionesVistas = pantalla.Secciones().ObtenerNumElementos(); });
    Cancelar(u);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the set-up again", 10000);
    u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
    u.SavePng("perfil_transversal.png");
    u.TapControl(IDC_PT_CANCELAR);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, Msg(1, 3, 80));
  // The chainage fields take the range of the alignment, 0 to 200, with eight decimals. The
  // interval comes from the remembered 10.0 and shows one.
  EXPECT_EQ(pkInicial, "0.00000000");
  EXPECT_EQ(pkFinal, "200.00000000");
  EXPECT_EQ(intervalo, "10.0");
  EXPECT_EQ(eje, "Eje Actual: obra");
  EXPECT_EQ(etiquetaTolerancia, "Tolerancia");
  // The typed 250 lies beyond the alignment's 200, so the box must speak of the maximum. Only that
  // word is looked for.
  EXPECT_NE(caja.find("Máximo"), std::string::npos) << caja;
  EXPECT_TRUE(focoEnPk);
  EXPECT_TRUE(abierta);
  EXPECT_EQ(seccionesVistas, 3);
  // The survey was left with Cancel and still counts: the number tells how often it was opened,
  // not how often it was accepted.
  EXPECT_EQ(pantalla.NumLevantamientos(), 1);
  // The values of the accepted OK are remembered; the excesses were not in use.
  EXPECT_DOUBLE_EQ(g_IntervaloPerfilTransversal, 20.0);
  EXPECT_DOUBLE_EQ(g_AnchoIzqPerfilTransversal, 15.0);
  EXPECT_DOUBLE_EQ(g_AnchoDerPerfilTransversal, 20.0);
  EXPECT_DOUBLE_EQ(g_ToleranciaPerfilTransversal, 0.25);
  EXPECT_EQ(g_PedirCodigoPerfilTransversal, 1);
  EXPECT_DOUBLE_EQ(g_ExcesoIzqPerfilTransversal, 10.0);
  const CVectorBloques<RegPkSeccion>& s = pantalla.Secciones();
  ASSERT_EQ(s.ObtenerNumElementos(), 3);
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(0)->pk, 20.0);
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(2)->pk, 60.0);
  // Offsets are signed from the axis: the typed left width 15 is stored as -15, and the right
  // width stays positive.
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(0)->izquierda, -15.0);
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(0)->derecha, 20.0);
  // Leaving the survey without measuring wrote nothing.
  EXPECT_EQ(ReadDeviceFile(kTransversales), "");
}

TEST_F(PerfilTransversal, AReferenceFileChosenGivesItsSectionsWidenedByTheExcesses) {
  ConTransversales();
  // The section at 40 straddles the axis, while the one at 90 lies wholly to its right. They
  // exercise the two ways a left limit is found.
  WriteDeviceFile("\\obra\\diseno.tra",
                  "  40.000   -6.000   10.000 T\n  40.000    5.000   10.000 T\n"
                  "  90.000    2.000   10.000 T\n  90.000    3.000   10.000 T\n");
  CDlgPerfilTransversal pantalla;
  ASSERT_EQ(pantalla.Preparar(), 1);
  std::string nombre;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PERFIL_TRANSVERSAL);
    // Set only now, because the browser reads it when the button opens it. Preparar had nothing to
    // ask for and did not use it.
    g_RutaElegida = "\\obra\\diseno.tra";
    u.TapControl(IDC_PT_REFERENCIA);
    u.WaitFor([&] { return u.Text(IDC_PT_NOMBRE_REFERENCIA) == "diseno"; }, "the reference");
    nombre = u.Text(IDC_PT_NOMBRE_REFERENCIA);
    // The interval fields are not checked with a reference.
    Escribir(u, IDC_PT_INTERVALO, "x");
    // Only the right excess is changed, so the left one still has the 10 from SetUp.
    Escribir(u, IDC_PT_EXCESO_DER, "2.5");
    Aceptar(u);
    HWND vista = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL, 10000);
    u.WaitFor([&] { return u.ActiveWindow() == vista; }, "the survey drawn", 10000);
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the set-up again", 10000);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(nombre, "diseno");
  const CVectorBloques<RegPkSeccion>& s = pantalla.Secciones();
  ASSERT_EQ(s.ObtenerNumElementos(), 2);
  // The outermost vertices are -6 and 5. The left excess gives -6 - 10 = -16 and the right one 5 +
  // 2.5 = 7.5.
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(0)->izquierda, -16.0);
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(0)->derecha, 7.5);
  // Both vertices, 2 and 3, are right of the axis, so the left side is measured from the axis
  // itself: 0 - 10 = -10, not 2 - 10 = -8. The right limit is 3 + 2.5 = 5.5.
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(1)->izquierda, -10.0);
  EXPECT_DOUBLE_EQ(s.ConsultarElementoExistente(1)->derecha, 5.5);
  EXPECT_DOUBLE_EQ(g_ExcesoDerPerfilTransversal, 2.5);
  // The "x" typed as interval was neither refused nor remembered: values the chosen layout does
  // not use keep what they had.
  EXPECT_DOUBLE_EQ(g_IntervaloPerfilTransversal, 10.0);
}

TEST_F(PerfilTransversal, AnotherAlignmentChosenBecomesTheProjectsWithItsRange) {
  ConTransversales();
  // Its range, 50 to 150, differs from the project's alignment at both ends, so each chainage
  // field must change.
  WriteDeviceFile("\\obra\\otro.eje",
                  "50.000 1010.000 2050.000 0.0000 0.000 0.000\n"
                  "150.000 1010.000 2150.000 0.0000 0.000 0.000\n");
  CDlgPerfilTransversal pantalla;
  ASSERT_EQ(pantalla.Preparar(), 1);
  std::string inicial, final, eje, ejeTrasCancelar;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PERFIL_TRANSVERSAL);
    // A cancelled choice changes nothing.
    u.TapControl(IDC_PT_EJE);
    // A cancelled choice changes nothing that could be waited for, so the script lets the screen
    // settle before reading the label.
    u.Settle();
    ejeTrasCancelar = u.Text(IDC_PT_EJE_ACTUAL);
    g_RutaElegida = "\\obra\\otro.eje";
    u.TapControl(IDC_PT_EJE);
    u.WaitFor([&] { return u.Text(IDC_PT_EJE_ACTUAL) == "Eje Actual: otro"; }, "the alignment");
    inicial = u.Text(IDC_PT_PK_INICIAL);
    final = u.Text(IDC_PT_PK_FINAL);
    eje = u.Text(IDC_PT_EJE_ACTUAL);
    // Leaving with Cancel does not undo the new alignment: the choice takes effect when it is
    // made, not on OK, as the checks after DoModal show.
    u.TapControl(IDC_PT_CANCELAR);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(ejeTrasCancelar, "Eje Actual: obra");
  EXPECT_EQ(inicial, "50.00000000");
  EXPECT_EQ(final, "150.00000000");
  EXPECT_STREQ(pantalla.RutaEje(), "\\obra\\otro.eje");
  char ruta[TAM_RUTA] = "";
  // Read back from the project file and not from the screen, to prove that the choice was stored
  // there too.
  ASSERT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, g_RutaProyecto), 1);
  EXPECT_STREQ(ruta, "\\obra\\otro.eje");
}

}  // namespace
