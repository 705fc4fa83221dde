// The projection system screen and the calculation settings screen, driven as a surveyor
// would: the first opening's defaults, the limits of the zone and of the plane scale factor
// (each refusal leaving the screen open, the mode remembered at once), the choice
// remembered between openings, and the two use flags of one observation.
#include "setup/pantallas/DlgSistemaProyeccion.h"

#include "resources/dialogos/ConfiguracionCalculo.h"
#include "resources/dialogos/InterseccionInversa.h"
#include "resources/dialogos/NuevaBase.h"
#include "resources/dialogos/SistemaProyeccion.h"
#include "setup/pantallas/DlgConfiguracionCalculo.h"
#include "tests/setup/pantallas/InterseccionPrueba.h"

namespace {

using namespace pruebas_interseccion;
using testsupport::ScriptedUser;

// Adds nothing to InterseccionTest; it only groups these tests under a suite name of their own.
class SistemaProyeccionTest : public InterseccionTest {};

// Checks the dialog resources alone, without opening a screen. The last two templates,
// IDD_INTERSECCION_INVERSA and IDD_NUEVA_BASE, are not driven by the tests below, so a control
// dropped from them would show up only here.
TEST_F(SistemaProyeccionTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_SISTEMA_PROYECCION, {IDC_SP_CANCELAR, IDC_SP_ESCALA, IDC_SP_UTM, IDC_SP_HUSO,
                               IDC_SP_PLANAS, IDC_SP_ETIQUETA_ESCALA, IDC_SP_ETIQUETA_HUSO,
                               IDC_SP_PREGUNTA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONFIGURACION_CALCULO, {IDC_CC_CABECERA, IDC_CC_PLANIMETRIA, IDC_CC_ALTIMETRIA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_INTERSECCION_INVERSA,
      {IDC_II_ORIENTACION, IDC_II_RMS_X, IDC_II_VISADAS, IDC_II_CALCULO, IDC_II_RMS_Y,
       IDC_II_CABECERA, IDC_II_RMS_Z, IDC_II_ESCALA, IDC_II_CANCELAR, IDC_II_LECTURA,
       IDC_II_DEVOLVER_TODAS, IDC_II_ETIQUETA_VISADAS, IDC_II_X, IDC_II_Y, IDC_II_Z,
       IDC_II_METODO, IDC_II_DIMENSION, IDC_II_PASAR_TODAS, IDC_II_PASAR, IDC_II_DEVOLVER,
       IDC_II_ETIQUETA_CALCULO, IDC_II_ETIQUETA_METODO, IDC_II_ETIQUETA_DIMENSION,
       IDC_II_ETIQUETA_RMS}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_NUEVA_BASE,
      {IDC_NB_HZ, IDC_NB_V, IDC_NB_CONFIGURACION, IDC_NB_DISTANCIA, IDC_NB_MEDIR, IDC_NB_JALON,
       IDC_NB_X, IDC_NB_Y, IDC_NB_Z, IDC_NB_BASE, IDC_NB_ETIQUETA_BASE, IDC_NB_ELEGIR_BASE,
       IDC_NB_ETIQUETA_JALON, IDC_NB_ETIQUETA_MODO, IDC_NB_ETIQUETA_LECTURA, IDC_NB_MODO,
       IDC_NB_LECTURA_VIVO}));
}

TEST_F(SistemaProyeccionTest, FirstUseOffersPlaneCoordinatesAndAnAcceptedZoneIsRemembered) {
  std::string escala, huso, titulo;
  // Each flag starts at the opposite of what is expected below, so a script that stops before
  // reading the controls cannot pass by accident.
  bool husoActivo = true, escalaActiva = false, husoActivoUtm = false;
  UINT planas = 0;
  {
    CDlgSistemaProyeccion pantalla;
    ScriptedUser user;
    // The script has to be started before DoModal, which does not return until the screen closes.
    // It fills the variables declared outside the block, and they are compared once the screen has
    // gone.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
      escala = u.Text(IDC_SP_ESCALA);
      huso = u.Text(IDC_SP_HUSO);
      planas = u.Check(IDC_SP_PLANAS);
      u.OnUi([&] {
        titulo = pantalla.Titulo();
        husoActivo = IsWindowEnabled(u.Control(IDC_SP_HUSO)) != FALSE;
        escalaActiva = IsWindowEnabled(u.Control(IDC_SP_ESCALA)) != FALSE;
      });
      Marcar(u, IDC_SP_UTM);
      // Read a second time because the zone field is disabled in plane mode and must become
      // enabled as soon as UTM is marked.
      u.OnUi([&] { husoActivoUtm = IsWindowEnabled(u.Control(IDC_SP_HUSO)) != FALSE; });
      Escribir(u, IDC_SP_HUSO, "60");
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.Resultado().utm, 1);
    EXPECT_EQ(pantalla.Resultado().huso, 60);
    // The scale field was never touched, so accepting in UTM mode still gives the factor the
    // screen opened with.
    EXPECT_DOUBLE_EQ(pantalla.Resultado().factorEscala, 1.0);
  }
  EXPECT_EQ(titulo, Msg(0, 6, 121));
  EXPECT_EQ(escala, "1.0000000");
  EXPECT_EQ(huso, "30");
  EXPECT_EQ(planas, static_cast<UINT>(BST_CHECKED));
  EXPECT_FALSE(husoActivo);
  EXPECT_TRUE(escalaActiva);
  EXPECT_TRUE(husoActivoUtm);

