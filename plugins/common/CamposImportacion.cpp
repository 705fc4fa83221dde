#include "plugins/common/CamposImportacion.h"

#include <charconv>
#include <cmath>

namespace plugins {
namespace {

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

size_t Digitos(std::string_view texto, size_t desde) {
  size_t n = desde;
  while (n < texto.size() && EsDigito(texto[n])) ++n;
  return n - desde;
}

// The length of the decimal number at the start of the text (0 when there is none):
// [sign] digits [. digits] [exponent], one digit at least before the exponent.
size_t LargoNumero(std::string_view texto) {
  size_t c = 0;
  if (c < texto.size() && (texto[c] == '+' || texto[c] == '-')) ++c;
  const size_t enteros = Digitos(texto, c);
  c += enteros;
  size_t decimales = 0;
  if (c < texto.size() && texto[c] == '.') {
    decimales = Digitos(texto, c + 1);
    c += 1 + decimales;
  }
  if (enteros + decimales == 0) return 0;
  // An exponent counts only when digits follow it ("12e" is 12, as the C library reads).
  if (c < texto.size() && (texto[c] == 'e' || texto[c] == 'E')) {
    size_t e = c + 1;
    if (e < texto.size() && (texto[e] == '+' || texto[e] == '-')) ++e;
    const size_t exponente = Digitos(texto, e);
    if (exponente > 0) c = e + exponente;
  }
  return c;
}

// The station "k+m": kilometres before the first '+' and metres after it, negative as a
// whole when the text begins with '-'. False when neither side holds a number.
bool EstacionKm(std::string_view texto, size_t mas, double* valor) {
  double km = 0.0;
  double m = 0.0;
  const bool hayKm = LeerNumeroConComa(texto.substr(0, mas), &km);
  const bool hayM = LeerNumeroConComa(texto.substr(mas + 1), &m);
  if (!hayKm && !hayM) return false;
  const std::string_view recortado = RecortarBlancos(texto);
  const bool negativa = !recortado.empty() && recortado.front() == '-';
  *valor = negativa ? km * 1000.0 - m : km * 1000.0 + m;
  return true;
}

}  // namespace

bool LeerPrefijoNumerico(std::string_view texto, double* valor) {
  size_t inicio = 0;
  while (inicio < texto.size() && EsBlanco(texto[inicio])) ++inicio;
  texto.remove_prefix(inicio);
  const size_t largo = LargoNumero(texto);
  if (largo == 0) return false;
  // from_chars reads no leading '+' and never depends on the locale.
  std::string_view numero = texto.substr(0, largo);
  if (numero.front() == '+') numero.remove_prefix(1);
  double leido = 0.0;
  const auto resultado = std::from_chars(numero.data(), numero.data() + numero.size(), leido);
  if (resultado.ec != std::errc() || !std::isfinite(leido)) return false;
  *valor = leido;
  return true;
}

bool LeerNumeroCompleto(std::string_view texto, double* valor) {
  texto = RecortarBlancos(texto);
  return !texto.empty() && LargoNumero(texto) == texto.size() && LeerPrefijoNumerico(texto, valor);
}

bool EsNumeroNoFinito(std::string_view texto) {
  texto = RecortarBlancos(texto);
  std::string_view sinSigno = texto;
  if (!sinSigno.empty() && (sinSigno.front() == '+' || sinSigno.front() == '-'))
    sinSigno.remove_prefix(1);
  if (IgualSinCaso(sinSigno, "nan") || IgualSinCaso(sinSigno, "inf") ||
      IgualSinCaso(sinSigno, "infinity"))
    return true;
  std::string numero(texto);
  const size_t coma = numero.find(',');
  if (coma != std::string::npos) numero[coma] = '.';
  double valor = 0.0;
  return !numero.empty() && LargoNumero(numero) == numero.size() &&
         !LeerPrefijoNumerico(numero, &valor);
}

bool LeerNumeroConComa(std::string_view texto, double* valor) {
  const size_t coma = texto.find(',');
  if (coma == std::string_view::npos) return LeerPrefijoNumerico(texto, valor);
  std::string copia(texto);
  copia[coma] = '.';
  return LeerPrefijoNumerico(copia, valor);
}

double LeerNumeroConComa(std::string_view texto) {
  double valor = 0.0;
  return LeerNumeroConComa(texto, &valor) ? valor : 0.0;
}

double LeerNumeroConComa(char* texto) {
  if (!texto) return 0.0;
  for (char* c = texto; *c; ++c) {
    if (*c == ',') {
      *c = '.';
      break;
    }
  }
  return LeerNumeroConComa(std::string_view(texto));
}

bool LeerEstacion(std::string_view texto, double* valor) {
  const size_t mas = texto.find('+');
  if (mas == std::string_view::npos) return LeerNumeroConComa(texto, valor);
  return EstacionKm(texto, mas, valor);
}

bool LeerEstacionSeccion(std::string_view texto, double* valor) {
  const size_t mas = texto.find('+');
  if (mas != std::string_view::npos) return EstacionKm(texto, mas, valor);
  double km = 0.0;
  if (!LeerNumeroConComa(texto, &km)) return false;
  *valor = km * 1000.0;
  return true;
}

double LeerEstacion(std::string_view texto) {
  double valor = 0.0;
  return LeerEstacion(texto, &valor) ? valor : 0.0;
}

double LeerEstacionSeccion(std::string_view texto) {
  double valor = 0.0;
  return LeerEstacionSeccion(texto, &valor) ? valor : 0.0;
}

bool LeerNumerosSeparados(std::string_view linea, char separador, double* valores, int n) {
  size_t c = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      while (c < linea.size() && EsBlanco(linea[c])) ++c;
      if (c >= linea.size() || linea[c] != separador) return false;
      ++c;
    }
    while (c < linea.size() && EsBlanco(linea[c])) ++c;
    const size_t largo = LargoNumero(linea.substr(c));
    if (largo == 0 || !LeerPrefijoNumerico(linea.substr(c, largo), &valores[i])) return false;
    c += largo;
  }
  return true;
}

