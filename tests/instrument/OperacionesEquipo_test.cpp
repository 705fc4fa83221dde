// The measuring and turning operations: the program's rules around the driver's entries,
// against the test driver modules and in manual mode.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/instrument_simulator.h"

namespace {

using pruebas::EquipoTest;
using pruebas::g_GuionManual;
using pruebas::Tecleado;
using Cuadros = std::vector<std::string>;

constexpr double kExacto = 1e-9;

class OperacionesEquipo : public EquipoTest {
 protected:
  // ZQ_PruebaNormal open, with a prism constant of -0.030 m measured to a prism.
  void SetUp() override {
    EquipoTest::SetUp();
    Configurar([](RegConfiguracion& c) {
      c.conPrisma = 1;
      c.constantePrisma = -0.030;
      c.largoAlcance = 0;
      c.controlCompensador = 0;
    });
    estado_ = AbrirPrueba("ZQ_PruebaNormal");
    ASSERT_TRUE(estado_);
    TakeBoxes();
  }
  // Full readings the driver gives next, in order.
  void Lecturas(std::initializer_list<LecturaPrueba> lecturas) {
    estado_->numCompletas = 0;
    estado_->siguienteCompleta = 0;
    for (const LecturaPrueba& l : lecturas) estado_->completas[estado_->numCompletas++] = l;
  }
  void Angulares(std::initializer_list<LecturaPrueba> lecturas) {
    estado_->numAngulares = 0;
    estado_->siguienteAngular = 0;
    for (const LecturaPrueba& l : lecturas) estado_->angulares[estado_->numAngulares++] = l;
  }
  std::string Registro() {
    std::string registro = RegistroPrueba(estado_);
    VaciarRegistroPrueba(estado_);
    return registro;
  }

  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(OperacionesEquipo, FullReadingTakesTheAbsoluteDistancePlusThePrismConstant) {
  Lecturas({{1, 12.3456, 98.7654, -12.5}});
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 1), 1);
  EXPECT_NEAR(d, 12.47, kExacto);
  EXPECT_EQ(hz, 12.3456);
  EXPECT_EQ(v, 98.7654);
  EXPECT_EQ(Registro(), "AltaPrecision(1);LecturaCompleta;");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(OperacionesEquipo, ADistanceOfATenthOfAMetreOrLessIsNoReading) {
  struct Caso {
    int conPrisma;
    double medida;
    int resultado;
  } casos[] = {
      {0, 0.1, 0},       {0, -0.1, 0},
      {0, 0.1000001, 1}, {1, 0.13, 0},  // 0.13 - 0.03 lies on the limit however the sum rounds
      {1, 0.131, 1},     {0, 0.0, 0},
  };
  for (const Caso& c : casos) {
    Configurar([&](RegConfiguracion& r) { r.conPrisma = c.conPrisma; });
    Lecturas({{1, 1, 2, c.medida}});
    double d = 0, hz = 0, v = 0;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), c.resultado) << c.medida;
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(OperacionesEquipo, ReadingTypeSettingsBeforeTheFullReading) {
  // Angles only: no full reading at all.
  double d = 5, hz = 0, v = 0;
  estado_->fija = LecturaPrueba{1, 33.0, 101.0, 0};
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 2), 1);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(hz, 33.0);
  EXPECT_EQ(Registro(), "LecturaAngular;");
  // Reflectorless at long range: 60 s allowed first.
  Configurar([](RegConfiguracion& c) {
    c.conPrisma = 0;
    c.largoAlcance = 1;
  });
  estado_->fija.distancia = 250.0;
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
  EXPECT_EQ(Registro(), "TiempoMaximoLectura(60);AltaPrecision(0);LecturaCompleta;");
}

TEST_F(OperacionesEquipo, DriversThatKeepTheReadingTypeGetNoFinePrecisionOrder) {
  for (const char* modulo : {"ZQ_PruebaConf", "ZQ_PruebaRC"}) {
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    estado_ = AbrirPrueba(modulo);
    ASSERT_TRUE(estado_);
    double d = 0, hz = 0, v = 0;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 1), 1) << modulo;
    EXPECT_EQ(Registro(), "LecturaCompleta;") << modulo;
  }
}

TEST_F(OperacionesEquipo, AFailedFullReadingIsReportedWithTheDriversCode) {
  const std::string fallo = Mensaje(8, 71);
  struct Caso {
    int codigoDado;  // ObtenerError's result
    int avisar;
    Cuadros cuadros;
  } casos[] = {
      {1, 0, {fallo + " (17)"}},  // a code is shown whether or not errors are reported
      {1, 1, {fallo + " (17)"}},
      {0, 1, {fallo}},
      {0, 0, {}},
  };
  for (const Caso& c : casos) {
    Lecturas({{0}});
    estado_->resultado[kEntradaObtenerError] = c.codigoDado;
    estado_->codigoError = 17;
    double d = 0, hz = 0, v = 0;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, c.avisar, 0), 0);
    EXPECT_EQ(Textos(), c.cuadros) << c.codigoDado << c.avisar;
  }
}

