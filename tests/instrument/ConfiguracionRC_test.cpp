// The remote-control instrument settings against the slow remote-control test driver: the
// stored values shown (the search ranges as the reals they are), the measuring state sent
// on OK with the live reading paused, a refused state reported, the radio channel change,
// only the screen's fields stored, Cancel storing nothing and a failed write reported.
#include "instrument/ajustes/DlgConfiguracionRC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/dialogos/ConfiguracionRC.h"
#include "tests/instrument/AjustesPrueba.h"
#include "tests/instrument/LecturaPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

// The fields this screen may store. A difference anywhere else in the file fails the tests that
// use the list.
const std::vector<pruebas::CampoRegistro> kCamposRC = {
    CAMPO_CONFIGURACION(sentidoGiro), CAMPO_CONFIGURACION(precisionTracking),
    CAMPO_CONFIGURACION(patronBusqueda), CAMPO_CONFIGURACION(rangoBusquedaHorizontal),
    CAMPO_CONFIGURACION(rangoBusquedaVertical), CAMPO_CONFIGURACION(modoFino)};

// Fixture around a slow driver that records its calls, their order and how many run at once. With
// continuous reading on, the screen's live reading uses the same port as its commands, and that
// sharing is what most of these tests watch.
class ConfiguracionRCTest : public AjustesTest {
 protected:
  void SetUp() override {
    AjustesTest::SetUp();
    // Loaded before the program opens it, to reach its state in advance. A library is loaded once
    // per process, so AbrirEquipo then works with the same state.
    modulo_ = LoadLibrary("ZQ_PruebaLentaRC.dll");
    ASSERT_TRUE(modulo_);
    lento_ = reinterpret_cast<FuncionEstadoPruebaLenta>(
        GetProcAddress(modulo_, "PruebaLentaEstado"))();
    // Reset before AbrirEquipo, so counters and sequence start from the opening of the port.
    ReiniciarPruebaLenta(lento_);
    Configurar([](RegConfiguracion& c) {
      std::strcpy(c.libreriaEquipo, "ZQ_PruebaLentaRC.dll");
      c.lecturaContinua = 1;
    });
    ASSERT_EQ(AbrirEquipo((std::string(g_CarpetaPrograma) + "ZQ_PruebaLentaRC.dll").c_str()), 1);
  }
  // Same scheme as in the other fixtures: script first, then DoModal, which ends when the steps
  // close the screen.
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgConfiguracionRC pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_CONFIGURACION_RC)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  // An atomic load, because the live reading may be calling the driver while the script asks.
  int EstadosEnviados() const { return lento_->llamadas[kEntradaEstadoEstacion].load(); }

  // Obtained from the loaded library, so it must not be used once modulo_ has been freed.
  EstadoPruebaLenta* lento_ = nullptr;
};

TEST_F(ConfiguracionRCTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONFIGURACION_RC,
      {IDC_CRC_HORARIO, IDC_CRC_ANTIHORARIO, IDC_CRC_ALTO, IDC_CRC_MEDIO, IDC_CRC_BAJO,
       IDC_CRC_MODELO, IDC_CRC_RANGO_H, IDC_CRC_RANGO_V, IDC_CRC_ALTA_PRECISION, IDC_CRC_CANAL,
       IDC_CRC_LECTURA, IDOK, IDCANCEL}));
}

