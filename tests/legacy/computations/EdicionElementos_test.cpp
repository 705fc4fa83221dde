// Removing elements, replacing a run of them by a vertex and editing curve radii and
// lengths in the element list: after each edit every joint closes within 0.1 mm and
// 1e-4 gon; the symmetric pairs are checked against the Fresnel construction of
// tests/fixtures/legacy/par_clotoides_ref.py; refusals leave every byte.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/EnlaceClotoides.h"
#include "alignment/Recta.h"
#include "legacy/computations/ParClotoides.h"
#include "tests/legacy/computations/EjesPrueba.h"
#include "tests/legacy/computations/Referencias.h"
#include "tests/support/registry_fixture.h"

namespace {

using SupresionElementos = testsupport::RegistryDeviceTest;
using EdicionCurvas = testsupport::RegistryDeviceTest;
using ejes::Bytes;
using ejes::P;

CElementoEje* E(CEjeElementos& eje, int i) {
  return *eje.ObtenerElemento(i);
}

double Dist(const RegPunto3D& a, const RegPunto3D& b) {
  return ejes::Distancia(a, b);
}

// Every joint closed: 0.1 mm and 1e-4 gon (straight pairs may meet at an angle).
::testing::AssertionResult Unido(CEjeElementos& eje) {
  CVectorBloques<double> d, a;
  eje.CalcularErroresDistancia(&d, 0.0);
  eje.CalcularErroresAngulares(&a, 0.0);
  for (int i = 0; i < d.ObtenerNumElementos(); ++i) {
    if (*d.ObtenerElemento(i) > 1e-4)
      return ::testing::AssertionFailure() << "gap " << *d.ObtenerElemento(i) << " at " << i;
    if (*a.ObtenerElemento(i) > 1e-4)
      return ::testing::AssertionFailure() << "kink " << *a.ObtenerElemento(i) << " at " << i;
  }
  return ::testing::AssertionSuccess();
}

// The right-angle corner of case 1 of the reference: north along x = 1000 to V (1000,
// 2000), then east.
const RegPunto3D A1 = P(1000, 1400), V = P(1000, 2000), B2 = P(1600, 2000);

// Straight, clothoid pair of radius r, straight.
void ParVertice(CEjeElementos* eje, double r) {
  auto* s1 = new CRecta(A1, V);
  CRecta s2(B2, V);
  auto* k1 = new CClotoide();
  auto* k2 = new CClotoide();
  ASSERT_EQ(EncajarParClotoides(s1, &s2, r, 1, 1, k1, k2), 1);
  k2->Invertir();
  s2.Invertir();
  eje->Anadir(s1);
  eje->Anadir(k1);
  eje->Anadir(k2);
  eje->Anadir(new CRecta(s2));
  eje->FijarPkInicial(0.0);
}

// Straight, clothoid a1, arc r, clothoid a2, straight (a clothoid of parameter 0 left out).
void CurvaSimple(CEjeElementos* eje, double r, double a1, double a2) {
  auto* s1 = new CRecta(A1, V);
  CRecta s2(B2, V);
  auto* k1 = new CClotoide();
  auto* k = new CArco();
  auto* k2 = new CClotoide();
  ASSERT_EQ(EnlazarRectasConClotoides(s1, &s2, r, a1, a2, 1, 1, k1, k, k2), 1);
  s2.Invertir();
  eje->Anadir(s1);
  if (a1 > 0)
    eje->Anadir(k1);
  else
    delete k1;
  eje->Anadir(k);
  if (a2 > 0)
    eje->Anadir(k2);
  else
    delete k2;
  eje->Anadir(new CRecta(s2));
  eje->FijarPkInicial(0.0);
}

struct Referencia {
  RegPunto3D ts1, ts2;
  double a;
};

// Case 1 of par_clotoides_ref.txt: the pair of radius 100 in that corner.
Referencia ParReferencia() {
  Referencia r{};
  referencia::LeerTablaLegado("par_clotoides_ref.txt",
                              [&](const std::string& clase, std::istringstream& in) {
                                int caso = 0;
                                double v[9];
                                in >> caso;
                                if (clase != "par" || caso != 1) return;
                                for (double& x : v) in >> x;
                                in >> r.ts1.X >> r.ts1.Y >> r.ts2.X >> r.ts2.Y >> r.a;
                              });
  return r;
}

// ---- Removal -------------------------------------------------------------------------

TEST_F(SupresionElementos, WhatCanBeRemoved) {
  CEjeElementos curva;
  CurvaSimple(&curva, 100, 80, 80);  // s k a k s
  CEjeElementos par;
  ParVertice(&par, 100);  // s k k s
  CEjeElementos rectas;
  rectas.Anadir(new CRecta(P(0, 0), P(0, 100)));
  rectas.Anadir(new CRecta(P(0, 100), P(50, 150)));
  rectas.Anadir(new CRecta(P(50, 150), P(150, 150)));
  struct Caso {
    CEjeElementos* eje;
    int i;
    int puede;
  } casos[] = {{&curva, -1, 0}, {&curva, 5, 0}, {&curva, 0, 1}, {&curva, 4, 1}, {&curva, 1, 1},
               {&curva, 2, 1},  {&curva, 3, 1}, {&par, 1, 1},   {&par, 2, 1},   {&rectas, 1, 1}};
  for (const auto& c : casos) EXPECT_EQ(c.eje->PuedeSuprimirse(c.i), c.puede) << c.i;
  EXPECT_EQ(par.EsClotoideDeVertice(1), 1);
  EXPECT_EQ(par.EsClotoideDeVertice(2), 1);
  EXPECT_EQ(curva.EsClotoideDeVertice(1), 0);
  EXPECT_EQ(rectas.EsUnionDeRectas(1), 1);
  EXPECT_EQ(curva.EsUnionDeRectas(1), 0);
  int r1 = -1, r2 = -1, a = -1;
  double p1 = -1, p2 = -1;
  EXPECT_EQ(curva.ObtenerCurvaDeClotoide(3, &r1, &r2, &a, &p1, &p2), 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(r1, 0);
  EXPECT_EQ(r2, 4);
  EXPECT_NEAR(p1, 80, 1e-9);
  EXPECT_EQ(curva.ObtenerCurvaDeClotoide(1, &r1, &r2, &a, &p1, &p2), 0);
  EXPECT_EQ(par.ObtenerCurvaDeClotoide(1, &r1, &r2, &a, &p1, &p2), -1);

  // An arc between two clothoids at index 1 may go, but there is no straight two before.
  CEjeElementos corto;
  corto.Anadir(new CClotoide(P(0, 0), 0.0, 100.0, 80.0));
  corto.Anadir(ejes::ArcoDesde(PuntoFinalDe(E(corto, 0)), E(corto, 0)->AzimutFinal(), 100, 30));
  corto.Anadir(new CClotoide(PuntoFinalDe(E(corto, 1)), E(corto, 1)->AzimutFinal(), 60.0, 80.0));
  corto.Anadir(new CRecta(P(500, 500), P(600, 500)));
  EXPECT_EQ(corto.PuedeSuprimirse(1), 1);
  const auto antes = Bytes(corto);
  EXPECT_EQ(corto.SuprimirArco(1), 0);
  EXPECT_EQ(Bytes(corto), antes);
}

TEST_F(SupresionElementos, StraightsMeetAtTheirVertex) {
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, 0), P(0, 100)));
  eje.Anadir(new CRecta(P(0, 100), P(50, 150)));
  eje.Anadir(new CRecta(P(50, 150), P(150, 150)));
  eje.FijarPkInicial(0.0);
  ASSERT_EQ(eje.SuprimirElemento(1), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 2);
  EXPECT_LT(Dist(PuntoFinalDe(E(eje, 0)), P(0, 150)), 1e-9);
  EXPECT_LT(Dist(PuntoInicialDe(E(eje, 1)), P(0, 150)), 1e-9);
  EXPECT_NEAR(E(eje, 1)->ObtenerPk(), 150.0, 1e-9);
  EXPECT_EQ(eje.EstaModificado(), 1);

  CEjeElementos paralelas;
  paralelas.Anadir(new CRecta(P(0, 0), P(0, 100)));
  paralelas.Anadir(new CRecta(P(0, 100), P(10, 100)));
  paralelas.Anadir(new CRecta(P(10, 100), P(10, 200)));
  const auto antes = Bytes(paralelas);
  EXPECT_EQ(paralelas.SuprimirElemento(1), 0);
  EXPECT_EQ(Bytes(paralelas), antes);
  EXPECT_EQ(paralelas.ObtenerNumElementos(), 3);

  // The first element goes alone; the new first keeps its start.
  ASSERT_EQ(paralelas.SuprimirElemento(0), 1);
  EXPECT_LT(Dist(PuntoInicialDe(E(paralelas, 0)), P(0, 100)), 1e-12);
}