TEST_F(OperacionesEquipo, RemoteControlAndMinimalDriversOnFailure) {
  // Remote control: silence, code or not.
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  estado_ = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_TRUE(estado_);
  Lecturas({{0}});
  estado_->codigoError = 3;
  double d = 0, hz = 0, v = 0;
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 0);
  EXPECT_EQ(Textos(), Cuadros{});
  // A driver without ObtenerError: the plain message.
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  estado_ = AbrirPrueba("ZQ_PruebaMinima");
  ASSERT_TRUE(estado_);
  Lecturas({{0}});
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 71)});
}

TEST_F(OperacionesEquipo, ThePentaxDriversPortIsReopenedAfterAFailure) {
  // The rule goes by the configured driver file name, in any letter case.
  Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "zq_pentaxptsii.DLL"); });
  Lecturas({{0}});
  double d = 0, hz = 0, v = 0;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 0, 0), 0);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - inicio)
                      .count();
  EXPECT_GE(ms, 1500);
  EXPECT_EQ(Registro(), "AltaPrecision(0);LecturaCompleta;ObtenerError;CierraCom;AbreCom(COM1:);");
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);
}

// After a failed exchange the line may be gone while the port stays open on it: every
// exchange, whatever it is, opens the port again first, once, before it talks to the
// instrument and reports its own failure; a working link is left alone.
TEST_F(OperacionesEquipo, AfterAFailedExchangeEveryExchangeOpensThePortAgainOnce) {
  Configurar([](RegConfiguracion& c) {
    c.servoasistida = 1;
    c.giroHorizontal = 1;
    c.precisionGiro = 12;
  });
  const std::string reapertura = "CierraCom;AbreCom(COM1:);";
  struct Caso {
    const char* nombre;
    std::function<void(int)> resultado;  // the driver fails (0) or answers (1)
    std::function<int()> operacion;
    std::string registro;
  } casos[] = {
      {"LeerAngulosEquipo", [&](int r) { estado_->fija.resultado = r; },
       [] {
         double hz = 0, v = 0;
         return LeerAngulosEquipo(&hz, &v);
       },
       "LecturaAngular;"},
      {"MedirDistanciaAngulos, angles only", [&](int r) { estado_->fija.resultado = r; },
       [] {
         double d = 0, hz = 0, v = 0;
         return MedirDistanciaAngulos(&d, &hz, &v, 0, 2);
       },
       "LecturaAngular;"},
      {"OrientarEquipo", [&](int r) { estado_->resultado[kEntradaOrientaAparato] = r; },
       [] { return OrientarEquipo(150.0); }, "OrientaAparato(150.0000);"},
      {"PosicionarEquipo", [&](int r) { estado_->resultado[kEntradaPosicionar] = r; },
       [] { return PosicionarEquipo(10.0, 100.0, 1, 1, 0); },
       "PrecisionGiro(12);Posicionar(10.0000,100.0000,1,1);"},
  };
  estado_->fija = LecturaPrueba{1, 50.0, 100.0, 0};
  estado_->resultado[kEntradaObtenerError] = 0;  // the failed measure below shows no box
  for (const Caso& c : casos) {
    Registro();
    c.resultado(0);  // the line is gone
    EXPECT_EQ(c.operacion(), 0) << c.nombre;
    EXPECT_EQ(Registro(), c.registro) << c.nombre;
    EXPECT_EQ(c.operacion(), 0) << c.nombre;
    EXPECT_EQ(Registro(), reapertura + c.registro) << c.nombre << ": the port opened again, once";
    c.resultado(1);  // the instrument is back
    EXPECT_EQ(c.operacion(), 1) << c.nombre;
    EXPECT_EQ(Registro(), reapertura + c.registro) << c.nombre;
    EXPECT_EQ(c.operacion(), 1) << c.nombre;
    EXPECT_EQ(Registro(), c.registro) << c.nombre << ": a working link is left alone";
    // A failed full reading: the next exchange of this kind opens the port again too.
    Lecturas({{0}});
    double d = 0, hz = 0, v = 0;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 0, 0), 0);
    Registro();
    EXPECT_EQ(c.operacion(), 1) << c.nombre;
    EXPECT_EQ(Registro(), reapertura + c.registro) << c.nombre << ": after a failed measure";
  }
  EXPECT_EQ(Textos(), Cuadros{});
}

// A port that cannot be opened again (the driver has shown why) is not talked to; the
// next exchange tries to open it again.
TEST_F(OperacionesEquipo, APortThatCannotBeOpenedAgainIsTriedAgainByTheNextExchange) {
  estado_->resultado[kEntradaOrientaAparato] = 0;
  EXPECT_EQ(OrientarEquipo(150.0), 0);
  Registro();
  estado_->resultado[kEntradaAbreCom] = 0;
  double hz = 0, v = 0;
  EXPECT_EQ(LeerAngulosEquipo(&hz, &v), 0);
  EXPECT_EQ(Registro(), "CierraCom;AbreCom(COM1:);");
  estado_->resultado[kEntradaAbreCom] = 1;
  EXPECT_EQ(LeerAngulosEquipo(&hz, &v), 1);
  EXPECT_EQ(Registro(), "AbreCom(COM1:);LecturaAngular;");  // closed since
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);
}

