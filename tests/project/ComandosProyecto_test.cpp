// The project commands: a new project on the storage card and elsewhere, opening and
// selecting with the station they restore, deleting, and commands that fail part-way
// leaving the previous project current as a whole.
#include "project/ComandosProyecto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "project/Proyecto.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

std::string Fixture(const char* nombre) {
  std::ifstream in(std::string(testsupport::FixturesDir()) + "/proyecto/" + nombre,
                   std::ios::binary);
  std::stringstream contenido;
  contenido << in.rdbuf();
  return contenido.str();
}

// The scripted file browser and the installed operations record what they were given.
struct Registro {
  std::vector<RegPeticionFichero> peticiones;
  std::vector<std::string> carpetas;  // the start folders, kept as texts
  std::string eleccion;               // empty: the user cancels
  std::vector<std::string> renumerados, rasantes;
  int vistasOlvidadas = 0;
};
Registro g_R;

int Navegador(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  g_R.peticiones.push_back(peticion);
  g_R.carpetas.push_back(peticion.carpeta);
  if (g_R.eleccion.empty()) return 0;
  std::strcpy(ruta, g_R.eleccion.c_str());
  ObtenerNombreFichero(nombre, ruta);
  return 1;
}
void Renumerar(const char* fichero) {
  g_R.renumerados.push_back(fichero);
}
int Detectar(const char* fichero) {
  g_R.rasantes.push_back(fichero);
  return 1;
}
void OlvidarVista() {
  ++g_R.vistasOlvidadas;
}

class ComandosProyecto : public testsupport::DeviceTest {
 protected:
  static constexpr const char* kViejo = "\\viejo\\viejo.prj";
  static constexpr const char* kTemporal = "\\prog\\lecturas.$$$";

  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMslIdioma, "\\prog\\");
    std::strcpy(g_NombreTemporalLecturas, "lecturas");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\config.ini");
    WriteDeviceFile("\\prog\\leeme.txt", "");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
    g_R = Registro{};
    FijarNavegadorFicheros(&Navegador);
    RegOperacionesProyecto operaciones;
    operaciones.detectarTipoAcuerdoRasante = &Detectar;
    operaciones.renumerarPuntosSecciones = &Renumerar;
    operaciones.olvidarEstadoVistaMapa = &OlvidarVista;
    FijarOperacionesProyecto(operaciones);
    // The project current before each command, with a station set up in it.
    std::strcpy(g_RutaProyecto, kViejo);
    std::strcpy(g_CarpetaProyecto, "\\viejo\\");
    std::strcpy(g_RutaResultados, "\\viejo\\viejo.res");
    PonerEstacion("VIEJA", 50.0, 1.6, RegPunto3D{10, 20, 30}, 0.9996);
    WriteDeviceFile(kTemporal, "lecturas sin guardar");
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    FijarOperacionesProyecto(RegOperacionesProyecto{});
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = g_RutaResultados[0] = '\0';
    PonerEstacion("", 0, 0, RegPunto3D{}, 1.0);
    g_EstacionEstablecida = g_EstacionOrientada = g_EstacionLecturasValida = 0;
    DeviceTest::TearDown();
  }
  static void PonerEstacion(const char* nombre, double correccion, double altura, RegPunto3D p,
                            double factor) {
    std::strcpy(g_NombreEstacion, nombre);
    std::strcpy(g_NombreEstacionLecturas, nombre);
    g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = correccion;
    g_AlturaInstrumento = g_AlturaInstrumentoLecturas = altura;
    g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = p;
    g_FactorEscala = factor;
    g_EstacionEstablecida = g_EstacionOrientada = g_EstacionLecturasValida = nombre[0] ? 1 : 0;
  }
  std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
  static std::string Mensaje(int f, int g, int i) { return ObtenerMensaje(f, g, i); }
  // A project file of type tipo with the given components (paths as stored).
  void Proyecto(const char* ruta, int tipo, std::vector<std::pair<int, std::string>> componentes) {
    std::filesystem::create_directories(
        std::filesystem::path(platform::NativePath(ruta)).parent_path());
    ASSERT_EQ(CrearProyecto(ruta, tipo), 1);
    for (const auto& [componente, valor] : componentes) {
      RegProyecto reg;
      ASSERT_EQ(AsignarComponenteRegProyecto(&reg, valor.c_str(), componente, ruta), 1);
    }
  }
  // The previous project is still current, whole, and nothing of the program changed.
  void ExpectNadaCambiado(const std::string& ultimo = "") {
    EXPECT_STREQ(g_RutaProyecto, kViejo);
    EXPECT_STREQ(g_CarpetaProyecto, "\\viejo\\");
    EXPECT_STREQ(g_RutaResultados, "\\viejo\\viejo.res");
    EXPECT_STREQ(g_NombreEstacion, "VIEJA");
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 50.0);
    EXPECT_EQ(ReadDeviceFile(kTemporal), "lecturas sin guardar");
    EXPECT_EQ(g_R.vistasOlvidadas, 0);
    EXPECT_STREQ(g_Configuracion->ultimoProyecto, ultimo.c_str());
    RegConfiguracion enFichero;
    ASSERT_EQ(CargarConfiguracion(&enFichero), 1);
    EXPECT_STREQ(enFichero.ultimoProyecto, ultimo.c_str());
  }
  void ExpectActual(const char* prj, const char* carpeta, const char* resultados) {
    EXPECT_STREQ(g_RutaProyecto, prj);
    EXPECT_STREQ(g_CarpetaProyecto, carpeta);
    EXPECT_STREQ(g_RutaResultados, resultados);
    EXPECT_STREQ(g_Configuracion->ultimoProyecto, prj);
    RegConfiguracion enFichero;
    ASSERT_EQ(CargarConfiguracion(&enFichero), 1);
    EXPECT_STREQ(enFichero.ultimoProyecto, prj);
    EXPECT_EQ(ReadDeviceFile(kTemporal), "");
  }
};

