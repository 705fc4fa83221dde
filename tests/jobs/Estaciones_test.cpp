// A surveyor's station jobs end to end (the site and the fixture: TrabajoPrueba.h).
#include <gtest/gtest.h>

#include "collection/DlgVistaPerfilTransversal.h"
#include "core/CalculosTopograficos.h"
#include "planview/mapa/DlgVistaTomaPerfil.h"
#include "platform/ui/display.h"
#include "platform/ui/gridctrl.h"
#include "project/Proyecto.h"
#include "resources/celdex/Rejilla.h"
#include "resources/dialogos/InterseccionInversa.h"
#include "resources/dialogos/NuevaBase.h"
#include "resources/dialogos/PerfilTransversal.h"
#include "resources/dialogos/SesionPerfil.h"
#include "resources/dialogos/SistemaProyeccion.h"
#include "resources/dialogos/VistaTomaPerfil.h"
#include "setup/pantallas/DlgSistemaProyeccion.h"
#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

// A new station E1 (500230.000, 4400180.000, 100.800), the instrument 1.600 m high, the
// prism 1.800 m high. Before the resection the surveyor names the station and types the angle
// 100.0000 with the telescope on the prism held on point 101 (500140.000, 4400230.000):
// azimuth 332.282893, so the circle then reads every direction 167.717107 gons more than its
// azimuth. The demo's three bases by hand (gons; V = atan2(d, (Zb + 1.800) - 102.400)):
//   E1 -> B1 (500110.607, 4400245.962, 101.250): azimuth 332.132981, Hz 99.850087,
//        V 99.696634, slope distance 136.404166
//   E1 -> B2 (500262.898, 4400304.678, 104.870): azimuth 16.423753, Hz 184.140859,
//        V 97.892615, slope distance 129.015949
//   E1 -> B3 (500334.261, 4400388.346, 100.930): azimuth 29.538231, Hz 197.255338,
//        V 99.909826, slope distance 232.977511
// The Nikon sends angles in 0.00001 gon and the slope distance in 0.1 mm; the observations go
// to the field book with four decimals and the horizontal distance worked out from what it sent
// (136.4042 sin 99.69663 = 136.402651, 129.0159 sin 97.89261 = 128.945219, 232.9775 sin
// 99.90983 = 232.977266). Readings that exact give back the station to well under a
// millimetre, and the orientation correction 332.132981 - 99.85009 = 232.282891, shown and
// taken back as 232.2829. On acceptance the telescope is still on B3: the circle is set to
// 197.25534 + 232.2829 = 29.53824, which the Nikon takes as 29.5382; from then on it reads
// every direction 0.000031 gon less than its azimuth: 332.132950 on B1.
const WorldPoint kE1{500230.000, 4400180.000, 100.800};
const WorldPoint kB3{500334.261, 4400388.346, 100.930};
constexpr const char* kBases = "\\obra\\demo.bse";
constexpr const char* kEstacionE1 = "\nS E1 1.600 0.0000\n";
constexpr const char* kEstacionE1Resuelta = "\nS E1 1.600 232.2829\n";
constexpr const char* kEstacionE1Orientada = "\nS E1 1.600 0.0000\n";
constexpr const char* kObservaciones =
    "E B1 99.8501 99.6966 136.4027 1.800\n"
    "E B2 184.1409 97.8926 128.9452 1.800\n"
    "E B3 197.2553 99.9098 232.9773 1.800\n";
// The station inserted among the bases by name, with the scale factor of plane coordinates
// and no description, in the bases file's own line ends (CR LF); every other line stays as
// it stood.
constexpr const char* kBaseE1 = "E1 500230.000 4400180.000 100.800 1.00000000 \r\n";
// The last-station file as every set-up writes it, the target height of the base readings
// last.
constexpr const char* kUltimaEstacionE1 = "E1\n0.0000\n1.600\n1.800\n";

class EstacionesTest : public TrabajoTest {
 protected:
  EstacionesTest() = default;
  explicit EstacionesTest(Instrumento instrumento) : TrabajoTest(instrumento) {}