TEST_F(OperacionesEquipo, TheTiltCheckRejectsAReadingOutOfRangeOrUnchecked) {
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 1; });
  struct Caso {
    int consulta;  // ConsultaTilt's result
    int rango1, rango2;
    int resultado;
    Cuadros cuadros;
  } casos[] = {
      {1, 1, 1, 1, {}},
      {1, 0, 0, 0, {Mensaje(11, 9)}},
      {1, 0, 1, 0, {Mensaje(11, 10)}},
      {1, 1, 0, 0, {Mensaje(11, 11)}},
      // An instrument that could not say how it stands gives no reading.
      {0, 1, 1, 0, {Mensaje(8, 71)}},
  };
  for (const Caso& c : casos) {
    estado_->resultado[kEntradaConsultaTilt] = c.consulta;
    estado_->resultado[kEntradaObtenerError] = 0;
    estado_->enRango1 = c.rango1;
    estado_->enRango2 = c.rango2;
    estado_->presetRango1 = estado_->presetRango2 = -1;
    double d = 0, hz = 0, v = 0;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), c.resultado) << c.rango1 << c.rango2;
    EXPECT_EQ(estado_->presetRango1, 1);
    EXPECT_EQ(estado_->presetRango2, 1);
    EXPECT_EQ(Textos(), c.cuadros) << c.consulta << c.rango1 << c.rango2;
  }
  // Without the check flag the tilt is not asked.
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 0; });
  estado_->llamadas[kEntradaConsultaTilt] = 0;
  double d = 0, hz = 0, v = 0;
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
  EXPECT_EQ(estado_->llamadas[kEntradaConsultaTilt], 0);
}

TEST_F(OperacionesEquipo, NoTiltCheckWithoutTheDriversTiltMarker) {
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 1; });
  estado_ = AbrirPrueba("ZQ_PruebaMinima");
  ASSERT_TRUE(estado_);
  double d = 0, hz = 0, v = 0;
  EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
  EXPECT_EQ(Registro(), "LecturaCompleta;");
}

// The quiet full reading: the same distance rule, but no message, no tilt question and
// no reading-type order.
TEST_F(OperacionesEquipo, AQuietReadingKeepsTheDistanceRuleAndShowsNothing) {
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 1; });
  estado_->enRango1 = estado_->enRango2 = 0;  // a tilt check would refuse every reading
  const struct {
    int conPrisma, resultado;
    LecturaPrueba lectura;
    double distancia;
  } casos[] = {
      {1, 1, {1, 10, 99, -12.5}, 12.47},
      {0, 1, {1, 10, 99, 0.1000001}, 0.1000001},
      {1, 0, {1, 10, 99, 0.13}, 0.1},  // 0.13 - 0.03 is on the limit: no reading
      {0, 0, {0, 10, 99, 25}, 0},      // the driver failed: no distance either
  };
  for (const auto& c : casos) {
    Configurar([&](RegConfiguracion& r) { r.conPrisma = c.conPrisma; });
    Lecturas({c.lectura});
    double d = -1, hz = 0, v = 0;
    EXPECT_EQ(MedirSinAvisos(&d, &hz, &v), c.resultado) << c.lectura.distancia;
    EXPECT_NEAR(d, c.distancia, kExacto) << c.lectura.distancia;
    EXPECT_EQ(Registro(), "LecturaCompleta;");
  }
  estado_->resultado[kEntradaObtenerError] = 1;
  estado_->codigoError = 17;
  Lecturas({{0}});
  double d = 0, hz = 0, v = 0;
  EXPECT_EQ(MedirSinAvisos(&d, &hz, &v), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

// The time an angle reading takes: the longest of up to five, stopping at the first that
// fails, with 100 ms of margin and never below 600 ms.
TEST_F(OperacionesEquipo, CalibratingTheReadingTimeKeepsTheLongestWithItsMargin) {
  Angulares({{1, 1, 99, 0, 30}, {1, 1, 99, 0, 520}, {1, 1, 99, 0, 30}, {0}, {1}});
  const int tiempo = CalibrarTiempoLectura();
  EXPECT_GE(tiempo, 620);
  EXPECT_LT(tiempo, 700);
  EXPECT_EQ(g_TiempoLecturaAngular.load(), tiempo);
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaAngular], 4);
  // Quick readings: five of them, and the least time.
  Angulares({});
  estado_->llamadas[kEntradaLecturaAngular] = 0;
  EXPECT_EQ(CalibrarTiempoLectura(), 600);
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaAngular], 5);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(OperacionesEquipo, RemoteControlledManualOrUnreadableSettingsAreNotCalibrated) {
  g_TiempoLecturaAngular.store(700);
  for (const char* driver :
       {"ZQ_TopconRC2.dll", "ZQ_LeicaRC3.dll", "ZQ_Manual.dll", "zq_manual.dll"}) {
    Configurar([&](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, driver); });
    EXPECT_EQ(CalibrarTiempoLectura(), 0) << driver;
  }
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaAngular], 0);
  // The settings are read from config.ini, not from the program's copy.
  DeleteFile(g_RutaConfiguracion);
  EXPECT_EQ(CalibrarTiempoLectura(), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 97)});
  EXPECT_EQ(g_TiempoLecturaAngular.load(), 700);
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaAngular], 0);
}

