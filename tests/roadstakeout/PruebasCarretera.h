// What the road stake-out screen tests share: the stake-out fixture (station E1 at
// (1000, 2000, 100), oriented) with a project holding an alignment (a straight from the
// station due east to 150, then a right-hand arc of radius 200 to 300) and the cross
// sections of tests/fixtures/transversales as its current cross-section file.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "instrument/DlgBase.h"
#include "instrument/DlgBaseSimple.h"
#include "project/Proyecto.h"
#include "project/RegistroElementoEje.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/build_paths.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas {

using testsupport::ScriptedUser;

inline std::string Fixture(const std::string& ruta) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/" + ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The same alignment as records: a straight from (1000, 2000) due east to 150, then a
// right-hand arc of radius 200 to 300.
inline std::vector<RegElementoEje> EjeCarretera() {
  const double t = 150.0 / 200.0;
  return {{TIPO_REGISTRO_RECTA, 0.0, 1000.0, 2000.0, 0, 100.0, 0, 0, 0},
          {TIPO_REGISTRO_ARCO, 150.0, 1150.0, 2000.0, 0, 100.0, 0, 200.0, 0},
          {TIPO_REGISTRO_RECTA, 300.0, 1150.0 + 200.0 * std::sin(t), 1800.0 + 200.0 * std::cos(t),
           0, 100.0 + t * 200.0 / M_PI, 0, 0, 0}};
}

class ReplanteoCarreteraTest : public pruebas::ReplanteoTest {
 protected:
  void SetUp() override {
    ReplanteoTest::SetUp();
    // Straight from the station (1000, 2000) due east to 150, right-hand arc of radius 200
    // to 300.
    char eje[512];
    const double t = 0.75;
    std::snprintf(eje, sizeof eje,
                  "0.000 1000.000 2000.000 100.0000 0.000 0.000\n"
                  "150.000 1150.000 2000.000 100.0000 0.000 200.000\n"
                  "300.000 %0.6lf %0.6lf %0.6lf 0.000 0.000\n",
                  1150.0 + 200.0 * std::sin(t), 1800.0 + 200.0 * std::cos(t),
                  100.0 + t * 200.0 / M_PI);
    WriteDeviceFile(kEje, eje);
    ASSERT_EQ(AsignarComponenteProyecto(kEje, COMPONENTE_EJE), 1);
    WriteDeviceFile(kTransversales, Fixture("transversales/consultas.tra"));
    ASSERT_EQ(AsignarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES), 1);
    FijarRutaTransversalActual(kTransversales);
    Configurar([](RegConfiguracion& c) { c.prolongarEje = 0; });
  }
  void TearDown() override {
    FijarRutaTransversalActual("");
    g_TecladoAlFoco = 1;
    g_TecladoAlFocoSimple = 1;
    ReplanteoTest::TearDown();
  }
  static void Medir(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RPK_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static constexpr const char* kEje = "\\obra\\obra.eje";
  static constexpr const char* kTransversales = "\\obra\\obra.tra";
};

// The test driver's reading that measures the point (x, y, z) from the station E1 at
// (1000, 2000, 100), instrument and target heights alike: horizontal angle, zenith angle
// (gons) and the horizontal distance the driver gives.
inline LecturaPrueba LecturaHacia(double x, double y, double z) {
  const double dx = x - 1000.0, dy = y - 2000.0, dz = z - 100.0;
  const double h = std::hypot(dx, dy);
  double hz = std::atan2(dx, dy) * 200.0 / M_PI;
  if (hz < 0) hz += 400.0;
  return LecturaPrueba{1, hz, std::atan2(h, dz) * 200.0 / M_PI, h};
}

// Tracking work on a section screen already loaded, against the test driver whose fixed
// reading is `refusada` (one the screen cannot compute): the reading's refusal waits in
// the line `idLinea`; then every tracking reading fails (changed while the reader is
// paused) until the measured point is cleared; "Grabar" (its command posted) answers with
// a box. What the screen showed: the line, whether the screen alone was up, the box.
struct RegCiclosSeccion {
  std::string linea, aviso;
  bool sinCaja = false;
};
template <typename Pantalla>
RegCiclosSeccion CiclosSinLecturaEnSeccion(Pantalla& pantalla, EstadoPruebaDriver* driver,
                                           int plantilla, int idLinea, int idGrabar) {
  RegCiclosSeccion r;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(plantilla);
    u.WaitFor([&] { return pantalla.LecturasPaso() >= 1; }, "a tracking reading", 10000);
    u.WaitFor([&] { return !u.Text(idLinea).empty(); }, "the refusal", 10000);
    u.OnUi([&] {
      pantalla.PausarLectura();
      driver->resultado[kEntradaLecturaTracking] = 0;
      pantalla.ReanudarLectura();
    });
    u.WaitFor([&] { return !PuntoReplanteoDefinido(pantalla.PuntoMedido()); }, "point cleared",
              10000);
    r.linea = u.Text(idLinea);
    r.sinCaja = u.ActiveWindow() == ventana;
    HWND grabar = u.Control(idGrabar);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(idGrabar, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
    r.aviso = u.AnswerBox(IDOK);
    u.TapAt(240 - 18, 10);
  });
  pantalla.DoModal();
  EXPECT_TRUE(user.Finish());
  return r;
}

}  // namespace pruebas
