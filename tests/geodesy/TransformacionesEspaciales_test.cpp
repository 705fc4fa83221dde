#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geodesy/TransformacionAutomatica.h"
#include "geodesy/TransformacionSieteParametros.h"
#include "tests/geodesy/ReferenciaTransformaciones.h"
#include "tests/support/device_fixture.h"

namespace {

using referencia::Caso;
using referencia::kToleranciaMetros;

class TransformacionesEspacialesTest : public testsupport::DeviceTest {};

constexpr double kPi = 3.141592653589793;

// The difference of two angles in radians, reduced to (−π, π].
double DiferenciaRadianes(double a, double b) {
  double d = std::fmod(a - b, 2 * kPi);
  if (d > kPi) d -= 2 * kPi;
  if (d <= -kPi) d += 2 * kPi;
  return d;
}

// Pairs whose targets are the sources under a known similarity, exactly.
struct Similitud {
  double s, omega, fi, kappa, tx, ty, tz;
  RegPunto3D Aplicar(const RegPunto3D& p) const {
    double m[9];
    CTransformacionSieteParametros::CalcularMatrizRotacion(m, omega, fi, kappa);
    RegPunto3D t{};
    CTransformacionSieteParametros::TransformarPunto(&t, s, m, tx, ty, tz, &p);
    return t;
  }
};

CParTransformacion3D ParDe(const Similitud& sim, const RegPunto3D& o, const char* nombre = "") {
  return CParTransformacion3D(nombre, o, sim.Aplicar(o));
}

const RegPunto3D kFuentes[] = {
    {1000, 2000, 100}, {1250, 2100, 104}, {1100, 2300, 98}, {900, 2250, 110}, {1300, 1900, 95}};

// The seven-parameter fit against scipy's least squares with the exact
// rotation, for rotations about Z in every quadrant at three magnitudes; each
// case has a pair without its target plan position, one without its target
// height (both filled in by the fit) and one not used.
TEST_F(TransformacionesEspacialesTest, SevenParametersMatchIndependentFits) {
  const std::vector<Caso> casos = referencia::CasosDe("siete");
  ASSERT_EQ(casos.size(), 12u);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.etiqueta);
    CTransformacionSieteParametros t(100);
    for (size_t i = 0; i < caso.pares.size(); ++i) {
      t.Anadir(referencia::ParPrograma<CParTransformacion3D>(caso.pares[i], i));
    }
    ASSERT_EQ(t.Calcular(), 1);
    EXPECT_EQ(t.calculada, 1);
    const auto& r = caso.parametros;
    EXPECT_NEAR(t.escala, r.at("escala"), 1e-11);
    EXPECT_NEAR(t.omega, r.at("omega"), 1e-11);
    EXPECT_NEAR(t.fi, r.at("fi"), 1e-11);
    EXPECT_NEAR(DiferenciaRadianes(t.kappa, r.at("kappa")), 0.0, 1e-11);
    EXPECT_NEAR(t.tx, r.at("tx"), kToleranciaMetros);
    EXPECT_NEAR(t.ty, r.at("ty"), kToleranciaMetros);
    EXPECT_NEAR(t.tz, r.at("tz"), kToleranciaMetros);
    for (size_t i = 0; i < caso.pares.size(); ++i) {
      SCOPED_TRACE("par " + std::to_string(i + 1));
      const CParTransformacion3D& p = *t.ConsultarElementoExistente(static_cast<int>(i));
      EXPECT_NEAR(p.residuoX, caso.residuos[i].X, kToleranciaMetros);
      EXPECT_NEAR(p.residuoY, caso.residuos[i].Y, kToleranciaMetros);
      EXPECT_NEAR(p.residuoZ, caso.residuos[i].Z, kToleranciaMetros);
      EXPECT_NEAR(p.destino.X, caso.destinos[i].X, kToleranciaMetros);
      EXPECT_NEAR(p.destino.Y, caso.destinos[i].Y, kToleranciaMetros);
      EXPECT_NEAR(p.destino.Z, caso.destinos[i].Z, kToleranciaMetros);
    }
    EXPECT_NEAR(t.errorMedioCuadratico, caso.emc, kToleranciaMetros);
  }
}

