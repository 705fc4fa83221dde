// Element records: the two layouts, their conversion, the alignment file line and
// the ordering by chainage.
#include "alignment/RegistroElementoEjeEdicion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"

namespace {

TEST(RegistroElementoEjeEdicion, LayoutsConvertBothWays) {
  const RegElementoEje a{
      TIPO_REGISTRO_CLOTOIDE, 1234.5, 10.25, -20.5, 3.75, 123.4567, 150.0, -250.0, 75.125};
  RegElementoEjeEdicion b;
  ConvertirElementoEjeAEdicion(&b, &a);
  EXPECT_EQ(b.pk, 1234.5);
  EXPECT_EQ(b.tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_EQ(b.x, 10.25);
  EXPECT_EQ(b.y, -20.5);
  EXPECT_EQ(b.z, 3.75);
  EXPECT_EQ(b.azimut, 123.4567);
  EXPECT_EQ(b.radio, -250.0);
  EXPECT_EQ(b.parametro, 150.0);
  EXPECT_EQ(b.longitud, 75.125);
  RegElementoEje vuelta{};
  ConvertirElementoEdicionAEje(&b, &vuelta);
  EXPECT_EQ(vuelta.tipo, a.tipo);
  EXPECT_EQ(vuelta.pk, a.pk);
  EXPECT_EQ(vuelta.x, a.x);
  EXPECT_EQ(vuelta.y, a.y);
  EXPECT_EQ(vuelta.z, a.z);
  EXPECT_EQ(vuelta.azimut, a.azimut);
  EXPECT_EQ(vuelta.parametro, a.parametro);
  EXPECT_EQ(vuelta.radio, a.radio);
  EXPECT_EQ(vuelta.longitud, a.longitud);

  RegElementoEjeEdicion c = b;
  c = c;
  EXPECT_EQ(c.radio, -250.0);
  c.Limpiar();
  EXPECT_EQ(c.tipo, TIPO_REGISTRO_RECTA);
  for (double v : {c.pk, c.x, c.y, c.z, c.azimut, c.radio, c.parametro, c.longitud})
    EXPECT_EQ(v, 0.0);
}

TEST(RegistroElementoEjeEdicion, TypeFollowsParameterAndRadius) {
  const struct {
    double parametro, radio;
    int tipo;
  } casos[] = {{0, 0, TIPO_REGISTRO_RECTA},
               {0, -250, TIPO_REGISTRO_ARCO},
               {0, 250, TIPO_REGISTRO_ARCO},
               {120, 0, TIPO_REGISTRO_CLOTOIDE},
               {120, -250, TIPO_REGISTRO_CLOTOIDE}};
  for (const auto& c : casos) {
    RegElementoEjeEdicion b{};
    b.parametro = c.parametro;
    b.radio = c.radio;
    b.tipo = 9;
    DeducirTipoElementoEje(&b);
    EXPECT_EQ(b.tipo, c.tipo);
    RegElementoEje a{};
    a.parametro = c.parametro;
    a.radio = c.radio;
    DeducirTipoElementoEje(&a);
    EXPECT_EQ(a.tipo, c.tipo);
  }
}

TEST(RegistroElementoEjeEdicion, FileLinesReadBack) {
  const struct {
    const char* linea;
    int tipo;
    double radio;
  } casos[] = {
      {"100.000\t1000.000\t2000.000\t50.0000\t0.000\t0.000\n", TIPO_REGISTRO_RECTA, 0},
      {"100.000\t1000.000\t2000.000\t50.0000\t0.000\t-250.000\n", TIPO_REGISTRO_ARCO, -250},
      {"100.000\t1000.000\t2000.000\t50.0000\t120.000\t-250.000\n", TIPO_REGISTRO_CLOTOIDE, -250},
      {"100.000 1000.000  2000.000 50.0000 0.000 0.000\n", TIPO_REGISTRO_RECTA, 0},
      {"  100.000\t 1000.000\t2000.000\t50.0000\t0.000\t0.000\r\n", TIPO_REGISTRO_RECTA, 0},
      {"100.000\t1000.000\t2000.000\t50.0000\t0.000\t0.000 tail ignored\n", TIPO_REGISTRO_RECTA, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    char linea[256];
    std::strcpy(linea, c.linea);
    RegElementoEje r{};
    r.z = 9;
    r.longitud = 9;
    ASSERT_EQ(LeerLineaElementoEje(&r, linea), 1);
    EXPECT_EQ(r.tipo, c.tipo);
    EXPECT_EQ(r.pk, 100);
    EXPECT_EQ(r.x, 1000);
    EXPECT_EQ(r.y, 2000);
    EXPECT_EQ(r.azimut, 50);
    EXPECT_EQ(r.radio, c.radio);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.longitud, 0);
  }
  char corta[] = "100.000\t1000.000\t2000.000\t50.0000\t0.000\n";
  RegElementoEje r{};
  EXPECT_EQ(LeerLineaElementoEje(&r, corta), 0);
}

TEST(RegistroElementoEjeEdicion, ARecordWrittenAndReadKeepsItsDecimals) {
  const RegElementoEje a{TIPO_REGISTRO_ARCO, 12345.6789, -512.34449, 4100.5551, 0.0,
                         399.99994,          0.0,        -250.0004,  33.3};
  char linea[TAM_LINEA_FORMATEADA];
  ASSERT_EQ(FormatearLineaElementoEje(linea, &a), 1);
  EXPECT_STREQ(linea,
               "     12345.679\t     -512.344\t     4100.555\t  399.9999\t     0.000\t"
               " -250.000\n");
  RegElementoEje b{};
  ASSERT_EQ(LeerLineaElementoEje(&b, linea), 1);
  EXPECT_NEAR(b.pk, a.pk, 0.0005);
  EXPECT_NEAR(b.x, a.x, 0.0005);
  EXPECT_NEAR(b.y, a.y, 0.0005);
  EXPECT_NEAR(b.azimut, a.azimut, 0.00005);
  EXPECT_NEAR(b.radio, a.radio, 0.0005);
  EXPECT_EQ(b.tipo, TIPO_REGISTRO_ARCO);
  EXPECT_EQ(b.z, 0);
  EXPECT_EQ(b.longitud, 0);
}

TEST(RegistroElementoEjeEdicion, RecordsSortByChainage) {
  RegElementoEje r[4]{};
  const double pks[] = {300, 100, 200, 100};
  for (int i = 0; i < 4; ++i) {
    r[i].pk = pks[i];
    r[i].x = i;
  }
  EXPECT_EQ(CompararElementosEjePorPk(&r[1], &r[0]), -1);
  EXPECT_EQ(CompararElementosEjePorPk(&r[0], &r[1]), 1);
  EXPECT_EQ(CompararElementosEjePorPk(&r[1], &r[3]), 0);
  std::qsort(r, 4, sizeof r[0], CompararElementosEjePorPk);
  EXPECT_EQ(r[0].pk, 100);
  EXPECT_EQ(r[1].pk, 100);
  EXPECT_EQ(r[2].pk, 200);
  EXPECT_EQ(r[2].x, 2);
  EXPECT_EQ(r[3].pk, 300);
}

}  // namespace
