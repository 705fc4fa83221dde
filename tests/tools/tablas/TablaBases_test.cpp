// The bases table: edits, a new base, a deletion and OK through the real grid library
// (the file written sorted by name without regard to case); over-long names and texts;
// the UTM point scale factor of the row action against GeographicLib's exact projection.
#include "tools/tablas/TablaBases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "resources/celdex/Rejilla.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

constexpr const char* kBases = "\\obra\\obra.bse";

// The value entry as the user answers it: the zone typed, and how many times it was asked.
std::string g_huso;
int g_preguntas = 0;
int ResponderHuso(const char* titulo, const char* etiqueta, char* valor) {
  ++g_preguntas;
  EXPECT_EQ(std::string(titulo), Mensaje(0, 6, 36));
  EXPECT_EQ(std::string(etiqueta), Mensaje(0, 6, 36));
  EXPECT_STREQ(valor, "");
  std::snprintf(valor, TAM_TEXTO_VALOR, "%s", g_huso.c_str());
  return 1;
}

class TablaBasesTest : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    g_huso.clear();
    g_preguntas = 0;
    FijarDialogoIntroducirValor(&ResponderHuso);
  }
};

TEST_F(TablaBasesTest, EditsANewBaseAndADeletionThenOkWriteTheBasesSortedWithoutRegardToCase) {
  UsarBiblioteca(Biblioteca::Real);
  CopiarFixture("bases.bse", kBases);
  CTablaBases tabla(kBases);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 1, 4, "Vertice sur");
    u.TapControl(IDC_INSERTAR);
    u.Settle();
    EditarCelda(u, 4, 0, "c 4");  // a blank in a name becomes "_"
    EditarCelda(u, 4, 1, "500300");
    EditarCelda(u, 4, 2, "4400300");
    EditarCelda(u, 4, 3, "700");
    TocarCelda(u, 2, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);
    u.Settle();
    u.SavePng("tabla_bases.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.aceptada, 1);
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("bases_aceptadas.bse"));
}

TEST_F(TablaBasesTest, OverLongNamesAndTextsAreCutWhereTheUserSeesThem) {
  UsarBiblioteca(Biblioteca::Real);
  CopiarFixture("bases.bse", kBases);
  CTablaBases tabla(kBases);
  // The bases file keeps 32 characters of a name; a description as long as a cell can
  // hold no longer fits the base's line of 255 characters.
  const std::string nombre(40, 'n');
  const std::string descripcion = std::string(120, 'd') + std::string(120, 'e');
  std::string nombreMostrado, descripcionMostrada;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 1, 0, nombre);
    EditarCelda(u, 1, 4, descripcion);
    nombreMostrado = TextoCelda(u, 1, 0);
    descripcionMostrada = TextoCelda(u, 1, 4);
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(nombreMostrado, std::string(32, 'n'));
  // The name and "500100.000 4400200.000 650.250 1.00000000 " take 75 of the 255 characters.
  EXPECT_EQ(descripcionMostrada, descripcion.substr(0, 180));
  EXPECT_EQ(tabla.Guardar(), 1);
  CTablaBases leida(kBases);
  ASSERT_EQ(leida.registros.ObtenerNumElementos(), 3);
  EXPECT_EQ(std::string(leida.registros.ObtenerElemento(2)->nombre), std::string(32, 'n'));
  EXPECT_EQ(std::string(leida.registros.ObtenerElemento(2)->descripcion), descripcionMostrada);
}

TEST_F(TablaBasesTest, ANameWithASeparatorIsRefusedAndTheStoredNameShownAgain) {
  CopiarFixture("bases.bse", kBases);
  CTablaBases tabla(kBases);
  AlMostrar([](CTablaRejilla* t, int) { t->FijarCelda(0, 0, "B,7"); });
  tabla.MostrarTabla(false);
  EXPECT_STREQ(tabla.registros.ObtenerElemento(0)->nombre, "b2");
  EXPECT_EQ(Llamadas(true).back(), "ActualizarCelda(1,0,b2,)");
  EXPECT_EQ(Cajas(), V{Mensaje(0, 5, 106)});
}

TEST_F(TablaBasesTest, TheScaleFactorActionOnTheRealWindow) {
  UsarBiblioteca(Biblioteca::Real);
  CopiarFixture("bases.bse", kBases);
  CTablaBases tabla(kBases);
  g_huso = "30";
  std::string factor;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 3, 0);
    u.TapControl(IDC_ACCION);
    u.Settle();
    factor = TextoCelda(u, 3, 5);
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(factor, "0.999876990");
  EXPECT_EQ(g_preguntas, 1);
  // Cancelled: the file stays as it was.
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("bases.bse"));
}

