// The line choice and line stake-out screens: the ends typed, measured and searched in the
// points file, a line of coinciding ends refused, a bad value refused in order; the
// stake-out in design-point mode (within tolerance, the turn warning, storing with and
// without the field book), in on-line mode (signed offset), and in remote-control mode
// (live guidance with signed heights, six bad cycles clearing the point, closing while
// readings arrive).
#include <gtest/gtest.h>

#include <cmath>

#include "legacy/screens/DlgPuntosEnLinea.h"
#include "legacy/screens/DlgPuntosEnLineas.h"
#include "resources/dialogos/PuntosEnLinea.h"
#include "resources/dialogos/PuntosEnLineas.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"

namespace {

using namespace pruebas_anterior;

class PuntosEnLinea : public ReplanteoAnteriorTest {
 protected:
  void SetUp() override {
    ReplanteoAnteriorTest::SetUp();
    CDlgPuntosEnLineas::ReiniciarContadores();
  }
  // The ends and the distance typed.
  static void Teclear(ScriptedUser& u, HWND v, const char* x2, double distancia) {
    Poner(u, v, IDC_PL_X1, "1000");
    Poner(u, v, IDC_PL_Y1, "2000");
    Poner(u, v, IDC_PL_Z1, "100");
    Poner(u, v, IDC_PL_X2, x2);
    Poner(u, v, IDC_PL_Y2, "2000");
    Poner(u, v, IDC_PL_Z2, "104");
    Poner(u, v, IDC_PL_DISTANCIA, std::to_string(distancia));
  }
};

TEST_F(PuntosEnLinea, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PUNTOS_EN_LINEA,
      {IDC_PL_X1, IDC_PL_Y1, IDC_PL_Z1, IDC_PL_X2, IDC_PL_Y2, IDC_PL_Z2, IDC_PL_DISTANCIA,
       IDC_PL_NUMERO1, IDC_PL_NUMERO2, IDC_PL_REPLANTEAR, IDC_PL_MEDIR1, IDC_PL_MEDIR2,
       IDC_PL_BUSCAR1, IDC_PL_BUSCAR2, IDC_PL_ETIQUETA_NUMERO1, IDC_PL_ETIQUETA_NUMERO2,
       IDC_PL_ETIQUETA_DISTANCIA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PUNTOS_EN_LINEAS,
      {IDC_PEL_ESTACION, IDC_PEL_LONGITUD, IDC_PEL_GRUPO_TEORICOS, IDC_PEL_ETIQUETA_AZIMUT,
       IDC_PEL_AZIMUT, IDC_PEL_ETIQUETA_DISTANCIA, IDC_PEL_DISTANCIA, IDC_PEL_MODO_FINO,
       IDC_PEL_ETIQUETA_JALON, IDC_PEL_JALON, IDC_PEL_PLANO, IDC_PEL_ZOOM_MAS, IDC_PEL_ZOOM_MENOS,
       IDC_PEL_GRABAR, IDC_PEL_COORDENADAS, IDC_PEL_MEDIR, IDC_PEL_CONFIG, IDC_PEL_ETIQUETA_DIFPK,
       IDC_PEL_DIFPK, IDC_PEL_ZT, IDC_PEL_ETIQUETA_LADO, IDC_PEL_LADO, IDC_PEL_DZ_LADO,
       IDC_PEL_ETIQUETA_VISUAL, IDC_PEL_VISUAL, IDC_PEL_DZ_VISUAL, IDC_PEL_ETIQUETA_ADELANTE,
       IDC_PEL_ADELANTE, IDC_PEL_DZ_ADELANTE, IDC_PEL_ZTEO, IDC_PEL_LECTURA}));
}