TEST_F(TransformacionesEspacialesTest, ExactPairsGiveTheirParameters) {
  const Similitud casos[] = {
      {1.0001, 0.0, 0.0, 0.01, 10, 20, 30},
      {1.0, 0.0, 0.0, 0.0, 0, 0, 0},  // identical sources and targets
      {0.9998, 0.02, -0.03, 4.5, -500, 800, -12},
  };
  for (const Similitud& sim : casos) {
    SCOPED_TRACE(sim.kappa);
    CTransformacionSieteParametros t(128);
    for (int i = 0; i < 3; ++i) t.Anadir(ParDe(sim, kFuentes[i]));
    ASSERT_EQ(t.Calcular(), 1);
    EXPECT_NEAR(t.escala, sim.s, 1e-12);
    EXPECT_NEAR(t.omega, sim.omega, 1e-12);
    EXPECT_NEAR(t.fi, sim.fi, 1e-12);
    EXPECT_NEAR(DiferenciaRadianes(t.kappa, sim.kappa), 0.0, 1e-12);
    EXPECT_NEAR(t.tx, sim.tx, 1e-7);
    EXPECT_NEAR(t.ty, sim.ty, 1e-7);
    EXPECT_NEAR(t.tz, sim.tz, 1e-7);
    EXPECT_NEAR(t.errorMedioCuadratico, 0.0, 1e-8);
    // A used pair without any known target coordinate neither enters the fit
    // nor the RMS residual.
    CParTransformacion3D nada("", kFuentes[4], RegPunto3D{0.0, 0.0, 0.0});
    nada.usarPlanimetria = nada.usarAltura = 0;
    t.Anadir(nada);
    ASSERT_EQ(t.Calcular(), 1);
    EXPECT_NEAR(t.errorMedioCuadratico, 0.0, 1e-8);
    EXPECT_NEAR(t.escala, sim.s, 1e-12);
    for (int i = 0; i < 3; ++i) {
      const CParTransformacion3D& p = *t.ConsultarElementoExistente(i);
      EXPECT_NEAR(std::hypot(p.residuoX, p.residuoY, p.residuoZ), 0.0, 1e-8);
    }
  }
}

