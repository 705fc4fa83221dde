// Display units of angles and slopes. The expected values are worked out by hand
// from the unit definitions (1 gon = 0.9 degree, D.MMSS = D + MM/60 + SS/3600).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Unidades.h"

namespace {

struct Caso {
  double entrada;
  double esperado;
};

TEST(Unidades, SexagesimalToGons) {
  const Caso casos[] = {
      {45.0, 50.0},
      {12.3045, (12 + 30 / 60.0 + 45 / 3600.0) / 0.9},  // 13.902777...
      {0.3, 0.5 / 0.9},                                // 0.5555...
      {90.0, 100.0},
      {359.5959, (359 + 59 / 60.0 + 59 / 3600.0) / 0.9},
      // Fractions without an exact binary form keep their whole minutes.
      {1.15, 1.25 / 0.9},  // 1 deg 15 min: 1.3889 gon, not 1.4012
      {2.0730, (2 + 7 / 60.0 + 30 / 3600.0) / 0.9},
      {10.5930, (10 + 59 / 60.0 + 30 / 3600.0) / 0.9},
      {0.0001, 1 / 3600.0 / 0.9},
      {12.30455, (12 + 30 / 60.0 + 45.5 / 3600.0) / 0.9},  // decimals of a second
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    EXPECT_NEAR(SexagesimalAGon(c.entrada), c.esperado, 1e-10);
  }
}

TEST(Unidades, GonsToSexagesimalTruncatesSeconds) {
  const Caso casos[] = {
      {100.0, 90.0},
      {50.0, 45.0},
      {1.2345, 1.0639},       // 1.11105 deg = 1 deg 06' 39.78": seconds truncated
      {399.9999, 359.5959},   // 359.99991 deg = 359 deg 59' 59.676"
      {0.0, 0.0},
      {1.25 / 0.9, 1.15},     // exactly 1 deg 15': no minute lost
      {(12 + 30 / 60.0 + 45 / 3600.0) / 0.9, 12.3045},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.entrada);
    EXPECT_NEAR(GonASexagesimal(c.entrada), c.esperado, 1e-9);
  }
}

TEST(Unidades, AngleDisplayUnits) {
  EXPECT_NEAR(ConvertirAnguloAGon(UNIDAD_SEXAGESIMAL, 45.0), 50.0, 1e-12);
  EXPECT_NEAR(ConvertirAnguloAGon(UNIDAD_RADIANES, M_PI), 200.0, 1e-12);
  EXPECT_DOUBLE_EQ(ConvertirAnguloAGon(UNIDAD_GONS, 123.4567), 123.4567);
  EXPECT_DOUBLE_EQ(ConvertirAnguloAGon(7, 123.4567), 123.4567);
  EXPECT_NEAR(ConvertirAnguloDesdeGon(UNIDAD_SEXAGESIMAL, 50.0), 45.0, 1e-12);
  EXPECT_NEAR(ConvertirAnguloDesdeGon(UNIDAD_RADIANES, 100.0), M_PI / 2, 1e-15);
  EXPECT_DOUBLE_EQ(ConvertirAnguloDesdeGon(UNIDAD_GONS, 399.5), 399.5);
}

TEST(Unidades, SlopesBetweenInternalAndDisplay) {
  // Internal slope is horizontal over vertical: 1.5 x/y is 0.667 y/x and 66.7 %.
  EXPECT_NEAR(ConvertirPendienteDesdeRelacion(PENDIENTE_PORCENTAJE, 1.5), 200.0 / 3, 1e-12);
  EXPECT_NEAR(ConvertirPendienteDesdeRelacion(PENDIENTE_YX, 1.5), 2.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(ConvertirPendienteDesdeRelacion(PENDIENTE_XY, 1.5), 1.5);
  EXPECT_DOUBLE_EQ(ConvertirPendienteARelacion(PENDIENTE_PORCENTAJE, 50.0), 2.0);
  EXPECT_DOUBLE_EQ(ConvertirPendienteARelacion(PENDIENTE_XY, 3.0), 3.0);
  EXPECT_DOUBLE_EQ(ConvertirPendienteARelacion(PENDIENTE_YX, 4.0), 0.25);
  // Magnitudes below 0.001 are taken as 0.001, keeping their sign.
  EXPECT_NEAR(ConvertirPendienteDesdeRelacion(PENDIENTE_YX, 0.0005), 1000.0, 1e-9);
  EXPECT_NEAR(ConvertirPendienteDesdeRelacion(PENDIENTE_YX, -0.0005), -1000.0, 1e-9);
  EXPECT_NEAR(ConvertirPendienteDesdeRelacion(PENDIENTE_PORCENTAJE, -0.0001), -100000.0, 1e-6);
  EXPECT_NEAR(ConvertirPendienteARelacion(PENDIENTE_YX, -0.0002), -1000.0, 1e-9);
  EXPECT_NEAR(ConvertirPendienteARelacion(PENDIENTE_YX, 0.0), 1000.0, 1e-9);
  EXPECT_DOUBLE_EQ(ConvertirPendienteDesdeRelacion(PENDIENTE_XY, 0.0001), 0.001);
}

TEST(Unidades, SlopeSuffixes) {
  char texto[16] = "sin tocar";
  SufijoUnidadPendiente(3, texto);
  EXPECT_STREQ(texto, "sin tocar");
  SufijoUnidadPendiente(PENDIENTE_XY, texto);
  EXPECT_STREQ(texto, " x/y");
  SufijoUnidadPendiente(PENDIENTE_YX, texto);
  EXPECT_STREQ(texto, " y/x");
  SufijoUnidadPendiente(PENDIENTE_PORCENTAJE, texto);
  EXPECT_STREQ(texto, " %");
}

TEST(Unidades, DefaultsBeforeTheConfigurationIsRead) {
  EXPECT_EQ(g_UnidadAngular, UNIDAD_GONS);
  EXPECT_EQ(g_UnidadPendiente, PENDIENTE_XY);
}

}  // namespace
