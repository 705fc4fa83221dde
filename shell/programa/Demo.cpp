// orvzq_demo: prepares the device for a first run of the program (scripts/run). The demo
// project that the build copies into the program folder's "demo" folder is copied to
// "\Demo\" under the device root, file by file where a file is missing; and only when the
// program folder has no config.ini, one is written with the defaults, the manual
// instrument and the demo as the last project. Nothing that exists is ever changed.
// Exit status 0 when the device is ready, 1 (with the reason on the standard error) else.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"

namespace {

constexpr const char* CARPETA_DEMO = "\\Demo\\";
constexpr const char* PROYECTO_DEMO = "\\Demo\\demo.prj";
constexpr const char* LIBRERIA_MANUAL = "ZQ_Manual.dll";

int CuadroEnConsola(HWND, const char* texto, const char* titulo, UINT tipo) {
  std::fprintf(stderr, "%s: %s\n", titulo, texto);
  return (tipo & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

bool CopiarDemo() {
  const std::string origen = std::string(g_CarpetaPrograma) + "demo\\";
  const auto ficheros = platform::FindFiles((origen + "*").c_str());
  if (ficheros.empty()) {
    std::fprintf(stderr, "orvzq_demo: no demo project in %s\n", origen.c_str());
    return false;
  }
  if (!platform::FolderExists(CARPETA_DEMO) && !CreateDirectory(CARPETA_DEMO)) {
    std::fprintf(stderr, "orvzq_demo: cannot create %s\n", CARPETA_DEMO);
    return false;
  }
  for (const platform::FoundFile& fichero : ficheros) {
    if (fichero.folder || fichero.name.ends_with(".py")) continue;
    const std::string destino = std::string(CARPETA_DEMO) + fichero.name;
    if (platform::FileExists(destino.c_str())) continue;
    if (!CopyFile((origen + fichero.name).c_str(), destino.c_str(), TRUE)) {
      std::fprintf(stderr, "orvzq_demo: cannot copy %s\n", destino.c_str());
      return false;
    }
  }
  return true;
}

// Written only when there is none: the defaults, the manual instrument, the demo project.
bool PrepararConfiguracion() {
  const std::string ruta = std::string(g_CarpetaPrograma) + "config.ini";
  if (ruta.size() >= sizeof g_RutaConfiguracion) return false;
  std::memcpy(g_RutaConfiguracion, ruta.c_str(), ruta.size() + 1);
  if (platform::FileExists(g_RutaConfiguracion)) return true;
  RegConfiguracion configuracion;
  IniciarConfiguracionDefecto(&configuracion);
  std::snprintf(configuracion.libreriaEquipo, sizeof configuracion.libreriaEquipo, "%s",
                LIBRERIA_MANUAL);
  std::snprintf(configuracion.ultimoProyecto, sizeof configuracion.ultimoProyecto, "%s",
                PROYECTO_DEMO);
  if (!AnadirRegistroBinario(g_RutaConfiguracion, TAM_REG_CONFIGURACION, &configuracion)) {
    std::fprintf(stderr, "orvzq_demo: cannot write %s\n", g_RutaConfiguracion);
    return false;
  }
  return true;
}

}  // namespace

int main() {
  platform::SetMessageBoxHandler(&CuadroEnConsola);
  FijarCarpetaProgramaDesdeModulo();
  std::snprintf(g_CarpetaMensajes, TAM_RUTA, "%s", g_CarpetaPrograma);
  const bool listo = CopiarDemo() && PrepararConfiguracion();
  for (int fichero = 0; fichero < NUM_FICHEROS_MENSAJES; ++fichero) LiberarFicheroMensajes(fichero);
  return listo ? 0 : 1;
}
