// Hostile files, reader by reader: the same valid records behind a header row, after a
// byte-order mark, with CR alone as line end, beside lines with text where numbers belong,
// with "nan", "inf" and "1e999", between comment lines and beside a line of 100 KB. Each
// reader takes exactly the valid records and skips the rest; the rewrite that follows
// (storing a point, replacing a reading, renumbering, inserting a record) keeps every line
// it did not change, or refuses and leaves the file as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "project/BaseCodigos.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "tests/support/device_fixture.h"

namespace {

// The lines of one kind of file: two valid records and the hostile lines.
struct Lineas {
  std::string validas;      // two records, each ended by "\n"
  std::string cabecera;     // a header row
  std::string noNumeros;    // text where a number belongs
  std::string noFinitos;    // nan, inf, 1e999
};

struct Variante {
  std::string nombre;
  std::string contenido;
  bool hostilesEsRegistro;  // it holds record lines that are not records
};

std::string SoloCR(std::string texto) {
  for (char& c : texto)
    if (c == '\n') c = '\r';
  return texto;
}

std::vector<Variante> Variantes(const Lineas& l) {
  const std::string larga = std::string(100 * 1024, '7') + "\n";
  return {
      {"cabecera", l.cabecera + l.validas, true},
      {"marca de orden", "\xEF\xBB\xBF" + l.validas, false},
      {"solo CR", SoloCR(l.validas), false},
      {"no numeros", l.validas + l.noNumeros, true},
      {"no finitos", l.noFinitos + l.validas, true},
      {"comentarios", "* obra\n" + l.validas + "* fin\n", false},
      {"linea de 100 KB", l.validas + larga, true},
  };
}

// The text with every line end made "\n": a line written anew beside a line may end that line
// with the file's own line end, as every changed line of the file is ended.
std::string MismosFines(const std::string& texto) {
  std::string unidos;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      unidos += '\n';
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      unidos += texto[i];
    }
  }
  return unidos;
}

// The text (its line ends made "\n") without the one line `linea`.
std::string SinLinea(const std::string& texto, const std::string& linea) {
  std::string unidos = MismosFines(texto);
  const std::size_t donde = unidos.find(linea + "\n");
  EXPECT_NE(donde, std::string::npos) << linea;
  if (donde != std::string::npos) unidos.erase(donde, linea.size() + 1);
  return unidos;
}

class FicherosHostiles : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\");
  }
  // The file with the old line of the record replaced by the new one, its line end kept
  // as the rewrite keeps it.
  static std::string Reemplazada(std::string texto, const std::string& vieja,
                                 const std::string& nueva) {
    size_t donde = texto.find(vieja);
    EXPECT_NE(donde, std::string::npos);
    size_t fin = donde + vieja.size();
    std::string finLinea = texto.compare(fin, 2, "\r\n") == 0 ? "\r\n" : texto.substr(fin, 1);
    std::string puesta = nueva.substr(0, nueva.size() - 1) + (finLinea[0] == '\r' ? "\r\n" : "\n");
    return texto.replace(donde, vieja.size() + finLinea.size(), puesta);
  }
};

TEST_F(FicherosHostiles, Points) {
  const Lineas l{"1 100.000 200.000 10.000 BORDE\n2 110.000 210.000 123.456 EJE\n",
                 "NOMBRE X Y Z CODIGO\n", "3 abc 200.000 10.000 MURO\n",
                 "4 nan 1 1\n5 1 inf 1\n6 1 1 1e999\n"};
  for (const Variante& v : Variantes(l)) {
    SCOPED_TRACE(v.nombre);
    WriteDeviceFile("\\p.pun", v.contenido);
    CVectorBloques<RegPunto> lista(128);
    ASSERT_EQ(LeerListaPuntos(&lista, "\\p.pun"), 1);
    ASSERT_EQ(lista.ObtenerNumElementos(), 2);
    EXPECT_STREQ(lista.ObtenerElemento(0)->nombre, "1");
    EXPECT_DOUBLE_EQ(lista.ObtenerElemento(1)->z, 123.456);
    EXPECT_STREQ(lista.ObtenerElemento(1)->codigo, "EJE");

    // Updating point 2 replaces its line alone.
    RegPunto nuevo = *lista.ObtenerElemento(1);
    nuevo.z = 99.5;
    char linea[TAM_LINEA_FORMATEADA];
    FormatearPunto(linea, &nuevo);
    CVectorBloques<RegPunto> nuevos(128);
    nuevos.Anadir(nuevo);
    ActualizarPuntosEnFichero("\\p.pun", &nuevos);
    EXPECT_TRUE(TakeBoxes().empty());
    const std::string actualizado = Reemplazada(v.contenido, "2 110.000 210.000 123.456 EJE", linea);
    EXPECT_EQ(ReadDeviceFile("\\p.pun"), actualizado);
    // Storing a new point adds its line behind the others.
    nuevo.nombre[0] = '9';
    ASSERT_EQ(AnadirPunto("\\p.pun", &nuevo), 1);
    FormatearPunto(linea, &nuevo);
    const std::string anadido = ReadDeviceFile("\\p.pun");
    ASSERT_GT(anadido.size(), actualizado.size());
    EXPECT_EQ(anadido.substr(0, actualizado.size()), actualizado);
    EXPECT_EQ(anadido.substr(anadido.size() - std::strlen(linea) + 1),
              std::string(linea).substr(1)) << "the new point last";
  }
}

