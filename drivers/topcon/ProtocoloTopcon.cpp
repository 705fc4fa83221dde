#include "drivers/topcon/ProtocoloTopcon.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drivers/seriallink/CamposRespuesta.h"

namespace {

constexpr char ETX = 0x03;
constexpr char kAck[] = "\x06";
constexpr char kNak[] = "\x15";
constexpr char kFinLinea = '\n';
// What ends the text of a reply line: its line end, or the ETX after a check.
constexpr std::string_view kFinalesLinea("\r\n\x03", 3);
constexpr int kDigitosEnteros = 3;  // an angle field's whole gons
constexpr size_t kInicioDistancia = 3;
constexpr size_t kLargoDistancia = 8;
constexpr long long kMaximoDDDMMSS = 9999999;  // seven digits
constexpr size_t kCifrasMaximas = 18;          // fits a 64-bit integer
constexpr size_t kCifrasBcc = 3;               // a block check as "%03d"
// The unit letters of a GTS-300 line's angles.
constexpr char kUnidadGradosGts300 = 'd';
constexpr char kUnidadGonGts300 = 'g';

// The integer at the start of a field: one or more digits, then the field's end or one
// of the unit letters (after which the rest of the line is no part of it).
int EnteroCampo(std::string_view campo, std::string_view unidades, long long* valor) {
  size_t cifras = 0;
  while (cifras < campo.size() && campo[cifras] >= '0' && campo[cifras] <= '9') ++cifras;
  if (cifras == 0 || cifras > kCifrasMaximas) return 0;
  if (cifras < campo.size() && unidades.find(campo[cifras]) == std::string_view::npos) return 0;
  *valor = std::strtoll(std::string(campo.substr(0, cifras)).c_str(), nullptr, 10);
  return 1;
}

// One GTS-300 angle field in the unit of its line's letter.
int AnguloGts300(std::string_view campo, char unidad, double* gons) {
  if (unidad == kUnidadGonGts300) return CampoAnguloTopcon(campo, gons);
  long long valor = 0;
  return EnteroCampo(campo, "", &valor) && AnguloDDDMMSS(valor, gons);
}

// The zenith angle up to '+', then the horizontal angle's digits and the unit letter of
// both (see LeerAngulosGts302R); 1 with both in gons.
int DosAngulosGts300(std::string_view texto, double* v, double* hz) {
  const size_t mas = texto.find('+');
  if (mas == std::string_view::npos) return 0;
  std::string_view cenital = texto.substr(0, mas);
  std::string_view resto = texto.substr(mas + 1);
  size_t cifras = 0;
  while (cifras < resto.size() && resto[cifras] >= '0' && resto[cifras] <= '9') ++cifras;
  const char unidad = cifras < resto.size() ? resto[cifras] : kUnidadGradosGts300;
  if (unidad != kUnidadGradosGts300 && unidad != kUnidadGonGts300) return 0;
  double gonsV = 0, gonsHz = 0;
  if (!AnguloGts300(cenital, unidad, &gonsV) ||
      !AnguloGts300(resto.substr(0, cifras), unidad, &gonsHz))
    return 0;
  *v = gonsV;
  *hz = gonsHz;
  return 1;
}

// The exclusive-or of every character of the text.
int BccTexto(std::string_view texto) {
  unsigned bcc = 0;
  for (char c : texto) bcc ^= static_cast<unsigned char>(c);
  return static_cast<int>(bcc);
}

}  // namespace

int CalcularBccTopcon(const char* texto) {
  return texto ? BccTexto(texto) : 0;
}

int TextoLineaDatosTopcon(const char* linea, std::string_view* texto) {
  if (!linea || !texto) return 0;
  const std::string_view entera(linea);
  const size_t fin = entera.find_first_of(kFinalesLinea);
  if (fin == std::string_view::npos || entera[fin] != ETX) {
    *texto = entera.substr(0, fin);  // no check: up to the line end
    return 1;
  }
  if (fin < kCifrasBcc) return 0;
  const std::string_view bcc = entera.substr(fin - kCifrasBcc, kCifrasBcc);
  const std::string_view datos = entera.substr(0, fin - kCifrasBcc);
  if (!CampoDigitos(bcc)) return 0;
  const int valor = (bcc[0] - '0') * 100 + (bcc[1] - '0') * 10 + (bcc[2] - '0');
  if (valor != BccTexto(datos)) return 0;
  *texto = datos;
  return 1;
}

