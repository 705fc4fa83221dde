// The element list's older services: chaining loose elements (ties, the tolerance
// boundary, reversal of elements), searches, chainages, marks, reversal and assignment
// (each element destroyed once), the element-line file round trip, the export to records,
// the joint checks with their registry settings and the joint refits (gaps between
// straights and arcs, direction changes of arcs, refusals that leave every byte).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/Recta.h"
#include "core/CatalogoMensajes.h"
#include "core/Registro.h"
#include "legacy/computations/DiscontinuidadAzimut.h"
#include "platform/base/files.h"
#include "tests/legacy/computations/EjesPrueba.h"
#include "tests/support/registry_fixture.h"

namespace {

using EjeElementos = testsupport::RegistryDeviceTest;
using UnionesEje = testsupport::RegistryDeviceTest;
using EncajeUniones = testsupport::RegistryDeviceTest;

using ejes::Bytes;
using ejes::P;
double Dist(const RegPunto3D& a, const RegPunto3D& b) {
  return ejes::Distancia(a, b);
}

// A straight that counts its objects, so that the tests see every one destroyed once.
struct RectaContada : CRecta {
  static inline int vivas = 0;
  RectaContada(const RegPunto3D& a, const RegPunto3D& b) : CRecta(a, b) { ++vivas; }
  RectaContada(const RectaContada& o) : CRecta(o) { ++vivas; }
  ~RectaContada() override { --vivas; }
  CElementoEje* Clonar() const override { return new RectaContada(*this); }
};

// Counted straights from each point to the next.
void Poligonal(CEjeElementos* eje, std::initializer_list<RegPunto3D> puntos) {
  const RegPunto3D* anterior = nullptr;
  for (const RegPunto3D& p : puntos) {
    if (anterior != nullptr) eje->Anadir(new RectaContada(*anterior, p));
    anterior = &p;
  }
}

CElementoEje* E(CEjeElementos& eje, int i) {
  return *eje.ObtenerElemento(i);
}

// The largest gap (metres) or direction change (gons, straight pairs excepted) over the
// joints.
double Peor(CEjeElementos& eje, int (CEjeElementos::*errores)(CVectorBloques<double>*, double)) {
  CVectorBloques<double> e;
  (eje.*errores)(&e, 0.0);
  double peor = 0;
  for (int i = 0; i < e.ObtenerNumElementos(); ++i) peor = std::fmax(peor, *e.ObtenerElemento(i));
  return peor;
}
double PeorHueco(CEjeElementos& eje) {
  return Peor(eje, &CEjeElementos::CalcularErroresDistancia);
}
double PeorQuiebro(CEjeElementos& eje) {
  return Peor(eje, &CEjeElementos::CalcularErroresAngulares);
}

// Straight (0,0)-(0,100), an arc of radius 50 turning right into the east, a straight
// to (150,150): exact joints.
void CurvaSimple(CEjeElementos* eje) {
  eje->Anadir(new CRecta(P(0, 0), P(0, 100)));
  eje->Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  eje->Anadir(new CRecta(P(50, 150), P(150, 150)));
  eje->FijarPkInicial(0.0);
}

// ---- Chaining -----------------------------------------------------------------------

TEST_F(EjeElementos, ChainingLooseElementsFromAPoint) {
  CEjeElementos eje;
  // Out of order and the middle one reversed.
  eje.Anadir(new CRecta(P(0, 200), P(0, 300)));
  eje.Anadir(new CRecta(P(0, 200), P(0, 100)));
  eje.Anadir(new CRecta(P(0, 0), P(0, 100)));
  EXPECT_EQ(eje.EncadenarDesdePunto(P(0, -1), 0.001), 3);
  EXPECT_EQ(eje.EstaEncadenado(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(Dist(PuntoInicialDe(E(eje, i)), P(0, 100.0 * i)), 1e-9) << i;
    EXPECT_NEAR(E(eje, i)->ObtenerAzimut(), 0.0, 1e-9) << i;
  }
  // From the far end the whole chain runs the other way.
  EXPECT_EQ(eje.EncadenarDesdePunto(P(0, 301), 0.001), 3);
  EXPECT_LT(Dist(PuntoInicialDe(E(eje, 0)), P(0, 300)), 1e-9);
  EXPECT_NEAR(E(eje, 2)->AzimutFinal(), 200.0, 1e-9);

  CEjeElementos vacio;
  vacio.estado = 1;
  EXPECT_EQ(vacio.EncadenarDesdePunto(P(0, 0), 1.0), 0);
  EXPECT_EQ(vacio.EstaEncadenado(), 0);

  CEjeElementos uno;
  uno.Anadir(new CRecta(P(0, 0), P(0, 100)));
  EXPECT_EQ(uno.EncadenarDesdePunto(P(0, 150), 0.001), 1);
  EXPECT_EQ(uno.EstaEncadenado(), 1);
  EXPECT_NEAR(E(uno, 0)->ObtenerAzimut(), 200.0, 1e-9);
}

TEST_F(EjeElementos, ChainingTiesAndTheToleranceBoundary) {
  // Equal distances: a start beats an end, an earlier element a later one.
  CEjeElementos eje;
  auto* a = new CRecta(P(10, 0), P(20, 0));    // end 10 from (30,0)... start 20
  auto* b = new CRecta(P(40, 0), P(50, 0));    // start 10 from (30,0)
  auto* c = new CRecta(P(20, 0), P(30, -10));  // unrelated
  eje.Anadir(c);
  eje.Anadir(a);
  eje.Anadir(b);
  eje.EncadenarDesdePunto(P(30, 0), 0.001);
  // a's end (20,0) and b's start (40,0) both lie 10 away; c's start (20,0) too, and c
  // comes first in the list; its end (30,-10) as well, but a start is tested first.
  EXPECT_EQ(E(eje, 0), c);
  EXPECT_LT(Dist(PuntoInicialDe(c), P(20, 0)), 1e-12);

  // A gap exactly the tolerance stops the chain (a quarter is exact in binary).
  CEjeElementos borde;
  borde.Anadir(new CRecta(P(0, 0), P(0, 100)));
  borde.Anadir(new CRecta(P(0, 100.25), P(0, 200)));
  EXPECT_EQ(borde.EncadenarDesdePunto(P(0, 0), 0.25), 1);
  EXPECT_EQ(borde.EstaEncadenado(), 0);
  EXPECT_EQ(borde.EncadenarDesdePunto(P(0, 0), 0.2500001), 2);
  EXPECT_EQ(borde.EstaEncadenado(), 1);

  // From an element: its start fails (the chain breaks), its end succeeds.
  CEjeElementos desde;
  desde.Anadir(new CRecta(P(0, 100), P(0, 200)));
  desde.Anadir(new CRecta(P(0, 0), P(0, 100)));
  desde.Anadir(new CRecta(P(0, 200), P(0, 300)));
  EXPECT_EQ(desde.EncadenarDesdeElemento(2, 0.001), 1);
  EXPECT_LT(Dist(PuntoInicialDe(E(desde, 0)), P(0, 300)), 1e-9);
  EXPECT_EQ(desde.EstaEncadenado(), 1);
}

TEST_F(EjeElementos, SearchesChainagesAndMarks) {
  CEjeElementos eje;
  CurvaSimple(&eje);
  const double l1 = E(eje, 1)->ObtenerLongitud();
  EXPECT_NEAR(l1, 50.0 * 3.14159265358979 / 2, 1e-6);
  EXPECT_EQ(eje.BuscarElementoEnPk(0.0), 0);
  EXPECT_EQ(eje.BuscarElementoEnPk(100.0), 1);  // a shared joint: the one that begins there
  EXPECT_EQ(eje.BuscarElementoEnPk(eje.ObtenerPkFinal()), -1);
  EXPECT_EQ(eje.BuscarElementoEnPk(-0.1), -1);
  EXPECT_EQ(eje.BuscarElementoEnPunto(P(50, 150.0005), 0.001), 2);
  EXPECT_EQ(eje.BuscarElementoEnPunto(P(150, 150), 0.001), 2);  // the last one's end
  EXPECT_EQ(eje.BuscarElementoEnPunto(P(150, 151), 0.001), -1);

  // Final chainage from the first element's, whatever the others hold.
  E(eje, 2)->FijarPk(9999.0);
  EXPECT_NEAR(eje.ObtenerPkFinal(), 200.0 + l1, 1e-9);
  ASSERT_EQ(eje.FijarPkElemento(1000.0, E(eje, 1)), 1);
  EXPECT_NEAR(E(eje, 0)->ObtenerPk(), 900.0, 1e-9);
  EXPECT_NEAR(E(eje, 2)->ObtenerPk(), 1000.0 + l1, 1e-9);
  CRecta ajena(P(0, 0), P(1, 1));
  EXPECT_EQ(eje.FijarPkElemento(5.0, &ajena), 0);
  EXPECT_NEAR(E(eje, 0)->ObtenerPk(), 900.0, 1e-9);

  RegPunto3D libre{7, 7, 7};
  EXPECT_EQ(eje.BuscarInicioLibre(&libre, 0.001), 1);
  EXPECT_LT(Dist(libre, P(0, 0)), 1e-12);
  CEjeElementos cerrado;  // a triangle: every start is another element's end
  cerrado.Anadir(new CRecta(P(0, 0), P(10, 0)));
  cerrado.Anadir(new CRecta(P(10, 0), P(0, 10)));
  cerrado.Anadir(new CRecta(P(0, 10), P(0, 0)));
  EXPECT_EQ(cerrado.BuscarInicioLibre(&libre, 0.001), 0);
  EXPECT_LT(Dist(libre, P(0, 10)), 1e-12);

  eje.FijarElemento(1);
  EXPECT_EQ(E(eje, 0)->ObtenerMarcas(), 10);
  EXPECT_EQ(E(eje, 1)->ObtenerMarcas(), 15);
  EXPECT_EQ(E(eje, 2)->ObtenerMarcas(), 5);
  eje.FijarElemento(0);
  eje.LiberarElemento(1);
  EXPECT_EQ(E(eje, 0)->ObtenerMarcas(), 5);
  EXPECT_EQ(E(eje, 1)->ObtenerMarcas(), 0);
  EXPECT_EQ(E(eje, 2)->ObtenerMarcas(), 0);
  eje.modificado = 1;
  eje.Reiniciar();
  EXPECT_EQ(eje.EstaModificado(), 0);
  EXPECT_EQ(E(eje, 0)->ObtenerMarcas() + E(eje, 1)->ObtenerMarcas(), 0);
  EXPECT_EQ(E(eje, 2)->ObtenerPk(), 0.0);
}

TEST_F(EjeElementos, ReversalAndAssignmentDestroyEachElementOnce) {
  RectaContada::vivas = 0;
  {
    CEjeElementos eje;
    Poligonal(&eje, {P(0, 0), P(0, 100), P(100, 100), P(100, 250)});
    eje.FijarPkInicial(1000.0);
    eje.estado = 1;
    eje.modificado = 1;
    eje.Invertir();
    EXPECT_EQ(RectaContada::vivas, 3);
    EXPECT_EQ(eje.EstaEncadenado(), 0);
    EXPECT_EQ(eje.EstaModificado(), 0);
    EXPECT_LT(Dist(PuntoInicialDe(E(eje, 0)), P(100, 250)), 1e-9);
    EXPECT_LT(Dist(PuntoFinalDe(E(eje, 2)), P(0, 0)), 1e-9);
    EXPECT_NEAR(E(eje, 0)->ObtenerAzimut(), 200.0, 1e-9);
    EXPECT_NEAR(E(eje, 1)->ObtenerAzimut(), 300.0, 1e-9);
    // The old last element's chainage starts the reversed alignment.
    EXPECT_NEAR(E(eje, 0)->ObtenerPk(), 1200.0, 1e-9);
    EXPECT_NEAR(E(eje, 2)->ObtenerPk(), 1200.0 + 250.0, 1e-9);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(eje.BuscarIndice(E(eje, i)), i);

    CEjeElementos otro;
    otro.Anadir(new RectaContada(P(5, 5), P(6, 6)));
    otro.Asignar(eje);
    EXPECT_EQ(RectaContada::vivas, 6);
    otro.Asignar(otro);
    EXPECT_EQ(RectaContada::vivas, 6);
    EXPECT_EQ(otro.ObtenerNumElementos(), 3);
  }
  EXPECT_EQ(RectaContada::vivas, 0);
}

TEST_F(EjeElementos, RemovalsDestroyEachElementOnce) {
  RectaContada::vivas = 0;
  {
    CEjeElementos eje;
    Poligonal(&eje, {P(0, 0), P(0, 100), P(50, 150), P(150, 150), P(150, 250), P(250, 350)});
    ASSERT_EQ(eje.SuprimirElemento(1), 1);
    EXPECT_EQ(RectaContada::vivas, 4);
    eje.QuitarElemento(0, 0);
    EXPECT_EQ(RectaContada::vivas, 3);
    // The middle straight between its two neighbours replaced by their vertex.
    ASSERT_NE(eje.SustituirPorVertice(0, 2), 0);
    EXPECT_EQ(eje.ObtenerNumElementos(), 2);
    EXPECT_LT(Dist(PuntoFinalDe(E(eje, 0)), P(50, 0)), 1e-9);
    EXPECT_LT(Dist(PuntoInicialDe(E(eje, 1)), P(50, 0)), 1e-9);
    EXPECT_EQ(RectaContada::vivas, 2);
    ASSERT_EQ(eje.SuprimirElemento(1), 1);  // the last one
    EXPECT_EQ(RectaContada::vivas, 1);
  }
  EXPECT_EQ(RectaContada::vivas, 0);
}

TEST_F(EjeElementos, TheElementFileReadsBackWhatItWrote) {
  CEjeElementos eje;
  // Values exact to the file's three decimals, starting at the origin (a line holds no
  // start point).
  eje.Anadir(new CRecta(P(0, 0), P(0, 120)));
  auto* arco = new CArco();
  auto* k = new CClotoide();
  eje.Anadir(k);
  k->Definir(P(0, 120), 0.0, 0.0, 250.0, 125.0);
  eje.FijarPkInicial(1234.5);
  ASSERT_EQ(eje.Escribir("\\eje.txt"), 0);
  delete arco;

  CEjeElementos leido;
  leido.modificado = 1;
  ASSERT_EQ(leido.Leer("\\eje.txt"), 1);
  EXPECT_EQ(leido.EstaModificado(), 0);
  ASSERT_EQ(leido.ObtenerNumElementos(), 2);
  EXPECT_NEAR(leido.ObtenerPkInicial(), 1234.5, 1e-9);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(E(leido, i)->ObtenerTipo(), E(eje, i)->ObtenerTipo());
    EXPECT_LT(Dist(PuntoFinalDe(E(leido, i)), PuntoFinalDe(E(eje, i))), 1e-6) << i;
    EXPECT_NEAR(E(leido, i)->ObtenerLongitud(), E(eje, i)->ObtenerLongitud(), 1e-9) << i;
  }

  // A line the format does not hold changes nothing; an unwritable path keeps the old
  // file and reports it.
  ASSERT_TRUE(platform::ReplaceFileContents("\\malo.txt", "0.000\nRECTA 0.000 10.000\nPOLO 1 2\n"));
  EXPECT_EQ(leido.Leer("\\malo.txt"), 0);
  EXPECT_EQ(leido.ObtenerNumElementos(), 2);
  EXPECT_NE(eje.Escribir("\\no hay carpeta\\eje.txt"), 0);
  std::string antes;
  ASSERT_TRUE(platform::ReadFileContents("\\eje.txt", &antes));
  EXPECT_EQ(antes.rfind("1234.500\n", 0), 0u);
}

// A field that is no finite number is no value: the file is refused and the list kept,
// where it used to be read as 0 (a straight heading north, a chainage of 0).
TEST_F(EjeElementos, TheElementFileRefusesFieldsThatAreNoNumbers) {
  CEjeElementos eje;
  CurvaSimple(&eje);
  const struct {
    const char* caso;
    const char* texto;
  } casos[] = {
      {"start chainage text", "abc\nRECTA 0.000 10.000\n"},
      {"start chainage nan", "nan\nRECTA 0.000 10.000\n"},
      {"azimuth nan", "0.000\nRECTA nan 10.000\n"},
      {"length inf", "0.000\nRECTA 0.000 inf\n"},
      {"length with a unit", "0.000\nRECTA 0.000 10m\n"},
      {"radius overflows", "0.000\nARCO 0.000 10.000 1e999\n"},
      {"clothoid parameter text", "0.000\nCLOTOIDE 0.000 0.000 250.000 abc\n"},
  };
  for (const auto& c : casos) {
    ASSERT_TRUE(platform::ReplaceFileContents("\\malo.txt", c.texto));
    EXPECT_EQ(eje.Leer("\\malo.txt"), 0) << c.caso;
    ASSERT_EQ(eje.ObtenerNumElementos(), 3) << c.caso;
    EXPECT_EQ(E(eje, 1)->ObtenerTipo(), TIPO_ELEMENTO_ARCO) << c.caso;
  }
  // The same lines with numbers are read.
  ASSERT_TRUE(platform::ReplaceFileContents("\\bueno.txt", "-1e1\nRECTA 0.000 10.000\n"));
  ASSERT_EQ(eje.Leer("\\bueno.txt"), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 1);
  EXPECT_NEAR(eje.ObtenerPkInicial(), -10.0, 1e-12);
}

TEST_F(EjeElementos, ExportToRecordsClosesWithTheEndPoint) {
  CEjeElementos eje;
  CurvaSimple(&eje);
  CVectorBloques<RegElementoEjeEdicion> r;
  eje.ExportarRegistros(&r, 500.0);
  ASSERT_EQ(r.ObtenerNumElementos(), 4);
  const double l1 = E(eje, 1)->ObtenerLongitud();
  EXPECT_NEAR(r.ObtenerElemento(2)->pk, 600.0 + l1, 1e-9);
  const auto& cierre = *r.ObtenerElemento(3);
  EXPECT_EQ(cierre.tipo, TIPO_REGISTRO_RECTA);
  EXPECT_NEAR(cierre.pk, 700.0 + l1, 1e-9);
  EXPECT_NEAR(cierre.x, 150.0, 1e-9);
  EXPECT_NEAR(cierre.azimut, 100.0, 1e-9);
  EXPECT_EQ(cierre.longitud, 0.0);
  EXPECT_NEAR(r.ObtenerElemento(1)->radio, 50.0, 1e-9);  // record sign: turning right
  CEjeElementos vacio;
  vacio.ExportarRegistros(&r, 0.0);
  EXPECT_EQ(r.ObtenerNumElementos(), 0);
  eje.ActualizarEje();
  EXPECT_EQ(eje.registros.ObtenerNumElementos(), 4);
}

// ---- Joint checks -------------------------------------------------------------------

TEST_F(UnionesEje, ErrorListsAndChecks) {
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, 0), P(0, 100)));
  eje.Anadir(new CRecta(P(0, 100), P(100, 100)));          // a polygon vertex: no tangent error
  eje.Anadir(new CArco(P(100, 100), P(150, 150), -50.0));  // turning left into the north
  // A gap of 2^-10 m (exact in binary) on the same line.
  const double g = 1.0 / 1024.0;
  eje.Anadir(new CRecta(P(150, 150 + g), P(150, 200)));
  CVectorBloques<double> a, d;
  EXPECT_EQ(eje.CalcularErroresAngulares(&a, 0.0001), 0);
  EXPECT_EQ(*a.ObtenerElemento(0), 0.0);
  EXPECT_NEAR(*a.ObtenerElemento(1), 0.0, 1e-9);
  EXPECT_NEAR(*a.ObtenerElemento(2), 0.0, 1e-9);
  EXPECT_EQ(eje.CalcularErroresDistancia(&d, g * 1.01), 0);
  EXPECT_NEAR(*d.ObtenerElemento(2), g, 1e-12);
  EXPECT_EQ(eje.CalcularErroresDistancia(&d, g / 2), 1);
  EXPECT_EQ(eje.ComprobarDistanciasUniones(0), 1);  // below the default 0.001
  CEjeElementos borde;                              // a gap exactly the tolerance is no gap
  borde.Anadir(new CRecta(P(0, 0), P(0, 100)));
  borde.Anadir(new CRecta(P(0, 100 + g), P(0, 200)));
  EXPECT_EQ(borde.CalcularErroresDistancia(&d, g), 0);
  EXPECT_EQ(*d.ObtenerElemento(0), g);

  // A kink of 0.5 gon after an arc: counted, and the angular check says 0 with or
  // without a warning.
  CEjeElementos quebrado;
  quebrado.Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  quebrado.Anadir(new CRecta(P(50, 150), P(50 + 100 * std::sin(100.5 * 3.14159265358979 / 200),
                                           150 + 100 * std::cos(100.5 * 3.14159265358979 / 200))));
  EXPECT_EQ(quebrado.CalcularErroresAngulares(&a, 0.0001), 1);
  EXPECT_NEAR(*a.ObtenerElemento(0), 0.5, 1e-6);
  EXPECT_EQ(quebrado.ComprobarAngulosUniones(0), 0);
  EXPECT_EQ(quebrado.ComprobarAngulosUniones(1), 0);
  CVectorBloques<RegDiscontinuidadAzimut> quiebros;
  CVectorBloques<double> huecos;
  quebrado.FijarPkInicial(100.0);
  EXPECT_EQ(quebrado.ComprobarErroresEje(&quiebros, &huecos), 0);
  ASSERT_EQ(quiebros.ObtenerNumElementos(), 1);
  EXPECT_NEAR(quiebros.ObtenerElemento(0)->pk, 100.0 + E(quebrado, 0)->ObtenerLongitud(), 1e-9);
  EXPECT_NEAR(std::fabs(quiebros.ObtenerElemento(0)->diferencia), 0.5, 1e-6);
  EXPECT_NEAR(quiebros.ObtenerElemento(0)->x, 50.0, 1e-9);

  CEjeElementos uno;
  uno.Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  EXPECT_EQ(uno.ComprobarAngulosUniones(1), 1);
  EXPECT_EQ(uno.ComprobarDistanciasUniones(1), 1);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(UnionesEje, RadiusContinuity) {
  // A clothoid that does not start from an infinite radius cannot begin an alignment.
  CEjeElementos eje;
  auto* k = new CClotoide();
  k->Definir(P(0, 0), 0.0, 500.0, 200.0, 150.0);
  eje.Anadir(k);
  eje.Anadir(new CRecta(P(0, 0), P(0, 1)));
  EXPECT_EQ(eje.ComprobarRadiosUniones(1), 0);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(eje.ComprobarRadiosUniones(0), 1);  // the refusal ignored; no joint tested
  EXPECT_TRUE(TakeBoxes().empty());

  // Straight, clothoid to 200, arc of 300: the clothoid's end and the arc disagree.
  CEjeElementos malo;
  malo.Anadir(new CRecta(P(0, -100), P(0, 0)));
  malo.Anadir(new CClotoide(P(0, 0), 0.0, 200.0, 100.0));
  malo.Anadir(ejes::ArcoDesde(PuntoFinalDe(E(malo, 1)), E(malo, 1)->AzimutFinal(), 300.0, 20.0));
  EXPECT_EQ(malo.ComprobarRadiosUniones(1), 0);
  const auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  char esperado[400];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(0, 9, 39), 2, 3);
  EXPECT_NE(cajas[0].text.find(esperado), std::string::npos) << cajas[0].text;
  static_cast<CArco*>(E(malo, 2))->FijarRadio(-200.0);  // object sign: turning right
  EXPECT_EQ(malo.ComprobarRadiosUniones(1), 1);
  EXPECT_EQ(CEjeElementos().ComprobarRadiosUniones(0), 0);
}

