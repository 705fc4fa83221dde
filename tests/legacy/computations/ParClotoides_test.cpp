// The symmetric clothoid pair between two straights against the Fresnel construction of
// tests/fixtures/legacy/par_clotoides_ref.py (both hands, a right angle, nearly in line,
// straights short of the vertex, across north, a sharp corner), its refusals, elements
// from text lines and element equality.
#include "legacy/computations/ParClotoides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Recta.h"
#include "core/CatalogoMensajes.h"
#include "tests/legacy/computations/EjesPrueba.h"
#include "tests/legacy/computations/Referencias.h"
#include "tests/support/registry_fixture.h"

namespace {

using ParClotoides = testsupport::RegistryDeviceTest;
using ElementosSueltos = testsupport::RegistryDeviceTest;

using ejes::P;
double Dist(const RegPunto3D& a, const RegPunto3D& b) {
  return ejes::Distancia(a, b);
}

struct CasoPar {
  int caso;
  RegPunto3D a1, b1, a2, b2;
  double r;
  RegPunto3D ts1, ts2;
  double a, largo;
  RegPunto3D encuentro;
};

std::vector<CasoPar> LeerCasos() {
  std::vector<CasoPar> casos;
  referencia::LeerTablaLegado(
      "par_clotoides_ref.txt", [&](const std::string& clase, std::istringstream& in) {
        if (clase != "par") return;
        CasoPar c{};
        in >> c.caso >> c.a1.X >> c.a1.Y >> c.b1.X >> c.b1.Y >> c.a2.X >> c.a2.Y >> c.b2.X >>
            c.b2.Y >> c.r >> c.ts1.X >> c.ts1.Y >> c.ts2.X >> c.ts2.Y >> c.a >> c.largo >>
            c.encuentro.X >> c.encuentro.Y;
        casos.push_back(c);
      });
  return casos;
}

TEST_F(ParClotoides, MatchesTheFresnelConstruction) {
  const auto casos = LeerCasos();
  ASSERT_EQ(casos.size(), 6u);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CRecta s1(c.a1, c.b1), s2(c.a2, c.b2);
    CClotoide k1, k2;
    ASSERT_EQ(EncajarParClotoides(&s1, &s2, c.r, 1, 1, &k1, &k2), 1);
    EXPECT_NEAR(k1.ObtenerParametro(), c.a, 1e-6);
    EXPECT_NEAR(k2.ObtenerParametro(), c.a, 1e-6);
    EXPECT_NEAR(k1.ObtenerLongitud(), c.largo, 1e-6);
    EXPECT_NEAR(std::fabs(k1.ObtenerRadioFinal()), c.r, 1e-9);
    EXPECT_EQ(k1.ObtenerRadioInicial(), 0.0);
    // Each clothoid starts at its tangent point and both end where they meet.
    EXPECT_LT(Dist(PuntoInicialDe(&k1), c.ts1), 1e-4);
    EXPECT_LT(Dist(PuntoInicialDe(&k2), c.ts2), 1e-4);
    RegPunto3D f1, f2;
    k1.CalcularPuntoFinal(&f1);
    k2.CalcularPuntoFinal(&f2);
    EXPECT_LT(Dist(f1, c.encuentro), 1e-4);
    EXPECT_LT(Dist(f2, c.encuentro), 1e-4);
    // The straights are cut at the tangent points, their far ends kept.
    EXPECT_LT(Dist(s1.ObtenerExtremoFinal(), c.ts1), 1e-4);
    EXPECT_LT(Dist(s1.ObtenerExtremoInicial(), c.a1), 1e-9);
    EXPECT_LT(Dist(s2.ObtenerExtremoFinal(), c.ts2), 1e-4);
    EXPECT_LT(Dist(s2.ObtenerExtremoInicial(), c.a2), 1e-9);
    // Tangent to the straight at the start, and the two meet head to head.
    EXPECT_NEAR(k1.ObtenerAzimut(), s1.ObtenerAzimut(), 1e-6);
    EXPECT_NEAR(std::fabs(std::remainder(k1.AzimutFinal() - k2.AzimutFinal() - 200.0, 400.0)), 0.0,
                1e-4);
  }
}

