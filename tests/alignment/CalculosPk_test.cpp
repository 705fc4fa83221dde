// The point at a chainage and offset: worked examples, the reference table of two
// straight-clothoid-arc-clothoid-straight alignments (both turning senses), records of
// unknown type, and the list and file variants.
#include "alignment/CalculosPk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "tests/alignment/EjeSintetico.h"
#include "tests/alignment/ReferenciaClotoides.h"
#include "tests/alignment/ReferenciaPkDesplazamiento.h"
#include "tests/support/device_fixture.h"

namespace {

RegElementoEje Recta(double pk, double x, double y, double az, double z = 0) {
  return RegElementoEje{TIPO_REGISTRO_RECTA, pk, x, y, z, az, 0, 0, 0};
}

RegElementoEje Arco(double pk, double x, double y, double az, double r) {
  return RegElementoEje{TIPO_REGISTRO_ARCO, pk, x, y, 0, az, 0, r, 0};
}

struct Punto {
  int ok;
  RegPunto3D p;
  double az, r;
};

Punto En(std::vector<RegElementoEje>& e, double pk, double d) {
  Punto s{0, {-1, -1, -1}, -1, -1};
  s.ok = CalcularPuntoEnPk(static_cast<int>(e.size()), e.data(), pk, d, &s.p, &s.az, &s.r);
  return s;
}

TEST(CalculoPuntoEnPk, StraightNorthwardsWithOffsets) {
  std::vector<RegElementoEje> e{Recta(0, 1000, 2000, 0), Recta(100, 1000, 2100, 0)};
  Punto s = En(e, 50, 0);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.p.X, 1000, 1e-9);
  EXPECT_NEAR(s.p.Y, 2050, 1e-9);
  EXPECT_NEAR(s.az, 0, 1e-9);
  EXPECT_EQ(s.r, 0);
  s = En(e, 50, 5);  // to the right, the azimuth pointing back to the alignment
  EXPECT_NEAR(s.p.X, 1005, 1e-9);
  EXPECT_NEAR(s.p.Y, 2050, 1e-9);
  EXPECT_NEAR(s.az, 300, 1e-9);
  s = En(e, 50, -5);
  EXPECT_NEAR(s.p.X, 995, 1e-9);
  EXPECT_NEAR(s.p.Y, 2050, 1e-9);
  EXPECT_NEAR(s.az, 100, 1e-9);
  // An offset too small to have a side moves the point back along the tangent.
  s = En(e, 50, 0.00005);
  EXPECT_NEAR(s.p.X, 1000, 1e-12);
  EXPECT_NEAR(s.p.Y, 2050 - 0.00005, 1e-9);
  EXPECT_NEAR(s.az, 0, 1e-12);
}

TEST(CalculoPuntoEnPk, QuarterArcBothSenses) {
  std::vector<RegElementoEje> e{Arco(0, 0, 0, 0, 100), Recta(157.0796, 100, 100, 100)};
  Punto s = En(e, 78.5398, 0);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.p.X, 29.289, 5e-4);
  EXPECT_NEAR(s.p.Y, 70.711, 5e-4);
  EXPECT_NEAR(s.az, 50.0, 5e-4);
  EXPECT_EQ(s.r, 100);
  // The radius stays that of the alignment with an offset.
  s = En(e, 78.5398, 10);
  EXPECT_EQ(s.r, 100);
  // The arc's end is the next record's own point.
  s = En(e, 157.0796, 0);
  EXPECT_EQ(s.p.X, 100);
  EXPECT_EQ(s.p.Y, 100);

  std::vector<RegElementoEje> izq{Arco(0, 0, 0, 0, -100), Recta(157.0796, -100, 100, 300)};
  s = En(izq, 78.5398, 0);
  EXPECT_NEAR(s.p.X, -29.289, 5e-4);
  EXPECT_NEAR(s.p.Y, 70.711, 5e-4);
  EXPECT_NEAR(s.az, 350.0, 5e-4);
  EXPECT_EQ(s.r, -100);
}