  void SetUp() override {
    TrabajoTest::SetUp();
    if (HasFatalFailure()) return;
    basesDemo_ = ReadDeviceFile(kBases);
    ASSERT_FALSE(basesDemo_.empty());
    // The program as it starts: no station yet (the demo keeps no last-station file), plane
    // coordinates with scale 1 offered for the resection.
    ReiniciarEstacion();
    OlvidarSistemaProyeccion();
    g_NombreEstacionLecturas[0] = '\0';
    g_CorreccionOrientacionLecturas = g_AlturaInstrumentoLecturas = 0.0;
    g_CoordenadasEstacionLecturas = RegPunto3D{0.0, 0.0, 0.0};
    g_EstacionLecturasValida = 0;
    g_EstacionOrientada = 0;
    // The instrument stands on the new point, the prism on point 101.
    simulador_.Instrument().SetStation(kE1, kAlturaAparato);
    Prisma(kFarola.suelo);
  }

  // "Lectura" on the resection: the base chosen in the table, the prism held on it, measured
  // and accepted.
  void MedirBase(ScriptedUser& u, HWND interseccion, const std::string& base,
                 const WorldPoint& suelo) {
    u.TapControl(IDC_II_LECTURA);
    HWND nueva = u.WaitForTemplate(IDD_NUEVA_BASE);
    u.TapControl(IDC_NB_ELEGIR_BASE);
    ElegirEnTabla(u, base);
    u.WaitFor([&] { return u.ActiveWindow() == nueva && u.Text(IDC_NB_BASE) == base; },
              base + " chosen", 15000);
    Poner(u, IDC_NB_JALON, "1.800");
    u.OnUi([&] { Prisma(suelo); });
    u.TapControl(IDC_NB_MEDIR);
    u.WaitFor([&] { return !u.Text(IDC_NB_HZ).empty(); }, base + " measured", 15000);
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == interseccion; }, "the resection again", 15000);
  }

  std::string basesDemo_;
};

// A station on a new point by resection from the demo's three bases: the program asks for
// the station first (none is set), the plane projection is kept, each base is chosen in the
// bases table and measured, all three go into the calculation and the result is accepted.
TEST_F(EstacionesTest, ResectionFromThreeBasesOnANewStation) {
  ScriptedUser user;
  std::string sinEstacion, x, y, z, orientacion, escala, libroTrasEstacion;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 44));
    // No station yet: the set-up screen first, the new point named, no backsight but an
    // angle typed for the direction to point 101.
    sinEstacion = u.AnswerBox(IDOK, 15000);
    u.WaitForTemplate(IDD_ORIENTACION);
    Poner(u, IDC_ORI_ESTACION, "E1");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.600");
    Escribir(u, IDC_ORI_ANGULO, "100.0000");
    Aceptar(u);
    u.WaitForTemplate(IDD_SISTEMA_PROYECCION, 15000);
    libroTrasEstacion = ReadDeviceFile(kLibro);
    Aceptar(u);  // plane coordinates, scale 1
    HWND interseccion = u.WaitForTemplate(IDD_INTERSECCION_INVERSA, 15000);
    u.Settle();
    MedirBase(u, interseccion, "B1", kB1);
    MedirBase(u, interseccion, "B2", kB2);
    MedirBase(u, interseccion, "B3", kB3);
    u.TapControl(IDC_II_PASAR_TODAS);
    u.WaitFor([&] { return !u.Text(IDC_II_X).empty(); }, "the station computed", 15000);
    x = u.Text(IDC_II_X);
    y = u.Text(IDC_II_Y);
    z = u.Text(IDC_II_Z);
    orientacion = u.Text(IDC_II_ORIENTACION);
    escala = u.Text(IDC_II_ESCALA);
    u.SavePng("jobs/interseccion_tres_bases.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(180000));

  EXPECT_EQ(sinEstacion, ObtenerMensaje(2, 7, 7));
  EXPECT_EQ(libroTrasEstacion, libroDemo_ + kEstacionE1);
  EXPECT_EQ(x, "500230.000");
  EXPECT_EQ(y, "4400180.000");
  EXPECT_EQ(z, "100.800");
  EXPECT_EQ(orientacion, "232.2829");
  EXPECT_EQ(escala, "1.0000000");
  // The observations appended by each base reading were read on the circle the set-up left
  // (100.0000 on point 101): their station record takes the correction the resection found
  // for it, 232.2829 (B1: 99.8501 + 232.2829 = 332.1330, its azimuth). The circle set on
  // acceptance reads azimuths (0.000031 gon short, under the 0.001 the check shows), so the
  // records after it start a set-up of their own with a correction of 0.
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kEstacionE1Resuelta + kObservaciones + kEstacionE1Orientada);
  EXPECT_EQ(ReadDeviceFile(kBases), basesDemo_ + kBaseE1);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionE1);
  EXPECT_STREQ(g_NombreEstacion, "E1");
  EXPECT_NEAR(g_CoordenadasEstacion.X, kE1.x, 0.0005);
  EXPECT_NEAR(g_CoordenadasEstacion.Y, kE1.y, 0.0005);
  EXPECT_NEAR(g_CoordenadasEstacion.Z, kE1.z, 0.0005);
  EXPECT_EQ(g_EstacionOrientada, 1);
  // The instrument oriented: on B1 it reads the azimuth from E1.
  Prisma(kB1);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 332.132950, 0.00002);
}

