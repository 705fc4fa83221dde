// The codes table: edits, a new code and a deletion through the real grid library (the
// database written sorted by code); the symbology entry that follows its code through a
// rename and goes with it on a deletion, shared by codes that differ only in case; the
// symbol chooser of the row action; Cancel after symbols were chosen.
#include "tools/tablas/TablaCodigos.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/celdex/Rejilla.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

// The symbology file as the symbology reader and writer see it: "code symbol font" entries.
V g_simbologiaLeida;
V g_simbologiaGrabada;
int g_grabaciones = 0;
int LeerSimbologiaPrueba(const char*, CVectorBloques<RegSimbologiaCodigo>* lista) {
  for (const std::string& e : g_simbologiaLeida) {
    RegSimbologiaCodigo r{};
    std::sscanf(e.c_str(), "%255s %255s %255s", r.codigo, r.simbolo, r.fuente);
    lista->Anadir(r);
  }
  return 1;
}
int GrabarSimbologiaPrueba(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista) {
  EXPECT_STREQ(fichero, "\\obra\\obra.smb");
  ++g_grabaciones;
  g_simbologiaGrabada.clear();
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegSimbologiaCodigo* r = lista->ObtenerElemento(i);
    g_simbologiaGrabada.push_back(std::string(r->codigo) + " " + r->simbolo + " " + r->fuente);
  }
  return 1;
}

// The symbol chooser as the user leaves it.
std::string g_fuenteElegida, g_simboloElegido;
std::string g_fuenteDada, g_simboloDado;
void ElegirSimboloPrueba(char* fuente, char* simbolo) {
  g_fuenteDada = fuente;
  g_simboloDado = simbolo;
  std::snprintf(fuente, TAM_TEXTO_SIMBOLO, "%s", g_fuenteElegida.c_str());
  std::snprintf(simbolo, TAM_TEXTO_SIMBOLO, "%s", g_simboloElegido.c_str());
}

class TablaCodigosTest : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    g_simbologiaLeida = {"arb T Simbolos", "EJE E Simbolos"};
    g_simbologiaGrabada.clear();
    g_grabaciones = 0;
    g_fuenteElegida = "Simbolos";
    g_simboloElegido = "X";
    FijarFicheroSimbologia(&LeerSimbologiaPrueba, &GrabarSimbologiaPrueba);
    FijarDialogoSimboloFuente(&ElegirSimboloPrueba);
  }
  // The cells rewritten (ActualizarCelda) since the last call: "fila,columna,texto,fuente".
  V CeldasActualizadas() {
    V celdas;
    for (const std::string& l : Llamadas(true))
      if (l.rfind("ActualizarCelda(", 0) == 0) celdas.push_back(l.substr(16, l.size() - 17));
    return celdas;
  }
};

TEST_F(TablaCodigosTest, EditsANewCodeAndADeletionThenOkWriteTheDatabaseSortedByCode) {
  UsarBiblioteca(Biblioteca::Real);
  CTablaCodigos tabla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 4, 2, "ALUMBRADO");
    u.TapControl(IDC_INSERTAR);
    u.Settle();
    EditarCelda(u, 5, 0, "muro");
    EditarCelda(u, 5, 2, "obra civil");  // a layer takes no blanks
    TocarCelda(u, 2, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);
    u.Settle();
    u.SavePng("tabla_codigos.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kBaseCodigos), Fixture("codigos_aceptados.bdc"));
  EXPECT_EQ(g_simbologiaGrabada, (V{"arb T Simbolos", "EJE E Simbolos"}));
}

TEST_F(TablaCodigosTest, CancelAfterChoosingSymbolsChangesNeitherFile) {
  UsarBiblioteca(Biblioteca::Real);
  CTablaCodigos tabla;
  std::string simbolo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 4, 0);  // farola, a point code without a symbol
    u.TapControl(IDC_ACCION);
    u.Settle();
    simbolo = TextoCelda(u, 4, 4);
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(simbolo, "X");
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kBaseCodigos), Fixture("codigos.bdc"));
  EXPECT_EQ(g_grabaciones, 0);
}

TEST_F(TablaCodigosTest, ARenamedCodeTakesItsSymbolAlong) {
  CTablaCodigos tabla;
  AlMostrar([](CTablaRejilla* t, int) {
    t->FijarCelda(0, 0, "PINO");  // ARB, whose entry is "arb"
    t->FijarCelda(2, 0, "EJE");   // no change of code: the entry stays
    t->aceptada = 1;
  });
  tabla.MostrarTabla(false);
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(g_simbologiaGrabada, (V{"EJE E Simbolos", "PINO T Simbolos"}));
  EXPECT_EQ(ReadDeviceFile(kBaseCodigos).find("ARB"), std::string::npos);
}

