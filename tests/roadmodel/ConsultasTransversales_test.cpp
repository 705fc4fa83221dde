// Queries of a cross-section set and its side and slope geometry, on the fixture
// consultas.tra: sections 100 and 120 (coded), 140 (uncoded), 160 (no point right of the
// axis), 180 (no axis point) and 200 (one point at +5). Reference numbers come from
// consultas_ref.txt (transversales_ref.py).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/RegCadena.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/roadmodel/transversales_fixture.h"

namespace {

using transversales_prueba::LeerFixture;
using transversales_prueba::LeerReferencias;
using transversales_prueba::PruebaTransversales;
using transversales_prueba::Punto;

// Tolerance for results of arithmetic. Where a value should come straight from a vertex or a
// section, many checks use EXPECT_EQ instead, so an answer that was needlessly recomputed would
// show up.
constexpr double kTol = 1e-9;
// Side arguments. The searches by code also take a third value, 2, which finds the axis vertex
// that neither 0 nor 1 matches.
constexpr int IZQ = 0;
constexpr int DER = 1;

class ConsultasTransversales : public PruebaTransversales {
 protected:
  // The device file has to be written before Leer can open it. A failed ASSERT here keeps
  // GoogleTest from running the test body, so no test works on a half-loaded set or without
  // reference numbers.
  void SetUp() override {
    PruebaTransversales::SetUp();
    WriteDeviceFile("\\obra\\consultas.tra", LeerFixture("consultas.tra"));
    ASSERT_EQ(set.Leer("\\obra\\consultas.tra"), 23);
    ref = LeerReferencias();
    ASSERT_FALSE(ref.empty());
  }
  // A missing name is reported by the EXPECT, and then operator[] inserts it as 0.0. The call
  // still returns a number, and a second request for the same name within the test finds that
  // entry and reports nothing.
  double R(const std::string& nombre) {
    EXPECT_EQ(ref.count(nombre), 1u) << nombre;
    return ref[nombre];
  }
  // Index of the vertex at (pk, offset) of the fixture.
  int Indice(double pk, double d) {
    // Chainage and offset are compared exactly, so callers must pass the numbers as the fixture
    // holds them. With no match the test is marked as failed and -1 is returned, without stopping
    // the test.
    for (int i = 0; i < set.vertices.ObtenerNumElementos(); ++i) {
      const RegPuntoTransversal* p = set.vertices.ObtenerElemento(i);
      if (p->pk == pk && p->desplazamiento == d) return i;
    }
    ADD_FAILURE() << "no vertex " << pk << " " << d;
    return -1;
  }
  // A set made of the given vertices.
  static void Llenar(CConjuntoTransversales* c, std::initializer_list<RegPuntoTransversal> ps) {
    // Emptying first lets one test refill the same set for several cases. The vertices keep the
    // order given, and the methods work with list neighbours, so list them by chainage and then
    // from left to right.
    c->vertices.Vaciar();
    for (const RegPuntoTransversal& p : ps) c->vertices.Anadir(p);
  }