TEST_F(PuntosEnLinea, TypedMeasuredAndSearchedEndsAndTheDesignPointHandedOver) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  ApuntarA(1040, 2060, 105);  // what "Medir" of the second end reads
  CDlgPuntosEnLinea pantalla;
  ScriptedUser user;
  std::string x2Medido, z2Medido, x1Buscado, caja99, cajaMenos1, azimut, distancia;
  int focoMenos1 = 0;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_EN_LINEA);
    Teclear(u, v, "1000", 5);
    // The second end measured: the typed first end stays.
    Pulsar(u, v, IDC_PL_MEDIR2);
    x2Medido = TextoDe(u, v, IDC_PL_X2);
    z2Medido = TextoDe(u, v, IDC_PL_Z2);
    // The first end from the points file by its number.
    Poner(u, v, IDC_PL_NUMERO1, "12");
    Pulsar(u, v, IDC_PL_BUSCAR1);
    x1Buscado = TextoDe(u, v, IDC_PL_X1);
    Poner(u, v, IDC_PL_NUMERO1, "99");
    Pulsar(u, v, IDC_PL_BUSCAR1);
    caja99 = u.AnswerBox(IDOK);
    Poner(u, v, IDC_PL_NUMERO1, "-1");
    Pulsar(u, v, IDC_PL_BUSCAR1);
    cajaMenos1 = u.AnswerBox(IDOK);
    u.Settle();
    focoMenos1 = Foco(u, v);
    // Replantear: the stake-out screen opens on the point 5 m along the line.
    Pulsar(u, v, IDC_PL_REPLANTEAR);
    HWND r = u.WaitForTemplate(IDD_PUNTOS_EN_LINEAS);
    u.Settle();
    azimut = TextoDe(u, r, IDC_PEL_AZIMUT);
    distancia = TextoDe(u, r, IDC_PEL_DISTANCIA);
    u.SavePng("linea_diseno.png");
    u.OnUi([&] { PostMessage(r, WM_COMMAND, IDCANCEL, 0); });
    u.Settle();
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x2Medido, "1040.000");
  EXPECT_EQ(z2Medido, "105.000");
  EXPECT_EQ(x1Buscado, "1010.000");
  EXPECT_EQ(caja99, MensajeDe(2, 8, 46));
  EXPECT_FALSE(cajaMenos1.empty());
  EXPECT_EQ(focoMenos1, IDC_PL_NUMERO1);
  // From (1010, 2020, 101) towards (1040, 2060, 105): 5 m along a 50 m line, the height
  // carried along it (not set to 0).
  EXPECT_EQ(pantalla.Replanteos(), 1);
  EXPECT_NEAR(pantalla.PuntoDiseno().X, 1013.0, 1e-9);
  EXPECT_NEAR(pantalla.PuntoDiseno().Y, 2024.0, 1e-9);
  EXPECT_NEAR(pantalla.PuntoDiseno().Z, 101.4, 1e-9);
  // Seen from the station (1000, 2000): azimuth atan2(13, 24), distance hypot(13, 24).
  char esperado[32];
  std::snprintf(esperado, sizeof esperado, "%0.4lf", std::atan2(13.0, 24.0) * 200.0 / M_PI);
  EXPECT_EQ(azimut, esperado);
  EXPECT_EQ(distancia, "27.295");
}

TEST_F(PuntosEnLinea, ABadValueOrCoincidingEndsOpenNoStakeOut) {
  struct Caso {
    const char* nombre;
    const char* x2;
    RegMensajeCatalogo mensaje;  // {0,0,0}: the value check's own text
    int foco;
  } casos[] = {
      {"X2 not a number", "abc", {0, 0, 0}, IDC_PL_X2},
      {"coinciding ends", "1000", {2, 8, 92}, IDC_PL_X2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CDlgPuntosEnLinea pantalla;
    ScriptedUser user;
    std::string caja;
    int foco = 0;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_PUNTOS_EN_LINEA);
      Teclear(u, v, c.x2, 0);
      Pulsar(u, v, IDC_PL_REPLANTEAR);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      foco = Foco(u, v);
      u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.Replanteos(), 0);
    if (c.mensaje.fichero) {
      EXPECT_EQ(caja, TextoMensaje(c.mensaje));
    } else {
      EXPECT_FALSE(caja.empty());
    }
    EXPECT_EQ(foco, c.foco);
  }
}

// ---------------------------------------------------------------------------
// The stake-out screen

class PuntosEnLineas : public PuntosEnLinea {
 protected:
  // A line from (1010, 2000, 100) to (1010, 2040, 104), due north, 10 m east of the station;
  // design point 20 m along it.
  static void Preparar(CDlgPuntosEnLineas& p, bool enLinea) {
    p.EstablecerLinea(RegPunto3D{1010, 2000, 100}, RegPunto3D{1010, 2040, 104}, 40);
    p.EstablecerPuntoTeorico(RegPunto3D{1010, 2020, 102});
    if (enLinea) p.EstablecerModoLinea();
  }
};

