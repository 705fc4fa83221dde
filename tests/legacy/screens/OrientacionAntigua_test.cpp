// The older orientation menu with the last orientation ("ultBase.txt" good, name only,
// without its last line end, garbage), the older orientation by coordinates (measured
// against hand-computed values through a test driver, the refusals, the last-station file
// and its failed write) and the resection screens (scale bounds, the base replaced once,
// the correction read back or 0).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "legacy/screens/DlgInterseccionInversaAntigua.h"
#include "legacy/screens/DlgMenuOrientacion.h"
#include "legacy/screens/DlgOrientacionCoordenadas.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "setup/pantallas/EleccionBase.h"
#include "resources/dialogos/EstacionAntigua.h"
#include "resources/dialogos/InterseccionInversa.h"
#include "resources/dialogos/InterseccionInversaAntigua.h"
#include "resources/dialogos/Listado.h"
#include "resources/dialogos/MenuOrientacion.h"
#include "resources/dialogos/OrientacionCoordenadasAntigua.h"
#include "resources/dialogos/SistemaProyeccion.h"
#include "tests/setup/pantallas/EstacionPrueba.h"
#include "tests/support/faulty_files.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_nikon.h"

namespace {

using pruebas_estacion::kBases;
using pruebas_estacion::kUltimaEstacion;
using testsupport::ScriptedUser;

// The tests that write no base file of their own count on the inherited set-up: a base list with
// B1, B2 (1000, 2050, 99.75) and B3, and B1 as the current station. The *Lecturas globals checked
// below are a second set of the station values, which has to agree with the first after a set-up.
class OrientacionAntigua : public pruebas_estacion::PantallaEstacionTest {
 protected:
  static void Cerrar(ScriptedUser& u, HWND ventana) {
    u.OnUi([&] {
      // The check and the post share one step on the UI thread, so the window cannot go between
      // them. A post returns at once and the closing follows when the dialog handles the message.
      if (IsWindow(ventana)) PostMessage(ventana, WM_COMMAND, IDCANCEL, 0);
    });
  }
  // Measures from B1 to B2 with the instrument height 1.55 and waits for the result.
  static void MedirDeB1aB2(ScriptedUser& u) {
    // Needs a screen where nothing has been measured yet: the wait ends when the DM text is no
    // longer its bare label, so a second call on the same screen would return before the new
    // result.
    Escribir(u, IDC_OCA_ALTURA, "1.55");
    Escribir(u, IDC_OCA_ESTACION, "B1");
    Escribir(u, IDC_OCA_ORIENTACION, "B2");
    u.TapControl(IDC_OCA_MEDIR);
    u.WaitFor([&] { return u.Text(IDC_OCA_DM) != Msg(2, 9, 54); }, "the measurement");
  }
  // A reading of the test driver: every full and angle reading answers it.
  static void Lectura(EstadoPruebaDriver* estado, double hz, double v, double d) {
    // Angles are in gons, so v = 100.0 is a level sight and d is then the horizontal distance as
    // well.
    estado->fija = LecturaPrueba{1, hz, v, d};
  }
};

// A control that one of these screens starts to use has to be added to its list here, or its loss
// from the template goes unnoticed by this test.
TEST_F(OrientacionAntigua, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MENU_ORIENTACION,
      {IDC_MO_ULTIMA, IDC_MO_ANGULAR, IDC_MO_COORDENADAS, IDC_MO_INVERSA, IDC_MO_EDITAR_BASES,
       IDC_MO_LIBRE, IDC_MO_CREAR_BASE, IDC_MO_ETIQUETA_ESTACION, IDC_MO_ESTACION,
       IDC_MO_ETIQUETA_ALTURA, IDC_MO_ALTURA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_ORIENTACION_COORDENADAS_ANTIGUA,
      {IDC_OCA_ALTURA, IDC_OCA_ESTACION, IDC_OCA_ORIENTACION, IDC_OCA_ELEGIR_ESTACION,
       IDC_OCA_ELEGIR_ORIENTACION, IDC_OCA_JALON, IDC_OCA_MEDIR, IDC_OCA_EQUIPO, IDC_OCA_DT,
       IDC_OCA_DM, IDC_OCA_HT, IDC_OCA_HM, IDC_OCA_ZT, IDC_OCA_ZM, IDC_OCA_DIF_D, IDC_OCA_DIF_H,
       IDC_OCA_DIF_Z, IDC_OCA_ESTADO, IDC_OCA_OK, IDC_OCA_CANCELAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_BASE_ESTACION, {IDC_BE_ALTURA, IDC_BE_ETIQUETA_ALTURA, IDC_BE_NOMBRE,
                          IDC_BE_ETIQUETA_NOMBRE, IDC_BE_ELEGIR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_RESULTADO_INVERSA, {IDC_RI_X, IDC_RI_Y, IDC_RI_Z, IDC_RI_ESCALA, IDC_RI_CALCULO,
                              IDC_RI_ANAMORFOSIS, IDC_RI_PLANAS, IDC_RI_CANCELAR}));
}

// The file gives the name, the correction and the instrument height, while the coordinates are
// looked up in the base list by that name. The globals are given other values first, so that a
// value left alone shows up in the checks.
TEST_F(OrientacionAntigua, TheLastOrientationRestoresTheStationOfUltBase) {
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;  // the box shows gons all the same
  // Differs from the 1.500 in the fourth line of the file, so copying that line into the target
  // height would be noticed.
  g_AlturaPrisma = 1.8;
  g_EstacionNueva = 0;
  // One value to a line, in the order the coordinates screen writes them: name, correction,
  // instrument height, target height.
  WriteDeviceFile(kUltimaEstacion, "B2\n12.3456\n1.620\n1.500\n");
  CDlgMenuOrientacion menu;
  ScriptedUser user;
  std::string caja, estacion;
  // The script has to be started before DoModal, which returns only when the screen closes. What
  // it collects is compared after Finish, and the ASSERT there ends the test before half-filled
  // strings are looked at.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MENU_ORIENTACION);
    estacion = u.Text(IDC_MO_ESTACION);
    u.TapControl(IDC_MO_ULTIMA);
    caja = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(menu.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estacion, "B1");
  EXPECT_EQ(caja, Msg(3, 9, 26) + "\n" + Msg(2, 1, 84) + ": B2\n" + Msg(2, 2, 19) +
                      " 12.3456\n" + Msg(3, 9, 7) + ": 1.620");
  EXPECT_STREQ(g_NombreEstacion, "B2");
  // The file holds no reference base, so the name of the earlier one must be cleared and not kept
  // beside the new station.
  EXPECT_STREQ(g_NombreReferencia, "");
  // 2050.0 and 99.75 stand in the base list under B2 and nowhere in the last-station file.
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Y, 2050.0);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Z, 99.75);
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 12.3456);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.62);
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.8);  // the target height is not touched
  EXPECT_EQ(g_EstacionOrientada, 1);
  EXPECT_EQ(g_EstacionNueva, 1);
  EXPECT_STREQ(g_NombreEstacionLecturas, "B2");
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, 12.3456);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumentoLecturas, 1.62);
  EXPECT_EQ(g_EstacionLecturasValida, 1);
}

