// Bases and points files: their lines, the pun and prn/csv readers, the table and list
// readers and writers on every kind of line, the lookups, the next point name, updating
// points in a file and the checks of typed names and codes.
#include "project/RegistrosPuntos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"
#include "tests/support/device_fixture.h"

namespace {

// Builds a point whose coordinates follow from x: y is x + 0.5 and z is 100.25, so Punto("3", 3)
// is expected in a file as "3 3.000 3.500 100.250". The copies check no length, so the texts
// passed in must fit the fields of the record; the tests for overlong lines pass codes of 250
// characters.
RegPunto Punto(const char* nombre, double x, const char* codigo = "", const char* desc = "") {
  RegPunto p{};
  std::strcpy(p.nombre, nombre);
  p.x = x;
  p.y = x + 0.5;
  p.z = 100.25;
  std::strcpy(p.codigo, codigo);
  std::strcpy(p.descripcion, desc);
  return p;
}

// The scale factor 0.99987654 uses the eight decimals that FormatearBase writes, and y is twice x,
// so swapped coordinates would show unless x is 0.
RegBase Base(const char* nombre, double x, const char* desc = "") {
  RegBase b{};
  std::strcpy(b.nombre, nombre);
  b.x = x;
  b.y = 2 * x;
  b.z = 10;
  b.factorEscala = 0.99987654;
  std::strcpy(b.descripcion, desc);
  return b;
}

// The result is checked with EXPECT and not ASSERT because gtest's ASSERT macros return without a
// value and so work only in functions returning void. A failed format is reported, but the text is
// still handed back.
std::string LineaPunto(const RegPunto& p) {
  char linea[TAM_LINEA_FORMATEADA];
  EXPECT_EQ(FormatearPunto(linea, &p), 1);
  return linea;
}

// Takes the line by value because the reader wants a writable buffer; the caller's text stays as
// it was. A caller that leaves out resultado gets no sign of a refused line, just whatever the
// reader left in the zeroed record.
RegPunto LeerPunto(std::string linea, int* resultado = nullptr) {
  RegPunto p{};
  int r = LeerLineaPunto(&p, linea.data());
  if (resultado) *resultado = r;
  return p;
}

// The same wrapper as LeerPunto for the prn and csv reader, whose rules for the height differ, so
// one text can give different points through the two helpers.
RegPunto LeerPuntoPrn(std::string linea, int* resultado = nullptr) {
  RegPunto p{};
  int r = LeerLineaPuntoPrnCsv(&p, linea.data());
  if (resultado) *resultado = r;
  return p;
}

// Coordinates may differ by 5e-4, half of the last of the three decimals that the writers keep:
// 11.23449 written as 11.234 still matches. It also lets a height of 0 match the 0.000001 that
// stands for it in csv and prn files. Texts must match exactly, letter case included.
void ExpectMismoPunto(const RegPunto& a, const RegPunto& b) {
  EXPECT_STREQ(a.nombre, b.nombre);
  EXPECT_NEAR(a.x, b.x, 5e-4);
  EXPECT_NEAR(a.y, b.y, 5e-4);
  EXPECT_NEAR(a.z, b.z, 5e-4);
  EXPECT_STREQ(a.codigo, b.codigo);
  EXPECT_STREQ(a.descripcion, b.descripcion);
}

// Copies the names out in list order, so that one comparison checks the count, the order and the
// names together.
std::vector<std::string> Nombres(const CVectorBloques<RegPunto>& lista) {
  std::vector<std::string> nombres;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    nombres.push_back(lista.ConsultarElementoExistente(i)->nombre);
  return nombres;
}

class RegistrosPuntos : public testsupport::DeviceTest {
 protected:
  // Tests that write device files or look at message boxes use this fixture through TEST_F; the
  // plain TEST cases work on lines and records in memory and do without it. The folder is set
  // after the base set-up has run, and again before each test.
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
};

// ---- Lines ----------------------------------------------------------------------------

TEST(LineasBases, ParseAndFormat) {
  RegBase b{};
  char linea[] = "B1,100.5,200.25,50,0";
  // The reader takes a writable char array, hence the local copy of the literal. Commas separate
  // fields as blanks do, and the factor 0 in the last field is read as 1.
  ASSERT_EQ(LeerLineaBase(linea, &b), 1);
  EXPECT_STREQ(b.nombre, "B1");
  EXPECT_DOUBLE_EQ(b.x, 100.5);
  EXPECT_DOUBLE_EQ(b.y, 200.25);
  EXPECT_DOUBLE_EQ(b.z, 50.0);
  EXPECT_DOUBLE_EQ(b.factorEscala, 1.0) << "a scale factor of 0 or less reads as 1";
  EXPECT_STREQ(b.descripcion, "");
  char texto[TAM_LINEA_FORMATEADA];
  FormatearBase(&b, texto);
  // An empty description still leaves the blank after the factor, so the line ends in " \n". Files
  // compared byte by byte further down depend on that blank.
  EXPECT_STREQ(texto, "B1 100.500 200.250 50.000 1.00000000 \n");

  // Four fields make a point but no base: the scale factor has to be there, even if its value is
  // then replaced by 1.
  char cuatro[] = "B1 1 2 3";
  EXPECT_EQ(LeerLineaBase(cuatro, &b), 0);

  // A name of 40 characters is cut to 32 without refusing the line, and the fields after it keep
  // their places. The factor -2 becomes 1, like the 0 above.
  std::string largo = std::string(40, 'N') + " 1 2 3 -2 vértice de la red\tresto\n";
  ASSERT_EQ(LeerLineaBase(largo.data(), &b), 1);
  EXPECT_EQ(std::string(b.nombre), std::string(32, 'N'));
  EXPECT_DOUBLE_EQ(b.factorEscala, 1.0);
  EXPECT_STREQ(b.descripcion, "vértice de la red") << "blanks belong to it, a tab ends it";
}

TEST(LineasPuntos, CodeUpToATabThenTheDescription) {
  // Blanks inside a code belong to it, so "EJE 1" is one code, and the tab is what starts the
  // description. With nothing after the height both texts are empty and the line is still a point.
  RegPunto p = LeerPunto("7 10 20 30 EJE 1\tmuro\n");
  EXPECT_STREQ(p.codigo, "EJE 1");
  EXPECT_STREQ(p.descripcion, "muro");
  p = LeerPunto("7 10 20 30\n");
  EXPECT_STREQ(p.codigo, "");
  EXPECT_STREQ(p.descripcion, "");
  // A description of 40 characters is kept to its first 32. The code and the height are checked
  // too, so that a cut which spilled over into other fields would show.
  p = LeerPunto("7 10 20 30 X\t" + std::string(40, 'd') + "\n");
  EXPECT_EQ(std::string(p.descripcion), std::string(32, 'd'));
  EXPECT_STREQ(p.codigo, "X");
  EXPECT_DOUBLE_EQ(p.z, 30.0);
  int r;
  LeerPunto("7 10 20\n", &r);
  EXPECT_EQ(r, 0) << "the height is required";
}

TEST(LineasPuntos, EveryCodeAndDescriptionComesBackAsWritten) {
  // The written form depends on the description. Without one, the code is followed by a single
  // blank; with one, by a tab. An empty code before a description is written as a blank of its
  // own, which gives the two blanks in "100.250  \tmuro", and the reader drops them again.
  struct Caso {
    const char* codigo;
    const char* descripcion;
    const char* linea;  // as written
  } casos[] = {
      {"EJE 1", "muro", "7 10.000 10.500 100.250 EJE 1\tmuro\n"},
      {"", "muro", "7 10.000 10.500 100.250  \tmuro\n"},
      {"BORDE,ARQ 2", "", "7 10.000 10.500 100.250 BORDE,ARQ 2 \n"},
      {"", "", "7 10.000 10.500 100.250  \n"},
      {"A", "d", "7 10.000 10.500 100.250 A\td\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.linea);
    // Both directions are checked: the text must match the literal line byte by byte, and reading
    // that text must give the same point. A change made alike in writer and reader would pass the
    // second check but not the first.
    RegPunto p = Punto("7", 10, caso.codigo, caso.descripcion);
    std::string linea = LineaPunto(p);
    EXPECT_EQ(linea, caso.linea);
    ExpectMismoPunto(LeerPunto(linea), p);
  }
}

TEST(LineasPuntos, LinesWrittenWithABlankBeforeTheDescriptionReadAsBefore) {
  // The program used to write "code description" with a blank: the description was
  // always read as part of the code, and still is.
  RegPunto p = LeerPunto("7 10.000 20.000 30.000 EJE muro\n");
  EXPECT_STREQ(p.codigo, "EJE muro");
  EXPECT_STREQ(p.descripcion, "");
  // Extra blanks before the text do not mark an empty code: they are skipped and "muro" becomes
  // the code. A tab is needed to show where the description starts.
  p = LeerPunto("7 10.000 20.000 30.000  muro\n");
  EXPECT_STREQ(p.codigo, "muro");
  EXPECT_STREQ(p.descripcion, "");
  // Tab-separated lines from other programs keep their reading too.
  p = LeerPunto("7\t10\t20\t30\tEJE\tmuro\n");
  EXPECT_STREQ(p.codigo, "EJE");
  EXPECT_STREQ(p.descripcion, "muro");
}

TEST(LineasPuntos, PrnAndCsvHeightRules) {
  // In these files the height may be missing, so the fourth field counts as one if it has a
  // decimal point and is not zero. In "7,10,20,15,BORDE" the 15 has no point, so it becomes the
  // code, the height is 0 and BORDE is dropped. In the line with "EJE 2  \tmuro alto" the code
  // loses its trailing blanks and the description stops at its first blank.
  struct Caso {
    const char* linea;
    double z;
    const char* codigo;
    const char* descripcion;
  } casos[] = {
      {"7,10,20,30.5,BORDE", 30.5, "BORDE", ""},
      {"7,10,20,BORDE", 0.0, "BORDE", ""},
      {"7,10,20,0.000,BORDE", 0.0, "0.000", ""},  // zero is no height: the rest is ignored
      {"7,10,20,15,BORDE", 0.0, "15", ""},        // no decimal point: the code
      {"7,10,20", 0.0, "", ""},
      {"7 10 20 -3.25 EJE 2  \tmuro alto\r\n", -3.25, "EJE 2", "muro"},
      {"7,10,20,.5,X", 0.5, "X", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.linea);
    int r;
    RegPunto p = LeerPuntoPrn(caso.linea, &r);
    ASSERT_EQ(r, 1);
    EXPECT_STREQ(p.nombre, "7");
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    EXPECT_DOUBLE_EQ(p.y, 20.0);
    EXPECT_DOUBLE_EQ(p.z, caso.z);
    EXPECT_STREQ(p.codigo, caso.codigo);
    EXPECT_STREQ(p.descripcion, caso.descripcion);
  }
  int r;
  // The height may be left out, but x and y may not: a name with one coordinate is refused.
  LeerPuntoPrn("7,10\n", &r);
  EXPECT_EQ(r, 0);
}

// ---- Files: readers and writers ----------------------------------------------------------

// A points file with every kind of line: a comment, short lines, CR LF and LF line ends,
// old and new description forms, and a last line without a line end.
const char kFicheroPuntos[] =
    "* puntos de la obra\r\n"
    "1 100 200 10 EJE\r\n"
    "\r\n"
    "abc\n"
    "2 101.5 201.5 11.5 BORDE,ARQ 2\tmuro\r\n"
    "* 9 9 9 comentario\n"
    "3 102 202 12 EJE muro\n"
    "4 103 203 13  \tpozo";

TEST_F(RegistrosPuntos, ListAndTableReadTheSameRecordLinesAsTheCount) {
  WriteDeviceFile("\\obra\\p.pun", kFicheroPuntos);
  CVectorBloques<RegPunto> lista(128);
  ASSERT_EQ(LeerListaPuntos(&lista, "\\obra\\p.pun"), 1);
  // The two comments, the empty line and the lone "abc" give no points and take no position, so
  // the fourth point has index 3 although it stands on the eighth line.
  EXPECT_EQ(Nombres(lista), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_STREQ(lista.ObtenerElemento(1)->codigo, "BORDE,ARQ 2");
  EXPECT_STREQ(lista.ObtenerElemento(1)->descripcion, "muro");
  EXPECT_STREQ(lista.ObtenerElemento(2)->codigo, "EJE muro");
  EXPECT_STREQ(lista.ObtenerElemento(3)->codigo, "");
  EXPECT_STREQ(lista.ObtenerElemento(3)->descripcion, "pozo") << "the unterminated last line";

  const int cuenta = ContarRegistros("\\obra\\p.pun");
  // The count has to agree with what the table reader stores, because the table is allocated from
  // it before anything is read. A reader that accepted one line more than was counted would write
  // past the points.
  ASSERT_EQ(cuenta, 4);
  // The table is sized as its callers size it; the spare element must stay untouched
  // even though the comment "* 9 9 9 comentario" would parse as a point.
  std::vector<RegPunto> tabla(cuenta + 1, Punto("centinela", 0));
  ASSERT_EQ(LeerTablaPuntos(tabla.data(), "\\obra\\p.pun"), 1);
  for (int i = 0; i < cuenta; ++i) ExpectMismoPunto(tabla[i], *lista.ObtenerElemento(i));
  EXPECT_STREQ(tabla[cuenta].nombre, "centinela");

  EXPECT_EQ(LeerListaPuntos(&lista, "\\obra\\no.pun"), 0);
  EXPECT_EQ(LeerTablaPuntos(tabla.data(), "\\obra\\no.pun"), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 4) << "the list is not emptied";
}

TEST_F(RegistrosPuntos, PointsRoundTripThroughAFile) {
  WriteDeviceFile("\\obra\\p.pun", kFicheroPuntos);
  CVectorBloques<RegPunto> leidos(128);
  ASSERT_EQ(LeerListaPuntos(&leidos, "\\obra\\p.pun"), 1);
  ASSERT_EQ(GrabarListaPuntos("\\obra\\copia.pun", &leidos), 1);
  // The copy is built from the list alone, so comments, short lines and CR LF ends are gone and
  // numbers have three decimals. "EJE muro" comes out as a code with a trailing blank, since it
  // was read as a code without a description.
  EXPECT_EQ(ReadDeviceFile("\\obra\\copia.pun"),
            "1 100.000 200.000 10.000 EJE \n"
            "2 101.500 201.500 11.500 BORDE,ARQ 2\tmuro\n"
            "3 102.000 202.000 12.000 EJE muro \n"
            "4 103.000 203.000 13.000  \tpozo\n");
  CVectorBloques<RegPunto> otra(128);
  ASSERT_EQ(LeerListaPuntos(&otra, "\\obra\\copia.pun"), 1);
  ASSERT_EQ(otra.ObtenerNumElementos(), 4);
  for (int i = 0; i < 4; ++i)
    ExpectMismoPunto(*otra.ObtenerElemento(i), *leidos.ObtenerElemento(i));

  // The table writer gives the same file; no points give an empty file.
  std::vector<RegPunto> tabla(5);
  ASSERT_EQ(LeerTablaPuntos(tabla.data(), "\\obra\\copia.pun"), 1);
  ASSERT_EQ(GrabarTablaPuntos("\\obra\\tabla.pun", tabla.data(), 4), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\tabla.pun"), ReadDeviceFile("\\obra\\copia.pun"));
  CVectorBloques<RegPunto> vacia(128);
  // The file holds four points at this moment, so this shows that writing an empty list empties an
  // existing file and does not leave the old contents.
  ASSERT_EQ(GrabarListaPuntos("\\obra\\tabla.pun", &vacia), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\tabla.pun"), "");
}

TEST_F(RegistrosPuntos, CsvFilesAreReadWithTheirOwnRules) {
  // The extension chooses the rules, and upper case ".CSV" gets them too. Point 8 has no height,
  // so BORDE is its code with height 0; for point 9 the 15 without a decimal point is the code and
  // X is dropped.
  WriteDeviceFile("\\obra\\p.CSV", "7,10,20,30.5,BORDE\r\n8,11,21,BORDE\r\n9,12,22,15,X");
  CVectorBloques<RegPunto> lista(128);
  ASSERT_EQ(LeerListaPuntos(&lista, "\\obra\\p.CSV"), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 3);
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(0)->z, 30.5);
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(1)->z, 0.0);
  EXPECT_STREQ(lista.ObtenerElemento(2)->codigo, "15");
  RegPunto tabla[4];
  ASSERT_EQ(LeerTablaPuntos(tabla, "\\obra\\p.CSV"), 1);
  EXPECT_STREQ(tabla[0].codigo, "BORDE");
  EXPECT_DOUBLE_EQ(tabla[0].z, 30.5);
}

// Every writer of a points file writes a csv or prn file in a form its reader reads back
// as written: a point of height 0 (which that reader would take 0.000 for the code of)
// keeps its code of one word, of several, one that reads as a number, none, and its
// description. The lines themselves, by hand: without a description and with a code of one
// field that is no height, the height is left out; otherwise it is written as 0.000001.
TEST_F(RegistrosPuntos, EveryWriterWritesACsvOrPrnFileItReadsBackAsWritten) {
  // Works on a copy of the point and clears just the height, because 0 is the value that the csv
  // and prn reader does not accept as a height.
  auto Cero = [](RegPunto p) {
    p.z = 0;
    return p;
  };
  const std::vector<RegPunto> puntos = {
      Cero(Punto("1", 10, "EJE")),      Cero(Punto("2", 11, "EJE 1", "muro")),
      Cero(Punto("3", 12, "1.5")),      Cero(Punto("4", 13)),
      Cero(Punto("5", 14, "", "pozo")), Punto("6", 15, "BORDE")};
  CVectorBloques<RegPunto> lista(8);
  for (const RegPunto& p : puntos) lista.Anadir(p);
  // Point 1 can drop its height because "EJE" cannot be mistaken for one. Point 3 cannot: its code
  // 1.5 would be read as the height, so 0.000001 goes before it. Point 2 needs the height as its
  // code has two words and a description follows. Point 6 has a real height and is written in the
  // usual form.
  const std::string esperado =
      "1 10.000 10.500 EJE\n"
      "2 11.000 11.500 0.000001 EJE 1\tmuro\n"
      "3 12.000 12.500 0.000001 1.5 \n"
      "4 13.000 13.500\n"
      "5 14.000 14.500 0.000001  \tpozo\n"
      "6 15.000 15.500 100.250 BORDE \n";
  using Escritor = std::function<int(const char*)>;
  // Wraps the writers in one signature, a path in and 1 for success, so the same checks run on
  // each. They take different routes: whole list, whole table, update by name, append, and
  // replacement of the last line.
  const std::vector<std::pair<const char*, Escritor>> escritores = {
      {"GrabarListaPuntos", [&](const char* f) { return GrabarListaPuntos(f, &lista); }},
      {"GrabarTablaPuntos", [&](const char* f) { return GrabarTablaPuntos(f, puntos.data(), 6); }},
      {"ActualizarPuntosEnFichero",
       [&](const char* f) {
         // The wrapper gives 1 whatever the update returns; the comparison of the file's contents
         // afterwards is what judges this writer.
         ActualizarPuntosEnFichero(f, &lista);
         return 1;
       }},
      {"AnadirPunto",
       [&](const char* f) {
         for (const RegPunto& p : puntos)
           if (!AnadirPunto(f, &p)) return 0;
         return 1;
       }},
      {"ReemplazarUltimoPuntoFichero",
       [&](const char* f) {
         // Appends point 6 as a filler and then replaces it with the point wanted, so each of the
         // six final lines has gone through the replacement and none of the fillers may remain.
         for (const RegPunto& p : puntos)
           if (!AnadirPunto(f, &puntos[5]) || !ReemplazarUltimoPuntoFichero(f, &p)) return 0;
         return 1;
       }},
  };
  // The writers do not create missing folders, so the folder has to exist before the first of them
  // runs.
  CreateDirectory("\\obra");
  for (const char* fichero : {"\\obra\\p.csv", "\\obra\\p.PRN"}) {
    for (const auto& [nombre, escribir] : escritores) {
      SCOPED_TRACE(std::string(fichero) + " " + nombre);
      // The updating and appending writers add to what they find. Starting from no file keeps the
      // points of the previous writer from being counted in.
      DeleteFile(fichero);
      ASSERT_EQ(escribir(fichero), 1);
      EXPECT_EQ(ReadDeviceFile(fichero), esperado);
      CVectorBloques<RegPunto> leidos(8);
      ASSERT_EQ(LeerListaPuntos(&leidos, fichero), 1);
      ASSERT_EQ(leidos.ObtenerNumElementos(), 6);
      for (int i = 0; i < 6; ++i) ExpectMismoPunto(*leidos.ObtenerElemento(i), puntos[i]);
    }
  }
}

TEST_F(RegistrosPuntos, AWriteThatCannotBeCompletedLeavesTheFileAsItWas) {
  WriteDeviceFile("\\p.pun", "1 1 2 3 EJE\n");
  CVectorBloques<RegPunto> lista(128);
  // The name and coordinates "2 1.000 1.500 100.250 " take 22 characters, and with the 250 of the
  // code the line reaches 272, past the limit of 255.
  lista.Anadir(Punto("2", 1, std::string(250, 'c').c_str()));  // a line over 255 characters
  EXPECT_EQ(GrabarListaPuntos("\\p.pun", &lista), 0);
  // The old line has no decimals, so even a rewrite of the same point in the writer's own format
  // would be noticed here.
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), "1 1 2 3 EJE\n");
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 8, 4));
  EXPECT_EQ(GrabarListaPuntos("\\no\\existe\\p.pun", &lista), 0);
}

