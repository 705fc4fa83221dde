// The small set-up windows: pole height (the "jalon.dat" list, any typed height, refusals),
// base name (length, forbidden characters, blanks, the preset kept on Cancel), reading
// precision (the configuration and the instrument told on OK only; a failed write kept
// open), the orientation report and the forward and back readings side by side.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/dialogos/AlturaJalon.h"
#include "resources/dialogos/InformeOrientacion.h"
#include "resources/dialogos/NombreBase.h"
#include "resources/dialogos/OrientacionCoordenadas.h"
#include "resources/dialogos/PrecisionLectura.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgInformeOrientacion.h"
#include "setup/pantallas/DlgNombreBase.h"
#include "setup/pantallas/DlgOrientacionCoordenadas.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "tests/setup/pantallas/EstacionPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/permisos_lectura.h"

namespace {

using testsupport::ScriptedUser;

// Adds only the list path to PantallaEstacionTest; the other helpers come from that base or the
// included headers. The window tests share one shape: hand ScriptedUser a script, block in
// DoModal() while the script works the window, then call Finish() before reading what the script
// captured by reference.
class PantallasPequenas : public pruebas_estacion::PantallaEstacionTest {
 protected:
  // The name is appended with nothing in between, so the folder constant has to end with its own
  // separator. The result is a device path, as WriteDeviceFile and ReadDeviceFile expect, not a
  // host path.
  static std::string Jalon() {
    return std::string(platform::kProgramFolderDevicePath) + "jalon.dat";
  }
};

// Works on template ids and control ids alone, with no window opened, so a control dropped from a
// resource is reported here apart from any failure of a window's behaviour.
TEST_F(PantallasPequenas, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_ALTURA_JALON, {IDC_AJ_ALTURA, IDC_AJ_ETIQUETA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_NOMBRE_BASE, {IDC_NB_NOMBRE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_PRECISION_LECTURA, {IDC_PL_ALTA_PRECISION}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_INFORME_ORIENTACION,
      {IDC_INF_GRUPO_DISTANCIA, IDC_INF_ETIQUETA_DIST_CALCULADA, IDC_INF_ETIQUETA_DIST_MEDIDA,
       IDC_INF_ETIQUETA_DIST_DIFERENCIA, IDC_INF_DIST_CALCULADA, IDC_INF_DIST_MEDIDA,
       IDC_INF_DIST_DIFERENCIA, IDC_INF_GRUPO_DESNIVEL, IDC_INF_ETIQUETA_DZ_CALCULADO,
       IDC_INF_ETIQUETA_DZ_MEDIDO, IDC_INF_ETIQUETA_DZ_DIFERENCIA, IDC_INF_DZ_CALCULADO,
       IDC_INF_DZ_MEDIDO, IDC_INF_DZ_DIFERENCIA, IDC_INF_PREGUNTA, IDC_INF_SI, IDC_INF_NO}));
  EXPECT_TRUE(
      testsupport::TemplateHasControls(IDD_ORIENTACION_COORDENADAS, {IDC_OC_ESTACION,
                                                                     IDC_OC_BASE,
                                                                     IDC_OC_ETIQUETA_ESTACION,
                                                                     IDC_OC_ETIQUETA_BASE,
                                                                     IDC_OC_GRUPO_IDA,
                                                                     IDC_OC_GRUPO_VUELTA,
                                                                     IDC_OC_ETIQUETA_DIST_IDA,
                                                                     IDC_OC_ETIQUETA_DIST_VUELTA,
                                                                     IDC_OC_ETIQUETA_AZ_IDA,
                                                                     IDC_OC_ETIQUETA_AZ_VUELTA,
                                                                     IDC_OC_ETIQUETA_AZ_DIF,
                                                                     IDC_OC_ETIQUETA_DZ_IDA,
                                                                     IDC_OC_ETIQUETA_DZ_VUELTA,
                                                                     IDC_OC_ETIQUETA_DZ_DIF,
                                                                     IDC_OC_ETIQUETA_DIST_DIF,
                                                                     IDC_OC_HZ_VUELTA,
                                                                     IDC_OC_DIST_VUELTA,
                                                                     IDC_OC_DZ_VUELTA,
                                                                     IDC_OC_HZ_IDA,
                                                                     IDC_OC_DIST_IDA,
                                                                     IDC_OC_DZ_IDA,
                                                                     IDC_OC_DIF_HZ,
                                                                     IDC_OC_DIF_DIST,
                                                                     IDC_OC_DIF_DZ,
                                                                     IDC_OC_GUARDAR}));
}

// Follows one height through the window: the list is read from the file, the field starts from
// g_AlturaPrisma, and OK turns the typed text into the new global value.
TEST_F(PantallasPequenas, PoleHeightOffersTheListAndTakesATypedHeight) {
  const std::string lista = "1.500\n2.000\n1.300\n";
  WriteDeviceFile(Jalon(), lista);
  // Has to be set before DoModal(), since the field is expected to open with this value written to
  // three decimals: 1.75 becomes "1.750".
  g_AlturaPrisma = 1.75;
  CDlgAlturaJalon pantalla;
  ScriptedUser user;
  std::vector<std::string> entradas;
  std::string campo, titulo;
  // The script must be in place before DoModal(), which does not return until the window is
  // closed. It therefore has to end with a tap that closes the window.
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ALTURA_JALON);
    entradas = Entradas(u, IDC_AJ_ALTURA);
    campo = u.Text(IDC_AJ_ALTURA);
    titulo = u.Text(ventana);
    Escribir(u, IDC_AJ_ALTURA, "1.8");
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The entries keep the order of the file, 1.500, 2.000, 1.300; sorting them would fail here.
  EXPECT_EQ(entradas, (std::vector<std::string>{"1.500", "2.000", "1.300"}));
  EXPECT_EQ(campo, "1.750");  // the current height, which the list does not hold
  EXPECT_EQ(titulo, Msg(2, 1, 82));
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.8);
  // A typed height is used but not added: the file must still hold exactly the three lines written
  // above, without 1.8.
  EXPECT_EQ(ReadDeviceFile(Jalon()), lista);
}

