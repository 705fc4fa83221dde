// The orientation screen driven as a surveyor would, against a test driver module: where the
// circle reading comes from (both bases' coordinates, an earlier back reading, an angle
// typed in the display unit), the coordinate check and its report, the read-back residual,
// "ultBase.txt", and every failed acceptance leaving the current station as it was.
#include "setup/pantallas/DlgOrientacion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "instrument/ControladorEquipo.h"
#include "resources/dialogos/InformeOrientacion.h"
#include "resources/dialogos/Orientacion.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using testsupport::ScriptedUser;
using Cuadros = std::vector<std::string>;
using pruebas_estacion::kUltimaEstacion;

constexpr double GON = M_PI / 200.0;

class DlgOrientacionTest : public pruebas_estacion::PantallaEstacionTest {
 protected:
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    // The station of an earlier set-up, which a failed acceptance must leave in place.
    Estacion("VIEJA", RegPunto3D{1.0, 2.0, 3.0}, 1.111, 33.3333, 1);
    g_AlturaPrisma = 1.222;
    g_EstacionNueva = 0;
  }
  EstadoPruebaDriver* Driver() {
    EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaNormal");
    EXPECT_NE(driver, nullptr);
    return driver;
  }
  // The station of the fixture's SetUp is still the current one, and no file was written.
  void ExpectEstacionSinCambios() {
    EXPECT_STREQ(g_NombreEstacion, "VIEJA");
    EXPECT_STREQ(g_NombreEstacionLecturas, "VIEJA");
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, 1.0);
    EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.111);
    EXPECT_DOUBLE_EQ(g_AlturaInstrumentoLecturas, 1.111);
    EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.222);
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 33.3333);
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, 33.3333);
    EXPECT_EQ(g_EstacionNueva, 0);
    EXPECT_FALSE(platform::FileExists(kUltimaEstacion));
  }
};

TEST_F(DlgOrientacionTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ORIENTACION,
      {IDC_ORI_ALTURA_APARATO, IDC_ORI_ETIQUETA_ALTURA_APARATO, IDC_ORI_ESTACION,
       IDC_ORI_ETIQUETA_ESTACION, IDC_ORI_ELEGIR_ESTACION, IDC_ORI_REFERENCIA,
       IDC_ORI_ETIQUETA_REFERENCIA, IDC_ORI_ELEGIR_REFERENCIA, IDC_ORI_BOTON_REFERENCIA,
       IDC_ORI_ANGULO, IDC_ORI_ETIQUETA_ANGULO, IDC_ORI_ENVIAR_ANGULO, IDC_ORI_COMPROBAR,
       IDC_ORI_ALMACENAR_REFERENCIA, IDC_ORI_ALTURA_JALON, IDC_ORI_ETIQUETA_JALON, IDC_ORI_LECTURA,
       IDC_ORI_CANCELAR}));
}

TEST_F(DlgOrientacionTest, WithoutAProjectOrItsBasesFileTheScreenDoesNotStart) {
  // No bases file in the project: (0,5,39); no project at all: (2,9,14). The screen itself
  // is never shown.
  RegProyecto reg;
  ASSERT_EQ(QuitarComponenteRegProyecto(&reg, "", COMPONENTE_BASES, pruebas_estacion::kProyecto),
            1);
  for (const std::string& esperada : {Msg(0, 5, 39), Msg(2, 9, 14)}) {
    SCOPED_TRACE(esperada);
    CDlgOrientacion pantalla;
    ScriptedUser user;
    std::string caja;
    bool sinPantalla = false;
    user.Start([&](ScriptedUser& u) {
      caja = u.AnswerBox(IDOK);
      u.OnUi([&] { sinPantalla = pantalla.m_hWnd == nullptr; });
    });
    EXPECT_EQ(pantalla.DoModal(), RESULTADO_ORIENTACION_SIN_INICIO);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, esperada);
    EXPECT_TRUE(sinPantalla);
    g_RutaProyecto[0] = '\0';
  }
}