// The compensator operations report in their own boxes, with the driver's code.
TEST_F(OperacionesEquipo, CompensatorOperationsAndTheirMessages) {
  Configurar([](RegConfiguracion& c) { c.controlCompensador = 1; });
  EXPECT_EQ(EquipoCompensar(), 1);
  EXPECT_EQ(EquipoEstadoCompensador(0), 1);
  EXPECT_EQ(EquipoLeerEstadoCompensador(), 1);
  EXPECT_EQ(Registro(), "Compensar;EstadoCompensador(0);EstadoCompensador(1);");
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(9, 29), Mensaje(9, 30)}));
  estado_->resultado[kEntradaCompensar] = 0;
  estado_->resultado[kEntradaEstadoCompensador] = 0;
  estado_->resultado[kEntradaObtenerError] = 1;
  estado_->codigoError = 4;
  EXPECT_EQ(EquipoCompensar(), 0);
  EXPECT_EQ(EquipoEstadoCompensador(1), 0);
  EXPECT_EQ(EquipoLeerEstadoCompensador(), 0);
  EXPECT_EQ(Textos(),
            (Cuadros{Mensaje(8, 88) + " (4)", Mensaje(8, 88) + " (4)", Mensaje(8, 89) + " (4)"}));
}

// ---- Averages ----

TEST(PromediarTernas, HorizontalAnglesAverageAcrossTheZeroDirection) {
  struct Caso {
    std::vector<RegTernaLectura> serie;
    double d, hz, v;              // the means
    double desvD, desvHz, desvV;  // the largest deviations
  } casos[] = {
      {{{10, 100, 100}, {12, 102, 98}}, 11, 101, 99, 1, 1, 1},
      {{{10, 399.9990, 100}, {10, 0.0030, 100}}, 10, 0.0010, 100, 0, 0.0020, 0},
      {{{10, 399.99, 99}, {11, 0.01, 100}, {12, 0.03, 101}}, 11, 0.01, 100, 1, 0.02, 1},
      {{{10, 0.02, 99}, {10, 399.96, 99}}, 10, 399.99, 99, 0, 0.03, 0},
      {{{10, 199.99, 99}, {10, 200.03, 99}}, 10, 200.01, 99, 0, 0.02, 0},
      {{{7, 5, 6}}, 7, 5, 6, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    CVectorBloques<RegTernaLectura> serie(128);
    for (const RegTernaLectura& l : c.serie) serie.Anadir(l);
    double d = -1, hz = -1, v = -1;
    ASSERT_EQ(PromediarTernas(serie, &d, &hz, &v), 1);
    EXPECT_NEAR(d, c.d, kExacto);
    EXPECT_NEAR(hz, c.hz, 1e-9);
    EXPECT_NEAR(v, c.v, kExacto);
    double dd = -1, dh = -1, dv = -1;
    MaximaDesviacionTernas(serie, d, hz, v, &dd, &dh, &dv);
    EXPECT_NEAR(dd, c.desvD, kExacto);
    EXPECT_NEAR(dh, c.desvHz, 1e-9);
    EXPECT_NEAR(dv, c.desvV, kExacto);
  }
  CVectorBloques<RegTernaLectura> vacia(128);
  double d = 3, hz = 4, v = 5;
  EXPECT_EQ(PromediarTernas(vacia, &d, &hz, &v), 0);
  EXPECT_EQ(d, 3);
}

TEST_F(OperacionesEquipo, AveragedReadingsLeaveOutFailuresAndAskTheUser) {
  Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
  Lecturas(
      {{1, 399.9980, 99.0, 20.0}, {0}, {1, 0.0040, 100.0, 20.3}, {0}, {1, 0.0000, 101.0, 20.6}});
  estado_->resultado[kEntradaObtenerError] = 0;
  platform::MessageBoxRecorder::QueueReply(IDOK);
  platform::MessageBoxRecorder::QueueReply(IDOK);
  platform::MessageBoxRecorder::QueueReply(IDYES);
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(PromediarLecturas(&d, &hz, &v, 5), 1);
  EXPECT_NEAR(d, 20.3, kExacto);
  EXPECT_NEAR(hz, 0.0020 / 3, 1e-9);  // 399.9980, 0.0040 and 0.0000 around the zero direction
  EXPECT_NEAR(v, 100.0, kExacto);
  auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 3u);
  EXPECT_EQ(cuadros[0].text, Mensaje(8, 71));
  EXPECT_EQ(cuadros[1].text, Mensaje(8, 71));
  char pregunta[512];
  std::snprintf(pregunta, sizeof pregunta, ObtenerMensaje(2, 10, 61), 0.3, 0.0040 - 0.0020 / 3,
                1.0);
  EXPECT_EQ(cuadros[2].text, pregunta);
  EXPECT_EQ(cuadros[2].type & MB_TYPEMASK, MB_YESNO);

  // Answered No: nothing changes.
  Lecturas({{1, 10, 100, 30}});
  double d2 = -1, hz2 = -1, v2 = -1;
  EXPECT_EQ(PromediarLecturas(&d2, &hz2, &v2, 1), 0);
  EXPECT_EQ(d2, -1);
  EXPECT_EQ(hz2, -1);
}

