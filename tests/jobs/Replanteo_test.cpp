// Stake-out jobs end to end (the site and the fixture: TrabajoPrueba.h).
#include <gtest/gtest.h>

#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/LeerPunto.h"
#include "resources/dialogos/PuntosNormales.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "resources/dialogos/SeleccionReplanteoPuntos.h"
#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

constexpr const char* kResultados = "\\obra\\demo.res";

// The demo's point P3 (500156.569, 4400256.569, 101.600), staked out from B1 (azimuth and
// plane distance from B1: 85.561031 gon, 47.17005 m). By hand, with the Nikon's units (Hz and
// V in 0.00001 gon, slope distance in 0.1 mm, the plane distance D = SD sin V) and its circle
// reading 0.000097 gon less than the azimuth:
//   First pole (500155.482, 4400256.831, 101.350): 1 m short of P3 on the sight from B1,
//   0.5 m left of it, 0.25 m low. SD 46.1735, Hz 84.87191, V 99.58637, D 46.17253.
//   Off the sight by |47.17005 sin(85.561031 - 84.87191)| = 0.511 > 0.01; the turn
//   84.87191 - 85.561031 + 400 = 399.31088 > 200: 0.68912 gon clockwise (to the right);
//   47.17005 - 46.17253 = 0.998 further away; Z 101.250 + 1.600 + D/tan V - 1.800 = 101.350,
//   0.250 below the design.
//   Second pole (500156.573, 4400256.570, 101.603): 4 mm beyond P3 on the sight, 3 mm high.
//   SD 47.1774, Hz 85.56083, V 99.25376, D 47.17416: off the sight by 0.00015 (on it);
//   47.17416 - 47.17005 = 0.004 and -0.003 in height, both inside the 0.01 tolerance.
//   The point computed: (500156.573, 4400256.570, 101.603); design minus it: -0.004,
//   -0.001, -0.003.
constexpr const char* kDatosP3 = "D47.170 H85.5610 Z101.600";
const WorldPoint kPrimerJalon{500155.482, 4400256.831, 101.350};
const WorldPoint kSegundoJalon{500156.573, 4400256.570, 101.603};
constexpr const char* kGiroP3 = "Girar a la derecha 0.6891";
constexpr const char* kGuiaLejos = "Alejarse 0.998  Der. 0.511";
constexpr const char* kAlturaLejos = "Subir D:101.600 M:101.350 dZ:0.250";
constexpr const char* kGuiaDentro = "Distancia OK 0.004";
constexpr const char* kAlturaDentro = "Cota OK D:101.600 M:101.603 dZ:-0.003";
constexpr const char* kResultadoP3 =
    "\t500156.573\t4400256.570\t101.603\t-\tPunto P3\t500156.569\t4400256.569\t101.600"
    "\t-0.004\t-0.001\t-0.003\t\n";
constexpr const char* kAnotacionP3 = "P REPP3 85.5608 99.2538 47.174 1.800 REP\n";

class ReplanteoTrabajoTest : public TrabajoTest {
 protected:
  static void Pulsar(ScriptedUser& u, HWND ventana, int id) {
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, id, 0); });
  }
  // Measures where the pole stands now on a stake-out measuring screen.
  void MedirReplanteo(ScriptedUser& u, const WorldPoint& jalon) {
    u.OnUi([&] { Prisma(jalon); });
    HWND medir = u.Control(IDC_RP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(medir) != FALSE; }, "Medir enabled");
    u.Tap(medir);
  }
  // Answers a value prompt with a text.
  static void Valor(ScriptedUser& u, const char* texto) {
    HWND prompt = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    PonerEn(u, prompt, IDC_VALOR, texto);
    Pulsar(u, prompt, IDOK);
  }
  // The measuring screen once it shows its design data: the screen, and the data into *datos.
  static HWND EsperarMedicion(ScriptedUser& u, std::string* datos) {
    HWND medicion = u.WaitForTemplate(IDD_REPLANTEO_PUNTOS, 15000);
    HWND medir = GetDlgItem(medicion, IDC_RP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(medir) != FALSE && u.ActiveWindow() == medicion; },
              "the design data shown", 15000);
    *datos = u.Text(IDC_RP_GUIA1);
    return medicion;
  }
  // The last reading stored under that name, then the measuring screen and its set-up left
  // for the main window; the store question's text.
  static std::string GrabarYVolver(ScriptedUser& u, HWND medicion, HWND preparacion, HWND principal,
                                   const char* nombre) {
    u.TapControl(IDC_RP_GRABAR);
    const std::string pregunta = u.AnswerBox(IDYES, 15000);
    Valor(u, nombre);
    u.WaitFor([&] { return u.ActiveWindow() == medicion; }, "the measuring screen again");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up again");
    Pulsar(u, preparacion, IDCANCEL);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    return pregunta;
  }
  // The results file holds one line: its time and date, then these fields.
  void ComprobarResultado(const char* campos) {
    const std::string resultados = ReadDeviceFile(kResultados);
    const size_t tab = resultados.find('\t');
    ASSERT_NE(tab, std::string::npos) << resultados;
    EXPECT_EQ(resultados.substr(tab), campos);
  }
};

