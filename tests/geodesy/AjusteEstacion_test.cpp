#include "geodesy/AjusteEstacion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/lectura_referencia.h"

namespace {

// One synthetic resection of referencia_resecciones.txt: exact readings from a
// known station (generar_resecciones.py).
struct Escenario {
  RegBase estacion{};        // true position and scale factor
  double orientacion = 0.0;  // true orientation of the circle, gons
  std::vector<RegBase> bases;
  std::vector<RegLectura> lecturas;
};

RegBase Base(const std::string& nombre, double x, double y, double z, double k = 1.0) {
  RegBase b{};
  std::snprintf(b.nombre, sizeof(b.nombre), "%s", nombre.c_str());
  b.x = x;
  b.y = y;
  b.z = z;
  b.factorEscala = k;
  return b;
}

RegLectura Lectura(const std::string& estacion, const std::string& punto, double hz, double v,
                   double distancia, double prisma = 1.8, double instrumento = 1.55) {
  return testsupport::LecturaReferencia(estacion, punto, hz, v, distancia, prisma, instrumento);
}

std::map<std::string, Escenario> LeerEscenarios() {
  std::map<std::string, Escenario> escenarios;
  const std::string ruta =
      std::string(testsupport::FixturesDir()) + "/geodesy/referencia_resecciones.txt";
  FILE* f = std::fopen(ruta.c_str(), "r");
  if (f == nullptr) return escenarios;
  platform::LineReader lector(f);
  std::string linea, nombre;
  Escenario actual;
  while (lector.ReadLine(&linea)) {
    std::istringstream campos(linea);
    std::string clave, a, b;
    campos >> clave;
    if (clave == "ESCENARIO") {
      campos >> nombre;
      actual = Escenario();
    } else if (clave == "ESTACION") {
      double x, y, z, k;
      campos >> a >> x >> y >> z >> k;
      actual.estacion = Base(a, x, y, z, k);
    } else if (clave == "ORIENTACION") {
      campos >> actual.orientacion;
    } else if (clave == "BASE") {
      double x, y, z;
      campos >> a >> x >> y >> z;
      actual.bases.push_back(Base(a, x, y, z));
    } else if (clave == "LECTURA") {
      double hz, v, d, hp, hi;
      campos >> a >> b >> hz >> v >> d >> hp >> hi;
      actual.lecturas.push_back(Lectura(a, b, hz, v, d, hp, hi));
    } else if (clave == "FIN") {
      escenarios[nombre] = actual;
    }
  }
  std::fclose(f);
  return escenarios;
}

const std::map<std::string, Escenario>& Escenarios() {
  static const std::map<std::string, Escenario> escenarios = LeerEscenarios();
  return escenarios;
}

struct Desplazamiento {
  double dx, dy, dz;
};

// Fills an adjustment as the resection screen does: the station with
// approximate coordinates (the true ones moved by `inicio`), then the bases;
// the orientation from the approximate station to the first base.
void Preparar(CAjusteEstacion& ajuste, const Escenario& e, Desplazamiento inicio,
              int usarDistancias, int usarAngulos, int modo, CVectorBloques<RegLectura>& lecturas) {
  ajuste.Iniciar();
  RegBase estacion = e.estacion;
  estacion.x += inicio.dx;
  estacion.y += inicio.dy;
  estacion.z += inicio.dz;
  ajuste.incognitas->Anadir(estacion);
  ajuste.puntos->Anadir(estacion);
  for (const RegBase& b : e.bases) ajuste.puntos->Anadir(b);
  ajuste.modo = modo;
  ajuste.usarDistancias = usarDistancias;
  ajuste.usarAngulos = usarAngulos;
  for (const RegLectura& l : e.lecturas) lecturas.Anadir(l);
  const RegLectura& primera = e.lecturas.front();
  const RegBase* base = nullptr;
  for (const RegBase& b : e.bases) {
    if (std::strcmp(b.nombre, primera.nombre) == 0) base = &b;
  }
  const RegPunto3D s{estacion.x, estacion.y, estacion.z};
  const RegPunto3D t{base->x, base->y, base->z};
  ajuste.orientacion = NormalizarAngulo(CalcularAzimut(s, t) - NormalizarAngulo(primera.hz));
  ajuste.Linealizar(lecturas);
}

double DiferenciaGons(double a, double b) {
  double d = std::fmod(a - b, 400.0);
  if (d > 200) d -= 400;
  if (d < -200) d += 400;
  return d;
}

class AjusteEstacionTest : public testsupport::DeviceTest {};

// Exact readings, an approximate station metres off (and a circle orientation
// taken from it, off by as much): the adjustment gives the true station back
// within 0.1 mm, and the height within 0.1 mm, for every choice of
// observations.
TEST_F(AjusteEstacionTest, RecoversTheTrueStation) {
  ASSERT_EQ(Escenarios().size(), 9u);
  const struct {
    const char* escenario;
    int distancias, angulos;
  } casos[] = {
      {"cinco_bases", 1, 0},   {"cinco_bases", 0, 1},   {"cinco_bases", 1, 1},
      {"factor_escala", 1, 0}, {"factor_escala", 0, 1}, {"factor_escala", 1, 1},
      {"tres_bases", 1, 0},    {"tres_bases", 0, 1},    {"tres_bases", 1, 1},
  };
  const Desplazamiento inicios[] = {{3.2, -2.7, 0.8}, {-12.0, 9.5, -2.0}, {0.4, 0.3, 0.05}};
  for (const auto& c : casos) {
    for (const Desplazamiento& inicio : inicios) {
      SCOPED_TRACE(::testing::Message() << c.escenario << " distancias " << c.distancias
                                        << " angulos " << c.angulos << " inicio " << inicio.dx);
      const Escenario& e = Escenarios().at(c.escenario);
      CAjusteEstacion ajuste;
      CVectorBloques<RegLectura> lecturas;
      Preparar(ajuste, e, inicio, c.distancias, c.angulos, MODO_AJUSTE_COMPLETO, lecturas);
      ASSERT_EQ(ajuste.Calcular(lecturas), 1);
      EXPECT_EQ(ajuste.resultado, 1);
      const RegBase* s = ajuste.puntos->ObtenerElemento(0);
      EXPECT_NEAR(s->x, e.estacion.x, 0.0001);
      EXPECT_NEAR(s->y, e.estacion.y, 0.0001);
      EXPECT_NEAR(s->z, e.estacion.z, 0.0001);
      if (c.angulos) {
        EXPECT_NEAR(DiferenciaGons(ajuste.orientacion, e.orientacion), 0.0, 1e-5);
      }
      EXPECT_LE(ajuste.ajustePlanimetrico->ObtenerIteracion(), MAX_RESOLUCIONES_AJUSTE);
      EXPECT_TRUE(TakeBoxes().empty());
    }
  }
}

// Runs a resection and returns its result; the station must stay finite.
int Ajustar(const char* nombre, int distancias, int angulos, RegBase* estacion = nullptr,
            Desplazamiento inicio = {2.0, -1.5, 0.0}) {
  const Escenario& e = Escenarios().at(nombre);
  CAjusteEstacion ajuste;
  CVectorBloques<RegLectura> lecturas;
  Preparar(ajuste, e, inicio, distancias, angulos, MODO_AJUSTE_PLANIMETRICO, lecturas);
  const int r = ajuste.Calcular(lecturas);
  const RegBase* s = ajuste.puntos->ObtenerElemento(0);
  EXPECT_TRUE(std::isfinite(s->x) && std::isfinite(s->y));
  if (estacion != nullptr) *estacion = *s;
  return r;
}

// Bases all in one direction (on one ray, or on a line through the station):
// the normal matrix is singular and the adjustment fails instead of
// accepting a station made of rounding noise. So does the station on the
// circle through its bases, seen with angles alone.
TEST_F(AjusteEstacionTest, RefusesGeometryThatDeterminesNoStation) {
  EXPECT_EQ(Ajustar("colineales_rayo", 1, 0), 0);
  EXPECT_EQ(Ajustar("colineales_rayo", 0, 1), 0);
  EXPECT_EQ(Ajustar("colineales_recta", 1, 0), 0);
  EXPECT_EQ(Ajustar("colineales_recta", 0, 1), 0);
  EXPECT_EQ(Ajustar("circulo_peligroso", 0, 1), 0);
  // Distances settle the danger circle; distances and directions together
  // settle bases on one ray (the directions fix the station across it).
  const Escenario& circulo = Escenarios().at("circulo_peligroso");
  RegBase s;
  EXPECT_EQ(Ajustar("circulo_peligroso", 1, 1, &s), 1);
  EXPECT_NEAR(s.x, circulo.estacion.x, 0.0001);
  EXPECT_NEAR(s.y, circulo.estacion.y, 0.0001);
  const Escenario& rayo = Escenarios().at("colineales_rayo");
  EXPECT_EQ(Ajustar("colineales_rayo", 1, 1, &s), 1);
  EXPECT_NEAR(s.x, rayo.estacion.x, 0.0001);
  EXPECT_NEAR(s.y, rayo.estacion.y, 0.0001);
  EXPECT_TRUE(TakeBoxes().empty());
}

// Directions alone to bases all due north (or east) of the station fix its east (north)
// coordinate and leave the other free: wherever the start lies, the run fails rather
// than give a station metres off along the line. A narrow fan of bases, weak as it is,
// still fixes the station.
TEST_F(AjusteEstacionTest, DirectionsAlongOneLineFixNoStation) {
  const Desplazamiento inicios[] = {{2.0, -1.5, 0}, {-0.3, 6.0, 0}, {0.05, 0.02, 0},
                                    {5.0, 0.0, 0},  {0.0, -7.5, 0}, {-12.0, 9.0, 0}};
  for (const char* nombre : {"colineales_norte", "colineales_este", "colineales_rayo"}) {
    for (const Desplazamiento& inicio : inicios) {
      SCOPED_TRACE(::testing::Message() << nombre << " inicio " << inicio.dx << " " << inicio.dy);
      RegBase s{};
      EXPECT_EQ(Ajustar(nombre, 0, 1, &s, inicio), 0)
          << "station " << s.x << " " << s.y << " accepted";
    }
  }
  // With the distances too the station is fixed.
  for (const char* nombre : {"colineales_norte", "colineales_este"}) {
    const Escenario& e = Escenarios().at(nombre);
    RegBase s{};
    EXPECT_EQ(Ajustar(nombre, 1, 1, &s), 1) << nombre;
    EXPECT_NEAR(s.x, e.estacion.x, 0.0001) << nombre;
    EXPECT_NEAR(s.y, e.estacion.y, 0.0001) << nombre;
  }
  const Escenario& abanico = Escenarios().at("abanico_estrecho");
  for (const Desplazamiento& inicio : inicios) {
    SCOPED_TRACE(::testing::Message() << "abanico inicio " << inicio.dx << " " << inicio.dy);
    RegBase s{};
    EXPECT_EQ(Ajustar("abanico_estrecho", 0, 1, &s, inicio), 1);
    EXPECT_NEAR(s.x, abanico.estacion.x, 0.0001);
    EXPECT_NEAR(s.y, abanico.estacion.y, 0.0001);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// Without more observations than unknowns there is nothing to adjust.
TEST_F(AjusteEstacionTest, RefusesASystemWithoutRedundancy) {
  const Escenario& e = Escenarios().at("tres_bases");
  struct Caso {
    int lecturas, distancias, angulos;
  } casos[] = {
      {1, 1, 0},  // one distance, two unknowns
      {2, 1, 0},  // two distances, two unknowns
      {2, 0, 1},  // two directions and their angle: X, Y and the orientation
      {3, 0, 0},  // every flag cleared: one empty row
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.lecturas << " " << c.distancias << " " << c.angulos);
    Escenario corto = e;
    corto.lecturas.resize(c.lecturas);
    CAjusteEstacion ajuste;
    CVectorBloques<RegLectura> lecturas;
    Preparar(ajuste, corto, {1.0, 1.0, 0.0}, c.distancias, c.angulos, MODO_AJUSTE_COMPLETO,
             lecturas);
    EXPECT_EQ(ajuste.Calcular(lecturas), 0);
    EXPECT_EQ(ajuste.resultado, 0);
    EXPECT_EQ(ajuste.ajusteAltimetrico, nullptr);  // a failed plan run skips the heights
    const RegBase* s = ajuste.puntos->ObtenerElemento(0);
    EXPECT_EQ(s->x, e.estacion.x + 1.0);  // not moved
  }
}

// One reading off by 150 ten-thousandths of a gon (7 cm across at 300 m): the
// adjustment still converges, the station moves by less than the error, and
// the largest normalised residual points at the observations of that reading.
TEST_F(AjusteEstacionTest, AnOutlierShowsInTheResiduals) {
  Escenario e = Escenarios().at("cinco_bases");
  const std::string malo = "VERTICE_NORTE_B";
  for (RegLectura& l : e.lecturas) {
    if (malo == l.nombre) l.hz += 0.0150;
  }
  CAjusteEstacion ajuste;
  CVectorBloques<RegLectura> lecturas;
  Preparar(ajuste, e, {3.0, 2.0, 0.0}, 1, 1, MODO_AJUSTE_PLANIMETRICO, lecturas);
  ASSERT_EQ(ajuste.Calcular(lecturas), 1);
  const RegBase* s = ajuste.puntos->ObtenerElemento(0);
  const double desvio = std::hypot(s->x - e.estacion.x, s->y - e.estacion.y);
  EXPECT_GT(desvio, 0.001);
  EXPECT_LT(desvio, 0.07);
  CAjusteMinimosCuadrados* motor = ajuste.ajustePlanimetrico;
  EXPECT_GT(motor->ObtenerSigma0(), 3.0);  // exact readings give about 0
  double mayor = 0;
  const CObservacion* peor = nullptr;
  for (int i = 0; i < motor->ObtenerNumElementos(); ++i) {
    const CObservacion* o = *motor->ObtenerElemento(i);
    const double normalizado = std::abs(motor->ObtenerResiduo(i)) / o->ObtenerDesviacion();
    if (normalizado > mayor) {
      mayor = normalizado;
      peor = o;
    }
  }
  ASSERT_NE(peor, nullptr);
  const auto* angulo = dynamic_cast<const CObservacionAngulo*>(peor);
  const bool tocaMalo = malo == peor->ObtenerNombrePunto() ||
                        (angulo != nullptr && malo == angulo->ObtenerNombrePunto2());
  EXPECT_TRUE(tocaMalo) << peor->ObtenerNombrePunto();

  // Without the outlier the same run leaves residuals of rounding size.
  CAjusteEstacion limpio;
  CVectorBloques<RegLectura> lecturasLimpias;
  Preparar(limpio, Escenarios().at("cinco_bases"), {3.0, 2.0, 0.0}, 1, 1, MODO_AJUSTE_PLANIMETRICO,
           lecturasLimpias);
  ASSERT_EQ(limpio.Calcular(lecturasLimpias), 1);
  EXPECT_LT(limpio.ajustePlanimetrico->ObtenerSigma0(), 0.01);
}

// Started on the true station with the true orientation, the first correction
// is already below 1 mm: one solve, no new linearisation.
TEST_F(AjusteEstacionTest, StopsAfterOneSolveWhenAlreadyThere) {
  const Escenario& e = Escenarios().at("cinco_bases");
  CAjusteEstacion ajuste;
  CVectorBloques<RegLectura> lecturas;
  Preparar(ajuste, e, {0.0, 0.0, 0.0}, 1, 1, MODO_AJUSTE_COMPLETO, lecturas);
  ASSERT_EQ(ajuste.Calcular(lecturas), 1);
  EXPECT_EQ(ajuste.ajustePlanimetrico->ObtenerIteracion(), 1);
  EXPECT_EQ(ajuste.ajusteAltimetrico->ObtenerIteracion(), 1);
  EXPECT_EQ(ajuste.direcciones->ObtenerNumElementos(), 5);
  EXPECT_EQ(ajuste.angulos->ObtenerNumElementos(), 10);
  EXPECT_EQ(ajuste.distancias->ObtenerNumElementos(), 5);
  EXPECT_EQ(ajuste.desniveles->ObtenerNumElementos(), 5);
  // The plan system: 5 distances, 5 directions, 10 angles; X, Y, orientation.
  EXPECT_EQ(ajuste.ajustePlanimetrico->ObtenerNumIncognitas(), 3);
  EXPECT_EQ(ajuste.ajustePlanimetrico->ObtenerDiseno().NumFilas(), 20);
}

// Heights alone correct only Z; no height differences in height mode leave
// the run successful without an engine.
TEST_F(AjusteEstacionTest, HeightModeTouchesOnlyZ) {
  const Escenario& e = Escenarios().at("cinco_bases");
  CAjusteEstacion ajuste;
  CVectorBloques<RegLectura> lecturas;
  Preparar(ajuste, e, {0.02, -0.03, 1.7}, 1, 1, MODO_AJUSTE_ALTIMETRICO, lecturas);
  ASSERT_EQ(ajuste.Calcular(lecturas), 1);
  EXPECT_EQ(ajuste.ajustePlanimetrico, nullptr);
  const RegBase* s = ajuste.puntos->ObtenerElemento(0);
  EXPECT_EQ(s->x, e.estacion.x + 0.02);
  EXPECT_EQ(s->y, e.estacion.y - 0.03);
  EXPECT_NEAR(s->z, e.estacion.z, 0.0001);

  CAjusteEstacion vacio;
  vacio.Iniciar();
  vacio.incognitas->Anadir(e.estacion);
  vacio.puntos->Anadir(e.estacion);  // no bases: no observation at all
  vacio.modo = MODO_AJUSTE_ALTIMETRICO;
  CVectorBloques<RegLectura> todas;
  for (const RegLectura& l : e.lecturas) todas.Anadir(l);
  vacio.Linealizar(todas);
  EXPECT_EQ(vacio.Calcular(todas), 1);
  EXPECT_EQ(vacio.ajusteAltimetrico, nullptr);
}

TEST_F(AjusteEstacionTest, IniciarKeepsTheListsAndResetsTheSettings) {
  const Escenario& e = Escenarios().at("tres_bases");
  CAjusteEstacion ajuste;
  CVectorBloques<RegLectura> lecturas;
  Preparar(ajuste, e, {1, 1, 0}, 0, 1, MODO_AJUSTE_PLANIMETRICO, lecturas);
  ASSERT_EQ(ajuste.Calcular(lecturas), 1);
  CVectorBloques<RegBase>* puntos = ajuste.puntos;
  ajuste.Iniciar();
  EXPECT_EQ(ajuste.puntos, puntos);
  EXPECT_EQ(ajuste.puntos->ObtenerNumElementos(), 4);
  EXPECT_EQ(ajuste.usarDistancias, 1);
  EXPECT_EQ(ajuste.resultado, 0);
  EXPECT_EQ(ajuste.orientacion, 0.0);
}

// --- Observations ---------------------------------------------------------------

class ObservacionesTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    puntos.Anadir(Base("ESTACION_NUEVA_1", 1000, 2000, 100));
    // Names that share their first eight characters, and more.
    puntos.Anadir(Base("VERTICE_NORTE_A", 1000, 2300, 110));
    puntos.Anadir(Base("VERTICE_NORTE_B", 1400, 2000, 95));
    puntos.Anadir(Base("VERTICE_NORTE_C", 900, 1900, 101));
  }
  CVectorBloques<RegBase> puntos;
};