// Mixes blanks and commas as separators, a comment, a factor of 0, a line with too few fields, and
// a last line without an end whose text after the tab belongs to no field.
const char kFicheroBases[] =
    "* bases\r\n"
    "B1 100 200 50 0 vértice norte\r\n"
    "B2,300,400,60,1.0001\r\n"
    "malas 1 2 3\n"
    "B3 500 600 70 0.9999 pilar\tnotas";

TEST_F(RegistrosPuntos, BasesRoundTripThroughAFile) {
  WriteDeviceFile("\\obra\\b.bse", kFicheroBases);
  CVectorBloques<RegBase> lista(128);
  ASSERT_EQ(LeerListaBases(&lista, "\\obra\\b.bse"), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 3) << "the line with four fields is no base";
  EXPECT_STREQ(lista.ObtenerElemento(0)->descripcion, "vértice norte");
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(0)->factorEscala, 1.0);
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(1)->factorEscala, 1.0001);
  EXPECT_STREQ(lista.ObtenerElemento(2)->descripcion, "pilar");

  ASSERT_EQ(GrabarListaBases("\\obra\\c.bse", &lista), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\c.bse"),
            "B1 100.000 200.000 50.000 1.00000000 vértice norte\n"
            "B2 300.000 400.000 60.000 1.00010000 \n"
            "B3 500.000 600.000 70.000 0.99990000 pilar\n");

  // ContarRegistros counts "malas 1 2 3" as a record although the base readers skip it, so it
  // gives 4 for three bases. As a table size that is large enough; as a number of bases it is not
  // exact, which is why tabla[3] stays untouched. ContarRegistrosDeTipo, tested further down,
  // counts the bases themselves.
  const int cuenta = ContarRegistros("\\obra\\b.bse");
  ASSERT_EQ(cuenta, 4);
  std::vector<RegBase> tabla(cuenta + 1, Base("centinela", 0));
  ASSERT_EQ(LeerBasesEnTabla(tabla.data(), "\\obra\\b.bse"), 1);
  EXPECT_STREQ(tabla[2].nombre, "B3");
  EXPECT_STREQ(tabla[3].nombre, "centinela");
  // Record by record, the line that is no base stops the read.
  EXPECT_EQ(LeerTodasLasBases(tabla.data(), "\\obra\\b.bse"), 0);
  // The rewritten file has no line that is not a base, so the strict reader that failed on the
  // original gets through it.
  ASSERT_EQ(LeerTodasLasBases(tabla.data(), "\\obra\\c.bse"), 1);
  EXPECT_STREQ(tabla[1].nombre, "B2");
  ASSERT_EQ(GrabarTablaBases("\\obra\\d.bse", tabla.data(), 3), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\d.bse"), ReadDeviceFile("\\obra\\c.bse"));
  EXPECT_EQ(GrabarTablaBases("\\obra\\d.bse", tabla.data(), 0), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\d.bse"), "");
  EXPECT_EQ(LeerBasesEnTabla(tabla.data(), "\\obra\\no.bse"), 0);
  EXPECT_EQ(LeerTodasLasBases(tabla.data(), "\\obra\\no.bse"), 0);
}

// ---- Bases: lookups ------------------------------------------------------------------------

TEST_F(RegistrosPuntos, BaseLookups) {
  WriteDeviceFile("\\b.bse", "* red\nB1 1 2 3 1\nb2 4 5 6 1 primera\nB2 7 8 9 1 segunda\n");
  int indice = 99;
  // Names match without regard to letter case, and the comment takes no number: B1 is 0, b2 is 1
  // and B2 is 2. This lookup gives the first match, while BuscarIndiceBaseEnFichero below gives
  // the last.
  EXPECT_EQ(BuscarIndiceBase("b2", "\\b.bse", &indice), 1);
  EXPECT_EQ(indice, 1) << "the first of that name, by record number";
  EXPECT_EQ(BuscarIndiceBase("B9", "\\b.bse", &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);
  indice = 99;
  EXPECT_EQ(BuscarIndiceBase("B1", "\\no.bse", &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);

  EXPECT_EQ(BuscarIndiceBaseEnFichero("B2", "\\b.bse", &indice), 1);
  EXPECT_EQ(indice, 2) << "the last of that name";
  EXPECT_EQ(BuscarIndiceBaseEnFichero("B9", "\\b.bse", &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);
  // Set back to 99 to tell an index left alone from one set to INDICE_NO_ENCONTRADO. The two
  // lookups differ here: for a missing file BuscarIndiceBase does set it, so a caller of this one
  // must look at the result before using the index.
  indice = 99;
  EXPECT_EQ(BuscarIndiceBaseEnFichero("B1", "\\no.bse", &indice), 0);
  EXPECT_EQ(indice, 99) << "an unreadable file leaves the index";

  RegBase base;
  // Reading by name takes the first match, so asking for "B2" gives the record stored as "b2". The
  // last argument chooses the reaction to an unknown name: 0 shows a message box, 1 stays quiet;
  // both return 0.
  ASSERT_EQ(LeerBasePorNombre(&base, "\\b.bse", "B2", 0), 1);
  EXPECT_STREQ(base.descripcion, "primera");
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(LeerBasePorNombre(&base, "\\b.bse", "B9", 1), 0);
  EXPECT_TRUE(TakeBoxes().empty()) << "silent";
  EXPECT_EQ(LeerBasePorNombre(&base, "\\b.bse", "B9", 0), 0);
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, std::string(ObtenerMensaje(0, 4, 86)) + " : B9");

  ASSERT_EQ(LeerBasePorIndice("\\b.bse", 2, &base), 1);
  EXPECT_STREQ(base.descripcion, "segunda");
  char nombre[72];
  ASSERT_EQ(LeerNombreBase("\\b.bse", 1, nombre), 1);
  EXPECT_STREQ(nombre, "b2");
  // Positions start at 0, so with three bases 3 is already past the end. Loops over the names can
  // stop on this 0.
  EXPECT_EQ(LeerNombreBase("\\b.bse", 3, nombre), 0);

  std::string celdas[6];
  ASSERT_EQ(LlenarCeldasBase(celdas, "\\b.bse", 1), 1);
  EXPECT_EQ(celdas[0], "b2");
  EXPECT_EQ(celdas[1], "4.000");
  EXPECT_EQ(celdas[3], "6.000");
  // The cell shows the factor with seven decimals, one fewer than the file line, and the
  // coordinates with three.
  EXPECT_EQ(celdas[4], "1.0000000");
  EXPECT_EQ(celdas[5], "primera");
  EXPECT_EQ(LlenarCeldasBase(celdas, "\\b.bse", 7), 0);
}

// ---- Positions: lines that are no points or bases hold none --------------------------------

// Files whose points (or bases) have lines that are none before, between and after them: a
// header row, a line refused for a non-number, a comment, a line too short to be a record.
struct FicheroConCabecera {
  const char* fichero;
  const char* texto;
  std::vector<std::string> nombres;  // the points or bases in file order
};
// Refused lines take no position. In the csv file "P2,norte,5" fails on its x, so P2 is found at
// position 1 through its later line. "P3,7,8,COTA" is a point all the same, with height 0 and code
// COTA, though in a pun file a line without a height would be refused.
const FicheroConCabecera kPuntosConCabecera[] = {
    {"\\p.pun",
     "NAME X Y Z CODE\r\n* obra\r\nP1 1 2 3 EJE\r\nP2 4 5 6 BORDE\r\nP2b abc 5 6 BORDE\r\n"
     "P3 7 8 9 EJE\r\nfin\r\nP4 10 11 12 EJE\r\n",
     {"P1", "P2", "P3", "P4"}},
    {"\\p.csv",
     "Nombre,X,Y,Z\nP1,1,2,3.5\nP2,norte,5\nP2,4,5,6.5\nP3,7,8,COTA\n",
     {"P1", "P2", "P3"}},
};

// Every lookup of a point by name gives the position at which every read by position finds
// that point, and the points counted are those positions.
TEST_F(RegistrosPuntos, APointFoundByNameIsReadBackAtItsPosition) {
  for (const FicheroConCabecera& caso : kPuntosConCabecera) {
    SCOPED_TRACE(caso.fichero);
    WriteDeviceFile(caso.fichero, caso.texto);
    const int n = static_cast<int>(caso.nombres.size());
    // Counts the lines that really parse as points, four in the pun file and three in the csv,
    // which makes it a valid upper bound for the positions used below.
    EXPECT_EQ(ContarRegistrosDeTipo(caso.fichero, TIPO_FICHERO_PUNTOS), n);
    CVectorBloques<RegPunto> lista(128);
    ASSERT_EQ(LeerListaPuntos(&lista, caso.fichero), 1);
    ASSERT_EQ(Nombres(lista), caso.nombres);
    for (int i = 0; i < n; ++i) {
      // The last point of a name: P2 of the csv file stands once, after a refused line.
      const char* nombre = caso.nombres[static_cast<std::size_t>(i)].c_str();
      SCOPED_TRACE(nombre);
      // 99 is neither a position in these files nor a value the lookups give back, so a lookup
      // that reported success without setting its index would fail the checks.
      int enFichero = 99, conCodigo = 99;
      ASSERT_EQ(BuscarPuntoPorNombreEnFichero(nombre, caso.fichero, &enFichero), 1);
      // An empty code turns this into a search by name alone, which must then agree with the plain
      // search by name.
      ASSERT_EQ(BuscarPuntoPorNombreYCodigo(nombre, "", caso.fichero, &conCodigo), 1);
      EXPECT_EQ(enFichero, i);
      EXPECT_EQ(conCodigo, i);
      RegPunto punto{};
      ASSERT_EQ(LeerPuntoPorIndice(caso.fichero, i, &punto), 1);
      ExpectMismoPunto(punto, *lista.ObtenerElemento(i));
      char leido[64] = "";
      ASSERT_EQ(LeerNombrePunto(caso.fichero, i, leido), 1);
      EXPECT_STREQ(leido, nombre);
      RegPunto3D xyz{};
      ASSERT_EQ(LeerCoordenadasPunto(caso.fichero, i, &xyz), 1);
      EXPECT_EQ(xyz.X, punto.x);
      std::string celdas[6];
      ASSERT_EQ(LlenarCeldasPunto(celdas, caso.fichero, i), 1);
      EXPECT_EQ(celdas[0], nombre);
    }
    RegPunto fuera{};
    EXPECT_EQ(LeerPuntoPorIndice(caso.fichero, n, &fuera), 0) << "no point after the last";
  }
}

// The same for bases: the first and the last of a name, by name, and read at that position.
TEST_F(RegistrosPuntos, ABaseFoundByNameIsReadBackAtItsPosition) {
  WriteDeviceFile("\\b.bse",
                  "NOMBRE X Y Z K DESCRIPCION\n* red\nB1 1 2 3 1 norte\nmala 1 2\n"
                  "B2 4 5 6 1 primera\nB3 7 8 9 1\nB2 10 11 12 1 segunda\n");
  EXPECT_EQ(ContarRegistrosDeTipo("\\b.bse", TIPO_FICHERO_BASES), 4);
  // The positions are B1 0, B2 1, B3 2 and the second B2 3; the header, the comment and "mala 1 2"
  // are passed over. Asking for "b2" therefore gives 1 as the first and 3 as the last.
  struct Caso {
    const char* nombre;
    int primera, ultima;
    const char* descripcion;  // of the first
  } casos[] = {{"B1", 0, 0, "norte"}, {"b2", 1, 3, "primera"}, {"B3", 2, 2, ""}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    int primera = 99, ultima = 99;
    ASSERT_EQ(BuscarIndiceBase(caso.nombre, "\\b.bse", &primera), 1);
    ASSERT_EQ(BuscarIndiceBaseEnFichero(caso.nombre, "\\b.bse", &ultima), 1);
    EXPECT_EQ(primera, caso.primera);
    EXPECT_EQ(ultima, caso.ultima);
    RegBase base{}, porNombre{};
    ASSERT_EQ(LeerBasePorIndice("\\b.bse", primera, &base), 1);
    // The stored name keeps its own case, B2 for the search "b2", so the comparison must ignore
    // case as the lookup does.
    EXPECT_TRUE(TextosIguales(base.nombre, caso.nombre));
    EXPECT_STREQ(base.descripcion, caso.descripcion);
    ASSERT_EQ(LeerBasePorNombre(&porNombre, "\\b.bse", caso.nombre, 0), 1);
    EXPECT_STREQ(porNombre.descripcion, caso.descripcion);
    std::string celdas[6];
    ASSERT_EQ(LlenarCeldasBase(celdas, "\\b.bse", ultima), 1);
    EXPECT_TRUE(TextosIguales(celdas[0].c_str(), caso.nombre));
  }
  EXPECT_TRUE(TakeBoxes().empty());
  RegBase fuera{};
  EXPECT_EQ(LeerBasePorIndice("\\b.bse", 4, &fuera), 0);
}

TEST(ListaBases, FirstOfANameAndItsRemoval) {
  CVectorBloques<RegBase> lista(128);
  for (const char* n : {"A", "b", "B", "C"}) lista.Anadir(Base(n, 1));
  int indice = 99;
  EXPECT_EQ(BuscarBaseEnLista("B", &lista, &indice), 1);
  EXPECT_EQ(indice, 1);
  // Unlike the lookups in files, the search in a list leaves the index as it was when the name is
  // not there.
  indice = 99;
  EXPECT_EQ(BuscarBaseEnLista("Z", &lista, &indice), 0);
  EXPECT_EQ(indice, 99);
  // Removes the first match and no more: from A, b, B, C the "b" goes and "B" moves up to position
  // 1. The unknown name "Z" changes nothing.
  BorrarBaseDeLista("b", &lista);
  BorrarBaseDeLista("Z", &lista);
  ASSERT_EQ(lista.ObtenerNumElementos(), 3);
  EXPECT_STREQ(lista.ObtenerElemento(1)->nombre, "B");

  RegBase nueva;
  // Fills the record with a pattern that is neither zero nor a starting value, so the checks below
  // fail for any of those fields that the initialisation forgets.
  std::memset(&nueva, 0x55, sizeof nueva);
  InicializarRegBase(&nueva);
  EXPECT_STREQ(nueva.nombre, "");
  EXPECT_STREQ(nueva.descripcion, "");
  EXPECT_EQ(nueva.x, -99999999.0);
  EXPECT_EQ(nueva.z, -99999999.0);
  EXPECT_EQ(nueva.factorEscala, 1.0);
}

TEST_F(RegistrosPuntos, InsertedBasesKeepTheFileSortedByName) {
  RegBase c = Base("c", 3), a = Base("A", 1), b = Base("B", 2);
  // The first insertion creates the file. The bases arrive as c, A, B and each is put in its
  // sorted place, so the names read in file order give "ABc".
  ASSERT_EQ(InsertarBase("\\b.bse", &c), 1);
  ASSERT_EQ(InsertarBase("\\b.bse", &a), 1);
  ASSERT_EQ(InsertarBase("\\b.bse", &b), 1);
  char nombre[72];
  std::string orden;
  for (int i = 0; LeerNombreBase("\\b.bse", i, nombre); ++i) orden += nombre;
  EXPECT_EQ(orden, "ABc");
}

// ---- Points: names, lookups, updates -------------------------------------------------------

TEST_F(RegistrosPuntos, NextPointNameFollowsTheHighestWholeNumberName) {
  // The next name is the highest leading whole number plus one, with a name that starts with no
  // digits counted as 0. Names 3, A and 12 give 13, and the comparison is by number, so 100 beats
  // 99. Without text names the highest may be negative: -5 and -7 give -4. A file without points
  // gives 1.
  struct Caso {
    const char* fichero;
    const char* siguiente;
  } casos[] = {
      {"3 0 0 0\nA 0 0 0\n12 0 0 0\n", "13"},
      {"A 0 0 0\nB 0 0 0\n", "1"},
      {"", "1"},
      {"* solo un comentario\n", "1"},
      {"-5 0 0 0\n-7 0 0 0\n", "-4"},
      {"12abc 0 0 0\n7 0 0 0\nP20 0 0 0\n", "13"},  // a leading number counts; P20 is 0
      {"100 0 0 0\n99 0 0 0\n0 0 0 0", "101"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.fichero);
    WriteDeviceFile("\\p.pun", caso.fichero);
    // Starts with every field filled, so the checks show that the call resets the whole record and
    // not just the name; data set before the call is lost.
    RegPunto nuevo = Punto("x", 5, "EJE", "d");
    ASSERT_EQ(SiguienteNombrePunto(&nuevo, "\\p.pun"), 1);
    EXPECT_STREQ(nuevo.nombre, caso.siguiente);
    EXPECT_EQ(nuevo.x, -99999999.0);
    EXPECT_EQ(nuevo.y, -99999999.0);
    EXPECT_EQ(nuevo.z, -99999999.0);
    EXPECT_STREQ(nuevo.codigo, "");
    EXPECT_STREQ(nuevo.descripcion, "");
  }
  RegPunto nuevo{};
  // A missing file counts as one without points: the call succeeds and gives "1".
  ASSERT_EQ(SiguienteNombrePunto(&nuevo, "\\no\\existe.pun"), 1);
  EXPECT_STREQ(nuevo.nombre, "1");
}

TEST_F(RegistrosPuntos, PointLookupsInAFile) {
  WriteDeviceFile("\\p.pun",
                  "P1 1 1 1 EJE\nA 2 2 2 BORDE\np1 3 3 3 BORDE\nB 4 4 4 EJE\nC 2 2 2 X\n");
  int indice = 99;
  EXPECT_EQ(BuscarPuntoPorNombreEnFichero("P1", "\\p.pun", &indice), 1);
  EXPECT_EQ(indice, 2) << "the later of P1 and p1";
  EXPECT_EQ(BuscarPuntoPorNombreEnFichero("Q", "\\p.pun", &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);
  // For a missing file this search sets INDICE_NO_ENCONTRADO, while BuscarPuntoPorNombreYCodigo
  // further down leaves the index at 99.
  indice = 99;
  EXPECT_EQ(BuscarPuntoPorNombreEnFichero("P1", "\\no.pun", &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);

  // An empty name or an empty or null code drops that condition, and case is ignored in both. "p1"
  // with "eje" gives 0, the point with both, although the later p1 stands at 2. With no name,
  // "eje" fits positions 0 and 3 and the last one is given.
  struct Caso {
    const char* nombre;
    const char* codigo;
    int resultado;
    int indice;
  } casos[] = {
      {"p1", "eje", 1, 0},  // name and code
      {"P1", "BORDE", 1, 2}, {"A", "EJE", 0, INDICE_NO_ENCONTRADO},
      {"", "eje", 1, 3},  // code only: the last with it
      {"a", "", 1, 1},    // name only
      {"a", nullptr, 1, 1},  {"Z", "", 0, INDICE_NO_ENCONTRADO},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.nombre) + "/" + (caso.codigo ? caso.codigo : "null"));
    indice = 99;
    EXPECT_EQ(BuscarPuntoPorNombreYCodigo(caso.nombre, caso.codigo, "\\p.pun", &indice),
              caso.resultado);
    EXPECT_EQ(indice, caso.indice);
  }
  indice = 99;
  EXPECT_EQ(BuscarPuntoPorNombreYCodigo("A", "", "\\no.pun", &indice), 0);
  EXPECT_EQ(indice, 99);

  // Points A and C both stand at 2, 2, 2. Offsets of 0.00005 lie within the tolerance of 0.0001,
  // and the later of the two is given; the 0.0002 tried next on the height alone is enough to find
  // none.
  RegPunto3D xyz{2.00005, 1.99995, 2.0};
  EXPECT_EQ(BuscarPuntoPorCoordenadas("\\p.pun", &xyz, &indice), 1);
  EXPECT_EQ(indice, 4) << "the last point at those coordinates";
  xyz.Z = 2.0002;
  EXPECT_EQ(BuscarPuntoPorCoordenadas("\\p.pun", &xyz, &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);

  ASSERT_EQ(LeerCoordenadasPunto("\\p.pun", 3, &xyz), 1);
  EXPECT_EQ(xyz.X, 4.0);
  char nombre[64];
  ASSERT_EQ(LeerNombrePunto("\\p.pun", 1, nombre), 1);
  EXPECT_STREQ(nombre, "A");
  std::string celdas[6];
  WriteDeviceFile("\\q.pun", "7 1.23456 2 3 EJE 1\tmuro\n");
  ASSERT_EQ(LlenarCeldasPunto(celdas, "\\q.pun", 0), 1);
  EXPECT_EQ(celdas[0], "7");
  EXPECT_EQ(celdas[1], "1.235");
  EXPECT_EQ(celdas[2], "2.000");
  EXPECT_EQ(celdas[4], "EJE 1");
  EXPECT_EQ(celdas[5], "muro");
  EXPECT_EQ(LlenarCeldasPunto(celdas, "\\q.pun", 1), 0);
}

TEST_F(RegistrosPuntos, TheLookAtTheNamesFindsWhatTheFullSearchFinds) {
  // Names in every kind of line: a header and a text line whose first field is a name, a
  // comment, case, a name over 63 characters, a line over 255 characters whose second piece
  // reads as a point of its own, and an unended last line.
  const std::string largo(70, 'L');
  // "Q 3 3 3 " is 8 characters and the 247 that follow bring it to 255, so "R 4 4 4" begins
  // exactly where a first piece of 255 characters ends.
  const std::string texto = "* 9 1 1 1 comentario\r\nNOMBRE X Y Z\r\n5 X Y Z\r\nP1 1 1 1 EJE\r\n" +
                            largo + " 2 2 2\r\n" + "Q 3 3 3 " + std::string(247, 'c') +
                            "R 4 4 4\n6,7,8,9\nUltimo 5 5 5";
  WriteDeviceFile("\\p.pun", texto);
  WriteDeviceFile("\\p.csv", "T,1,2\r\n5,X,Y\r\n");
  // Names that stand just in refused lines or comments must not be found: "5" has no numeric
  // coordinates and "9" is in the comment. The name of 70 characters is found by its first 63. In
  // the csv file "T,1,2" counts, since the height may be missing there.
  struct Caso {
    const char* fichero;
    std::string nombre;
    int hay;
  } casos[] = {
      {"\\p.pun", "P1", 1},     {"\\p.pun", "p1", 1},
      {"\\p.pun", "NOMBRE", 0}, {"\\p.pun", "5", 0},
      {"\\p.pun", "9", 0},      {"\\p.pun", "*", 0},
      {"\\p.pun", "Q", 1},      {"\\p.pun", largo.substr(0, 63), 1},
      {"\\p.pun", "6", 1},      {"\\p.pun", "ultimo", 1},
      {"\\p.pun", "X", 0},      {"\\p.pun", "", 0},
      {"\\p.csv", "T", 1},      {"\\p.csv", "5", 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.fichero) + " " + caso.nombre);
    EXPECT_EQ(HayPuntoConNombre(caso.fichero, caso.nombre.c_str()), caso.hay);
    int indice = 99;
    const int encontrado =
        BuscarPuntoPorNombreEnFichero(caso.nombre.c_str(), caso.fichero, &indice);
    EXPECT_EQ(encontrado == 1 && indice >= 0, caso.hay == 1) << "as the full search";
  }
  // There are three results: 1 for found, 0 for not found and -1 for a file that cannot be read. A
  // caller that tests for non-zero would take the -1 as a match.
  EXPECT_EQ(HayPuntoConNombre("\\no.pun", "P1"), -1);
  EXPECT_EQ(HayPuntoConNombre("\\", "P1"), -1) << "a folder";
}

TEST(ListaPuntos, LookupsInTablesAndLists) {
  CVectorBloques<RegPunto> lista(128);
  // The x of each point is its position in the list, so the coordinates found later tell which of
  // P1 and p1 was chosen.
  for (const char* n : {"P1", "A", "p1"}) lista.Anadir(Punto(n, lista.ObtenerNumElementos()));
  int indice = 99;
  EXPECT_EQ(BuscarPuntoPorNombreEnLista("P1", &lista, &indice), 1);
  EXPECT_EQ(indice, 2);
  EXPECT_EQ(BuscarPuntoPorNombreEnLista("Q", &lista, &indice), 0);
  EXPECT_EQ(indice, INDICE_NO_ENCONTRADO);
  // Two searches by name in the same list give different points: this one the first, at 0, and
  // BuscarPuntoPorNombreEnLista the last, at 2.
  EXPECT_EQ(BuscarIndiceEnListaPuntos("p1", &lista, &indice), 1);
  EXPECT_EQ(indice, 0) << "the first";
  EXPECT_EQ(BuscarIndiceEnListaPuntos("Q", &lista, &indice), 0);
  EXPECT_EQ(indice, -1);

  const RegPunto* tabla = lista.ObtenerDatosContiguos();
  EXPECT_EQ(BuscarIndiceEnTablaPuntos("a", tabla, 3, &indice), 1);
  EXPECT_EQ(indice, 1);
  // With a count of 0 nothing in the table is looked at, so the name is not found although the
  // table holds it.
  EXPECT_EQ(BuscarIndiceEnTablaPuntos("p1", tabla, 0, &indice), 0);
  EXPECT_EQ(indice, -1);
  RegPunto3D xyz{};
  EXPECT_EQ(BuscarCoordenadasEnTablaPuntos("p1", tabla, 3, &xyz), 1);
  // An x of 0 belongs to the first of the two matching points; the last one would give 2.
  EXPECT_EQ(xyz.X, 0.0);
  EXPECT_EQ(xyz.Y, 0.5);
  EXPECT_EQ(BuscarCoordenadasEnTablaPuntos("Q", tabla, 3, &xyz), 0);

  RegPunto nuevo = Punto("p1", 50, "NUEVO");
  // The first match is replaced whole, name included, so "P1" becomes "p1". A name that is not in
  // the list gives 0 and nothing is added, unlike the update of a file, which appends it.
  EXPECT_EQ(ReemplazarPuntoPorNombre(&lista, &nuevo), 1);
  EXPECT_STREQ(lista.ObtenerElemento(0)->nombre, "p1");
  EXPECT_STREQ(lista.ObtenerElemento(0)->codigo, "NUEVO");
  EXPECT_STREQ(lista.ObtenerElemento(2)->codigo, "") << "only the first";
  RegPunto otro = Punto("Z", 1);
  EXPECT_EQ(ReemplazarPuntoPorNombre(&lista, &otro), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 3);
}

TEST(ListaPuntos, SameCoordinatesWithinATenthOfAMillimetre) {
  const RegPunto3D a{100.0, 200.0, 10.0};
  // The values lie just inside and just outside the limit, 0.00009 and 0.00011, and each of the
  // three axes goes over it once by itself, so all three must be compared.
  struct Caso {
    RegPunto3D b;
    int mismas;
  } casos[] = {
      {{100.00009, 199.99991, 10.00009}, 1},
      {{100.00011, 200.0, 10.0}, 0},
      {{100.0, 199.99989, 10.0}, 0},
      {{100.0, 200.0, 10.00011}, 0},
  };
  for (const Caso& caso : casos) EXPECT_EQ(MismasCoordenadas(&a, &caso.b), caso.mismas);
}

TEST_F(RegistrosPuntos, UpdatingPointsReplacesByNameAndAppendsTheRest) {
  WriteDeviceFile("\\p.pun", "* cabecera\n1 1 1 1 EJE\nA 2 2 2\na 3 3 3\n");
  CVectorBloques<RegPunto> nuevos(128);
  nuevos.Anadir(Punto("a", 20, "NUEVO", "d"));
  nuevos.Anadir(Punto("5", 50));
  nuevos.Anadir(Punto("5", 55, "OTRA"));  // replaces the one appended just before
  ActualizarPuntosEnFichero("\\p.pun", &nuevos);
  // The first point of the name is replaced in its place; every other line stays as it
  // was written, the comment included.
  EXPECT_EQ(ReadDeviceFile("\\p.pun"),
            "* cabecera\n"
            "1 1 1 1 EJE\n"
            "a 20.000 20.500 100.250 NUEVO\td\n"
            "a 3 3 3\n"
            "5 55.000 55.500 100.250 OTRA \n");
  EXPECT_TRUE(TakeBoxes().empty());

  // A missing file is created when its folder exists. The two points named 5 still end as one
  // line, because the second finds the first already stored.
  ActualizarPuntosEnFichero("\\nuevo.pun", &nuevos);
  EXPECT_EQ(ReadDeviceFile("\\nuevo.pun"),
            "a 20.000 20.500 100.250 NUEVO\td\n5 55.000 55.500 100.250 OTRA \n");

  ActualizarPuntosEnFichero("\\no\\existe.pun", &nuevos);
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(0, 5, 59));
}

TEST_F(RegistrosPuntos, AddedPointsGoLastWhateverTheirName) {
  WriteDeviceFile("\\p.pun", "20 1 1 1\n10 2 2 2");
  RegPunto p = Punto("1", 3, "EJE", "muro");
  // The missing end of the last line is added first, or the new point would run on from "10 2 2
  // 2". Position 2 for a point named "1" shows that points are not sorted by name, as inserted
  // bases are.
  ASSERT_EQ(AnadirPunto("\\p.pun", &p), 1);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), "20 1 1 1\n10 2 2 2\n1 3.000 3.500 100.250 EJE\tmuro\n");
  RegPunto leido;
  ASSERT_EQ(LeerPuntoPorIndice("\\p.pun", 2, &leido), 1);
  ExpectMismoPunto(leido, p);
  EXPECT_TRUE(TakeBoxes().empty());

  EXPECT_EQ(AnadirPunto("\\no\\existe\\p.pun", &p), 0);
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(0, 5, 58));
}

