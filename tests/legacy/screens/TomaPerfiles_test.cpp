// The older cross-section survey: the entry's checks, the step buttons at the alignment's
// ends, the chainage tolerance bound, the appended bytes at the nominal chainage, the
// capture key and the code refused before the instrument is addressed. The readings are
// computed by hand (python3, atan2 and hypot) from the wanted points: station B1 at
// (1000, 2000, 100), instrument height 1.55, target 1.5, axis north along x = 1010 from
// chainage 0 at y = 2000 to chainage 200.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/screens/DlgTomaPerfiles.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "core/SeleccionFichero.h"
#include "resources/dialogos/TomaPerfiles.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kEje = "\\obra\\obra.eje";
constexpr const char* kSalida = "\\obra\\modificados.tra";

// Distance, Hz and V (gons) to (1006.8, 2100.004, 12.5): chainage 100.004, offset -3.2.
constexpr LecturaPrueba kDentro{1, 4.322188092251, 145.706138729181, 100.234924133258};
// To (1006.8, 2100.010, 12.5): chainage 100.010, exactly the tolerance.
constexpr LecturaPrueba kEnLimite{1, 4.321929582923, 145.704255069115, 100.240910311110};
// To (1012.0, 2100.0101, 13.25): chainage 100.0101, just past it.
constexpr LecturaPrueba kFuera{1, 7.602321015225, 145.280560608704, 100.727454559370};
// To (1010, 2120, 14): chainage 120, on the axis.
constexpr LecturaPrueba kEn120{1, 5.292935211918, 139.499823037666, 120.415945787923};

// Answers the file choice without showing a browser: it fills in the output path and its bare name
// and returns 1 for a file chosen. Both buffers must hold at least 256 characters.
int NavegadorPrueba(const RegPeticionFichero&, char* ruta, char* nombre) {
  std::snprintf(ruta, 256, "%s", kSalida);
  std::snprintf(nombre, 256, "modificados.tra");
  return 1;
}

class TomaPerfiles : public pruebas_estacion::PantallaEstacionTest {
 protected:
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    RegProyecto reg;
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.eje", COMPONENTE_EJE, pruebas_estacion::kProyecto), 1);
    WriteDeviceFile(kEje,
                    "0.000 1010.000 2000.000 0.0000 0.000 0.000\n"
                    "200.000 1010.000 2200.000 0.0000 0.000 0.000\n");
    // The browser hook is global to the program, so TearDown has to take it out again or later
    // tests would get this answer too.
    FijarNavegadorFicheros(&NavegadorPrueba);
    // The first height, 1.5, is the target height the readings above were computed with; another
    // one would shift every measured Z.
    WriteDeviceFile("\\Program Files\\OrvZQ\\jalon.dat", "1.500\n2.000\n");
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    PantallaEstacionTest::TearDown();
  }
  // The measuring screen prepared at that chainage and interval.
  static void Preparar(CDlgMedirPerfiles& pantalla, double pk, double intervalo) {
    // The last two arguments are the alignment's first and last chainage and must agree with the
    // file written in SetUp.
    pantalla.Preparar(kEje, kSalida, pk, intervalo, 0.0, 200.0);
  }
};

TEST_F(TomaPerfiles, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_TOMA_PERFILES,
                                               {IDC_TP_INTERVALO, IDC_TP_PK, IDC_TP_CANCELAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MEDIR_PERFILES,
      {IDC_MP_JALON, IDC_MP_SIGUIENTE, IDC_MP_ANTERIOR, IDC_MP_MEDIR, IDC_MP_CODIGO,
       IDC_MP_INTERVALO, IDC_MP_NUM_PUNTOS, IDC_MP_PK, IDC_MP_X, IDC_MP_Y, IDC_MP_Z,
       IDC_MP_DIFERENCIA, IDC_MP_ESTADO, IDC_MP_LECTURA}));
}

