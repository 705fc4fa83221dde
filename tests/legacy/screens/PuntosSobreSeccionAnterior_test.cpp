// The older points-on-section screen: above, below and on the section (by the plain
// difference of heights), a point outside the section without reference height, the
// comparison set drawn, storing with a name and "Grabar" without a point, and a project
// without cross sections ending the screen with -2000.
#include <gtest/gtest.h>

#include "legacy/screens/DlgPuntosSobreSeccionAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/PuntosSobreSeccionAnterior.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"

namespace {

using namespace pruebas_anterior;

// Static counters on the dialog class outlive a single test, so the fixture resets them before
// each one, once the base class has set up the project, station and files.
class PuntosSobreSeccion : public ReplanteoAnteriorTest {
 protected:
  void SetUp() override {
    ReplanteoAnteriorTest::SetUp();
    CDlgPuntosSobreSeccionAnterior::ReiniciarContadores();
  }
};

TEST_F(PuntosSobreSeccion, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PUNTOS_SOBRE_SECCION_ANTERIOR,
      {IDC_PSS_ESTACION, IDC_PSS_DIBUJO, IDC_PSS_PEDIR_CODIGO, IDC_PSS_ALTA_PRECISION,
       IDC_PSS_ETIQUETA_JALON, IDC_PSS_JALON, IDC_PSS_MEDIR, IDC_PSS_GRABAR, IDC_PSS_COORDENADAS,
       IDC_PSS_CONFIG, IDC_PSS_LINEA_PK, IDC_PSS_LINEA_COTA, IDC_PSS_LINEA_FALLO,
       IDC_PSS_LECTURA}));
}

TEST_F(PuntosSobreSeccion, AboveBelowOnAndOutsideTheSectionThenStored) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  // A comparison set 0.5 m below the design.
  WriteDeviceFile("\\obra\\comparacion.tra",
                  " 100.000  -12.000   96.500 A\n 100.000    0.000   99.700 B\n"
                  " 100.000   11.000  102.500 C\n");
  // The comparison set must not enter the height difference. At offset 3 it would give about
  // 100.464, leaving the "on" point 0.323 low, while the test expects it on the section.
  CDlgPuntosSobreSeccionAnterior pantalla;
  pantalla.EstablecerTransversalesComparacion("\\obra\\comparacion.tra");
  // A design point far from the road, so the stored line shows which coordinates it carries: 5.000
  // from here, or 1100.000 from the measured point.
  pantalla.puntoDiseno = RegPunto3D{5, 6, 7};
  struct Medida {
    const char* nombre;
    double pk, desplazamiento, z;
    std::string pkEsperado, cota;
    bool falloVacio;
  };
  std::vector<Medida> medidas = {
      {"below", 110, -9, 98.0, "", "", true},
      {"on", 100, 3, 100.1405, "", "", true},
      {"outside", 100, -50, 98.0, "", "", false},
      {"above", 100, 9, 102.0, "", "", true},  // last: stored afterwards
  };
  std::vector<std::string> lineasPk, cotas, fallos;
  std::string cajaSinPunto;
  ScriptedUser user;
  // DoModal blocks until the script posts IDOK, so the script is started first. The strings it
  // fills are checked only after Finish.
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_SOBRE_SECCION_ANTERIOR);
    // Pressed before any measurement: the box has to be answered before the script can go on, and
    // the single results line checked below shows that this press stored nothing.
    Pulsar(u, v, IDC_PSS_GRABAR);
    cajaSinPunto = u.AnswerBox(IDOK);
    for (const Medida& m : medidas) {
      const RegPunto3D p = EnCarretera(m.pk, m.desplazamiento, m.z);
      ApuntarA(p.X, p.Y, p.Z);
      // Returns only after a new full reading is counted and the button is enabled again, so the
      // three lines read next belong to this point and not to the previous one.
      MedirYEsperar(u, v, IDC_PSS_MEDIR);
      lineasPk.push_back(TextoDe(u, v, IDC_PSS_LINEA_PK));
      cotas.push_back(TextoDe(u, v, IDC_PSS_LINEA_COTA));
      fallos.push_back(TextoDe(u, v, IDC_PSS_LINEA_FALLO));
    }
    u.SavePng("puntos_sobre_seccion.png");
    // With this box checked "Grabar" opens the name dialog, which NombrarEnDialogo then fills in.
    u.OnUi([&] { pantalla.CheckDlgButton(IDC_PSS_PEDIR_CODIGO, BST_CHECKED); });
    Pulsar(u, v, IDC_PSS_GRABAR);
    NombrarEnDialogo(u, "T1");
    // The measured point becoming undefined marks the end of the storing; closing waits for it.
    u.WaitFor([&] { return !PuntoDefinido(pantalla.PuntoMedido()); }, "the point stored");
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajaSinPunto, MensajeDe(2, 8, 14));
  ASSERT_EQ(cotas.size(), 4u);
  const std::string z = MensajeDe(2, 9, 221);
  // The design heights: 98.5 at -9, 100.14 at 3, 101.8 at 9; none 50 m out.
  EXPECT_EQ(cotas[0], z + " 98.000    " + MensajeDe(2, 9, 122) + " 0.500");
  // Between (0, 100.2) and (5, 100.1) the design at 3 is 100.14, so the point is 0.0005 high,
  // which still counts as on the section.
  EXPECT_EQ(cotas[1], z + " 100.141     Z Sit");
  EXPECT_EQ(cotas[2], z + " 98.000    " + MensajeDe(2, 9, 47) + " *");
  EXPECT_EQ(cotas[3], z + " 102.000    " + MensajeDe(2, 9, 123) + " 0.200");
  // EnCarretera places this point at (1110, 2109); the screen has to turn that back into chainage
  // 110 and offset -9, left of the axis.
  EXPECT_EQ(lineasPk[0], "P.K. 110.000  D. -9.000");
  EXPECT_TRUE(fallos[0].empty());
  EXPECT_FALSE(fallos[2].empty());
  const auto resultados = Lineas("\\obra\\obra.res");
  ASSERT_EQ(resultados.size(), 1u);
  const auto campos = Campos(resultados[0]);
  ASSERT_GE(campos.size(), 9u);
  EXPECT_EQ(campos[4], "T1");
  EXPECT_EQ(campos[5], "Sección P.K. 100.000 D. 9.000");
  EXPECT_EQ(campos[6], "5.000");
}