TEST_F(OperacionesEquipo, AveragingRefusesSixReadingsAndNeedsOneGoodReading) {
  double d = -1, hz = -1, v = -1;
  EXPECT_EQ(PromediarLecturas(&d, &hz, &v, 6), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(10, 60)});
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaCompleta], 0);
  Lecturas({{0}, {0}});
  estado_->resultado[kEntradaObtenerError] = 0;
  EXPECT_EQ(PromediarLecturas(&d, &hz, &v, 2), 0);
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(8, 71), Mensaje(8, 71), "Error al promediar el cálculo"}));
  EXPECT_EQ(d, -1);
}

// ---- Faces and turning ----

class CarasEquipo : public OperacionesEquipo {
 protected:
  void SetUp() override {
    OperacionesEquipo::SetUp();
    Configurar([](RegConfiguracion& c) {
      c.conPrisma = 0;
      c.servoasistida = 1;
      c.giroHorizontal = c.giroVertical = 1;
      c.precisionGiro = 12;
    });
    estado_->resultado[kEntradaEsRobotizada] = 1;
    Registro();
  }
};

TEST_F(CarasEquipo, TwoFaceReadingAveragesAcrossZeroAndTurnsToNormalisedDirections) {
  Lecturas({{1, 399.9990, 95.0, 50.000}, {1, 200.0030, 305.0020, 50.002}});
  // Where the telescope points before each change of face.
  Angulares({{1, 399.9990, 95.0}, {1, 200.0030, 305.0020}});
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(MedirDosCaras(&d, &hz, &v), 1);
  EXPECT_NEAR(d, 50.001, kExacto);
  EXPECT_NEAR(hz, 0.0010, 1e-9);
  EXPECT_NEAR(v, 94.999, 1e-9);
  EXPECT_EQ(Registro(),
            "AltaPrecision(0);LecturaCompleta;"
            "EsRobotizada;LecturaAngular;PrecisionGiro(12);Posicionar(199.9990,305.0000,1,1);"
            "AltaPrecision(0);LecturaCompleta;"
            "EsRobotizada;LecturaAngular;PrecisionGiro(12);Posicionar(0.0030,94.9980,1,1);");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CarasEquipo, TwoFaceReadingFailures) {
  Lecturas({{0}});
  double d = -1, hz = -1, v = -1;
  EXPECT_EQ(MedirDosCaras(&d, &hz, &v), 0);
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(8, 71) + " (0)", Mensaje(8, 71)}));
  Lecturas({{1, 1, 100, 10}, {0}});
  EXPECT_EQ(MedirDosCaras(&d, &hz, &v), 0);
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(8, 71) + " (0)", Mensaje(8, 71), Mensaje(10, 58)}));
  EXPECT_EQ(d, -1);
}

TEST_F(CarasEquipo, AnInstrumentWithoutMotorIsTurnedByTheUser) {
  estado_->resultado[kEntradaEsRobotizada] = 0;
  Lecturas({{1, 10, 100, 10}, {1, 210.002, 300, 10}});
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(MedirDosCaras(&d, &hz, &v), 1);
  EXPECT_NEAR(hz, 10.001, 1e-9);
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(10, 57), Mensaje(10, 57)}));
  EXPECT_EQ(estado_->llamadas[kEntradaPosicionar], 0);
}

TEST_F(CarasEquipo, SeriesOfTwoFaceReadingsBringEachToTheFirstFace) {
  // Reading 1 begins in face 1; after the change between readings, reading 2 begins in face 2.
  Lecturas({{1, 10.000, 100.0, 20.000},
            {1, 210.000, 300.0, 20.000},
            {1, 210.002, 300.0, 20.002},
            {1, 10.002, 100.0, 20.002}});
  estado_->fija = LecturaPrueba{1, 10.0, 100.0, 0};
  platform::MessageBoxRecorder::QueueReply(IDYES);
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(PromediarLecturasDosCaras(&d, &hz, &v, 2), 1);
  EXPECT_NEAR(d, 20.001, kExacto);
  EXPECT_NEAR(hz, 10.001, 1e-9);
  EXPECT_NEAR(v, 100.0, 1e-9);
  // Two changes per two-face reading and one between them.
  EXPECT_EQ(estado_->llamadas[kEntradaPosicionar], 5);
}

TEST_F(CarasEquipo, TurningObeysTheServoAndStakeOutFlags) {
  struct Caso {
    int servo, giroH, giroV;
    int posiciona;
  } casos[] = {{1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 0, 1, 1}};
  for (const Caso& c : casos) {
    Configurar([&](RegConfiguracion& r) {
      r.servoasistida = c.servo;
      r.giroHorizontal = c.giroH;
      r.giroVertical = c.giroV;
    });
    estado_->llamadas[kEntradaPosicionar] = 0;
    EXPECT_EQ(PosicionarEquipo(50, 100, 1, 0, 1), 1);
    EXPECT_EQ(estado_->llamadas[kEntradaPosicionar], c.posiciona) << c.servo << c.giroH << c.giroV;
  }
  EXPECT_EQ(estado_->enteros[1], 0);  // the turn flags passed on
}

TEST_F(CarasEquipo, RemoteControlTurnsWithoutTheServoFlag) {
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  estado_ = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_TRUE(estado_);
  Configurar([](RegConfiguracion& c) {
    c.servoasistida = 0;
    c.giroHorizontal = 1;
  });
  EXPECT_EQ(PosicionarEquipo(50, 100, 1, 1, 1), 1);
  EXPECT_EQ(estado_->llamadas[kEntradaPosicionar], 1);
}

