// The design heights of one small road, as every road screen asks for them (reference
// elevation by offset and by code, platform edge, slope segment), at its sections and
// between them, against values computed from the section polylines alone by
// tests/fixtures/replanteo/carretera_diseno_ref.py (its printed output is the tables
// below).
//
// The road, tests/fixtures/transversales/carretera_diseno.tra: sections at 100 and 200,
// written out of chainage order and the one at 200 right to left; 100 is a one-way cross
// fall without an axis vertex (axis 10.0 on the segment -4/10.4 to 4/9.6), 200 the same
// shape 1 m higher (a 1 % grade between them) with a steeper right slope. The vertical
// alignment rises at 2 % to a crest at 150 (Kv 2500, tangent 25 m) and runs level after
// it; at 100 and 200 it meets the sections' axes, at 150 it lies 0.375 m above their
// straight line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadstakeout/CotaReferencia.h"
#include "stakeout/TramosSeccion.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/curva_vertical_fixture.h"

namespace {

constexpr double kTol = 1e-9;
constexpr int IZQ = 0;
constexpr int DER = 1;

class DisenoCarretera : public testsupport::CurvaVerticalTest {
 protected:
  void SetUp() override {
    CurvaVerticalTest::SetUp();
    WriteDeviceFile("\\obra\\diseno.tra", pruebas::Fixture("transversales/carretera_diseno.tra"));
    // As the road screens read it.
    ASSERT_EQ(secciones.LeerOrdenado("\\obra\\diseno.tra"), 9);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
    ASSERT_EQ(g_Configuracion->acuerdoParabolico, 1);
  }
  void TearDown() override {
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    CurvaVerticalTest::TearDown();
  }
  RegDatosCotaReferencia Datos(bool conRasante) {
    RegDatosCotaReferencia d;
    d.transversales = &secciones;
    d.fuente = SECCIONES_TRANSVERSALES;
    if (conRasante) {
      d.rasante = rasante.data();
      d.numRasante = static_cast<int>(rasante.size());
    }
    return d;
  }
  const RegVerticeRasante* Rasante(bool con) const { return con ? rasante.data() : nullptr; }
  int NumRasante(bool con) const { return con ? static_cast<int>(rasante.size()) : 0; }

  CConjuntoTransversales secciones;
  // 2 % up to the vertex (150, 11.0), level after it; the crest: Kv 2500, T 25, E 0.125.
  std::vector<RegVerticeRasante> rasante{
      {0.0, 8.0, 0, 0, 0}, {150.0, 11.0, 2500.0, 25.0, 0.125}, {300.0, 11.0, 0, 0, 0}};
  char corto[TAM_TEXTO_TRANSVERSAL] = "";
  char largo[TAM_TEXTO_TRANSVERSAL] = "";
};

// The design elevation at a chainage and offset, which every road screen compares with.
TEST_F(DisenoCarretera, ReferenceElevationAtAndBetweenSections) {
  const struct {
    double pk, x;
    bool conRasante;
    double cota;
  } casos[] = {
      {100, -7, true, 11.2},  // on the left slope of the section without an axis vertex
      {100, 2, true, 9.8},    // between its axis and its innermost right vertex
      {200, 7, true, 11.8},   // the section written right to left
      {200, -2, true, 11.2},
      {150, -7, true, 12.075},  // on the crest: the axis at 10.875, not 10.5
      {150, 7, true, 11.575},
      {150, 2, true, 10.675},
      {150, -7, false, 11.7},   // without the vertical alignment
      {120, 5.5, true, 10.52},  // on the 2 % grade, on the right slope
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "pk " << c.pk << " x " << c.x << " va " << c.conRasante);
    double cota = -1;
    const int r = CalcularCotaReferenciaDesplazamiento(&cota, corto, largo, 0.0, c.pk, c.x,
                                                       Datos(c.conRasante));
    EXPECT_EQ(r, 1) << corto;
    if (r == 1) {
      EXPECT_NEAR(cota, c.cota, kTol);
    }
  }
}

