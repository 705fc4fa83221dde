// Record text files: which lines are records, reading by kind, appending,
// inserting in order, deleting, key search, and rewrites that never lose the
// original when they fail.
#include "project/RegistrosFichero.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/support/device_fixture.h"
#include "tests/support/write_limit.h"

namespace {

int CompararBases(const void* a, const void* b) {
  return strcasecmp(static_cast<const RegBase*>(a)->nombre, static_cast<const RegBase*>(b)->nombre);
}

int OrdenPkValor(const void* a, const void* b) {
  auto* x = static_cast<const RegPkValor*>(a);
  auto* y = static_cast<const RegPkValor*>(b);
  if (x->pk != y->pk) return x->pk < y->pk ? -1 : 1;
  if (x->valor != y->valor) return x->valor < y->valor ? -1 : 1;
  return 0;
}

int CompararTransversales(const void* a, const void* b) {
  auto* x = static_cast<const RegPuntoTransversal*>(a);
  auto* y = static_cast<const RegPuntoTransversal*>(b);
  if (x->pk != y->pk) return x->pk < y->pk ? -1 : 1;
  if (x->desplazamiento != y->desplazamiento) return x->desplazamiento < y->desplazamiento ? -1 : 1;
  return 0;
}

int NoOrdena(const void*, const void*) {
  return 0;
}

RegBase Base(const char* nombre, double x) {
  RegBase base{};
  std::strcpy(base.nombre, nombre);
  base.x = x;
  base.y = 2 * x;
  base.z = 10;
  base.factorEscala = 1.0;
  return base;
}

RegPunto Punto(const char* nombre, const char* codigo) {
  RegPunto punto{};
  std::strcpy(punto.nombre, nombre);
  punto.x = 1;
  punto.y = 2;
  punto.z = 3;
  std::strcpy(punto.codigo, codigo);
  return punto;
}

class RegistrosFichero : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    WriteDeviceFile("\\prog\\leeme.txt", "");
  }
  // The names of the entries of a folder, separated by blanks.
  std::string Entradas(const char* patron) {
    std::string nombres;
    for (const auto& f : platform::FindFiles(patron)) nombres += f.name + " ";
    return nombres;
  }
};

// ---- Record lines ------------------------------------------------------------

TEST_F(RegistrosFichero, WhichLinesAreRecords) {
  const std::string l255(255, 'r');
  struct Caso {
    std::string contenido;
    int registros;
  } casos[] = {
      {"* comment\nabc\n1.0 2.0 3.0\n4.0 5.0 6.0", 2},  // the unterminated last line counts
      {"* comment\r\nabc\r\n1.0 2.0 3.0\r\n4.0 5.0 6.0\r\n", 2},
      {"", 0},
      {"\n\n\n", 0},
      {"abcd\nabcde\n", 1},  // five characters before the line end make a record
      {"abcd", 0},
      {"abcde", 1},
      {"*2345678\n", 0},
      {l255 + "\n", 1},                   // the longest record line
      {std::string(300, 'r') + "\n", 2},  // read in two pieces of 255 and 45
      {std::string(258, 'r') + "\n", 1},  // the second piece is too short
  };
  for (const Caso& caso : casos) {
    WriteDeviceFile("\\f.txt", caso.contenido);
    EXPECT_EQ(ContarRegistros("\\f.txt"), caso.registros) << caso.contenido.substr(0, 40);
  }
  EXPECT_EQ(ContarRegistros("\\no.txt"), -1);

  WriteDeviceFile("\\f.txt", "* c\n" + l255 + "\nultimo");
  char linea[TAM_LINEA_REGISTRO];
  ASSERT_EQ(LeerLineaRegistro(linea, "\\f.txt", 0), 1);
  EXPECT_EQ(std::string(linea), l255);
  ASSERT_EQ(LeerLineaRegistro(linea, "\\f.txt", 1), 1);
  EXPECT_STREQ(linea, "ultimo");
  EXPECT_EQ(LeerLineaRegistro(linea, "\\f.txt", 2), 0);
  EXPECT_EQ(LeerLineaRegistro(linea, "\\f.txt", -1), 0);
}

