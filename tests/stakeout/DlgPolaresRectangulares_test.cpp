// The polar-to-rectangular tool: the known point typed in the point picker, results in gons
// and in DD.MMSS against tests/fixtures/replanteo/guia_replanteo_ref.txt (distance 0 gives
// the known point), the stored point's line, and what is refused: a distance that is no
// number, storing without a known point, storing twice without a new computation.
#include "stakeout/DlgPolaresRectangulares.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "resources/dialogos/LeerPunto.h"
#include "resources/dialogos/PolaresRectangulares.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/build_paths.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// One POLAR line of the reference. The known point and the distance are numbers that get formatted
// before they are entered, while the azimuth and the results stay text: the azimuth goes into its
// field as written and the results are compared character by character with the screen.
struct FilaPolar {
  int unidad;
  double x0, y0, z0, distancia;
  std::string azimut, x, y, z;
};

// Reads the reference rows in file order, with fields split at white space. A fixture that cannot
// be opened gives an empty vector rather than an error, so the caller has to check the size.
std::vector<FilaPolar> Filas() {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/replanteo/guia_replanteo_ref.txt");
  std::vector<FilaPolar> filas;
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string etiqueta;
    in >> etiqueta;
    // Rows with other labels are passed over, and so are blank lines, which leave the label empty.
    if (etiqueta != "POLAR") continue;
    FilaPolar r;
    in >> r.unidad >> r.x0 >> r.y0 >> r.z0 >> r.distancia >> r.azimut >> r.x >> r.y >> r.z;
    filas.push_back(r);
  }
  return filas;
}

class DlgPolaresRectangularesTest : public pruebas::ReplanteoTest {
 protected:
  // The angular unit is a global that the reference test switches per row. Without this reset a
  // sexagesimal row could carry over into a later test that types its azimuth in gons.
  void TearDown() override {
    g_UnidadAngular = UNIDAD_GONS;
    ReplanteoTest::TearDown();
  }
  // Looks the control up in the window given, not in the active one, and sets the text directly.
  // The field is not tapped, so entering a value this way does not depend on the keyboard.
  static void Poner(ScriptedUser& u, HWND v, int id, const std::string& texto) {
    HWND c = GetDlgItem(v, id);
    u.OnUi([&] { SetWindowText(c, texto.c_str()); });
  }
  static std::string Texto(ScriptedUser& u, HWND v, int id) { return u.Text(GetDlgItem(v, id)); }
  // The known point typed in the picker.
  static void Conocido(ScriptedUser& u, HWND v, double x, double y, double z) {
    u.Tap(GetDlgItem(v, IDC_PR_CONOCIDO));
    HWND p = u.WaitForTemplate(IDD_LEER_PUNTO);
    char t[64];
    // Coordinates reach the picker with three decimals; a finer value would be rounded here,
    // before the tool computes with it.
    std::snprintf(t, sizeof t, "%.3f", x);
    Poner(u, p, IDC_LPT_X, t);
    std::snprintf(t, sizeof t, "%.3f", y);
    Poner(u, p, IDC_LPT_Y, t);
    std::snprintf(t, sizeof t, "%.3f", z);
    Poner(u, p, IDC_LPT_Z, t);
    // Accepts the picker with a tap at (222, 10), the same spot that closes the tool itself in the
    // tests below.
    u.TapAt(240 - 18, 10);
    // The next steps act on the tool's window, so the picker has to be gone before this returns.
    u.WaitFor([&] { return !IsWindow(p); }, "picker closed");
  }
};

TEST_F(DlgPolaresRectangularesTest, TheTemplateHasTheControlsTheToolBinds) {
  EXPECT_TRUE(
      testsupport::TemplateHasControls(IDD_POLARES_RECTANGULARES, {IDC_PR_MARCO_ENTRADA,
                                                                   IDC_PR_ORIGEN,
                                                                   IDC_PR_ETIQUETA_CONOCIDO,
                                                                   IDC_PR_CONOCIDO,
                                                                   IDC_PR_ETIQUETA_DISTANCIA,
                                                                   IDC_PR_DISTANCIA,
                                                                   IDC_PR_ETIQUETA_AZIMUT,
                                                                   IDC_PR_AZIMUT,
                                                                   IDC_PR_CALCULAR,
                                                                   IDC_PR_MARCO_PUNTO,
                                                                   IDC_PR_ETIQUETA_NOMBRE,
                                                                   IDC_PR_NOMBRE,
                                                                   IDC_PR_ETIQUETA_X,
                                                                   IDC_PR_ETIQUETA_Y,
                                                                   IDC_PR_ETIQUETA_Z,
                                                                   IDC_PR_X,
                                                                   IDC_PR_Y,
                                                                   IDC_PR_Z,
                                                                   IDC_PR_ETIQUETA_CODIGO,
                                                                   IDC_PR_CODIGO,
                                                                   IDC_PR_GRABAR}));
}