TEST_F(PuntosSobreSeccion, APoleHeightThatIsNoNumberIsRefusedAndNothingIsMeasured) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  // A recognisable height that none of the refused texts could produce, so even a partial parse
  // such as 1.5 would show in the final check.
  g_AlturaPrisma = 1.234;
  CDlgPuntosSobreSeccionAnterior pantalla;
  // In turn: no digits, a number with trailing text, a value beyond the range of a double, and a
  // decimal comma.
  const std::vector<std::string> textos = {"abc", "1.5x", "1e999", "1,5"};
  std::vector<std::string> cajas;
  // Starts at -1 so that a script that stops early cannot pass for zero readings.
  int lecturas = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_SOBRE_SECCION_ANTERIOR);
    const int antes = Llamadas(kEntradaLecturaCompleta);
    for (const std::string& texto : textos) {
      Poner(u, v, IDC_PSS_JALON, texto);
      Pulsar(u, v, IDC_PSS_MEDIR);
      cajas.push_back(u.AnswerBox(IDOK));
    }
    // Lets pending work finish before counting, so a reading started by the last press would be
    // seen.
    u.Settle();
    lecturas = Llamadas(kEntradaLecturaCompleta) - antes;
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(cajas.size(), textos.size());
  for (size_t i = 0; i < textos.size(); ++i) EXPECT_EQ(cajas[i], MensajeDe(2, 9, 20)) << textos[i];
  EXPECT_EQ(lecturas, 0);
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.234);
  EXPECT_TRUE(Lineas("\\obra\\obra.res").empty());
}

TEST_F(PuntosSobreSeccion, AProjectWithoutCrossSectionsEndsWithMinus2000) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  PrepararCarretera();
  // The road is prepared in full and only its cross sections are taken out, so the alignment is
  // still there and the ending is due to the sections alone.
  ASSERT_EQ(QuitarComponenteProyecto("\\obra\\obra.tra", COMPONENTE_TRANSVERSALES), 1);
  CDlgPuntosSobreSeccionAnterior pantalla;
  ScriptedUser user;
  std::string aviso;
  // The script answers just the message box and does not wait for the screen's template, since
  // DoModal ends with -2000.
  user.Start([&](ScriptedUser& u) { aviso = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), -2000);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, MensajeDe(2, 8, 42));
}

}  // namespace

namespace {

using namespace pruebas_anterior;

// Adds nothing to the fixture; it only groups the remote-control test under its own suite name.
class PuntosSobreSeccionRemoto : public PuntosSobreSeccion {};

TEST_F(PuntosSobreSeccionRemoto, CyclesComputeAndAnEmptyPoleHeightGoesToTheReadingLine) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLentaRC"));
  PrepararCarretera();
  const RegPunto3D p = EnCarretera(100, 9, 102);
  // Aimed before the screen opens, so its own reading cycles find the point without "Medir" being
  // pressed.
  ApuntarA(p.X, p.Y, p.Z);
  CDlgPuntosSobreSeccionAnterior pantalla;
  ScriptedUser user;
  std::string cota, lectura;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_SOBRE_SECCION_ANTERIOR);
    if (!u.Eventually([&] { return TextoEn(v, IDC_PSS_LINEA_COTA).find("102.000") != std::string::npos; },
                      5000))
      u.Fail("no remote computation: " + TextoEn(v, IDC_PSS_LINEA_COTA));
    cota = TextoDe(u, v, IDC_PSS_LINEA_COTA);
    // No pole height: each cycle says so in the reading line, without a box.
    Poner(u, v, IDC_PSS_JALON, "");
    if (!u.Eventually([&] {
          // Kept inside the condition, so the text checked at the end is the very one that
          // matched, whatever later cycles write.
          lectura = TextoEn(v, IDC_PSS_LECTURA);
          return lectura == MensajeDe(2, 8, 2);
        }, 5000))
      u.Fail("no message in the reading line: " + TextoEn(v, IDC_PSS_LECTURA));
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The design at offset 9 lies between (6, 100) and (11, 103), at 101.8, so 102.000 is 0.200
  // above.
  EXPECT_EQ(cota, MensajeDe(2, 9, 221) + " 102.000    " + MensajeDe(2, 9, 123) + " 0.200");
  EXPECT_EQ(lectura, MensajeDe(2, 8, 2));
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
