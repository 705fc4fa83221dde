// The cross-section set and its files: lines, sorting, the section index, one-section
// reads and the replacement of a section.
#include "roadmodel/ConjuntoTransversales.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/RegCadena.h"
#include "platform/base/files.h"
#include "tests/roadmodel/transversales_fixture.h"
#include "tests/support/permisos_lectura.h"

namespace {

using transversales_prueba::LeerFixture;
using transversales_prueba::PruebaTransversales;
using transversales_prueba::Punto;

class ConjuntoTransversales : public PruebaTransversales {};

// The vertices of a list as "pk/offset/elevation/code" lines, for whole-list comparisons.
std::string Describir(CVectorBloques<RegPuntoTransversal>& lista) {
  std::string texto;
  char linea[400];
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const RegPuntoTransversal* p = lista.ObtenerElemento(i);
    std::snprintf(linea, sizeof linea, "%g/%g/%g/%s\n", p->pk, p->desplazamiento, p->cota,
                  p->codigo);
    texto += linea;
  }
  return texto;
}

TEST_F(ConjuntoTransversales, LinesAreReadFieldByFieldAndWrittenInTheFixedFormat) {
  WriteDeviceFile("\\s.tra",
                  "100 -5 10 B1\n"
                  "100\t0\t10.2\n"              // tabs, no code
                  "100 5 10.5 DOS PALABRAS \n"  // the code is the rest of the line
                  "100 7\n"                     // two numbers: no vertex
                  "\n"
                  "120 0 11 0");  // last line without a line end
  CConjuntoTransversales conjunto;
  ASSERT_EQ(conjunto.Leer("\\s.tra"), 4);
  EXPECT_EQ(Describir(conjunto.vertices),
            "100/-5/10/B1\n100/0/10.2/\n100/5/10.5/DOS PALABRAS\n120/0/11/0\n");
  ASSERT_EQ(conjunto.Grabar("\\t.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\t.tra"),
            " 100.000   -5.000   10.000 B1\n"
            " 100.000    0.000   10.200 \n"
            " 100.000    5.000   10.500 DOS PALABRAS\n"
            " 120.000    0.000   11.000 0\n");
  CConjuntoTransversales otra;
  ASSERT_EQ(otra.Leer("\\t.tra"), 4);
  EXPECT_EQ(Describir(otra.vertices), Describir(conjunto.vertices));

  EXPECT_EQ(conjunto.Leer("\\no_existe.tra"), 0);
  EXPECT_EQ(conjunto.vertices.ObtenerNumElementos(), 0);
  conjunto.vertices.Vaciar();
  ASSERT_EQ(conjunto.Grabar("\\vacio.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\vacio.tra"), "");
}

// A set queried, then given another file: every answer is the new file's. A file written
// by hand or surveyed in the order measured (a section right to left, sections out of
// chainage order, equal keys in their own order) is read in file order by Leer (as the
// editors show it) and in ascending order by LeerOrdenado (as the queries need it).
TEST_F(ConjuntoTransversales, ReadingAFileReplacesWhatTheQueriesKnewOfTheLastOne) {
  WriteDeviceFile("\\a.tra",
                  "100 -4 10.0 B\n100 0 10.1 E\n100 4 10.0 B\n"
                  "200 -4 11.0 B\n200 0 11.1 E\n200 4 11.0 B\n");
  WriteDeviceFile("\\b.tra",
                  "200 4 12.0 B\n200 0 12.1 E\n200 -4 12.0 B\n"
                  "100 4 11.0 B\n100 0 11.1 X\n100 0 11.1 E\n100 -4 11.0 B\n");
  CConjuntoTransversales conjunto;
  ASSERT_EQ(conjunto.Leer("\\a.tra"), 6);
  double z = 0;
  int interpolado = -1;
  char corto[256] = "", largo[256] = "";
  ASSERT_EQ(conjunto.CotaEnPkDesplazamiento(&z, 150, 2, &interpolado, corto, largo), 1);
  EXPECT_DOUBLE_EQ(z, 10.55);
  ASSERT_EQ(conjunto.Leer("\\b.tra"), 7);
  EXPECT_EQ(Describir(conjunto.vertices),
            "200/4/12/B\n200/0/12.1/E\n200/-4/12/B\n"
            "100/4/11/B\n100/0/11.1/X\n100/0/11.1/E\n100/-4/11/B\n");
  ASSERT_EQ(conjunto.LeerOrdenado("\\b.tra"), 7);
  EXPECT_EQ(Describir(conjunto.vertices),
            "100/-4/11/B\n100/0/11.1/X\n100/0/11.1/E\n100/4/11/B\n"
            "200/-4/12/B\n200/0/12.1/E\n200/4/12/B\n");
  const struct {
    double pk, x, z;
  } casos[] = {{100, 2, 11.05}, {150, 2, 11.55}, {200, -2, 12.05}, {200, 4, 12.0}};
  for (const auto& c : casos) {
    ASSERT_EQ(conjunto.CotaEnPkDesplazamiento(&z, c.pk, c.x, &interpolado, corto, largo), 1)
        << c.pk << " " << c.x << " " << corto;
    EXPECT_DOUBLE_EQ(z, c.z) << c.pk << " " << c.x;
  }
  double anterior = 0;
  ASSERT_EQ(conjunto.PkAnterior(150, &anterior), 1);
  EXPECT_EQ(anterior, 100.0);
  // Back to the first file, in order as it stands.
  ASSERT_EQ(conjunto.Leer("\\a.tra"), 6);
  ASSERT_EQ(conjunto.CotaEnPkDesplazamiento(&z, 150, 2, &interpolado, corto, largo), 1);
  EXPECT_DOUBLE_EQ(z, 10.55);
}

