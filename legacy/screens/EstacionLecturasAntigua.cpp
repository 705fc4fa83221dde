// The data-collection copy of the station and the station record of the older screens.
#include "legacy/screens/EstacionLecturasAntigua.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/EstacionLecturas.h"
#include "platform/base/files.h"

// Copies the values as they are now; later changes to the current station do not reach the copy
// until this is called again. g_EstacionEstablecida becomes 1 even when valida is 0.
void CopiarEstacionALecturas(int valida) {
  std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", g_NombreEstacion);
  g_CoordenadasEstacionLecturas = g_CoordenadasEstacion;
  g_CorreccionOrientacionLecturas = g_CorreccionOrientacion;
  g_AlturaInstrumentoLecturas = g_AlturaInstrumento;
  g_EstacionLecturasValida = valida;
  g_EstacionEstablecida = 1;
}

int AnadirRegistroEstacion(const char* rutaLecturas) {
  if (!rutaLecturas || !rutaLecturas[0]) return REGISTRO_ESTACION_SIN_ABRIR;
  // This opening only tells "cannot open" from "cannot write". Append mode creates a missing file
  // and keeps existing content, and the file is closed again before AppendToFile works on it.
  FILE* fichero = platform::OpenFile(rutaLecturas, "a");
  if (!fichero) return REGISTRO_ESTACION_SIN_ABRIR;
  std::fclose(fichero);
  char linea[128];
  // Station E1 with height 1.55 and correction 12.34567 gives "S E1 1.550 12.3457".
  std::snprintf(linea, sizeof linea, "S %s %0.3lf %0.4lf\n", g_NombreEstacion, g_AlturaInstrumento,
                g_CorreccionOrientacion);
  return platform::AppendToFile(rutaLecturas, linea, true) ? REGISTRO_ESTACION_ESCRITO
                                                           : REGISTRO_ESTACION_SIN_ESCRIBIR;
}
