// From a point to its chainage and offset: worked examples, the reference table (both
// turning senses, feet near the joints, before the start and past the end, an alignment
// that comes back past the point), the round trip point -> (chainage, offset) -> point,
// the search memory (per alignment and thread, checked against the array), the indexed
// search against a search of every element, and the line and file variants.
#include "alignment/PkDesplazamiento.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "core/Rutas.h"
#include "tests/alignment/EjeSintetico.h"
#include "tests/alignment/ReferenciaPkDesplazamiento.h"
#include "tests/support/device_fixture.h"

namespace {

RegElementoEje Recta(double pk, double x, double y, double az) {
  return RegElementoEje{TIPO_REGISTRO_RECTA, pk, x, y, 0, az, 0, 0, 0};
}

RegElementoEje Arco(double pk, double x, double y, double az, double r) {
  return RegElementoEje{TIPO_REGISTRO_ARCO, pk, x, y, 0, az, 0, r, 0};
}

struct Pie {
  int ok;
  RegElementoEje r;
  double d;
};

Pie Buscar(std::vector<RegElementoEje>& e, double x, double y, int usarUltimo = 1,
           int buscarCercanos = 1) {
  Pie s{};
  s.d = -12345;
  s.r.pk = -12345;
  const RegPunto3D p{x, y, 0};
  s.ok = CalcularPkDesplazamiento(&p, static_cast<int>(e.size()), e.data(), &s.r, &s.d, 0, 0.0,
                                  usarUltimo, buscarCercanos);
  return s;
}

// The point back from a chainage and offset.
RegPunto3D PuntoEn(std::vector<RegElementoEje>& e, double pk, double d) {
  RegPunto3D p{};
  double az, r;
  EXPECT_EQ(CalcularPuntoEnPk(static_cast<int>(e.size()), e.data(), pk, d, &p, &az, &r), 1);
  return p;
}

// The search done by hand over every element with the projections themselves: the
// smallest offset, the earlier element on a tie, only elements beside a record within
// the search radius.
Pie BuscarEnTodos(const std::vector<RegElementoEje>& e, const RegPunto3D& p) {
  const int n = static_cast<int>(e.size());
  const double v = CalcularRadioBusquedaEje(n, e.data());
  Pie mejor{0, {}, 1e8};
  for (int i = 0; i + 1 < n; ++i) {
    bool cerca = false;
    for (int k = std::max(i - 1, 0); k <= std::min(i + 1, n - 1); ++k)
      cerca = cerca || std::hypot(e[k].x - p.X, e[k].y - p.Y) < v;
    if (!cerca) continue;
    RegElementoEje r;
    double d;
    int ok = 0;
    if (e[i].tipo == TIPO_REGISTRO_RECTA)
      ok = ProyectarPuntoSobreRectaEje(&p, e.data(), i, &r, &d, TOLERANCIA_PROYECCION_EJE);
    if (e[i].tipo == TIPO_REGISTRO_ARCO)
      ok = ProyectarPuntoSobreArcoEje(&p, e.data(), i, &r, &d, TOLERANCIA_PROYECCION_EJE);
    if (e[i].tipo == TIPO_REGISTRO_CLOTOIDE)
      ok = ProyectarPuntoSobreClotoideEje(&p, e.data(), i, &r, &d, TOLERANCIA_PROYECCION_EJE);
    if (ok && std::fabs(d) < std::fabs(mejor.d)) mejor = Pie{1, r, d};
  }
  if (mejor.ok && !(e[0].pk <= mejor.r.pk && mejor.r.pk <= e[n - 1].pk + e[n - 1].longitud))
    mejor.ok = 0;
  return mejor;
}

TEST(PkDesplazamiento, StraightNorthwards) {
  std::vector<RegElementoEje> e{Recta(0, 1000, 2000, 0), Recta(100, 1000, 2100, 0)};
  Pie s = Buscar(e, 1003, 2040);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.r.pk, 40, 1e-9);
  EXPECT_NEAR(s.d, 3, 1e-9);
  EXPECT_EQ(s.r.radio, 0);
  EXPECT_EQ(s.r.azimut, 0);
  EXPECT_EQ(s.r.x, 0);  // every other field 0
  EXPECT_EQ(s.r.tipo, 0);
  s = Buscar(e, 997, 2040);
  EXPECT_NEAR(s.d, -3, 1e-9);
  s = Buscar(e, 1000, 2100);
  EXPECT_NEAR(s.r.pk, 100, 1e-9);
  EXPECT_EQ(Buscar(e, 1000, 2100.5).ok, 0);
  // Within the projection's tolerance beyond the end the search finds a foot, which the
  // range of the alignment then refuses.
  Pie t = Buscar(e, 1000, 2100.00002);
  EXPECT_EQ(t.ok, 0);
  EXPECT_EQ(t.d, -12345);  // outputs untouched
  RegElementoEje r;
  double d;
  const RegPunto3D p{1000, 2100.00002, 0};
  EXPECT_EQ(BuscarPkDesplazamiento(&p, 2, e.data(), &r, &d, 0, 0.0, 0, 1), 1);
}

