// The older point stake-out screen: a manual point without a points file, the guidance
// within tolerance (sound, stored result, no field book), "Grabar" before "Medir" refused,
// the turn warning, stepping through a range and jumping to a typed name, the live
// guidance of remote-control mode with the side against the transversal tolerance, ten
// bad cycles clearing the point, a cancelled picker keeping the design point, and the
// closing that stores the fine mode and the station either way.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Configuracion.h"
#include "legacy/screens/DlgPuntos.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/Puntos.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"
#include "tests/support/faulty_files.h"

namespace {

using namespace pruebas_anterior;

class Puntos : public ReplanteoAnteriorTest {
 protected:
  void SetUp() override {
    ReplanteoAnteriorTest::SetUp();
    CDlgPuntos::ReiniciarContadores();
    FijarSelectorPuntoAnterior(nullptr);
  }
  void TearDown() override {
    FijarSelectorPuntoAnterior(nullptr);
    ReplanteoAnteriorTest::TearDown();
  }
};

TEST_F(Puntos, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PUNTOS,
      {IDC_PTS_ESTACION, IDC_PTS_ANTERIOR, IDC_PTS_SIGUIENTE, IDC_PTS_ETIQUETA_NUMERO,
       IDC_PTS_NUMERO, IDC_PTS_CONFIG, IDC_PTS_ETIQUETA_JALON, IDC_PTS_JALON, IDC_PTS_MODO_FINO,
       IDC_PTS_GRUPO_TEORICOS, IDC_PTS_AZIMUT, IDC_PTS_DISTANCIA, IDC_PTS_COTA,
       IDC_PTS_GRUPO_MOVER, IDC_PTS_ETIQUETA_ADELANTE, IDC_PTS_ADELANTE, IDC_PTS_ETIQUETA_LADO,
       IDC_PTS_LADO, IDC_PTS_ETIQUETA_SUBIR, IDC_PTS_SUBIR, IDC_PTS_PLANO, IDC_PTS_EDITAR,
       IDC_PTS_ZOOM_MAS, IDC_PTS_ZOOM_MENOS, IDC_PTS_COORDENADAS, IDC_PTS_MEDIR, IDC_PTS_GRABAR,
       IDC_PTS_INICIAR, IDC_PTS_TOMAR, IDC_PTS_CANCELAR, IDC_PTS_ELEGIR, IDC_PTS_LECTURA}));
}

TEST_F(Puntos, ManualPointGuidedWithinToleranceStoredAndGrabarFirstRefused) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  CDlgPuntos pantalla;
  pantalla.EstablecerPunto(SELECCION_MANUAL, 1030, 2040, 101.2);
  ScriptedUser user;
  std::string cajaSinMedir, azimut, distancia, numero, etiquetaAdelante, adelante,
      etiquetaSubir, subir, cajaGiro, adelanteFuera, preguntaAltura;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS);
    u.Settle();
    azimut = TextoDe(u, v, IDC_PTS_AZIMUT);
    distancia = TextoDe(u, v, IDC_PTS_DISTANCIA);
    numero = TextoDe(u, v, IDC_PTS_NUMERO);
    // Nothing measured: "Grabar" stores nothing.
    Pulsar(u, v, IDC_PTS_GRABAR);
    cajaSinMedir = u.AnswerBox(IDOK);
    // "<" and ">" without a points file change nothing.
    Pulsar(u, v, IDC_PTS_SIGUIENTE);
    // 4 mm beyond the design point along the sight line, 6 mm low.
    // The target height is 0 with a prism: asked once for this screen.
    ApuntarA(1030 + 0.004 * 0.6, 2040 + 0.004 * 0.8, 101.194);
    Pulsar(u, v, IDC_PTS_MEDIR);
    preguntaAltura = u.AnswerBox(IDYES);
    u.WaitFor([&] { return Llamadas(kEntradaLecturaCompleta) > 0 &&
                           IsWindowEnabled(GetDlgItem(v, IDC_PTS_MEDIR)) != FALSE; },
              "the measurement");
    u.Settle();
    etiquetaAdelante = TextoDe(u, v, IDC_PTS_ETIQUETA_ADELANTE);
    adelante = TextoDe(u, v, IDC_PTS_ADELANTE);
    etiquetaSubir = TextoDe(u, v, IDC_PTS_ETIQUETA_SUBIR);
    subir = TextoDe(u, v, IDC_PTS_SUBIR);
    u.SavePng("puntos_medido.png");
    // Stored: the name box cancelled ("-"), no field book.
    Pulsar(u, v, IDC_PTS_GRABAR);
    HWND nombre = u.WaitForTemplate(358);
    u.OnUi([&] { PostMessage(nombre, WM_COMMAND, IDCANCEL, 0); });
    u.AnswerBox(IDNO);
    u.Settle();
    // 1 m to the side: the turn warning, the forward row emptied.
    ApuntarA(1031, 2039.25, 101.2);
    Pulsar(u, v, IDC_PTS_MEDIR);
    cajaGiro = u.AnswerBox(IDOK);
    u.WaitFor([&] { return IsWindowEnabled(GetDlgItem(v, IDC_PTS_MEDIR)) != FALSE; }, "Medir");
    u.Settle();
    adelanteFuera = TextoDe(u, v, IDC_PTS_ADELANTE);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(numero, "Manual");
  EXPECT_EQ(preguntaAltura, MensajeDe(3, 6, 16));
  char esperado[64];
  std::snprintf(esperado, sizeof esperado, "%0.4lf", std::atan2(30.0, 40.0) * 200.0 / M_PI);
  EXPECT_EQ(azimut, esperado);
  EXPECT_EQ(distancia, "50.000");
  EXPECT_EQ(cajaSinMedir, MensajeDe(2, 8, 43));
  EXPECT_EQ(etiquetaAdelante, MensajeDe(2, 9, 40));
  EXPECT_EQ(adelante, "OK 0.004");
  EXPECT_EQ(etiquetaSubir, MensajeDe(3, 2, 55));
  EXPECT_EQ(subir, "OK 0.006");
  const auto sonidos = Sonidos();
  EXPECT_NE(std::find(sonidos.begin(), sonidos.end(), "aviso.wav"), sonidos.end());
  EXPECT_FALSE(cajaGiro.empty());
  EXPECT_EQ(cajaGiro.rfind(MensajeDe(3, 9, 138), 0), 0u) << cajaGiro;
  EXPECT_EQ(adelanteFuera, "");
  const auto resultados = Lineas("\\obra\\obra.res");
  ASSERT_EQ(resultados.size(), 1u);  // "Grabar" before "Medir" stored nothing
  const auto campos = Campos(resultados[0]);
  ASSERT_GE(campos.size(), 9u);
  EXPECT_EQ(campos[4], "-");
  EXPECT_EQ(campos[5], "Punto Manual");
  EXPECT_EQ(campos[6], "1030.000");
  EXPECT_EQ(campos[8], "101.200");
  EXPECT_TRUE(Lineas("\\obra\\obra.lea").empty());
}