TEST_F(ComandosProyecto, NewProjectOnTheStorageCard) {
  g_R.eleccion = "\\Storage Card\\obra1.prj";
  ASSERT_EQ(NuevoProyecto(), 1);
  ASSERT_EQ(g_R.peticiones.size(), 1u);
  EXPECT_EQ(g_R.peticiones[0].modo, 0);
  EXPECT_STREQ(g_R.peticiones[0].extensiones, "prj");
  EXPECT_EQ(g_R.carpetas[0], "\\Storage Card\\");
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(2, 9, 33)});  // no question on a card

  // The folder with the project file of 51 lines and the four empty component files.
  EXPECT_EQ(ReadDeviceFile("\\Storage Card\\obra1\\obra1.prj"), Fixture("nuevo_obra1.prj"));
  std::string nombres;
  for (const auto& f : platform::FindFiles("\\Storage Card\\obra1\\*")) {
    nombres += f.name + " ";
    if (f.name != "obra1.prj") {
      EXPECT_EQ(f.size, 0u) << f.name;
    }
  }
  EXPECT_EQ(nombres, "obra1.bse obra1.lea obra1.prj obra1.pun obra1.res ");
  ExpectActual("\\Storage Card\\obra1\\obra1.prj", "\\Storage Card\\obra1\\",
               "\\Storage Card\\obra1\\obra1.res");
  EXPECT_EQ(g_R.vistasOlvidadas, 1);
  // A new project keeps the station as it is.
  EXPECT_STREQ(g_NombreEstacion, "VIEJA");
  EXPECT_EQ(g_EstacionEstablecida, 1);
  char ruta[TAM_RUTA];
  EXPECT_EQ(ObtenerFicheroPuntos(ruta), 1);
  EXPECT_STREQ(ruta, "\\Storage Card\\obra1\\obra1.pun");
}

TEST_F(ComandosProyecto, NewProjectWhoseFolderExistsChangesNothing) {
  WriteDeviceFile("\\Storage Card\\obra1\\datos.pun", "P1 1 2 3\n");
  g_R.eleccion = "\\Storage Card\\obra1.prj";
  EXPECT_EQ(NuevoProyecto(), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(2, 9, 3)});
  EXPECT_EQ(platform::FindFiles("\\Storage Card\\obra1\\*").size(), 1u);
  ExpectNadaCambiado();

  g_R.eleccion.clear();  // cancelled
  EXPECT_EQ(NuevoProyecto(), 0);
  EXPECT_TRUE(Cuadros().empty());
  ExpectNadaCambiado();
}

