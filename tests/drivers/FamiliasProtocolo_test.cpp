// The code the driver libraries share: values towards the instrument, the Geodimeter
// reply check and labels, the Zeiss record fields, and the rule that ties the progress
// window's end to its worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "drivers/InterfazDriver.h"
#include "drivers/geodimeter/ProtocoloGeodimeter.h"
#include "drivers/geodimeter/TrabajoLectura.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "drivers/seriallink/ValoresInstrumento.h"
#include "drivers/zeiss/ProtocoloZeiss.h"
#include "tests/support/device_fixture.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_geodimeter.h"
#include "tests/support/protocol_zeiss.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ValoresInstrumento, TheWholePartOfAScaledValueLosesNoUnitToBinaryRounding) {
  struct Caso {
    double valor;
    int exponente;
    int64_t entero;
  } casos[] = {
      {12.3456, 4, 123456},  // 123455.99999999999 in binary
      {1.55, 4, 15500},
      {0.29, 2, 29},  // 28.999999999999996
      {-12.3456, 4, -123456},
      {123.45678, 4, 1234567},  // a true fraction is still cut, not rounded
      {-0.00009, 4, 0},
      {4500000.1234, 4, 45000001234},  // beyond 32 bits
      {0, 4, 0},
      {7, 0, 7},
  };
  for (const Caso& c : casos) {
    int64_t entero = -1;
    ASSERT_EQ(ParteEnteraEscalada(c.valor, c.exponente, &entero), 1) << c.valor;
    EXPECT_EQ(entero, c.entero) << c.valor;
  }
  int64_t sinTocar = 42;
  EXPECT_EQ(ParteEnteraEscalada(1e300, 4, &sinTocar), 0);
  EXPECT_EQ(ParteEnteraEscalada(std::numeric_limits<double>::quiet_NaN(), 4, &sinTocar), 0);
  EXPECT_EQ(ParteEnteraEscalada(std::numeric_limits<double>::infinity(), 0, &sinTocar), 0);
  EXPECT_EQ(ParteEnteraEscalada(1, 16, &sinTocar), 0);
  EXPECT_EQ(sinTocar, 42);
}

TEST(ValoresInstrumento, FieldWidthCountsTheSign) {
  EXPECT_EQ(CabeEnCampo(999999999, 9), 1);
  EXPECT_EQ(CabeEnCampo(1000000000, 9), 0);
  EXPECT_EQ(CabeEnCampo(-99999999, 9), 1);
  EXPECT_EQ(CabeEnCampo(-100000000, 9), 0);
  EXPECT_EQ(CabeEnCampo(0, 1), 1);
  EXPECT_EQ(CabeEnCampo(0, 0), 0);
  EXPECT_EQ(CabeEnCampo(std::numeric_limits<int64_t>::min(), 20), 1);
  EXPECT_EQ(CabeEnCampo(std::numeric_limits<int64_t>::min(), 19), 0);
}

TEST(ValoresInstrumento, NegativeAnglesGetWholeCircles) {
  EXPECT_EQ(NormalizarAnguloPositivo(-50.5), 349.5);
  EXPECT_EQ(NormalizarAnguloPositivo(-450.25), 349.75);
  EXPECT_EQ(NormalizarAnguloPositivo(450.25), 450.25);  // only negative angles change
  EXPECT_FALSE(std::signbit(NormalizarAnguloPositivo(-0.0)));
  EXPECT_FALSE(std::signbit(NormalizarAnguloPositivo(-400.0)));
  double enorme = NormalizarAnguloPositivo(-1e300);  // no endless loop of additions
  EXPECT_GE(enorme, 0);
  EXPECT_LE(enorme, 400);
}

