// The end of a base-dialog screen in remote-control mode: the screen starts the
// remote-control reader, and its closer closes the instrument's port (port 3, opened
// around the reading screens) only once that reader has finished, even when the reader
// outlasts the closer's ten waits.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"
#include "platform/base/system.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/instrument/PantallasPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::Pantalla;
using testsupport::ScriptedUser;

struct LectorRemoto {
  EstadoPruebaDriver* driver = nullptr;
  std::atomic<int> ciclos{0};
  std::atomic<bool> detenido{false};
  std::atomic<bool> soltar{false};
  std::atomic<int> cierresAlTerminar{-1};  // CierraCom calls when the reader ended
};
LectorRemoto* g_Remoto = nullptr;

void HiloLecturaRemotoSimulado(CDlgBase* dialogo) {
  LectorRemoto& lector = *g_Remoto;
  while (!dialogo->LecturaDetenida()) {
    ++lector.ciclos;
    Sleep(20);
  }
  lector.detenido = true;
  while (!lector.soltar) Sleep(5);
  lector.cierresAlTerminar = LlamadasPrueba(lector.driver, kEntradaCierraCom);
}

class CierreRemotoTest : public pruebas::EquipoTest {
 protected:
  void SetUp() override {
    pruebas::EquipoTest::SetUp();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ASSERT_TRUE(platform::ui::Initialize());
    platform::SetMessageBoxHandler(nullptr);  // the recorder keeps (and answers) the boxes
    RestablecerConfiguracionVentana();
    lector_.driver = EstadoModulo("ZQ_PruebaRC");
    ASSERT_TRUE(lector_.driver);
    g_Remoto = &lector_;
    // The remote-control unit on port 3: opened for the reading screens only.
    Configurar([](RegConfiguracion& c) {
      c.puerto = 3;
      c.lecturaContinua = 1;
    });
    pruebas::g_GuionRC.puerto = 3;
    ASSERT_EQ(AbrirEquipo(Ruta("ZQ_PruebaRC").c_str()), 1);
    ASSERT_EQ(AbrirPuertoEquipo(), 1);
    ASSERT_EQ(g_ControladorEquipo.PuertoAbierto(), 1);
    // Only the remote-control reader: the normal one must not be chosen.
    FijarHilosLectura(nullptr, &HiloLecturaRemotoSimulado);
  }
  void TearDown() override {
    FijarHilosLectura(nullptr, nullptr);
    platform::ui::EndAllModalLoops(IDCANCEL);
    for (HWND hwnd : platform::ui::TopLevelWindows()) DestroyWindow(hwnd);
    g_Remoto = nullptr;
    pruebas::EquipoTest::TearDown();
  }
  LectorRemoto lector_;
};

TEST_F(CierreRemotoTest, ThePortIsClosedOnlyAfterTheReaderHasFinished) {
  Pantalla pantalla;
  pantalla.preparar = [](Pantalla& p) {
    p.AnadirBotonAceptar();
    p.PrepararLectura(1710);
  };
  ScriptedUser user;
  int cierresTrasCaja = -1;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(pruebas::kPlantilla);
    u.WaitFor([&] { return lector_.ciclos > 0; }, "the remote-control reader");
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return lector_.detenido.load(); }, "the reader to see the stop");
    // The reader is still in its exchange after the ten waits: the box (answered by the
    // recorder), and neither the port closed nor the screen ended.
    u.WaitFor([] { return platform::MessageBoxRecorder::Count() > 0; }, "the box", 10000);
    Sleep(200);
    u.OnUi([&] {
      cierresTrasCaja = lector_.driver->llamadas[kEntradaCierraCom];
      abierta = IsWindowVisible(pantalla.m_hWnd) != FALSE;
    });
    lector_.soltar = true;
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(Textos(), std::vector<std::string>{"Ventana Finalizada"});
  EXPECT_EQ(cierresTrasCaja, 0);
  EXPECT_TRUE(abierta);
  EXPECT_EQ(lector_.cierresAlTerminar, 0);
  EXPECT_EQ(lector_.driver->llamadas[kEntradaCierraCom], 1);
  EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
}

}  // namespace
