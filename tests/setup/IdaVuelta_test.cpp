// Forward and back readings compared: azimuths from each set-up's own orientation, the
// back azimuth reversed, height differences of opposite directions summed. Reference
// readings and disagreements from tests/fixtures/setup/lecturas_estacion_ref.py; and the
// orientation check of two points.
#include "setup/IdaVuelta.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/CalculosTopograficos.h"
#include "project/RegistroLectura.h"
#include "setup/InformeOrientacion.h"
#include "tests/support/build_paths.h"

namespace {

constexpr double kAngulo = 1e-7;    // gons
constexpr double kLongitud = 1e-7;  // metres

RegLectura Lectura(double hz, double v, double d, double alturaPrisma) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = TIPO_LECTURA_REFERENCIA;
  l.hz = hz;
  l.v = v;
  l.distancia = d;
  l.alturaPrisma = alturaPrisma;
  return l;
}

TEST(IdaVuelta, DisagreementsAreThoseOfTheReference) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/setup/lecturas_estacion_ref.txt");
  ASSERT_TRUE(f.is_open());
  std::string linea;
  int casos = 0;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string tipo, nombre;
    in >> tipo >> nombre;
    if (tipo != "ida_vuelta") continue;
    SCOPED_TRACE(nombre);
    double fhz, fv, fd, fhi, fht, fc, bhz, bv, bd, bhi, bht, bc, azf, azb, dh, dd, dz;
    in >> fhz >> fv >> fd >> fhi >> fht >> fc >> bhz >> bv >> bd >> bhi >> bht >> bc >> azf >>
        azb >> dh >> dd >> dz;
    ASSERT_FALSE(in.fail());
    RegComparacionIdaVuelta c;
    CompararIdaVuelta(Lectura(fhz, fv, fd, fht), fhi, fc, Lectura(bhz, bv, bd, bht), bhi, bc, &c);
    EXPECT_NEAR(c.azimutIda, azf, kAngulo);
    EXPECT_NEAR(c.azimutVuelta, azb, kAngulo);
    EXPECT_NEAR(c.diferenciaAzimut, dh, kAngulo);
    EXPECT_NEAR(c.diferenciaDistancia, dd, kLongitud);
    EXPECT_NEAR(c.diferenciaDesnivel, dz, kLongitud);
    // The two ground-to-ground differences are of opposite sign.
    if (nombre != "errores") {
      EXPECT_NEAR(c.desnivelIda, -c.desnivelVuelta, kLongitud);
    }
    ++casos;
  }
  EXPECT_EQ(casos, 4);
}

// The back reading of a forward sight Hz 50, V 99.5, D 50 (both set-ups with correction
// 0): face 1 reads Hz 250, V 100.5; the same sight in face 2 reads Hz 50, V 299.5 and
// compares the same. Read angles only it has a direction and nothing else to compare.
TEST(IdaVuelta, AFaceTwoBackReadingIsItsFaceOneAndOneWithoutDistanceHasOnlyADirection) {
  const RegLectura ida = Lectura(50, 99.5, 50, 1.5);
  struct Caso {
    const char* nombre;
    RegLectura vuelta;
    int conDistancia;
  } casos[] = {
      {"face 1", Lectura(250, 100.5, 50, 1.5), 1},
      {"face 2", Lectura(50, 299.5, 50, 1.5), 1},
      {"angles only", Lectura(250, 100.5, 0, 1.5), 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegComparacionIdaVuelta r;
    CompararIdaVuelta(ida, 1.5, 0, c.vuelta, 1.5, 0, &r);
    EXPECT_EQ(r.conDistanciaIda, 1);
    EXPECT_EQ(r.conDistanciaVuelta, c.conDistancia);
    EXPECT_NEAR(r.azimutVuelta, 250, kAngulo);
    EXPECT_NEAR(r.diferenciaAzimut, 0, kAngulo);
    EXPECT_NEAR(r.distanciaVuelta, c.conDistancia ? 50 : 0, kLongitud);
    EXPECT_NEAR(r.diferenciaDistancia, 0, kLongitud);
    EXPECT_NEAR(r.diferenciaDesnivel, 0, kLongitud);
    EXPECT_NEAR(r.desnivelVuelta, c.conDistancia ? -r.desnivelIda : 0, kLongitud);
  }
}

TEST(InformeOrientacion, DifferencesAreAbsolute) {
  // A measured point 0.004 m farther in plan and 0.010 m lower than the base.
  const RegPunto3D estacion{1000.0, 2000.0, 100.0};
  const RegPunto3D base{1030.0, 2040.0, 101.5};  // 50 m away, 3-4-5
  const RegPunto3D medido{1030.0024, 2040.0032, 101.49};
  RegInformeOrientacion i;
  CalcularInformeOrientacion(estacion, base, medido, &i);
  EXPECT_NEAR(i.distanciaCalculada, 50.0, 1e-9);
  EXPECT_NEAR(i.distanciaMedida, 50.004, 1e-9);
  EXPECT_NEAR(i.diferenciaDistancia, 0.004, 1e-9);
  EXPECT_NEAR(i.desnivelCalculado, 1.5, 1e-9);
  EXPECT_NEAR(i.desnivelMedido, 1.49, 1e-9);
  EXPECT_NEAR(i.diferenciaDesnivel, 0.010, 1e-9);
  // Nearer and higher gives the same positive differences.
  CalcularInformeOrientacion(estacion, base, RegPunto3D{1029.9976, 2039.9968, 101.51}, &i);
  EXPECT_NEAR(i.diferenciaDistancia, 0.004, 1e-9);
  EXPECT_NEAR(i.diferenciaDesnivel, 0.010, 1e-9);
}

}  // namespace
