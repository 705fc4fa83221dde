// The field book as a file: the readers on a fixture book with two set-ups of one
// station, face pairs either side of 0/400, lower-case lines, a stake-out (REP) line
// and rejected lines; the writers and their failures.
#include "project/FicheroLecturas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "project/ListasLecturas.h"
#include "project/RegistrosFichero.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/write_limit.h"

namespace {

std::string LeerFixture(const char* nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/lecturas/" + nombre,
                  std::ios::binary);
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

RegLectura Lectura(int tipo, const char* nombre, double hz, double v, double distancia,
                   double alturaPrisma, const char* codigo) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = tipo;
  std::strcpy(l.nombre, nombre);
  l.hz = hz;
  l.v = v;
  l.distancia = distancia;
  l.alturaPrisma = alturaPrisma;
  std::strcpy(l.codigo, codigo);
  return l;
}

class FicheroLecturas : public testsupport::DeviceTest {
 protected:
  static constexpr const char* kLibro = "\\obra\\obra.lea";
  static constexpr const char* kProyecto = "\\obra\\obra.prj";

  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    WriteDeviceFile("\\prog\\leeme.txt", "");
    WriteDeviceFile(kLibro, LeerFixture("dos_estaciones.lea"));
    g_RutaProyecto[0] = '\0';
    std::strcpy(g_NombreEstacion, "");
    g_AlturaInstrumento = 0.0;
    g_CorreccionOrientacion = 0.0;
  }
  void TearDown() override {
    g_RutaProyecto[0] = '\0';
    g_NombreEstacion[0] = '\0';
    g_AlturaInstrumento = 0.0;
    g_CorreccionOrientacion = 0.0;
    DeviceTest::TearDown();
  }
  // A project file whose component lines name the field book.
  void EscribirProyecto(const std::string& lineaLecturas) {
    WriteDeviceFile(kProyecto, "c1\n8\nc3\nZQ\nc5\nBSE=\nPUN=\n" + lineaLecturas + "\n");
    std::strcpy(g_RutaProyecto, kProyecto);
  }
  std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
};

// ---- Reading -------------------------------------------------------------------

TEST_F(FicheroLecturas, TheListHoldsEveryRecordTheParserAcceptsInFileOrder) {
  CVectorBloques<RegLectura> lista(128);
  ASSERT_EQ(LeerListaLecturas(&lista, kLibro), 1);
  // Lower-case lines are records; "X ...", "P roto" (Hz "-") and the S line without
  // an orientation correction are not.
  const char* nombres[] = {"B0", "E1", "B1", "B2", "B2", "5",  "12", "7",
                           "B3", "B3", "E2", "E1", "20", "e1", "B1", "REP7"};
  const int tipos[] = {1, 0, 1, 1, 1, 2, 2, 2, 1, 1, 0, 1, 2, 0, 1, 2};
  ASSERT_EQ(lista.ObtenerNumElementos(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_STREQ(lista.ObtenerElemento(i)->nombre, nombres[i]) << i;
    EXPECT_EQ(lista.ObtenerElemento(i)->tipo, tipos[i]) << i;
  }
  // Every record counts as LeerRegistro counts it.
  for (int i = 0; i < 16; ++i) {
    RegLectura registro;
    ASSERT_EQ(LeerRegistro(kLibro, TIPO_FICHERO_LECTURAS, &registro, i), 1);
    EXPECT_STREQ(registro.nombre, nombres[i]) << i;
  }

  // Face pairs: B2 at 100 and 300.002; B3 either side of 0/400 (199.9995 and 0.0005).
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(lista.ObtenerElemento(i)->marcaPar, i == 3 || i == 8 ? 1 : 0) << i;

  // Station data of the first set-up and of the records that follow it.
  const RegLectura* e1 = lista.ObtenerElemento(1);
  EXPECT_STREQ(e1->primerPunto, "5");
  EXPECT_STREQ(e1->ultimoPunto, "12");
  EXPECT_DOUBLE_EQ(e1->v, 12.3456);
  EXPECT_STREQ(lista.ObtenerElemento(0)->estacion, "") << "B0 comes before any station";
  EXPECT_STREQ(lista.ObtenerElemento(9)->estacion, "E1");
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(9)->alturaInstrumento, 1.55);
  EXPECT_STREQ(lista.ObtenerElemento(14)->estacion, "e1");
  EXPECT_DOUBLE_EQ(lista.ObtenerElemento(14)->alturaInstrumento, 1.6);
  EXPECT_STREQ(lista.ObtenerElemento(12)->codigo, "ARBOL");
  EXPECT_STREQ(lista.ObtenerElemento(5)->codigo, "MURO I");
}

