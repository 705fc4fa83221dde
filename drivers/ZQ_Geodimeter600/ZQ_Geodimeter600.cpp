// ZQ_Geodimeter600: Geodimeter 600 series over the label protocol; commands end with
// CR LF and replies are read as label lines, each ending with a line feed.
#include <atomic>

#include "drivers/InterfazDriver.h"
#include "drivers/geodimeter/ProtocoloGeodimeter.h"
#include "drivers/geodimeter/ventana/LecturaConVentana.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"

namespace {

constexpr int kSondeosLectura = 8;               // polls of a full reading
constexpr unsigned kTemporizadorVentana = 1000;  // timer id of the progress window
constexpr int kEsperaOrientacion = 3000;         // ms the instrument needs after a new circle

// The link takes this library's row (5 s replies) when the library is loaded.
[[maybe_unused]] const int g_enlaceSeleccionado = SeleccionarLibreriaEnlace(kLibreriaGeodimeter600);

// Asked for by the program before each full reading; the instrument has one mode.
std::atomic<int> g_AltaPrecision{0};

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  if (!g_Puerto.load() || !VaciarPuerto() || !EscribirComando("RG\r\n")) return 0;
  LineasRG lineas;
  if (!LeerLineasRG(&lineas)) return 0;
  EsperarIndicador();
  // Both angles must have come: an answer without them is no reading.
  double horizontal = 0, cenital = 0;
  int encontradas = EtiquetasDeLineasRG(lineas, &horizontal, &cenital, nullptr);
  if ((encontradas & (kEtiquetaHz | kEtiquetaV)) != (kEtiquetaHz | kEtiquetaV)) return 0;
  *hz = horizontal;
  *v = cenital;
  return 1;
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  return LecturaCompletaConVentana(hz, v, distancia, kSondeosLectura, false, kTemporizadorVentana);
}

int32_t OrientaAparato(double hz) {
  return OrientarGeodimeter(hz, kEsperaOrientacion);
}

// The instrument takes neither the station nor its height from the program.
int32_t EnviaCoordsBase(double /*x*/, double /*y*/, double /*z*/) {
  if (g_Puerto.load()) VaciarPuerto();
  return 0;
}

int32_t EnviaAlturaAparato(double /*altura*/) {
  if (g_Puerto.load()) VaciarPuerto();
  return 0;
}

int32_t AltaPrecision(int32_t modo) {
  g_AltaPrecision.store(modo);
  return 0;
}

int32_t ConexionBluetooth(int32_t activar) {
  return ConexionBluetoothEnlace(activar);  // this library's link opens every port alike
}

}  // extern "C"
