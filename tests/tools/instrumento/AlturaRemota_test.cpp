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
#include "tests/instrument/LecturaPrueba.h"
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

class AlturaRemotaTest : public pruebas::LecturaTest {
 protected:
  void SetUp() override {
    LecturaTest::SetUp();
    WriteDeviceFile("\\obra\\obra.prj", "");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    ASSERT_EQ(AsignarComponenteProyecto(kPuntos, COMPONENTE_PUNTOS), 1);
    WriteDeviceFile(kPuntos, "1 0.000 0.000 0.000 A \n");
    std::strcpy(g_NombreEstacion, "E1");
    g_CoordenadasEstacion = RegPunto3D{0, 0, 0};
    g_AlturaInstrumento = 1.5;
    g_CorreccionOrientacion = 0;
    g_FactorEscala = 1;
    FijarDialogoIntroducirValor(&NombreT1);
  }
  void TearDown() override {
    FijarDialogoIntroducirValor(nullptr);
    FijarOrientacionHerramientas(nullptr);
    g_NombreEstacion[0] = '\0';
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    LecturaTest::TearDown();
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

TEST_F(AlturaRemotaTest, WithoutAStationACancelledOrientationClosesTheScreen) {
  g_NombreEstacion[0] = '\0';
  FijarOrientacionHerramientas(&OrientacionCancelada);
  CDlgAlturaRemota pantalla;
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
}

}  // namespace
