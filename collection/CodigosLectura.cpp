/*
 * Cuts and compares code texts: the first code before a comma, a check of it against catalogue
 * words, and the code left once a line keyword is removed.
 */
#include "collection/CodigosLectura.h"

#include <cstring>
#include <string>

#include <strings.h>

#include "core/CatalogoMensajes.h"
#include "planview/CapaCodigo.h"

namespace {

// Trims blanks and tabs at both ends of [inicio, fin) before cutting to tamano - 1, so " A1 ,B" up
// to its comma gives "A1".
void CopiarRecortado(const char* inicio, const char* fin, char* destino, int tamano) {
  while (inicio < fin && (*inicio == ' ' || *inicio == '\t')) ++inicio;
  while (fin > inicio && (fin[-1] == ' ' || fin[-1] == '\t')) --fin;
  const int n = static_cast<int>(fin - inicio) < tamano - 1 ? static_cast<int>(fin - inicio) : tamano - 1;
  std::memcpy(destino, inicio, static_cast<size_t>(n < 0 ? 0 : n));
  destino[n < 0 ? 0 : n] = '\0';
}

}  // namespace

void PrimerCodigo(const char* texto, char* primero, int tamano) {
  if (!texto) texto = "";
  const char* coma = std::strchr(texto, ',');
  CopiarRecortado(texto, coma ? coma : texto + std::strlen(texto), primero, tamano);
}

// The outputs are set only on a match.
int CodigoReservado(const char* primero, int* fichero, int* grupo, int* indice) {
  static const int kReservados[][2] = {{30, 36}, {33, 37}, {51, 54}};
  for (const auto& r : kReservados) {
    if (strcasecmp(primero, ObtenerMensaje(0, 10, r[0])) != 0) continue;
    *fichero = 0;
    *grupo = 10;
    *indice = r[1];
    return 1;
  }
  return 0;
}

// Works on a copy because SepararMarcaLinea changes its text; the second trim removes blanks left
// before the keyword.
void CodigoSiguientePunto(const char* codigo, char* siguiente, int tamano) {
  char texto[TAM_TEXTO_CAPA];
  CopiarRecortado(codigo, codigo + std::strlen(codigo), texto, sizeof texto);
  SepararMarcaLinea(texto);
  CopiarRecortado(texto, texto + std::strlen(texto), siguiente, tamano);
}
