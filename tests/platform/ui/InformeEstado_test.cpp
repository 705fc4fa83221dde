// The state a script that drives the program from outside reads (the StateFile setting): the
// innermost window's template, kind and caption, its fields' texts and the focused control,
// rewritten as they change; a message box over a dialog is the window while it is up; and
// nothing more is written once the report is stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/messagebox.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class InformeEstadoTest : public testsupport::ScreenTest {
 protected:
  void TearDown() override {
    platform::ui::StartStateReport("");
    std::filesystem::remove(ruta_);
    ScreenTest::TearDown();
  }
  const std::string ruta_ = ::testing::TempDir() + "estado_pantalla";
};

TEST_F(InformeEstadoTest, TheFileFollowsTheDialogItsFieldsTheFocusAndABox) {
  std::filesystem::remove(ruta_);
  platform::ui::StartStateReport(ruta_);
  CDialog dialogo(100, nullptr);
  ScriptedUser user;
  std::string alAbrir, conTexto, conCaja, trasCaja, parado;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(100);
    auto contiene = [&](const std::string& linea) {
      return Leer(ruta_).find(linea + "\n") != std::string::npos;
    };
    u.WaitFor([&] { return contiene("window 100 dialog Controles"); }, "the dialog reported");
    alAbrir = Leer(ruta_);
    HWND campo = GetDlgItem(ventana, 1001);
    u.OnUi([&] {
      SetWindowText(campo, "12.5");
      SetFocus(campo);
    });
    u.WaitFor([&] { return contiene("focus 1001 12.5"); }, "the field and its focus reported");
    conTexto = Leer(ruta_);
    // A box over the dialog, shown from a worker as the program's workers do.
    std::thread caja([] { MessageBox(nullptr, "Aviso", "OrvZQ", MB_OK); });
    u.WaitForMessageBox();
    u.WaitFor([&] { return contiene("window 0 box OrvZQ"); }, "the box reported");
    conCaja = Leer(ruta_);
    u.AnswerBox(IDOK);
    caja.join();
    u.WaitFor([&] { return contiene("window 100 dialog Controles"); }, "the dialog again");
    trasCaja = Leer(ruta_);
    // Stopped: a change is no longer written.
    u.OnUi([] { platform::ui::StartStateReport(""); });
    u.OnUi([&] { SetWindowText(campo, "7"); });
    u.Settle();
    u.Eventually([&] { return contiene("field 1001 7"); }, 500);
    parado = Leer(ruta_);
    u.OnUi([&] { dialogo.EndDialog(IDOK); });
  });
  dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  // The dialog's edit and combo boxes, in template order, the read-only one too.
  EXPECT_NE(alAbrir.find("field 1001 \nfield 1002 \nfield 1003 \nfield 1004 \n"), std::string::npos)
      << alAbrir;
  EXPECT_NE(conTexto.find("field 1001 12.5\n"), std::string::npos) << conTexto;
  EXPECT_EQ(conCaja.find("window 100"), std::string::npos) << conCaja;
  EXPECT_NE(trasCaja.find("focus 1001 12.5\n"), std::string::npos) << trasCaja;
  EXPECT_EQ(parado.find("field 1001 7"), std::string::npos) << parado;
}

}  // namespace