// ---- Reading by kind -----------------------------------------------------------

TEST_F(RegistrosFichero, ReadingRecordsOfEachKind) {
  WriteDeviceFile("\\obra\\b.bse",
                  "* bases\r\nB1,100.5,200.25,50,0\r\nB2 1 2 3 0.9996 vertice norte\r\n");
  RegBase base{};
  ASSERT_EQ(LeerRegistro("\\obra\\b.bse", TIPO_FICHERO_BASES, &base, 0), 1);
  EXPECT_STREQ(base.nombre, "B1");
  EXPECT_DOUBLE_EQ(base.y, 200.25);
  EXPECT_DOUBLE_EQ(base.factorEscala, 1.0);
  ASSERT_EQ(LeerRegistro("\\obra\\b.bse", TIPO_FICHERO_BASES, &base, 1), 1);
  EXPECT_STREQ(base.descripcion, "vertice norte");
  EXPECT_EQ(LeerRegistro("\\obra\\b.bse", TIPO_FICHERO_BASES, &base, 2), 0);
  EXPECT_EQ(LeerRegistro("\\obra\\b.bse", TIPO_FICHERO_BASES, &base, -1), 0);
  EXPECT_EQ(LeerRegistro("\\obra\\no.bse", TIPO_FICHERO_BASES, &base, 0), 0);

  // The points parser follows the extension, without regard to case.
  WriteDeviceFile("\\obra\\p.CSV", "7,10,20,BORDE\n");
  WriteDeviceFile("\\obra\\p.pun", "7,10,20,BORDE\n");
  RegPunto punto{};
  ASSERT_EQ(LeerRegistro("\\obra\\p.CSV", TIPO_FICHERO_PUNTOS, &punto, 0), 1);
  EXPECT_DOUBLE_EQ(punto.z, 0.0);
  EXPECT_STREQ(punto.codigo, "BORDE");
  EXPECT_EQ(LeerRegistro("\\obra\\p.pun", TIPO_FICHERO_PUNTOS, &punto, 0), 0)
      << "in a points file BORDE stands where the height belongs: no point";

  // Field book: record n is the (n + 1)-th line its parser accepts.
  WriteDeviceFile("\\obra\\l.lea", "S A 1.5 0\nX bad line\nP 1 10 100 50 1.6 C1\n");
  RegLectura lectura{};
  ASSERT_EQ(LeerRegistro("\\obra\\l.lea", TIPO_FICHERO_LECTURAS, &lectura, 1), 1);
  EXPECT_EQ(lectura.tipo, TIPO_LECTURA_PUNTO);
  EXPECT_STREQ(lectura.nombre, "1");
  EXPECT_STREQ(lectura.codigo, "C1");
  EXPECT_EQ(LeerRegistro("\\obra\\l.lea", TIPO_FICHERO_LECTURAS, &lectura, 2), 0);

  WriteDeviceFile("\\obra\\e.eje", "100.000\t1000.000\t2000.000\t50.0000\t120.000\t-250.000\n");
  RegElementoEje elemento{};
  ASSERT_EQ(LeerRegistro("\\obra\\e.eje", TIPO_FICHERO_EJE, &elemento, 0), 1);
  EXPECT_EQ(elemento.tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_DOUBLE_EQ(elemento.radio, -250.0);

  WriteDeviceFile("\\obra\\t.per", "100 B\n200 -2.000\n");
  RegPeralte peralte{};
  ASSERT_EQ(LeerRegistro("\\obra\\t.per", TIPO_FICHERO_PERALTES, &peralte, 0), 1);
  EXPECT_STREQ(peralte.izquierdo, ObtenerMensaje(0, 4, 129));
  EXPECT_EQ(LeerRegistro("\\obra\\t.per", TIPO_FICHERO_PERALTES, &peralte, 1), 0)
      << "the right side is missing";

  // A kind outside the table leaves the record and only asks that line n exists.
  char intacto[8] = "intacto";
  EXPECT_EQ(LeerRegistro("\\obra\\t.per", 6, intacto, 1), 1);
  EXPECT_STREQ(intacto, "intacto");
  EXPECT_EQ(LeerRegistro("\\obra\\t.per", 6, intacto, 2), 0);
}

TEST_F(RegistrosFichero, APercentSignIsWrittenAsItStands) {
  RegPunto punto = Punto("P%s", "BORDE %d %n%s");
  ASSERT_EQ(AnadirRegistro("\\obra.pun", TIPO_FICHERO_PUNTOS, &punto), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra.pun"), "P%s 1.000 2.000 3.000 BORDE %d %n%s \n");
  RegPunto leido{};
  ASSERT_EQ(LeerRegistro("\\obra.pun", TIPO_FICHERO_PUNTOS, &leido, 0), 1);
  EXPECT_STREQ(leido.nombre, "P%s");
  EXPECT_STREQ(leido.codigo, "BORDE %d %n%s");
}

// ---- Appending and inserting -------------------------------------------------

TEST_F(RegistrosFichero, AppendingEndsAnUnterminatedLastLineFirst) {
  WriteDeviceFile("\\p.pun", "1 1.000 2.000 3.000");
  RegPunto punto = Punto("2", "");
  ASSERT_EQ(AnadirRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, &punto), 1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), "1 1.000 2.000 3.000\n2 1.000 2.000 3.000  \n");
  EXPECT_EQ(ContarRegistros("\\p.pun"), 2);

  RegLectura estacion{};
  estacion.tipo = TIPO_LECTURA_ESTACION;
  std::strcpy(estacion.nombre, "E1");
  estacion.hz = 1.55;
  ASSERT_EQ(AnadirRegistro("\\nueva.lea", TIPO_FICHERO_LECTURAS, &estacion), 1);
  EXPECT_EQ(ReadDeviceFile("\\nueva.lea"), "\nS E1 1.550 0.0000\n") << "a missing file is created";
  EXPECT_EQ(AnadirRegistro("\\nueva.lea", 6, &estacion), 0);
  EXPECT_EQ(AnadirRegistro("\\nueva.lea", TIPO_FICHERO_TEXTO, &estacion), 0);
}

