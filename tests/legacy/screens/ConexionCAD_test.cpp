// The older CAD link against a stand-in for ORVCAD at the path the registry names: the
// macro and parameter bytes, each answer code, answers that are no answer, the peer's end,
// the wait's time limit, refused texts, and the keys typed only into a window of ORVCAD's
// title (a test window of the display), never into the window in front.
#include "resources/dialogos/ConexionCAD.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "legacy/screens/DlgConexionCAD.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "platform/base/registry.h"
#include "platform/base/system.h"
#include "platform/base/unicode.h"
#include "platform/ui/display.h"
#include "tests/support/build_paths.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

namespace fs = std::filesystem;

const char* const kMacroFija =
    "(xload \"orvVEXDRAW\")\n"
    "(setvar \"filedia\" 0)\n"
    "pulldown \\orvcad\\support\\menuest.mnu\n"
    "(setvar \"filedia\" 1)\n";

// A window of the display that stands for ORVCAD's (or any other program's) main window:
// it keeps the characters typed into it and, on Enter, runs the answer of the test.
class VentanaPrueba : public CWnd {
 public:
  std::string tecleado;
  std::function<void()> alIntro;
  bool Crear(const char* titulo) {
    return CreateEx(0, nullptr, titulo, WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0) !=
           FALSE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHAR) {
      tecleado += static_cast<char>(wParam);
      if (wParam == 13 && alIntro) alIntro();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ConexionCADTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    platform::SetMessageBoxHandler(nullptr);  // the recorder answers the link's boxes
    platform::MessageBoxRecorder::Clear();
    g_CADEnEjecucion = 0;
    g_VentanaCAD = nullptr;
    ReleaseProcess(&g_ProcesoCAD);
    CDlgConexionCAD::FijarLimiteEspera(20000);
    setenv("ORVZQ_RAIZ_CAD", Root().c_str(), 1);
    setenv("ORVZQ_GUION_CAD", (Root() + "/guion.txt").c_str(), 1);
  }
  void TearDown() override {
    Reiniciar();
    CDlgConexionCAD::FijarLimiteEspera(10 * 60 * 1000);
    ScreenTest::TearDown();
  }
  // ORVCAD stopped, the link's state and the exchanged files gone: a case starts afresh.
  void Reiniciar() {
    if (g_ProcesoCAD.processId > 0 && !g_ProcesoCAD.ended) kill(g_ProcesoCAD.processId, SIGKILL);
    ReleaseProcess(&g_ProcesoCAD);
    g_CADEnEjecucion = 0;
    g_VentanaCAD = nullptr;
    for (const char* f : {"macro.mcr", "parametros.txt", "parametrosOut.txt", "orden.txt"})
      fs::remove(fs::path(Root()) / f);
    platform::MessageBoxRecorder::Clear();
  }
  // ORVCAD's answer, as the peer writes it.
  static void Responder(const std::string& raiz, const char* texto) {
    std::ofstream(raiz + "/parametrosOut.txt", std::ios::binary | std::ios::trunc) << texto;
  }
  // ORVCAD's folder in the registry and the stand-in in it.
  void InstalarCAD(const char* carpeta = "\\Programas\\ORVCAD") {
    HKEY clave = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\ORVCAD\\path", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &clave, nullptr),
              ERROR_SUCCESS);
    const std::u16string valor = platform::Utf8ToUtf16(carpeta);
    ASSERT_EQ(RegSetValueEx(clave, u"CAD", 0, REG_SZ, reinterpret_cast<const BYTE*>(valor.c_str()),
                            static_cast<DWORD>((valor.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(clave);
    const fs::path destino = fs::path(platform::NativePath(carpeta)) / "orvcad.exe";
    fs::create_directories(destino.parent_path());
    // A stand-in left running by an earlier case keeps its own copy: a new file is put in
    // its place rather than written over one being executed.
    std::error_code sinFichero;
    fs::remove(destino, sinFichero);
    fs::copy_file(std::string(testsupport::TestProgramsDir()) + "/ProgramaORVCADPrueba", destino);
  }
  void Guion(const std::string& ordenes) { WriteDeviceFile("\\guion.txt", ordenes); }
  std::string Fichero(const char* ruta) { return ReadDeviceFile(ruta); }
  static std::vector<std::string> Cajas() {
    std::vector<std::string> textos;
    for (const auto& caja : platform::MessageBoxRecorder::Take()) textos.push_back(caja.text);
    return textos;
  }
  // ORVCAD started and left running (its stand-in stays up after answering 2).
  void CADEnMarcha() {
    InstalarCAD();
    Guion("espera 100\nresponde \\ncomando=2\n");
    CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
    enlace.AbrirCAD();
    ASSERT_EQ(g_CADEnEjecucion, 1);
    Cajas();
  }
};

const std::string kSinDibujo =
    "El proyecto no tiene una cartografia asociada\n"
    "Debe crear un dibujo antes de ejecutar algun comando";

TEST_F(ConexionCADTest, ThePickedPointComesBackWithTheMacroThatOpensTheDrawing) {
  InstalarCAD();
  Guion("espera 300\nresponde \\nnulo=0\\ncomando=6\\nx=1000.5\\ny=2000.25\n");
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf,");
  EXPECT_STREQ(enlace.RutaDibujo(), "\\obra\\plano.dxf");
  double x = 0, y = 0;
  EXPECT_TRUE(enlace.LeerPuntoCAD(&x, &y, true));
  EXPECT_DOUBLE_EQ(x, 1000.5);
  EXPECT_DOUBLE_EQ(y, 2000.25);
  EXPECT_EQ(Cajas(), (std::vector<std::string>{"Coordenada X: 1000.500\nCoordenada Y: 2000.250"}));
  EXPECT_EQ(Fichero("\\macro.mcr"), std::string("QOPEN \\obra\\plano.dxf\n") + kMacroFija + "orv_pto\n");
  EXPECT_EQ(Fichero("\\orden.txt"), "\\Programas\\ORVCAD\\orvcad.exe -m \\macro.mcr\n");
  EXPECT_EQ(Fichero("\\parametrosOut.txt"), "\nnulo=0");  // reset after the answer
  EXPECT_EQ(g_CADEnEjecucion, 1);
}

TEST_F(ConexionCADTest, WithoutDrawingTheMacroHasNeitherTheDrawingNorTheCommand) {
  InstalarCAD();
  Guion("espera 200\nresponde \\ncomando=2\n");
  CDlgConexionCAD enlace(nullptr, nullptr);
  EXPECT_TRUE(enlace.InsertarPuntosAutomatico());
  EXPECT_EQ(Cajas(), (std::vector<std::string>{kSinDibujo}));
  EXPECT_EQ(Fichero("\\macro.mcr"), kMacroFija);
  EXPECT_EQ(enlace.CodigoRespuesta(), 2);
}

TEST_F(ConexionCADTest, EachAnswerCodeEndsTheWaitAsItMeans) {
  struct Caso {
    const char* respuesta;
    int codigo;        // the answer taken
    int enEjecucion;   // ORVCAD still counted as running
    bool convertido;   // the polyline command's result
  } casos[] = {
      {"\\ncomando=1", 1, 0, false},
      {"\\ncomando=2", 2, 1, false},
      {"\\ncomando=7", 7, 1, false},
      {"\\ncomando=8", 8, 1, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.respuesta);
    InstalarCAD();
    Guion(std::string("espera 200\nresponde ") + caso.respuesta + "\n");
    CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
    EXPECT_EQ(enlace.ConvertirPolilineaEnEje("\\obra\\nuevo.eje"), caso.convertido);
    EXPECT_EQ(enlace.CodigoRespuesta(), caso.codigo);
    EXPECT_EQ(g_CADEnEjecucion, caso.enEjecucion);
    EXPECT_EQ(Fichero("\\parametros.txt"), "\nficheroEje=\\obra\\nuevo.eje");
    EXPECT_EQ(Cajas().size(), caso.convertido ? 0u : 1u);  // "No ha seleccionado coordenadas"
    Reiniciar();
  }
}

TEST_F(ConexionCADTest, AnswersThatAreNoAnswerKeepTheWaitUntilThePeerEnds) {
  // Each of these is ignored; then ORVCAD ends, which ends the wait without an answer.
  const char* basuras[] = {"\\ncomando=6x\\nx=1\\ny=2", "\\ncomandos=2",
                           "\\ncomando=6\\nx=nan\\ny=2"};
  for (const char* basura : basuras) {
    SCOPED_TRACE(basura);
    InstalarCAD();
    Guion(std::string("espera 200\nresponde ") + basura + "\nespera 700\nsale 3\n");
    CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
    double x = -1, y = -1;
    EXPECT_FALSE(enlace.LeerPuntoCAD(&x, &y, true));
    EXPECT_EQ(enlace.CodigoRespuesta(), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(g_CADEnEjecucion, 0);  // the peer's end was seen
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"No ha seleccionado coordenadas"}));
    Reiniciar();
  }
}

TEST_F(ConexionCADTest, AWaitWithoutAnswerEndsAtItsLimitWithCadStillRunning) {
  InstalarCAD();
  Guion("");  // the stand-in stays up and never answers
  CDlgConexionCAD::FijarLimiteEspera(1500);
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  const DWORD inicio = GetTickCount();
  EXPECT_FALSE(enlace.LeerPuntoCAD(nullptr, nullptr, false));
  EXPECT_LT(GetTickCount() - inicio, 5000u);
  EXPECT_EQ(g_CADEnEjecucion, 1);
  EXPECT_EQ(enlace.CodigoRespuesta(), 0);
}

TEST_F(ConexionCADTest, TextsThatWouldChangeTheMacroOrTheFilesAreRefused) {
  InstalarCAD();
  Guion("responde \\ncomando=2\n");
  const char* dibujos[] = {"\\obra\\plano.dxf\nERASE", "\\obra\\pla\"no.dxf", "\\obra\\p\tl.dxf"};
  for (const char* dibujo : dibujos) {
    SCOPED_TRACE(dibujo);
    CDlgConexionCAD enlace(nullptr, dibujo);
    enlace.NavegarGPS();
    EXPECT_FALSE(fs::exists(fs::path(Root()) / "macro.mcr"));
    EXPECT_EQ(g_CADEnEjecucion, 0);
  }
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  EXPECT_FALSE(enlace.ConvertirPolilineaEnEje("\\obra\\eje.eje\r\nficheroEje=\\otro"));
  EXPECT_FALSE(fs::exists(fs::path(Root()) / "parametros.txt"));
  EXPECT_FALSE(fs::exists(fs::path(Root()) / "orden.txt"));
  // The new point's fields.
  EXPECT_EQ(CDlgConexionCAD::EscribirNuevoPunto("P\t1", 1, 2, 3, "EJE"), 0);
  EXPECT_EQ(CDlgConexionCAD::EscribirNuevoPunto("P1", 1, 2, 3, "EJE\n"), 0);
  EXPECT_EQ(CDlgConexionCAD::EscribirNuevoPunto("P1", 1000.5, 2000.25, 99.125, "EJE"), 1);
  EXPECT_EQ(CDlgConexionCAD::EscribirNuevoPunto("P2", -1, 0, 0, "BORDE"), 1);
  EXPECT_EQ(Fichero("\\nuevoPunto.txt"),
            "P1\t1000.500000\t2000.250000\t99.125000\tEJEP2\t-1.000000\t0.000000\t0.000000\tBORDE");
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(ConexionCADTest, TheRegistryValueMissingMeansNoProgram) {
  char ruta[260] = "x";
  EXPECT_STREQ(CDlgConexionCAD::ObtenerRutaProgramaCAD(ruta, sizeof ruta), "");
  EXPECT_FALSE(CDlgConexionCAD::ExisteProgramaCAD());
  HKEY clave = nullptr;
  // The lookup only reads: the key is not created.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\ORVCAD\\path", 0, KEY_READ, &clave),
            ERROR_FILE_NOT_FOUND);
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  EXPECT_FALSE(enlace.InsertarPuntosAutomatico());
  EXPECT_EQ(g_CADEnEjecucion, 0);
  InstalarCAD();
  EXPECT_STREQ(CDlgConexionCAD::ObtenerRutaProgramaCAD(ruta, sizeof ruta),
               "\\Programas\\ORVCAD\\orvcad.exe");
  EXPECT_TRUE(CDlgConexionCAD::ExisteProgramaCAD());
}

TEST_F(ConexionCADTest, WhileRunningTheCommandIsTypedIntoOrvcadsWindowOnly) {
  CADEnMarcha();
  VentanaPrueba otra, cad;
  ASSERT_TRUE(cad.Crear("ORVCAD"));
  ASSERT_TRUE(otra.Crear("Otra"));
  SetForegroundWindow(otra.m_hWnd);
  g_VentanaCAD = nullptr;
  const std::string raiz = Root();
  cad.alIntro = [raiz] { Responder(raiz, "\ncomando=6\nx=5.5\ny=-7.25"); };
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  double x = 0, y = 0;
  EXPECT_TRUE(enlace.LeerPuntoCAD(&x, &y, false));
  EXPECT_EQ(cad.tecleado, "orv_pto\r");
  EXPECT_EQ(otra.tecleado, "");
  EXPECT_DOUBLE_EQ(x, 5.5);
  EXPECT_DOUBLE_EQ(y, -7.25);
  // The window kept is ORVCAD's, whatever window is in front at the end of the wait.
  EXPECT_EQ(g_VentanaCAD, cad.m_hWnd);
}

TEST_F(ConexionCADTest, WhileRunningWithoutItsWindowNothingIsTypedAnywhere) {
  CADEnMarcha();
  VentanaPrueba otra;
  ASSERT_TRUE(otra.Crear("Otra"));
  SetForegroundWindow(otra.m_hWnd);
  g_VentanaCAD = otra.m_hWnd;  // a stale handle to another window is not trusted
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  EXPECT_FALSE(enlace.LeerPuntoCAD(nullptr, nullptr, false));
  EXPECT_EQ(otra.tecleado, "");
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(ConexionCADTest, AnOrvcadThatEndedBetweenCommandsIsStartedAgain) {
  CADEnMarcha();
  kill(g_ProcesoCAD.processId, SIGKILL);
  for (int i = 0; i < 100; ++i) {  // its end, as the system sees it (1 s at most)
    DWORD salida = 0;
    if (GetExitCodeProcess(&g_ProcesoCAD, &salida) && salida != STILL_ACTIVE) break;
    Pump(10);
  }
  Guion("espera 200\nresponde \\ncomando=2\n");
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  EXPECT_TRUE(enlace.InsertarPuntosAutomatico());
  EXPECT_EQ(enlace.CodigoRespuesta(), 2);
  EXPECT_EQ(Fichero("\\orden.txt"), "\\Programas\\ORVCAD\\orvcad.exe -m \\macro.mcr\n"
                                     "\\Programas\\ORVCAD\\orvcad.exe -m \\macro.mcr\n");
}

TEST_F(ConexionCADTest, NavigatingInsertionCallsBackForEveryPointAndRefusesASecondCommand) {
  CADEnMarcha();
  VentanaPrueba cad;
  ASSERT_TRUE(cad.Crear("ORVCAD-Demo"));
  int respuestas = 0;
  bool segundaRechazada = false;
  const std::string raiz = Root();
  cad.alIntro = [raiz] { Responder(raiz, "\ncomando=7"); };
  struct Datos {
    const std::string* raiz;
    int* llamadas;
    bool* rechazada;
  };
  int llamadas = 0;
  Datos datos{&raiz, &llamadas, &segundaRechazada};
  // While the link waits, a second command (a screen's tap) is refused.
  platform::ui::PostToUiThread([&] {
    CDlgConexionCAD otra(nullptr, "\\obra\\plano.dxf");
    segundaRechazada = !otra.InsertarPuntosAutomatico();
  });
  CDlgConexionCAD enlace(nullptr, "\\obra\\plano.dxf");
  const bool llamado = enlace.InsertarPuntosNavegando(
      [](void* d) {
        Datos* datos = static_cast<Datos*>(d);
        ++*datos->llamadas;
        // Two points inserted, then the command ends.
        Responder(*datos->raiz, *datos->llamadas < 2 ? "\ncomando=7" : "\ncomando=2");
      },
      &datos);
  respuestas = enlace.CodigoRespuesta();
  EXPECT_TRUE(llamado);
  EXPECT_EQ(llamadas, 2);
  EXPECT_EQ(respuestas, 2);
  EXPECT_EQ(cad.tecleado, "orv_puntos_ins_nav_gps\r");
  EXPECT_TRUE(segundaRechazada);
}

TEST_F(ConexionCADTest, ParameterFilesAreReadByExactKeyAndWholeNumbers) {
  WriteDeviceFile("\\p.txt",
                  "\nnulo=0\ncomandoX=9\ncomando=12\r\nx=-3.5\ny=7 \nz=1e5e\nw=1e999\nv=abc\n"
                  "u 2\nt=\n");
  int entero = 0;
  double real = 0;
  EXPECT_EQ(CDlgConexionCAD::LeerParametroEntero("\\p.txt", "comando", &entero), 1);
  EXPECT_EQ(entero, 12);
  EXPECT_EQ(CDlgConexionCAD::LeerParametroReal("\\p.txt", "x", &real), 1);
  EXPECT_DOUBLE_EQ(real, -3.5);
  EXPECT_EQ(CDlgConexionCAD::LeerParametroReal("\\p.txt", "y", &real), 1);
  EXPECT_DOUBLE_EQ(real, 7);
  EXPECT_EQ(CDlgConexionCAD::LeerParametroReal("\\p.txt", "z", &real), 0);
  for (const char* clave : {"w", "v", "u", "t", "falta"}) {
    EXPECT_EQ(CDlgConexionCAD::LeerParametroReal("\\p.txt", clave, &real), 0) << clave;
    EXPECT_EQ(CDlgConexionCAD::LeerParametroEntero("\\p.txt", clave, &entero), 0) << clave;
  }
  EXPECT_EQ(CDlgConexionCAD::EscribirParametroReal("\\q.txt", "x", 1.23456, "w"), 1);
  EXPECT_EQ(CDlgConexionCAD::EscribirParametroTexto("\\q.txt", "f", "a\"b", "a"), 0);
  EXPECT_EQ(CDlgConexionCAD::EscribirParametroEntero("\\q.txt", "n", -4, "a"), 1);
  EXPECT_EQ(Fichero("\\q.txt"), "\nx=1.235\nn=-4");
}

TEST_F(ConexionCADTest, TheTemplateExists) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_CONEXION_CAD, {}));
}

}  // namespace