TEST(CalculoPuntoEnPk, RecordChainageCatchesWithinTwoTenthsOfAMillimetre) {
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 0), Arco(100, 0, 100, 0, 100),
                                Recta(200, 50, 180, 60)};
  Punto s = En(e, 100.00015, 0);  // the record's own point, exactly
  EXPECT_EQ(s.p.X, 0);
  EXPECT_EQ(s.p.Y, 100);
  EXPECT_EQ(s.r, 100);
  s = En(e, 100.0003, 0);  // on the arc, 0.3 mm from its start
  EXPECT_GT(s.p.Y, 100.0002);
  EXPECT_NEAR(s.p.Y, 100.0003, 1e-9);
}

TEST(CalculoPuntoEnPk, JointOfStraightsAndClosedPolygonTakeTheMeanAzimuth) {
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 10), Recta(100, 15.6, 98.8, 30),
                                Recta(200, 60.9, 188, 30)};
  EXPECT_NEAR(En(e, 100, 0).az, 20, 1e-12);
  EXPECT_NEAR(En(e, 0, 0).az, 10, 1e-12);  // not closed: the record's own
  EXPECT_NEAR(En(e, 200, 0).az, 30, 1e-12);
  // The mean across north: 390 and 10 give 0.
  std::vector<RegElementoEje> n{Recta(0, 0, 0, 390), Recta(100, -15.6, 98.8, 10),
                                Recta(200, 0, 200, 10)};
  EXPECT_NEAR(En(n, 100, 0).az, 0, 1e-12);
  // A closed square: first and last records share their point.
  std::vector<RegElementoEje> c{Recta(0, 0, 0, 0), Recta(10, 0, 10, 100), Recta(20, 10, 10, 200),
                                Recta(30, 10, 0, 300), Recta(40, 0, 0, 300)};
  EXPECT_NEAR(En(c, 0, 0).az, 350, 1e-12);
  EXPECT_NEAR(En(c, 40, 0).az, 350, 1e-12);
  EXPECT_NEAR(En(c, 10, 0).az, 50, 1e-12);
}

TEST(CalculoPuntoEnPk, OffTheAlignmentAndSingleRecord) {
  std::vector<RegElementoEje> e{Recta(0, 1000, 2000, 0), Recta(100, 1000, 2100, 0)};
  Punto s = En(e, -0.0002, 0);
  EXPECT_EQ(s.ok, 0);
  EXPECT_EQ(s.p.X, -1);  // outputs untouched
  EXPECT_EQ(En(e, 100.0002, 0).ok, 0);
  EXPECT_EQ(En(e, -0.00019, 0).ok, 1);
  std::vector<RegElementoEje> uno{Recta(5, 1, 2, 0)};
  EXPECT_EQ(En(uno, 5, 0).ok, 1);
  EXPECT_EQ(En(uno, 6, 0).ok, 0);
}

TEST(CalculoPuntoEnPk, ZeroLengthsAreFilledInTheCallersArray) {
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 0), Recta(25, 0, 25, 0), Recta(40, 0, 40, 0)};
  e[1].longitud = 7;  // a length already there is kept
  En(e, 10, 0);
  EXPECT_EQ(e[0].longitud, 25);
  EXPECT_EQ(e[1].longitud, 7);
  EXPECT_EQ(e[2].longitud, 0);
}

TEST(CalculoPuntoEnPk, RecordOfUnknownTypeGivesNoPoint) {
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 0), Recta(100, 0, 100, 0)};
  e[0].tipo = 3;
  Punto s = En(e, 50, 2);
  EXPECT_EQ(s.ok, 0);
  EXPECT_EQ(s.p.X, -1);
  EXPECT_EQ(s.az, -1);
  // Its own chainage is still its point.
  EXPECT_EQ(En(e, 0, 0).ok, 1);
}

TEST(CalculoPuntoEnPk, ReferenceTableOfBothTurningSenses) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  ASSERT_GT(t.directos.size(), 100u);
  int casos = 0;
  for (const auto& r : t.directos) {
    std::vector<RegElementoEje> e = t.ejes[r.eje];
    SCOPED_TRACE(r.eje + " pk " + std::to_string(r.pk) + " d " + std::to_string(r.d));
    Punto s = En(e, r.pk, r.d);
    if (r.fuera) {
      EXPECT_EQ(s.ok, 0);
      continue;
    }
    ASSERT_EQ(s.ok, 1);
    EXPECT_NEAR(s.p.X, r.x, 1e-5);
    EXPECT_NEAR(s.p.Y, r.y, 1e-5);
    EXPECT_NEAR(s.p.Z, r.z, 1e-9);
    EXPECT_NEAR(referencia::DiferenciaAzimut(s.az, r.azimut), 0, 1e-6);
    // Radii by their curvature: near the straight end of a clothoid the radius runs to
    // millions of metres.
    if (r.radio == 0) {
      EXPECT_EQ(s.r, 0);
    } else {
      EXPECT_NEAR(1 / s.r, 1 / r.radio, 1e-9);
    }
    ++casos;
  }
  EXPECT_GT(casos, 100);
}

