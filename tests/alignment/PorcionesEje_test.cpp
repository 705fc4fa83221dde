// Chainage lists, the section line across the alignment, the prolonged alignment, the
// splitting of long arcs and the next and previous values of a list.
#include "alignment/PorcionesEje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "tests/support/device_fixture.h"

namespace {

RegElementoEje Recta(double pk, double x, double y, double az) {
  return RegElementoEje{TIPO_REGISTRO_RECTA, pk, x, y, 0, az, 0, 0, 0};
}

std::vector<double> Valores(CVectorBloques<double>& l) {
  std::vector<double> v;
  for (int k = 0; k < l.ObtenerNumElementos(); ++k) v.push_back(*l.ObtenerElemento(k));
  return v;
}

CVectorBloques<double> Lista(std::initializer_list<double> v) {
  CVectorBloques<double> l(128);
  for (double x : v) l.Anadir(x);
  return l;
}

class PorcionesEje : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    // From chainage 0 to 1000 with element starts at 0, 104, 127.5 and 600.
    WriteDeviceFile("\\eje.eje",
                    "0.000 0 0 0 0 0\n104.000 0 104 0 0 0\n127.500 0 127.5 0 0 -300\n"
                    "600.000 100 500 0 0 0\n1000.000 100 900 0 0 0\n");
  }
};

TEST_F(PorcionesEje, ChainageListsBetweenTwoChainages) {
  CVectorBloques<double> l(128);
  const struct {
    double pk1, pk2, intervalo;
    std::vector<double> esperado;
  } casos[] = {
      {100, 135, 10, {100, 110, 120, 130, 135}},
      {135, 100, 10, {135, 130, 120, 110, 100}},
      {100, 135, 0, {100, 135}},
      {100, 100, 10, {100}},
      {-50, 20, 10, {0, 10, 20}},
      {990, 1200, 7, {990, 997, 1000}},
  };
  for (const auto& c : casos) {
    ASSERT_EQ(GenerarListaPks(&l, "\\eje.eje", c.pk1, c.pk2, c.intervalo, 0, nullptr), 1);
    EXPECT_EQ(Valores(l), c.esperado) << c.pk1 << " " << c.pk2;
  }
  // With the element starts and other values strictly inside, each once.
  CVectorBloques<double> otros = Lista({120.00005, 131, 133});
  ASSERT_EQ(GenerarListaPks(&l, "\\eje.eje", 100, 135, 10, 1, &otros), 1);
  EXPECT_EQ(Valores(l), (std::vector<double>{100, 104, 110, 120, 127.5, 130, 131, 135}));
  EXPECT_TRUE(TakeBoxes().empty());
}

// A span across chainage 0 is a span, not a single value.
TEST_F(PorcionesEje, SpanAcrossChainageZero) {
  WriteDeviceFile("\\negativo.eje", "-100.000 0 0 0 0 0\n100.000 0 200 0 0 0\n");
  CVectorBloques<double> l(128);
  ASSERT_EQ(GenerarListaPks(&l, "\\negativo.eje", -50, 50, 25, 0, nullptr), 1);
  EXPECT_EQ(Valores(l), (std::vector<double>{-50, -25, 0, 25, 50}));
  ASSERT_EQ(GenerarListaPks(&l, "\\negativo.eje", 50, -50, 0, 0, nullptr), 1);
  EXPECT_EQ(Valores(l), (std::vector<double>{50, -50}));
}

TEST_F(PorcionesEje, ChainageListFailures) {
  CVectorBloques<double> l = Lista({1, 2});
  EXPECT_EQ(GenerarListaPks(&l, "\\no_existe.eje", 0, 100, 10, 0, nullptr), 0);
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].text.find("No se puede leer el fichero del eje"), std::string::npos);
  WriteDeviceFile("\\vacio.eje", "* sin registros\n");
  EXPECT_EQ(GenerarListaPks(&l, "\\vacio.eje", 0, 100, 10, 0, nullptr), 0);
  cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].text.find("No hay ningún P.K."), std::string::npos);
  EXPECT_EQ(l.ObtenerNumElementos(), 0);
}