TEST_F(DlgOrientacionTest, TwoBasesWithCoordinatesAreCheckedByMeasuringBeforeTheCircleIsSet) {
  EstadoPruebaDriver* driver = Driver();
  ASSERT_NE(driver, nullptr);
  // The reference B3 (1100, 2000, 101) measured 0.004 m farther and 0.010 m lower, from
  // B1 (1000, 2000, 100) with instrument 1.55 and target 1.80.
  const double d = 100.004;
  const double v = std::atan2(d, 100.99 - 100.0 - 1.55 + 1.8) / GON;
  for (int respuesta : {IDC_INF_NO, IDC_INF_SI}) {
    SCOPED_TRACE(respuesta);
    ReiniciarEstadoPrueba(driver);
    driver->completas[0] = LecturaPrueba{1, 100.0, v, d};
    driver->numCompletas = 1;
    driver->fija = LecturaPrueba{1, 100.0, v};  // the circle reads what was set
    CDlgOrientacion pantalla;
    ScriptedUser user;
    std::string angulo, titulo;
    bool comprobar = false, jalon = false, jalonAntes = true;
    std::vector<std::string> informe;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ORIENTACION);
      u.OnUi([&] { titulo = pantalla.Titulo(); });
      jalonAntes = Habilitado(u, IDC_ORI_ALTURA_JALON);
      Elegir(u, IDC_ORI_ESTACION, "B1");
      Elegir(u, IDC_ORI_REFERENCIA, "B3");
      // The angle is worked out with the live reading paused.
      u.WaitFor([&] { return IsWindowEnabled(u.Control(IDC_ORI_ALTURA_JALON)) != FALSE; },
                "the coordinate check offered");
      angulo = u.Text(IDC_ORI_ANGULO);
      comprobar = Habilitado(u, IDC_ORI_COMPROBAR) && u.Check(IDC_ORI_COMPROBAR) == BST_CHECKED;
      jalon = Habilitado(u, IDC_ORI_ALTURA_JALON);
      Escribir(u, IDC_ORI_ALTURA_APARATO, "1.55");
      Escribir(u, IDC_ORI_ALTURA_JALON, "1.8");
      Aceptar(u);
      u.WaitForTemplate(IDD_INFORME_ORIENTACION);
      for (int id : {IDC_INF_DIST_CALCULADA, IDC_INF_DIST_MEDIDA, IDC_INF_DIST_DIFERENCIA,
                     IDC_INF_DZ_CALCULADO, IDC_INF_DZ_MEDIDO, IDC_INF_DZ_DIFERENCIA})
        informe.push_back(u.Text(id));
      u.TapControl(respuesta);
      if (respuesta == IDC_INF_NO) {
        u.WaitForTemplate(IDD_ORIENTACION);
        u.Settle();
        Cancelar(u);
      }
    });
    const intptr_t resultado = pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(titulo, Msg(2, 2, 2));
    EXPECT_FALSE(jalonAntes);
    EXPECT_EQ(angulo, "100.0000");
    EXPECT_TRUE(comprobar);
    EXPECT_TRUE(jalon);
    EXPECT_EQ(informe,
              (std::vector<std::string>{"100.000", "100.004", "0.004", "1.000", "0.990", "0.010"}));
    const std::string registro = RegistroPrueba(driver);
    if (respuesta == IDC_INF_NO) {
      // "NO" goes back to the screen: no circle set, nothing changed.
      EXPECT_EQ(resultado, IDCANCEL);
      EXPECT_EQ(registro.find("OrientaAparato"), std::string::npos);
      ExpectEstacionSinCambios();
      continue;
    }
    EXPECT_EQ(resultado, IDOK);
    // Measured first, then the circle set to the azimuth B1 -> B3.
    const size_t medida = registro.find("LecturaCompleta");
    const size_t orientado = registro.find("OrientaAparato(100.0000)");
    ASSERT_NE(medida, std::string::npos) << registro;
    ASSERT_NE(orientado, std::string::npos) << registro;
    EXPECT_LT(medida, orientado);
    EXPECT_STREQ(g_NombreEstacion, "B1");
    EXPECT_STREQ(g_NombreEstacionLecturas, "B1");
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, 1000.0);
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Y, 2000.0);
    EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.55);
    EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.8);
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, 0.0);
    EXPECT_EQ(g_EstacionOrientada, 1);
    EXPECT_EQ(g_EstacionLecturasValida, 1);
    EXPECT_EQ(g_EstacionNueva, 1);
    EXPECT_EQ(g_EstacionEstablecida, 1);
    // Four decimals of the correction, as every other writer of the file.
    EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "B1\n0.0000\n1.550\n1.800\n");
    EXPECT_STREQ(pantalla.LecturaReferencia().nombre, "B3");
    EXPECT_DOUBLE_EQ(pantalla.LecturaReferencia().distancia, d);
  }
}