TEST(PkDesplazamiento, ArcBothSensesAndThePointInsideTheCurve) {
  std::vector<RegElementoEje> der{Arco(0, 0, 0, 0, 100), Recta(157.0796, 100, 100, 100)};
  Pie s = Buscar(der, 30, 60);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.d, 7.805, 5e-4);
  EXPECT_NEAR(s.r.pk, 70.863, 5e-4);
  EXPECT_NEAR(s.r.radio, 92.195, 5e-4);
  EXPECT_NEAR(s.r.azimut, 45.1125, 5e-4);
  std::vector<RegElementoEje> izq{Arco(0, 0, 0, 0, -100), Recta(157.0796, -100, 100, 300)};
  s = Buscar(izq, -30, 60);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.d, -7.805, 5e-4);
  EXPECT_NEAR(s.r.pk, 70.863, 5e-4);
  EXPECT_NEAR(s.r.radio, -92.195, 5e-4);
  EXPECT_NEAR(s.r.azimut, 354.8875, 5e-4);
  // Outside the right-hand curve: left of it, a radius larger than the arc's.
  s = Buscar(der, -10, 60);
  EXPECT_LT(s.d, 0);
  EXPECT_GT(s.r.radio, 100);
}

// Near the start of an element the chainage is exact: a foot just after the start of an
// arc of large radius is not pulled onto the start, and a foot within the tolerance
// before the start of a straight or an arc lies before it, not as far after it.
TEST(PkDesplazamiento, ChainageNearTheStartOfAnElement) {
  const double r = 5000;
  std::vector<RegElementoEje> arco{Arco(0, 0, 0, 0, r), Recta(500, 0, 0, 0)};
  RegPunto3D fin;
  double az, radio;
  CalcularPuntoEnArco(&arco[0], 500, &fin, &az, &radio);
  arco[1] = Recta(500, fin.X, fin.Y, az);
  RegElementoEje res;
  double d;
  for (double s : {0.002, 0.0004, -0.00005}) {
    // 3 m inside the curve, square to it at arc length s from the start.
    const double a = s / r;
    const RegPunto3D p{r - (r - 3) * std::cos(a), (r - 3) * std::sin(a), 0};
    ASSERT_EQ(BuscarPkDesplazamiento(&p, 2, arco.data(), &res, &d, 0, 0.0, 0, 1), 1) << s;
    EXPECT_NEAR(res.pk, s, 1e-9);
    EXPECT_NEAR(d, 3, 1e-9);
  }
  std::vector<RegElementoEje> recta{Recta(0, 1000, 2000, 0), Recta(100, 1000, 2100, 0)};
  const RegPunto3D p{1003, 1999.99996, 0};
  ASSERT_EQ(BuscarPkDesplazamiento(&p, 2, recta.data(), &res, &d, 0, 0.0, 0, 1), 1);
  EXPECT_NEAR(res.pk, -0.00004, 1e-9);
  EXPECT_EQ(Buscar(recta, p.X, p.Y).ok, 0);  // before the alignment's first chainage
}

TEST(PkDesplazamiento, EqualOffsetsKeepTheEarlierElement) {
  // On the joint of two straights both give offset 0.
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 0), Recta(100, 0, 100, 50),
                                Recta(200, 70.711, 170.711, 50)};
  Pie s = Buscar(e, 0, 100, 0, 0);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.r.pk, 100, 1e-9);
  EXPECT_EQ(s.r.azimut, 0);  // the first straight's
}

