// The entries of the libraries that ask older Leica instruments with one-letter requests
// and read their GSI words: ZQ_LeicaTC1100 and ZQ_LeicaT1000 are built from this file,
// each with its own row of the link's table (LIBRERIA_ENLACE) and the number of words
// before the angles of its full reading (PALABRAS_PREVIAS: the TC 1100 sends the point
// number first). Requests "p" (angles), "u" (full reading) and "c" (cancel, after a
// failed exchange, so that the instrument leaves its measuring state), each with CR LF;
// replies are read up to CR.
#include "drivers/InterfazDriver.h"
#include "drivers/gsi/PalabrasGsi.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "platform/base/system.h"

namespace {

constexpr char kFin[] = "\r\n";
constexpr char kFinRespuesta = '\r';
constexpr int kCapacidadAngulos = 80;
constexpr int kCapacidadLectura = 256;
constexpr DWORD kEsperaAngulos = 500;  // ms between "p" and its reply
constexpr DWORD kEsperaLectura = 100;  // ms before "u"
// Values the outputs hold until a reading has succeeded.
constexpr double kSinAngulo = -1.0;
constexpr double kSinLectura[] = {1.0, 2.0, 3.0};

[[maybe_unused]] const int g_enlaceSeleccionado = SeleccionarLibreriaEnlace(LIBRERIA_ENLACE);

int Cancelar() {
  EscribirOrden("c", kFin);
  return 0;
}

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  if (!hz || !v) return 0;
  *hz = *v = kSinAngulo;
  if (!g_Puerto.load()) return Cancelar();
  if (!VaciarPuerto()) return 0;
  if (!EscribirOrden("p", kFin)) return Cancelar();
  Sleep(kEsperaAngulos);
  char respuesta[TamBufferRespuesta(kCapacidadAngulos)];
  if (!LeerRespuesta(respuesta, kCapacidadAngulos, kFinRespuesta) ||
      !LeerAngulosGsi(respuesta, hz, v))
    return Cancelar();
  return 1;
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  if (!hz || !v || !distancia) return 0;
  *hz = kSinLectura[0];
  *v = kSinLectura[1];
  *distancia = kSinLectura[2];
  if (!g_Puerto.load()) return Cancelar();
  if (!VaciarPuerto()) return 0;
  Sleep(kEsperaLectura);
  char respuesta[TamBufferRespuesta(kCapacidadLectura)];
  if (!EscribirOrden("u", kFin) || !LeerRespuesta(respuesta, kCapacidadLectura, kFinRespuesta))
    return Cancelar();
  if (LeerLecturaLetraGsi(respuesta, PALABRAS_PREVIAS, hz, v, distancia)) return 1;
  // An instrument set to another unit than gons and metres is told so; the angle reading,
  // which the live display repeats, stays silent.
  AvisarUnidadAjenaGsi(respuesta);
  return 0;
}

// A raw command of at most 256 bytes with CR LF; 0 when nothing was sent.
int32_t Enviar(const char* orden) {
  return g_Puerto.load() && EscribirOrden(orden, kFin) ? 1 : 0;
}

}  // extern "C"