TEST_F(UnionesEje, SettingsMissingClampedAndReadAgain) {
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, 0), P(0, 100)));
  eje.Anadir(new CRecta(P(0, 100.005), P(0, 200)));
  EXPECT_EQ(eje.ComprobarErroresEje(), 0);  // a 5 mm gap
  // Every setting was created with its default.
  EXPECT_EQ(RegParametroEntero(PARAM_COLOR_ERROR_EJE).valor, 1);
  EXPECT_EQ(RegParametroEntero(PARAM_ITERACIONES_ENCAJE).valor, 256);
  EXPECT_NEAR(RegParametroReal(PARAM_TOLERANCIA_DISTANCIA).valor, 0.001, 1e-15);
  EXPECT_NEAR(RegParametroReal(PARAM_TOLERANCIA_ANGULAR).valor, 0.0001, 1e-15);
  RegParametroEntero color(PARAM_COLOR_ERROR_EJE);
  color.registro.EscribirEntero(300, 1);
  EXPECT_EQ(RegParametroEntero(PARAM_COLOR_ERROR_EJE).ObtenerValor(), 255);
  color.registro.EscribirEntero(0, 1);
  EXPECT_EQ(RegParametroEntero(PARAM_COLOR_ERROR_EJE).ObtenerValor(), 1);
  // A wider distance tolerance is read at the next check.
  RegParametroReal(PARAM_TOLERANCIA_DISTANCIA).FijarValor(0.01);
  EXPECT_EQ(eje.ComprobarErroresEje(), 1);
  EXPECT_EQ(eje.ComprobarDistanciasUniones(0), 1);
}

