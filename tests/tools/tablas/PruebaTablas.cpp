/*
 * Prepares a device with a configuration, a project and a code database for the table tests, and
 * chooses which grid library they meet. The library is chosen by pointing the link Celdex.so in
 * the program folder at one of several modules. The recording module calls back into two exported
 * C functions here, which note the call and let the test's handler act as the user during a
 * display. Tests then collect the noted calls and the message boxes, and collecting empties them.
 * SetUp has to run first, since it sets the paths and clears the hooks that the rest depends on.
 */
#include "tests/tools/tablas/PruebaTablas.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "tests/support/build_paths.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

std::vector<std::string> g_llamadas;
std::string g_cursores;  // per call, '1' with the wait cursor shown, '0' without
// An empty function means nobody acts on the display, and MostrarGrid returns with the table
// untouched.
std::function<void(CTablaRejilla*, int)> g_usuario;

}  // namespace

// Found by the recording library in this program (its symbols are exported).
extern "C" __attribute__((visibility("default"))) void PruebaCeldexAnotar(const char* llamada) {
  g_llamadas.emplace_back(llamada);
  g_cursores += platform::ui::WaitCursorShown() ? '1' : '0';
}
// Runs synchronously inside the table's display: what the handler does to the table is done before
// MostrarTabla goes on, and its return closes the display.
extern "C" __attribute__((visibility("default"))) void PruebaCeldexMostrarGrid(CTablaRejilla* tabla,
                                                                               int soloVer) {
  if (g_usuario) g_usuario(tabla, soloVer);
}

namespace pruebas_tablas {

void TablasTest::SetUp() {
  ScreenTest::SetUp();
  std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
  std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
  std::strcpy(g_CarpetaMsl, platform::kProgramFolderDevicePath);
  std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "%sconfig.ini",
                platform::kProgramFolderDevicePath);
  // Configuration changes made by an earlier test would otherwise carry over. The file is removed
  // and the defaults are written again, then loaded, altered in one field and saved.
  std::remove(platform::NativePath(g_RutaConfiguracion).c_str());
  ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  RegConfiguracion configuracion;
  ASSERT_EQ(CargarConfiguracion(&configuracion), 1);
  configuracion.tecladoAlFoco = 0;
  ASSERT_EQ(GuardarConfiguracion(configuracion), 1);
  g_UnidadAngular = UNIDAD_GONS;
  std::strcpy(g_RutaProyecto, kProyecto);
  WriteDeviceFile("\\obra\\leeme.txt", "");
  ASSERT_EQ(CrearProyecto(kProyecto, PROYECTO_ZQ), 1);
  CopiarFixture("codigos.bdc", kBaseCodigos);
  ASSERT_EQ(AsignarComponenteProyecto(kBaseCodigos, COMPONENTE_BASE_CODIGOS), 1);
  // These hooks are set through free functions and outlive a test, as the failing symbology writer
  // in GrabacionFallida does, so they are put back to null before each one.
  FijarDialogoIntroducirValor(nullptr);
  FijarDialogoSimboloFuente(nullptr);
  FijarDialogoSeleccionarPuntos(nullptr);
  FijarEditorLecturaPunto(nullptr);
  FijarEditorLecturaEstacion(nullptr);
  FijarFicheroSimbologia(nullptr, nullptr);
  FijarCargadorFuentes(nullptr);
  g_llamadas.clear();
  g_usuario = nullptr;
  UsarBiblioteca(Biblioteca::Grabadora);
  // Drops boxes shown during the preparation, so a test's first Cajas() holds its own.
  TakeBoxes();
}

void TablasTest::TearDown() {
  // The handler may refer to locals of the test body, which no longer exist by now.
  g_usuario = nullptr;
  ScreenTest::TearDown();
}

void TablasTest::UsarBiblioteca(Biblioteca biblioteca) {
  const std::filesystem::path celdex = std::filesystem::path(ProgramFolder()) / "Celdex.so";
  // The old link must go before a new one can be created. For Ninguna this removal is the whole
  // job, as it leaves no grid library to find.
  std::filesystem::remove(celdex);
  // With the real window the boxes are shown on the display (the scripted user answers
  // them); without it they are recorded and answered by queued replies.
  if (biblioteca == Biblioteca::Real) {
    platform::ui::InstallMessageBoxHandler();
  } else {
    platform::SetMessageBoxHandler(nullptr);
  }
  // Real and Ninguna return from inside the switch, so the link at the end is made just for the
  // three test modules, with modulo set.
  const char* modulo = nullptr;
  switch (biblioteca) {
    case Biblioteca::Real:
      std::filesystem::create_symlink(std::string(testsupport::BinDir()) + "/Celdex.so", celdex);
      return;
    case Biblioteca::Grabadora:
      modulo = "CeldexGrabadora.so";
      break;
    case Biblioteca::SinIniciar:
      modulo = "CeldexSinIniciar.so";
      break;
    case Biblioteca::Incompleta:
      modulo = "CeldexIncompleta.so";
      break;
    case Biblioteca::Ninguna:
      return;
  }
  std::filesystem::create_symlink(std::string(testsupport::TestModulesDir()) + "/" + modulo,
                                  celdex);
}

void TablasTest::Responder(int respuesta) {
  // Replies are queued, so they must be given before the box appears. They serve the recorded
  // boxes; with the real window the scripted user answers.
  platform::MessageBoxRecorder::QueueReply(respuesta);
}

std::string TablasTest::Fixture(const std::string& nombre) {
  std::ifstream in(std::string(testsupport::FixturesDir()) + "/tables/" + nombre, std::ios::binary);
  std::stringstream contenido;
  contenido << in.rdbuf();
  // A name that cannot be opened gives an empty string here, with no test failure of its own.
  return contenido.str();
}

void TablasTest::CopiarFixture(const std::string& nombre, const std::string& rutaDispositivo) {
  WriteDeviceFile(rutaDispositivo, Fixture(nombre));
}

void TablasTest::RomperConfiguracion() {
  std::remove(platform::NativePath(g_RutaConfiguracion).c_str());
}

std::vector<std::string> TablasTest::Llamadas(bool sinCeldas) {
  std::vector<std::string> llamadas;
  for (const std::string& l : g_llamadas) {
    // rfind with position 0 tests for a prefix: "RellenarGrid(3,2,x,Arial)" is left out when
    // sinCeldas is set, "MostrarGrid(1)" stays. The calls left out are forgotten too, because the
    // whole record is cleared below.
    if (!sinCeldas || l.rfind("RellenarGrid(", 0) != 0) llamadas.push_back(l);
  }
  g_llamadas.clear();
  g_cursores.clear();
  return llamadas;
}

std::string TablasTest::CursoresEspera() {
  // Has one character per recorded call, in the same order. Read it before Llamadas(), which
  // clears it along with the calls.
  return g_cursores;
}

void TablasTest::AlMostrar(std::function<void(CTablaRejilla*, int)> usuario) {
  g_usuario = std::move(usuario);
}

std::vector<std::string> TablasTest::Cajas() {
  std::vector<std::string> textos;
  // Taking the boxes removes them, so a second call returns just those shown since the first.
  for (const auto& caja : TakeBoxes()) textos.push_back(caja.text);
  return textos;
}

std::string Mensaje(int fichero, int grupo, int indice) {
  return ObtenerMensaje(fichero, grupo, indice);
}

}  // namespace pruebas_tablas
