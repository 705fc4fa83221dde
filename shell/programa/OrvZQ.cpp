// The program's entry point.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/messagebox.h"

namespace {

// The catalogues, the configuration and the libraries lie in the program folder itself.
void FijarCarpetasEnPrograma() {
  std::strcpy(g_CarpetaMensajes, g_CarpetaPrograma);
  std::strcpy(g_CarpetaDispositivos, g_CarpetaPrograma);
  std::strcpy(g_CarpetaFormatos, g_CarpetaPrograma);
  std::strcpy(g_CarpetaMsl, g_CarpetaPrograma);
  std::strcpy(g_CarpetaMslIdioma, g_CarpetaPrograma);
}

// Until the windows of the program exist, a box is written to the standard error.
int CuadroEnConsola(HWND, const char* texto, const char* titulo, UINT tipo) {
  std::fprintf(stderr, "%s: %s\n", titulo, texto);
  return (tipo & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace

int main() {
  platform::SetMessageBoxHandler(&CuadroEnConsola);
  FijarCarpetaProgramaDesdeModulo();
  FijarCarpetasEnPrograma();
  for (int fichero : {0, 2, 3, 1}) CargarFicheroMensajesPorIndice(fichero);
  for (int fichero : {0, 1, 2, 3}) LiberarFicheroMensajes(fichero);
  return 0;
}
