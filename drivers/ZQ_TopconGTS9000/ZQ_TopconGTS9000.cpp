// ZQ_TopconGTS9000: motorised Topcon GTS-9000 instruments. Framed commands with their
// block check (drivers/topcon); every command is acknowledged with an ACK line, and a
// data line is answered with ACK, or NAK when it came empty, and read only when its check
// matches its text. Angles in gons with an implied decimal point; distances in mm, 0.1 mm
// in precise mode.
#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/AnguloCirculo.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "drivers/seriallink/ValoresInstrumento.h"
#include "drivers/topcon/ProtocoloTopcon.h"
#include "platform/base/system.h"

namespace {

constexpr double kMetrosPorUnidad = 0.001;    // a distance unit is 1 mm ...
constexpr double kFactorPreciso = 0.1;        // ... and 0.1 mm in precise mode
constexpr DWORD kEsperaMedidaPrecisa = 5000;  // ms the precise measurement takes
constexpr DWORD kEsperaDatosPrecisos = 2000;  // ms before its data line
constexpr DWORD kEsperaModoPunteria = 300;    // ms for the target mode to take
constexpr DWORD kEsperaBusqueda = 2000;       // ms after each step of the prism search
constexpr DWORD kEsperaGiro = 100;            // ms before a turn
constexpr DWORD kEsperaEstadoMotor = 500;     // ms between two motor status lines
constexpr int kLineasEstadoMotor = 20;
constexpr int kDecimalesAngulo = 4;  // "J+" and "TLA" take 0.0001 gon
constexpr int kAnchoVentana = 4;     // "%04d" of the search window

// The link takes this library's row (20 s replies; a Bluetooth port keeps its line
// settings and waits up to 1 s for a byte) when the library is loaded.
[[maybe_unused]] const int g_enlaceSeleccionado = SeleccionarLibreriaEnlace(kLibreriaTopconGTS9000);

// Full readings in precise mode ("Z42") when set, else normal ("Z41").
std::atomic<int> g_AltaPrecision{0};

int PuertoListo() {
  return g_Puerto.load() && VaciarPuerto() ? 1 : 0;
}

// A command the instrument must acknowledge.
int OrdenConfirmada(const char* texto) {
  return EnviarTramaTopcon(texto) && LeerAckTopcon();
}

// Back to the angle output mode, as after every reading and turn. Its acknowledgement is
// read here: left in the line, it would come after the next exchange's purge and be
// taken for one of that exchange's replies.
void ModoAngulos() {
  OrdenConfirmada("Z10");
}

// A data line: an empty one (or none) is refused with NAK, any other acknowledged.
int LeerLineaDatos(LineaTopcon linea) {
  if (!LeerLineaTopcon(linea) || LineaVaciaTopcon(linea)) {
    EnviarNakTopcon();
    return 0;
  }
  EnviarAckTopcon();
  return 1;
}

// The angles of the measurement data ("C067" and its data line).
int LeerAngulos(double* v, double* hz) {
  LineaTopcon linea;
  if (!OrdenConfirmada("C")) return 0;
  if (!LeerLineaDatos(linea)) return -1;  // an empty data line
  return LeerAngulosGts9000(linea, v, hz);
}

// The motor status after a turn: 1 done, 0 refused, no line or never confirmed.
int EsperarMotor() {
  if (!EnviarTramaTopcon("TMS")) return 0;
  for (int i = 0; i < kLineasEstadoMotor; ++i) {
    LineaTopcon linea;
    linea[0] = '\0';
    // No line within the reply time-out, or a port that failed: the turn is not known.
    if (!LeerLineaTopcon(linea)) return 0;
    if (std::strstr(linea, "TMS0000")) return 1;
    if (std::strstr(linea, "8003") || std::strstr(linea, "8004")) return 0;
    Sleep(kEsperaEstadoMotor);
  }
  return 0;
}

// "%07" of an angle's 0.0001 gon, brought into the circle.
int CampoGiro(double gons, int64_t* unidades) {
  return ParteEnteraAnguloCirculo(gons, kDecimalesAngulo, unidades);
}

// The whole part of a search extent as "%04d"; 0 when it is negative or does not fit.
int CampoVentana(double gons, int64_t* entero) {
  return ParteEnteraEscalada(gons, 0, entero) && *entero >= 0 &&
         CabeEnCampo(*entero, kAnchoVentana);
}

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  if (!hz || !v || !PuertoListo()) return 0;
  if (!OrdenConfirmada("Z10")) return 0;
  double cenital = 0, horizontal = 0;
  int leido = LeerAngulos(&cenital, &horizontal);
  if (leido < 0) *hz = *v = 0;  // the instrument sent an empty data line
  ModoAngulos();
  if (leido <= 0) return 0;
  *hz = horizontal;
  *v = cenital;
  return 1;
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  if (!hz || !v || !distancia || !PuertoListo()) return 0;
  double cenital = 0, horizontal = 0;
  int leido = LeerAngulos(&cenital, &horizontal);
  if (leido <= 0) {
    if (leido < 0) *hz = *v = *distancia = 0;
    return 0;
  }
  const bool precisa = g_AltaPrecision.load() != 0;
  LineaTopcon linea;
  int resultado = 0;
  if (OrdenConfirmada(precisa ? "Z42" : "Z41")) {
    if (precisa) Sleep(kEsperaMedidaPrecisa);
    if (OrdenConfirmada("C")) {
      if (precisa) Sleep(kEsperaDatosPrecisos);
      double unidades = 0;
      if (!LeerLineaDatos(linea)) {
        *hz = *v = *distancia = 0;
      } else if (LeerDistanciaGts9000(linea, &unidades)) {
        *distancia = unidades * kMetrosPorUnidad * (precisa ? kFactorPreciso : 1.0);
        *hz = horizontal;
        *v = cenital;
        resultado = 1;
      }
    }
  }
  ModoAngulos();
  return resultado;
}

