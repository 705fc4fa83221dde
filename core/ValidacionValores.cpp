/*
 * Checks texts typed into edit controls and tells the user why one is refused. ValidarValorEdicion
 * picks a validator by kind; each validator parses or inspects the text, compares it with the
 * limits and stops at its first failure, so a refused value raises a single warning. The readers
 * do the parsing without showing anything and can be called on their own. ComprobarProyectoAbierto
 * stands apart: it looks only at whether the project path is empty.
 */
#include "core/ValidacionValores.h"

#include <strings.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"

namespace {

// Same number as SIN_LIMITE_ENTERO, but here it is a real bound on the value, not the marker for
// no limit.
constexpr int MIN_CORTO = -32768;
constexpr int MAX_CORTO = 32767;

// The characters after an optional leading minus sign; null when the sign stands alone.
const char* SaltarSigno(const char* texto) {
  if (texto[0] != '-') return texto;
  return texto[1] ? texto + 1 : nullptr;
}

// An empty text passes, so callers that need a digit must check for one themselves.
bool SoloDigitos(const char* texto) {
  for (const char* c = texto; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

void Avisar(const char* texto) { MostrarAviso(texto); }

// A message (2,9,n) with a value behind it.
void AvisarLimiteEntero(int indice, int limite) {
  char texto[300];
  std::snprintf(texto, sizeof texto, "%s%d", ObtenerMensaje(2, 9, indice), limite);
  Avisar(texto);
}

void AvisarLimiteReal(int indice, double limite) {
  char texto[300];
  std::snprintf(texto, sizeof texto, "%s%0.3lf", ObtenerMensaje(2, 9, indice), limite);
  Avisar(texto);
}

void AvisarLongitud(int indice, int limite) {
  char texto[400];
  const char* antes = ObtenerMensaje(2, 9, indice);
  const char* despues = ObtenerMensaje(2, 9, 17);
  std::snprintf(texto, sizeof texto, "%s%d%s", antes, limite, despues);
  Avisar(texto);
}

int ValidarEnteroCorto(const char* texto, int minimo, int maximo) {
  int valor = 0;
  // Empty is caught here because LeerEnteroCorto would accept it as 0. The comma operator shows
  // the box and still returns 0.
  if (!*texto) return Avisar(ObtenerMensaje(2, 9, 19)), 0;
  if (!LeerEnteroCorto(texto, &valor)) return Avisar(ObtenerMensaje(2, 9, 20)), 0;
  // A limit equal to SIN_LIMITE_ENTERO is skipped. With limits 1 and 10, "10" is accepted and "11"
  // warns with the maximum.
  if (minimo != SIN_LIMITE_ENTERO && valor < minimo) return AvisarLimiteEntero(16, minimo), 0;
  if (maximo != SIN_LIMITE_ENTERO && valor > maximo) return AvisarLimiteEntero(18, maximo), 0;
  return 1;
}

int ValidarReal(const char* texto, double minimo, double maximo) {
  double valor = 0;
  if (!*texto) return Avisar(ObtenerMensaje(2, 9, 19)), 0;
  if (!LeerRealTexto(texto, &valor)) return Avisar(ObtenerMensaje(2, 9, 20)), 0;
  if (minimo != SIN_LIMITE_REAL && valor < minimo) return AvisarLimiteReal(16, minimo), 0;
  if (maximo != SIN_LIMITE_REAL && valor > maximo) return AvisarLimiteReal(18, maximo), 0;
  return 1;
}

int ValidarNombreFichero(const char* texto, int minimo, int maximo) {
  // Length is in bytes, so "ñ" in UTF-8 counts as 2. An empty name has no check of its own; a
  // minimum of 1 refuses it.
  int largo = static_cast<int>(std::strlen(texto));
  if (!NombreFicheroValido(texto)) return Avisar(ObtenerMensaje(2, 9, 15)), 0;
  if (minimo != SIN_LIMITE_ENTERO && largo < minimo) return AvisarLongitud(16, minimo), 0;
  if (maximo != SIN_LIMITE_ENTERO && largo > maximo) return AvisarLongitud(18, maximo), 0;
  return 1;
}

int ValidarEntero(const char* texto, int minimo, int maximo) {
  char aviso[64];
  int valor = 0;
  if (!*texto) return Avisar("Debe introducir un valor"), 0;
  if (!LeerEnteroTexto(texto, &valor)) return Avisar("Número inválido"), 0;
  // -32768 means no limit here too, although this kind accepts values beyond the 16-bit range.
  if (minimo != SIN_LIMITE_ENTERO && valor < minimo) {
    std::snprintf(aviso, sizeof aviso, "Mínimo %d", minimo);
    return Avisar(aviso), 0;
  }
  if (maximo != SIN_LIMITE_ENTERO && valor > maximo) {
    std::snprintf(aviso, sizeof aviso, "Máximo %d", maximo);
    return Avisar(aviso), 0;
  }
  return 1;
}

}  // namespace

int ValidarValorEdicion(const char* texto, int tipo, int minEntero, int minEntero4, double minReal,
                        int maxEntero, int maxEntero4, double maxReal) {
  // A null text becomes empty: the numeric kinds then warn, as for a control left blank.
  if (!texto) texto = "";
  switch (tipo) {
    case VALIDAR_ENTERO_CORTO: return ValidarEnteroCorto(texto, minEntero, maxEntero);
    case VALIDAR_REAL: return ValidarReal(texto, minReal, maxReal);
    case VALIDAR_NOMBRE_FICHERO: return ValidarNombreFichero(texto, minEntero, maxEntero);
    case VALIDAR_ENTERO: return ValidarEntero(texto, minEntero4, maxEntero4);
    default: return 1;
  }
}

int ValidarValorEdicion(const RegValidacionEdicion& v) {
  return ValidarValorEdicion(v.texto, v.tipo, v.minEntero, v.minEntero4, v.minReal, v.maxEntero,
                             v.maxEntero4, v.maxReal);
}

int LeerEnteroTexto(const char* texto, int* valor) {
  const char* digitos = SaltarSigno(texto);
  if (!digitos || !SoloDigitos(digitos)) return 0;
  // A run of digits too long for an int is no integer the program can hold.
  errno = 0;
  long leido = std::strtol(texto, nullptr, 10);
  // Both tests are needed because the size of long depends on the platform: with 64 bits
  // "3000000000" raises no ERANGE but exceeds INT_MAX; with 32 bits only errno shows the overflow.
  if (errno == ERANGE || leido < INT_MIN || leido > INT_MAX) return 0;
  *valor = static_cast<int>(leido);
  return 1;
}

int LeerEnteroCorto(const char* texto, int* valor) {
  if (!LeerEnteroTexto(texto, valor)) return 0;
  return *valor >= MIN_CORTO && *valor <= MAX_CORTO;
}

int LeerRealTexto(const char* texto, double* valor) {
  const char* resto = SaltarSigno(texto);
  if (!resto) return 0;
  int puntos = 0;
  for (const char* c = resto; *c; ++c) {
    if (*c == '.') {
      if (++puntos > 1) return 0;
    } else if (*c < '0' || *c > '9') {
      return 0;
    }
  }
  double leido = std::strtod(texto, nullptr);  // "." and "-." read as 0
  // A long enough run of digits overflows to infinity, which this range refuses.
  if (!(leido >= -DBL_MAX && leido <= DBL_MAX)) return 0;
  *valor = leido;
  return 1;
}

int NombreFicheroValido(const char* texto) {
  return std::strpbrk(texto, "\\/:*?<>|") ? 0 : 1;
}

// Lenient, unlike LeerRealTexto: "12abc" gives 12, as whatever follows the number is ignored.
double TextoAReal(const char* texto) { return texto ? std::strtod(texto, nullptr) : 0.0; }

int CompararSinMayusculas(const char* a, const char* b) { return strcasecmp(a, b); }

int ComprobarProyectoAbierto() {
  if (g_RutaProyecto[0]) return 1;
  MostrarAviso(ObtenerMensaje(2, 9, 14));
  return 0;
}
