// A table whose file cannot be written says so, with the file's name, and leaves the file
// as it was: the card refuses the last step of every atomic replacement.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/faulty_files.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/tablas/TablaBases.h"
#include "tools/tablas/TablaCodigos.h"
#include "tools/tablas/TablaLevantamiento.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

using namespace pruebas_tablas;
using V = std::vector<std::string>;

class GrabacionFallida : public TablasTest {};

// An accepted display of the table, then Guardar; its result.
template <typename Tabla>
int AceptarYGuardar(Tabla* tabla) {
  // The handler stands in for the user's OK: it runs inside MostrarTabla, at the recording
  // library's MostrarGrid, and stays installed after this function returns. It captures nothing,
  // so that is harmless to later displays.
  TablasTest::AlMostrar([](CTablaRejilla* t, int) { t->aceptada = 1; });
  tabla->MostrarTabla(false);
  return tabla->Guardar();
}

TEST_F(GrabacionFallida, AFailedWriteIsReportedAndTheFileKept) {
  // The start of the message for tables that name their file. With the bases table the whole box
  // is this text, " : " and then "obra.bse", without the folder.
  const std::string noGraba = Mensaje(0, 5, 108) + " : ";
  struct Caso {
    const char* fixture;
    const char* fichero;
    std::function<int(const char*)> guardar;
    std::string caja;
  } casos[] = {
      {"bases.bse", "\\obra\\obra.bse",
       [](const char* f) {
         CTablaBases t(f);
         return AceptarYGuardar(&t);
       },
       noGraba + "obra.bse"},
      {"puntos.pun", "\\obra\\obra.pun",
       [](const char* f) {
         CTablaPuntos t(f);
         return AceptarYGuardar(&t);
       },
       Mensaje(0, 5, 59)},
      {"perfil.lon", "\\obra\\obra.lon",
       [](const char* f) {
         CTablaLongitudinal t(f);
         return AceptarYGuardar(&t);
       },
       noGraba + "obra.lon"},
      {"peraltes.per", "\\obra\\obra.per",
       [](const char* f) {
         CTablaPeraltes t(f);
         return AceptarYGuardar(&t);
       },
       noGraba + "obra.per"},
      {"secciones.trv", "\\obra\\obra.trv",
       [](const char* f) {
         CTablaTransversales t(f);
         return AceptarYGuardar(&t);
       },
       noGraba + "obra.trv"},
      {"codigos.bdc", kBaseCodigos,
       [](const char*) {
         CTablaCodigos t;
         return AceptarYGuardar(&t);
       },
       Mensaje(0, 5, 87)},
      {"libro.lea", "\\obra\\obra.lea",
       [](const char* f) {
         CTablaLevantamiento t(f);
         t.FijarVista(VISTA_PUNTOS, -1);
         // The survey book is saved with GrabarLibro, not Guardar, and its handler deletes the
         // first row instead of accepting. The book in memory then differs from the fixture, so an
         // unchanged file shows that the edit did not reach the card.
         TablasTest::AlMostrar([](CTablaRejilla* tabla, int) { tabla->BorrarFila(0); });
         t.MostrarTabla(false);
         return t.GrabarLibro();
       },
       Mensaje(2, 8, 98)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    CopiarFixture(c.fixture, c.fichero);
    // Declared after CopiarFixture so the fixture reaches the card before renames begin to fail,
    // and inside the loop so the object is gone before the next fixture is copied.
    testsupport::FaultyFiles tarjeta;
    tarjeta.FailRenames();
    EXPECT_EQ(c.guardar(c.fichero), 0);
    V cajas = Cajas();
    // Calling back() on an empty vector is undefined, hence the ASSERT. Just the last box is
    // compared, which leaves room for others shown earlier by the same table.
    ASSERT_FALSE(cajas.empty());
    EXPECT_EQ(cajas.back(), c.caja);
    EXPECT_EQ(ReadDeviceFile(c.fichero), Fixture(c.fixture));
  }
}

TEST_F(GrabacionFallida, ASymbologyFileThatCannotBeWrittenIsReported) {
  // No rename fails here: the code table meets a symbology writer that returns 0, and that alone
  // must turn Guardar's result into 0. The exact list below also requires that this be the one box
  // shown.
  FijarFicheroSimbologia(nullptr,
                         [](const char*, CVectorBloques<RegSimbologiaCodigo>*) { return 0; });
  CTablaCodigos tabla;
  EXPECT_EQ(AceptarYGuardar(&tabla), 0);
  EXPECT_EQ(Cajas(), V{Mensaje(0, 5, 108) + " : obra.smb"});
}

}  // namespace