std::string ExtraerColumnas(std::string_view linea, int columna, int ancho) {
  if (columna < 1 || ancho < 1 || static_cast<size_t>(columna) > linea.size()) return {};
  return std::string(linea.substr(static_cast<size_t>(columna) - 1, static_cast<size_t>(ancho)));
}

int EsCampoNumerico(std::string_view texto) {
  if (texto.empty()) return 0;
  double valor = 0.0;
  if (!LeerPrefijoNumerico(texto, &valor)) valor = 0.0;
  return valor != 0.0 || texto.back() == '0' ? 1 : 0;
}

int ContarCampos(std::string_view linea) {
  int campos = 0;
  bool enCampo = false;
  for (char c : linea) {
    if (c == ' ') {
      enCampo = false;
    } else if (!enCampo) {
      enCampo = true;
      ++campos;
    }
  }
  return campos;
}

bool IgualSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
    if (x != y) return false;
  }
  return true;
}

bool LeerEnteroCompleto(std::string_view texto, long long* valor) {
  texto = RecortarBlancos(texto);
  if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
  if (texto.empty()) return false;
  long long leido = 0;
  const auto resultado = std::from_chars(texto.data(), texto.data() + texto.size(), leido);
  if (resultado.ec != std::errc() || resultado.ptr != texto.data() + texto.size()) return false;
  *valor = leido;
  return true;
}

std::string CortarTexto(std::string_view texto, size_t maximo) {
  if (texto.size() <= maximo) return std::string(texto);
  size_t corte = maximo;
  // Back off over continuation bytes (10xxxxxx) so that no character is split.
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
  return std::string(texto.substr(0, corte));
}

void QuitarBlancos(std::string* texto) {
  size_t destino = 0;
  for (char c : *texto)
    if (!EsBlanco(c)) (*texto)[destino++] = c;
  texto->resize(destino);
}

std::string_view RecortarBlancos(std::string_view texto) {
  size_t inicio = 0;
  while (inicio < texto.size() && EsBlanco(texto[inicio])) ++inicio;
  return RecortarBlancosDerecha(texto.substr(inicio));
}

std::string_view RecortarBlancosDerecha(std::string_view texto) {
  size_t fin = texto.size();
  while (fin > 0 && EsBlanco(texto[fin - 1])) --fin;
  return texto.substr(0, fin);
}

}  // namespace plugins