TEST_F(DlgOrientacionTest, AnEarlierBackReadingGivesTheAngleAndTheResidualIsTheCorrection) {
  EstadoPruebaDriver* driver = Driver();
  ASSERT_NE(driver, nullptr);
  WriteDeviceFile(pruebas_estacion::kLecturas,
                  "\nS B9 1.600 0.0000\nE B1 150.0000 100.0000 50.000 1.500 \n");
  driver->fija = LecturaPrueba{1, 349.998, 100.0};  // 0.002 short of the circle set
  CDlgOrientacion pantalla;
  ScriptedUser user;
  std::string angulo, caja;
  bool comprobar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ORIENTACION);
    Elegir(u, IDC_ORI_ESTACION, "B1");
    Elegir(u, IDC_ORI_REFERENCIA, "B9");
    u.WaitFor([&] { return !u.Text(IDC_ORI_ANGULO).empty(); }, "the angle worked out");
    angulo = u.Text(IDC_ORI_ANGULO);
    comprobar = Habilitado(u, IDC_ORI_COMPROBAR);
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The back azimuth of B9's reading to B1.
  EXPECT_EQ(angulo, "350.0000");
  EXPECT_FALSE(comprobar);
  EXPECT_NE(RegistroPrueba(driver).find("OrientaAparato(350.0000)"), std::string::npos);
  EXPECT_EQ(caja, Msg(2, 8, 67) + "0.002");
  EXPECT_NEAR(g_CorreccionOrientacion, 0.002, 1e-9);
  EXPECT_NEAR(g_CorreccionOrientacionLecturas, 0.002, 1e-9);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "B1\n0.0020\n1.111\n1.222\n");
}

// The heights and the angle are numbers the screen checks itself on OK: the on-screen
// keyboard opens on its numeric keys for them, on its letters for the names.
TEST_F(DlgOrientacionTest, TheHeightsAndTheAngleOpenTheNumericKeys) {
  CDlgOrientacion pantalla;
  ScriptedUser user;
  std::vector<std::pair<int, bool>> campos;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ORIENTACION);
    u.OnUi([&] {
      for (int id : {IDC_ORI_ALTURA_APARATO, IDC_ORI_ALTURA_JALON, IDC_ORI_ANGULO,
                     IDC_ORI_ESTACION, IDC_ORI_REFERENCIA}) {
        campos.emplace_back(id, EsCampoNumerico(GetDlgItem(ventana, id)));
      }
    });
    u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  const std::vector<std::pair<int, bool>> esperados = {{IDC_ORI_ALTURA_APARATO, true},
                                                       {IDC_ORI_ALTURA_JALON, true},
                                                       {IDC_ORI_ANGULO, true},
                                                       {IDC_ORI_ESTACION, false},
                                                       {IDC_ORI_REFERENCIA, false}};
  EXPECT_EQ(campos, esperados);
}

