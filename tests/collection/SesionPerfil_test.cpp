// The profile survey without its view: the files rebuilt from the coded line against the
// reference of tests/fixtures/perfil/generar_perfil.py, a first survey and its reopening,
// the deletions back to the start point, and every refusal and failed write leaving the
// points file, the derived files and the project as they were.
#include "collection/SesionPerfil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "collection/FicherosPerfil.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "platform/base/messagebox.h"
#include "project/Proyecto.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"

namespace {

using platform::MessageBoxRecorder;

constexpr const char* kObra = "\\obra\\obra.prj";
constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kEje = "\\obra\\nuevo.eje";
constexpr const char* kRasante = "\\obra\\nuevo.ras";
constexpr const char* kLongitudinal = "\\obra\\nuevo.lon";

std::string Fixture(const char* nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/perfil/" + nombre, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Msg(int f, int g, int i) {
  return ObtenerMensaje(f, g, i);
}

// The texts of the boxes shown since the last call.
std::vector<std::string> Cuadros() {
  std::vector<std::string> textos;
  for (const auto& cuadro : MessageBoxRecorder::Take()) textos.push_back(cuadro.text);
  return textos;
}

class SesionPerfilTest : public pruebas::EquipoTestSobre<testsupport::DeviceTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    Configurar([](RegConfiguracion& c) {
      c.constantePrisma = 0.0;
      c.correccionEsfericidad = 0;
      c.reduccionNivelMar = 0;
      c.conPrisma = 1;
    });
    g_ModoManual = 1;
    g_CoordenadasEstacion = RegPunto3D{1000, 2000, 100};
    g_AlturaInstrumento = g_AlturaPrisma = 1.5;
    g_CorreccionOrientacion = 0.0;
    g_FactorEscala = 1.0;
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
    std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", kObra);
    ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
    // The project's code database: the survey's code check reads it.
    WriteDeviceFile("\\obra\\obra.bdc", "BORDE\t  1\tP\tBORDES\t  1\t\t0.000\n");
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
    MessageBoxRecorder::Clear();
  }
  void TearDown() override {
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    MessageBoxRecorder::Clear();
    EquipoTestSobre::TearDown();
  }
  void Puntos(const std::string& contenido) {
    WriteDeviceFile(kPuntos, contenido);
    ASSERT_EQ(AsignarComponenteProyecto(kPuntos, COMPONENTE_PUNTOS), 1);
  }
  // One level reading (zenith 100 gon) of that horizontal distance and direction.
  static int Medir(CSesionPerfil& s, const char* distancia, const char* hz) {
    pruebas::g_GuionManual.respuestas = {pruebas::Tecleado(distancia, hz, "100")};
    return s.MedirPunto();
  }
  std::string Componente(int componente) {
    char ruta[TAM_RUTA] = "";
    ObtenerComponenteProyecto(ruta, componente, kObra);
    return ruta;
  }
};

TEST_F(SesionPerfilTest, TheRebuiltFilesMatchTheReferenceOfTheLine) {
  // Line "camino": points 1-3, 5 (at point 3's position), 6 and 7; point 8 starts
  // another alignment, which closes "camino".
  Puntos(Fixture("obra.pun"));
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar("\\obra\\camino.eje", true, true, true), 1);
  EXPECT_TRUE(s.LineaCerrada());
  EXPECT_FALSE(s.InicioPendiente());
  EXPECT_EQ(s.SiguienteNumero(), 11);
  EXPECT_NEAR(s.PkAcumulado(), 69.327, 0.0005);
  EXPECT_DOUBLE_EQ(s.UltimoPunto().X, 1044.120);
  ASSERT_EQ(s.ReconstruirFicheros(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\camino.eje"), Fixture("camino.eje"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\camino.ras"), Fixture("camino.ras"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\camino.lon"), Fixture("camino.lon"));
  EXPECT_EQ(Componente(COMPONENTE_EJE), "\\obra\\camino.eje");
  EXPECT_EQ(Componente(COMPONENTE_RASANTE), "\\obra\\camino.ras");
  EXPECT_EQ(Componente(COMPONENTE_LONGITUDINAL), "\\obra\\camino.lon");
  // The closed line is said at once: the instrument is not asked to measure in vain.
  const std::string puntos = ReadDeviceFile(kPuntos);
  EXPECT_EQ(Medir(s, "10", "0"), 0);
  EXPECT_EQ(pruebas::g_GuionManual.ejecuciones, 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(0, 10, 66)});
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntos);
  EXPECT_NEAR(s.PkAcumulado(), 69.327, 0.0005);
}