TEST_F(Puntos, APoleHeightThatIsNoNumberIsRefusedAndNothingIsMeasured) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  g_AlturaPrisma = 1.234;
  CDlgPuntos pantalla;
  pantalla.EstablecerPunto(SELECCION_MANUAL, 1030, 2040, 101.2);
  std::vector<std::string> cajas;
  int lecturas = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS);
    u.Settle();
    const int antes = Llamadas(kEntradaLecturaCompleta);
    for (const char* texto : {"abc", "1.5x"}) {
      Poner(u, v, IDC_PTS_JALON, texto);
      Pulsar(u, v, IDC_PTS_MEDIR);
      cajas.push_back(u.AnswerBox(IDOK));
    }
    u.Settle();
    lecturas = Llamadas(kEntradaLecturaCompleta) - antes;
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{MensajeDe(2, 9, 20), MensajeDe(2, 9, 20)}));
  EXPECT_EQ(lecturas, 0);
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.234);
}

TEST_F(Puntos, RangeSteppingTypedNamesAndACancelledPickerKeepingThePoint) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  WriteDeviceFile("\\obra\\obra.pun",
                  "1 1010.000 2010.000 100.000 A\n2 1020.000 2010.000 100.000 B\n"
                  "3 1030.000 2010.000 100.000 A\n4 1040.000 2010.000 100.000 B\n");
  CDlgPuntos pantalla;
  ASSERT_EQ(pantalla.EstablecerSeleccion(SELECCION_CODIGO, 0, 3, 1, "a"), 1);
  int llamadasSelector = 0;
  static int* cuenta = nullptr;
  cuenta = &llamadasSelector;
  FijarSelectorPuntoAnterior([](CWnd*, const RegPunto3D&, RegPunto3D*, char*) {
    ++*cuenta;
    return 0;
  });
  ScriptedUser user;
  std::vector<std::string> nombres;
  std::string cajaDesconocido;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS);
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    Pulsar(u, v, IDC_PTS_SIGUIENTE);  // next "A": 3
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    Pulsar(u, v, IDC_PTS_SIGUIENTE);  // none after 3: stays
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    Poner(u, v, IDC_PTS_NUMERO, "4");  // a typed name jumps, whatever its code
    Pulsar(u, v, IDC_PTS_SIGUIENTE);
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    Pulsar(u, v, IDC_PTS_SIGUIENTE);  // then on from the range's first position
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    Poner(u, v, IDC_PTS_NUMERO, "99");
    Pulsar(u, v, IDC_PTS_ANTERIOR);
    cajaDesconocido = u.AnswerBox(IDOK);
    u.Settle();
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    Pulsar(u, v, IDC_PTS_ELEGIR);  // the picker cancelled
    nombres.push_back(TextoDe(u, v, IDC_PTS_NUMERO));
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);  // Cancel closes as OK does
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(nombres, (std::vector<std::string>{"1", "3", "3", "4", "1", "1", "1"}));
  EXPECT_EQ(cajaDesconocido, MensajeDe(2, 8, 8));
  EXPECT_EQ(llamadasSelector, 1);
  // The cancelled picker left the design point as it was.
  EXPECT_EQ(pantalla.PuntoDiseno().X, 1010.0);
  EXPECT_STREQ(pantalla.NombreDiseno(), "1");
}

