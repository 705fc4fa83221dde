// Points on section driven as a surveyor would against the test driver, on the road
// fixture (alignment due east from the station E1 at (1000, 2000, 100); the cross sections
// of tests/fixtures/transversales/consultas.tra as the project's first file, a copy 1 m
// higher as its second): a path remembered from elsewhere gives way to the file the list
// shows; a target 2 mm above the section at chainage 100, offset 2 (design 10.05 between
// the axis at 10.1 and the edge at 4 m, 10.0), its lines and results line, "Grabar" twice;
// the second file chosen in the list; a target before the first section (no design
// elevation, no section to draw); readings without a design elevation refused at
// "Grabar"; tracking with a refusal in the lines and the point cleared after six bad cycles.
#include "roadstakeout/DlgPuntosSobreSeccion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/PuntosSobreSeccion.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::LecturaHacia;
using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }


// The fixture's sections 1 m higher.
std::string SeccionesMasAltas() {
  std::string texto = pruebas::Fixture("transversales/consultas.tra"), salida;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string linea = texto.substr(inicio, fin - inicio);
    double pk = 0, d = 0, z = 0;
    char codigo[32] = "";
    const int n = std::sscanf(linea.c_str(), "%lf %lf %lf %31s", &pk, &d, &z, codigo);
    if (n >= 3) {
      char nueva[128];
      std::snprintf(nueva, sizeof nueva, "%8.3f %8.3f %8.3f %s\n", pk, d, z + 1.0, n == 4 ? codigo : "");
      salida += nueva;
    }
    inicio = fin + 1;
  }
  return salida;
}

class DlgPuntosSobreSeccionTest : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    CDlgPuntosSobreSeccion::ReiniciarCiclos();
    WriteDeviceFile(kOtras, SeccionesMasAltas());
    ASSERT_EQ(AsignarComponenteProyecto(kOtras, COMPONENTE_TRANSVERSALES), 1);
  }
  static void MedirPS(ScriptedUser& u) {
    HWND boton = u.Control(IDC_PSS_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static void PostGrabar(ScriptedUser& u) {
    HWND ventana = u.ActiveWindow();
    HWND grabar = u.Control(IDC_PSS_GRABAR);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_PSS_GRABAR, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
  }
  static constexpr const char* kOtras = "\\obra\\otras.tra";
};

TEST_F(DlgPuntosSobreSeccionTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PUNTOS_SOBRE_SECCION,
      {IDC_PSS_ESTACION, IDC_PSS_GRABAR, IDC_PSS_MEDIR, IDC_PSS_ETIQUETA_TRANSVERSAL,
       IDC_PSS_TRANSVERSAL, IDC_PSS_PEDIR_CODIGO, IDC_PSS_MAPA, IDC_PSS_PK, IDC_PSS_TEXTO_COTA,
       IDC_PSS_COTAS, IDC_PSS_LECTURA}));
}