TEST(PkDesplazamiento, FarPointGivesNothingWithTheNearRecordFilter) {
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 0), Recta(100, 0, 100, 0)};
  EXPECT_EQ(CalcularRadioBusquedaEje(2, e.data()), 5000);
  // 6000 m to the side: the foot exists, but no record lies within 5000 m.
  EXPECT_EQ(Buscar(e, 6000, 50, 0, 1).ok, 0);
  Pie s = Buscar(e, 6000, 50, 0, 0);
  EXPECT_EQ(s.ok, 1);
  EXPECT_NEAR(s.d, 6000, 1e-9);
  // The radius grows with the largest radius and the largest chainage step.
  std::vector<RegElementoEje> g{Recta(-7000, 0, 0, 0), Arco(-500, 0, 6500, 0, -6200),
                                Recta(0, 0, 7000, 0)};
  EXPECT_EQ(CalcularRadioBusquedaEje(3, g.data()), 6500);
}

TEST(PkDesplazamiento, RecordsOfUnknownTypeAreSkipped) {
  std::vector<RegElementoEje> e{Recta(0, 0, 0, 0), Recta(100, 0, 100, 0), Recta(200, 0, 200, 0)};
  e[1].tipo = 7;
  EXPECT_EQ(Buscar(e, 2, 150).ok, 0);
  Pie s = Buscar(e, 2, 50);
  EXPECT_EQ(s.ok, 1);
  EXPECT_NEAR(s.r.pk, 50, 1e-9);
}

// Every point of the table, and with it the faults of the near-record filter (only the
// first run of records near the point was searched) and of the clothoid (a foot in its
// first or last centimetre was found by no element).
TEST(PkDesplazamiento, ReferenceTable) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  ASSERT_GT(t.inversos.size(), 200u);
  int fuera = 0, dentro = 0;
  for (const auto& v : t.inversos) {
    std::vector<RegElementoEje> e = t.ejes[v.eje];
    SCOPED_TRACE(v.eje + " x " + std::to_string(v.x) + " y " + std::to_string(v.y));
    for (int usarUltimo = 0; usarUltimo < 2; ++usarUltimo) {
      Pie s = Buscar(e, v.x, v.y, usarUltimo, 1);
      if (v.fuera) {
        EXPECT_EQ(s.ok, 0);
        ++fuera;
        continue;
      }
      ASSERT_EQ(s.ok, 1);
      EXPECT_NEAR(s.r.pk, v.pk, 2e-5);
      EXPECT_NEAR(s.d, v.d, 2e-5);
      EXPECT_NEAR(referencia::DiferenciaAzimut(s.r.azimut, v.azimut), 0, 2e-5);
      if (v.radio == 0) {
        EXPECT_EQ(s.r.radio, 0);
      } else {
        EXPECT_NEAR(1 / s.r.radio, 1 / v.radio, 1e-9);
      }
      ++dentro;
    }
  }
  EXPECT_GT(fuera, 10);
  EXPECT_GT(dentro, 300);
}

// The point at chainage c and offset d from the element's own geometry, also within
// 0.2 mm of a record (where the chainage computation gives the record's point).
RegPunto3D PuntoGeometrico(std::vector<RegElementoEje>& e, double c, double d) {
  const int i = BuscarElementoEnPk(static_cast<int>(e.size()), e.data(), c);
  EXPECT_GE(i, 0);
  RegPunto3D p{};
  double az = 0, r;
  if (e[i].tipo == TIPO_REGISTRO_RECTA) CalcularPuntoEnRecta(&e[i], c, &p, &az, &r);
  if (e[i].tipo == TIPO_REGISTRO_ARCO) CalcularPuntoEnArco(&e[i], c, &p, &az, &r);
  if (e[i].tipo == TIPO_REGISTRO_CLOTOIDE) CalcularPuntoEnClotoide(e.data(), i, c, &p, 0, &az, &r);
  const double a = az * std::numbers::pi / 200;
  return RegPunto3D{p.X + d * std::cos(a), p.Y - d * std::sin(a), 0};
}

