// The guidance of the older stake-out screens against the reference values of
// tests/fixtures/legacy_screens/guia_replanteo.py (numpy, from first principles).
#include "legacy/screens/GuiaReplanteoAnterior.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/screens/DlgMedicionAnterior.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/build_paths.h"

namespace {

struct Caso {
  std::string nombre;
  std::vector<double> v;
};

// The cases of one kind, in file order.
std::vector<Caso> Casos(const std::string& tipo) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/legacy_screens/guia_replanteo.txt");
  std::vector<Caso> casos;
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream s(linea);
    std::string t;
    Caso c;
    s >> t >> c.nombre;
    if (t != tipo) continue;
    double x;
    while (s >> x) c.v.push_back(x);
    casos.push_back(c);
  }
  return casos;
}

constexpr double EPS = 1e-7;

TEST(GuiaReplanteoAnterior, SeccionSencillaEstacaYDesnivelEnAmbosModos) {
  const RegParametrosSeccionSencilla p{.anchoIzquierdo = 4.0, .anchoDerecho = 5.0,
                                       .caidaIzquierda = -0.02, .caidaDerecha = -0.03,
                                       .taludDesmonte = 0.5, .taludTerraplen = -0.6667};
  const auto casos = Casos("sencilla");
  ASSERT_EQ(casos.size(), 7u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const int lado = static_cast<int>(c.v[0]);
    RegSeccionSencilla s;
    CalcularSeccionSencilla(p, c.v[3], lado, c.v[2], &s);
    EXPECT_NEAR(s.talud, c.v[5], EPS);
    RegEstacaSencilla e;
    CalcularEstacaSencilla(s, c.v[1], c.v[2], static_cast<int>(c.v[4]), &e);
    EXPECT_EQ(e.hayCorte, static_cast<int>(c.v[6]));
    if (e.hayCorte) {
      EXPECT_NEAR(e.desplazamientoDiseno, c.v[7], EPS);
    }
    EXPECT_NEAR(e.dZ, c.v[8], EPS);
  }
}

TEST(GuiaReplanteoAnterior, PuntoCaptacionEligeTaludDeDisenoOPorDefecto) {
  const auto casos = Casos("captacion");
  ASSERT_EQ(casos.size(), 6u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegPuntoCaptacion r;
    CalcularPuntoCaptacion(c.v[0], c.v[1], static_cast<int>(c.v[2]), c.v[3],
                           static_cast<int>(c.v[4]), c.v[5], c.v[6], c.v[7], &r);
    EXPECT_NEAR(r.talud, c.v[8], EPS);
    EXPECT_EQ(r.porDefecto, static_cast<int>(c.v[9]));
    EXPECT_EQ(r.hayPunto, static_cast<int>(c.v[10]));
    if (r.hayPunto) {
      EXPECT_NEAR(r.desplazamiento, c.v[11], EPS);
    }
  }
}

// The road model's failure texts come from the catalogue of the program folder.
class GuiaConCatalogo : public pruebas::EquipoTest {};

TEST_F(GuiaConCatalogo, ControlTaludTramoYDesplazamientoAAmbosLados) {
  // One section at chainage 100; the segment that holds the height comes from the road
  // model's section search, the design offset from cutting it with the level line.
  const double desplazamientos[] = {-12.0, -6.0, -5.0, 0.0, 5.0, 6.0, 11.0};
  const double cotas[] = {97.0, 100.0, 100.1, 100.2, 100.1, 100.0, 103.0};
  CConjuntoTransversales seccion;
  for (int i = 0; i < 7; ++i) {
    RegPuntoTransversal v{};
    v.pk = 100.0;
    v.desplazamiento = desplazamientos[i];
    v.cota = cotas[i];
    seccion.vertices.Anadir(v);
  }
  const auto casos = Casos("tramo");
  ASSERT_EQ(casos.size(), 6u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegPunto3D a, b;
    char corto[256], largo[256];
    const int hay = seccion.TramoConCota(&a, &b, 100.0, c.v[1], static_cast<int>(c.v[0]), corto,
                                         largo);
    ASSERT_EQ(hay, static_cast<int>(c.v[2]));
    if (!hay) continue;
    double desplazamiento = 0;
    ASSERT_EQ(DesplazamientoTalud(a, b, c.v[1], &desplazamiento), 1);
    EXPECT_NEAR(desplazamiento, c.v[3], EPS);
  }
}