// What a screen asks before it computes: whether its set is still the file as it stands.
// Another path, a rewrite of the file, a file gone; a set never read from a file is left.
TEST_F(ConjuntoTransversales, ASetKnowsWhetherItsFileChangedUnderIt) {
  WriteDeviceFile("\\c.tra", "100 0 10.0 E\n");
  WriteDeviceFile("\\d.tra", "100 0 20.0 E\n");
  CConjuntoTransversales conjunto;
  ASSERT_EQ(conjunto.Leer("\\c.tra"), 1);
  EXPECT_EQ(conjunto.LeidoDe("\\c.tra"), 1);
  EXPECT_EQ(conjunto.LeidoDe("\\C.TRA"), 1);
  EXPECT_EQ(conjunto.ReleerSiCambia("\\c.tra"), 0);
  EXPECT_EQ(conjunto.LeidoDe("\\d.tra"), 0);
  ASSERT_EQ(conjunto.ReleerSiCambia("\\d.tra"), 1);
  EXPECT_EQ(conjunto.vertices.ObtenerElemento(0)->cota, 20.0);
  // Rewritten through a rename, as every writer of the program replaces a file.
  ASSERT_EQ(platform::ReplaceFileContents("\\d.tra", "100 0 21.0 E\n"), 1);
  EXPECT_EQ(conjunto.LeidoDe("\\d.tra"), 0);
  ASSERT_EQ(conjunto.ReleerSiCambia("\\d.tra"), 1);
  EXPECT_EQ(conjunto.vertices.ObtenerElemento(0)->cota, 21.0);
  // Rewritten in place with as many bytes.
  {
    FILE* f = platform::OpenFile("\\d.tra", "r+");
    ASSERT_NE(f, nullptr);
    std::fputs("100 0 22.0 E\n", f);
    std::fclose(f);
  }
  struct timespec tiempos[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, platform::NativePath("\\d.tra").c_str(), tiempos, 0), 0);
  ASSERT_EQ(conjunto.ReleerSiCambia("\\d.tra"), 1);
  EXPECT_EQ(conjunto.vertices.ObtenerElemento(0)->cota, 22.0);
  ASSERT_EQ(DeleteFile("\\d.tra"), TRUE);
  EXPECT_EQ(conjunto.LeidoDe("\\d.tra"), 0);
  ASSERT_EQ(conjunto.ReleerSiCambia("\\d.tra"), 1);
  EXPECT_EQ(conjunto.vertices.ObtenerNumElementos(), 0);

  CConjuntoTransversales hecho;
  hecho.vertices.Anadir(Punto(100, 0, 5.0));
  EXPECT_EQ(hecho.ReleerSiCambia("\\c.tra"), 0);
  EXPECT_EQ(hecho.vertices.ObtenerNumElementos(), 1);
}

