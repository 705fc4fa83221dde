// A table written back into the file it was read from: every line that is no record of the
// table stays as it stands and in its place, an unchanged row keeps its record's line byte
// for byte, a changed row keeps the numbers the user did not edit, deleted rows go, new rows
// go after the row before them, a sorted table fills the same places in its new order, and a
// file that changed since it was read, a row that names a record twice and a line too long
// are refused with the file as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "project/RegistrosFichero.h"
#include "tests/support/device_fixture.h"

namespace {

constexpr const char* kFicheroFilas = "\\obra\\obra.lon";
constexpr int N = FILA_NUEVA;

class FilasTabla : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
  int Grabar(int registros, const std::vector<FilaTabla>& filas) {
    return GrabarFilasEnFichero(kFicheroFilas, registros,
                                RegistroDeLineaDeTipo(kFicheroFilas, TIPO_FICHERO_LONGITUDINAL), filas);
  }
};

// The chainage-values file of the cases: a comment, a header row, two records, a record the
// reader refuses (decimal comma) before the last one, CR LF line ends and no end on the last.
constexpr const char* kTextoFilas =
    "* perfil del eje 1\r\nPK COTA TEXTO\r\n0.000 100.000 a\r\n5.0 100.25 b\r\n"
    "10,500 101.000 x\r\n20.000 102.000 c";
// The rows as the table formats the three records it read.
const FilaTabla kA{0, "0.000 100.000 a\n"}, kB{1, "5.000 100.250 b\n"}, kC{2, "20.000 102.000 c\n"};

TEST_F(FilasTabla, EachSaveChangesOnlyWhatTheRowsChanged) {
  struct Caso {
    const char* nombre;
    std::vector<FilaTabla> filas;
    std::string esperado;
  } casos[] = {
      {"unchanged", {kA, kB, kC}, kTextoFilas},
      {"unchanged, the rows given without their text", {{0, ""}, {1, ""}, {2, ""}}, kTextoFilas},
      {"one value edited: the other numbers of its line as written",
       {kA, {1, "5.000 100.300 b\n"}, kC},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n0.000 100.000 a\r\n5.0 100.300 b\r\n"
       "10,500 101.000 x\r\n20.000 102.000 c"},
      {"the first record deleted",
       {kB, kC},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n5.0 100.25 b\r\n10,500 101.000 x\r\n"
       "20.000 102.000 c"},
      {"the last record deleted",
       {kA, kB},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n0.000 100.000 a\r\n5.0 100.25 b\r\n"
       "10,500 101.000 x\r\n"},
      {"a new row after the row before it",
       {kA, {N, "2.000 100.100 n\n"}, kB, kC},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n0.000 100.000 a\r\n2.000 100.100 n\r\n"
       "5.0 100.25 b\r\n10,500 101.000 x\r\n20.000 102.000 c"},
      {"new rows before every row read, and last",
       {{N, "-5.000 99.000 m\n"}, kA, kB, kC, {N, "30.000 103.000 z\n"}},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n-5.000 99.000 m\r\n0.000 100.000 a\r\n"
       "5.0 100.25 b\r\n10,500 101.000 x\r\n20.000 102.000 c\r\n30.000 103.000 z\r\n"},
      {"sorted anew: the rows fill the same places, each with its own line",
       {{1, ""}, kC, {0, "25.000 100.000 a\n"}},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n5.0 100.25 b\r\n20.000 102.000 c\r\n"
       "10,500 101.000 x\r\n25.000 100.000 a\r\n"},
      {"every record deleted, one new: at the first record's place",
       {{N, "1.000 1.000 n\n"}},
       "* perfil del eje 1\r\nPK COTA TEXTO\r\n1.000 1.000 n\r\n10,500 101.000 x\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    WriteDeviceFile(kFicheroFilas, kTextoFilas);
    EXPECT_EQ(Grabar(3, c.filas), 1);
    EXPECT_EQ(ReadDeviceFile(kFicheroFilas), c.esperado);
  }
}

TEST_F(FilasTabla, AFileWithoutRecordsTakesNewRowsBehindItsLastLine) {
  WriteDeviceFile(kFicheroFilas, "* vacio");
  EXPECT_EQ(Grabar(0, {{N, "1.000 2.000 t\n"}}), 1);
  EXPECT_EQ(ReadDeviceFile(kFicheroFilas), "* vacio\n1.000 2.000 t\n");
  BorrarFichero(kFicheroFilas);
  EXPECT_EQ(Grabar(0, {{N, "1.000 2.000 t\n"}}), 1);
  EXPECT_EQ(ReadDeviceFile(kFicheroFilas), "1.000 2.000 t\n");
}

TEST_F(FilasTabla, ASaveThatCannotKeepTheFileIsRefusedAndTheFileStays) {
  struct Caso {
    const char* nombre;
    int registros;
    std::vector<FilaTabla> filas;
  } casos[] = {
      {"the file holds another number of records", 2, {kA, kB}},
      {"a record taken by two rows", 3, {kA, kA, kC}},
      {"a record that is not there", 3, {kA, kB, {3, "1.000 1.000\n"}}},
      {"a line longer than 255 characters",
       3,
       {kA, kB, {2, "20.000 102.000 " + std::string(250, 'c') + "\n"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    WriteDeviceFile(kFicheroFilas, kTextoFilas);
    EXPECT_EQ(Grabar(c.registros, c.filas), 0);
    EXPECT_EQ(ReadDeviceFile(kFicheroFilas), kTextoFilas);
  }
}

TEST_F(FilasTabla, RowsFollowDeletionsAndASaveMakesThemTheFilesRecords) {
  COrigenFilas origen;
  const std::uint64_t huellas[4] = {HuellaRegistro(10.0), HuellaRegistro(20.0),
                                    HuellaRegistro(30.0), HuellaRegistro(40.0)};
  origen.Leidas(4, [&](int i) { return huellas[i]; });
  origen.Borrar(1);
  // Row 1 is now record 2, read as 30.0.
  EXPECT_TRUE(origen.SinCambio(1, HuellaRegistro(30.0)));
  EXPECT_FALSE(origen.SinCambio(1, HuellaRegistro(30.5)));
  EXPECT_FALSE(origen.SinCambio(3, HuellaRegistro(40.0)));  // a new row
  EXPECT_EQ(origen.Registro(0), 0);
  EXPECT_EQ(origen.Registro(1), 2);
  EXPECT_EQ(origen.Registro(2), 3);
  EXPECT_EQ(origen.Registro(3), N);  // a row added at the end
  // Written sorted: row 3, then rows 0, 2, 1.
  origen.Grabadas({3, 0, 2, 1}, 4);
  EXPECT_EQ(origen.Leidos(), 4);
  EXPECT_EQ(origen.Registro(3), 0);
  EXPECT_EQ(origen.Registro(0), 1);
  EXPECT_EQ(origen.Registro(2), 2);
  EXPECT_EQ(origen.Registro(1), 3);
}

}  // namespace
