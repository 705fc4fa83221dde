// What the cross-section survey tests share: the station fixture's project with a straight
// alignment running north along x = 1010 from chainage 0 at y = 2000 to chainage 200, the
// project's code database, and the current cross-section file emptied around each test.
#pragma once

#include <cstdio>

#include "core/Rutas.h"
#include "project/Proyecto.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace pruebas_perfil {

constexpr const char* kEje = "\\obra\\obra.eje";
constexpr const char* kTransversales = "\\obra\\obra.tra";

class PerfilTransversalTest : public pruebas_estacion::PantallaEstacionTest {
 protected:
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    RegProyecto reg;
    ASSERT_EQ(AsignarComponenteRegProyecto(&reg, "obra.eje", COMPONENTE_EJE,
                                           pruebas_estacion::kProyecto),
              1);
    WriteDeviceFile(kEje,
                    "0.000 1010.000 2000.000 0.0000 0.000 0.000\n"
                    "200.000 1010.000 2200.000 0.0000 0.000 0.000\n");
    // The project's code database, which the project drawing reads.
    WriteDeviceFile("\\obra\\obra.bdc", "TRANSV;Transversal\n");
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
    g_FicheroTransversalActual[0] = '\0';
  }
  void TearDown() override {
    g_FicheroTransversalActual[0] = '\0';
    PantallaEstacionTest::TearDown();
  }
  // An empty cross-section file in the project, made current.
  void ConTransversales() {
    WriteDeviceFile(kTransversales, "");
    ASSERT_EQ(AsignarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES), 1);
    std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", kTransversales);
  }
};

}  // namespace pruebas_perfil