TEST_F(SesionPerfilTest, AFirstSurveyStartsTheLineAndAReopeningContinuesIt) {
  Puntos("");
  {
    CSesionPerfil s;
    ASSERT_EQ(s.Iniciar(kEje, true, true, false), 1);
    EXPECT_TRUE(s.InicioPendiente());
    EXPECT_EQ(s.SiguienteNumero(), 1);
    EXPECT_FALSE(s.HayUltimoPunto());
    // (1000, 2010), then (1010, 2000): 14.142 m; then (1020, 2000): 10 m more.
    ASSERT_EQ(Medir(s, "10", "0"), 1);
    EXPECT_EQ(s.PkAcumulado(), 0.0);
    ASSERT_EQ(Medir(s, "10", "100"), 1);
    ASSERT_EQ(Medir(s, "20", "100"), 1);
    EXPECT_NEAR(s.PkAcumulado(), 10.0 + std::sqrt(200.0), 1e-9);
    EXPECT_EQ(s.SiguienteNumero(), 4);
    EXPECT_STREQ(s.PuntoActual().codigo, "EJE");
    ASSERT_EQ(s.ReconstruirFicheros(), 1);
  }
  EXPECT_EQ(ReadDeviceFile(kPuntos),
            "1 1000.000 2010.000 100.000 EJE I,nuevo \n"
            "2 1010.000 2000.000 100.000 EJE \n"
            "3 1020.000 2000.000 100.000 EJE \n");
  // One straight record a point: 0, d1, d1 + d2; azimuths 150 (south-east), then 100.
  EXPECT_EQ(ReadDeviceFile(kEje),
            "         0.000\t     1000.000\t     2010.000\t  150.0000\t     0.000\t    0.000\n"
            "        14.142\t     1010.000\t     2000.000\t  150.0000\t     0.000\t    0.000\n"
            "        24.142\t     1020.000\t     2000.000\t  100.0000\t     0.000\t    0.000\n");
  EXPECT_EQ(ReadDeviceFile(kRasante),
            "0.000 100.000 0.000 0.000 0.000\n14.142 100.000 0.000 0.000 0.000\n"
            "24.142 100.000 0.000 0.000 0.000\n");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), "0.000 100.000 \n14.142 100.000 \n24.142 100.000 \n");
  // Without "make current" the project keeps its components.
  EXPECT_EQ(Componente(COMPONENTE_EJE), "");
  EXPECT_EQ(Componente(COMPONENTE_RASANTE), "");

  CSesionPerfil otra;
  ASSERT_EQ(otra.Iniciar(kEje, false, false, false), 1);
  EXPECT_FALSE(otra.InicioPendiente());
  EXPECT_FALSE(otra.LineaCerrada());
  EXPECT_EQ(otra.SiguienteNumero(), 4);
  EXPECT_NEAR(otra.PkAcumulado(), 24.142, 0.0005);
  ASSERT_EQ(Medir(otra, "30", "100"), 1);
  EXPECT_STREQ(otra.PuntoActual().nombre, "4");
  EXPECT_STREQ(otra.PuntoActual().codigo, "EJE");
  EXPECT_NEAR(otra.PkAcumulado(), 34.142, 0.0005);
  EXPECT_TRUE(Cuadros().empty());
}

