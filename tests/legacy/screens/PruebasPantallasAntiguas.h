// What the tests of the older screens share: the screen fixture of the tools' tests
// (catalogues of the program folder, the keyboard on focus off, a current project of
// fixture files, the user's steps) and the fixtures of tests/fixtures/legacy/screens.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/files.h"
#include "tests/support/write_limit.h"
#include "tests/tools/PruebasHerramientas.h"

namespace pruebas_antiguas {

using namespace pruebas_herramientas;

// A fixture of tests/fixtures/legacy/screens, byte for byte.
inline std::string FixtureAntigua(const std::string& nombre) {
  std::ifstream fichero(std::string(ORVZQ_FIXTURES_DIR) + "/legacy/screens/" + nombre,
                        std::ios::binary);
  std::stringstream contenido;
  contenido << fichero.rdbuf();
  EXPECT_FALSE(contenido.str().empty()) << nombre;
  return contenido.str();
}

// The inode of a device file: a rewrite replaces the file even when its bytes come out
// the same.
inline ino_t Nodo(const char* ruta) {
  struct stat datos {};
  stat(platform::NativePath(ruta).c_str(), &datos);
  return datos.st_ino;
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

}  // namespace pruebas_antiguas