TEST(ProtocoloGeodimeter, TheReplyCheckReadsTheCodeBeforeThePrompt) {
  struct Caso {
    const char* respuesta;
    int resultado;
    int codigo;  // g_UltimoError afterwards; -1 when it stays as it was
  } casos[] = {
      {"3\r\n>", 0, 3}, {"0\r\n>", 1, 0}, {">", 1, -1},   {">>", 1, -1},
      {"", 0, -1},      {"abc>", 1, 0},   {"17>", 0, 17}, {"0\r\n9\r\n>", 1, 0},
  };
  for (const Caso& c : casos) {
    g_UltimoError = -1;
    EXPECT_EQ(ComprobarRespuestaGeodimeter(c.respuesta), c.resultado) << c.respuesta;
    EXPECT_EQ(g_UltimoError.load(), c.codigo) << c.respuesta;
  }
}

TEST(ProtocoloGeodimeter, ALabelIsFoundAnywhereAndReadUpToABlank) {
  double valor = -1;
  EXPECT_EQ(ExtraerEtiqueta(&valor, "7=123.4567\r\n", "7="), 1);
  EXPECT_EQ(valor, 123.4567);
  EXPECT_EQ(ExtraerEtiqueta(&valor, "8=99.5 9=12.345\r\n", "9="), 1);
  EXPECT_EQ(valor, 12.345);
  valor = -1;
  EXPECT_EQ(ExtraerEtiqueta(&valor, "8=99.5\r\n", "9="), 0);
  EXPECT_EQ(ExtraerEtiqueta(&valor, "9= 12\r\n", "9="), 0);  // the number ends at the blank
  EXPECT_EQ(ExtraerEtiqueta(&valor, "9=\r\n", "9="), 0);
  EXPECT_EQ(valor, -1);
}

TEST(ProtocoloZeiss, RecordFieldsMustHoldOneNumberBetweenBlanks) {
  // The simulator writes its records on its own; the driver's columns must find them.
  for (auto formato : {testsupport::ZeissFormat::kR4, testsupport::ZeissFormat::kR5,
                       testsupport::ZeissFormat::kM5, testsupport::ZeissFormat::kOther}) {
    std::string registro = testsupport::ZeissProtocol::Record(formato, 399.9999, 101.25, 1234.5);
    const CamposZeiss& campos = CamposFormatoZeiss(DetectarFormatoZeiss(registro.c_str()));
    double hz = 0, v = 0, d = 0;
    ASSERT_EQ(ExtraerCampoZeiss(registro.c_str(), campos.columnaHz, campos.largoHz, &hz), 1);
    ASSERT_EQ(ExtraerCampoZeiss(registro.c_str(), campos.columnaV, campos.largoV, &v), 1);
    ASSERT_EQ(
        ExtraerCampoZeiss(registro.c_str(), campos.columnaDistancia, campos.largoDistancia, &d), 1);
    EXPECT_EQ(hz, 399.9999);
    EXPECT_EQ(v, 101.25);
    EXPECT_EQ(d, 1234.5);
  }
  double valor = 7;
  EXPECT_EQ(ExtraerCampoZeiss("ab  -12.50  \r", 3, 10, &valor), 1);
  EXPECT_EQ(valor, -12.5);
  EXPECT_EQ(ExtraerCampoZeiss("ab  -12.50\r", 3, 20, &valor), 1);  // cut short by the end
  valor = 7;
  const char* malos[] = {"ab 12 34   \r", "ab   1.2.3 \r", "ab  12a    \r",
                         "ab         \r", "ab  --1    \r", "ab\r"};
  for (const char* registro : malos) EXPECT_EQ(ExtraerCampoZeiss(registro, 3, 9, &valor), 0);
  EXPECT_EQ(valor, 7);
}

// A measurement that blocks until released, as a worker talking to a slow port.
class Medicion {
 public:
  void Soltar() {
    std::lock_guard<std::mutex> lock(mutex_);
    suelta_ = true;
    cambio_.notify_all();
  }
  void operator()(const std::atomic<bool>& detener) {
    std::unique_lock<std::mutex> lock(mutex_);
    cambio_.wait(lock, [this] { return suelta_; });
    vioDetener = detener.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    terminada = true;  // the worker's last write into the window's fields
  }
  std::atomic<bool> vioDetener{false};
  std::atomic<bool> terminada{false};