TEST_F(ConjuntoTransversales, SortingByChainageThenOffset) {
  const RegPuntoTransversal a = Punto(100, -1, 0), b = Punto(100, 2, 0), c = Punto(90, 5, 0);
  struct Caso {
    RegPuntoTransversal x, y;
    int esperado;
  } casos[] = {{a, b, -1}, {b, a, 1}, {a, a, 0}, {c, a, -1}, {a, c, 1}};
  for (const Caso& caso : casos) {
    EXPECT_EQ(CompararPuntosTransversales(&caso.x, &caso.y), caso.esperado);
  }

  // The stable sort keeps equal keys in their input order; the codes tell them apart.
  RegPuntoTransversal tabla[] = {Punto(20, 1, 5, "a"), Punto(10, 3, 1, "b"), Punto(20, 1, 6, "c"),
                                 Punto(10, -3, 2, "d"), Punto(20, 1, 7, "e")};
  OrdenarPuntosTransversalesEstable(tabla, 5);
  std::string orden;
  for (const RegPuntoTransversal& p : tabla) orden += p.codigo;
  EXPECT_EQ(orden, "dbace");

  CConjuntoTransversales conjunto;
  for (const RegPuntoTransversal& p :
       {Punto(20, 4, 0), Punto(10, 9, 0), Punto(20, -4, 0), Punto(10, -9, 0)}) {
    conjunto.vertices.Anadir(p);
  }
  conjunto.Ordenar();
  EXPECT_EQ(Describir(conjunto.vertices), "10/-9/0/\n10/9/0/\n20/-4/0/\n20/4/0/\n");
}