// The box tells how far the reading got: no file, no name, no correction, no height, or a name
// that is not in the base list. The B9 case has just three lines and still reaches the base
// look-up, so the target height is not needed for a restore.
TEST_F(OrientacionAntigua, ABadLastStationFileChangesNothingAndKeepsTheMenu) {
  struct Caso {
    const char* contenido;  // null: no file
    std::string caja;
  } casos[] = {
      {nullptr, Msg(3, 9, 31)},
      {"\n1.0\n1.5\n", Msg(3, 9, 28)},
      {"B2\n", Msg(3, 9, 29)},                   // the name only
      {"B2\nabc\n1.500\n", Msg(3, 9, 29)},       // a correction that is no number
      {"B2\n12.5\n1.5x\n", Msg(3, 9, 30)},       // a height that is no number
      {"B2\n12.5\n1.500", Msg(3, 9, 30)},        // the last line cut short
      {"B9\n12.5\n1.500\n", Msg(0, 4, 86) + " : B9"},  // no such base
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.contenido ? caso.contenido : "(none)");
    // The file of the case before would otherwise still be there. Removing a file that does not
    // exist is no error, so the first case passes here too.
    std::filesystem::remove(platform::NativePath(kUltimaEstacion));
    if (caso.contenido) WriteDeviceFile(kUltimaEstacion, caso.contenido);
    // The station is set again for each case with 0.25 and 1.55, values found in none of the
    // files, so a half-applied file would show in the checks below.
    Estacion("B1", RegPunto3D{1000.0, 2000.0, 100.0}, 1.55, 0.25, 1);
    g_EstacionNueva = 0;
    CDlgMenuOrientacion menu;
    ScriptedUser user;
    std::string caja;
    bool abierta = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_MENU_ORIENTACION);
      u.TapControl(IDC_MO_ULTIMA);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
      Cerrar(u, ventana);
    });
    // IDCANCEL can only come from the script's own closing, as a restored orientation ends the
    // menu with IDOK.
    EXPECT_EQ(menu.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    EXPECT_STREQ(g_NombreEstacion, "B1");
    EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.25);
    EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.55);
    EXPECT_EQ(g_EstacionNueva, 0);
  }
}

