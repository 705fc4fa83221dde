// The demo project of scripts/run: orvzq_demo prepares a device without touching what is
// there, and the project opens with every component readable and right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "project/ComandosProyecto.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"
#include "roadmodel/FicheroRasante.h"
#include "tests/shell/inicio/InicioPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace pruebas_inicio;

// Reads byte for byte, so line ends and binary records compare unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string Leer(const fs::path& fichero) {
  std::ifstream f(fichero, std::ios::binary);
  std::stringstream texto;
  texto << f.rdbuf();
  return texto.str();
}

TEST(ProgramaDemo, PreparesTheDemoAndAConfigurationOnlyWhereThereIsNone) {
  // The process id keeps test processes running at the same time in folders of their own. The
  // folder is removed first in case an earlier process with the same id left one, and the
  // error_code form does not throw.
  const fs::path base = fs::temp_directory_path() / ("orvzq-demo-" + std::to_string(::getpid()));
  std::error_code error;
  fs::remove_all(base, error);
  const fs::path programa = base / "programa", raiz = base / "raiz";
  ASSERT_TRUE(CarpetaProgramaAparte(programa, raiz, true));
  fs::create_directories(raiz);
  std::string salida;
  ASSERT_EQ(Ejecutar(programa / "orvzq_demo", &salida), 0) << salida;

  const fs::path fuente = fs::path(testsupport::BinDir()) / "demo";
  for (const char* nombre : {"demo.prj", "demo.bse", "demo.pun", "demo.eje", "demo.ras",
                             "demo.lea", "demo.res"})
    EXPECT_EQ(Leer(raiz / "Demo" / nombre), Leer(fuente / nombre)) << nombre;
  const std::string config = Leer(programa / "config.ini");
  // This check has to be fatal and come before the memcpy, which takes the whole record out of the
  // string whatever its length.
  ASSERT_EQ(config.size(), static_cast<size_t>(TAM_REG_CONFIGURACION));
  RegConfiguracion leido;
  std::memcpy(&leido, config.data(), sizeof leido);
  EXPECT_STREQ(leido.libreriaEquipo, "ZQ_Manual.dll");
  EXPECT_STREQ(leido.ultimoProyecto, "\\Demo\\demo.prj");
  EXPECT_EQ(leido.baudios, 9600) << "the rest are the defaults";

  // A second run changes nothing that exists: the user's points and settings stay.
  std::ofstream(raiz / "Demo" / "demo.pun") << "P1 1.000 2.000 3.000 MIO\n";
  std::string cambiada = config;
  // XOR with a value other than zero changes the byte whatever it held (0x00 becomes 0x5A, 0x5A
  // becomes 0x00) and keeps the file's size, so a configuration written anew by the second run
  // would show in the comparison.
  cambiada[100] = static_cast<char>(cambiada[100] ^ 0x5A);
  // The unnamed stream is closed at the end of the statement, so the bytes are on disk before the
  // program runs again.
  std::ofstream(programa / "config.ini", std::ios::binary) << cambiada;
  // Only one file goes while its folder and the others stay, so the second run has to decide file
  // by file.
  fs::remove(raiz / "Demo" / "demo.res");
  ASSERT_EQ(Ejecutar(programa / "orvzq_demo", &salida), 0) << salida;
  EXPECT_EQ(Leer(raiz / "Demo" / "demo.pun"), "P1 1.000 2.000 3.000 MIO\n");
  EXPECT_EQ(Leer(programa / "config.ini"), cambiada);
  EXPECT_TRUE(fs::exists(raiz / "Demo" / "demo.res")) << "a missing file is copied again";
  fs::remove_all(base, error);
}

// Runs the project code inside the test process: the demo is copied to the folder Demo under the
// device's root, which the code then reaches as \Demo.
class DemoTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
    // CrearConfiguracionDefecto takes no path: it relies on this global, which therefore has to be
    // set before the call.
    std::strcpy(g_RutaConfiguracion, "\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
    ASSERT_TRUE(CopiarDemo(fs::path(Root()) / "Demo"));
  }
  // Looks the component up in the project that is open, so AbrirProyecto has to come first. The
  // check is an EXPECT because a fatal one cannot be used in a function that returns a value; the
  // buffer starts empty for a lookup that writes nothing.
  std::string Componente(int tipo) {
    char ruta[TAM_RUTA] = "";
    EXPECT_EQ(ObtenerComponenteProyecto(ruta, tipo, g_RutaProyecto), 1) << tipo;
    return ruta;
  }
};