TEST_F(ComandosProyecto, NewProjectInMainMemoryAsksFirst) {
  std::filesystem::remove_all(Root() + "/Storage Card");
  std::filesystem::create_directories(Root() + "/obras");
  g_R.eleccion = "\\obras\\v1.2\\obra2.prj";  // a "." in a folder name stays there
  std::filesystem::create_directories(Root() + "/obras/v1.2");
  EXPECT_EQ(NuevoProyecto(), 0);   // the question is answered No
  EXPECT_EQ(g_R.carpetas[0], "");  // no card: no start folder
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 4, 101)});
  EXPECT_FALSE(platform::FolderExists("\\obras\\v1.2\\obra2"));
  ExpectNadaCambiado();

  platform::MessageBoxRecorder::QueueReply(IDYES);
  ASSERT_EQ(NuevoProyecto(), 1);
  EXPECT_EQ(Cuadros(), (std::vector<std::string>{Mensaje(0, 4, 101), Mensaje(2, 9, 33)}));
  EXPECT_TRUE(platform::FileExists("\\obras\\v1.2\\obra2\\obra2.prj"));
  ExpectActual("\\obras\\v1.2\\obra2\\obra2.prj", "\\obras\\v1.2\\obra2\\",
               "\\obras\\v1.2\\obra2\\obra2.res");
}

// A command that fails part-way leaves the previous project current as a whole.
TEST_F(ComandosProyecto, FailedCommandsLeaveThePreviousProject) {
  // The configuration cannot be saved: the new project stays on the card, not current.
  DeleteFile("\\prog\\config.ini");
  g_R.eleccion = "\\Storage Card\\obra1.prj";
  EXPECT_EQ(NuevoProyecto(), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(2, 6, 30)});
  EXPECT_TRUE(platform::FileExists("\\Storage Card\\obra1\\obra1.prj"));
  EXPECT_STREQ(g_RutaProyecto, kViejo);
  EXPECT_STREQ(g_RutaResultados, "\\viejo\\viejo.res");
  EXPECT_EQ(AbrirProyecto("\\Storage Card\\obra1\\obra1.prj"), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(2, 6, 30)});
  ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  ExpectNadaCambiado();

  // A project whose revision fails (its settings line is short).
  std::string corto = Fixture("nuevo_obra1.prj");
  corto = corto.substr(0, corto.find("-,-,0.000")) + "a,b,1,c,2,3,4,d\n";
  WriteDeviceFile("\\roto\\roto.prj", corto);
  EXPECT_EQ(AbrirProyecto("\\roto\\roto.prj"), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 28)});
  EXPECT_EQ(ReadDeviceFile("\\roto\\roto.prj"), corto);
  // A project that does not exist, and a tunnel project.
  EXPECT_EQ(AbrirProyecto("\\no\\hay.prj"), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 27)});
  Proyecto("\\tunel\\t.prj", PROYECTO_TUNEL, {});
  g_R.eleccion = "\\tunel\\t.prj";
  EXPECT_EQ(SeleccionarProyecto(), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(2, 9, 1)});
  ExpectNadaCambiado();
  EXPECT_TRUE(g_R.renumerados.empty());
}