int32_t OrientaAparato(double hz) {
  if (!PuertoListo()) return 0;
  int64_t unidades = 0;
  if (!ParteEnteraAnguloCirculo(hz, kDecimalesAngulo, &unidades)) return 0;
  char orden[32];
  std::snprintf(orden, sizeof orden, "J+%" PRId64 "g", unidades);
  return OrdenConfirmada("J") && OrdenConfirmada(orden);
}

int32_t AltaPrecision(int32_t modo) {
  g_AltaPrecision.store(modo);
  return 1;
}

int32_t ConexionBluetooth(int32_t activar) {
  return ConexionBluetoothEnlace(activar);
}

int32_t DirectReflect(int32_t modo) {
  if (!PuertoListo() || !EnviarTramaTopcon(modo ? "ZB1" : "ZB0")) return 0;
  Sleep(kEsperaModoPunteria);
  return 1;
}

int32_t SoportaBusquedaPrisma(void) {
  return 1;
}

int32_t BusquedaPrisma(double* ventanaHz, double* ventanaV) {
  if (!ventanaHz || !ventanaV || !g_Puerto.load()) return 0;
  int64_t hz = 0, v = 0;
  if (!CampoVentana(*ventanaHz, &hz) || !CampoVentana(*ventanaV, &v)) return 0;
  char orden[64];
  std::snprintf(orden, sizeof orden,
                "ZSE14+21.1001010%04" PRId64 "%04" PRId64 "%04" PRId64 "%04" PRId64 "2g", v, hz, v,
                hz);
  LineaTopcon linea;
  if (!VaciarPuerto() || !EnviarTramaTopcon(orden)) return 0;
  LeerLineaTopcon(linea);
  Sleep(kEsperaBusqueda);
  if (!VaciarPuerto() || !EnviarTramaTopcon("T31")) return 0;
  LeerLineaTopcon(linea);
  Sleep(kEsperaBusqueda);
  if (!VaciarPuerto() || !EnviarTramaTopcon("T30")) return 0;
  LeerLineaTopcon(linea);
  return 1;
}

int32_t Posicionar(double hz, double v, int32_t /*girarHz*/, int32_t /*girarV*/) {
  if (!g_Puerto.load()) return 0;
  Sleep(kEsperaGiro);
  int64_t horizontal = 0, cenital = 0;
  if (!VaciarPuerto() || !CampoGiro(hz, &horizontal) || !CampoGiro(v, &cenital)) return 0;
  char orden[32];
  std::snprintf(orden, sizeof orden, "TLA+%07" PRId64 "+%07" PRId64 "g", cenital, horizontal);
  int resultado = OrdenConfirmada(orden) && EsperarMotor();
  ModoAngulos();
  return resultado;
}

int32_t EsRobotizada(void) {
  return 1;
}

int32_t Enviar(const char* orden) {
  return orden && g_Puerto.load() && EnviarTramaTopcon(orden) ? 1 : 0;
}

int32_t RecibirTamano(char* buffer, int32_t tamano) {
  if (!buffer || tamano < 1 || !g_Puerto.load()) return 0;
  LineaTopcon linea;  // at most 80 characters and the NUL
  if (!LeerLineaTopcon(linea)) return 0;
  const size_t cabe = static_cast<size_t>(tamano) - 1;
  const size_t largo = std::min(std::strlen(linea), cabe);
  std::memcpy(buffer, linea, largo);
  buffer[largo] = '\0';
  return 1;
}

// The caller's buffer holds at least a whole reply line.
int32_t Recibir(char* buffer) {
  return RecibirTamano(buffer, static_cast<int32_t>(sizeof(LineaTopcon)));
}

}  // extern "C"