TEST_F(FicheroLecturas, AFileThatCannotBeReadLeavesTheListAsItWas) {
  CVectorBloques<RegLectura> lista(128);
  RegLectura previa = Lectura(TIPO_LECTURA_PUNTO, "9", 1, 2, 3, 4, "");
  lista.Anadir(previa);
  EXPECT_EQ(LeerListaLecturas(&lista, "\\obra\\no.lea"), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 1);
  WriteDeviceFile("\\obra\\vacio.lea", "\n* nada\n");
  EXPECT_EQ(LeerListaLecturas(&lista, "\\obra\\vacio.lea"), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 0) << "a readable file empties the list";
}

// A book of some hundred kilobytes: line ends LF, CR LF and a lone CR in turn, codes of
// every length up to 96, a byte-order mark at the start, and every 40th record a line of
// 275 characters that the record rules read as two lines: its first 255 characters (a
// record whose code is cut there) and the 20 after them, themselves a record.
TEST_F(FicheroLecturas, ALongBookIsCutIntoLinesAsTheRecordRulesCutThem) {
  std::string texto = "\xEF\xBB\xBF* libreta larga\n";
  const char* fines[] = {"\n", "\r\n", "\r"};
  struct Esperada {
    std::string nombre, codigo;
    double hz, alturaPrisma;
  };
  std::vector<Esperada> esperadas;
  for (int i = 0; i < 3000; ++i) {
    const std::string nombre = std::to_string(i + 1);
    const double hz = (i % 4000) / 10.0;
    char numero[16];
    std::snprintf(numero, sizeof numero, "%.1f", hz);
    if (i % 40 == 39) {
      // "P n hz 100 20 1.5 " and C up to the 255th character, then "P 9n 1 2 3 4 COLA".
      std::string linea = "P " + nombre + " " + numero + " 100 20 1.5 ";
      const std::string codigo(255 - linea.size(), 'C');
      linea += codigo;
      texto += linea + "P 9" + nombre + " 1 2 3 4 COLA" + fines[i % 3];
      esperadas.push_back({nombre, codigo, hz, 1.5});
      esperadas.push_back({"9" + nombre, "COLA", 1.0, 4.0});
      continue;
    }
    const std::string codigo(static_cast<std::size_t>(i % 97), static_cast<char>('A' + i % 26));
    texto += "P " + nombre + " " + numero + " 100 20 1.5 " + codigo + fines[i % 3];
    esperadas.push_back({nombre, codigo, hz, 1.5});
  }
  ASSERT_GT(texto.size(), 200000u);
  WriteDeviceFile("\\obra\\larga.lea", texto);

  CVectorBloques<RegLectura> lista(128);
  ASSERT_EQ(LeerListaLecturas(&lista, "\\obra\\larga.lea"), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), static_cast<int>(esperadas.size()));
  EXPECT_EQ(ContarRegistrosLecturas("\\obra\\larga.lea"), static_cast<int>(esperadas.size()));
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista.ObtenerElemento(i);
    ASSERT_STREQ(l->nombre, esperadas[i].nombre.c_str()) << i;
    ASSERT_EQ(l->codigo, esperadas[i].codigo) << i;
    ASSERT_DOUBLE_EQ(l->hz, esperadas[i].hz) << i;
    ASSERT_DOUBLE_EQ(l->alturaPrisma, esperadas[i].alturaPrisma) << i;
  }
  int indice = -1;
  ASSERT_EQ(BuscarIndiceLectura("2999", "\\obra\\larga.lea", &indice), 1);
  EXPECT_EQ(indice, static_cast<int>(esperadas.size()) - 3) << "before 3000 and 93000";
  // The record reader, a character at a time, finds the same records.
  for (int i = 0; i < lista.ObtenerNumElementos(); i += 97) {
    RegLectura registro;
    ASSERT_EQ(LeerRegistro("\\obra\\larga.lea", TIPO_FICHERO_LECTURAS, &registro, i), 1);
    EXPECT_EQ(std::memcmp(&registro, lista.ObtenerElemento(i), offsetof(RegLectura, primerPunto)),
              0)
        << i;
  }
}