// Each refused text is followed by a good one in the same window, which shows that a refusal
// leaves the window usable and not merely open.
TEST_F(PantallasPequenas, PoleHeightRefusesAnEmptyTextAndOneThatIsNoNumber) {
  // Without "jalon.dat" the list is empty and a typed height is still taken.
  struct Caso {
    const char* texto;
    // An empty text has its own message, apart from the one for text that is no number. "1,8"
    // belongs to the second kind: a parser that stopped at the comma would quietly accept it as 1.
    std::string caja;
  } casos[] = {{"", Msg(2, 8, 2)}, {"1,8", Msg(2, 9, 20)}, {"abc", Msg(2, 9, 20)}};
  g_AlturaPrisma = 1.75;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgAlturaJalon pantalla;
    ScriptedUser user;
    std::string caja;
    bool abierta = false;
    // 99 cannot be mistaken for the expected 0, so a script that never got as far as counting the
    // entries fails the check.
    size_t entradas = 99;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ALTURA_JALON);
      entradas = Entradas(u, IDC_AJ_ALTURA).size();
      Escribir(u, IDC_AJ_ALTURA, caso.texto);
      u.TapControl(IDOK);
      // The message box has to be answered before anything else, because the window behind it
      // takes no input until the box is gone.
      caja = u.AnswerBox(IDOK);
      abierta = AbiertaConFoco(u, ventana, IDC_AJ_ALTURA);
      Escribir(u, IDC_AJ_ALTURA, "2.25");
      u.TapControl(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(entradas, 0u);
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    EXPECT_DOUBLE_EQ(g_AlturaPrisma, 2.25);
    // The round has just left 2.25 in the global. Putting 1.75 back gives the next round the same
    // start and gives the Cancel check below its expected value.
    g_AlturaPrisma = 1.75;
  }
  // Cancel leaves the height.
  CDlgAlturaJalon pantalla;
  ScriptedUser user;
  // The script captures nothing because it reports nothing back; the outcome is judged from
  // DoModal() and the global height.
  user.Start([](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ALTURA_JALON);
    Escribir(u, IDC_AJ_ALTURA, "3");
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.75);
}

