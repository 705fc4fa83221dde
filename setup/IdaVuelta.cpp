#include "setup/IdaVuelta.h"

#include <cmath>

#include "core/CalculosTopograficos.h"
#include "project/CalculosLecturas.h"

void CompararIdaVuelta(const RegLectura& leidaIda, double alturaIda, double correccionIda,
                       const RegLectura& leidaVuelta, double alturaVuelta, double correccionVuelta,
                       RegComparacionIdaVuelta* r) {
  const RegLectura ida = LecturaPrimeraCara(leidaIda);
  const RegLectura vuelta = LecturaPrimeraCara(leidaVuelta);
  *r = RegComparacionIdaVuelta{};
  r->conDistanciaIda = ComprobarLectura(ida.distancia, ida.hz, ida.v) == RADIACION_CORRECTA;
  r->conDistanciaVuelta =
      ComprobarLectura(vuelta.distancia, vuelta.hz, vuelta.v) == RADIACION_CORRECTA;
  r->azimutIda = NormalizarAngulo(ida.hz + correccionIda);
  r->azimutVuelta = NormalizarAngulo(vuelta.hz + correccionVuelta);
  if (r->conDistanciaIda) {
    r->distanciaIda = ida.distancia;
    r->desnivelIda = CalcularDesnivelLectura(&ida, alturaIda, 0);
  }
  if (r->conDistanciaVuelta) {
    r->distanciaVuelta = vuelta.distancia;
    r->desnivelVuelta = CalcularDesnivelLectura(&vuelta, alturaVuelta, 0);
  }
  r->diferenciaAzimut =
      std::fabs(DiferenciaAngularReducida(r->azimutIda - (r->azimutVuelta + 200.0)));
  if (r->conDistanciaIda && r->conDistanciaVuelta) {
    r->diferenciaDistancia = std::fabs(r->distanciaVuelta - r->distanciaIda);
    r->diferenciaDesnivel = std::fabs(r->desnivelIda + r->desnivelVuelta);
  }
}
