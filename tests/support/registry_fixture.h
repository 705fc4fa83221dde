// A device with the program's catalogues and a registry of its own: for the code that
// reads registry settings (section "Eje": tolerances of joints and intersections).
#pragma once

#include <cstring>

#include "core/Rutas.h"
#include "platform/base/registry.h"
#include "tests/support/device_fixture.h"

namespace testsupport {

class RegistryDeviceTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    platform::SetRegistryFile("\\registro.ini");
  }
  void TearDown() override {
    platform::SetRegistryFile(nullptr);
    DeviceTest::TearDown();
  }
};

}  // namespace testsupport