TEST_F(ObservacionesTest, LongNamesFindTheirOwnPoints) {
  CObservacionDistancia d;
  const RegLectura l = Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_B", 100, 100, 400, 1.55, 1.55);
  ASSERT_EQ(d.Iniciar(&l, puntos), 1);
  EXPECT_NEAR(d.ObtenerCalculado(), 400.0, 1e-9);  // B's distance, not A's (300)
  EXPECT_STREQ(d.ObtenerNombrePunto(), "VERTICE_NORTE_B");
  // The longest names a reading and a base can hold are kept whole.
  const std::string largo(35, 'N');
  CVectorBloques<RegBase> otros;
  otros.Anadir(Base("E", 0, 0, 0));
  otros.Anadir(Base(largo + "1", 0, 10, 0));
  otros.Anadir(Base(largo, 0, 20, 0));
  const RegLectura l2 = Lectura("E", largo, 0, 100, 20);
  ASSERT_EQ(d.Iniciar(&l2, otros), 1);
  EXPECT_NEAR(d.ObtenerCalculado(), 20.0, 1e-9);
}

TEST_F(ObservacionesTest, WhichObservationsAReadingGives) {
  struct Caso {
    RegLectura lectura;
    int distancia, direccion, desnivel;
  } casos[] = {
      {Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_A", 0, 98, 300), 1, 1, 1},
      {Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_A", 0, 98, 0), 0, 1, 1},  // no distance
      {Lectura("b1", "B1", 0, 98, 300), 0, 0, 0},                           // itself
      {Lectura("ESTACION_NUEVA_1", "NO_EXISTE", 0, 98, 300), 0, 0, 0},
      {Lectura("NO_EXISTE", "VERTICE_NORTE_A", 0, 98, 300), 0, 0, 0},
      {Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_A", 0, 0, 300), 1, 1, 0},  // no zenith angle
  };
  CVectorBloques<RegBase> conB1(puntos);
  conB1.Anadir(Base("b1", 5, 5, 5));
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.lectura.estacion << " " << c.lectura.nombre);
    CObservacionDistancia d;
    CObservacionDireccion r;
    CObservacionDesnivel h;
    EXPECT_EQ(d.Iniciar(&c.lectura, conB1), c.distancia);
    EXPECT_EQ(r.Iniciar(&c.lectura, conB1, 0.0), c.direccion);
    EXPECT_EQ(h.Iniciar(&c.lectura, conB1), c.desnivel);
  }
}

TEST_F(ObservacionesTest, MisclosuresAndObservedValues) {
  // Hz + orientation 399.0 against an azimuth of 1.0: w = 398, wrapped to −2.
  CVectorBloques<RegBase> p;
  const double az = 1.0 * RADIAN_POR_GON;
  p.Anadir(Base("S", 0, 0, 0));
  p.Anadir(Base("T", 100 * std::sin(az), 100 * std::cos(az), 0));
  p.Anadir(Base("U", 100, 0, 0));
  CObservacionDireccion d;
  const RegLectura l = Lectura("S", "T", 398.5, 100, 100);
  ASSERT_EQ(d.Iniciar(&l, p, 0.5), 1);
  EXPECT_NEAR(d.ObtenerCalculado(), 1.0, 1e-12);
  EXPECT_NEAR(d.CalcularDiscrepancia(), -20000.0, 1e-6);

  // Angles: observed 390 then 10 is 20; 10 then 390 is 380.
  CObservacionDireccion a, b;
  const RegLectura la = Lectura("S", "T", 390, 100, 0), lb = Lectura("S", "U", 10, 100, 0);
  ASSERT_EQ(a.Iniciar(&la, p, 0), 1);
  ASSERT_EQ(b.Iniciar(&lb, p, 0), 1);
  CObservacionAngulo ab, ba;
  ASSERT_EQ(ab.Iniciar(a, b, p), 1);
  ASSERT_EQ(ba.Iniciar(b, a, p), 1);
  EXPECT_NEAR(ab.ObtenerObservado(), 20.0, 1e-12);
  EXPECT_NEAR(ba.ObtenerObservado(), 380.0, 1e-12);
  EXPECT_NEAR(ab.ObtenerCalculado(), 99.0, 1e-9);  // from T (1 gon) to U (100 gon)
  EXPECT_NEAR(ab.CalcularDiscrepancia(), (20.0 - 99.0) * 10000, 1e-5);
  // Angle deviation: centring terms for d1 = d2 = 100, d12 = 100·√(2 − 2 cos 99 gon).
  const double d12 = 100 * std::sqrt(2 - 2 * std::cos(99 * RADIAN_POR_GON));
  const double e1 = RHO_DIEZMILESIMAS * 0.005 * d12 / 10000;
  const double e2 = RHO_DIEZMILESIMAS * 0.005 * std::sqrt(20000.0) / 10000;
  EXPECT_NEAR(ab.ObtenerDesviacion(), std::sqrt(e1 * e1 + e2 * e2 + 50), 1e-9);

  // Distances: k = 1 keeps the reading's distance; k = 1.0001 with no height
  // difference scales it.
  CObservacionDistancia dist;
  const RegLectura ld = Lectura("S", "U", 0, 100, 123.456, 1.55, 1.55);
  ASSERT_EQ(dist.Iniciar(&ld, p), 1);
  EXPECT_NEAR(dist.ObtenerObservado(), 123.456, 1e-9);
  p.ObtenerElemento(0)->factorEscala = 1.0001;
  ASSERT_EQ(dist.Iniciar(&ld, p), 1);
  EXPECT_NEAR(dist.ObtenerObservado(), 123.456 * 1.0001, 1e-9);
  EXPECT_NEAR(dist.CalcularDiscrepancia(), 123.456 * 1.0001 - 100, 1e-9);
  EXPECT_NEAR(DesviacionDistancia(100), 0.0050249, 1e-7);
  EXPECT_EQ(DiferenciaAngular(390, 10), 20.0);
  EXPECT_EQ(DiferenciaAngular(10, 390), 380.0);
}

// Every design row against the numerical derivative of the observation's
// computed value with respect to the station, from the same observation
// rebuilt with the station moved ±1 mm.
TEST_F(ObservacionesTest, DesignRowsAreTheDerivativesOfTheComputedValues) {
  const RegLectura la = Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_A", 0, 97, 300);
  const RegLectura lb = Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_C", 50, 102, 141);
  const double h = 0.001;
  auto valores = [&](double dx, double dy, double dz) {
    CVectorBloques<RegBase> p(puntos);
    RegBase* s = p.ObtenerElemento(0);
    s->x += dx;
    s->y += dy;
    s->z += dz;
    CObservacionDistancia d;
    CObservacionDireccion ra, rb;
    CObservacionAngulo an;
    CObservacionDesnivel dn;
    EXPECT_EQ(d.Iniciar(&la, p), 1);
    EXPECT_EQ(ra.Iniciar(&la, p, 0), 1);
    EXPECT_EQ(rb.Iniciar(&lb, p, 0), 1);
    EXPECT_EQ(an.Iniciar(ra, rb, p), 1);
    EXPECT_EQ(dn.Iniciar(&la, p), 1);
    // Computed values in the units of the misclosures.
    return std::vector<double>{d.ObtenerCalculado(), ra.ObtenerCalculado() * 10000,
                               an.ObtenerCalculado() * 10000, dn.ObtenerCalculado()};
  };
  CMatriz a(5, 2), z(1, 1);
  CObservacionDistancia d;
  CObservacionDireccion ra, rb;
  CObservacionAngulo an;
  CObservacionDesnivel dn;
  RegLectura exacta = la;
  exacta.distancia = 300;  // the true distance: the row divides by the observed one
  ASSERT_EQ(d.Iniciar(&exacta, puntos), 1);
  ASSERT_EQ(ra.Iniciar(&la, puntos, 0), 1);
  ASSERT_EQ(rb.Iniciar(&lb, puntos, 0), 1);
  ASSERT_EQ(an.Iniciar(ra, rb, puntos), 1);
  ASSERT_EQ(dn.Iniciar(&la, puntos), 1);
  d.EscribirFilaDiseno(puntos, a, 1, 2);
  ra.EscribirFilaDiseno(puntos, a, 2, 2);
  an.EscribirFilaDiseno(puntos, a, 3, 2);
  dn.EscribirFilaDiseno(puntos, z, 1, 1);
  const std::vector<double> xm = valores(-h, 0, 0), xp = valores(h, 0, 0);
  const std::vector<double> ym = valores(0, -h, 0), yp = valores(0, h, 0);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Angular values wrap at 400 gons (4 000 000 ten-thousandths).
    auto derivada = [&](double mas, double menos) {
      double d = mas - menos;
      if (k > 0) d = DiferenciaGons(d / 10000, 0) * 10000;
      return d / (2 * h);
    };
    const double escala = std::max(1.0, std::abs(a(k + 1, 1)) + std::abs(a(k + 1, 2)));
    EXPECT_NEAR(a(k + 1, 1), derivada(xp[k], xm[k]), 1e-5 * escala);
    EXPECT_NEAR(a(k + 1, 2), derivada(yp[k], ym[k]), 1e-5 * escala);
  }
  const std::vector<double> zm = valores(0, 0, -h), zp = valores(0, 0, h);
  EXPECT_NEAR(z(1, 1), (zp[3] - zm[3]) / (2 * h), 1e-9);
  EXPECT_EQ(a(4, 1), 0.0);  // the rest of the matrix is untouched
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ObservacionesTest, CoefficientsGoToTheStationsColumns) {
  CVectorBloques<RegBase> p;
  p.Anadir(Base("OTRO", 0, 0, 0));
  p.Anadir(Base("S", 10, 10, 0));
  CMatriz a(1, 4), b(1, 2), z(1, 2);
  EscribirCoeficientesEstacion("s", p, a, 1, 7, 8, 2);
  EXPECT_EQ(a(1, 3), 7.0);
  EXPECT_EQ(a(1, 4), 8.0);
  // A known point beyond the unknowns' columns, or a missing one: nothing.
  EscribirCoeficientesEstacion("S", p, b, 1, 7, 8, 2);
  EscribirCoeficientesEstacion("NADIE", p, b, 1, 7, 8, 2);
  EXPECT_EQ(b, CMatriz(1, 2));
  EscribirCoeficienteAltura("S", p, z, 1, -1);
  EXPECT_EQ(z(1, 2), -1.0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ObservacionesTest, ComparisonsAndHeights) {
  CObservacionDireccion a, b, c;
  const RegLectura l1 = Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_A", 10, 100, 0);
  const RegLectura l2 = Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_B", 90, 100, 0);
  const RegLectura l3 = Lectura("VERTICE_NORTE_C", "VERTICE_NORTE_B", 90, 100, 0);
  ASSERT_EQ(a.Iniciar(&l1, puntos, 0), 1);
  ASSERT_EQ(b.Iniciar(&l2, puntos, 0), 1);
  ASSERT_EQ(c.Iniciar(&l3, puntos, 0), 1);
  CObservacionAngulo ab, ba, otro;
  ASSERT_EQ(ab.Iniciar(a, b, puntos), 1);
  ASSERT_EQ(ba.Iniciar(b, a, puntos), 1);
  EXPECT_EQ(ab == ba, 1);
  EXPECT_EQ(ab.Iniciar(a, c, puntos), 0);  // directions of two stations
  const RegLectura l4 = Lectura("VERTICE_NORTE_C", "VERTICE_NORTE_A", 10, 100, 0);
  CObservacionDireccion d;
  ASSERT_EQ(d.Iniciar(&l4, puntos, 0), 1);
  ASSERT_EQ(otro.Iniciar(c, d, puntos), 1);
  EXPECT_EQ(otro == ba, 0);  // same targets, another station
  ASSERT_EQ(ab.Iniciar(a, b, puntos), 1);
  EXPECT_EQ(static_cast<const CObservacion&>(a) == a, 1);
  EXPECT_EQ(a != b, 1);
  EXPECT_EQ(b > a, 1);
  b.Invertir();
  EXPECT_EQ(b.ObtenerObservado(), -90.0);

  // Height difference: instrument 1.55 + 0 (level sight) − prism 1.80.
  CObservacionDesnivel h;
  const RegLectura lh = Lectura("ESTACION_NUEVA_1", "VERTICE_NORTE_A", 0, 100, 300);
  ASSERT_EQ(h.Iniciar(&lh, puntos), 1);
  EXPECT_NEAR(h.ObtenerObservado(), -0.25, 1e-9);
  EXPECT_NEAR(h.CalcularDiscrepancia(), -0.25 - 10.0, 1e-9);
  EXPECT_NEAR(h.AlturaExtremo(puntos, 0), 100 - 0.25, 1e-9);
  EXPECT_NEAR(h.AlturaExtremo(puntos, 1), 110 + 0.25, 1e-9);
  h.invertida = 1;
  EXPECT_NEAR(h.AlturaExtremo(puntos, 0), 110 + 0.25, 1e-9);
  // σ of a level sight: cos V = 0, so only the angle and the two heights.
  const double sigmaV = std::sqrt(50.0) / RHO_DIEZMILESIMAS;
  EXPECT_NEAR(h.ObtenerDesviacion(), std::sqrt(300 * 300 * sigmaV * sigmaV + 2e-6), 1e-12);
}

}  // namespace