// The two ways back from a child screen: a cancelled one leaves the menu open for another choice,
// an accepted one ends the menu with IDOK, without a further tap.
TEST_F(OrientacionAntigua, AngularOkClosesTheMenuAndACancelledChildLeavesItOpen) {
  CDlgMenuOrientacion menu;
  ScriptedUser user;
  bool abiertaTrasCancelar = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_MENU_ORIENTACION);
    u.TapControl(IDC_MO_COORDENADAS);
    HWND coordenadas = u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
    u.OnUi([&] { PostMessage(coordenadas, WM_COMMAND, IDC_OCA_CANCELAR, 0); });
    // The child is closed by a posted message, so the menu has to be active again before its next
    // button is tapped.
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    u.OnUi([&] { abiertaTrasCancelar = IsWindowVisible(ventana) != FALSE; });
    u.TapControl(IDC_MO_ANGULAR);
    u.WaitForTemplate(IDD_ORIENTACION_ANGULAR);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(menu.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(abiertaTrasCancelar);
}

// The differences are measured minus computed: 50.020 - 50.000 = 0.020 in distance and 100.050 -
// 99.750 = 0.300 in height. The factor other than 1 proves that the measured distance is scaled,
// and by the factor of the station base.
TEST_F(OrientacionAntigua, MeasuringTheOrientationBaseComparesHorizontalDistancesAndHeights) {
  // B1 with a scale factor of 1.0004; B2 50 m north of it, 0.25 m lower.
  WriteDeviceFile(kBases,
                  "B1 1000.000 2000.000 100.000 1.00040000 \n"
                  "B2 1000.000 2050.000 99.750 1.00000000 \n");
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  // Level sight of 50 m (horizontal) along the circle's zero, which the check reads back.
  Lectura(estado, 0.0, 100.0, 50.0);
  // Used twice: it is subtracted in the measured height and ends up as the fourth line of the
  // last-station file.
  g_AlturaPrisma = 1.5;
  antiguas::CDlgOrientacionCoordenadas pantalla;
  ScriptedUser user;
  std::vector<std::string> textos;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
    Escribir(u, IDC_OCA_ALTURA, "1.55");
    Escribir(u, IDC_OCA_ESTACION, "B1");
    Escribir(u, IDC_OCA_ORIENTACION, "B2");
    u.TapControl(IDC_OCA_MEDIR);
    u.Settle();
    // The order of the identifiers is the order of the expected texts below. The last two stay
    // bare labels after this measurement.
    for (int id : {IDC_OCA_DT, IDC_OCA_DM, IDC_OCA_DIF_D, IDC_OCA_ZT, IDC_OCA_ZM, IDC_OCA_DIF_Z,
                   IDC_OCA_HT, IDC_OCA_DIF_H})
      textos.push_back(u.Text(id));
    u.SavePng("orientacion_coordenadas_medida.png");
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDC_OCA_OK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_ACEPTADO);
  ASSERT_TRUE(user.Finish());
  const std::string d = Msg(2, 9, 54), z = Msg(2, 9, 55);
  // By hand: DM = 50 x 1.0004 = 50.020; ZM = 100 + 1.55 - 1.5 = 100.050 (a level sight).
  EXPECT_EQ(textos, (std::vector<std::string>{d + " 50.000", d + " 50.020", d + " 0.020",
                                               z + " 99.750", z + " 100.050", z + " 0.300",
                                               "HT:", "Dif. H:"}));
  // B2 has the same X as B1 and a greater Y, so the direction is due north, azimuth 0.
  EXPECT_NEAR(pantalla.Azimut(), 0.0, 1e-9);
  EXPECT_STREQ(g_NombreEstacion, "B1");
  EXPECT_STREQ(g_NombreReferencia, "B2");
  EXPECT_DOUBLE_EQ(g_FactorEscala, 1.0004);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.55);
  // Azimuth 0 less the 0 read back from the circle.
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
  EXPECT_EQ(g_EstacionNueva, 1);
  EXPECT_EQ(g_EstacionLecturasValida, 1);
  // The correction is written with four decimals and the heights with three, in the line order
  // that the menu's last orientation reads. The closing line end matters, as the menu refuses a
  // file whose height line lacks it.
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "B1\n0.0000\n1.550\n1.500\n");
}

