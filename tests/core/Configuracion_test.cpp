// The configuration record: its default image byte for byte, start-up with a
// missing, short or long config.ini, bounded texts, atomic saves and reloads that
// a reader thread never sees half done.
#include "core/Configuracion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/CatalogoMensajes.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/write_limit.h"

namespace {

// The start-up test expects IniciarConfiguracion to arrive at this same path from the program
// folder "\\prog\\" that SetUp sets.
constexpr const char* kConfig = "\\prog\\config.ini";

// Read in binary so that no byte is translated. If the fixture cannot be opened the result is an
// empty string, not an error, so a caller that needs the image should check its size.
std::string Golden() {
  std::ifstream in(std::string(testsupport::FixturesDir()) + "/configuracion/config_defecto.ini",
                   std::ios::binary);
  std::stringstream contenido;
  contenido << in.rdbuf();
  return contenido.str();
}

// The raw bytes of the record, any padding included, so a comparison also covers bytes that belong
// to no field.
std::string Imagen(const RegConfiguracion& reg) {
  return std::string(reinterpret_cast<const char*>(&reg), sizeof reg);
}

template <typename T>
void Poner(std::string* imagen, size_t posicion, T valor) {
  std::memcpy(&(*imagen)[posicion], &valor, sizeof valor);
}

// Points the global folders and the configuration path at a device folder of the test's own, and
// puts the folders back afterwards so that other tests in the same process find them unchanged.
class Configuracion : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Must come before the strcpy calls below, or TearDown would restore the test's folders
    // instead of the earlier ones.
    for (int i = 0; i < kCarpetas; ++i) std::memcpy(guardadas[i], carpetas[i], TAM_RUTA);
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMsl, "\\prog\\");
    // Besides config.ini this is the one other file in the folder; the interrupted-save test
    // counts on it when it expects exactly two.
    WriteDeviceFile("\\prog\\leeme.txt", "");
    // Tests that load or save without calling IniciarConfiguracion first still need a path to work
    // on.
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "%s", kConfig);
  }
  void TearDown() override {
    for (int i = 0; i < kCarpetas; ++i) std::memcpy(carpetas[i], guardadas[i], TAM_RUTA);
    DeviceTest::TearDown();
  }
  // The tests rely on a call using up the boxes shown so far: after one box has been counted, a
  // later call must come back empty unless something new was shown. Keep the result in a variable
  // to look at it twice.
  std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }

  // The folders the start-up sets, restored after each test.
  static constexpr int kCarpetas = 8;
  // TAM_RUTA bytes are copied from and to each of these, so every array listed must be at least
  // that long. kCarpetas has to match the list, since a missing entry would be a null pointer.
  char* carpetas[kCarpetas] = {g_CarpetaMensajes,  g_CarpetaPrograma, g_CarpetaMsl,
                               g_CarpetaMslIdioma, g_CarpetaSonidos,  g_CarpetaDispositivos,
                               g_CarpetaFormatos,  g_CarpetaGeodesia};
  char guardadas[kCarpetas][TAM_RUTA];
};

TEST_F(Configuracion, TheDefaultRecordIsTheGoldenImage) {
  std::string golden = Golden();
  // Checked before the loop, which runs over golden's length: an empty fixture would pass without
  // comparing anything, and a longer one would index past the record's image.
  ASSERT_EQ(golden.size(), 2728u);
  RegConfiguracion reg;
  std::memset(&reg, 0xAA, sizeof reg);  // every byte the defaults leave must come out 0
  IniciarConfiguracionDefecto(&reg);
  // On a mismatch in the special codes, the catalogue texts (0,10,30), (0,10,33) or
  // (0,10,51) changed: run tests/fixtures/configuracion/generar_config_defecto.py.
  for (size_t i = 0; i < golden.size(); ++i) ASSERT_EQ(Imagen(reg)[i], golden[i]) << "byte " << i;
  EXPECT_STREQ(reg.codigoEspecial1, ObtenerMensaje(0, 10, 30));
  EXPECT_STREQ(reg.codigoTransversal, ObtenerMensaje(0, 10, 33));
  EXPECT_STREQ(reg.codigoLongitudinal, ObtenerMensaje(0, 10, 51));
}