TEST_F(FicheroLecturas, TheTableReaderNumbersTheRecordsAndMarksPairs) {
  RegLectura tabla[40];
  ASSERT_GE(ContarRegistros(kLibro) + 1, 17);
  ASSERT_EQ(LeerTablaLecturas(tabla, kLibro), 1);
  EXPECT_EQ(tabla[15].numeroRegistro, 15);
  EXPECT_STREQ(tabla[15].nombre, "REP7");
  EXPECT_EQ(tabla[3].marcaPar, 1);
  EXPECT_EQ(tabla[8].marcaPar, 1);
  EXPECT_STREQ(tabla[1].primerPunto, "") << "the table reader does not complete stations";
  EXPECT_EQ(LeerTablaLecturas(tabla, "\\obra\\no.lea"), 0);
}

TEST_F(FicheroLecturas, TheLastStationIsTheLastSetUpWhateverItsCase) {
  RegLectura estacion;
  ASSERT_EQ(LeerUltimaEstacion(kLibro, &estacion), 1);
  EXPECT_STREQ(estacion.nombre, "e1");
  EXPECT_DOUBLE_EQ(estacion.hz, 1.6);
  EXPECT_DOUBLE_EQ(estacion.v, 12.35);
  EXPECT_EQ(EsUltimaEstacion(kLibro, "E1"), 1);
  EXPECT_EQ(EsUltimaEstacion(kLibro, "E2"), 0);

  RegLectura comparada;
  EXPECT_EQ(LeerUltimaEstacionYComparar(&comparada, kLibro, "E2"), 0);
  EXPECT_STREQ(comparada.nombre, "e1") << "the last station is given even when it differs";
  EXPECT_TRUE(Cuadros().empty());

  WriteDeviceFile("\\obra\\sin.lea", "P 1 1 2 3 4\n");
  EXPECT_EQ(LeerUltimaEstacion("\\obra\\sin.lea", &estacion), 0);
  EXPECT_EQ(LeerUltimaEstacion("\\obra\\no.lea", &estacion), 0);
  EXPECT_TRUE(Cuadros().empty());
  EXPECT_EQ(LeerUltimaEstacionYComparar(&comparada, "\\obra\\no.lea", "E1"), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{ObtenerMensaje(2, 8, 99)});
}

TEST_F(FicheroLecturas, FindingARecordByName) {
  int indice = 99;
  EXPECT_EQ(BuscarIndiceLecturaEnFichero("b2", kLibro, &indice), 1);
  EXPECT_EQ(indice, 3);
  EXPECT_EQ(BuscarIndiceLecturaEnFichero("REP7", kLibro, &indice), 1);
  EXPECT_EQ(indice, 15) << "counted past the lower-case and the rejected lines";
  EXPECT_EQ(BuscarIndiceLecturaEnFichero("roto", kLibro, &indice), 0);
  EXPECT_EQ(indice, -10);
  indice = 99;
  EXPECT_EQ(BuscarIndiceLecturaEnFichero("B1", "\\obra\\no.lea", &indice), 0);
  EXPECT_EQ(indice, -10);
  indice = 99;
  EXPECT_EQ(BuscarIndiceLectura("", kLibro, &indice), 0);
  EXPECT_EQ(BuscarIndiceLectura(nullptr, kLibro, &indice), 0);
  EXPECT_EQ(indice, 99);
}