// The identity of the file on disk: a file replaced through a temporary gets a new one.
ino_t Inodo(const char* ruta) {
  struct stat info {};
  // The device path has to be turned into a path of the host before stat can use it. A failure is
  // reported with EXPECT because this function returns a value.
  EXPECT_EQ(::stat(platform::NativePath(ruta).c_str(), &info), 0) << ruta;
  return info.st_ino;
}

TEST_F(RegistrosPuntos, AnAddedPointIsAppendedAndTheFileIsNotRewritten) {
  // The new line takes the file's own line end, and an unended last line is ended first;
  // every earlier byte stays where it is, in the very same file.
  struct Caso {
    // In the case with the byte order mark the text is split in two literals because a hex escape
    // takes in every hex digit after it, so the "1" of the first point would become part of
    // "\xBF".
    const char* antes;
    // The exact bytes that must follow the old contents. CR LF is used when the file already has
    // it, even if its last line has no end: the first case gets "\r\n" before the point as well as
    // after it.
    const char* anadido;
  } casos[] = {
      {"* obra\r\n1 1 1 1 EJE\r\n2 2 2 2", "\r\n3 3.000 3.500 100.250 EJE\tmuro\r\n"},
      {"1 1 1 1 EJE\r\n\r\n", "3 3.000 3.500 100.250 EJE\tmuro\r\n"},
      {"\xEF\xBB\xBF"
       "1 1 1 1\n2 2 2 2\n",
       "3 3.000 3.500 100.250 EJE\tmuro\n"},
      {"1 1 1 1\n2 2 2 2", "\n3 3.000 3.500 100.250 EJE\tmuro\n"},
      {"", "3 3.000 3.500 100.250 EJE\tmuro\n"},
  };
  const RegPunto p = Punto("3", 3, "EJE", "muro");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.antes);
    WriteDeviceFile("\\p.pun", caso.antes);
    const ino_t antes = Inodo("\\p.pun");
    ASSERT_EQ(AnadirPunto("\\p.pun", &p), 1);
    EXPECT_EQ(ReadDeviceFile("\\p.pun"), std::string(caso.antes) + caso.anadido);
    EXPECT_EQ(Inodo("\\p.pun"), antes) << "appended, not replaced by a rewritten copy";
  }
  CVectorBloques<RegPunto> lista(128);
  ASSERT_EQ(LeerListaPuntos(&lista, "\\p.pun"), 1);
  // The last case started from an empty file, so the added point is the one point in it.
  ASSERT_EQ(lista.ObtenerNumElementos(), 1);
  ExpectMismoPunto(*lista.ObtenerElemento(0), p);
  EXPECT_TRUE(TakeBoxes().empty());

  // A line too long for the file changes nothing and says why, then that it was not stored.
  WriteDeviceFile("\\p.pun", "1 1 1 1\n");
  RegPunto largo = Punto("4", 4, std::string(250, 'c').c_str());
  EXPECT_EQ(AnadirPunto("\\p.pun", &largo), 0);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), "1 1 1 1\n");
  // Two boxes in a fixed order: first the cause, the line that is too long, then the general
  // message that the point was not stored. With a missing folder just the second one appears.
  auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 2u);
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 8, 4));
  EXPECT_EQ(cajas[1].text, ObtenerMensaje(0, 5, 58));
}

