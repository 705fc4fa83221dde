// What the keyboard's tests and the base dialogs' tests share: finding the on-screen
// keyboard on the display and pressing its keys with the scripted user.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "shell/teclado/DlgTecladoPantalla.h"
#include "tests/support/ui/ScriptedUser.h"

// The keys laid out again for a display of that client size.
struct AccesoPruebasTeclado {
  static void ColocarEn(CDlgTecladoPantalla& t, int ancho, int alto) {
    t.anchoCliente = ancho;
    t.altoCliente = alto;
    t.ColocarTeclas(true);
  }
};

namespace pruebas_teclado {

// The keyboard's captions come from the program's catalogues.
inline void PrepararCatalogos() {
  std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
}

// The keyboard on the display; null when none is up.
inline CDlgTecladoPantalla* TecladoEnPantalla() {
  for (HWND ventana : platform::ui::TopLevelWindows()) {
    if (platform::ui::WindowTemplateId(ventana) != static_cast<int>(IDD_TECLADO_PANTALLA)) continue;
    return dynamic_cast<CDlgTecladoPantalla*>(CWnd::FromHandlePermanent(ventana));
  }
  return nullptr;
}

inline bool HayTeclado() {
  return TecladoEnPantalla() != nullptr;
}

// Waits until the keyboard is up and takes the pen (its first 300 ms are over).
inline CDlgTecladoPantalla* EsperarTeclado(testsupport::ScriptedUser& u) {
  u.WaitForTemplate(static_cast<int>(IDD_TECLADO_PANTALLA));
  u.WaitFor([] { return g_TecladoListo.load() == 1; }, "the keyboard to take the pen");
  CDlgTecladoPantalla* teclado = nullptr;
  u.OnUi([&] { teclado = TecladoEnPantalla(); });
  if (!teclado) u.Fail("no keyboard on the display");
  return teclado;
}

// Taps the first key (in key order) that shows the caption now.
inline void PulsarTecla(testsupport::ScriptedUser& u, CDlgTecladoPantalla* teclado,
                        const std::string& leyenda) {
  if (!teclado) return;
  RECT donde{0, 0, 0, 0};
  bool hallada = false;
  u.OnUi([&] {
    for (int i = 0; i < teclado->NumTeclas() && !hallada; ++i) {
      const RegTecla* tecla = teclado->Tecla(i);
      const char* muestra = g_TecladoMayusculas ? tecla->leyendaMayusculas : tecla->leyenda;
      if (!tecla->accion || leyenda != muestra) continue;
      donde = tecla->rectangulo;
      hallada = true;
    }
  });
  if (!hallada) {
    u.Fail("the keyboard has no key \"" + leyenda + "\"");
    return;
  }
  // The keyboard covers the display from its top-left corner: client pixels are display pixels.
  u.TapAt((donde.left + donde.right) / 2, (donde.top + donde.bottom) / 2);
}

// The key captions of the OK, cancel and shift keys.
inline std::string LeyendaAceptar() {
  return ObtenerMensaje(0, 8, 46);
}
inline std::string LeyendaCancelar() {
  return ObtenerMensaje(0, 8, 154);
}

// The edit line's text and selection.
inline std::string TextoLinea(testsupport::ScriptedUser& u, CDlgTecladoPantalla* teclado) {
  return teclado ? u.Text(teclado->LineaEdicion()) : std::string();
}
inline std::pair<int, int> Seleccion(CDlgTecladoPantalla* teclado) {
  DWORD inicio = 0;
  DWORD fin = 0;
  SendMessage(teclado->LineaEdicion(), EM_GETSEL, reinterpret_cast<WPARAM>(&inicio),
              reinterpret_cast<LPARAM>(&fin));
  return {static_cast<int>(inicio), static_cast<int>(fin)};
}

// A refused field of a screen whose edits open the keyboard takes the focus again, and the
// keyboard opens on it (once the screen's start is over): waits for it, cancels it, waits
// until `pantalla` is the active window again, and gives the text the keyboard opened with.
inline std::string CancelarTecladoDelRechazo(testsupport::ScriptedUser& u, HWND pantalla) {
  CDlgTecladoPantalla* teclado = EsperarTeclado(u);
  std::string texto;
  u.OnUi([&] {
    if (teclado) texto = static_cast<const char*>(teclado->Texto());
  });
  PulsarTecla(u, teclado, LeyendaCancelar());
  u.WaitFor([&] { return u.ActiveWindow() == pantalla; }, "the keyboard to close");
  return texto;
}

// The keys of the keyboard that a tap on the control (at its centre: a combo box's edit, not
// its arrow) opens: TECLAS_NUMERICAS or TECLAS_LETRAS; NINGUNO when no keyboard opens within
// `esperaMs`. The keyboard is cancelled and the screen is active again afterwards.
enum TecladoAbierto { NINGUNO, TECLAS_LETRAS, TECLAS_NUMERICAS };
inline TecladoAbierto TecladoAlTocar(testsupport::ScriptedUser& u, HWND control,
                                     int esperaMs = 3000) {
  const HWND pantalla = u.ActiveWindow();
  u.Tap(control);
  if (!u.Eventually([] { return HayTeclado(); }, esperaMs)) return NINGUNO;
  CDlgTecladoPantalla* teclado = EsperarTeclado(u);
  bool numerico = false;
  u.OnUi([&] { numerico = teclado && teclado->Numerico(); });
  PulsarTecla(u, teclado, LeyendaCancelar());
  u.WaitFor([&] { return !HayTeclado() && u.ActiveWindow() == pantalla; }, "the keyboard to close");
  u.Settle();
  return numerico ? TECLAS_NUMERICAS : TECLAS_LETRAS;
}

// Taps the arrow of a combo box (its right end): whether a keyboard opened within `esperaMs`.
// The keyboard is cancelled and the list closed, where either came (an empty list shows
// nothing: Escape then would end the screen).
inline bool TecladoAlTocarFlecha(testsupport::ScriptedUser& u, HWND combo, int esperaMs = 400) {
  RECT r{};
  u.OnUi([&] { GetWindowRect(combo, &r); });
  u.TapAt(r.right - 5, (r.top + r.bottom) / 2);
  u.Settle();
  const bool abierto = u.Eventually([] { return HayTeclado(); }, esperaMs);
  if (abierto) PulsarTecla(u, EsperarTeclado(u), LeyendaCancelar());
  if (SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) u.PressKey(VK_ESCAPE);
  u.WaitFor([&] { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) == 0 && !HayTeclado(); },
            "the list and the keyboard closed");
  u.Settle();
  return abierto;
}

// The keys each control of the window opens when tapped (TecladoAlTocar), in order.
inline std::vector<std::pair<int, TecladoAbierto>> TecladosAlTocar(testsupport::ScriptedUser& u,
                                                                   HWND ventana,
                                                                   const std::vector<int>& ids) {
  std::vector<std::pair<int, TecladoAbierto>> vistos;
  for (int id : ids) vistos.push_back({id, TecladoAlTocar(u, GetDlgItem(ventana, id))});
  return vistos;
}

}  // namespace pruebas_teclado
