// The measuring-screen base on a test screen against the test driver: a reading and its
// measured point, one result per reading, the zero target height asked once, the capture
// key, a start that fails, and the per-reading step of tracking work with its 1-in-16
// redraw and a close while readings keep arriving.
#include "stakeout/DlgBaseReplanteo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/shell.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::CPantallaBasePrueba;
using testsupport::ScriptedUser;

class DlgBaseReplanteoTest : public pruebas::ReplanteoTest {
 protected:
  static void Medir(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static bool Habilitado(ScriptedUser& u, int id) {
    bool si = false;
    HWND control = u.Control(id);
    u.OnUi([&] { si = IsWindowEnabled(control) != FALSE; });
    return si;
  }
  // OK on the title bar; the end of a screen with a reader (or in remote-control mode)
  // comes from its closer, after the tap.
  static void Aceptar(ScriptedUser& u) {
    HWND ventana = u.ActiveWindow();
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return !IsWindow(ventana) || !IsWindowVisible(ventana); }, "closed");
  }
};

TEST_F(DlgBaseReplanteoTest, TheTemplateHasTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_REPLANTEO_PUNTOS,
      {IDC_RP_MEDIR, IDC_RP_GRABAR, IDC_RP_ESTACION, IDC_RP_ETIQUETA_NOMBRE, IDC_RP_NOMBRE,
       IDC_RP_DESPLAZAMIENTO, IDC_RP_LADO_IZQUIERDO, IDC_RP_LADO_DERECHO, IDC_RP_COPIA_GUIA,
       IDC_RP_OCULTO, IDC_RP_MAPA, IDC_RP_ANTERIOR, IDC_RP_SIGUIENTE, IDC_RP_GUIA1, IDC_RP_GUIA2,
       IDC_RP_LECTURA}));
}

// A reading 100 gon level at 10 m from (1000, 2000, 100) puts the pole at (1010, 2000, 100).
// "Grabar" stores it once and then waits for the next reading.
TEST_F(DlgBaseReplanteoTest, AReadingIsStoredOnceAndGrabarWaitsForTheNext) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  CPantallaBasePrueba pantalla{RegOpcionesReplanteo{}};
  pantalla.FijarDiseno(RegPunto3D{1010.0, 2000.005, 100.0});
  ScriptedUser user;
  bool grabarAntes = true, grabarTrasMedir = false, grabarTrasGrabar = true;
  std::string guia, pregunta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    grabarAntes = Habilitado(u, IDC_RP_GRABAR);
    Medir(u);
    u.WaitFor([&] { return u.Text(IDC_RP_GUIA1) == "G 1"; }, "guidance");
    grabarTrasMedir = Habilitado(u, IDC_RP_GRABAR);
    u.SavePng("base_replanteo_medido.png");
    u.TapControl(IDC_RP_GRABAR);
    pregunta = u.AnswerBox(IDNO);
    grabarTrasGrabar = Habilitado(u, IDC_RP_GRABAR);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(grabarAntes);
  EXPECT_TRUE(grabarTrasMedir);
  EXPECT_FALSE(grabarTrasGrabar);
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 9, 138));
  const RegPunto3D m = pantalla.GraficoReplanteo().PuntoMedido;
  EXPECT_NEAR(m.X, 1010.0, 1e-9);
  EXPECT_NEAR(m.Y, 2000.0, 1e-9);
  EXPECT_NEAR(m.Z, 100.0, 1e-6);  // a level sight is nudged by 1e-6 gon
  EXPECT_DOUBLE_EQ(pantalla.DistanciaDiseno(), std::hypot(10.0, 0.005));
  const std::string resultados = ReadDeviceFile(kResultados);
  EXPECT_EQ(std::count(resultados.begin(), resultados.end(), '\n'), 1) << resultados;
  EXPECT_NE(resultados.find("\t1010.000\t2000.000\t100.000\t-\t"), std::string::npos) << resultados;
  EXPECT_FALSE(GXInputIsOpen());
}

// Target height 0 measuring to a prism: asked on the first "Medir" only; after No no
// reading is taken, the next "Medir" reads without asking.
TEST_F(DlgBaseReplanteoTest, AZeroTargetHeightIsAskedOnce) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  g_AlturaPrisma = 0.0;
  CPantallaBasePrueba pantalla{RegOpcionesReplanteo{}};
  pantalla.FijarDiseno(RegPunto3D{1010.0, 2000.0, 100.0});
  ScriptedUser user;
  std::string pregunta;
  int lecturasTrasNo = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    Medir(u);
    pregunta = u.AnswerBox(IDNO);
    u.Settle();
    lecturasTrasNo = driver->llamadas[kEntradaLecturaCompleta];
    Medir(u);
    u.WaitFor([&] { return u.Text(IDC_RP_GUIA1) == "G 1"; }, "guidance");
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, ObtenerMensaje(3, 6, 16));
  EXPECT_EQ(lecturasTrasNo, 0);
  EXPECT_EQ(driver->llamadas[kEntradaLecturaCompleta], 1);
  EXPECT_FALSE(pantalla.PreguntaAlturaPendiente());
}

// The capture key measures as "Medir" does and leaves the focus on "Grabar".
TEST_F(DlgBaseReplanteoTest, TheCaptureKeyMeasuresAndFocusesGrabar) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CPantallaBasePrueba pantalla{RegOpcionesReplanteo{}};
  pantalla.FijarDiseno(RegPunto3D{1010.0, 2000.0, 100.0});
  ScriptedUser user;
  bool focoEnGrabar = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    Medir(u);
    u.WaitFor([&] { return u.Text(IDC_RP_GUIA1) == "G 1"; }, "first guidance");
    u.PressKey(193);
    u.WaitFor([&] { return u.Text(IDC_RP_GUIA1) == "G 2"; }, "second guidance");
    HWND grabar = u.Control(IDC_RP_GRABAR);
    u.OnUi([&] { focoEnGrabar = GetFocus() == grabar; });
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(focoEnGrabar);
}