TEST_F(ConjuntoTransversales, TheIndexFileMatchesTheReferenceBytes) {
  WriteDeviceFile("\\obra\\secciones.tra", LeerFixture("indice_secciones.tra"));
  CConjuntoTransversales conjunto;
  ASSERT_EQ(conjunto.CrearIndice("\\obra\\secciones.tra"), 1);
  const std::string esperado = LeerFixture("indice_secciones.bin");
  ASSERT_EQ(esperado.size(), 64u);
  EXPECT_EQ(ReadDeviceFile("\\obra\\secciones.bin"), esperado);
  ASSERT_EQ(conjunto.NumSecciones(), 4);
  EXPECT_EQ(conjunto.PkDeIndice(1), 20.0);

  // Read back; a trailing partial entry is dropped.
  WriteDeviceFile("\\obra\\secciones.bin", esperado + std::string(7, '\x01'));
  CConjuntoTransversales leido;
  ASSERT_EQ(leido.LeerIndice("\\obra\\secciones.tra"), 1);
  ASSERT_EQ(leido.NumSecciones(), 4);
  for (int i = 0; i < 4; ++i) {
    const RegIndiceSeccion* a = conjunto.indice.ObtenerElemento(i);
    const RegIndiceSeccion* b = leido.indice.ObtenerElemento(i);
    EXPECT_EQ(a->pk, b->pk);
    EXPECT_EQ(a->posicion, b->posicion);
    EXPECT_EQ(a->lineas, b->lineas);
  }
  EXPECT_EQ(leido.LeerIndice("\\obra\\otro.tra"), 0);
  EXPECT_EQ(leido.NumSecciones(), 0);
  EXPECT_EQ(leido.PkDeIndice(0), 0.0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ConjuntoTransversales, TheIndexPathReplacesTheExtension) {
  struct Caso {
    const char* fichero;
    const char* indice;  // null: refused
  } casos[] = {
      {"\\obra\\eje1.tra", "\\obra\\eje1.bin"},
      {"\\obra\\eje1.tr", "\\obra\\eje1.bin"},
      {"\\obra\\eje1", "\\obra\\eje1.bin"},
      {"\\obra.v2\\eje1", "\\obra.v2\\eje1.bin"},
      {"\\obra\\eje1.seccion", "\\obra\\eje1.bin"},
      {"\\obra\\eje1.bin", nullptr},
      {"\\obra\\EJE1.BIN", nullptr},
      {"", nullptr},
  };
  for (const Caso& caso : casos) {
    char ruta[TAM_RUTA] = "sin tocar";
    const int r = ObtenerRutaIndiceTransversales(ruta, caso.fichero);
    if (caso.indice) {
      EXPECT_EQ(r, 1) << caso.fichero;
      EXPECT_STREQ(ruta, caso.indice);
    } else {
      EXPECT_EQ(r, 0) << caso.fichero;
    }
  }
}

TEST_F(ConjuntoTransversales, AFileNamedBinNeverHasItsIndexWrittenOverItself) {
  const std::string texto = " 100.000    0.000   10.000 0\n";
  WriteDeviceFile("\\s.bin", texto);
  CConjuntoTransversales conjunto;
  EXPECT_EQ(conjunto.CrearIndice("\\s.bin"), 0);
  EXPECT_EQ(conjunto.LeerIndice("\\s.bin"), 0);
  CVectorBloques<RegPuntoTransversal> nuevos(128);
  nuevos.Anadir(Punto(110, 0, 11, "0"));
  EXPECT_EQ(conjunto.ReemplazarSeccion(nuevos, 110, "\\s.bin"), 0);
  EXPECT_EQ(ReadDeviceFile("\\s.bin"), texto);
}

TEST_F(ConjuntoTransversales, OneSectionIsReadThroughTheIndex) {
  WriteDeviceFile("\\s.tra", LeerFixture("indice_secciones.tra"));
  CConjuntoTransversales conjunto;
  ASSERT_EQ(conjunto.CrearIndice("\\s.tra"), 1);
  CVectorBloques<RegPuntoTransversal> lista(128);
  // The blank line inside the first section is not one of its lines: all three vertices.
  ASSERT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 10.0), 1);
  EXPECT_EQ(Describir(lista), "10/-5/100/B1\n10/0/100.2/0\n10/5/100.1/B2\n");
  // The line with two numbers is one of the section's lines but no vertex; the list
  // is appended to, not emptied.
  ASSERT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 20.0), 1);
  EXPECT_EQ(lista.ObtenerNumElementos(), 5);
  EXPECT_EQ(Describir(lista).substr(Describir(lista).find("20/")), "20/-4/101/\n20/0/101.3/0\n");
  // The last line has no line end and is a section of its own.
  lista.Vaciar();
  ASSERT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 30.0), 1);
  EXPECT_EQ(Describir(lista), "30/0/102/0\n");
  EXPECT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 25.0), 0);
  EXPECT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 20.0005), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 1);

  // Nearest indexed section, scanning the entries in file order (runs 10, 20, 10, 30):
  // at the first entry above the chainage, the one before it wins a tie.
  struct Caso {
    double pk;
    const char* primero;
  } casos[] = {{-5, "10/-5"},   {14.9, "10/-5"}, {15, "10/-5"},
               {15.1, "20/-4"}, {25, "30/0"},    {99, "30/0"}};
  for (const Caso& caso : casos) {
    lista.Vaciar();
    ASSERT_EQ(conjunto.LeerSeccionCercana(lista, "\\s.tra", caso.pk), 1) << caso.pk;
    EXPECT_EQ(Describir(lista).rfind(caso.primero, 0), 0u) << caso.pk << ": " << Describir(lista);
  }
  // A set that has read no index builds it from the file.
  CConjuntoTransversales sinIndice;
  lista.Vaciar();
  ASSERT_EQ(sinIndice.LeerSeccionCercana(lista, "\\s.tra", 10), 1);
  EXPECT_EQ(Describir(lista), "10/-5/100/B1\n10/0/100.2/0\n10/5/100.1/B2\n");
  CConjuntoTransversales sinIndice2;
  lista.Vaciar();
  ASSERT_EQ(sinIndice2.LeerSeccion(lista, "\\s.tra", 10), 1);
  EXPECT_EQ(Describir(lista), "10/-5/100/B1\n10/0/100.2/0\n10/5/100.1/B2\n");
}