// Missing target coordinates become unknowns and are filled in; the counts of
// equations and unknowns decide whether the fit can be made at all.
TEST_F(TransformacionesEspacialesTest, MissingTargetCoordinates) {
  const Similitud sim{1.00005, 0.001, -0.002, 1.2, 100, -50, 7};
  {
    CTransformacionSieteParametros t(128);
    for (int i = 0; i < 4; ++i) t.Anadir(ParDe(sim, kFuentes[i]));
    CParTransformacion3D& sinAltura = *t.ObtenerElementoExistente(2);
    sinAltura.usarAltura = 0;
    sinAltura.destino.Z = 0.0;
    ASSERT_EQ(t.Calcular(), 1);
    EXPECT_NEAR(t.ConsultarElementoExistente(2)->destino.Z, sim.Aplicar(kFuentes[2]).Z, 1e-7);
    EXPECT_NEAR(t.ConsultarElementoExistente(2)->residuoZ, 0.0, 1e-7);
  }
  {
    CTransformacionSieteParametros t(128);
    for (int i = 0; i < 4; ++i) t.Anadir(ParDe(sim, kFuentes[i]));
    CParTransformacion3D& sinPlano = *t.ObtenerElementoExistente(3);
    sinPlano.usarPlanimetria = 0;
    sinPlano.destino.X = sinPlano.destino.Y = 0.0;
    ASSERT_EQ(t.Calcular(), 1);
    EXPECT_NEAR(t.ConsultarElementoExistente(3)->destino.X, sim.Aplicar(kFuentes[3]).X, 1e-7);
    EXPECT_NEAR(t.ConsultarElementoExistente(3)->destino.Y, sim.Aplicar(kFuentes[3]).Y, 1e-7);
  }
  // A first pair without its target plan position gives no azimuth for the
  // starting rotation: the fit starts from pairs that have one and ends at the
  // true angles (not whole turns away about every axis).
  const Similitud geocentrica{1.00004, 0.0003, -0.0002, 2.5, 100, -200, 50};
  for (const bool geo : {false, true}) {
    const Similitud& verdad = geo ? geocentrica : sim;
    CTransformacionSieteParametros t(128);
    const RegPunto3D geocentricas[] = {{4880123, 255456, 4080789},
                                       {4881123, 254456, 4080589},
                                       {4879123, 256956, 4081789},
                                       {4880623, 257456, 4079789},
                                       {4878123, 255056, 4082789}};
    for (int i = 0; i < 5; ++i) t.Anadir(ParDe(verdad, geo ? geocentricas[i] : kFuentes[i]));
    CParTransformacion3D& primero = *t.ObtenerElementoExistente(0);
    primero.usarPlanimetria = 0;
    primero.destino.X = primero.destino.Y = 0.0;
    ASSERT_EQ(t.Calcular(), 1);
    EXPECT_NEAR(t.omega, verdad.omega, 1e-9);
    EXPECT_NEAR(t.fi, verdad.fi, 1e-9);
    EXPECT_NEAR(DiferenciaRadianes(t.kappa, verdad.kappa), 0.0, 1e-9);
  }
  struct Cuenta {
    const char* caso;
    int sinPlano, sinAltura, sinNada;  // how many of 3 used pairs lack each
    int resultado;
  };
  const Cuenta cuentas[] = {
      {"two without plan: 9 equations, 11 unknowns", 2, 0, 0, 0},
      {"one without plan: 9 equations, 9 unknowns", 1, 0, 0, 1},
      {"three without height: no known height", 0, 3, 0, 0},
      {"one with neither: 6 equations", 0, 0, 1, 0},
  };
  for (const Cuenta& c : cuentas) {
    SCOPED_TRACE(c.caso);
    CTransformacionSieteParametros t(128);
    for (int i = 0; i < 3; ++i) {
      CParTransformacion3D p = ParDe(sim, kFuentes[i]);
      if (i < c.sinPlano) p.usarPlanimetria = 0;
      if (i < c.sinAltura) p.usarAltura = 0;
      if (i < c.sinNada) p.usarPlanimetria = p.usarAltura = 0;
      t.Anadir(p);
    }
    EXPECT_EQ(t.Calcular(), c.resultado);
    EXPECT_EQ(t.calculada, c.resultado);
  }
}

