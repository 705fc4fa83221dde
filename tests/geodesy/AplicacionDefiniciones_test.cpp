/*
 * Checks the transformation appliers against worked examples read from a text fixture and against
 * small cases computed by hand. In the example tests the parameters go two ways: straight into a
 * transformation object, and through a definition file that the fixture class writes and an
 * applier then reads back by name. Both results meet the same expected point and tolerance, so a
 * mismatch in only one of them separates the formula from the stored parameter order. The last
 * test covers refusals, where the output point must stay as it was and exactly one message must
 * appear.
 */
#include "geodesy/AplicacionDefiniciones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "geodesy/DefinicionesTransformacion.h"
#include "geodesy/TransformacionSieteParametros.h"
#include "geodesy/Transformaciones.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Radians in one second of arc: a half turn is 180 · 3600 = 648000 seconds.
constexpr double kRadianesSegundo = kPi / (180.0 * 3600.0);

// One worked example of ejemplos_epsg_7_2.txt.
struct Ejemplo {
  std::string metodo;
  // Parameters by the name the fixture gives them. The tests read them with at(), which throws on
  // a missing name, so a misspelt parameter fails the test instead of counting as zero.
  std::map<std::string, double> p;
  RegPunto3D origen{}, destino{};
  // Half a unit of the last decimal the note prints, unless the note's own
  // agreement is given.
  double tolerancia = 0.0;
};

// Each line starts with a keyword, and the data lines fill the example opened last, so EJEMPLO has
// to come before the others. Lines with an unknown keyword, and blank ones, are skipped.
std::vector<Ejemplo> LeerEjemplos() {
  std::ifstream entrada(std::string(testsupport::FixturesDir()) + "/geodesy/ejemplos_epsg_7_2.txt");
  std::vector<Ejemplo> ejemplos;
  std::string linea;
  while (std::getline(entrada, linea)) {
    std::istringstream campos(linea);
    std::string clave;
    campos >> clave;
    if (clave == "EJEMPLO") {
      ejemplos.emplace_back();
      campos >> ejemplos.back().metodo;
    } else if (clave == "PARAMETRO") {
      std::string nombre;
      double valor = 0.0;
      campos >> nombre >> valor;
      ejemplos.back().p[nombre] = valor;
    } else if (clave == "ORIGEN") {
      RegPunto3D& o = ejemplos.back().origen;
      campos >> o.X >> o.Y >> o.Z;
    } else if (clave == "DESTINO") {
      std::string x;
      campos >> x;
      // X is read as text because its printed decimals set the tolerance: 12.34 has 5 − 2 − 1 = 2
      // decimals, giving 0.005. The extra 1e-9 absorbs floating-point error when a result lies
      // right at the half unit. Y and Z share the precision of X.
      const size_t decimales = x.size() - x.find('.') - 1;
      ejemplos.back().tolerancia = 0.5 * std::pow(10.0, -static_cast<double>(decimales)) + 1e-9;
      RegPunto3D& d = ejemplos.back().destino;
      d.X = std::stod(x);
      campos >> d.Y >> d.Z;
    } else if (clave == "TOLERANCIA") {
      // Replaces the value derived from DESTINO, so this line must follow DESTINO in the fixture;
      // placed before it, it would be overwritten.
      campos >> ejemplos.back().tolerancia;
    }
  }
  return ejemplos;
}

// The fixture is read once, on the first call, and the static vector keeps the returned references
// valid for the whole run. An unknown method is recorded as a failure, and the first example is
// returned so that the caller has something to refer to.
const Ejemplo& EjemploDe(const std::string& metodo) {
  static const std::vector<Ejemplo> ejemplos = LeerEjemplos();
  for (const Ejemplo& e : ejemplos) {
    if (e.metodo == metodo) return e;
  }
  ADD_FAILURE() << "no example " << metodo;
  return ejemplos.front();
}

class AplicacionDefinicionesTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // The appliers receive only a definition's name, so the project folder set here must be the
    // one Guardar writes to. Both paths end in a backslash.
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaProyecto, "\\Obra\\");
    CreateDirectory("\\Obra");
  }
  // Writes a definition of the project folder with the two sets.
  void Guardar(const char* nombre, const char* tipo, std::vector<double> a,
               std::vector<double> b = {}) {
    RegTransformacion d;
    std::snprintf(d.nombre, sizeof d.nombre, "%s", nombre);
    std::snprintf(d.tipo, sizeof d.tipo, "%s", tipo);
    // Copies as many values as it is given, so a caller must not pass more than the arrays hold;
    // the longest set used here has seven.
    for (size_t i = 0; i < a.size(); ++i) d.parametrosA[i] = a[i];
    for (size_t i = 0; i < b.size(); ++i) d.parametrosB[i] = b[i];
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on to
    // its own checks.
    ASSERT_EQ(d.Escribir((std::string("\\Obra\\") + nombre + ".trf").c_str()), 1);
  }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> textos;
    // Taking the boxes also empties the list, so each call returns only the messages shown since
    // the previous one.
    for (const auto& caja : TakeBoxes()) textos.push_back(caja.text);
    return textos;
  }
};

void ComprobarDestino(const RegPunto3D& obtenido, const Ejemplo& e, bool conZ) {
  EXPECT_NEAR(obtenido.X, e.destino.X, e.tolerancia);
  EXPECT_NEAR(obtenido.Y, e.destino.Y, e.tolerancia);
  // The plane methods pass conZ as false, and their height is not compared.
  if (conZ) {
    EXPECT_NEAR(obtenido.Z, e.destino.Z, e.tolerancia);
  }
}

// Similarity transformation (9621): the note's θ turns the source axes
// anticlockwise onto the target's, which is the Helmert 2D's turn of every
// azimuth by +θ: a = M·cos θ, b = M·sin θ.
TEST_F(AplicacionDefinicionesTest, SimilarityExample) {
  const Ejemplo& e = EjemploDe("9621");
  const double th = e.p.at("theta_segundos") * kRadianesSegundo;
  const double a = e.p.at("M") * std::cos(th), b = e.p.at("M") * std::sin(th);
  CTransformacionHelmert2D h(2);
  h.a = a;
  h.b = b;
  h.tx = e.p.at("XT0");
  h.ty = e.p.at("YT0");
  RegPunto3D salida{};
  h.Aplicar(&e.origen, &salida);
  ComprobarDestino(salida, e, false);

  Guardar("Similaridad", "Helmert", {a, b, e.p.at("XT0"), e.p.at("YT0"), 0.0});
  // Cleared so that the point left by the direct run cannot pass for the applier's result.
  salida = RegPunto3D{};
  ASSERT_EQ(AplicarDefinicionHelmert2D(&e.origen, &salida, "Similaridad", 0), 1);
  ComprobarDestino(salida, e, false);

  // Fitted to points the note's formula maps, the Helmert 2D reports θ and M.
  CTransformacionHelmert2D ajuste(2);
  // Three pairs give six equations for the four unknowns, and being exact they leave no misfit to
  // blur θ or M.
  for (double dx : {0.0, 1500.0, -800.0}) {
    const double xs = e.origen.X + dx, ys = e.origen.Y + 2.0 * dx - 300.0;
    const double M = e.p.at("M");
    const double xt = e.p.at("XT0") + xs * M * std::cos(th) + ys * M * std::sin(th);
    const double yt = e.p.at("YT0") - xs * M * std::sin(th) + ys * M * std::cos(th);
    ajuste.Anadir(CParTransformacion3D("", RegPunto3D{xs, ys, 0}, RegPunto3D{xt, yt, 0}));
  }
  ASSERT_EQ(ajuste.Calcular(), 1);
  // The fitted rotation is in gons: 1296000 seconds make the 400 gons of a circle, so 3240 seconds
  // are 1 gon.
  EXPECT_NEAR(ajuste.rotacion, e.p.at("theta_segundos") * 400.0 / 1296000.0, 1e-9);
  EXPECT_NEAR(ajuste.escala, e.p.at("M"), 1e-12);
}