TEST_F(SupresionElementos, AnArcBetweenClothoidsBecomesASymmetricPair) {
  const Referencia ref = ParReferencia();
  CEjeElementos eje;
  CurvaSimple(&eje, 100, 60, 90);
  ASSERT_TRUE(Unido(eje));
  ASSERT_EQ(eje.SuprimirElemento(2), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 4);
  EXPECT_TRUE(Unido(eje));
  auto* k1 = static_cast<CClotoide*>(E(eje, 1));
  auto* k2 = static_cast<CClotoide*>(E(eje, 2));
  EXPECT_NEAR(k1->ObtenerParametro(), ref.a, 1e-6);
  EXPECT_NEAR(k2->ObtenerParametro(), ref.a, 1e-6);
  EXPECT_LT(Dist(PuntoFinalDe(E(eje, 0)), ref.ts1), 1e-4);
  EXPECT_LT(Dist(PuntoInicialDe(E(eje, 3)), ref.ts2), 1e-4);
  EXPECT_LT(Dist(PuntoFinalDe(E(eje, 3)), B2), 1e-9);
  EXPECT_NEAR(E(eje, 3)->ObtenerPk(), E(eje, 2)->ObtenerPk() + E(eje, 2)->ObtenerLongitud(), 1e-9);
}

TEST_F(SupresionElementos, ClothoidsOfAVertexOrOfACurve) {
  // Either clothoid of a vertex pair: both go, the straights meet at the vertex.
  for (int i : {1, 2}) {
    CEjeElementos par;
    ParVertice(&par, 100);
    ASSERT_EQ(par.SuprimirElemento(i), 1) << i;
    ASSERT_EQ(par.ObtenerNumElementos(), 2);
    EXPECT_LT(Dist(PuntoFinalDe(E(par, 0)), V), 1e-6);
    EXPECT_LT(Dist(PuntoInicialDe(E(par, 1)), V), 1e-6);
  }
  // The exit clothoid of a curve: clothoid, arc of the same radius, trimmed straights.
  CEjeElementos curva;
  CurvaSimple(&curva, 100, 80, 80);
  ASSERT_EQ(curva.SuprimirElemento(3), 1);
  ASSERT_EQ(curva.ObtenerNumElementos(), 4);
  EXPECT_EQ(E(curva, 1)->ObtenerTipo(), TIPO_ELEMENTO_CLOTOIDE);
  EXPECT_EQ(E(curva, 2)->ObtenerTipo(), TIPO_ELEMENTO_ARCO);
  EXPECT_NEAR(static_cast<CArco*>(E(curva, 2))->ObtenerRadioAbsoluto(), 100.0, 1e-9);
  EXPECT_NEAR(static_cast<CClotoide*>(E(curva, 1))->ObtenerParametro(), 80.0, 1e-9);
  EXPECT_TRUE(Unido(curva));
  // The only clothoid of a curve: straight, arc, straight with the arc's radius.
  CEjeElementos una;
  CurvaSimple(&una, 100, 80, 0);
  ASSERT_EQ(una.ObtenerNumElementos(), 4);
  ASSERT_EQ(una.SuprimirElemento(1), 1);
  ASSERT_EQ(una.ObtenerNumElementos(), 3);
  EXPECT_EQ(E(una, 1)->ObtenerTipo(), TIPO_ELEMENTO_ARCO);
  EXPECT_NEAR(static_cast<CArco*>(E(una, 1))->ObtenerRadioAbsoluto(), 100.0, 1e-9);
  EXPECT_TRUE(Unido(una));
  // Tangent points of a plain arc of radius 100 in a right angle: 100 m from V.
  EXPECT_LT(Dist(PuntoFinalDe(E(una, 0)), P(1000, 1900)), 1e-4);
  EXPECT_LT(Dist(PuntoInicialDe(E(una, 2)), P(1100, 2000)), 1e-4);
}

