// What the tests of the older screens share: the screen fixture of the tools' tests
// (catalogues of the program folder, the keyboard on focus off, a current project of
// fixture files, the user's steps) and the fixtures of tests/fixtures/legacy/screens.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/write_limit.h"
#include "tests/tools/PruebasHerramientas.h"

namespace pruebas_antiguas {

using namespace pruebas_herramientas;

// A fixture of tests/fixtures/legacy/screens, byte for byte.
inline std::string FixtureAntigua(const std::string& nombre) {
  std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/legacy/screens/" + nombre,
                        std::ios::binary);
  std::stringstream contenido;
  contenido << fichero.rdbuf();
  EXPECT_FALSE(contenido.str().empty()) << nombre;
  return contenido.str();
}

// The inode and the time of the last change of a device file: a rewrite (a replacement or
// a write in place) changes one of them even when its bytes come out the same.
inline std::string Nodo(const char* ruta) {
  struct stat datos {};
  stat(platform::NativePath(ruta).c_str(), &datos);
  return std::to_string(datos.st_ino) + ":" + std::to_string(datos.st_mtim.tv_sec) + "." +
         std::to_string(datos.st_mtim.tv_nsec);
}

inline void Pulsar(ScriptedUser& u, int id) {
  u.Tap(u.Control(id));
}

// A button pressed without waiting for its effect (a box it opens is the script's to answer).
inline void PulsarSinEsperar(ScriptedUser& u, int id) {
  HWND boton = u.Control(id);
  platform::ui::PostToUiThread([boton, id] {
    SendMessage(GetParent(boton), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(boton));
  });
}

// The caption's close of a screen without a Cancel button (as the handheld shell's close).
inline void CerrarVentana(ScriptedUser& u) {
  HWND ventana = u.ActiveWindow();
  platform::ui::PostToUiThread([ventana] { SendMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
}

// Taps (or double-taps) row i of a list control of the active window; a row past the last
// one is tapped below the last row.
inline void TocarFilaLista(ScriptedUser& u, int idLista, int fila, bool doble = false) {
  HWND lista = u.Control(idLista);
  RECT r{};
  u.OnUi([&] {
    const int filas = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
    const int i = fila < filas ? fila : filas - 1;
    r.left = LVIR_BOUNDS;
    SendMessage(lista, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    if (fila >= filas) OffsetRect(&r, 0, (r.bottom - r.top) * (fila - i));
    MapWindowPoints(lista, nullptr, reinterpret_cast<POINT*>(&r), 2);
  });
  const int x = r.left + 10, y = (r.top + r.bottom) / 2;
  if (doble) {
    u.DoubleTapAt(x, y);
  } else {
    u.TapAt(x, y);
  }
  u.Settle();
}

// The texts of a list control's rows, columns joined by "|".
inline std::vector<std::string> FilasLista(ScriptedUser& u, int idLista, int columnas) {
  std::vector<std::string> filas;
  HWND lista = u.Control(idLista);
  u.OnUi([&] {
    const int n = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::string fila;
      for (int c = 0; c < columnas; ++c) {
        char texto[300] = "";
        LVITEM item{};
        item.iSubItem = c;
        item.pszText = texto;
        item.cchTextMax = sizeof texto;
        SendMessage(lista, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        fila += (c ? "|" : "") + std::string(texto);
      }
      filas.push_back(fila);
    }
  });
  return filas;
}

}  // namespace pruebas_antiguas