TEST_F(ConfiguracionRCTest, TheDefaultsAreShownAndOkSendsTheStateEvenUnchanged) {
  std::vector<UINT> radios;
  std::string modelo, rangoH, rangoV;
  int estadosAntes = -1;
  const std::string antes = Fichero();
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
    // Waiting for a distance on the screen makes sure the live reading is running; otherwise OK
    // would have nothing to pause and the overlap check below would prove little.
    u.WaitFor([&] { return pruebas::TextoLectura(ventana).rfind("D=", 0) == 0; }, "the reading");
    for (int id : {IDC_CRC_HORARIO, IDC_CRC_ANTIHORARIO, IDC_CRC_ALTO, IDC_CRC_MEDIO, IDC_CRC_BAJO,
                   IDC_CRC_ALTA_PRECISION})
      radios.push_back(u.Check(id));
    modelo = Seleccion(u, IDC_CRC_MODELO);
    rangoH = u.Text(IDC_CRC_RANGO_H);
    rangoV = u.Text(IDC_CRC_RANGO_V);
    u.SavePng("configuracion_rc.png");
    // Counted just before the taps, since the state may already have been sent earlier. Only the
    // difference of one belongs to OK.
    estadosAntes = EstadosEnviados();
    u.TapControl(IDC_CRC_CANAL);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(radios, (std::vector<UINT>{1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(modelo, "1");
  EXPECT_EQ(rangoH, "10");
  EXPECT_EQ(rangoV, "10");
  // Normal measuring state (1), sent once more by OK; the channel change asked for; the
  // screen's exchanges never overlapped the reader's.
  EXPECT_EQ(EstadosEnviados(), estadosAntes + 1);
  const int n = lento_->numSecuencia.load();
  // secuencia and argumentos run in parallel, one position per call. The loop keeps the argument
  // of the last measuring state, which is the one sent by OK.
  int ultimoEstado = -1;
  for (int i = 0; i < n; ++i)
    if (lento_->secuencia[i] == kEntradaEstadoEstacion) ultimoEstado = lento_->argumentos[i];
  EXPECT_EQ(ultimoEstado, 1);
  EXPECT_EQ(lento_->llamadas[kEntradaCambioCanalRadioFC200].load(), 1);
  // The highest number of driver calls in progress at one time; 1 means that the reader and the
  // screen took turns.
  EXPECT_EQ(lento_->maximoEnCurso.load(), 1);
  EXPECT_EQ(pruebas::CambiosFuera(antes, Fichero(), kCamposRC), std::vector<std::size_t>{});
}

// OK tapped while the channel change waits for the reader's exchange (the screen handles
// its messages meanwhile): the screen closes, and the port with it, only after the channel
// change has been sent; no two calls ever overlap.
TEST_F(ConfiguracionRCTest, OkTappedWhileTheChannelChangeWaitsClosesAfterIt) {
  // Long enough for a screen that did not wait to close the port while the change is still under
  // way.
  lento_->esperaMs[kEntradaCambioCanalRadioFC200] = 300;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
    u.WaitFor([&] { return pruebas::TextoLectura(ventana).rfind("D=", 0) == 0; }, "the reading");
    // Holds the reader's next exchange open. Waiting for one held call guarantees that the channel
    // change finds the port busy, whatever the timing of the machine.
    lento_->retener = true;
    u.WaitFor([&] { return lento_->retenidas.load() == 1; }, "a reading held open");
    u.TapControl(IDC_CRC_CANAL);
    u.TapControl(IDOK);
    // Released only after both taps, so that OK is tapped while the channel change is still
    // waiting.
    lento_->retener = false;
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(lento_->maximoEnCurso.load(), 1);
  int canal = -1, cierre = -1;
  // The counter may go past the room in the array, so the scan stops at whichever is smaller.
  const int n = std::min(lento_->numSecuencia.load(), kMaxSecuenciaLenta);
  for (int i = 0; i < n; ++i) {
    if (lento_->secuencia[i] == kEntradaCambioCanalRadioFC200) canal = i;
    if (lento_->secuencia[i] == kEntradaCierraCom) cierre = i;
  }
  // Must be checked first: if the channel change were missing, canal would be -1 and any recorded
  // closing would satisfy the comparison below.
  ASSERT_GE(canal, 0);
  EXPECT_GT(cierre, canal);
}

TEST_F(ConfiguracionRCTest, RealRangesAreKeptAndTheChosenValuesStored) {
  Configurar([](RegConfiguracion& c) {
    c.rangoBusquedaVertical = 12.7;
    c.rangoBusquedaHorizontal = 20.25;
    // Not a field of this screen: the 7 is there to show that OK leaves it alone.
    c.modoRobotizada = 7;
  });
  const std::string antes = Fichero();
  std::string rangoV;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    rangoV = u.Text(IDC_CRC_RANGO_V);
    Marcar(u, IDC_CRC_ANTIHORARIO);
    Marcar(u, IDC_CRC_BAJO);
    Elegir(u, IDC_CRC_MODELO, 1);
    Marcar(u, IDC_CRC_ALTA_PRECISION);
    // Only the horizontal range is typed. The vertical one goes from the file to the text and
    // back, and must still be 12.7.
    Escribir(u, IDC_CRC_RANGO_H, "15.5");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(rangoV, "12.7");
  const RegConfiguracion c = Leida();
  EXPECT_EQ(c.sentidoGiro, 1.0);
  EXPECT_EQ(c.precisionTracking, 2);
  EXPECT_EQ(c.patronBusqueda, 1);
  EXPECT_EQ(c.modoFino, 1);
  EXPECT_EQ(c.rangoBusquedaHorizontal, 15.5);
  EXPECT_EQ(c.rangoBusquedaVertical, 12.7);  // untouched: not cut to 12
  EXPECT_EQ(c.modoRobotizada, 7);
  EXPECT_EQ(pruebas::CambiosFuera(antes, Fichero(), kCamposRC), std::vector<std::size_t>{});
  EXPECT_EQ(Memoria(), Fichero());
}

TEST_F(ConfiguracionRCTest, CancelStoresNothingAndAFailedWriteIsReported) {
  const std::string fichero = Fichero();
  const std::string memoria = Memoria();
  EXPECT_EQ(Ejecutar([&](ScriptedUser& u, HWND) {
              Marcar(u, IDC_CRC_BAJO);
              u.TapControl(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(Fichero(), fichero);
  EXPECT_EQ(Memoria(), memoria);
  std::string caja;
  bool abierta = false;
  EXPECT_EQ(Ejecutar([&](ScriptedUser& u, HWND ventana) {
              Marcar(u, IDC_CRC_BAJO);
              {
                // The failure lasts until the end of this block. The box is answered inside it, so
                // the write has been tried by then, and the Cancel that follows runs with files
                // working normally.
                testsupport::FaultyFiles fallos;
                fallos.FailRenames();
                u.TapControl(IDOK);
                caja = u.AnswerBox(IDOK);
              }
              // After a failed write the screen stays open with the user's choices, so the script
              // has to cancel it and the result is IDCANCEL, not IDOK.
              abierta = Abierta(u, ventana);
              u.TapControl(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(caja, Mensaje(6, 28));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(Fichero(), fichero);
}

TEST_F(ConfiguracionRCTest, ARefusedMeasuringStateIsReported) {
  // The remote-control test driver with every entry, its measuring state refused.
  g_ControladorEquipo.Descargar();
  // The slow driver of SetUp is given up completely, first by the controller and then by the test,
  // before another one is opened. From here on lento_ must not be used.
  FreeLibrary(modulo_);
  modulo_ = nullptr;
  EstadoPruebaDriver* e = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_TRUE(e);
  e->resultado[kEntradaEstadoEstacion] = 0;
  e->codigoError = 3;
  std::string caja;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    u.TapControl(IDOK);
    caja = u.AnswerBox(IDOK);
  });
  // As with the instrument screen, a refusal is reported but does not keep the screen from closing
  // with OK.
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(caja, Mensaje(8, 82) + " (3)");
}

}  // namespace