// A control set-up that fails closes the screen at once and gives the keys back.
TEST_F(DlgBaseReplanteoTest, AFailedStartClosesAndReleasesTheKeys) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CPantallaBasePrueba pantalla{RegOpcionesReplanteo{}};
  pantalla.fallarInicio = 1;
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  EXPECT_FALSE(GXInputIsOpen());
}

// Tracking work: every new reading of the live reading becomes a measured point and a
// guidance on the user-interface thread, the view redrawn on one reading in 16; the
// screen closes while readings keep arriving and no step is left running.
TEST_F(DlgBaseReplanteoTest, TrackingReadingsReachTheGuidanceAndCloseCleanly) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
  });
  EstadoPruebaDriver* driver = Driver(0.0, 10.0);  // Hz exactly 0 is a reading like any other
  ASSERT_NE(driver, nullptr);
  static int contador = 0;
  contador = 0;
  RegOpcionesReplanteo opciones;
  opciones.contadorRedibujo = &contador;
  CPantallaBasePrueba pantalla{opciones};
  pantalla.FijarDiseno(RegPunto3D{1000.0, 2010.0, 100.0});
  pantalla.dentro = 1;
  ScriptedUser user;
  bool registrado = false, grabar = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    u.WaitFor([&] { return pantalla.LecturasPaso() >= 3; }, "three tracking readings", 10000);
    registrado = pantalla.PasoRegistrado();
    grabar = Habilitado(u, IDC_RP_GRABAR);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(registrado);
  EXPECT_TRUE(grabar);  // inside the tolerances the guidance enables it
  EXPECT_EQ(pantalla.PasosEnCurso(), 0);
  const RegPunto3D m = pantalla.GraficoReplanteo().PuntoMedido;
  EXPECT_NEAR(m.X, 1000.0, 1e-9);
  EXPECT_NEAR(m.Y, 2010.0, 1e-9);
  EXPECT_EQ(contador, pantalla.LecturasPaso() % CICLO_REDIBUJO_REPLANTEO);
}

}  // namespace

namespace {

// Remote-control mode: "Medir" starts the prism search and takes no reading of its own;
// "Grabar" stays disabled (the readings come through the per-reading step).
TEST_F(DlgBaseReplanteoTest, RemoteControlMedirStartsThePrismSearch) {
  g_ModoManual = 0;
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_NE(driver, nullptr);
  driver->resultado[kEntradaEsRobotizada] = 0;
  CPantallaBasePrueba pantalla{RegOpcionesReplanteo{}};
  pantalla.FijarDiseno(RegPunto3D{1010.0, 2000.0, 100.0});
  ScriptedUser user;
  bool grabar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    driver->registro[0] = '\0';
    Medir(u);
    u.Settle();
    grabar = Habilitado(u, IDC_RP_GRABAR);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  const std::string registro = driver->registro;
  EXPECT_NE(registro.find("DetieneLectura"), std::string::npos) << registro;
  EXPECT_NE(registro.find("EjecutaLectura"), std::string::npos) << registro;
  EXPECT_EQ(registro.find("LecturaCompleta"), std::string::npos) << registro;
  EXPECT_FALSE(grabar);
  EXPECT_EQ(pantalla.guias, 0);
}

// A view-mode toggle whose configuration cannot be written shows (1,6,8) and leaves the
// mode as config.ini holds it; one that is written flips it there and in memory.
TEST_F(DlgBaseReplanteoTest, AViewModeToggleThatCannotBeWrittenIsUndone) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CPantallaBasePrueba pantalla{RegOpcionesReplanteo{}};
  pantalla.FijarDiseno(RegPunto3D{1010.0, 2000.0, 100.0});
  ScriptedUser user;
  std::string error;
  int modoTrasFallo = -1, modoTrasExito = -1;
  char ruta[sizeof g_RutaConfiguracion];
  std::snprintf(ruta, sizeof ruta, "%s", g_RutaConfiguracion);
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    u.OnUi([&] { std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\no existe\\config.ini"); });
    u.OnUi([&] {
      PostMessage(pantalla.m_hWnd, WM_COMMAND, CPantallaBasePrueba::kIdAlternarModo, 0);
    });
    error = u.AnswerBox(IDOK);
    u.Settle();
    modoTrasFallo = g_Configuracion->modoRepresentacion;
    u.OnUi([&] { std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "%s", ruta); });
    u.OnUi([&] {
      PostMessage(pantalla.m_hWnd, WM_COMMAND, CPantallaBasePrueba::kIdAlternarModo, 0);
    });
    u.WaitFor([&] { return g_Configuracion->modoRepresentacion == MODO_REPLANTEO_GUIA; },
              "guidance mode");
    modoTrasExito = g_Configuracion->modoRepresentacion;
    u.SavePng("base_replanteo_modo_guia.png");
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, ObtenerMensaje(1, 6, 8));
  EXPECT_EQ(modoTrasFallo, MODO_REPLANTEO_PLANO);
  EXPECT_EQ(modoTrasExito, MODO_REPLANTEO_GUIA);
  EXPECT_EQ(Leida().modoRepresentacion, MODO_REPLANTEO_GUIA);
}

}  // namespace
