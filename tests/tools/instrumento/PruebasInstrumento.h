// What the tests of the tools' instrument screens share: the live-reading fixture of the
// instrument link with a current project "\\obra\\obra.prj" and a station set up at a point.
#pragma once

#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "project/Proyecto.h"
#include "tests/instrument/LecturaPrueba.h"

namespace pruebas_instrumento {

class HerramientaConEstacionTest : public pruebas::LecturaTest {
 protected:
  // The project made current and the station E1 at `estacion`, instrument height 1.5 m.
  void PrepararProyectoYEstacion(const RegPunto3D& estacion) {
    WriteDeviceFile("\\obra\\obra.prj", "");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    std::strcpy(g_NombreEstacion, "E1");
    g_CoordenadasEstacion = estacion;
    g_AlturaInstrumento = 1.5;
    g_CorreccionOrientacion = 0;
    g_FactorEscala = 1;
  }
  void TearDown() override {
    g_NombreEstacion[0] = '\0';
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = g_RutaResultados[0] = '\0';
    LecturaTest::TearDown();
  }
};

}  // namespace pruebas_instrumento
