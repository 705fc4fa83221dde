#include "core/SeleccionFichero.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "core/Rutas.h"

namespace {

std::atomic<NavegadorFicheros> g_Navegador{nullptr};

const char* ExtensionesFiltro(int filtro, const char* extensiones) {
  switch (filtro) {
    case 1:
      return "pun;bse";
    case 5:
      return "pun;bse;w84";
    case 6:
      return "pun;prn;csv";
    case 7:
      return "ecw;jp2;jpg";
    default:
      return extensiones ? extensiones : "";
  }
}

}  // namespace

void FijarNavegadorFicheros(NavegadorFicheros navegador) {
  g_Navegador.store(navegador);
}
NavegadorFicheros ObtenerNavegadorFicheros() {
  return g_Navegador.load();
}

int SeleccionarFichero(char* nombre, char* ruta, const char* /*descripcion*/,
                       const char* extensiones, int modo, const char* titulo, int filtro,
                       const char* carpeta) {
  nombre[0] = '\0';
  ruta[0] = '\0';
  NavegadorFicheros navegador = g_Navegador.load();
  if (!navegador) return 0;

  RegPeticionFichero peticion{modo, ExtensionesFiltro(filtro, extensiones), titulo ? titulo : "",
                              carpeta ? carpeta : ""};
  char elegida[TAM_RUTA] = "";
  char fichero[TAM_RUTA] = "";
  if (navegador(peticion, elegida, fichero) != 1) return 0;
  elegida[TAM_RUTA - 1] = '\0';
  fichero[TAM_RUTA - 1] = '\0';
  if (!elegida[0]) return 0;
  // A browser that gives only the path: the file name is its last part.
  if (!fichero[0]) ObtenerNombreFichero(fichero, elegida);
  QuitarExtension(fichero);
  std::snprintf(ruta, TAM_RUTA, "%s", elegida);
  std::snprintf(nombre, TAM_RUTA, "%s", fichero);
  return 1;
}
