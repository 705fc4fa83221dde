#include "tools/tablas/PluginsDll.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"

namespace {

using EntradaPlugin = int (*)(const char* origen, const char* destino);
using EntradaFallo = int (*)(char* texto, int tamano);

}  // namespace

CPluginDll::CPluginDll(const char* formato) {
  char ruta[TAM_RUTA];
  const int largo = std::snprintf(ruta, sizeof ruta, formato, g_CarpetaFormatos);
  // A cut path would name another file: it is reported as a library that cannot be loaded.
  if (largo < 0 || largo >= static_cast<int>(sizeof ruta)) {
    MostrarMensajeError(ObtenerMensaje(0, 8, 94));
    return;
  }
  Cargar(ruta);
}

int CMapexDll::ObtenerFallo(char* texto, int tamano) const {
  if (texto && tamano > 0) texto[0] = '\0';
  const auto funcion = reinterpret_cast<EntradaFallo>(ObtenerFuncion("ObtenerFalloMapex"));
  return funcion ? funcion(texto, tamano) : FALLO_MAPEX_NINGUNO;
}

int CPluginDll::Llamar(const char* entrada, const char* origen, const char* destino) const {
  const auto funcion = reinterpret_cast<EntradaPlugin>(ObtenerFuncion(entrada));
  return funcion ? funcion(origen, destino) : 0;
}
