#include "drivers/gsi/ComandosGsi.h"

#include <cstdio>

#include "core/CuadrosMensaje.h"
#include "drivers/gsi/PalabrasGsi.h"
#include "drivers/seriallink/ValoresInstrumento.h"
#include "platform/base/messagebox.h"
#include "platform/base/system.h"

// Index 1, the precise infrared mode, until the program or the user picks another.
std::atomic<int> g_ModoMedicionGsi{1};

namespace {

constexpr VarianteGsi kVariantePorDefecto = {"\r", 100, false};
std::atomic<const VarianteGsi*> g_variante{&kVariantePorDefecto};

constexpr char kFinRespuesta = '\r';
constexpr int kCapacidadRespuestaModo = 256;      // the TC 800 reads its mode reply with more room
constexpr DWORD kEsperaModo = 500;                // ms the TC 800 gives a mode command
constexpr int kDecimalesAngulo = 5;               // the circle goes in 0.00001 gon
constexpr int kDecimalesLongitud = 3;             // coordinates and heights in mm
constexpr int64_t kCirculoEnUnidades = 40000000;  // 400 gon in 0.00001 gon
constexpr char kTextoLecturaAngular[] = "lectura angular";

const char* const kOrdenesModo[] = {"SET/161/1", "SET/161/0", "SET/161/6", "SET/161/7"};

const VarianteGsi& Variante() {
  return *g_variante.load();
}

bool PuertoUtil() {
  return g_Puerto.load() && VaciarPuerto();
}

// "PUT/<identifier><sign><field> " and its acknowledgement.
int EscribirPalabraGsi(const char* identificador, char signo, const char* campo) {
  char orden[48];
  std::snprintf(orden, sizeof orden, "PUT/%s%c%s ", identificador, signo, campo);
  return EnviarComandoGsi(orden) && AcuseGsi();
}

// The distance of the reply to "GET/M/WI32": word 32 in a metric unit. A distance in
// another unit is refused with the box that names it.
int LeerDistanciaHorizontal(double* distancia) {
  RespuestaGsi respuesta;
  BloqueGsi bloque;
  if (!EnviarComandoGsi("GET/M/WI32") || !LeerRespuestaGsi(respuesta)) return 0;
  if (DividirBloqueGsi(respuesta, &bloque) &&
      bloque.palabras[0].numero == kPalabraDistanciaHorizontal &&
      LongitudPalabraGsi(bloque.palabras[0], distancia))
    return 1;
  AvisarUnidadAjenaGsi(respuesta);
  return 0;
}

// The reply to "GET/M/WI21/WI22" into `respuesta` and its angles; the port must be open
// and purged. 1 with both angles, 0 with both untouched.
int PedirAngulosGsi(RespuestaGsi respuesta, double* hz, double* v) {
  respuesta[0] = '\0';
  if (!hz || !v || !PuertoUtil() || !EnviarComandoGsi("GET/M/WI21/WI22")) return 0;
  if (!LeerRespuestaGsi(respuesta)) return 0;
  Sleep(Variante().pausa);
  return LeerAngulosGsi(respuesta, hz, v);
}

}  // namespace

void FijarVarianteGsi(const VarianteGsi* variante) {
  g_variante.store(variante ? variante : &kVariantePorDefecto);
}

int EnviarComandoGsi(const char* orden) {
  return EscribirOrden(orden, Variante().fin);
}

int LeerRespuestaGsi(RespuestaGsi respuesta) {
  return LeerRespuesta(respuesta, kCapacidadRespuestaGsi, kFinRespuesta);
}

int EsAcuseGsi(const char* respuesta) {
  if (!respuesta) return 0;
  const char* c = respuesta;
  auto saltarBlancos = [&c] {
    while (*c == ' ' || *c == '\r' || *c == '\n') ++c;
  };
  saltarBlancos();
  if (*c != '?') return 0;
  ++c;
  saltarBlancos();
  return *c == '\0' ? 1 : 0;
}