// point -> (chainage, offset) -> point, everywhere on the alignments of the table and on
// one far from the origin, for offsets up to 30 m (60 m on the one that comes back),
// dense near the joints: within 0.1 mm wherever the chainage found lies 0.2 mm or more
// from a record. Nearer a record the chainage computation gives the record's own point,
// so a point comes back moved along the alignment by the distance of its foot from the
// record (at most 0.2 mm, times 1 + offset / radius).
TEST(PkDesplazamiento, RoundTripGivesThePointBack) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  std::vector<RegElementoEje> lejos = t.ejes["derecha"];
  for (auto& r : lejos) {
    r.x += 497500.0;  // a projected grid's coordinates
    r.y += 4392700.0;
  }
  t.ejes["lejos"] = lejos;
  std::mt19937 azar(7);
  for (const char* nombre : {"derecha", "izquierda", "vuelta", "lejos"}) {
    std::vector<RegElementoEje> e = t.ejes[nombre];
    const bool vuelta = std::string(nombre) == "vuelta";
    const double maxD = vuelta ? 60 : 30;
    const double radioMinimo = vuelta ? 80 : 200;
    std::uniform_real_distribution<double> pk(e.front().pk, e.back().pk);
    std::uniform_real_distribution<double> d(-maxD, maxD);
    double peor = 0;
    int enJuntas = 0;
    for (int k = 0; k < 20000; ++k) {
      double c = pk(azar);
      if (k % 2 == 0) {
        const RegElementoEje& junta = e[1 + k / 2 % (e.size() - 2)];
        c = junta.pk + std::uniform_real_distribution<double>(-0.001, 0.001)(azar);
      }
      const double o = d(azar);
      const RegPunto3D p = k % 4 == 0 ? PuntoGeometrico(e, c, o) : PuntoEn(e, c, o);
      Pie s = Buscar(e, p.X, p.Y);
      ASSERT_EQ(s.ok, 1) << nombre << " pk " << c;
      const RegPunto3D q = PuntoEn(e, s.r.pk, s.d);
      const double error = std::hypot(q.X - p.X, q.Y - p.Y);
      double junta = 1;
      for (const auto& r : e) junta = std::min(junta, std::fabs(r.pk - s.r.pk));
      if (junta < TOLERANCIA_PK_REGISTRO) {
        ++enJuntas;
        EXPECT_LT(error, junta * (1 + std::fabs(o) / radioMinimo) + 1e-5) << nombre << " " << c;
      } else {
        peor = std::max(peor, error);
      }
    }
    EXPECT_LT(peor, 1e-4) << nombre;
    EXPECT_GT(enJuntas, 100) << nombre;
  }
}

// The alignment that comes back: a point between its branches near the start lies in
// the first run of records near it only on the way out; its foot is on the way back.
TEST(PkDesplazamiento, SmallestOffsetOverEveryPassOfTheAlignment) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  std::vector<RegElementoEje> e = t.ejes["vuelta"];
  Pie s = Buscar(e, 120, 500);
  ASSERT_EQ(s.ok, 1);
  EXPECT_GT(s.r.pk, 20000);
  EXPECT_NEAR(s.d, 55.9258, 1e-3);
  // The same with a short alignment that the search tries whole.
  std::vector<RegElementoEje> corto{Recta(0, 0, 0, 0), Recta(8000, 0, 8000, 100),
                                    Recta(8200, 200, 8000, 200), Recta(16200, 200, 0, 200)};
  s = Buscar(corto, 150, 100);
  ASSERT_EQ(s.ok, 1);
  EXPECT_NEAR(s.r.pk, 16100, 1e-6);
  EXPECT_NEAR(s.d, 50, 1e-6);
}

