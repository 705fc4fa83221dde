/*
 * Guards the commands that measure from the current station and builds the main window's title
 * from project and station. The check can change state as well as test it: with no station set it
 * runs the orientation screen and registers the result in the field book.
 */
#include "shell/ComprobacionEstacion.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "collection/EntradasRecogida.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "instrument/DlgBase.h"
#include "platform/base/files.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"

namespace {

// Result of the orientation screen when it could not start or was left without a set-up.
constexpr int ORIENTACION_ABANDONADA = -2000;

}  // namespace

int ComprobarEstacion(char* rutaLecturas, int exigirCoordenadas) {
  const int libro = ObtenerComponenteProyecto(rutaLecturas, COMPONENTE_LECTURAS, g_RutaProyecto);
  if (libro < 0) return 0;
  if (libro == 0) {
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    return 0;
  }
  if (!HayEstacion()) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 7));
    const int resultado = EjecutarOrientacion();
    if (resultado == ORIENTACION_ABANDONADA || resultado == 2) return 0;
    // Must come before the next test, which compares the book's last station with the current one.
    RegistrarEstacionEnLecturas(rutaLecturas, 1);
  }
  // Applies to a station set earlier too: another station recorded last in the book refuses the
  // command.
  if (!EsUltimaEstacion(rutaLecturas, g_NombreEstacion)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 8));
    return 0;
  }
  if (exigirCoordenadas && !g_EstacionOrientada) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 90));
    return 0;
  }
  return 1;
}

// The name is emptied first, so it is a valid text even when 0 is returned.
int ObtenerNombreProyecto(char* nombre) {
  nombre[0] = '\0';
  if (!g_RutaProyecto[0]) return 0;
  ObtenerNombreFichero(nombre, g_RutaProyecto);
  QuitarExtension(nombre);
  return 1;
}

void ActualizarTituloPrincipal(CDlgBase* ventana) {
  char proyecto[TAM_RUTA];
  if (!ventana || !ObtenerNombreProyecto(proyecto)) return;
  char titulo[2 * TAM_RUTA];
  // The catalogue's format must take two strings, project first and station second.
  if (HayEstacion())
    std::snprintf(titulo, sizeof titulo, ObtenerMensaje(2, 10, 55), proyecto, g_NombreEstacion);
  else
    std::snprintf(titulo, sizeof titulo, "OrvZQ - %s", proyecto);
  ventana->EstablecerTitulo(titulo);
  if (ventana->GetSafeHwnd()) ventana->RedibujarTitulo();
}