TEST_F(GuiaConCatalogo, CatalogueFormatsAreUsedOnlyWithTheConversionsTheCallPasses) {
  // A format of the catalogue with one real.
  EXPECT_EQ(FormatoReales({2, 9, 103}, "f", "L %0.1lf", 40.0), "Longitud: 40.000");
  // A text without that conversion, or one that asks for a text, is not handed to printf.
  EXPECT_EQ(FormatoReales({2, 9, 156}, "f", "L %0.1lf", 40.0), "L 40.0");
  EXPECT_EQ(FormatoReales({2, 9, 179}, "f", "L %0.1lf", 40.0), "L 40.0");
  EXPECT_EQ(FormatoTexto({2, 9, 179}, "P %s", "12"), "Punto 12");
  EXPECT_EQ(FormatoTexto({2, 9, 103}, "P %s", "12"), "P 12");
}

TEST(GuiaReplanteoAnterior, CompararCotaUsaLaDiferenciaConSigno) {
  const auto casos = Casos("cota");
  ASSERT_EQ(casos.size(), 7u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    double diferencia = -1;
    EXPECT_EQ(CompararCota(c.v[0], c.v[1], 0.001, &diferencia), static_cast<int>(c.v[2]));
    EXPECT_NEAR(diferencia, c.v[3], 1e-9);
  }
}

TEST(GuiaReplanteoAnterior, DistanciaConSignoNegativaALaIzquierda) {
  for (const Caso& c : Casos("signo")) {
    SCOPED_TRACE(c.nombre);
    const RegPunto3D p{c.v[0], c.v[1], 0}, a{c.v[2], c.v[3], 0}, b{c.v[4], c.v[5], 0};
    EXPECT_NEAR(DistanciaConSignoARecta(p, a, b), c.v[6], EPS);
  }
}

TEST(GuiaReplanteoAnterior, GuiaMovimientoTiposYCantidades) {
  const auto casos = Casos("movimiento");
  ASSERT_EQ(casos.size(), 4u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const RegGuiaMovimiento g = CalcularGuiaMovimiento(
        RegPunto3D{c.v[0], c.v[1], 0}, RegPunto3D{c.v[2], c.v[3], 0}, RegPunto3D{c.v[4], c.v[5], 0});
    EXPECT_EQ(g.tipoAdelante, static_cast<int>(c.v[6]));
    EXPECT_NEAR(g.adelante, c.v[7], EPS);
    EXPECT_EQ(g.tipoLado, static_cast<int>(c.v[8]));
    EXPECT_NEAR(g.lado, c.v[9], EPS);
  }
}

TEST(GuiaReplanteoAnterior, PuntoDisenoGiroDistanciaHorizontalYTolerancias) {
  const auto base = Casos("disenobase");
  ASSERT_EQ(base.size(), 1u);
  const RegPunto3D estacion{base[0].v[0], base[0].v[1], base[0].v[2]};
  const RegPunto3D diseno{base[0].v[3], base[0].v[4], base[0].v[5]};
  const double direccion = base[0].v[6], distancia = base[0].v[7];
  const auto casos = Casos("diseno");
  ASSERT_EQ(casos.size(), 10u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const RegPunto3D medido{c.v[0], c.v[1], c.v[2]};
    RegGuiaPuntoDiseno g;
    CalcularGuiaPuntoDiseno(estacion, medido, diseno, c.v[3], direccion, distancia, 1.0, c.v[4],
                            c.v[5], &g);
    EXPECT_NEAR(g.lateral, c.v[6], EPS);
    EXPECT_EQ(g.fueraLateral, static_cast<int>(c.v[7]));
    // The turn is shown only off the line of sight (on it, its side is rounding noise).
    if (g.fueraLateral || c.nombre == "giro_200") {
      EXPECT_NEAR(g.giro.angulo, c.v[8], 1e-6);
      EXPECT_EQ(g.giro.sentido, static_cast<int>(c.v[9]));
    }
    EXPECT_NEAR(g.adelante, c.v[10], EPS);
    EXPECT_EQ(g.adelanteEnTolerancia, static_cast<int>(c.v[11]));
    EXPECT_NEAR(g.subir, c.v[12], EPS);
    EXPECT_EQ(g.subirEnTolerancia, static_cast<int>(c.v[13]));
  }
}