TEST(CalculoPuntoEnPk, ListMadeContiguousFirst) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  const std::vector<RegElementoEje>& vuelta = t.ejes["vuelta"];
  CVectorBloques<RegElementoEje> lista(128);
  for (int k = 0; k < 200; ++k) lista.Anadir(vuelta[0]);  // more than one block
  lista.EliminarElementos(0, 200);
  for (const auto& r : vuelta) lista.Anadir(r);
  std::vector<RegElementoEje> copia = vuelta;
  const double pk = vuelta[13].pk + 40;
  RegPunto3D a, b;
  double az1, az2, r1, r2;
  ASSERT_EQ(CalcularPuntoEnPkVector(&lista, pk, -3, &a, &az1, &r1), 1);
  ASSERT_EQ(CalcularPuntoEnPk(static_cast<int>(copia.size()), copia.data(), pk, -3, &b, &az2, &r2),
            1);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(az1, az2);
  EXPECT_EQ(BuscarElementoEnPkVector(&lista, pk), 13);
  EXPECT_EQ(BuscarElementoEnPk(static_cast<int>(copia.size()), copia.data(), pk), 13);
  // At a joint the element that ends there wins; the end record is never an element.
  EXPECT_EQ(BuscarElementoEnPkVector(&lista, vuelta[13].pk), 12);
  EXPECT_EQ(BuscarElementoEnPkVector(&lista, vuelta.back().pk + 1), -1);
  CVectorBloques<RegElementoEje> vacia(128);
  EXPECT_EQ(CalcularPuntoEnPkVector(&vacia, 0, 0, &a, &az1, &r1), 0);
}

// Clothoids as an alignment file brings them (straight, entry clothoid, arc, exit
// clothoid, straight; A from 100 to 5000 m, grid coordinates of UTM size), against the
// Fresnel integrals: every point within 0.1 mm, on the alignment and at offsets, both
// where the distance counts from the start (entry) and from the end (exit). Counting it
// from a 9e9 m radius instead shifted the points by A^2 / 9e9 (2.8 mm at A 5000).
TEST(CalculoPuntoEnPk, ClothoidsAgreeWithTheFresnelIntegralsWithinATenthOfAMillimetre) {
  const referencia::Tabla t = referencia::LeerTabla();
  ASSERT_EQ(t.ejes.size(), 16u);
  ASSERT_GE(t.puntosPk.size(), 500u);
  double peor = 0;
  for (const referencia::PuntoPk& c : t.puntosPk) {
    std::vector<RegElementoEje> e = t.ejes.at(c.caso);
    SCOPED_TRACE(::testing::Message()
                 << "caso " << c.caso << " A " << e[1].parametro << " pk " << c.pk << " d " << c.d);
    Punto s = En(e, c.pk, c.d);
    ASSERT_EQ(s.ok, 1);
    const double error = std::hypot(s.p.X - c.x, s.p.Y - c.y);
    EXPECT_LT(error, 0.0001);
    peor = std::max(peor, error);
    EXPECT_NEAR(referencia::DiferenciaAzimut(s.az, c.az), 0, 1e-6);
    EXPECT_NEAR(s.r, c.radio, 1e-9 * std::fabs(c.radio));
  }
  RecordProperty("peor_error_m", std::to_string(peor));
}

