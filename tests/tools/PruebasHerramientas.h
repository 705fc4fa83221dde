// What the tests of the tools and editors share: the screen fixture (catalogues of the
// program folder, the window look reset, the keyboard on focus off so that the scripted
// user types into the fields), a current project made of fixture files, and the steps a
// surveyor takes on these screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "platform/ui/afxcmn.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_herramientas {

using testsupport::ScriptedUser;

// The project of the tests and its folder.
inline constexpr const char* kProyecto = "\\obra\\obra.prj";
inline constexpr const char* kCarpeta = "\\obra\\";

class PantallaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.tecladoAlFoco = 0;
    g_Configuracion.Fijar(configuracion);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    rutaConfiguracion_ = g_RutaConfiguracion;
  }
  void TearDown() override {
    std::strcpy(g_RutaConfiguracion, rutaConfiguracion_.c_str());
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    g_NombreEstacion[0] = '\0';
    ScreenTest::TearDown();
  }

  // A configuration file of the test's own (the vertical alignment reads the curve type from
  // it at every call), with vertical curves of that type; 0 when it cannot be written.
  int ConfiguracionEnDispositivo(int parabolico) {
    WriteDeviceFile("\\prog\\leeme.txt", "");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\config.ini");
    if (!CrearConfiguracionDefecto()) return 0;
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.acuerdoParabolico = parabolico;
    return GuardarConfiguracion(configuracion);
  }

  // A fixture of tests/fixtures/editors (or of another folder of the fixtures), byte for byte.
  static std::string Fixture(const std::string& nombre, const std::string& carpeta = "editors") {
    std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/" + carpeta + "/" + nombre,
                          std::ios::binary);
    std::stringstream contenido;
    contenido << fichero.rdbuf();
    EXPECT_FALSE(contenido.str().empty()) << nombre;
    return contenido.str();
  }
  // \obra\obra.prj made current, with each (kind, file name) as a component; the files are
  // the caller's to write.
  void CrearProyectoActual(std::initializer_list<std::pair<int, const char*>> componentes) {
    WriteDeviceFile(kProyecto, "");
    ASSERT_EQ(CrearProyecto(kProyecto, PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_CarpetaProyecto, kCarpeta);
    for (const auto& [tipo, nombre] : componentes) {
      ASSERT_EQ(AsignarComponenteProyecto((std::string(kCarpeta) + nombre).c_str(), tipo), 1);
    }
  }

 private:
  std::string rutaConfiguracion_;
};

// The display point of a point of the window's client area.
inline POINT EnCliente(HWND ventana, int x, int y) {
  POINT punto{x, y};
  ClientToScreen(ventana, &punto);
  return punto;
}

// The title bar's OK and Cancel of the active window (its own bar, full screen or not).
inline void Aceptar(ScriptedUser& u) {
  HWND ventana = u.ActiveWindow();
  RECT cliente{};
  GetClientRect(ventana, &cliente);
  const POINT punto = EnCliente(ventana, cliente.right - 18, 10);
  u.TapAt(punto.x, punto.y);
}
inline void Cancelar(ScriptedUser& u) {
  const POINT punto = EnCliente(u.ActiveWindow(), 18, 10);
  u.TapAt(punto.x, punto.y);
}

// Replaces a field's text as the user does: emptied, tapped, typed.
inline void Escribir(ScriptedUser& u, int id, const std::string& texto) {
  HWND ventana = u.ActiveWindow();
  u.OnUi([&] { SetDlgItemText(ventana, id, ""); });
  u.Tap(u.Control(id));
  u.Type(texto);
}
// Puts a text into a field at once (what no keyboard types, or a long one).
inline void Poner(ScriptedUser& u, int id, const std::string& texto) {
  HWND ventana = u.ActiveWindow();
  u.OnUi([&] { SetDlgItemText(ventana, id, texto.c_str()); });
}

// The text of a control, read on the user-interface thread (in a condition of WaitFor).
inline std::string TextoDe(HWND ventana, int id) {
  char texto[512] = "";
  GetDlgItemText(ventana, id, texto, sizeof texto);
  return texto;
}

// Waits until the window is again the innermost modal one (a dialog it opened has ended).
inline void EsperarVuelta(ScriptedUser& u, HWND ventana) {
  u.WaitFor([ventana] { return platform::ui::InnermostModalWindow() == ventana; },
            "the screen back on top");
  u.Settle();
}

// Waits until no screen is left open (one that closes itself).
inline void EsperarFinPantallas(ScriptedUser& u) {
  u.WaitFor([] { return platform::ui::InnermostModalWindow() == nullptr; }, "the screen's end");
}