// An index that no longer describes the file is never read as it stands: the reader
// builds it again from the file and reads the section the file holds now, or nothing when
// the file no longer has it.
TEST_F(ConjuntoTransversales, AStaleIndexIsBuiltAgainFromTheFile) {
  const std::string original =
      " 100.000   -5.000   10.000 1\n 100.000    5.000   10.500 1\n"
      " 120.000   -5.000   11.000 1\n 120.000    5.000   11.500 1\n";
  WriteDeviceFile("\\s.tra", original);
  CConjuntoTransversales conjunto;
  ASSERT_EQ(conjunto.CrearIndice("\\s.tra"), 1);
  CVectorBloques<RegPuntoTransversal> lista(128);

  struct Caso {
    const char* nombre;
    std::string texto;
    const char* seccion120;  // the vertices read at 120, "" for none
  } casos[] = {
      {"unchanged", original, "120/-5/11/1\n120/5/11.5/1\n"},
      {"a section moved down", " 090.000    0.000    9.000 0\n" + original,
       "120/-5/11/1\n120/5/11.5/1\n"},
      {"the section grew", original + " 120.000    9.000   12.000 2\n",
       "120/-5/11/1\n120/5/11.5/1\n120/9/12/2\n"},
      {"the section shrank", original.substr(0, original.size() - 29), "120/-5/11/1\n"},
      {"the file was cut", original.substr(0, 40), ""},
      {"blank lines added", "\n\n" + original, "120/-5/11/1\n120/5/11.5/1\n"},
      {"the chainage changed in place",
       original.substr(0, 58) + " 125.000   -5.000   11.000 1\n 125.000    5.000   11.500 1\n", ""},
      {"a section appended", original + " 130.000    0.000   12.000 0\n",
       "120/-5/11/1\n120/5/11.5/1\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile("\\s.tra", caso.texto);
    lista.Vaciar();
    lista.Anadir(Punto(1, 2, 3, "previo"));
    const bool hay = caso.seccion120[0] != '\0';
    EXPECT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 120.0), hay ? 1 : 0);
    EXPECT_EQ(Describir(lista), std::string("1/2/3/previo\n") + caso.seccion120);
    // The index file on disk was written again too: the one a copy of the file gets.
    WriteDeviceFile("\\copia.tra", caso.texto);
    CConjuntoTransversales copia;
    ASSERT_EQ(copia.CrearIndice("\\copia.tra"), 1);
    EXPECT_EQ(ReadDeviceFile("\\s.bin"), ReadDeviceFile("\\copia.bin"));
  }
  // The section appended is found through the index that did not know it.
  WriteDeviceFile("\\s.tra", original);
  ASSERT_EQ(conjunto.CrearIndice("\\s.tra"), 1);
  WriteDeviceFile("\\s.tra", original + " 130.000    0.000   12.000 0\n");
  lista.Vaciar();
  ASSERT_EQ(conjunto.LeerSeccion(lista, "\\s.tra", 130.0), 1);
  EXPECT_EQ(Describir(lista), "130/0/12/0\n");
  lista.Vaciar();
  ASSERT_EQ(conjunto.LeerSeccionCercana(lista, "\\s.tra", 200.0), 1);
  EXPECT_EQ(Describir(lista), "130/0/12/0\n");
}

