// The live reading's texts, the angle to the reference and the choice of the guidance
// sound (case tables worked by hand from their definitions: angles in gons, the lateral
// miss |D x sin(angle)|), and the hand-off between a reader and the pauses of its screen.
#include "instrument/LecturaEnVivo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>

#include "platform/base/system.h"

namespace {

using Reloj = std::chrono::steady_clock;

long long MilisegundosDesde(Reloj::time_point inicio) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - inicio).count();
}

std::string Angulos(double hz, double v, const double* referencia, bool conPrisma) {
  char texto[TAM_TEXTO_LECTURA];
  TextoLecturaAngulos(texto, sizeof texto, hz, v, referencia, conPrisma);
  return texto;
}

TEST(TextoLectura, TheAngleToTheReferenceIsSignedTheShortWayRound) {
  struct Caso {
    double referencia, hz;
    double angulo;
    const char* texto;
  } casos[] = {
      {100, 97, -3, "H=97.0000 V=100.0000 (-3.0000) (P)"},
      {100, 103, 3, "H=103.0000 V=100.0000 ( 3.0000) (P)"},
      // Counter-clockwise of a target just past 0: negative, not 397 nor folded to 3.
      {1, 398, -3, "H=398.0000 V=100.0000 (-3.0000) (P)"},
      {1, 0.5, -0.5, "H= 0.5000 V=100.0000 (-0.5000) (P)"},
      // Clockwise of a target just before 400.
      {399, 1, 2, "H= 1.0000 V=100.0000 ( 2.0000) (P)"},
      {0, 399.9999, -0.0001, "H=399.9999 V=100.0000 (-0.0001) (P)"},
      // Straight behind: +200, never -200.
      {0, 200, 200, "H=200.0000 V=100.0000 (200.0000) (P)"},
      {300, 100, 200, "H=100.0000 V=100.0000 (200.0000) (P)"},
  };
  for (const Caso& c : casos) {
    const double angulo = AnguloAReferencia(c.hz, c.referencia);
    EXPECT_NEAR(angulo, c.angulo, 1e-9) << c.referencia << " " << c.hz;
    EXPECT_EQ(Angulos(c.hz, 100, &angulo, true), c.texto);
  }
  EXPECT_EQ(Angulos(123.45678, 98.7654, nullptr, true), "H=123.4568 V=98.7654 (P)");
  EXPECT_EQ(Angulos(123.45678, 98.7654, nullptr, false), "H=123.4568 V=98.7654 (NP)");
}

TEST(TextoLectura, TrackingAndRemoteTextsShowADistanceOnlyAboveATenthOfAMetre) {
  struct Caso {
    const char* nombre;
    bool leida;
    double distancia, hz, v;
    bool valida;
    const char* tracking;
    const char* remota;  // heights 1.5 and 1.456
  } casos[] = {
      {"distance", true, 12.3456, 100.1234, 99.5, true, "D=12.346 H=100.123 V= 99.500",
       "D=12.346 H=100.123 V= 99.500\nJ=1.50 AP=1.46"},
      {"0.1 m exactly: angles", true, 0.1, 100.1234, 99.5, true, "H=100.1234 V=99.5000",
       "H=100.1234 V=99.5000\nJ=1.50 AP=1.46"},
      {"just above 0.1 m", true, 0.1001, 5.5, 99.5, true, "D= 0.100 H=  5.500 V= 99.500",
       "D= 0.100 H=  5.500 V= 99.500\nJ=1.50 AP=1.46"},
      {"hz 0 and a positive v", true, 0, 0, 0.0001, true, "H= 0.0000 V= 0.0001",
       "H= 0.0000 V= 0.0001\nJ=1.50 AP=1.46"},
      {"v 0 is out of range", true, 0, 10, 0, false, TEXTO_ESPERANDO_DATOS, TEXTO_ESPERANDO_DATOS},
      {"negative hz is out of range", true, 0, -1, 90, false, TEXTO_ESPERANDO_DATOS,
       TEXTO_ESPERANDO_DATOS},
  };
  for (const Caso& c : casos) {
    char texto[TAM_TEXTO_LECTURA];
    EXPECT_EQ(TextoLecturaTracking(texto, sizeof texto, c.leida, c.distancia, c.hz, c.v), c.valida)
        << c.nombre;
    EXPECT_STREQ(texto, c.tracking) << c.nombre;
    EXPECT_EQ(TextoLecturaRemota(texto, sizeof texto, c.distancia, c.hz, c.v, 1.5, 1.456), c.valida)
        << c.nombre;
    EXPECT_STREQ(texto, c.remota) << c.nombre;
  }
  // The values of a tracking reading the driver did not give are not shown.
  char texto[TAM_TEXTO_LECTURA];
  EXPECT_FALSE(TextoLecturaTracking(texto, sizeof texto, false, 12.3, 100, 99));
  EXPECT_STREQ(texto, TEXTO_ESPERANDO_DATOS);
}

// The angle (gons) at which the lateral miss at distance d is exactly t.
double AnguloDeDesvio(double d, double t) {
  return std::asin(t / d) * 200.0 / std::numbers::pi;
}

