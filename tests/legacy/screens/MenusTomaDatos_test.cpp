// The older data-collection menus: opening with and without field book, station or
// orientation, the last station of the field book, the station record appended only after
// a new set-up (both menus), no message at the observation menu's opening, the readings'
// checks, the station calculation through its entry and the listing of the points
// calculation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/screens/DlgMenuObservaciones.h"
#include "legacy/screens/DlgMenuTomaDatos.h"
#include "legacy/screens/DlgObservaciones.h"
#include "legacy/screens/PantallaCalculoEstaciones.h"
#include "resources/dialogos/Listado.h"
#include "resources/dialogos/MenuOrientacion.h"
#include "resources/dialogos/MenusTomaDatos.h"
#include "resources/dialogos/Orientacion.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using pruebas_estacion::kLecturas;
using pruebas_estacion::kUltimaEstacion;
using testsupport::ScriptedUser;

// The current field book as each test expects to find it: an empty line, then station B1 with
// height 1.550 and orientation 0. It agrees with the current station of the fixture, so keeping
// that station at the opening is accepted.
constexpr const char* kLibroInicial = "\nS B1 1.550 0.0000\n";

// Holds counts and a copy of the path instead of the pointers received, so it can be read after
// the menu has closed.
struct LlamadaCalculo {
  int llamadas = 0;
  int bases = 0, lecturas = 0, estaciones = 0;
  std::string rutaLecturas;
};
// Global because the entry takes a plain function, which cannot capture a test's variables.
LlamadaCalculo g_Calculo;

// Stands in for the calculation screen: it opens no window, notes what the menu hands over and
// returns 1, so the script can go on with the next button at once.
int CalculoPrueba(const char*, CVectorBloques<RegBase>* bases, const char* rutaLecturas,
                  CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegLectura>* estaciones) {
  ++g_Calculo.llamadas;
  g_Calculo.bases = bases->ObtenerNumElementos();
  g_Calculo.lecturas = lecturas->ObtenerNumElementos();
  g_Calculo.estaciones = estaciones->ObtenerNumElementos();
  g_Calculo.rutaLecturas = rutaLecturas;
  return 1;
}

class MenusTomaDatos : public pruebas_estacion::PantallaEstacionTest {
 protected:
  // The calculation test begins with no screen registered, so one left installed by a previous
  // test would change its first tap.
  void TearDown() override {
    FijarPantallaCalculoEstaciones(nullptr);
    PantallaEstacionTest::TearDown();
  }
  // Posts the close and returns without waiting. A script that goes on with the window underneath
  // must first wait until that one is active. The window is checked on the interface thread, just
  // before posting, in case it has already closed.
  static void Cerrar(ScriptedUser& u, HWND ventana) {
    u.OnUi([&] {
      if (IsWindow(ventana)) PostMessage(ventana, WM_COMMAND, IDCANCEL, 0);
    });
  }
  // Opens the data-collection menu keeping the current station (yes to the question).
  static HWND AbrirConEstacion(ScriptedUser& u, std::string* pregunta = nullptr) {
    // The question comes before the menu's window exists, so it has to be answered first; waiting
    // for the template first would never end.
    const std::string texto = u.AnswerBox(IDYES);
    if (pregunta) *pregunta = texto;
    return u.WaitForTemplate(IDD_MENU_TOMA_DATOS);
  }
};

