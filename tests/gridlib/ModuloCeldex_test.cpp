// The module Celdex.so as the program loads it: exactly its 27 entries, a fresh state on
// every load (even when the module stays in memory), no window without a table object,
// and a free right after a keyboard that leaves no thread of the module behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "tests/gridlib/PruebaCeldex.h"
#include "tests/support/build_paths.h"

namespace {

using namespace pruebas_celdex;
using testsupport::ScriptedUser;

std::string RutaModulo() {
  return std::string(testsupport::BinDir()) + "/Celdex.so";
}

bool Residente() {
  void* h = dlopen(RutaModulo().c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

TEST(ModuloCeldex, ExportsExactlyItsTwentySevenEntries) {
  FILE* nm = popen(("nm -D --defined-only " + RutaModulo() + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> simbolos;
  char linea[512];
  while (std::fgets(linea, sizeof linea, nm)) {
    char direccion[64], tipo[8], nombre[400];
    if (std::sscanf(linea, "%63s %7s %399s", direccion, tipo, nombre) == 3) simbolos.insert(nombre);
  }
  pclose(nm);
  std::set<std::string> entradas(interfaz_rejilla::kEntradas,
                                 interfaz_rejilla::kEntradas + interfaz_rejilla::kNumEntradas);
  EXPECT_EQ(entradas.size(), 27u);
  EXPECT_EQ(simbolos, entradas);
}

TEST_F(CeldexTest, WithoutIniciarNothingIsShown) {
  modulo.Texto("Campos", kColumnasPuntos);
  EXPECT_EQ(modulo.NumDeFilas(3), 4);
  modulo.RellenarGrid(1, 0, "P1");
  Mostrar();  // returns at once: no table object to report to
  EXPECT_EQ(platform::ui::InnermostModalWindow(), nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
  // Nor may the program's internals be reached by name.
  for (const char* nombre : {"ObtenerMensaje", "CDlgBase", "_ZN6celdex8CDlgBase11OnInitDialogEv",
                             "ReiniciarEstado", "g_TecladoMayusculas"}) {
    EXPECT_EQ(modulo.Entrada(nombre), nullptr) << nombre;
  }
}

TEST_F(CeldexTest, ASecondLoadStartsAfreshEvenWhenTheModuleStaysInMemory) {
  // Another handle keeps the module mapped across the program's free.
  void* otro = dlopen(RutaModulo().c_str(), RTLD_NOW);
  ASSERT_NE(otro, nullptr);
  Llenar(kColumnasPuntos, PuntosEjemplo());
  modulo.ActivarBoton(5, "Ver");
  modulo.Liberar();
  EXPECT_TRUE(Residente());
  ASSERT_TRUE(modulo.Cargar());
  // No columns, no table object, no switches are left from the first load.
  EXPECT_EQ(modulo.NumDeFilas(5), 0);
  Mostrar();
  EXPECT_EQ(platform::ui::InnermostModalWindow(), nullptr);
  modulo.Liberar();
  dlclose(otro);
  EXPECT_FALSE(Residente());
  ASSERT_TRUE(modulo.Cargar());
}

TEST_F(CeldexTest, FreeingTheModuleRightAfterAKeyboardIsSafe) {
  Llenar(kColumnasPuntos, PuntosEjemplo(), 1);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 1, 0);
    TocarCelda(u, 1, 0);
    HWND teclado = u.WaitForTemplate(546);
    u.OnUi([&] { EndDialog(teclado, IDCANCEL); });  // within its 300 ms guard
    u.WaitFor([&] { return Grid(Rejilla(u))->IsEditing(); }, "the editor");
    u.PressKey(VK_ESCAPE);  // the editor ends (with the keyboard on, its text is stored)
    u.PressKey(VK_ESCAPE);  // the window ends
    u.AnswerBox(IDYES);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  modulo.Liberar();
  // The module really went (the guard threads had ended), and loads again.
  EXPECT_FALSE(Residente());
  ASSERT_TRUE(modulo.Cargar());
}

// The landscape display needs a process of its own (ctest runs each test in one).
class CeldexApaisadoTest : public CeldexTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    const bool apaisada = testsupport::StartDisplayOfSize(320, 240);
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    ASSERT_TRUE(modulo.Cargar());
    if (!apaisada) {
      GTEST_SKIP() << "the display was started in portrait by an earlier test of this process";
    }
  }
};

TEST_F(CeldexApaisadoTest, TheButtonsStayOnALandscapeDisplay) {
  Llenar(kColumnasPuntos, PuntosEjemplo());
  modulo.ActivarBoton(5, "Ver");
  RECT insertar{}, rejilla{};
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    GetWindowRect(u.Control(IDC_INSERTAR), &insertar);
    GetWindowRect(Rejilla(u), &rejilla);
    u.SavePng("celdex_apaisado.png");
    Aceptar(u);
  });
  Mostrar();
  ASSERT_TRUE(user.Finish());
  EXPECT_LE(insertar.bottom, 240);
  EXPECT_LE(rejilla.bottom, insertar.top);
  EXPECT_GT(rejilla.right - rejilla.left, 300);
}

}  // namespace