// Point stake-out of the demo's P3 from the station B1: the design data, a first pole off the
// line (the turn warning and the guidance), a second one inside the tolerances, stored with a
// field-book note; the results file and the field book hold exactly that.
TEST_F(ReplanteoTrabajoTest, PointStakeOutOfAStoredPoint) {
  ScriptedUser user;
  std::string datos, giro, guiaLejos, alturaLejos, guiaDentro, alturaDentro, pregunta;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    const std::string libroTrasEstacion = ReadDeviceFile(kLibro);

    Menu(u, MENU_REPLANTEO, ObtenerMensaje(2, 0, 51));
    HWND seleccion = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
    u.Settle();
    PonerEn(u, seleccion, IDC_SRP_NOMBRE, "P3");
    Pulsar(u, seleccion, IDOK);
    HWND medicion = EsperarMedicion(u, &datos);

    MedirReplanteo(u, kPrimerJalon);
    giro = u.AnswerBox(IDOK, 15000);
    u.WaitFor([&] { return !u.Text(IDC_RP_GUIA2).empty(); }, "guidance", 15000);
    guiaLejos = u.Text(IDC_RP_GUIA1);
    alturaLejos = u.Text(IDC_RP_GUIA2);
    u.SavePng("jobs/replanteo_punto_lejos.png");

    MedirReplanteo(u, kSegundoJalon);
    u.WaitFor([&] { return u.Text(IDC_RP_GUIA2) != alturaLejos; }, "new guidance", 15000);
    guiaDentro = u.Text(IDC_RP_GUIA1);
    alturaDentro = u.Text(IDC_RP_GUIA2);
    u.SavePng("jobs/replanteo_punto_dentro.png");

    pregunta = GrabarYVolver(u, medicion, seleccion, principal, "P3");
    EXPECT_EQ(libroTrasEstacion, libroDemo_ + kRegistroEstacion);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(datos, kDatosP3);
  EXPECT_EQ(giro, kGiroP3);
  EXPECT_EQ(guiaLejos, kGuiaLejos);
  EXPECT_EQ(alturaLejos, kAlturaLejos);
  EXPECT_EQ(guiaDentro, kGuiaDentro);
  EXPECT_EQ(alturaDentro, kAlturaDentro);
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 9, 138));
  ComprobarResultado(kResultadoP3);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroDemo_ + kRegistroEstacion + kAnotacionP3);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_) << "a stake-out stores no point";
}

// Point stake-out from a points file that opens with a header row and holds a line refused
// for a non-number: P3 chosen by its row in the points table of the selection screen, staked
// out with one pole inside the tolerances. The design data, the guidance and the stored result
// are P3's (as in PointStakeOutOfAStoredPoint): the lines that are no points move no point.
TEST_F(ReplanteoTrabajoTest, PointStakeOutFromAPointsFileWithAHeaderLine) {
  std::string puntos = "NAME X Y Z CODE\r\n" + puntosDemo_;
  const std::size_t p3 = puntos.find("\nP3 ");
  ASSERT_NE(p3, std::string::npos);
  puntos.insert(p3 + 1, "P2X 500140.000 norte 100.500 EJE\r\n");
  WriteDeviceFile(kPuntos, puntos);
  ScriptedUser user;
  std::string elegido, datos, guia, altura, pregunta;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);

    Menu(u, MENU_REPLANTEO, ObtenerMensaje(2, 0, 51));
    HWND seleccion = u.WaitForTemplate(IDD_SELECCION_REPLANTEO_PUNTOS);
    u.Settle();
    Pulsar(u, seleccion, IDC_SRP_ELEGIR_PUNTO);
    ElegirEnTabla(u, "P3");
    u.WaitFor([&] { return u.ActiveWindow() == seleccion; }, "the selection screen again", 15000);
    elegido = u.Text(IDC_SRP_NOMBRE);
    Pulsar(u, seleccion, IDOK);
    HWND medicion = EsperarMedicion(u, &datos);

    MedirReplanteo(u, kSegundoJalon);
    u.WaitFor([&] { return !u.Text(IDC_RP_GUIA2).empty(); }, "guidance", 15000);
    guia = u.Text(IDC_RP_GUIA1);
    altura = u.Text(IDC_RP_GUIA2);
    u.SavePng("jobs/replanteo_punto_cabecera.png");
    pregunta = GrabarYVolver(u, medicion, seleccion, principal, "P3");
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(elegido, "P3");
  EXPECT_EQ(datos, kDatosP3);
  EXPECT_EQ(guia, kGuiaDentro);
  EXPECT_EQ(altura, kAlturaDentro);
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 9, 138));
  ComprobarResultado(kResultadoP3);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroDemo_ + kRegistroEstacion + kAnotacionP3);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntos) << "a stake-out stores no point";
}

