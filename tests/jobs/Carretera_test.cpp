// Road stake-out job end to end (the site and the fixture: TrabajoPrueba.h).
#include <gtest/gtest.h>

#include "instrument/DlgBaseSimple.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "resources/dialogos/DefinicionSeccionSencilla.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/PkDesplazamiento.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "resources/dialogos/VistaSeccionReplanteo.h"
#include "roadstakeout/DlgReplanteoPk.h"
#include "roadstakeout/DlgVistaSeccionReplanteo.h"
#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

constexpr const char* kResultadosCarretera = "\\obra\\demo.res";
constexpr const char* kSeccionSencilla = "\\obra\\sencilla.tra";

// The demo's alignment starts at (500100.000, 4400200.000) on a straight at 50 gon up to
// chainage 120; its grade line rises 2 % from 100.000 at chainage 0 to 102.000 at 100 (the
// demo's own reference values). The simple section made by the generator: "Aut." heights from
// the grade line, cross falls -2 % on both sides, platform 3.5 m each side, slopes 1.000 x/y
// (rising: code 99), chainages 40 to 100 every 20. By hand, Z the grade at the chainage:
//   edges at -3.5 and 3.5: Z - 3.5 x 0.02 = Z - 0.070; slope ends at -5.25 and 5.25:
//   Z - 0.070 + 1.75 / 1 = Z + 1.680; Z = 100.800, 101.200, 101.600, 102.000.
const char* const kSeccionEsperada =
    "  40.000   -5.250  102.480 99\n"
    "  40.000   -3.500  100.730 40\n"
    "  40.000    0.000  100.800 0\n"
    "  40.000    3.500  100.730 40\n"
    "  40.000    5.250  102.480 99\n"
    "  60.000   -5.250  102.880 99\n"
    "  60.000   -3.500  101.130 40\n"
    "  60.000    0.000  101.200 0\n"
    "  60.000    3.500  101.130 40\n"
    "  60.000    5.250  102.880 99\n"
    "  80.000   -5.250  103.280 99\n"
    "  80.000   -3.500  101.530 40\n"
    "  80.000    0.000  101.600 0\n"
    "  80.000    3.500  101.530 40\n"
    "  80.000    5.250  103.280 99\n"
    " 100.000   -5.250  103.680 99\n"
    " 100.000   -3.500  101.930 40\n"
    " 100.000    0.000  102.000 0\n"
    " 100.000    3.500  101.930 40\n"
    " 100.000    5.250  103.680 99\n";

// Chainage 60, offset 3.5 (the right edge): the axis point (500142.426407, 4400242.426407),
// 3.5 m to the right across 50 gon: (500144.901281, 4400239.951533), Z 101.130 from the
// section. From B1: azimuth 111.045314, plane distance 34.81700.
constexpr const char* kObjetivo = "D34.817 H111.0453 Z101.130";
// The pole at (500145.000, 4400240.000, 101.000): azimuth 110.927165, read 110.92707 (the
// circle 0.000097 less, in 0.00001 gon); V 100.09119; SD 34.9060; D = SD sin V = 34.90596.
// The program takes the reading as the azimuth (correction 0): the point computed
// (500145.000043, 4400240.000045, 101.000), chainage 60.104, offset 3.536 on the alignment.
// Off the sight by 34.817 sin(0.11824) = 0.065 > 0.01: the turn, reading minus design
// 399.88176 > 200, 400 - that = 0.1182 to the right, then the distance read 34.906; 34.906 -
// 34.817 = 0.089 too far (closer), design offset minus measured 3.5 - 3.536 = -0.036 with the
// right-hand text; height 101.000 against 101.130: 0.130.
const WorldPoint kJalonCarretera{500145.000, 4400240.000, 101.000};
constexpr const char* kPkMedido = "PK:60.104 Desp:3.536";
constexpr const char* kGiroCarretera = "Girar a la derecha 0.1182  D:34.906";
constexpr const char* kCotaCarretera = "Z 101.000  dZ 0.130";
constexpr const char* kGuiaCarretera = "Acercarse 0.089  Der. 0.036";
// Stored: design minus measured -0.09876, -0.04851, 0.130; the comment the chainage and
// offset; the field-book note with the reading's four decimals.
constexpr const char* kResultadoCarretera =
    "\t500145.000\t4400240.000\t101.000\t-\tPK 60.000 D 3.500\t500144.901\t4400239.952"
    "\t101.130\t-0.099\t-0.049\t0.130\t\n";
