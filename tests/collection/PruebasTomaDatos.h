// What the data-collection screen tests share: the instrument fixture on the display with
// typed readings (manual mode), a configuration without corrections or prism constant, and
// an oriented station E1 at (1000, 2000, 100), instrument and target height 1.5, as both
// the current station and its data-collection copy.
#pragma once

#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "project/Proyecto.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas {

class TomaDatosTest : public EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    Configurar([](RegConfiguracion& c) {
      c.constantePrisma = 0.0;
      c.correccionEsfericidad = 0;
      c.reduccionNivelMar = 0;
      c.conPrisma = 1;
      c.teclaCaptura = 193;
      c.tecladoAlFoco = 0;
      c.intervaloLecturas = 1;
      c.coordenadasAbsolutas = 1;
      c.distanciaReducida = 1;
      c.mostrarDesnivel = 0;
    });
    g_ModoManual = 1;
    std::strcpy(g_NombreEstacion, "E1");
    std::strcpy(g_NombreEstacionLecturas, "E1");
    g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = RegPunto3D{1000, 2000, 100};
    g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 1.5;
    g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0;
    g_AlturaPrisma = 1.5;
    g_FactorEscala = 1.0;
    g_EstacionOrientada = 1;
    g_EstacionLecturasValida = 1;
  }
  // The test driver in place of typed readings: its state, the fixed reading 100 gon level
  // at 10 m until the test sets another.
  EstadoPruebaDriver* AbrirDriverPrueba() {
    g_ModoManual = 0;
    return AbrirPrueba("ZQ_PruebaNormal");
  }
  // The project "\\obra\\obra.prj" with its points file holding `puntos`.
  void CrearObra(const char* puntos) {
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
    std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", kObra);
    ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
    WriteDeviceFile(kPuntosObra, puntos);
    ASSERT_EQ(AsignarComponenteProyecto(kPuntosObra, COMPONENTE_PUNTOS), 1);
  }
  static constexpr const char* kObra = "\\obra\\obra.prj";
  static constexpr const char* kPuntosObra = "\\obra\\obra.pun";

  void TearDown() override {
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    g_EstacionOrientada = g_EstacionLecturasValida = 0;
    g_NombreEstacion[0] = g_NombreEstacionLecturas[0] = '\0';
    g_FactorEscala = 1.0;
    EquipoTestSobre::TearDown();
  }
};

}  // namespace pruebas
