// The alignment file in memory: readers (record lines only, unreadable files and lines),
// the chainage range, the whole-file writers, the record lookups by chainage and the
// display texts.
#include "alignment/FicheroEje.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "project/RegistrosFichero.h"
#include "tests/support/device_fixture.h"

namespace {

// Four records between a comment, a blank line and a short line; CR LF line ends and a
// last record without a line end.
const char* const kEje =
    "* eje de prueba\r\n"
    "       100.000\t     1000.000\t     2000.000\t   50.0000\t     0.000\t    0.000\r\n"
    "\r\n"
    "       150.000  1035.355  2035.355  50.0000  0.000  -250.000\r\n"
    "abc\r\n"
    "       200.000\t     1070.000\t     2068.000\t   40.0000\t   120.000\t -250.000\r\n"
    "       260.000\t     1100.000\t     2120.000\t   30.0000\t     0.000\t    0.000";

class FicheroEje : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    WriteDeviceFile("\\eje.eje", kEje);
  }
};

TEST_F(FicheroEje, ReadsEveryRecordLineAndOnlyThose) {
  ASSERT_EQ(ContarRegistros("\\eje.eje"), 4);
  std::vector<RegElementoEje> r(5);
  ASSERT_EQ(LeerRegistrosEje(r.data(), "\\eje.eje"), 1);
  EXPECT_EQ(r[0].pk, 100);
  EXPECT_EQ(r[0].tipo, TIPO_REGISTRO_RECTA);
  EXPECT_EQ(r[1].tipo, TIPO_REGISTRO_ARCO);
  EXPECT_EQ(r[1].radio, -250);
  EXPECT_EQ(r[2].tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_EQ(r[2].parametro, 120);
  EXPECT_EQ(r[3].pk, 260);  // the last line, without a line end
  EXPECT_EQ(r[3].y, 2120);
  EXPECT_EQ(r[3].z, 0);
  EXPECT_EQ(r[3].longitud, 0);

  CVectorBloques<RegElementoEje> lista(128);
  lista.Anadir(RegElementoEje{});  // not emptied first
  ASSERT_EQ(LeerRegistrosEjeEnVector(&lista, "\\eje.eje"), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 5);
  EXPECT_EQ(lista.ObtenerElemento(4)->pk, 260);

  std::vector<RegElementoEje> acotado(3);
  EXPECT_EQ(LeerRegistrosEjeAcotado(acotado.data(), 3, "\\eje.eje"), -1);  // no room
  std::vector<RegElementoEje> sobra(9);
  EXPECT_EQ(LeerRegistrosEjeAcotado(sobra.data(), 9, "\\eje.eje"), 4);
}

// An unreadable file is a failure, not an alignment without records.
TEST_F(FicheroEje, UnreadableFileOrRecordIsAFailure) {
  std::vector<RegElementoEje> r(5);
  EXPECT_EQ(LeerRegistrosEje(r.data(), "\\no_existe.eje"), 0);
  CVectorBloques<RegElementoEje> lista(128);
  EXPECT_EQ(LeerRegistrosEjeEnVector(&lista, "\\no_existe.eje"), 0);
  EXPECT_EQ(LeerRegistrosEjeAcotado(r.data(), 5, "\\no_existe.eje"), -1);
  // A record line with five numbers: the records before it stay.
  WriteDeviceFile("\\corto.eje",
                  "10.000 1.000 2.000 3.0000 0.000 0.000\n20.000 1.000 2.000 3.0000 0.000\n"
                  "30.000 1.000 2.000 3.0000 0.000 0.000\n");
  std::vector<RegElementoEje> s(4);
  EXPECT_EQ(LeerRegistrosEje(s.data(), "\\corto.eje"), 0);
  EXPECT_EQ(s[0].pk, 10);
  EXPECT_EQ(s[1].pk, 0);
  // The whole-file reader keeps what each line gave.
  std::vector<RegElementoEje> t(4);
  ASSERT_EQ(LeerFicheroEjeCompleto(t.data(), "\\corto.eje"), 1);
  EXPECT_EQ(t[1].pk, 20);
  EXPECT_EQ(t[1].azimut, 3);
  EXPECT_EQ(t[2].pk, 30);
  EXPECT_EQ(LeerFicheroEjeCompleto(t.data(), "\\no_existe.eje"), 0);
}

TEST_F(FicheroEje, ChainageRange) {
  double a = -1, b = -1;
  ASSERT_EQ(LeerRangoPkEje("\\eje.eje", &a, &b), 1);
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 260);
  WriteDeviceFile("\\vacio.eje", "* nada\n");
  a = b = -1;
  EXPECT_EQ(LeerRangoPkEje("\\vacio.eje", &a, &b), 0);
  EXPECT_EQ(LeerRangoPkEje("\\no_existe.eje", &a, &b), 0);
  // The last record does not read.
  WriteDeviceFile("\\mal.eje", "10.000 1.000 2.000 3.0000 0.000 0.000\n20.000 1 2 3\n");
  EXPECT_EQ(LeerRangoPkEje("\\mal.eje", &a, &b), 0);
  EXPECT_EQ(a, -1);
}