TEST_F(CarasEquipo, AFailedTurnIsReportedOnlyWhenAsked) {
  estado_->resultado[kEntradaPosicionar] = 0;
  estado_->codigoError = 5;
  EXPECT_EQ(PosicionarEquipo(50, 100, 1, 1, 0), 0);
  EXPECT_EQ(Textos(), Cuadros{});
  EXPECT_EQ(PosicionarEquipo(50, 100, 1, 1, 1), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 76) + " (5)"});
  // A driver that cannot turn at all fails alike, without its code.
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  estado_ = AbrirPrueba("ZQ_PruebaMinima");
  ASSERT_TRUE(estado_);
  EXPECT_EQ(PosicionarEquipo(50, 100, 1, 1, 1), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 76)});
  EXPECT_STREQ(estado_->registro, "");
}

// ---- Circle, station, laser, reading type ----

TEST_F(OperacionesEquipo, DriversThatCannotSetTheCircleAskTheUser) {
  for (const char* nombre : {"zq_gts302r.dll", "ZQ_Manual.dll", "ZQ_SOKKIASET4.DLL"}) {
    Configurar([&](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, nombre); });
    EXPECT_EQ(OrientarEquipo(150.0), 1) << nombre;
    EXPECT_EQ(Textos(), Cuadros{Mensaje(9, 35) + "150.0000"}) << nombre;
  }
  // The value is shown in the display unit.
  g_UnidadAngular = UNIDAD_RADIANES;
  EXPECT_EQ(OrientarEquipo(100.0), 1);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(9, 35) + "1.5708"});
  g_UnidadAngular = UNIDAD_GONS;
  EXPECT_EQ(estado_->llamadas[kEntradaOrientaAparato], 0);
  Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "ZQ_PruebaNormal.dll"); });
  EXPECT_EQ(OrientarEquipo(150.0), 1);
  EXPECT_EQ(Registro(), "OrientaAparato(150.0000);");
  estado_->resultado[kEntradaOrientaAparato] = 0;
  EXPECT_EQ(OrientarEquipo(150.0), 0);
  EXPECT_EQ(Textos(), Cuadros{});
}

TEST_F(OperacionesEquipo, TheStationSetUpOrientsThroughTheRegisteredOperations) {
  double diferencia = -1;
  estado_->fija = LecturaPrueba{1, 123.4567, 100, 0};
  ASSERT_EQ(OrientarAparatoYComprobar(&diferencia, 1.5, 123.4567), 1);
  EXPECT_EQ(Registro(), "EnviaAlturaAparato;OrientaAparato(123.4567);LecturaAngular;");
  EXPECT_EQ(diferencia, 0.0);
}

TEST_F(OperacionesEquipo, TheInstrumentHeightReachesTheDriverOrIsReportedUnsupported) {
  EXPECT_EQ(EnviarAlturaAparato(1.625), 1);
  EXPECT_EQ(Registro(), "EnviaAlturaAparato;");
  EXPECT_EQ(estado_->reales[0], 1.625);
  estado_->resultado[kEntradaEnviaAlturaAparato] = 0;
  EXPECT_EQ(EnviarAlturaAparato(1.5), 0);
  EXPECT_EQ(estado_->reales[0], 1.5);
  EXPECT_EQ(Textos(), Cuadros{});
  // A driver without the entry.
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  estado_ = AbrirPrueba("ZQ_PruebaMinima");
  ASSERT_TRUE(estado_);
  EXPECT_EQ(EnviarAlturaAparato(1.6), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 80)});
  EXPECT_STREQ(estado_->registro, "");
}

// The set-up passes the instrument height on only as a courtesy: an instrument that cannot
// take it (a driver without the entry, as the GeoCOM one, or readings typed in) is oriented
// with no box to clear; a height the user sends on purpose is still refused with its box.
TEST_F(OperacionesEquipo, TheSetUpSkipsQuietlyAnInstrumentHeightTheInstrumentCannotTake) {
  g_ControladorEquipo.Descargar();
  FreeLibrary(modulo_);
  estado_ = AbrirPrueba("ZQ_PruebaMinima");
  ASSERT_TRUE(estado_);
  estado_->fija = LecturaPrueba{1, 123.4567, 100, 0};
  double diferencia = -1;
  EXPECT_EQ(OrientarAparatoYComprobar(&diferencia, 1.5, 123.4567), 1);
  EXPECT_EQ(Textos(), Cuadros{});
  EXPECT_EQ(Registro(), "LecturaAngular;");
  EXPECT_EQ(diferencia, 0.0);
  EXPECT_EQ(EnviarAlturaAparato(1.6), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 80)});
}

