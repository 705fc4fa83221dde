#include "roadstakeout/PuntosSobreSeccion.h"

#include <cmath>
#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "roadmodel/ConjuntoTransversales.h"

void FormatearCotaSeccion(char* texto, double zm, double zd, double tolerancia, int* dentro) {
  if (dentro) *dentro = 0;
  if (zd == COTA_SECCION_NULA) {
    std::snprintf(texto, TAM_TEXTO_TRANSVERSAL, "%s %0.3lf    %s *", ObtenerMensaje(2, 9, 221), zm,
                  ObtenerMensaje(2, 9, 47));
    return;
  }
  // The plain difference: comparing absolute values would hide a point below a design
  // elevation of the opposite sign.
  const double d = std::fabs(zm - zd);
  char estado[96];
  if (d < tolerancia) {
    std::snprintf(estado, sizeof estado, " Z Sit");
    if (dentro) *dentro = 1;
  } else {
    std::snprintf(estado, sizeof estado, "%s %0.3lf", ObtenerMensaje(2, 9, zm < zd ? 122 : 123), d);
  }
  std::snprintf(texto, TAM_TEXTO_TRANSVERSAL, "%s %0.3lf    %s", ObtenerMensaje(2, 9, 221), zm,
                estado);
}