TEST_F(Configuracion, StartingWithoutAFileCreatesTheDefaults) {
  // Values that differ from what a start-up must leave, so the checks at the end prove they were
  // reset and were not merely untouched.
  g_UnidadAngular = 2;
  std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
  std::strcpy(g_NombreEstacionLecturas, "E1");
  g_EstacionLecturasValida = 1;
  g_AlturaInstrumentoLecturas = 1.5;
  ASSERT_EQ(IniciarConfiguracion(), 1);
  EXPECT_STREQ(g_RutaConfiguracion, "\\prog\\config.ini");
  EXPECT_EQ(ReadDeviceFile(kConfig), Golden());
  EXPECT_TRUE(Cuadros().empty()) << "a missing file is no error";

  EXPECT_EQ(g_Configuracion->numLecturasPromedio, 2);
  EXPECT_EQ(g_Configuracion->puerto, 1);
  EXPECT_EQ(g_Configuracion->baudios, 9600);
  EXPECT_EQ(g_Configuracion->modoRepresentacion, MODO_MAPA);
  EXPECT_DOUBLE_EQ(g_Configuracion->tiempoBusqueda, 60.0);
  EXPECT_STREQ(g_Configuracion->idioma, "es");
  EXPECT_STREQ(g_Configuracion->libreriaEquipo, "");
  // What the start-up hands on.
  EXPECT_EQ(g_UnidadAngular, 1);
  EXPECT_EQ(g_UnidadPendiente, 0);
  EXPECT_STREQ(g_CarpetaSonidos, "\\prog\\Snd\\es\\");
  EXPECT_STREQ(g_RutaProyecto, "");
  EXPECT_STREQ(g_NombreEstacionLecturas, "");
  EXPECT_EQ(g_EstacionLecturasValida, 0);
  EXPECT_EQ(g_AlturaInstrumentoLecturas, 0.0);
  EXPECT_STREQ(g_NombreTemporalLecturas, "lecturas");
}

TEST_F(Configuracion, AShortFileIsKeptAsideReportedAndRecreated) {
  const std::string danado(100, '\x07');
  WriteDeviceFile(kConfig, danado);
  // An earlier ".bad" file is already there, so setting the damaged file aside has to replace it
  // rather than fail.
  WriteDeviceFile(std::string(kConfig) + ".bad", "un apartado anterior");
  ASSERT_EQ(IniciarConfiguracion(), 1);
  auto cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 2u);
  EXPECT_EQ(cuadros[0], ObtenerMensaje(2, 8, 97));
  EXPECT_EQ(cuadros[1], ObtenerMensaje(2, 8, 100));
  EXPECT_EQ(ReadDeviceFile(kConfig), Golden());
  EXPECT_EQ(ReadDeviceFile(std::string(kConfig) + ".bad"), danado) << "the user's file is kept";
}

TEST_F(Configuracion, ALongerFileKeepsItsTailAndFieldsReadAtTheirPlaces) {
  std::string imagen = Golden();
  Poner(&imagen, 312, MODO_BURBUJA);      // modoRepresentacion
  Poner(&imagen, 344, 0.0175);            // constantePrisma
  Poner(&imagen, 868, 3);                 // puerto
  // Five bytes: the four letters and their terminating zero.
  std::memcpy(&imagen[1153], "TS30", 5);  // modeloEquipo
  Poner(&imagen, 2216, 0);                // conPrisma
  Poner(&imagen, 2440, 2);                // unidadAngular
  // The last field: 2720 + 8 = 2728, the end of the record, so the tail appended below starts
  // right behind it.
  Poner(&imagen, 2720, 4750000.5);        // wmsExtension[3]
  const std::string cola = "datos que no son del registro";
  WriteDeviceFile(kConfig, imagen + cola);

  ASSERT_EQ(IniciarConfiguracion(), 1);
  EXPECT_TRUE(Cuadros().empty());
  auto reg = g_Configuracion.Obtener();
  EXPECT_EQ(reg->modoRepresentacion, MODO_BURBUJA);
  EXPECT_DOUBLE_EQ(reg->constantePrisma, 0.0175);
  EXPECT_EQ(reg->puerto, 3);
  EXPECT_STREQ(reg->modeloEquipo, "TS30");
  EXPECT_EQ(reg->conPrisma, 0);
  EXPECT_DOUBLE_EQ(reg->wmsExtension[3], 4750000.5);
  EXPECT_EQ(g_UnidadAngular, 2);

  RegConfiguracion cambiada = g_Configuracion.Copia();
  cambiada.puerto = 5;
  ASSERT_EQ(GuardarConfiguracion(cambiada), 1);
  std::string guardado = ReadDeviceFile(kConfig);
  // Saving rewrites only the first 2728 bytes; the 29 bytes of the tail must survive, 2757 in all.
  ASSERT_EQ(guardado.size(), imagen.size() + cola.size());
  EXPECT_EQ(guardado.substr(0, 2728), Imagen(cambiada));
  EXPECT_EQ(guardado.substr(2728), cola);
}

TEST_F(Configuracion, LoadingFailsWithOneBoxAndLeavesTheDestination) {
  RegConfiguracion reg;
  IniciarConfiguracionDefecto(&reg);
  // A mark that is not the default port, so a failed load that wrote anything here would show.
  reg.puerto = 77;
  WriteDeviceFile(kConfig, std::string(2727, '\x01'));  // one byte short
  EXPECT_EQ(CargarConfiguracion(&reg), 0);
  EXPECT_EQ(reg.puerto, 77);
  ASSERT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(GuardarConfiguracion(reg), 1) << "a short file is overwritten whole";
  EXPECT_EQ(ReadDeviceFile(kConfig), Imagen(reg));

  DeleteFile(kConfig);
  EXPECT_EQ(GuardarConfiguracion(reg), 0) << "saving never creates the file";
  EXPECT_FALSE(platform::FileExists(kConfig));
  EXPECT_TRUE(Cuadros().empty()) << "saving shows nothing";
}