// The names are compared without regard to case, so b1 counts as B1 and cannot orient itself. The
// 33-character name and the one with an asterisk get boxes of their own and not the unknown-base
// ones, so the form of a name is judged before it is looked up.
TEST_F(OrientacionAntigua, TheOrientationByCoordinatesRefusesBeforeTheInstrumentIsAddressed) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  struct Caso {
    const char* altura;
    const char* estacion;
    const char* orientacion;
    std::string caja;  // part of the box
  } casos[] = {
      {"1.5", "B1", "b1", Msg(3, 9, 43)},
      {"1.5", "B7", "B2", Msg(3, 9, 42)},
      {"1.5", "B1", "B8", Msg(3, 9, 44)},
      {"1.5", "B1", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABC", Msg(2, 9, 18)},
      {"1.5", "B*1", "B2", Msg(2, 9, 15)},
      {"x", "B1", "B2", Msg(2, 9, 20)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.estacion) + "/" + caso.orientacion);
    // The counter is cleared for each case so that the check for 0 below speaks of this case
    // alone.
    estado->llamadas[kEntradaLecturaCompleta] = 0;
    antiguas::CDlgOrientacionCoordenadas pantalla;
    ScriptedUser user;
    std::string caja, rechazo;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
      Escribir(u, IDC_OCA_ALTURA, caso.altura);
      Escribir(u, IDC_OCA_ESTACION, caso.estacion);
      Escribir(u, IDC_OCA_ORIENTACION, caso.orientacion);
      u.TapControl(IDC_OCA_MEDIR);
      caja = u.AnswerBox(IDOK);
      // Nothing measured: acceptance is refused.
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_OCA_OK, 0); });
      // A second box, from the acceptance: a refused measurement must not leave the screen in a
      // state that can be accepted.
      rechazo = u.AnswerBox(IDOK);
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_OCA_CANCELAR, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), RESULTADO_ABANDONADO);
    ASSERT_TRUE(user.Finish());
    // Only a part is searched for, since the box may hold more than the message, such as the name
    // that was typed.
    EXPECT_NE(caja.find(caso.caja), std::string::npos) << caja;
    EXPECT_EQ(rechazo, Msg(3, 9, 45));
    EXPECT_EQ(estado->llamadas[kEntradaLecturaCompleta], 0);
    // Matters most for the cases with B7 and B*1: a refused name must not replace the current
    // station.
    EXPECT_STREQ(g_NombreEstacion, "B1");
  }
}