// The same without waiting for the text's effect: a text that opens a message box (the
// editor answers the change itself) lets the script answer it.
inline void PonerSinEsperar(ScriptedUser& u, int id, const std::string& texto) {
  HWND ventana = u.ActiveWindow();
  platform::ui::PostToUiThread(
      [ventana, id, texto] { SetDlgItemText(ventana, id, texto.c_str()); });
}

inline bool Habilitado(ScriptedUser& u, int id) {
  bool habilitado = false;
  HWND control = u.Control(id);
  u.OnUi([&] { habilitado = IsWindowEnabled(control) != FALSE; });
  return habilitado;
}
inline bool Visible(ScriptedUser& u, int id) {
  bool visible = false;
  HWND control = u.Control(id);
  u.OnUi([&] { visible = IsWindowVisible(control) != FALSE; });
  return visible;
}
// The control of the active window that holds the focus; 0 when none of its controls.
inline int Foco(ScriptedUser& u) {
  int id = 0;
  HWND ventana = u.ActiveWindow();
  u.OnUi([&] {
    HWND foco = GetFocus();
    if (foco && GetParent(foco) == ventana) id = GetDlgCtrlID(foco);
  });
  return id;
}

// What a refused field left: the box's text and the control with the focus.
struct Rechazo {
  std::string caja;
  int foco = 0;
};

// Runs an editor on its template, puts the text into the field and presses the button that
// checks it; answers the box, reads the focus and cancels the editor.
template <typename Editor>
Rechazo RechazarCampo(Editor& editor, int plantilla, int campo, const std::string& texto,
                      int boton) {
  Rechazo rechazo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(plantilla);
    Poner(u, campo, texto);
    u.Tap(u.Control(boton));
    rechazo.caja = u.AnswerBox(IDOK);
    u.Settle();
    rechazo.foco = Foco(u);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  EXPECT_TRUE(user.Finish());
  return rechazo;
}

// The points a scripted point picker answers, in turn; an empty queue cancels the picker.
inline std::deque<RegPunto>& ColaPuntos() {
  static std::deque<RegPunto> cola;
  return cola;
}
inline int ElegirPuntoDeCola(RegPunto* punto) {
  if (ColaPuntos().empty()) return 0;
  *punto = ColaPuntos().front();
  ColaPuntos().pop_front();
  return 1;
}
inline RegPunto PuntoNombrado(const char* nombre, double x, double y, double z) {
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "%s", nombre);
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// The tree control of the active window as lines "text" (a "+" after an expanded item),
// one leading blank per level.
inline std::vector<std::string> LineasArbol(ScriptedUser& u, int id) {
  std::vector<std::string> lineas;
  HWND control = u.Control(id);
  u.OnUi([&] {
    CTreeCtrl* arbol = static_cast<CTreeCtrl*>(CWnd::FromHandle(control));
    std::function<void(HTREEITEM, const std::string&)> recorrer = [&](HTREEITEM item,
                                                                       const std::string& sangria) {
      for (; item; item = arbol->GetNextSiblingItem(item)) {
        const bool abierto = arbol->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED;
        lineas.push_back(sangria + static_cast<const char*>(arbol->GetItemText(item)) +
                         (abierto ? "+" : ""));
        recorrer(arbol->GetChildItem(item), sangria + " ");
      }
    };
    recorrer(arbol->GetRootItem(), "");
  });
  return lineas;
}
// Selects the first item of the tree with that text.
inline void ElegirEnArbol(ScriptedUser& u, int id, const std::string& texto) {
  HWND control = u.Control(id);
  u.OnUi([&] {
    CTreeCtrl* arbol = static_cast<CTreeCtrl*>(CWnd::FromHandle(control));
    std::function<HTREEITEM(HTREEITEM)> buscar = [&](HTREEITEM item) -> HTREEITEM {
      for (; item; item = arbol->GetNextSiblingItem(item)) {
        if (texto == static_cast<const char*>(arbol->GetItemText(item))) return item;
        if (HTREEITEM hijo = buscar(arbol->GetChildItem(item))) return hijo;
      }
      return nullptr;
    };
    arbol->SelectItem(buscar(arbol->GetRootItem()));
  });
}
// The entry "text" of the menu of the title bar's extra button (catalogue text f, g, i).
inline void ElegirEnMenuTitulo(ScriptedUser& u, int fichero, int grupo, int indice) {
  const POINT punto = EnCliente(u.ActiveWindow(), 39 + 18, 10);
  u.TapAt(punto.x, punto.y);
  u.ChooseMenuEntry(ObtenerMensaje(fichero, grupo, indice));
  u.Settle();
}

}  // namespace pruebas_herramientas