TEST_F(RegistrosFichero, InsertingKeepsTheOrderAndPutsNewPointsLast) {
  RegBase a = Base("a", 1), d = Base("D", 4);
  ASSERT_EQ(InsertarRegistro("\\b.bse", TIPO_FICHERO_BASES, sizeof(RegBase), &d, CompararBases), 1);
  EXPECT_EQ(ReadDeviceFile("\\b.bse"), "D 4.000 8.000 10.000 1.00000000 \n")
      << "a missing file is created with the one record";

  WriteDeviceFile("\\b.bse", "* bases de la obra\nB 2 4 10 1\nc 3 6 10 1 sin fin");
  ASSERT_EQ(InsertarRegistro("\\b.bse", TIPO_FICHERO_BASES, sizeof(RegBase), &a, CompararBases), 1);
  ASSERT_EQ(InsertarRegistro("\\b.bse", TIPO_FICHERO_BASES, sizeof(RegBase), &d, CompararBases), 1);
  EXPECT_EQ(ReadDeviceFile("\\b.bse"),
            "* bases de la obra\n"
            "a 1.000 2.000 10.000 1.00000000 \n"
            "B 2 4 10 1\n"
            "c 3 6 10 1 sin fin\n"
            "D 4.000 8.000 10.000 1.00000000 \n")
      << "the new bases take their places in name order; the comment and the bases there "
         "stay as they were written";

  WriteDeviceFile("\\p.pun", "20 1 1 1\n10 2 2 2");
  RegPunto primero = Punto("1", "EJE");
  ASSERT_EQ(InsertarRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, sizeof(RegPunto), &primero, NoOrdena),
            1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), "20 1 1 1\n10 2 2 2\n1 1.000 2.000 3.000 EJE \n")
      << "the points before it stay as they were written";

  WriteDeviceFile("\\l.lon", "100.000 5.000 a\n200.000 1.000 b\n");
  RegPkValor valor{100.0, 2.0, "n"};
  ASSERT_EQ(
      InsertarRegistro("\\l.lon", TIPO_FICHERO_LONGITUDINAL, sizeof valor, &valor, OrdenPkValor),
      1);
  EXPECT_EQ(ReadDeviceFile("\\l.lon"), "100.000 2.000 n\n100.000 5.000 a\n200.000 1.000 b\n");

  // The record size must be the kind's; kinds without a table are refused.
  EXPECT_EQ(InsertarRegistro("\\b.bse", TIPO_FICHERO_BASES, 400, &a, CompararBases), 0);
  RegLectura lectura{};
  WriteDeviceFile("\\x.lea", "S A 1.5 0\n");
  EXPECT_EQ(InsertarRegistro("\\x.lea", TIPO_FICHERO_LECTURAS, sizeof lectura, &lectura, NoOrdena),
            0);
  EXPECT_EQ(ReadDeviceFile("\\x.lea"), "S A 1.5 0\n");
}

