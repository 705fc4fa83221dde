/*
 * Checks that transformation definitions survive the trip to a .trf file and back, that damaged or
 * cut files are refused or read in part, and that types, names and paths follow their rules. The
 * expected definitions come from a text manifest and the expected bytes from fixture files, so the
 * writer is compared with data it did not produce. Most tests put a file in the project folder on
 * the device, read it with Leer and look at the fields. Loading by name also depends on the global
 * project folder set in SetUp, and reports its failures through message boxes that the fixture
 * collects.
 */
#include "geodesy/DefinicionesTransformacion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/write_limit.h"

namespace {

// One definition of definiciones_trf.txt and the bytes generar_trf.py gives its file.
struct Esperada {
  // Name without extension; ".trf" is added both for the fixture and for the file written on the
  // device.
  std::string fichero;
  RegTransformacion definicion;
  std::string bytes;
};

// Adjacent separators give an empty field, but a trailing one gives nothing: "a\t\tb" has three
// fields and "a\t" has one.
std::vector<std::string> Separar(const std::string& linea, char separador) {
  std::vector<std::string> campos;
  std::string campo;
  std::istringstream entrada(linea);
  while (std::getline(entrada, campo, separador)) campos.push_back(campo);
  return campos;
}

// Skips the leading key word and stores the numbers after it. No size is passed, so the line must
// not hold more numbers than destino has room for; elements beyond the last number keep their
// value.
void LeerNumeros(const std::string& linea, double* destino) {
  std::istringstream campos(linea);
  std::string clave;
  campos >> clave;
  double v = 0.0;
  for (int i = 0; campos >> v; ++i) destino[i] = v;
}

// Binary mode keeps line ends as they are, which the byte comparisons need. A file that cannot be
// opened gives an empty string.
std::string LeerFichero(const std::string& ruta) {
  std::ifstream entrada(ruta, std::ios::binary);
  std::stringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

// A DEFINICION line starts an entry and the lines after it fill that entry until the next one, so
// the order of the manifest matters.
std::vector<Esperada> LeerManifiesto() {
  const std::string carpeta = std::string(testsupport::FixturesDir()) + "/geodesy/";
  std::ifstream entrada(carpeta + "definiciones_trf.txt");
  std::vector<Esperada> definiciones;
  std::string linea;
  while (std::getline(entrada, linea)) {
    if (linea.rfind("DEFINICION ", 0) == 0) {
      definiciones.emplace_back();
      // The key and its space take 11 characters: "DEFINICION helmert" gives "helmert", whose
      // bytes come from trf/helmert.trf.
      definiciones.back().fichero = linea.substr(11);
      definiciones.back().bytes = LeerFichero(carpeta + "trf/" + linea.substr(11) + ".trf");
      continue;
    }
    // Skips anything before the first DEFINICION line; without this, back() would be called on an
    // empty vector.
    if (definiciones.empty()) continue;
    // Taken again for each line because emplace_back can move the entries and leave an older
    // reference dangling.
    RegTransformacion& d = definiciones.back().definicion;
    if (linea.rfind("NOMBRE ", 0) == 0) {
      std::snprintf(d.nombre, sizeof d.nombre, "%s", linea.substr(7).c_str());
    } else if (linea.rfind("TIPO ", 0) == 0) {
      std::snprintf(d.tipo, sizeof d.tipo, "%s", linea.substr(5).c_str());
    } else if (linea.rfind("A", 0) == 0 && (linea.size() == 1 || linea[1] == ' ')) {
      // The key must stand alone or be followed by a space, so another word starting with A is not
      // taken for parameters. A bare "A" leaves the array as the constructor set it.
      LeerNumeros(linea, d.parametrosA);
    } else if (linea.rfind("B", 0) == 0 && (linea.size() == 1 || linea[1] == ' ')) {
      LeerNumeros(linea, d.parametrosB);
    } else if (linea.rfind("VALORES", 0) == 0) {
      LeerNumeros(linea, d.valores);
    } else if (linea.rfind("PAR\t", 0) == 0) {
      // Tabs let point names contain spaces. Field 0 is the key, 1 to 4 are the first point's name
      // and coordinates, 5 to 8 the second's, and 9 and 10 the flags, so the line needs at least
      // 11 fields.
      const std::vector<std::string> c = Separar(linea, '\t');
      RegParPuntos par{};
      std::snprintf(par.nombrePrimero, sizeof par.nombrePrimero, "%s", c[1].c_str());
      par.primero =
          RegPunto3D{std::atof(c[2].c_str()), std::atof(c[3].c_str()), std::atof(c[4].c_str())};
      std::snprintf(par.nombreSegundo, sizeof par.nombreSegundo, "%s", c[5].c_str());
      par.segundo =
          RegPunto3D{std::atof(c[6].c_str()), std::atof(c[7].c_str()), std::atof(c[8].c_str())};
      par.indicadorPrimero = std::atoi(c[9].c_str());
      par.indicadorSegundo = std::atoi(c[10].c_str());
      // The manifest has no field for this; it is set to the value that a pair read from a file is
      // expected to have.
      par.usar = 1;
      d.pares.Anadir(par);
    }
  }
  return definiciones;
}

class DefinicionesTransformacionTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Both folders end in a backslash, and the project folder must stay equal to the prefix in
    // Ruta, or loading by name would look elsewhere than where the tests write.
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaProyecto, "\\Obras\\Presa\\");
    // CreateDirectory makes one level at a time, so the parent comes first.
    CreateDirectory("\\Obras");
    CreateDirectory("\\Obras\\Presa");
  }
  std::string Ruta(const std::string& nombre) { return "\\Obras\\Presa\\" + nombre; }
  // A copy of a fixture file in the project folder; its device path.
  std::string Fijo(const std::string& fichero) {
    WriteDeviceFile(Ruta(fichero), LeerFichero(std::string(testsupport::FixturesDir()) +
                                               "/geodesy/trf/" + fichero));
    return Ruta(fichero);
  }
  // Takes the boxes shown since the last call, so each check sees only its own messages. The mask
  // drops the button bits and leaves the icon to compare.
  std::vector<std::string> Mensajes() {
    std::vector<std::string> textos;
    for (const auto& caja : TakeBoxes()) {
      EXPECT_EQ(caja.type & MB_ICONMASK, MB_ICONERROR);
      textos.push_back(caja.text);
    }
    return textos;
  }
};