// Both sides of the length limit are tried: 32 characters pass and 33 are refused, as is an empty
// name. Colon and slash share one message, blank and comma another.
TEST_F(PantallasPequenas, ABaseNameIsOneTo32CharactersThatNoRecordSplits) {
  const std::string treintaYDos(32, 'B');
  struct Caso {
    std::string nombre;
    std::string caja;  // "" when accepted
  } casos[] = {
      {treintaYDos, ""},       {treintaYDos + "C", Msg(2, 9, 18)},
      {"", Msg(2, 9, 16)},     {"B:1", Msg(2, 9, 15)},
      {"B/1", Msg(2, 9, 15)},  {"B 1", Msg(0, 5, 106)},
      {"B,1", Msg(0, 5, 106)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CDlgNombreBase pantalla;
    // The preset serves two checks: it must appear in the field on opening, and it must still be
    // the name after a refused text and Cancel.
    pantalla.FijarNombre("PREVIO");
    ScriptedUser user;
    std::string caja, inicial;
    bool abierta = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_NOMBRE_BASE);
      inicial = u.Text(IDC_NB_NOMBRE);
      Escribir(u, IDC_NB_NOMBRE, caso.nombre);
      u.TapControl(IDOK);
      // An accepted name has already closed the window at OK, so there is no box to answer and
      // nothing left to cancel.
      if (caso.caja.empty()) return;
      caja = u.AnswerBox(IDOK);
      abierta = AbiertaConFoco(u, ventana, IDC_NB_NOMBRE);
      u.TapControl(IDCANCEL);
    });
    const intptr_t resultado = pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(inicial, "PREVIO");
    if (caso.caja.empty()) {
      EXPECT_EQ(resultado, IDOK);
      EXPECT_EQ(std::string(pantalla.Nombre()), caso.nombre);
    } else {
      EXPECT_EQ(resultado, IDCANCEL);
      // rfind with position 0 matches only at the start, so this is a prefix test: the box may go
      // on after the message, but must begin with it.
      EXPECT_EQ(caja.rfind(caso.caja, 0), 0u) << caja;
      EXPECT_TRUE(abierta);
      // Cancel after typing: the preset name stays.
      EXPECT_STREQ(pantalla.Nombre(), "PREVIO");
    }
  }
}

