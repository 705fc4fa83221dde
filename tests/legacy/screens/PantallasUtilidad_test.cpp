// The utilities screen (each button's screen opened, sending the station with and without
// one, an instrument that cannot take the height), the work settings summary (per angle
// unit, without station, the instrument's prism answer) and the timed presentation box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "legacy/screens/DlgConfiguracionTrabajo.h"
#include "legacy/screens/DlgPresentacion.h"
#include "legacy/screens/DlgUtilidades.h"
#include "platform/base/system.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/AcercaDe.h"
#include "resources/dialogos/ConfiguracionAntigua.h"
#include "resources/dialogos/ConfiguracionTrabajo.h"
#include "resources/dialogos/InformacionSistema.h"
#include "resources/dialogos/Presentacion.h"
#include "resources/dialogos/Terminal.h"
#include "resources/dialogos/Utilidades.h"
#include "shell/DlgAcercaDe.h"
#include "shell/DlgInformacionSistema.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using testsupport::ScriptedUser;

// Adds nothing to the inherited set-up; it gives these tests a suite name of their own.
class PantallasUtilidad : public pruebas_estacion::PantallaEstacionTest {};

// As these lists are kept by hand, a control newly used by one of the three screens has to be
// added here too.
TEST_F(PantallasUtilidad, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_UTILIDADES, {IDC_UT_LECTURA, IDC_UT_POSICION, IDC_UT_INFORMACION, IDC_UT_CALIDAD,
                       IDC_UT_PERFIL_ESVIADO, IDC_UT_ENVIAR_ESTACION, IDC_UT_CONFIGURACION,
                       IDC_UT_ACERCA_DE, IDC_UT_TERMINAL}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONFIGURACION_TRABAJO,
      {IDC_CT_ALTURA_APARATO, IDC_CT_ESTACION, IDC_CT_COMUNICACIONES, IDC_CT_CORRECCION,
       IDC_CT_ESCALA, IDC_CT_ALTURA_JALON, IDC_CT_MEDICION, IDC_CT_MODELO,
       IDC_CT_TOLERANCIA_LONGITUDINAL, IDC_CT_TOLERANCIA_TRANSVERSAL, IDC_CT_CONSTANTE_PRISMA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PRESENTACION, {IDC_PR_NOMBRE, IDC_PR_VERSION, IDC_PR_LOGO, IDC_PR_DIBUJO}));
}

// Taps the buttons one after another on the same open screen and notes the template of whatever
// becomes active, or 0 when the utilities screen stays in front. A wrong screen therefore shows up
// as a wrong number in the list. The sending button has its own test below.
TEST_F(PantallasUtilidad, EachUtilityButtonOpensItsScreenAndThePlaceholdersNothing) {
  struct Caso {
    int boton;
    int plantilla;  // 0: nothing opens
  } casos[] = {{IDC_UT_INFORMACION, IDD_INFORMACION_SISTEMA},
               {IDC_UT_ACERCA_DE, IDD_ACERCA_DE},
               {IDC_UT_CONFIGURACION, IDD_CONFIGURACION},
               {IDC_UT_TERMINAL, IDD_TERMINAL},
               {IDC_UT_POSICION, 0},
               {IDC_UT_CALIDAD, 0},
               {IDC_UT_PERFIL_ESVIADO, 0}};
  // The shell's information and about screens, as the program's start-up installs them.
  FijarPantallaInformacionSistema([] {
    CDlgInformacionSistema informacion(nullptr);
    informacion.DoModal();
  });
  FijarPantallaAcercaDe([] {
    CDlgAcercaDe acercaDe(nullptr);
    acercaDe.DoModal();
  });
  CDlgUtilidades pantalla;
  ScriptedUser user;
  std::vector<int> abiertas;
  std::string titulo, calidad, enviar;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_UTILIDADES);
    titulo = u.Text(ventana);
    calidad = u.Text(IDC_UT_CALIDAD);
    enviar = u.Text(IDC_UT_ENVIAR_ESTACION);
    for (const Caso& caso : casos) {
      u.TapControl(caso.boton);
      u.Settle();
      // Read after Settle, so that a screen opened by the tap has had time to come to the front.
      HWND activa = u.ActiveWindow();
      if (activa != ventana) {
        abiertas.push_back(platform::ui::WindowTemplateId(activa));
        // Closes whatever was opened, expected or not, so the next button can be reached.
        u.OnUi([&] { PostMessage(activa, WM_COMMAND, IDCANCEL, 0); });
        u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the utilities screen again");
      } else {
        abiertas.push_back(0);
      }
    }
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  // Taken out before the ASSERT below, which leaves the test on failure and would keep these hooks
  // set for the tests that follow.
  FijarPantallaInformacionSistema(nullptr);
  FijarPantallaAcercaDe(nullptr);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, Msg(2, 1, 36));
  EXPECT_EQ(calidad, "Calidad");
  EXPECT_EQ(enviar, Msg(2, 1, 37));
  std::vector<int> esperadas;
  for (const Caso& caso : casos) esperadas.push_back(caso.plantilla);
  // Compared as a whole and in tapping order, so the position of a difference tells which button
  // failed.
  EXPECT_EQ(abiertas, esperadas);
}