// The value a "%.16lf" line gives back.
double Impreso(double v) {
  // The largest double has 309 digits before the point; with sign, point and 16 decimals that is
  // 327 characters, which fit.
  char texto[512];
  std::snprintf(texto, sizeof texto, "%.16lf", v);
  // Digits beyond the sixteenth decimal are lost, so 1e-20 comes back as 0. Expected values go
  // through this same rounding, which allows an exact comparison.
  return std::strtod(texto, nullptr);
}

// Every type: the writer's bytes are the format's, and the file reads back
// into the same definition (to the printed decimals), with the pair block of
// the types that have one.
TEST_F(DefinicionesTransformacionTest, WriterBytesAndReadingBack) {
  const std::vector<Esperada> definiciones = LeerManifiesto();
  // An unreadable manifest gives an empty list, and the loop would then pass without checking
  // anything.
  ASSERT_EQ(definiciones.size(), 11u);
  for (const Esperada& e : definiciones) {
    SCOPED_TRACE(e.fichero);
    const std::string ruta = Ruta(e.fichero + ".trf");
    ASSERT_EQ(e.definicion.Escribir(ruta.c_str()), 1);
    EXPECT_EQ(ReadDeviceFile(ruta), e.bytes);

    RegTransformacion leida;
    ASSERT_EQ(leida.Leer(ruta.c_str()), 1);
    EXPECT_STREQ(leida.ruta, ruta.c_str());
    EXPECT_STREQ(leida.nombre, e.definicion.nombre);
    EXPECT_STREQ(leida.tipo, e.definicion.tipo);
    // The number of parameters depends on the type, and the file holds only that many for A and
    // for B. Slots from n on must read as zero.
    const int n = e.definicion.NumParametros();
    for (int i = 0; i < MAX_PARAMETROS_DEFINICION; ++i) {
      EXPECT_EQ(leida.parametrosA[i], i < n ? Impreso(e.definicion.parametrosA[i]) : 0.0) << i;
      EXPECT_EQ(leida.parametrosB[i], i < n ? Impreso(e.definicion.parametrosB[i]) : 0.0) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(leida.valores[i], e.definicion.valores[i], 0.0005);
    const bool conPares = TipoTransformacionConPares(e.definicion.tipo);
    const int pares = e.definicion.pares.ObtenerNumElementos();
    // A type without a pair block reads back no pairs, even if the expected definition carries
    // some.
    ASSERT_EQ(leida.pares.ObtenerNumElementos(), conPares ? pares : 0);
    for (int i = 0; i < leida.pares.ObtenerNumElementos(); ++i) {
      const RegParPuntos& a = *leida.pares.ConsultarElementoExistente(i);
      const RegParPuntos& b = *e.definicion.pares.ConsultarElementoExistente(i);
      EXPECT_STREQ(a.nombrePrimero, b.nombrePrimero);
      EXPECT_STREQ(a.nombreSegundo, b.nombreSegundo);
      EXPECT_NEAR(a.primero.X, b.primero.X, 0.0005);
      EXPECT_NEAR(a.segundo.Z, b.segundo.Z, 0.0005);
      EXPECT_EQ(a.indicadorPrimero, b.indicadorPrimero);
      EXPECT_EQ(a.indicadorSegundo, b.indicadorSegundo);
      // The file stores only the two flags of a pair, so this value comes from the reader.
      EXPECT_EQ(a.usar, 1);
      EXPECT_EQ(a.otros[0], 0.0);
    }
  }
}

TEST_F(DefinicionesTransformacionTest, NewDefinitionAndTypes) {
  RegTransformacion nueva;
  EXPECT_STREQ(nueva.tipo, "Desplazamiento");
  EXPECT_EQ(nueva.NumParametros(), 6);
  EXPECT_EQ(nueva.usarPares, 1);
  EXPECT_STREQ(nueva.ruta, "");
  struct Tipo {
    const char* palabra;
    int n, pares;
  };
  // Keywords match in any case but must match whole: "helmert" has 5 parameters, while "Helmert "
  // with a trailing space is unknown and has none.
  const Tipo tipos[] = {{"PuntoUnico", 7, 0},      {"3TraslacionesEscala", 7, 0},
                        {"HELMERT3D", 7, 1},       {"helmert", 5, 1},
                        {"SieteParametros", 7, 1}, {"Desplazamiento", 6, 0},
                        {"3Traslaciones", 6, 0},   {"SieteParametrosPinnacle", 7, 0},
                        {"Helmert ", 0, 0},        {"", 0, 0}};
  for (const Tipo& t : tipos) {
    EXPECT_EQ(NumParametrosTipoTransformacion(t.palabra), t.n) << t.palabra;
    EXPECT_EQ(TipoTransformacionConPares(t.palabra), t.pares) << t.palabra;
  }
  // Keywords and captions by index.
  const char* titulos[] = {"3 Traslaciones y Escala", "Helmert 3D",
                           "Siete Parámetros",        "Helmert 2D",
                           "Desplazamiento",          "Siete Parámetros Pinnacle"};
  // The position links the caption, the keyword and the index, so the two arrays must keep the
  // same order. PuntoUnico and 3Traslaciones are valid types but have no index here.
  const char* palabras[] = {"3TraslacionesEscala", "Helmert3D",
                            "SieteParametros",     "Helmert",
                            "Desplazamiento",      "SieteParametrosPinnacle"};
  for (int i = 0; i < 6; ++i) {
    char titulo[TAM_TITULO_TIPO_TRANSFORMACION] = "";
    TituloTipoTransformacion(titulo, i);
    EXPECT_STREQ(titulo, titulos[i]);
    PalabraTipoTransformacion(&nueva, i);
    EXPECT_STREQ(nueva.tipo, palabras[i]);
    // Starts outside the range so that a call that finds nothing cannot pass for index 0.
    int indice = -1;
    IndiceTipoTransformacion(&indice, titulos[i]);
    EXPECT_EQ(indice, i);
  }
  // An index out of range leaves the caption buffer alone, whereas the keyword function below
  // empties the type.
  char titulo[TAM_TITULO_TIPO_TRANSFORMACION] = "sin cambio";
  TituloTipoTransformacion(titulo, 6);
  EXPECT_STREQ(titulo, "sin cambio");
  PalabraTipoTransformacion(&nueva, -1);
  EXPECT_STREQ(nueva.tipo, "");
  // Captions are matched in any case, giving 3 for "helmert 2d". A keyword that is no caption
  // leaves the 3 in place.
  int indice = 2;
  IndiceTipoTransformacion(&indice, "helmert 2d");
  EXPECT_EQ(indice, 3);
  IndiceTipoTransformacion(&indice, "PuntoUnico");
  EXPECT_EQ(indice, 3);
}

// A file from a CR LF system reads as the same file with LF.
TEST_F(DefinicionesTransformacionTest, CrLfLinesReadLikeLf) {
  const std::string lf =
      LeerFichero(std::string(testsupport::FixturesDir()) + "/geodesy/trf/helmert.trf");
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteDeviceFile(Ruta("crlf.trf"), crlf);
  WriteDeviceFile(Ruta("lf.trf"), lf);
  RegTransformacion a, b;
  ASSERT_EQ(a.Leer(Ruta("crlf.trf").c_str()), 1);
  ASSERT_EQ(b.Leer(Ruta("lf.trf").c_str()), 1);
  // A carriage return left on the line would make this "Helmert\r", which is no known type and has
  // no parameters or pairs.
  EXPECT_STREQ(a.tipo, "Helmert");
  EXPECT_STREQ(a.nombre, b.nombre);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.parametrosB[i], b.parametrosB[i]);
  ASSERT_EQ(a.pares.ObtenerNumElementos(), 2);
  EXPECT_STREQ(a.pares.ConsultarElementoExistente(1)->nombreSegundo, "V2");
  EXPECT_EQ(a.pares.ConsultarElementoExistente(1)->indicadorSegundo, 1);
}

