// The code lines of the points map, built from the points' code pieces and the code
// database: start, finish and close keywords, codes with and without a symbol, a point with
// two codes, the pieces of a list of points, and nothing from an empty list or database.
#include "planview/ventanas/LineasCodigoPuntos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vertices = std::vector<std::pair<double, double>>;

// The record starts zeroed and snprintf cuts a text that is too long for its field, so a long name
// or code in a case would be shortened without notice.
RegPunto Punto(const char* nombre, double x, double y, const char* codigo) {
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "%s", nombre);
  p.x = x;
  p.y = y;
  std::snprintf(p.codigo, sizeof p.codigo, "%s", codigo);
  return p;
}

// The type is the same for all cases; what varies is the symbol, and an empty one makes the code
// take no points.
RegCodigo Codigo(const char* nombre, const char* simbolo) {
  RegCodigo c{};
  std::snprintf(c.codigo, sizeof c.codigo, "%s", nombre);
  std::snprintf(c.simbolo, sizeof c.simbolo, "%s", simbolo);
  c.tipo = TIPO_CODIGO_LINEA;
  return c;
}

// Turns the program's containers into plain vectors, so that a case can be compared with == and
// printed when it fails.
std::vector<Vertices> Lineas(const std::vector<RegPunto>& puntos,
                             const std::vector<RegCodigo>& base) {
  CVectorBloques<RegCodigo> codigos(128);
  for (const RegCodigo& c : base) codigos.Anadir(c);
  CVectorBloques<CPolilineaCodigo> lineas(128);
  ConstruirLineasCodigo(puntos.data(), static_cast<int>(puntos.size()), &codigos, &lineas);
  std::vector<Vertices> resultado;
  for (int i = 0; i < lineas.ObtenerNumElementos(); ++i) {
    const CPolilineaCodigo& l = *lineas.ObtenerElemento(i);
    // Added before its vertices are read, so a line without vertices stays in the result; several
    // cases expect such empty lines.
    resultado.emplace_back();
    for (int k = 0; k < l.ObtenerNumElementos(); ++k)
      resultado.back().push_back(
          {l.ConsultarElementoExistente(k)->X, l.ConsultarElementoExistente(k)->Y});
  }
  return resultado;
}

// A start keyword ends the current line even if it is empty. In the finish and close case, MURO_I
// leaves {}, point 2 closes {1, 2}, point 4 finishes {3, 4}, and the line opened after it stays
// empty: four lines. Lower case matches and "_" separates like a blank, but the leading blank in "
// BORDE" keeps point 3 out.
TEST(LineasCodigoPuntos, KeywordsStartFinishAndCloseLinesOfEachCode) {
  struct Caso {
    const char* nombre;
    std::vector<RegPunto> puntos;
    std::vector<RegCodigo> base;
    std::vector<Vertices> lineas;
  } casos[] = {
      {"a line after points with no start",
       {Punto("1", 1, 0, "MURO"), Punto("2", 2, 0, "MURO"), Punto("3", 3, 0, "muro"),
        Punto("4", 4, 0, "MURO I")},
       {Codigo("MURO", "LINEA"), Codigo("BORDE", "LINEA")},
       {{{1, 0}, {2, 0}, {3, 0}}, {{4, 0}}, {}}},
      {"finish and close end the line, the close adds no vertex",
       {Punto("1", 1, 0, "MURO_I"), Punto("2", 2, 0, "MURO C"), Punto("3", 3, 0, "MURO"),
        Punto("4", 4, 0, "MURO F")},
       {Codigo("MURO", "LINEA")},
       {{}, {{1, 0}, {2, 0}}, {{3, 0}, {4, 0}}, {}}},
      {"a point with two codes, blanks kept in the pieces",
       {Punto("1", 1, 0, "MURO I,BORDE"), Punto("2", 2, 0, "BORDE,MURO"),
        Punto("3", 3, 0, " BORDE")},
       {Codigo("BORDE", "LINEA"), Codigo("MURO", "LINEA")},
       {{{1, 0}, {2, 0}}, {}, {{1, 0}, {2, 0}}}},
      {"a code without a symbol takes no point",
       {Punto("1", 1, 0, "ARBOL"), Punto("2", 2, 0, "ARBOL")},
       {Codigo("ARBOL", "")},
       {{}}},
      {"repeated names each give their own point",
       {Punto("7", 7, 0, "MURO"), Punto("7", 7, 7, "MURO"), Punto("X", 9, 9, "MURO")},
       {Codigo("MURO", "LINEA")},
       {{{7, 0}, {7, 7}, {9, 9}}}},
      {"no points", {}, {Codigo("MURO", "LINEA")}, {}},
      {"no codes", {Punto("1", 1, 0, "MURO")}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Lines come grouped by code, in database order. A code that takes no points still gives one
    // empty line, while an empty list of points or codes gives no lines.
    EXPECT_EQ(Lineas(c.puntos, c.base), c.lineas);
  }
}

TEST(LineasCodigoPuntos, ThePiecesOfAListAreThoseOfTheSamePointsInAnArray) {
  CVectorBloques<RegPunto> lista(128);
  lista.Anadir(Punto("1", 0, 0, "MURO I,,BORDE"));
  lista.Anadir(Punto("2", 0, 0, ""));
  lista.Anadir(Punto("3", 0, 0, "EJE"));
  std::vector<RegPiezaCodigo> piezas;
  // The empty piece between the two commas and the point without a code yield nothing, but they do
  // not shift the indexes: punto is the position in the list, so EJE keeps 2.
  SepararCodigosPuntos(&lista, &piezas);
  ASSERT_EQ(piezas.size(), 3u);
  EXPECT_EQ(piezas[0].texto, "MURO I");
  EXPECT_EQ(piezas[0].punto, 0);
  EXPECT_EQ(piezas[1].texto, "BORDE");
  EXPECT_EQ(piezas[1].punto, 0);
  EXPECT_EQ(piezas[2].texto, "EJE");
  EXPECT_EQ(piezas[2].punto, 2);
}

}  // namespace
