// Single-precision cross-section point files: lines read and written, and the searches on a
// file of 100 km (sections every 20 m at chainages with decimals, where a float lies a few
// millimetres from the typed value), runs of chainages within 0.0001, neighbouring
// sections at the first and last section, coded points per side, the plan point through an
// axis file, and missing, empty and damaged files.
#include "legacy/computations/SeccionesSimples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/device_fixture.h"

namespace {

constexpr int kPuntosSeccion = 5;
constexpr int kSecciones = 5001;  // 0 to 100 km
const double kDesplazamientos[kPuntosSeccion] = {-10, -3.5, 0, 3.5, 10};
const char* const kCodigos[kPuntosSeccion] = {"BORDE", "CALZADA", "EJE", "CALZADA", "BORDE"};

double PkSeccion(int k) {
  return 12.345 + 20.0 * k;
}
double Cota(int k, int j) {
  return 100.0 + k * 0.01 + kDesplazamientos[j] * 0.02;
}

// The 100 km file as the program writes it.
const std::string& FicheroLargo() {
  static const std::string texto = [] {
    std::string t = "* pk desplazamiento cota codigo\n";
    for (int k = 0; k < kSecciones; ++k) {
      for (int j = 0; j < kPuntosSeccion; ++j) {
        RegPuntoSeccionSimple r;
        r.pk = static_cast<float>(PkSeccion(k));
        r.desplazamiento = static_cast<float>(kDesplazamientos[j]);
        r.cota = static_cast<float>(Cota(k, j));
        std::strcpy(r.codigo, kCodigos[j]);
        char linea[TAM_LINEA_SECCION_SIMPLE];
        FormatearPuntoSeccionSimple(linea, &r);
        t += linea;
        t += "\n";
      }
    }
    return t;
  }();
  return texto;
}

class SeccionesSimples : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    WriteDeviceFile(kLargo, FicheroLargo());
  }
  static constexpr const char* kLargo = "\\obra\\secciones.tra";
};

TEST(LineaSeccionSimple, ReadingAndWritingALine) {
  struct Caso {
    const char* linea;
    int resultado;
    float pk, desplazamiento, cota;
    const char* codigo;
  };
  const Caso casos[] = {
      {"1.5 -2.25 100.125 BD\n", 1, 1.5f, -2.25f, 100.125f, "BD"},
      {"1.5\t-2.25\t100.125\tBD\r\n", 1, 1.5f, -2.25f, 100.125f, "BD"},
      {"1 2 3\n", 1, 1, 2, 3, ""},
      {"  7 8 9 CODE EXTRA\n", 1, 7, 8, 9, "CODE"},
      {"1 2\n", 0, 0, 0, 0, ""},
      {"a 2 3 X\n", 0, 0, 0, 0, ""},
      {"1 2 3x X\n", 0, 0, 0, 0, ""},
      {"1e39 2 3 X\n", 0, 0, 0, 0, ""},  // beyond a float
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    RegPuntoSeccionSimple r;
    IniciarPuntoSeccionSimple(&r);
    char linea[300];
    std::strcpy(linea, c.linea);
    ASSERT_EQ(LeerLineaPuntoSeccionSimple(&r, linea), c.resultado);
    if (!c.resultado) continue;
    EXPECT_EQ(r.pk, c.pk);
    EXPECT_EQ(r.desplazamiento, c.desplazamiento);
    EXPECT_EQ(r.cota, c.cota);
    EXPECT_STREQ(r.codigo, c.codigo);
  }
  // A code is cut to 256 characters.
  std::string largo = "1 2 3 " + std::string(300, 'K');
  RegPuntoSeccionSimple r;
  ASSERT_EQ(LeerLineaPuntoSeccionSimple(&r, largo.data()), 1);
  EXPECT_EQ(std::strlen(r.codigo), 256u);
  char linea[TAM_LINEA_SECCION_SIMPLE];
  ASSERT_EQ(FormatearPuntoSeccionSimple(linea, &r), 1);
  EXPECT_EQ(std::string(linea), "1.000 2.000 3.000 " + std::string(256, 'K'));
  IniciarPuntoSeccionSimple(&r);
  EXPECT_EQ(r.pk, -100000000.0f);
  EXPECT_EQ(r.cota, -100000000.0f);
  EXPECT_STREQ(r.codigo, "");
  RegPuntoSeccionSimple a{1, 2, 0, ""}, b{1, 3, 0, ""}, c{0.5f, 9, 0, ""};
  EXPECT_EQ(CompararPuntoSeccionSimple(&a, &b), -1);
  EXPECT_EQ(CompararPuntoSeccionSimple(&b, &a), 1);
  EXPECT_EQ(CompararPuntoSeccionSimple(&a, &a), 0);
  EXPECT_EQ(CompararPuntoSeccionSimple(&c, &a), -1);
}