// Choosing both bases fills in the computed distance and height, and that is enough to accept. The
// driver is still needed, because the acceptance sets the circle and reads its angle back, but no
// full reading is taken.
TEST_F(OrientacionAntigua, BothBasesChosenFromTheListingsAllowAcceptanceWithoutMeasuring) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  Lectura(estado, 0.0, 100.0, 50.0);  // the circle reads its zero back
  // Double-taps the row of the bases listing (its header 17 pixels, rows 13).
  const auto elegir = [](ScriptedUser& u, int boton, int fila) {
    u.TapControl(boton);
    u.WaitForTemplate(IDD_LISTADO);
    RECT r{};
    HWND lista = u.Control(IDC_LISTA);
    u.OnUi([&] { GetWindowRect(lista, &r); });
    // Rows count from 0 and the 6 aims at the middle of a 13-pixel row: row 1 is tapped 17 + 13 +
    // 6 = 36 pixels below the top of the list. The rectangle is in screen coordinates, and so is
    // the tap.
    u.DoubleTapAt(r.left + 20, r.top + 17 + 13 * fila + 6);
  };
  antiguas::CDlgOrientacionCoordenadas pantalla;
  ScriptedUser user;
  std::string dt, zt, estacion, orientacion;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
    elegir(u, IDC_OCA_ELEGIR_ESTACION, 0);
    // Until the listing has gone, the next tap would fall on it and not on the button behind.
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen again");
    elegir(u, IDC_OCA_ELEGIR_ORIENTACION, 1);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen again");
    estacion = u.Text(IDC_OCA_ESTACION);
    orientacion = u.Text(IDC_OCA_ORIENTACION);
    dt = u.Text(IDC_OCA_DT);
    zt = u.Text(IDC_OCA_ZT);
    // Typed after both choices, so the acceptance has to read the box again to end up with 1.7.
    Escribir(u, IDC_OCA_ALTURA, "1.7");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_OCA_OK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_ACEPTADO);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estacion, "B1");
  EXPECT_EQ(orientacion, "B2");
  EXPECT_EQ(dt, Msg(2, 9, 54) + " 50.000");
  EXPECT_EQ(zt, Msg(2, 9, 55) + " 99.750");
  EXPECT_EQ(estado->llamadas[kEntradaLecturaCompleta], 0);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.7);  // the height typed at acceptance
  EXPECT_STREQ(g_NombreReferencia, "B2");
}

// The typed reading takes the place of the driver's: DM stays 50.000, as no scale factor changes
// it here, and ZM is 100 + 1.55 - 1.5 = 100.050. With no circle to set, the user is told the angle
// in a box and the correction is taken as 0.
TEST_F(OrientacionAntigua, InManualModeTheTypedReadingIsCompared) {
  // 50 m level sight to the north, typed; the circle cannot be read back.
  Manual({Tecleada(50.0, 0.0, 100.0)});
  g_AlturaPrisma = 1.5;
  antiguas::CDlgOrientacionCoordenadas pantalla;
  ScriptedUser user;
  std::string dm, zm;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
    MedirDeB1aB2(u);
    dm = u.Text(IDC_OCA_DM);
    zm = u.Text(IDC_OCA_ZM);
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_OCA_OK, 0); });
    cajas.push_back(u.AnswerBox(IDOK));  // the angle to set by hand
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_ACEPTADO);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(dm, Msg(2, 9, 54) + " 50.000");
  EXPECT_EQ(zm, Msg(2, 9, 55) + " 100.050");
  // Typed readings take no instrument height: that step is skipped without a box.
  EXPECT_EQ(cajas, (std::vector<std::string>{Msg(2, 9, 35) + "0.0000"}));
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
  // The last-station file is written in manual mode too, in the same form.
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "B1\n0.0000\n1.550\n1.500\n");
}