TEST_F(DemoTest, TheDemoOpensAndEveryComponentReadsAsItWasMade) {
  ASSERT_EQ(AbrirProyecto("\\Demo\\demo.prj"), 1);
  EXPECT_STREQ(g_RutaProyecto, "\\Demo\\demo.prj");
  EXPECT_TRUE(TakeBoxes().empty());

  CVectorBloques<RegBase> bases(128);
  ASSERT_GT(LeerListaBases(&bases, Componente(0).c_str()), 0);
  // Fatal, because the lines below dereference an element; the count of points further down is
  // not, as no point is read.
  ASSERT_EQ(bases.ObtenerNumElementos(), 3);
  EXPECT_STREQ(bases.ObtenerElemento(0)->nombre, "B1");
  EXPECT_DOUBLE_EQ(bases.ObtenerElemento(0)->factorEscala, 1.0);

  CVectorBloques<RegPunto> puntos(128);
  ASSERT_GT(LeerListaPuntos(&puntos, Componente(4).c_str()), 0);
  EXPECT_EQ(puntos.ObtenerNumElementos(), 27);

  CVectorBloques<RegLectura> lecturas(128);
  ASSERT_GT(LeerListaLecturas(&lecturas, Componente(7).c_str()), 0);
  ASSERT_EQ(lecturas.ObtenerNumElementos(), 5);
  EXPECT_EQ(lecturas.ObtenerElemento(0)->tipo, TIPO_LECTURA_ESTACION);
  EXPECT_STREQ(lecturas.ObtenerElemento(0)->nombre, "B1");
  EXPECT_EQ(lecturas.ObtenerElemento(1)->tipo, TIPO_LECTURA_REFERENCIA);
  EXPECT_EQ(lecturas.ObtenerElemento(4)->tipo, TIPO_LECTURA_PUNTO);
  EXPECT_STREQ(Componente(9).c_str(), "\\Demo\\demo.res");

  // The alignment and the vertical alignment against the values of their own geometry
  // (tests/fixtures/demo/demo_ref.py): within 1 mm, the records holding millimetres.
  CVectorBloques<RegElementoEje> eje(128);
  // Starts at -1 so that the 0 expected below can only come from the reader.
  int lineaErronea = -1;
  ASSERT_EQ(LeerRegistrosEjeEnVector(&eje, Componente(1).c_str(), &lineaErronea), 1);
  EXPECT_EQ(lineaErronea, 0);
  ASSERT_EQ(eje.ObtenerNumElementos(), 4);
  const std::string ras = Componente(2);
  std::ifstream referencia(std::string(testsupport::FixturesDir()) + "/demo/demo_ref.txt");
  std::string clase;
  int filas = 0;
  // A row starting with "punto" holds pk, d, x and y; a row with another first word is taken as pk
  // and z of the vertical alignment. A number that does not parse puts the stream in a failed
  // state, which also ends the loop.
  while (referencia >> clase) {
    if (clase == "punto") {
      double pk, d, x, y;
      referencia >> pk >> d >> x >> y;
      RegPunto3D p{};
      double azimut, radio;
      ASSERT_EQ(CalcularPuntoEnPkVector(&eje, pk, d, &p, &azimut, &radio), 1) << pk;
      EXPECT_NEAR(p.X, x, 0.001) << pk << " " << d;
      EXPECT_NEAR(p.Y, y, 0.001) << pk << " " << d;
    } else {
      double pk, z, cota = 0;
      referencia >> pk >> z;
      ASSERT_EQ(ObtenerCotaRasanteEnPk(ras.c_str(), pk, &cota, 1), 1) << pk;
      EXPECT_NEAR(cota, z, 0.001) << pk;
    }
    ++filas;
  }
  // Without this count a reference file that is missing or cut short would pass, since the loop
  // would compare few rows or none.
  EXPECT_EQ(filas, 17);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
