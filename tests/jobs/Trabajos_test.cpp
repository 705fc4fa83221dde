// A surveyor's jobs end to end (the site and the fixture: TrabajoPrueba.h).
#include <gtest/gtest.h>

#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

// Station on B1 with the backsight B2, then two points measured with codes.
TEST_F(TrabajoTest, StationOnAKnownBaseThenTwoPointsWithCodes) {
  ScriptedUser user;
  std::string circuloTrasOrientar, libroTrasEstacion, numeroTrasPrimero;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    libroTrasEstacion = ReadDeviceFile(kLibro);
    u.SavePng("jobs/estacion_b1_principal.png");

    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Settle();
    u.OnUi([&] { Prisma(kArqueta.suelo); });
    MedirPunto(u, kArqueta);
    u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kArqueta.nombre; }, "100 stored", 15000);
    numeroTrasPrimero = u.Text(IDC_LP_NUMERO);
    u.OnUi([&] { Prisma(kFarola.suelo); });
    MedirPunto(u, kFarola);
    u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kFarola.nombre; }, "101 stored", 15000);
    u.SavePng("jobs/dos_puntos_medidos.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  // The set-up appends its station record; the backsight reading is not stored.
  EXPECT_EQ(libroTrasEstacion, libroDemo_ + kRegistroEstacion);
  EXPECT_EQ(numeroTrasPrimero, "101") << "the next number follows the stored one";
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
  // The instrument's circle reads the azimuth to B2 while it points there.
  Prisma(kB2);
  EXPECT_NEAR(simulador_.Instrument().Pointing().hz, 76.5730, 0.00001);
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// Quit and start again: the last station, the settings and every stored point are there, and
// the station works without a new set-up.
TEST_F(TrabajoTest, QuitAndRestartKeepTheStationTheSettingsAndThePoints) {
  PrimeraJornada();
  if (HasFatalFailure()) return;
  const std::string libroAlSalir = ReadDeviceFile(kLibro);
  const std::string puntosAlSalir = ReadDeviceFile(kPuntos);
  const std::string configuracionAlSalir = ReadDeviceFile(kConfig);
  ASSERT_EQ(puntosAlSalir, puntosDemo_ + kPuntoArqueta + kPuntoFarola);
  // Nothing of the first day stays in memory: the restart reads it all back.
  g_NombreEstacion[0] = g_NombreEstacionLecturas[0] = '\0';
  g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 0.0;
  g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = RegPunto3D{0.0, 0.0, 0.0};
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 99.0;

  ScriptedUser user;
  std::string ultimo, titulo, tituloTrasMedir, estacion;
  RegPunto3D coordenadas{};
  double altura = 0, correccion = -1;
  std::string libreria;
  int puerto = 0, baudios = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO, 15000);
    ultimo = u.Text(IDC_RUTA_ULTIMO);
    HWND principal = AbrirUltimoProyecto(u);
    u.OnUi([&] {
      titulo = Principal()->Titulo();
      estacion = g_NombreEstacion;
      coordenadas = g_CoordenadasEstacion;
      altura = g_AlturaInstrumento;
      correccion = g_CorreccionOrientacion;
      libreria = g_Configuracion->libreriaEquipo;
      puerto = g_Configuracion->puerto;
      baudios = g_Configuracion->baudios;
    });
    u.SavePng("jobs/reinicio_principal.png");
    // The station needs no new set-up: the point readings open on it at once.
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kMuro});
    u.SavePng("jobs/reinicio_punto_medido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    u.OnUi([&] { tituloTrasMedir = Principal()->Titulo(); });
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(ultimo, kDemo);
  char tituloEsperado[256];
  std::snprintf(tituloEsperado, sizeof tituloEsperado, ObtenerMensaje(2, 10, 55), "demo", "B1");
  // The start-up title names the project; after a command it names the station too.
  EXPECT_EQ(titulo, "OrvZQ demo");
  EXPECT_EQ(tituloTrasMedir, tituloEsperado);
  EXPECT_EQ(estacion, "B1");
  EXPECT_DOUBLE_EQ(coordenadas.X, kB1.x);
  EXPECT_DOUBLE_EQ(coordenadas.Y, kB1.y);
  EXPECT_DOUBLE_EQ(coordenadas.Z, kB1.z);
  EXPECT_DOUBLE_EQ(altura, 1.6);
  EXPECT_DOUBLE_EQ(correccion, 0.0);
  EXPECT_EQ(libreria, "ZQ_Nikon.dll");
  EXPECT_EQ(puerto, 7);
  EXPECT_EQ(baudios, 9600);
  // The settings file as the first day left it; no station record added on the second day.
  EXPECT_EQ(ReadDeviceFile(kConfig), configuracionAlSalir);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroAlSalir + kLecturaMuro);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosAlSalir + kPuntoMuro);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// The instrument vanishes in the middle of the job (the simulator is stopped: its end of the
// line hangs up): the measurement tells it, nothing is stored, the screen keeps the point's
// number and closes as usual, and the program quits normally. Started again with the
// instrument back, the same point is measured and stored as usual.
TEST_F(TrabajoTest, TheInstrumentVanishingMidMeasurementStoresNothing) {
  ScriptedUser user;
  std::string aviso, libroTrasFallo, puntosTrasFallo, numeroTrasFallo, pregunta;
  std::string libroAntes, puntosAntes;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kArqueta});
    libroAntes = ReadDeviceFile(kLibro);
    puntosAntes = ReadDeviceFile(kPuntos);
    // The instrument is gone; the surveyor measures the next point.
    u.OnUi([&] { Prisma(kFarola.suelo); });
    simulador_.Stop();
    MedirPunto(u, kFarola);
    aviso = u.AnswerBox(IDOK, 30000);
    u.Settle();
    libroTrasFallo = ReadDeviceFile(kLibro);
    puntosTrasFallo = ReadDeviceFile(kPuntos);
    numeroTrasFallo = u.Text(IDC_LP_NUMERO);
    u.SavePng("jobs/equipo_perdido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Aceptar(u);
    pregunta = u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 71));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 5, 1));
  EXPECT_EQ(libroTrasFallo, libroAntes);
  EXPECT_EQ(puntosTrasFallo, puntosAntes);
  EXPECT_EQ(puntosAntes, puntosDemo_ + kPuntoArqueta);
  EXPECT_EQ(numeroTrasFallo, kFarola.nombre) << "the number is kept for the next try";

  // The next start with the instrument back as it was (its circle still oriented): the same
  // point, stored once.
  ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
  ScriptedUser otra;
  otra.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kFarola});
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(otra.Finish(120000));
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
}

}  // namespace