TEST_F(OrientacionAntigua, ALastStationFileThatCannotBeWrittenIsTold) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  Lectura(estado, 0.0, 100.0, 50.0);
  // A directory with the name of the file makes it impossible to open for writing, with no need to
  // change permissions.
  std::filesystem::create_directories(platform::NativePath(kUltimaEstacion));  // in its way
  antiguas::CDlgOrientacionCoordenadas pantalla;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
    // No height is typed: the measurement goes through all the same, so the box must open with a
    // usable one already in it.
    Escribir(u, IDC_OCA_ESTACION, "B1");
    Escribir(u, IDC_OCA_ORIENTACION, "B2");
    u.TapControl(IDC_OCA_MEDIR);
    u.Settle();
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDC_OCA_OK, 0); });
    caja = u.AnswerBox(IDOK);
  });
  // The failed write is reported but does not undo the acceptance; what is lost is the chance to
  // restore this orientation later.
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_ACEPTADO);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(2, 8, 96));
  EXPECT_EQ(g_EstacionNueva, 1);  // the set-up holds
}

// Both bounds, 0.9 and 1.1, are still accepted, and one ten-millionth beyond either is refused.
// Text that is no number gets the same box as a factor out of range.
TEST_F(OrientacionAntigua, TheResectionResultKeepsAScaleFactorWithinItsBounds) {
  struct Caso {
    const char* escala;
    bool aceptada;
  } casos[] = {{"1.1", true}, {"0.9", true}, {"1.1000001", false}, {"0.8999999", false},
               {"abc", false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.escala);
    CDlgResultadoInterseccionInversa pantalla;
    // The second value is the scale factor the screen shows first, the fourth the angle the circle
    // is set to and the last the instrument height. The typed factor replaces the second.
    pantalla.EstablecerResultado(RegPunto3D{1000.5, 2000.25, 100.125}, 1.000123, 0.9996, 0.0, 1.6);
    ScriptedUser user;
    std::vector<std::string> cajas;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_RESULTADO_INVERSA);
      Escribir(u, IDC_RI_ESCALA, caso.escala);
      u.TapControl(IDOK);
      cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
      u.OnUi([&] {
        // An accepted result has closed the window by now. A refused one leaves it open, and
        // without this cancel DoModal would not return.
        if (IsWindow(ventana)) PostMessage(ventana, WM_COMMAND, IDC_RI_CANCELAR, 0);
      });
    });
    EXPECT_EQ(pantalla.DoModal(), caso.aceptada ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(cajas[0], caso.aceptada ? Msg(2, 8, 59) : Msg(2, 6, 56));
    if (caso.aceptada) {
      // The factor must be kept as typed, not rounded to the six decimals the screen shows at
      // first.
      EXPECT_DOUBLE_EQ(g_FactorEscala, std::stod(caso.escala));
    }
  }
}

// Choosing plane coordinates turns the shown factor from 1.000123 into 1.000000, and this is what
// gets stored with the base. The correction is the angle set less the angle read, 50 - 49.9 = 0.1.
TEST_F(OrientacionAntigua, ThePlaneResultReplacesTheStationBaseOnceAndReadsTheCorrection) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  // The circle reads 49.9 after being set to 50: a residual of 0.1 gon, announced.
  Lectura(estado, 49.9, 100.0, 10.0);
  CDlgResultadoInterseccionInversa pantalla;
  pantalla.EstablecerResultado(RegPunto3D{1000.5, 2000.25, 100.125}, 1.000123, 0.9996, 50.0, 1.6);
  ScriptedUser user;
  std::string escala, planas;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_RESULTADO_INVERSA);
    escala = u.Text(IDC_RI_ESCALA);
    u.TapControl(IDC_RI_PLANAS);
    planas = u.Text(IDC_RI_ESCALA);
    u.TapControl(IDOK);
    // The order is fixed: first the box about the stored base, then the one about the correction.
    cajas.push_back(u.AnswerBox(IDOK));
    cajas.push_back(u.AnswerBox(IDOK));
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(escala, "1.000123");
  EXPECT_EQ(planas, "1.000000");
  EXPECT_EQ(cajas, (std::vector<std::string>{
                       Msg(2, 8, 59), "Se ha establecido una corrección horizontal de 0.100"}));
  // B1 keeps its place in the first row with the new coordinates, appears once, and the other rows
  // come out as they were.
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B1 1000.500 2000.250 100.125 1.00000000 \n"
            "B2 1000.000 2050.000 99.750 1.00000000 \n"
            "B3 1100.000 2000.000 101.000 1.00000000 \n");
  // Compared with a tolerance because 49.9 has no exact binary form, so the difference is not
  // exactly 0.1.
  EXPECT_NEAR(g_CorreccionOrientacion, 0.1, 1e-9);
  EXPECT_NEAR(g_CorreccionOrientacionLecturas, 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.6);
  EXPECT_EQ(g_EstacionNueva, 1);
  EXPECT_EQ(g_EstacionOrientada, 1);
}

