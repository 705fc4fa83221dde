// The sections of the cross-section survey set-up and the codes of its points: the interval
// layout along a straight alignment (chainages by hand: the alignment runs north from
// chainage 0 to 200), the reference layout from a small cross-section file, and the lists
// that must be refused.
#include "collection/SeccionesPerfilTransversal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/collection/PruebasPerfilTransversal.h"

namespace {

using testsupport::ScriptedUser;

using pruebas_perfil::kEje;
// The fixture does not create this file. One test writes it, and the refusal test relies on its
// absence to stand for a missing reference.
constexpr const char* kReferencia = "\\obra\\diseno.tra";

// Offsets are signed from the axis, negative to the left, as in RegPkSeccion.
struct Seccion {
  double pk, izquierda, derecha;
};

// Copies the block list into a plain vector so that expected sections can be written as brace
// lists.
std::vector<Seccion> Lista(const CVectorBloques<RegPkSeccion>& secciones) {
  std::vector<Seccion> lista;
  for (int i = 0; i < secciones.ObtenerNumElementos(); ++i) {
    const RegPkSeccion& s = *secciones.ConsultarElementoExistente(i);
    lista.push_back({s.pk, s.izquierda, s.derecha});
  }
  return lista;
}

// The size check is fatal and leaves this function, so the loop never indexes past a shorter list.
// The caller carries on after such a failure.
void EsperarIguales(const std::vector<Seccion>& obtenidas, const std::vector<Seccion>& esperadas) {
  ASSERT_EQ(obtenidas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(obtenidas[i].pk, esperadas[i].pk, 1e-9);
    EXPECT_NEAR(obtenidas[i].izquierda, esperadas[i].izquierda, 1e-9);
    EXPECT_NEAR(obtenidas[i].derecha, esperadas[i].derecha, 1e-9);
  }
}

class SeccionesPerfil : public pruebas_perfil::PerfilTransversalTest {
 protected:
  // The set-up's list; with caja, the one box it must show is answered and its text kept.
  int Construir(RegParametrosSecciones p, CVectorBloques<RegPkSeccion>* secciones,
                std::string* caja = nullptr) {
    // The parameters come in by value, so filling in the alignment and its end chainage leaves the
    // caller's copy alone and a test can reuse it.
    p.rutaEje = kEje;
    p.pkFinalEje = 200.0;
    if (!caja) return ConstruirSeccionesPerfil(p, secciones);
    ScriptedUser user;
    // ConstruirSeccionesPerfil waits on its box, so the script that answers it must be started
    // first.
    user.Start([&](ScriptedUser& u) { *caja = u.AnswerBox(IDOK); });
    const int resultado = ConstruirSeccionesPerfil(p, secciones);
    // This has to be EXPECT: the fatal ASSERT form returns without a value and does not compile in
    // a function returning int.
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
};

TEST_F(SeccionesPerfil, TheIntervalLayoutRunsFromTheFirstChainageToTheLastWithinTheAlignment) {
  struct Caso {
    double inicial, final, intervalo;
    std::vector<double> pks;
  } casos[] = {
      {0, 50, 20, {0, 20, 40, 50}},
      {50, 0, 20, {0, 20, 40, 50}},        // typed the other way round
      {30, 70, 0, {30, 70}},               // no interval: the two ends
      {40, 40, 10, {40}},                  // one chainage
      {180, 250, 10, {180, 190, 200}},     // the final chainage lowered to the end
      {195.5, 200.0005, 10, {195.5, 200}}, // within the validation's allowance
  };
  // Interval steps that pass the end are replaced by the end itself: from 0 by 20, the step after
  // 40 would be 60, so 50 closes the list. For 195.5 the next step, 205.5, is already outside, and
  // the typed 200.0005 comes down to 200.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.inicial);
    RegParametrosSecciones p;
    p.pkInicial = caso.inicial;
    p.pkFinal = caso.final;
    p.intervalo = caso.intervalo;
    p.anchoIzquierdo = 12.5;
    p.anchoDerecho = 7.25;
    CVectorBloques<RegPkSeccion> secciones(128);
    ASSERT_EQ(Construir(p, &secciones), 1);
    std::vector<Seccion> esperadas;
    // Widths are typed as positive numbers, but the left one becomes a negative offset: 12.5 gives
    // -12.5.
    for (double pk : caso.pks) esperadas.push_back({pk, -12.5, 7.25});
    EsperarIguales(Lista(secciones), esperadas);
  }
}

TEST_F(SeccionesPerfil, ReferenceSectionsAreRunsOfOneChainageWidenedByTheExcesses) {
  WriteDeviceFile(kReferencia,
                  "  20.000   -5.000   10.000 T\n"
                  "  20.000    0.000   10.200 E\n"
                  "  20.000    6.000    9.900 T\n"
                  "  40.000    1.000   10.000 X\n"  // one vertex: no section
                  "  60.000    2.000   10.000 A\n"  // right of the axis only
                  "  60.000    4.000   10.100 B\n"
                  "  80.000   -7.000   10.000 A\n"  // left only
                  "  80.000   -3.000   10.100 B\n"
                  " 100.000   -2.000   10.000 A\n"
                  " 100.000    2.000   10.000 B\n"
                  " 120.000    5.000   10.000 C\n");  // the last vertex, alone at its chainage
  // The excesses differ, 10 left and 4 right, so that swapping them would show in every expected
  // section.
  RegParametrosSecciones p;
  p.rutaReferencia = kReferencia;
  p.pkInicial = 0;
  p.pkFinal = 200;
  p.excesoIzquierdo = 10;
  p.excesoDerecho = 4;
  CVectorBloques<RegPkSeccion> secciones(128);
  ASSERT_EQ(Construir(p, &secciones), 1);
  // At 20 the limits are -5 - 10 = -15 and 6 + 4 = 10. A side without vertices is measured from
  // the axis: at 60 the left is 0 - 10 = -10, and at 80 the right is 0 + 4 = 4. The single
  // vertices at 40 and 120 give nothing.
  EsperarIguales(Lista(secciones), {{20, -15, 10}, {60, -10, 8}, {80, -17, 4}, {100, -12, 6}});
  // Only those within the range stay.
  p.pkInicial = 30;
  p.pkFinal = 90;
  // The list still holds the four earlier sections. The new result must replace them, not be added
  // after them.
  ASSERT_EQ(Construir(p, &secciones), 1);
  EsperarIguales(Lista(secciones), {{60, -10, 8}, {80, -17, 4}});
}

TEST_F(SeccionesPerfil, ListsThatCannotBeSurveyedAreRefusedWithTheirMessage) {
  WriteDeviceFile("\\obra\\vacio.tra", "");
  WriteDeviceFile("\\obra\\sueltos.tra", "  20.000   -5.000   10.000 T\n  40.000    1.000   10.000 X\n");
  WriteDeviceFile("\\obra\\decimales.tra",
                  " 100.200   -5.000   10.000 T\n 100.200    5.000   10.000 T\n"
                  " 100.700   -5.000   10.000 T\n 100.700    5.000   10.000 T\n");
  struct Caso {
    const char* referencia;
    double inicial, final, intervalo;
    int fichero, grupo, indice;
  } casos[] = {
      {"\\obra\\vacio.tra", 0, 200, 0, 1, 8, 111},
      {"\\obra\\sueltos.tra", 0, 200, 0, 1, 8, 112},   // every run of one vertex
      {kReferencia, 0, 200, 0, 1, 8, 111},             // no such file
      {"\\obra\\decimales.tra", 0, 200, 0, 1, 8, 113}, // 100.2 and 100.7 are both "PK 100"
      {"", 100, 101, 0.5, 1, 8, 113},                  // 100 and 100.5
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.referencia);
    RegParametrosSecciones p;
    p.rutaReferencia = caso.referencia;
    p.pkInicial = caso.inicial;
    p.pkFinal = caso.final;
    p.intervalo = caso.intervalo;
    // Widths and excesses are all set, so the same code serves the reference cases and the
    // interval case, and no refusal can come from a missing width.
    p.excesoIzquierdo = p.excesoDerecho = p.anchoIzquierdo = p.anchoDerecho = 10;
    CVectorBloques<RegPkSeccion> secciones(128);
    std::string caja;
    EXPECT_EQ(Construir(p, &secciones, &caja), 0);
    const std::string esperada = Msg(caso.fichero, caso.grupo, caso.indice);
    // Only the first 20 characters are compared, so text further on in the message is not checked.
    EXPECT_EQ(caja.substr(0, 20), esperada.substr(0, 20)) << caja;
    // A refusal must leave no sections behind, not even those that were valid before the problem
    // was met.
    EXPECT_EQ(secciones.ObtenerNumElementos(), 0);
  }
}