// A Helmert file with two pairs cut after every line: without its header or
// any of its 14 numeric lines it is not read; within the pair block the
// complete pairs are kept.
TEST_F(DefinicionesTransformacionTest, FileCutAfterEveryLine) {
  const std::string completo =
      LeerFichero(std::string(testsupport::FixturesDir()) + "/geodesy/trf/helmert.trf");
  // Holds the offset just after each line end, so finales[k - 1] is the length of the first k
  // lines.
  std::vector<size_t> finales;
  for (size_t i = 0; i < completo.size(); ++i) {
    if (completo[i] == '\n') finales.push_back(i + 1);
  }
  // Two header lines, 5 A parameters, 4 values, 5 B parameters, the pair count and two pairs of
  // three lines each: 23 lines.
  ASSERT_EQ(finales.size(), 2u + 5 + 4 + 5 + 1 + 6);
  for (size_t lineas = 0; lineas <= finales.size(); ++lineas) {
    SCOPED_TRACE(std::to_string(lineas) + " lines");
    WriteDeviceFile(Ruta("corto.trf"), completo.substr(0, lineas ? finales[lineas - 1] : 0));
    RegTransformacion d;
    const int resultado = d.Leer(Ruta("corto.trf").c_str());
    if (lineas < 16) {
      EXPECT_EQ(resultado, 0);
      EXPECT_STREQ(d.ruta, "");
      continue;
    }
    EXPECT_EQ(resultado, 1);
    const int paresCompletos = lineas < 17 ? 0 : static_cast<int>(lineas - 17) / 3;
    EXPECT_EQ(d.pares.ObtenerNumElementos(), paresCompletos);
  }
  // A header line without its line end at the end of the file.
  WriteDeviceFile(Ruta("corto.trf"), "Obra1\nHelmert");
  RegTransformacion d;
  EXPECT_EQ(d.Leer(Ruta("corto.trf").c_str()), 0);
  // A missing file.
  EXPECT_EQ(d.Leer(Ruta("no_existe.trf").c_str()), 0);
}

