#include "drivers/gsi/PalabrasGsi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CuadrosMensaje.h"
#include "drivers/seriallink/ValoresInstrumento.h"

namespace {

constexpr int kLargoIdentificador = 6;  // word number and information
constexpr int kCifrasGsi8 = 8;
constexpr int kCifrasGsi16 = 16;
constexpr int kCifrasCampo = 8;  // the field the drivers write
constexpr int64_t kMayorCampo = 99999999;
constexpr char kInicioGsi16 = '*';
constexpr double kGonUnidad = 0.00001;  // gons of the last digit of an angle
constexpr double kGonARadian = M_PI / 200.0;

bool EsCifra(char c) {
  return c >= '0' && c <= '9';
}

bool EsFinBloque(char c) {
  return c == '\0' || c == '\r' || c == '\n';
}

// One word of `cifras` value characters at texto; 1 with the word, 0 when malformed.
int LeerPalabra(const char* texto, int cifras, PalabraGsi* palabra) {
  for (int i = 0; i < kLargoIdentificador + 1 + cifras; ++i)
    if (EsFinBloque(texto[i])) return 0;
  if (!EsCifra(texto[0]) || !EsCifra(texto[1])) return 0;
  for (int i = 2; i < kLargoIdentificador; ++i)
    if (!EsCifra(texto[i]) && texto[i] != '.') return 0;
  const char signo = texto[kLargoIdentificador];
  if (signo != '+' && signo != '-') return 0;
  const char* valor = texto + kLargoIdentificador + 1;
  palabra->numero = (texto[0] - '0') * 10 + (texto[1] - '0');
  palabra->unidades = texto[kLargoIdentificador - 1];
  palabra->numerica = true;
  palabra->valor = 0;
  for (int i = 0; i < cifras; ++i) {
    if (valor[i] == ' ') return 0;
    if (!EsCifra(valor[i])) palabra->numerica = false;
    if (palabra->numerica) palabra->valor = palabra->valor * 10 + (valor[i] - '0');
  }
  if (!palabra->numerica) palabra->valor = 0;
  if (signo == '-') palabra->valor = -palabra->valor;
  return 1;
}

// Metres of the last digit for a metric units digit; 0 for any other unit.
double UnidadLongitud(char unidades) {
  switch (unidades) {
    case kUnidadMetroMm:
      return 0.001;
    case kUnidadMetroDecimaMm:
      return 0.0001;
    case kUnidadMetroCentesimaMm:
      return 0.00001;
    default:
      return 0;
  }
}

// The user's name of a units digit the drivers do not read; null for the others.
const char* NombreUnidad(char unidades) {
  switch (unidades) {
    case kUnidadPieMilesima:
    case kUnidadPieDiezmilesima:
      return "pies";
    case kUnidadGradoDecimal:
      return "grados decimales";
    case kUnidadGradoSexagesimal:
      return "grados sexagesimales";
    case kUnidadMil:
      return "milésimas (6400)";
    default:
      return nullptr;
  }
}

// The readings are gons and metres: an instrument set to another unit is told so.
constexpr char kTextoUnidadAjena[] =
    "El equipo envía las lecturas en %s. Configure el equipo en gon y metros.";

}  // namespace

int DividirBloqueGsi(const char* texto, BloqueGsi* bloque) {
  if (!texto || !bloque) return 0;
  bloque->cuantas = 0;
  const char* c = texto;
  while (*c == ' ' || *c == '\r' || *c == '\n') ++c;
  int cifras = kCifrasGsi8;
  if (*c == kInicioGsi16) {
    cifras = kCifrasGsi16;
    ++c;
  }
  const int largo = kLargoIdentificador + 1 + cifras;
  while (!EsFinBloque(*c)) {
    if (bloque->cuantas == kMaxPalabrasGsi) return 0;
    if (!LeerPalabra(c, cifras, &bloque->palabras[bloque->cuantas])) return 0;
    ++bloque->cuantas;
    c += largo;
    if (*c == ' ')
      ++c;
    else if (!EsFinBloque(*c))
      return 0;  // a word longer than its block allows
  }
  return bloque->cuantas > 0 ? 1 : 0;
}

