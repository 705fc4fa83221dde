// A surveyor's station jobs with a remote-control instrument (the site and the fixture:
// TrabajoPrueba.h): a Leica TPS1200 speaking GeoCOM, driven from the pole.
#include <gtest/gtest.h>

#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

// GeoCOM sets the circle in radians with nine decimals: the azimuth B1 -> B2, 76.57309739 gons,
// goes as 2113:1.202807401, which the instrument takes as 76.57309738, 1e-8 gon off. From
// then on the circle reads every azimuth from B1, to well under 0.000001 gon. The report of
// the angle sent shows it with four decimals, 76.5731, the circle on B2 the same, and no gap.
constexpr const char* kEnviado = "Ángulo enviado: 76.5731";
constexpr const char* kActual = "Ángulo actual: 76.5731";
constexpr const char* kDiferencia = "Diferencia: 0.0000";

class RemotoTest : public TrabajoTest {
 protected:
  RemotoTest() : TrabajoTest(Instrumento::kGeoComRemoto) {}

  // Station B1, backsight B2 with the coordinate check, its report accepted; the orientation
  // sent to the instrument is then reported on the screen of the angle sent.
  static HWND OrientarEnB1(ScriptedUser& u) {
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 41));
    HWND orientacion = u.WaitForTemplate(IDD_ORIENTACION);
    u.ChooseItem(IDC_ORI_ESTACION, "B1");
    u.ChooseItem(IDC_ORI_REFERENCIA, "B2");
    u.WaitFor([&] { return IsWindowEnabled(u.Control(IDC_ORI_ALTURA_JALON)) != FALSE; },
              "the coordinate check offered");
    Escribir(u, IDC_ORI_ALTURA_APARATO, "1.600");
    Escribir(u, IDC_ORI_ALTURA_JALON, "1.800");
    Aceptar(u);
    u.WaitForTemplate(IDD_INFORME_ORIENTACION, 30000);
    u.TapControl(IDC_INF_SI);
    return orientacion;
  }
};

// Station on B1 with the backsight B2 with a remote-control instrument: the link chosen at
// start-up, the orientation sent and confirmed on the report of the angle sent. Then the tripod
// is knocked and the surveyor orients again; this report is closed with its Cancel, which
// confirms the angle the instrument already has as its OK does (no "not sent" box, the set-up
// accepted), and point 101 is measured. The field book keeps one station record and the
// point, the last-station file the set-up, and the instrument's circle reads the azimuths
// again.
TEST_F(RemotoTest, StationOnAKnownBaseThenReOrientationByRemoteControl) {
  ScriptedUser user;
  Informe primero, segundo;
  std::string libroTrasEstacion, ultimaTrasEstacion;
  double circuloTrasEstacion = 0.0, lecturaB2Movida = 0.0;
  user.Start([&](ScriptedUser& u) {
    EnlazarPorBluetooth(u);
    HWND principal = AbrirUltimoProyecto(u);

    OrientarEnB1(u);
    primero = LeerInforme(u);
    u.SavePng("jobs/remoto_orientacion_enviada.png");
    u.TapControl(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 30000);
    libroTrasEstacion = ReadDeviceFile(kLibro);
    ultimaTrasEstacion = ReadDeviceFile(kUltimaEstacion);
    u.OnUi([&] { circuloTrasEstacion = simulador_.Instrument().Pointing().hz; });

    // The tripod knocked: the circle now reads 250 gons to the north.
    u.OnUi([&] {
      simulador_.Instrument().SetCircleOrientation(250.0);
      Prisma(kB2);
      lecturaB2Movida = simulador_.Instrument().Pointing().hz;
    });
    OrientarEnB1(u);
    segundo = LeerInforme(u);
    u.TapControl(IDCANCEL);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 30000);
    u.SavePng("jobs/remoto_reorientacion_principal.png");

    // A point measured from the station oriented again.
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kFarola});
    u.SavePng("jobs/remoto_punto_medido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 30000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(240000));

  EXPECT_EQ(primero.enviado, kEnviado);
  EXPECT_EQ(primero.actual, kActual);
  EXPECT_EQ(primero.diferencia, kDiferencia);
  EXPECT_EQ(libroTrasEstacion, libroDemo_ + kRegistroEstacion);
  EXPECT_EQ(ultimaTrasEstacion, kUltimaEstacionEsperada);
  EXPECT_NEAR(circuloTrasEstacion, 76.573097, 0.000001) << "the circle reads the azimuth to B2";

  EXPECT_NEAR(lecturaB2Movida, 326.573097, 0.000001) << "the circle had moved";
  EXPECT_EQ(segundo.enviado, kEnviado);
  EXPECT_EQ(segundo.actual, kActual);
  EXPECT_EQ(segundo.diferencia, kDiferencia);
  // The same station, height and correction: no second station record. Point 101 as read
  // on the circle oriented again: Hz 131.671523, V 101.046744, horizontal distance 33.44748
  // (GeoCOM brings them to 1e-9), as in TrabajoPrueba.h.
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + "P 101 131.6715 101.0467 33.447 1.800 FAROLA\n");
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoFarola);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
  EXPECT_STREQ(g_NombreEstacion, "B1");
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
  Prisma(kB2);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 76.573097, 0.000001);
  Prisma(kFarola.suelo);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 131.671523, 0.000001);
}

}  // namespace