TEST_F(MenusTomaDatos, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MENU_TOMA_DATOS,
      {IDC_TD_LECTURA_PUNTOS, IDC_TD_LECTURA_ESTACIONES, IDC_TD_PERFILES, IDC_TD_INVERSA,
       IDC_TD_CALCULO_PUNTOS, IDC_TD_CALCULO_ESTACIONES, IDC_TD_REFERENCIA, IDC_TD_LEVANTAMIENTO,
       IDC_TD_OBSERVACIONES, IDC_TD_POSICIONAMIENTO, IDC_TD_PERFIL_LONGITUDINAL,
       IDC_TD_POR_DISTANCIA, IDC_TD_POR_TIEMPO, IDC_TD_STOP_AND_GO, IDC_TD_ETIQUETA_ESTACION,
       IDC_TD_ETIQUETA_ALTURA, IDC_TD_ESTACION, IDC_TD_ALTURA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_OBSERVACIONES,
                                               {IDC_OB_COORDENADAS, IDC_OB_OBSERVACIONES}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MENU_OBSERVACIONES, {IDC_MOB_POSICIONAMIENTO, IDC_MOB_LECTURA_PUNTOS,
                               IDC_MOB_LECTURA_ESTACIONES, IDC_MOB_SELECCIONAR, IDC_MOB_NUEVO}));
}

// Yes to the question leads straight to the menu, with the station's name and height in its two
// fields. The field book must stay as it was, since keeping a station is not a new set-up.
TEST_F(MenusTomaDatos, KeepingTheStationSkipsTheOrientationAndShowsIt) {
  CDlgMenuTomaDatos menu;
  ScriptedUser user;
  std::string pregunta, estacion, altura, titulo;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = AbrirConEstacion(u, &pregunta);
    titulo = u.Text(ventana);
    estacion = u.Text(IDC_TD_ESTACION);
    altura = u.Text(IDC_TD_ALTURA);
    Cerrar(u, ventana);
  });
  EXPECT_EQ(menu.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta,
            "POSICIONAMIENTO ACTUAL\nEstación:B1\nAlt.Aparato:1.550\n¿Continuar con este "
            "posicionamiento?");
  EXPECT_EQ(titulo, Msg(3, 9, 17));
  EXPECT_EQ(estacion, "B1");
  EXPECT_EQ(altura, "1.550");
  EXPECT_EQ(Libro(), kLibroInicial);
}