// The height goes first, and an instrument that refuses it gets no coordinates. The refused cases
// check this through the values the driver received, which must still be 0. Without a station
// nothing is sent either.
TEST_F(PantallasUtilidad, SendingTheStationSendsHeightThenCoordinates) {
  struct Caso {
    const char* driver;
    bool conEstacion;
    std::vector<std::string> cajas;
    bool coordenadasEnviadas;
  } casos[] = {
      {"ZQ_PruebaNormal", true, {Msg(2, 8, 58)}, true},
      {"ZQ_PruebaNormal", false, {Msg(2, 8, 34)}, false},
      {"ZQ_PruebaMinima", true, {Msg(2, 8, 80)}, false},  // it cannot take the height
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.driver) + (caso.conEstacion ? " station" : " none"));
    EstadoPruebaDriver* estado = AbrirPrueba(caso.driver);
    ASSERT_NE(estado, nullptr);
    Estacion("B1", RegPunto3D{1000.0, 2000.0, 100.0}, 1.55, 0.0, 1);
    // An empty station name is what the screen takes as having no station; the coordinates set
    // just above are still there and must not be sent.
    if (!caso.conEstacion) g_NombreEstacion[0] = '\0';
    // Cleared for each case, so the values checked afterwards can only come from this sending.
    estado->reales[0] = estado->reales[1] = estado->reales[2] = 0.0;
    CDlgUtilidades pantalla;
    ScriptedUser user;
    std::vector<std::string> cajas;
    DWORD pausa = 0;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_UTILIDADES);
      const DWORD inicio = GetTickCount();
      u.TapControl(IDC_UT_ENVIAR_ESTACION);
      cajas.push_back(u.AnswerBox(IDOK));
      // Counts from the tap to the answered box. The subtraction is unsigned and stays right even
      // if the tick counter wraps in between.
      pausa = GetTickCount() - inicio;
      u.Settle();
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(cajas, caso.cajas);
    // Turned into a string because comparing two char pointers would compare addresses. The wait
    // of at least a second is expected in both cases with this driver, with or without a station.
    if (caso.driver == std::string("ZQ_PruebaNormal")) {
      EXPECT_GE(pausa, 1000u);
    }
    if (caso.coordenadasEnviadas) {
      EXPECT_DOUBLE_EQ(estado->reales[0], 1000.0);
      EXPECT_DOUBLE_EQ(estado->reales[1], 2000.0);
      EXPECT_DOUBLE_EQ(estado->reales[2], 100.0);
    } else {
      EXPECT_DOUBLE_EQ(estado->reales[1], 0.0);
    }
    // Unloads the driver so that the next case can open its own; the state pointer is fetched anew
    // there and not used after this.
    g_ControladorEquipo.Descargar();
  }
}

TEST_F(PantallasUtilidad, TheSummaryShowsTheSetUpInTheDisplayUnit) {
  Configurar([](RegConfiguracion& c) {
    c.puerto = 1;
    c.baudios = 9600;
    c.bitsDatos = 8;
    c.bitsParada = c.paridad = c.controlFlujo = 0;
    c.conPrisma = 0;
    // Has more decimals than the summary shows, so the expected -0.018 also checks the rounding to
    // three.
    c.constantePrisma = -0.0175;
    c.toleranciaLongitudinal = 0.02;
    c.toleranciaTransversal = 0.015;
    std::strcpy(c.modeloEquipo, "TCR 705");
  });
  struct Caso {
    int unidad;
    const char* correccion;
  } casos[] = {{UNIDAD_SEXAGESIMAL, "90.000"}, {UNIDAD_GONS, "100.000"}, {UNIDAD_RADIANES, "1.571"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.unidad);
    g_UnidadAngular = caso.unidad;
    Estacion("B7", RegPunto3D{1.0, 2.0, 3.0}, 1.5, 0.0, 1);
    // Overrides the 1.5 and 0.0 just set by Estacion. The expected 1.625 and the converted 100.0
    // prove that the summary takes these two from the readings' set and not from the current
    // station.
    g_AlturaInstrumentoLecturas = 1.625;
    g_CorreccionOrientacionLecturas = 100.0;
    // One decimal more than the summary shows: seven are kept, giving 0.9996123.
    g_FactorEscala = 0.99961234;
    g_AlturaPrisma = 2.0;
    CDlgConfiguracionTrabajo pantalla;
    ScriptedUser user;
    std::string correccion;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CONFIGURACION_TRABAJO);
      correccion = u.Text(IDC_CT_CORRECCION);
      u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(correccion, caso.correccion);
    EXPECT_STREQ(pantalla.Estacion(), "B7");
    EXPECT_STREQ(pantalla.AlturaAparato(), "1.625");
    EXPECT_STREQ(pantalla.Escala(), "0.9996123");
    EXPECT_STREQ(pantalla.AlturaJalon(), "2.000");
    // Port, speed and data bits come first, joined by hyphens; the three settings at 0 follow.
    EXPECT_STREQ(pantalla.Comunicaciones(), "1-9600-8-0-0-0");
    EXPECT_STREQ(pantalla.Medicion(), "Sin Prisma");
    EXPECT_STREQ(pantalla.Modelo(), "TCR 705");
    EXPECT_STREQ(pantalla.ConstantePrisma(), "-0.018");
    EXPECT_STREQ(pantalla.ToleranciaLongitudinal(), "0.020");
    EXPECT_STREQ(pantalla.ToleranciaTransversal(), "0.015");
  }
}

