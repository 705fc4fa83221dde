// What the acceptance of the popup screens shares between its sources
// (tests/shell/AceptarPantallas_test.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/afxwin.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_aceptar {

// What the surveyor does on a screen: its window is given (null while it opens).
using Guion = std::function<void(testsupport::ScriptedUser&, HWND)>;

// A screen of the simple base: the file that declares its class and the class, how its
// callers build it, and what the surveyor and the screen do around the tap on its OK.
struct PantallaSimple {
  const char* cabecera;
  const char* clase;
  std::function<std::unique_ptr<CDialog>()> crear;
  // Answers what the screen asks while it opens (null: it asks nothing).
  Guion alAbrir = nullptr;
  // Fills in what OK needs (null: the screen as it opens is accepted).
  Guion rellenar = nullptr;
  // What OK shows before the screen ends: boxes with these texts, in turn (each answered with
  // its OK), or the screen of this template (left with its Cancel); none when empty and 0.
  std::vector<std::string> cajas{};
  int abre = 0;
  // What OK showed leaves the screen running (it shows itself again, as its description
  // says): the surveyor leaves it with Cancel afterwards.
  bool sigue = false;
};

// Sets a control's text as the surveyor types it (the keyboard on focus is off).
inline void Escribir(testsupport::ScriptedUser& u, HWND ventana, int id, const char* texto) {
  u.OnUi([&] { SetDlgItemText(ventana, id, texto); });
}

// A screen built with its parent window alone (none).
template <class T>
std::unique_ptr<CDialog> Crear() {
  return std::make_unique<T>(nullptr);
}
// The same, then given what its caller gives it before running it.
template <class T>
std::function<std::unique_ptr<CDialog>()> CrearCon(std::function<void(T&)> preparar) {
  return [preparar] {
    auto pantalla = std::make_unique<T>(nullptr);
    preparar(*pantalla);
    return std::unique_ptr<CDialog>(std::move(pantalla));
  };
}

// The road stake-out's screens on the simple base.
std::vector<PantallaSimple> PantallasCarretera();

}  // namespace pruebas_aceptar
