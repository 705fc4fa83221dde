// The guidance computations against the numpy references of
// tests/fixtures/replanteo/guia_replanteo_ref.txt (turns across 0/400, the split of a move,
// the road guidance's crossing on a straight and on an arc), the point screen's guidance
// decision at, just below and just above its tolerances, and the value texts.
#include "stakeout/GuiaReplanteo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "project/RegistroElementoEje.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/GuiaPunto.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/stakeout/ReferenciasReplanteo.h"

namespace {

// Each row holds the numbers after the tag, so r[0] is the first value and not the tag. The tests
// index the rows without a bounds check, so a row with too few numbers would be read past its end.
std::vector<std::vector<double>> Filas(const char* clase) {
  return pruebas::FilasReferencia("guia_replanteo_ref.txt", clase);
}

// Expected texts are fetched from the catalogue by number, so a reworded message does not break
// these tests, while a guidance that picks another message does.
std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

class GuiaReplanteoTest : public pruebas::EquipoTest {};

TEST_F(GuiaReplanteoTest, TurnsAndLateralOffsetsMatchThePlaneReference) {
  const auto filas = Filas("GIRO");
  // A fixture file that cannot be opened gives no rows, and the loop below would then pass without
  // checking anything; the count stops that. It has to be changed together with the table.
  ASSERT_EQ(filas.size(), 9u);
  for (const auto& r : filas) {
    const double hm = r[0], hd = r[1], dd = r[2];
    SCOPED_TRACE(testing::Message() << "hm " << hm << " hd " << hd);
    EXPECT_NEAR(CalcularDiferenciaAngulos(hm, hd), r[4], 1e-9);
    RegDatosGuiaPunto d;
    d.distanciaObjetivo = dd;
    d.direccionObjetivo = hd;
    d.hzMedido = hm;
    // Measured and design distance are both dd, so the lateral offset expected in r[3] comes from
    // the turn between the two directions alone.
    d.distanciaMedida = dd;
    EXPECT_NEAR(CalcularGuiaPunto(d).lateral, r[3], 1e-9);
  }
  EXPECT_DOUBLE_EQ(CalcularDiferenciaAngulos(20, 10), 10.0);
  // The difference is the first angle less the second, brought into 0 to 400: 10 - 20 = -10
  // becomes 390. Equal angles give 0, not 400.
  EXPECT_DOUBLE_EQ(CalcularDiferenciaAngulos(10, 20), 390.0);
  EXPECT_DOUBLE_EQ(CalcularDiferenciaAngulos(37.5, 37.5), 0.0);
}

TEST_F(GuiaReplanteoTest, AMoveSplitsIntoAlongAndLateralAsTheReferenceSays) {
  const auto filas = Filas("CUAD");
  ASSERT_EQ(filas.size(), 8u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "ref " << r[0] << " target " << r[1]);
    int sentido = -1, lado = -1;
    double avance = -1, lateral = -1;
    // A row gives the reference direction, the target direction and the length of the move; the
    // sense, side and two amounts expected follow in r[3] to r[6]. The outputs start at -1 so that
    // one left unwritten is not taken for a 0.
    ClasificarCuadrante(&sentido, &avance, &lado, &lateral, r[0], r[1], r[2]);
    EXPECT_EQ(sentido, static_cast<int>(r[3]));
    EXPECT_EQ(lado, static_cast<int>(r[4]));
    EXPECT_NEAR(avance, r[5], 1e-9);
    EXPECT_NEAR(lateral, r[6], 1e-9);
  }
  // From points: the station behind the walker, the target straight ahead: away, 5 m.
  int sentido = 0, lado = -1;
  double avance = 0, lateral = -1;
  CalcularGuiaMovimiento(RegPunto3D{0, 10, 0}, RegPunto3D{0, 15, 0}, RegPunto3D{0, 0, 0}, &sentido,
                         &avance, &lado, &lateral);
  // The walker stands at 10 on the north axis and the target at 15, with the reference point at 0,
  // so the whole move of 15 - 10 = 5 m leads away from it. The side goes unchecked because the
  // lateral amount is 0.
  EXPECT_EQ(sentido, SENTIDO_ALEJARSE);
  EXPECT_NEAR(avance, 5.0, 1e-12);
  EXPECT_NEAR(lateral, 0.0, 1e-12);
}

