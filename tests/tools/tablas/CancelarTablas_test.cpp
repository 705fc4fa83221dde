// Cancel leaves every editable table's file byte for byte as it was, after edits, a new
// row and a deletion in the display, through the real grid library.
#include <gtest/gtest.h>

#include <functional>

#include "resources/celdex/Rejilla.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/TablaBases.h"
#include "tools/tablas/TablaCodigos.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;

class CancelarTablas : public TablasTest {};

// Shows the table for editing, then saves it; Guardar's result.
template <typename Tabla>
int MostrarYGuardar(Tabla* tabla) {
  tabla->MostrarTabla(false);
  return tabla->Guardar();
}

TEST_F(CancelarTablas, CancelChangesNoFile) {
  UsarBiblioteca(Biblioteca::Real);
  struct Caso {
    const char* fixture;
    const char* fichero;  // empty: the code database
    std::function<int(const char*)> mostrar;
  } casos[] = {
      {"bases.bse", "\\obra\\obra.bse",
       [](const char* f) {
         CTablaBases t(f);
         return MostrarYGuardar(&t);
       }},
      {"puntos.pun", "\\obra\\obra.pun",
       [](const char* f) {
         CTablaPuntos t(f);
         return MostrarYGuardar(&t);
       }},
      {"codigos.bdc", kBaseCodigos,
       [](const char*) {
         CTablaCodigos t;
         return MostrarYGuardar(&t);
       }},
      {"perfil.lon", "\\obra\\obra.lon",
       [](const char* f) {
         CTablaLongitudinal t(f);
         return MostrarYGuardar(&t);
       }},
      {"peraltes.per", "\\obra\\obra.per",
       [](const char* f) {
         CTablaPeraltes t(f);
         return MostrarYGuardar(&t);
       }},
      {"secciones.trv", "\\obra\\obra.trv",
       [](const char* f) {
         CTablaTransversales t(f);
         return MostrarYGuardar(&t);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    CopiarFixture(c.fixture, c.fichero);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      EditarCelda(u, 1, 0, "777");
      u.TapControl(IDC_INSERTAR);
      u.Settle();
      TocarCelda(u, 2, 0);
      u.TapControl(IDC_ELIMINAR);
      u.AnswerBox(IDYES);
      Cancelar(u);
      u.AnswerBox(IDYES);  // the table was changed: leave all the same
    });
    EXPECT_EQ(c.mostrar(c.fichero), 1);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(ReadDeviceFile(c.fichero), Fixture(c.fixture));
  }
}

}  // namespace
