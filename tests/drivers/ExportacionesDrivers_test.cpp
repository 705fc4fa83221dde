// Each driver library exports exactly the entries of the interface table that name it,
// under their plain names, and nothing else: no symbol of the serial link, the core
// services or the C++ library it carries inside.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drivers/InterfazDriver.h"
#include "platform/base/modules.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/module_symbols.h"

namespace {

class ExportacionesDriver : public testsupport::DeviceTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportacionesDriver, ExportsExactlyTheEntriesOfItsRowsInTheTable) {
  const char* libreria = GetParam();
  uint32_t bit = BuscarLibreriaDriver(libreria);
  ASSERT_NE(bit, 0u);
  HMODULE modulo = LoadLibrary((std::string(libreria) + ".dll").c_str());
  ASSERT_NE(modulo, nullptr) << libreria;
  std::set<std::string> esperadas;
  for (const EntradaDriver& entrada : g_EntradasDriver) {
    bool exportada = (entrada.exportadaPor & bit) != 0;
    if (exportada) esperadas.insert(entrada.nombre);
    EXPECT_EQ(GetProcAddress(modulo, entrada.nombre) != nullptr, exportada)
        << libreria << " " << entrada.nombre;
  }
  FreeLibrary(modulo);
  EXPECT_EQ(
      testsupport::ExportedSymbols(std::string(testsupport::BinDir()) + "/" + libreria + ".so"),
      esperadas);
}

INSTANTIATE_TEST_SUITE_P(SeisLibrerias, ExportacionesDriver,
                         ::testing::Values("ZQ_Trimble5600", "ZQ_Geodimeter600", "ZQ_Geodimeter412",
                                           "ZQ_Zeiss", "ZQ_Trimble3300", "ZQ_Nikon"));
INSTANTIATE_TEST_SUITE_P(LibreriasLeica, ExportacionesDriver,
                         ::testing::Values("ZQ_LeicaTC800", "ZQ_LeicaTC800Cr", "ZQ_LeicaTC303",
                                           "ZQ_LeicaTC1100", "ZQ_LeicaT1000", "ZQ_LeicaTPS1200"));
INSTANTIATE_TEST_SUITE_P(TopconSokkia, ExportacionesDriver,
                         ::testing::Values("ZQ_TopconGTS9000", "ZQ_GTS302R", "ZQ_SokkiaSRX",
                                           "ZQ_Sokkia3100", "ZQ_Sokkia3110"));

}  // namespace