// Pair lines with fewer fields than their format end the pair block; the
// pairs before them stay.
TEST_F(DefinicionesTransformacionTest, ShortPairLines) {
  // Name, type and the 14 numbers a Helmert needs; the pair count comes next, from each case.
  const std::string cabecera = "Obra\nHelmert\n1\n0\n0\n0\n0\n0\n0\n0\n0\n1\n0\n0\n0\n0\n";
  const std::string bueno = "A\t1\t2\t3\nB\t4\t5\t6\n1\t1\n";
  struct Caso {
    const char* nombre;
    std::string pares;
    int leidos;
  };
  // The count is an upper limit, not a promise: with 5 announced and one present, one is read. An
  // empty line is not skipped but taken as the first point's line, which ends the block.
  const Caso casos[] = {
      {"second pair's first line without Z", "2\n" + bueno + "C\t1\t2\nD\t4\t5\t6\n0\t0\n", 1},
      {"second pair's flags without a tab", "2\n" + bueno + "C\t1\t2\t3\nD\t4\t5\t6\n0\n", 1},
      {"an empty line for the first point", "2\n\n" + bueno, 0},
      {"an empty count", "\n" + bueno, 0},
      {"a count that is not a number", "dos\n" + bueno, 0},
      {"a count larger than the pairs", "5\n" + bueno, 1},
      {"extra fields are ignored", "1\nA\t1\t2\t3\tx\nB\t4\t5\t6\n1\t1\t9\n", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    WriteDeviceFile(Ruta("pares.trf"), cabecera + c.pares);
    RegTransformacion d;
    // A broken pair block does not make the reading fail; only the number of pairs shows it.
    ASSERT_EQ(d.Leer(Ruta("pares.trf").c_str()), 1);
    EXPECT_EQ(d.pares.ObtenerNumElementos(), c.leidos);
  }
}

// Types in lower case, unknown and longer than the record of the appliers.
TEST_F(DefinicionesTransformacionTest, TypeKeywords) {
  RegTransformacion d;
  ASSERT_EQ(d.Leer(Fijo("minusculas.trf").c_str()), 1);
  EXPECT_STREQ(d.tipo, "helmert");
  EXPECT_EQ(d.parametrosA[4], 7.0);
  EXPECT_EQ(d.pares.ObtenerNumElementos(), 1);

  // An unknown type has no parameters, so the four values follow the type directly and the 99
  // after them is not used.
  const std::string largo(60, 'T');
  WriteDeviceFile(Ruta("largo.trf"), "Largo\n" + largo + "\n1.5\n2.5\n3.5\n4.5\n99\n");
  RegTransformacion l;
  ASSERT_EQ(l.Leer(Ruta("largo.trf").c_str()), 1);
  EXPECT_EQ(l.NumParametros(), 0);
  EXPECT_EQ(l.valores[0], 1.5);
  EXPECT_EQ(l.valores[3], 4.5);
  EXPECT_EQ(l.parametrosA[0], 0.0);
  RegParametrosTransformacion registro;
  // Filling with a nonzero pattern reveals fields the copy leaves unset. A type cut without its
  // terminating zero would also show, as the string would run on past the 38 characters.
  std::memset(&registro, 0x55, sizeof registro);
  l.CopiarAParametros(&registro);
  EXPECT_EQ(std::string(registro.tipo), std::string(38, 'T'));
  EXPECT_EQ(registro.parametrosA[0], 0.0);  // nothing written past the type
  EXPECT_EQ(registro.valores[0], 2.5);      // the second value first
  EXPECT_EQ(registro.valores[1], 1.5);
  EXPECT_EQ(registro.valores[2], 4.5);
  EXPECT_EQ(registro.valores[3], 3.5);
  RegTransformacion vuelta;
  // Values are swapped within each half, 1.5 2.5 3.5 4.5 becoming 2.5 1.5 4.5 3.5, and copying
  // back must swap them again to restore the order.
  vuelta.CopiarDesdeParametros(&registro);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(vuelta.valores[i], l.valores[i]);

  // A header line longer than its field is not a definition.
  WriteDeviceFile(Ruta("cabecera.trf"), std::string(300, 'N') + "\nHelmert\n");
  EXPECT_EQ(l.Leer(Ruta("cabecera.trf").c_str()), 0);
}

// Pairs are read only when asked for and only for the types that have them.
TEST_F(DefinicionesTransformacionTest, PairBlockOnlyWhenAsked) {
  RegTransformacion sinPares;
  // On by default in a new definition, so a caller that wants no pairs has to clear it before
  // Leer.
  sinPares.usarPares = 0;
  ASSERT_EQ(sinPares.Leer(Fijo("helmert.trf").c_str()), 1);
  EXPECT_EQ(sinPares.pares.ObtenerNumElementos(), 0);
  RegTransformacion puntoUnico;
  ASSERT_EQ(puntoUnico.Leer(Fijo("punto_unico.trf").c_str()), 1);
  EXPECT_EQ(puntoUnico.pares.ObtenerNumElementos(), 0);
  // Reading again appends after the pairs already held.
  RegTransformacion dos;
  // Two reads of a file with two pairs give four, so a definition that is reused needs Iniciar
  // first if the old pairs are not wanted.
  ASSERT_EQ(dos.Leer(Fijo("helmert.trf").c_str()), 1);
  ASSERT_EQ(dos.Leer(Fijo("helmert.trf").c_str()), 1);
  EXPECT_EQ(dos.pares.ObtenerNumElementos(), 4);
  RegTransformacion copia = dos;
  EXPECT_EQ(copia.pares.ObtenerNumElementos(), 4);
  // Emptying the copy must not touch the source, which shows that the two do not share their
  // pairs.
  copia.Iniciar();
  EXPECT_EQ(copia.pares.ObtenerNumElementos(), 0);
  EXPECT_EQ(dos.pares.ObtenerNumElementos(), 4);
}

// A write that cannot finish leaves the old file whole; texts that would
// break the line layout are not written at all.
TEST_F(DefinicionesTransformacionTest, FailedWritesKeepTheOldFile) {
  const std::string ruta = Ruta("obra.trf");
  RegTransformacion d;
  std::snprintf(d.nombre, sizeof d.nombre, "%s", "Obra");
  ASSERT_EQ(d.Escribir(ruta.c_str()), 1);
  const std::string antes = ReadDeviceFile(ruta);
  // Changes the content so that a replaced file would differ from the saved bytes.
  d.parametrosA[0] = 123.456;
  {
    // Lives only in this block, so the refusals further down come from the texts and not from the
    // limit.
    testsupport::ScopedWriteLimit limite(40);
    EXPECT_EQ(d.Escribir(ruta.c_str()), 0);
  }
  EXPECT_EQ(ReadDeviceFile(ruta), antes);
  // Written as it is, this name would take two lines and be read back as the name "Obra" with the
  // type "Helmert".
  std::snprintf(d.nombre, sizeof d.nombre, "%s", "Obra\nHelmert");
  EXPECT_EQ(d.Escribir(ruta.c_str()), 0);
  // Restores a valid name so that the tab in the pair is the only reason left to refuse. The
  // refusal comes even though the default type reads no pairs.
  std::snprintf(d.nombre, sizeof d.nombre, "%s", "Obra");
  RegParPuntos par{};
  std::snprintf(par.nombrePrimero, sizeof par.nombrePrimero, "%s", "A\tB");
  d.pares.Anadir(par);
  EXPECT_EQ(d.Escribir(ruta.c_str()), 0);
  EXPECT_EQ(ReadDeviceFile(ruta), antes);
  EXPECT_EQ(d.Escribir("\\Falta\\carpeta\\obra.trf"), 0);
}

TEST_F(DefinicionesTransformacionTest, NamesAndPaths) {
  struct Nombre {
    std::string nombre;
    int valido;
  };
  // Names made only of dots are refused, but dots inside a name are fine. The limit leaves room
  // for the extension: 251 characters plus ".trf" make 255.
  const Nombre nombres[] = {
      {"Obra1", 1},
      {"Obra 1.2", 1},
      {"Vértice", 1},
      {"a..b", 1},
      {"", 0},
      {".", 0},
      {"..", 0},
      {"...", 0},
      {"..\\x", 0},
      {"a/b", 0},
      {"C:x", 0},
      {"a*", 0},
      {"a?", 0},
      {"a\"b", 0},
      {"a<b", 0},
      {"a|b", 0},
      {"a\tb", 0},
      {"a\nb", 0},
      {std::string(251, 'n'), 1},
      {std::string(252, 'n'), 0},
  };
  for (const Nombre& n : nombres) {
    EXPECT_EQ(NombreTransformacionValido(n.nombre.c_str()), n.valido) << n.nombre;
  }
  char ruta[TAM_TEXTO_DEFINICION];
  ASSERT_EQ(RutaDefinicionTransformacion(ruta, "\\Obras\\Presa", "Obra1"), 1);
  EXPECT_STREQ(ruta, "\\Obras\\Presa\\Obra1.trf");
  // The separator is added only when the folder lacks it, so both spellings give the same path.
  ASSERT_EQ(RutaDefinicionTransformacion(ruta, "\\Obras\\Presa\\", "Obra1"), 1);
  EXPECT_STREQ(ruta, "\\Obras\\Presa\\Obra1.trf");
  EXPECT_EQ(RutaDefinicionTransformacion(ruta, "\\Obras", ".."), 0);
  // A failure empties the buffer, which still held the path of the previous call.
  EXPECT_STREQ(ruta, "");
  // Folder and name are each acceptable, but together with separator and extension they make 201 +
  // 1 + 60 + 4 = 266 characters, too many for the path.
  const std::string carpetaLarga = "\\" + std::string(200, 'c');
  EXPECT_EQ(RutaDefinicionTransformacion(ruta, carpetaLarga.c_str(), std::string(60, 'n').c_str()),
            0);
}

// Loading by name from the project folder, and its three failures.
TEST_F(DefinicionesTransformacionTest, LoadingByName) {
  WriteDeviceFile(Ruta("Obra1.trf"), LeerFichero(std::string(testsupport::FixturesDir()) +
                                                 "/geodesy/trf/helmert.trf"));
  RegParametrosTransformacion registro{};
  std::snprintf(registro.nombre, sizeof registro.nombre, "%s", "Obra1");
  ASSERT_EQ(CargarDefinicionTransformacion(&registro), 1);
  EXPECT_STREQ(registro.nombre, "Obra1");
  EXPECT_STREQ(registro.tipo, "Helmert");
  EXPECT_EQ(registro.parametrosA[2], -129.549);
  EXPECT_EQ(registro.parametrosB[3], 20.0);
  EXPECT_TRUE(Mensajes().empty());

  struct Fallo {
    std::string nombre;
    int mensaje;
  };
  // Message 81 is for an empty name, 82 for a file that is not there and 83 for a name that is not
  // valid. "..\Presa\Obra1" would lead to the existing file, so its refusal comes from the name
  // itself.
  const Fallo fallos[] = {
      {"", 81},
      {"NoExiste", 82},
      {"..\\Presa\\Obra1", 83},
      {"../Obra1", 83},
      {std::string(256, 'x'), 83},
  };
  for (const Fallo& f : fallos) {
    SCOPED_TRACE(f.nombre);
    RegParametrosTransformacion r{};
    // A marker value: a failed load must leave the caller's record as it was.
    r.parametrosA[0] = 42.0;
    std::snprintf(r.nombre, sizeof r.nombre, "%s", f.nombre.c_str());
    EXPECT_EQ(CargarDefinicionTransformacion(&r), 0);
    EXPECT_EQ(r.parametrosA[0], 42.0);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{ObtenerMensaje(0, 4, f.mensaje)});
  }
  // A record whose name fills its field without a terminating zero.
  RegParametrosTransformacion lleno;
  // With no zero in the field, the name can only be measured within the field's size; it is then
  // refused like one that is too long.
  std::memset(lleno.nombre, 'x', sizeof lleno.nombre);
  EXPECT_EQ(CargarDefinicionTransformacion(&lleno), 0);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{ObtenerMensaje(0, 4, 83)});
}

}  // namespace