TEST_F(UnionesEje, OrderingChainsThenChecks) {
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(50, 150), P(150, 150)));
  eje.Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  eje.Anadir(new CRecta(P(0, 100), P(0, 0)));  // reversed
  EXPECT_EQ(eje.Ordenar(P(0, 0), 0.001, "aviso"), 1);
  EXPECT_EQ(eje.EstaEncadenado(), 1);
  EXPECT_EQ(E(eje, 1)->ObtenerTipo(), TIPO_ELEMENTO_ARCO);

  CEjeElementos roto;
  roto.Anadir(new CRecta(P(0, 0), P(0, 100)));
  roto.Anadir(new CRecta(P(0, 101), P(0, 200)));
  EXPECT_EQ(roto.Ordenar(P(0, 0), 0.5, "aviso"), 0);
  EXPECT_EQ(roto.EstaEncadenado(), 0);
  EXPECT_TRUE(TakeBoxes().empty());

  // Chained but with a kink: the error check decides after the chainages are set.
  CEjeElementos quebrado;
  quebrado.Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  quebrado.Anadir(new CRecta(P(50, 150), P(150, 151)));
  E(quebrado, 0)->FijarPk(77.0);
  EXPECT_EQ(quebrado.Ordenar(P(0, 100), 0.001, "aviso"), 0);
  EXPECT_EQ(quebrado.EstaEncadenado(), 0);
  EXPECT_EQ(E(quebrado, 0)->ObtenerPk(), 0.0);
}