TEST(GuiaReplanteoAnterior, PuntoDisenoComparaDistanciasHorizontalesConFactorDeEscala) {
  // A point 30 m away and 10 m higher: its slope distance is 31.62 m, the horizontal one
  // 30 m, which is what the design distance (30 m) is compared with.
  const RegPunto3D estacion{0, 0, 0}, diseno{0, 30, 10};
  RegGuiaPuntoDiseno g;
  CalcularGuiaPuntoDiseno(estacion, diseno, diseno, 0.0, 0.0, 30.0, 1.0, 0.01, 0.01, &g);
  EXPECT_NEAR(g.adelante, 0.0, 1e-12);
  EXPECT_EQ(g.adelanteEnTolerancia, 1);
  // With a scale factor the plane distance is brought to the ground as the design one.
  CalcularGuiaPuntoDiseno(estacion, diseno, diseno, 0.0, 0.0, 30.0 / 0.9996, 0.9996, 0.01, 0.01,
                          &g);
  EXPECT_NEAR(g.adelante, 0.0, 1e-9);
}

TEST(GuiaReplanteoAnterior, EnLineaAdelanteLadoYVisual) {
  const auto base = Casos("enlineabase");
  ASSERT_EQ(base.size(), 1u);
  const RegPunto3D a{base[0].v[0], base[0].v[1], base[0].v[2]};
  const RegPunto3D b{base[0].v[3], base[0].v[4], base[0].v[5]};
  const RegPunto3D estacion{base[0].v[6], base[0].v[7], base[0].v[8]};
  const auto casos = Casos("enlinea");
  ASSERT_EQ(casos.size(), 3u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const RegPunto3D medido{c.v[0], c.v[1], c.v[2]};
    RegGuiaEnLinea g;
    CalcularGuiaEnLinea(estacion, medido, a, b, &g);
    ASSERT_EQ(g.hayAdelante, 1);
    EXPECT_NEAR(g.adelante, c.v[3], EPS);
    ASSERT_EQ(g.hayPerpendicular, 1);
    EXPECT_NEAR(g.pk, c.v[4], EPS);
    EXPECT_NEAR(g.lado, c.v[5], EPS);
    EXPECT_NEAR(g.pie.Z, c.v[6], EPS);
    EXPECT_NEAR(g.dZLado, c.v[7], EPS);
    ASSERT_EQ(g.hayVisual, 1);
    EXPECT_NEAR(g.visual, c.v[8], 1e-6);
    ASSERT_EQ(g.hayDZVisual, 1);
    EXPECT_NEAR(g.dZVisual, c.v[9], 1e-6);
    // The live guidance: the same foot, chainage and signed offset (the point beyond the
    // end too, its height extrapolated).
    double pk, desplazamiento;
    RegPunto3D cercano;
    ASSERT_EQ(PuntoCercanoEnLinea(medido, a, b, &pk, &desplazamiento, &cercano), 1);
    EXPECT_NEAR(pk, c.v[4], EPS);
    EXPECT_NEAR(desplazamiento, c.v[5], EPS);
    EXPECT_NEAR(cercano.Z, c.v[6], EPS);
  }
  // A sight line parallel to the line does not cross it.
  RegGuiaEnLinea g;
  CalcularGuiaEnLinea(RegPunto3D{0, 0, 0}, RegPunto3D{6, 8, 0}, a, b, &g);
  EXPECT_EQ(g.hayAdelante, 0);
  // Beyond five lengths past an end there is no nearest point.
  double pk, desplazamiento;
  RegPunto3D cercano;
  EXPECT_EQ(PuntoCercanoEnLinea(RegPunto3D{100 + 0.6 * 700, 100 + 0.8 * 700, 0}, a, b, &pk,
                                &desplazamiento, &cercano),
            0);
  EXPECT_EQ(PuntoCercanoEnLinea(a, a, a, &pk, &desplazamiento, &cercano), 0);
}

TEST(GuiaReplanteoAnterior, OrientarPuntosConvencionalYRemoto) {
  const auto base = Casos("orientarbase");
  ASSERT_EQ(base.size(), 1u);
  const auto casos = Casos("orientar");
  ASSERT_EQ(casos.size(), 2u);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    RegPunto3D s{base[0].v[0], base[0].v[1], 7.0}, d{base[0].v[2], base[0].v[3], 8.0},
        m{base[0].v[4], base[0].v[5], 9.0};
    OrientarPuntos(static_cast<int>(c.v[0]), &s, &d, &m);
    EXPECT_NEAR(s.X, c.v[1], EPS);
    EXPECT_NEAR(s.Y, c.v[2], EPS);
    EXPECT_NEAR(d.X, c.v[3], EPS);
    EXPECT_NEAR(d.Y, c.v[4], EPS);
    EXPECT_NEAR(m.X, c.v[5], EPS);
    EXPECT_NEAR(m.Y, c.v[6], EPS);
    EXPECT_EQ(s.Z, 7.0);  // heights stay
    EXPECT_EQ(m.Z, 9.0);
  }
}

}  // namespace