TEST_F(SupresionElementos, TakingOutAndClosingTheGap) {
  auto tres = [](CEjeElementos* eje) {
    eje->Anadir(new CRecta(P(0, 0), P(0, 100)));
    eje->Anadir(new CRecta(P(0, 100), P(100, 100)));
    eje->Anadir(new CRecta(P(100, 100), P(100, 200)));
    eje->FijarPkInicial(50.0);
    eje->FijarElemento(2);
  };
  CEjeElementos con;
  tres(&con);
  con.QuitarElemento(1, 1);
  ASSERT_EQ(con.ObtenerNumElementos(), 2);
  EXPECT_LT(Dist(PuntoInicialDe(E(con, 1)), P(0, 100)), 1e-9);
  EXPECT_NEAR(E(con, 1)->ObtenerAzimut(), 100.0, 1e-9);  // the removed one's direction
  EXPECT_EQ(E(con, 1)->ObtenerPk(), 0.0);
  EXPECT_EQ(E(con, 1)->ObtenerMarcas(), 0);
  CEjeElementos sin;
  tres(&sin);
  sin.QuitarElemento(1, 0);
  EXPECT_LT(Dist(PuntoFinalDe(E(sin, 1)), P(0, 200)), 1e-9);
  CEjeElementos ultimo;
  tres(&ultimo);
  ultimo.QuitarElemento(2, 1);
  ASSERT_EQ(ultimo.ObtenerNumElementos(), 2);
  EXPECT_LT(Dist(PuntoFinalDe(E(ultimo, 1)), P(100, 100)), 1e-9);
  EXPECT_EQ(E(ultimo, 0)->ObtenerPk() + E(ultimo, 1)->ObtenerPk(), 0.0);
}