TEST_F(FicherosHostiles, Bases) {
  const Lineas l{"B1 1000.000 2000.000 100.000 1.00000000 norte\nB2 1.5 2.5 3.5 0.99990000\n",
                 "NOMBRE X Y Z FACTOR DESCRIPCION\n", "B3 1000.000 2000.000 abc 1.0\n",
                 "B4 nan 1 1 1\nB5 1 1 1 inf\nB6 1 1e999 1 1\n"};
  for (const Variante& v : Variantes(l)) {
    SCOPED_TRACE(v.nombre);
    WriteDeviceFile("\\b.bse", v.contenido);
    CVectorBloques<RegBase> lista(128);
    ASSERT_EQ(LeerListaBases(&lista, "\\b.bse"), 1);
    ASSERT_EQ(lista.ObtenerNumElementos(), 2);
    EXPECT_STREQ(lista.ObtenerElemento(0)->nombre, "B1");
    EXPECT_DOUBLE_EQ(lista.ObtenerElemento(1)->factorEscala, 0.9999);
    // Inserting a base puts its line before the first base (name order), every other line
    // kept where it stands.
    RegBase nueva = *lista.ObtenerElemento(1);
    std::strcpy(nueva.nombre, "B0");
    EXPECT_EQ(InsertarBase("\\b.bse", &nueva), 1);
    EXPECT_EQ(SinLinea(ReadDeviceFile("\\b.bse"), "B0 1.500 2.500 3.500 0.99990000 "),
              MismosFines(v.contenido));
    ASSERT_EQ(LeerListaBases(&lista, "\\b.bse"), 1);
    EXPECT_EQ(lista.ObtenerNumElementos(), 5) << "the two read before and three now";
  }
}

TEST_F(FicherosHostiles, FieldBook) {
  const Lineas l{"S E1 1.550 0.0000\nP 1 10.0000 100.0000 25.000 1.600 BORDE\n",
                 "P NOMBRE HZ V DISTANCIA ALTURA\n", "P 2 10,5 100.0000 25.000 1.600\n",
                 "P 3 nan 100 25 1.6\nP 4 10 100 inf 1.6\nE B1 10 100 25 1e999\n"};
  for (const Variante& v : Variantes(l)) {
    SCOPED_TRACE(v.nombre);
    WriteDeviceFile("\\l.lea", v.contenido);
    CVectorBloques<RegLectura> lista(128);
    ASSERT_EQ(LeerListaLecturas(&lista, "\\l.lea"), 1);
    ASSERT_EQ(lista.ObtenerNumElementos(), 2);
    EXPECT_STREQ(lista.ObtenerElemento(0)->nombre, "E1");
    EXPECT_DOUBLE_EQ(lista.ObtenerElemento(1)->alturaPrisma, 1.6);
    // Replacing the reading replaces its line alone.
    RegLectura nueva = *lista.ObtenerElemento(1);
    nueva.alturaPrisma = 1.75;
    ASSERT_EQ(ReemplazarLectura("\\l.lea", 1, &nueva), 1);
    char linea[TAM_LINEA_FORMATEADA];
    FormatearLectura(linea, &nueva);
    EXPECT_EQ(ReadDeviceFile("\\l.lea"),
              Reemplazada(v.contenido, "P 1 10.0000 100.0000 25.000 1.600 BORDE", linea));
  }
}

TEST_F(FicherosHostiles, CrossSections) {
  // Without codes, so that opening a project would renumber the file.
  const Lineas l{"100.000 -5.000 50.000\n100.000 5.000 50.100\n", "PK DESPLAZAMIENTO COTA\n",
                 "100.000 2,5 50.000\n", "nan 1 1\n100.000 inf 1\n100.000 1 1e999\n"};
  for (const Variante& v : Variantes(l)) {
    SCOPED_TRACE(v.nombre);
    WriteDeviceFile("\\t.tra", v.contenido);
    CConjuntoTransversales conjunto;
    ASSERT_EQ(conjunto.Leer("\\t.tra"), 2);
    EXPECT_DOUBLE_EQ(conjunto.vertices.ObtenerElemento(1)->cota, 50.1);
    // Comment lines are kept apart, not discarded.
    EXPECT_EQ(conjunto.lineasDescartadas > 0, v.hostilesEsRegistro);
    EXPECT_EQ(conjunto.comentarios.empty(), v.nombre != "comentarios");
    // Renumbering, needed when the first line names a section, gives the two vertices
    // their codes in their own lines and leaves every other line as it was; a file whose
    // first line names none (a header row, a comment, "nan") is left as it is.
    const bool rehace = SeccionesSinNumerar("\\t.tra") == 1;
    EXPECT_EQ(RenumerarPuntosSecciones("\\t.tra"), 1);
    const std::string renumerado =
        Reemplazada(Reemplazada(v.contenido, "100.000 -5.000 50.000", "100.000 -5.000 50.000 1\n"),
                    "100.000 5.000 50.100", "100.000 5.000 50.100 1\n");
    EXPECT_EQ(ReadDeviceFile("\\t.tra"), rehace ? renumerado : v.contenido);
  }
}

