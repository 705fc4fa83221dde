// The older small station screens: the manual station (a base or another name, the
// display unit, the refusals, no bases file), the base coordinates (stored in name order,
// refusals told), the insert-or-replace choice and the angular orientation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/screens/DlgCoordenadasBase.h"
#include "legacy/screens/DlgEstacion.h"
#include "legacy/screens/DlgOrientacionAngular.h"
#include "legacy/screens/DlgOrientacionManual.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "resources/dialogos/EstacionAntigua.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using testsupport::ScriptedUser;

class EstacionesPequenas : public pruebas_estacion::PantallaEstacionTest {
 protected:
  // Types the three fields of the manual station and accepts; the boxes shown.
  std::vector<std::string> Manual(CDlgOrientacionManual& pantalla, const char* altura,
                                  const char* nombre, const char* correccion, int* resultado,
                                  bool* abierta) {
    ScriptedUser user;
    std::vector<std::string> cajas;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_MANUAL);
      Escribir(u, IDC_OM_ALTURA, altura);
      Escribir(u, IDC_OM_ESTACION, nombre);
      Escribir(u, IDC_OM_CORRECCION, correccion);
      u.TapControl(IDOK);
      u.Settle();
      bool visible = false;
      // IsWindow comes first because after an accepted entry the handle belongs to a dialog that
      // has closed.
      u.OnUi([&] { visible = IsWindow(ventana) && IsWindowVisible(ventana); });
      *abierta = visible;
      // A refusal leaves the dialog open with a box in front of it. After an accepted entry there
      // is no box to wait for, so cajas stays empty.
      if (visible && u.ActiveWindow() != ventana) {
        cajas.push_back(u.AnswerBox(IDOK));
        u.Settle();
      }
      // Ends the run after a refusal, since the dialog would otherwise stay open and DoModal would
      // not return; this is why a refused entry gives IDCANCEL. After an accepted one the dialog
      // has gone by then and the result stays IDOK.
      u.OnUi([&] {
        if (IsWindow(ventana)) PostMessage(ventana, WM_COMMAND, IDCANCEL, 0);
      });
    });
    *resultado = static_cast<int>(pantalla.DoModal());
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(user.Finish());
    return cajas;
  }
};

TEST_F(EstacionesPequenas, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ORIENTACION_MANUAL, {IDC_OM_ALTURA, IDC_OM_ETIQUETA_ALTURA, IDC_OM_CORRECCION,
                               IDC_OM_ETIQUETA_CORRECCION, IDC_OM_ESTACION,
                               IDC_OM_ETIQUETA_ESTACION, IDC_OM_ELEGIR_BASE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_COORDENADAS_BASE,
                                               {IDC_CB_X, IDC_CB_Y, IDC_CB_Z, IDC_CB_TITULO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ESTACION_ANTIGUA, {IDC_EA_INSERTAR, IDC_EA_REEMPLAZAR, IDC_EA_CANCELAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_ORIENTACION_ANGULAR, {IDC_OA_AVISO}));
}

TEST_F(EstacionesPequenas, TheManualStationTakesABaseOrAnyNameInTheDisplayUnit) {
  struct Caso {
    int unidad;
    const char* nombre;
    const char* correccion;  // as typed, in the display unit
    double gons;
    RegPunto3D coordenadas;
    int orientada;
  } casos[] = {
      {UNIDAD_GONS, "b2", "10.5", 10.5, {1000.0, 2050.0, 99.75}, 1},  // found without case
      {UNIDAD_SEXAGESIMAL, "B3", "90", 100.0, {1100.0, 2000.0, 101.0}, 1},
      {UNIDAD_GONS, "E-7", "0", 0.0, {0.0, 0.0, 0.0}, 0},  // not a base
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The correction is typed in this unit but kept in gons: 90 sexagesimal degrees are 90 * 400 /
    // 360 = 100 gons.
    g_UnidadAngular = caso.unidad;
    Estacion("B1", RegPunto3D{1000.0, 2000.0, 100.0}, 1.55, 0.0, 1);
    // The scale starts at 0.5 and the new-station flag at 0, so the 1.0 and the 1 checked below
    // have to come from the screen.
    g_FactorEscala = 0.5;
    g_EstacionNueva = 0;
    CDlgOrientacionManual pantalla;
    int resultado = 0;
    bool abierta = true;
    EXPECT_TRUE(Manual(pantalla, "-1.25", caso.nombre, caso.correccion, &resultado, &abierta).empty());
    EXPECT_EQ(resultado, IDOK);
    // A base gives the station its stored name: b2 becomes B2, and B3 is unchanged by the
    // replacement. A name that is no base is kept as typed.
    EXPECT_EQ(std::string(g_NombreEstacion), caso.orientada ? std::string(caso.nombre).replace(0, 1, "B")
                                                            : caso.nombre);
    // For E-7, which is no base, zeros replace the coordinates of B1 instead of leaving them under
    // the new name.
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, caso.coordenadas.X);
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Y, caso.coordenadas.Y);
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Z, caso.coordenadas.Z);
    EXPECT_DOUBLE_EQ(g_FactorEscala, 1.0);
    EXPECT_NEAR(g_CorreccionOrientacion, caso.gons, 1e-9);
    EXPECT_DOUBLE_EQ(g_AlturaInstrumento, -1.25);  // a negative height is taken
    EXPECT_EQ(g_EstacionOrientada, caso.orientada);
    EXPECT_EQ(g_EstacionNueva, 1);
    // The data-collection copy and the last-station file stay.
    EXPECT_STREQ(g_NombreEstacionLecturas, "B1");
    EXPECT_FALSE(platform::FileExists(pruebas_estacion::kUltimaEstacion));
  }
}