TEST_F(FicheroLecturas, ObservationsToABaseComeFromTheLaterSetUpAndSkipSecondFaces) {
  int encontrado = -1;
  // B1 was observed from both set-ups of E1: the later one answers.
  EXPECT_DOUBLE_EQ(LeerAnguloReferencia("E1", "B1", kLibro, &encontrado), 0.0010);
  EXPECT_EQ(encontrado, 1);
  // B2 was read on both faces: the first face answers, not the second.
  EXPECT_DOUBLE_EQ(LeerAnguloReferencia("e1", "b2", kLibro), 100.0);
  EXPECT_DOUBLE_EQ(LeerAnguloReferencia("E1", "B3", kLibro), 199.9995);
  // B0 stands before any station; E2 never observed B1.
  EXPECT_DOUBLE_EQ(LeerAnguloReferencia("E1", "B0", kLibro, &encontrado), 0.0);
  EXPECT_EQ(encontrado, 0);
  EXPECT_DOUBLE_EQ(LeerAnguloReferencia("E2", "B1", kLibro, &encontrado), 0.0);
  EXPECT_EQ(encontrado, 0);

  double hz = 0, v = 0, d = 0, ap = 0;
  ASSERT_EQ(LeerLecturaReferencia("E1", kLibro, "B1", &hz, &v, &d, &ap), 1);
  EXPECT_DOUBLE_EQ(v, 99.6);
  EXPECT_DOUBLE_EQ(d, 120.01);
  EXPECT_DOUBLE_EQ(ap, 1.8);
  EXPECT_EQ(LeerLecturaReferencia("E2", kLibro, "B1", &hz, &v, &d, &ap), -1);
  EXPECT_EQ(LeerLecturaReferencia("E1", "\\obra\\no.lea", "B1", &hz, &v, &d, &ap), -1);
}

TEST_F(FicheroLecturas, ABacksightReadAtHzZeroIsFound) {
  WriteDeviceFile("\\obra\\cero.lea",
                  "\nS A 1.500 0.0000\nE B 0.0000 100.0000 50.000 1.500\n"
                  "\nS B 1.500 0.0000\nE A 200.0000 100.0000 50.000 1.500\n");
  int encontrado = 0;
  EXPECT_DOUBLE_EQ(LeerAnguloReferencia("A", "B", "\\obra\\cero.lea", &encontrado), 0.0);
  EXPECT_EQ(encontrado, 1);
  EXPECT_EQ(ExisteObservacionReciproca("A", "B", "\\obra\\cero.lea"), 1);
  EXPECT_EQ(ExisteObservacionReciproca("B", "A", "\\obra\\cero.lea"), 1);
  EXPECT_EQ(ExisteObservacionReciproca("A", "C", "\\obra\\cero.lea"), 0);
  EXPECT_EQ(ExisteObservacionReciproca("E1", "E2", kLibro), 0) << "only E2 observed E1";
}

// ---- Writing -------------------------------------------------------------------

TEST_F(FicheroLecturas, ReplacingARecordCountsAsTheReadersCount) {
  const std::string antes = ReadDeviceFile(kLibro);
  // Record 12 is "P 20": the lower-case lines and the rejected lines before it do not
  // shift the count, so exactly that line changes.
  RegLectura nuevo = Lectura(TIPO_LECTURA_PUNTO, "20", 10.5, 100.0, 15.0, 1.7, "ARBOL GRANDE");
  ASSERT_EQ(ReemplazarLectura(kLibro, 12, &nuevo), 1);
  std::string esperado = antes;
  const std::string viejo = "P 20 10.0000 100.0000 15.000 1.700 ARBOL\n";
  esperado.replace(esperado.find(viejo), viejo.size(),
                   "P 20 10.5000 100.0000 15.000 1.700 ARBOL GRANDE\n");
  EXPECT_EQ(ReadDeviceFile(kLibro), esperado);

  // The last record, behind lower-case lines.
  RegLectura rep = Lectura(TIPO_LECTURA_PUNTO, "REP7", 70.002, 99.0, 30.0, 1.8, "REP");
  ASSERT_EQ(ReemplazarLectura(kLibro, 15, &rep), 1);
  RegLectura leida;
  ASSERT_EQ(LeerRegistro(kLibro, TIPO_FICHERO_LECTURAS, &leida, 15), 1);
  EXPECT_DOUBLE_EQ(leida.hz, 70.002);

  const std::string ahora = ReadDeviceFile(kLibro);
  EXPECT_EQ(ReemplazarLectura(kLibro, 16, &rep), 0);
  EXPECT_EQ(ReemplazarLectura(kLibro, -1, &rep), 0);
  EXPECT_EQ(ReemplazarLectura("\\obra\\no.lea", 0, &rep), 0);
  EXPECT_EQ(ReadDeviceFile(kLibro), ahora) << "a refused replacement leaves the file";
}