int CompararPeraltes(const void* a, const void* b) {
  double x = static_cast<const RegPeralte*>(a)->pk, y = static_cast<const RegPeralte*>(b)->pk;
  return x < y ? -1 : x > y ? 1 : 0;
}

TEST_F(RegistrosFichero, AStandardCrownSurvivesTheRewriteOfAnInsertion) {
  // The reader turns "B" into the catalogue's crown text; the rewrite must not store
  // that text as a cross-fall (it would read back as 0).
  WriteDeviceFile("\\t.per", "100 B\n200 p\n");
  RegPeralte nuevo{150.0, "-3.000", "2.500"};
  ASSERT_EQ(
      InsertarRegistro("\\t.per", TIPO_FICHERO_PERALTES, sizeof nuevo, &nuevo, CompararPeraltes),
      1);
  EXPECT_EQ(ReadDeviceFile("\\t.per"), "100 B\n150.000 -3.000 2.500\n200 p\n");
  // A crown record written anew is written with its cross-falls.
  RegPeralte bombeo{};
  ASSERT_EQ(LeerRegistro("\\t.per", TIPO_FICHERO_PERALTES, &bombeo, 0), 1);
  bombeo.pk = 250.0;
  ASSERT_EQ(ReemplazarRegistro("\\t.per", TIPO_FICHERO_PERALTES, sizeof bombeo, 0, &bombeo,
                               CompararPeraltes),
            1);
  EXPECT_EQ(ReadDeviceFile("\\t.per"), "150.000 -3.000 2.500\n200 p\n250.000 -2.000 -2.000\n");
}

TEST_F(RegistrosFichero, InsertingACrossSectionVertex) {
  WriteDeviceFile("\\t.tra",
                  "  20.000   -5.000  100.000 B1\n  10.000    0.000   99.000 0\n"
                  "  20.000    5.000  100.500");
  RegPuntoTransversal vertice{};
  vertice.pk = 20.0;
  vertice.desplazamiento = 0.0;
  vertice.cota = 101.0;
  std::strcpy(vertice.codigo, "EJE");
  ASSERT_EQ(InsertarRegistro("\\t.tra", TIPO_FICHERO_TRANSVERSALES, sizeof vertice, &vertice,
                             CompararTransversales),
            1);
  // Sorted, every line the insertion does not add keeping its bytes (the last one its lack
  // of a line end).
  EXPECT_EQ(ReadDeviceFile("\\t.tra"),
            "  10.000    0.000   99.000 0\n  20.000   -5.000  100.000 B1\n"
            "  20.000    0.000  101.000 EJE\n  20.000    5.000  100.500");
  CConjuntoTransversales conjunto;
  EXPECT_EQ(conjunto.Leer("\\t.tra"), 4);
  WriteDeviceFile("\\vacio.tra", "");
  EXPECT_EQ(InsertarRegistro("\\vacio.tra", TIPO_FICHERO_TRANSVERSALES, sizeof vertice, &vertice,
                             CompararTransversales),
            0);
}