TEST_F(SeccionesPerfil, PointsCarryTheStartCodeFirstAndTheLastTakesTheEndCode) {
  struct Caso {
    const char* u;
    double pk;
    int primero;
    const char* fichero;
    const char* mapa;
  } casos[] = {
      {"", 105.7, 1, "TRANSV I,obra,PK 105", "TRANSV I"},
      {"BORDE", 105.7, 1, "TRANSV I,obra,PK 105,BORDE", "TRANSV I,BORDE"},
      {"", 105.7, 0, "TRANSV", "TRANSV"},
      {"BORDE", -0.4, 0, "TRANSV,BORDE", "TRANSV,BORDE"},
      {"", -0.4, 1, "TRANSV I,obra,PK 0", "TRANSV I"},
  };
  // The chainage loses its decimals without rounding: 105.7 gives "PK 105", and -0.4 gives "PK 0"
  // with no minus sign. Name and chainage appear only on a section's first point, and the map form
  // leaves them out even there.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.fichero);
    char codigo[300], mapa[300];
    CodigoPuntoSeccion(codigo, sizeof codigo, "TRANSV", "obra", caso.u, caso.pk, caso.primero);
    CodigoMapaPuntoSeccion(mapa, sizeof mapa, "TRANSV", "obra", caso.u, caso.pk, caso.primero);
    EXPECT_STREQ(codigo, caso.fichero);
    EXPECT_STREQ(mapa, caso.mapa);
  }
  // Only a first field that is exactly the survey code takes the end mark. "TRANSVX" merely begins
  // with it, and "TRANSV I" is already a start, so both stay as they are. Fields after the comma
  // are kept.
  struct Cierre {
    const char* antes;
    int cambia;
    const char* despues;
  } cierres[] = {
      {"TRANSV", 1, "TRANSV F"},
      {"TRANSV,BORDE", 1, "TRANSV F,BORDE"},
      {"TRANSV I,obra,PK 100", 0, "TRANSV I,obra,PK 100"},
      {"TRANSVX", 0, "TRANSVX"},
      {"EJE", 0, "EJE"},
  };
  for (const Cierre& c : cierres) {
    char codigo[300];
    // CodigoCierreSeccion edits the code in place, so the literal is copied to a buffer with room
    // for the added " F".
    std::snprintf(codigo, sizeof codigo, "%s", c.antes);
    EXPECT_EQ(CodigoCierreSeccion(codigo, sizeof codigo, "TRANSV"), c.cambia) << c.antes;
    EXPECT_STREQ(codigo, c.despues);
  }
}

}  // namespace
