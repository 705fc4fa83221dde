// Mapex: points between the project's points file and a point shapefile with its dBASE
// table, through shapelib.
#include "plugins/Mapex/PuntosMapex.h"
#include "plugins/common/EntradaPlugin.h"

ORVZQ_ENTRADA_PLUGIN int ImportarPuntosDeMapex(const char* origen, const char* destino) {
  return plugins::EjecutarEntrada(&plugins::ImportarPuntosShape, origen, destino);
}

ORVZQ_ENTRADA_PLUGIN int ExportarPuntosToMapex(const char* origen, const char* destino) {
  return plugins::EjecutarEntrada(&plugins::ExportarPuntosShape, origen, destino);
}

// The kind of this thread's last failure and, for a code too long, the code (see
// plugins::FalloMapex).
ORVZQ_ENTRADA_PLUGIN int ObtenerFalloMapex(char* texto, int tamano) {
  return plugins::FalloMapex(texto, tamano);
}