TEST_F(PuntosEnLineas, DesignPointWithinToleranceThenOffTheSightLineAndStored) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  CDlgPuntosEnLineas pantalla;
  Preparar(pantalla, false);
  ScriptedUser user;
  std::string etiquetaDentro, valorDentro, dzDentro, aviso, etiquetaFuera, lado;
  bool grabarTrasGrabar = true, ladoVisible = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_EN_LINEAS);
    lado = TextoDe(u, v, IDC_PEL_ETIQUETA_LADO);
    ladoVisible = Visible(u, v, IDC_PEL_LADO);
    // 3 mm short of the design point, 5 cm low.
    ApuntarA(1010, 2019.997, 101.95);
    MedirYEsperar(u, v, IDC_PEL_MEDIR);
    etiquetaDentro = TextoDe(u, v, IDC_PEL_ETIQUETA_ADELANTE);
    valorDentro = TextoDe(u, v, IDC_PEL_ADELANTE);
    dzDentro = TextoDe(u, v, IDC_PEL_DZ_ADELANTE);
    u.SavePng("linea_medida.png");
    // Stored, without the field book.
    Pulsar(u, v, IDC_PEL_GRABAR);
    u.AnswerBox(IDNO);
    u.Settle();
    grabarTrasGrabar = Habilitado(u, v, IDC_PEL_GRABAR);
    // 1 m east of the design point: the turn warning; then stored with the field book.
    ApuntarA(1011, 2020, 102);
    Pulsar(u, v, IDC_PEL_MEDIR);
    aviso = u.AnswerBox(IDOK);
    u.WaitFor([&] { return IsWindowEnabled(GetDlgItem(v, IDC_PEL_MEDIR)) != FALSE; }, "Medir");
    u.Settle();
    etiquetaFuera = TextoDe(u, v, IDC_PEL_ETIQUETA_ADELANTE);
    Pulsar(u, v, IDC_PEL_GRABAR);
    u.AnswerBox(IDYES);
    NombrarEnDialogo(u, "L1");
    u.Settle();
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(ladoVisible);  // a conventional instrument in design-point mode
  EXPECT_EQ(etiquetaDentro, MensajeDe(3, 2, 29));
  EXPECT_EQ(valorDentro, MensajeDe(2, 9, 117));
  EXPECT_EQ(dzDentro, "-0.050");
  EXPECT_FALSE(grabarTrasGrabar);
  // The measured point lies clockwise of the design direction: turn left by
  // atan2(11, 20) - atan2(10, 20), and it is 0.066 m farther than the design point.
  const double giro = (std::atan2(11.0, 20.0) - std::atan2(10.0, 20.0)) * 200.0 / M_PI;
  const double lateral = std::hypot(10.0, 20.0) * std::sin(giro * M_PI / 200.0);
  const double mas = std::hypot(11.0, 20.0) - std::hypot(10.0, 20.0);
  char esperado[256];
  std::snprintf(esperado, sizeof esperado, "%s %0.4lf %s %0.3lf\n%s %0.3lf.%s: %0.3lf",
                MensajeDe(3, 9, 138).c_str(), giro, MensajeDe(3, 9, 139).c_str(), 0.0,
                MensajeDe(3, 9, 134).c_str(), mas, MensajeDe(2, 8, 52).c_str(), lateral);
  EXPECT_EQ(aviso, esperado);
  EXPECT_EQ(etiquetaFuera, "");
  const auto resultados = Lineas("\\obra\\obra.res");
  ASSERT_EQ(resultados.size(), 2u);
  const auto campos = Campos(resultados[0]);
  ASSERT_GE(campos.size(), 12u);
  EXPECT_EQ(campos[1], "1010.000");
  EXPECT_EQ(campos[2], "2019.997");
  EXPECT_EQ(campos[3], "101.950");
  EXPECT_EQ(campos[4], "-");
  EXPECT_EQ(campos[5], MensajeDe(2, 2, 68));
  EXPECT_EQ(campos[8], "102.000");
  const auto libreta = Lineas("\\obra\\obra.lea");
  ASSERT_FALSE(libreta.empty());
  EXPECT_EQ(libreta.back().rfind("P REPL1 ", 0), 0u) << libreta.back();
  // OK stored the fine mode.
  EXPECT_EQ(Leida().modoFino, 0);
}

TEST_F(PuntosEnLineas, OnLineModeGivesTheSignedOffsetAndTheChainage) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  CDlgPuntosEnLineas pantalla;
  Preparar(pantalla, true);
  ScriptedUser user;
  std::string lado, difpk, dzLado, zteo, adelante;
  bool grupoVisible = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_EN_LINEAS);
    grupoVisible = Visible(u, v, IDC_PEL_GRUPO_TEORICOS);
    ApuntarA(1008, 2010, 101.2);  // 2 m left of the line, 10 m along it
    MedirYEsperar(u, v, IDC_PEL_MEDIR);
    lado = TextoDe(u, v, IDC_PEL_LADO);
    difpk = TextoDe(u, v, IDC_PEL_DIFPK);
    dzLado = TextoDe(u, v, IDC_PEL_DZ_LADO);
    zteo = TextoDe(u, v, IDC_PEL_ZTEO);
    adelante = TextoDe(u, v, IDC_PEL_ADELANTE);
    u.SavePng("linea_en_linea.png");
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(grupoVisible);
  EXPECT_EQ(lado, "-2.000");
  EXPECT_EQ(difpk, "10.000");
  EXPECT_EQ(zteo, "101.000");
  EXPECT_EQ(dzLado, "0.200");
  // The sight line from the station through (1008, 2010) meets the line at (1010, 2012.5).
  char esperado[32];
  std::snprintf(esperado, sizeof esperado, "%0.3lf", std::hypot(2.0, 2.5));
  EXPECT_EQ(adelante, esperado);
  EXPECT_TRUE(pantalla.LineaPerpendicular());
  EXPECT_TRUE(pantalla.LineaVisual());
}