TEST_F(DlgPuntosSobreSeccionTest, ATargetIsComparedStoredOnceAndTheFileChanged) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  FijarRutaTransversalActual("\\otra_obra\\ajena.tra");
  CDlgPuntosSobreSeccion pantalla;
  ScriptedUser user;
  std::string leidoAlAbrir, elegidoAlAbrir, pk, texto, cotas, error, leidoTrasCambio, antes,
      textoAntes, caption;
  bool vacias = false;
  int verticesTrasCambio = 0;
  std::string sinSeccion;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PUNTOS_SOBRE_SECCION);
    u.Settle();
    leidoAlAbrir = pantalla.FicheroLeido();
    elegidoAlAbrir = u.Text(IDC_PSS_TRANSVERSAL);
    caption = u.Text(ventana);
    driver->fija = LecturaHacia(1100.0, 1998.0, 10.052);
    MedirPS(u);
    u.WaitFor([&] { return !u.Text(IDC_PSS_COTAS).empty(); }, "elevation line");
    pk = u.Text(IDC_PSS_PK);
    texto = u.Text(IDC_PSS_TEXTO_COTA);
    cotas = u.Text(IDC_PSS_COTAS);
    u.SavePng("puntos_sobre_seccion.png");
    u.TapControl(IDC_PSS_GRABAR);
    u.WaitFor([&] { return u.Text(IDC_PSS_COTAS).empty(); }, "lines emptied");
    vacias = u.Text(IDC_PSS_PK).empty() && u.Text(IDC_PSS_TEXTO_COTA).empty();
    PostGrabar(u);
    error = u.AnswerBox(IDOK);
    u.ChooseItem(IDC_PSS_TRANSVERSAL, 1);
    u.WaitFor([&] { return std::string(pantalla.FicheroLeido()) == kOtras; }, "second file");
    leidoTrasCambio = pantalla.FicheroLeido();
    verticesTrasCambio = pantalla.GraficoReplanteo().Transversales.vertices.ObtenerNumElementos();
    driver->fija = LecturaHacia(1050.0, 1998.0, 100.0);
    MedirPS(u);
    sinSeccion = u.AnswerBox(IDOK);
    u.WaitFor([&] { return !u.Text(IDC_PSS_COTAS).empty(); }, "elevation line");
    antes = u.Text(IDC_PSS_COTAS);
    textoAntes = u.Text(IDC_PSS_TEXTO_COTA);
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(leidoAlAbrir, kTransversales);
  EXPECT_EQ(elegidoAlAbrir, "obra");
  EXPECT_EQ(caption, M(2, 2, 75));
  EXPECT_EQ(pk, "P.K. 100.000  D. 2.000");
  EXPECT_EQ(texto, "");
  EXPECT_EQ(cotas, "Z 10.052    " + M(2, 9, 123) + " 0.002");
  EXPECT_TRUE(vacias);
  EXPECT_EQ(error, M(2, 8, 14));
  EXPECT_EQ(leidoTrasCambio, kOtras);
  EXPECT_EQ(verticesTrasCambio, 23);
  EXPECT_STREQ(g_RutaTransversalActual, kOtras);
  EXPECT_EQ(antes, "Z 100.000    " + M(2, 9, 47) + " *");
  EXPECT_EQ(textoAntes, M(2, 9, 230));
  EXPECT_EQ(sinSeccion, M(2, 8, 12));  // no section to draw before the first one
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.find('\n'), resultados.size() - 1) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t1998.000\t10.052\t-\tSección P.K. 100.000 D. 2.000\t1100.000\t1998.000"
            "\t10.050\t0.000\t0.000\t-0.002\t\n");
}

// The second file, 1 m higher and written last line first (as a survey may write it),
// chosen after a reading 2 mm above the first file's section (chainage 100, offset 2,
// design 10.050): the reading is compared with the new file at once (1.050 higher: 0.998
// below it), "Grabar" stores the new design elevation 11.050, and the same target measured
// again is compared with the new file too.
TEST_F(DlgPuntosSobreSeccionTest, AChangeOfFileComparesTheReadingWithTheNewFile) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  std::string alReves;
  {
    const std::string texto = SeccionesMasAltas();
    size_t fin = texto.size();
    while (fin > 0) {
      const size_t inicio = texto.rfind('\n', fin - 2);
      const size_t desde = inicio == std::string::npos ? 0 : inicio + 1;
      alReves += texto.substr(desde, fin - desde);
      fin = desde;
    }
  }
  ASSERT_EQ(alReves.size(), SeccionesMasAltas().size());
  WriteDeviceFile(kOtras, alReves);
  CDlgPuntosSobreSeccion pantalla;
  ScriptedUser user;
  std::string primera, trasCambio, otraVez;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTOS_SOBRE_SECCION);
    driver->fija = LecturaHacia(1100.0, 1998.0, 10.052);
    MedirPS(u);
    u.WaitFor([&] { return !u.Text(IDC_PSS_COTAS).empty(); }, "elevation line");
    primera = u.Text(IDC_PSS_COTAS);
    u.ChooseItem(IDC_PSS_TRANSVERSAL, 1);
    // The change pauses the reader, pumping meanwhile: its end is the new line (a screen
    // that kept the old comparison never shows one, and the check below fails).
    u.Eventually([&] { return u.Text(IDC_PSS_COTAS) != primera; }, 5000);
    trasCambio = u.Text(IDC_PSS_COTAS);
    u.SavePng("puntos_sobre_seccion_cambio.png");
    u.TapControl(IDC_PSS_GRABAR);
    u.WaitFor([&] { return u.Text(IDC_PSS_COTAS).empty(); }, "stored");
    MedirPS(u);
    u.WaitFor([&] { return !u.Text(IDC_PSS_COTAS).empty(); }, "elevation line again");
    otraVez = u.Text(IDC_PSS_COTAS);
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(primera, "Z 10.052    " + M(2, 9, 123) + " 0.002");
  EXPECT_EQ(trasCambio, "Z 10.052    " + M(2, 9, 122) + " 0.998");
  EXPECT_EQ(otraVez, "Z 10.052    " + M(2, 9, 122) + " 0.998");
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t1998.000\t10.052\t-\tSección P.K. 100.000 D. 2.000\t1100.000\t1998.000"
            "\t11.050\t0.000\t0.000\t0.998\t\n");
}