TEST_F(TablaBasesTest, ScaleFactorsAgainstTheExactProjection) {
  // Reference factors made by factor_utm_ref.py: x y zone k.
  std::istringstream ref(Fixture("factor_utm.txt"));
  std::string linea, bases;
  struct Ref {
    double x, y, k;
    int huso;
  };
  std::vector<Ref> refs;
  while (std::getline(ref, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    Ref r{};
    std::istringstream(linea) >> r.x >> r.y >> r.huso >> r.k;
    refs.push_back(r);
    char texto[128];
    std::snprintf(texto, sizeof texto, "U%zu %0.3lf %0.3lf 0.000 0.50000000 \n", refs.size(), r.x,
                  r.y);
    bases += texto;
  }
  ASSERT_EQ(refs.size(), 5u);
  WriteDeviceFile(kBases, bases);
  for (std::size_t i = 0; i < refs.size(); ++i) {
    SCOPED_TRACE(i);
    CTablaBases tabla(kBases);
    g_huso = std::to_string(refs[i].huso);
    AlMostrar([&](CTablaRejilla* t, int) { t->EjecutarAccionFila(static_cast<int>(i), 0); });
    tabla.MostrarTabla(false);
    const double k = tabla.registros.ObtenerElemento(static_cast<int>(i))->factorEscala;
    const V llamadas = Llamadas(true);
    if (refs[i].k > 1.1) {
      // Outside 0.9 to 1.1: nothing changes.
      EXPECT_EQ(k, 0.5);
      EXPECT_EQ(Cajas(), V{Mensaje(0, 3, 48)});
      EXPECT_EQ(llamadas.back(), "MostrarGrid(0)");
      continue;
    }
    EXPECT_NEAR(k, refs[i].k, 1e-11);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%0.9lf", refs[i].k);
    EXPECT_EQ(llamadas.back(), "ActualizarCelda(" + std::to_string(i + 1) + ",5," + texto + ",)");
    EXPECT_EQ(Cajas(), V{});
  }
}

TEST_F(TablaBasesTest, TheZoneIsAskedOncePerTable) {
  CopiarFixture("bases.bse", kBases);
  struct Caso {
    const char* respuesta;
    int preguntas;  // after two actions on the same table
    V cajas;
  } casos[] = {{"30", 1, {}},
               {"61", 1, {Mensaje(0, 3, 47), Mensaje(0, 3, 47)}},
               {"0", 2, {Mensaje(0, 3, 47), Mensaje(0, 3, 47)}},
               {"abc", 2, {Mensaje(0, 3, 47), Mensaje(0, 3, 47)}},
               {"", 2, {Mensaje(0, 3, 47), Mensaje(0, 3, 47)}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    g_huso = c.respuesta;
    g_preguntas = 0;
    CTablaBases tabla(kBases);
    tabla.EjecutarAccionFila(2, 0);
    tabla.EjecutarAccionFila(2, 0);
    EXPECT_EQ(g_preguntas, c.preguntas);
    EXPECT_EQ(Cajas(), c.cajas);
  }
  // Without the value entry (a Cancel) the zone is 0, and asked again the next time.
  FijarDialogoIntroducirValor(nullptr);
  CTablaBases tabla(kBases);
  tabla.EjecutarAccionFila(0, 0);
  EXPECT_EQ(tabla.husoUtm, 0);
  EXPECT_EQ(Cajas(), V{Mensaje(0, 3, 47)});
  // Another action than the row button's does nothing.
  tabla.EjecutarAccionFila(0, 1);
  EXPECT_EQ(Cajas(), V{});
}

TEST_F(TablaBasesTest, ANewRowIsABaseOfZeroCoordinatesAndFactorOne) {
  CTablaBases tabla(kBases);  // no such file: an empty table
  EXPECT_EQ(tabla.TieneFilas(), 0);
  tabla.AnadirFila();
  ASSERT_EQ(tabla.TieneFilas(), 1);
  const RegBase* b = tabla.registros.ObtenerElemento(0);
  EXPECT_STREQ(b->nombre, "");
  EXPECT_STREQ(b->descripcion, "");
  EXPECT_EQ(b->x, 0.0);
  EXPECT_EQ(b->y, 0.0);
  EXPECT_EQ(b->z, 0.0);
  EXPECT_EQ(b->factorEscala, 1.0);
  // Accepted without rows: an empty file.
  tabla.BorrarFila(0);
  tabla.aceptada = 1;
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kBases), "");
}

}  // namespace
