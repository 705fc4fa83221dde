// "Equipo. Leica TCR 800", the settings dialog of the real ZQ_LeicaTC800 and
// ZQ_LeicaTC800Cr, on the display under the scripted user, with confeq.dat in a program
// folder of the test's own.
#include "drivers/gsi/dialogo/DlgEquipoLeica.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/InterfazDriver.h"
#include "platform/base/modules.h"
#include "platform/base/settings.h"
#include "platform/ui/resources.h"
#include "platform/ui/winuser.h"
#include "tests/support/build_paths.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_gsi.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

constexpr int kPlantilla = IDD_EQUIPO_LEICA;
// The radio buttons, index 0 to 3.
constexpr int kModos[] = {IDC_INFRARROJO_BAJA, IDC_INFRARROJO_ALTA, IDC_LASER_BAJA, IDC_LASER_ALTA};
constexpr int kPuntero = IDC_PUNTERO_LASER;
constexpr int kAceptar = IDC_ACEPTAR_EQUIPO;

struct LibreriaEquipo {
  const char* nombre;
  const char* fin;    // the commands' terminator
  bool botonAceptar;  // OK is the push button 1006, and the laser box is hidden
  const char* textoLaserBaja;
  const char* textoLaserAlta;
};
// Test names and messages show the library.
void PrintTo(const LibreriaEquipo& libreria, std::ostream* salida) {
  *salida << libreria.nombre;
}

class DlgEquipoLeica : public testsupport::ScreenTest,
                       public ::testing::WithParamInterface<LibreriaEquipo> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    auto protocolo = std::make_unique<testsupport::GsiCommandProtocol>();
    ASSERT_TRUE(simulador_.Start(std::move(protocolo), 7));
    modulo_ = LoadLibrary((std::string(GetParam().nombre) + ".dll").c_str());
    ASSERT_NE(modulo_, nullptr);
    confEquipo_ = reinterpret_cast<FuncionSinArgumentos>(GetProcAddress(modulo_, "ConfEquipo"));
    auto abreCom = reinterpret_cast<FuncionAbreCom>(GetProcAddress(modulo_, "AbreCom"));
    ASSERT_TRUE(confEquipo_ && abreCom);
    ASSERT_EQ(abreCom(u"COM7:", 9600, 8, 0, 0, 0), 1);
    // confeq.dat of this test only: the library is loaded, the program folder may move.
    programa_ = Root() + "/programa";
    std::filesystem::create_directories(programa_);
    platform::SetProgramFolderNative(programa_);
  }
  void TearDown() override {
    platform::SetProgramFolderNative(testsupport::BinDir());
    if (modulo_) {
      if (auto cierraCom =
              reinterpret_cast<FuncionSinArgumentos>(GetProcAddress(modulo_, "CierraCom")))
        cierraCom();
      FreeLibrary(modulo_);
    }
    simulador_.Stop();
    ScreenTest::TearDown();
  }
  void EscribirConfEq(const std::string& contenido) {
    std::ofstream(programa_ + "/confeq.dat", std::ios::binary) << contenido;
  }
  std::string LeerConfEq() {
    std::ifstream entrada(programa_ + "/confeq.dat", std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
  }
  // The index of the checked radio button, -1 when none is, -2 when more than one is.
  static int ModoMarcado(ScriptedUser& u) {
    int marcado = -1;
    for (int i = 0; i < 4; ++i) {
      if (u.Check(kModos[i]) != BST_CHECKED) continue;
      marcado = marcado == -1 ? i : -2;
    }
    return marcado;
  }
  // The library's OK: its push button, or the dialog's own OK (Enter).
  void Aceptar(ScriptedUser& u) const {
    if (GetParam().botonAceptar)
      u.TapControl(kAceptar);
    else
      u.PressKey(VK_RETURN);
  }
  std::string Orden(const std::string& texto) const { return texto + GetParam().fin; }

  testsupport::InstrumentSimulator simulador_;
  HMODULE modulo_ = nullptr;
  FuncionSinArgumentos confEquipo_ = nullptr;
  std::string programa_;
};