TEST(SonidoGuia, TheSoundFollowsTheSignedAngleAndTheMissAtTheTargetDistance) {
  const double bordeDesvio = AnguloDeDesvio(100, 0.01);  // 0.0063662 gon
  struct Caso {
    const char* nombre;
    double hz, direccion, distancia, tolerancia;
    const char* sonido;
  } casos[] = {
      {"0.03 gon clockwise, 100 m", 100.03, 100, 100, 0.01, SONIDO_GUIA_CERCA},
      {"0.03 gon counter-clockwise", 99.97, 100, 100, 0.01, SONIDO_GUIA_CERCA},
      {"2 gon clockwise", 102, 100, 100, 0.01, SONIDO_GUIA_MEDIO},
      {"2 gon counter-clockwise", 98, 100, 100, 0.01, SONIDO_GUIA_MEDIO},
      {"across 0 clockwise", 0.02, 399.99, 100, 0.01, SONIDO_GUIA_CERCA},
      {"across 0 counter-clockwise", 399.97, 0, 100, 0.01, SONIDO_GUIA_CERCA},
      {"4 gon across 0", 2, 398, 100, 0.01, SONIDO_GUIA_MEDIO},
      {"5 gon counter-clockwise across 0", 396, 1, 100, 0.01, SONIDO_GUIA_LEJOS},
      {"0.05 gon exactly", 0.05, 0, 100, 0.01, SONIDO_GUIA_CERCA},
      {"just below 5 gon", 4.999, 0, 100, 0.01, SONIDO_GUIA_MEDIO},
      {"5 gon exactly", 5, 0, 100, 0.01, SONIDO_GUIA_LEJOS},
      {"miss at the tolerance, clockwise", bordeDesvio, 0, 100, 0.01, SONIDO_GUIA_OBJETIVO},
      {"miss at the tolerance, counter-clockwise", 400 - bordeDesvio, 0, 100, 0.01,
       SONIDO_GUIA_OBJETIVO},
      {"miss just beyond the tolerance", bordeDesvio * 1.0001, 0, 100, 0.01, SONIDO_GUIA_CERCA},
      {"on the line", 250, 250, 100, 0.01, SONIDO_GUIA_OBJETIVO},
      // A far target: an angle below the tolerance is still a miss of 7.9 cm.
      {"0.005 gon at 1000 m", 0.005, 0, 1000, 0.01, SONIDO_GUIA_CERCA},
      // Looking straight away from the target the line of sight has no lateral miss.
      {"straight behind the target", 300, 100, 100, 0.01, SONIDO_GUIA_LEJOS},
      {"just off straight behind", 300.001, 100, 100, 0.01, SONIDO_GUIA_LEJOS},
      // No target distance: the angle alone decides, with the same tolerance.
      {"no distance, 0.01 gon clockwise", 0.01, 0, SIN_REFERENCIA, 0.01, SONIDO_GUIA_OBJETIVO},
      {"no distance, 0.01 gon counter-clockwise", 399.99, 0, SIN_REFERENCIA, 0.01,
       SONIDO_GUIA_OBJETIVO},
      {"no distance, 0.0101 gon", 0.0101, 0, SIN_REFERENCIA, 0.01, SONIDO_GUIA_CERCA},
      {"no distance, 3 gon counter-clockwise", 397, 0, SIN_REFERENCIA, 0.01, SONIDO_GUIA_MEDIO},
  };
  for (const Caso& c : casos) {
    EXPECT_STREQ(ElegirSonidoGuia(c.hz, c.direccion, c.distancia, c.tolerancia), c.sonido)
        << c.nombre;
  }
}

// A stand-in reader on a thread of its own: each exchange lasts `duracionMs`, and it notes
// whether it was inside one while the test's pause said it could not be.
struct LectorDePrueba {
  CLecturaEnVivo& lectura;
  std::atomic<int> duracionMs{150};
  std::atomic<bool> dentro{false};
  std::atomic<int> intercambios{0};
  std::atomic<bool> fin{false};
  std::thread hilo;

  explicit LectorDePrueba(CLecturaEnVivo& l) : lectura(l) {
    hilo = std::thread([this] {
      while (!fin) {
        if (!lectura.EntrarIntercambio()) {
          Sleep(2);
          continue;
        }
        dentro = true;
        ++intercambios;
        Sleep(static_cast<DWORD>(duracionMs.load()));
        dentro = false;
        lectura.SalirIntercambio();
        Sleep(2);
      }
    });
  }
  ~LectorDePrueba() {
    fin = true;
    hilo.join();
  }
  // No exchange begins for that long.
  bool QuietoDurante(int milisegundos) {
    const int antes = intercambios;
    for (int t = 0; t < milisegundos; t += 5) {
      if (dentro) return false;
      Sleep(5);
    }
    return intercambios == antes;
  }
};