TEST_F(ComandosProyecto, OpeningKeepsTheTypeAndEveryComponent) {
  Proyecto("\\gps\\g.prj", PROYECTO_GPS,
           {{COMPONENTE_PUNTOS, "\\gps\\g.pun"},
            {COMPONENTE_EJE, "\\gps\\borrado.eje"},
            {COMPONENTE_RESULTADOS, "\\gps\\g.res"},
            {COMPONENTE_RASANTE, "\\gps\\r.ras"},
            {COMPONENTE_TRANSVERSALES, "\\gps\\a.tra"},
            {COMPONENTE_TRANSVERSALES, "\\gps\\b.tra"}});
  for (const char* f :
       {"\\gps\\g.pun", "\\gps\\g.res", "\\gps\\r.ras", "\\gps\\a.tra", "\\gps\\b.tra"})
    WriteDeviceFile(f, "");
  const std::string antes = ReadDeviceFile("\\gps\\g.prj");

  ASSERT_EQ(AbrirProyecto("\\gps\\g.prj"), 1);
  // The alignment file is missing: the user is told, and its entry stays.
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 49) + "\n\\gps\\borrado.eje"});
  EXPECT_EQ(ReadDeviceFile("\\gps\\g.prj"), antes);
  EXPECT_NE(antes.find("\nGPS\n"), std::string::npos);
  EXPECT_NE(antes.find("\nEJE=borrado.eje\n"), std::string::npos);
  ExpectActual("\\gps\\g.prj", "\\gps\\", "\\gps\\g.res");
  EXPECT_EQ(g_R.rasantes, std::vector<std::string>{"\\gps\\r.ras"});
  // Every cross-section file, in slot order.
  EXPECT_EQ(g_R.renumerados, (std::vector<std::string>{"\\gps\\a.tra", "\\gps\\b.tra"}));
  EXPECT_EQ(g_R.vistasOlvidadas, 1);
}