TEST_F(ParClotoides, RefusalsNameTheirReason) {
  struct Caso {
    const char* nombre;
    RegPunto3D a1, b1, a2, b2;
    double r;
    int exigir;
    int mensaje;
  };
  // A hairpin: 0.0005 rad between the straights, at an azimuth where their lines still
  // cross (the tangents would run past 4000 radii).
  const double h = 0.0005;
  const Caso casos[] = {
      {"radius 0", P(0, -500), P(0, 0), P(500, 0), P(0, 0), 0.0, 1, 40},
      {"parallel", P(0, 0), P(0, 500), P(10, 0), P(10, 500), 100.0, 1, 42},
      {"hairpin", P(-700, -700), P(0, 0),
       P(-1000 * std::cos(0.785398 + h), -1000 * std::sin(0.785398 + h)), P(0, 0), 100.0, 1, 42},
      {"first straight too short", P(0, -50), P(0, 0), P(900, 0), P(0, 0), 100.0, 1, 45},
      {"second straight too short", P(0, -900), P(0, 0), P(50, 0), P(0, 0), 100.0, 1, 46},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    CRecta s1(c.a1, c.b1), s2(c.a2, c.b2);
    CClotoide k1, k2;
    EXPECT_EQ(EncajarParClotoides(&s1, &s2, c.r, c.exigir, 1, &k1, &k2), 0);
    EXPECT_STREQ(k1.ObtenerMensajeError(), ObtenerMensaje(0, 9, c.mensaje));
    EXPECT_STREQ(k2.ObtenerMensajeError(), ObtenerMensaje(0, 9, c.mensaje));
    EXPECT_EQ(k1.EsValido(), 0);
    if (c.mensaje == 42 || c.mensaje == 40) {
      // Nothing was applied: the straights are as they came.
      EXPECT_LT(Dist(s1.ObtenerExtremoFinal(), c.b1), 1e-12);
      EXPECT_LT(Dist(s2.ObtenerExtremoFinal(), c.b2), 1e-12);
    }
  }
  // Without exigirEnRecta a tangent point off a short straight leaves it whole.
  CRecta s1(P(0, -50), P(0, 0)), s2(P(900, 0), P(0, 0));
  CClotoide k1, k2;
  EXPECT_EQ(EncajarParClotoides(&s1, &s2, 100.0, 0, 1, &k1, &k2), 1);
  EXPECT_LT(Dist(s1.ObtenerExtremoFinal(), P(0, 0)), 1e-12);
  EXPECT_GT(Dist(s2.ObtenerExtremoFinal(), P(0, 0)), 100.0);
}

TEST_F(ElementosSueltos, ElementsFromTextLines) {
  struct Caso {
    const char* linea;
    int tipo;  // 0: null
    double longitud;
  };
  const Caso casos[] = {
      {"1,250,30", TIPO_ELEMENTO_ARCO, 30.0},
      {"1 250\t30\n", TIPO_ELEMENTO_ARCO, 30.0},
      {"0 45.5", TIPO_ELEMENTO_RECTA, 45.5},
      {"2,0,300,150", TIPO_ELEMENTO_CLOTOIDE, 75.0},
      {"0", 0, 0},
      {"", 0, 0},
      {"7 10", 0, 0},
      {"1 0 30", 0, 0},     // radius 0
      {"1 250 -3", 0, 0},   // negative length
      {"0 0", 0, 0},        // no length
      {"2 0 300 0", 0, 0},  // parameter 0
      {"2 0 300", 0, 0},    // a missing value
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    char linea[64];
    std::strcpy(linea, c.linea);
    std::unique_ptr<CElementoEje> e(CrearElementoDesdeLinea(linea));
    if (c.tipo == 0) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ObtenerTipo(), c.tipo);
    EXPECT_NEAR(e->ObtenerLongitud(), c.longitud, 1e-9);
    EXPECT_EQ(e->ObtenerAzimut(), 0.0);
  }
  char arco[] = "1 250 30";
  std::unique_ptr<CElementoEje> a(CrearElementoDesdeLinea(arco));
  EXPECT_NEAR(static_cast<CArco*>(a.get())->ObtenerRadioAbsoluto(), 250.0, 1e-12);
  char clotoide[] = "2 0 300 150";
  std::unique_ptr<CElementoEje> k(CrearElementoDesdeLinea(clotoide));
  EXPECT_EQ(static_cast<CClotoide*>(k.get())->ObtenerRadioInicial(), 0.0);
  EXPECT_EQ(static_cast<CClotoide*>(k.get())->ObtenerRadioFinal(), 300.0);
}

TEST_F(ElementosSueltos, EqualityWithinATenthOfAMillimetre) {
  CRecta a(P(10, 20), P(10, 120));
  CRecta b(P(10.00005, 20), P(10.00005, 120));
  CRecta c(P(10.0002, 20), P(10.0002, 120));
  CRecta d(P(10, 20), P(10, 120.0002));
  CArco arco(P(0, 0), P(10, 10), 50.0);
  EXPECT_EQ(SonElementosIguales(&a, &b), 1);
  EXPECT_EQ(SonElementosIguales(&a, &c), 0);
  EXPECT_EQ(SonElementosIguales(&a, &d), 0);
  EXPECT_EQ(SonElementosIguales(&a, &arco), 0);
  EXPECT_EQ(SonElementosIguales(&arco, &a), 0);
  CArco arco2(arco);
  EXPECT_EQ(SonElementosIguales(&arco, &arco2), 1);
  CClotoide k1(P(0, 0), 10.0, 200.0, 100.0), k2(P(0, 0), 10.0, 200.0, 100.0),
      k3(P(0, 0), 10.0, 200.0, 100.001);
  EXPECT_EQ(SonElementosIguales(&k1, &k2), 1);
  EXPECT_EQ(SonElementosIguales(&k1, &k3), 0);
}

}  // namespace
