#include <gtest/gtest.h>

#include "core/FormatosCatalogo.h"

namespace {

struct Caso {
  const char* formato;
  const char* conversiones;
  int valido;
};

TEST(FormatosCatalogo, OnlyTheConversionsTheCallPasses) {
  const Caso casos[] = {
      {"Estación %s X=%0.3lf Y=%0.3lf", "sff", 1},
      {"%-12s %10.4f %e", "sff", 1},
      {"100%% %s %G %lf", "sff", 1},
      {"%s %0.3lf", "sff", 0},                 // one real missing
      {"%s %0.3lf %0.3lf %0.3lf", "sff", 0},  // one too many
      {"%0.3lf %s %0.3lf", "sff", 0},          // out of order
      {"%s %n %0.3lf", "sff", 0},              // writes through a pointer
      {"%*s %f %f", "sff", 0},                 // width taken from the arguments
      {"%ls %f %f", "sff", 0},
      {"%d de %i", "dd", 1},
      {"%ld", "d", 0},
      {"sin conversiones", "", 1},
      {"%", "s", 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(FormatoCatalogoValido(c.formato, c.conversiones), c.valido) << c.formato;
  EXPECT_EQ(FormatoCatalogoValido(nullptr, "s"), 0);
}

}  // namespace