// An interval that would give more than a million chainages is refused before any is
// built (0.00001 over 60 m would be six million); a million exactly is a list.
TEST_F(PorcionesEje, AnIntervalGivingTooManyChainagesIsRefused) {
  WriteDeviceFile("\\largo.eje", "0.000 0 0 0 0 0\n1000.000 0 1000 0 0 0\n");
  const struct { double pk2, intervalo; } rechazados[] = {{60, 0.00001}, {1000, 0.001}};
  for (const auto& c : rechazados) {
    SCOPED_TRACE(c.intervalo);
    CVectorBloques<double> l = Lista({1, 2});
    EXPECT_EQ(GenerarListaPks(&l, "\\largo.eje", 0, c.pk2, c.intervalo, 0, nullptr), 0);
    EXPECT_EQ(l.ObtenerNumElementos(), 0);
    const auto cajas = TakeBoxes();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 7, 98));
  }
  CVectorBloques<double> l(128);
  ASSERT_EQ(GenerarListaPks(&l, "\\largo.eje", 0, 999.999, 0.001, 0, nullptr), 1);
  EXPECT_GE(l.ObtenerNumElementos(), 999999);
  EXPECT_LE(l.ObtenerNumElementos(), 1000000);
  EXPECT_NEAR(*l.ObtenerElemento(l.ObtenerNumElementos() - 1), 999.999, 1e-4);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PorcionesEje, SectionLineAcrossTheAlignment) {
  std::vector<RegElementoEje> e{Recta(0, 1000, 2000, 0), Recta(100, 1000, 2100, 0)};
  RegElementoEje linea[3] = {};
  ASSERT_EQ(CrearEjeTransversal(linea, 40, -1000, 1000, e.data(), 2), 1);
  EXPECT_EQ(linea[0].tipo, TIPO_REGISTRO_RECTA);
  EXPECT_EQ(linea[0].pk, -1000);
  EXPECT_NEAR(linea[0].x, 0, 1e-9);
  EXPECT_NEAR(linea[0].y, 2040, 1e-9);
  EXPECT_NEAR(linea[0].azimut, 100, 1e-9);
  EXPECT_EQ(linea[0].longitud, 2000);
  EXPECT_EQ(linea[1].pk, 1000);
  EXPECT_NEAR(linea[1].x, 2000, 1e-9);
  EXPECT_EQ(linea[1].longitud, 0);
  // A measured point projected on it: its chainage is the offset from the alignment and
  // its offset the distance along the alignment from the section.
  const RegPunto3D p{1012.5, 2043, 0};
  RegElementoEje r;
  double d;
  ASSERT_EQ(CalcularPkDesplazamiento(&p, 2, linea, &r, &d, 0, 0.0, 0, 0), 1);
  EXPECT_NEAR(r.pk, 12.5, 1e-9);
  EXPECT_NEAR(d, -3, 1e-9);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(CrearEjeTransversal(linea, 140, -1000, 1000, e.data(), 2), 0);
  EXPECT_EQ(TakeBoxes().size(), 1u);
}

TEST_F(PorcionesEje, ProlongedAlignment) {
  std::vector<RegElementoEje> e{Recta(100, 0, 0, 50), Recta(200, 70.7107, 70.7107, 100),
                                Recta(300, 170.7107, 70.7107, 100)};
  int n = 3;
  RegElementoEje* p = ProlongarEje(&n, e.data());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(e[2].longitud, 300);  // the old last record gets the extension's length
  EXPECT_EQ(p[0].pk, -200);
  EXPECT_NEAR(p[0].x, -300 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(p[0].y, -300 * std::sqrt(0.5), 1e-9);
  EXPECT_EQ(p[0].azimut, 50);
  EXPECT_EQ(p[0].longitud, 300);
  EXPECT_EQ(p[1].pk, 100);
  EXPECT_EQ(p[3].pk, 300);
  EXPECT_EQ(p[4].pk, 600);
  EXPECT_NEAR(p[4].x, 470.7107, 1e-9);
  EXPECT_NEAR(p[4].y, 70.7107, 1e-9);
  EXPECT_EQ(p[4].longitud, 0);
  // A chainage before the old start now has a point on the prolonged tangent.
  RegPunto3D q;
  double az, radio;
  EXPECT_EQ(CalcularPuntoEnPk(n, p, 0, 0, &q, &az, &radio), 1);
  LiberarMemoria(p);

  n = 3;
  p = ProlongarEjeFactor(&n, e.data(), 2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0].pk, -500);
  EXPECT_EQ(p[4].pk, 900);
  LiberarMemoria(p);
  n = 0;
  EXPECT_EQ(ProlongarEje(&n, e.data()), nullptr);
  EXPECT_EQ(n, 0);
}