TEST_F(FicheroLecturas, AStationRecordIsRewrittenWithFourDecimalsOfItsCorrection) {
  RegLectura estacion;
  ASSERT_EQ(LeerRegistro(kLibro, TIPO_FICHERO_LECTURAS, &estacion, 1), 1);
  estacion.hz = 1.552;
  ASSERT_EQ(ReemplazarLectura(kLibro, 1, &estacion), 1);
  // The line keeps its one blank line before it: a rewrite adds none.
  EXPECT_NE(ReadDeviceFile(kLibro).find("estacionar\n\nS E1 1.552 12.3456\n"), std::string::npos);
  RegLectura leida;
  ASSERT_EQ(LeerRegistro(kLibro, TIPO_FICHERO_LECTURAS, &leida, 1), 1);
  EXPECT_DOUBLE_EQ(leida.v, 12.3456);
}

TEST_F(FicheroLecturas, AFailedReplacementLeavesTheFieldBook) {
  const std::string antes = ReadDeviceFile(kLibro);
  RegLectura nuevo = Lectura(TIPO_LECTURA_PUNTO, "20", 10.5, 100.0, 15.0, 1.7, "X");
  {
    testsupport::ScopedWriteLimit limite(64);
    EXPECT_EQ(ReemplazarLectura(kLibro, 12, &nuevo), 0);
  }
  EXPECT_EQ(ReadDeviceFile(kLibro), antes);
  // A record whose line would pass 255 characters is refused before anything is written.
  RegLectura largo = nuevo;
  std::memset(largo.codigo, 'c', 250);
  largo.codigo[250] = '\0';
  EXPECT_EQ(ReemplazarLectura(kLibro, 12, &largo), 0);
  EXPECT_EQ(ReadDeviceFile(kLibro), antes);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{ObtenerMensaje(2, 8, 4)});
}

TEST_F(FicheroLecturas, CopyingWithAReplacedRecord) {
  RegLectura nuevo = Lectura(TIPO_LECTURA_REFERENCIA, "B0", 11.0, 100.0, 0.0, 1.5, "");
  ASSERT_EQ(CopiarReemplazandoLectura(kLibro, "\\obra\\copia.lea", 0, &nuevo), 1);
  std::string copia = ReadDeviceFile("\\obra\\copia.lea");
  EXPECT_NE(copia.find("E B0 11.0000 100.0000 - 1.500 \n"), std::string::npos);
  EXPECT_NE(copia.find("X linea rechazada por su letra\n"), std::string::npos);
  EXPECT_EQ(CopiarReemplazandoLectura("\\obra\\no.lea", "\\obra\\c2.lea", 0, &nuevo), 0);
}