TEST_F(RegistrosFichero, ALineLongerThan255CharactersIsRefused) {
  // Name, coordinates and a code that make a line of exactly 255 characters.
  std::string codigo(255 - std::strlen("P1 1.000 2.000 3.000  "), 'c');
  RegPunto justo = Punto("P1", codigo.c_str());
  ASSERT_EQ(AnadirRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, &justo), 1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun").size(), 256u);
  EXPECT_EQ(ContarRegistros("\\p.pun"), 1);
  RegPunto leido{};
  ASSERT_EQ(LeerRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, &leido, 0), 1);
  EXPECT_EQ(std::string(leido.codigo), codigo);
  EXPECT_TRUE(TakeBoxes().empty());

  std::string antes = ReadDeviceFile("\\p.pun");
  RegPunto largo = Punto("P2", (codigo + "c").c_str());
  EXPECT_EQ(AnadirRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, &largo), 0);
  EXPECT_EQ(InsertarRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, sizeof largo, &largo, NoOrdena), 0);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), antes);
  auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 2u);
  EXPECT_EQ(cuadros[0].text, ObtenerMensaje(2, 8, 4));
}

// The line handed to the record parsers by the whole-text walkers: a line of the full 255
// characters with its line end fills the reader's buffer without overrunning it, as a reader
// gets it; a shorter one keeps its "\n".
TEST(LineaLeida, AFullLengthLineStaysInTheReadersBuffer) {
  for (const char* fin : {"\n", "\r\n", "\r"}) {
    for (std::size_t largo : {254u, 255u}) {
      SCOPED_TRACE(::testing::Message() << largo << " characters, end " << std::strlen(fin));
      const std::string texto = std::string(largo, 'x') + fin + "P2 1 2 3\n";
      std::vector<TrozoLinea> trozos;
      RecorrerLineasTexto(texto, [&](const TrozoLinea& t) { trozos.push_back(t); });
      ASSERT_EQ(trozos.size(), 2u);
      char linea[TAM_LINEA_REGISTRO + 8];
      std::memset(linea, '#', sizeof linea);
      CopiarLineaLeida(linea, texto, trozos[0]);
      EXPECT_EQ(std::string(linea), std::string(largo, 'x') + (largo < 255 ? "\n" : ""));
      EXPECT_EQ(linea[TAM_LINEA_REGISTRO], '#') << "written beyond the buffer";
      CopiarLineaLeida(linea, texto, trozos[1]);
      EXPECT_STREQ(linea, "P2 1 2 3\n");
    }
  }
}

// ---- Deleting --------------------------------------------------------------------