TEST_P(DlgEquipoLeica, EachLibraryBringsItsOwnTemplate) {
  const platform::ui::DialogTemplate* plantilla =
      platform::ui::FindDialogTemplateFor(kPlantilla, reinterpret_cast<const void*>(confEquipo_));
  ASSERT_NE(plantilla, nullptr);
  EXPECT_EQ(plantilla->caption, "Equipo. Leica TCR 800");
  EXPECT_EQ(plantilla->cx, 136);
  EXPECT_EQ(plantilla->cy, 167);
  EXPECT_EQ(plantilla->fontSize, 8);
  // The ids of the Part's template, in the table's order.
  EXPECT_EQ(std::vector<int>(std::begin(kModos), std::end(kModos)),
            (std::vector<int>{1001, 1002, 1003, 1005}));
  EXPECT_EQ(kPuntero, 1004);
  for (int id : kModos) ASSERT_NE(plantilla->FindItem(id), nullptr) << id;
  ASSERT_NE(plantilla->FindItem(kPuntero), nullptr);
  EXPECT_EQ(plantilla->FindItem(kModos[0])->text, "Infrarojos baja precisión");
  EXPECT_EQ(plantilla->FindItem(kModos[1])->text, "Infrarojos alta precisión");
  EXPECT_EQ(plantilla->FindItem(kModos[2])->text, GetParam().textoLaserBaja);
  EXPECT_EQ(plantilla->FindItem(kModos[3])->text, GetParam().textoLaserAlta);
  EXPECT_EQ(plantilla->FindItem(kPuntero)->text, "Activar puntero láser");
  EXPECT_EQ((plantilla->FindItem(kPuntero)->style & WS_VISIBLE) != 0, !GetParam().botonAceptar);
  EXPECT_EQ(plantilla->FindItem(kAceptar) != nullptr, GetParam().botonAceptar);
}