// ---- Refits -------------------------------------------------------------------------

TEST_F(EncajeUniones, GapsBetweenStraightsAndArcsAreClosed) {
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, 0), P(0, 99.99)));  // 1 cm short of the arc
  eje.Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  eje.Anadir(new CRecta(P(50.004, 150), P(100, 150)));   // 4 mm past the arc's end
  eje.Anadir(new CRecta(P(100, 150.003), P(200, 250)));  // a vertex, 3 mm apart
  eje.FijarPkInicial(0.0);
  ASSERT_EQ(eje.EncajarDistancias(), 1);
  EXPECT_LT(PeorHueco(eje), 1e-4);
  EXPECT_LT(Dist(PuntoInicialDe(E(eje, 1)), P(0, 100)), 1e-4);
  EXPECT_LT(Dist(PuntoFinalDe(E(eje, 1)), P(50, 150)), 1e-4);
  EXPECT_LT(Dist(PuntoInicialDe(E(eje, 3)), P(100 - 0.3 / 99.997, 150)), 1e-6);
  EXPECT_LT(PeorQuiebro(eje), 1e-4);

  // Two arcs that overlap meet where their circles cross.
  CEjeElementos arcos;
  arcos.Anadir(new CArco(P(0, 0), P(50, 50), 50.0));  // centre (50, 0), to the east
  arcos.Anadir(new CArco(P(50.01, 50), P(100, 100), -50.0));
  ASSERT_EQ(arcos.EncajarDistancias(), 1);
  EXPECT_LT(PeorHueco(arcos), 1e-4);
}