TEST_F(SeccionesSimples, TypedChainagesFindTheirSections) {
  double primero = 0, ultimo = 0;
  ASSERT_EQ(LeerPrimerYUltimoPk(&ultimo, &primero, kLargo), 1);
  EXPECT_NEAR(primero, 12.345, 1e-5);
  EXPECT_NEAR(ultimo, 100012.345, 0.004);
  const int n = kSecciones * kPuntosSeccion;
  for (int k : {0, 1, 100, 2500, 2501, 4999, 5000}) {
    SCOPED_TRACE(k);
    const double pk = PkSeccion(k);  // as typed: a few millimetres from the file's float
    int i = -1;
    ASSERT_EQ(BuscarBinariaPk(pk, kLargo, &i, 0, n - 1), 1);
    EXPECT_EQ(i / kPuntosSeccion, k);
    double leido;
    ASSERT_EQ(LeerPkRegistro(&leido, kLargo, i), 1);
    EXPECT_EQ(leido, static_cast<double>(static_cast<float>(pk)));
    ASSERT_EQ(BuscarBinariaPkCodigo(pk, "eje", kLargo, &i, 0, n - 1), 1);
    EXPECT_EQ(i, kPuntosSeccion * k + 2);
    ASSERT_EQ(BuscarBinariaPkDesplazamiento(pk, 3.5, kLargo, &i, 0, n - 1), 1);
    EXPECT_EQ(i, kPuntosSeccion * k + 3);
    ASSERT_EQ(BuscarBinariaPkDesplazamiento(pk, -10, kLargo, &i, 0, n - 1), 1);
    EXPECT_EQ(i, kPuntosSeccion * k);
    EXPECT_EQ(BuscarBinariaPkDesplazamiento(pk, 7, kLargo, &i, 0, n - 1), 0);
    EXPECT_EQ(BuscarBinariaPkCodigo(pk, "ARBOL", kLargo, &i, 0, n - 1), 0);
    int primeroRun, ultimoRun;
    ASSERT_EQ(ObtenerRangoGrupoPk(kLargo, kPuntosSeccion * k + 2, &primeroRun, &ultimoRun), 1);
    EXPECT_EQ(primeroRun, kPuntosSeccion * k);
    EXPECT_EQ(ultimoRun, kPuntosSeccion * k + 4);
  }
  int i;
  EXPECT_EQ(BuscarBinariaPk(PkSeccion(2500) + 10, kLargo, &i, 0, n - 1), 0) << "between sections";
  EXPECT_EQ(BuscarBinariaPk(PkSeccion(2500) + 0.01, kLargo, &i, 0, n - 1), 0);
}

TEST_F(SeccionesSimples, NeighbouringSections) {
  struct Caso {
    double pk;
    int resultado;
    double anterior, siguiente;
  };
  const float f100 = static_cast<float>(PkSeccion(100)), f101 = static_cast<float>(PkSeccion(101));
  const float f99 = static_cast<float>(PkSeccion(99));
  const Caso casos[] = {
      {PkSeccion(100), 1, f99, f101},
      {PkSeccion(100) + 7.5, 1, f100, f101},
      {PkSeccion(100) - 7.5, 1, f99, f100},
      {PkSeccion(0), 0, SIN_PK_VECINO, PkSeccion(1)},  // no section before the first
      {PkSeccion(kSecciones - 1), 0, static_cast<float>(PkSeccion(kSecciones - 2)), SIN_PK_VECINO},
      {5.0, 0, SIN_PK_VECINO, SIN_PK_VECINO},       // before the file
      {200000.0, 0, SIN_PK_VECINO, SIN_PK_VECINO},  // after it
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pk);
    double anterior = 1, siguiente = 1;
    EXPECT_EQ(BuscarPksVecinos(kLargo, c.pk, &anterior, &siguiente), c.resultado);
    EXPECT_NEAR(anterior, c.anterior, 1e-9);
    EXPECT_NEAR(siguiente, c.siguiente, 2e-3);
  }
  int indice;
  double pk;
  ASSERT_EQ(BuscarPkAnteriorDistinto(kLargo, 502, &indice, &pk), 1);
  EXPECT_EQ(indice, 499);
  ASSERT_EQ(BuscarPkSiguienteDistinto(kLargo, 502, &indice, &pk), 1);
  EXPECT_EQ(indice, 505);
  EXPECT_EQ(BuscarPkAnteriorDistinto(kLargo, 3, &indice, &pk), 0);
  EXPECT_EQ(BuscarPkSiguienteDistinto(kLargo, kSecciones * kPuntosSeccion - 1, &indice, &pk), 0);
}

