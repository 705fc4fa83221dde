// The older field-book file menu: the status line, choosing (the project kept in step, the
// stations scratch file emptied, a cancelled choice changing nothing), creating, deleting
// the current field book or another file, the hidden editor without field book, and the
// project drawn in the graphic view through the drawing entry.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "collection/EntradasTomaDatos.h"
#include "core/SeleccionFichero.h"
#include "legacy/screens/DlgMenuLevantamiento.h"
#include "legacy/screens/EstacionesTemporales.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/VistaMapa.h"
#include "resources/dialogos/MenuLevantamiento.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using pruebas_estacion::kLecturas;
using pruebas_estacion::kProyecto;
using testsupport::ScriptedUser;

// The files the browser "chooses", in turn; "" cancels.
std::deque<std::string> g_Elecciones;

// Each call consumes one entry of the queue. An empty string and an exhausted queue both return 0,
// the cancelled answer, and leave the two buffers untouched.
int NavegadorGuionizado(const RegPeticionFichero&, char* ruta, char* nombre) {
  if (g_Elecciones.empty()) return 0;
  const std::string eleccion = g_Elecciones.front();
  g_Elecciones.pop_front();
  if (eleccion.empty()) return 0;
  // The longest path used here has 255 characters, which with its terminator fills the 256 bytes
  // exactly; a longer one would be cut.
  std::snprintf(ruta, 256, "%s", eleccion.c_str());
  // The name is what follows the last backslash: "\obra\otro.lea" gives "otro.lea". Without a
  // backslash, rfind returns npos, which plus one wraps to 0, so the whole string is the name.
  std::snprintf(nombre, 256, "%s", eleccion.substr(eleccion.rfind('\\') + 1).c_str());
  return 1;
}

// What the last call of DibujoPrueba received. Both globals outlive a test, so the drawing test
// resets them before it opens the menu.
std::vector<int> g_ElementosDibujados;
CVistaMapa* g_VistaDibujada = nullptr;

// Draws nothing: it copies the element numbers, so that they can be compared after the menu has
// closed, and keeps the view for the script to query.
void DibujoPrueba(CVistaMapa* vista, const int* elementos, int n, const char*) {
  g_ElementosDibujados.assign(elementos, elementos + n);
  g_VistaDibujada = vista;
}

// Replaces the file browser by the scripted queue, so that a test fills g_Elecciones before it
// taps a button that asks for a file.
class MenuLevantamiento : public pruebas_estacion::PantallaEstacionTest {
 protected:
  // The queue is global: choices left over by an earlier test would otherwise answer this one's
  // browser.
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    g_Elecciones.clear();
    FijarNavegadorFicheros(&NavegadorGuionizado);
  }
  // Both hooks are process-wide. The drawing hook is cleared here for every test, though only the
  // drawing test sets it, so a failed assertion there cannot leave it installed.
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    FijarDibujoProyectoVista(nullptr);
    PantallaEstacionTest::TearDown();
  }
  std::string Temporal() {
    char ruta[260];
    RutaEstacionesTemporales(ruta, sizeof ruta);
    return ruta;
  }
  // A project without the field-book entry gives "", which is how the deletion test recognises
  // that the entry has gone.
  static std::string LibroDelProyecto() {
    char ruta[260] = "";
    if (ObtenerComponenteProyecto(ruta, COMPONENTE_LECTURAS, kProyecto) != 1) return "";
    return ruta;
  }
  // Runs the menu: taps the button, answers the boxes with the replies given, and closes
  // it; the boxes' texts and the status line before and after.
  struct Salida {
    // Texts in the order the boxes were answered, one for each reply passed to Pulsar.
    std::vector<std::string> cajas;
    std::string estadoAntes, estadoDespues;
  };
  // The command is posted, not sent: posting returns at once, so the script is free to answer the
  // boxes the handler opens. It also reaches the hidden editor's button, which a tap could not.
  // The list of replies must match the boxes expected, since each reply takes one box.
  Salida Pulsar(CDlgMenuLevantamiento& menu, int boton, std::vector<int> respuestas) {
    Salida salida;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_MENU_LEVANTAMIENTO);
      u.OnUi([&] { salida.estadoAntes = menu.TextoEstado().GetString(); });
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, MAKEWPARAM(boton, BN_CLICKED), 0); });
      for (int respuesta : respuestas) salida.cajas.push_back(u.AnswerBox(respuesta));
      u.Settle();
      u.OnUi([&] { salida.estadoDespues = menu.TextoEstado().GetString(); });
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
    });
    // DoModal blocks until the script posts IDCANCEL, so the script has to be started first. The
    // result is complete only once Finish has returned.
    EXPECT_EQ(menu.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.Finish());
    return salida;
  }
  // Rebuilds the status line from the same message table as the screen: Estado("obra.lea", 1) is
  // the first label, ": obra.lea", three spaces, the second label and ": 1".
  std::string Estado(const char* fichero, int registros) {
    return Msg(0, 5, 100) + ": " + fichero + "   " + Msg(0, 6, 19) + ": " +
           std::to_string(registros);
  }
};

