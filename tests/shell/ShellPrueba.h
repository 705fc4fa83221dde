// What the shell's screen tests share: a screen test whose program folder is the program's
// own, with the catalogues found there and the window settings at their defaults.
#pragma once

#include <cstring>

#include "core/Rutas.h"
#include "instrument/DlgBase.h"
#include "shell/MenusPrincipales.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_shell {

// Taps the big button of the main window (the window covers the display) that opens the
// menu `boton` (0 to 5, in bar order).
inline void TocarBotonPrincipal(testsupport::ScriptedUser& u, const CDlgBase& v, int boton) {
  POINT centro{};
  u.OnUi([&] {
    int visto = 0;
    for (int i = 0; i < v.NumElementos(); ++i) {
      const RegElementoVentana* e = v.Elemento(i);
      if (e->tipo != ELEMENTO_BARRA_BOTONES || visto++ != boton) continue;
      centro = {(e->rectangulo.left + e->rectangulo.right) / 2,
                (e->rectangulo.top + e->rectangulo.bottom) / 2};
    }
  });
  u.TapAt(centro.x, centro.y);
}

// The command of a menu table's row with that catalogue text, its vez-th such row (from 0)
// where the same text stands in several submenus; null when there is none.
inline ComandoMenuPrincipal ComandoDeTabla(const RegEntradaTablaMenu* tabla, int n, int f, int g,
                                          int i, int vez = 0) {
  for (int k = 0; k < n; ++k)
    if (tabla[k].tipo == ENTRADA_COMANDO && !tabla[k].textoFijo && tabla[k].fichero == f &&
        tabla[k].grupo == g && tabla[k].indice == i && vez-- == 0)
      return tabla[k].comando;
  return nullptr;
}

// Closes the open popup menu without a choice and waits until it has gone.
inline void CerrarMenu(testsupport::ScriptedUser& u) {
  u.DismissMenu();
  u.WaitFor([] { return !testsupport::ScriptedUser::MenuOpenNow(); }, "the menu to close");
}

// Quits the main window (its OK button in the title bar of a 240-pixel display) with yes.
inline void SalirMenuPrincipal(testsupport::ScriptedUser& u) {
  u.TapAt(240 - 18, 10);
  u.AnswerBox(IDYES);
}

class PantallaProgramaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
  }
};

}  // namespace pruebas_shell
