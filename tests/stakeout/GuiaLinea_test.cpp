// The line stake-out computations against the numpy references of
// tests/fixtures/replanteo/guia_linea_ref.txt: normal points on both sides, beyond P2 and
// before P1; signed offsets on lines of every direction; the sight-line crossing, the visual
// normal and the normal to the line in and out of the line's window and with a sight line
// parallel to it; the crossing of two lines with its height. Also the refusals of a line of
// no length, the picker's origin numbers and the texts of the guidance.
#include "stakeout/GuiaLinea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "stakeout/GuiaReplanteo.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/stakeout/ReferenciasReplanteo.h"

namespace {

std::vector<std::vector<double>> Filas(const char* clase) {
  return pruebas::FilasReferencia("guia_linea_ref.txt", clase);
}

RegPunto3D P(const std::vector<double>& r, int i) { return RegPunto3D{r[i], r[i + 1], r[i + 2]}; }

constexpr double kTol = 1e-6;

class GuiaLineaTest : public pruebas::EquipoTest {};

TEST_F(GuiaLineaTest, NormalPointsMatchTheReferenceOnBothSidesAndBeyondTheEnds) {
  const auto filas = Filas("NORMAL");
  ASSERT_EQ(filas.size(), 9u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "DO " << r[6] << " DR " << r[7]);
    RegPunto3D d{};
    ASSERT_EQ(CalcularPuntoNormalRecta(P(r, 0), P(r, 3), r[6], r[7], &d), 1);
    d.Z += r[8];  // the thickness, as the normal-point screen adds it
    EXPECT_NEAR(d.X, r[9], kTol);
    EXPECT_NEAR(d.Y, r[10], kTol);
    EXPECT_NEAR(d.Z, r[11], kTol);
  }
}

TEST_F(GuiaLineaTest, SignedOffsetMatchesTheReferenceInEveryDirection) {
  const auto filas = Filas("SIGNO");
  ASSERT_EQ(filas.size(), 10u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "p " << r[0] << "," << r[1] << " b " << r[4] << ","
                                    << r[5]);
    double d = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(DistanciaNormalConSigno(RegPunto3D{r[0], r[1], 0}, RegPunto3D{r[2], r[3], 0},
                                      RegPunto3D{r[4], r[5], 0}, &d),
              1);
    EXPECT_NEAR(d, r[6], kTol);
  }
}

TEST_F(GuiaLineaTest, LineGuidanceMatchesTheReference) {
  const auto filas = Filas("LINEA");
  ASSERT_EQ(filas.size(), 7u);
  for (const auto& r : filas) {
    ASSERT_EQ(r.size(), 26u);
    SCOPED_TRACE(testing::Message() << "M " << r[9] << "," << r[10]);
    RegDatosGuiaLinea d;
    d.p1 = P(r, 0);
    d.p2 = P(r, 3);
    d.estacion = P(r, 6);
    d.medido = P(r, 9);
    d.diseno = d.p1;
    const int cruza = CalcularDisenoLinea(d.p1, d.p2, d.estacion, d.medido, &d.diseno);
    ASSERT_EQ(cruza, static_cast<int>(r[12]));
    if (cruza) {
      EXPECT_NEAR(d.diseno.X, r[13], kTol);
      EXPECT_NEAR(d.diseno.Y, r[14], kTol);
      EXPECT_NEAR(d.diseno.Z, r[15], kTol);
    }
    const RegGuiaLinea g = CalcularGuiaLinea(d);
    ASSERT_EQ(g.normalVisualValida, r[16] != 0);
    if (g.normalVisualValida) {
      EXPECT_NEAR(g.pieVisual.X, r[17], kTol);
      EXPECT_NEAR(g.pieVisual.Y, r[18], kTol);
      EXPECT_NEAR(g.normalVisual, r[19], kTol);
      ASSERT_EQ(g.pkVisualValido, r[20] != 0);
      if (g.pkVisualValido) {
        EXPECT_NEAR(g.dzVisual, r[21], kTol);
      }
    }
    ASSERT_EQ(g.normalLineaValida, r[22] != 0);
    if (g.normalLineaValida) {
      EXPECT_NEAR(g.pk, r[23], kTol);
      EXPECT_NEAR(g.normalLinea, r[24], kTol);
      EXPECT_NEAR(g.pieLinea.Z, r[25], kTol);
      EXPECT_NEAR(g.dzLinea, r[25] - d.medido.Z, kTol);
    }
  }
}