// A replacement writes the file, then its index, each atomically: a kill between the two
// leaves the new file with the old index (or, for a file just created, none). Readers
// through that index find every section of the new file.
TEST_F(ConjuntoTransversales, ReadersThroughTheIndexLeftByAKillFindTheNewSections) {
  const std::string antes =
      " 100.000   -5.000   10.000 1\n 100.000    5.000   10.500 1\n"
      " 120.000   -5.000   11.000 1\n 120.000    5.000   11.500 1\n";
  WriteDeviceFile("\\s.tra", antes);
  CConjuntoTransversales escritor;
  ASSERT_EQ(escritor.CrearIndice("\\s.tra"), 1);
  const std::string indiceViejo = ReadDeviceFile("\\s.bin");

  struct Paso {
    const char* nombre;
    double pk;
    std::vector<RegPuntoTransversal> nuevos;
  } pasos[] = {
      {"a new section in the middle", 110, {Punto(110, -4, 10.7, "N"), Punto(110, 4, 10.8, "N")}},
      {"a section replaced by a longer one",
       100,
       {Punto(100, -6, 9.9, "A"), Punto(100, 0, 10.2, "0"), Punto(100, 6, 10.4, "B")}},
      {"a section deleted", 100, {}},
  };
  for (const Paso& paso : pasos) {
    SCOPED_TRACE(paso.nombre);
    WriteDeviceFile("\\s.tra", antes);
    ASSERT_TRUE(platform::ReplaceFileContents("\\s.bin", indiceViejo));
    CVectorBloques<RegPuntoTransversal> nuevos(128);
    for (const RegPuntoTransversal& p : paso.nuevos) nuevos.Anadir(p);
    ASSERT_EQ(escritor.ReemplazarSeccion(nuevos, paso.pk, "\\s.tra"), 1);
    const std::string texto = ReadDeviceFile("\\s.tra");
    const std::string indiceNuevo = ReadDeviceFile("\\s.bin");
    // The kill: the index file is the one from before.
    ASSERT_TRUE(platform::ReplaceFileContents("\\s.bin", indiceViejo));

    for (double pk : {100.0, 110.0, 120.0}) {
      CConjuntoTransversales esperado;
      esperado.Leer("\\s.tra");
      CConjuntoTransversales soloSeccion;
      const int hay = esperado.CopiarSeccion(pk, &soloSeccion);
      CConjuntoTransversales lector;
      lector.LeerIndice("\\s.tra");
      CVectorBloques<RegPuntoTransversal> lista(128);
      EXPECT_EQ(lector.LeerSeccion(lista, "\\s.tra", pk), hay) << pk;
      EXPECT_EQ(Describir(lista), Describir(soloSeccion.vertices)) << pk;
      CConjuntoTransversales cercano;
      cercano.LeerIndice("\\s.tra");
      lista.Vaciar();
      ASSERT_EQ(cercano.LeerSeccionCercana(lista, "\\s.tra", pk), 1) << pk;
      if (hay) {
        EXPECT_EQ(Describir(lista), Describir(soloSeccion.vertices)) << pk;
      }
    }
    EXPECT_EQ(ReadDeviceFile("\\s.tra"), texto);
    EXPECT_EQ(ReadDeviceFile("\\s.bin"), indiceNuevo);
  }

  // A file created by the replacement, killed before its first index was written.
  ASSERT_TRUE(DeleteFile("\\s.bin"));
  CConjuntoTransversales sinIndice;
  EXPECT_EQ(sinIndice.LeerIndice("\\s.tra"), 0);
  CVectorBloques<RegPuntoTransversal> lista(128);
  ASSERT_EQ(sinIndice.LeerSeccion(lista, "\\s.tra", 120.0), 1);
  EXPECT_EQ(Describir(lista), "120/-5/11/1\n120/5/11.5/1\n");
  EXPECT_TRUE(platform::FileExists("\\s.bin"));
}

TEST_F(ConjuntoTransversales, ReplacingASectionRewritesTheFileSortedWithAMatchingIndex) {
  WriteDeviceFile("\\s.tra",
                  " 100.000   -5.000   10.000 1\n 100.000    5.000   10.500 1\n"
                  " 120.000   -5.000   11.000 1\n 120.000    5.000   11.500 1\n"
                  " 140.000    0.000   12.000 0\n");
  CConjuntoTransversales conjunto;
  CVectorBloques<RegPuntoTransversal> nuevos(128);
  nuevos.Anadir(Punto(120.0004, 6, 11.6, "B"));
  nuevos.Anadir(Punto(120.0004, -6, 11.1, "A"));
  ASSERT_EQ(conjunto.ReemplazarSeccion(nuevos, 0.0, "\\s.tra"), 1);
  // The new lines in the file's layout "%8.3lf %8.3lf %8.3lf %s".
  EXPECT_EQ(ReadDeviceFile("\\s.tra"),
            " 100.000   -5.000   10.000 1\n 100.000    5.000   10.500 1\n"
            " 120.000   -6.000   11.100 A\n 120.000    6.000   11.600 B\n"
            " 140.000    0.000   12.000 0\n");
  // The object holds the new vertices and the index of the new file, and the index
  // file on disk reads each section back.
  EXPECT_EQ(conjunto.vertices.ObtenerNumElementos(), 5);
  CConjuntoTransversales otro;
  ASSERT_EQ(otro.LeerIndice("\\s.tra"), 1);
  ASSERT_EQ(otro.NumSecciones(), 3);
  CVectorBloques<RegPuntoTransversal> lista(128);
  ASSERT_EQ(otro.LeerSeccion(lista, "\\s.tra", otro.PkDeIndice(1)), 1);
  EXPECT_EQ(Describir(lista), "120/-6/11.1/A\n120/6/11.6/B\n");

  // An empty list deletes the section at the chainage given.
  nuevos.Vaciar();
  ASSERT_EQ(conjunto.ReemplazarSeccion(nuevos, 100.0, "\\s.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\s.tra"),
            " 120.000   -6.000   11.100 A\n 120.000    6.000   11.600 B\n"
            " 140.000    0.000   12.000 0\n");
  ASSERT_EQ(otro.LeerIndice("\\s.tra"), 1);
  EXPECT_EQ(otro.NumSecciones(), 2);
  EXPECT_EQ(conjunto.ReemplazarSeccionDeLista(nuevos, "\\s.tra"), 1);

  // A missing file is a new one.
  nuevos.Anadir(Punto(50, 0, 9, "0"));
  ASSERT_EQ(conjunto.ReemplazarSeccionDeLista(nuevos, "\\nuevo.tra"), 1);
  EXPECT_EQ(ReadDeviceFile("\\nuevo.tra"), "  50.000    0.000    9.000 0\n");
  EXPECT_EQ(ReadDeviceFile("\\nuevo.bin").size(), 16u);
}