// The memory of the last foot: a point 0.5 m from the last one whose foot has left the
// remembered element is still found (it was 0); memories of other alignments and
// of arrays that changed are never used.
TEST(PkDesplazamiento, MemoryOfTheLastFootIsCheckedAndFallsBack) {
  // Forty short straights, then an arc of radius 100 and a straight after it.
  std::vector<RegElementoEje> e;
  for (int k = 0; k < 40; ++k) e.push_back(Recta(10.0 * k, 0, 10.0 * k, 0));
  const double pkArco = 400;
  e.push_back(Arco(pkArco, 0, 400, 0, 100));
  const double largo = 60;
  RegPunto3D fin{};
  double azFin = 0, r;
  CalcularPuntoEnArco(&e.back(), pkArco + largo, &fin, &azFin, &r);
  e.push_back(Recta(pkArco + largo, fin.X, fin.Y, azFin));
  const double azr = azFin * std::numbers::pi / 200;
  const RegPunto3D fin2{fin.X + 100 * std::sin(azr), fin.Y + 100 * std::cos(azr), 0};
  e.push_back(Recta(pkArco + largo + 100, fin2.X, fin2.Y, azFin));
  const RegPunto3D centro{100, 400, 0};
  // A point 2 m from the centre, seen in the direction of the arc 10 m before its end,
  // then 0.5 m on, in the direction of the straight after it.
  auto direccion = [&](double pk) {
    RegPunto3D p = PuntoEn(e, pk, 0);
    const double l = std::hypot(p.X - centro.X, p.Y - centro.Y);
    return RegPunto3D{centro.X + 2 * (p.X - centro.X) / l, centro.Y + 2 * (p.Y - centro.Y) / l, 0};
  };
  const RegPunto3D p1 = direccion(pkArco + largo - 10);
  Pie a = Buscar(e, p1.X, p1.Y);
  ASSERT_EQ(a.ok, 1);
  EXPECT_NEAR(a.r.pk, pkArco + largo - 10, 1e-6);
  RegPunto3D p2 = direccion(pkArco + largo + 0.0);
  const double az = std::atan2(p2.X - p1.X, p2.Y - p1.Y);
  p2 = RegPunto3D{p1.X + 0.5 * std::sin(az), p1.Y + 0.5 * std::cos(az), 0};
  Pie b = Buscar(e, p2.X, p2.Y);
  Pie todos = BuscarEnTodos(e, p2);
  ASSERT_EQ(todos.ok, 1);
  ASSERT_EQ(b.ok, 1);
  EXPECT_GT(b.r.pk, pkArco + largo);  // on the straight after the arc
  EXPECT_EQ(b.r.pk, todos.r.pk);
  EXPECT_EQ(b.d, todos.d);

  // Another alignment of the same thread near the same point does not see that memory.
  std::vector<RegElementoEje> otro;
  for (int k = 0; k < 40; ++k) otro.push_back(Recta(10.0 * k, 97.0, 350.0 + 2.0 * k, 0));
  Pie c = Buscar(otro, p2.X, p2.Y);
  Pie cTodos = BuscarEnTodos(otro, p2);
  EXPECT_EQ(c.ok, cTodos.ok);
  EXPECT_EQ(c.r.pk, cTodos.r.pk);

  // The same array changed in place: moved 100 km east.
  Pie antes = Buscar(e, p1.X, p1.Y);
  ASSERT_EQ(antes.ok, 1);
  for (auto& reg : e) reg.x += 100000;
  Pie movido = Buscar(e, p1.X + 100000, p1.Y);
  ASSERT_EQ(movido.ok, 1);
  EXPECT_NEAR(movido.r.pk, antes.r.pk, 1e-9);
  EXPECT_NEAR(movido.d, antes.d, 1e-9);
  EXPECT_EQ(Buscar(e, p1.X, p1.Y).ok, 0);  // nothing left there
}

TEST(PkDesplazamiento, ArrayReusedForAnotherAlignmentOfTheSameCount) {
  std::vector<RegElementoEje> a = sintetico::GenerarEje(200, 11);
  std::vector<RegElementoEje> zona = a;
  auto puntos = sintetico::PuntosCercanos(a, 50, 20, 3);
  for (const auto& c : puntos) ASSERT_EQ(Buscar(zona, c.p.X, c.p.Y).ok, 1);
  // The same storage now holds an alignment whose first, middle and last records are
  // those of the first one, and whose other records lie 3 km further north.
  const size_t n = a.size();
  for (size_t k = 1; k + 1 < n; ++k) {
    if (k != n / 2) zona[k].y += 3000;
  }
  for (const auto& c : puntos) {
    Pie s = Buscar(zona, c.p.X, c.p.Y);
    Pie todos = BuscarEnTodos(zona, c.p);
    ASSERT_EQ(s.ok, todos.ok);
    if (s.ok) {
      EXPECT_EQ(s.r.pk, todos.r.pk);
      EXPECT_EQ(s.d, todos.d);
    }
  }
}

