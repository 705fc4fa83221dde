// The base dialogs reach the on-screen keyboard through an entry that the program's start-up
// fills. The screens' tests run with the program's keyboard installed the same way, before
// any test runs: a screen whose field takes the focus opens it as in the program.
#include "instrument/DlgBase.h"
#include "shell/teclado/DlgTecladoPantalla.h"

namespace {

const bool kTecladoInstalado = [] {
  FijarTecladoPantalla(&EditarConTecladoPantalla);
  return true;
}();

}  // namespace