TEST_F(RegistrosFichero, DeletingRecordN) {
  WriteDeviceFile("\\obra\\uno.pun", "1 1 2 3\n");
  ASSERT_EQ(BorrarRegistro("\\obra\\uno.pun", 0, TIPO_FICHERO_TEXTO), 1);
  EXPECT_TRUE(platform::FileExists("\\obra\\uno.pun"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\uno.pun"), "");

  // Record n is counted as the readers count records: a comment or a short line
  // before it does not shift it, and both stay.
  const std::string bases = "* bases\nB1 1 2 3 1\nxx\nB2 4 5 6 1\nB3 7 8 9 1";
  WriteDeviceFile("\\obra\\b.bse", bases);
  EXPECT_EQ(BorrarRegistro("\\obra\\b.bse", 3, TIPO_FICHERO_TEXTO), 0);
  EXPECT_EQ(BorrarRegistro("\\obra\\b.bse", -1, TIPO_FICHERO_TEXTO), 0);
  EXPECT_EQ(BorrarRegistro("\\obra\\b.bse", 0, 6), 0) << "a mode that is no record kind";
  EXPECT_EQ(ReadDeviceFile("\\obra\\b.bse"), bases);
  ASSERT_EQ(BorrarRegistro("\\obra\\b.bse", 1, TIPO_FICHERO_TEXTO), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\b.bse"), "* bases\nB1 1 2 3 1\nxx\nB3 7 8 9 1");
  ASSERT_EQ(BorrarRegistro("\\obra\\b.bse", 1, TIPO_FICHERO_TEXTO), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\b.bse"), "* bases\nB1 1 2 3 1\nxx\n");

  EXPECT_EQ(BorrarRegistro("\\obra\\no.bse", 0, TIPO_FICHERO_TEXTO), 0);
  EXPECT_EQ(Entradas("\\obra\\*"), "b.bse uno.pun ") << "no scratch file is left";
  EXPECT_EQ(Entradas("\\prog\\*"), "leeme.txt ") << "the program folder is not used";
}

TEST_F(RegistrosFichero, DeletingFromAFieldBookKeepsItsOtherLines) {
  WriteDeviceFile("\\l.lea",
                  "* libreta\n\nS E1 1.500 0.000\nP 1 10 100 50 1.6 C1\n"
                  "P 2 20 100 60 1.6 C2\n");
  ASSERT_EQ(BorrarRegistro("\\l.lea", 1, TIPO_FICHERO_LECTURAS), 1);
  EXPECT_EQ(ReadDeviceFile("\\l.lea"), "* libreta\n\nS E1 1.500 0.000\nP 2 20 100 60 1.6 C2\n");

  // Lines the parser rejects do not count, lower-case kinds do: record n is the record
  // that LeerRegistro returns for n.
  WriteDeviceFile("\\l.lea", "S E1 1.5 0\nP roto\np 7 1 2 3 4 X\nP 8 1 2 3 4 Y");
  RegLectura lectura{};
  ASSERT_EQ(LeerRegistro("\\l.lea", TIPO_FICHERO_LECTURAS, &lectura, 1), 1);
  EXPECT_STREQ(lectura.nombre, "7");
  ASSERT_EQ(BorrarRegistro("\\l.lea", 1, TIPO_FICHERO_LECTURAS), 1);
  EXPECT_EQ(ReadDeviceFile("\\l.lea"), "S E1 1.5 0\nP roto\nP 8 1 2 3 4 Y");
  EXPECT_EQ(BorrarRegistro("\\l.lea", 2, TIPO_FICHERO_LECTURAS), 0);
}

// A point or a base found by name is replaced or deleted at its position: the lines that are
// no records of the kind (a header row, a line refused for a non-number) are passed over and
// stay as they stand.
TEST_F(RegistrosFichero, PointsAndBasesAreReplacedAndDeletedAtTheirPosition) {
  const std::string puntos =
      "NAME X Y Z CODE\nP1 1 1 1 EJE\nP1b x 1 1 EJE\nP2 2 2 2 EJE\nP3 3 3 3 EJE\n";
  WriteDeviceFile("\\p.pun", puntos);
  int indice = -1;
  ASSERT_EQ(BuscarPuntoPorNombreEnFichero("P2", "\\p.pun", &indice), 1);
  RegPunto nuevo = Punto("P2", "POZO");
  ASSERT_EQ(
      ReemplazarRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, sizeof nuevo, indice, &nuevo, nullptr), 1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"),
            "NAME X Y Z CODE\nP1 1 1 1 EJE\nP1b x 1 1 EJE\nP2 1.000 2.000 3.000 POZO \n"
            "P3 3 3 3 EJE\n");
  ASSERT_EQ(BorrarRegistro("\\p.pun", indice, TIPO_FICHERO_PUNTOS), 1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"),
            "NAME X Y Z CODE\nP1 1 1 1 EJE\nP1b x 1 1 EJE\nP3 3 3 3 EJE\n");

  WriteDeviceFile("\\b.bse", "NOMBRE X Y Z K\nB1 1 2 3 1\nB2 4 5 6 1\n");
  ASSERT_EQ(BuscarIndiceBaseEnFichero("B2", "\\b.bse", &indice), 1);
  ASSERT_EQ(BorrarRegistro("\\b.bse", indice, TIPO_FICHERO_BASES), 1);
  EXPECT_EQ(ReadDeviceFile("\\b.bse"), "NOMBRE X Y Z K\nB1 1 2 3 1\n");
}

TEST_F(RegistrosFichero, CopyingWithoutARecord) {
  WriteDeviceFile("\\a.txt", "uno 1\ndos 2\ntres 3");
  ASSERT_EQ(CopiarSinRegistro("\\a.txt", "\\b.txt", 1, TIPO_FICHERO_TEXTO), 1);
  EXPECT_EQ(ReadDeviceFile("\\b.txt"), "uno 1\ntres 3");
  ASSERT_EQ(CopiarSinRegistro("\\a.txt", "\\b.txt", 9, TIPO_FICHERO_TEXTO), 1);
  EXPECT_EQ(ReadDeviceFile("\\b.txt"), "uno 1\ndos 2\ntres 3");
  EXPECT_EQ(CopiarSinRegistro("\\no.txt", "\\b.txt", 0, TIPO_FICHERO_TEXTO), 0);
}

// ---- Failed rewrites -----------------------------------------------------------

TEST_F(RegistrosFichero, ARewriteInterruptedBeforeItsRenameLeavesTheOriginal) {
  std::string bases;
  for (int i = 0; i < 40; ++i) bases += "B" + std::to_string(100 + i) + " 1 2 3 1 base\r\n";
  WriteDeviceFile("\\obra\\b.bse", bases);
  RegBase nueva = Base("A0", 5);
  {
    testsupport::ScopedWriteLimit limite(512);  // the new file stops part-way
    EXPECT_EQ(
        InsertarRegistro("\\obra\\b.bse", TIPO_FICHERO_BASES, sizeof nueva, &nueva, CompararBases),
        0);
    EXPECT_EQ(BorrarRegistro("\\obra\\b.bse", 3, TIPO_FICHERO_TEXTO), 0);
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\b.bse"), bases);
  EXPECT_EQ(Entradas("\\obra\\*"), "b.bse ");
  // Without the limit both work.
  EXPECT_EQ(BorrarRegistro("\\obra\\b.bse", 3, TIPO_FICHERO_TEXTO), 1);
  EXPECT_EQ(ContarRegistros("\\obra\\b.bse"), 39);
}

TEST_F(RegistrosFichero, ReplacingARecordIsOneRewriteInOrderOrInPlace) {
  // A sorted kind: the replaced base takes its place in name order.
  WriteDeviceFile("\\b.bse", "a 1 2 10 1\nB 2 4 10 1\nc 3 6 10 1 fin\n");
  RegBase z = Base("z", 9);
  ASSERT_EQ(ReemplazarRegistro("\\b.bse", TIPO_FICHERO_BASES, sizeof z, 0, &z, CompararBases), 1);
  // The other bases keep their lines, and the new one the numbers it shares with the base it
  // replaces as they were written.
  EXPECT_EQ(ReadDeviceFile("\\b.bse"), "B 2 4 10 1\nc 3 6 10 1 fin\nz 9.000 18.000 10 1\n");
  // Points: point n's own line (the header row is no point), every other line as it stands
  // (comments, CR LF).
  const std::string puntos = "* obra\r\n1 1 1 1 EJE\r\nNombre X Y\r\n2 2 2 2 BORDE\tMEDIDO\r\n";
  WriteDeviceFile("\\p.pun", puntos);
  RegPunto nuevo = Punto("2b", "POZO");
  std::strcpy(nuevo.descripcion, "MEDIDO");
  ASSERT_EQ(ReemplazarRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, sizeof nuevo, 1, &nuevo, nullptr),
            1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"),
            "* obra\r\n1 1 1 1 EJE\r\nNombre X Y\r\n2b 1.000 2.000 3.000 POZO\tMEDIDO\r\n");
  // A header row of a bases file is no base: it stays where it is.
  WriteDeviceFile("\\c.bse", "Nombre X Y Z K\na 1 2 10 1\n");
  EXPECT_EQ(ReemplazarRegistro("\\c.bse", TIPO_FICHERO_BASES, sizeof z, 0, &z, CompararBases), 1);
  EXPECT_EQ(ReadDeviceFile("\\c.bse"), "Nombre X Y Z K\nz 9.000 18.000 10 1\n");
  // No record n, a file whose record lines count whether they parse or not with a line that
  // does not, or a rewrite that stops part-way: 0 and the file as it was.
  EXPECT_EQ(ReemplazarRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, sizeof nuevo, 2, &nuevo, nullptr),
            0);
  WriteDeviceFile("\\c.lon", "PK VALOR\n100 5 a\n");
  RegPkValor valor{100.0, 2.0, "n"};
  EXPECT_EQ(ReemplazarRegistro("\\c.lon", TIPO_FICHERO_LONGITUDINAL, sizeof valor, 0, &valor,
                               OrdenPkValor),
            0);
  EXPECT_EQ(ReadDeviceFile("\\c.lon"), "PK VALOR\n100 5 a\n");
  WriteDeviceFile("\\p.pun", puntos);
  const std::string bases = ReadDeviceFile("\\b.bse");
  {
    testsupport::ScopedWriteLimit limite(20);
    EXPECT_EQ(ReemplazarRegistro("\\p.pun", TIPO_FICHERO_PUNTOS, sizeof nuevo, 1, &nuevo, nullptr),
              0);
    EXPECT_EQ(ReemplazarRegistro("\\b.bse", TIPO_FICHERO_BASES, sizeof z, 1, &z, CompararBases), 0);
  }
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), puntos);
  EXPECT_EQ(ReadDeviceFile("\\b.bse"), bases);
}