// Line stake-out from the demo's P2 (500128.284, 4400228.284, 100.800) to P4 (500184.853,
// 4400284.853, 102.350), the axis of the road's first straight, from the station B1. By hand:
//   At start the design point is P2: from B1 25.000 m at 150.0018 gon, Z 100.800.
//   The pole at (500150.000, 4400252.000, 101.200): SD 39.8533, Hz 90.31741, V 99.76039,
//   D 39.85302; the point computed (500150.000, 4400252.000, 101.200).
//   The sight B1 -> pole meets the line at (500152.362, 4400252.362), 42.24277 m from B1; its
//   height on the line, interpolated between P2 and P4, 101.4597. The pole is 2.390 m short
//   of it along the sight and 0.260 below it.
//   Along P2 -> P4 the pole's foot lies at chainage 32.1253, the pole 1.4143 m left of the
//   line (negative), the line's height there 0.2224 above the pole.
//   Stored: design minus measured 2.362, 0.362, 0.260.
constexpr const char* kDatosP2 = "D25.000 H150.0018 Z100.800";
const WorldPoint kJalonLinea{500150.000, 4400252.000, 101.200};
constexpr const char* kGuiaLinea = "Alejarse 2.390 Subir 0.260";
constexpr const char* kNormalLinea = "Pk:32.13 NL:-1.414.dZ:0.222";
constexpr const char* kResultadoLinea =
    "\t500150.000\t4400252.000\t101.200\t-\tPuntos en Línea\t500152.362\t4400252.362"
    "\t101.460\t2.362\t0.362\t0.260\t\n";
constexpr const char* kAnotacionLinea = "P REPL1 90.3174 99.7604 39.853 1.800 REP\n";

// Line stake-out between two stored points: both taken with the point picker, one reading
// beside the line; the guidance, the normal to the line, the result stored with its
// field-book note.
TEST_F(ReplanteoTrabajoTest, LineStakeOutBetweenTwoPoints) {
  ScriptedUser user;
  std::string datos, guia, normal, copia, pregunta;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);

    Menu(u, MENU_REPLANTEO, ObtenerMensaje(2, 0, 53));
    HWND preparacion = u.WaitForTemplate(IDD_PUNTOS_NORMALES);
    u.Settle();
    for (auto [boton, nombre, x] : {std::tuple{IDC_PN_ELEGIR_P1, "P2", "500128.284"},
                                    {IDC_PN_ELEGIR_P2, "P4", "500184.853"}}) {
      Pulsar(u, preparacion, boton);
      HWND selector = u.WaitForTemplate(IDD_LEER_PUNTO);
      u.Tap(GetDlgItem(selector, IDC_LPT_PUNTOS));
      PonerEn(u, selector, IDC_LPT_BUSQUEDA, nombre);
      u.Tap(GetDlgItem(selector, IDC_LPT_BUSCAR));
      u.WaitFor([&] { return u.Text(IDC_LPT_X) == x; }, "the point found");
      Aceptar(u);
      u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up again");
      const int etiqueta = boton == IDC_PN_ELEGIR_P1 ? IDC_PN_NOMBRE_P1 : IDC_PN_NOMBRE_P2;
      u.WaitFor([&] { return u.Text(etiqueta) == std::string("P_") + nombre; }, "the point taken");
    }
    Pulsar(u, preparacion, IDOK);
    HWND medicion = EsperarMedicion(u, &datos);

    MedirReplanteo(u, kJalonLinea);
    u.WaitFor([&] { return !u.Text(IDC_RP_GUIA2).empty(); }, "guidance", 15000);
    guia = u.Text(IDC_RP_COPIA_GUIA);
    normal = u.Text(IDC_RP_GUIA2);
    copia = u.Text(IDC_RP_GUIA1);
    u.SavePng("jobs/replanteo_linea.png");

    pregunta = GrabarYVolver(u, medicion, preparacion, principal, "L1");
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(datos, kDatosP2);
  EXPECT_EQ(guia, kGuiaLinea);
  EXPECT_EQ(copia, kGuiaLinea) << "after a reading the line shows the result";
  EXPECT_EQ(normal, kNormalLinea);
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 9, 108));
  ComprobarResultado(kResultadoLinea);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroDemo_ + kRegistroEstacion + kAnotacionLinea);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_);
}

}  // namespace