TEST_F(TomaPerfiles, TheEntryChecksTheChainageWithinTheAlignmentAndRunsTheSurvey) {
  CDlgTomaPerfiles entrada;
  ScriptedUser user;
  std::vector<std::string> cajas;
  bool medicionAbierta = false, entradaAbierta = false;
  std::string pkMedicion;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_TOMA_PERFILES);
    // Each row has one bad value: a chainage past the end at 200, one before the start at 0, and a
    // negative interval. The first gets its own message, the other two share one. The entry stays
    // open after each refusal, so the loop can simply type the next row.
    const struct {
      const char* pk;
      const char* intervalo;
    } malos[] = {{"200.5", "20"}, {"-1", "20"}, {"100", "-5"}};
    for (const auto& malo : malos) {
      Escribir(u, IDC_TP_PK, malo.pk);
      Escribir(u, IDC_TP_INTERVALO, malo.intervalo);
      u.TapControl(IDOK);
      cajas.push_back(u.AnswerBox(IDOK));
    }
    Escribir(u, IDC_TP_PK, "100");
    Escribir(u, IDC_TP_INTERVALO, "20");
    u.TapControl(IDOK);
    HWND medicion = u.WaitForTemplate(IDD_MEDIR_PERFILES);
    medicionAbierta = true;
    pkMedicion = u.Text(IDC_MP_PK);
    u.OnUi([&] { PostMessage(medicion, WM_COMMAND, IDCANCEL, 0); });
    // The measuring screen closes through a posted message, so the entry must be active again
    // before its cancel button is tapped.
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the entry again");
    u.OnUi([&] { entradaAbierta = IsWindowVisible(ventana) != FALSE; });
    u.TapControl(IDC_TP_CANCELAR);
  });
  EXPECT_EQ(entrada.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(cajas.size(), 3u);
  EXPECT_NE(cajas[0].find(Msg(2, 9, 18)), std::string::npos) << cajas[0];
  EXPECT_NE(cajas[1].find(Msg(2, 9, 16)), std::string::npos) << cajas[1];
  EXPECT_NE(cajas[2].find(Msg(2, 9, 16)), std::string::npos) << cajas[2];
  EXPECT_TRUE(medicionAbierta);
  EXPECT_EQ(pkMedicion, "100.000");
  EXPECT_TRUE(entradaAbierta);
}

TEST_F(TomaPerfiles, TheEntryEndsAtOnceWithoutAlignmentOrOutputFile) {
  FijarNavegadorFicheros(nullptr);  // the file choice cancelled
  CDlgTomaPerfiles entrada;
  // No script is started: the dialog has to end by itself during its opening, or this call would
  // not return.
  EXPECT_EQ(entrada.DoModal(), RESULTADO_ABANDONADO);
}

TEST_F(TomaPerfiles, TheStepButtonsFollowTheAlignmentsEnds) {
  // A step forward from 200 would reach 220, past the end. A step back from 20 would land exactly
  // on chainage 0, and the button is disabled there too, so the start itself cannot be reached by
  // stepping.
  struct Caso {
    double pk, intervalo;
    bool siguiente, anterior;
  } casos[] = {{100, 0, false, false},   // no interval: no steps
               {200, 20, false, true},   // at the end
               {20, 20, true, false},    // one step from the start: no step back
               {100, 20, true, true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pk);
    CDlgMedirPerfiles pantalla;
    Preparar(pantalla, caso.pk, caso.intervalo);
    ScriptedUser user;
    bool siguiente = false, anterior = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_MEDIR_PERFILES);
      siguiente = Habilitado(u, IDC_MP_SIGUIENTE);
      anterior = Habilitado(u, IDC_MP_ANTERIOR);
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(siguiente, caso.siguiente);
    EXPECT_EQ(anterior, caso.anterior);
  }
  // Stepping: 100 -> 120 -> 100 -> 80.
  CDlgMedirPerfiles pantalla;
  Preparar(pantalla, 100, 20);
  ScriptedUser user;
  std::vector<std::string> pks;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_MEDIR_PERFILES);
    u.TapControl(IDC_MP_SIGUIENTE);
    pks.push_back(u.Text(IDC_MP_PK));
    u.TapControl(IDC_MP_ANTERIOR);
    u.TapControl(IDC_MP_ANTERIOR);
    // Read after two steps back, so 80 shows that each tap moved by one whole interval from 120.
    pks.push_back(u.Text(IDC_MP_PK));
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pks, (std::vector<std::string>{"120.000", "80.000"}));
  // The chainage reached by stepping can still be read from the object after Cancel.
  EXPECT_DOUBLE_EQ(pantalla.Pk(), 80.0);
}

