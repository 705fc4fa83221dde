// Remote height against the slow test driver: the base measured, the top read with a zenith
// angle that the display rounds, the height from the full reading, the top stored with a
// storable name; a new base measurement clearing the top; no station and the orientation
// cancelled closing the screen.
#include "resources/dialogos/AlturaRemota.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "tests/tools/instrumento/PruebasInstrumento.h"
#include "tools/DlgAlturaRemota.h"
#include "tools/EntradasHerramientas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kPuntos = "\\obra\\obra.pun";

int NombreT1(const char*, const char*, char* valor) {
  std::snprintf(valor, TAM_TEXTO_VALOR, "T 1");
  return 1;
}
int OrientacionCancelada() {
  return 2;
}

class AlturaRemotaTest : public pruebas_instrumento::HerramientaConEstacionTest {
 protected:
  void SetUp() override {
    HerramientaConEstacionTest::SetUp();
    PrepararProyectoYEstacion(RegPunto3D{0, 0, 0});
    ASSERT_EQ(AsignarComponenteProyecto(kPuntos, COMPONENTE_PUNTOS), 1);
    WriteDeviceFile(kPuntos, "1 0.000 0.000 0.000 A \n");
    FijarDialogoIntroducirValor(&NombreT1);
  }
  void TearDown() override {
    FijarDialogoIntroducirValor(nullptr);
    FijarOrientacionHerramientas(nullptr);
    HerramientaConEstacionTest::TearDown();
  }
  static void Pulsar(ScriptedUser& u, int id) {
    u.Tap(u.Control(id));
    u.Settle();
  }
  // Presses the button and waits until the control shows the text (a pause of the live
  // reading lasts at least a second).
  static void PulsarYEsperar(ScriptedUser& u, int id, int control, const std::string& texto) {
    HWND ventana = u.ActiveWindow();
    u.Tap(u.Control(id));
    u.WaitFor([&] { return TextoDe(ventana, control) == texto; }, texto.c_str());
  }
  static std::string TextoDe(HWND ventana, int id) {
    char texto[64] = "";
    GetDlgItemText(ventana, id, texto, sizeof texto);
    return texto;
  }
};

TEST_F(AlturaRemotaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ALTURA_REMOTA,
      {IDC_AR_MEDIR, IDC_AR_GRUPO_LECTURA, IDC_AR_ETIQUETA_DISTANCIA, IDC_AR_ETIQUETA_HZ,
       IDC_AR_ETIQUETA_V, IDC_AR_DISTANCIA, IDC_AR_HZ, IDC_AR_V, IDC_AR_ALTO, IDC_AR_ETIQUETA_JALON,
       IDC_AR_JALON, IDC_AR_GRABAR, IDC_AR_GRUPO_RESULTADO, IDC_AR_RESULTADO, IDC_AR_LECTURA}));
}

TEST_F(AlturaRemotaTest, TheTopComesFromTheFullZenithReadingAndANewBaseClearsIt) {
  EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta", [](RegConfiguracion& c) {
    c.conPrisma = 1;
    c.correccionEsfericidad = 0;
  });
  ASSERT_TRUE(driver);
  driver->distancia = 100.0;
  driver->hz = 100.0;
  driver->v = 100.0;
  CDlgAlturaRemota pantalla;
  ScriptedUser user;
  bool altoAntes = true;
  std::string distancia, cenital, altura, trasNuevaBase;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ALTURA_REMOTA);
    u.OnUi([&] {
      SetDlgItemText(ventana, IDC_AR_JALON, "1.300");
      altoAntes = IsWindowEnabled(GetDlgItem(ventana, IDC_AR_ALTO)) != FALSE;
    });
    PulsarYEsperar(u, IDC_AR_MEDIR, IDC_AR_DISTANCIA, "100.000");
    distancia = u.Text(IDC_AR_DISTANCIA);
    driver->v = 50.00049;  // shown as 50.000
    PulsarYEsperar(u, IDC_AR_ALTO, IDC_AR_V, "50.000");
    u.WaitFor([&] { return TextoDe(ventana, IDC_AR_RESULTADO) != ""; }, "the height");
    cenital = u.Text(IDC_AR_V);
    altura = u.Text(IDC_AR_RESULTADO);
    Pulsar(u, IDC_AR_GRABAR);
    u.WaitFor([&] { return ReadDeviceFile(kPuntos).find("T_1") != std::string::npos; },
              "the top stored");
    driver->v = 100.0;
    PulsarYEsperar(u, IDC_AR_MEDIR, IDC_AR_V, "100.000");  // a new base: the top goes
    trasNuevaBase = u.Text(IDC_AR_RESULTADO);
    Pulsar(u, IDC_AR_GRABAR);  // nothing to store
    u.TapAt(240 - 18, 10);     // OK
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(altoAntes);
  EXPECT_EQ(distancia, "100.000");
  EXPECT_EQ(cenital, "50.000");
  // 1.5 + 100 / tan(50.00049 gon) - (1.5 - 1.3): the rounded 50.000 would give 101.300.
  EXPECT_EQ(altura, "101.298");
  EXPECT_EQ(trasNuevaBase, "");
  EXPECT_EQ(g_AlturaPrisma, 1.3);
  EXPECT_EQ(ReadDeviceFile(kPuntos),
            "1 0.000 0.000 0.000 A \nT_1 100.000 0.000 101.498 Remota\t101.298 \n");
}