TEST_F(TransformacionesEspacialesTest, FitsThatCannotBeMade) {
  const Similitud sim{1.0, 0.0, 0.0, 0.3, 1, 2, 3};
  // Fewer than three used pairs; an empty list keeps the previous state.
  CTransformacionSieteParametros t(128);
  EXPECT_EQ(t.Calcular(), 0);
  for (int i = 0; i < 3; ++i) t.Anadir(ParDe(sim, kFuentes[i]));
  t.ObtenerElementoExistente(1)->usar = 0;
  EXPECT_EQ(t.Calcular(), 0);
  // Every source at one point: the starting scale would be 0/0.
  CTransformacionSieteParametros coincidentes(128);
  for (int i = 0; i < 4; ++i) coincidentes.Anadir(ParDe(sim, kFuentes[0]));
  EXPECT_EQ(coincidentes.Calcular(), 0);
  for (double v : {coincidentes.escala, coincidentes.kappa, coincidentes.tx}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  // Sources on one straight line: the rotation about it is undetermined.
  CTransformacionSieteParametros alineados(128);
  for (int i = 0; i < 4; ++i)
    alineados.Anadir(ParDe(sim, RegPunto3D{100.0 * i, 50.0 * i, 3.0 * i}));
  EXPECT_EQ(alineados.Calcular(), 0);
  EXPECT_EQ(alineados.calculada, 0);
}

// Targets that are the sources mirrored (X' = −x) admit no rotation and
// positive scale; the iteration gets nowhere and gives up.
TEST_F(TransformacionesEspacialesTest, NoConvergence) {
  CTransformacionSieteParametros t(128);
  for (const RegPunto3D& o : kFuentes) {
    t.Anadir(CParTransformacion3D("", o, RegPunto3D{-o.X, o.Y, o.Z}));
  }
  EXPECT_EQ(t.Calcular(), 0);
  EXPECT_EQ(t.calculada, 0);
}

// --- The automatic choice ------------------------------------------------------------

CVectorBloques<CParTransformacion3D> Pares(int n, double zPrimero) {
  const Similitud sim{1.0002, 0.0, 0.0, 0.8, 100, 200, 5};
  CVectorBloques<CParTransformacion3D> pares;
  for (int i = 0; i < n; ++i) {
    const RegPunto3D o{1000.0 + 37.0 * i + (i % 7) * 11.0, 2000.0 + 53.0 * (i % 5) - 3.0 * i,
                       i == 0 ? zPrimero : 100.0 + i % 3};
    pares.Anadir(ParDe(sim, o));
  }
  return pares;
}

TEST_F(TransformacionesEspacialesTest, AutomaticChoiceAtEachBoundary) {
  struct Eleccion {
    int pares;
    double zPrimero;
    int tipo;
  };
  const Eleccion elecciones[] = {
      {0, 100.0, -1},
      {1, 100.0, TIPO_TRASLACION},
      {2, 100.0, TIPO_HELMERT_2D},
      {3, 0.0, TIPO_HELMERT_2D},
      {3, -5.0, TIPO_HELMERT_2D},
      {3, 1e-9, TIPO_SIETE_PARAMETROS},
      {5, 412.3, TIPO_SIETE_PARAMETROS},
      {100, 412.3, TIPO_SIETE_PARAMETROS},
      {100, 0.0, TIPO_HELMERT_2D},
      {101, 412.3, -1},
  };
  for (const Eleccion& e : elecciones) {
    SCOPED_TRACE(std::to_string(e.pares) + " pairs, first Z " + std::to_string(e.zPrimero));
    CTransformacionAutomatica automatica;
    const CVectorBloques<CParTransformacion3D> pares = Pares(e.pares, e.zPrimero);
    for (int i = 0; i < e.pares; ++i) {
      automatica.Anadir(*pares.ConsultarElementoExistente(i));
    }
    EXPECT_EQ(automatica.ElegirTipo(), e.tipo);
    const int resultado = automatica.Calcular();
    EXPECT_EQ(automatica.calculada, 0);  // the results are in the chosen object
    switch (e.tipo) {
      case -1:
        EXPECT_EQ(resultado, 0);
        EXPECT_EQ(automatica.elegida, nullptr);
        break;
      case TIPO_TRASLACION:
        EXPECT_EQ(automatica.elegida, automatica.traslacion);
        break;
      case TIPO_HELMERT_2D:
        EXPECT_EQ(automatica.elegida, automatica.helmert2D);
        break;
      default:
        EXPECT_EQ(automatica.elegida, automatica.sieteParametros);
        break;
    }
    if (e.tipo >= 0) {
      EXPECT_EQ(resultado, 1);
      EXPECT_EQ(static_cast<CTransformacionPares*>(automatica.elegida)->ObtenerNumElementos(),
                e.pares);
    }
  }
}

// Each call of the entry point fits its own pairs only, and the program's
// automatic transformation applies nothing until a fit has succeeded.
TEST_F(TransformacionesEspacialesTest, ProgramAutomaticTransformation) {
  const RegPunto3D p{1100.0, 2100.0, 50.0};
  RegPunto3D salida{-1, -2, -3};
  g_TransformacionAutomatica().VaciarPares();
  EXPECT_EQ(AplicarTransformacionAutomatica(&p, &salida), 0);
  EXPECT_EQ(salida.X, -1.0);

  double emc = -7.0;
  CVectorBloques<CParTransformacion3D> dos = Pares(2, 100.0);
  dos.ObtenerElementoExistente(1)->destino.X += 0.05;
  ASSERT_EQ(AjustarTransformacionAutomatica(&emc, dos), 1);
  EXPECT_EQ(g_TransformacionAutomatica().elegida, g_TransformacionAutomatica().helmert2D);
  EXPECT_EQ(emc, g_TransformacionAutomatica().helmert2D->errorMedioCuadratico);
  EXPECT_EQ(AplicarTransformacionAutomatica(&p, &salida), 1);
  RegPunto3D esperado{};
  g_TransformacionAutomatica().helmert2D->Aplicar(&p, &esperado);
  EXPECT_EQ(salida.X, esperado.X);

  // A second call with one pair: a translation of that pair alone.
  CVectorBloques<CParTransformacion3D> uno;
  uno.Anadir(CParTransformacion3D("", RegPunto3D{0, 0, 0}, RegPunto3D{5, 6, 7}));
  ASSERT_EQ(AjustarTransformacionAutomatica(&emc, uno), 1);
  EXPECT_EQ(g_TransformacionAutomatica().ObtenerNumElementos(), 1);
  EXPECT_EQ(g_TransformacionAutomatica().elegida, g_TransformacionAutomatica().traslacion);
  EXPECT_EQ(AplicarTransformacionAutomatica(&p, &salida), 1);
  EXPECT_EQ(salida.X, 1105.0);
  EXPECT_EQ(salida.Z, 57.0);

  // A failed fit (coincident sources): nothing is applied any more, and the
  // RMS output is left alone.
  CVectorBloques<CParTransformacion3D> malos;
  for (int i = 0; i < 2; ++i) {
    malos.Anadir(CParTransformacion3D("", RegPunto3D{1, 1, 0}, RegPunto3D{2.0 + i, 2, 0}));
  }
  emc = -7.0;
  EXPECT_EQ(AjustarTransformacionAutomatica(&emc, malos), 0);
  EXPECT_EQ(emc, -7.0);
  salida = RegPunto3D{-1, -2, -3};
  EXPECT_EQ(AplicarTransformacionAutomatica(&p, &salida), 0);
  EXPECT_EQ(salida.X, -1.0);
  EXPECT_EQ(salida.Z, -3.0);

  // Too many pairs: no choice; the failed choice above still stands.
  EXPECT_EQ(AjustarTransformacionAutomatica(&emc, Pares(101, 10.0)), 0);
  EXPECT_EQ(AplicarTransformacionAutomatica(&p, &salida), 0);
}

// A fit that finds no kind (no pair, or more than the automatic choice covers)
// leaves nothing to apply: the previous successful fit is not used again.
TEST_F(TransformacionesEspacialesTest, NoKindAfterAFitAppliesNothing) {
  const RegPunto3D p{1100.0, 2100.0, 50.0};
  const int sinTipo[] = {0, 101};
  for (const int n : sinTipo) {
    SCOPED_TRACE(std::to_string(n) + " pairs");
    CVectorBloques<CParTransformacion3D> uno;
    uno.Anadir(CParTransformacion3D("", RegPunto3D{0, 0, 0}, RegPunto3D{5, 6, 7}));
    double emc = -7.0;
    ASSERT_EQ(AjustarTransformacionAutomatica(&emc, uno), 1);
    RegPunto3D salida{-1, -2, -3};
    ASSERT_EQ(AplicarTransformacionAutomatica(&p, &salida), 1);
    EXPECT_EQ(salida.X, 1105.0);  // translation by the pair (5, 6, 7)

    emc = -7.0;
    EXPECT_EQ(AjustarTransformacionAutomatica(&emc, Pares(n, 10.0)), 0);
    EXPECT_EQ(emc, -7.0);
    salida = RegPunto3D{-1, -2, -3};
    EXPECT_EQ(AplicarTransformacionAutomatica(&p, &salida), 0);
    EXPECT_EQ(salida.X, -1.0);
    EXPECT_EQ(salida.Y, -2.0);
    EXPECT_EQ(salida.Z, -3.0);

    // The same for an automatic transformation of its own.
    CTransformacionAutomatica automatica;
    automatica.Anadir(*uno.ConsultarElementoExistente(0));
    ASSERT_EQ(automatica.Calcular(), 1);
    automatica.VaciarPares();
    const CVectorBloques<CParTransformacion3D> pares = Pares(n, 10.0);
    for (int i = 0; i < n; ++i) automatica.Anadir(*pares.ConsultarElementoExistente(i));
    EXPECT_EQ(automatica.Calcular(), 0);
    EXPECT_EQ(automatica.Aplicar(&p, &salida), 0);
    EXPECT_EQ(salida.X, -1.0);
    EXPECT_EQ(salida.Z, -3.0);
  }
}

}  // namespace
