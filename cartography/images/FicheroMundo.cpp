#include "cartography/images/FicheroMundo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "cartography/images/TextosImagen.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"

namespace {

// The first token of a line (blanks and tabs separate tokens) as a number.
bool PrimerNumero(const std::string& linea, double* valor) {
  const size_t inicio = linea.find_first_not_of(" \t");
  if (inicio == std::string::npos) return false;
  const size_t fin = linea.find_first_of(" \t", inicio);
  return LeerNumeroDecimal(linea.substr(inicio, fin - inicio).c_str(), valor) == 1;
}

// A pixel size below a micrometre (or not finite) is no image's: a denormal such as
// 1e-320 would put the image's corners at infinity.
constexpr double kPixelMinimo = 1e-6;  // metres

bool TamanoPixelValido(double valor) {
  return std::isfinite(valor) && std::fabs(valor) >= kPixelMinimo;
}

// The reading failure with the number of the line that failed (1 to 6).
int ErrorLinea(char* error, int linea, const char* ruta) {
  if (error)
    std::snprintf(error, TAM_ERROR_IMAGEN, "%s (%s %d)\n%s", ObtenerMensaje(0, 9, 29),
                  ObtenerMensaje(0, 6, 70), linea, ruta ? ruta : "");
  return 0;
}

}  // namespace

int LeerFicheroMundo(double& a, double& d, double& b, double& e, double& c, double& f,
                     int& eNegativo, char* error, const char* ruta) {
  a = d = b = e = c = f = 0.0;
  eNegativo = 0;
  FILE* fichero = ruta ? platform::OpenFile(ruta, "r") : nullptr;
  if (!fichero) return TextoErrorImagen(error, 0, 5, 89, ruta);
  platform::LineReader lineas(fichero);
  double valores[6] = {};
  std::string linea;
  for (int i = 0; i < 6; ++i) {
    if (!lineas.ReadLine(&linea) || !PrimerNumero(linea, &valores[i])) {
      std::fclose(fichero);
      return ErrorLinea(error, i + 1, ruta);
    }
  }
  std::fclose(fichero);
  if (!TamanoPixelValido(valores[0])) return ErrorLinea(error, 1, ruta);
  if (!TamanoPixelValido(valores[3])) return ErrorLinea(error, 4, ruta);
  a = std::fabs(valores[0]);
  d = std::fabs(valores[1]);
  b = std::fabs(valores[2]);
  eNegativo = valores[3] < 0 ? 1 : 0;
  e = std::fabs(valores[3]);
  c = valores[4];
  f = valores[5];
  return 1;
}

void BuscarFicheroMundoJpeg(char* mundo, int tamano, const char* imagen) {
  if (tamano <= 0) return;
  CopiarTextoAcotado(mundo, tamano, imagen);
  QuitarExtension(mundo);
  const std::string base = mundo;
  const std::string estandar = base + ".jgw";
  const std::string propio = base + ".jpgw";
  const bool usarEstandar =
      !platform::FileExists(propio.c_str()) && platform::FileExists(estandar.c_str());
  CopiarTextoAcotado(mundo, tamano, usarEstandar ? estandar.c_str() : propio.c_str());
}