// Base and top read in face 2 give what face 1 gives: from the station (0, 0, 0), instrument
// height 1.5, pole 1.3, the base 100 m east level (Hz 300, V 300 is Hz 100, V 100) and the
// top at V 350 (face 1's 50): 100 m above the axis, 101.5 above the station, 101.3 above the
// base. A top read straight up has no height: said, and nothing is stored.
TEST_F(AlturaRemotaTest, FaceTwoGivesTheFaceOneTopAndATopStraightUpNone) {
  struct Caso {
    const char* nombre;
    double hzBase, vBase, vAlto;
    const char* resultado;
    std::string caja;
    const char* punto;
  } casos[] = {
      {"face 2", 300, 300, 350, "101.300", "", "T_1 100.000 0.000 101.500 Remota\t101.300 \n"},
      {"top straight up", 100, 100, 0, "", ObtenerMensaje(0, 6, 95), ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kPuntos, "1 0.000 0.000 0.000 A \n");
    EstadoPruebaLenta* driver = AbrirLento("ZQ_PruebaLenta", [](RegConfiguracion& c) {
      c.conPrisma = 1;
      c.correccionEsfericidad = 0;
    });
    ASSERT_TRUE(driver);
    driver->distancia = 100.0;
    driver->hz = caso.hzBase;
    driver->v = caso.vBase;
    CDlgAlturaRemota pantalla;
    ScriptedUser user;
    std::string altura, caja;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ALTURA_REMOTA);
      u.OnUi([&] { SetDlgItemText(ventana, IDC_AR_JALON, "1.300"); });
      PulsarYEsperar(u, IDC_AR_MEDIR, IDC_AR_DISTANCIA, "100.000");
      driver->v = caso.vAlto;
      u.Tap(u.Control(IDC_AR_ALTO));
      if (caso.caja.empty()) {
        u.WaitFor([&] { return TextoDe(ventana, IDC_AR_RESULTADO) != ""; }, "the height");
      } else {
        caja = u.AnswerBox(IDOK);
        u.WaitForTemplate(IDD_ALTURA_REMOTA);
        u.Settle();
      }
      altura = TextoDe(ventana, IDC_AR_RESULTADO);
      Pulsar(u, IDC_AR_GRABAR);
      if (*caso.punto) {
        u.WaitFor([&] { return ReadDeviceFile(kPuntos).find("T_1") != std::string::npos; },
                  "the top stored");
      }
      u.TapAt(240 - 18, 10);  // OK
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(altura, caso.resultado);
    EXPECT_EQ(ReadDeviceFile(kPuntos), std::string("1 0.000 0.000 0.000 A \n") + caso.punto);
  }
}

TEST_F(AlturaRemotaTest, WithoutAStationACancelledOrientationClosesTheScreen) {
  g_NombreEstacion[0] = '\0';
  FijarOrientacionHerramientas(&OrientacionCancelada);
  CDlgAlturaRemota pantalla;
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
}

}  // namespace