TEST_F(GuiaLineaTest, IntersectionAndItsHeightMatchTheReference) {
  const auto filas = Filas("CRUCE");
  ASSERT_EQ(filas.size(), 7u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "line 2 " << r[6] << "," << r[7]);
    RegPunto3D x{-1, -1, -1};
    const int hay = CalcularInterseccionLineas(P(r, 0), P(r, 3), P(r, 6), P(r, 9), &x);
    ASSERT_EQ(hay, static_cast<int>(r[12]));
    if (!hay) {
      EXPECT_EQ(x.X, -1);  // untouched
      continue;
    }
    EXPECT_NEAR(x.X, r[13], 1e-5);
    EXPECT_NEAR(x.Y, r[14], 1e-5);
    EXPECT_NEAR(x.Z, r[15], 1e-5);
  }
}

TEST_F(GuiaLineaTest, ALineOfNoLengthIsRefusedInsteadOfGivingNaN) {
  const RegPunto3D a{10, 20, 5}, b{10, 20, 9};
  RegPunto3D r{1, 2, 3};
  double d = 7;
  EXPECT_EQ(RectaDefinida(a, b), 0);
  EXPECT_EQ(PuntoEnRectaPorPk(a, b, 4, &r), 0);
  EXPECT_EQ(CalcularPuntoNormalRecta(a, b, 4, 2, &r), 0);
  EXPECT_EQ(DistanciaNormalConSigno(RegPunto3D{0, 0, 0}, a, b, &d), 0);
  EXPECT_EQ(CalcularDisenoLinea(a, b, RegPunto3D{0, 0, 0}, RegPunto3D{30, 30, 0}, &r), 0);
  EXPECT_EQ(CalcularInterseccionLineas(a, b, RegPunto3D{0, 0, 0}, RegPunto3D{30, 0, 0}, &r), 0);
  EXPECT_EQ(r.X, 1);
  EXPECT_EQ(d, 7);
  RegDatosGuiaLinea datos;
  datos.p1 = a;
  datos.p2 = b;
  datos.medido = RegPunto3D{3, 4, 5};
  const RegGuiaLinea g = CalcularGuiaLinea(datos);
  EXPECT_FALSE(g.normalVisualValida);
  EXPECT_FALSE(g.normalLineaValida);
  // Beyond the ends: still the same straight line, extrapolated.
  ASSERT_EQ(PuntoEnRectaPorPk(RegPunto3D{0, 0, 0}, RegPunto3D{0, 10, 10}, 15, &r), 1);
  EXPECT_NEAR(r.Y, 15, 1e-12);
  EXPECT_NEAR(r.Z, 15, 1e-12);
}

TEST_F(GuiaLineaTest, HeightOnTheLineUsesTheLongerCoordinate) {
  struct Caso {
    RegPunto3D p1, p2, p;
    double z;
  } casos[] = {
      {{0, 0, 10}, {100, 10, 20}, {50, 999, 0}, 15},  // runs east: X decides, Y ignored
      {{0, 0, 10}, {10, 100, 20}, {999, 25, 0}, 12.5},  // runs north: Y decides
      {{0, 0, 10}, {0, 100, 20}, {0, -50, 0}, 5},     // extrapolated before P1
  };
  for (auto& c : casos) {
    InterpolarCotaEnRecta(c.p1, c.p2, &c.p);
    EXPECT_NEAR(c.p.Z, c.z, 1e-12);
  }
}

TEST_F(GuiaLineaTest, OriginNumberOfThePicker) {
  struct {
    const char* texto;
    int numero;
  } casos[] = {{"P_12", 12}, {"B_7x", 7}, {"P_", 0}, {"P", 0}, {"", 0}, {nullptr, 0},
               {"P_abc", 0}, {"Manual", 0}, {"P_0042", 42}};
  for (const auto& c : casos)
    EXPECT_EQ(ExtraerNumeroOrigen(c.texto), c.numero) << (c.texto ? c.texto : "null");
}