// Each row changes one condition of the opening and lists the boxes that follow. Two rows lead to
// the orientation screen, which is cancelled; in the other two the menu ends after its box.
TEST_F(MenusTomaDatos, OpeningRefusalsEndTheMenu) {
  struct Caso {
    const char* nombre;
    const char* proyecto;  // null: the fixture's
    const char* libro;     // null: the fixture's
    bool conEstacion;
    int respuesta;  // to the question, when asked
    // The boxes apart from the question, whose reply is given separately and whose text is not
    // kept. The row answered no therefore has an empty list although one box was shown.
    std::vector<std::string> cajas;
    bool orientacion;  // the orientation screen opens (and is cancelled)
  } casos[] = {
      {"no field book", "[PROYECTO]\nBSE=obra.bse\n", nullptr, true, 0, {Msg(2, 8, 37)}, false},
      {"no station", nullptr, nullptr, false, 0, {Msg(2, 7, 7)}, true},
      {"answered no", nullptr, nullptr, true, IDNO, {}, true},
      {"another last station", nullptr, "\nS B1 1.550 0.0000\nS B2 1.500 0.0000\n", true, IDYES,
       {Msg(2, 7, 8)}, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    if (caso.proyecto) WriteDeviceFile(pruebas_estacion::kProyecto, caso.proyecto);
    // Written for every case, as the last row leaves B2 as the final station of the book, which
    // does not match the current B1.
    WriteDeviceFile(kLecturas, caso.libro ? caso.libro : kLibroInicial);
    // The station is set up whole in each round and then its name is blanked if the case wants
    // none, so no row depends on the one before.
    Estacion("B1", RegPunto3D{1000.0, 2000.0, 100.0}, 1.55, 0.0, 1);
    if (!caso.conEstacion) g_NombreEstacion[0] = '\0';
    CDlgMenuTomaDatos menu;
    ScriptedUser user;
    std::vector<std::string> cajas;
    bool orientacion = false;
    user.Start([&](ScriptedUser& u) {
      // A 0 means that no question is expected. Trying to answer one in those rows would take the
      // box that the case has to record.
      if (caso.respuesta) u.AnswerBox(caso.respuesta);
      if (caso.orientacion) {
        // Only the row without station passes here: its box comes before the orientation screen.
        // After a no, the orientation screen opens directly.
        if (!caso.respuesta) cajas.push_back(u.AnswerBox(IDOK));
        HWND ventana = u.WaitForTemplate(IDD_ORIENTACION);
        orientacion = true;
        Cerrar(u, ventana);
      } else {
        for (size_t i = 0; i < caso.cajas.size(); ++i) cajas.push_back(u.AnswerBox(IDOK));
      }
    });
    // A menu that refuses to open returns IDOK, unlike the IDCANCEL of one that opened and was
    // closed by the script.
    EXPECT_EQ(menu.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(cajas, caso.cajas);
    EXPECT_EQ(orientacion, caso.orientacion);
    CrearProyectoObra();  // the fixture's project again for the next case
  }
}

// Positioning is entered twice. Cancelling the orientation menu must add nothing to the book;
// taking the last orientation must add exactly one S record.
TEST_F(MenusTomaDatos, PositioningRecordsTheStationOnlyAfterANewSetUp) {
  // One value a line: name, orientation, instrument height and a fourth value. The record has them
  // in another order, height before orientation, so this becomes "S B2 1.620 12.3456"; the 1.500
  // does not appear in it.
  WriteDeviceFile(kUltimaEstacion, "B2\n12.3456\n1.620\n1.500\n");
  CDlgMenuTomaDatos menu;
  ScriptedUser user;
  std::string libroTrasCerrar;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = AbrirConEstacion(u);
    // Closed without a set-up: nothing written.
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_TD_POSICIONAMIENTO, BN_CLICKED), 0); });
    HWND orientacion = u.WaitForTemplate(IDD_MENU_ORIENTACION);
    Cerrar(u, orientacion);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    // Read between the two visits, because the second one appends to the same file.
    libroTrasCerrar = Libro();
    // The last orientation: one record.
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_TD_POSICIONAMIENTO, BN_CLICKED), 0); });
    u.WaitForTemplate(IDD_MENU_ORIENTACION);
    u.TapControl(IDC_MO_ULTIMA);
    u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    Cerrar(u, ventana);
  });
  EXPECT_EQ(menu.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(libroTrasCerrar, kLibroInicial);
  // The whole book is compared, so a second record, or one left by the cancelled visit, would fail
  // as well.
  EXPECT_EQ(Libro(), std::string(kLibroInicial) + "S B2 1.620 12.3456\n");
  EXPECT_STREQ(g_NombreEstacionLecturas, "B2");
  EXPECT_EQ(g_EstacionEstablecida, 1);
}

// The same button is tapped twice: without a registered screen it only shows a box, and with
// CalculoPrueba registered it passes on the bases, the readings and the path of the book.
TEST_F(MenusTomaDatos, TheStationCalculationGetsTheFieldBookThroughItsEntry) {
  CDlgMenuTomaDatos menu;
  ScriptedUser user;
  std::string sinPantalla;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = AbrirConEstacion(u);
    u.TapControl(IDC_TD_CALCULO_ESTACIONES);
    sinPantalla = u.AnswerBox(IDOK);
    // Registered on the interface thread, where the button's handler runs, and only after the
    // first box has been answered.
    u.OnUi([] { FijarPantallaCalculoEstaciones(&CalculoPrueba); });
    u.TapControl(IDC_TD_CALCULO_ESTACIONES);
    u.Settle();
    // The points calculation offers the station listing until it is closed.
    u.TapControl(IDC_TD_CALCULO_PUNTOS);
    HWND listado = u.WaitForTemplate(IDD_LISTADO);
    Cerrar(u, listado);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    Cerrar(u, ventana);
  });
  // The script is already started, but it cannot reach the calculation until DoModal opens the
  // menu, so this reset loses no call.
  g_Calculo = LlamadaCalculo{};
  EXPECT_EQ(menu.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinPantalla, Msg(2, 9, 261));
  // One call in spite of two taps: the first had no screen to call. The single station is the one
  // S record of the initial book.
  EXPECT_EQ(g_Calculo.llamadas, 1);
  EXPECT_EQ(g_Calculo.bases, 3);
  EXPECT_EQ(g_Calculo.estaciones, 1);
  EXPECT_EQ(g_Calculo.rutaLecturas, kLecturas);
}

