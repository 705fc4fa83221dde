#include "stakeout/TramosSeccion.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/GeometriaPlana.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Rasante.h"

namespace {

void CopiarTextos(char* corto, char* largo, int fCorto, int gCorto, int iCorto, int fLargo,
                  int gLargo, int iLargo) {
  if (corto)
    std::snprintf(corto, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(fCorto, gCorto, iCorto));
  if (largo)
    std::snprintf(largo, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(fLargo, gLargo, iLargo));
}

}  // namespace

int CalcularCotaLadoSeccion(double* cota, double* desplazamiento, double pk, int lado,
                            const RegVerticeRasante* rasante, int numRasante,
                            CConjuntoTransversales& transversales, char* corto, char* largo) {
  *cota = 0.0;
  *desplazamiento = 0.0;
  double altura = 0.0, cotaBorde = 0.0, desplazamientoBorde = 0.0;
  int interpolado = 0;
  if (!transversales.BordeEnPk(&altura, &cotaBorde, &desplazamientoBorde, pk, lado, &interpolado,
                               corto, largo))
    return 0;
  *desplazamiento = desplazamientoBorde;
  if (!interpolado) {
    *cota = cotaBorde;
    return 1;
  }
  double eje = 0.0, ejeAnterior = 0.0, ejeSiguiente = 0.0, pkAnterior = 0.0, pkSiguiente = 0.0;
  int interpoladoEje = 0;
  if (!transversales.CotaEjeEnPk(&eje, &ejeAnterior, &ejeSiguiente, &pkAnterior, &pkSiguiente,
                                 &interpoladoEje, pk, corto, largo))
    return 0;
  if (numRasante <= 0) {
    *cota = eje + altura;
    return 1;
  }
  double r = 0.0;
  if (!CalcularCotaRasanteEnPk(numRasante, rasante, pk, &r)) {
    CopiarTextos(corto, largo, 0, 8, 65, 0, 7, 68);
    return 0;
  }
  // The edge's height above the axis, the axis carried along the vertical alignment: the
  // sections' own axis elevations only say how far each lies from it.
  *cota = (r + altura) - Interpolar(pkAnterior, pkSiguiente, r - ejeAnterior, r - ejeSiguiente, pk);
  return 1;
}

int BuscarTramoSeccion(RegPunto3D* p1, RegPunto3D* p2, double pk, double cota, int lado,
                       CConjuntoTransversales& transversales, const RegVerticeRasante* rasante,
                       int numRasante, char* corto, char* largo) {
  if (transversales.PkEnSeccion(pk))
    return transversales.TramoConCota(p1, p2, pk, cota, lado, corto, largo);
  double anterior = 0.0, siguiente = 0.0;
  if (!transversales.PkAnteriorConMensaje(pk, &anterior, corto, largo) ||
      !transversales.PkSiguienteConMensaje(pk, &siguiente, corto, largo))
    return 0;
  double alturas[3] = {COTA_RASANTE_NULA, COTA_RASANTE_NULA, COTA_RASANTE_NULA};
  if (numRasante > 0) {
    const double pks[3] = {pk, anterior, siguiente};
    for (int k = 0; k < 3; ++k) {
      if (!CalcularCotaRasanteEnPk(numRasante, rasante, pks[k], &alturas[k])) {
        CopiarTextos(corto, largo, 0, 8, 66, 0, 8, 67 + k);
        return 0;
      }
    }
  }
  return transversales.TramoConCotaEnPk(p1, p2, pk, anterior, siguiente, alturas[0], alturas[1],
                                        alturas[2], cota, lado, corto, largo);
}