TEST_F(ConjuntoTransversales, AnExistingFileThatCannotBeReadIsNotReplacedByTheNewSection) {
  const std::string texto =
      " 100.000   -5.000   10.000 1\n 100.000    5.000   10.500 1\n"
      " 120.000    0.000   11.000 0\n";
  WriteDeviceFile("\\s.tra", texto);
  ASSERT_EQ(::chmod(platform::NativePath("\\s.tra").c_str(), 0), 0);
  CVectorBloques<RegPuntoTransversal> nuevos(128);
  nuevos.Anadir(Punto(120, 0, 12, "0"));
  int resultado = -1;
  bool sinPermiso = false;
  std::thread hilo([&] {
    sinPermiso = testsupport::QuitarLecturaDeAdministrador();
    CConjuntoTransversales conjunto;
    resultado = conjunto.ReemplazarSeccion(nuevos, 0, "\\s.tra");
  });
  hilo.join();
  ASSERT_TRUE(sinPermiso);
  ::chmod(platform::NativePath("\\s.tra").c_str(), 0644);
  EXPECT_EQ(resultado, 0);
  EXPECT_EQ(ReadDeviceFile("\\s.tra"), texto);
  EXPECT_FALSE(platform::FileExists("\\s.bin"));

  // A folder where the file should be cannot be read either.
  ASSERT_TRUE(CreateDirectory("\\carpeta.tra"));
  CConjuntoTransversales conjunto;
  EXPECT_EQ(conjunto.ReemplazarSeccion(nuevos, 0, "\\carpeta.tra"), 0);
  EXPECT_TRUE(platform::FolderExists("\\carpeta.tra"));
}

