// The program's entry: the framework starts the display and runs the application's
// start-up (shell/Aplicacion.cpp); its exit status is the program's.
#include "shell/Aplicacion.h"

int main() {
  // The application object registers itself with the framework when it is built.
  if (AfxGetApp() != &g_Aplicacion) return 1;
  return AfxWinMain();
}
