#include "tools/tablas/BibliotecaDll.h"

#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "platform/base/files.h"

namespace {

// A folder part (ending with a backslash) from which a module may be named.
bool EsCarpetaModulos(const char* carpeta) {
  const char* permitidas[] = {g_CarpetaPrograma, g_CarpetaMsl, platform::kProgramFolderDevicePath};
  for (const char* permitida : permitidas) {
    if (permitida[0] && CompararSinMayusculas(carpeta, permitida) == 0) return true;
  }
  return false;
}

// The module's file name from a path; false for a path outside the program folder.
bool NombreModulo(const char* ruta, char* nombre) {
  if (!ruta || !ruta[0] || std::strlen(ruta) >= TAM_RUTA) return false;
  char carpeta[TAM_RUTA];
  SepararRuta(carpeta, nombre, ruta);
  return nombre[0] && !std::strchr(nombre, '/') && (!carpeta[0] || EsCarpetaModulos(carpeta));
}

}  // namespace

bool CBibliotecaDll::Cargar(const char* ruta) {
  char nombre[TAM_RUTA];
  // A library that cannot be freed keeps its handle: nothing is loaded over it.
  const bool libre = Liberar();
  if (libre && NombreModulo(ruta, nombre)) modulo = LoadLibrary(nombre);
  if (!libre || !modulo) {
    MostrarMensajeError(ObtenerMensaje(0, 8, 94));
    return false;
  }
  return true;
}

bool CBibliotecaDll::Liberar() {
  if (!modulo) return true;
  if (!FreeLibrary(modulo)) return false;
  modulo = nullptr;
  return true;
}

FARPROC CBibliotecaDll::ObtenerFuncion(const char* nombre) const {
  if (!modulo || !nombre) return nullptr;
  return GetProcAddress(modulo, nombre);
}