TEST_F(TablaCodigosTest, ADeletedCodeTakesItsSymbolAlong) {
  CTablaCodigos tabla;
  AlMostrar([](CTablaRejilla* t, int) {
    t->BorrarFila(0);  // ARB
    t->aceptada = 1;
  });
  tabla.MostrarTabla(false);
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(g_simbologiaGrabada, V{"EJE E Simbolos"});
  const std::string base = ReadDeviceFile(kBaseCodigos);
  EXPECT_EQ(base.find("ARB"), std::string::npos);
  EXPECT_EQ(base, Fixture("codigos.bdc").substr(Fixture("codigos.bdc").find("BORDE")));
}

TEST_F(TablaCodigosTest, CodesThatDifferOnlyInCaseShareOneEntry) {
  // arb and ARB both own the entry "arb".
  WriteDeviceFile(kBaseCodigos,
                  "ARB\t  1\tP\tVEGETACION\t  3\tA\t0.000\narb\t  5\tP\tARBUSTOS\t  3\t\t0.000\n");
  CTablaCodigos tabla;
  ASSERT_EQ(tabla.codigos.ObtenerNumElementos(), 2);
  AlMostrar([](CTablaRejilla* t, int) {
    Llamadas();
    t->EjecutarAccionFila(0, 0);  // a new symbol for ARB is arb's too: both cells show it
    EXPECT_EQ(g_simboloDado, "T");
    EXPECT_EQ(g_fuenteDada, "Simbolos");
    t->BorrarFila(0);             // ARB goes; arb keeps the entry
    t->FijarCelda(0, 0, "PINO");  // arb renamed: its entry follows
    t->aceptada = 1;
  });
  tabla.MostrarTabla(false);
  EXPECT_EQ(CeldasActualizadas(), (V{"1,4,X,Simbolos", "2,4,X,Simbolos"}));
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(g_simbologiaGrabada, (V{"EJE E Simbolos", "PINO X Simbolos"}));
}

TEST_F(TablaCodigosTest, TheSymbolOfAPointCodeOnly) {
  CTablaCodigos tabla;
  struct Caso {
    std::function<void(CTablaRejilla*)> accion;
    const char* simbolo;  // what the chooser leaves
    V celdas;
    V cajas;
  } casos[] = {
      // A point code without an entry gets one.
      {[](CTablaRejilla* t) { t->EjecutarAccionFila(3, 0); }, "F", {"4,4,F,Simbolos"}, {}},
      // The chooser's no-font entry empties the symbol: the entry goes.
      {[](CTablaRejilla* t) { t->EjecutarAccionFila(0, 0); }, "", {"1,4,,"}, {}},
      // A line code, or the second row button: no symbol.
      {[](CTablaRejilla* t) { t->EjecutarAccionFila(1, 0); }, "F", {}, {Mensaje(0, 10, 24)}},
      {[](CTablaRejilla* t) { t->EjecutarAccionFila(3, 1); }, "F", {}, {Mensaje(0, 10, 24)}},
      // A line code made a point code takes one; a point code made a line code takes none.
      {[](CTablaRejilla* t) {
         t->FijarCelda(2, 1, Mensaje(0, 10, 19).c_str());
         t->EjecutarAccionFila(2, 0);
       },
       "G",
       {"3,4,G,Simbolos"},
       {}},
      {[](CTablaRejilla* t) {
         t->FijarCelda(3, 1, Mensaje(0, 10, 20).c_str());
         t->EjecutarAccionFila(3, 0);
       },
       "F",
       {},
       {Mensaje(0, 10, 24)}},
      // A new row is a point code of colour 0 at once; without a code it takes no symbol.
      {[](CTablaRejilla* t) {
         t->AnadirFila();
         t->EjecutarAccionFila(4, 0);
       },
       "F",
       {"5,1," + Mensaje(0, 10, 19) + ",", "5,3,0,"},
       {Mensaje(0, 10, 21)}},
  };
  for (const Caso& c : casos) {
    g_simboloElegido = c.simbolo;
    AlMostrar([&](CTablaRejilla* t, int) {
      Llamadas();
      c.accion(t);
    });
    tabla.MostrarTabla(false);
    EXPECT_EQ(CeldasActualizadas(), c.celdas);
    EXPECT_EQ(Cajas(), c.cajas);
  }
  tabla.aceptada = 1;
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(g_simbologiaGrabada, (V{"EJE G Simbolos", "farola F Simbolos"}));
}

}  // namespace
