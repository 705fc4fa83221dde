// A device whose program folder holds a default config.ini, for the tests of the
// vertical alignment: its operations read the curve type (parabola or circle) from
// the configuration file at every call.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "tests/support/device_fixture.h"

namespace testsupport {

class CurvaVerticalTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMsl, "\\prog\\");
    WriteDeviceFile("\\prog\\leeme.txt", "");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  }
  // Writes the curve type into config.ini.
  void FijarTipo(int parabolico) {
    RegConfiguracion reg;
    ASSERT_EQ(CargarConfiguracion(&reg), 1);
    reg.acuerdoParabolico = parabolico;
    ASSERT_EQ(GuardarConfiguracion(reg), 1);
  }
  // The curve type config.ini holds now.
  int TipoGuardado() {
    RegConfiguracion reg;
    EXPECT_EQ(CargarConfiguracion(&reg), 1);
    return reg.acuerdoParabolico;
  }
};

}  // namespace testsupport