// On arrays of more than 32 records the thread remembers the array and searches it by
// chainage; the answers must be those of the record-by-record rule (the array's own
// CalcularPuntoEnPkUnaVez), at and beside every record (on both sides of the 0.2 mm
// that makes a chainage a record's own), between records, at zero-length elements,
// before and after the alignment.
class BusquedaBinaria : public ::testing::Test {
 protected:
  static void EsperarIguales(std::vector<RegElementoEje>& e, double pk, double d) {
    std::vector<RegElementoEje> otra = e;
    Punto a = En(e, pk, d);
    Punto b{0, {-1, -1, -1}, -1, -1};
    b.ok = CalcularPuntoEnPkUnaVez(static_cast<int>(otra.size()), otra.data(), pk, d, &b.p, &b.az,
                                   &b.r);
    ASSERT_EQ(a.ok, b.ok) << pk;
    EXPECT_EQ(a.p.X, b.p.X) << pk;
    EXPECT_EQ(a.p.Y, b.p.Y) << pk;
    EXPECT_EQ(a.p.Z, b.p.Z) << pk;
    EXPECT_EQ(a.az, b.az) << pk;
    EXPECT_EQ(a.r, b.r) << pk;
  }
  // Chainages at, just inside and just outside the record tolerance of every record,
  // and half way to the next.
  static std::vector<double> PksDePrueba(const std::vector<RegElementoEje>& e) {
    std::vector<double> pks{e.front().pk - 1, e.back().pk + 1, e.back().pk + 0.00021};
    for (size_t i = 0; i < e.size(); ++i) {
      for (double d : {0.0, 0.00019999, -0.00019999, 0.0002, -0.0002, 0.00041, -0.00041})
        pks.push_back(e[i].pk + d);
      if (i + 1 < e.size()) pks.push_back((e[i].pk + e[i + 1].pk) / 2);
    }
    return pks;
  }
};

TEST_F(BusquedaBinaria, SameAnswersAsTheRecordByRecordRule) {
  std::vector<RegElementoEje> e = sintetico::GenerarEje(200, 11);
  ASSERT_GT(e.size(), 33u);
  // Zero-length elements: two records of one chainage, and three.
  e.insert(e.begin() + 40, e[40]);
  e.insert(e.begin() + 90, 2, e[90]);
  // The same records with chainages bunched unevenly: half of them within 2 m, then a
  // gap of 1000 km (the search's buckets hold many records, or none).
  std::vector<RegElementoEje> desigual = e;
  for (size_t i = 0; i < desigual.size(); ++i) {
    desigual[i].pk = i < desigual.size() / 2 ? e[i].pk / 10000.0 : e[i].pk + 1e6;
  }
  for (std::vector<RegElementoEje>* a : {&e, &desigual}) {
    for (auto& r : *a) r.longitud = 0;  // every length to be completed
    for (double pk : PksDePrueba(*a)) {
      for (double d : {0.0, 4.5, -0.00005}) EsperarIguales(*a, pk, d);
    }
    // The lengths were completed in the caller's array.
    for (size_t i = 0; i + 1 < a->size(); ++i)
      EXPECT_EQ((*a)[i].longitud, (*a)[i + 1].pk - (*a)[i].pk) << i;
    EXPECT_EQ(En(*a, std::nan(""), 0).ok, 0);
    EXPECT_EQ(En(*a, -HUGE_VAL, 0).ok, 0);
    EXPECT_EQ(En(*a, HUGE_VAL, 0).ok, 0);
  }
}

TEST_F(BusquedaBinaria, AChangedArrayIsTakenAgain) {
  std::vector<RegElementoEje> e = sintetico::GenerarEje(100, 5);
  // An element away from the records compared on every call (first, middle, last and
  // the few in turn).
  const int i = 70;
  const double pk = (e[i].pk + e[i + 1].pk) / 2;
  EsperarIguales(e, pk, 1.0);
  // The element itself moved, its length cleared, its end's chainage changed.
  e[i].x += 3.0;
  EsperarIguales(e, pk, 1.0);
  e[i].longitud = 0;
  EsperarIguales(e, pk, 1.0);
  EXPECT_EQ(e[i].longitud, e[i + 1].pk - e[i].pk);
  e[i + 1].pk = pk - 1.0;
  e[i + 1].longitud = 0;
  EsperarIguales(e, pk, 1.0);
  EXPECT_EQ(e[i + 1].longitud, e[i + 2].pk - e[i + 1].pk);
  // Records far from the chainage asked changed: a new start, chainages out of order.
  e[0].pk -= 500.0;
  EsperarIguales(e, e[0].pk + 1.0, 0.0);
  std::swap(e[10].pk, e[80].pk);
  for (double c : PksDePrueba(e)) EsperarIguales(e, c, 0.0);
  // Another array of the same count at the same place: the copy tells them apart.
  std::vector<RegElementoEje> otra = sintetico::GenerarEje(100, 6);
  ASSERT_EQ(otra.size(), e.size());
  std::copy(otra.begin(), otra.end(), e.begin());
  for (double c : PksDePrueba(e)) EsperarIguales(e, c, 2.0);
}

