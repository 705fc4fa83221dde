// The point scan: the grid between two corners as a computation (corner order, across
// north, equal corners, the far bounds, steps that never advance), and the screen on the
// test driver module: corners measured, the directions turned to in order, points stored
// with running numbers, failed readings skipped and counted, a stop and a close mid-scan
// that wait for the worker.
#include "collection/DlgEscanearPuntos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "collection/MallaEscaneo.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/EscanearPuntos.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// Every direction of the grid, "hz/v" with four decimals, row by row.
std::vector<std::string> Direcciones(const MallaEscaneo& malla) {
  std::vector<std::string> lista;
  for (int f = 0; f < malla.filas; ++f)
    for (int c = 0; c < malla.columnas; ++c) {
      double hz = 0, v = 0;
      DireccionMallaEscaneo(malla, f, c, &hz, &v);
      char texto[64];
      // Comparing text with four decimals keeps tiny floating-point differences out of the
      // expected lists, while the order of the directions still counts.
      std::snprintf(texto, sizeof texto, "%.4f/%.4f", hz, v);
      lista.push_back(texto);
    }
  return lista;
}

TEST(MallaEscaneo, TheGridRunsTheShortWayBetweenTheCornersAndStopsShortOfTheFarOnes) {
  // The starting corner belongs to the grid and the far one does not. Across north, 390 to 10 is a
  // sweep of 20: steps of 7 give 390, 397 and 404, written as 4, and the next would be 11, past
  // the corner. From 95 to 100 in steps of 5 there is just the row at 95. Corners 100 and 300 are
  // 200 apart both ways, so the smaller one starts. For 0 to 0.3 in steps of 0.1, rounding must
  // not add a fourth column.
  struct Caso {
    const char* nombre;
    double hz1, v1, hz2, v2, pasoHz, pasoV;
    std::vector<std::string> direcciones;
  } casos[] = {
      {"plain", 10, 90, 30, 100, 10, 5, {"10.0000/90.0000", "20.0000/90.0000", "10.0000/95.0000", "20.0000/95.0000"}},
      {"corners the other way", 30, 100, 10, 90, 10, 5, {"10.0000/90.0000", "20.0000/90.0000", "10.0000/95.0000", "20.0000/95.0000"}},
      {"across north", 390, 95, 10, 100, 7, 5, {"390.0000/95.0000", "397.0000/95.0000", "4.0000/95.0000"}},
      {"across north, other order", 10, 100, 390, 95, 7, 5, {"390.0000/95.0000", "397.0000/95.0000", "4.0000/95.0000"}},
      {"half a turn starts at the smaller", 300, 99, 100, 100, 100, 1, {"100.0000/99.0000", "200.0000/99.0000"}},
      {"equal horizontal corners", 50, 90, 50, 100, 1, 1, {}},
      {"equal vertical corners", 50, 90, 60, 90, 1, 1, {}},
      {"0.1 steps reach 0.3 exactly", 0, 100, 0.3, 100.1, 0.1, 0.1, {"0.0000/100.0000", "0.1000/100.0000", "0.2000/100.0000"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MallaEscaneo malla;
    // Equal corners are accepted too: the result is still 1, but the grid has no directions.
    ASSERT_EQ(PrepararMallaEscaneo(caso.hz1, caso.v1, caso.hz2, caso.v2, caso.pasoHz, caso.pasoV,
                                   &malla),
              1);
    EXPECT_EQ(Direcciones(malla), caso.direcciones);
  }
  MallaEscaneo malla;
  // Zero and negative steps would not reach the far corner. NaN is listed because it compares
  // false with everything, so a check written as step <= 0 would let it through.
  for (auto [pasoHz, pasoV] : {std::pair{0.0, 5.0}, std::pair{5.0, 0.0}, std::pair{-1.0, 5.0},
                               std::pair{5.0, std::nan("")}}) {
    EXPECT_EQ(PrepararMallaEscaneo(10, 90, 30, 100, pasoHz, pasoV, &malla), 0)
        << pasoHz << " " << pasoV;
  }
}

TEST(MallaEscaneo, TheNextNumberFollowsTheLargestNumericName) {
  CVectorBloques<RegPunto> puntos;
  EXPECT_EQ(CalcularSiguienteNumero(puntos), 1);
  // The largest number comes first and a name with a letter lies between, so taking the last name
  // or the count of points would not give 13.
  for (const char* nombre : {"12", "A3", "7"}) {
    RegPunto p{};
    std::snprintf(p.nombre, sizeof p.nombre, "%s", nombre);
    puntos.Anadir(p);
  }
  EXPECT_EQ(CalcularSiguienteNumero(puntos), 13);
}

class EscanearPuntosTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  // Sets up a project whose points file already has the names 12, A3 and 7, so the first scanned
  // point must be 13. Instrument and prism have the same height, which leaves a level sighting at
  // the station's height of 100.
  void SetUp() override {
    EquipoTestSobre::SetUp();
    estado_ = AbrirPrueba("ZQ_PruebaNormal");
    ASSERT_NE(estado_, nullptr);
    Configurar([](RegConfiguracion& c) {
      c.lecturaContinua = 0;
      c.tecladoAlFoco = 0;
    });
    g_TecladoAlFocoSimple = 0;
    WriteDeviceFile("\\obra\\obra.prj", "");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.pun", COMPONENTE_PUNTOS), 1);
    WriteDeviceFile("\\obra\\obra.pun", "12 1.000 2.000 3.000 X\nA3 1.000 2.000 3.000 Y\n7 0.000 0.000 0.000\n");
    g_CoordenadasEstacion = {1000, 2000, 100};
    g_AlturaInstrumento = 1.5;
    g_AlturaPrisma = 1.5;
    g_CorreccionOrientacion = 0;
    g_FactorEscala = 1;
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = 1;
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    EquipoTestSobre::TearDown();
  }
  // The corners: readings (hz, v) queued for "Punto 1" and "Punto 2", then measured.
  void MedirEsquinas(ScriptedUser& u, double hz1, double v1, double hz2, double v2) {
    // The first value of a reading tells success (1) or failure (0); then come horizontal angle,
    // vertical angle and distance. Setting siguienteCompleta back to 0 makes the driver serve
    // these two first.
    estado_->completas[0] = LecturaPrueba{1, hz1, v1, 10};
    estado_->completas[1] = LecturaPrueba{1, hz2, v2, 10};
    estado_->numCompletas = 2;
    estado_->siguienteCompleta = 0;
    // Each measurement pauses the live reading for at least half a second.
    u.Tap(u.Control(IDC_PUNTO1));
    // The label is empty until its corner has been measured. Waiting for it before the second tap
    // keeps the two readings in their order.
    u.WaitFor([&] { return !u.Text(IDC_ETIQUETA_PUNTO1).empty(); }, "the first corner");
    u.Tap(u.Control(IDC_PUNTO2));
    u.WaitFor([&] { return !u.Text(IDC_ETIQUETA_PUNTO2).empty(); }, "the second corner");
    u.Settle();
  }
  static void Escribir(ScriptedUser& u, int id, const char* texto) {
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] { SetDlgItemText(ventana, id, texto); });
  }
  // The directions turned to, "hz/v" with four decimals.
  std::vector<std::string> Giros() const {
    // Turns are taken from the driver's log, which keeps growing until VaciarRegistroPrueba
    // empties it. The text and the expression are named locals because the iterators refer to them
    // for the whole loop.
    std::vector<std::string> giros;
    const std::string registro = RegistroPrueba(estado_);
    const std::regex giro(R"(Posicionar\(([0-9.]+),([0-9.]+),1,1\))");
    for (auto i = std::sregex_iterator(registro.begin(), registro.end(), giro);
         i != std::sregex_iterator(); ++i)
      giros.push_back((*i)[1].str() + "/" + (*i)[2].str());
    return giros;
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(EscanearPuntosTest, AScanAcrossNorthStoresNumberedPointsAndSkipsAFailedReading) {
  CDlgEscanearPuntos pantalla;
  ScriptedUser user;
  std::string esquina1, boton, botonFinal, contador, aviso;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_ESCANEAR_PUNTOS);
    MedirEsquinas(u, 390, 95, 10, 100);
    esquina1 = u.Text(IDC_ETIQUETA_PUNTO1);
    // The grid's readings: the second fails; the others see the prism 10 m away, level.
    estado_->completas[2] = LecturaPrueba{1, 390, 100, 10};
    estado_->completas[3] = LecturaPrueba{0, 0, 0, 0};
    estado_->completas[4] = LecturaPrueba{1, 4, 100, 20};
    // The two corners have used entries 0 and 1. Raising the count without touching
    // siguienteCompleta lets the scan go on with entries 2 to 4, one for each of its three
    // directions.
    estado_->numCompletas = 5;
    Escribir(u, IDC_INCREMENTO_HZ, "7");
    Escribir(u, IDC_INCREMENTO_V, "5");
    u.Tap(u.Control(IDC_INICIAR));
    aviso = u.AnswerBox(IDOK);  // the end of the scan: one direction without a reading
    u.Settle();
    boton = u.Text(IDC_INICIAR);
    contador = u.Text(IDC_CONTADOR);
    // A scan that ended by itself leaves the button on Detener; this tap does not start another
    // but brings the button back to Iniciar.
    u.Tap(u.Control(IDC_INICIAR));
    u.Settle();
    botonFinal = u.Text(IDC_INICIAR);
    u.Tap(u.Control(IDOK));
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(esquina1, "H:390.000 V:95.000");
  EXPECT_EQ(Giros(), (std::vector<std::string>{"390.0000/95.0000", "397.0000/95.0000", "4.0000/95.0000"}));
  EXPECT_EQ(aviso, "1 direcciones sin lectura");
  EXPECT_EQ(boton, "Detener");  // a scan that ended by itself
  EXPECT_EQ(contador, "2");
  EXPECT_EQ(botonFinal, "Iniciar...");
  EXPECT_EQ(pantalla.PuntosLeidos(), 2);
  // Station (1000, 2000, 100), instrument and prism 1.5 m: hz 390 at 10 m is 10 m along
  // azimuth 390 gons; hz 4 at 20 m along azimuth 4 gons (sin, cos of 10 and 4 gons).
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.pun"),
            "12 1.000 2.000 3.000 X\nA3 1.000 2.000 3.000 Y\n7 0.000 0.000 0.000\n"
            "13 998.436 2009.877 100.000 Escaneado \n"
            "14 1001.256 2019.961 100.000 Escaneado \n");
}

