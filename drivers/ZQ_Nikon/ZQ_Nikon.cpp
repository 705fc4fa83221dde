// ZQ_Nikon: Nikon total stations with framed commands. Each command travels as
//   SOH "CT" STX <command> ETX <check> 0x04 0x0B 0x08
// where the check character is the byte sum of "CT" STX <command> ETX, modulo 64, plus
// 32. Every command is acknowledged with a line; queries then send their data line.
// Lines end with CR. Values follow a two-letter tag and one separator: "HA" horizontal
// and "VA" zenith angle in 0.00001 gon, "SD" slope distance in 0.1 mm.
#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "drivers/seriallink/EnlaceSerie.h"
#include "drivers/seriallink/ValoresInstrumento.h"

namespace {

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char NAK = 0x15;                    // the instrument refused the command
constexpr char kFinTrama[] = "\x04\x0B\x08";  // closes every frame
constexpr char kFinLinea = '\r';
constexpr int kCapacidadLinea = 80;

constexpr double kUnidadAngulo = 0.00001;    // gons of one unit of "HA" and "VA"
constexpr double kUnidadDistancia = 0.0001;  // metres of one unit of "SD"
constexpr int kDecimalesAngulo = 4;          // "!HAN" takes 0.0001 gon
constexpr int kDecimalesRegistro = 4;        // the station record holds 0.1 mm
constexpr int kAnchoAngulo = 7;              // "%07d"
constexpr int kAnchoCampo = 9;               // "%09d"
constexpr int kCamposEstacion = 5;
constexpr double kGonARadian = M_PI / 200.0;

// The link takes this library's row (5 s replies; a Bluetooth port is only opened) when
// the library is loaded.
[[maybe_unused]] const int g_enlaceSeleccionado = SeleccionarLibreriaEnlace(kLibreriaNikon);

// Full readings: "$MSR" (precise) when set, else "$TRK" (tracking).
std::atomic<int> g_AltaPrecision{0};

using Linea = char[TamBufferRespuesta(kCapacidadLinea)];

// The check character of the frame's inner part.
char CalcularSumaNikon(const char* interior) {
  unsigned suma = 0;
  for (const char* c = interior; *c; ++c) suma += static_cast<unsigned char>(*c);
  return static_cast<char>(suma % 64 + 32);
}

// Frames the command; 0 when it does not fit.
int EnmarcarOrdenNikon(const char* orden, char* trama, size_t tamano) {
  char interior[96];
  int largo = std::snprintf(interior, sizeof interior, "CT%c%s%c", STX, orden, ETX);
  if (largo < 0 || static_cast<size_t>(largo) >= sizeof interior) return 0;
  largo = std::snprintf(trama, tamano, "%c%s%c%s", SOH, interior, CalcularSumaNikon(interior),
                        kFinTrama);
  return largo > 0 && static_cast<size_t>(largo) < tamano ? 1 : 0;
}

int EnviarOrdenNikon(const char* orden) {
  char trama[128];
  return EnmarcarOrdenNikon(orden, trama, sizeof trama) && EscribirComando(trama);
}

// One line; 0 when none came or the instrument refused the command.
int LeerLinea(Linea linea) {
  return LeerRespuesta(linea, kCapacidadLinea, kFinLinea) && linea[0] != NAK ? 1 : 0;
}

// A query's answer: the acknowledgement, then the data line, which must not be empty.
int LeerRespuestaDatos(Linea linea) {
  return LeerLinea(linea) && LeerLinea(linea) && linea[0] != kFinLinea ? 1 : 0;
}

// The number of a tag ("HA"), three characters after the tag's start, in the tag's unit.
int ValorEtiqueta(const char* linea, const char* etiqueta, double unidad, double* valor) {
  const char* encontrada = std::strstr(linea, etiqueta);
  if (!encontrada || std::strlen(encontrada) < 3) return 0;
  double leido = 0;
  if (!LeerNumero(encontrada + 3, &leido)) return 0;
  *valor = leido * unidad;
  return 1;
}

// Asks one angle ("?HAN" with tag "HA", "?VAN" with "VA").
int LeerAngulo(const char* orden, const char* etiqueta, double* angulo) {
  Linea linea;
  return EnviarOrdenNikon(orden) && LeerRespuestaDatos(linea) &&
         ValorEtiqueta(linea, etiqueta, kUnidadAngulo, angulo);
}

// A value in the instrument's whole units for a field of `ancho` characters; 0 when it
// does not fit there (a UTM northing does not fit the station record's nine).
int ValorCampo(double valor, int decimales, int ancho, int64_t* entero) {
  return ParteEnteraEscalada(valor, decimales, entero) && CabeEnCampo(*entero, ancho);
}

// The station record: instrument height, a field the driver keeps, easting, northing,
// height; all in 0.1 mm.
struct RegistroEstacion {
  int64_t campos[kCamposEstacion];
};

// Reads the station record: the first token of the data line is skipped, each of the
// next five is a three-character prefix and a whole number.
int LeerRegistroEstacion(RegistroEstacion* registro) {
  Linea linea;
  if (!EnviarOrdenNikon("?BSE") || !LeerRespuestaDatos(linea)) return 0;
  const char* c = linea;
  auto saltarBlancos = [&c] {
    while (*c == ' ') ++c;
  };
  auto finToken = [](const char* p) {
    while (*p && *p != ' ' && *p != '\r' && *p != '\n') ++p;
    return p;
  };
  saltarBlancos();
  c = finToken(c);  // the record's name
  for (int64_t& campo : registro->campos) {
    saltarBlancos();
    const char* fin = finToken(c);
    if (fin - c < 4) return 0;  // the prefix and at least one digit
    char* final = nullptr;
    long long valor = std::strtoll(c + 3, &final, 10);
    if (final != fin || !CabeEnCampo(valor, kAnchoCampo)) return 0;
    campo = valor;
    c = fin;
  }
  return 1;
}

int EscribirRegistroEstacion(const RegistroEstacion& registro) {
  char orden[80];
  const int64_t* f = registro.campos;
  std::snprintf(orden, sizeof orden,
                "!BSE%09" PRId64 " %09" PRId64 " %09" PRId64 " %09" PRId64 " %09" PRId64, f[0],
                f[1], f[2], f[3], f[4]);
  Linea linea;
  return EnviarOrdenNikon(orden) && LeerLinea(linea);
}

}  // namespace