TEST_F(FicheroLecturas, AWholeRewriteWritesEachRecordAsItStands) {
  RegLectura tabla[3] = {
      Lectura(TIPO_LECTURA_ESTACION, "E%s", 1.5, 399.99996, 0, 0, ""),
      Lectura(TIPO_LECTURA_REFERENCIA, "B1", 0.0, 100.0, 0.0, 1.6, "%n%s"),
      Lectura(TIPO_LECTURA_PUNTO, "1", 12.34567, 99.5, 10.0, 1.6, "MURO I"),
  };
  ASSERT_EQ(GrabarTablaLecturas("\\obra\\nuevo.lea", tabla, 3), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.lea"),
            "\nS E%s 1.500 400.0000\nE B1 0.0000 100.0000 - 1.600 %n%s\n"
            "P 1 12.3457 99.5000 10.000 1.600 MURO I\n");
  ASSERT_EQ(GrabarTablaLecturas("\\obra\\nuevo.lea", tabla, 0), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.lea"), "");
  EXPECT_EQ(GrabarTablaLecturas("\\no\\existe\\x.lea", tabla, 3), 0);
}

TEST_F(FicheroLecturas, WritingBackAnEditedCopyTouchesOnlyTheChangedRecords) {
  const std::string antes = ReadDeviceFile(kLibro);
  auto cambio = [](int k, RegLectura* l) {
    if (k == 4) return CambioLectura::Borrar;  // the second face of B2
    if (k == 1) {                              // the first set-up of E1
      l->hz = 1.552;
      return CambioLectura::Reemplazar;
    }
    if (k == 12) {  // "P 20", behind lower-case and rejected lines
      std::strcpy(l->codigo, "ARBOL GRANDE");
      return CambioLectura::Reemplazar;
    }
    return CambioLectura::Conservar;
  };
  ASSERT_EQ(GrabarCambiosLecturas(kLibro, 16, cambio), 1);
  std::string esperado = antes;
  auto cambiar = [&esperado](const std::string& viejo, const std::string& nuevo) {
    ASSERT_NE(esperado.find(viejo), std::string::npos) << viejo;
    esperado.replace(esperado.find(viejo), viejo.size(), nuevo);
  };
  cambiar("\nS E1 1.550 12.3456\n", "\nS E1 1.552 12.3456\n");
  cambiar("E B2 300.0020 299.8000 80.004 1.800\n", "");
  cambiar("P 20 10.0000 100.0000 15.000 1.700 ARBOL\n",
          "P 20 10.0000 100.0000 15.000 1.700 ARBOL GRANDE\n");
  EXPECT_EQ(ReadDeviceFile(kLibro), esperado);

  // Refused, the file as it was: another record count than the copy was read with, a line
  // that would pass 255 characters, a write that fails.
  const std::string ahora = ReadDeviceFile(kLibro);
  EXPECT_EQ(GrabarCambiosLecturas(kLibro, 16, [](int, RegLectura*) {
              return CambioLectura::Borrar;
            }),
            0);
  auto largo = [](int k, RegLectura* l) {
    if (k != 3) return CambioLectura::Borrar;
    std::memset(l->codigo, 'c', 250);
    l->codigo[250] = '\0';
    return CambioLectura::Reemplazar;
  };
  EXPECT_EQ(GrabarCambiosLecturas(kLibro, 15, largo), 0);
  {
    testsupport::ScopedWriteLimit limite(64);
    EXPECT_EQ(GrabarCambiosLecturas(kLibro, 15, cambio), 0);
  }
  EXPECT_EQ(GrabarCambiosLecturas("\\obra\\no.lea", 0, cambio), 0);
  EXPECT_EQ(ReadDeviceFile(kLibro), ahora);
}

TEST_F(FicheroLecturas, AppendingARecordBeepsAndAFailureIsShown) {
  RegLectura punto = Lectura(TIPO_LECTURA_PUNTO, "21", 1.0, 100.0, 5.0, 1.7, "");
  ASSERT_EQ(AnadirLectura(kLibro, &punto), 1);
  EXPECT_EQ(TakeSounds().size(), 1u);
  int indice;
  EXPECT_EQ(BuscarIndiceLectura("21", kLibro, &indice), 1);
  EXPECT_EQ(indice, 16);

  EXPECT_EQ(AnadirLectura("\\no\\existe\\x.lea", &punto), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{ObtenerMensaje(2, 8, 98)});
  EXPECT_TRUE(TakeSounds().empty());
}

// ---- Stake-out readings ----------------------------------------------------------

TEST_F(FicheroLecturas, AStakeOutReadingFollowsAStationLineWithTheRealCorrection) {
  EscribirProyecto("LEA=obra.lea");
  std::strcpy(g_NombreEstacion, "E2");
  g_AlturaInstrumento = 1.48;
  g_CorreccionOrientacion = 123.45678;
  const std::string antes = ReadDeviceFile(kLibro);
  ASSERT_EQ(AnotarLecturaReplanteo("31", 45.6789, 12.3456, 99.87654, 1.8), 1);
  EXPECT_EQ(ReadDeviceFile(kLibro), antes +
                                        "S E2 1.480 123.4568\n"
                                        "P REP31 12.3456 99.8765 45.679 1.800 REP\n");
  // The last station now names the current one: only the reading is added.
  ASSERT_EQ(AnotarLecturaReplanteo("32", 10.0, 1.0, 100.0, 1.8), 1);
  EXPECT_EQ(ReadDeviceFile(kLibro), antes +
                                        "S E2 1.480 123.4568\n"
                                        "P REP31 12.3456 99.8765 45.679 1.800 REP\n"
                                        "P REP32 1.0000 100.0000 10.000 1.800 REP\n");
  // Read back, the readings belong to the station with its correction.
  RegLectura estacion;
  ASSERT_EQ(LeerUltimaEstacion(kLibro, &estacion), 1);
  EXPECT_DOUBLE_EQ(estacion.v, 123.4568);
  EXPECT_TRUE(Cuadros().empty());
}

TEST_F(FicheroLecturas, AStakeOutReadingWithTheSameStationAddsOnlyItsLine) {
  EscribirProyecto("LEA=obra.lea");
  std::strcpy(g_NombreEstacion, "E1");  // the last S record is "s e1"
  g_AlturaInstrumento = 1.6;
  const std::string antes = ReadDeviceFile(kLibro);
  ASSERT_EQ(AnotarLecturaReplanteo("8", 5.0, 2.0, 100.0, 1.7), 1);
  EXPECT_EQ(ReadDeviceFile(kLibro), antes + "P REP8 2.0000 100.0000 5.000 1.700 REP\n");
}

TEST_F(FicheroLecturas, AStakeOutReadingEndsAnUnterminatedLastLineFirst) {
  WriteDeviceFile(kLibro, "\nS E1 1.500 0.0000\nP 1 1.0000 100.0000 5.000 1.500");
  EscribirProyecto("LEA=obra.lea");
  std::strcpy(g_NombreEstacion, "E1");
  ASSERT_EQ(AnotarLecturaReplanteo("1", 5.0, 1.0, 100.0, 1.5), 1);
  CVectorBloques<RegLectura> lista(128);
  ASSERT_EQ(LeerListaLecturas(&lista, kLibro), 1);
  EXPECT_EQ(lista.ObtenerNumElementos(), 3);
  EXPECT_STREQ(lista.ObtenerElemento(2)->nombre, "REP1");
}

TEST_F(FicheroLecturas, NothingIsAppendedToAFieldBookThatDidNotOpen) {
  std::strcpy(g_NombreEstacion, "E1");
  // The project names a field book in a folder that does not exist.
  EscribirProyecto("LEA=\\no\\existe\\obra.lea");
  EXPECT_EQ(AnotarLecturaReplanteo("1", 5.0, 1.0, 100.0, 1.5), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{ObtenerMensaje(2, 8, 98)});
  EXPECT_TRUE(platform::FindFiles("\\no\\*").empty());

  // A write that fails is shown too, and the field book keeps what it had.
  EscribirProyecto("LEA=obra.lea");
  const std::string antes = ReadDeviceFile(kLibro);
  {
    testsupport::ScopedWriteLimit limite(antes.size());
    EXPECT_EQ(AnotarLecturaReplanteo("1", 5.0, 1.0, 100.0, 1.5), 0);
  }
  EXPECT_EQ(Cuadros(), std::vector<std::string>{ObtenerMensaje(2, 8, 98)});
  EXPECT_EQ(ReadDeviceFile(kLibro), antes);

  // A project without a field book records nothing, and says so.
  EscribirProyecto("LEA=");
  EXPECT_EQ(AnotarLecturaReplanteo("1", 5.0, 1.0, 100.0, 1.5), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{ObtenerMensaje(0, 5, 41)});
}

}  // namespace