TEST_F(OperacionesEquipo, StationCoordinatesLaserAndReadingType) {
  RegPunto3D estacion{1000.5, 2000.25, 55.125};
  EXPECT_EQ(EnviarCoordenadasBase(estacion), 1);
  EXPECT_EQ(estado_->reales[0], 1000.5);
  EXPECT_EQ(estado_->reales[2], 55.125);
  estado_->resultado[kEntradaEnviaCoordsBase] = 0;
  EXPECT_EQ(EnviarCoordenadasBase(estacion), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 81)});

  estado_->resultado[kEntradaPunteroLaser] = 0;
  estado_->codigoError = 8;
  EXPECT_EQ(EquipoPunteroLaser(1), 0);
  EXPECT_EQ(EquipoPunteroLaser(0), 0);
  estado_->resultado[kEntradaObtenerError] = 0;
  EXPECT_EQ(EquipoPunteroLaser(1), 0);
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(8, 83) + " (8)", Mensaje(8, 84) + " (8)", Mensaje(8, 83)}));

  estado_->resultado[kEntradaDirectReflect] = 0;
  EXPECT_EQ(EquipoDirectReflect(1), 0);  // without a code nothing is shown
  estado_->resultado[kEntradaObtenerError] = 1;
  EXPECT_EQ(EquipoDirectReflect(2), 0);
  EXPECT_EQ(EquipoDirectReflect(0), 0);
  EXPECT_EQ(Textos(), (Cuadros{Mensaje(8, 85) + " (8)", Mensaje(8, 86) + " (8)"}));
  estado_->resultado[kEntradaDirectReflect] = 1;
  EXPECT_EQ(EquipoDirectReflect(2), 1);
  EXPECT_EQ(estado_->enteros[0], 2);
}

// ---- Manual mode ----

class ModoManual : public EquipoTest {
 protected:
  void SetUp() override {
    EquipoTest::SetUp();
    g_ModoManual = 1;
    Configurar([](RegConfiguracion& c) {
      std::strcpy(c.libreriaEquipo, "ZQ_Manual.dll");
      c.conPrisma = 1;
      c.constantePrisma = -0.030;
    });
  }
};

TEST_F(ModoManual, TypedReadingsInTheDisplayUnit) {
  g_GuionManual.respuestas = {Tecleado("25.000", "123.4567", " 99.8765 ")};
  double d = 0, hz = 0, v = 0;
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
  EXPECT_NEAR(d, 24.970, kExacto);
  EXPECT_EQ(hz, 123.4567);
  EXPECT_EQ(v, 99.8765);
  // No minimum distance for what is typed.
  g_GuionManual.respuestas = {Tecleado("0.05", "1", "2")};
  Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
  ASSERT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 1);
  EXPECT_NEAR(d, 0.05, kExacto);
  // Sexagesimal display: 45.3000 is 45 degrees 30 minutes.
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  g_GuionManual.respuestas = {Tecleado("", "45.3000", "90.0000")};
  ASSERT_EQ(LeerAngulosEquipo(&hz, &v), 1);
  EXPECT_NEAR(hz, 45.5 / 0.9, 1e-9);
  EXPECT_NEAR(v, 100.0, 1e-9);
  EXPECT_EQ(g_GuionManual.ejecuciones, 3);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ModoManual, UntypedOrCancelledEntriesAreNoReading) {
  struct Caso {
    RegLecturaManual textos;
    int resultado;
  } casos[] = {
      {Tecleado("10", "", "100"), 1},    {Tecleado("10", "1", ""), 1},
      {Tecleado("", "1", "100"), 1},     {Tecleado("10", "abc", "100"), 1},
      {Tecleado("10", ".", "100"), 1},   {Tecleado("-", "1", "100"), 1},
      {Tecleado("10", "1,5", "100"), 1}, {Tecleado("10", "1", "100"), -2000},
  };
  for (const Caso& c : casos) {
    g_GuionManual.respuestas = {c.textos};
    g_GuionManual.resultado = c.resultado;
    double d = -1, hz = -1, v = -1;
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 1, 0), 0)
        << c.textos.distancia << "|" << c.textos.horizontal;
    EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 71)});
    EXPECT_EQ(MedirDistanciaAngulos(&d, &hz, &v, 0, 0), 0);
    EXPECT_EQ(Textos(), Cuadros{});
    EXPECT_EQ(d, -1);
    EXPECT_EQ(hz, -1);
  }
  // The angle reading needs no distance, but both angles; it shows nothing.
  g_GuionManual.resultado = 1;
  g_GuionManual.respuestas = {Tecleado("", " ", "100")};
  double hz = -1, v = -1;
  EXPECT_EQ(LeerAngulosEquipo(&hz, &v), 0);
  EXPECT_EQ(hz, -1);
  EXPECT_EQ(Textos(), Cuadros{});
}

TEST_F(ModoManual, TurningSucceedsAndDriverOperationsAreUnsupported) {
  EXPECT_EQ(AbrirEquipo(Ruta("ZQ_Manual").c_str()), 1);
  EXPECT_EQ(g_ControladorEquipo.EstaCargado(), 0);
  EXPECT_EQ(PosicionarEquipo(1, 2, 1, 1, 1), 1);
  EXPECT_EQ(EnviarCoordenadasBase(RegPunto3D{1, 2, 3}), 1);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(9, 27)});
  EXPECT_EQ(EquipoPunteroLaser(1), 0);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(8, 83)});
  // The circle is set by hand.
  EXPECT_EQ(OrientarEquipo(10), 1);
  EXPECT_EQ(Textos(), Cuadros{Mensaje(9, 35) + "10.0000"});
  CerrarEquipo();
}

// ---- Remote prism search ----

