// Vertical alignment, superelevation and chainage-value files: new records,
// searches, whole-file readers and writers, table texts, values at a chainage (the
// standard crown included) and the check of the vertical-curve type.
#include "project/RegistrosPorPk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "project/RegistrosFichero.h"
#include "roadmodel/FicheroRasante.h"
#include "tests/support/curva_vertical_fixture.h"
#include "tests/support/write_limit.h"

namespace {

// Fixture for files whose records are keyed by chainage. The curve-type tests further down set the
// type with FijarTipo, run the check on a file, and compare what TipoGuardado returns with
// g_Configuracion, so the saved and the loaded setting are both covered.
class RegistrosPorPk : public testsupport::CurvaVerticalTest {
 protected:
  void SetUp() override {
    CurvaVerticalTest::SetUp();
    // Gives the tests an \obra folder before any of them runs. WritingWholeFiles saves its tables
    // there without writing a file first, and a save into a folder that does not exist fails, as
    // its last check shows.
    WriteDeviceFile("\\obra\\leeme.txt", "");
  }
  // Reduces the boxes taken to their texts, in order, so that one comparison with a vector checks
  // both how many there were and what they said.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
};

constexpr const char* kPeraltes = "\\obra\\p.per";
constexpr const char* kValores = "\\obra\\l.lon";
constexpr const char* kRasante = "\\obra\\r.ras";

TEST_F(RegistrosPorPk, NewRecordsAndComparisons) {
  // The fields start with values other than the "no value" mark, so one that the initialiser
  // skipped would show.
  RegVerticeRasante v{1, 2, 3, 4, 5};
  InicializarRegVerticeRasante(&v);
  for (double campo : {v.pk, v.cota, v.parametro, v.tangente, v.quintoValor})
    EXPECT_EQ(campo, -99999999.0);
  RegPeralte p{1, "x", "y"};
  InicializarRegPeralte(&p);
  EXPECT_EQ(p.pk, -99999999.0);
  EXPECT_STREQ(p.izquierdo, "");
  EXPECT_STREQ(p.derecho, "");
  RegPkValor l{1, 2, "z"};
  InicializarRegPkValor(&l);
  EXPECT_EQ(l.pk, -99999999.0);
  EXPECT_EQ(l.valor, -99999999.0);
  EXPECT_STREQ(l.texto, "");

  // a and b share the chainage and differ in value (9 and 1), so a result of 0 shows that the
  // value plays no part in the order.
  RegPkValor a{100, 9, ""}, b{100, 1, ""}, c{100.0001, 0, ""};
  EXPECT_EQ(CompararPkValor(&a, &b), 0) << "the chainage alone";
  // The comparison has no tolerance: 0.0001 is enough to order two records, although
  // BuscarPkValorExacto accepts 99.9999 for a record at 100.
  EXPECT_EQ(CompararPkValor(&a, &c), -1);
  EXPECT_EQ(CompararPkValor(&c, &a), 1);
  RegPeralte pa{5, "", ""}, pb{-5, "", ""};
  EXPECT_EQ(CompararPeralte(&pa, &pb), 1);
  RegVerticeRasante va{5, 0, 0, 0, 0}, vb{5, 9, 0, 0, 0};
  EXPECT_EQ(CompararVerticeRasante(&va, &vb), 0);
}

TEST_F(RegistrosPorPk, LinesOfTheThreeKinds) {
  // A nullptr side stands for the catalogue's crown text. B or P in either case gives that text on
  // both sides and whatever follows is ignored, as in "100 p 7 7". A missing right side refuses
  // the line, but the left one has been stored by then. Long sides are cut, not refused: the left
  // to 10 characters, the right to 12.
  struct Prueba {
    const char* linea;
    int resultado;
    const char* izquierdo;
    const char* derecho;
  } peraltes[] = {{"100 -2.000 -2.000", 1, "-2.000", "-2.000"},
                  {"100 B", 1, nullptr, nullptr},
                  {"100 p 7 7", 1, nullptr, nullptr},
                  {"100 -2.000", 0, "-2.000", ""},
                  {"100 12345678901234 12345678901234567", 1, "1234567890", "123456789012"}};
  for (const auto& c : peraltes) {
    RegPeralte p{};
    char linea[256];
    // Copied into a writable array because c.linea points to a string literal, which must not be
    // modified.
    std::strcpy(linea, c.linea);
    EXPECT_EQ(LeerLineaPeralte(&p, linea), c.resultado) << c.linea;
    // Holds for the refused row too: a result of 0 does not mean that the record was left
    // untouched.
    EXPECT_EQ(p.pk, 100);
    EXPECT_STREQ(p.izquierdo, c.izquierdo ? c.izquierdo : ObtenerMensaje(0, 4, 129)) << c.linea;
    EXPECT_STREQ(p.derecho, c.derecho ? c.derecho : ObtenerMensaje(0, 4, 129)) << c.linea;
  }
  char texto[TAM_LINEA_FORMATEADA];
  // The crown letter on the left decides both sides when writing: the 5 on the right is dropped
  // and each side becomes -2.000.
  RegPeralte corona{100, "p", "5"};
  FormatearPeralte(texto, &corona);
  EXPECT_STREQ(texto, "100.000 -2.000 -2.000\n");

  // Chainage and value are required, the text is optional. Blanks around the text are removed and
  // those inside it stay, so "  perfil 1 " gives "perfil 1".
  struct PruebaValor {
    const char* linea;
    int resultado;
    const char* texto;
  } valores[] = {
      {"250.5 12.75", 1, ""}, {"250.5 12.75  perfil 1 ", 1, "perfil 1"}, {"250.5", 0, ""}};
  for (const auto& c : valores) {
    // The old text makes sure that the parser clears it when the line brings none, even when the
    // line is refused for lack of a value.
    RegPkValor r{0, 0, "viejo"};
    char linea[256];
    std::strcpy(linea, c.linea);
    EXPECT_EQ(LeerLineaPkValor(&r, linea), c.resultado) << c.linea;
    EXPECT_STREQ(r.texto, c.texto);
  }
  RegVerticeRasante v{};
  // A vertex needs its five numbers; four are refused.
  char linea[] = "1 2 3 4";
  EXPECT_EQ(LeerLineaVerticeRasante(&v, linea), 0);
}

TEST_F(RegistrosPorPk, RecordAtOrBeforeAChainage) {
  // Both files have records at 0, 100 and 200, so one expected index serves for the two searches.
  WriteDeviceFile(kPeraltes, "0.000 -2.000 -2.000\n100.000 -2.000 3.000\n200.000 B\n");
  WriteDeviceFile(kValores, "0.000 1.000 a\n100.000 2.000\n200.000 3.000\n");
  // The answer is the last record whose chainage is not beyond the one asked for: 150 gives record
  // 1 (at 100) and 300 gives the last. A chainage before the first record, such as -5, still gives
  // record 0 instead of failing.
  struct Prueba {
    const char* pk;
    int indice;
  } pruebas[] = {{"150", 1}, {"100.00005", 1}, {"-5", 0}, {"300", 2}, {"200", 2}, {"0", 0}};
  for (const auto& c : pruebas) {
    // 99 is no index of these files, so the checks show that the search wrote its result.
    int indice = 99;
    EXPECT_EQ(BuscarPeralteEnFichero(c.pk, kPeraltes, &indice), 1) << c.pk;
    EXPECT_EQ(indice, c.indice) << c.pk;
    indice = 99;
    EXPECT_EQ(BuscarPkValorEnFichero(c.pk, kValores, &indice), 1) << c.pk;
    EXPECT_EQ(indice, c.indice) << c.pk;
  }
  WriteDeviceFile("\\obra\\vacio.per", "* no records\n");
  WriteDeviceFile("\\obra\\malo.per", "0.000 -2.000 -2.000\n100.000 -2.000\n200.000 B\n");
  // No records, no file, and a second record without its right side all end alike: 0 and the index
  // set to SIN_INDICE_REGISTRO. The exact searches differ, since a missing file leaves their index
  // as it was.
  for (const char* fichero : {"\\obra\\vacio.per", "\\obra\\falta.per", "\\obra\\malo.per"}) {
    int indice = 99;
    EXPECT_EQ(BuscarPeralteEnFichero("150", fichero, &indice), 0) << fichero;
    EXPECT_EQ(indice, SIN_INDICE_REGISTRO) << fichero;
  }
  // The search stops before the record that cannot be read.
  int indice = 99;
  // -1 lies before the first chainage, 0, so record 0 settles the answer and the faulty record 1
  // does not matter.
  EXPECT_EQ(BuscarPeralteEnFichero("-1", "\\obra\\malo.per", &indice), 1);
  EXPECT_EQ(indice, 0);
}

TEST_F(RegistrosPorPk, NearestVertex) {
  WriteDeviceFile(kRasante,
                  "0.000 100.000 0.000 0.000 0.000\n"
                  "100.000 102.000 0.000 0.000 0.000\n"
                  "200.000 100.000 0.000 0.000 0.000\n");
  // The smaller distance wins: 140 is 40 from vertex 1 and 60 from vertex 2. At 150 both are 50
  // away and the earlier vertex is kept. Outside the file the end vertex is the nearest, so -30
  // gives 0 and 250 gives 2.
  struct Prueba {
    const char* pk;
    int indice;
  } pruebas[] = {{"140", 1}, {"150", 1}, {"160", 2}, {"-30", 0}, {"250", 2}, {"100.00009", 1}};
  for (const auto& c : pruebas) {
    int indice = 99;
    EXPECT_EQ(BuscarVerticeRasanteCercano(c.pk, kRasante, &indice), 1) << c.pk;
    EXPECT_EQ(indice, c.indice) << c.pk;
  }
  // A file without vertices has no nearest vertex.
  WriteDeviceFile("\\obra\\vacio.ras", "");
  for (const char* fichero : {"\\obra\\vacio.ras", "\\obra\\falta.ras"}) {
    int indice = 99;
    EXPECT_EQ(BuscarVerticeRasanteCercano("10", fichero, &indice), 0) << fichero;
    EXPECT_EQ(indice, SIN_INDICE_REGISTRO);
  }
}

TEST_F(RegistrosPorPk, RecordAtAChainage) {
  WriteDeviceFile(kPeraltes, "0.000 -2.000 -2.000\n100.000 -2.000 3.000\n");
  WriteDeviceFile(kValores, "0.000 1.000\n100.000 2.000\n");
  WriteDeviceFile(kRasante, "0.000 1.000 0 0 0\n100.000 2.000 0 0 0\n");
  int indice = 99;
  // At most 0.0001 for superelevation and values, less than 0.0001 for vertices.
  EXPECT_EQ(BuscarPeralteExacto(100.0001, kPeraltes, &indice), 1);
  EXPECT_EQ(indice, 1);
  EXPECT_EQ(BuscarPkValorExacto(99.9999, kValores, &indice), 1);
  EXPECT_EQ(indice, 1);
  EXPECT_EQ(BuscarVerticeRasanteExacto(100.0001, kRasante, &indice), 0);
  EXPECT_EQ(indice, SIN_INDICE_REGISTRO);
  EXPECT_EQ(BuscarVerticeRasanteExacto(100.00009, kRasante, &indice), 1);
  EXPECT_EQ(indice, 1);
  // A search that reads the whole file without a match sets the index to SIN_INDICE_REGISTRO,
  // unlike one that cannot read, which does not write it.
  EXPECT_EQ(BuscarPeralteExacto(100.0002, kPeraltes, &indice), 0);
  EXPECT_EQ(indice, SIN_INDICE_REGISTRO);
  // A missing file, or a record that cannot be read first, leaves the index alone.
  indice = 99;
  EXPECT_EQ(BuscarPkValorExacto(0, "\\obra\\falta.lon", &indice), 0);
  EXPECT_EQ(indice, 99);
  WriteDeviceFile("\\obra\\malo.lon", "0.000\n100.000 2.000\n");
  // The record at 100 is readable, but the one before it lacks its value and the search gives up
  // there.
  EXPECT_EQ(BuscarPkValorExacto(100, "\\obra\\malo.lon", &indice), 0);
  EXPECT_EQ(indice, 99);

  double pk = 0;
  EXPECT_EQ(LeerPkDeRegistroPeralte(&pk, kPeraltes, 1), 1);
  EXPECT_EQ(pk, 100);
  EXPECT_EQ(LeerPkDeRegistroPkValor(&pk, kValores, 0), 1);
  EXPECT_EQ(pk, 0);
  EXPECT_EQ(LeerPkDeRegistroRasante(&pk, kRasante, 1), 1);
  EXPECT_EQ(pk, 100);
  // Indices count from 0, so a file of two vertices has no record 2.
  EXPECT_EQ(LeerPkDeRegistroRasante(&pk, kRasante, 2), 0);
}

TEST_F(RegistrosPorPk, ReadingWholeFiles) {
  WriteDeviceFile(kPeraltes,
                  "* superelevation\r\n0.000 b\r\n100.000 -2.500 3.000\r\n\r\n200.000 P\r\n");
  // The reader receives no capacity, so the caller must provide room for every record. Here the
  // comment and the blank line take no slot and three of the four are filled.
  RegPeralte peraltes[4];
  ASSERT_EQ(LeerTodosLosPeraltes(peraltes, kPeraltes), 1);
  // The standard crown comes as its cross-fall on both sides.
  EXPECT_STREQ(peraltes[0].izquierdo, "-2.000");
  EXPECT_STREQ(peraltes[0].derecho, "-2.000");
  EXPECT_STREQ(peraltes[1].derecho, "3.000");
  EXPECT_STREQ(peraltes[2].izquierdo, "-2.000");
  EXPECT_EQ(peraltes[2].pk, 200);
  // The one-pass reader keeps the reader's word for the crown.
  RegPeralte tabla[4];
  ASSERT_EQ(LeerTablaPeraltes(tabla, kPeraltes), 1);
  EXPECT_STREQ(tabla[0].izquierdo, ObtenerMensaje(0, 4, 129));

  WriteDeviceFile(kValores, "0.000 1.000 a\n100.000 2.000\n* x\n200.000 3.000 c\n");
  RegPkValor valores[4];
  ASSERT_EQ(LeerTodosLosPkValor(valores, kValores), 1);
  EXPECT_EQ(valores[2].pk, 200);
  EXPECT_STREQ(valores[2].texto, "c");
  CVectorBloques<RegPkValor> lista;
  lista.Anadir(RegPkValor{-1, -1, "antes"});
  ASSERT_EQ(LeerListaPkValor(&lista, kValores), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 4) << "appended, not emptied first";
  // Index 3 is the last of the three records read, after the element that was already in the list.
  EXPECT_EQ(lista.ObtenerElemento(3)->valor, 3);

  // A record that cannot be read stops the record-by-record readers; the one-pass
  // reader keeps one slot for each record line and says that one is not a record.
  WriteDeviceFile("\\obra\\malo.lon", "0.000 1.000\n100.000\n200.000 3.000\n");
  EXPECT_EQ(LeerTodosLosPkValor(valores, "\\obra\\malo.lon"), 0);
  EXPECT_EQ(LeerListaPkValor(&lista, "\\obra\\malo.lon"), 0);
  // Zeroed first, so the 200 found in the last slot can only have been read from the line after
  // the faulty one. The slot keeps its line's position even though the result is 0.
  RegPkValor tres[3] = {};
  EXPECT_EQ(LeerTablaPkValor(tres, "\\obra\\malo.lon"), 0);
  EXPECT_EQ(tres[2].pk, 200);
  EXPECT_EQ(LeerTablaPkValor(tres, "\\obra\\falta.lon"), 0);
  RegVerticeRasante vertices[2];
  EXPECT_EQ(LeerTablaVerticesRasante(vertices, "\\obra\\falta.ras"), 0);

  double primero = 0, ultimo = 0;
  ASSERT_EQ(LeerPrimerYUltimoPkValor(kValores, &primero, &ultimo), 1);
  EXPECT_EQ(primero, 0);
  EXPECT_EQ(ultimo, 200);
  ASSERT_EQ(LeerPrimerYUltimoPeralte(kPeraltes, &primero, &ultimo), 1);
  EXPECT_EQ(ultimo, 200);
  WriteDeviceFile("\\obra\\vacio.per", "");
  // Without records there is no first or last chainage, and the result is 0.
  EXPECT_EQ(LeerPrimerYUltimoPeralte("\\obra\\vacio.per", &primero, &ultimo), 0);
}

TEST_F(RegistrosPorPk, WritingWholeFiles) {
  RegPkValor valores[2] = {{0, 1.5, "a"}, {10, 2, ""}};
  ASSERT_EQ(GrabarTablaPkValor(kValores, valores, 2), 1);
  // The blank before the text is written even when the text is empty; reading the line back
  // removes it and gives "" again.
  EXPECT_EQ(ReadDeviceFile(kValores), "0.000 1.500 a\n10.000 2.000 \n");
  RegPkValor leidos[2];
  ASSERT_EQ(LeerTodosLosPkValor(leidos, kValores), 1);
  EXPECT_EQ(leidos[1].valor, 2);
  EXPECT_STREQ(leidos[1].texto, "");

  RegPeralte peraltes[2] = {{0, "-2.000", "4.000"}, {50, "B", ""}};
  ASSERT_EQ(GrabarTablaPeraltes(kPeraltes, peraltes, 2), 1);
  // A crown does not survive as a letter here: B is saved as the two cross-falls -2.000.
  EXPECT_EQ(ReadDeviceFile(kPeraltes), "0.000 -2.000 4.000\n50.000 -2.000 -2.000\n");

  // A write that fails leaves the file as it was.
  {
    // The single record takes 19 bytes, so a limit of 10 stops the write part-way.
    testsupport::ScopedWriteLimit limite(10);
    EXPECT_EQ(GrabarTablaPeraltes(kPeraltes, peraltes, 1), 0);
  }
  EXPECT_EQ(ReadDeviceFile(kPeraltes), "0.000 -2.000 4.000\n50.000 -2.000 -2.000\n");
  EXPECT_EQ(GrabarTablaPkValor("\\no\\hay\\l.lon", valores, 2), 0);
}

TEST_F(RegistrosPorPk, TableTexts) {
  WriteDeviceFile(kPeraltes, "0.000 B\n100.000 -2.5 3\n");
  // Five cells, for the five values of a vertex; the other two kinds fill three.
  std::string celdas[5];
  ASSERT_EQ(LlenarCeldasPeralte(celdas, kPeraltes, 0), 1);
  EXPECT_EQ(celdas[0], "0.000");
  // The table shows the catalogue's crown text, not the -2.000 that LeerTodosLosPeraltes gives for
  // the same line.
  EXPECT_EQ(celdas[1], ObtenerMensaje(0, 4, 129));
  EXPECT_EQ(celdas[2], ObtenerMensaje(0, 4, 129));
  ASSERT_EQ(LlenarCeldasPeralte(celdas, kPeraltes, 1), 1);
  EXPECT_EQ(celdas[1], "-2.500");
  EXPECT_EQ(celdas[2], "3.000");
  EXPECT_EQ(LlenarCeldasPeralte(celdas, kPeraltes, 2), 0);

  WriteDeviceFile(kValores, "5 7.25 km\n");
  ASSERT_EQ(LlenarCeldasPkValor(celdas, kValores, 0), 1);
  EXPECT_EQ(celdas[0], "5.000");
  EXPECT_EQ(celdas[1], "7.250");
  EXPECT_EQ(celdas[2], "km");

  WriteDeviceFile(kRasante, "1 2 3 4 5.12345\n");
  ASSERT_EQ(LlenarCeldasVerticeRasante(celdas, kRasante, 0), 1);
  EXPECT_EQ(celdas[4], "5.123");
  EXPECT_EQ(LlenarCeldasVerticeRasante(celdas, kRasante, 1), 0);

  // Filled with "x" so that a column the kind does not use must be emptied to pass.
  std::string titulos[6] = {"x", "x", "x", "x", "x", "x"};
  TitulosColumnasPkValor(titulos);
  EXPECT_EQ(titulos[0], ObtenerMensaje(0, 6, 130));
  EXPECT_EQ(titulos[2], ObtenerMensaje(0, 6, 132));
  EXPECT_EQ(titulos[3] + titulos[4] + titulos[5], "");
  TitulosColumnasPeralte(titulos);
  EXPECT_EQ(titulos[1], ObtenerMensaje(0, 6, 133));
  EXPECT_EQ(titulos[2], ObtenerMensaje(0, 6, 134));
  // The parameter's caption follows the curve type.
  FijarTipo(1);
  TitulosColumnasRasante(titulos);
  EXPECT_EQ(titulos[0], ObtenerMensaje(0, 6, 126));
  EXPECT_EQ(titulos[2], ObtenerMensaje(0, 6, 141));
  EXPECT_EQ(titulos[4], ObtenerMensaje(0, 6, 143));
  EXPECT_EQ(titulos[5], "");
  FijarTipo(0);
  TitulosColumnasRasante(titulos);
  EXPECT_EQ(titulos[2], ObtenerMensaje(0, 6, 129));
  // Were the two captions equal, the checks above would pass even if the curve type were ignored.
  EXPECT_NE(ObtenerMensaje(0, 6, 129), std::string(ObtenerMensaje(0, 6, 141)));
}

TEST_F(RegistrosPorPk, ValuesAtAChainage) {
  RegPkValor valores[3] = {{0, 10, ""}, {100, 20, ""}, {200, 0, ""}};
  double valor = 0;
  EXPECT_EQ(InterpolarValorEnPk(3, valores, 100.00005, &valor), 1);
  // Exactly 20: within the tolerance the record's own value is returned. Interpolating towards the
  // 0 at 200 would give 19.99999.
  EXPECT_EQ(valor, 20);
  EXPECT_EQ(InterpolarValorEnPk(3, valores, 150, &valor), 1);
  EXPECT_DOUBLE_EQ(valor, 10);
  EXPECT_EQ(InterpolarValorEnPk(3, valores, 250, &valor), 0);

  // At 150, halfway, the left side goes from -2 to 4 and gives 1, while the right stays at -2.
  // Chainages before the first record take its values, but a negative one is refused, as is one
  // past the last record.
  RegPeralte peraltes[2] = {{100, "-2", "-2"}, {200, "4", "-2"}};
  double izquierdo = 0, derecho = 0;
  ASSERT_EQ(InterpolarPeralteEnPk(150, &izquierdo, &derecho, peraltes, 2), 1);
  EXPECT_DOUBLE_EQ(izquierdo, 1);
  EXPECT_DOUBLE_EQ(derecho, -2);
  ASSERT_EQ(InterpolarPeralteEnPk(40, &izquierdo, &derecho, peraltes, 2), 1);
  EXPECT_DOUBLE_EQ(izquierdo, -2) << "before the first record: the first record's";
  EXPECT_EQ(InterpolarPeralteEnPk(250, &izquierdo, &derecho, peraltes, 2), 0);
  EXPECT_EQ(InterpolarPeralteEnPk(-1, &izquierdo, &derecho, peraltes, 2), 0);
  EXPECT_EQ(InterpolarPeralteEnPk(150, &izquierdo, &derecho, peraltes, 0), 0);

  // A standard crown is a cross-fall of -2 %, however it was read.
  WriteDeviceFile(kPeraltes, "0.000 B\n100.000 P\n200.000 2.000 4.000\n");
  ASSERT_EQ(ObtenerPeralteEnPk(&izquierdo, &derecho, kPeraltes, 50), 1);
  EXPECT_DOUBLE_EQ(izquierdo, -2);
  EXPECT_DOUBLE_EQ(derecho, -2);
  // Halfway between the crown at 100 and the record at 200: left from -2 to 2 gives 0, right from
  // -2 to 4 gives 1.
  ASSERT_EQ(ObtenerPeralteEnPk(&izquierdo, &derecho, kPeraltes, 150), 1);
  EXPECT_DOUBLE_EQ(izquierdo, 0);
  EXPECT_DOUBLE_EQ(derecho, 1);
  RegPeralte leidos[4];
  // These records hold the catalogue's crown text instead of numbers, and the interpolation must
  // still take it as -2.
  ASSERT_EQ(LeerTablaPeraltes(leidos, kPeraltes), 1);
  ASSERT_EQ(InterpolarPeralteEnPk(50, &izquierdo, &derecho, leidos, 3), 1);
  EXPECT_DOUBLE_EQ(izquierdo, -2);
  EXPECT_DOUBLE_EQ(derecho, -2);
  EXPECT_EQ(ValorPeralte("b"), -2);
  EXPECT_EQ(ValorPeralte("3.5"), 3.5);
  EXPECT_EQ(ObtenerPeralteEnPk(&izquierdo, &derecho, kPeraltes, 300), 0);
  EXPECT_EQ(ObtenerPeralteEnPk(&izquierdo, &derecho, "\\obra\\falta.per", 50), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

// The long alignment of tests/fixtures/rasante with its crest at 300 (and a sag at
// 600) as the program writes it, three decimals, under each curve type: parabolas
// of Kv 8000, circles of R 2000 and 5000.
constexpr const char* kParabolas =
    "0.000 100.000 0.000 0.000 0.000\n"
    "300.000 106.000 8000.000 120.000 0.900\n"
    "600.000 103.000 8000.000 160.000 1.600\n"
    "900.000 112.000 0.000 0.000 0.000\n";
// The crest's tangent 29.99925 is stored as 29.999: 0.00025 off.
constexpr const char* kCirculos =
    "0.000 100.000 0.000 0.000 0.000\n"
    "300.000 106.000 2000.000 29.999 59.994\n"
    "600.000 103.000 5000.000 99.990 199.953\n"
    "900.000 112.000 0.000 0.000 0.000\n";

TEST_F(RegistrosPorPk, TheCurveTypeFollowsTheFile) {
  // Type 1 is parabolic and 0 circular. At the crest the grade goes from +2 % to -1 %. With Kv
  // 8000 a parabola has a tangent of 8000 * 0.03 / 2 = 120 and an ordinate of 120² / (2 * 8000) =
  // 0.9. With R 2000 a circle has a tangent of about 29.999, and its last column is the arc
  // length, 59.994. The values stored beside the parameter therefore tell the types apart.
  struct Prueba {
    const char* contenido;
    int tipoAntes;
    int tipoDespues;
  } pruebas[] = {
      {kParabolas, 0, 1},
      {kParabolas, 1, 1},
      {kCirculos, 1, 0},
      // Stored values off by more than 0.0001 but within the file's three decimals.
      {kCirculos, 0, 0},
  };
  for (const auto& c : pruebas) {
    WriteDeviceFile(kRasante, c.contenido);
    FijarTipo(c.tipoAntes);
    // The result is 1 whether the type was switched or already matched the file.
    EXPECT_EQ(DetectarTipoAcuerdoRasante(kRasante), 1);
    EXPECT_EQ(TipoGuardado(), c.tipoDespues) << c.tipoAntes << "\n" << c.contenido;
    // The configuration in memory must follow the saved one, or the program would go on computing
    // with the other type.
    EXPECT_EQ(g_Configuracion->acuerdoParabolico, c.tipoDespues);
    // Opening it again changes nothing.
    EXPECT_EQ(DetectarTipoAcuerdoRasante(kRasante), 1);
    EXPECT_EQ(TipoGuardado(), c.tipoDespues);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RegistrosPorPk, TheCurveTypeIsKeptWhenNothingDecidesIt) {
  // Values that neither type gives (typed by hand): the setting stays.
  WriteDeviceFile(kRasante,
                  "0.000 100.000 0.000 0.000 0.000\n"
                  "300.000 106.000 2000.000 55.000 3.000\n"
                  "600.000 103.000 0.000 0.000 0.000\n");
  // For a parameter of 2000 and this 3 % change of grade a parabola gives a tangent of 30 and a
  // circle 29.999, both far from 55. Starting from each type shows that the setting is kept and
  // not reset to a default. The result is still 1, because there was a curve to check.
  for (int tipo : {0, 1}) {
    FijarTipo(tipo);
    EXPECT_EQ(DetectarTipoAcuerdoRasante(kRasante), 1);
    EXPECT_EQ(TipoGuardado(), tipo);
  }
  // Nothing to check: two vertices, or no interior curve.
  WriteDeviceFile("\\obra\\dos.ras", "0 100 0 0 0\n300 106 0 0 0\n");
  // The interior vertex has parameter 0, so it has no curve, and the 9 9 after it are not compared
  // with anything.
  WriteDeviceFile("\\obra\\recta.ras", "0 100 0 0 0\n300 106 0 9 9\n600 103 0 0 0\n");
  // The interior vertex lacks its fifth number, so the file cannot be read as a whole.
  WriteDeviceFile("\\obra\\malo.ras", "0 100 0 0 0\n300 106 0 9\n600 103 0 0 0\n");
  for (const char* fichero :
       {"\\obra\\dos.ras", "\\obra\\recta.ras", "\\obra\\malo.ras", "\\obra\\falta.ras"}) {
    FijarTipo(0);
    EXPECT_EQ(DetectarTipoAcuerdoRasante(fichero), 0) << fichero;
    EXPECT_EQ(TipoGuardado(), 0) << fichero;
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RegistrosPorPk, ASwitchThatCannotBeSavedIsReported) {
  WriteDeviceFile(kRasante, kParabolas);
  FijarTipo(0);
  {
    // The vertical alignment is written before the limit applies, so the only write it can stop is
    // that of the configuration.
    testsupport::ScopedWriteLimit limite(1000);  // config.ini holds 2728 bytes
    EXPECT_EQ(DetectarTipoAcuerdoRasante(kRasante), 0);
  }
  EXPECT_EQ(Textos(), std::vector<std::string>{ObtenerMensaje(0, 5, 60)});
  EXPECT_EQ(TipoGuardado(), 0);
  // A switch that was not saved must not remain in memory either, or the session and config.ini
  // would disagree about the type.
  EXPECT_EQ(g_Configuracion->acuerdoParabolico, 0);
}

}  // namespace