  CConjuntoTransversales set;
  std::map<std::string, double> ref;
};

// ---------------------------------------------------------------------------
// Navigation

TEST_F(ConsultasTransversales, PreviousAndNextSectionsFromTheVertices) {
  // At 110 the neighbours are 100 and 120. At 120 they are 100 and 140, since a section is not its
  // own neighbour except at the two ends: 100 is its own previous and 200 its own next. A distance
  // of 0.00005 still counts as being at the section, so 199.99995 gives 180 and 200. Outside the
  // range both queries fail, and the zeros in those rows are not compared.
  struct Caso {
    double pk;
    int hayAnterior;
    double anterior;
    int haySiguiente;
    double siguiente;
  } casos[] = {
      {110, 1, 100, 1, 120}, {100, 1, 100, 1, 120}, {100.00005, 1, 100, 1, 120},
      {120, 1, 100, 1, 140}, {190, 1, 180, 1, 200}, {200, 1, 180, 1, 200},
      {90, 0, 0, 0, 0},      {210, 0, 0, 0, 0},     {199.99995, 1, 180, 1, 200},
  };
  for (const Caso& c : casos) {
    // No section lies at -1, so a query that reports success without writing its result fails the
    // comparison.
    double a = -1, s = -1;
    EXPECT_EQ(set.PkAnterior(c.pk, &a), c.hayAnterior) << c.pk;
    if (c.hayAnterior) {
      EXPECT_EQ(a, c.anterior) << c.pk;
    }
    EXPECT_EQ(set.PkSiguiente(c.pk, &s), c.haySiguiente) << c.pk;
    if (c.haySiguiente) {
      EXPECT_EQ(s, c.siguiente) << c.pk;
    }
  }
  // These two calls bracket the matching tolerance: 0.00009 away is still section 140, 0.0002 away
  // is not.
  EXPECT_EQ(set.PkEnSeccion(140.00009), 1);
  EXPECT_EQ(set.PkEnSeccion(140.0002), 0);
  EXPECT_EQ(set.PkEnSeccion(210), 0);
  EXPECT_EQ(set.PrimerPk(), 100.0);
  EXPECT_EQ(set.UltimoPk(), 200.0);
  // An empty set answers -1 rather than failing.
  EXPECT_EQ(CConjuntoTransversales().PrimerPk(), -1.0);
  // PkSeccionMasCercana does not measure distance inside the range: 119 gives 100, the section
  // before it, although 120 is 1 away. Ahead of the first section it gives that first section.
  EXPECT_EQ(set.PkSeccionMasCercana(119), 100.0);
  EXPECT_EQ(set.PkSeccionMasCercana(50), 100.0);
  // This variant does compare distances: 119 is 1 from 120 and 19 from 100. The tie at 110 goes to
  // the previous section, and a chainage beyond the last section comes back unchanged.
  EXPECT_EQ(set.PkSeccionMenorDistancia(119), 120.0);
  EXPECT_EQ(set.PkSeccionMenorDistancia(110), 100.0);
  EXPECT_EQ(set.PkSeccionMenorDistancia(250), 250.0);
  CConjuntoTransversales copia;
  ASSERT_EQ(set.CopiarSeccionMasCercana(119, &copia), 1);
  EXPECT_EQ(copia.vertices.ObtenerNumElementos(), 5);

  double a;
  LimpiarTextos();
  EXPECT_EQ(set.PkAnteriorConMensaje(90, &a, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(230));
  LimpiarTextos();
  EXPECT_EQ(set.PkSiguienteConMensaje(210, &a, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(232));
  LimpiarTextos();
  EXPECT_EQ(set.PkSiguienteConMensaje(110, &a, corto, largo), 1);
  // Textos joins the short and the long text with this separator, so the separator alone means
  // that a successful query wrote to neither of them.
  EXPECT_EQ(Textos(), " | ");
}

TEST_F(ConsultasTransversales, WithAnIndexTheNeighboursComeFromItsEntries) {
  // The index must be created before another set can read it. The set indexado never calls Leer,
  // so it has section entries but no vertices.
  ASSERT_EQ(set.CrearIndice("\\obra\\consultas.tra"), 1);
  CConjuntoTransversales indexado;
  ASSERT_EQ(indexado.LeerIndice("\\obra\\consultas.tra"), 1);
  double a = 0, s = 0;
  // The variant with messages accepts 120.00005 as section 120 and answers 100, the section before
  // it. The plain variant below refuses the same chainage on this set.
  EXPECT_EQ(indexado.PkAnteriorConMensaje(120.00005, &a, corto, largo), 1);
  EXPECT_EQ(a, 100.0);
  EXPECT_EQ(indexado.PkAnterior(120.00005, &a), 0);  // exact match only, and no vertices
  // One rule at every section, whether the index or the vertices answer: the sections
  // before and after, and at the first and the last section that section itself.
  CConjuntoTransversales ambos;
  // This set holds both sources, which shows that reading an index on top of the vertices does not
  // change the answers.
  ASSERT_EQ(ambos.Leer("\\obra\\consultas.tra"), 23);
  ASSERT_EQ(ambos.LeerIndice("\\obra\\consultas.tra"), 1);
  const struct {
    double pk, anterior, siguiente;
  } secciones[] = {{100, 100, 120}, {120, 100, 140}, {160, 140, 180}, {200, 180, 200}};
  for (const auto& c : secciones) {
    for (CConjuntoTransversales* conjunto : {&set, &indexado, &ambos}) {
      SCOPED_TRACE(::testing::Message() << c.pk << (conjunto == &set        ? " vertices"
                                                    : conjunto == &indexado ? " index"
                                                                            : " both"));
      // Resetting to -1 on each pass keeps a result left by the previous set from satisfying the
      // checks.
      a = s = -1;
      EXPECT_EQ(conjunto->PkAnterior(c.pk, &a), 1);
      EXPECT_EQ(a, c.anterior);
      EXPECT_EQ(conjunto->PkSiguiente(c.pk, &s), 1);
      EXPECT_EQ(s, c.siguiente);
      a = s = -1;
      LimpiarTextos();
      // The shift goes to the side where a strict comparison would go wrong: 120.00005 taken
      // literally has 120 before it, yet the answer must be 100. Likewise 119.99995 must give 140
      // as the next section, not 120.
      EXPECT_EQ(conjunto->PkAnteriorConMensaje(c.pk + 0.00005, &a, corto, largo), 1);
      EXPECT_EQ(a, c.anterior);
      EXPECT_EQ(conjunto->PkSiguienteConMensaje(c.pk - 0.00005, &s, corto, largo), 1);
      EXPECT_EQ(s, c.siguiente);
      EXPECT_EQ(Textos(), " | ");
    }
  }
  EXPECT_EQ(indexado.PkSiguiente(180, &s), 1);
  EXPECT_EQ(s, 200.0);
  EXPECT_EQ(indexado.PkEnSeccion(160), 1);
  EXPECT_EQ(indexado.PrimerPk(), 100.0);
  EXPECT_EQ(indexado.UltimoPk(), 200.0);
  // Vertex queries have nothing to answer from.
  double z;
  LimpiarTextos();
  // Section 100 is known to the index, but an elevation needs vertices, so the query fails with a
  // message instead of returning a made-up height.
  EXPECT_EQ(indexado.CotaEnSeccion(&z, 100, 0, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(234));
}

// ---------------------------------------------------------------------------
// Vertex lookups and profiles

TEST_F(ConsultasTransversales, VertexLookups) {
  int i = -1;
  // Codes match regardless of case, but the side must agree: BDR of section 120 lies at +5, so
  // side 1 finds it and side 0 does not. The axis vertex belongs to neither side here and needs
  // the value 2.
  ASSERT_EQ(set.BuscarPuntoPorCodigo(&i, 120, "bdr", 1), 1);
  EXPECT_EQ(i, Indice(120, 5));
  EXPECT_EQ(set.BuscarPuntoPorCodigo(&i, 120, "BDR", 0), 0);
  EXPECT_EQ(set.BuscarPuntoPorCodigo(&i, 100, "EJE", 0), 0);
  EXPECT_EQ(set.BuscarPuntoPorCodigo(&i, 100, "EJE", 1), 0);
  ASSERT_EQ(set.BuscarPuntoPorCodigo(&i, 100.00005, "EJE", 2), 1);
  EXPECT_EQ(i, Indice(100, 0));
  EXPECT_EQ(set.BuscarPuntoPorCodigo(&i, 140, "", 2), 1);
  EXPECT_EQ(set.BuscarPuntoPorCodigo(&i, 110, "EJE", 2), 0);

  // The axis vertex counts as part of the right side in this search, so the outermost right vertex
  // of 160 is the one at offset 0. Section 200 has nothing on the left, and 150 is not a section.
  struct Extremo {
    double pk;
    int lado;
    int hay;
    double d;
  } extremos[] = {{100, IZQ, 1, -10}, {100, DER, 1, 10}, {160, DER, 1, 0},
                  {200, DER, 1, 5},   {200, IZQ, 0, 0},  {150, DER, 0, 0}};
  for (const Extremo& e : extremos) {
    ASSERT_EQ(set.BuscarPuntoExtremo(&i, e.pk, e.lado), e.hay) << e.pk;
    if (e.hay) {
      EXPECT_EQ(i, Indice(e.pk, e.d)) << e.pk;
    }
  }

  const int n = set.vertices.ObtenerNumElementos();
  // Both bounds are inclusive indices, hence n - 1. A range whose first index exceeds its last,
  // such as 5 to 4, is empty and finds nothing.
  ASSERT_EQ(set.BuscarPuntoTransversalConPk(200, set.vertices, &i, 0, n - 1), 1);
  EXPECT_EQ(i, n - 1);
  EXPECT_EQ(set.BuscarPuntoTransversalConPk(190, set.vertices, &i, 0, n - 1), 0);
  EXPECT_EQ(set.BuscarPuntoTransversalConPk(100, set.vertices, &i, 5, 4), 0);

  // Walking through a section from a start vertex, both ways.
  i = Indice(120, -12);
  // The index is both input and output: the walk starts from it and leaves it on the match. The
  // next call therefore starts at offset 5 and has to walk back to -5. The value 5.00005 is within
  // tolerance of 5.
  ASSERT_EQ(PuntoEnPkDesplazamiento(120, 5.00005, set.vertices, &i, n), 1);
  EXPECT_EQ(i, Indice(120, 5));
  ASSERT_EQ(PuntoEnPkDesplazamiento(120, -5, set.vertices, &i, n), 1);
  EXPECT_EQ(i, Indice(120, -5));
  // The calls above moved the index, so it is put back on the outermost left vertex before the
  // failing searches.
  i = Indice(120, -12);
  EXPECT_EQ(PuntoEnPkDesplazamiento(120, 4, set.vertices, &i, n), 0);    // passed over
  EXPECT_EQ(PuntoEnPkDesplazamiento(120, 20, set.vertices, &i, n), 0);   // left the section
  EXPECT_EQ(PuntoEnPkDesplazamiento(100, -10, set.vertices, &i, n), 0);  // other section
  ASSERT_EQ(set.BuscarPuntoEnRango(180, 2, &i, 0, n - 1), 1);
  EXPECT_EQ(i, Indice(180, 2));
  EXPECT_EQ(set.BuscarPuntoEnRango(180, 3, &i, 0, n - 1), 0);

  // Section 180 has no vertex at 0. Its vertices at -2 and 2 are equally far from the axis, and
  // the right one is taken. A chainage without a section gives -1.
  EXPECT_EQ(set.IndicePuntoEje(140), Indice(140, 0));
  EXPECT_EQ(set.IndicePuntoEje(180), Indice(180, 2));
  EXPECT_EQ(set.IndicePuntoEje(150), -1);
  char codigo[256];
  // Offset -4.6 is 0.4 from the vertex at -5 and 4.6 from the axis, so the code of the former is
  // returned.
  set.CodigoMasCercano(-4.6, 0, 120, codigo);
  EXPECT_STREQ(codigo, "BIL");
  set.CodigoMasCercano(7, 0, 170, codigo);
  EXPECT_STREQ(codigo, "0");
  double d = 0;
  // The elevation is the return value and the offset goes out through the pointer. An elevation of
  // -1.0 means that the code was not found on that side, as with EJE on side 1.
  EXPECT_EQ(set.CotaCodigoEnSeccion(100, "tdr", &d, 1), 12.0);
  EXPECT_EQ(d, 10.0);
  EXPECT_EQ(set.CotaCodigoEnSeccion(100, "EJE", &d, 1), -1.0);
  // A plain mean over the vertices, not weighted by the width between them: 35.1 / 3 = 11.7.
  // Without a section at the chainage the result is 0.0.
  EXPECT_DOUBLE_EQ(set.CotaMediaEnPk(160), (12.0 + 11.5 + 11.6) / 3);
  EXPECT_EQ(set.CotaMediaEnPk(150), 0.0);
  double tabla[5][2];
  // The return value is the number of rows filled, with the offset in column 0 and the elevation
  // in column 1. The third argument is the table's capacity: 4 vertices do not fit in 3 rows, so
  // that call returns 0.
  EXPECT_EQ(set.ObtenerPerfilEnTabla(tabla, 5, 180), 4);
  EXPECT_EQ(tabla[3][0], 6.0);
  EXPECT_EQ(tabla[3][1], 12.5);
  EXPECT_EQ(set.ObtenerPerfilEnTabla(tabla, 3, 180), 0);
}

TEST_F(ConsultasTransversales, ProfileOfTheNearestSection) {
  CVectorBloques<double> d(128), z(128);
  CVectorBloques<RegCadena> codigos(128);
  // A tie takes the previous section.
  ASSERT_EQ(set.ObtenerPerfilSeccionCercanaConCodigos(d, z, codigos, 110), 1);
  ASSERT_EQ(d.ObtenerNumElementos(), 5);
  EXPECT_EQ(*d.ObtenerElemento(0), -10.0);
  EXPECT_EQ(*z.ObtenerElemento(2), 10.1);
  EXPECT_STREQ(codigos.ObtenerElemento(4)->texto, "TDR");
  // 110.001 is 9.999 from 120 and 10.001 from 100, so the tie is broken towards 120. The vectors
  // are not cleared, which puts the first vertex of 120 at position 5.
  ASSERT_EQ(set.ObtenerPerfilSeccionCercana(d, z, 110.001), 1);
  ASSERT_EQ(d.ObtenerNumElementos(), 10);  // appended
  EXPECT_EQ(*d.ObtenerElemento(5), -12.0);
  // Four more vertices bring the count from 10 to 14. The two failing calls that follow must not
  // add any, so a caller can keep what it has gathered so far.
  ASSERT_EQ(set.ObtenerPerfilSeccion(d, z, 180), 1);
  EXPECT_EQ(d.ObtenerNumElementos(), 14);
  EXPECT_EQ(set.ObtenerPerfilSeccion(d, z, 200), 0);  // no left side
  EXPECT_EQ(set.ObtenerPerfilSeccionCercana(d, z, 90), 0);
  EXPECT_EQ(d.ObtenerNumElementos(), 14);
}

// ---------------------------------------------------------------------------
// Elevations

TEST_F(ConsultasTransversales, ElevationInASection) {
  // The worked example: offsets -5, 0, 5 with 10.0, 10.2, 10.5.
  CConjuntoTransversales c;
  // Offset 2.5 is halfway between 0 and 5, giving 10.2 + 0.3 / 2 = 10.35. The outermost offsets -5
  // and 5 are still inside the section.
  Llenar(&c, {Punto(50, -5, 10.0), Punto(50, 0, 10.2), Punto(50, 5, 10.5)});
  struct Caso {
    double d;
    int resultado;
    double z;
  } casos[] = {{2.5, 1, 10.35}, {5, 1, 10.5}, {-5, 1, 10.0}, {0, 1, 10.2}, {-2.5, 1, 10.1}};
  for (const Caso& caso : casos) {
    double z = -1;
    EXPECT_EQ(c.CotaEnSeccion(&z, 50, caso.d, corto, largo), caso.resultado) << caso.d;
    EXPECT_NEAR(z, caso.z, kTol) << caso.d;
  }
  double z = -1;
  LimpiarTextos();
  // The result has three states: 1 for an elevation found, 0 for a section that cannot answer, and
  // -1 for an offset outside it. The output keeps its former value here, so callers must check the
  // result before using z.
  EXPECT_EQ(c.CotaEnSeccion(&z, 50, 6, corto, largo), -1);
  EXPECT_EQ(z, -1);
  EXPECT_EQ(Textos(), Par(236));

  EXPECT_EQ(set.CotaEnSeccion(&z, 100, 2.5, corto, largo), 1);
  EXPECT_NEAR(z, R("cota_100_2.5"), kTol);
  LimpiarTextos();
  // Offset 5 is exactly where the single vertex of 200 lies, yet the query is refused: one vertex
  // does not make a section to read elevations from.
  EXPECT_EQ(set.CotaEnSeccion(&z, 200, 5, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(234));
}

TEST_F(ConsultasTransversales, ElevationAtAnyChainage) {
  double z = 0;
  int interpolado = -1;
  // Chainage 110 has no section, so the elevation at offset 2 is taken in 100 and in 120 and
  // interpolated along the axis. The flag tells the caller that this happened.
  ASSERT_EQ(set.CotaEnPkDesplazamiento(&z, 110, 2, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(z, R("cota_110_2"), kTol);
  ASSERT_EQ(set.CotaEnPkDesplazamiento(&z, 130, -4, &interpolado, corto, largo), 1);
  EXPECT_NEAR(z, R("cota_130_-4"), kTol);
  // At a section no interpolation takes place: the flag is 0 and the vertex elevation comes back
  // exactly.
  ASSERT_EQ(set.CotaEnPkDesplazamiento(&z, 140, 3, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 0);
  EXPECT_EQ(z, 10.9);

  struct Fallo {
    double pk, d;
    int resultado;
    int texto;
  } fallos[] = {
      {90, 0, 0, 230},     // before the first section
      {210, 0, 0, 230},    // beyond the last one
      {190, 3, 0, 234},    // the next section has no left side
      {110, 11, -1, 236},  // outside the previous section
      {130, 10, -1, 236},  // inside 120, outside 140
  };
  // Both neighbours must answer, and the code of the one that fails is passed on: at 130 offset 10
  // fits in 120 but not in 140, so the result is -1. The preset -5 shows that z is left alone on
  // failure.
  for (const Fallo& f : fallos) {
    LimpiarTextos();
    z = -5;
    EXPECT_EQ(set.CotaEnPkDesplazamiento(&z, f.pk, f.d, &interpolado, corto, largo), f.resultado)
        << f.pk;
    EXPECT_EQ(Textos(), Par(f.texto)) << f.pk;
    EXPECT_EQ(z, -5) << f.pk;
  }
  // Section 180 runs from 11.4 at offset 2 to 12.5 at offset 6, so at 3 it holds 11.4 + 1.1 / 4 =
  // 11.675. Even so the query at 190 fails rather than falling back on one section.
  EXPECT_NEAR(R("cota_190_3_anterior"), 11.675, kTol);  // 180 alone would answer
}

TEST_F(ConsultasTransversales, AxisElevation) {
  double z = -1, za = -1, zs = -1, pa = -1, ps = -1;
  int interpolado = -1;
  // Besides the interpolated elevation, the call hands back the axis elevations and chainages of
  // the two sections it used.
  ASSERT_EQ(set.CotaEjeEnPk(&z, &za, &zs, &pa, &ps, &interpolado, 110, corto, largo), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(z, R("cota_eje_110"), kTol);
  EXPECT_EQ(za, 10.1);
  EXPECT_EQ(zs, 10.6);
  EXPECT_EQ(pa, 100.0);
  EXPECT_EQ(ps, 120.0);

  pa = ps = -1;
  ASSERT_EQ(set.CotaEjeEnPk(&z, &za, &zs, &pa, &ps, &interpolado, 160, corto, largo), 1);
  EXPECT_EQ(interpolado, 0);
  // At a section its own axis elevation is returned and the previous elevation is set to 0, while
  // the chainages are left untouched. Callers should look at the flag before reading the
  // neighbours' values.
  EXPECT_EQ(z, 11.6);
  EXPECT_EQ(za, 0.0);
  EXPECT_EQ(pa, -1);  // not written at a section

  // A section that does not reach offset 0.
  LimpiarTextos();
  EXPECT_EQ(set.CotaEjeEnPk(&z, &za, &zs, &pa, &ps, &interpolado, 200, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(234));
  LimpiarTextos();
  EXPECT_EQ(set.CotaEjeEnPk(&z, &za, &zs, &pa, &ps, &interpolado, 190, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(234));
  // Here a failure does reset the elevation to 0, unlike CotaEnPkDesplazamiento, which keeps the
  // old value.
  EXPECT_EQ(z, 0.0);
}

TEST_F(ConsultasTransversales, ElevationOfACodedVertexShowsItsOwnBoxes) {
  double z = 0;
  int interpolado = -1;
  ASSERT_EQ(set.CotaPorCodigoEnPk(&z, "BDR", 110, 1, &interpolado), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(z, R("cota_codigo_110_BDR"), kTol);
  // At a section the elevation is that of the coded vertex itself, here 12.0, with nothing
  // interpolated.
  ASSERT_EQ(set.CotaPorCodigo(&z, "TIL", 160, 0), 1);
  EXPECT_EQ(z, 12.0);
  EXPECT_TRUE(TakeBoxes().empty());

  // Before the first section there is no previous one. The last section is its own next
  // one, with an index as without, so a code missing there is reported as missing in a
  // section.
  ASSERT_EQ(set.CrearIndice("\\obra\\consultas.tra"), 1);
  // At 150 the previous section, 140, is uncoded, which gives 84. At 130 section 120 has the code
  // and 140 does not, which gives 85. At 200 the missing code is reported with 84 as well.
  struct Caso {
    double pk;
    const char* codigo;
    int mensaje;
  } casos[] = {{90, "BDR", 82}, {200, "BDR", 84}, {150, "BDR", 84}, {130, "BDR", 85}};
  for (const Caso& c : casos) {
    EXPECT_EQ(set.CotaPorCodigo(&z, c.codigo, c.pk, 1), 0);
    // These methods take no text buffers and report through a message box. Exactly one box is
    // expected per failure, so a nested call must not show a second one.
    auto cajas = TakeBoxes();
    ASSERT_EQ(cajas.size(), 1u) << c.pk;
    EXPECT_EQ(cajas[0].text, ObtenerMensaje(0, 5, c.mensaje));
  }
}

// ---------------------------------------------------------------------------
// Slopes

TEST_F(ConsultasTransversales, SlopeOfTheOutermostSegment) {
  double t = -1;
  // Slopes are percentages, positive when the ground rises outwards on either side. The outermost
  // right segment of 100 goes from 10.0 at offset 4 to 12.0 at offset 10: 2 / 6 * 100 = 33.33.
  ASSERT_EQ(set.TaludEnSeccion(&t, 100, DER, corto, largo), 1);
  EXPECT_NEAR(t, 200.0 / 6, kTol);
  ASSERT_EQ(set.TaludEnSeccion(&t, 100, IZQ, corto, largo), 1);
  EXPECT_NEAR(t, R("talud_100_izq"), kTol);
  ASSERT_EQ(set.TaludEnSeccion(&t, 180, IZQ, corto, largo), 1);
  EXPECT_NEAR(t, R("talud_180_izq"), kTol);

  // The inner end must lie in the same section on the same side: the right side of 160 is
  // the axis vertex alone (its list neighbour is on the left); the one vertex of 200 has
  // the last vertex of 180 before it.
  struct Fallo {
    double pk;
    int lado;
  } fallos[] = {{160, DER}, {200, DER}, {200, IZQ}, {150, DER}};
  for (const Fallo& f : fallos) {
    LimpiarTextos();
    t = -1;
    EXPECT_EQ(set.TaludEnSeccion(&t, f.pk, f.lado, corto, largo), 0) << f.pk;
    EXPECT_EQ(Textos(), Par(240)) << f.pk;
    EXPECT_EQ(t, 0.0);
  }

  CConjuntoTransversales c;
  // The slope comes from the last segment alone: 1.0 over 3 m is 33.33 %, whereas axis to outer
  // end would be 1.5 over 8 m, or 18.75 %.
  Llenar(&c, {Punto(50, 0, 10), Punto(50, 5, 10.5), Punto(50, 8, 11.5)});
  ASSERT_EQ(c.TaludEnSeccion(&t, 50, DER, corto, largo), 1);
  EXPECT_NEAR(t, 100.0 / 3, kTol);
  // Two outer vertices at the same offset make a vertical segment. The run is 0, so a fixed
  // constant stands in for the quotient and the call still succeeds.
  Llenar(&c, {Punto(50, 0, 10), Punto(50, 8, 10.5), Punto(50, 8, 11.5)});
  ASSERT_EQ(c.TaludEnSeccion(&t, 50, DER, corto, largo), 1);
  EXPECT_EQ(t, TALUD_INFINITO);
}

TEST_F(ConsultasTransversales, SlopeAtAnyChainage) {
  double t = 0;
  int interpolado = -1;
  ASSERT_EQ(set.TaludEnPk(&t, 110, DER, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(t, R("talud_110_der"), kTol);
  ASSERT_EQ(set.TaludEnPk(&t, 130, DER, &interpolado, corto, largo), 1);
  EXPECT_NEAR(t, R("talud_130_der"), kTol);
  LimpiarTextos();
  // Both sections must have a slope on the side asked for. Section 160 has none on the right, so
  // 150 fails although 140 lies next to it.
  EXPECT_EQ(set.TaludEnPk(&t, 150, DER, &interpolado, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(240));
  LimpiarTextos();
  EXPECT_EQ(set.TaludEnPk(&t, 95, DER, &interpolado, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(230));

  // Refused interpolations; at a section a slope of 0 stands.
  struct Caso {
    double zExterior1, zExterior2;  // outer elevations over 10 m of run from 10.0
    int resultado;
    double talud;
  } casos[] = {{15, 5, 0, 0.0}, {10.005, 10.01, 0, 0.075}, {10.02, 10.04, 1, 0.3}};
  CConjuntoTransversales c;
  // At mid-chainage the slopes average. Elevations 15 and 5 give 50 % and -50 %, mean 0, refused.
  // 10.005 and 10.01 give 0.05 % and 0.1 %, mean 0.075, also refused. 10.02 and 10.04 give 0.2 %
  // and 0.4 %, mean 0.3, accepted. A refused slope is still written to the output, so the result
  // code is what counts.
  for (const Caso& caso : casos) {
    Llenar(&c, {Punto(0, 0, 10), Punto(0, 10, caso.zExterior1), Punto(20, 0, 10),
                Punto(20, 10, caso.zExterior2)});
    LimpiarTextos();
    EXPECT_EQ(c.TaludEnPk(&t, 10, DER, &interpolado, corto, largo), caso.resultado);
    EXPECT_NEAR(t, caso.talud, 1e-9);
    if (!caso.resultado) {
      EXPECT_EQ(Textos(), M(243) + " | " + M(243));
    }
  }
  Llenar(&c, {Punto(0, 0, 10), Punto(0, 10, 10)});
  EXPECT_EQ(c.TaludEnPk(&t, 0, DER, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 0);
  EXPECT_EQ(t, 0.0);
}

// ---------------------------------------------------------------------------
// Side and slope geometry

TEST_F(ConsultasTransversales, SideRanges) {
  struct Caso {
    double pk;
    int lado;
    int resultado;
    double primero, ultimo;  // offsets of the range's ends
  } casos[] = {
      {100, IZQ, 1, -10, 0}, {100, DER, 1, 0, 10}, {180, IZQ, 1, -7, -2}, {180, DER, 1, 2, 6},
      {160, IZQ, 1, -6, 0},  {160, DER, 0, 0, 0},  {200, DER, 0, 0, 0},   {200, IZQ, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    int p = 9, u = 9;
    // The range is a pair of inclusive indices in list order, so on the left it starts at the
    // outermost vertex and on the right at the innermost. With an axis vertex both sides include
    // it; without one, as at 180, each side stops at its own innermost vertex.
    ASSERT_EQ(set.RangoLadoSeccion(&p, &u, c.pk, c.lado), c.resultado) << c.pk << " " << c.lado;
    if (!c.resultado) continue;
    EXPECT_EQ(p, Indice(c.pk, c.primero));
    EXPECT_EQ(u, Indice(c.pk, c.ultimo));
  }
  // One vertex on a side: on the left it reaches over to the first right vertex; on the
  // right, with an axis vertex, the side runs from the axis to it.
  CConjuntoTransversales c;
  Llenar(&c, {Punto(0, -3, 10), Punto(0, 2, 10), Punto(0, 4, 10)});
  int p, u;
  ASSERT_EQ(c.RangoLadoSeccion(&p, &u, 0, IZQ), 1);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(u, 1);
  Llenar(&c, {Punto(0, -3, 10), Punto(0, 0, 10), Punto(0, 4, 11)});
  ASSERT_EQ(c.RangoLadoSeccion(&p, &u, 0, DER), 1);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(u, 2);
}

TEST_F(ConsultasTransversales, PlatformEdges) {
  double h = 9, z = 9, d = 9;
  // The edge is the inner end of the outermost segment, here the vertex at offset 4. The height is
  // measured from the axis elevation: 10.0 - 10.1 = -0.1.
  ASSERT_EQ(set.BordeSeccion(&h, &z, &d, 100, DER, corto, largo), 1);
  EXPECT_EQ(d, 4.0);
  EXPECT_EQ(z, 10.0);
  EXPECT_NEAR(h, -0.1, kTol);
  ASSERT_EQ(set.BordeSeccion(&h, &z, &d, 120, IZQ, corto, largo), 1);
  EXPECT_NEAR(h, R("borde_120_izq_h"), kTol);
  EXPECT_EQ(z, R("borde_120_izq_c"));
  EXPECT_EQ(d, R("borde_120_izq_d"));

  int interpolado = -1;
  // The edges of 100 and 120 lie at different offsets, so height, elevation and offset are each
  // checked between the two sections.
  ASSERT_EQ(set.BordeEnPk(&h, &z, &d, 110, DER, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(h, R("borde_110_der_h"), kTol);
  EXPECT_NEAR(z, R("borde_110_der_c"), kTol);
  EXPECT_NEAR(d, R("borde_110_der_d"), kTol);

  for (double pk : {160.0, 200.0}) {
    LimpiarTextos();
    h = 9;
    EXPECT_EQ(set.BordeSeccion(&h, &z, &d, pk, DER, corto, largo), 0) << pk;
    EXPECT_EQ(Textos(), Par(240));
    EXPECT_EQ(h, 0.0);
  }
  LimpiarTextos();
  EXPECT_EQ(set.BordeEnPk(&h, &z, &d, 150, DER, &interpolado, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(240));
}

TEST_F(ConsultasTransversales, SegmentHoldingAnOffset) {
  // The worked examples on section 100.
  struct Caso {
    double x;
    double h, t, z, d;
  } casos[] = {
      {7, -0.1, 200.0 / 6, 10.0, 4},   {10, 1.9, 200.0 / 6, 12.0, 10},
      {4, -0.1, 200.0 / 6, 10.0, 4},   {2, 0.0, -2.5, 10.1, 0},
      {-7, -0.1, 200.0 / 6, 10.0, -4}, {-10, 1.9, 200.0 / 6, 12.0, -10},
  };
  // Offset 7 lies on the segment from 4 to 10, so z and d describe the vertex at 4, and h is its
  // height over the axis. An offset on a vertex takes the segment outwards from it, so 4 has slope
  // 33.33 and not -2.5. The outermost vertex has no segment beyond and keeps the slope of the one
  // before.
  for (const Caso& c : casos) {
    double h = 9, t = 9, z = 9, d = 9;
    ASSERT_EQ(set.TramoEnDesplazamiento(&h, &t, &z, &d, 100, c.x, corto, largo), 1) << c.x;
    EXPECT_NEAR(h, c.h, kTol) << c.x;
    EXPECT_NEAR(t, c.t, kTol) << c.x;
    EXPECT_EQ(z, c.z) << c.x;
    EXPECT_EQ(d, c.d) << c.x;
    // The design elevation the callers compute from it.
    if (c.x == 7) {
      // Starting from the inner vertex, 3 m at 33.33 % add 1.0 to 10.0. Absolute offsets make the
      // same formula work on the left.
      EXPECT_NEAR(z + std::fabs(std::fabs(d) - std::fabs(c.x)) * t / 100, 11.0, kTol);
    }
  }
  double h, t, z, d;
  ASSERT_EQ(set.TramoEnDesplazamiento(&h, &t, &z, &d, 140, -5, corto, largo), 1);
  EXPECT_NEAR(h, R("tramo_140_-5_h"), kTol);
  EXPECT_NEAR(t, R("tramo_140_-5_t"), kTol);
  EXPECT_EQ(z, R("tramo_140_-5_c"));
  EXPECT_EQ(d, R("tramo_140_-5_d"));
  z = -1;
  // An offset within tolerance of the axis is taken as the axis vertex itself, even though 160 has
  // nothing to its right. With no segment to follow, the slope is 0.
  ASSERT_EQ(set.TramoEnDesplazamiento(&h, &t, &z, &d, 160, 0.00005, corto, largo), 1);
  EXPECT_EQ(z, 11.6);
  EXPECT_EQ(t, 0.0);
  // Section 180 has no axis vertex: its axis elevation is 11.45, on the segment -2/11.5 to
  // 2/11.4. Between the axis and a side's innermost vertex the offset lies on that segment,
  // from its point at 0; heights are referred to 11.45.
  const Caso sinEje[] = {
      {1, 0.0, -2.5, 11.45, 0},  {-1, 0.0, 2.5, 11.45, 0},   {2, -0.05, 27.5, 11.4, 2},
      {4, -0.05, 27.5, 11.4, 2}, {-7, 0.55, 10.0, 12.0, -7},
  };
  // The segment over the axis falls 0.1 in 4 m from left to right, so seen outwards it is -2.5 %
  // on the right and 2.5 % on the left. At offset 2 the height is 11.4 - 11.45 = -0.05 and the
  // slope outwards is 1.1 / 4, or 27.5 %.
  for (const Caso& c : sinEje) {
    ASSERT_EQ(set.TramoEnDesplazamiento(&h, &t, &z, &d, 180, c.x, corto, largo), 1) << c.x;
    EXPECT_NEAR(h, c.h, kTol) << c.x;
    EXPECT_NEAR(t, c.t, kTol) << c.x;
    EXPECT_NEAR(z, c.z, kTol) << c.x;
    EXPECT_EQ(d, c.d) << c.x;
  }

  struct Fallo {
    double pk, x;
    int texto;
  } fallos[] = {
      {100, 11, 236},
      {100, -10.5, 236},
      {160, 1, 236},
      {200, -1, 240},
      // Between the axis and the innermost vertex of a section that does not reach the axis.
      {200, 1, 238},
  };
  // Offsets past the outermost vertex are refused, not extrapolated: 100 ends at 10 and -10.
  // Height, slope and offset are cleared on failure, so the presets of 9 must be gone.
  for (const Fallo& f : fallos) {
    LimpiarTextos();
    h = t = d = 9;
    EXPECT_EQ(set.TramoEnDesplazamiento(&h, &t, &z, &d, f.pk, f.x, corto, largo), 0) << f.x;
    EXPECT_EQ(Textos(), Par(f.texto)) << f.pk << " " << f.x;
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(d, 0.0);
  }
}

TEST_F(ConsultasTransversales, SegmentAtAnyChainageByOffsetOrCode) {
  double h, t, z, d;
  int interpolado = -1;
  ASSERT_EQ(set.TramoEnPkDesplazamiento(&h, &t, &z, &d, 110, 7, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(h, R("tramo_110_7_h"), kTol);
  EXPECT_NEAR(t, R("tramo_110_7_t"), kTol);
  EXPECT_NEAR(z, R("tramo_110_7_c"), kTol);
  EXPECT_NEAR(d, R("tramo_110_7_d"), kTol);

  // The segment is located by the coded vertex of each section rather than by a common offset, so
  // BDR is followed from offset 4 in section 100 to offset 5 in section 120.
  ASSERT_EQ(set.TramoEnPkCodigo(&h, &t, &z, &d, 110, "bdr", 1, &interpolado, corto, largo), 1);
  EXPECT_NEAR(h, R("tramo_codigo_110_h"), kTol);
  EXPECT_NEAR(t, R("tramo_codigo_110_t"), kTol);
  EXPECT_NEAR(z, R("tramo_codigo_110_c"), kTol);
  EXPECT_NEAR(d, R("tramo_codigo_110_d"), kTol);
  ASSERT_EQ(set.TramoEnPkCodigo(&h, &t, &z, &d, 100, "TIL", 0, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 0);
  EXPECT_EQ(d, -10.0);

  struct Fallo {
    double pk;
    const char* codigo;
    int lado;
    int texto;
  } fallos[] = {
      {140, "BDR", 1, 244},  // uncoded section
      {100, "BDR", 0, 244},  // on the other side
      {150, "EJE", 2, 246},  // the previous section is uncoded
      {130, "BDR", 1, 248},  // the next section is uncoded
      {90, "BDR", 1, 230},
  };
  // The message tells where the code was missing: 244 at the section itself, 246 in the previous
  // section and 248 in the next one.
  for (const Fallo& f : fallos) {
    LimpiarTextos();
    EXPECT_EQ(
        set.TramoEnPkCodigo(&h, &t, &z, &d, f.pk, f.codigo, f.lado, &interpolado, corto, largo), 0)
        << f.pk;
    EXPECT_EQ(Textos(), Par(f.texto)) << f.pk;
  }
  LimpiarTextos();
  EXPECT_EQ(set.TramoEnPkDesplazamiento(&h, &t, &z, &d, 170, 1, &interpolado, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(236));  // 160 has no right side to hold it
}

TEST_F(ConsultasTransversales, SegmentReachingAnElevation) {
  int i = -1, e = -1;
  // Elevation 11.0 lies between 10.0 at offset 4 and 12.0 at offset 10, so the indices returned
  // are the inner and outer ends of that segment.
  ASSERT_EQ(set.BuscarTramoConCota(&i, &e, 100, 11.0, DER, corto, largo), 1);
  EXPECT_EQ(i, Indice(100, 4));
  EXPECT_EQ(e, Indice(100, 10));
  // The prolonged outermost segment reaches 10.05 at offset 4.15 and wins over 0 -> 4.
  ASSERT_EQ(set.BuscarTramoConCota(&i, &e, 100, 10.05, DER, corto, largo), 1);
  EXPECT_EQ(i, Indice(100, 4));
  LimpiarTextos();
  EXPECT_EQ(set.BuscarTramoConCota(&i, &e, 100, 50.0, DER, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(156, 255));
  LimpiarTextos();
  EXPECT_EQ(set.BuscarTramoConCota(&i, &e, 160, 11.0, DER, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(234));

  RegPunto3D p1{}, p2{};
  // The segment comes back as a line: the first point is the inner vertex, with the offset in X
  // and the elevation in Y, and the second lies 100 m further out on the same slope, at 10.0 +
  // 33.33 = 43.33.
  ASSERT_EQ(set.TramoConCota(&p1, &p2, 100, 11.0, DER, corto, largo), 1);
  EXPECT_EQ(p1.X, 4.0);
  EXPECT_EQ(p1.Y, 10.0);
  EXPECT_EQ(p1.Z, 0.0);
  EXPECT_NEAR(p2.X, 104.0, kTol);
  EXPECT_NEAR(p2.Y, 10.0 + 100 * 2.0 / 6, kTol);
  // On the left the line runs towards negative offsets, so the far end is at -5 - 100 = -105.
  ASSERT_EQ(set.TramoConCota(&p1, &p2, 120, 11.0, IZQ, corto, largo), 1);
  EXPECT_EQ(p1.X, -5.0);
  EXPECT_NEAR(p2.X, -105.0, kTol);
  EXPECT_NEAR(p2.Y, R("tramo_cota_120_izq_p2y"), kTol);
  LimpiarTextos();
  EXPECT_EQ(set.TramoConCota(&p1, &p2, 100, 50.0, DER, corto, largo), 0);
  EXPECT_EQ(Textos(), Par(156, 254));
}

TEST_F(ConsultasTransversales, SegmentReachingAnElevationBetweenSections) {
  RegPunto3D p1{}, p2{};
  // The null constant in the three places says that no such elevations are supplied for the
  // chainage and its two neighbours. The call below supplies them, and its Y values have their own
  // references.
  ASSERT_EQ(set.TramoConCotaEnPk(&p1, &p2, 110, 100, 120, COTA_RASANTE_NULA, COTA_RASANTE_NULA,
                                 COTA_RASANTE_NULA, 11.0, DER, corto, largo),
            1);
  EXPECT_NEAR(p1.X, R("tramo_cota_110_p1x"), kTol);
  EXPECT_NEAR(p1.Y, R("tramo_cota_110_p1y"), kTol);
  EXPECT_NEAR(p2.X, R("tramo_cota_110_p2x"), kTol);
  EXPECT_NEAR(p2.Y, R("tramo_cota_110_p2y"), kTol);
  EXPECT_EQ(p2.Z, 0.0);
  ASSERT_EQ(
      set.TramoConCotaEnPk(&p1, &p2, 110, 100, 120, 50.0, 49.9, 50.3, 11.0, DER, corto, largo), 1);
  EXPECT_NEAR(p1.Y, R("tramo_cota_rasante_110_p1y"), kTol);
  EXPECT_NEAR(p2.Y, R("tramo_cota_rasante_110_p2y"), kTol);
  LimpiarTextos();
  // 11.3, the axis elevation at 150, is 11.0 at 140: found there; 160 has no right side.
  EXPECT_EQ(set.TramoConCotaEnPk(&p1, &p2, 150, 140, 160, COTA_RASANTE_NULA, COTA_RASANTE_NULA,
                                 COTA_RASANTE_NULA, 11.3, DER, corto, largo),
            0);
  EXPECT_EQ(Textos(), Par(234));

  // A fill section whose slope falls outward: only the segment from the axis (10.1 at 0
  // to 10.0 at 4, -2.5 %) reaches 10.05. The design line keeps that cross-fall.
  CConjuntoTransversales c;
  Llenar(&c, {Punto(0, 0, 10.1), Punto(0, 4, 10.0), Punto(0, 10, 8.0), Punto(20, 0, 10.1),
              Punto(20, 4, 10.0), Punto(20, 10, 8.0)});
  // The outer segment starts at 10.0 and falls, so going outwards it never reaches 10.05. Both
  // sections are equal, so interpolating halfway must give the same line back: from 10.1 at the
  // axis, 100 m at -2.5 % end at 7.6.
  ASSERT_EQ(c.TramoConCotaEnPk(&p1, &p2, 10, 0, 20, COTA_RASANTE_NULA, COTA_RASANTE_NULA,
                               COTA_RASANTE_NULA, 10.05, DER, corto, largo),
            1);
  EXPECT_NEAR(p1.X, 0.0, kTol);
  EXPECT_NEAR(p1.Y, 10.1, kTol);
  EXPECT_NEAR(p2.X, 100.0, kTol);
  EXPECT_NEAR(p2.Y, 10.1 - 2.5, kTol);
}

TEST_F(ConsultasTransversales, SlopeLineThroughTwoCodedVertices) {
  RegPunto3D p1{}, p2{};
  int i1 = 9, i2 = 9;
  double r = 9;
  ASSERT_EQ(set.LineaTaludPorCodigos(&p1, &p2, &i1, &i2, &r, "BDR", "tdr", 100, DER, corto, largo),
            1);
  EXPECT_EQ(i1, Indice(100, 4));
  EXPECT_EQ(i2, Indice(100, 10));
  // This slope is a ratio and not a percentage: 2 / 6 = 0.333, which is why the far elevation is
  // 10.0 + 100 * r.
  EXPECT_NEAR(r, R("linea_100_pendiente"), kTol);
  EXPECT_EQ(p1.X, 4.0);
  EXPECT_NEAR(p2.Y, 10.0 + 100 * r, kTol);

  LimpiarTextos();
  EXPECT_EQ(set.LineaTaludPorCodigos(&p1, &p2, &i1, &i2, &r, "BDR", "XX", 100, DER, corto, largo),
            0);
  // A code that is not found leaves -1 as its index and a slope of 0, so the index must be checked
  // before it is used on the vertices.
  EXPECT_EQ(i2, -1);
  EXPECT_EQ(r, 0.0);
  char esperado[512];
  std::snprintf(esperado, sizeof esperado, "%s", ObtenerMensaje(1, 9, 146));
  std::string texto = esperado;
  // The placeholder has to be there before it is replaced: std::string::replace throws when its
  // position is npos.
  ASSERT_NE(texto.find("%s"), std::string::npos);
  texto.replace(texto.find("%s"), 2, "XX");
  EXPECT_EQ(Textos(), texto + " | " + texto);
  LimpiarTextos();
  // A code that holds a percent sign is shown as it stands.
  EXPECT_EQ(set.LineaTaludPorCodigos(&p1, &p2, &i1, &i2, &r, "%n%s", "TDR", 100, DER, corto, largo),
            0);
  EXPECT_NE(std::string(corto).find("%n%s"), std::string::npos);
  EXPECT_EQ(set.LineaTaludPorCodigos(&p1, &p2, &i1, &i2, &r, "BDR", "TDR", 160, DER, corto, largo),
            0);
  // The texts still held the previous failure's message, so this also shows that a new message
  // replaces the old one instead of being added to it.
  EXPECT_EQ(Textos(), Par(234));

  ASSERT_EQ(set.LineaTaludPorCodigosEnPk(&p1, &p2, "BDR", "TDR", 110, 100, 120, COTA_RASANTE_NULA,
                                         COTA_RASANTE_NULA, COTA_RASANTE_NULA, DER, corto, largo),
            1);
  EXPECT_NEAR(p1.X, R("linea_110_p1x"), kTol);
  EXPECT_NEAR(p1.Y, R("linea_110_p1y"), kTol);
  EXPECT_NEAR(p2.X, R("linea_110_p2x"), kTol);
  EXPECT_NEAR(p2.Y, R("linea_110_p2y"), kTol);
}

TEST_F(ConsultasTransversales, OutermostVerticesAndSectionExtent) {
  double di, zi, dd, zd;
  ASSERT_EQ(set.PuntosExtremos(&di, &zi, &dd, &zd, 100), 1);
  EXPECT_EQ(di, -10.0);
  EXPECT_EQ(zi, 12.0);
  EXPECT_EQ(dd, 10.0);
  EXPECT_EQ(zd, 12.0);
  // One missing side does not make the call fail. Its offset and elevation both get the null
  // constant, which callers must test for before computing a width.
  ASSERT_EQ(set.PuntosExtremos(&di, &zi, &dd, &zd, 200), 1);
  EXPECT_EQ(di, COTA_RASANTE_NULA);
  EXPECT_EQ(zi, COTA_RASANTE_NULA);
  EXPECT_EQ(dd, 5.0);

  double izquierdo, derecho;
  // Between sections the two limits are interpolated from the outermost offsets: -10 in 100 and
  // -12 in 120 on the left. At a section they are its own outermost offsets.
  ASSERT_EQ(set.LimitesSeccionEnPk(&izquierdo, &derecho, 110), 1);
  EXPECT_NEAR(izquierdo, R("limites_110_izq"), kTol);
  EXPECT_NEAR(derecho, R("limites_110_der"), kTol);
  ASSERT_EQ(set.LimitesSeccionEnPk(&izquierdo, &derecho, 180), 1);
  EXPECT_EQ(izquierdo, -7.0);
  EXPECT_EQ(derecho, 6.0);
  EXPECT_EQ(set.LimitesSeccionEnPk(&izquierdo, &derecho, 90), 0);
  // Outside the range of sections the left limit is set to 0, so the value from the call before
  // does not survive.
  EXPECT_EQ(izquierdo, 0.0);
}

}  // namespace