// Walks the setting through three places that must agree after OK: the configuration read back,
// the copy in g_Configuracion and the value sent to the driver. On Cancel the first two keep their
// value and the driver is not called.
TEST_F(PantallasPequenas, ReadingPrecisionIsStoredAndToldToTheInstrumentOnOkOnly) {
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(driver, nullptr);
  struct Caso {
    int guardado;
    bool marcadaAlAbrir;
    bool pulsar;  // tap the box
    int boton;    // IDOK or IDCANCEL
    int queda;    // the setting after
    // The value sent is the reverse of the one stored: storing 0 sends 1 and storing 1 sends 0.
    int estado;   // EstadoEstacion sent, -1 none
  } casos[] = {
      {1, true, true, IDOK, 0, 1},
      {0, false, true, IDOK, 1, 0},
      {1, true, true, IDCANCEL, 1, -1},
      {2, false, false, IDOK, 0, 1},  // neither 0 nor 1: opens clear, OK stores 0
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.guardado);
    Configurar([&](RegConfiguracion& c) { c.modoFino = caso.guardado; });
    // The call count below is expected to be 0 or 1 for this round alone, so calls recorded in
    // earlier rounds must not carry over.
    ReiniciarEstadoPrueba(driver);
    CDlgPrecisionLectura pantalla;
    ScriptedUser user;
    // 99 is neither BST_CHECKED nor BST_UNCHECKED, so a box that was never read cannot pass as
    // clear.
    UINT marcada = 99;
    std::string titulo;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_PRECISION_LECTURA);
      marcada = u.Check(IDC_PL_ALTA_PRECISION);
      titulo = u.Text(ventana);
      if (caso.pulsar) u.TapControl(IDC_PL_ALTA_PRECISION);
      u.TapControl(caso.boton);
    });
    EXPECT_EQ(pantalla.DoModal(), caso.boton);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(marcada, caso.marcadaAlAbrir ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(titulo, Msg(2, 10, 34));
    EXPECT_EQ(Leida().modoFino, caso.queda);
    EXPECT_EQ(g_Configuracion->modoFino, caso.queda);
    EXPECT_EQ(driver->llamadas[kEntradaEstadoEstacion], caso.estado < 0 ? 0 : 1);
    // With no call expected there is no argument to compare, so enteros is read only when a value
    // should have been sent.
    if (caso.estado >= 0) {
      EXPECT_EQ(driver->enteros[0], caso.estado);
    }
  }
}

// Starts from 0 and ticks the box, so OK tries to store 1. When the write fails, both the stored
// setting and g_Configuracion must still be 0.
TEST_F(PantallasPequenas, AReadingPrecisionThatCannotBeStoredIsSaidAndKeepsTheWindow) {
  Configurar([](RegConfiguracion& c) { c.modoFino = 0; });
  // config.ini lies in the device root: a root that takes no new file.
  const std::string raiz = platform::NativePath("\\");
  // 0555 leaves reading and entering the folder allowed and takes away only writing, so the
  // setting can still be loaded when the window opens.
  ASSERT_EQ(chmod(raiz.c_str(), 0555), 0);
  CDlgPrecisionLectura pantalla;
  ScriptedUser user;
  std::string caja;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PRECISION_LECTURA);
    u.TapControl(IDC_PL_ALTA_PRECISION);
    u.TapControl(IDOK);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    // The window state is asked for through OnUi, after Settle() has let the closing of the box
    // run its course.
    u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
    u.TapControl(IDCANCEL);
  });
  intptr_t resultado = 0;
  {
    // An administrator account ignores permission bits, and the write would then succeed. The
    // rights are dropped just around DoModal(), and Activo() confirms it before the result is
    // relied on.
    testsupport::SinLecturaDeAdministrador sinPermisos;
    ASSERT_TRUE(sinPermisos.Activo());
    resultado = pantalla.DoModal();
  }
  // Write permission comes back before Finish() is asserted, since a failed assertion leaves the
  // test at once and the folder would stay read-only.
  ASSERT_EQ(chmod(raiz.c_str(), 0755), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(resultado, IDCANCEL);
  EXPECT_EQ(caja, Msg(2, 6, 30));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(Leida().modoFino, 0);
  EXPECT_EQ(g_Configuracion->modoFino, 0);
}