TEST_F(SeccionesSimples, CodedPointsBySide) {
  struct Caso {
    const char* codigo;
    int lado;
    int punto;  // in the section, -1 for none
  };
  const Caso casos[] = {
      {"calzada", LADO_IZQUIERDO, 1}, {"CALZADA", LADO_DERECHO, 3}, {"Eje", LADO_EJE, 2},
      {"EJE", LADO_DERECHO, -1},      {"BORDE", LADO_EJE, -1},      {"BORDE", 7, -1},
      {"BORDE", LADO_DERECHO, 4},
  };
  WriteDeviceFile("\\obra\\eje.eje",
                  "0.000 1000.000 2000.000 100.0000 0.000 0.000\n"
                  "100100.000 101100.000 2000.000 100.0000 0.000 0.000\n");
  const int k = 3000;
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.codigo << " " << c.lado);
    int indice = -5;
    EXPECT_EQ(BuscarRegistroPkCodigoLado(PkSeccion(k), c.codigo, c.lado, kLargo, &indice),
              c.punto >= 0);
    double desplazamiento = 99, cota = 99;
    EXPECT_EQ(ObtenerDesplazamientoYCotaCodigo(&desplazamiento, &cota, kLargo, PkSeccion(k),
                                               c.codigo, c.lado),
              c.punto >= 0);
    RegPunto3D p{};
    double d = 99;
    EXPECT_EQ(CalcularPuntoCodigoSeccion(&p, &d, kLargo, "\\obra\\eje.eje", PkSeccion(k), c.lado,
                                         c.codigo, 0.5),
              c.punto >= 0);
    if (c.punto < 0) continue;
    EXPECT_EQ(indice, kPuntosSeccion * k + c.punto);
    EXPECT_EQ(desplazamiento, kDesplazamientos[c.punto]);
    EXPECT_NEAR(cota, Cota(k, c.punto), 1e-4);
    // Eastwards: the right is south.
    EXPECT_DOUBLE_EQ(d, kDesplazamientos[c.punto] + 0.5);
    EXPECT_NEAR(p.X, 1000 + PkSeccion(k), 1e-6);
    EXPECT_NEAR(p.Y, 2000 - d, 1e-6);
    EXPECT_NEAR(p.Z, Cota(k, c.punto), 1e-4);
  }
  RegPunto3D p;
  double d;
  EXPECT_EQ(
      CalcularPuntoCodigoSeccion(&p, &d, kLargo, "\\obra\\ninguno.eje", PkSeccion(k), 2, "EJE", 0),
      0);
}