TEST_F(RegistrosPuntos, ReplacingAPointOfTheSameNameStillRewritesTheFile) {
  WriteDeviceFile("\\p.pun", "1 1 1 1 EJE\n2 2 2 2\n");
  const ino_t antes = Inodo("\\p.pun");
  CVectorBloques<RegPunto> nuevos(128);
  // The new line is longer than the old one, 29 bytes against 12, so writing it in place would run
  // over the start of point 2.
  nuevos.Anadir(Punto("1", 5, "BORDE"));
  ActualizarPuntosEnFichero("\\p.pun", &nuevos);
  EXPECT_EQ(ReadDeviceFile("\\p.pun"), "1 5.000 5.500 100.250 BORDE \n2 2 2 2\n");
  EXPECT_NE(Inodo("\\p.pun"), antes) << "a line in the middle is replaced through a whole copy";
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST(ComparacionesPuntos, NumericNamesAndBaseNames) {
  RegPunto a = Punto("9", 0), b = Punto("10", 0), c = Punto("A", 0), d = Punto("0", 0);
  // By number 9 comes before 10, while as text it would come after. "A" has no number and counts
  // as 0, so it compares equal to the name "0"; equal here does not mean the same name.
  EXPECT_EQ(CompararNombresNumericos(&a, &b), -1);
  EXPECT_EQ(CompararNombresNumericos(&b, &a), 1);
  EXPECT_EQ(CompararNombresNumericos(&c, &d), 0);
  RegBase x = Base("abc", 0), y = Base("ABD", 0), z = Base("ABC", 0);
  // Case is ignored: compared byte by byte, the lower case "abc" would come after "ABD".
  EXPECT_LT(CompararNombresBase(&x, &y), 0);
  EXPECT_GT(CompararNombresBase(&y, &x), 0);
  EXPECT_EQ(CompararNombresBase(&x, &z), 0);
}

// ---- Typed names and codes ------------------------------------------------------------------

TEST_F(RegistrosPuntos, NamesAndCodesThatWouldBreakALineAreRefused) {
  // A name may not hold a blank, a comma, a tab or a line end, as they would split it or end the
  // line. A code may hold blanks and commas because it runs up to the tab, so just the tab and
  // line ends are refused. Empty texts and letters beyond ASCII pass both checks.
  struct Caso {
    const char* texto;
    int nombre;  // ValidarNombreIntroducido
    int codigo;  // ValidarCodigoIntroducido
  } casos[] = {
      {"P12", 1, 1},    {"EJE 1", 0, 1}, {"BORDE,ARQ", 0, 1}, {"P\t1", 0, 0},
      {"P1\r\n", 0, 0}, {"", 1, 1},      {"Ñandú-3", 1, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(ValidarNombreIntroducido(caso.texto), caso.nombre);
    // Taking the boxes also clears them, so the check of the code below sees just its own message.
    auto cajas = TakeBoxes();
    ASSERT_EQ(cajas.size(), caso.nombre ? 0u : 1u);
    if (!caso.nombre) {
      EXPECT_EQ(cajas[0].text, ObtenerMensaje(0, 5, 106));
    }
    EXPECT_EQ(ValidarCodigoIntroducido(caso.texto), caso.codigo);
    cajas = TakeBoxes();
    ASSERT_EQ(cajas.size(), caso.codigo ? 0u : 1u);
    if (!caso.codigo) {
      EXPECT_EQ(cajas[0].text, ObtenerMensaje(0, 5, 107));
    }
  }
  // Why: a name with a blank written to a points file does not read back.
  RegPunto p = Punto("P 1", 1);
  // The line "P 1 1.000 1.500 100.250" splits at the blank: the name comes back as "P", the 1
  // becomes x, the other values move one place on and the height ends up as the code.
  RegPunto leido = LeerPunto(LineaPunto(p));
  EXPECT_STRNE(leido.nombre, p.nombre);
}

}  // namespace

TEST_F(RegistrosPuntos, UpdatingWithAnOverlongLineChangesNothing) {
  // The long line is checked before the copy replaces the file: a point whose line does
  // not fit leaves every stored point as it was, the one updated in the same call too.
  const std::string antes = "* cabecera\n1 1 1 1 EJE\n2 2 2 2\n";
  // Covers the three ways a long line can arise: replacing a stored point, being appended to an
  // existing file, and being written to a file that does not exist yet.
  struct Caso {
    const char* fichero;
    const char* nombreLargo;  // the point whose line is too long
  } casos[] = {{"\\p.pun", "2"}, {"\\p.pun", "9"}, {"\\nuevo.pun", "9"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.fichero) + " " + caso.nombreLargo);
    WriteDeviceFile("\\p.pun", antes);
    CVectorBloques<RegPunto> nuevos(128);
    // This point is valid and comes before the long one, so its replacement has already been made
    // when the long line is met; it must still not reach the file.
    nuevos.Anadir(Punto("1", 20));
    RegPunto largo = Punto(caso.nombreLargo, 30, std::string(250, 'C').c_str());
    nuevos.Anadir(largo);
    EXPECT_EQ(ActualizarPuntosEnFichero(caso.fichero, &nuevos), 0);
    EXPECT_EQ(ReadDeviceFile("\\p.pun"), antes);
    // A refused update may not leave a new, empty or half-written file behind, which matters in
    // the third case.
    EXPECT_FALSE(platform::FileExists("\\nuevo.pun"));
    auto cajas = TakeBoxes();
    ASSERT_FALSE(cajas.empty());
    EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 8, 4));
  }
}
