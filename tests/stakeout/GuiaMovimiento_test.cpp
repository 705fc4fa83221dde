// The walking guidance: north as reference, the walking direction's half-metre rule and
// its restart on a new target, the bit order of the kinds, and the last point behind the
// walker.
#include "stakeout/GuiaMovimiento.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/CatalogoMensajes.h"
#include "stakeout/GuiaReplanteo.h"
#include "tests/instrument/EquipoPrueba.h"

namespace {

std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

class GuiaMovimientoTest : public pruebas::EquipoTest {
 protected:
  void SetUp() override {
    pruebas::EquipoTest::SetUp();
    g_UltimoObjetivoGuia = RegPunto3D{-99999999.0, -99999999.0, -99999999.0};
  }
  std::string Guia(const RegPunto3D& actual, const RegPunto3D& objetivo, RegReferenciaGuia* r,
                   int* resultado = nullptr) {
    char texto[TAM_TEXTO_GUIA_REPLANTEO];
    int avance = -1, lateral = -1;
    double az = -1;
    const int n = FormatearGuiaMovimiento(texto, actual, objetivo, 0.05, 0.05, r, &avance,
                                          &lateral, &az);
    if (resultado) *resultado = n;
    return texto;
  }
};

// Facing north, a target 4 m south and 3 m east: back 4, right 3. Kind 24 counts as north.
TEST_F(GuiaMovimientoTest, NorthReferenceAndTheBitOrder) {
  for (int tipo : {REFERENCIA_GUIA_NORTE, REFERENCIA_GUIA_NORTE | REFERENCIA_GUIA_PUNTO}) {
    RegReferenciaGuia r;
    r.tipo = tipo;
    r.referencia = RegPunto3D{100, 0, 0};
    EXPECT_EQ(Guia(RegPunto3D{0, 0, 0}, RegPunto3D{3, -4, 0}, &r),
              M(1, 4, 54) + "  " + M(1, 4, 47) + " 3.00  " + M(1, 4, 49) + " 4.00")
        << tipo;
  }
}

// Kind 64: the last point lies behind the walker, so the senses and sides swap.
TEST_F(GuiaMovimientoTest, TheLastPointSwapsTheSides) {
  RegReferenciaGuia r;
  r.tipo = REFERENCIA_GUIA_ULTIMO;
  r.ultimo = RegPunto3D{0, 10, 0};  // north of the walker: as north, then swapped
  EXPECT_EQ(Guia(RegPunto3D{0, 0, 0}, RegPunto3D{3, -4, 0}, &r),
            "(Ult)  " + M(1, 4, 46) + " 3.00  " + M(1, 4, 48) + " 4.00");
}

// The walking direction counts only once the walker has moved half a metre; until then
// (0,8,76). Walking east with the target 5 m ahead and 1 m to the right; a new target
// starts a new walk.
TEST_F(GuiaMovimientoTest, TheWalkingDirectionNeedsHalfAMetre) {
  RegReferenciaGuia r;
  r.tipo = REFERENCIA_GUIA_MARCHA;
  const RegPunto3D objetivo{5.6, -1, 0};
  int resultado = -1;
  EXPECT_EQ(Guia(RegPunto3D{0, 0, 0}, objetivo, &r, &resultado), M(0, 8, 76));
  EXPECT_EQ(resultado, 0);
  EXPECT_EQ(Guia(RegPunto3D{0.4, 0, 0}, objetivo, &r), M(0, 8, 76));
  EXPECT_EQ(Guia(RegPunto3D{0.6, 0, 0}, objetivo, &r),
            M(1, 4, 59) + "  " + M(1, 4, 47) + " 1.00  " + M(1, 4, 48) + " 5.00");
  // A step of 0.1 m keeps the last direction and the last amounts.
  EXPECT_EQ(Guia(RegPunto3D{0.7, 0, 0}, objetivo, &r),
            M(1, 4, 59) + "  " + M(1, 4, 47) + " 1.00  " + M(1, 4, 48) + " 5.00");
  EXPECT_EQ(Guia(RegPunto3D{0.7, 0, 0}, RegPunto3D{5.6, -1.002, 0}, &r), M(0, 8, 76));
}

// The sun as reference: a time that is no time of day gives (2,9,20) and no guidance.
TEST_F(GuiaMovimientoTest, TheSunNeedsATimeOfDay) {
  RegReferenciaGuia r;
  r.tipo = REFERENCIA_GUIA_SOL;
  r.latitud = 4000;
  std::snprintf(r.hora, sizeof r.hora, "%s", "12345678901234567890");
  int resultado = -1;
  EXPECT_EQ(Guia(RegPunto3D{0, 0, 0}, RegPunto3D{3, -4, 0}, &r, &resultado), M(2, 9, 20));
  EXPECT_EQ(resultado, 0);
  std::snprintf(r.hora, sizeof r.hora, "%s", "120000");
  EXPECT_EQ(Guia(RegPunto3D{0, 0, 0}, RegPunto3D{3, -4, 0}, &r).rfind(M(1, 4, 56), 0), 0u);
}

}  // namespace
