#include "setup/IdaVuelta.h"

#include <cmath>

#include "core/CalculosTopograficos.h"
#include "project/CalculosLecturas.h"

void CompararIdaVuelta(const RegLectura& ida, double alturaIda, double correccionIda,
                       const RegLectura& vuelta, double alturaVuelta, double correccionVuelta,
                       RegComparacionIdaVuelta* r) {
  r->azimutIda = NormalizarAngulo(ida.hz + correccionIda);
  r->azimutVuelta = NormalizarAngulo(vuelta.hz + correccionVuelta);
  r->distanciaIda = ida.distancia;
  r->distanciaVuelta = vuelta.distancia;
  r->desnivelIda = CalcularDesnivelLectura(&ida, alturaIda, 0);
  r->desnivelVuelta = CalcularDesnivelLectura(&vuelta, alturaVuelta, 0);
  r->diferenciaAzimut =
      std::fabs(DiferenciaAngularReducida(r->azimutIda - (r->azimutVuelta + 200.0)));
  r->diferenciaDistancia = std::fabs(r->distanciaVuelta - r->distanciaIda);
  r->diferenciaDesnivel = std::fabs(r->desnivelIda + r->desnivelVuelta);
}