TEST_F(SesionPerfilTest, DeletingBackToTheStartPointEmptiesTheLineAndItsFiles) {
  // A comment and a point of four decimals: the deletes leave both exactly as they are.
  const std::string otros = "* levantamiento\n100 0.0004 0.000 0.000 ARBOL \n";
  Puntos(otros);
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar(kEje, true, true, false), 1);
  EXPECT_EQ(s.SiguienteNumero(), 101);
  ASSERT_EQ(Medir(s, "10", "0"), 1);
  ASSERT_EQ(Medir(s, "10", "100"), 1);
  ASSERT_EQ(s.ReconstruirFicheros(), 1);
  const std::string dos = ReadDeviceFile(kPuntos);
  // Nothing until the measure action has allowed it.
  s.BorrarUltimoPunto();
  EXPECT_EQ(ReadDeviceFile(kPuntos), dos);

  s.PermitirBorrar();
  s.BorrarUltimoPunto();
  EXPECT_EQ(ReadDeviceFile(kPuntos), otros + "101 1000.000 2010.000 100.000 EJE I,nuevo \n");
  // A line of one point has no straight: all three files are empty.
  EXPECT_EQ(ReadDeviceFile(kEje), "");
  EXPECT_EQ(ReadDeviceFile(kRasante), "");
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), "");
  EXPECT_DOUBLE_EQ(s.UltimoPunto().Y, 2010.0);
  EXPECT_FALSE(s.InicioPendiente());
  EXPECT_TRUE(s.BorrarPermitido());

  // A point of another line at the end of the file is not the survey's to delete.
  WriteDeviceFile(kPuntos, ReadDeviceFile(kPuntos) + "102 5.000 5.000 5.000 ARBOL \n");
  const std::string ajeno = ReadDeviceFile(kPuntos);
  s.BorrarUltimoPunto();
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(0, 10, 39)});
  EXPECT_EQ(ReadDeviceFile(kPuntos), ajeno);
  WriteDeviceFile(kPuntos, otros + "101 1000.000 2010.000 100.000 EJE I,nuevo \n");

  s.BorrarUltimoPunto();  // the start point
  EXPECT_EQ(ReadDeviceFile(kPuntos), otros);
  EXPECT_TRUE(s.InicioPendiente());
  EXPECT_FALSE(s.BorrarPermitido());
  EXPECT_FALSE(s.HayUltimoPunto());
  EXPECT_EQ(s.PkAcumulado(), 0.0);
  ASSERT_EQ(Medir(s, "10", "200"), 1);
  EXPECT_STREQ(s.PuntoActual().codigo, "EJE I,nuevo");
  EXPECT_TRUE(Cuadros().empty());

  // A points file without points: the delete says so and stops.
  WriteDeviceFile(kPuntos, "");
  s.PermitirBorrar();
  s.BorrarUltimoPunto();
  EXPECT_EQ(Cuadros(), std::vector<std::string>{"No existen puntos."});
  EXPECT_FALSE(s.BorrarPermitido());
}