TEST_F(OrientacionAntigua, WithoutAnAngleReadingTheCorrectionIsZeroAndAFailedStoreIsTold) {
  // In remote-control mode the circle is not read back: an earlier correction must not stay.
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_NE(estado, nullptr);
  // Both values start away from 0, so the zeros checked below must have been written by the
  // acceptance.
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 5.0;
  // A card that refuses the store's last step: the store fails and is told.
  WriteDeviceFile(kBases, "B1 1000.000 2000.000 100.000 1.00000000 \nesto no es una base\n");
  CDlgResultadoInterseccionInversa pantalla;
  pantalla.EstablecerResultado(RegPunto3D{1.0, 2.0, 3.0}, 1.0, 1.0, 50.0, 1.6);
  testsupport::FaultyFiles tarjeta;
  // Set after the base file is written, so that only the screen's own store meets the failure.
  tarjeta.FailRenames();
  ScriptedUser user;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_RESULTADO_INVERSA);
    u.TapControl(IDOK);
    cajas.push_back(u.AnswerBox(IDOK));
  });
  // The failed store does not stop the acceptance: the screen still ends with IDOK and the station
  // takes the computed coordinates, although the list keeps the old ones.
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{Msg(2, 6, 57)}));  // and no success after it
  EXPECT_EQ(estado->llamadas[kEntradaOrientaAparato], 1);        // the circle was set
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, 0.0);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, 1.0);  // the acceptance goes on
  // The rename is the step that would put the new list in place, so without it the old file is
  // left whole, with its odd second line.
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B1 1000.000 2000.000 100.000 1.00000000 \nesto no es una base\n");
}

TEST_F(OrientacionAntigua, TheStationScreenTakesTheBaseChosenInTheTable) {
  // Answers in place of the table of bases: it writes the chosen name into the caller's buffer,
  // within the given limit, and returns 1 for a choice made.
  FijarPantallaEleccionBase([](const char*, char* nombre) {
    std::snprintf(nombre, 72, "B3");
    return 1;
  });
  CDlgBaseEstacion pantalla;
  ScriptedUser user;
  std::string antes, despues;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_BASE_ESTACION);
    antes = u.Text(IDC_BE_NOMBRE);
    u.TapControl(IDC_BE_ELEGIR);
    u.Settle();
    despues = u.Text(IDC_BE_NOMBRE);
    Cerrar(u, ventana);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  FijarPantallaEleccionBase(nullptr);
  EXPECT_EQ(antes, "B1");  // the current station
  EXPECT_EQ(despues, "B3");
}