// The survey stores a section into a file it never read whole: every line that is not one
// of the section's vertices stays as it was and where it was (comments, a header row, a
// decimal comma), and the new vertices come in at their chainage's place.
TEST_F(ConjuntoTransversales, ReplacingASectionLosesNoLineOfTheFile) {
  CVectorBloques<RegPuntoTransversal> nuevos(128);
  nuevos.Anadir(Punto(120, 0, 12, "0"));
  nuevos.Anadir(Punto(120, 4.25, 12.1, "1"));
  struct Caso {
    const char* antes;
    const char* despues;
  } casos[] = {
      {"* obra norte\n 100.000   -5.000   10.000 1\n"
       "  * replanteo del lunes\n 120.000    0.000   11.000 0\n",
       "* obra norte\n 100.000   -5.000   10.000 1\n"
       "  * replanteo del lunes\n 120.000    0.000   12.000 0\n 120.000    4.250   12.100 1\n"},
      {"PK DESPL COTA CODIGO\n 100.000   -5.000   10.000 1\n",
       "PK DESPL COTA CODIGO\n 100.000   -5.000   10.000 1\n"
       " 120.000    0.000   12.000 0\n 120.000    4.250   12.100 1\n"},
      // The refused record of section 140 stays after the new section 120.
      {" 100.000   -5.000   10.000 1\n140.000 0,000 11,000 EJE\n 160.000 0.000 13.000 0",
       " 100.000   -5.000   10.000 1\n 120.000    0.000   12.000 0\n 120.000    4.250   12.100 1\n"
       "140.000 0,000 11,000 EJE\n 160.000 0.000 13.000 0"},
      // One of section 120's own lines refused: it stays in the section.
      {" 100.000   -5.000   10.000 1\n120.000 7,5 10 X\n 120.000    0.000   11.000 0\n",
       " 100.000   -5.000   10.000 1\n120.000 7,5 10 X\n"
       " 120.000    0.000   12.000 0\n 120.000    4.250   12.100 1\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.antes);
    WriteDeviceFile("\\s.tra", caso.antes);
    DeleteFile("\\s.bin");
    CConjuntoTransversales conjunto;
    ASSERT_EQ(conjunto.ReemplazarSeccion(nuevos, 0, "\\s.tra"), 1);
    EXPECT_EQ(ReadDeviceFile("\\s.tra"), caso.despues);
    CConjuntoTransversales otro;
    CVectorBloques<RegPuntoTransversal> seccion(128);
    ASSERT_EQ(otro.LeerSeccion(seccion, "\\s.tra", 120.0), 1);
    EXPECT_EQ(Describir(seccion), "120/0/12/0\n120/4.25/12.1/1\n");
  }
}

TEST_F(ConjuntoTransversales, SectionCopiesTablesAndTexts) {
  CConjuntoTransversales conjunto;
  for (const RegPuntoTransversal& p : {Punto(100, -5, 10, "A"), Punto(100, 5, 10.5, "B"),
                                       Punto(100.00001, 0, 10.2, "C"), Punto(120, 0, 11, "0")}) {
    conjunto.vertices.Anadir(p);
  }
  CConjuntoTransversales destino;
  destino.vertices.Anadir(Punto(1, 1, 1, "viejo"));
  // The chainage is compared exactly.
  ASSERT_EQ(conjunto.CopiarSeccion(100.0, &destino), 1);
  EXPECT_EQ(Describir(destino.vertices), "100/-5/10/A\n100/5/10.5/B\n");
  EXPECT_EQ(conjunto.CopiarSeccion(110.0, &destino), 0);
  EXPECT_EQ(destino.vertices.ObtenerNumElementos(), 0);
  ASSERT_EQ(conjunto.CopiarSeccion(120.0, &conjunto), 1);
  EXPECT_EQ(Describir(conjunto.vertices), "120/0/11/0\n");

  conjunto.vertices.Anadir(Punto(130, -2.5, 12.25, "X"));
  double tabla[3][3] = {};
  EXPECT_EQ(conjunto.CopiarPuntosATabla(tabla, 1), 1);
  EXPECT_EQ(conjunto.CopiarPuntosATabla(tabla, 3), 2);
  EXPECT_EQ(tabla[1][0], 130.0);
  EXPECT_EQ(tabla[1][1], -2.5);
  EXPECT_EQ(tabla[1][2], 12.25);

  char pk[256], d[256], z[256], c[256];
  ASSERT_EQ(conjunto.TextoPunto(pk, d, z, c, 1), 1);
  EXPECT_EQ(std::string(pk) + " " + d + " " + z + " " + c, "130.000 -2.500 12.250 X");
  EXPECT_EQ(conjunto.TextoPunto(pk, d, z, c, 2), 0);
  ASSERT_EQ(conjunto.EliminarPunto(0), 1);
  EXPECT_EQ(Describir(conjunto.vertices), "130/-2.5/12.25/X\n");

  CConjuntoTransversales copia(conjunto);
  CConjuntoTransversales asignada;
  asignada = conjunto;
  conjunto.vertices.Vaciar();
  EXPECT_EQ(Describir(copia.vertices), "130/-2.5/12.25/X\n");
  EXPECT_EQ(Describir(asignada.vertices), "130/-2.5/12.25/X\n");

  char titulos[7][256];
  ASSERT_EQ(TitulosColumnasTransversales(titulos), 1);
  EXPECT_STREQ(titulos[0], ObtenerMensaje(0, 6, 126));
  EXPECT_STREQ(titulos[1], ObtenerMensaje(0, 6, 183));
  EXPECT_STREQ(titulos[2], ObtenerMensaje(0, 6, 184));
  EXPECT_STREQ(titulos[3], ObtenerMensaje(0, 6, 139));
  EXPECT_STREQ(titulos[6], "");
  EXPECT_STRNE(titulos[3], "(sin uso)");

  WriteDeviceFile("\\s.tra", " 90.000 0 1 0\n 95.000 0 1 0\n 110.500 -3 1 0\n");
  double primero = 0, ultimo = 0;
  ASSERT_EQ(LeerLimitesPk("\\s.tra", &primero, &ultimo), 1);
  EXPECT_EQ(primero, 90.0);
  EXPECT_EQ(ultimo, 110.5);
  WriteDeviceFile("\\vacio.tra", "\n");
  EXPECT_EQ(LeerLimitesPk("\\vacio.tra", &primero, &ultimo), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
