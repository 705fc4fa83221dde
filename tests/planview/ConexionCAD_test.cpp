// The CAD hand-off: the macro, entities and parameters files byte for byte (against files
// written from the formats by tests/fixtures/planview/generar_referencias.py), the CAD
// program started with its command line (a stand-in at the device path records it), and
// the failures: no program, a file that cannot be written.
#include "planview/plano/ConexionCAD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "planview/Polilinea.h"
#include "platform/base/errors.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Referencia(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/planview/" + nombre,
                  std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

RegPunto3D P(double x, double y) {
  return RegPunto3D{x, y, 99.0};  // heights are never written
}

class ConexionCADTest : public testsupport::DeviceTest {
 protected:
  // The stand-in CAD program at "\VexdrawPro\bin\vexdrawpro.exe".
  void InstalarPrograma() {
    const fs::path bin = fs::path(Root()) / "VexdrawPro" / "bin";
    fs::create_directories(bin);
    fs::copy_file(std::string(testsupport::TestProgramsDir()) + "/ProgramaCADPrueba",
                  bin / "vexdrawpro.exe", fs::copy_options::overwrite_existing);
  }
  fs::path Orden() const { return fs::path(Root()) / "VexdrawPro" / "bin" / "orden.txt"; }
  // The command lines the stand-in recorded, once `lineas` of them have come (5 s at most).
  std::string Ordenes(int lineas) {
    for (int i = 0; i < 500; ++i) {
      std::ifstream f(Orden());
      const std::string texto((std::istreambuf_iterator<char>(f)), {});
      if (std::count(texto.begin(), texto.end(), '\n') >= lineas) return texto;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  // A device file that cannot be replaced: a folder stands in its place.
  void Bloquear(const char* nombre) {
    fs::remove(fs::path(Root()) / nombre);
    fs::create_directories(fs::path(Root()) / nombre);
  }
};

const char kOrden[] = "\\VexdrawPro\\bin\\vexdrawpro.exe -m \\macro.mcr\n";

TEST_F(ConexionCADTest, ElementScriptAndMacroByteForByte) {
  InstalarPrograma();
  CLineaDibujo linea(P(100, 200), P(1234567.8915, -0.0004), 1, 0, 0, 1, 1);
  CLineaDibujo invisible(P(1, 1), P(2, 2), 1, 0, 0, 1, 0);
  CCirculoDibujo circulo(3.14159, 1, 0, 0);
  circulo.FijarCentro(P(10.5, 20.25));
  CSimboloDibujo simbolo(P(-5, 7), 0, 0, 1, 1, nullptr, nullptr, nullptr);
  CTextoDibujo texto(P(0, 0), "no", 0, 1, 0, 14, 0, 0.0, 0);
  CRectanguloDibujo caja(P(0, 0), P(5, 5), 1, 0, 1);
  CPolilineaDibujo tres(1, 0, 3);
  for (const RegPunto3D& p : {P(0, 0), P(10, 0), P(10, 10)})
    tres.AnadirVertice(RegVertice(p.X, p.Y, p.Z));
  CPolilinea vertices(1, 0, 5);
  vertices.AnadirVertice(RegVertice(1.0005, 2.0, 5.0));
  vertices.AnadirVertice(RegVertice(3.0, 4.0, 6.0));
  CConexionCAD cad;
  for (CElementoDibujo* e : std::initializer_list<CElementoDibujo*>{
           &linea, &invisible, &circulo, &simbolo, &texto, &caja, &tres, &vertices})
    cad.Anadir(e);
  EXPECT_EQ(cad.EscribirScriptElementos(), 1);
  EXPECT_EQ(cad.macro, nullptr);
  EXPECT_EQ(ReadDeviceFile("\\entidades.txt"), Referencia("entidades_ref.txt"));
  EXPECT_EQ(ReadDeviceFile("\\macro.mcr"), Referencia("macro_elementos.mcr"));
  EXPECT_EQ(Ordenes(1), kOrden);
  // The link does not own its elements: they live on after it.
  EXPECT_EQ(linea.tipo, ELEMENTO_LINEA);
}

TEST_F(ConexionCADTest, AnEmptyLinkStillWritesEverything) {
  InstalarPrograma();
  WriteDeviceFile("\\entidades.txt", "(command \"point\", \"1.000,1.000\", \"\")\n");
  CConexionCAD cad;
  EXPECT_EQ(cad.EscribirScriptElementos(), 1);
  EXPECT_EQ(ReadDeviceFile("\\entidades.txt"), "");
  EXPECT_EQ(ReadDeviceFile("\\macro.mcr"), Referencia("macro_elementos.mcr"));
  EXPECT_EQ(Ordenes(1), kOrden);
}

TEST_F(ConexionCADTest, FileHandOffsOfPointsAndVerticalAlignment) {
  InstalarPrograma();
  CConexionCAD cad;
  EXPECT_EQ(cad.DibujarPuntosEnCAD("\\obra\\puntos.pun"), 1);
  EXPECT_EQ(ReadDeviceFile("\\macro.mcr"), Referencia("macro_puntos.mcr"));
  EXPECT_EQ(ReadDeviceFile("\\parametros.txt"), Referencia("parametros_puntos.txt"));
  EXPECT_EQ(Ordenes(1), kOrden);
  EXPECT_EQ(cad.DibujarRasanteEnCAD("\\Storage Card\\eje 1.ras"), 1);
  EXPECT_EQ(ReadDeviceFile("\\macro.mcr"), Referencia("macro_rasante.mcr"));
  EXPECT_EQ(ReadDeviceFile("\\parametros.txt"), "ficheroRasante=\\Storage Card\\eje 1.ras");
  EXPECT_EQ(Ordenes(2), std::string(kOrden) + kOrden);
}

TEST_F(ConexionCADTest, WithoutTheProgramEveryHandOffFails) {
  CConexionCAD cad;
  SetLastError(0);
  EXPECT_EQ(cad.EscribirScriptElementos(), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(cad.DibujarPuntosEnCAD("\\obra\\puntos.pun"), 0);
  EXPECT_EQ(cad.DibujarRasanteEnCAD("\\obra\\eje.ras"), 0);
  // A file that is no program cannot be started either.
  WriteDeviceFile("\\VexdrawPro\\bin\\vexdrawpro.exe", "MZ");
  EXPECT_EQ(cad.DibujarPuntosEnCAD("\\obra\\puntos.pun"), 0);
}

TEST_F(ConexionCADTest, NothingIsStartedWhenAFileCannotBeWritten) {
  InstalarPrograma();
  CConexionCAD cad;
  {
    Bloquear("macro.mcr");
    EXPECT_EQ(cad.EscribirScriptElementos(), 0);
    EXPECT_EQ(cad.DibujarPuntosEnCAD("\\obra\\puntos.pun"), 0);
    EXPECT_EQ(cad.macro, nullptr);
    fs::remove(fs::path(Root()) / "macro.mcr");
  }
  WriteDeviceFile("\\macro.mcr", "anterior");
  Bloquear("entidades.txt");
  EXPECT_EQ(cad.EscribirScriptElementos(), 0);
  EXPECT_EQ(ReadDeviceFile("\\macro.mcr"), "anterior") << "no macro for a missing script";
  Bloquear("parametros.txt");
  EXPECT_EQ(cad.DibujarRasanteEnCAD("\\obra\\eje.ras"), 0);
  // None of them started the program: the next hand-off that works is the first line.
  fs::remove(fs::path(Root()) / "parametros.txt");
  EXPECT_EQ(cad.DibujarRasanteEnCAD("\\obra\\eje.ras"), 1);
  EXPECT_EQ(Ordenes(1), kOrden);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(Ordenes(1), kOrden);
}

}  // namespace
