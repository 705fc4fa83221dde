#include "core/EstacionLecturas.h"

char g_NombreEstacionLecturas[TAM_NOMBRE_ESTACION] = "";
RegPunto3D g_CoordenadasEstacionLecturas = {0.0, 0.0, 0.0};
double g_AlturaInstrumentoLecturas = 0.0;
double g_CorreccionOrientacionLecturas = 0.0;
int g_EstacionLecturasValida = 0;
int g_EstacionEstablecida = 0;
char g_NombreTemporalLecturas[32] = "";