TEST_F(EstacionesPequenas, TheManualStationRefusesBadEntriesAndKeepsTheStation) {
  struct Caso {
    const char* altura;
    const char* nombre;
    const char* correccion;
    std::string caja;  // part of the warning
  } casos[] = {
      {"1.5", "B2", "400", Msg(2, 9, 18)},
      {"1.5", "B2", "-0.1", Msg(2, 9, 16)},
      {"1.5", "B2", "diez", Msg(2, 9, 20)},
      {"uno", "B2", "0", Msg(2, 9, 20)},
      {"1.5", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABC", "0", Msg(2, 9, 18)},
      {"1.5", "B:2", "0", Msg(2, 9, 15)},
      {"1.5", "", "0", Msg(2, 9, 16)},
  };
  // The same message serves different fields: (2, 9, 18) answers both the correction 400 and the
  // name of 33 characters, (2, 9, 16) both the correction -0.1 and the empty name, and (2, 9, 20)
  // a text that is no number.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.altura) + "|" + caso.nombre + "|" + caso.correccion);
    g_EstacionNueva = 0;
    CDlgOrientacionManual pantalla;
    int resultado = 0;
    bool abierta = false;
    const auto cajas = Manual(pantalla, caso.altura, caso.nombre, caso.correccion, &resultado, &abierta);
    // The dialog must still be open behind its one box, so that the user can correct the entry.
    EXPECT_TRUE(abierta);
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_NE(cajas[0].find(caso.caja), std::string::npos) << cajas[0];
    EXPECT_EQ(resultado, IDCANCEL);
    // The station set up by the fixture is untouched, even where just one of the three fields was
    // bad.
    EXPECT_STREQ(g_NombreEstacion, "B1");
    EXPECT_EQ(g_EstacionNueva, 0);
  }
}

TEST_F(EstacionesPequenas, TheManualStationNeedsTheBasesFile) {
  // The project is cut down to its section header, so it names no bases file. The script below
  // waits for a box and not for the template, because the screen gives up.
  WriteDeviceFile(pruebas_estacion::kProyecto, "[PROYECTO]\n");
  CDlgOrientacionManual pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_ABANDONADO);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(caja.empty());
}