TEST_F(MenuLevantamiento, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MENU_LEVANTAMIENTO,
      {IDC_ML_SELECCIONAR, IDC_ML_NUEVO, IDC_ML_BORRAR, IDC_ML_POSICIONAMIENTOS,
       IDC_ML_LECTURA_PUNTOS, IDC_ML_LECTURA_ESTACIONES, IDC_ML_DIBUJAR, IDC_ML_EDITAR}));
}

// The chosen book has two records, one S and one P, hence the 2 in the status line afterwards. The
// choice also has to clear the station flag, because the station set up belonged to the previous
// book.
TEST_F(MenuLevantamiento, ChoosingAFieldBookKeepsTheProjectInStep) {
  WriteDeviceFile("\\obra\\otro.lea", "S B2 1.500 0.0000\nP 1 0.0000 100.0000 10.000 1.500 EJE\n");
  // Starts with a record in it, so that finding it empty later proves that the choice emptied it.
  WriteDeviceFile(Temporal(), "E-5 100.0 200.0 50.0\n");
  g_Elecciones = {"\\obra\\otro.lea"};
  g_EstacionEstablecida = 1;
  CDlgMenuLevantamiento menu;
  const Salida salida = Pulsar(menu, IDC_ML_SELECCIONAR, {});
  EXPECT_EQ(salida.estadoAntes, Estado("obra.lea", 1));
  EXPECT_EQ(salida.estadoDespues, Estado("otro.lea", 2));
  EXPECT_EQ(LibroDelProyecto(), "\\obra\\otro.lea");
  EXPECT_EQ(ReadDeviceFile(Temporal()), "");
  EXPECT_EQ(g_EstacionEstablecida, 0);
  EXPECT_TRUE(menu.TieneFichero());
}

// Two separate menus: the first chooses the current book again, the second cancels. Choosing again
// still empties the scratch file, while cancelling keeps the station flag.
TEST_F(MenuLevantamiento, ChoosingTheCurrentOneAgainOrCancellingChangesNoProject) {
  const std::string proyecto = ReadDeviceFile(kProyecto);
  WriteDeviceFile(Temporal(), "E-5 100.0 200.0 50.0\n");
  // The directory is in capitals on purpose: the path must be recognised as the project's own
  // whatever its case, and the project file stay identical byte for byte.
  g_Elecciones = {"\\OBRA\\obra.lea"};
  {
    CDlgMenuLevantamiento menu;
    Pulsar(menu, IDC_ML_SELECCIONAR, {});
  }
  EXPECT_EQ(ReadDeviceFile(kProyecto), proyecto);
  EXPECT_EQ(ReadDeviceFile(Temporal()), "");
  g_Elecciones = {""};  // cancelled: the menu keeps its field book
  // Set again after the first menu, so that the check at the end speaks only of the cancelled
  // choice.
  g_EstacionEstablecida = 1;
  CDlgMenuLevantamiento menu;
  const Salida salida = Pulsar(menu, IDC_ML_SELECCIONAR, {});
  EXPECT_STREQ(menu.RutaLecturas(), "\\obra\\obra.lea");
  EXPECT_EQ(salida.estadoDespues, Estado("obra.lea", 1));
  EXPECT_EQ(g_EstacionEstablecida, 1);
}

