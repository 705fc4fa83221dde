// The axis points analysis against the slow test driver on the editors' fixture alignment and
// vertical alignment: a measured point (by "<" and by the capture key) with its chainage,
// design height and difference; a typed point without height and so without differences; a
// point off the alignment; the export on closing, and an export file that cannot be written.
#include "resources/dialogos/AnalizarPuntosEje.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "tests/support/build_paths.h"
#include "tests/tools/instrumento/PruebasInstrumento.h"
#include "tools/DlgAnalizarPuntosEje.h"

namespace {

using testsupport::ScriptedUser;

// The same code is put in the configuration and pressed by the script; the two must agree for the
// key to measure.
constexpr int kTeclaCaptura = 0xC1;

// The path that Navegador answers with. Each test sets it before the screen closes, which is when
// the export asks for it.
std::string g_Exportacion;
// Takes the place of the file browser: it ignores the request and answers at once with
// g_Exportacion, returning 1 for "chosen". So no browser window appears for the script to handle.
int Navegador(const RegPeticionFichero&, char* ruta, char* nombre) {
  std::snprintf(ruta, 256, "%s", g_Exportacion.c_str());
  std::snprintf(nombre, 256, "analisis");
  return 1;
}

// Read as binary, so the line ends reach the device file unchanged. A fixture that cannot be
// opened gives an empty text, not an error here.
std::string FixtureEditores(const char* nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/editors/" + nombre, std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

class AnalizarPuntosEjeTest : public pruebas_instrumento::HerramientaConEstacionTest {
 protected:
  void SetUp() override {
    HerramientaConEstacionTest::SetUp();
    // The station's coordinates are the origin of the expected results below. The alignment files
    // are written before they are assigned to the project, and the assignments are asserted
    // because no chainage could be worked out without them.
    PrepararProyectoYEstacion(RegPunto3D{1000, 2000, 100});
    WriteDeviceFile("\\obra\\obra.eje", FixtureEditores("obra.eje"));
    WriteDeviceFile("\\obra\\obra.ras", FixtureEditores("obra.ras"));
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.eje", COMPONENTE_EJE), 1);
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
    std::strcpy(g_RutaResultados, "\\obra\\obra.res");
    // No transversal is current, and the two SUP results stay at "-" in the points analysed below.
    g_FicheroTransversalActual[0] = '\0';
    FijarNavegadorFicheros(&Navegador);
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    HerramientaConEstacionTest::TearDown();
  }
  // Gives null when the driver does not open, so the tests assert it. The reading is 50 m at Hz 50
  // gon with a level V of 100 gon, and the sphericity correction is off: the height then depends
  // on the station, instrument and pole heights alone.
  EstadoPruebaLenta* Abrir() {
    EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta", [](RegConfiguracion& c) {
      c.conPrisma = 1;
      c.correccionEsfericidad = 0;
      c.teclaCaptura = kTeclaCaptura;
    });
    if (driver) {
      driver->distancia = 50.0;
      driver->hz = 50.0;
      driver->v = 100.0;
    }
    return driver;
  }
  // Takes the window explicitly, so the conditions of WaitFor can ask for the same screen again
  // and again.
  static std::string Texto(HWND ventana, int id) {
    char texto[64] = "";
    GetDlgItemText(ventana, id, texto, sizeof texto);
    return texto;
  }
  // The seven result texts, joined by "|".
  static std::string Resultados(ScriptedUser& u) {
    // The order is chainage, offset, measured height, design height and their difference, then the
    // SUP height and its difference. The expected texts below follow it.
    std::string r;
    for (int id : {IDC_AP_PK, IDC_AP_DESP, IDC_AP_COTA, IDC_AP_COTA_RAS, IDC_AP_RAS_COTA,
                   IDC_AP_COTA_SUP, IDC_AP_SUP_COTA})
      r += u.Text(id) + "|";
    return r;
  }
};

TEST_F(AnalizarPuntosEjeTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(
      testsupport::TemplateHasControls(IDD_ANALIZAR_PUNTOS_EJE, {IDC_AP_ETIQUETA_TRANSVERSAL,
                                                                 IDC_AP_TRANSVERSAL,
                                                                 IDC_AP_ETIQUETA_X,
                                                                 IDC_AP_X,
                                                                 IDC_AP_ETIQUETA_Y,
                                                                 IDC_AP_Y,
                                                                 IDC_AP_MEDIR,
                                                                 IDC_AP_ETIQUETA_JALON,
                                                                 IDC_AP_JALON,
                                                                 IDC_AP_CONFIGURAR,
                                                                 IDC_AP_CALCULAR,
                                                                 IDC_AP_GRUPO,
                                                                 IDC_AP_ETIQUETA_PK,
                                                                 IDC_AP_PK,
                                                                 IDC_AP_ETIQUETA_DESP,
                                                                 IDC_AP_DESP,
                                                                 IDC_AP_ETIQUETA_COTA_RAS,
                                                                 IDC_AP_COTA_RAS,
                                                                 IDC_AP_ETIQUETA_COTA_SUP,
                                                                 IDC_AP_COTA_SUP,
                                                                 IDC_AP_ETIQUETA_COTA,
                                                                 IDC_AP_COTA,
                                                                 IDC_AP_ETIQUETA_RAS_COTA,
                                                                 IDC_AP_RAS_COTA,
                                                                 IDC_AP_ETIQUETA_SUP_COTA,
                                                                 IDC_AP_SUP_COTA,
                                                                 IDC_AP_LECTURA}));
}