constexpr const char* kAnotacionCarretera = "P REPPK60 110.9271 100.0912 34.906 1.800 REP\n";

class CarreteraTrabajoTest : public TrabajoTest {
 protected:
  // A control's text also while the plan hides it.
  static std::string TextoDe(ScriptedUser& u, HWND ventana, int id) {
    std::string texto;
    u.OnUi([&] {
      char buffer[256] = "";
      GetWindowText(GetDlgItem(ventana, id), buffer, sizeof buffer);
      texto = buffer;
    });
    return texto;
  }
};

// Road stake-out by chainage and offset: the simple section made by the generator from the
// grade line, taken as the project's cross-section file; the right edge at chainage 60 staked
// from B1 with one reading, its guidance, the result stored with a field-book note.
TEST_F(CarreteraTrabajoTest, RoadStakeOutByChainageAndOffsetOnASimpleSection) {
  ScriptedUser user;
  std::string creado, transversal, objetivo, pkMedido, giro, cota, guia, pregunta;
  std::string seleccion, pkElegido, desplazamientoElegido;
  double pkVista = 0.0;
  int siguientePk = 0;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);

    // Project > cross sections > simple section.
    Menu(u, MENU_PROYECTO, ObtenerMensaje(2, 0, 6));
    u.ChooseMenuEntry(std::string() + ObtenerMensaje(0, 1, 12));
    u.ChooseMenuEntry(std::string() + ObtenerMensaje(1, 1, 33));
    HWND generador = u.WaitForTemplate(IDD_DEFINICION_SECCION_SENCILLA, 15000);
    u.Settle();
    // The "Aut." heights: the box (no text of its own) tapped in its middle.
    HWND automatica = u.Control(IDC_SECCION_COTA_AUTO);
    u.Tap(automatica);
    u.WaitFor([&] { return SendMessage(automatica, BM_GETCHECK, 0, 0) == BST_CHECKED; },
              "Aut. checked");
    PonerEn(u, generador, IDC_SECCION_PERALTE_IZQUIERDO, "-2.000");
    PonerEn(u, generador, IDC_SECCION_PERALTE_DERECHO, "-2.000");
    PonerEn(u, generador, IDC_SECCION_ANCHO_IZQUIERDO, "3.500");
    PonerEn(u, generador, IDC_SECCION_ANCHO_DERECHO, "3.500");
    PonerEn(u, generador, IDC_SECCION_PK_INICIAL, "40.000");
    PonerEn(u, generador, IDC_SECCION_PK_FINAL, "100.000");
    PonerEn(u, generador, IDC_SECCION_INTERVALO, "20.000");
    Aceptar(u);
    GuardarComoEnCarpeta(u, "sencilla");
    creado = u.AnswerBox(IDOK, 15000);
    // The new file shown in the cross-section table, then closed.
    u.WaitForTemplate(101, 15000);
    u.Settle();
    u.SavePng("jobs/carretera_tabla_seccion.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);

    // Stake-out > chainage and offset. The set-up accepted above turned the simple screens'
    // keyboard on focus on, whatever config.ini says; the job types its fields directly.
    u.OnUi([] { g_TecladoAlFocoSimple = 0; });
    Menu(u, MENU_REPLANTEO, ObtenerMensaje(2, 0, 55));
    HWND preparacion = u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO, 15000);
    u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up", 15000);
    u.Settle();
    transversal = u.Text(IDC_PKD_TRANSVERSAL);
    // The right edge picked on the cross-section view at chainage 60.
    PonerEn(u, preparacion, IDC_PKD_INICIAL, "60.000");
    u.TapControl(IDC_PKD_SECCION);
    HWND ventanaVista = u.WaitForTemplate(IDD_VISTA_SECCION_REPLANTEO, 15000);
    auto* vista = dynamic_cast<CDlgVistaSeccionReplanteo*>(CWnd::FromHandlePermanent(ventanaVista));
    if (!vista) return u.Fail("no cross-section view");
    u.WaitFor([&] { return !vista->Ocupado(); }, "the view prepared", 15000);
    u.OnUi([&] { pkVista = vista->PkActual(); });
    POINT toque{};
    u.OnUi([&] {
      CVistaMapa& v = vista->Vista();
      v.PulsarBotonBarra(BMP_SELECCIONAR_PUNTO);
      RegPunto3D pixel{};
      v.MundoAPantalla(pixel, RegPunto3D{3.5, 101.130, 0.0});
      toque = POINT{static_cast<LONG>(pixel.X + 0.5),
                    static_cast<LONG>(pixel.Y + 0.5) + v.ObtenerAltoBarra()};
      ClientToScreen(v.GetSafeHwnd(), &toque);
    });
    u.TapAt(toque.x, toque.y);
    u.Settle();
    u.OnUi([&] { seleccion = vista->Vista().Seleccion().texto; });
    u.SavePng("jobs/carretera_vista_seccion.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up again");
    u.Settle();
    pkElegido = u.Text(IDC_PKD_INICIAL);
    desplazamientoElegido = u.Text(IDC_PKD_DESPLAZAMIENTO);
    PonerEn(u, preparacion, IDC_PKD_VALOR_INTERVALO, "20.000");
    Aceptar(u);
    HWND medicion = u.WaitForTemplate(IDD_REPLANTEO_PK, 15000);
    auto* pantalla =
        dynamic_cast<CDlgReplanteoPkDesplazamiento*>(CWnd::FromHandlePermanent(medicion));
    if (!pantalla) return u.Fail("no chainage and offset screen");
    u.WaitFor([&] { return pantalla->TextoObjetivo()[0] && u.ActiveWindow() == medicion; },
              "the design point", 15000);
    objetivo = pantalla->TextoObjetivo();
    u.SavePng("jobs/carretera_diseno.png");

    u.OnUi([&] { Prisma(kJalonCarretera); });
    HWND medir = u.Control(IDC_RPK_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(medir) != FALSE; }, "Medir enabled");
    u.Tap(medir);
    u.WaitFor([&] { return !TextoDe(u, medicion, IDC_RPK_GUIA3).empty(); }, "guidance", 15000);
    giro = TextoDe(u, medicion, IDC_RPK_GUIA1);
    cota = TextoDe(u, medicion, IDC_RPK_GUIA2);
    guia = TextoDe(u, medicion, IDC_RPK_GUIA3);
    pkMedido = pantalla->TextoPkMedido();
    u.SavePng("jobs/carretera_guia.png");

    u.TapControl(IDC_RPK_GRABAR);
    pregunta = u.AnswerBox(IDYES, 15000);
    HWND valor = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    PonerEn(u, valor, IDC_VALOR, "PK60");
    u.OnUi([&] { PostMessage(valor, WM_COMMAND, IDOK, 0); });
    u.WaitFor([&] { return u.ActiveWindow() == medicion; }, "the measuring screen again");
    u.WaitFor([&] { return u.Text(IDC_RPK_PK) == "80.000"; }, "the next chainage");
    siguientePk = 80;
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up again");
    u.TapControl(IDC_PKD_CANCELAR);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(creado, ObtenerMensaje(0, 4, 71));
  EXPECT_EQ(ReadDeviceFile(kSeccionSencilla), kSeccionEsperada);
  EXPECT_NE(ReadDeviceFile(kDemo).find("sencilla.tra"), std::string::npos)
      << "the new file is one of the project's cross-section files";
  EXPECT_EQ(transversal, "sencilla") << "and the current one";
  EXPECT_DOUBLE_EQ(pkVista, 60.0) << "the view opens on the chainage typed";
  char textoSeleccion[256];
  std::snprintf(textoSeleccion, sizeof textoSeleccion, ObtenerMensaje(0, 9, 123), 3.5, 101.130,
                "40");
  EXPECT_EQ(seleccion, textoSeleccion);
  EXPECT_EQ(pkElegido, "60.000");
  EXPECT_EQ(desplazamientoElegido, "3.500");
  EXPECT_EQ(objetivo, kObjetivo);
  EXPECT_EQ(pkMedido, kPkMedido);
  EXPECT_EQ(giro, kGiroCarretera);
  EXPECT_EQ(cota, kCotaCarretera);
  EXPECT_EQ(guia, kGuiaCarretera);
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 2, 138));
  EXPECT_EQ(siguientePk, 80) << "Grabar moves to the next chainage";
  const std::string resultados = ReadDeviceFile(kResultadosCarretera);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab), kResultadoCarretera);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroDemo_ + kRegistroEstacion + kAnotacionCarretera);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_) << "a stake-out stores no point";
}

}  // namespace
