// What the shell's screen tests share: a screen test whose program folder is the program's
// own, with the catalogues found there and the window settings at their defaults.
#pragma once

#include <cstring>

#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_shell {

class PantallaProgramaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
  }
};

}  // namespace pruebas_shell
