// ZQ_LeicaTPS1200: motorised Leica TPS1200 instruments over GeoCOM; replies may take
// 20 s. Every request's reply is examined: a refused request, an instrument error or a
// reading without the values it promises fails the entry.
#include <atomic>
#include <cmath>
#include <cstdio>

#include "drivers/InterfazDriver.h"
#include "drivers/geocom/ProtocoloGeoCom.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/ValoresInstrumento.h"
#include "platform/base/system.h"

namespace {

// The link takes this library's row (20 s replies) when the library is loaded.
[[maybe_unused]] const int g_enlaceSeleccionado = SeleccionarLibreriaEnlace(kLibreriaLeicaTPS1200);

constexpr DWORD kEsperaMedida = 2000;       // ms after starting a distance and between polls
constexpr int kSondeosMedida = 6;           // fetches of a distance that is not ready yet
constexpr DWORD kEsperaTipoPrisma = 300;    // ms the target-type change needs before its reply
constexpr DWORD kEsperaAntesDeGirar = 100;  // ms before a turn
constexpr int kTipoConPrisma = 0;           // target type: with a reflector

// Angles and distance both valid, with a warning about their corrections.
constexpr int kAvisosMedida[] = {kGrcTmcNoFullCorrection, kGrcTmcAccuracyGuarantee};
constexpr AvisosGeoCom kAvisosMedidaCompleta = {kAvisosMedida, 2};
// An angle reading also takes the codes that promise the angles only. They are the
// warnings of the circle setting too (TMC_SetOrientation): with any of them the circle
// was set.
constexpr int kAvisosSoloAngulos[] = {kGrcTmcNoFullCorrection, kGrcTmcAccuracyGuarantee,
                                      kGrcTmcAngleOk, kGrcTmcAngleNotFullCorr,
                                      kGrcTmcAngleNoAccGuaranty};
constexpr AvisosGeoCom kAvisosAngulos = {kAvisosSoloAngulos, 5};
// TMC_DoMeasure with TMC_CLEAR (program 3; inclination handled automatically, 1): the
// distance a full reading left in the instrument is dropped. The instrument sets no circle
// while it holds one (it answers TMC_BUSY).
constexpr char kBorrarDistancia[] = "2008:3,1";

// Set: a turn ends with fine pointing on the prism when the target type is a prism.
std::atomic<int> g_BusquedaAutomatica{0};
// The longest prism search the program asks for, in seconds; kept, not used.
std::atomic<int> g_TiempoBusqueda{10};
// The reading mode the program asks for; the instrument measures in its own.
std::atomic<int> g_AltaPrecision{0};

bool PuertoUtil() {
  return g_Puerto.load() && VaciarPuerto();
}

// A request with no values to read: it must succeed outright.
int Orden(const char* llamada) {
  RespuestaGeoCom respuesta;
  return IntercambioGeoCom(llamada, kSinAvisos, 0, &respuesta);
}

// Hz and V of the first two values, radians to gons. The instrument may send a circle
// reading past a whole turn (6.5 rad, 413.8 gons): it is brought into [0, 400). A negative
// one is no reading.
int AngulosDeRespuesta(const RespuestaGeoCom& respuesta, double* hz, double* v) {
  double radHz = 0, radV = 0;
  if (!ValorRealGeoCom(respuesta, 0, &radHz) || !ValorRealGeoCom(respuesta, 1, &radV) ||
      radHz < 0 || radV < 0)
    return 0;
  *hz = AnguloEnCirculo(RadianAGon(radHz));
  *v = AnguloEnCirculo(RadianAGon(radV));
  return 1;
}

// The fetch of a started measurement, asked again while the instrument says it is not
// ready. 1 with a reply that brings angles and distance; 0 when none came, the
// instrument kept saying not ready, or it answered with anything else (an angle-only
// code gives no distance).
int TraerMedida(RespuestaGeoCom* respuesta) {
  for (int sondeo = 1; sondeo <= kSondeosMedida; ++sondeo) {
    if (!PreguntarGeoCom("2108:3000,0", 0, respuesta)) return 0;
    if (respuesta->comunicacion == kGrcOk && respuesta->codigo == kGrcTmcBusy) {
      if (sondeo < kSondeosMedida) Sleep(kEsperaMedida);
      continue;
    }
    return AceptarRespuestaGeoCom(*respuesta, kAvisosMedidaCompleta, 3);
  }
  return 0;
}

// Angles in gons as radians with nine decimals, the horizontal one in [0, 400) first.
int FormatearAngulos(char* texto, size_t tamano, const char* formato, double hz, double v) {
  if (!std::isfinite(hz) || !std::isfinite(v)) return 0;
  int escritos = std::snprintf(texto, tamano, formato, GonARadian(AnguloEnCirculo(hz)),
                               GonARadian(AnguloEnCirculo(v)));
  return escritos > 0 && static_cast<size_t>(escritos) < tamano ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  if (!hz || !v || !PuertoUtil()) return 0;
  RespuestaGeoCom respuesta;
  return IntercambioGeoCom("2107:0", kAvisosAngulos, 2, &respuesta) &&
         AngulosDeRespuesta(respuesta, hz, v);
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  if (!hz || !v || !distancia || !PuertoUtil() || !Orden("2008:1,1")) return 0;
  Sleep(kEsperaMedida);
  RespuestaGeoCom respuesta;
  double horizontal = 0, cenital = 0, inclinada = 0;
  if (!VaciarPuerto() || !TraerMedida(&respuesta) ||
      !AngulosDeRespuesta(respuesta, &horizontal, &cenital) ||
      !ValorRealGeoCom(respuesta, 2, &inclinada) || inclinada < 0)
    return 0;
  *hz = horizontal;
  *v = cenital;
  *distancia = std::sin(GonARadian(cenital)) * inclinada;
  return 1;
}

// Sets the horizontal circle to hz (gons), once the distance of the last full reading
// (the backsight's, in a set-up) is cleared.
int32_t OrientaAparato(double hz) {
  if (!std::isfinite(hz) || !PuertoUtil() || !Orden(kBorrarDistancia) || !VaciarPuerto()) return 0;
  char llamada[64];
  std::snprintf(llamada, sizeof llamada, "2113:%0.9lf", GonARadian(AnguloEnCirculo(hz)));
  RespuestaGeoCom respuesta;
  return IntercambioGeoCom(llamada, kAvisosAngulos, 0, &respuesta);
}

int32_t AltaPrecision(int32_t modo) {
  g_AltaPrecision.store(modo);
  return 1;
}

int32_t PunteroLaser(int32_t activar) {
  if (!g_Puerto.load()) return 0;
  char llamada[32];
  std::snprintf(llamada, sizeof llamada, "1004:%d", static_cast<int>(activar));
  return Orden(llamada);
}

// 0 measures with a prism, any other value without one.
int32_t DirectReflect(int32_t modo) {
  if (!g_Puerto.load()) return 0;
  RespuestaGeoCom respuesta;
  return PreguntarGeoCom(modo ? "17021:1" : "17021:0", kEsperaTipoPrisma, &respuesta) &&
         AceptarRespuestaGeoCom(respuesta, kSinAvisos, 0);
}

// Searches the prism with target recognition within the window (horizontal and vertical
// extent in gons). Recognition is switched off again whatever the search found; 1 only
// when the prism was found.
int32_t BusquedaPrisma(double* hz, double* v) {
  if (!hz || !v || !std::isfinite(*hz) || !std::isfinite(*v) || !PuertoUtil()) return 0;
  char llamada[96];
  std::snprintf(llamada, sizeof llamada, "9029:%0.9lf,%0.9lf,0", GonARadian(*hz), GonARadian(*v));
  if (!Orden("18005:1")) return 0;
  const int encontrado = VaciarPuerto() && Orden(llamada);
  const int apagado = VaciarPuerto() && Orden("18005:0");
  return encontrado && apagado;
}

int32_t SoportaBusquedaPrisma(void) {
  return 1;
}

int32_t BusquedaAutomatica(int32_t activar, int32_t segundos) {
  g_BusquedaAutomatica.store(activar);
  if (segundos > 0) g_TiempoBusqueda.store(segundos);
  return 1;
}

int32_t SoportaBusquedaAutomatica(void) {
  return 1;
}

// Turns to hz, v (gons); with automatic fine pointing on and a prism as the target, ends
// pointed on the prism. The two flags are not used.
int32_t Posicionar(double hz, double v, int32_t /*girarHz*/, int32_t /*girarV*/) {
  char llamada[96];
  if (!g_Puerto.load() ||
      !FormatearAngulos(llamada, sizeof llamada, "9027:%0.9lf,%0.9lf,0,0,0", hz, v))
    return 0;
  Sleep(kEsperaAntesDeGirar);
  RespuestaGeoCom tipo;
  int tipoPrisma = 0;
  if (!VaciarPuerto() || !IntercambioGeoCom("17022:", kSinAvisos, 1, &tipo) ||
      !ValorEnteroGeoCom(tipo, 0, &tipoPrisma))
    return 0;
  if (!VaciarPuerto() || !Orden(llamada)) return 0;
  if (g_BusquedaAutomatica.load() && tipoPrisma == kTipoConPrisma)
    return VaciarPuerto() && Orden("9037:0,0,0");
  return 1;
}

int32_t EsRobotizada(void) {
  return 1;
}

}  // extern "C"
