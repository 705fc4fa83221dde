// The section lookups of the stake-out guidance (platform edge of a side, segment of a
// side reaching an elevation) on tests/fixtures/transversales/consultas.tra, at sections
// and between them, with and without a vertical alignment, against
// tests/fixtures/replanteo/tramos_seccion_ref.txt; and their failures with the texts.
#include "stakeout/TramosSeccion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/stakeout/ReferenciasReplanteo.h"
#include "tests/support/build_paths.h"

namespace {

std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

class TramosSeccionTest : public pruebas::EquipoTest {
 protected:
  void SetUp() override {
    pruebas::EquipoTest::SetUp();
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/transversales/consultas.tra");
    std::stringstream s;
    s << f.rdbuf();
    WriteDeviceFile("\\obra\\consultas.tra", s.str());
    ASSERT_EQ(secciones.Leer("\\obra\\consultas.tra"), 23);
  }
  // The reference's vertical alignment: (0, 50), (110, 52), (300, 52), no curves.
  std::vector<RegVerticeRasante> rasante{{0.0, 50.0, 0, 0, 0}, {110.0, 52.0, 0, 0, 0},
                                         {300.0, 52.0, 0, 0, 0}};
  CConjuntoTransversales secciones;
  char corto[TAM_TEXTO_TRANSVERSAL] = "";
  char largo[TAM_TEXTO_TRANSVERSAL] = "";
};

TEST_F(TramosSeccionTest, EdgesAtAndBetweenSectionsMatchTheReference) {
  const auto filas = pruebas::FilasReferencia("tramos_seccion_ref.txt", "BORDE");
  ASSERT_EQ(filas.size(), 6u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "pk " << r[0] << " side " << r[1] << " va " << r[2]);
    double cota = -1, desplazamiento = -1;
    ASSERT_EQ(CalcularCotaLadoSeccion(&cota, &desplazamiento, r[0], static_cast<int>(r[1]),
                                      rasante.data(), r[2] ? 3 : 0, secciones, corto, largo),
              1);
    EXPECT_NEAR(desplazamiento, r[3], 1e-9);
    EXPECT_NEAR(cota, r[4], 1e-9);
  }
}

TEST_F(TramosSeccionTest, SegmentsAtAndBetweenSectionsMatchTheReference) {
  const auto filas = pruebas::FilasReferencia("tramos_seccion_ref.txt", "TRAMO");
  ASSERT_EQ(filas.size(), 4u);
  for (const auto& r : filas) {
    SCOPED_TRACE(testing::Message() << "pk " << r[0] << " z " << r[1] << " va " << r[3]);
    RegPunto3D p1{}, p2{};
    ASSERT_EQ(BuscarTramoSeccion(&p1, &p2, r[0], r[1], static_cast<int>(r[2]), secciones,
                                 rasante.data(), r[3] ? 3 : 0, corto, largo),
              1);
    EXPECT_NEAR(p1.X, r[4], 1e-9);
    EXPECT_NEAR(p1.Y, r[5], 1e-9);
    EXPECT_NEAR(p2.X, r[6], 1e-9);
    EXPECT_NEAR(p2.Y, r[7], 1e-6);
  }
}

// A vertical alignment that does not reach the chainage fails between sections with its
// own texts and is never consulted at a section; the road model's own failures come back
// with their texts and leave the edge outputs at 0.
TEST_F(TramosSeccionTest, FailuresCarryTheirTexts) {
  // Covers 112 to 300 only.
  const RegVerticeRasante tarde[2] = {{112.0, 50.0, 0, 0, 0}, {300.0, 52.0, 0, 0, 0}};
  double cota = -1, desplazamiento = -1;
  EXPECT_EQ(CalcularCotaLadoSeccion(&cota, &desplazamiento, 110.0, 1, tarde, 2, secciones, corto,
                                    largo),
            0);
  EXPECT_EQ(std::string(corto), M(0, 8, 65));
  EXPECT_EQ(std::string(largo), M(0, 7, 68));
  EXPECT_EQ(CalcularCotaLadoSeccion(&cota, &desplazamiento, 100.0, 1, tarde, 2, secciones, corto,
                                    largo),
            1);
  EXPECT_DOUBLE_EQ(cota, 10.0);
  // Section 160 has nothing right of its axis.
  cota = desplazamiento = -1;
  EXPECT_EQ(CalcularCotaLadoSeccion(&cota, &desplazamiento, 160.0, 1, nullptr, 0, secciones, corto,
                                    largo),
            0);
  EXPECT_EQ(cota, 0.0);
  EXPECT_EQ(desplazamiento, 0.0);
  EXPECT_EQ(std::string(corto), M(2, 9, 240));

  struct {
    RegVerticeRasante a, b;
    int largo;
  } const tramos[] = {
      {{112.0, 50.0, 0, 0, 0}, {300.0, 52.0, 0, 0, 0}, 67},  // not at 110 itself
      {{105.0, 50.0, 0, 0, 0}, {300.0, 52.0, 0, 0, 0}, 68},  // not at the previous, 100
      {{0.0, 50.0, 0, 0, 0}, {115.0, 52.0, 0, 0, 0}, 69},    // not at the next, 120
  };
  for (const auto& t : tramos) {
    SCOPED_TRACE(t.largo);
    const RegVerticeRasante va[2] = {t.a, t.b};
    RegPunto3D p1{}, p2{};
    EXPECT_EQ(BuscarTramoSeccion(&p1, &p2, 110.0, 11.0, 1, secciones, va, 2, corto, largo), 0);
    EXPECT_EQ(std::string(corto), M(0, 8, 66));
    EXPECT_EQ(std::string(largo), M(0, 8, t.largo));
  }
  RegPunto3D p1{}, p2{};
  EXPECT_EQ(BuscarTramoSeccion(&p1, &p2, 100.0, 11.0, 1, secciones, tarde, 2, corto, largo), 1);
  // Nothing of section 100's right side comes down to 5 m.
  EXPECT_EQ(BuscarTramoSeccion(&p1, &p2, 100.0, 5.0, 1, secciones, nullptr, 0, corto, largo), 0);
  EXPECT_EQ(std::string(corto), M(2, 9, 156));
  // Before the first section there is no previous one.
  EXPECT_EQ(BuscarTramoSeccion(&p1, &p2, 90.0, 11.0, 1, secciones, nullptr, 0, corto, largo), 0);
  EXPECT_EQ(std::string(corto), M(2, 9, 230));
}

}  // namespace