int EnviarTramaTopcon(const char* texto, const char* tras) {
  if (!texto || !tras || std::strlen(tras) > 2) return 0;
  char final[8];
  std::snprintf(final, sizeof final, "%03d%c%s", CalcularBccTopcon(texto), ETX, tras);
  return EscribirOrden(texto, final);
}

int EnviarAckTopcon() {
  return EnviarTramaTopcon(kAck);
}

int EnviarNakTopcon() {
  return EnviarTramaTopcon(kNak);
}

int LeerLineaTopcon(LineaTopcon linea) {
  return LeerRespuesta(linea, kCapacidadLineaTopcon, kFinLinea);
}

int LeerAckTopcon() {
  LineaTopcon linea;
  return LeerLineaTopcon(linea) && EsAckTopcon(linea);
}

int EsAckTopcon(const char* linea) {
  return linea && std::strncmp(linea,
                               "\x06"
                               "006\x03",
                               5) == 0
             ? 1
             : 0;
}

int EsNakTopcon(const char* linea) {
  return linea && std::strncmp(linea,
                               "\x15"
                               "021\x03",
                               5) == 0
             ? 1
             : 0;
}

int LineaVaciaTopcon(const char* linea) {
  return !linea || SinFinalLinea(linea, kFinalesLinea).empty() ? 1 : 0;
}

int CampoAnguloTopcon(std::string_view campo, double* gons) {
  if (!gons || campo.size() < kDigitosEnteros || !CampoDigitos(campo)) return 0;
  // Digits only, at most a reply line long: the conversion cannot fail.
  double numero = std::strtod(std::string(campo).c_str(), nullptr);
  *gons = numero / std::pow(10.0, static_cast<double>(campo.size() - kDigitosEnteros));
  return 1;
}

int LeerAngulosGts9000(const char* linea, double* v, double* hz) {
  std::string_view texto;
  if (!v || !hz || !TextoLineaDatosTopcon(linea, &texto) || texto.empty()) return 0;
  LectorCampos campos(texto.substr(1));
  std::string_view cenital, horizontal;
  double valorV = 0, valorHz = 0;
  if (!campos.Siguiente("<+-g", &cenital) || !campos.Siguiente("+-g", &horizontal) ||
      !CampoAnguloTopcon(cenital, &valorV) || !CampoAnguloTopcon(horizontal, &valorHz))
    return 0;
  *v = valorV;
  *hz = valorHz;
  return 1;
}

int LeerDistanciaGts9000(const char* linea, double* unidades) {
  std::string_view texto;
  if (!unidades || !TextoLineaDatosTopcon(linea, &texto)) return 0;
  if (texto.size() < kInicioDistancia + kLargoDistancia) return 0;
  std::string_view campo = texto.substr(kInicioDistancia, kLargoDistancia);
  if (!CampoDigitos(campo)) return 0;
  *unidades = std::strtod(std::string(campo).c_str(), nullptr);
  return 1;
}

int AnguloDDDMMSS(long long valor, double* gons) {
  if (!gons || valor < 0 || valor > kMaximoDDDMMSS) return 0;
  long long grados = valor / 10000;
  long long minutos = valor / 100 % 100;
  long long segundos = valor % 100;
  if (minutos >= 60 || segundos >= 60) return 0;
  // Whole seconds of arc, then one division: 1 gon is 3240 seconds of arc.
  double totalSegundos = static_cast<double>(grados * 3600 + minutos * 60 + segundos);
  *gons = totalSegundos / 3240.0;
  return 1;
}

int LeerAngulosGts302R(const char* linea, double* v, double* hz) {
  std::string_view texto;
  if (!v || !hz || !TextoLineaDatosTopcon(linea, &texto) || texto.empty()) return 0;
  return DosAngulosGts300(texto.substr(1), v, hz);  // after the type character
}

int LeerMedidaGts302R(const char* linea, double* inclinada, double* v, double* hz) {
  std::string_view texto;
  if (!inclinada || !v || !hz || !TextoLineaDatosTopcon(linea, &texto)) return 0;
  if (texto.size() < 2 || texto[1] != '+') return 0;  // the distance's sign
  texto.remove_prefix(2);
  const size_t m = texto.find('m');
  if (m == std::string_view::npos) return 0;
  double distancia = 0, gonsV = 0, gonsHz = 0;
  if (!CampoNumerico(texto.substr(0, m), &distancia) || distancia < 0 ||
      !DosAngulosGts300(texto.substr(m + 1), &gonsV, &gonsHz))
    return 0;
  *inclinada = distancia;
  *v = gonsV;
  *hz = gonsHz;
  return 1;
}