TEST_F(Configuracion, TextsStayWithinTheirFields) {
  RegConfiguracion reg;
  IniciarConfiguracionDefecto(&reg);
  std::string servidor = "http://servidor.ejemplo.es/cgi-bin/mapserv?map=ortofoto";
  EXPECT_EQ(CopiarTextoConfiguracion(reg.wmsServidor, servidor.c_str()), 0);
  // The field holds 33 bytes, 32 characters and the zero; the longer text is cut there and the
  // call returns 0 to say so.
  EXPECT_EQ(std::string(reg.wmsServidor), servidor.substr(0, 32));
  EXPECT_STREQ(reg.wmsSrs, "") << "the next field is untouched";
  EXPECT_EQ(CopiarTextoConfiguracion(reg.wmsSrs, "EPSG:25830"), 1);
  EXPECT_STREQ(reg.wmsSrs, "EPSG:25830");

  // A file whose text fields hold no terminating zero reads them cut by one byte.
  std::string imagen = Imagen(reg);
  // Fills 2563 to 2694. wmsExtension starts at 2696, so its first value must still read 0.0
  // afterwards.
  std::memset(&imagen[2563], 'x', 33 * 4);  // the four WMS texts, without any zero
  // idioma has three bytes; the load gives the last one up to the terminating zero, which leaves
  // "yy".
  std::memset(&imagen[2560], 'y', 3);       // idioma
  WriteDeviceFile(kConfig, imagen);
  ASSERT_EQ(CargarConfiguracion(&reg), 1);
  EXPECT_EQ(std::string(reg.wmsServidor), std::string(32, 'x'));
  EXPECT_EQ(std::string(reg.wmsFormato), std::string(32, 'x'));
  EXPECT_STREQ(reg.idioma, "yy");
  EXPECT_DOUBLE_EQ(reg.wmsExtension[0], 0.0);
}

TEST_F(Configuracion, AnInterruptedSaveLeavesTheFileAsItWas) {
  ASSERT_EQ(IniciarConfiguracion(), 1);
  std::string antes = ReadDeviceFile(kConfig);
  RegConfiguracion reg = g_Configuracion.Copia();
  reg.baudios = 19200;
  {
    // 1000 bytes are fewer than the record's 2728, so the write cannot complete. The inner block
    // ends the limit before the checks.
    testsupport::ScopedWriteLimit limite(1000);  // the new file stops short of its rename
    EXPECT_EQ(GuardarConfiguracion(reg), 0);
  }
  EXPECT_EQ(ReadDeviceFile(kConfig), antes);
  EXPECT_EQ(platform::FindFiles("\\prog\\*").size(), 2u) << "config.ini and leeme.txt only";
}

TEST_F(Configuracion, AReaderNeverSeesHalfAReload) {
  // Two records whose fields agree with each other; reloads alternate between them
  // while a reader thread checks every record it gets.
  RegConfiguracion a, b;
  IniciarConfiguracionDefecto(&a);
  IniciarConfiguracionDefecto(&b);
  // The pair keeps baudios == puerto * 9600: 1 and 9600 in a, 2 and 19200 in b. The fields changed
  // lie far apart in the record, so a half-copied one would break the match.
  b.puerto = 2;
  b.baudios = 2 * 9600;
  // The last byte stays zero, so loading, which ends each text there, does not alter the record.
  std::memset(b.ultimoProyecto, 'b', sizeof b.ultimoProyecto - 1);
  b.wmsExtension[3] = 2.0;
  WriteDeviceFile("\\prog\\a.ini", Imagen(a));
  WriteDeviceFile("\\prog\\b.ini", Imagen(b));

  // The reader starts on a record of the pair, never on whatever an earlier load left.
  std::strcpy(g_RutaConfiguracion, "\\prog\\a.ini");
  ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);

  std::atomic<bool> fin{false};
  std::atomic<int> rotos{0}, lecturas{0};
  std::thread lector([&] {
    while (!fin) {
      // Taken once per round and held for all the checks; going back to g_Configuracion for each
      // field could mix two reloads and report a false break.
      auto reg = g_Configuracion.Obtener();
      int puerto = reg->puerto;
      bool bien =
          reg->baudios == puerto * 9600 &&
          (puerto == 1 ? reg->ultimoProyecto[100] == '\0' : reg->ultimoProyecto[100] == 'b') &&
          reg->wmsExtension[3] == (puerto == 1 ? 0.0 : 2.0);
      if (!bien) ++rotos;
      ++lecturas;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // Even rounds load b and odd ones a. The last, i = 1999, loads a, which is why the port is 1
    // at the end. Only this thread touches the path.
    std::strcpy(g_RutaConfiguracion, i % 2 ? "\\prog\\a.ini" : "\\prog\\b.ini");
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
  }
  fin = true;
  lector.join();
  EXPECT_EQ(rotos, 0);
  // Without a single reading, zero broken records would prove nothing.
  EXPECT_GT(lecturas, 0);
  EXPECT_EQ(g_Configuracion->puerto, 1);
}

}  // namespace