TEST_F(SesionPerfilTest, RefusedAlignmentsChangeNothing) {
  Puntos("1 0.000 0.000 0.000 ARBOL \n");
  const std::string disenio =
      "0.000\t0.000\t0.000\t100.0000\t0.000\t0.000\n"
      "100.000\t100.000\t0.000\t100.0000\t0.000\t0.000\n";
  WriteDeviceFile("\\obra\\disenio.eje", disenio);
  struct Caso {
    const char* eje;
    int respuesta;  // to the question, when one is asked
    std::string cuadro;
  } const casos[] = {
      {"\\obra\\a,b.eje", 0, Msg(0, 10, 62)},
      {"\\obra\\perfil.ras", 0, Msg(0, 10, 63)},
      {"\\obra\\perfil.LON", 0, Msg(0, 10, 63)},
      {kPuntos, 0, Msg(0, 10, 63)},
      // A design alignment with no survey line is kept on No.
      {"\\obra\\disenio.eje", IDNO, Msg(0, 10, 64)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.eje);
    if (caso.respuesta) MessageBoxRecorder::QueueReply(caso.respuesta);
    CSesionPerfil s;
    EXPECT_EQ(s.Iniciar(caso.eje, true, true, true), 0);
    EXPECT_EQ(Cuadros(), std::vector<std::string>{caso.cuadro});
    EXPECT_EQ(Componente(COMPONENTE_EJE), "");
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\disenio.eje"), disenio);
  EXPECT_FALSE(ExisteFichero("\\obra\\disenio.ras"));
  // On Yes the survey starts, but a survey that measures nothing leaves the design as it was.
  MessageBoxRecorder::QueueReply(IDYES);
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar("\\obra\\disenio.eje", true, true, true), 1);
  EXPECT_EQ(s.ReconstruirFicheros(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\disenio.eje"), disenio);
  // The derived files it names as the project's did not exist: they are there now, empty.
  EXPECT_EQ(ReadDeviceFile("\\obra\\disenio.ras"), "");
  EXPECT_EQ(Componente(COMPONENTE_RASANTE), "\\obra\\disenio.ras");
}

TEST_F(SesionPerfilTest, AMeasurementThatStoresNothingLeavesTheLineAsItWas) {
  Puntos("");
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar(kEje, true, true, false), 1);
  struct Caso {
    const char* nombre;
    const char* distancia;
    const char* codigo;
    bool fallarEscritura;
    std::string cuadro;
  } const casos[] = {
      {"short reading", "0.05", "", false, Msg(0, 10, 68)},
      {"forbidden code", "10", "A?B", false, Msg(1, 5, 137)},
      {"full card", "10", "", true, Msg(1, 8, 62)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    s.FijarCodigoUsuario(caso.codigo);
    testsupport::FaultyFiles fallos;
    if (caso.fallarEscritura) fallos.FailWritesAfter(0);
    EXPECT_EQ(Medir(s, caso.distancia, "0"), 0);
    EXPECT_EQ(Cuadros(), std::vector<std::string>{caso.cuadro});
    EXPECT_EQ(ReadDeviceFile(kPuntos), "");
    EXPECT_TRUE(s.InicioPendiente());
    EXPECT_FALSE(s.HayUltimoPunto());
    EXPECT_EQ(s.SiguienteNumero(), 1);
  }
}

TEST_F(SesionPerfilTest, TheInstrumentsShortOrFailedReadingsStoreNothing) {
  Puntos("");
  g_ModoManual = 0;
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar(kEje, true, true, false), 1);
  // The instrument layer takes a 5 cm distance as no reading and says nothing: the survey
  // says why the point is missing.
  estado->fija = LecturaPrueba{1, 0.0, 100.0, 0.05, 0};
  EXPECT_EQ(s.MedirPunto(), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(0, 10, 68)});
  // A failed reading is the instrument layer's to report; the survey adds nothing.
  estado->fija = LecturaPrueba{0, 0.0, 0.0, 0.0, 0};
  EXPECT_EQ(s.MedirPunto(), 0);
  const std::vector<std::string> cuadros = Cuadros();
  EXPECT_EQ(std::count(cuadros.begin(), cuadros.end(), Msg(0, 10, 68)), 0);
  EXPECT_EQ(ReadDeviceFile(kPuntos), "");
  estado->fija = LecturaPrueba{1, 0.0, 100.0, 10.0, 0};
  EXPECT_EQ(s.MedirPunto(), 1);
  EXPECT_EQ(ReadDeviceFile(kPuntos), "1 1000.000 2010.000 100.000 EJE I,nuevo \n");
}

