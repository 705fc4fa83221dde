#include "tools/NombresGuardados.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"

namespace {

// The warning of a text over its length: "Máximo: n caracteres".
void AvisarLargo(int maximo) {
  char texto[400];
  std::snprintf(texto, sizeof texto, "%s%d%s", ObtenerMensaje(2, 9, 18), maximo,
                ObtenerMensaje(2, 9, 17));
  MostrarAviso(texto);
}

}  // namespace

void CopiarTextoAcotado(char* destino, std::size_t tamano, const char* origen) {
  if (tamano == 0) return;
  if (!origen) origen = "";
  std::size_t largo = std::strlen(origen);
  if (largo >= tamano) {
    largo = tamano - 1;
    // Back to the first byte of the character that would be cut (continuation bytes are
    // 10xxxxxx).
    while (largo > 0 && (static_cast<unsigned char>(origen[largo]) & 0xC0) == 0x80) --largo;
  }
  std::memcpy(destino, origen, largo);
  destino[largo] = '\0';
}

int ValidarLargoTexto(const char* texto, int maximo) {
  if (std::strlen(texto ? texto : "") <= static_cast<std::size_t>(maximo)) return 1;
  AvisarLargo(maximo);
  return 0;
}

int ValidarNombreGuardado(const char* nombre, int maximo) {
  if (!nombre) nombre = "";
  if (std::strpbrk(nombre, ",\t\r\n")) {
    MostrarAviso(ObtenerMensaje(0, 5, 109));
    return 0;
  }
  return ValidarLargoTexto(nombre, maximo);
}

void PrepararNombreGuardado(char* destino, std::size_t tamano, const char* texto) {
  CopiarTextoAcotado(destino, tamano, texto);
  CambiarBlancosPorSubrayado(destino);
}

int DentroDeTolerancia(double a, double b, double tolerancia) {
  // A decimal text read into a double is off by half a unit in the last place at most; a
  // few such units of the larger value cover both readings and their difference.
  const double margen = 8 * DBL_EPSILON * std::max(std::fabs(a), std::fabs(b)) + 1e-9 * tolerancia;
  return std::fabs(a - b) <= tolerancia + margen ? 1 : 0;
}
