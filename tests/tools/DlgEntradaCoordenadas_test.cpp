// The coordinate entry: "Grabar" numbers the new point after the largest numeric name
// (mixed names, an empty file), twice in a row, without a points file and when the append
// fails; OK checks the three fields and hands the position back; "Cancelar" keeps what
// was stored.
#include "tools/DlgEntradaCoordenadas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/EntradaCoordenadas.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// The device path of the file that the projects below name as their points component; the tests
// read it back directly.
constexpr const char* kPuntos = "\\obra\\obra.pun";

class EntradaCoordenadasTest : public PantallaTest {
 protected:
  static void Coordenadas(ScriptedUser& u, const char* x, const char* y, const char* z) {
    Escribir(u, IDC_X, x);
    Escribir(u, IDC_Y, y);
    Escribir(u, IDC_Z, z);
  }
  // Presses the button and returns the text of the box it opens, closing that box. Success and
  // failure both show one, so the script can call this in either case.
  static std::string Grabar(ScriptedUser& u) {
    u.Tap(u.Control(IDC_GRABAR));
    return u.AnswerBox(IDOK);
  }
};

TEST_F(EntradaCoordenadasTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ENTRADA_COORDENADAS,
      {IDC_MARCO_COORDENADAS, IDC_X, IDC_Y, IDC_Z, IDC_GRABAR, IDC_CANCELAR}));
}

TEST_F(EntradaCoordenadasTest, GrabarStoresTheNextNumbersAndCancelKeepsThem) {
  // The dialog finds the points file through the current project, so the project has to exist
  // before the dialog runs.
  CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}});
  const std::string antes = Fixture("obra.pun");  // largest number 117, among other names
  WriteDeviceFile(kPuntos, antes);
  CDlgEntradaCoordenadas dialogo;
  std::string primera, segunda, marco;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ENTRADA_COORDENADAS);
    marco = u.Text(IDC_MARCO_COORDENADAS);
    // More decimals than the file keeps: 500100.12345 is stored as 500100.123, and the whole
    // number -12 as -12.000.
    Coordenadas(u, "500100.12345", "4400200.5", "-12");
    primera = Grabar(u);
    // The dialog stays open after storing. The second number must take the first new point into
    // account: 117 gives 118, and 118 gives 119.
    Coordenadas(u, "1", "2", "3");
    segunda = Grabar(u);
    u.Tap(u.Control(IDC_CANCELAR));
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(marco, ObtenerMensaje(2, 9, 44));
  EXPECT_STREQ(dialogo.Titulo(), ObtenerMensaje(2, 9, 44));
  EXPECT_EQ(primera, std::string(ObtenerMensaje(0, 4, 68)) + "118");
  EXPECT_EQ(segunda, std::string(ObtenerMensaje(0, 4, 68)) + "119");
  // The earlier contents must come first, byte for byte, since new points are only appended.
  // Cancel does not take them back.
  EXPECT_EQ(ReadDeviceFile(kPuntos),
            antes + "118 500100.123 4400200.500 -12.000  \n" + "119 1.000 2.000 3.000  \n");
}

TEST_F(EntradaCoordenadasTest, TheFirstPointOfAnEmptyFileIsOne) {
  CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}});
  // An empty file has no numeric name to count from, so the numbering starts at 1.
  WriteDeviceFile(kPuntos, "");
  CDlgEntradaCoordenadas dialogo;
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ENTRADA_COORDENADAS);
    Coordenadas(u, "10", "20", "30");
    caja = Grabar(u);
    Cancelar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, std::string(ObtenerMensaje(0, 4, 68)) + "1");
  EXPECT_EQ(ReadDeviceFile(kPuntos), "1 10.000 20.000 30.000  \n");
}

TEST_F(EntradaCoordenadasTest, NothingIsStoredWithoutAPointsFileOrWhenTheAppendFails) {
  // The two failures have different boxes: a project that names no points file, and a file whose
  // append cannot be completed.
  struct Caso {
    const char* nombre;
    bool conFichero;
    std::string caja;
  } casos[] = {
      {"no points file", false, ObtenerMensaje(0, 5, 47)},
      {"a full card", true, ObtenerMensaje(0, 3, 20)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    if (caso.conFichero) {
      CrearProyectoActual({{COMPONENTE_PUNTOS, "obra.pun"}});
    } else {
      CrearProyectoActual({});
    }
    WriteDeviceFile(kPuntos, Fixture("obra.pun"));
    testsupport::FaultyFiles fallos;
    // The fault is armed after the fixture has been written, otherwise the preparation itself
    // could run into it.
    fallos.FailWritesAfter(10);
    CDlgEntradaCoordenadas dialogo;
    std::string caja;
    bool abierta = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ENTRADA_COORDENADAS);
      Coordenadas(u, "10", "20", "30");
      caja = Grabar(u);
      u.Settle();
      // The window is queried on the thread that owns it, before Cancel, to show that a failed
      // store leaves the dialog open with the user still in it.
      u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
      Cancelar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    // Even a write that breaks off must leave nothing of the new point behind.
    EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("obra.pun"));
  }
}