 private:
  std::mutex mutex_;
  std::condition_variable cambio_;
  bool suelta_ = false;
};

TEST(TrabajoLectura, AWindowClosedByTheUserEndsOnlyAfterItsWorkerHasBeenJoined) {
  Medicion medicion;
  TrabajoLectura trabajo([&medicion](const std::atomic<bool>& detener) { medicion(detener); });
  std::atomic<bool> avisada{false};
  ASSERT_TRUE(trabajo.Iniciar([&avisada] { avisada = true; }));
  EXPECT_FALSE(trabajo.Iniciar(nullptr));  // one worker per window

  // The user closes the window while the worker talks to the port: it must stay.
  EXPECT_FALSE(trabajo.PedirCierre());
  EXPECT_TRUE(trabajo.CierrePedido());
  EXPECT_FALSE(medicion.terminada.load());

  medicion.Soltar();
  while (!avisada.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The worker's message arrives: the window joins it and ends as cancelled.
  EXPECT_EQ(trabajo.AlTerminar(), kVentanaLecturaCancelada);
  EXPECT_TRUE(medicion.terminada.load());
  EXPECT_TRUE(medicion.vioDetener.load());  // asked to stop at its next step
  EXPECT_FALSE(trabajo.Iniciado());
}

TEST(TrabajoLectura, AWorkerThatEndsOnItsOwnEndsTheWindowWithOne) {
  Medicion medicion;
  TrabajoLectura trabajo([&medicion](const std::atomic<bool>& detener) { medicion(detener); });
  ASSERT_TRUE(trabajo.Iniciar(nullptr));
  medicion.Soltar();
  EXPECT_EQ(trabajo.AlTerminar(), kVentanaLecturaTerminada);
  EXPECT_TRUE(medicion.terminada.load());
  EXPECT_FALSE(medicion.vioDetener.load());
  // No worker runs any more: a close may end the window at once.
  EXPECT_TRUE(trabajo.PedirCierre());
}

TEST(TrabajoLectura, DestroyingTheWorkerJoinsIt) {
  Medicion medicion;
  {
    TrabajoLectura trabajo([&medicion](const std::atomic<bool>& detener) { medicion(detener); });
    ASSERT_TRUE(trabajo.Iniciar(nullptr));
    std::thread soltar([&medicion] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      medicion.Soltar();
    });
    soltar.detach();
  }
  EXPECT_TRUE(medicion.terminada.load());
  EXPECT_TRUE(medicion.vioDetener.load());
}

// The full measurement in the test's own copy of the link, against the simulator.
class MedidaGeodimeter : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CierraCom();
    ASSERT_TRUE(SeleccionarLibreriaEnlace(kLibreriaGeodimeter600));
    ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::GeodimeterProtocol>(), 7));
    ASSERT_EQ(AbreCom(u"COM7:", 9600, 8, 0, 0, 0), 1);
  }
  void TearDown() override {
    CierraCom();
    simulador_.Stop();
    DeviceTest::TearDown();
  }
  testsupport::InstrumentSimulator simulador_;
};

TEST_F(MedidaGeodimeter, AStopRequestEndsTheMeasurementAtItsNextWait) {
  std::atomic<bool> detener{false};
  double v = -1, hz = -1, inclinada = -1;
  ResultadoMedida resultado = ResultadoMedida::kConDistancia;
  Clock::time_point inicio = Clock::now();
  std::thread trabajador(
      [&] { resultado = MedirPuntoGeodimeter(&v, &hz, &inclinada, 8, true, &detener); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  detener = true;
  trabajador.join();
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - inicio).count(),
            1500);
  EXPECT_EQ(resultado, ResultadoMedida::kSinRespuesta);
  EXPECT_EQ(inclinada, 0);
  EXPECT_EQ(simulador_.Received(), "TG\r\n");  // no poll, and no last TG either
}

}  // namespace