TEST_F(SupresionElementos, ARunReplacedByAVertex) {
  CEjeElementos curva;
  CurvaSimple(&curva, 100, 80, 80);
  ASSERT_NE(curva.SustituirPorVertice(3, 1), 0);
  ASSERT_EQ(curva.ObtenerNumElementos(), 2);
  EXPECT_LT(Dist(PuntoFinalDe(E(curva, 0)), V), 1e-6);
  EXPECT_LT(Dist(PuntoInicialDe(E(curva, 1)), V), 1e-6);
  EXPECT_LT(Dist(PuntoFinalDe(E(curva, 1)), B2), 1e-9);

  // One arc among arcs: two new straights meet where its tangents cross.
  CEjeElementos arcos;
  RegPunto3D p = P(0, 0);
  double az = 0;
  for (double radio : {200.0, 100.0, 200.0}) {
    CArco* a = ejes::ArcoDesde(p, az, radio, 40);
    arcos.Anadir(a);
    p = PuntoFinalDe(a);
    az = a->AzimutFinal();
  }
  const RegPunto3D inicio = PuntoInicialDe(E(arcos, 1)), fin = PuntoFinalDe(E(arcos, 1));
  const double az0 = E(arcos, 1)->ObtenerAzimut(), az1 = E(arcos, 1)->AzimutFinal();
  ASSERT_NE(arcos.SustituirPorVertice(1, 1), 0);
  ASSERT_EQ(arcos.ObtenerNumElementos(), 4);
  EXPECT_EQ(E(arcos, 1)->ObtenerTipo(), TIPO_ELEMENTO_RECTA);
  EXPECT_EQ(E(arcos, 2)->ObtenerTipo(), TIPO_ELEMENTO_RECTA);
  EXPECT_LT(Dist(PuntoInicialDe(E(arcos, 1)), inicio), 1e-9);
  EXPECT_LT(Dist(PuntoFinalDe(E(arcos, 2)), fin), 1e-9);
  EXPECT_NEAR(E(arcos, 1)->ObtenerAzimut(), az0, 1e-6);
  EXPECT_NEAR(E(arcos, 2)->ObtenerAzimut(), az1, 1e-6);
  EXPECT_LT(Dist(PuntoFinalDe(E(arcos, 1)), PuntoInicialDe(E(arcos, 2))), 1e-9);

  // Parallel tangents do not meet.
  CEjeElementos u;
  u.Anadir(new CRecta(P(0, 0), P(0, 100)));
  u.Anadir(new CArco(P(0, 100), P(100, 100), 50.0));
  u.Anadir(new CRecta(P(100, 100), P(100, 0)));
  const auto antes = Bytes(u);
  EXPECT_EQ(u.SustituirPorVertice(1, 1), 0);
  EXPECT_EQ(Bytes(u), antes);
}