// The configuration says without prism and the instrument says with prism, and the instrument's
// answer is the one shown. Without a station the values that belong to a set-up become a dash,
// while the communications are still filled in.
TEST_F(PantallasUtilidad, TheSummaryWithoutStationAndWithAnInstrumentThatAnswers) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
  estado->resultado[kEntradaConsultaModoPrisma] = 1;  // the instrument measures with prism
  g_NombreEstacion[0] = '\0';
  CDlgConfiguracionTrabajo pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONFIGURACION_TRABAJO);
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(pantalla.Estacion(), "No Estacionado");
  // The addresses are of strings held by the screen object, so they can be read after the dialog
  // has closed, as long as the object lives.
  for (const CString* texto : {&pantalla.AlturaAparato(), &pantalla.Correccion(),
                               &pantalla.Escala(), &pantalla.AlturaJalon()})
    EXPECT_STREQ(*texto, "-");
  EXPECT_STREQ(pantalla.Medicion(), "Con Prisma");
  EXPECT_STRNE(pantalla.Comunicaciones(), "");
}

// The script only answers the box and closes nothing, so the IDCANCEL must come from the screen
// itself. It does not wait for the template either, as the screen ends without being used.
TEST_F(PantallasUtilidad, TheSummaryClosesAtOnceWhenTheConfigurationCannotBeRead) {
  WriteDeviceFile("\\config.ini", "corto");
  CDlgConfiguracionTrabajo pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(2, 8, 97));
}

// Nothing in the script closes the box: it only looks and then waits, so the IDOK and the duration
// come from the box's own timer.
TEST_F(PantallasUtilidad, ThePresentationBoxClosesItselfAfterThreeSeconds) {
  CDlgPresentacion pantalla;
  ScriptedUser user;
  std::string version;
  bool fuenteAbierta = false;
  COLORREF centro = 0;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PRESENTACION);
    version = u.Text(IDC_PR_VERSION);
    // Asked on the UI thread while the box is open; the same question after DoModal must give
    // false, which shows that the font was released on closing.
    u.OnUi([&] { fuenteAbierta = pantalla.TieneFuente(); });
    // The drawing's middle, its blue body, once the box has been painted.
    RECT r{};
    u.OnUi([&] { GetWindowRect(ventana, &r); });
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Painting may come later than the window, so up to ten pictures are taken until the blue
    // appears. If it never does, the last colour seen is reported by the final check.
    for (int intento = 0; intento < 10 && centro != RGB(0, 60, 200); ++intento) {
      u.Settle();
      centro = testsupport::PixelInPicture(u.SavePng("presentacion.png"), cx - 6, cy - 18);
    }
    // The script ends once the box has closed itself.
    u.WaitFor([&] { return !IsWindow(ventana) || !IsWindowVisible(ventana); },
              "the box closing by itself", 10000);
  });
  const DWORD inicio = GetTickCount();
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  const DWORD duracion = GetTickCount() - inicio;
  ASSERT_TRUE(user.Finish());
  // The range leaves 0.3 s below the nominal three seconds for timer accuracy and 1.5 s above, as
  // the count also includes creating the window and taking the pictures.
  EXPECT_GE(duracion, 2700u);
  EXPECT_LT(duracion, 4500u);
  EXPECT_EQ(version, "Versión 3.2.0");
  EXPECT_TRUE(fuenteAbierta);
  EXPECT_FALSE(pantalla.TieneFuente());
  EXPECT_EQ(centro, RGB(0, 60, 200));
}

}  // namespace