// Walks through the ways out of the station screen. An empty name is refused with a box, and E1,
// not in the base list, leads to the projection screen. Cancelling the projection comes back here,
// but cancelling the resection after it ends this screen as well, with IDCANCEL and no further
// tap.
TEST_F(OrientacionAntigua, TheStationScreenKeepsTheTypedHeightWhenTheResectionIsCancelled) {
  CDlgBaseEstacion pantalla;
  ScriptedUser user;
  std::string caja;
  bool abiertaTrasProyeccion = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_BASE_ESTACION);
    Escribir(u, IDC_BE_NOMBRE, "");
    // Posted and not sent: handling IDOK opens further modal screens, and a sent message would not
    // return until they had closed.
    const auto aceptar = [&] { u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); }); };
    aceptar();
    caja = u.AnswerBox(IDOK);
    Escribir(u, IDC_BE_ALTURA, "1.7");
    Escribir(u, IDC_BE_NOMBRE, "E1");
    aceptar();
    HWND proyeccion = u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
    u.OnUi([&] { PostMessage(proyeccion, WM_COMMAND, IDCANCEL, 0); });
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the station screen again");
    u.OnUi([&] { abiertaTrasProyeccion = IsWindowVisible(ventana) != FALSE; });
    aceptar();
    // The projection screen is opened anew, so the handle from the first time no longer holds.
    proyeccion = u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
    u.OnUi([&] { PostMessage(proyeccion, WM_COMMAND, IDOK, 0); });
    HWND inversa = u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
    u.SavePng("inversa_desde_base_estacion.png");
    u.OnUi([&] { PostMessage(inversa, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(3, 9, 48));
  EXPECT_TRUE(abiertaTrasProyeccion);
  // The height is taken over when the name is accepted, so it stays even though no station came
  // out of it.
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.7);
}

// The orientation by coordinates through the Nikon driver against the simulator: station
// B1, the prism on B2 (50 m north, 0.25 m lower) at the target height, the circle reading
// 0 to the north.
class OrientacionSimulador : public OrientacionAntigua {
 protected:
  // The equipment is closed while the simulator still runs, so the driver never talks to a stopped
  // one. The inherited clean-up comes last.
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    OrientacionAntigua::TearDown();
  }
  testsupport::InstrumentSimulator simulador_;
};

// Here the sight is not level: it drops from 101.55 to 101.25 over 50 m. The slope distance is
// then 50.0009, which would show as 50.001, so the expected 50.000 proves the reduction to the
// horizontal. The height comes to 100 + 1.55 - 0.30 - 1.5 = 99.750, that of B2.
TEST_F(OrientacionSimulador, TheOrientationBaseMeasuredThroughTheDriverMatchesItsCoordinates) {
  ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
  testsupport::VirtualInstrument& instrumento = simulador_.Instrument();
  // The 1.55 has to match the height that MedirDeB1aB2 types, or the measured height would be off
  // by the difference.
  instrumento.SetStation({1000.0, 2000.0, 100.0}, 1.55);
  instrumento.SetCircleOrientation(0.0);
  instrumento.SetPrism({1000.0, 2050.0, 99.75 + 1.5});
  // Comes after the station and the prism are placed, since the aim depends on both.
  instrumento.AimAtPrism();
  // The configuration names the driver, so it must be written before the equipment is started.
  Configurar([](RegConfiguracion& c) { EnElSimulador(c, "ZQ_Nikon.dll"); });
  ASSERT_EQ(ArrancarEquipo(), 1);
  g_AlturaPrisma = 1.5;
  antiguas::CDlgOrientacionCoordenadas pantalla;
  ScriptedUser user;
  std::string dm, difD, zm, difZ;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_ORIENTACION_COORDENADAS_ANTIGUA);
    MedirDeB1aB2(u);
    dm = u.Text(IDC_OCA_DM);
    difD = u.Text(IDC_OCA_DIF_D);
    zm = u.Text(IDC_OCA_ZM);
    difZ = u.Text(IDC_OCA_DIF_Z);
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_OCA_OK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), RESULTADO_ACEPTADO);
  ASSERT_TRUE(user.Finish());
  const std::string d = Msg(2, 9, 54), z = Msg(2, 9, 55);
  EXPECT_EQ(dm, d + " 50.000");
  EXPECT_EQ(difD, d + " 0.000");
  EXPECT_EQ(zm, z + " 99.750");
  EXPECT_EQ(difZ, z + " 0.000");
  EXPECT_STREQ(g_NombreEstacion, "B1");
  // The circle reading has gone through the protocol and the driver, so a small tolerance is left
  // for it.
  EXPECT_NEAR(g_CorreccionOrientacion, 0.0, 0.001);
  EXPECT_EQ(g_EstacionNueva, 1);
}

}  // namespace