// A straight east from (1000, 2000) and an arc from there heading north, radius 100 right.
std::vector<RegElementoEje> Eje(int tipo) {
  // The axis is two records: the element itself and a closing one that carries only the end
  // chainage, position and azimuth, its other fields being zero. Callers pass 2 as the count.
  RegElementoEje inicio{};
  inicio.x = 1000;
  inicio.y = 2000;
  RegElementoEje fin{};
  if (tipo == 0) {
    inicio.tipo = TIPO_REGISTRO_RECTA;
    // Azimuths are in gons clockwise from north, so 100 is east: 200 m from x = 1000 end at x =
    // 1200 with y unchanged.
    inicio.azimut = 100;
    inicio.longitud = 200;
    fin.pk = 200;
    fin.x = 1200;
    fin.y = 2000;
    fin.azimut = 100;
  } else {
    inicio.tipo = TIPO_REGISTRO_ARCO;
    inicio.azimut = 0;
    inicio.radio = 100;
    // A quarter circle: 100 * pi / 2 = 157.08 m. Starting north with the centre 100 m to the
    // right, at (1100, 2000), it ends at (1100, 2100) heading east, which is the closing record
    // below.
    inicio.longitud = 100 * M_PI / 2;
    fin.pk = inicio.longitud;
    fin.x = 1100;
    fin.y = 2100;
    fin.azimut = 100;
  }
  return {inicio, fin};
}

TEST_F(GuiaReplanteoTest, RoadGuidanceCrossingOnStraightAndArc) {
  const auto filas = Filas("RUTA");
  ASSERT_EQ(filas.size(), 5u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "kind " << r[0] << " pk " << r[1]);
    auto eje = Eje(static_cast<int>(r[0]));
    char texto[TAM_TEXTO_GUIA_REPLANTEO];
    int pkOk = -1, despOk = -1;
    // The measured chainage is put 3 m past the design one and the measured offset 0.5 m short of
    // it (2.0 against 2.5). With tolerances of 0.01 neither is reached, so both parts of the text
    // give an amount and both flags must come back 0.
    FormatearGuiaReplanteo(texto, RegPunto3D{r[2], r[3], 0}, RegPunto3D{r[4], r[5], 0},
                           eje.data(), 2, r[1] + 3.0, r[1], 2.0, 2.5, 0.01, 0.01, &pkOk, &despOk);
    char esperado[TAM_TEXTO_GUIA_REPLANTEO];
    // The first amount is the reference's r[6], found from the crossing, and not the 3 m of
    // chainage difference. r[7] selects which of the two messages, 222 or 223, goes with it; the
    // last amount is 2.5 - 2.0.
    std::snprintf(esperado, sizeof esperado, "%s  %s %0.3lf  %s %0.3lf", M(2, 9, 228).c_str(),
                  M(2, 9, r[7] ? 222 : 223).c_str(), r[6], M(2, 9, 226).c_str(), 0.5);
    EXPECT_EQ(std::string(texto), esperado);
    EXPECT_EQ(pkOk, 0);
    EXPECT_EQ(despOk, 0);
  }
}

TEST_F(GuiaReplanteoTest, RoadGuidanceSpecialCases) {
  auto eje = Eje(0);
  char texto[TAM_TEXTO_GUIA_REPLANTEO];
  int pkOk = -1, despOk = -1;
  const RegPunto3D estacion{1020, 1950, 0};
  // No measured chainage: that text alone, both flags 0.
  FormatearGuiaReplanteo(texto, estacion, RegPunto3D{1049, 2010, 0}, eje.data(), 2,
                         SIN_VALOR_REPLANTEO, 50, 2, 2, 1, 1, &pkOk, &despOk);
  EXPECT_EQ(std::string(texto), M(2, 9, 125));
  EXPECT_EQ(pkOk + despOk, 0);
  // On the normal, on the other side of the axis: chainage reached, offset shown as measured.
  FormatearGuiaReplanteo(texto, estacion, RegPunto3D{1050, 2010, 0}, eje.data(), 2, 50, 50, 10,
                         -10, 0.001, 0.01, &pkOk, &despOk);
  // The offsets 10 and -10 are 20 m apart, yet the text must show 10.000, the measured one.
  // Chainage 50 against 50 is within 0.001, so message 224 stands without an amount.
  EXPECT_EQ(std::string(texto),
            M(2, 9, 228) + "  " + M(2, 9, 224) + "  " + M(2, 9, 225) + " 10.000");
  EXPECT_EQ(pkOk, 1);
  EXPECT_EQ(despOk, 0);
  // A sight line parallel to the normal: no crossing.
  FormatearGuiaReplanteo(texto, RegPunto3D{1030, 1950, 0}, RegPunto3D{1030, 2010, 0}, eje.data(),
                         2, 30, 50, 10, 10, 0.01, 0.01, &pkOk, &despOk);
  // Station and measured point both have x = 1030, while the normal at chainage 50 of this
  // eastward axis is the line x = 1050. The two never meet, so the message replaces the whole
  // guidance.
  EXPECT_EQ(std::string(texto), M(2, 9, 106));
  // No design chainage: the measured offset as the position part; the offset part still
  // guides to the design offset (inside the tolerance, then 0.5 m short of it).
  FormatearGuiaReplanteo(texto, estacion, RegPunto3D{1049, 2010, 0}, eje.data(), 2, 49,
                         SIN_VALOR_REPLANTEO, 10, 10.005, 0, 0.01, &pkOk, &despOk);
  // The offsets differ by 10.005 - 10 = 0.005, inside the 0.01 allowed, hence message 229 and
  // despOk 1. With no design chainage to reach, pkOk stays 0.
  EXPECT_EQ(std::string(texto), M(2, 9, 228) + "  " + M(2, 9, 225) + " 10.000  " + M(2, 9, 229));
  EXPECT_EQ(pkOk, 0);
  EXPECT_EQ(despOk, 1);
  FormatearGuiaReplanteo(texto, estacion, RegPunto3D{1049, 2010, 0}, eje.data(), 2, 49,
                         SIN_VALOR_REPLANTEO, 10, 10.5, 0, 0.01, &pkOk, &despOk);
  EXPECT_EQ(std::string(texto),
            M(2, 9, 228) + "  " + M(2, 9, 225) + " 10.000  " + M(2, 9, 226) + " 0.500");
  EXPECT_EQ(despOk, 0);
}

