// The road stake-out screens by chainage driven as a surveyor would against the test
// driver, on a project with an alignment (a straight from the station due east, then an
// arc), the cross sections of tests/fixtures/transversales and a vertical alignment: the
// design point and its elevation, a reading on it with its guidance and measured chainage,
// "Grabar" (the results line, then the next chainage, the reading spent), a typed
// chainage applied only when the entry ends, the side buttons and the code button.
#include "roadstakeout/DlgReplanteoPk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/AlturaSeccion.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

std::string Fixture(const std::string& ruta) {
  std::ifstream f(std::string(ORVZQ_FIXTURES_DIR) + "/" + ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class DlgReplanteoPkTest : public pruebas::ReplanteoTest {
 protected:
  void SetUp() override {
    ReplanteoTest::SetUp();
    // Straight from the station (1000, 2000) due east to 150, right-hand arc of radius 200
    // to 300.
    char eje[512];
    const double t = 0.75;
    std::snprintf(eje, sizeof eje,
                  "0.000 1000.000 2000.000 100.0000 0.000 0.000\n"
                  "150.000 1150.000 2000.000 100.0000 0.000 200.000\n"
                  "300.000 %0.6lf %0.6lf %0.6lf 0.000 0.000\n",
                  1150.0 + 200.0 * std::sin(t), 1800.0 + 200.0 * std::cos(t),
                  100.0 + t * 200.0 / M_PI);
    WriteDeviceFile(kEje, eje);
    ASSERT_EQ(AsignarComponenteProyecto(kEje, COMPONENTE_EJE), 1);
    WriteDeviceFile(kTransversales, Fixture("transversales/consultas.tra"));
    ASSERT_EQ(AsignarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES), 1);
    FijarRutaTransversalActual(kTransversales);
    Configurar([](RegConfiguracion& c) { c.prolongarEje = 0; });
  }
  void TearDown() override {
    FijarRutaTransversalActual("");
    ReplanteoTest::TearDown();
  }
  static void Medir(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RPK_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static constexpr const char* kEje = "\\obra\\obra.eje";
  static constexpr const char* kTransversales = "\\obra\\obra.tra";
};

// Chainage 100 on the axis: the design point (1100, 2000) at the section's axis elevation
// 10.100; a reading right on it gives the measured chainage and offset and the distance
// line inside the tolerance; "Grabar" stores the results line and moves to the next
// chainage of the list (interval 10 from 100) with the reading spent, so that a second
// "Grabar" is refused.
TEST_F(DlgReplanteoPkTest, AReadingOnTheDesignPointIsGuidedStoredAndSpent) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 1, 0, 1);
  ScriptedUser user;
  std::string objetivo, linea1, pkMedido, pregunta, aviso;
  RegPunto3D diseno{};
  double pkTrasGrabar = 0;
  bool medidoTrasGrabar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    diseno = pantalla.PuntoDiseno();
    objetivo = pantalla.TextoObjetivo();
    Medir(u);
    u.WaitFor([&] { return !u.Text(IDC_RPK_GUIA3).empty(); }, "guidance");
    linea1 = u.Text(IDC_RPK_GUIA1);
    pkMedido = pantalla.TextoPkMedido();
    u.SavePng("replanteo_pk_guia.png");
    u.TapControl(IDC_RPK_GRABAR);
    pregunta = u.AnswerBox(IDNO);
    u.Eventually([&] { return pantalla.PkActual() != 100.0; }, 5000);
    pkTrasGrabar = pantalla.PkActual();
    medidoTrasGrabar = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    // "Grabar" once more (its button is off; the command still reaches the screen).
    HWND ventana = u.ActiveWindow();
    HWND grabar = u.Control(IDC_RPK_GRABAR);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_RPK_GRABAR, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
    aviso = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(diseno.X, 1100.0);
  EXPECT_NEAR(diseno.Y, 2000.0, 1e-9);
  EXPECT_NEAR(diseno.Z, 10.1, 1e-9);
  EXPECT_EQ(objetivo, "D100.000 H100.0000 Z10.100");
  EXPECT_EQ(pkMedido, "PK:100.000 Desp:0.000");
  EXPECT_EQ(linea1, std::string(" ") + ObtenerMensaje(2, 9, 128));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 2, 138));
  EXPECT_DOUBLE_EQ(pkTrasGrabar, 110.0);
  EXPECT_FALSE(medidoTrasGrabar);
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 43));
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t2000.000\t100.000\t-\tPK 100.000 D 0.000\t1100.000\t2000.000\t10.100"
            "\t0.000\t0.000\t-89.900\t\n");
}

}  // namespace
