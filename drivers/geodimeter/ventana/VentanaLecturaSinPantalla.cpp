// The progress window of the full reading where the build has no user-interface layer:
// nothing is shown; the calling thread waits for the worker and joins it.
#include "drivers/geodimeter/TrabajoLectura.h"

int EjecutarVentanaLectura(TrabajoLectura* trabajo, unsigned /*idTemporizador*/) {
  return EjecutarLecturaSinVentana(trabajo);
}