TEST_F(Puntos, RemoteGuidanceUsesTheTransversalToleranceAcrossAndTenBadCyclesClearThePoint) {
  EstadoPruebaLenta* driver = Abrir("ZQ_PruebaLentaRC");
  ASSERT_TRUE(driver);
  // A wide tolerance along the sight line, a narrow one across it.
  Configurar([](RegConfiguracion& c) {
    c.toleranciaLongitudinal = 0.5;
    c.toleranciaTransversal = 0.01;
    c.modoFino = 1;
  });
  CDlgPuntos pantalla;
  pantalla.EstablecerPunto(SELECCION_MANUAL, 1000, 2050, 100);
  // The pole 0.1 m east of the design point: 0.1 m to the left across the sight line.
  ApuntarA(1000.1, 2050, 100);
  ScriptedUser user;
  std::string etiquetaLado, lado, etiquetaAdelante;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS);
    if (!u.Eventually([&] { return TextoEn(v, IDC_PTS_LADO) == "0.100"; }, 5000))
      u.Fail("no live side: " + TextoEn(v, IDC_PTS_LADO));
    etiquetaLado = TextoDe(u, v, IDC_PTS_ETIQUETA_LADO);
    lado = TextoDe(u, v, IDC_PTS_LADO);
    etiquetaAdelante = TextoDe(u, v, IDC_PTS_ETIQUETA_ADELANTE);
    u.SavePng("puntos_remoto.png");
    u.OnUi([&] { pantalla.PausarLectura(); });
    driver->resultadoLectura = 0;
    u.OnUi([&] { pantalla.ReanudarLectura(); });
    if (!u.Eventually([&] { return !PuntoDefinido(pantalla.PuntoMedido()); }, 8000))
      u.Fail("the measured point stayed");
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(etiquetaLado, MensajeDe(3, 9, 144));  // the point lies left of the pole's sight
  EXPECT_EQ(lado, "0.100");
  EXPECT_EQ(etiquetaAdelante, MensajeDe(2, 9, 40));
  EXPECT_FALSE(PuntoDefinido(pantalla.PuntoMedido()));
  // Cancel stored the fine mode and the station as OK does.
  EXPECT_EQ(Leida().modoFino, 1);
  EXPECT_FALSE(ReadDeviceFile("\\obra\\ultBase.txt").empty());
}

// Closing on a card that takes nothing: the fine mode and the station that could not be
// kept are each told, and the screen closes.
TEST_F(Puntos, TheClosingTellsTheFineModeAndTheStationItCannotWrite) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  CDlgPuntos pantalla;
  pantalla.EstablecerPunto(SELECCION_MANUAL, 1030, 2040, 101.2);
  std::vector<std::string> cajas;
  ScriptedUser user;
  {
    testsupport::FaultyFiles fallos;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_PUNTOS);
      u.Settle();
      fallos.FailWritesAfter(0);
      fallos.FailRenames();
      u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
      cajas.push_back(u.AnswerBox(IDOK));
      cajas.push_back(u.AnswerBox(IDOK));
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(cajas, (std::vector<std::string>{MensajeDe(2, 6, 30), MensajeDe(2, 8, 96)}));
}

TEST_F(Puntos, AfterTheHiddenCancelMedirWaitsForTomar) {
  ASSERT_TRUE(Abrir("ZQ_PruebaLenta"));
  CDlgPuntos pantalla;
  pantalla.EstablecerPunto(SELECCION_MANUAL, 1030, 2040, 101.2);
  ScriptedUser user;
  bool trasCancelar = true, trasSiguiente = true, trasTomar = false;
  std::string azimut;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_PUNTOS);
    Pulsar(u, v, IDC_PTS_CANCELAR);
    trasCancelar = Habilitado(u, v, IDC_PTS_MEDIR);
    azimut = TextoDe(u, v, IDC_PTS_AZIMUT);
    Pulsar(u, v, IDC_PTS_SIGUIENTE);  // nothing to step to in manual mode
    trasSiguiente = Habilitado(u, v, IDC_PTS_MEDIR);
    Pulsar(u, v, IDC_PTS_TOMAR);
    u.WaitFor([&] { return IsWindowEnabled(GetDlgItem(v, IDC_PTS_MEDIR)) != FALSE; }, "Medir");
    trasTomar = Habilitado(u, v, IDC_PTS_MEDIR);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(trasCancelar);
  EXPECT_EQ(azimut, "");
  EXPECT_FALSE(trasSiguiente);
  EXPECT_TRUE(trasTomar);
}

}  // namespace