// ---- Radius and length edits -----------------------------------------------------------

TEST_F(EdicionCurvas, NewRadiiOfAClothoid) {
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, 0), P(0, 100)));
  eje.Anadir(new CClotoide(P(0, 100), 0.0, 200.0, 100.0));
  const RegPunto3D f = PuntoFinalDe(E(eje, 1));
  const double azf = E(eje, 1)->AzimutFinal();
  eje.Anadir(new CRecta(f, P(f.X + 100 * std::sin(azf * std::numbers::pi / 200),
                             f.Y + 100 * std::cos(azf * std::numbers::pi / 200))));
  eje.FijarPkInicial(0.0);
  auto* k = static_cast<CClotoide*>(E(eje, 1));
  ASSERT_EQ(eje.RedefinirRadiosClotoide(0.0, 150.0, k), 1);
  EXPECT_NEAR(k->ObtenerParametro(), 100.0, 1e-12);
  EXPECT_NEAR(k->ObtenerLongitud(), 100.0 * 100.0 / 150.0, 1e-9);
  EXPECT_LT(Dist(PuntoInicialDe(k), P(0, 100)), 1e-12);
  EXPECT_TRUE(Unido(eje));
  EXPECT_NEAR(E(eje, 2)->ObtenerPk(), 100.0 + 100.0 * 100.0 / 150.0, 1e-9);
  // Radii that give no clothoid are refused with nothing changed.
  const auto antes = Bytes(eje);
  EXPECT_EQ(eje.RedefinirRadiosClotoide(150.0, 150.0, k), 0);
  EXPECT_EQ(Bytes(eje), antes);
  CClotoide ajena;
  EXPECT_EQ(eje.RedefinirRadiosClotoide(0.0, 100.0, &ajena), 0);
  // An end radius of the other sign turns the clothoid the other way; its size stays.
  ASSERT_EQ(eje.ModificarRadioFinalClotoide(-150.0, k), 1);
  EXPECT_EQ(k->ObtenerRadioFinal(), -150.0);
  EXPECT_TRUE(Unido(eje));
}

TEST_F(EdicionCurvas, TheRadiusOfAPairAndOfTheArcItJoins) {
  const double a150 = 150.0 * std::sqrt(std::numbers::pi / 2);
  for (int cual : {1, 2}) {
    CEjeElementos par;
    ParVertice(&par, 100);
    auto* k = static_cast<CClotoide*>(E(par, cual));
    ASSERT_EQ(cual == 1 ? par.ModificarRadioParClotoides(150.0, k)
                        : par.ModificarRadioSegundaClotoide(150.0, k),
              1);
    EXPECT_NEAR(static_cast<CClotoide*>(E(par, 1))->ObtenerParametro(), a150, 1e-6);
    EXPECT_TRUE(Unido(par));
    EXPECT_LT(Dist(PuntoFinalDe(E(par, 3)), B2), 1e-9);
  }
  // Start radius of a clothoid after an arc of the same radius: the arc changes.
  CEjeElementos curva;
  CurvaSimple(&curva, 100, 80, 80);
  auto* salida = static_cast<CClotoide*>(E(curva, 3));
  ASSERT_NEAR(std::fabs(salida->ObtenerRadioInicial()), 100.0, 1e-9);
  const double signo = salida->ObtenerRadioInicial() > 0 ? 1 : -1;
  ASSERT_EQ(curva.ModificarRadioInicialClotoide(signo * 120.0, salida), 1);
  EXPECT_NEAR(static_cast<CArco*>(E(curva, 2))->ObtenerRadioAbsoluto(), 120.0, 1e-6);
  EXPECT_TRUE(Unido(curva));
  // A clothoid whose start radius differs from the arc's by 0.001 or more: refused.
  CEjeElementos otra;
  CurvaSimple(&otra, 100, 80, 80);
  auto* k3 = static_cast<CClotoide*>(E(otra, 3));
  k3->FijarRadioInicial(k3->ObtenerRadioInicial() + signo * 0.001);
  const auto antes = Bytes(otra);
  EXPECT_EQ(otra.ModificarRadioInicialClotoide(signo * 120.0, k3), 0);
  EXPECT_EQ(Bytes(otra), antes);
}