TEST_F(FicheroEje, WritesTheWholeFileOrNothing) {
  const RegElementoEje r[2] = {{TIPO_REGISTRO_ARCO, 0, 1000, 2000, 5, 12.34567, 0, -250, 99},
                               {TIPO_REGISTRO_RECTA, 157.0796, 1100.5, 2100.25, 0, 100, 0, 0, 0}};
  ASSERT_EQ(EscribirRegistrosEje("\\salida.eje", r, 2), 1);
  EXPECT_EQ(ReadDeviceFile("\\salida.eje"),
            "         0.000\t     1000.000\t     2000.000\t   12.3457\t     0.000\t -250.000\n"
            "       157.080\t     1100.500\t     2100.250\t  100.0000\t     0.000\t    0.000\n");
  CVectorBloques<RegElementoEje> lista(128);
  ASSERT_EQ(EscribirFicheroEje("\\salida.eje", &lista), 1);
  EXPECT_EQ(ReadDeviceFile("\\salida.eje"), "");
  lista.Anadir(r[1]);
  ASSERT_EQ(EscribirFicheroEje("\\salida.eje", &lista), 1);
  EXPECT_EQ(ContarRegistros("\\salida.eje"), 1);
  // A folder that does not exist: 0.
  EXPECT_EQ(EscribirRegistrosEje("\\no\\hay\\salida.eje", r, 2), 0);
}

TEST_F(FicheroEje, NearestRecordAndRecordAtAChainage) {
  int i = 77;
  const struct {
    double pk;
    int indice;
  } casos[] = {{100, 0},       {0, 0},   {124.9, 0}, {125.1, 1},
               {150.00005, 1}, {199, 2}, {231, 3},   {1e6, 3}};
  for (const auto& c : casos) {
    ASSERT_EQ(BuscarRegistroEjeMasCercano(c.pk, "\\eje.eje", &i), 1) << c.pk;
    EXPECT_EQ(i, c.indice) << c.pk;
  }
  EXPECT_EQ(BuscarRegistroEjeMasCercano(100, "\\no_existe.eje", &i), 0);
  EXPECT_EQ(i, INDICE_REGISTRO_NO_ENCONTRADO);
  WriteDeviceFile("\\vacio.eje", "");
  i = 5;
  EXPECT_EQ(BuscarRegistroEjeMasCercano(100, "\\vacio.eje", &i), 1);
  EXPECT_EQ(i, 5);

  ASSERT_EQ(BuscarRegistroEjeEnPk(200.0001, "\\eje.eje", &i), 1);  // inclusive
  EXPECT_EQ(i, 2);
  EXPECT_EQ(BuscarRegistroEjeEnPk(200.0002, "\\eje.eje", &i), 0);
  EXPECT_EQ(i, INDICE_REGISTRO_NO_ENCONTRADO);
  i = 3;
  EXPECT_EQ(BuscarRegistroEjeEnPk(200, "\\no_existe.eje", &i), 0);
  EXPECT_EQ(i, INDICE_REGISTRO_NO_ENCONTRADO);
}

TEST_F(FicheroEje, RecordFieldsAndTexts) {
  double pk = -1;
  ASSERT_EQ(LeerPkRegistroEje(&pk, "\\eje.eje", 2), 1);
  EXPECT_EQ(pk, 200);
  EXPECT_EQ(LeerPkRegistroEje(&pk, "\\eje.eje", 4), 0);

  char campos[9][TAM_CAMPO_ELEMENTO_EJE];
  ASSERT_EQ(FormatearCamposElementoEje(campos, "\\eje.eje", 2), 1);
  const char* esperados[9] = {"200.000",  "1070.000", "2068.000", "40.0000", "120.000",
                              "-250.000", "2",        "0.000",    "0.000"};
  for (int k = 0; k < 9; ++k) EXPECT_STREQ(campos[k], esperados[k]) << k;
  EXPECT_EQ(FormatearCamposElementoEje(campos, "\\eje.eje", 9), 0);

  RegElementoEje r;
  std::memset(&r, 0x55, sizeof r);
  InicializarElementoEje(&r);
  EXPECT_EQ(r.tipo, 0);
  EXPECT_EQ(r.pk, -99999999);
  EXPECT_EQ(r.x, -99999999);
  EXPECT_EQ(r.y, -99999999);
  EXPECT_EQ(r.azimut, -99999999);
  EXPECT_EQ(r.parametro, -99999999);
  EXPECT_EQ(r.radio, -99999999);
  EXPECT_EQ(r.z, 0);
  EXPECT_EQ(r.longitud, 0);

  char titulos[6][TAM_TITULO_COLUMNA_EJE];
  ObtenerTitulosColumnasEje(titulos);
  const char* columnas[6] = {"P.K.", "X", "Y", "Azimut", "Parámetro", "Radio"};
  for (int k = 0; k < 6; ++k) EXPECT_STREQ(titulos[k], columnas[k]);
}

}  // namespace