class BusquedaRemota : public OperacionesEquipo {
 protected:
  void SetUp() override {
    OperacionesEquipo::SetUp();
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    pruebas::g_GuionRC.puerto = 5;
    estado_ = AbrirPrueba("ZQ_PruebaRC");
    ASSERT_TRUE(estado_);
    TakeBoxes();
  }
};

TEST_F(BusquedaRemota, StartAndStopByTheLinkOfTheRemoteUnit) {
  g_PuertoRadioRC = -1;
  Configurar([](RegConfiguracion& c) { c.modoFino = 1; });
  EXPECT_EQ(IniciarBusquedaPrismaRC(), 1);
  EXPECT_EQ(Registro(), "DetieneLectura;LocalizarPrisma;EstadoEstacion(0);EjecutaLectura;");
  g_PuertoRadioRC = 0;
  Configurar([](RegConfiguracion& c) { c.modoFino = 0; });
  EXPECT_EQ(IniciarBusquedaPrismaRC(), 1);
  EXPECT_EQ(Registro(), "DetieneLectura;Enviar;EstadoEstacion(1);EjecutaLectura;");
  EXPECT_STREQ(estado_->texto, "\x02Kt93");
  EXPECT_EQ(DetenerBusquedaPrismaRC(), 1);
  EXPECT_EQ(Registro(), "DetieneLectura;Enviar;EjecutaLectura;");
  EXPECT_STREQ(estado_->texto, "\x02Ki82");
  EXPECT_EQ(Textos(), Cuadros{"Búsqueda detenida"});
}

TEST_F(BusquedaRemota, TheRadioPortCarriesTheCommandsFramedAfterTwoSeconds) {
  testsupport::InstrumentSimulator radio;
  ASSERT_TRUE(radio.Start(nullptr, 8));
  ASSERT_EQ(AbrirCanalAuxiliar("COM8:", 9600, 8, 0, 0, 0), 1);
  g_PuertoRadioRC = 8;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(IniciarBusquedaPrismaRC(), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(2000));
  EXPECT_TRUE(radio.WaitForReceived("\x02\x02Kt93\x03", 2000));
  EXPECT_EQ(Registro(), "DetieneLectura;EstadoEstacion(1);EjecutaLectura;");
  radio.ClearReceived();
  EXPECT_EQ(DetenerBusquedaPrismaRC(), 1);
  EXPECT_TRUE(radio.WaitForReceived("\x02\x02Ki82\x03", 2000));
  EXPECT_EQ(radio.Received(), "\x02\x02Ki82\x03");
  EXPECT_EQ(CerrarCanalAuxiliar(), 1);
  EXPECT_EQ(CerrarCanalAuxiliar(), 0);
}

// An order the instrument never got is a failure the user sees, not a search stopped; the
// unit's readings are started again all the same.
TEST_F(BusquedaRemota, AnOrderThatDoesNotGoOutIsReportedAsAFailure) {
  const std::string error = ObtenerMensaje(2, 80, 3);
  struct Caso {
    int puertoRadio;  // -1 the unit's own search, 0 the driver's raw send, 8 the radio
    IndiceEntradaDriver entrada;
    const char* inicio;
    const char* parada;
  } casos[] = {
      {-1, kEntradaLocalizarPrisma,
       "DetieneLectura;LocalizarPrisma;EstadoEstacion(1);EjecutaLectura;", nullptr},
      {0, kEntradaEnviar, "DetieneLectura;Enviar;EstadoEstacion(1);EjecutaLectura;",
       "DetieneLectura;Enviar;EjecutaLectura;"},
      // No radio channel open.
      {8, kEntradaEnviar, "DetieneLectura;EstadoEstacion(1);EjecutaLectura;",
       "DetieneLectura;EjecutaLectura;"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.puertoRadio);
    g_PuertoRadioRC = caso.puertoRadio;
    estado_->resultado[caso.entrada] = 0;
    EXPECT_EQ(IniciarBusquedaPrismaRC(), 0);
    EXPECT_EQ(Registro(), caso.inicio);
    EXPECT_EQ(Textos(), Cuadros{error});
    if (caso.parada) {
      EXPECT_EQ(DetenerBusquedaPrismaRC(), 0);
      EXPECT_EQ(Registro(), caso.parada);
      EXPECT_EQ(Textos(), Cuadros{error});
    }
    estado_->resultado[caso.entrada] = 1;
  }
}

// A remote-control driver without the raw send is asked nothing: no failure is shown.
TEST_F(OperacionesEquipo, ADriverWithoutTheRawSendIsAskedNoSearch) {
  g_ControladorEquipo.Descargar();
  if (modulo_) FreeLibrary(modulo_);
  ASSERT_TRUE(AbrirPrueba("ZQ_PruebaSoloRC"));
  TakeBoxes();
  g_PuertoRadioRC = 0;
  EXPECT_EQ(IniciarBusquedaPrismaRC(), 1);
  EXPECT_TRUE(Textos().empty());
}

// Outside remote-control mode nothing is asked of the instrument and nothing was stopped.
TEST_F(OperacionesEquipo, OutsideRemoteControlThePrismSearchAsksNothing) {
  EXPECT_EQ(IniciarBusquedaPrismaRC(), 1);
  EXPECT_EQ(DetenerBusquedaPrismaRC(), 1);
  EXPECT_EQ(Registro(), "");
  EXPECT_TRUE(Textos().empty());
}

}  // namespace