TEST_F(AnalizarPuntosEjeTest, MeasuredTypedAndOffTheAlignmentPointsAreAnalysedAndExported) {
  ASSERT_TRUE(Abrir());
  g_Exportacion = "\\obra\\analisis.txt";
  CDlgAnalizarPuntosEje pantalla;
  ScriptedUser user;
  std::string medido, tecla, tecleado, fuera, pregunta, hecho;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ANALIZAR_PUNTOS_EJE);
    u.OnUi([&] {
      g_TecladoAlFoco = 0;  // the screen turns the keyboard on focus on; the script types
      SetDlgItemText(ventana, IDC_AP_JALON, "1.300");
    });
    u.Tap(u.Control(IDC_AP_MEDIR));
    u.WaitFor([&] { return Texto(ventana, IDC_AP_PK) == "50.000"; }, "the measured point");
    u.Settle();
    medido = Resultados(u);
    // Emptied first: the old "50.000" would satisfy the next wait before the key had measured
    // anything.
    u.OnUi([&] { SetDlgItemText(ventana, IDC_AP_PK, ""); });
    u.PressKey(kTeclaCaptura);
    u.WaitFor([&] { return Texto(ventana, IDC_AP_PK) == "50.000"; }, "the capture key");
    u.Settle();
    tecla = Resultados(u);
    u.Tap(u.Control(IDC_AP_CALCULAR));  // the X and Y shown, typed: no height
    // The chainage is already "50.000" from the key, so the wait is on the height, which changes
    // from 100.200 to "-" when the typed point is in.
    u.WaitFor([&] { return Texto(ventana, IDC_AP_COTA) == "-"; }, "the typed point");
    u.Settle();
    tecleado = Resultados(u);
    u.OnUi([&] {
      // The origin is more than two kilometres from the station and does not project on the
      // alignment.
      SetDlgItemText(ventana, IDC_AP_X, "0");
      SetDlgItemText(ventana, IDC_AP_Y, "0");
    });
    u.Tap(u.Control(IDC_AP_CALCULAR));
    u.WaitFor([&] { return Texto(ventana, IDC_AP_PK) == "No Proyecta"; }, "off the alignment");
    u.Settle();
    fuera = Resultados(u);
    u.TapAt(18, 10);  // Cancel: the export is offered
    pregunta = u.AnswerBox(IDYES);
    // Two boxes follow one another: the question, and after the navigator's answer the notice that
    // the export is done.
    hecho = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // 50 m along 50 gons from (1000, 2000): chainage 50 on the first straight, design height
  // 100 + 0.02 x 50 = 101.000; measured 100 + 1.5 - 1.3 = 100.200.
  EXPECT_EQ(medido, "50.000|0.000|100.200|101.000|0.800|-|-|");
  EXPECT_EQ(tecla, medido);
  // The design height depends on the chainage alone, so it is still given; the difference needs a
  // measured height and is not.
  EXPECT_EQ(tecleado, "50.000|0.000|-|101.000|-|-|-|");
  EXPECT_EQ(fuera, "No Proyecta|No Proyecta|-|No Proyecta|No Proyecta|-|-|");
  EXPECT_EQ(pregunta, ObtenerMensaje(3, 9, 152));
  EXPECT_EQ(hecho, ObtenerMensaje(3, 9, 153));
  const std::string exportado = ReadDeviceFile("\\obra\\analisis.txt");
  // The cut takes the first line with its line end. If there were no line end, npos + 1 would wrap
  // to 0 and the empty text would fail the comparison.
  EXPECT_EQ(exportado.substr(0, exportado.find('\n') + 1),
            "P.K.\tDesp.\tCoord X\tCoord Y\tAlt.Jalón\tCota\tCotaSup\tSup-Cota\tRas-Cota\n");
  // The coordinates are 1000 and 2000 plus 50 x sin(50 gon) = 35.355, and the last column is
  // 101.000 - 100.200 = 0.800. The SUP values shown as "-" on the screen are written as 0.000 in
  // the file.
  EXPECT_NE(exportado.find(
                "50.000\t 0.000\t1035.355\t2035.355\t1.300\t100.200\t 0.000\t 0.000\t 0.800\n"),
            std::string::npos)
      << exportado;
  // Measured, by key, typed and off the alignment: the point that does not project is kept too.
  // The typed one, at index 2, is marked as having no height.
  ASSERT_EQ(pantalla.Analisis().size(), 4u);
  EXPECT_EQ(pantalla.Analisis()[2].tieneCota, 0);
  // Every analysed point is a results line.
  const std::string resultados = ReadDeviceFile("\\obra\\obra.res");
  EXPECT_NE(resultados.find("CalPunto PK:50.000 Desp:0.000"), std::string::npos) << resultados;
}

TEST_F(AnalizarPuntosEjeTest, AnExportFileThatCannotBeWrittenIsSaid) {
  ASSERT_TRUE(Abrir());
  g_Exportacion = "\\obra";  // a folder
  CDlgAnalizarPuntosEje pantalla;
  ScriptedUser user;
  std::string fallo;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ANALIZAR_PUNTOS_EJE);
    u.OnUi([&] {
      g_TecladoAlFoco = 0;
      // The same point that the reading gives in the test above, rounded to millimetres, so the
      // expected chainage is known without measuring.
      SetDlgItemText(ventana, IDC_AP_X, "1035.355");
      SetDlgItemText(ventana, IDC_AP_Y, "2035.355");
    });
    u.Tap(u.Control(IDC_AP_CALCULAR));
    u.WaitFor([&] { return Texto(ventana, IDC_AP_PK) == "50.000"; }, "the typed point");
    u.Settle();
    u.TapAt(240 - 18, 10);  // OK
    // OK offers the export just as Cancel does.
    u.AnswerBox(IDYES);
    fallo = u.AnswerBox(IDOK);
  });
  // The failed export does not hold the screen open: once the box is answered, it closes with the
  // result of the button pressed.
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(fallo, ObtenerMensaje(3, 9, 154));
}

}  // namespace
