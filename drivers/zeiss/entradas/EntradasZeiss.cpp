// The entries of the libraries that speak the Zeiss (Elta) record protocol: ZQ_Zeiss
// and ZQ_Trimble3300 are built from this file, each with its own row of the link's
// table (LIBRERIA_ENLACE).
#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "drivers/zeiss/ProtocoloZeiss.h"

namespace {

// When the library is loaded: the link takes its row (10 s replies) and sets the
// instrument's units up after every successful AbreCom.
struct Carga {
  Carga() {
    SeleccionarLibreriaEnlace(LIBRERIA_ENLACE);
    FijarAccionTrasApertura(&IniciarZeiss);
  }
} g_carga;

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  return LecturaAngularZeiss(hz, v);
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  return LecturaCompletaZeiss(hz, v, distancia);
}

int32_t OrientaAparato(double hz) {
  return OrientarZeiss(hz);
}

// The instrument takes neither the station nor its height from the program.
int32_t EnviaCoordsBase(double /*x*/, double /*y*/, double /*z*/) {
  return 0;
}

int32_t EnviaAlturaAparato(double /*altura*/) {
  return 0;
}

int32_t Enviar(const char* orden) {
  return EnviarZeiss(orden);
}

}  // extern "C"