// The same resection with a robotic instrument that speaks GeoCOM. Its angles and distances
// come exact and it sets the circle to the value sent, so the readings are those by hand
// above, each to the field book's four decimals, the horizontal distance from the slope
// distance sent (136.404166 sin 99.696634 = 136.402617, 129.015949 sin 97.892615 =
// 128.945268, 232.977511 sin 99.909826 = 232.977278). The orientation found is
// 332.132981 - 99.850087 = 232.282894, shown as 232.2829; on acceptance the circle is set on
// B3 to 197.255338 + 232.282894 = 29.538232 and reads it back: no difference, so a
// correction of 0, and on B1 the instrument reads its azimuth 332.132981. GeoCOM takes no
// instrument height: the acceptance skips that step without a box, and the instrument's link
// stays open for the next reading.
class EstacionesGeoComTest : public EstacionesTest {
 protected:
  EstacionesGeoComTest() : EstacionesTest(Instrumento::kGeoCom) {}
};

constexpr const char* kObservacionesGeoCom =
    "E B1 99.8501 99.6966 136.4026 1.800\n"
    "E B2 184.1409 97.8926 128.9453 1.800\n"
    "E B3 197.2553 99.9098 232.9773 1.800\n";

TEST_F(EstacionesGeoComTest, ResectionFromThreeBasesWithARoboticInstrument) {
  ScriptedUser user;
  std::string x, y, z, orientacion;
  bool sinCajas = false;
  int puertoAbierto = -1;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 44));
    u.AnswerBox(IDOK, 15000);  // no station yet
    u.WaitForTemplate(IDD_ORIENTACION);
    Poner(u, IDC_ORI_ESTACION, "E1");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.600");
    Escribir(u, IDC_ORI_ANGULO, "100.0000");
    Aceptar(u);
    u.WaitForTemplate(IDD_SISTEMA_PROYECCION, 15000);
    Aceptar(u);  // plane coordinates, scale 1
    HWND interseccion = u.WaitForTemplate(IDD_INTERSECCION_INVERSA, 15000);
    u.Settle();
    MedirBase(u, interseccion, "B1", kB1);
    MedirBase(u, interseccion, "B2", kB2);
    MedirBase(u, interseccion, "B3", kB3);
    u.TapControl(IDC_II_PASAR_TODAS);
    u.WaitFor([&] { return !u.Text(IDC_II_X).empty(); }, "the station computed", 15000);
    x = u.Text(IDC_II_X);
    y = u.Text(IDC_II_Y);
    z = u.Text(IDC_II_Z);
    orientacion = u.Text(IDC_II_ORIENTACION);
    u.SavePng("jobs/interseccion_geocom.png");
    Aceptar(u);
    // Straight back to the main window: a box on the way (the instrument height) would
    // stand in front of it.
    u.WaitFor(
        [&] {
          HWND activa = u.ActiveWindow();
          return activa == principal || platform::ui::IsMessageBoxWindow(activa);
        },
        "the main window or a box", 15000);
    sinCajas = u.ActiveWindow() == principal;
    if (!sinCajas) u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    u.OnUi([&] { puertoAbierto = g_ControladorEquipo.PuertoAbierto(); });
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(180000));

  EXPECT_EQ(x, "500230.000");
  EXPECT_EQ(y, "4400180.000");
  EXPECT_EQ(z, "100.800");
  EXPECT_EQ(orientacion, "232.2829");
  EXPECT_TRUE(sinCajas);
  EXPECT_EQ(puertoAbierto, 1);
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kEstacionE1Resuelta + kObservacionesGeoCom + kEstacionE1Orientada);
  EXPECT_EQ(ReadDeviceFile(kBases), basesDemo_ + kBaseE1);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionE1);
  EXPECT_STREQ(g_NombreEstacion, "E1");
  EXPECT_EQ(g_EstacionOrientada, 1);
  EXPECT_NEAR(g_CorreccionOrientacion, 0.0, 1e-9);
  Prisma(kB1);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 332.132981, 0.00002);
}