// A field book whose path the project file cannot hold (its line would pass 254
// characters), chosen or created: the project's box, the project file as it was, and the
// menu still on the project's field book with the station kept.
TEST_F(MenuLevantamiento, AFieldBookTheProjectRefusesLeavesBothOnTheirFieldBook) {
  const std::string proyecto = ReadDeviceFile(kProyecto);
  // 1 + 200 + 1 + 49 + 4 = 255 characters: already over the 254 of a project line before any key
  // is added, yet still short enough for the browser's 256-byte buffer.
  const std::string larga = "\\" + std::string(200, 'd') + "\\" + std::string(49, 'l') + ".lea";
  WriteDeviceFile(larga, "S B2 1.500 0.0000\n");
  // Both buttons must meet the same refusal. The choice and the flag are set in each round, as the
  // browser removes the entry it returns.
  for (int boton : {IDC_ML_SELECCIONAR, IDC_ML_NUEVO}) {
    SCOPED_TRACE(boton);
    g_Elecciones = {larga};
    g_EstacionEstablecida = 1;
    CDlgMenuLevantamiento menu;
    const Salida salida = Pulsar(menu, boton, {IDOK});
    EXPECT_EQ(salida.cajas, (std::vector<std::string>{Msg(0, 5, 50)}));
    EXPECT_EQ(ReadDeviceFile(kProyecto), proyecto);
    EXPECT_STREQ(menu.RutaLecturas(), "\\obra\\obra.lea");
    EXPECT_EQ(salida.estadoDespues, Estado("obra.lea", 1));
    EXPECT_EQ(g_EstacionEstablecida, 1);
  }
}

// Two outcomes of the same button: an existing file is emptied and becomes the project's book with
// 0 records; a path in a directory that does not exist raises one box and leaves the project on
// the book created before.
TEST_F(MenuLevantamiento, ANewFieldBookIsCreatedEmptyAndAFailureIsTold) {
  WriteDeviceFile("\\obra\\nuevo.lea", "S B9 1.000 0.0000\n");  // emptied when chosen
  g_Elecciones = {"\\obra\\nuevo.lea"};
  {
    CDlgMenuLevantamiento menu;
    const Salida salida = Pulsar(menu, IDC_ML_NUEVO, {});
    EXPECT_EQ(salida.estadoDespues, Estado("nuevo.lea", 0));
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.lea"), "");
  EXPECT_EQ(LibroDelProyecto(), "\\obra\\nuevo.lea");
  g_Elecciones = {"\\no\\existe\\otro.lea"};
  CDlgMenuLevantamiento menu;
  const Salida salida = Pulsar(menu, IDC_ML_NUEVO, {IDOK});
  EXPECT_EQ(salida.cajas, (std::vector<std::string>{Msg(2, 7, 13)}));
  EXPECT_EQ(LibroDelProyecto(), "\\obra\\nuevo.lea");
}

// The same file is offered to two menus in turn, hence the two equal choices. Answering no to the
// first keeps it for the second, where yes deletes it.
TEST_F(MenuLevantamiento, DeletingAnotherFileLeavesTheMenusFieldBook) {
  WriteDeviceFile("\\obra\\viejo.lea", "S B2 1.500 0.0000\n");
  g_Elecciones = {"\\obra\\viejo.lea", "\\obra\\viejo.lea"};
  {
    CDlgMenuLevantamiento menu;
    const Salida no = Pulsar(menu, IDC_ML_BORRAR, {IDNO});
    EXPECT_EQ(no.cajas, (std::vector<std::string>{Msg(0, 3, 114) + " \\obra\\viejo.lea?"}));
  }
  EXPECT_TRUE(platform::FileExists("\\obra\\viejo.lea"));
  CDlgMenuLevantamiento menu;
  const Salida si = Pulsar(menu, IDC_ML_BORRAR, {IDYES, IDOK});
  // Entry 0 is the question and entry 1 the notice after the deletion; two replies were given, so
  // both entries exist.
  EXPECT_EQ(si.cajas[1], Msg(2, 8, 66));
  EXPECT_FALSE(platform::FileExists("\\obra\\viejo.lea"));
  EXPECT_STREQ(menu.RutaLecturas(), "\\obra\\obra.lea");
  EXPECT_EQ(si.estadoDespues, Estado("obra.lea", 1));
  EXPECT_EQ(LibroDelProyecto(), "\\obra\\obra.lea");
}

// With the current book deleted, three things must agree: the file is gone, the project has no
// entry for it and the menu holds no file. The same menu object is then opened a second time to
// try the editor.
TEST_F(MenuLevantamiento, DeletingTheCurrentFieldBookRemovesItFromTheProject) {
  g_Elecciones = {"\\obra\\obra.lea"};
  CDlgMenuLevantamiento menu;
  const Salida salida = Pulsar(menu, IDC_ML_BORRAR, {IDYES, IDOK});
  EXPECT_FALSE(platform::FileExists(kLecturas));
  EXPECT_EQ(LibroDelProyecto(), "");
  EXPECT_FALSE(menu.TieneFichero());
  EXPECT_EQ(salida.estadoDespues, Msg(0, 5, 101));
  // Without field book the hidden editor is refused.
  const Salida editar = Pulsar(menu, IDC_ML_EDITAR, {IDOK});
  EXPECT_EQ(editar.cajas, (std::vector<std::string>{Msg(2, 8, 39)}));
}

// Pulsar cannot be used here, since it waits for the menu's window and expects IDCANCEL. The
// script only answers the box, after which DoModal returns by itself.
TEST_F(MenuLevantamiento, AnUnreadableProjectEndsTheMenu) {
  std::filesystem::remove(platform::NativePath(kProyecto));
  CDlgMenuLevantamiento menu;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) { u.AnswerBox(IDOK); });
  EXPECT_EQ(menu.DoModal(), RESULTADO_ABANDONADO);
  ASSERT_TRUE(user.Finish());
}