TEST_F(EscanearPuntosTest, StepsThatWouldNeverAdvanceAreRefused) {
  for (const char* paso : {"0", "abc"}) {
    SCOPED_TRACE(paso);
    CDlgEscanearPuntos pantalla;
    ScriptedUser user;
    std::string caja, boton;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ESCANEAR_PUNTOS);
      // The corners and the horizontal step are valid, so the refusal can come from the vertical
      // step alone. The scan must not begin: the button keeps its text and no turn is logged.
      MedirEsquinas(u, 10, 90, 30, 100);
      Escribir(u, IDC_INCREMENTO_HZ, "5");
      Escribir(u, IDC_INCREMENTO_V, paso);
      u.Tap(u.Control(IDC_INICIAR));
      caja = u.AnswerBox(IDOK);
      u.Settle();
      boton = u.Text(IDC_INICIAR);
      u.Tap(u.Control(IDCANCEL));
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(boton, "Iniciar...");
    EXPECT_FALSE(caja.empty());
    EXPECT_TRUE(Giros().empty());
  }
}

TEST_F(EscanearPuntosTest, StoppingOrClosingMidScanWaitsForTheWorker) {
  for (bool cerrar : {false, true}) {
    SCOPED_TRACE(cerrar ? "closed mid-scan" : "stopped mid-scan");
    // Emptied for each pass, so that the lines counted at the end are the points of this scan.
    WriteDeviceFile("\\obra\\obra.pun", "");
    CDlgEscanearPuntos pantalla;
    ScriptedUser user;
    std::string boton;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_ESCANEAR_PUNTOS);
      // With steps of 1 this is a grid of 100 by 100 directions. At 40 ms a reading it would take
      // at least 400 seconds, so the scan cannot finish before it is stopped.
      MedirEsquinas(u, 0, 50, 100, 150);
      estado_->fija = LecturaPrueba{1, 50, 100, 10, 40};  // 40 ms a reading
      Escribir(u, IDC_INCREMENTO_HZ, "1");
      Escribir(u, IDC_INCREMENTO_V, "1");
      u.Tap(u.Control(IDC_INICIAR));
      u.WaitFor([&] { return u.Text(IDC_CONTADOR) == "2"; }, "two points stored");
      if (cerrar) {
        // Closing without stopping first: DoModal may return only after the worker is done,
        // because the screen object is destroyed soon afterwards.
        u.Tap(u.Control(IDOK));
        return;
      }
      u.Tap(u.Control(IDC_INICIAR));
      u.WaitFor([&] { return u.Text(IDC_INICIAR) == "Iniciar..."; }, "the scan stopped");
      boton = u.Text(IDC_INICIAR);
      u.Tap(u.Control(IDOK));
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(pantalla.Escaneando() && !cerrar);
    if (!cerrar) {
      EXPECT_EQ(boton, "Iniciar...");
    }
    // Whatever the worker stored before it saw the stop is counted, and nothing after.
    const std::string puntos = ReadDeviceFile("\\obra\\obra.pun");
    // One line is one stored point. The worker may finish another after the counter showed 2, so
    // the exact number is open, but the file and PuntosLeidos must agree.
    const int lineas = static_cast<int>(std::count(puntos.begin(), puntos.end(), '\n'));
    EXPECT_GE(lineas, 2);
    EXPECT_LT(lineas, 100 * 100);
    EXPECT_EQ(lineas, pantalla.PuntosLeidos());
    const int giros = static_cast<int>(Giros().size());
    // 200 ms is the time of five readings, enough for a worker still running to turn the
    // instrument again.
    platform::ui::PumpMessages(200);
    EXPECT_EQ(static_cast<int>(Giros().size()), giros) << "no turn after the end";
    VaciarRegistroPrueba(estado_);
    estado_->fija = LecturaPrueba{1, 100, 100, 10};
  }
}

}  // namespace