TEST_F(EdicionCurvas, ArcLengthsAreReachedThroughTheRadius) {
  CEjeElementos eje;  // straight, arc of radius 100, straight
  auto* s1 = new CRecta(A1, V);
  auto* s2 = new CRecta(V, B2);
  auto* arco = new CArco();
  ASSERT_EQ(arco->EncajarEntreRectas(s1, s2, 100.0, 1, 1), 1);
  arco->OrientarDesdePunto(PuntoFinalDe(s1));
  eje.Anadir(s1);
  eje.Anadir(arco);
  eje.Anadir(s2);
  eje.FijarPkInicial(0.0);
  ASSERT_TRUE(Unido(eje));
  const double l0 = E(eje, 1)->ObtenerLongitud();
  EXPECT_EQ(eje.AjustarLongitudArco(0, 1, l0), 1);  // the same radius back
  const auto antes = Bytes(eje);
  EXPECT_EQ(eje.AjustarLongitudArco(3, 1, l0 + 5), 0);  // a code its neighbours do not have
  EXPECT_EQ(Bytes(eje), antes);
  ASSERT_EQ(eje.AjustarLongitudArco(0, 1, 200.0), 1);
  EXPECT_NEAR(E(eje, 1)->ObtenerLongitud(), 200.0, 1e-6);
  EXPECT_NEAR(static_cast<CArco*>(E(eje, 1))->ObtenerRadioAbsoluto(), 400.0 / std::numbers::pi,
              1e-6);  // a quarter circle of 200 m
  EXPECT_TRUE(Unido(eje));

  // Straight, arc of 100, arc of 200 (a compound curve): the search through the radius.
  CEjeElementos compuesta;
  compuesta.Anadir(new CRecta(P(0, -100), P(0, 0)));
  compuesta.Anadir(ejes::ArcoDesde(P(0, 0), 0.0, 100.0, 40.0));
  compuesta.Anadir(
      ejes::ArcoDesde(PuntoFinalDe(E(compuesta, 1)), E(compuesta, 1)->AzimutFinal(), 200.0, 60.0));
  compuesta.FijarPkInicial(0.0);
  ASSERT_TRUE(Unido(compuesta));
  const auto antesCompuesta = Bytes(compuesta);
  EXPECT_EQ(compuesta.AjustarLongitudArco(3, 1, 40.0), 0);  // its own length: no bracket
  EXPECT_EQ(Bytes(compuesta), antesCompuesta);
  for (double l : {30.0, 55.0}) {
    CEjeElementos copia(compuesta);
    ASSERT_EQ(copia.AjustarLongitudArco(3, 1, l), 1) << l;
    EXPECT_NEAR(E(copia, 1)->ObtenerLongitud(), l, 0.001) << l;
    EXPECT_TRUE(Unido(copia)) << l;
  }
}

TEST_F(EdicionCurvas, ClothoidLengthWrittenBackOnlyWhenItFits) {
  CEjeElementos eje;
  CurvaSimple(&eje, 100, 80, 80);
  const double l = E(eje, 1)->ObtenerLongitud();
  // The length it has: found at once, nothing moves.
  ASSERT_EQ(eje.AjustarLongitudClotoide(1, l), 1);
  EXPECT_TRUE(Unido(eje));
  // A length for which sliding along the straight cannot meet the arc in direction:
  // refused after the bounded iterations, nothing changed.
  CEjeElementos otra;
  CurvaSimple(&otra, 100, 80, 80);
  const auto antesOtra = Bytes(otra);
  EXPECT_EQ(otra.AjustarLongitudClotoide(1, l * 1.3), 0);
  EXPECT_EQ(Bytes(otra), antesOtra);
  EXPECT_EQ(otra.AjustarLongitudClotoide(1, -5.0), 0);
}

}  // namespace