TEST_F(EncajeUniones, DirectionChangesOfArcsAreRemoved) {
  // The arc leaves the first straight 0.3 gon off its direction: its radius kept, it is
  // refitted between the straights.
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, 0), P(0, 100)));
  eje.Anadir(ejes::ArcoDesde(P(0, 100), 0.3, 50, 78));
  const RegPunto3D fin = PuntoFinalDe(E(eje, 1));
  eje.Anadir(new CRecta(fin, P(fin.X + 100, fin.Y)));
  eje.FijarPkInicial(0.0);
  ASSERT_GT(PeorQuiebro(eje), 0.2);
  ASSERT_EQ(eje.Encajar(), 1);
  EXPECT_LT(PeorQuiebro(eje), 1e-4);
  EXPECT_LT(PeorHueco(eje), 1e-4);
  EXPECT_NEAR(static_cast<CArco*>(E(eje, 1))->ObtenerRadioAbsoluto(), 50.0, 1e-9);
  // A joined alignment is left as it is.
  const auto unido = Bytes(eje);
  EXPECT_EQ(eje.Encajar(), 1);
  EXPECT_EQ(Bytes(eje), unido);
  // The chainages stay the element's own and the list still owns all three.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(eje.BuscarIndice(E(eje, i)), i);

  // A first arc ends where the straight after it starts, in its direction.
  CEjeElementos primero;
  primero.Anadir(new CArco(P(0, 100), P(50, 150), 50.0));
  primero.Anadir(new CRecta(P(50, 150), P(150, 150.5)));
  ASSERT_EQ(primero.EncajarAngulos(), 1);
  EXPECT_LT(PeorQuiebro(primero), 1e-4);
  EXPECT_LT(Dist(PuntoInicialDe(E(primero, 0)), P(0, 100)), 1e-6);
  EXPECT_LT(Dist(PuntoFinalDe(E(primero, 0)), P(50, 150)), 1e-6);
}

