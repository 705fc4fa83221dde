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

#include "alignment/RegistroElementoEje.h"

#include "instrument/DlgBase.h"
#include "instrument/DlgBaseSimple.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas {

using testsupport::ScriptedUser;

inline std::string Fixture(const std::string& ruta) {
  std::ifstream f(std::string(ORVZQ_FIXTURES_DIR) + "/" + ruta, std::ios::binary);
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

}  // namespace pruebas