// The same resection with the instrument driven by remote control from the pole: the link
// chosen at start-up, and each orientation the program sends confirmed on the report of the
// angle sent. The set-up sends the typed 100.0000 on point 101; the resection, on acceptance,
// sets the circle on B3, the last base measured, to its azimuth 29.538232 (as above), reported
// with four decimals. The readings, the station and the files are those of the robotic
// instrument above.
class EstacionesRemotoTest : public EstacionesTest {
 protected:
  EstacionesRemotoTest() : EstacionesTest(Instrumento::kGeoComRemoto) {}
};

TEST_F(EstacionesRemotoTest, ResectionFromThreeBasesByRemoteControl) {
  ScriptedUser user;
  std::string x, y, z, orientacion;
  Informe estacion, interseccionEnviada;
  user.Start([&](ScriptedUser& u) {
    EnlazarPorBluetooth(u);
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 44));
    u.AnswerBox(IDOK, 15000);  // no station yet
    u.WaitForTemplate(IDD_ORIENTACION);
    Poner(u, IDC_ORI_ESTACION, "E1");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.600");
    Escribir(u, IDC_ORI_ANGULO, "100.0000");
    Aceptar(u);
    estacion = LeerInforme(u);
    u.TapControl(IDOK);
    u.WaitForTemplate(IDD_SISTEMA_PROYECCION, 30000);
    Aceptar(u);  // plane coordinates, scale 1
    HWND interseccion = u.WaitForTemplate(IDD_INTERSECCION_INVERSA, 15000);
    u.Settle();
    MedirBase(u, interseccion, "B1", kB1);
    MedirBase(u, interseccion, "B2", kB2);
    MedirBase(u, interseccion, "B3", kB3);
    u.TapControl(IDC_II_PASAR_TODAS);
    u.WaitFor([&] { return !u.Text(IDC_II_X).empty(); }, "the station computed", 15000);
    x = u.Text(IDC_II_X);
    y = u.Text(IDC_II_Y);
    z = u.Text(IDC_II_Z);
    orientacion = u.Text(IDC_II_ORIENTACION);
    u.SavePng("jobs/interseccion_remota.png");
    Aceptar(u);
    interseccionEnviada = LeerInforme(u);
    u.SavePng("jobs/interseccion_remota_enviada.png");
    u.TapControl(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 30000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(240000));

  EXPECT_EQ(estacion.enviado, "Ángulo enviado: 100.0000");
  EXPECT_EQ(estacion.diferencia, "Diferencia: 0.0000");
  EXPECT_EQ(x, "500230.000");
  EXPECT_EQ(y, "4400180.000");
  EXPECT_EQ(z, "100.800");
  EXPECT_EQ(orientacion, "232.2829");
  EXPECT_EQ(interseccionEnviada.enviado, "Ángulo enviado: 29.5382");
  EXPECT_EQ(interseccionEnviada.diferencia, "Diferencia: 0.0000");
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kEstacionE1Resuelta + kObservacionesGeoCom + kEstacionE1Orientada);
  EXPECT_EQ(ReadDeviceFile(kBases), basesDemo_ + kBaseE1);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionE1);
  EXPECT_STREQ(g_NombreEstacion, "E1");
  EXPECT_EQ(g_EstacionOrientada, 1);
  EXPECT_NEAR(g_CorreccionOrientacion, 0.0, 1e-9);
  Prisma(kB1);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 332.132981, 0.00002);
}