TEST_F(GuiaLineaTest, NormalGuidanceTextsAtTheTolerances) {
  RegDatosGuiaPunto d;
  d.distanciaObjetivo = 20;
  d.direccionObjetivo = 50;
  d.hzMedido = 50;
  d.toleranciaLongitud = 0.01;
  d.diseno.Z = 10;
  struct {
    double dm, mz;
    int grupoD, indiceD, indiceZ;
    bool dentro;
  } casos[] = {
      {20.005, 9.995, 10, 4, 14, true},    // both inside
      {20.5, 10.0, 10, 1, 14, false},      // farther: come nearer
      {19.5, 10.0, 9, 270, 14, false},     // nearer: go away
      {20.0, 10.2, 10, 4, 15, false},      // measured above: lower
      {20.0, 9.8, 10, 4, 16, false},       // measured below: raise
      {20.01, 10.0, 10, 1, 14, false},     // exactly T_L is outside
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "Dm " << c.dm << " Z " << c.mz);
    d.distanciaMedida = c.dm;
    d.medido.Z = c.mz;
    const RegGuiaPunto g = CalcularGuiaNormal(d);
    EXPECT_EQ(g.distancia.grupo, c.grupoD);
    EXPECT_EQ(g.distancia.indice, c.indiceD);
    EXPECT_EQ(g.cota.indice, c.indiceZ);
    EXPECT_EQ(g.distanciaDentro && g.cotaDentro, c.dentro);
  }
  d.distanciaMedida = 20.5;
  d.medido.Z = 10.2;
  char texto[TAM_TEXTO_GUIA_REPLANTEO];
  FormatearGuiaNormal(CalcularGuiaNormal(d), texto);
  EXPECT_STREQ(texto, "Acercarse 0.500 Bajar 0.200");
  // Off the line of sight: the lateral text comes between.
  d.hzMedido = 60;
  FormatearGuiaNormal(CalcularGuiaNormal(d), texto);
  const std::string s = texto;
  EXPECT_NE(s.find("Izq."), std::string::npos) << s;
  EXPECT_NE(s.find("Bajar 0.200"), std::string::npos) << s;
}

TEST_F(GuiaLineaTest, LineGuidanceTexts) {
  // Line (0,0)-(0,100), station west of it, prism at (3, 50): chainage 50, offset +3.
  RegDatosGuiaLinea d;
  d.p1 = RegPunto3D{0, 0, 100};
  d.p2 = RegPunto3D{0, 100, 110};
  d.estacion = RegPunto3D{-40, 50, 0};
  d.medido = RegPunto3D{3, 50, 104};
  ASSERT_EQ(CalcularDisenoLinea(d.p1, d.p2, d.estacion, d.medido, &d.diseno), 1);
  d.distanciaObjetivo = 40;
  d.distanciaMedida = 43;
  char resultado[TAM_TEXTO_GUIA_REPLANTEO], visual[TAM_TEXTO_GUIA_REPLANTEO],
      linea[TAM_TEXTO_GUIA_REPLANTEO];
  FormatearGuiaLinea(CalcularGuiaLinea(d), resultado, visual, linea);
  EXPECT_STREQ(resultado, "Acercarse 3.000 Subir 1.000");
  EXPECT_STREQ(linea, "Pk:50.00 NL:3.000.dZ:1.000");
  // The sight line is square to the line, so its own square through M runs parallel to the
  // line: no visual normal, and no text for it.
  EXPECT_STREQ(visual, "");
  d.medido = RegPunto3D{-3, 50, 105};
  d.distanciaMedida = 37;
  FormatearGuiaLinea(CalcularGuiaLinea(d), resultado, visual, linea);
  EXPECT_STREQ(linea, "Pk:50.00 NL:-3.000.dZ:0.000");
  EXPECT_STREQ(resultado, "Alejarse 3.000 Cota OK dZ:0.000");
  // Outside the window: both normals skipped, their texts empty.
  d.medido = RegPunto3D{-3, 700, 105};
  const RegGuiaLinea lejos = CalcularGuiaLinea(d);
  EXPECT_FALSE(lejos.normalLineaValida);
  FormatearGuiaLinea(lejos, resultado, visual, linea);
  EXPECT_STREQ(linea, "");
  // An oblique sight line: the visual normal, inside the window, with its height.
  d.estacion = RegPunto3D{-40, 10, 0};
  d.medido = RegPunto3D{2, 52, 104};
  FormatearGuiaLinea(CalcularGuiaLinea(d), resultado, visual, linea);
  EXPECT_STREQ(visual, "Normal Visual: -2.828 dZ:1.400") << visual;
}

}  // namespace
