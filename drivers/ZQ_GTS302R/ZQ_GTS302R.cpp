// ZQ_GTS302R: Topcon GTS-300 series. Fixed frames with their block check, ETX and CR LF
// (drivers/topcon); each command's reply line is read after 200 ms: a refusal (NAK) or
// no reply ends the entry at once, and the whole entry gets one reply time-out. The data
// line must hold its fields and, when it is framed with ETX, the check of its text.
// Angles DDDMMSS in degrees or in gons, as the line's unit letter says; slope distance in
// mm.
#include <cmath>

#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "drivers/topcon/ProtocoloTopcon.h"
#include "platform/base/system.h"

namespace {

constexpr char kTras[] = "\r\n";            // after every frame's ETX
constexpr DWORD kEsperaRespuesta = 200;     // ms before each reply is read
constexpr DWORD kEsperaModoPunteria = 300;  // ms for the target mode to take
constexpr double kMetrosPorMilimetro = 0.001;
constexpr double kGonARadian = M_PI / 200.0;

// The link takes this library's row (20 s replies) when the library is loaded.
[[maybe_unused]] const int g_enlaceSeleccionado = SeleccionarLibreriaEnlace(kLibreriaGTS302R);

int PuertoListo() {
  return g_Puerto.load() && VaciarPuerto() ? 1 : 0;
}

// The time an entry has for all its replies: one reply time-out from its start.
class PlazoEntrada {
 public:
  PlazoEntrada()
      : inicio_(GetTickCount()),
        limiteMs_(static_cast<DWORD>(ObtenerConfiguracionEnlace().tiempoRespuesta) * 1000) {}
  // Whole seconds left, rounded up; 0 once the time is over.
  int SegundosRestantes() const {
    const DWORD pasado = GetTickCount() - inicio_;
    if (pasado >= limiteMs_) return 0;
    return static_cast<int>((limiteMs_ - pasado + 999) / 1000);
  }
  // One line within the time left; 0 when none came in it.
  int LeerLinea(LineaTopcon linea) const {
    const int segundos = SegundosRestantes();
    return segundos > 0 && LeerRespuesta(linea, kCapacidadLineaTopcon, '\n', segundos);
  }

 private:
  DWORD inicio_;
  DWORD limiteMs_;
};

// Sends a frame, waits and reads its reply line: 0 when none came or it is a refusal,
// after which no data line would follow.
int OrdenConRespuesta(const char* texto, const PlazoEntrada& plazo) {
  if (!EnviarTramaTopcon(texto, kTras)) return 0;
  Sleep(kEsperaRespuesta);
  LineaTopcon linea;
  return plazo.LeerLinea(linea) && !EsNakTopcon(linea);
}

// The mode command, the data request and its data line.
int LeerDatos(const char* modo, LineaTopcon linea) {
  const PlazoEntrada plazo;
  if (!PuertoListo() || !OrdenConRespuesta(modo, plazo) || !OrdenConRespuesta("C", plazo)) return 0;
  Sleep(kEsperaRespuesta);
  return plazo.LeerLinea(linea);
}

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  LineaTopcon linea;
  if (!hz || !v || !LeerDatos("Z10", linea)) return 0;
  return LeerAngulosGts302R(linea, v, hz);
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  LineaTopcon linea;
  double inclinada = 0, cenital = 0, horizontal = 0;
  if (!hz || !v || !distancia || !LeerDatos("Z34", linea) ||
      !LeerMedidaGts302R(linea, &inclinada, &cenital, &horizontal))
    return 0;
  *hz = horizontal;
  *v = cenital;
  *distancia = std::sin(cenital * kGonARadian) * inclinada * kMetrosPorMilimetro;
  return 1;
}

int32_t DirectReflect(int32_t modo) {
  if (!PuertoListo() || !EnviarTramaTopcon(modo ? "ZB1" : "ZB0", kTras)) return 0;
  Sleep(kEsperaModoPunteria);
  return 1;
}

}  // extern "C"