class CalculoPuntoEnPkFichero : public testsupport::DeviceTest {};

TEST_F(CalculoPuntoEnPkFichero, PointFromTheRecordsOfAFile) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  const std::vector<RegElementoEje>& e = t.ejes["derecha"];
  ASSERT_EQ(EscribirRegistrosEje("\\eje.eje", e.data(), static_cast<int>(e.size())), 1);
  for (const auto& r : t.directos) {
    if (r.eje != "derecha") continue;
    RegPunto3D p{-1, -1, -1};
    const int ok = CalcularPuntoEnPkFicheroEje(&p, "\\eje.eje", r.pk, r.d);
    EXPECT_EQ(ok, r.fuera ? 0 : 1);
    if (r.fuera) continue;
    // The file keeps millimetres and 0.1 mgon: the points agree to a few millimetres.
    EXPECT_NEAR(p.X, r.x, 0.005);
    EXPECT_NEAR(p.Y, r.y, 0.005);
    EXPECT_EQ(p.Z, 0);  // files carry no height
  }
  RegPunto3D p{-1, -1, -1};
  EXPECT_EQ(CalcularPuntoEnPkFicheroEje(&p, "\\no_existe.eje", 1100, 0), 0);
  WriteDeviceFile("\\vacio.eje", "* sin registros\n");
  EXPECT_EQ(CalcularPuntoEnPkFicheroEje(&p, "\\vacio.eje", 1100, 0), 0);
  EXPECT_EQ(p.X, -1);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace

namespace {

// The map draws a clothoid between two finite radii from the radius before it to its
// own, whatever its stored length; the alignment's own reading takes a record as long as
// a whole spiral up to its end radius as starting from a straight. Records whose length
// agrees with their radii read alike.
TEST(CalculoPuntoEnPk, TheMapReadsAClothoidBetweenTwoRadiiWhateverItsLength) {
  const referencia::Tabla t = referencia::LeerTabla();
  int entreRadios = 0, espiralEntera = 0;
  for (const referencia::Punto& c : t.puntos) {
    if (c.clase != 'O' || c.s > c.largo - 0.001) continue;
    SCOPED_TRACE(::testing::Message() << "A " << c.a << " Ri " << c.ri << " Rf " << c.rf
                                      << " s " << c.s);
    std::vector<RegElementoEje> e = {
        Arco(900, 0, 0, 0, c.ri),
        RegElementoEje{TIPO_REGISTRO_CLOTOIDE, 1000, c.x0, c.y0, 0, c.az0, c.a, c.rf, c.largo},
        Recta(1000 + c.largo, 0, 0, 0)};
    RegPunto3D mapa{};
    double az, radio;
    ASSERT_EQ(CalcularPuntoEnPkMapa(3, e.data(), 1000 + c.s, 0, &mapa, &az, &radio), 1);
    EXPECT_LE(std::hypot(mapa.X - c.x, mapa.Y - c.y), c.tol);
    const Punto propio = En(e, 1000 + c.s, 0);
    EXPECT_EQ(propio.p.X, mapa.X);
    EXPECT_EQ(propio.p.Y, mapa.Y);
    ++entreRadios;

    // The same element stored with the length of a whole spiral up to its end radius,
    // where the distance counts from its start (the radius before it the smaller).
    const double entera = c.a * c.a / std::fabs(c.rf);
    if (!(c.ri < c.rf) || c.s > entera - 0.001) continue;
    e[1].longitud = entera;
    e[2].pk = 1000 + entera;
    ASSERT_EQ(CalcularPuntoEnPkMapa(3, e.data(), 1000 + c.s, 0, &mapa, &az, &radio), 1);
    EXPECT_LE(std::hypot(mapa.X - c.x, mapa.Y - c.y), c.tol);
    const Punto desdeRecta = En(e, 1000 + c.s, 0);
    EXPECT_GT(std::hypot(desdeRecta.p.X - c.x, desdeRecta.p.Y - c.y), 0.01);
    ++espiralEntera;
  }
  EXPECT_GT(entreRadios, 100);
  EXPECT_GT(espiralEntera, 20);
}

}  // namespace
