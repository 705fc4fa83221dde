// Writing a cross-section file again from a list of vertices: which line holds which vertex,
// where the lines that are no vertex and the new vertices go, the digits of a written
// number, and the refusals that leave the file as it was.
#include "project/ReescrituraTransversales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "tests/roadmodel/transversales_fixture.h"

namespace {

using transversales_prueba::Punto;

constexpr const char* kFichero = "\\s.tra";

using Lista = CVectorBloques<RegPuntoTransversal>;

// The first vertex of the list with that chainage and elevation.
RegPuntoTransversal* Buscar(Lista& lista, double pk, double cota) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    if (lista.ObtenerElemento(i)->pk == pk && lista.ObtenerElemento(i)->cota == cota)
      return lista.ObtenerElemento(i);
  ADD_FAILURE() << "no vertex at " << pk << " with elevation " << cota;
  static RegPuntoTransversal ninguno{};
  return &ninguno;
}

void Ordenar(Lista& lista) {
  std::qsort(lista.ObtenerDatosContiguos(), lista.ObtenerNumElementos(),
             sizeof(RegPuntoTransversal), CompararPuntosTransversales);
}

class ReescrituraTransversales : public transversales_prueba::PruebaTransversales {};

// Each file read as its writers read it, its vertices changed as a writer changes them
// (and sorted as they sort them), then written again.
TEST_F(ReescrituraTransversales, OnlyTheLinesOfChangedVerticesChange) {
  const std::string largo(300, 'c');  // a code that makes a line longer than 255 characters
  struct Caso {
    const char* nombre;
    std::string antes;
    std::function<void(Lista&)> cambiar;
    std::string despues;
  } casos[] = {
      // A file out of order is sorted: each line goes with its vertex, a comment with the
      // vertex line after it, the header stays first.
      {"out of order", "PK D C\n120 0 1 B\n* nota de 100\n100 0 1 A\n",
       [](Lista& l) { Ordenar(l); }, "PK D C\n* nota de 100\n100 0 1 A\n120 0 1 B\n"},
      // Sorted with a vertex deleted, the file's last line without a line end: the deleted
      // vertex's note goes with the line after it, and the file still ends unended.
      {"out of order, deleted", "120 0 1 B\n* nota de 110\n110 0 1 C\n* nota de 100\n100 0 1 A",
       [](Lista& l) {
         Ordenar(l);
         l.EliminarElementos(static_cast<int>(Buscar(l, 110, 1) - l.ObtenerElemento(0)), 1);
       },
       "* nota de 110\n* nota de 100\n100 0 1 A\n120 0 1 B"},
      // A vertex deleted: the note before it stays before the next line that stays.
      {"deleted", "* cabecera\n100 0 1 A\n* nota de 110\n110 0 1 C\n120 0 1 B\n",
       [](Lista& l) {
         l.EliminarElementos(static_cast<int>(Buscar(l, 110, 1) - l.ObtenerElemento(0)), 1);
       },
       "* cabecera\n100 0 1 A\n* nota de 110\n120 0 1 B\n"},
      // A line of more than 255 characters is one line: it stays whole, and so does a line
      // the reader refuses, while the vertex after it takes its new elevation, the rest of
      // its line as it was written.
      {"long line", "100 0 1 " + largo + "\n120 0 abc X\n120 5 1 B",
       [](Lista& l) { Buscar(l, 120, 1)->cota = 2; },
       "100 0 1 " + largo + "\n120 0 abc X\n120 5 2.000 B\n"},
      // An edited vertex: the number edited in "%.3lf", every number not edited as the line
      // wrote it, however many decimals it has (none rounded to the file's three).
      {"edited vertex", "130\t1.23456789  5.00049 N\n",
       [](Lista& l) { Buscar(l, 130, 5.00049)->cota = 6.25; }, "130\t1.23456789  6.250 N\n"},
      // New vertices in the file's layout "%8.3lf %8.3lf %8.3lf %s" (python3: '%8.3f' % v).
      {"new vertex", "100 0 1 A\n",
       [](Lista& l) {
         l.Anadir(Punto(130, 1.23456789, 2.0 / 3.0, "N"));
         l.Anadir(Punto(140, -0.0005, 1e5, ""));
       },
       "100 0 1 A\n 130.000    1.235    0.667 N\n 140.000   -0.001 100000.000 \n"},
      // A byte-order mark and CR LF line ends stay; the changed line keeps its own end.
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "100 0 1 A\r\n120 0 1 B\r\n",
       [](Lista& l) { Buscar(l, 100, 1)->cota = 2; },
       "\xEF\xBB\xBF"
       "100 0 2.000 A\r\n120 0 1 B\r\n"},
      // Vertices with one chainage and offset: each keeps a line of its own, an unchanged one
      // its own line first.
      {"same key", "100 0 1 A\n100 0 1 A\n100 0 3 A\n",
       [](Lista& l) {
         for (int i = l.ObtenerNumElementos() - 1; i >= 0; --i)
           if (l.ObtenerElemento(i)->cota == 1) {
             l.ObtenerElemento(i)->cota = 2;
             break;
           }
       },
       "100 0 1 A\n100 0 2.000 A\n100 0 3 A\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kFichero, caso.antes);
    Lista vertices(128);
    ASSERT_EQ(LeerFicheroTransversales(kFichero, &vertices), 1);
    caso.cambiar(vertices);
    ASSERT_EQ(ReescribirFicheroTransversales(kFichero, vertices, {"* no usado"}), 1);
    EXPECT_EQ(ReadDeviceFile(kFichero), caso.despues);
    EXPECT_TRUE(TakeBoxes().empty());
  }
}

TEST_F(ReescrituraTransversales, ANewFileAndTheRefusals) {
  Lista vertices(128);
  vertices.Anadir(Punto(100, 0, 1, "A"));
  // A missing file: the comment lines given, then the vertices.
  ASSERT_EQ(ReescribirFicheroTransversales(kFichero, vertices, {"* obra", "* eje 1"}), 1);
  EXPECT_EQ(ReadDeviceFile(kFichero), "* obra\n* eje 1\n 100.000    0.000    1.000 A\n");

  // A line that would read back as two is refused before the file is touched.
  const std::string antes = "* obra\n100 0 1 A\n";
  WriteDeviceFile(kFichero, antes);
  vertices.Anadir(Punto(120, 0, 1, std::string(250, 'c').c_str()));
  EXPECT_EQ(ReescribirFicheroTransversales(kFichero, vertices, {}), 0);
  EXPECT_EQ(ReadDeviceFile(kFichero), antes);
  const auto cajas = TakeBoxes();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 8, 4));

  // A folder where the file should be is no file to write.
  ASSERT_TRUE(CreateDirectory("\\carpeta.tra"));
  EXPECT_EQ(ReescribirFicheroTransversales("\\carpeta.tra", vertices, {}), 0);
  EXPECT_TRUE(platform::FolderExists("\\carpeta.tra"));
}

}  // namespace
