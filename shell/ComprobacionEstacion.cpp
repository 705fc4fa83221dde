#include "shell/ComprobacionEstacion.h"

#include <cmath>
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

// Below 1 mm of instrument height and up to 0.0001 gon of orientation a set-up counts as
// the one already written: the field book keeps 3 and 4 decimals of them.
constexpr double TOLERANCIA_ALTURA = 0.001;
constexpr double TOLERANCIA_ORIENTACION = 0.0001;
// Rounding of the decimal values themselves (1.501 - 1.5 is just under 0.001 in binary):
// far below both tolerances, so a typed 1 mm or 0.0001 gon lands on the right side.
constexpr double HOLGURA_REDONDEO = 1e-9;

// 1 when the field book's last station is the current one as it would be written.
int EsEstacionRegistrada(const char* rutaLecturas) {
  RegLectura ultima;
  if (!LeerUltimaEstacion(rutaLecturas, &ultima)) return 0;
  return TextosIguales(ultima.nombre, g_NombreEstacion) &&
         std::fabs(ultima.hz - g_AlturaInstrumento) < TOLERANCIA_ALTURA - HOLGURA_REDONDEO &&
         std::fabs(ultima.v - g_CorreccionOrientacion) <= TOLERANCIA_ORIENTACION + HOLGURA_REDONDEO;
}

// Appends the station line; 0 after its error box, the field book as it was.
int AnadirLineaEstacion(const char* rutaLecturas) {
  FILE* prueba = platform::OpenFile(rutaLecturas, "a");
  if (!prueba) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 4));
    return 0;
  }
  std::fclose(prueba);
  char linea[128];
  // The record starts on a line of its own even when the file's last line has no end.
  std::snprintf(linea, sizeof linea, "\nS %s %0.3lf %0.4lf\n", g_NombreEstacion,
                g_AlturaInstrumento, g_CorreccionOrientacion);
  if (!platform::AppendToFile(rutaLecturas, linea, false)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 5));
    return 0;
  }
  return 1;
}

void CopiarEstacionALecturas() {
  std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", g_NombreEstacion);
  g_CoordenadasEstacionLecturas = g_CoordenadasEstacion;
  g_CorreccionOrientacionLecturas = g_CorreccionOrientacion;
  g_AlturaInstrumentoLecturas = g_AlturaInstrumento;
  g_EstacionLecturasValida = 1;
  g_EstacionEstablecida = 1;
}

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
    RegistrarEstacionEnLecturas(rutaLecturas, 1);
  }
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

void RegistrarEstacionEnLecturas(const char* rutaLecturas, int registrar) {
  if (g_EstacionNueva != 1 || !registrar) return;
  if (!EsEstacionRegistrada(rutaLecturas) && !AnadirLineaEstacion(rutaLecturas)) return;
  CopiarEstacionALecturas();
}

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
  if (HayEstacion())
    std::snprintf(titulo, sizeof titulo, ObtenerMensaje(2, 10, 55), proyecto, g_NombreEstacion);
  else
    std::snprintf(titulo, sizeof titulo, "OrvZQ - %s", proyecto);
  ventana->EstablecerTitulo(titulo);
  if (ventana->GetSafeHwnd()) ventana->RedibujarTitulo();
}