// ---- The profile survey ----

// From B1, the prism walked along a path; the points by hand, each from the coordinates:
//   1 (500130.000, 4400240.000, 101.100)
//   2 (500150.000, 4400250.000, 101.300): 22.360680 from 1, azimuth atan2(20, 10) = 70.483276
//   3 (500170.000, 4400252.000, 101.450): 20.099751 from 2, azimuth atan2(20, 2) = 93.654897
// Seen from B1 they lie 20.3 m, 39.6 m and 59.7 m away; the Nikon's 0.000097 gon of circle
// setting moves them by less than 0.1 mm, well within the millimetre of the files. The demo's
// point names have no leading digits, so the survey numbers from 1.
const PuntoObra kPerfil[] = {{"1", "", {500130.000, 4400240.000, 101.100}},
                             {"2", "", {500150.000, 4400250.000, 101.300}},
                             {"3", "", {500170.000, 4400252.000, 101.450}}};
// The first point opens the line named after the file; the others follow it.
constexpr const char* kPuntosPerfil =
    "1 500130.000 4400240.000 101.100 EJE I,camino \n"
    "2 500150.000 4400250.000 101.300 EJE \n"
    "3 500170.000 4400252.000 101.450 EJE \n";
// One straight a point: chainages 0, 22.361 and 22.360680 + 20.099751 = 42.460; the first
// record with the first segment's azimuth, each later one with the azimuth of the segment
// ending at it.
constexpr const char* kEjePerfil =
    "         0.000\t   500130.000\t  4400240.000\t   70.4833\t     0.000\t    0.000\n"
    "        22.361\t   500150.000\t  4400250.000\t   70.4833\t     0.000\t    0.000\n"
    "        42.460\t   500170.000\t  4400252.000\t   93.6549\t     0.000\t    0.000\n";
constexpr const char* kRasantePerfil =
    "0.000 101.100 0.000 0.000 0.000\n"
    "22.361 101.300 0.000 0.000 0.000\n"
    "42.460 101.450 0.000 0.000 0.000\n";
// No user code was chosen: the profile's code texts are empty.
constexpr const char* kLongitudinalPerfil = "0.000 101.100 \n22.361 101.300 \n42.460 101.450 \n";

class PerfilTest : public TrabajoTest {};