TEST_P(DlgEquipoLeica, AStoredChoiceOpensSelectedAndOkKeepsTheNewOne) {
  EscribirConfEq("2\n1\n");
  std::atomic<int> modo{-3};
  std::atomic<UINT> puntero{0};
  std::atomic<bool> punteroVisible{false};
  ScriptedUser usuario;
  usuario.Start([&](ScriptedUser& u) {
    if (!u.WaitForTemplate(kPlantilla)) return;
    modo = ModoMarcado(u);
    puntero = u.Check(kPuntero);
    punteroVisible = IsWindowVisible(u.Control(kPuntero)) != FALSE;
    u.SavePng(std::string("equipo_leica_") + GetParam().nombre + ".png");
    u.TapControl(kModos[3]);
    if (!GetParam().botonAceptar) u.TapControl(kPuntero);  // the laser pointer off
    Aceptar(u);
  });
  EXPECT_EQ(confEquipo_(), 1);
  EXPECT_TRUE(usuario.Finish());
  EXPECT_EQ(modo.load(), 2);
  EXPECT_EQ(puntero.load(), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(punteroVisible.load(), !GetParam().botonAceptar);
  if (GetParam().botonAceptar) {
    // The hidden box keeps what the file held; the mode goes with the next full reading.
    EXPECT_EQ(LeerConfEq(), "3\n1\n");
    auto lecturaCompleta =
        reinterpret_cast<FuncionTresPunterosReales>(GetProcAddress(modulo_, "LecturaCompleta"));
    double hz = 0, v = 0, distancia = 0;
    EXPECT_EQ(lecturaCompleta(&hz, &v, &distancia), 1);
    EXPECT_EQ(simulador_.Received().substr(0, 11), Orden("SET/161/7"));
  } else {
    // Sent at once: the laser pointer, then the mode.
    EXPECT_EQ(LeerConfEq(), "3\n0\n");
    EXPECT_TRUE(simulador_.WaitForReceived(Orden("SET/36/0") + Orden("SET/161/7"), 2000));
  }
}

TEST_P(DlgEquipoLeica, CancelKeepsTheFileAndSendsNothing) {
  EscribirConfEq("0\n0\n");
  ScriptedUser usuario;
  usuario.Start([&](ScriptedUser& u) {
    if (!u.WaitForTemplate(kPlantilla)) return;
    u.TapControl(kModos[2]);
    u.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(confEquipo_(), 1);
  EXPECT_TRUE(usuario.Finish());
  EXPECT_EQ(LeerConfEq(), "0\n0\n");
  testsupport::ScreenTest::Pump(200);
  EXPECT_EQ(simulador_.Received(), "");
}

INSTANTIATE_TEST_SUITE_P(DosLibrerias, DlgEquipoLeica,
                         ::testing::Values(LibreriaEquipo{"ZQ_LeicaTC800", "\r\n", true,
                                                          "Láser baja precisión",
                                                          "Láser alta precisión"},
                                           LibreriaEquipo{"ZQ_LeicaTC800Cr", "\r", false,
                                                          "Láser con prisma", "Láser sin prisma"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The file's defects, with the library that shows the laser pointer box.
class DlgEquipoLeicaFichero : public DlgEquipoLeica {};

TEST_P(DlgEquipoLeicaFichero, AMissingShortOrOutOfRangeFileOpensWithTheDefaults) {
  // The library's mode, the dialog's default: index 1.
  auto directReflect = reinterpret_cast<FuncionEntero>(GetProcAddress(modulo_, "DirectReflect"));
  ASSERT_EQ(directReflect(1), 1);
  struct Caso {
    const char* contenido;  // null: no file
    UINT puntero;
    const char* escrito;  // after OK: the default mode, never -1
  } casos[] = {
      {nullptr, BST_UNCHECKED, "1\n0\n"},
      {"3\n", BST_UNCHECKED, "1\n0\n"},   // one line only
      {"7\n1\n", BST_CHECKED, "1\n1\n"},  // a mode outside the table
      {"-1\n0\n", BST_UNCHECKED, "1\n0\n"},
      {"2\n5\n", BST_UNCHECKED, "2\n0\n"},  // only 1 ticks the box
  };
  for (const Caso& c : casos) {
    std::filesystem::remove(programa_ + "/confeq.dat");
    if (c.contenido) EscribirConfEq(c.contenido);
    std::atomic<int> modo{-3};
    std::atomic<UINT> puntero{0};
    ScriptedUser usuario;
    usuario.Start([&](ScriptedUser& u) {
      if (!u.WaitForTemplate(kPlantilla)) return;
      modo = ModoMarcado(u);
      puntero = u.Check(kPuntero);
      Aceptar(u);
    });
    EXPECT_EQ(confEquipo_(), 1) << (c.contenido ? c.contenido : "no file");
    EXPECT_TRUE(usuario.Finish());
    const int esperado = c.escrito[0] - '0';
    EXPECT_EQ(modo.load(), esperado) << (c.contenido ? c.contenido : "no file");
    EXPECT_EQ(puntero.load(), c.puntero) << (c.contenido ? c.contenido : "no file");
    EXPECT_EQ(LeerConfEq(), c.escrito) << (c.contenido ? c.contenido : "no file");
  }
}

TEST_P(DlgEquipoLeicaFichero, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
  EscribirConfEq("0\n0\n");
  // A program folder that cannot be written (nor read: the dialog opens with defaults).
  platform::SetProgramFolderNative(Root() + "/no-existe");
  std::string texto;
  std::atomic<bool> seguiaAbierto{false};
  ScriptedUser usuario;
  usuario.Start([&](ScriptedUser& u) {
    if (!u.WaitForTemplate(kPlantilla)) return;
    u.TapControl(kModos[3]);
    Aceptar(u);
    texto = u.AnswerBox(IDOK);
    seguiaAbierto = u.WaitForTemplate(kPlantilla, 1000) != nullptr;
    u.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(confEquipo_(), 1);
  EXPECT_TRUE(usuario.Finish());
  EXPECT_EQ(texto, "No se ha podido guardar la configuración del equipo (confeq.dat)");
  EXPECT_TRUE(seguiaAbierto.load());
  EXPECT_EQ(LeerConfEq(), "0\n0\n");
  testsupport::ScreenTest::Pump(200);
  EXPECT_EQ(simulador_.Received(), "");  // nothing applied that was not saved
}

INSTANTIATE_TEST_SUITE_P(UnaLibreria, DlgEquipoLeicaFichero,
                         ::testing::Values(LibreriaEquipo{"ZQ_LeicaTC800Cr", "\r", false,
                                                          "Láser con prisma", "Láser sin prisma"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