// Scripted by hand because a second dialog opens over the menu: the view has to be closed and the
// menu active again before the menu can be cancelled.
TEST_F(MenuLevantamiento, TheDrawingAsksForTheDrawingFilesPointsAndBases) {
  FijarDibujoProyectoVista(&DibujoPrueba);
  g_ElementosDibujados.clear();
  g_VistaDibujada = nullptr;
  CDlgMenuLevantamiento menu;
  ScriptedUser user;
  // Starts as true, so that the false expected at the end can only come from ObtenerSeleccion.
  bool seleccion = true;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_MENU_LEVANTAMIENTO);
    u.SavePng("menu_levantamiento.png");
    u.TapControl(IDC_ML_DIBUJAR);
    HWND vista = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    // The permanent map gives the screen object that owns the window, not a temporary wrapper, so
    // the cast can reach its class and Ocupada can be asked.
    auto* pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(vista));
    ASSERT_NE(pantalla, nullptr);
    // The view refuses to close until its drawing worker has returned, not only drawn.
    u.WaitFor([&] { return !pantalla->Ocupada(); }, "the drawing");
    ASSERT_NE(g_VistaDibujada, nullptr);
    // Nothing picked: nothing selected.
    u.OnUi([&] {
      // Runs while the view is still open, as the pointer kept by DibujoPrueba belongs to that
      // screen.
      CDlgMenuLevantamiento::InformarSeleccion(g_VistaDibujada, nullptr);
      RegInfoEntidad info;
      seleccion = g_VistaDibujada->ObtenerSeleccion(info);
    });
    u.OnUi([&] { PostMessage(vista, WM_COMMAND, IDCANCEL, 0); });
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the menu again");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(menu.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // Compared as a sequence: the same four numbers in another order would fail.
  EXPECT_EQ(g_ElementosDibujados, (std::vector<int>{3, 0, 6, 1}));
  EXPECT_FALSE(seleccion);
}

}  // namespace