// Affine parametric transformation (9624): A0, A1, A2 are tx, a, b; B0, B1,
// B2 are ty, c, d.
TEST_F(AplicacionDefinicionesTest, AffineExample) {
  const Ejemplo& e = EjemploDe("9624");
  CTransformacionAfin afin(128);
  afin.tx = e.p.at("A0");
  afin.a = e.p.at("A1");
  afin.b = e.p.at("A2");
  afin.ty = e.p.at("B0");
  afin.c = e.p.at("B1");
  afin.d = e.p.at("B2");
  RegPunto3D salida{};
  afin.Aplicar(&e.origen, &salida);
  ComprobarDestino(salida, e, false);

  // The file keeps the four coefficients first and the translations after them, so A0 and B0 move
  // to the fifth and sixth places.
  Guardar(
      "Jamaica", "3TraslacionesEscala",
      {e.p.at("A1"), e.p.at("A2"), e.p.at("B1"), e.p.at("B2"), e.p.at("A0"), e.p.at("B0"), 0.0});
  salida = RegPunto3D{};
  ASSERT_EQ(AplicarDefinicionAfin(&e.origen, &salida, "Jamaica", 0), 1);
  ComprobarDestino(salida, e, false);
}

// Position Vector (9606) and Coordinate Frame (9607) rotations: the seven
// parameters' R turns the vector anticlockwise, as the position vector
// convention does, so ω, φ, κ are rX, rY, rZ of 9606 and their negatives of
// 9607; the scale is 1 + dS.
TEST_F(AplicacionDefinicionesTest, SevenParameterExamples) {
  for (const char* metodo : {"9606", "9607"}) {
    SCOPED_TRACE(metodo);
    const Ejemplo& e = EjemploDe(metodo);
    const double signo = std::string(metodo) == "9606" ? 1.0 : -1.0;
    CTransformacionSieteParametros t(128);
    // Parts per million become a factor: 2 ppm gives 1.000002.
    t.escala = 1.0 + e.p.at("dS_ppm") * 1e-6;
    t.omega = signo * e.p.at("rX_segundos") * kRadianesSegundo;
    t.fi = signo * e.p.at("rY_segundos") * kRadianesSegundo;
    t.kappa = signo * e.p.at("rZ_segundos") * kRadianesSegundo;
    t.tx = e.p.at("tX");
    t.ty = e.p.at("tY");
    t.tz = e.p.at("tZ");
    RegPunto3D salida{};
    t.Aplicar(&e.origen, &salida);
    ComprobarDestino(salida, e, true);

    // Stored order: scale, the three rotations in radians, then the three translations.
    Guardar("WGS72", "SieteParametros", {t.escala, t.omega, t.fi, t.kappa, t.tx, t.ty, t.tz});
    salida = RegPunto3D{};
    ASSERT_EQ(AplicarDefinicionSieteParametros(&e.origen, &salida, "WGS72", 0), 1);
    ComprobarDestino(salida, e, true);
  }
}

