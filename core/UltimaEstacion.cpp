/*
 * Writes the current station's globals as a four-line text file in the project folder, through a
 * silent save and a wrapper that reports failure.
 */
#include "core/UltimaEstacion.h"

#include <cstdio>
#include <string>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "platform/base/files.h"

int GuardarUltimaEstacion() {
  if (!g_CarpetaProyecto[0]) return 0;
  char ruta[TAM_RUTA];
  int largo =
      std::snprintf(ruta, sizeof ruta, "%s%s", g_CarpetaProyecto, NOMBRE_FICHERO_ULTIMA_ESTACION);
  // A path cut to fit would name another file, so nothing is written.
  if (largo < 0 || largo >= static_cast<int>(sizeof ruta)) return 0;
  char texto[TAM_NOMBRE_ESTACION + 3 * 64];
  std::snprintf(texto, sizeof texto, "%s\n%0.4lf\n%0.3lf\n%0.3lf\n", g_NombreEstacion,
                g_CorreccionOrientacion, g_AlturaInstrumento, g_AlturaPrisma);
  return platform::ReplaceFileContents(ruta, texto);
}

int GuardarUltimaEstacionAvisando() {
  // Tested here first, since GuardarUltimaEstacion gives 0 both without a project and on a failed
  // write.
  if (!g_CarpetaProyecto[0] || GuardarUltimaEstacion()) return 1;
  MostrarMensajeError(ObtenerMensaje(2, 8, 96));
  return 0;
}
