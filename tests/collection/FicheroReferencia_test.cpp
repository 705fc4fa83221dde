// The reference file: what counts as a reference, the drift the short way round, and a
// write that cannot happen leaving the old file.
#include "collection/FicheroReferencia.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"

namespace {

class FicheroReferenciaTest : public testsupport::DeviceTest {};

TEST_F(FicheroReferenciaTest, OnlyACompleteFileOfTheStationIsAReference) {
  // Both line endings are accepted, and so is a last line without one. Text after the number, a
  // missing angle or an empty station name makes the file no reference.
  struct Caso {
    const char* contenido;  // null: no file
    int leido;
    const char* estacion;
    double hz;
  } casos[] = {
      {nullptr, 0, "", 0},
      {"", 0, "", 0},
      {"B1\n", 0, "", 0},
      {"B1\n12.3456\n", 1, "B1", 12.3456},
      {"B1\r\n399.9990", 1, "B1", 399.999},
      {"B1\nabc\n", 0, "", 0},
      {"B1\n12.5 gon\n", 0, "", 0},
      {"B1\n\n", 0, "", 0},
      {"\n12.5\n", 0, "", 0},
  };
  char ruta[256];
  RutaFicheroReferencia(ruta, "\\obra\\");
  EXPECT_STREQ(ruta, "\\obra\\ref.dat");
  for (const Caso& c : casos) {
    std::remove((Root() + "/obra/ref.dat").c_str());
    // Gives the case without ref.dat an existing folder to look in.
    WriteDeviceFile("\\obra\\leeme.txt", "");
    if (c.contenido) WriteDeviceFile(ruta, c.contenido);
    char estacion[256] = "sin tocar";
    double hz = -1;
    EXPECT_EQ(LeerFicheroReferencia(ruta, estacion, &hz), c.leido) << (c.contenido ? c.contenido : "-");
    if (c.leido) {
      EXPECT_STREQ(estacion, c.estacion);
      EXPECT_DOUBLE_EQ(hz, c.hz);
      // A station named in another case is the same station.
      double otro = -1;
      EXPECT_EQ(CargarReferenciaEstacion(ruta, "b1", &otro), 1);
      EXPECT_EQ(CargarReferenciaEstacion(ruta, "B2", &otro), 0);
    } else {
      // On failure hz must keep the -1 it was given.
      EXPECT_EQ(hz, -1);
    }
  }
}

TEST_F(FicheroReferenciaTest, DriftIsTheShortWayRound) {
  // The plain difference of 399.9990 and 0.0010 is 399.998; the other way round it is 400 -
  // 399.998 = 0.002. Likewise 10 and 300 give 110 instead of 290, and 200 is the largest result
  // possible.
  struct Caso {
    double ref, lectura, diferencia;
  } casos[] = {
      {399.9990, 0.0010, 0.0020}, {0.0010, 399.9990, 0.0020}, {100, 100.0123, 0.0123},
      {50, 250, 200},             {10, 300, 110},              {0, 0, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_NEAR(DiferenciaReferencia(c.ref, c.lectura), c.diferencia, 1e-9) << c.ref << " " << c.lectura;
  }
}

TEST_F(FicheroReferenciaTest, WritingReplacesWholeOrNotAtAll) {
  char ruta[256];
  RutaFicheroReferencia(ruta, "\\obra\\");
  WriteDeviceFile(ruta, "VIEJA\n1.0000\n");
  ASSERT_EQ(GrabarFicheroReferencia(ruta, "E2", 123.45678), 1);
  EXPECT_EQ(ReadDeviceFile(ruta), "E2\n123.4568\n");
  {
    // The renames fail until this block ends. The old text must then still be whole, so the new
    // one may not be written straight over it.
    testsupport::FaultyFiles fallos;
    fallos.FailRenames();
    EXPECT_EQ(GrabarFicheroReferencia(ruta, "E3", 1.0), 0);
  }
  EXPECT_EQ(ReadDeviceFile(ruta), "E2\n123.4568\n");
  // A folder that does not exist is reported as a failed write.
  EXPECT_EQ(GrabarFicheroReferencia("\\no\\hay\\ref.dat", "E3", 1.0), 0);
}

}  // namespace