TEST(PausaLectura, APauseWaitsForTheReadersExchangeAndPausesNestByCount) {
  CLecturaEnVivo lectura;
  EXPECT_TRUE(lectura.Pausada());  // not prepared: the reader may not talk
  EXPECT_FALSE(lectura.EntrarIntercambio());
  lectura.Preparar(ID_CONTROL_LECTURA, false);
  LectorDePrueba lector(lectura);
  lector.duracionMs = 300;
  while (!lector.dentro) Sleep(1);

  // In mid-exchange: the pause returns when the exchange is over, not before.
  auto inicio = Reloj::now();
  EXPECT_TRUE(lectura.Pausar(0));
  EXPECT_FALSE(lector.dentro);
  EXPECT_GE(MilisegundosDesde(inicio), 100);
  EXPECT_TRUE(lector.QuietoDurante(200));

  // A pause inside it (a status tick) waits only for what is left of its minimum since the
  // pause began, and its resume does not end the first.
  inicio = Reloj::now();
  EXPECT_FALSE(lectura.Pausar(300));
  EXPECT_LT(MilisegundosDesde(inicio), 100);
  EXPECT_EQ(lectura.PausasEnCurso(), 2);
  EXPECT_FALSE(lectura.Reanudar());
  EXPECT_TRUE(lectura.Pausada());
  EXPECT_TRUE(lector.QuietoDurante(150));
  EXPECT_TRUE(lectura.Reanudar());
  EXPECT_FALSE(lectura.Pausada());
  const int antes = lector.intercambios;
  while (lector.intercambios == antes) Sleep(1);

  // A resume without a pause changes nothing; preparing again keeps a pause in force.
  EXPECT_TRUE(lectura.Reanudar());
  EXPECT_EQ(lectura.PausasEnCurso(), 0);
  lector.duracionMs = 10;
  lectura.Pausar(0);
  lectura.Preparar(ID_CONTROL_LECTURA, true);
  EXPECT_TRUE(lectura.Pausada());
  EXPECT_TRUE(lector.QuietoDurante(100));
  lectura.Reanudar();
}

TEST(PausaLectura, APauseLastsItsMinimumFromItsBeginning) {
  CLecturaEnVivo lectura;
  lectura.Preparar(ID_CONTROL_LECTURA, false);
  // No reader at all: only the minimum.
  auto inicio = Reloj::now();
  lectura.Pausar(300);
  EXPECT_GE(MilisegundosDesde(inicio), 299);  // whole milliseconds of the tick count
  lectura.Reanudar();
  // A pause that joins one begun 200 ms earlier waits only for the rest of its minimum: the
  // minimum is counted from the first pause's beginning (however long the sleep really took),
  // and the join waits far less than a whole minimum.
  const auto comienzo = Reloj::now();
  lectura.Pausar(0);
  Sleep(200);
  inicio = Reloj::now();
  lectura.Pausar(300);
  EXPECT_GE(MilisegundosDesde(comienzo), 299);
  EXPECT_LT(MilisegundosDesde(inicio), 280);
  lectura.Reanudar();
  lectura.Reanudar();
}

TEST(PausaLectura, TheStopWakesTheReadersWaitsAndRefusesItsExchanges) {
  CLecturaEnVivo lectura;
  lectura.Preparar(ID_CONTROL_LECTURA, false);
  std::atomic<long long> esperado{-1};
  std::thread hilo([&] {
    const auto inicio = Reloj::now();
    EXPECT_FALSE(lectura.Esperar(10000));
    esperado = MilisegundosDesde(inicio);
  });
  Sleep(50);
  lectura.Detener();
  hilo.join();
  EXPECT_LT(esperado, 5000);
  EXPECT_TRUE(lectura.Detenida());
  EXPECT_FALSE(lectura.EntrarIntercambio());
}

TEST(ReferenciaLectura, TheGuidanceSwitchedOffByTheReaderStaysOnWhenRearmedMeanwhile) {
  CLecturaEnVivo lectura;
  lectura.Preparar(ID_CONTROL_LECTURA, true);
  lectura.FijarReferencia(100, 50);
  lectura.ActivarGuia(100);
  const RegReferenciaLectura vista = lectura.Referencia();
  EXPECT_TRUE(vista.mostrar);
  EXPECT_TRUE(vista.guiaActiva);
  // The screen sets a new target between the reader's look and its switching off.
  lectura.ActivarGuia(120);
  lectura.DesactivarGuiaSiSigue(vista.generacionGuia);
  EXPECT_TRUE(lectura.Referencia().guiaActiva);
  EXPECT_EQ(lectura.Referencia().direccionGuia, 120);
  lectura.DesactivarGuiaSiSigue(lectura.Referencia().generacionGuia);
  EXPECT_FALSE(lectura.Referencia().guiaActiva);
  EXPECT_EQ(lectura.Referencia().direccionGuia, SIN_REFERENCIA);
  // Preparing again clears the reference and the guidance.
  lectura.Preparar(ID_CONTROL_LECTURA, false);
  EXPECT_FALSE(lectura.Referencia().mostrar);
  EXPECT_EQ(lectura.Referencia().direccion, SIN_REFERENCIA);
  EXPECT_EQ(lectura.Referencia().distanciaObjetivo, SIN_REFERENCIA);
}

}  // namespace