// The station keeps its name and loses only its orientation, so the question at the opening is
// still asked and the menu opens. The refusal comes later, at the cross-section button.
TEST_F(MenusTomaDatos, TheCrossSectionSurveyNeedsAnOrientedStation) {
  g_EstacionOrientada = 0;
  CDlgMenuTomaDatos menu;
  ScriptedUser user;
  std::string caja;
  bool eleccion = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = AbrirConEstacion(u);
    u.TapControl(IDC_TD_PERFILES);
    caja = u.AnswerBox(IDOK);
    // The hidden "Levantamiento" opens the observation chooser.
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_TD_LEVANTAMIENTO, BN_CLICKED), 0); });
    HWND chooser = u.WaitForTemplate(IDD_OBSERVACIONES);
    eleccion = true;
    Cerrar(u, chooser);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    Cerrar(u, ventana);
  });
  EXPECT_EQ(menu.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(2, 7, 7));
  EXPECT_TRUE(eleccion);
}

// No box is answered before waiting for the template: unlike the data-collection menu, this one
// asks nothing about the station when it opens.
TEST_F(MenusTomaDatos, TheObservationMenuOpensQuietlyAndRecordsOnlyANewSetUp) {
  CDlgMenuObservaciones menu;
  ScriptedUser user;
  std::string titulo, caja;
  bool cajaAlAbrir = true;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_MENU_OBSERVACIONES);
    titulo = u.Text(ventana);
    // Any window other than the menu being active counts as a box. The variable starts as true, so
    // the check also fails if the script never gets this far.
    u.OnUi([&] { cajaAlAbrir = u.ActiveWindow() != ventana; });
    u.TapControl(IDC_MOB_POSICIONAMIENTO);
    HWND orientacion = u.WaitForTemplate(IDD_MENU_ORIENTACION);
    Cerrar(u, orientacion);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    // Without a set-up since the field book was chosen, no readings.
    u.OnUi([] { g_EstacionEstablecida = 0; });
    u.TapControl(IDC_MOB_LECTURA_PUNTOS);
    caja = u.AnswerBox(IDOK);
    Cerrar(u, ventana);
  });
  // Set before the menu runs, so that finding it still 1 at the end shows that neither the
  // cancelled orientation nor the refused reading cleared it.
  g_EstacionLecturasValida = 1;
  EXPECT_EQ(menu.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(cajaAlAbrir);
  EXPECT_EQ(titulo, Msg(2, 1, 94));
  EXPECT_EQ(caja, Msg(2, 8, 38));
  EXPECT_EQ(Libro(), kLibroInicial);
  EXPECT_EQ(g_EstacionLecturasValida, 1);
}

// The project file keeps its heading but names no component. The menu ends after its box without
// needing to be closed, while the chooser does open and complains only when it is used.
TEST_F(MenusTomaDatos, TheObservationMenuNeedsAFieldBookAndItsChooserABasesFile) {
  WriteDeviceFile(pruebas_estacion::kProyecto, "[PROYECTO]\n");
  {
    CDlgMenuObservaciones menu;
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    // Here a refused opening returns IDCANCEL, where the data-collection menu returns IDOK.
    EXPECT_EQ(menu.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, Msg(2, 6, 101));
  }
  CDlgObservaciones chooser;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_OBSERVACIONES);
    u.TapControl(IDC_OB_COORDENADAS);
    u.TapControl(IDC_OB_OBSERVACIONES);
    // One box is answered after the two taps, and its text is compared once the chooser has
    // closed.
    caja = u.AnswerBox(IDOK);
    Cerrar(u, ventana);
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(2, 6, 77));
}

}  // namespace