// The elevation of a coded vertex, interpolated between the sections.
TEST_F(DisenoCarretera, HeightByCodeAtAndBetweenSections) {
  const struct {
    double pk;
    const char* codigo;
    int lado;
    bool conRasante;
    double cota;
  } casos[] = {
      {150, "BIL", IZQ, true, 11.275}, {150, "TDR", DER, true, 12.675},
      {200, "TDR", DER, true, 13.0},   {150, "TDR", DER, false, 12.3},
      {100, "BDR", DER, true, 9.6},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "pk " << c.pk << " " << c.codigo << " va " << c.conRasante);
    double cota = -1;
    const int r = CalcularCotaReferenciaCodigo(&cota, corto, largo, 0.0, c.pk, 0.0, c.codigo,
                                               c.lado, Datos(c.conRasante));
    EXPECT_EQ(r, 1) << corto;
    if (r == 1) {
      EXPECT_NEAR(cota, c.cota, kTol);
    }
  }
}

// The platform edge of the top/toe screen: the same design edge as the reference
// elevation gives at the edge's offset, on the crest too.
TEST_F(DisenoCarretera, PlatformEdgeAtAndBetweenSections) {
  const struct {
    double pk;
    int lado;
    bool conRasante;
    double desplazamiento, cota;
  } casos[] = {
      {100, IZQ, true, -4, 10.4},  {100, DER, true, 4, 9.6},     {200, IZQ, true, -4, 11.4},
      {200, DER, true, 4, 10.6},   {150, IZQ, true, -4, 11.275}, {150, DER, true, 4, 10.475},
      {150, IZQ, false, -4, 10.9}, {150, DER, false, 4, 10.1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message()
                 << "pk " << c.pk << " side " << c.lado << " va " << c.conRasante);
    double cota = -1, desplazamiento = -1;
    const int r =
        CalcularCotaLadoSeccion(&cota, &desplazamiento, c.pk, c.lado, Rasante(c.conRasante),
                                NumRasante(c.conRasante), secciones, corto, largo);
    EXPECT_EQ(r, 1) << corto;
    if (r != 1) continue;
    EXPECT_NEAR(desplazamiento, c.desplazamiento, kTol);
    EXPECT_NEAR(cota, c.cota, kTol);
    double referencia = -1;
    EXPECT_EQ(CalcularCotaReferenciaDesplazamiento(&referencia, corto, largo, 0.0, c.pk,
                                                   c.desplazamiento, Datos(c.conRasante)),
              1);
    EXPECT_NEAR(referencia, cota, kTol);
  }
}

// The slope segment of the slope-control screen for a measured elevation, and where it
// meets that elevation: a point on the design slope finds its own offset.
TEST_F(DisenoCarretera, SlopeSegmentAtAndBetweenSections) {
  const struct {
    double pk, z;
    int lado;
    bool conRasante;
    double p1x, p1y, p2x, p2y, corte;
  } casos[] = {
      {120, 10.52, DER, true, 4, 10.0, 104, 44.666666666667, 5.5},
      {120, 10.32, DER, false, 4, 9.8, 104, 44.466666666667, 5.5},
      {150, 12.075, IZQ, true, -4, 11.275, -104, 37.941666666667, -7},
      {200, 11.8, DER, true, 4, 10.6, 104, 50.6, 7},
      {100, 11.2, IZQ, true, -4, 10.4, -104, 37.066666666667, -7},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "pk " << c.pk << " z " << c.z << " va " << c.conRasante);
    RegPunto3D p1{}, p2{};
    const int r = BuscarTramoSeccion(&p1, &p2, c.pk, c.z, c.lado, secciones, Rasante(c.conRasante),
                                     NumRasante(c.conRasante), corto, largo);
    EXPECT_EQ(r, 1) << corto;
    if (r != 1) continue;
    EXPECT_NEAR(p1.X, c.p1x, kTol);
    EXPECT_NEAR(p1.Y, c.p1y, kTol);
    EXPECT_NEAR(p2.X, c.p2x, kTol);
    EXPECT_NEAR(p2.Y, c.p2y, 1e-9);
    EXPECT_NEAR(p1.X + (c.z - p1.Y) * (p2.X - p1.X) / (p2.Y - p1.Y), c.corte, kTol);
  }
}

}  // namespace