// The index over a long alignment gives the answer of a search of every element, for
// points near it, far from it, between its passes and around it: on a road that keeps
// its direction and on one that wanders across itself.
TEST(PkDesplazamiento, IndexedSearchEqualsTheSearchOfEveryElement) {
  for (bool alternar : {true, false}) {
    std::vector<RegElementoEje> e = sintetico::GenerarEje(1000, 5, 10000, 20000, alternar);
    auto cerca = sintetico::PuntosCercanos(e, 600, 60, 9);
    std::mt19937 azar(17);
    double xMin = 1e18, xMax = -1e18, yMin = 1e18, yMax = -1e18;
    for (const auto& r : e) {
      xMin = std::min(xMin, r.x);
      xMax = std::max(xMax, r.x);
      yMin = std::min(yMin, r.y);
      yMax = std::max(yMax, r.y);
    }
    std::uniform_real_distribution<double> ux(xMin - 8000, xMax + 8000);
    std::uniform_real_distribution<double> uy(yMin - 8000, yMax + 8000);
    std::vector<RegPunto3D> puntos;
    for (const auto& c : cerca) puntos.push_back(c.p);
    for (int k = 0; k < 300; ++k) puntos.push_back(RegPunto3D{ux(azar), uy(azar), 0});
    int encontrados = 0, lejos = 0;
    for (int usarUltimo = 0; usarUltimo < 2; ++usarUltimo) {
      for (const auto& p : puntos) {
        Pie s = Buscar(e, p.X, p.Y, usarUltimo, 1);
        Pie todos = BuscarEnTodos(e, p);
        ASSERT_EQ(s.ok, todos.ok) << p.X << " " << p.Y;
        if (!s.ok) continue;
        ++encontrados;
        if (std::fabs(s.d) > 60) ++lejos;
        EXPECT_EQ(s.r.pk, todos.r.pk);
        EXPECT_EQ(s.d, todos.d);
        EXPECT_EQ(s.r.azimut, todos.r.azimut);
        EXPECT_EQ(s.r.radio, todos.r.radio);
      }
    }
    EXPECT_GT(encontrados, 1200);
    EXPECT_GT(lejos, 50);  // far points found their feet too
    // Points walked along the alignment a few centimetres at a time, where the memory of
    // the last foot is used.
    for (double c = e.front().pk; c < e.front().pk + 250; c += 0.07) {
      const RegPunto3D p = PuntoEn(e, c, 4.5);
      Pie s = Buscar(e, p.X, p.Y);
      Pie todos = BuscarEnTodos(e, p);
      ASSERT_EQ(s.ok, todos.ok);
      EXPECT_EQ(s.r.pk, todos.r.pk);
    }
  }
}

// The drawing worker and a screen search at the same time, each on an alignment of its
// own and both on one they share (read only), each thread with its own memory.
TEST(PkDesplazamiento, ThreadsSearchAtTheSameTime) {
  std::vector<RegElementoEje> a = sintetico::GenerarEje(400, 21);
  std::vector<RegElementoEje> b = sintetico::GenerarEje(300, 22, 15000, 25000);
  std::vector<RegElementoEje> comun = sintetico::GenerarEje(350, 23, -5000, 4000);
  struct Caso {
    std::vector<RegElementoEje>* eje;
    RegPunto3D p;
    Pie esperado;
  };
  auto casos = [&](std::vector<RegElementoEje>& eje, unsigned semilla) {
    std::vector<Caso> v;
    for (const auto& c : sintetico::PuntosCercanos(eje, 400, 30, semilla))
      v.push_back(Caso{&eje, c.p, BuscarEnTodos(eje, c.p)});
    return v;
  };
  std::vector<Caso> deA = casos(a, 1), deB = casos(b, 2), deComun = casos(comun, 3);
  std::atomic<int> errores{0};
  auto trabajo = [&](const std::vector<Caso>* propios) {
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
      for (const std::vector<Caso>* lista :
           {propios, static_cast<const std::vector<Caso>*>(&deComun)}) {
        for (const Caso& c : *lista) {
          Pie s = Buscar(*c.eje, c.p.X, c.p.Y);
          if (s.ok != c.esperado.ok || s.r.pk != c.esperado.r.pk || s.d != c.esperado.d) ++errores;
        }
      }
    }
  };
  std::thread t1(trabajo, &deA);
  std::thread t2(trabajo, &deB);
  t1.join();
  t2.join();
  EXPECT_EQ(errores.load(), 0);
}