// ---- Key search ------------------------------------------------------------------

TEST_F(RegistrosFichero, FindingARecordByItsKey) {
  WriteDeviceFile("\\p.pun", "P9 1 2 3\nP10 4 5 6 EJE");
  RegPunto punto = Punto("p10", "");
  EXPECT_EQ(ExisteRegistroConClave("\\p.pun", TIPO_FICHERO_PUNTOS, 0, &punto), 1);
  std::strcpy(punto.nombre, "P1");
  EXPECT_EQ(ExisteRegistroConClave("\\p.pun", TIPO_FICHERO_PUNTOS, 0, &punto), 0);
  EXPECT_EQ(ExisteRegistroConClave("\\no.pun", TIPO_FICHERO_PUNTOS, 0, &punto), 0);

  WriteDeviceFile("\\t.per", "0.000 -2.000 -2.000\n100.000 -2.000 2.000\n");
  RegPeralte peralte{100.0004, "", ""};
  EXPECT_EQ(ExisteRegistroConClave("\\t.per", TIPO_FICHERO_PERALTES, 0, &peralte), 0);
  peralte.pk = 100.0;
  EXPECT_EQ(ExisteRegistroConClave("\\t.per", TIPO_FICHERO_PERALTES, 0, &peralte), 1);
  WriteDeviceFile("\\t.per", "0.000 -2.000\n100.000 -2.000 2.000\n");
  EXPECT_EQ(ExisteRegistroConClave("\\t.per", TIPO_FICHERO_PERALTES, 0, &peralte), 0)
      << "a record that cannot be read fails the search";

  WriteDeviceFile("\\l.lea", "\nS Base1 1.5 0\nE Base2 10 100 - 1.6\n");
  RegLectura lectura{};
  std::strcpy(lectura.nombre, "BASE2");
  EXPECT_EQ(ExisteRegistroConClave("\\l.lea", TIPO_FICHERO_LECTURAS, 0, &lectura), 1);

  WriteDeviceFile("\\t.tra", "10 0 99 0\n");
  RegPuntoTransversal vertice{10.0, 0.0, 99.0, "0", 0};
  EXPECT_EQ(ExisteRegistroConClave("\\t.tra", TIPO_FICHERO_TRANSVERSALES, 0, &vertice), 0);
}

}  // namespace