TEST_F(EstacionesPequenas, TheBaseCoordinatesAreCheckedAndStoredInNameOrder) {
  // A coordinate that is no number keeps the screen; a good one stores the base.
  CDlgCoordenadasBase pantalla;
  // Set before DoModal, since the title shows the name as soon as the screen is up.
  pantalla.FijarNombre("B15");
  ScriptedUser user;
  std::string caja, titulo;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COORDENADAS_BASE);
    titulo = u.Text(IDC_CB_TITULO);
    Escribir(u, IDC_CB_X, "mil");
    u.TapControl(IDOK);
    caja = u.AnswerBox(IDOK);
    Escribir(u, IDC_CB_X, "1050.5");
    Escribir(u, IDC_CB_Y, "2025.25");
    Escribir(u, IDC_CB_Z, "-3");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, "B15");
  EXPECT_NE(caja.find(Msg(2, 9, 20)), std::string::npos) << caja;
  RegBase base{};
  ASSERT_EQ(LeerBasePorNombre(&base, pruebas_estacion::kBases, "B15", 1), 1);
  EXPECT_DOUBLE_EQ(base.x, 1050.5);
  EXPECT_DOUBLE_EQ(base.y, 2025.25);
  EXPECT_DOUBLE_EQ(base.z, -3.0);
  // No scale is typed; a base stored here gets 1.0.
  EXPECT_DOUBLE_EQ(base.factorEscala, 1.0);
  int indice = -1;
  ASSERT_EQ(BuscarIndiceBase("B15", pruebas_estacion::kBases, &indice), 1);
  // The index counts from 0. Names are ordered as text, where B15 comes before B2 because 1 sorts
  // before 2; ordered by number it would come after it.
  EXPECT_EQ(indice, 1);  // between B1 and B2
}

TEST_F(EstacionesPequenas, TheBaseCoordinatesTellWhyNothingWasStored) {
  struct Caso {
    const char* nombre;
    bool sinBases;
    std::string caja;
  } casos[] = {{"", false, Msg(2, 6, 104)}, {"B20", true, Msg(2, 6, 77)}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // This case has to be the last, because the project is not given back its bases file
    // afterwards.
    if (caso.sinBases) WriteDeviceFile(pruebas_estacion::kProyecto, "[PROYECTO]\n");
    const std::string antes = ReadDeviceFile(pruebas_estacion::kBases);
    CDlgCoordenadasBase pantalla;
    pantalla.FijarNombre(caso.nombre);
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_COORDENADAS_BASE);
      u.TapControl(IDOK);
      caja = u.AnswerBox(IDOK);
    });
    // OK was tapped, but a base that could not be stored ends the screen as a cancel, so the
    // caller does not take it as done.
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    // The whole file is compared, which would also show a changed or reordered record.
    EXPECT_EQ(ReadDeviceFile(pruebas_estacion::kBases), antes);
  }
}

TEST_F(EstacionesPequenas, TheStationChoiceTellsCancelAsCancel) {
  struct Caso {
    int boton;
    int resultado;
    int opcion;
  } casos[] = {{IDC_EA_INSERTAR, IDOK, CDlgEstacion::kInsertar},
               {IDC_EA_REEMPLAZAR, IDOK, CDlgEstacion::kReemplazar},
               {IDC_EA_CANCELAR, IDCANCEL, CDlgEstacion::kNinguna}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.boton);
    CDlgEstacion pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ESTACION_ANTIGUA);
      u.TapControl(caso.boton);
    });
    EXPECT_EQ(pantalla.DoModal(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    // The choice is read after the window has closed, so the object has to keep it.
    EXPECT_EQ(pantalla.Opcion(), caso.opcion);
  }
}

TEST_F(EstacionesPequenas, TheAngularOrientationOnlyShowsItsTexts) {
  // Cleared first, so that the check at the end would notice a screen that marks a new station.
  g_EstacionNueva = 0;
  CDlgOrientacionAngular pantalla;
  ScriptedUser user;
  std::string titulo, aviso;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_ANGULAR);
    titulo = u.Text(ventana);
    aviso = u.Text(IDC_OA_AVISO);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, Msg(3, 9, 32));
  EXPECT_EQ(aviso, Msg(3, 9, 35));
  EXPECT_STREQ(g_NombreEstacion, "B1");
  EXPECT_EQ(g_EstacionNueva, 0);
}

}  // namespace