// A replacement killed before its rename leaves its temporary beside the file. Opening the
// project removes those of the project's files: any in its folder, and those of its
// component files elsewhere; nothing else, and no temporary still being written.
TEST_F(ComandosProyecto, OpeningRemovesTheTemporariesKilledWritersLeft) {
  Proyecto("\\obra\\obra.prj", PROYECTO_ZQ,
           {{COMPONENTE_PUNTOS, "\\obra\\obra.pun"},
            {COMPONENTE_RESULTADOS, "\\obra\\obra.res"},
            {COMPONENTE_TRANSVERSALES, "\\datos\\s.tra"},
            {COMPONENTE_SUPERFICIE, "\\datos\\terreno.sup"}});
  for (const char* f : {"\\obra\\obra.pun", "\\obra\\obra.res", "\\datos\\s.tra",
                        "\\datos\\terreno.sup", "\\obra\\notas.txt"})
    WriteDeviceFile(f, "contenido");
  const char* sobrantes[] = {"\\obra\\obra.pun.tmp-a1B2c3", "\\obra\\notas.txt.tmp-123456",
                             "\\obra\\ya no existe.tmp-QWERTY", "\\datos\\s.tra.tmp-abcdef",
                             "\\datos\\terreno.sup.tmp-Zz9Zz9"};
  const char* ajenos[] = {"\\obra\\obra.pun.tmp-abc12",     // five characters
                          "\\obra\\obra.pun.tmp-abc1234",   // seven
                          "\\obra\\obra.pun.tmp-ab_123",    // not a letter or digit
                          "\\obra\\obra.pun.tmp-abcdef.x",  // more after them
                          "\\obra\\.tmp-abcdef",            // of no name
                          "\\obra\\obra.tmp",
                          "\\datos\\otro.tra.tmp-abcdef",  // beside no file of the project
                          "\\otra\\obra.pun.tmp-abcdef"};
  for (const char* f : sobrantes) WriteDeviceFile(f, "a medio escribir");
  for (const char* f : ajenos) WriteDeviceFile(f, "ajeno");
  ASSERT_TRUE(CreateDirectory("\\obra\\carpeta.tmp-abcdef"));
  // A replacement of the results file that is being written while the project opens.
  platform::AtomicFile enCurso;
  FILE* f = enCurso.Open("\\obra\\obra.res", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("nuevo", f);

  ASSERT_EQ(AbrirProyecto("\\obra\\obra.prj"), 1);
  for (const char* s : sobrantes) EXPECT_FALSE(platform::FileExists(s)) << s;
  for (const char* a : ajenos) EXPECT_EQ(ReadDeviceFile(a), "ajeno") << a;
  EXPECT_TRUE(platform::FolderExists("\\obra\\carpeta.tmp-abcdef"));
  for (const char* c : {"\\obra\\obra.pun", "\\datos\\s.tra", "\\obra\\notas.txt"})
    EXPECT_EQ(ReadDeviceFile(c), "contenido") << c;
  ASSERT_EQ(enCurso.Commit(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.res"), "nuevo");
  EXPECT_TRUE(Cuadros().empty());
}

// The station of the project opened, and never the previous project's.
TEST_F(ComandosProyecto, OpeningRestoresTheProjectsStation) {
  Proyecto("\\obra\\obra.prj", PROYECTO_ZQ, {{COMPONENTE_BASES, "\\obra\\obra.bse"}});
  WriteDeviceFile("\\obra\\obra.bse",
                  "B1 100.000 200.000 30.000 0.99980000 hito\n"
                  "E7 500.000 600.000 70.000 0.00000000 clavo\n");
  struct {
    const char* ultBase;  // null: no file
    const char* nombre;
    double correccion, altura;
    RegPunto3D coordenadas;
    double factor;
    int orientada, establecida;
  } const casos[] = {
      {"b1\n123.4567\n1.550\n1.800\n", "b1", 123.4567, 1.55, {100, 200, 30}, 0.9998, 1, 1},
      {"E7\n10.0000\n1.400\n", "E7", 10.0, 1.4, {500, 600, 70}, 1.0, 1, 1},  // 0 is read as 1
      {"NUEVA\n10.5\n1.500\n", "NUEVA", 10.5, 1.5, {0, 0, 0}, 1.0, 0, 1},
      {"B1\n", "B1", 0.0, 0.0, {100, 200, 30}, 0.9998, 1, 1},
      {"B1\n77.0\n1.2", "B1", 77.0, 0.0, {100, 200, 30}, 0.9998, 1, 1},  // a cut last line
      // An orientation or a height that is no number: no station at all.
      {"B1\nnan\n1.550\n", "", 0.0, 0.0, {0, 0, 0}, 1.0, 0, 0},
      {"B1\n10.0\ncero\n", "", 0.0, 0.0, {0, 0, 0}, 1.0, 0, 0},
      {"\xEF\xBB\xBF" "B1\n10.0\n1.5\n", "B1", 10.0, 1.5, {100, 200, 30}, 0.9998, 1, 1},
      {"", "", 0.0, 0.0, {0, 0, 0}, 1.0, 0, 0},
      {nullptr, "", 0.0, 0.0, {0, 0, 0}, 1.0, 0, 0},
  };
  for (const auto& caso : casos) {
    PonerEstacion("VIEJA", 50.0, 1.6, RegPunto3D{10, 20, 30}, 0.9996);
    DeleteFile("\\obra\\ultBase.txt");
    if (caso.ultBase) WriteDeviceFile("\\obra\\ultBase.txt", caso.ultBase);
    ASSERT_EQ(AbrirProyecto("\\obra\\obra.prj"), 1);
    const std::string c = caso.ultBase ? caso.ultBase : "(none)";
    EXPECT_STREQ(g_NombreEstacion, caso.nombre) << c;
    EXPECT_STREQ(g_NombreEstacionLecturas, caso.nombre) << c;
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, caso.correccion) << c;
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, caso.correccion) << c;
    EXPECT_DOUBLE_EQ(g_AlturaInstrumento, caso.altura) << c;
    EXPECT_DOUBLE_EQ(g_AlturaInstrumentoLecturas, caso.altura) << c;
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, caso.coordenadas.X) << c;
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Y, caso.coordenadas.Y) << c;
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Z, caso.coordenadas.Z) << c;
    EXPECT_DOUBLE_EQ(g_FactorEscala, caso.factor) << c;
    EXPECT_EQ(g_EstacionOrientada, caso.orientada) << c;
    EXPECT_EQ(g_EstacionLecturasValida, caso.orientada) << c;
    EXPECT_EQ(g_EstacionEstablecida, caso.establecida) << c;
  }
  EXPECT_TRUE(Cuadros().empty());
}