// The point screen's decision: one case a row, the tolerances at, just below and above.
TEST_F(GuiaReplanteoTest, PointGuidanceDecisionAtItsTolerances) {
  // The first two rows need a tolerance equal to the computed offset to the last bit, so it is
  // taken from the function and not typed in rounded. By hand: 25 m times the sine of 0.02 gon, 25
  // * 0.000314 = 0.00785.
  const double lateral = DistanciaPerpendicular(25.0, 100.0, 100.02);  // 0.00785 m
  // One row: the reading (direction, distance, height), the two tolerances, then what is expected.
  // tolL applies to the distance and to the height alike. avisoIndice is compared only when fuera
  // is true, so its 0 elsewhere is a filler.
  struct Caso {
    const char* nombre;
    double hm, dm, zm, tolA, tolL;
    bool fuera;
    int avisoIndice;  // group 9
    int distGrupo, distIndice;
    int cotaIndice;  // group 10
    bool dDentro, zDentro;
  };
  // The limits differ: a lateral offset equal to its tolerance counts as on the line, but a
  // distance or height difference equal to its own counts as outside. Hence 25.5 - 25 = 0.5 fails
  // against 0.5 and passes against the next double above it. Off the line the distance is not
  // accepted even when it matches, as the two turn rows show with 25.0 against 25.0.
  const Caso casos[] = {
      {"lateral equal to T_A: on the line", 100.02, 25.0, 100.0, lateral, 0.01, false, 0, 10, 4,
       5, true, true},
      {"lateral just above T_A: turn anticlockwise", 100.02, 25.0, 100.0,
       std::nextafter(lateral, 0.0), 0.01, true, 268, 10, 1, 5, false, true},
      {"reading anticlockwise of the design: turn clockwise", 99.98, 25.0, 100.0, 0.001, 0.01,
       true, 269, 10, 1, 5, false, true},
      {"distance difference equal to T_L: outside", 100.0, 25.5, 100.0, 0.01, 0.5, false, 0, 10,
       1, 5, false, true},
      {"distance just inside", 100.0, 25.5, 100.0, 0.01, std::nextafter(0.5, 1.0), false, 0, 10, 4,
       5, true, true},
      {"nearer than the design point", 100.0, 24.0, 100.0, 0.01, 0.01, false, 0, 9, 270, 5, false,
       true},
      {"design below the pole", 100.0, 25.0, 100.25, 0.01, 0.01, false, 0, 10, 4, 6, true, false},
      {"design above the pole", 100.0, 25.0, 99.75, 0.01, 0.01, false, 0, 10, 4, 7, true, false},
      {"height difference equal to T_L", 100.0, 25.0, 99.75, 0.01, 0.25, false, 0, 10, 4, 7, true,
       false},
      {"height difference just inside", 100.0, 25.0, 99.75, 0.01, std::nextafter(0.25, 1.0), false,
       0, 10, 4, 5, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegDatosGuiaPunto d;
    d.distanciaObjetivo = 25.0;
    d.direccionObjetivo = 100.0;
    d.hzMedido = c.hm;
    d.distanciaMedida = c.dm;
    // Only Z differs between the two points; the plan position enters through the distance and
    // direction fields above. A pole at 99.75 against a design of 100 gives 0.25 to go up, index
    // 7.
    d.diseno = RegPunto3D{0, 0, 100.0};
    d.medido = RegPunto3D{0, 0, c.zm};
    d.toleranciaAngular = c.tolA;
    d.toleranciaLongitud = c.tolL;
    const RegGuiaPunto g = CalcularGuiaPunto(d);
    EXPECT_EQ(g.fueraDeLinea, c.fuera);
    if (c.fuera) {
      EXPECT_EQ(g.aviso.grupo, 9);
      EXPECT_EQ(g.aviso.indice, c.avisoIndice);
      // The turn's side is reported twice and both must agree: warning 268 goes with deviation
      // text 2, and 269 with 3.
      EXPECT_EQ(g.desvio.indice, c.avisoIndice == 268 ? 2 : 3);
    }
    EXPECT_EQ(g.distancia.grupo, c.distGrupo);
    EXPECT_EQ(g.distancia.indice, c.distIndice);
    EXPECT_EQ(g.cota.grupo, 10);
    EXPECT_EQ(g.cota.indice, c.cotaIndice);
    EXPECT_EQ(g.distanciaDentro, c.dDentro);
    EXPECT_EQ(g.cotaDentro, c.zDentro);
  }
}

// A turn of exactly 200 gons warns anticlockwise by 200; 200.0001 clockwise by 199.9999.
TEST_F(GuiaReplanteoTest, TheTurnWarningSwitchesSideAt200Gons) {
  // The expected amounts are gons with four decimals, so the display unit is set here and not left
  // to its current value.
  g_UnidadAngular = UNIDAD_GONS;
  for (const auto& [hm, indice, valor] :
       {std::tuple{300.0, 268, "200.0000"}, std::tuple{300.0001, 269, "199.9999"}}) {
    RegDatosGuiaPunto d;
    d.distanciaObjetivo = 25.0;
    d.direccionObjetivo = 100.0;
    d.hzMedido = hm;
    d.distanciaMedida = 25.0;
    d.diseno.Z = d.medido.Z = 100.0;
    // 300 gons lies straight opposite the design direction of 100, where an offset square to that
    // line is zero or nearly so. Even a tolerance of 0 could then take the reading as on the line
    // and give no warning.
    d.toleranciaAngular = -1.0;  // every reading off the line
    const RegGuiaPunto g = CalcularGuiaPunto(d);
    char l1[TAM_TEXTO_GUIA_REPLANTEO], l2[TAM_TEXTO_GUIA_REPLANTEO], aviso[TAM_TEXTO_GUIA_REPLANTEO];
    FormatearGuiaPunto(g, d, l1, l2, aviso);
    EXPECT_EQ(g.aviso.indice, indice);
    EXPECT_NE(std::string(aviso).find(valor), std::string::npos) << aviso;
  }
}

TEST_F(GuiaReplanteoTest, ValueTextsAndTheirStarForms) {
  char t[TAM_TEXTO_GUIA_REPLANTEO], g[TAM_TEXTO_GUIA_REPLANTEO];
  int dentro = -1;
  const std::string z = M(1, 4, 41), dz = M(1, 4, 42);
  FormatearEtiquetaValorDiferencia(t, g, SIN_VALOR_REPLANTEO, 10, 0.01, &dentro);
  EXPECT_EQ(std::string(t), z + " *  " + dz + " *");
  // With no measured value there is nothing to guide by, so the guidance text equals the value
  // text, stars included.
  EXPECT_EQ(std::string(g), t);
  FormatearEtiquetaValorDiferencia(t, g, 10, SIN_VALOR_REPLANTEO, 0.01, &dentro);
  EXPECT_EQ(std::string(t), z + " 10.000  " + dz + " *");
  // Equal values and a tolerance of 0: not inside, (1,4,61) with 0.000.
  FormatearEtiquetaValorDiferencia(t, g, 10, 10, 0.0, &dentro);
  EXPECT_EQ(std::string(t), z + " 10.000  " + dz + " 0.000");
  EXPECT_EQ(std::string(g), z + " 10.000  " + M(1, 4, 61) + " 0.000");
  EXPECT_EQ(dentro, 0);
  FormatearEtiquetaValorDiferencia(t, g, 10, 10.0005, 0.001, &dentro);
  // The difference of 0.0005 is below 0.001, so message 62 takes the place of an amount.
  EXPECT_EQ(std::string(g), z + " 10.000  " + M(1, 4, 62));
  EXPECT_EQ(dentro, 1);
  FormatearEtiquetaValorDz(t, 10.126, 10.5, "(A.)");
  // This form rounds to two decimals where the others use three. The difference is the second
  // value less the first, 10.5 - 10.126 = 0.374, shown as 0.37; without a second value the dZ part
  // is dropped, not starred.
  EXPECT_EQ(std::string(t), z + " 10.13  dZ(A.) 0.37");
  FormatearEtiquetaValorDz(t, 10.126, SIN_VALOR_REPLANTEO, "(A.)");
  EXPECT_EQ(std::string(t), z + " 10.13");
  FormatearEtiquetaValor(t, 10.1264);
  EXPECT_EQ(std::string(t), z + " 10.126");
  FormatearEtiquetaValorDefinido(t, SIN_VALOR_REPLANTEO);
  EXPECT_EQ(std::string(t), M(0, 8, 75));
}

TEST_F(GuiaReplanteoTest, RoadDistanceAndOffsetText) {
  char t[TAM_GUIA_COTA];
  char distancia[100], esperado[TAM_GUIA_COTA];
  // The catalogue texts are used as printf formats: (2,10,1) takes the distance difference, 30 -
  // 30 = 0, and (2,11,7) or (2,11,8) takes that finished text and then the offset difference, 2 -
  // 1 = 1. Their conversions must keep this number and order.
  std::snprintf(distancia, sizeof distancia, M(2, 10, 1).c_str(), 0.0);  // equal distances
  std::snprintf(esperado, sizeof esperado, M(2, 11, 7).c_str(), distancia, 1.0);
  FormatearGuiaCotaDesplazamiento(t, 30, 1, 30, 2, 200.0);
  EXPECT_EQ(std::string(t), esperado);
  // The last argument picks the message: 200 still gives 7, and just above it gives 8. With
  // SIN_PK_REPLANTEO the offset part is left out.
  FormatearGuiaCotaDesplazamiento(t, 30, 1, 30, 2, 200.0001);
  std::snprintf(esperado, sizeof esperado, M(2, 11, 8).c_str(), distancia, 1.0);
  EXPECT_EQ(std::string(t), esperado);
  FormatearGuiaCotaDesplazamiento(t, 30, 1, 30, 2, SIN_PK_REPLANTEO);
  EXPECT_EQ(std::string(t), distancia);
  FormatearGuiaCotaDesplazamiento(t, SIN_VALOR_REPLANTEO, 1, 30, 2, 0);
  EXPECT_EQ(std::string(t), M(2, 9, 125));
}

// A measured height against a design height compares their difference, signs and all:
// 0.5 against -0.5 lies 1 m off, not within a tolerance of 0.1 (by hand).
TEST_F(GuiaReplanteoTest, AValueComparisonTakesTheSignedDifference) {
  // Pairs such as 0.5 and -0.5 have equal magnitudes, so a comparison of absolute values would
  // find no difference and accept them. The pairs with one common sign check that the ordinary
  // case still holds.
  const struct {
    double medido, diseno, tolerancia;
    int dentro;
    double error;
  } casos[] = {{0.5, -0.5, 0.1, 0, 1.0},  {-0.5, 0.5, 0.1, 0, 1.0},    {-1.2, 1.2, 0.1, 0, 2.4},
               {1.2, 1.25, 0.1, 1, 0.05}, {-1.2, -1.25, 0.1, 1, 0.05}, {10, 10.3, 0.1, 0, 0.3},
               {-3, -2.5, 0.1, 0, 0.5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.medido << " against " << c.diseno);
    char t1[TAM_GUIA_COTA], t2[TAM_GUIA_COTA], cola[100];
    int dentro = -1;
    FormatearComparacionValores(t1, t2, c.medido, c.diseno, c.tolerancia, &dentro);
    EXPECT_EQ(dentro, c.dentro);
    if (c.dentro) {
      // The inside text is a literal, not a catalogue message, and starts with a blank that adds
      // to the four in the format below. The row's error is not used here, since no amount is
      // shown.
      std::snprintf(cola, sizeof cola, " Z Sit");
    } else {
      // A measured value below the design selects message 122 and one above it 123; the amount
      // itself is printed without a sign.
      std::snprintf(cola, sizeof cola, "%s %0.3lf",
                    M(2, 9, c.medido < c.diseno ? 122 : 123).c_str(), c.error);
    }
    char esperado[TAM_GUIA_COTA];
    std::snprintf(esperado, sizeof esperado, "%s %0.3lf    %s", M(2, 9, 221).c_str(), c.medido,
                  cola);
    EXPECT_EQ(std::string(t2), esperado);
  }
}

}  // namespace
