// Crossings of a clothoid with straights, arcs and other clothoids, found by stepping
// along it, against the independent roots of clotoides_ref.py (Fresnel points, Brent's
// and Newton's methods): every crossing once and none more, both turning senses, entry
// and exit spirals, a touch, crossings near the ends of either range, a north-south
// straight, a short arc, and the same answers at another step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"
#include "core/Registro.h"
#include "tests/alignment/ReferenciaClotoides.h"
#include "tests/support/registry_fixture.h"

namespace {

using referencia::CasoCruce;

RegPunto3D P(double x, double y) {
  return RegPunto3D{x, y, 0.0};
}

CClotoide ClotoideDe(double a, double ri, double rf, double x0, double y0, double az0) {
  CClotoide c;
  c.Definir(P(x0, y0), az0, ri, rf, a);
  return c;
}

CClotoide ClotoideDelCaso(const CasoCruce& c) {
  return ClotoideDe(c.a, c.ri, c.rf, c.x0, c.y0, c.az0);
}

std::vector<CasoCruce> Casos(const std::string& clase) {
  static const referencia::Tabla tabla = referencia::LeerTabla();
  std::vector<CasoCruce> r;
  for (const CasoCruce& c : tabla.cruces)
    if (c.clase == clase) r.push_back(c);
  EXPECT_FALSE(r.empty()) << "no reference crossings of kind " << clase;
  return r;
}

// The points found are the reference crossings, in the order of the distance along the
// clothoid: X and Y within tolXY, the distance within tolS.
void EsperarCruces(CVectorBloques<RegPunto3D>& puntos, const std::vector<referencia::Cruce>& ref,
                   double tolXY, double tolS) {
  ASSERT_EQ(puntos.ObtenerNumElementos(), static_cast<int>(ref.size()));
  std::vector<RegPunto3D> p;
  for (int k = 0; k < puntos.ObtenerNumElementos(); ++k) p.push_back(*puntos.ObtenerElemento(k));
  std::sort(p.begin(), p.end(), [](const RegPunto3D& a, const RegPunto3D& b) { return a.Z < b.Z; });
  for (size_t k = 0; k < ref.size(); ++k) {
    EXPECT_NEAR(p[k].X, ref[k].x, tolXY) << "crossing " << k;
    EXPECT_NEAR(p[k].Y, ref[k].y, tolXY) << "crossing " << k;
    EXPECT_NEAR(p[k].Z, ref[k].s, tolS) << "crossing " << k;
  }
}

using CruceClotoide = testsupport::RegistryDeviceTest;

void FijarPaso(double paso) {
  RegParametroReal p(PARAM_DIST_CLOTOIDE);
  p.FijarValor(paso);
}

TEST_F(CruceClotoide, WithStraights) {
  // At the default step of 1 m and at an odd one: the same crossings.
  for (double paso : {1.0, 0.37}) {
    FijarPaso(paso);
    for (const CasoCruce& c : Casos("cruce_recta")) {
      SCOPED_TRACE(::testing::Message() << "step " << paso << ", A " << c.a << " " << c.ri << " "
                                        << c.rf << ", straight " << c.otro[0] << " " << c.otro[1]);
      const CClotoide k = ClotoideDelCaso(c);
      const CRecta recta(P(c.otro[0], c.otro[1]), P(c.otro[2], c.otro[3]));
      CVectorBloques<RegPunto3D> puntos(128);
      puntos.Anadir(P(1, 1));  // emptied first
      EXPECT_EQ(k.IntersectarConRecta(&recta, &puntos), static_cast<int>(c.cruces.size()));
      // The distance is the end of the last chord halved: at most 0.0001 past the crossing.
      EsperarCruces(puntos, c.cruces, 5e-5, 1e-4);
      // Both ways of the double dispatch give the same.
      CVectorBloques<RegPunto3D> otros(128);
      EXPECT_EQ(recta.Intersectar(&k, &otros), static_cast<int>(c.cruces.size()));
      EsperarCruces(otros, c.cruces, 5e-5, 1e-4);
      EXPECT_EQ(k.Intersectar(&recta, &otros), static_cast<int>(c.cruces.size()));
    }
  }
}

// A spiral that turns by 183 gon (A 240 from an infinite radius to 100, heading north
// and turning right) across the straight X = 300: the root of y(l) = 300 of the local
// ordinate y(l) = quad(sin(s^2 / (2 A^2)), 0, l) in 40-digit arithmetic (mpmath) is
// l = 574.628589056614, where x(l) = 251.603656174447. The five-term series put it
// 0.21 m away, at Y 251.814.
TEST_F(CruceClotoide, WithAStraightNearTheEndOfASharplyTurningSpiral) {
  const CClotoide k = ClotoideDe(240, 0, 100, 0, 0, 0);
  const CRecta recta(P(300, -1000), P(300, 1000));
  CVectorBloques<RegPunto3D> puntos(128);
  ASSERT_EQ(k.IntersectarConRecta(&recta, &puntos), 1);
  EsperarCruces(puntos, {{300, 251.603656174447, 574.628589056614}}, 5e-5, 1e-4);
}

TEST_F(CruceClotoide, WithArcs) {
  for (double paso : {1.0, 0.37}) {
    FijarPaso(paso);
    for (const CasoCruce& c : Casos("cruce_arco")) {
      SCOPED_TRACE(::testing::Message() << "step " << paso << ", A " << c.a << " " << c.rf
                                        << ", arc " << c.otro[3] << " length " << c.otro[4]);
      const CClotoide k = ClotoideDelCaso(c);
      const CArco arco(RegElementoEjeEdicion{0.0, TIPO_REGISTRO_ARCO, c.otro[0], c.otro[1], 0.0,
                                             c.otro[2], c.otro[3], 0.0, c.otro[4]});
      CVectorBloques<RegPunto3D> puntos(128);
      EXPECT_EQ(k.IntersectarConArco(&arco, &puntos), static_cast<int>(c.cruces.size()));
      // Brought onto both curves: the arc's chords leave no trace.
      EsperarCruces(puntos, c.cruces, 5e-5, 5e-5);
      CVectorBloques<RegPunto3D> otros(128);
      EXPECT_EQ(arco.Intersectar(&k, &otros), static_cast<int>(c.cruces.size()));
    }
  }
}

TEST_F(CruceClotoide, WithClothoids) {
  for (double paso : {1.0, 0.37}) {
    FijarPaso(paso);
    for (const CasoCruce& c : Casos("cruce_clotoide")) {
      SCOPED_TRACE(::testing::Message() << "step " << paso << ", A " << c.a << " " << c.ri
                                        << " with A " << c.otro[0] << " " << c.otro[2]);
      const CClotoide k = ClotoideDelCaso(c);
      const CClotoide otra =
          ClotoideDe(c.otro[0], c.otro[1], c.otro[2], c.otro[3], c.otro[4], c.otro[5]);
      CVectorBloques<RegPunto3D> puntos(128);
      EXPECT_EQ(k.IntersectarConClotoide(&otra, &puntos), static_cast<int>(c.cruces.size()));
      EsperarCruces(puntos, c.cruces, 5e-5, 5e-5);
      // From the other clothoid: the same points.
      CVectorBloques<RegPunto3D> otros(128);
      ASSERT_EQ(otra.Intersectar(&k, &otros), static_cast<int>(c.cruces.size()));
      for (int j = 0; j < otros.ObtenerNumElementos(); ++j) {
        const RegPunto3D q = *otros.ObtenerElemento(j);
        double mejor = 1e9;
        for (const auto& r : c.cruces) mejor = std::fmin(mejor, std::hypot(q.X - r.x, q.Y - r.y));
        EXPECT_LT(mejor, 5e-5);
      }
    }
  }
}

// A crossing at a sample is found by the chords on both sides of it: one record. The core
// adds to what the list holds and keeps to its range.
TEST_F(CruceClotoide, SteppingCore) {
  const CClotoide k = ClotoideDe(150, 0, 300, 1000, 2000, 37.1234);
  RegPunto3D m;
  k.PuntoEnDistancia(37.0, &m);
  const double normal = (k.AzimutEnDistancia(37.0) + 100.0) * RADIAN_POR_GON;
  const RegPunto3D a{m.X - 20 * std::sin(normal), m.Y - 20 * std::cos(normal), 0};
  const RegPunto3D b{m.X + 20 * std::sin(normal), m.Y + 20 * std::cos(normal), 0};
  CVectorBloques<RegPunto3D> lista(128);
  lista.Anadir(P(0, 0));
  ASSERT_EQ(k.IntersectarConTramo(0.0, k.CalcularLongitud(), 1.0, 0.0001, a, b, &lista), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 2);
  EXPECT_NEAR(lista.ObtenerElemento(1)->X, m.X, 1e-9);
  EXPECT_NEAR(lista.ObtenerElemento(1)->Y, m.Y, 1e-9);
  EXPECT_NEAR(lista.ObtenerElemento(1)->Z, 37.0, 1e-4);
  // Outside the range, or in a range without a chord: nothing.
  EXPECT_EQ(k.IntersectarConTramo(40.0, k.CalcularLongitud(), 1.0, 0.0001, a, b, &lista), 0);
  EXPECT_EQ(k.IntersectarConTramo(0.0, 36.5, 1.0, 0.0001, a, b, &lista), 0);
  EXPECT_EQ(k.IntersectarConTramo(37.5, 37.5, 1.0, 0.0001, a, b, &lista), 0);
  // A range that ends just past the crossing, between two samples, still finds it.
  EXPECT_EQ(k.IntersectarConTramo(30.5, 37.01, 1.0, 0.0001, a, b, &lista), 1);
  // A tolerance of 0 halves the chord down to the rounding of the distances and stops.
  CVectorBloques<RegPunto3D> exacto(128);
  ASSERT_EQ(k.IntersectarConTramo(30.5, 40.0, 1.0, 0.0, a, b, &exacto), 1);
  EXPECT_NEAR(exacto.ObtenerElemento(0)->X, m.X, 1e-9);
  // A clothoid of no length crosses nothing.
  CClotoide vacia = ClotoideDe(150, 300, 300, 1000, 2000, 37.1234);
  CRecta recta(a, b);
  CVectorBloques<RegPunto3D> puntos(128);
  EXPECT_EQ(vacia.IntersectarConRecta(&recta, &puntos), 0);
}

}  // namespace