TEST_F(EncajeUniones, RefusalsLeaveEveryByte) {
  // A gap at a clothoid is never closed: nothing changes.
  CEjeElementos eje;
  eje.Anadir(new CRecta(P(0, -100), P(0, 0)));
  eje.Anadir(new CClotoide(P(0, 0.01), 0.0, 200.0, 100.0));
  eje.Anadir(new CRecta(P(0, 0.0), P(0, -1)));
  eje.FijarPkInicial(0.0);
  const auto antes = Bytes(eje);
  EXPECT_EQ(eje.EncajarDistancias(), 0);
  EXPECT_EQ(eje.Encajar(), 0);
  EXPECT_EQ(Bytes(eje), antes);

  // Two straights whose crossing lies behind the first one's start.
  CEjeElementos atras;
  atras.Anadir(new CRecta(P(0, 0), P(0, 100)));
  atras.Anadir(new CRecta(P(10, -10), P(20, -10)));
  const auto antesAtras = Bytes(atras);
  EXPECT_EQ(atras.EncajarDistancias(), 0);
  EXPECT_EQ(Bytes(atras), antesAtras);

  // No passes, or a negative count of them, leave a gap where it is and say so; with
  // no gap the answer is 1.
  CEjeElementos hueco;
  hueco.Anadir(new CRecta(P(0, 0), P(0, 100)));
  hueco.Anadir(new CRecta(P(0, 100.01), P(100, 100.01)));
  const auto antesHueco = Bytes(hueco);
  for (int pasadas : {0, -5}) {
    RegParametroEntero(PARAM_ITERACIONES_ENCAJE).FijarValor(pasadas);
    EXPECT_EQ(hueco.EncajarDistancias(), 0) << pasadas;
    EXPECT_EQ(hueco.EncajarAngulos(), 1) << pasadas;  // two straights: no tangent error
    EXPECT_EQ(Bytes(hueco), antesHueco);
  }
  RegParametroEntero(PARAM_ITERACIONES_ENCAJE).FijarValor(1);
  EXPECT_EQ(hueco.EncajarDistancias(), 1);
  EXPECT_LT(PeorHueco(hueco), 1e-9);
}

}  // namespace