int AcuseGsi() {
  RespuestaGsi respuesta;
  return LeerRespuestaGsi(respuesta) && EsAcuseGsi(respuesta);
}

const char* OrdenModoMedicionGsi(int indice) {
  constexpr int kModos = static_cast<int>(sizeof kOrdenesModo / sizeof kOrdenesModo[0]);
  return indice >= 0 && indice < kModos ? kOrdenesModo[indice] : nullptr;
}

int FijarModoMedicionGsi(int indice) {
  const char* orden = OrdenModoMedicionGsi(indice);
  if (!orden) return 0;
  g_ModoMedicionGsi.store(indice);
  if (!EnviarComandoGsi(orden)) return 0;
  if (!Variante().modoLeeRespuesta) return 1;
  Sleep(kEsperaModo);
  char respuesta[TamBufferRespuesta(kCapacidadRespuestaModo)];
  return LeerRespuesta(respuesta, kCapacidadRespuestaModo, kFinRespuesta) && EsAcuseGsi(respuesta);
}

int ConfirmarModoMedicionGsi() {
  MessageBeep(MB_ICONQUESTION);
  if (!AcuseGsi()) return 0;
  Sleep(Variante().pausa);
  return 1;
}

int LecturaAngularGsi(double* hz, double* v) {
  RespuestaGsi respuesta;
  return PedirAngulosGsi(respuesta, hz, v);
}

int LecturaCompletaGsi(double* hz, double* v, double* distancia, int (*prepararModo)()) {
  if (!hz || !v || !distancia || !prepararModo || !PuertoUtil() || !prepararModo()) return 0;
  double horizontal = 0, cenital = 0, medida = 0;
  if (!LeerDistanciaHorizontal(&medida)) return 0;
  Sleep(Variante().pausa);
  RespuestaGsi respuesta;
  if (!PedirAngulosGsi(respuesta, &horizontal, &cenital)) {
    if (!AvisarUnidadAjenaGsi(respuesta)) MostrarCuadroSimple(kTextoLecturaAngular);
    return 0;
  }
  MessageBeep(MB_ICONEXCLAMATION);
  *hz = horizontal;
  *v = cenital;
  *distancia = medida;
  return 1;
}

int OrientarGsi(double hz) {
  if (!PuertoUtil()) return 0;
  int64_t unidades = 0;
  if (!ParteEnteraEscalada(AnguloEnCirculo(hz), kDecimalesAngulo, &unidades)) return 0;
  // A value a hair below 400 counts as a whole circle: the field then holds 0.
  if (unidades >= kCirculoEnUnidades) unidades -= kCirculoEnUnidades;
  char campo[16];
  return FormatearEnteroGsi(unidades, campo) && EscribirPalabraGsi("21...2", '+', campo);
}

int EnviarCoordenadasGsi(double x, double y, double z) {
  if (!PuertoUtil()) return 0;
  struct {
    const char* identificador;
    double valor;
    char signo;
    char campo[16];
  } palabras[] = {{"84...0", x, '+', ""}, {"85...0", y, '+', ""}, {"86...0", z, '+', ""}};
  for (auto& p : palabras)
    if (!CampoConSignoGsi(p.valor, kDecimalesLongitud, &p.signo, p.campo)) return 0;
  for (const auto& p : palabras)
    if (!EscribirPalabraGsi(p.identificador, p.signo, p.campo)) return 0;
  return 1;
}

int EnviarAlturaGsi(double altura) {
  if (!g_Puerto.load()) return 0;
  char signo = '+';
  char campo[16];
  if (!CampoConSignoGsi(altura, kDecimalesLongitud, &signo, campo)) return 0;
  if (EscribirPalabraGsi("88...0", signo, campo)) return 1;
  VaciarPuerto();
  return 0;
}

int PunteroLaserGsi(int activar) {
  return EnviarComandoGsi(activar ? "SET/36/1" : "SET/36/0");
}

int PalabraAccesoGsi() {
  return EscribirOrden("GLIMVATE", "\r") && AcuseGsi();
}