TEST_F(DlgPolaresRectangularesTest, ResultsInGonsAndDegreesMatchTheReference) {
  const auto filas = Filas();
  // Guards the loop: with a missing fixture it would run zero times and the test would pass
  // without comparing anything.
  ASSERT_EQ(filas.size(), 5u);
  for (const FilaPolar& r : filas) {
    SCOPED_TRACE(r.azimut);
    // Set before the dialog exists, so the row's azimuth is typed and computed in one unit. A 0 in
    // the row means sexagesimal, any other value gons.
    g_UnidadAngular = r.unidad == 0 ? UNIDAD_SEXAGESIMAL : UNIDAD_GONS;
    CDlgPolaresRectangulares pantalla;
    ScriptedUser user;
    std::string x, y, z, origen;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_POLARES_RECTANGULARES);
      Conocido(u, v, r.x0, r.y0, r.z0);
      origen = Texto(u, v, IDC_PR_ORIGEN);
      char d[32];
      std::snprintf(d, sizeof d, "%.3f", r.distancia);
      Poner(u, v, IDC_PR_DISTANCIA, d);
      // Passed on as text because in DD.MMSS the decimals are minutes and seconds: 12.3045 is 12°
      // 30' 45", not 12.3045 degrees.
      Poner(u, v, IDC_PR_AZIMUT, r.azimut);
      u.Tap(GetDlgItem(v, IDC_PR_CALCULAR));
      x = Texto(u, v, IDC_PR_X);
      y = Texto(u, v, IDC_PR_Y);
      z = Texto(u, v, IDC_PR_Z);
      u.TapAt(240 - 18, 10);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    // Coordinates typed in the picker come back with the typed-point text as their origin, not
    // with a point name.
    EXPECT_EQ(origen, ObtenerMensaje(2, 9, 176));
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
    EXPECT_EQ(z, r.z);
  }
}

// Storing: refused without a known point and for a distance that is no number; stored once
// per computation, the line appended as shown.
TEST_F(DlgPolaresRectangularesTest, StoringNeedsAKnownPointAndOneComputationEach) {
  CDlgPolaresRectangulares pantalla;
  ScriptedUser user;
  std::string sinConocido, noNumero, tecladoTrasRechazo, grabado;
  bool grabarTrasGrabar = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_POLARES_RECTANGULARES);
    u.EndStartGuards();
    // Distance and name are filled in but no known point is chosen. The script answers a single
    // box for the two taps that follow, and its text must be the known-point message.
    Poner(u, v, IDC_PR_DISTANCIA, "10");
    Poner(u, v, IDC_PR_NOMBRE, "N1");
    u.Tap(GetDlgItem(v, IDC_PR_CALCULAR));
    u.Tap(GetDlgItem(v, IDC_PR_GRABAR));
    sinConocido = u.AnswerBox(IDOK);
    Conocido(u, v, 100, 200, 5);
    Poner(u, v, IDC_PR_DISTANCIA, "diez");
    u.Tap(GetDlgItem(v, IDC_PR_CALCULAR));
    noNumero = u.AnswerBox(IDOK);
    // The refused field takes the focus, and this screen's fields open the keyboard.
    tecladoTrasRechazo = pruebas_teclado::CancelarTecladoDelRechazo(u, v);
    Poner(u, v, IDC_PR_DISTANCIA, "10");
    // A quarter turn in gons, due east: X = 100 + 10 · sin(100 gon) = 110, Y = 200 + 10 · cos(100
    // gon) = 200, and Z keeps the known point's 5. The stored line checked below relies on gons
    // being the current unit.
    Poner(u, v, IDC_PR_AZIMUT, "100");
    u.Tap(GetDlgItem(v, IDC_PR_CALCULAR));
    u.Tap(GetDlgItem(v, IDC_PR_GRABAR));
    // Storing confirms with a box, which must be answered before the button's state is read.
    grabado = u.AnswerBox(IDOK);
    HWND g = GetDlgItem(v, IDC_PR_GRABAR);
    u.OnUi([&] { grabarTrasGrabar = IsWindowEnabled(g) != FALSE; });
    u.TapAt(240 - 18, 10);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinConocido, ObtenerMensaje(2, 7, 26));
  EXPECT_FALSE(noNumero.empty());
  // The refusal leaves the rejected text in the field, and the keyboard opens on it.
  EXPECT_EQ(tecladoTrasRechazo, "diez");
  EXPECT_EQ(grabado, ObtenerMensaje(2, 7, 23));
  EXPECT_FALSE(grabarTrasGrabar);
  const std::string puntos = ReadDeviceFile(kPuntosObra);
  EXPECT_NE(puntos.find("N1 110.000 200.000 5.000 Polares"), std::string::npos) << puntos;
  // A single line break shows that the earlier refused attempt wrote nothing to the points file.
  EXPECT_EQ(std::count(puntos.begin(), puntos.end(), '\n'), 1) << puntos;
}

// The distance and the azimuth are numbers: a tap opens the keyboard's numeric keys; the
// point's name and code open its letters.
TEST_F(DlgPolaresRectangularesTest, TheDistanceAndTheAzimuthOpenTheNumericKeys) {
  using pruebas_teclado::TECLAS_LETRAS;
  using pruebas_teclado::TECLAS_NUMERICAS;
  pruebas_teclado::PrepararCatalogos();
  CDlgPolaresRectangulares pantalla;
  ScriptedUser user;
  std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> vistos;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_POLARES_RECTANGULARES);
    u.EndStartGuards();
    vistos = pruebas_teclado::TecladosAlTocar(
        u, v, {IDC_PR_DISTANCIA, IDC_PR_AZIMUT, IDC_PR_NOMBRE, IDC_PR_CODIGO});
    u.TapAt(240 - 18, 10);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  const std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> esperados = {
      {IDC_PR_DISTANCIA, TECLAS_NUMERICAS},
      {IDC_PR_AZIMUT, TECLAS_NUMERICAS},
      {IDC_PR_NOMBRE, TECLAS_LETRAS},
      {IDC_PR_CODIGO, TECLAS_LETRAS}};
  // Compares the whole list, so a field left out or reported out of order fails as well as a wrong
  // set of keys.
  EXPECT_EQ(vistos, esperados);
}

}  // namespace