// Selecting a project without a results file: no results path of the previous project.
TEST_F(ComandosProyecto, SelectingAProjectWithoutResults) {
  Proyecto("\\sel\\sel.prj", PROYECTO_ZQ, {});
  g_R.eleccion = "\\sel\\sel.prj";
  ASSERT_EQ(SeleccionarProyecto(), 1);
  EXPECT_EQ(g_R.peticiones[0].modo, 1);
  EXPECT_STREQ(g_R.peticiones[0].extensiones, "prj");
  EXPECT_STREQ(g_R.peticiones[0].titulo, "");
  EXPECT_EQ(g_R.carpetas[0], "");
  ExpectActual("\\sel\\sel.prj", "\\sel\\", "");
  EXPECT_STREQ(g_NombreEstacion, "");
  EXPECT_EQ(g_EstacionEstablecida, 0);
  EXPECT_EQ(g_EstacionOrientada, 0);
  EXPECT_TRUE(g_R.renumerados.empty());
  EXPECT_TRUE(g_R.rasantes.empty());

  // Its own station, when it has one.
  WriteDeviceFile("\\sel\\ultBase.txt", "S2\n1.0\n1.3\n1.5\n");
  ASSERT_EQ(SeleccionarProyecto(), 1);
  EXPECT_STREQ(g_NombreEstacion, "S2");
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.3);
  EXPECT_EQ(g_EstacionEstablecida, 1);

  g_R.eleccion.clear();
  EXPECT_EQ(SeleccionarProyecto(), 0);
  EXPECT_STREQ(g_RutaProyecto, "\\sel\\sel.prj");
}

TEST_F(ComandosProyecto, DeletingAProject) {
  Proyecto("\\otro\\otro.prj", PROYECTO_ZQ, {{COMPONENTE_PUNTOS, "\\otro\\otro.pun"}});
  WriteDeviceFile("\\otro\\otro.pun", "P 1 2 3\n");

  g_R.eleccion = "\\VIEJO\\Viejo.PRJ";  // the current project, in another case
  EXPECT_EQ(BorrarProyecto(), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(2, 9, 8)});

  g_R.eleccion = "\\otro\\otro.prj";
  const std::string pregunta = Mensaje(0, 4, 102) + " \\otro\\otro.prj " + Mensaje(0, 4, 103);
  EXPECT_EQ(BorrarProyecto(), 0);  // answered No
  EXPECT_EQ(Cuadros(), std::vector<std::string>{pregunta});
  EXPECT_TRUE(platform::FileExists("\\otro\\otro.prj"));
  EXPECT_EQ(ReadDeviceFile(kTemporal), "lecturas sin guardar");

  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(BorrarProyecto(), 1);
  EXPECT_EQ(Cuadros(), (std::vector<std::string>{pregunta, Mensaje(2, 9, 34)}));
  EXPECT_FALSE(platform::FileExists("\\otro\\otro.prj"));
  EXPECT_EQ(ReadDeviceFile("\\otro\\otro.pun"), "P 1 2 3\n");  // only the project file goes
  EXPECT_EQ(ReadDeviceFile(kTemporal), "");
  EXPECT_STREQ(g_RutaProyecto, kViejo);

  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(BorrarProyecto(), 0);  // it is gone already
  EXPECT_EQ(Cuadros(), (std::vector<std::string>{pregunta, Mensaje(2, 9, 9)}));
}

TEST_F(ComandosProyecto, DefaultProjectInTheProgramFolder) {
  ASSERT_EQ(CrearProyectoPorDefecto(0), 1);
  EXPECT_EQ(ReadDeviceFile("\\prog\\proyecto\\proyecto.prj"), Fixture("nuevo.prj"));
  ExpectActual("\\prog\\proyecto\\proyecto.prj", "\\prog\\proyecto\\", "");

  // An existing default project is taken as it is, with its components.
  RegProyecto reg;
  ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "\\prog\\proyecto\\p.res", COMPONENTE_RESULTADOS,
                                         "\\prog\\proyecto\\proyecto.prj"),
            1);
  const std::string guardado = ReadDeviceFile("\\prog\\proyecto\\proyecto.prj");
  ASSERT_EQ(CrearProyectoPorDefecto(0), 1);
  EXPECT_EQ(ReadDeviceFile("\\prog\\proyecto\\proyecto.prj"), guardado);
  EXPECT_STREQ(g_RutaResultados, "\\prog\\proyecto\\p.res");
  EXPECT_TRUE(Cuadros().empty());
}

}  // namespace
