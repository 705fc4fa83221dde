// A driver-shaped module for the tests: the serial link's AbreCom and CierraCom, the
// entries LecturaAngular and ConexionBluetooth over the simple test protocol, and one
// function exported only under its C++ (mangled) name.
#include <cstring>

#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/EnlaceSerie.h"

int32_t LecturaAngular(double* hz, double* v) {
  if (!g_Puerto.load() || !VaciarPuerto() || !EscribirComando("ANG\r")) return 0;
  char respuesta[TamBufferRespuesta(80)];
  if (!LeerRespuesta(respuesta, 80, '\r')) return 0;
  const char* campoHz = std::strstr(respuesta, "HZ=");
  const char* campoV = std::strstr(respuesta, " V=");
  if (!campoHz || !campoV) return 0;
  *hz = ConvertirNumero(campoHz + 3);
  *v = ConvertirNumero(campoV + 3);
  return 1;
}

int32_t ConexionBluetooth(int32_t activar) {
  return ConexionBluetoothEnlace(activar);
}

// Exported, but only under its decorated name: a lookup by plain name must miss it.
__attribute__((visibility("default"))) int SoloDecorada(int valor) {
  return valor + 1;
}