// The points entry of a project file edited by hand: one whose ".." leads above the device
// root names no file (the lookup's box) and nothing is written beside the root; one whose ".."
// stays inside the device stores the point in the file it names.
TEST_F(EntradaCoordenadasTest, APointsEntryLeadingAboveTheDeviceRootStoresNothingOutsideIt) {
  const std::filesystem::path raiz(Root());
  // The name is built from the test root's own folder name, so a root called x looks for
  // x-fuera.pun beside it and does not mix with a run under another root.
  const std::string fuera = raiz.filename().string() + "-fuera.pun";
  // In the second entry the first ".." only leaves obra and the second climbs above the root. In
  // the third, sub is entered and left again, so the path comes down to \obra\obra.pun, the file
  // of kPuntos.
  const struct {
    std::string entrada;
    std::string caja;
  } casos[] = {
      {"PUN=\\..\\" + fuera, ObtenerMensaje(0, 5, 50)},
      {"PUN=\\obra\\..\\..\\" + fuera, ObtenerMensaje(0, 5, 50)},
      {"PUN=\\obra\\sub\\..\\obra.pun", std::string(ObtenerMensaje(0, 4, 68)) + "1"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    CrearProyectoActual({});
    std::string proyecto = ReadDeviceFile(kProyecto);
    // A project made without components has an empty PUN entry. Four characters are replaced, so
    // the line end stays and the following entries remain on their own lines.
    const std::size_t linea = proyecto.find("PUN=\n");
    ASSERT_NE(linea, std::string::npos);
    proyecto.replace(linea, 4, caso.entrada);
    WriteDeviceFile(kProyecto, proyecto);
    WriteDeviceFile(kPuntos, "");
    CDlgEntradaCoordenadas dialogo;
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ENTRADA_COORDENADAS);
      Coordenadas(u, "10", "20", "30");
      caja = Grabar(u);
      Cancelar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_FALSE(std::filesystem::exists(raiz.parent_path() / fuera));
    // Removed even after a failed check, so that a file left by one entry is not blamed on the
    // next.
    std::filesystem::remove(raiz.parent_path() / fuera);
    // The expected box tells the cases apart: after a refusal the points file inside the device
    // stays empty too, otherwise it holds point 1.
    EXPECT_EQ(ReadDeviceFile(kPuntos),
              caso.caja == ObtenerMensaje(0, 5, 50) ? "" : "1 10.000 20.000 30.000  \n");
  }
}

TEST_F(EntradaCoordenadasTest, OkChecksTheFieldsInOrderAndGivesThePosition) {
  // With three empty fields the focus lands on X, so X is checked first; the other cases reach Y
  // or Z because the fields before are good. A decimal comma, as in 2,5, is refused with a
  // different message from an empty field.
  struct Caso {
    const char *x, *y, *z;
    int foco;
    std::string caja;
  } casos[] = {
      {"1", "2", "", IDC_Z, ObtenerMensaje(2, 9, 19)},
      {"", "", "", IDC_X, ObtenerMensaje(2, 9, 19)},
      {"1", "2,5", "3", IDC_Y, ObtenerMensaje(2, 9, 20)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.foco));
    CDlgEntradaCoordenadas dialogo;
    std::string caja;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ENTRADA_COORDENADAS);
      Coordenadas(u, caso.x, caso.y, caso.z);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      foco = Foco(u);
      // Mended, the same dialog ends with the position.
      Coordenadas(u, "440000.5", "4474000.25", "651");
      Aceptar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(foco, caso.foco);
    // The position is given in full, not rounded to the file's three decimals. The values are
    // halves, quarters or whole numbers, which a double holds exactly.
    EXPECT_DOUBLE_EQ(dialogo.X(), 440000.5);
    EXPECT_DOUBLE_EQ(dialogo.Y(), 4474000.25);
    EXPECT_DOUBLE_EQ(dialogo.Z(), 651.0);
  }
}

}  // namespace