TEST_F(PuntosEnLineas, RemoteReadingsGuideLiveAndSixBadCyclesClearThePoint) {
  EstadoPruebaLenta* driver = Abrir("ZQ_PruebaLentaRC");
  ASSERT_TRUE(driver);
  CDlgPuntosEnLineas pantalla;
  Preparar(pantalla, true);
  ApuntarA(1008, 2010, 99.5);  // 2 m left, 1.5 m below the line's 101.0
  ScriptedUser user;
  std::string visual, pk, dz, zteo;
  bool definidoTrasSeis = true;
  int busquedas = 0;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_EN_LINEAS);
    if (!u.Eventually([&] { return TextoEn(v, IDC_PEL_VISUAL) == "2.00 Izq"; }, 5000))
      u.Fail("no live guidance: " + TextoDe(u, v, IDC_PEL_VISUAL));
    visual = TextoDe(u, v, IDC_PEL_VISUAL);
    pk = TextoDe(u, v, IDC_PEL_DIFPK);
    dz = TextoDe(u, v, IDC_PEL_DZ_ADELANTE);
    zteo = TextoDe(u, v, IDC_PEL_ZTEO);
    u.SavePng("linea_remota.png");
    // "Medir" only starts the prism search.
    const int antes = driver->numSecuencia;
    Pulsar(u, v, IDC_PEL_MEDIR);
    busquedas = driver->numSecuencia - antes;
    // Readings fail from now on: the sixth bad cycle in a row clears the point.
    u.OnUi([&] { pantalla.PausarLectura(); });
    driver->resultadoLectura = 0;
    u.OnUi([&] { pantalla.ReanudarLectura(); });
    if (!u.Eventually([&] { return !PuntoDefinido(pantalla.PuntoMedido()); }, 5000))
      u.Fail("the measured point stayed");
    definidoTrasSeis = PuntoDefinido(pantalla.PuntoMedido()) != 0;
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(visual, "2.00 Izq");
  EXPECT_EQ(pk, "10.000");
  EXPECT_EQ(zteo, "101.000");
  EXPECT_EQ(dz, "-1.500");  // signed: the pole stands below the line
  EXPECT_GE(busquedas, 1);
  EXPECT_FALSE(definidoTrasSeis);
  EXPECT_TRUE(pantalla.LecturaTerminada());
}

TEST(ContadorCiclos, FiveBadCyclesKeepThePointTheSixthAndLaterClearItAGoodOneResets) {
  CContadorCiclos contador(5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(contador.AnotarFallo()) << i;
  EXPECT_TRUE(contador.AnotarFallo());
  EXPECT_TRUE(contador.AnotarFallo());
  EXPECT_EQ(contador.Cuenta(), 5);
  contador.Reiniciar();
  EXPECT_FALSE(contador.AnotarFallo());
}

}  // namespace

namespace {

using namespace pruebas_anterior;

class TeclaCapturaLinea : public PuntosEnLinea {};

TEST_F(TeclaCapturaLinea, TheCaptureKeyMeasuresAndLeavesTheFocusOnGrabar) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  CDlgPuntosEnLineas pantalla;
  pantalla.EstablecerLinea(RegPunto3D{1010, 2000, 100}, RegPunto3D{1010, 2040, 104}, 40);
  pantalla.EstablecerPuntoTeorico(RegPunto3D{1010, 2020, 102});
  ScriptedUser user;
  int foco = 0;
  std::string adelante;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS_EN_LINEAS);
    ApuntarA(1010, 2020, 102);
    u.PressKey(static_cast<UINT>(g_Configuracion.Obtener()->teclaCaptura));
    u.WaitFor([&] { return Llamadas(kEntradaLecturaCompleta) > 0 &&
                           IsWindowEnabled(GetDlgItem(v, IDC_PEL_GRABAR)) != FALSE; },
              "the measurement");
    u.Settle();
    foco = Foco(u, v);
    adelante = TextoDe(u, v, IDC_PEL_ADELANTE);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(foco, IDC_PEL_GRABAR);
  EXPECT_EQ(adelante, MensajeDe(2, 9, 117));
}

}  // namespace