// Both ways of declining, the No button and Escape, must give IDCANCEL; the Yes button has its own
// id but must end the window with IDOK.
TEST_F(PantallasPequenas, TheOrientationReportShowsAbsoluteDifferencesAndOnlySiGoesOn) {
  // A measured point 0.004 m farther in plan and 0.010 m lower than the base.
  const RegPunto3D estacion{1000.0, 2000.0, 100.0};
  const RegPunto3D base{1030.0, 2040.0, 101.5};
  // From the station the base lies 30 and 40 m away, a plan distance of 50.000. The measured point
  // lies 30.0024 and 40.0032 away, giving 50.004. The height differences are 1.500 and 1.490, so
  // the last field shows 0.010 without the minus sign.
  const RegPunto3D medido{1030.0024, 2040.0032, 101.49};
  struct Caso {
    int boton;  // 0: the Escape key
    int resultado;
  } casos[] = {{IDC_INF_SI, IDOK}, {IDC_INF_NO, IDCANCEL}, {0, IDCANCEL}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.boton);
    CDlgInformeOrientacion informe;
    informe.EstablecerPuntos(estacion, base, medido);
    ScriptedUser user;
    std::vector<std::string> valores;
    std::string titulo;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_INFORME_ORIENTACION);
      titulo = u.Text(ventana);
      for (int id : {IDC_INF_DIST_CALCULADA, IDC_INF_DIST_MEDIDA, IDC_INF_DIST_DIFERENCIA,
                     IDC_INF_DZ_CALCULADO, IDC_INF_DZ_MEDIDO, IDC_INF_DZ_DIFERENCIA})
        valores.push_back(u.Text(id));
      if (caso.boton)
        u.TapControl(caso.boton);
      else
        u.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(informe.DoModal(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(titulo, Msg(2, 9, 206));
    EXPECT_EQ(valores,
              (std::vector<std::string>{"50.000", "50.004", "0.004", "1.500", "1.490", "0.010"}));
  }
}

// Feeds each pair of readings from the reference file to the window and compares only the names
// and the three differences shown.
TEST_F(PantallasPequenas, AForwardAndBackPairShowsItsDisagreements) {
  // The reference pairs: a perfect one, and one spoiled by 0.004 m, 0.0012 gon and 0.010 m.
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/setup/lecturas_estacion_ref.txt");
  std::string linea;
  std::vector<std::vector<std::string>> vistos;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string tipo, nombre;
    in >> tipo >> nombre;
    // Other kinds of line in the file are skipped before their numbers are read, so they need not
    // have the twelve values expected below.
    if (tipo != "ida_vuelta" || (nombre != "perfecto" && nombre != "errores")) continue;
    double fhz, fv, fd, fhi, fht, fc, bhz, bv, bd, bhi, bht, bc;
    in >> fhz >> fv >> fd >> fhi >> fht >> fc >> bhz >> bv >> bd >> bhi >> bht >> bc;
    RegLectura ida, vuelta;
    LimpiarLectura(&ida);
    LimpiarLectura(&vuelta);
    ida.tipo = vuelta.tipo = TIPO_LECTURA_REFERENCIA;
    ida.hz = fhz, ida.v = fv, ida.distancia = fd, ida.alturaPrisma = fht;
    vuelta.hz = bhz, vuelta.v = bv, vuelta.distancia = bd, vuelta.alturaPrisma = bht;
    // The two instrument heights travel by different routes: the forward one through this global,
    // the back one as the last argument of EstablecerDatos. The global must be set for each pair
    // before the window opens.
    g_AlturaInstrumento = fhi;
    CDlgOrientacionCoordenadas pantalla;
    pantalla.EstablecerDatos("A", "B", &ida, &vuelta, bhi);
    pantalla.EstablecerCorrecciones(fc, bc);
    ScriptedUser user;
    std::vector<std::string> textos;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS);
      for (int id : {IDC_OC_ESTACION, IDC_OC_BASE, IDC_OC_DIF_HZ, IDC_OC_DIF_DIST, IDC_OC_DIF_DZ})
        textos.push_back(u.Text(id));
      u.TapControl(IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    vistos.push_back(textos);
  }
  // Guards the indexing below and also catches a reference file that did not open, since the loop
  // would then leave the list empty. The order matters too: the perfect pair has to come first in
  // the file.
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0], (std::vector<std::string>{"A", "B", "0.0000", "0.000", "0.0000"}));
  // Angle and height differences are shown to four decimals, distance to three. The height
  // disagreement reads 0.0101 and not 0.0100, so the extra decimal matters here.
  EXPECT_EQ(vistos[1], (std::vector<std::string>{"A", "B", "0.0012", "0.004", "0.0101"}));
}

}  // namespace