TEST_F(DlgOrientacionTest, ATypedAngleIsInTheDisplayUnitAndMustBeANumber) {
  EstadoPruebaDriver* driver = Driver();
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaPrueba{1, 100.0, 100.0};
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  CDlgOrientacion pantalla;
  ScriptedUser user;
  std::string sinAngulo, noNumero;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ORIENTACION);
    // A station that is no base: its blank becomes '_'.
    Escribir(u, IDC_ORI_ESTACION, "E 1");
    Escribir(u, IDC_ORI_REFERENCIA, "R1");
    // Neither coordinates nor an angle: no orientation to set.
    Aceptar(u);
    sinAngulo = u.AnswerBox(IDOK);
    Escribir(u, IDC_ORI_ANGULO, "9O");
    Aceptar(u);
    noNumero = u.AnswerBox(IDOK);
    abierta = AbiertaConFoco(u, ventana, IDC_ORI_ANGULO);
    Escribir(u, IDC_ORI_ANGULO, "90.0000");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinAngulo, Msg(2, 7, 19));
  EXPECT_EQ(noNumero, Msg(2, 9, 20));
  EXPECT_TRUE(abierta);
  // 90° is 100 gons.
  const std::string registro = RegistroPrueba(driver);
  EXPECT_EQ(registro.find("OrientaAparato"), registro.rfind("OrientaAparato")) << registro;
  EXPECT_NE(registro.find("OrientaAparato(100.0000)"), std::string::npos) << registro;
  EXPECT_STREQ(g_NombreEstacion, "E_1");
  EXPECT_EQ(g_EstacionOrientada, 0);
  EXPECT_EQ(g_EstacionLecturasValida, 0);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, 0.0);
}

TEST_F(DlgOrientacionTest, FailedAcceptancesLeaveTheStationAsItWas) {
  EstadoPruebaDriver* driver = Driver();
  ASSERT_NE(driver, nullptr);
  driver->resultado[kEntradaOrientaAparato] = 0;
  CDlgOrientacion pantalla;
  ScriptedUser user;
  Cuadros cajas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ORIENTACION);
    // The reference is the station under another case and with '_' for the blank.
    Escribir(u, IDC_ORI_ESTACION, "E 1");
    Escribir(u, IDC_ORI_REFERENCIA, "e_1");
    Aceptar(u);
    cajas.push_back(u.AnswerBox(IDOK));
    cajas.push_back(u.AnswerBox(IDOK));
    // An instrument height that is no number.
    Escribir(u, IDC_ORI_REFERENCIA, "R1");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.5.5");
    Aceptar(u);
    cajas.push_back(u.AnswerBox(IDOK));
    cajas.push_back(u.AnswerBox(IDOK));
    // An instrument that does not take the circle.
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.5");
    Escribir(u, IDC_ORI_ANGULO, "50");
    Aceptar(u);
    cajas.push_back(u.AnswerBox(IDOK));
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas,
            (Cuadros{Msg(2, 7, 17), Msg(2, 7, 16), Msg(2, 9, 20), Msg(2, 7, 16), Msg(2, 7, 18)}));
  EXPECT_NE(RegistroPrueba(driver).find("OrientaAparato(50.0000)"), std::string::npos);
  ExpectEstacionSinCambios();
}

// The remote-control confirmation: first not confirmed, then confirmed with the correction
// its own read-back found.
int g_confirmaciones = 0;
int OrientacionRemotaGuionizada(double angulo) {
  EXPECT_DOUBLE_EQ(angulo, 100.0);
  if (++g_confirmaciones == 1) return 2;
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0123;
  return 1;
}

TEST_F(DlgOrientacionTest, InRemoteControlTheAngleMustBeConfirmed) {
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_NE(driver, nullptr);
  g_confirmaciones = 0;
  FijarPantallaOrientacionRemota(&OrientacionRemotaGuionizada);
  CDlgOrientacion pantalla;
  ScriptedUser user;
  std::string caja;
  bool sinCambios = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ORIENTACION);
    Escribir(u, IDC_ORI_ESTACION, "B1");
    Escribir(u, IDC_ORI_REFERENCIA, "R1");
    Escribir(u, IDC_ORI_ANGULO, "100");
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    u.OnUi([&] {
      sinCambios = std::string(g_NombreEstacion) == "VIEJA" && g_CorreccionOrientacion == 33.3333;
    });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, "Ángulo no enviado. Orientar de nuevo");
  EXPECT_TRUE(sinCambios);
  EXPECT_EQ(g_confirmaciones, 2);
  EXPECT_STREQ(g_NombreEstacion, "B1");
  EXPECT_NEAR(g_CorreccionOrientacion, 0.0123, 1e-12);
  EXPECT_NEAR(g_CorreccionOrientacionLecturas, 0.0123, 1e-12);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "B1\n0.0123\n1.111\n1.222\n");
}

}  // namespace