TEST_F(FicherosHostiles, ChainageValues) {
  const Lineas l{"0.000 1.000 a\n100.000 2.500 b\n", "PK VALOR TEXTO\n", "200.000 x\n",
                 "nan 1\n300.000 inf\n400.000 1e999\n"};
  for (const Variante& v : Variantes(l)) {
    SCOPED_TRACE(v.nombre);
    WriteDeviceFile("\\v.lon", v.contenido);
    CVectorBloques<RegPkValor> lista(128);
    ASSERT_EQ(LeerListaPkValor(&lista, "\\v.lon"), v.hostilesEsRegistro ? 0 : 1);
    if (!v.hostilesEsRegistro) {
      ASSERT_EQ(lista.ObtenerNumElementos(), 2);
      EXPECT_DOUBLE_EQ(lista.ObtenerElemento(1)->valor, 2.5);
    }
    std::vector<RegPkValor> tabla(ContarRegistros("\\v.lon") + 1);
    EXPECT_EQ(LeerTablaPkValor(tabla.data(), "\\v.lon"), v.hostilesEsRegistro ? 0 : 1);
    RegPkValor nuevo{50.0, 7.0, "c"};
    // The new record goes between the two it lies between, every other line kept; a file
    // whose record lines are not all records, which its readers refuse, is left as it is.
    EXPECT_EQ(InsertarRegistro("\\v.lon", TIPO_FICHERO_LONGITUDINAL, sizeof nuevo, &nuevo,
                               CompararPkValor),
              v.hostilesEsRegistro ? 0 : 1);
    const std::string escrito = ReadDeviceFile("\\v.lon");
    if (v.hostilesEsRegistro) {
      EXPECT_EQ(escrito, v.contenido);
    } else {
      EXPECT_EQ(SinLinea(escrito, "50.000 7.000 c"), MismosFines(v.contenido));
      EXPECT_LT(escrito.find("0.000 1.000 a"), escrito.find("50.000 7.000 c"));
      EXPECT_LT(escrito.find("50.000 7.000 c"), escrito.find("100.000 2.500 b"));
    }
  }
}

TEST_F(FicherosHostiles, ResultsAndCodes) {
  const std::string resultado = "09:05:07  5/ 3/2005\t1\t2\t3\tP1\tc\t4\t5\t6\t7\t8\t9\t\n";
  const Lineas r{resultado + resultado, "HORA FECHA X Y Z NOMBRE COMENTARIO\n",
                 "09:05:07  5/ 3/2005\tx\t2\t3\tP1\tc\t4\t5\t6\t7\t8\t9\t\n",
                 "09:05:07  5/ 3/2005\tnan\t2\t3\tP1\tc\t4\t5\t6\t7\t8\t9\t\n"};
  for (const Variante& v : Variantes(r)) {
    SCOPED_TRACE("results, " + v.nombre);
    WriteDeviceFile("\\r.res", v.contenido);
    CVectorBloques<RegResultado> lista(128);
    ASSERT_EQ(LeerFicheroResultados(&lista, "\\r.res", nullptr, nullptr), 1);
    EXPECT_EQ(lista.ObtenerNumElementos(), 2);
  }
  const Lineas c{"ARBOL\t  1\tP\tVEG\t  3\tS1\t0.000\nMURO\t  2\tL\tOBRA\t  1\t\t0.000\n",
                 "CODIGO NUMERO TIPO CAPA COLOR SIMBOLO\n", "VALLA\tdos\tL\tOBRA\t1\t\t0.000\n",
                 "POZO\t  1\tP\tRED\tnan\tS\t0.000\n"};
  for (const Variante& v : Variantes(c)) {
    SCOPED_TRACE("codes, " + v.nombre);
    WriteDeviceFile("\\c.bdc", v.contenido);
    CVectorBloques<RegCodigo> lista(128);
    int cuenta = 0;
    ASSERT_EQ(LeerBaseCodigos(&cuenta, &lista, "\\c.bdc"), 2);
    EXPECT_STREQ(lista.ObtenerElemento(0)->codigo, "ARBOL");
    EXPECT_EQ(lista.ObtenerElemento(1)->tipo, TIPO_CODIGO_LINEA);
  }
}

}  // namespace
