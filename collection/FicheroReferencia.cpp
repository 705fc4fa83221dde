/*
 * Reads, writes and compares the horizontal circle reference of a station. Reading checks the
 * whole file before it touches the caller's variables, and CargarReferenciaEstacion adds the test
 * that the reference belongs to the station asked for.
 */
#include "collection/FicheroReferencia.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <strings.h>

#include "core/CalculosTopograficos.h"
#include "platform/base/files.h"

namespace {

// The line without its line end; false when the file has no such line.
bool SiguienteLinea(platform::LineReader* lector, std::string* linea) {
  bool terminada = false;
  if (!lector->ReadLine(linea, &terminada)) return false;
  return true;
}

}  // namespace

void RutaFicheroReferencia(char* ruta, const char* carpeta) {
  std::snprintf(ruta, 256, "%s%s", carpeta, NOMBRE_FICHERO_REFERENCIA);
}

int LeerFicheroReferencia(const char* ruta, char* estacion, double* hz) {
  FILE* f = std::fopen(platform::NativePath(ruta).c_str(), "r");
  if (!f) return 0;
  platform::LineReader lector(f);
  std::string nombre, angulo;
  const bool completo = SiguienteLinea(&lector, &nombre) && SiguienteLinea(&lector, &angulo);
  std::fclose(f);
  // 255 characters is the longest name that fits the caller's 256 bytes with its terminator, so a
  // longer one is refused instead of being cut.
  if (!completo || nombre.empty() || nombre.size() > 255) return 0;
  const char* inicio = angulo.c_str();
  char* fin = nullptr;
  const double valor = std::strtod(inicio, &fin);
  // strtod leaves fin at the start when it finds no number, and it accepts words such as "inf" and
  // "nan", which the finite test turns away.
  if (fin == inicio || !std::isfinite(valor)) return 0;
  while (*fin == ' ' || *fin == '\t' || *fin == '\r') ++fin;
  if (*fin != '\0') return 0;
  std::snprintf(estacion, 256, "%s", nombre.c_str());
  *hz = valor;
  return 1;
}

int GrabarFicheroReferencia(const char* ruta, const char* estacion, double hz) {
  char texto[300];
  std::snprintf(texto, sizeof texto, "%s\n%0.4lf\n", estacion, hz);
  return platform::ReplaceFileContents(ruta, texto);
}

int CargarReferenciaEstacion(const char* ruta, const char* estacion, double* hz) {
  char nombre[256];
  double valor = 0.0;
  if (!LeerFicheroReferencia(ruta, nombre, &valor)) return 0;
  if (strcasecmp(nombre, estacion) != 0) return 0;
  *hz = valor;
  return 1;
}

double DiferenciaReferencia(double referencia, double lectura) {
  const double d = NormalizarAngulo(std::fabs(referencia - lectura));
  // Readings of 399.9 and 0.1 differ by 399.8 gons, more than half a circle, so the result is 400
  // - 399.8 = 0.2.
  return d > 200.0 ? 400.0 - d : d;
}