extern "C" {

int32_t LecturaAngular(double* hz, double* v) {
  if (!g_Puerto.load() || !VaciarPuerto()) return 0;
  double horizontal = 0, cenital = 0;
  if (!LeerAngulo("?HAN", "HA", &horizontal) || !LeerAngulo("?VAN", "VA", &cenital)) return 0;
  *hz = horizontal;
  *v = cenital;
  return 1;
}

int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  if (!g_Puerto.load() || !VaciarPuerto()) return 0;
  Linea linea;
  if (!EnviarOrdenNikon("$DNX") || !LeerLinea(linea)) return 0;
  if (!EnviarOrdenNikon(g_AltaPrecision.load() ? "$MSR" : "$TRK") || !LeerRespuestaDatos(linea))
    return 0;
  double inclinada = 0, horizontal = 0, cenital = 0;
  if (!ValorEtiqueta(linea, "SD", kUnidadDistancia, &inclinada) ||
      !ValorEtiqueta(linea, "HA", kUnidadAngulo, &horizontal) ||
      !ValorEtiqueta(linea, "VA", kUnidadAngulo, &cenital))
    return 0;
  *hz = horizontal;
  *v = cenital;
  *distancia = std::sin(cenital * kGonARadian) * inclinada;
  return 1;
}

int32_t OrientaAparato(double hz) {
  if (!g_Puerto.load() || !VaciarPuerto()) return 0;
  int64_t valor = 0;
  if (!ValorCampo(hz, kDecimalesAngulo, kAnchoAngulo, &valor)) return 0;
  char orden[32];
  std::snprintf(orden, sizeof orden, "!HAN%07" PRId64, valor);
  Linea linea;
  return EnviarOrdenNikon(orden) && LeerLinea(linea);
}

int32_t EnviaCoordsBase(double x, double y, double z) {
  if (!g_Puerto.load() || !VaciarPuerto()) return 0;
  RegistroEstacion registro;
  if (!LeerRegistroEstacion(&registro)) return 0;
  if (!ValorCampo(x, kDecimalesRegistro, kAnchoCampo, &registro.campos[2]) ||
      !ValorCampo(y, kDecimalesRegistro, kAnchoCampo, &registro.campos[3]) ||
      !ValorCampo(z, kDecimalesRegistro, kAnchoCampo, &registro.campos[4]))
    return 0;
  return EscribirRegistroEstacion(registro);
}

int32_t EnviaAlturaAparato(double altura) {
  if (!g_Puerto.load() || !VaciarPuerto()) return 0;
  RegistroEstacion registro;
  if (!LeerRegistroEstacion(&registro) ||
      !ValorCampo(altura, kDecimalesRegistro, kAnchoCampo, &registro.campos[0]))
    return 0;
  return EscribirRegistroEstacion(registro);
}

int32_t AltaPrecision(int32_t modo) {
  g_AltaPrecision.store(modo);
  return 1;
}

int32_t ConexionBluetooth(int32_t activar) {
  return ConexionBluetoothEnlace(activar);
}

}  // extern "C"