TEST_F(TomaPerfiles, PointsWithinTheToleranceAreStoredAtTheNominalChainage) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  // With continuous reading off, the queued readings are used up only by the three measurements
  // the script asks for.
  Configurar([](RegConfiguracion& c) { c.lecturaContinua = 0; });
  // The readings are handed out in this order: inside the tolerance, exactly on it, and just past
  // it.
  estado->completas[0] = kDentro;
  estado->completas[1] = kEnLimite;
  estado->completas[2] = kFuera;
  estado->numCompletas = 3;
  CDlgMedirPerfiles pantalla;
  Preparar(pantalla, 100, 20);
  ScriptedUser user;
  std::vector<std::string> estados, diferencias, cuentas;
  std::string z;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_MEDIR_PERFILES);
    Escribir(u, IDC_MP_CODIGO, "BORDE");
    for (int i = 0; i < 3; ++i) {
      // The first two measurements end with the same text, so the status is emptied first;
      // otherwise the wait below would be met at once by the old result.
      u.OnUi([&] { SetDlgItemText(ventana, IDC_MP_ESTADO, ""); });
      if (i == 1) {
        u.TapControl(IDC_MP_MEDIR);
      } else {
        // The tap puts the focus in the code field, so that the key is pressed while an edit
        // control holds it.
        u.Tap(u.Control(IDC_MP_CODIGO));
        u.PressKey(193);  // the capture key, from the code field
      }
      u.WaitFor([&] { return !u.Text(IDC_MP_ESTADO).empty(); }, "the measurement");
      estados.push_back(u.Text(IDC_MP_ESTADO));
      diferencias.push_back(u.Text(IDC_MP_DIFERENCIA));
      cuentas.push_back(u.Text(IDC_MP_NUM_PUNTOS));
      if (i == 0) z = u.Text(IDC_MP_Z);
    }
    u.SavePng("medir_perfiles.png");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estados, (std::vector<std::string>{"Punto almacenado", "Punto almacenado",
                                                "Punto NO almacenado"}));
  // The third difference is 0.0101 and also shows as 0.010. The display cannot tell it from the
  // accepted 0.010; only the status and the count do.
  EXPECT_EQ(diferencias, (std::vector<std::string>{"0.004", "0.010", "0.010"}));
  // The refused point leaves the count at 2.
  EXPECT_EQ(cuentas, (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(z, "12.500");
  // The lines carry the profile's chainage, 100.000, and not the measured 100.004 and 100.010. The
  // offset is 1006.8 - 1010 = -3.2, negative to the left of an axis running north. The code was
  // typed once and serves both points.
  EXPECT_EQ(ReadDeviceFile(kSalida),
            " 100.000   -3.200   12.500 BORDE\n"
            " 100.000   -3.200   12.500 BORDE\n");
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.5);  // the height of the list stays the program's
}

TEST_F(TomaPerfiles, ACodeThatWouldBreakTheLineIsRefusedBeforeMeasuring) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  Configurar([](RegConfiguracion& c) { c.lecturaContinua = 0; });
  // This reading lies exactly on the profile at 120, so nothing but the code can be the reason for
  // a refusal.
  estado->fija = kEn120;
  for (const char* codigo : {"A/B", "A B"}) {
    SCOPED_TRACE(codigo);
    // The driver's state outlives each dialog, so the call count starts again for every code.
    estado->llamadas[kEntradaLecturaCompleta] = 0;
    CDlgMedirPerfiles pantalla;
    Preparar(pantalla, 120, 20);
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_MEDIR_PERFILES);
      Escribir(u, IDC_MP_CODIGO, codigo);
      u.TapControl(IDC_MP_MEDIR);
      caja = u.AnswerBox(IDOK);
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(caja.empty());
    // No full reading was requested: the code is checked before the instrument is used.
    EXPECT_EQ(estado->llamadas[kEntradaLecturaCompleta], 0);
    // The output file does not even exist, so neither opening the screen nor a refused code
    // creates it.
    EXPECT_FALSE(platform::FileExists(kSalida));
  }
}

}  // namespace