TEST(PkDesplazamiento, TwoPointLineProlongedFiveHundredMetres) {
  RegElementoEje linea[2];
  const RegPunto3D a{0, 0, 5}, b{0, 10, 7};
  CrearEjeDosPuntos(linea, &a, &b);
  EXPECT_EQ(linea[0].pk, 0);
  EXPECT_EQ(linea[1].pk, 10);
  EXPECT_EQ(linea[0].longitud, 10);
  EXPECT_EQ(linea[1].longitud, 0);
  EXPECT_EQ(linea[0].z, 5);
  EXPECT_EQ(linea[1].azimut, 0);
  RegElementoEje r;
  double d;
  const RegPunto3D p{2, -300, 0};
  ASSERT_EQ(CalcularPkDesplazamientoEnRecta(&p, 2, linea, &r, &d), 1);
  EXPECT_NEAR(r.pk, -300, 1e-9);
  EXPECT_NEAR(d, 2, 1e-9);
  const RegPunto3D q{2, -600, 0};
  EXPECT_EQ(CalcularPkDesplazamientoEnRecta(&q, 2, linea, &r, &d), 0);
  const RegPunto3D s{-1, 505, 0};
  ASSERT_EQ(CalcularPkDesplazamientoEnRecta(&s, 2, linea, &r, &d), 1);
  EXPECT_NEAR(r.pk, 505, 1e-9);
  EXPECT_NEAR(d, -1, 1e-9);
  // One record, two records 5 mm apart, three records: no line.
  EXPECT_EQ(CalcularPkDesplazamientoEnRecta(&p, 1, linea, &r, &d), 0);
  RegElementoEje corta[2];
  const RegPunto3D c{0, 0.005, 0};
  CrearEjeDosPuntos(corta, &a, &c);
  EXPECT_EQ(CalcularPkDesplazamientoEnRecta(&p, 2, corta, &r, &d), 0);
  RegElementoEje tres[3] = {linea[0], linea[1], linea[1]};
  EXPECT_EQ(CalcularPkDesplazamientoEnRecta(&p, 3, tres, &r, &d), 0);
}

class PkDesplazamientoFichero : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
};

TEST_F(PkDesplazamientoFichero, ChainageAndOffsetOnTheAlignmentOfAFile) {
  referencia::TablaPk t = referencia::LeerTablaPk();
  const std::vector<RegElementoEje>& e = t.ejes["izquierda"];
  ASSERT_EQ(EscribirRegistrosEje("\\eje.eje", e.data(), static_cast<int>(e.size())), 1);
  int probados = 0;
  for (const auto& v : t.inversos) {
    if (v.eje != "izquierda") continue;
    const RegPunto3D p{v.x, v.y, 0};
    double pk = -1, d = -1;
    const int ok = CalcularPkDesplazamientoEnFicheroEje("\\eje.eje", &p, &pk, &d, 0);
    if (v.fuera) {
      EXPECT_EQ(ok, 0);
      continue;
    }
    ASSERT_EQ(ok, 1);
    // The file keeps millimetres and 0.1 mgon.
    EXPECT_NEAR(pk, v.pk, 0.005);
    EXPECT_NEAR(d, v.d, 0.005);
    ++probados;
  }
  EXPECT_GT(probados, 50);
  EXPECT_TRUE(TakeBoxes().empty());
  // Off the alignment: the error box when asked for.
  const RegPunto3D lejos{-90000, 0, 0};
  double pk = -1, d = -1;
  EXPECT_EQ(CalcularPkDesplazamientoEnFicheroEje("\\eje.eje", &lejos, &pk, &d, 1), 0);
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(pk, -1);
  // An unreadable file: 0 without a box.
  EXPECT_EQ(CalcularPkDesplazamientoEnFicheroEje("\\no.eje", &lejos, &pk, &d, 1), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