TEST_F(SeccionesSimples, ChainagesWithinATenthOfAMillimetreAreOneSection) {
  WriteDeviceFile("\\obra\\run.tra",
                  "10.000 -5.000 1.000 A\n"
                  "10.000 0.000 1.000 B\n"
                  "10.00005 2.000 1.000 C\n"
                  "10.00009 4.000 1.000 D\n"
                  "30.000 0.000 1.000 B\n"
                  "50.000 0.000 1.000 B\n");
  const char* f = "\\obra\\run.tra";
  int primero, ultimo;
  ASSERT_EQ(ObtenerRangoGrupoPk(f, 1, &primero, &ultimo), 1);
  EXPECT_EQ(primero, 0);
  EXPECT_EQ(ultimo, 3);
  int indice;
  double pk;
  ASSERT_EQ(BuscarPkSiguienteDistinto(f, 0, &indice, &pk), 1);
  EXPECT_EQ(indice, 4);
  // Found through the run from whichever record the search lands on.
  ASSERT_EQ(BuscarBinariaPkCodigo(10.0, "d", f, &indice, 0, 5), 1);
  EXPECT_EQ(indice, 3);
  ASSERT_EQ(BuscarBinariaPkCodigo(10.0, "A", f, &indice, 0, 5), 1);
  EXPECT_EQ(indice, 0);
  ASSERT_EQ(BuscarBinariaPkDesplazamiento(10.0, 4.0, f, &indice, 0, 5), 1);
  EXPECT_EQ(indice, 3);
  ASSERT_EQ(BuscarBinariaPkDesplazamiento(10.0, -5.0, f, &indice, 0, 5), 1);
  EXPECT_EQ(indice, 0);
  EXPECT_EQ(BuscarBinariaPkDesplazamiento(10.0, 3.0, f, &indice, 0, 5), 0);
  // Record tests on one record.
  RegPuntoSeccionSimple r;
  indice = 2;
  EXPECT_EQ(ComprobarRegistroPk(10.0001, f, &r, &indice), 1);
  EXPECT_STREQ(r.codigo, "C");
  indice = 4;
  EXPECT_EQ(ComprobarRegistroPk(10.0, f, &r, &indice), 0);
  indice = 1;
  EXPECT_EQ(ComprobarRegistroPkCodigo(10.0, "C", f, &r, &indice), 1);
  EXPECT_EQ(indice, 2);
  indice = 1;
  EXPECT_EQ(BuscarCodigoEnGrupoPk(10.0, "A", f, &indice), 1);
  EXPECT_EQ(indice, 0);
  indice = 1;
  EXPECT_EQ(ComprobarRegistroPkDesplazamiento(10.0, 2.0, f, &r, &indice), 1);
  EXPECT_EQ(indice, 2);
  indice = 2;
  EXPECT_EQ(RecorrerGrupoPkDesplazamiento(10.0, -5.0, f, &indice), 1);
  EXPECT_EQ(indice, 0);
}

TEST_F(SeccionesSimples, MissingEmptyAndDamagedFiles) {
  WriteDeviceFile("\\obra\\vacio.tra", "* nothing here\n");
  WriteDeviceFile("\\obra\\roto.tra",
                  "10.000 0.000 1.000 A\n"
                  "20.000 0.000 1.000 A\n"
                  "30.000 no 1.000 A\n"
                  "40.000 0.000 1.000 A\n"
                  "50.000 0.000 1.000 A\n");
  for (const char* f : {"\\obra\\ninguno.tra", "\\obra\\vacio.tra"}) {
    SCOPED_TRACE(f);
    int indice = 0, primero, ultimo;
    double a, b;
    RegPuntoSeccionSimple r;
    EXPECT_EQ(LeerPkRegistro(&a, f, 0), 0);
    EXPECT_EQ(LeerPrimerYUltimoPk(&a, &b, f), 0);
    EXPECT_EQ(ComprobarRegistroPk(10, f, &r, &indice), 0);
    EXPECT_EQ(BuscarBinariaPk(10, f, &indice, 0, -1), 0);
    EXPECT_EQ(BuscarBinariaPk(10, f, &indice, 0, 5), 0);
    EXPECT_EQ(BuscarPksVecinos(f, 10, &a, &b), 0);
    EXPECT_EQ(ObtenerRangoGrupoPk(f, 0, &primero, &ultimo), 0);
    EXPECT_EQ(BuscarRegistroPkCodigoLado(10, "A", 2, f, &indice), 0);
    EXPECT_EQ(ObtenerDesplazamientoYCotaCodigo(&a, &b, f, 10, "A", 2), 0);
  }
  // The search reaches the line that does not parse: the operation fails.
  int indice;
  EXPECT_EQ(BuscarBinariaPk(30, "\\obra\\roto.tra", &indice, 0, 4), 0);
  EXPECT_EQ(BuscarBinariaPk(50, "\\obra\\roto.tra", &indice, 3, 4), 1);
  double pk;
  EXPECT_EQ(LeerPkRegistro(&pk, "\\obra\\roto.tra", 2), 0);
  ASSERT_EQ(LeerPkRegistro(&pk, "\\obra\\roto.tra", 3), 1);
  EXPECT_EQ(pk, 40.0);
}

}  // namespace