// The profile survey of a path from B1: a new alignment file named in the browser, three
// points measured with the capture key in the survey's view; at the end the points file, the
// alignment, its grade line and its longitudinal profile, and the project's current files.
TEST_F(PerfilTest, ProfileSurveyOfAPathIntoANewAlignment) {
  ScriptedUser user;
  std::string fichero, estadoFinal;
  std::vector<std::string> estados;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 30));
    HWND preparacion = u.WaitForTemplate(IDD_SESION_PERFIL, 15000);
    u.TapControl(IDC_SPF_ELEGIR_FICHERO);
    GuardarComoEnCarpeta(u, "camino");
    u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up again", 15000);
    fichero = u.Text(IDC_SPF_FICHERO);
    Aceptar(u);  // the grade line, the profile and the current alignment all kept checked
    HWND vista = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL, 15000);
    u.WaitFor(
        [&] {
          auto* v = dynamic_cast<CDlgVistaTomaPerfil*>(CWnd::FromHandlePermanent(vista));
          return v && v->AccionTerminada();
        },
        "the view ready", 15000);
    for (const PuntoObra& punto : kPerfil) {
      const std::string antes = u.Text(IDC_VTP_ESTADO);
      u.OnUi([&] { Prisma(punto.suelo); });
      u.PressKey(VK_APP1);
      u.WaitFor([&] { return u.Text(IDC_VTP_ESTADO) != antes; },
                std::string(punto.nombre) + " stored", 15000);
      estados.push_back(u.Text(IDC_VTP_ESTADO));
    }
    u.SavePng("jobs/perfil_vista.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(180000));

  EXPECT_EQ(fichero, "camino.eje");
  // The status line: the last point and the chainage run so far.
  const std::string pk = std::string("\n") + ObtenerMensaje(0, 1, 80) + ":";
  EXPECT_EQ(estados, (std::vector<std::string>{"500130.00,4400240.00,101.10" + pk + "0.00",
                                               "500150.00,4400250.00,101.30" + pk + "22.36",
                                               "500170.00,4400252.00,101.45" + pk + "42.46"}));
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntosPerfil);
  EXPECT_EQ(ReadDeviceFile("\\obra\\camino.eje"), kEjePerfil);
  EXPECT_EQ(ReadDeviceFile("\\obra\\camino.ras"), kRasantePerfil);
  EXPECT_EQ(ReadDeviceFile("\\obra\\camino.lon"), kLongitudinalPerfil);
  // The survey's files are the project's current ones now.
  char eje[TAM_RUTA] = "", rasante[TAM_RUTA] = "", longitudinal[TAM_RUTA] = "";
  ObtenerComponenteProyecto(eje, COMPONENTE_EJE, kDemo);
  ObtenerComponenteProyecto(rasante, COMPONENTE_RASANTE, kDemo);
  ObtenerComponenteProyecto(longitudinal, COMPONENTE_LONGITUDINAL, kDemo);
  EXPECT_STREQ(eje, "\\obra\\camino.eje");
  EXPECT_STREQ(rasante, "\\obra\\camino.ras");
  EXPECT_STREQ(longitudinal, "\\obra\\camino.lon");
  // The survey keeps no readings in the field book.
  EXPECT_EQ(ReadDeviceFile(kLibro), libroDemo_ + kRegistroEstacion);
}

// ---- The cross-section survey ----

// Sections at chainages 20 and 40 of the demo's first straight, which leaves (500100.000,
// 4400200.000) at azimuth 50 gons: the point at chainage s and offset o (right positive) is
// (500100 + k (s + o), 4400200 + k (s - o)) with k = sin 50 gons = 0.70710678. The prism is
// held 1.800 m high on four ground points, measured from B1 (instrument 1.600 m high), whose
// circle reads every direction 0.000097 gon less than its azimuth. By hand, the reading the
// Nikon sends (Hz and V to 0.00001 gon, slope distance to 0.1 mm), the horizontal distance
// from it, and the point worked out from that reading (X, Y and Z to well under 0.1 mm of the
// ground point):
//   1: s 20, o -4.0, Z 100.300 (500111.313708, 4400216.970563): Hz 198.44836, V 101.64606,
//      horizontal distance 29.000003
//   2: s 20, o +5.0, Z 100.200 (500117.677670, 4400210.606602): Hz 187.43402, V 101.50054,
//      36.055482
//   3: s 40, o -3.0, Z 100.500 (500126.162951, 4400230.405592): Hz 150.00084, V 101.59124,
//      21.999726
//   4: s 40, o +2.2, Z 100.600 (500129.839906, 4400226.728636): Hz 150.00066, V 101.05314,
//      27.199778
struct PuntoSeccion {
  double pk, desplazamiento, z;
};
const PuntoSeccion kSecciones[] = {
    {20, -4.0, 100.300}, {20, 5.0, 100.200}, {40, -3.0, 100.500}, {40, 2.2, 100.600}};