// A reading with no design elevation is not stored: after a reading on a section (its
// design point computed), a reading before the first section and one behind the
// alignment's start each keep their measured point, but "Grabar" warns and writes nothing.
TEST_F(DlgPuntosSobreSeccionTest, AReadingWithoutADesignElevationIsNotStored) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  CDlgPuntosSobreSeccion pantalla;
  ScriptedUser user;
  std::string sinSeccion, cotas, avisoSinCota, fuera, avisoFuera;
  bool medidoSinCota = false, disenoSinCota = true, medidoFuera = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PUNTOS_SOBRE_SECCION);
    driver->fija = LecturaHacia(1100.0, 1998.0, 10.052);
    MedirPS(u);
    u.WaitFor([&] { return !u.Text(IDC_PSS_COTAS).empty(); }, "elevation line");
    const std::string primera = u.Text(IDC_PSS_COTAS);
    driver->fija = LecturaHacia(1050.0, 1998.0, 100.0);
    MedirPS(u);
    sinSeccion = u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.Text(IDC_PSS_COTAS) != primera; }, "second elevation line");
    cotas = u.Text(IDC_PSS_COTAS);
    u.OnUi([&] {
      medidoSinCota = PuntoReplanteoDefinido(pantalla.PuntoMedido());
      disenoSinCota = PuntoReplanteoDefinido(pantalla.PuntoDiseno());
    });
    u.TapControl(IDC_PSS_GRABAR);
    avisoSinCota = u.AnswerBox(IDOK);
    driver->fija = LecturaHacia(950.0, 2000.0, 100.0);
    MedirPS(u);
    fuera = u.AnswerBox(IDOK);
    u.OnUi([&] { medidoFuera = PuntoReplanteoDefinido(pantalla.PuntoMedido()); });
    PostGrabar(u);
    avisoFuera = u.AnswerBox(IDOK);
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinSeccion, M(2, 8, 12));
  EXPECT_EQ(cotas, "Z 100.000    " + M(2, 9, 47) + " *");
  EXPECT_TRUE(medidoSinCota);
  EXPECT_FALSE(disenoSinCota);
  EXPECT_EQ(avisoSinCota, M(2, 8, 46));
  EXPECT_EQ(fuera, M(2, 8, 11));
  EXPECT_TRUE(medidoFuera);
  EXPECT_EQ(avisoFuera, M(2, 8, 46));
  EXPECT_EQ(ReadDeviceFile(kResultados), "");
}

// A project without cross-section files: the warning, and the screen closes at its start.
TEST_F(DlgPuntosSobreSeccionTest, AProjectWithoutCrossSectionsClosesAtItsStart) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  WriteDeviceFile("\\obra\\sin.prj", "");
  ASSERT_EQ(CrearProyecto("\\obra\\sin.prj", PROYECTO_ZQ), 1);
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", "\\obra\\sin.prj");
  ASSERT_EQ(AsignarComponenteProyecto(kEje, COMPONENTE_EJE), 1);
  CDlgPuntosSobreSeccion pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, M(1, 7, 164));
}

// Tracking: a reading behind the alignment's start shows the refusal in the lines (no
// box); the reader's cycles then fail, and the sixth in a row clears the measured point.
TEST_F(DlgPuntosSobreSeccionTest, TrackingRefusesInTheLinesAndBadCyclesClearThePoint) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
  });
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaHacia(950.0, 2000.0, 100.0);
  CDlgPuntosSobreSeccion pantalla;
  const pruebas::RegCiclosSeccion r = pruebas::CiclosSinLecturaEnSeccion(
      pantalla, driver, IDD_PUNTOS_SOBRE_SECCION, IDC_PSS_TEXTO_COTA, IDC_PSS_GRABAR);
  EXPECT_EQ(r.linea, M(2, 8, 11));
  EXPECT_TRUE(r.sinCaja);
  EXPECT_EQ(CDlgPuntosSobreSeccion::CiclosSinLectura(), 5);
  EXPECT_EQ(r.aviso, M(2, 8, 14));
  EXPECT_EQ(pantalla.PasosEnCurso(), 0);
}

}  // namespace