int AnguloPalabraGsi(const PalabraGsi& palabra, int numero, double* gons) {
  if (!gons || palabra.numero != numero || palabra.unidades != kUnidadGon || !palabra.numerica ||
      palabra.valor < 0)
    return 0;
  *gons = static_cast<double>(palabra.valor) * kGonUnidad;
  return 1;
}

int LongitudPalabraGsi(const PalabraGsi& palabra, double* metros) {
  const double unidad = UnidadLongitud(palabra.unidades);
  if (!metros || unidad == 0 || !palabra.numerica || palabra.valor < 0) return 0;
  *metros = static_cast<double>(palabra.valor) * unidad;
  return 1;
}

const char* UnidadAjenaGsi(const char* respuesta) {
  BloqueGsi bloque;
  if (!DividirBloqueGsi(respuesta, &bloque)) return nullptr;
  for (int i = 0; i < bloque.cuantas; ++i) {
    const PalabraGsi& p = bloque.palabras[i];
    const bool angulo = p.numero == kPalabraHz || p.numero == kPalabraV;
    const bool distancia =
        p.numero == kPalabraDistanciaInclinada || p.numero == kPalabraDistanciaHorizontal;
    if (!angulo && !distancia) continue;
    if (angulo && p.unidades == kUnidadGon) continue;
    if (distancia && UnidadLongitud(p.unidades) != 0) continue;
    if (const char* nombre = NombreUnidad(p.unidades)) return nombre;
  }
  return nullptr;
}

int AvisarUnidadAjenaGsi(const char* respuesta) {
  const char* unidad = UnidadAjenaGsi(respuesta);
  if (!unidad) return 0;
  char texto[160];
  std::snprintf(texto, sizeof texto, kTextoUnidadAjena, unidad);
  MostrarCuadroSimple(texto);
  return 1;
}

int LeerAngulosGsi(const char* respuesta, double* hz, double* v) {
  BloqueGsi bloque;
  double horizontal = 0, cenital = 0;
  if (!DividirBloqueGsi(respuesta, &bloque) || bloque.cuantas < 2 ||
      !AnguloPalabraGsi(bloque.palabras[0], kPalabraHz, &horizontal) ||
      !AnguloPalabraGsi(bloque.palabras[1], kPalabraV, &cenital))
    return 0;
  *hz = horizontal;
  *v = cenital;
  return 1;
}

int LeerLecturaLetraGsi(const char* respuesta, int previas, double* hz, double* v,
                        double* distancia) {
  BloqueGsi bloque;
  if (previas < 0 || !DividirBloqueGsi(respuesta, &bloque) || bloque.cuantas < previas + 3)
    return 0;
  const PalabraGsi* p = bloque.palabras + previas;
  double horizontal = 0, cenital = 0, longitud = 0;
  if (!AnguloPalabraGsi(p[0], kPalabraHz, &horizontal) ||
      !AnguloPalabraGsi(p[1], kPalabraV, &cenital) || !LongitudPalabraGsi(p[2], &longitud))
    return 0;
  if (p[2].numero == kPalabraDistanciaInclinada)
    longitud *= std::sin(cenital * kGonARadian);
  else if (p[2].numero != kPalabraDistanciaHorizontal)
    return 0;
  *hz = horizontal;
  *v = cenital;
  *distancia = longitud;
  return 1;
}

int FormatearEnteroGsi(int64_t magnitud, char* campo) {
  if (!campo) return 0;
  campo[0] = '\0';
  if (magnitud < 0 || magnitud > kMayorCampo) return 0;
  std::snprintf(campo, kCifrasCampo + 1, "%0*lld", kCifrasCampo, static_cast<long long>(magnitud));
  return 1;
}

int CampoConSignoGsi(double valor, int decimales, char* signo, char* campo) {
  int64_t entero = 0;
  if (!signo || !campo || !ParteEnteraEscalada(valor, decimales, &entero)) return 0;
  *signo = entero < 0 ? '-' : '+';
  if (entero < -kMayorCampo) return 0;  // refused before the negation can overflow
  return FormatearEnteroGsi(entero < 0 ? -entero : entero, campo);
}