WorldPoint SueloSeccion(const PuntoSeccion& p) {
  const double k = std::sin(50.0 * M_PI / 200.0);
  return {500100.0 + k * (p.pk + p.desplazamiento), 4400200.0 + k * (p.pk - p.desplazamiento), p.z};
}
// The first point of a section opens it with the file's name and the chainage; leaving the
// section closes it on its last point.
constexpr const char* kPuntosSecciones =
    "1 500111.314 4400216.971 100.300 TRANSV I,terreno,PK 20 \n"
    "2 500117.678 4400210.607 100.200 TRANSV F \n"
    "3 500126.163 4400230.406 100.500 TRANSV I,terreno,PK 40 \n"
    "4 500129.840 4400226.729 100.600 TRANSV F \n";
// The field book's readings carry the code each point was stored with.
constexpr const char* kLecturasSecciones =
    "P 1 198.4484 101.6461 29.000 1.800 TRANSV I,terreno,PK 20\n"
    "P 2 187.4340 101.5005 36.055 1.800 TRANSV\n"
    "P 3 150.0008 101.5912 22.000 1.800 TRANSV I,terreno,PK 40\n"
    "P 4 150.0007 101.0531 27.200 1.800 TRANSV\n";
// Chainage, offset and height of each vertex, no user code: the first section alone, then both.
constexpr const char* kTransversalesSeccion20 =
    "  20.000   -4.000  100.300 \n"
    "  20.000    5.000  100.200 \n";
constexpr const char* kTransversales =
    "  20.000   -4.000  100.300 \n"
    "  20.000    5.000  100.200 \n"
    "  40.000   -3.000  100.500 \n"
    "  40.000    2.200  100.600 \n";

