// The last-station file "ultBase.txt" of the current project: the station name, the
// orientation correction (gons, "%0.4lf"), the instrument height and the target height
// (metres, "%0.3lf"), one per line.
#pragma once

constexpr const char* NOMBRE_FICHERO_ULTIMA_ESTACION = "ultBase.txt";

// Replaces the file in g_CarpetaProyecto with the current station (g_NombreEstacion,
// g_CorreccionOrientacion, g_AlturaInstrumento, g_AlturaPrisma). When it cannot be
// written, or no project is open, nothing is written and nothing is shown: 0, else 1.
int GuardarUltimaEstacion();
// The same for a screen's acceptance: 1 when written or when no project is open (there is
// nowhere to keep it); when the file cannot be written, error box (2,8,96) and 0.
int GuardarUltimaEstacionAvisando();