  // A later opening cancelled: UTM and zone 60 are still what the next one shows.
  for (int vez = 0; vez < 2; ++vez) {
    // A new object on each pass, so what it shows can only come from the remembered choice. The
    // first pass proves that the accepted values are kept, the second that the cancel in between
    // did not disturb them.
    CDlgSistemaProyeccion pantalla;
    ScriptedUser user;
    UINT utm = 0;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
      utm = u.Check(IDC_SP_UTM);
      huso = u.Text(IDC_SP_HUSO);
      u.TapControl(IDC_SP_CANCELAR);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(utm, static_cast<UINT>(BST_CHECKED)) << vez;
    EXPECT_EQ(huso, "60");
  }
}

TEST_F(SistemaProyeccionTest, ValuesOutsideTheLimitsAreRefusedAndTheEdgesAccepted) {
  // The mode also picks the field that receives the text, and the notice is a fragment looked for
  // in the box's text. "3O" ends in the letter O, not a zero: a conversion that stopped at the
  // first bad character would take it as zone 3.
  struct Caso {
    bool utm;
    const char* texto;
    const char* aviso;  // empty: accepted
  } casos[] = {
      {true, "0", "El huso"},         {true, "61", "El huso"},
      {true, "3O", "El huso"},        {true, "1", ""},
      {false, "0.89", "factor"},      {false, "1.11", "factor"},
      {false, "uno", "factor"},       {false, "0.9", ""},
      {false, "1.1", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // Puts the first-use state back before each case. Without it, the accepted zone "1" would
    // leave UTM and zone 1 remembered, and the "0.89" case, which marks no mode, would open in UTM
    // and fail the check for zone 30.
    OlvidarSistemaProyeccion();
    CDlgSistemaProyeccion pantalla;
    ScriptedUser user;
    std::string aviso;
    bool abierta = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
      if (caso.utm) Marcar(u, IDC_SP_UTM);
      Escribir(u, caso.utm ? IDC_SP_HUSO : IDC_SP_ESCALA, caso.texto);
      Aceptar(u);
      // An accepted value closes the screen, so there is no box to answer and nothing left to
      // cancel.
      if (caso.aviso[0] == '\0') return;
      aviso = u.AnswerBox(IDOK);
      abierta = Abierta(u, ventana);
      // After a refusal the screen is still running; without this cancel DoModal would not return.
      Cancelar(u);
    });
    const auto resultado = pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    // The mode is remembered even when its value was refused.
    EXPECT_EQ(SistemaProyeccionRecordado().utm, caso.utm ? 1 : 0);
    if (caso.aviso[0] == '\0') {
      EXPECT_EQ(resultado, IDOK);
      if (caso.utm) {
        EXPECT_EQ(pantalla.Resultado().huso, std::atoi(caso.texto));
      } else {
        EXPECT_DOUBLE_EQ(pantalla.Resultado().factorEscala, std::atof(caso.texto));
      }
    } else {
      EXPECT_EQ(resultado, IDCANCEL);
      EXPECT_TRUE(abierta);
      EXPECT_NE(aviso.find(caso.aviso), std::string::npos) << aviso;
      // A refusal stores the mode but not the value: after "61" the remembered state is UTM with
      // zone 30, still the default.
      EXPECT_EQ(SistemaProyeccionRecordado().huso, 30);
      EXPECT_DOUBLE_EQ(SistemaProyeccionRecordado().factorEscala, 1.0);
    }
  }
}

TEST_F(SistemaProyeccionTest, TheCalculationSettingsGiveBothFlagsOnlyAfterOk) {
  struct Caso {
    bool aceptar;
    int planimetria, altimetria;  // expected
  } casos[] = {{true, 0, 0}, {false, 1, 1}};
  for (const Caso& caso : casos) {
    // Opens with both flags at 1, so one Marcar on each check box clears it, which gives the 0 and
    // 0 expected after OK.
    CDlgConfiguracionCalculo pantalla("B2", 1, 1);
    ScriptedUser user;
    std::string cabecera;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CONFIGURACION_CALCULO);
      cabecera = u.Text(IDC_CC_CABECERA);
      Marcar(u, IDC_CC_PLANIMETRIA);
      Marcar(u, IDC_CC_ALTIMETRIA);
      RECT r{};
      GetWindowRect(u.ActiveWindow(), &r);
      // OK and Cancel are tapped by position, in the window's top right and top left corners. For
      // a window spanning x 20 to 220 with its top at 50, OK is tapped at (202, 60) and Cancel at
      // (38, 60).
      if (caso.aceptar)
        u.TapAt(r.right - 18, r.top + 10);
      else
        u.TapAt(r.left + 18, r.top + 10);
    });
    const auto resultado = pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(resultado, caso.aceptar ? IDOK : IDCANCEL);
    EXPECT_EQ(cabecera, "Base: B2");
    // The flags are read only after IDOK; a cancelled run is judged by its result and heading.
    if (resultado == IDOK) {
      EXPECT_EQ(pantalla.Planimetria(), caso.planimetria);
      EXPECT_EQ(pantalla.Altimetria(), caso.altimetria);
    }
  }
}

}  // namespace