// The cross-section survey from B1 on the demo's alignment: a new cross-section file named in
// the browser, sections every 20 m from chainage 20 to 40, two points measured with the
// bar's measure button in each, on to the next section with the bar's button; at the end the
// cross-section file, the points file and the field book.
TEST_F(PerfilTest, CrossSectionSurveyOfTwoSectionsIntoANewFile) {
  // The program as it starts: no current cross-section file remembered from an earlier run.
  g_FicheroTransversalActual[0] = '\0';
  ScriptedUser user;
  std::string pregunta, fichero, trasSiguiente;
  std::vector<std::string> estados;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, std::string() + ObtenerMensaje(2, 0, 119));
    // The demo has no cross-section file: a new one.
    pregunta = u.AnswerBox(IDYES, 15000);
    GuardarComoEnCarpeta(u, "terreno");
    HWND preparacion = u.WaitForTemplate(IDD_PERFIL_TRANSVERSAL, 15000);
    u.Settle();
    fichero = u.Text(IDC_PT_TRANSVERSAL);
    Poner(u, IDC_PT_PK_INICIAL, "20");
    Poner(u, IDC_PT_PK_FINAL, "40");
    Poner(u, IDC_PT_INTERVALO, "20");
    Poner(u, IDC_PT_ANCHO_IZQ, "10");
    Poner(u, IDC_PT_ANCHO_DER, "10");
    Poner(u, IDC_PT_TOLERANCIA, "0.5");
    Aceptar(u);
    HWND vista = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL, 15000);
    u.WaitFor([&] { return u.ActiveWindow() == vista; }, "the survey drawn", 15000);
    u.Settle();
    auto pantalla = [&] {
      return dynamic_cast<CDlgVistaPerfilTransversal*>(CWnd::FromHandlePermanent(vista));
    };
    int numero = 1;
    for (const PuntoSeccion& punto : kSecciones) {
      int seccion = -1;
      u.OnUi([&] { seccion = pantalla()->IndiceSeccion(); });
      if (punto.pk == 40 && seccion == 0) {
        // On to the next section with the bar's button.
        CDlgVistaPerfilTransversal* encuesta = pantalla();
        platform::ui::PostToUiThread([encuesta] { encuesta->Mapa().PulsarBotonBarra(667); });
        u.WaitFor([&] { return pantalla()->IndiceSeccion() == 1; }, "the next section", 15000);
        u.Settle();
        // The section left is on the card already: a survey cut short (battery) keeps it.
        trasSiguiente = ReadDeviceFile("\\obra\\terreno.tra");
      }
      u.OnUi([&] { Prisma(SueloSeccion(punto)); });
      // The bar's measure button.
      CDlgVistaPerfilTransversal* encuesta = pantalla();
      platform::ui::PostToUiThread([encuesta] { encuesta->Mapa().PulsarBotonBarra(589); });
      ++numero;
      u.WaitFor([&] { return pantalla()->SiguienteNumero() == numero; }, "the point stored", 15000);
      u.Settle();
      estados.push_back(u.Text(IDC_VTP_ESTADO));
    }
    u.SavePng("jobs/perfil_transversal_vista.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == preparacion; }, "the set-up again", 15000);
    u.TapControl(IDC_PT_CANCELAR);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(180000));

  EXPECT_EQ(pregunta, ObtenerMensaje(1, 8, 101));
  EXPECT_EQ(fichero, "terreno");
  ASSERT_EQ(estados.size(), 4u);
  EXPECT_EQ(estados[0].rfind("P.K. 20.000\n", 0), 0u) << estados[0];
  EXPECT_EQ(estados[3].rfind("P.K. 40.000\n", 0), 0u) << estados[3];
  EXPECT_EQ(trasSiguiente, kTransversalesSeccion20);
  EXPECT_EQ(ReadDeviceFile("\\obra\\terreno.tra"), kTransversales);
  // The demo's points as they were; the closing codes written in place.
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntosSecciones);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroDemo_ + kRegistroEstacion + kLecturasSecciones);
  // The new file is the project's first cross-section file.
  EXPECT_NE(ReadDeviceFile(kDemo).find("\nTRA1=terreno.tra"), std::string::npos);
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// A re-orientation of the station on B1. Set up on B1 with the backsight B2, the circle is set
// to 76.5730 on B2 and point 100 is measured. Then the instrument is knocked: its circle now
// reads 250 gons to the north, so B2 reads 76.573097 + 250 = 326.573097 and every later
// reading would be 250 gons off. The surveyor orients again on B2 with the same heights: the
// circle is set once more to 76.5730 (the whole part in 0.0001 gon of 76.573097), so point 101
// reads 131.671523 - 0.000097 = 131.671426 -> 131.6714 as on the first set-up. The station is
// the field book's last one with the same name, the same instrument height and the same
// correction 0.0000, so no second S record is appended: the book holds one station record and
// both readings, each as worked out in TrabajoPrueba.h.
TEST_F(TrabajoTest, ReOrientationOnB2AfterTheCircleMoved) {
  ScriptedUser user;
  double lecturaB2Movida = 0.0;
  std::string libroTrasReorientar;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kArqueta});
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);

    // The tripod knocked: the circle no longer reads the azimuths.
    u.OnUi([&] {
      simulador_.Instrument().SetCircleOrientation(250.0);
      Prisma(kB2);
      lecturaB2Movida = simulador_.Instrument().Pointing().hz;
    });
    EstacionarEnB1(u, principal);
    libroTrasReorientar = ReadDeviceFile(kLibro);
    u.SavePng("jobs/reorientacion_b1_principal.png");

    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kFarola});
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_NEAR(lecturaB2Movida, 326.573097, 0.00001) << "the circle had moved";
  EXPECT_EQ(libroTrasReorientar, libroDemo_ + kRegistroEstacion + kLecturaArqueta);
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
  Prisma(kB2);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 76.5730, 0.00001);
}

}  // namespace