TEST_F(AplicacionDefinicionesTest, SingleReferencePoint) {
  // Each set holds the scale, the target point and the reference point, in that order. The scale
  // acts on the plane only: with the second set Z is 0 + (5 − 1) = 4, not 8.
  Guardar("Punto", "PuntoUnico", {1.0, 1000.0, 2000.0, 100.0, 0.0, 0.0, 0.0},
          {2.0, 10.0, 20.0, 0.0, 1.0, 1.0, 1.0});
  const RegPunto3D p{3.0, 4.0, 5.0};
  RegPunto3D salida{};
  ASSERT_EQ(AplicarDefinicionPuntoUnico(&salida, &p, "Punto", 0), 1);
  EXPECT_NEAR(salida.X, 1003.0, 1e-9);
  EXPECT_NEAR(salida.Y, 2004.0, 1e-9);
  EXPECT_NEAR(salida.Z, 105.0, 1e-12);
  // Second set: distances doubled from (1, 1, 1), directions kept.
  ASSERT_EQ(AplicarDefinicionPuntoUnico(&salida, &p, "Punto", 1), 1);
  EXPECT_NEAR(salida.X, 10.0 + 2.0 * 2.0, 1e-9);
  EXPECT_NEAR(salida.Y, 20.0 + 2.0 * 3.0, 1e-9);
  EXPECT_NEAR(salida.Z, 4.0, 1e-12);
  // The reference point itself goes onto the target point.
  const RegPunto3D referencia{1.0, 1.0, 1.0};
  // At zero distance there is no direction to keep, so the comparison is exact: nothing at all may
  // be added to the target.
  ASSERT_EQ(AplicarDefinicionPuntoUnico(&salida, &referencia, "Punto", 1), 1);
  EXPECT_EQ(salida.X, 10.0);
  EXPECT_EQ(salida.Y, 20.0);
  // An all-zero second set is no test for this applier.
  Guardar("PuntoCero", "PuntoUnico", {1.0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(AplicarDefinicionPuntoUnico(&salida, &p, "PuntoCero", 1), 1);
  EXPECT_TRUE(Mensajes().empty());
}

// Every failure shows its message and leaves the output point alone.
TEST_F(AplicacionDefinicionesTest, FailuresLeaveThePointUnchanged) {
  Guardar("SoloPrimero", "Helmert", {1.0, 0.0, 10.0, 20.0, 1.0});
  Guardar("Identidad", "SieteParametros", {1.0, 0, 0, 0, 0, 0, 0});
  const RegPunto3D p{3.0, 4.0, 5.0};
  RegPunto3D salida{};
  // The first set must work before the second is refused, which shows that the file itself is
  // readable. X is 3 + 10 = 13, and the fifth parameter shifts the height: 5 + 1 = 6.
  ASSERT_EQ(AplicarDefinicionHelmert2D(&p, &salida, "SoloPrimero", 0), 1);
  EXPECT_EQ(salida.X, 13.0);
  EXPECT_EQ(salida.Z, 6.0);
  ASSERT_EQ(AplicarDefinicionSieteParametros(&p, &salida, "Identidad", 0), 1);
  EXPECT_EQ(salida.X, 3.0);
  EXPECT_EQ(salida.Y, 4.0);
  EXPECT_EQ(salida.Z, 5.0);
  EXPECT_TRUE(Mensajes().empty());

  using Aplicador = int (*)(const RegPunto3D*, RegPunto3D*, const char*, int);
  // segundo picks the parameter set, 0 for the first and 1 for the second; the last three numbers
  // locate the expected text in the message catalogue.
  struct Fallo {
    Aplicador aplicar;
    const char* nombre;
    int segundo;
    int fichero, grupo, indice;
  };
  // The first three rows name files that exist but were saved without a second set. The last row's
  // path leads back to an existing definition, so it must be refused for the form of its name, not
  // for a missing file.
  const Fallo fallos[] = {
      {AplicarDefinicionHelmert2D, "SoloPrimero", 1, 0, 5, 86},
      {AplicarDefinicionAfin, "SoloPrimero", 1, 0, 5, 86},
      {AplicarDefinicionSieteParametros, "Identidad", 1, 0, 5, 86},
      {AplicarDefinicionHelmert2D, "", 0, 0, 4, 81},
      {AplicarDefinicionAfin, "NoExiste", 0, 0, 4, 82},
      {AplicarDefinicionSieteParametros, "..\\Obra\\Identidad", 0, 0, 4, 83},
  };
  for (const Fallo& f : fallos) {
    SCOPED_TRACE(std::string(f.nombre) + " " + std::to_string(f.indice));
    // Three different values that no successful run here produces, so even a partly written point
    // shows up.
    salida = RegPunto3D{-1.0, -2.0, -3.0};
    EXPECT_EQ(f.aplicar(&p, &salida, f.nombre, f.segundo), 0);
    EXPECT_EQ(salida.X, -1.0);
    EXPECT_EQ(salida.Y, -2.0);
    EXPECT_EQ(salida.Z, -3.0);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{ObtenerMensaje(f.fichero, f.grupo, f.indice)});
  }
  // Tested apart from the table because this applier takes the output point first, which does not
  // fit the Aplicador signature.
  RegPunto3D unico{-1.0, -2.0, -3.0};
  EXPECT_EQ(AplicarDefinicionPuntoUnico(&unico, &p, "NoExiste", 0), 0);
  EXPECT_EQ(unico.X, -1.0);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{ObtenerMensaje(0, 4, 82)});
}

}  // namespace
