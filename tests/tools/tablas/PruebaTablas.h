// What the data tables' tests share: a device with the program's catalogues, a readable
// configuration (keyboard on focus off, so cells are typed), a project whose code database
// is the fixture's, the entries of other screens cleared; the grid library in the program
// folder chosen per test (the real Celdex, a recording library, one without Iniciar, one
// without a few entries, or none); fixtures of tests/fixtures/tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gridlib/InterfazRejilla.h"
#include "tests/gridlib/PruebaCeldex.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_tablas {

// The library found in the program folder under Celdex's name.
enum class Biblioteca { Real, Grabadora, SinIniciar, Incompleta, Ninguna };

// The project's files.
constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kBaseCodigos = "\\obra\\obra.bdc";

class TablasTest : public testsupport::ScreenTest {
 public:
  // The recording library: the calls it received since the last call, without the cells
  // (RellenarGrid) when sinCeldas; for each of them '1' when the wait cursor was shown
  // during it; what its MostrarGrid does with the table (the user's part).
  static std::vector<std::string> Llamadas(bool sinCeldas = false);
  static std::string CursoresEspera();
  static void AlMostrar(std::function<void(CTablaRejilla* tabla, int soloVer)> usuario);
  // The reply the next recorded box takes.
  static void Responder(int respuesta);
  // A fixture file's bytes.
  static std::string Fixture(const std::string& nombre);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The recording library is there unless a test chooses another. With the real one the
  // boxes are shown on the display and the scripted user answers them; with the others
  // they are recorded (Cajas) and take queued replies (Responder).
  void UsarBiblioteca(Biblioteca biblioteca);
  // A fixture file copied to a device path.
  void CopiarFixture(const std::string& nombre, const std::string& rutaDispositivo);
  // The configuration made unreadable (the table's display then stops).
  void RomperConfiguracion();
  // The texts of the boxes shown since the last call.
  std::vector<std::string> Cajas();
};

// The catalogue's text.
std::string Mensaje(int fichero, int grupo, int indice);

}  // namespace pruebas_tablas
