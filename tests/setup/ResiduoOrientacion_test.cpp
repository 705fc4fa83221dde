// The residual after setting the circle: within 0.001 gon of zero or of a full turn the
// circle reads what was sent; beyond, the residual is the orientation correction.
#include "setup/ResiduoOrientacion.h"

#include <gtest/gtest.h>

namespace {

TEST(ResiduoOrientacion, OnlyAResidualBeyondTheRoundingIsACorrection) {
  struct Caso {
    double enviado, leido, correccion;
  } casos[] = {
      {100.0, 99.9995, 0.0},      // 0.0005 short
      {100.0, 99.998, 0.002},     // 0.0020 short
      {100.0, 100.0005, 0.0},     // 399.9995: 0.0005 past
      {100.0, 100.002, 399.998},  // 0.0020 past: the correction turns the circle back
      {0.0002, 399.9997, 0.0},    // across 0/400, 0.0005 apart
      {350.0, 349.9, 0.1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.leido);
    EXPECT_NEAR(ResiduoOrientacion(c.enviado, c.leido), c.correccion, 1e-9);
  }
}

}  // namespace