TEST_F(SesionPerfilTest, AFailedRebuildLeavesEachFileWhole) {
  Puntos("");
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar(kEje, true, true, false), 1);
  ASSERT_EQ(Medir(s, "10", "0"), 1);
  ASSERT_EQ(Medir(s, "10", "100"), 1);
  ASSERT_EQ(s.ReconstruirFicheros(), 1);
  const std::string eje = ReadDeviceFile(kEje), ras = ReadDeviceFile(kRasante),
                    lon = ReadDeviceFile(kLongitudinal);
  ASSERT_EQ(Medir(s, "20", "100"), 1);
  {
    testsupport::FaultyFiles fallos;
    fallos.FailRenames();
    EXPECT_EQ(s.ReconstruirFicheros(), 0);
  }
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(1, 8, 76)});
  EXPECT_EQ(ReadDeviceFile(kEje), eje);
  EXPECT_EQ(ReadDeviceFile(kRasante), ras);
  {
    testsupport::FaultyFiles fallos;
    fallos.FailRenamesAfter(1);  // the alignment goes in, the vertical alignment does not
    EXPECT_EQ(s.ReconstruirFicheros(), 0);
  }
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(1, 9, 16)});
  EXPECT_NE(ReadDeviceFile(kEje), eje);
  EXPECT_EQ(ReadDeviceFile(kRasante), ras);
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), lon);
  {
    testsupport::FaultyFiles fallos;
    fallos.FailRenamesAfter(2);  // the profile's replacement fails
    EXPECT_EQ(s.ReconstruirFicheros(), 0);
  }
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(0, 4, 2)});
  EXPECT_NE(ReadDeviceFile(kRasante), ras);
  EXPECT_EQ(ReadDeviceFile(kLongitudinal), lon);
  // A delete whose rewrite of the points file fails removes nothing.
  const std::string puntos = ReadDeviceFile(kPuntos);
  s.PermitirBorrar();
  {
    testsupport::FaultyFiles fallos;
    fallos.FailRenames();
    s.BorrarUltimoPunto();
  }
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(1, 8, 62)});
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntos);
  EXPECT_NEAR(s.PkAcumulado(), 24.142, 0.0005);
}

int ElegirPuntos(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  EXPECT_EQ(peticion.modo, 1);  // an existing file only
  EXPECT_STREQ(peticion.extensiones, "pun");
  std::strcpy(ruta, "\\obra\\campo.pun");
  std::strcpy(nombre, "campo.pun");
  return 1;
}

TEST_F(SesionPerfilTest, AProjectWithoutPointsFileAsksForOne) {
  WriteDeviceFile("\\obra\\campo.pun", "7 1.000 2.000 3.000 ARBOL \n");
  FijarNavegadorFicheros(&ElegirPuntos);
  {
    MessageBoxRecorder::QueueReply(IDNO);
    CSesionPerfil s;
    EXPECT_EQ(s.Iniciar(kEje, true, true, true), 0);
    EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(1, 8, 48)});
    EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "");
    EXPECT_EQ(Componente(COMPONENTE_EJE), "");
  }
  MessageBoxRecorder::QueueReply(IDYES);
  CSesionPerfil s;
  EXPECT_EQ(s.Iniciar(kEje, true, true, true), 1);
  FijarNavegadorFicheros(nullptr);
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "\\obra\\campo.pun");
  EXPECT_STREQ(s.RutaPuntos(), "\\obra\\campo.pun");
  EXPECT_EQ(s.SiguienteNumero(), 8);
}

TEST_F(SesionPerfilTest, AnEndMarkerClosesTheLineAndBelongsToIt) {
  // Another screen gave the line's third point the end marker.
  Puntos(
      "1 1000.000 2010.000 100.000 EJE I,nuevo \n"
      "2 1010.000 2000.000 100.000 EJE \n"
      "3 1020.000 2000.000 101.000 EJE F \n"
      "4 1030.000 2000.000 101.000 EJE \n");
  CSesionPerfil s;
  ASSERT_EQ(s.Iniciar(kEje, false, false, false), 1);
  EXPECT_TRUE(s.LineaCerrada());
  EXPECT_DOUBLE_EQ(s.UltimoPunto().X, 1020.0);
  EXPECT_NEAR(s.PkAcumulado(), 24.142, 0.0005);
  EXPECT_EQ(s.SiguienteNumero(), 5);
  EXPECT_EQ(Medir(s, "10", "0"), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Msg(0, 10, 66)});
}

