#include "project/RegistroLectura.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Textos.h"
#include "project/RegistrosFichero.h"

namespace {

// Copies a field of that length, cut to tamano - 1 bytes, and ends it.
void CopiarCampo(char* destino, std::size_t tamano, const char* origen, std::size_t largo) {
  if (largo > tamano - 1) largo = tamano - 1;
  if (largo) std::memmove(destino, origen, largo);
  destino[largo] = '\0';
}

// The separators of the fields: blanks, tabs and the line end.
struct SeparadorCampo {
  bool operator()(char c) const { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
};
// The code ends only at a tab or the line end: it may hold blanks.
struct SeparadorCodigo {
  bool operator()(char c) const { return c == '\t' || c == '\r' || c == '\n'; }
};

// The next field from *resto, as strtok_r cuts it, in one pass over the line: separators
// before it are passed over, the separator that ends it becomes the field's zero and *resto
// goes on behind it; *largo (when given) gets its length. Null when only separators are
// left.
template <typename Separador>
char* SiguienteCampo(char** resto, Separador separador, std::size_t* largo = nullptr) {
  char* c = *resto;
  while (*c && separador(*c)) ++c;
  if (!*c) {
    *resto = c;
    if (largo) *largo = 0;
    return nullptr;
  }
  char* campo = c;
  while (*c && !separador(*c)) ++c;
  if (largo) *largo = static_cast<std::size_t>(c - campo);
  if (*c) *c++ = '\0';
  *resto = c;
  return campo;
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

// The powers of ten a double holds exactly.
constexpr double kPotenciasExactas10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Integers up to 2^53 are exact in a double.
constexpr std::uint64_t kMayorEnteroExacto = std::uint64_t{1} << 53;

// A number written as LeerNumeroDecimal takes it: sign, digits with at most one point, an
// exponent, then only white space; its value to the same bits as strtod gives it in the
// program's "C" numeric locale, without strtod's arbitrary-precision pass over every field.
// The usual field (up to 19 digits, no exponent, its digits an exact integer below 2^53)
// is that integer divided by an exact power of ten: one correctly rounded division, so the
// correctly rounded value. Any other form goes to from_chars (correctly rounded too), and
// what that does not take whole (a value out of range) to LeerNumeroDecimal itself.
bool LeerNumero(const char* campo, double* destino) {
  const char* c = campo;
  const char* inicio = c;
  bool negativo = false;
  if (*c == '+') {
    inicio = ++c;
  } else if (*c == '-') {
    negativo = true;
    ++c;
  }
  std::uint64_t entero = 0;
  int cifras = 0, decimales = 0;
  while (EsDigito(*c)) {
    entero = entero * 10 + static_cast<unsigned>(*c++ - '0');
    ++cifras;
  }
  if (*c == '.') {
    ++c;
    while (EsDigito(*c)) {
      entero = entero * 10 + static_cast<unsigned>(*c++ - '0');
      ++decimales;
    }
  }
  // Past 19 digits the integer above has wrapped; it is then not used.
  const int total = cifras + decimales;
  if (total == 0) return false;
  bool exponente = false;
  if (*c == 'e' || *c == 'E') {
    exponente = true;
    ++c;
    if (*c == '+' || *c == '-') ++c;
    const char* cifrasExponente = c;
    while (EsDigito(*c)) ++c;
    if (c == cifrasExponente) return false;
  }
  const char* fin = c;
  while (*c && std::isspace(static_cast<unsigned char>(*c))) ++c;
  if (*c) return false;
  if (!exponente && total <= 19 && entero <= kMayorEnteroExacto && decimales <= 22) {
    const double valor = static_cast<double>(entero) / kPotenciasExactas10[decimales];
    *destino = negativo ? -valor : valor;
    return true;
  }
  double valor;
  const std::from_chars_result leido = std::from_chars(inicio, fin, valor);
  if (leido.ec != std::errc() || leido.ptr != fin || !std::isfinite(valor))
    return LeerNumeroDecimal(campo, destino) != 0;
  *destino = valor;
  return true;
}

// A number field: missing, "-" or anything that is not a number rejects the line.
bool LeerCampoNumero(char** resto, double* destino) {
  const char* campo = SiguienteCampo(resto, SeparadorCampo());
  return campo && LeerNumero(campo, destino);
}

}  // namespace

void LimpiarLectura(RegLectura* lectura) {
  std::memset(lectura, 0, sizeof *lectura);
  lectura->indiceBase = -1;
}

int LeerLineaLectura(RegLectura* lectura, char* linea) {
  LimpiarLectura(lectura);
  char* resto = linea;
  char* campo = SiguienteCampo(&resto, SeparadorCampo());
  if (!campo) return 0;
  switch (campo[0]) {
    case 'S':
    case 's':
      lectura->tipo = TIPO_LECTURA_ESTACION;
      break;
    case 'E':
    case 'e':
      lectura->tipo = TIPO_LECTURA_REFERENCIA;
      break;
    case 'P':
    case 'p':
      lectura->tipo = TIPO_LECTURA_PUNTO;
      break;
    default:
      return 0;
  }
  std::size_t largo = 0;
  campo = SiguienteCampo(&resto, SeparadorCampo(), &largo);
  if (!campo) return 0;
  CopiarCampo(lectura->nombre, sizeof lectura->nombre, campo, largo);
  if (!LeerCampoNumero(&resto, &lectura->hz) || !LeerCampoNumero(&resto, &lectura->v)) return 0;
  if (lectura->tipo == TIPO_LECTURA_ESTACION) return 1;
  campo = SiguienteCampo(&resto, SeparadorCampo());
  if (!campo) return 0;
  // "-" stands for a reading without distance.
  if (std::strcmp(campo, "-") != 0 && !LeerNumero(campo, &lectura->distancia)) return 0;
  if (!LeerCampoNumero(&resto, &lectura->alturaPrisma)) return 0;
  // The code is the rest of the line up to a tab or the line end; it may hold blanks.
  campo = SiguienteCampo(&resto, SeparadorCodigo(), &largo);
  CopiarCampo(lectura->codigo, sizeof lectura->codigo, campo, largo);
  return 1;
}

int FormatearLectura(char* linea, const RegLectura* l) {
  switch (l->tipo) {
    case TIPO_LECTURA_ESTACION:
      // Four decimals of the orientation correction, as the set-up writes it: a rewrite
      // must not move the orientation of every point read from this station.
      std::snprintf(linea, TAM_LINEA_FORMATEADA, "\nS %s %0.3lf %0.4lf\n", l->nombre, l->hz, l->v);
      break;
    case TIPO_LECTURA_REFERENCIA:
      if (l->distancia == 0.0)
        std::snprintf(linea, TAM_LINEA_FORMATEADA, "E %s %0.4lf %0.4lf - %0.3lf %s\n", l->nombre,
                      l->hz, l->v, l->alturaPrisma, l->codigo);
      else
        std::snprintf(linea, TAM_LINEA_FORMATEADA, "E %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n",
                      l->nombre, l->hz, l->v, l->distancia, l->alturaPrisma, l->codigo);
      break;
    case TIPO_LECTURA_PUNTO:
      std::snprintf(linea, TAM_LINEA_FORMATEADA, "P %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n", l->nombre,
                    l->hz, l->v, l->distancia, l->alturaPrisma, l->codigo);
      break;
    default:
      linea[0] = '\0';
  }
  return 1;
}

void TitulosCeldasLectura(std::string* celdas, int tipo) {
  for (int i = 0; i < NUM_CELDAS_LECTURA; ++i) celdas[i].clear();
  celdas[0] = ObtenerMensaje(0, 9, 114);
  switch (tipo) {
    case TIPO_LECTURA_ESTACION:
      celdas[1] = ObtenerMensaje(2, 2, 81);
      celdas[2] = ObtenerMensaje(2, 2, 8);
      celdas[3] = ObtenerMensaje(2, 10, 38);
      break;
    case TIPO_LECTURA_REFERENCIA:
    case TIPO_LECTURA_PUNTO:
      celdas[1] = tipo == TIPO_LECTURA_PUNTO ? ObtenerMensaje(2, 1, 93) : ObtenerMensaje(2, 2, 81);
      celdas[2] = ObtenerMensaje(2, 2, 82);
      celdas[3] = ObtenerMensaje(2, 2, 83);
      celdas[4] = ObtenerMensaje(2, 2, 84);
      celdas[5] = ObtenerMensaje(2, 1, 82);
      celdas[6] = ObtenerMensaje(2, 2, 86);
      break;
  }
}

int LlenarCeldasLectura(std::string* celdas, const char* fichero, int n) {
  RegLectura l;
  if (!LeerRegistro(fichero, TIPO_FICHERO_LECTURAS, &l, n)) return 0;
  char texto[64];
  celdas[0] = std::to_string(l.tipo);
  celdas[1] = std::string(l.nombre, strnlen(l.nombre, 32));
  const double valores[4] = {l.hz, l.v, l.distancia, l.alturaPrisma};
  for (int i = 0; i < 4; ++i) {
    std::snprintf(texto, sizeof texto, "%0.4lf", valores[i]);
    celdas[2 + i] = texto;
  }
  celdas[6] = l.codigo;
  return 1;
}