TEST_F(PorcionesEje, LongArcsAreSplitInHalves) {
  // Arcs of radius 100: 300 m (3 radians) stays, 320 m is halved; 700 m (7 radians) is
  // halved and both halves again, so that no piece turns through more than 0.995 pi
  // (a first half of 350 m would still turn through 3.5 radians); 1400 m gives eight.
  for (const auto& c :
       std::vector<std::pair<double, std::vector<double>>>{{300, {300}},
                                                           {320, {160, 160}},
                                                           {700, {175, 175, 175, 175}},
                                                           {1400, std::vector<double>(8, 175)}}) {
    CVectorBloques<RegElementoEje> l(128);
    l.Anadir(RegElementoEje{TIPO_REGISTRO_ARCO, 50, 0, 0, 10, 0, 0, 100, c.first});
    RegPunto3D fin;
    double az, radio;
    CalcularPuntoEnArco(l.ObtenerElemento(0), 50 + c.first, &fin, &az, &radio);
    l.Anadir(RegElementoEje{TIPO_REGISTRO_RECTA, 50 + c.first, fin.X, fin.Y, 20, az, 0, 0, 0});
    DividirArcosGrandes(&l);
    ASSERT_EQ(l.ObtenerNumElementos(), static_cast<int>(c.second.size()) + 1) << c.first;
    double pk = 50;
    for (size_t k = 0; k < c.second.size(); ++k) {
      const RegElementoEje* r = l.ObtenerElemento(static_cast<int>(k));
      EXPECT_EQ(r->tipo, TIPO_REGISTRO_ARCO);
      EXPECT_NEAR(r->pk, pk, 1e-9);
      EXPECT_NEAR(r->longitud, c.second[k], 1e-9);
      EXPECT_EQ(r->radio, 100);
      EXPECT_LE(r->longitud / 100, 0.995 * std::numbers::pi);
      // Each new record starts on the arc, with its tangent and height.
      RegPunto3D q;
      CalcularPuntoEnArco(l.ObtenerElemento(0), r->pk, &q, &az, &radio);
      EXPECT_NEAR(r->x, q.X, 1e-9);
      EXPECT_NEAR(r->y, q.Y, 1e-9);
      EXPECT_NEAR(r->azimut, az, 1e-9);
      EXPECT_NEAR(r->z, 10 + (r->pk - 50) / c.first * 10, 1e-9);
      pk += c.second[k];
    }
  }
}

TEST(ValoresLista, NextAndPreviousValue) {
  CVectorBloques<double> l = Lista({10, 20, 30});
  EXPECT_EQ(BuscarValorSiguiente(&l, 21), 30);
  EXPECT_EQ(BuscarValorSiguiente(&l, 30), 30);
  EXPECT_EQ(BuscarValorSiguiente(&l, 3), 20);
  EXPECT_EQ(BuscarValorSiguiente(&l, 2e8), 10);  // none within 1e8: the first
  EXPECT_EQ(BuscarValorAnterior(&l, 21), 10);
  EXPECT_EQ(BuscarValorAnterior(&l, 12), 10);
  EXPECT_EQ(BuscarValorAnterior(&l, 29), 20);
  EXPECT_EQ(BuscarValorAnterior(&l, -2e8), 10);
  // The first of two equally near values.
  CVectorBloques<double> m = Lista({10, 20, 30, 40});
  EXPECT_EQ(BuscarValorSiguiente(&m, 25), 30);
  EXPECT_EQ(BuscarValorAnterior(&m, 35), 20);
}

}  // namespace