TEST(FicherosPerfil, DerivedPathsReplaceTheExtensionAndRefuseClashes) {
  struct Caso {
    const char* eje;
    int resultado;
    const char* rasante;
  } const casos[] = {
      {"\\obra\\a.eje", 1, "\\obra\\a.ras"},
      {"\\obra\\a", 1, "\\obra\\a.ras"},  // the old rule made "\\obra\\ras" of it
      {"\\ob.ra\\a", 1, "\\ob.ra\\a.ras"},
      {"\\obra\\a.b.eje", 1, "\\obra\\a.b.ras"},
      {"\\obra\\a.ras", 0, ""},  // the alignment would name itself
      {"\\obra\\a.Lon", 0, ""},
      {"\\obra\\.eje", 0, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.eje);
    char ras[256], lon[256];
    EXPECT_EQ(RutasDerivadasPerfil(caso.eje, ras, lon, sizeof ras), caso.resultado);
    EXPECT_STREQ(ras, caso.rasante);
  }
}

TEST_F(SesionPerfilTest, CoincidentPointsGiveNoStraight) {
  CVectorBloques<RegPunto> linea(16);
  const double xy[][3] = {{0, 0, 1}, {0, 0.0004, 2}, {3, 4, 3}, {3, 4, 4}};
  for (const auto& p : xy) {
    RegPunto punto{};
    punto.x = p[0];
    punto.y = p[1];
    punto.z = p[2];
    std::strcpy(punto.codigo, "EJE");
    linea.Anadir(punto);
  }
  RegFicherosPerfil ficheros;
  ASSERT_EQ(ConstruirFicherosPerfil(linea, &ficheros), 1);
  EXPECT_EQ(ficheros.registros, 2);
  EXPECT_EQ(ficheros.eje,
            "         0.000\t        0.000\t        0.000\t   40.9666\t     0.000\t    0.000\n"
            "         5.000\t        3.000\t        4.000\t   40.9666\t     0.000\t    0.000\n");
  EXPECT_EQ(ficheros.rasante, "0.000 1.000 0.000 0.000 0.000\n5.000 3.000 0.000 0.000 0.000\n");
  EXPECT_DOUBLE_EQ(ficheros.pkFinal, 5.0);
  // All at one position: no straight at all.
  linea.EliminarElementos(2, 2);
  ASSERT_EQ(ConstruirFicherosPerfil(linea, &ficheros), 1);
  EXPECT_EQ(ficheros.eje, "");
  EXPECT_EQ(ficheros.longitudinal, "");
}

// Without a readable configuration the survey code cannot be told from the name: the files
// are not built (no whole code as a name in the longitudinal profile) and it is reported.
TEST_F(SesionPerfilTest, AnUnreadableConfigurationBuildsNoProfileFiles) {
  CVectorBloques<RegPunto> linea(16);
  const struct {
    double x, y;
    const char* codigo;
  } puntos[] = {{0, 0, "EJE I,camino"}, {3, 4, "EJE,camino"}};
  for (const auto& p : puntos) {
    RegPunto punto{};
    punto.x = p.x;
    punto.y = p.y;
    std::strcpy(punto.codigo, p.codigo);
    linea.Anadir(punto);
  }
  char configuracion[sizeof g_RutaConfiguracion];
  std::memcpy(configuracion, g_RutaConfiguracion, sizeof configuracion);
  std::strcpy(g_RutaConfiguracion, "\\prog\\no_existe.ini");
  RegFicherosPerfil ficheros;
  const int construidos = ConstruirFicherosPerfil(linea, &ficheros);
  std::memcpy(g_RutaConfiguracion, configuracion, sizeof configuracion);
  EXPECT_EQ(construidos, 0);
  EXPECT_EQ(ficheros.longitudinal.find("EJE"), std::string::npos) << ficheros.longitudinal;
  const auto cajas = TakeBoxes();
  ASSERT_FALSE(cajas.empty());
  EXPECT_EQ(cajas[0].text, ObtenerMensaje(2, 8, 97));
}

}  // namespace
